/*
 * Describes the thematic education records to the general keyword list, as a table, its columns
 * and the wording of buttons and questions, and opens their editor. The config is complete before
 * the base class is built from it, and the list is loaded after that.
 */
#include "orglife/ThematicEducationListWindow.h"

#include "orglife/ThematicEducationEditWindow.h"

namespace md::orglife {

namespace {
KeywordListConfig thematic_list_config() {
    KeywordListConfig c;
    c.window_name = QStringLiteral("ThematicEducationListWindow");
    c.caption = QStringLiteral("专题教育管理");
    c.table = QStringLiteral("专题教育记录表");
    c.columns = QStringList{QStringLiteral("记录编号"), QStringLiteral("开始时间"), QStringLiteral("截止时间"),
                            QStringLiteral("活动地点"), QStringLiteral("教育内容"), QStringLiteral("开展情况"),
                            QStringLiteral("其他说明")};
    c.query_fields = QStringList{QStringLiteral("活动地点"), QStringLiteral("教育内容"), QStringLiteral("开展情况")};
    c.default_query_field = QStringLiteral("教育内容");
    c.add_name = QStringLiteral("按钮_添加专题");
    c.add_text = QStringLiteral("添加专题");
    c.modify_name = QStringLiteral("按钮_修改专题");
    c.modify_text = QStringLiteral("修改专题");
    c.delete_name = QStringLiteral("按钮_删除专题");
    c.delete_text = QStringLiteral("删除专题");
    c.modify_refusal = QStringLiteral("请先选中要修改的文件");
    c.delete_refusal = QStringLiteral("请先选中要删除的文件");
    c.delete_question = QStringLiteral("确定要删除所选中的记录么？");
    return c;
}
}  // namespace

ThematicEducationListWindow::ThematicEducationListWindow(QWidget* parent)
    : KeywordListWindow(thematic_list_config(), parent) {
    load_list();
}

// The editor lives on the stack and exec blocks until it closes. Its saved signal is connected
// first, so the list is refreshed while the editor is still open, once per save, and a session
// without a save causes no reload.
void ThematicEducationListWindow::open_editor(int mode, const QString& picked) {
    ThematicEducationEditWindow editor(mode, picked, this);
    connect(&editor, &ThematicEducationEditWindow::saved, this, [this] { load_list(); });
    editor.exec();
}

}  // namespace md::orglife
