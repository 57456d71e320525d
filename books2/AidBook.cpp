#include "books2/AidBook.h"
#include "books2/BookHelpers.h"

namespace md {

using books2::named;
using books2::typeable;

BookSetup aid_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("AidRecordWindow");
    s.record_caption = QStringLiteral("帮扶记录管理");
    s.batch_window_name = QStringLiteral("AidBatchWindow");
    s.batch_caption = QStringLiteral("批量帮扶记录");
    s.table = QStringLiteral("帮扶记录表");
    s.numbering.prefix = QStringLiteral("BF");
    s.grid_caption = QStringLiteral("帮扶记录");
    s.grid_select = QStringLiteral("记录编号,帮扶对象姓名,帮扶对象类别,起始时间,截止时间,帮扶内容,当前状态,其他说明");
    // The combos' first texts are only shown: a box the user did not fill stays as typed.
    s.fields = {date_field(QStringLiteral("起始时间"), true),
                named(date_field(QStringLiteral("截止时间"), true), QStringLiteral("截止时间"), QStringLiteral("载止时间")),
                box_field(QStringLiteral("帮扶对象姓名"), true),
                typeable(fixed_combo_field(QStringLiteral("帮扶对象类别"),
                                           {QStringLiteral("党员"), QStringLiteral("群众"), QStringLiteral("学生")}, QStringLiteral("党员"))),
                box_field(QStringLiteral("帮扶内容"), true),
                typeable(fixed_combo_field(QStringLiteral("当前状态"), {QStringLiteral("进行中"), QStringLiteral("已结束")},
                                           QStringLiteral("进行中"))),
                box_field(QStringLiteral("其他说明"))};
    books2::sets_with_record_no(s);
    s.required = {QStringLiteral("编辑框_起始时间"), QStringLiteral("编辑框_截止时间"), QStringLiteral("编辑框_帮扶内容"),
                  QStringLiteral("编辑框_帮扶对象姓名")};
    s.buttons = ButtonPolicy::LockEnablesAll;
    return s;
}

}  // namespace md
