/*
 * Sets up the shared code-and-name grid editor for the outing types; the constructor only passes
 * window_config() on to GridOptionEditor.
 */
#include "books2/OutingTypeOptionsWindow.h"

namespace md {

static GridOptionConfig window_config() {
    GridOptionConfig c;
    c.window_name = QStringLiteral("OutingTypeOptionsWindow");
    c.caption = QStringLiteral("党员外出类型选项管理");
    // This table and the two columns below are also named in mobility_book(), whose outing type
    // field reads them, so change both places together.
    c.table = QStringLiteral("党员外出类型选项表");
    c.code_column = QStringLiteral("类型号");
    c.name_column = QStringLiteral("类型名");
    c.code_box_name = QStringLiteral("编辑框_类型号");
    c.name_box_name = QStringLiteral("编辑框_类型名");
    c.code_label = QStringLiteral("类型号");
    c.name_label = QStringLiteral("类型名");
    c.prefix = QStringLiteral("W");
    c.grid_caption = QStringLiteral("类型明细");
    c.lock_grid_while_editing = true;
    c.use_shared_recordset = true;
    return c;
}

OutingTypeOptionsWindow::OutingTypeOptionsWindow(QWidget* parent) : GridOptionEditor(window_config(), parent) {}

}  // namespace md
