/*
 * Shows the product name, the version and a short description in a dialog built entirely by its
 * constructor. The unit name from the start-up state is its one outside input, read when the
 * window is created. The 确定 button accepts the dialog, and nothing is stored.
 */
#include "core/AboutWindow.h"
#include "core/AppState.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace md {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("软件信息"));

    // The unit name is joined on without a separator, so an empty one leaves just the product
    // title.
    auto* name = new QLineEdit(app().startup.user_unit_name + QStringLiteral("澜岳"), this);
    name->setObjectName(QStringLiteral("编辑框_软件名称"));
    name->setReadOnly(true);
    auto* version = new QLineEdit(QStringLiteral("V3.73"), this);
    version->setObjectName(QStringLiteral("编辑框_版本号"));
    version->setReadOnly(true);

    auto* heading = new QLabel(QStringLiteral("澜岳"), this);
    QFont hf = heading->font();
    hf.setPixelSize(26);
    hf.setBold(true);
    heading->setFont(hf);
    heading->setStyleSheet(QStringLiteral("color: #b71c1c;"));
    heading->setAlignment(Qt::AlignCenter);

    auto* info = new QTextBrowser(this);
    info->setObjectName(QStringLiteral("编辑框_软件说明"));
    info->setOpenLinks(false);
    // Set as plain text, so the line breaks in the string make the paragraphs and no markup is
    // interpreted.
    info->setPlainText(QStringLiteral(
        "本软件供基层党组织管理党员信息使用：党员名册与组织机构、党员档案记录、党费收缴与票据、"
        "组织生活、财务管理、数据导入导出与统计。\n\n"
        "数据可保存在本地加密数据库文件中，也可保存在多台计算机共用的PostgreSQL数据库中。\n\n"
        "本软件按 GNU 通用公共许可证第3版或更新版本（GPL-3.0-or-later）发布。"));
    info->setMinimumHeight(130);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("软件名称："), name);
    form->addRow(QStringLiteral("版本号："), version);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("按钮_确定"));
    // As the default button it also answers the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);

    // The form and button layouts were created without a parent; adding them to this layout hands
    // them to the dialog.
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(form);
    // The stretch factor gives the description the extra height when the window is enlarged.
    v->addWidget(info, 1);
    v->addLayout(buttons);
    resize(440, 360);
}

}  // namespace md
