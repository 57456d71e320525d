/*
 * Describes the book of members' stays abroad as a BookSetup. Its table has key and member columns
 * of its own, 记录号 and 出境党员, so both are named here. Helpers from books2 fill in part of the setup,
 * and an option button opens the editor for the choices of 党籍处理方式.
 */
#include "books2/AbroadBook.h"
#include "books2/BookHelpers.h"
#include "core/MembershipHandlingOptionsWindow.h"

namespace md {

BookSetup abroad_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("AbroadRecordWindow");
    s.record_caption = QStringLiteral("党员出国出境管理");
    s.table = QStringLiteral("党员出境信息表");
    s.key_column = QStringLiteral("记录号");
    s.member_column = QStringLiteral("出境党员");
    s.numbering.prefix = QStringLiteral("CJ");
    books2::statement_window(s);
    // Placed after statement_window(), so this text holds whatever that call sets.
    s.messages.modify_nothing = QStringLiteral("当前没有数据可修改！");
    s.grid_caption = QStringLiteral("出境记录明细");
    s.grid_select = QStringLiteral("记录号,出境日期,出境原因,与组织联系情况,党籍处理方式,回归日期,恢复组织生活情况,备注");
    s.fields = {date_field(QStringLiteral("出境日期"), true), box_field(QStringLiteral("出境原因"), true),
                box_field(QStringLiteral("与组织联系情况"), true),
                books2::option_names_field(QStringLiteral("党籍处理方式"), QStringLiteral("党籍处理方式选项表"), QStringLiteral("选项名"),
                                           QStringLiteral("选项号"), true),
                date_field(QStringLiteral("回归日期")), box_field(QStringLiteral("恢复组织生活情况")), box_field(QStringLiteral("备注"))};
    books2::sets_with_record_no(s);
    // 回归日期 and 恢复组织生活情况 are not listed, so a stay can be recorded before the return.
    s.required = {QStringLiteral("编辑框_出境日期"), QStringLiteral("编辑框_出境原因"), QStringLiteral("编辑框_与组织联系情况"),
                  QStringLiteral("编辑框_党籍处理方式")};
    BookButton handling;
    handling.name = QStringLiteral("按钮_党籍处理方式选项设置");
    handling.caption = QStringLiteral("党籍处理方式选项设置");
    // exec() returns when the editor is closed, so the call ends after the user has finished with
    // the options.
    handling.open_editor = [](QWidget* parent) {
        MembershipHandlingOptionsWindow w(parent);
        w.exec();
    };
    // Must match the combo of the 党籍处理方式 field above.
    handling.refill = QStringLiteral("组合框_党籍处理方式");
    s.option_buttons = {handling};
    return s;
}

}  // namespace md
