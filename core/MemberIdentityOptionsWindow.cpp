/*
 * Supplies GridOptionEditor with the table, columns, texts and user hint for editing the
 * current-identity options.
 */
#include "core/MemberIdentityOptionsWindow.h"

namespace md {

static GridOptionConfig window_config() {
    GridOptionConfig c;
    c.window_name = QStringLiteral("MemberIdentityOptionsWindow");
    c.caption = QStringLiteral("党员当前身份选项管理");
    c.table = QStringLiteral("党员身份选项表");
    c.code_column = QStringLiteral("身份编号");
    c.name_column = QStringLiteral("身份名称");
    // Both box names repeat those of the category window although table and labels differ, so a
    // name alone does not tell whose box it is.
    c.code_box_name = QStringLiteral("编辑框_类别号");
    c.name_box_name = QStringLiteral("编辑框_类别名");
    c.code_label = QStringLiteral("编号");
    c.name_label = QStringLiteral("身份名");
    c.prefix = QStringLiteral("S");
    c.grid_caption = QStringLiteral("类别明细");
    c.note = QStringLiteral("【提示】当前身份主要指党员发展流程中的身份名称，如入党申请人、入党积极分子、预备党员、正式党员等。其他个性化分类可以 党员类别 管理中设置");
    return c;
}

MemberIdentityOptionsWindow::MemberIdentityOptionsWindow(QWidget* parent) : GridOptionEditor(window_config(), parent) {}

}  // namespace md
