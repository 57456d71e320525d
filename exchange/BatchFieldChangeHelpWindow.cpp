/*
 * Shows the rules for batch-changed field values as read-only text in a window of its own, which
 * deletes itself when closed.
 */
#include "exchange/BatchFieldChangeHelpWindow.h"

#include <QPlainTextEdit>

namespace md::exchange {

QString BatchFieldChangeHelpWindow::help_text() {
    // Rules 2 to 4 name the same values as pick_list in BatchFieldChangeWindow.cpp, so a changed
    // option has to be changed in both places.
    static const char* const lines[] = {
        "1、经济状况、在册状态、是否党务工作者、当前身份 等字段为系统分类数据时的识别字段，批量修改时务必按规范执行。",
        "2、经济状况 字段的值只能为“正常”或“困难”，不能其他形式的值。",
        "3、在册状态 字段的值只能为“在册、转出、亡故”三种之一。",
        "4、是否党务工作者 字段的值只能为“是”、“否”或留空。",
        "5、所有日期时间类字段的值必须按标准格式填写。系统能识别的日期时间格式如下（时间部分如无需要可以省略）：",
        "  （1）1973年11月15日12时30分25秒",
        "  （2）1973/11/15 12:30:25",
        "  （3）1973/11/15/12/30/25",
        "  （4）1973/11/15/12:30:25",
        "  （5）1973-11-15-12-30-25",
        "  （6）1973-11-15-12:30:25",
        "  （7）1973.11.15 12:30:25",
        "  （8）19731115123025",
    };
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

// Qt::Window makes it a separate window although it has a parent; the parent still owns it.
BatchFieldChangeHelpWindow::BatchFieldChangeHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("BatchFieldChangeHelpWindow"));
    setWindowTitle(QStringLiteral("批量修改操作说明"));
    // Closing destroys the object, so an opener that keeps a pointer needs one that notices this,
    // such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(50, 50, 503, 417);
    auto* box = new QPlainTextEdit(this);
    box->setObjectName(QStringLiteral("编辑框1"));
    box->setReadOnly(true);
    box->setGeometry(8, 8, 488, 368);
    box->setPlainText(help_text());
}

}  // namespace md::exchange
