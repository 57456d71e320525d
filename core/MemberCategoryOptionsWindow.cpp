/*
 * Describes the member category table, its code and name columns and the window's texts in one
 * config, which the constructor hands to GridOptionEditor.
 */
#include "core/MemberCategoryOptionsWindow.h"

namespace md {

// Internal linkage keeps this apart from the functions of the same name in the sibling option
// windows.
static GridOptionConfig window_config() {
    GridOptionConfig c;
    c.window_name = QStringLiteral("MemberCategoryOptionsWindow");
    c.caption = QStringLiteral("党员类别选项管理");
    c.table = QStringLiteral("党员类别表");
    c.code_column = QStringLiteral("类别编号");
    c.name_column = QStringLiteral("类别名称");
    c.code_box_name = QStringLiteral("编辑框_类别号");
    c.name_box_name = QStringLiteral("编辑框_类别名");
    c.code_label = QStringLiteral("类别号");
    c.name_label = QStringLiteral("类别名");
    c.prefix = QStringLiteral("S");
    c.grid_caption = QStringLiteral("类别明细");
    c.use_shared_recordset = true;
    return c;
}

MemberCategoryOptionsWindow::MemberCategoryOptionsWindow(QWidget* parent) : GridOptionEditor(window_config(), parent) {}

}  // namespace md
