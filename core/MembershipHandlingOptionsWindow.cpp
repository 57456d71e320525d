/*
 * Configures GridOptionEditor for the table of membership handling options; the class adds nothing
 * beyond this config.
 */
#include "core/MembershipHandlingOptionsWindow.h"

namespace md {

static GridOptionConfig window_config() {
    GridOptionConfig c;
    c.window_name = QStringLiteral("MembershipHandlingOptionsWindow");
    c.caption = QStringLiteral("党籍处理方式选项管理");
    c.table = QStringLiteral("党籍处理方式选项表");
    c.code_column = QStringLiteral("选项号");
    c.name_column = QStringLiteral("选项名");
    c.code_box_name = QStringLiteral("编辑框_类型号");
    c.name_box_name = QStringLiteral("编辑框_类型名");
    c.code_label = QStringLiteral("选项号");
    c.name_label = QStringLiteral("选项名");
    c.prefix = QStringLiteral("DJ");
    c.grid_caption = QStringLiteral("类型明细");
    // Set here but not in the category and identity windows, which keep the config's default.
    c.lock_grid_while_editing = true;
    c.use_shared_recordset = true;
    return c;
}

MembershipHandlingOptionsWindow::MembershipHandlingOptionsWindow(QWidget* parent) : GridOptionEditor(window_config(), parent) {}

}  // namespace md
