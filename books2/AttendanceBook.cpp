#include "books2/AttendanceBook.h"
#include "books2/BookHelpers.h"

namespace md {

using books2::named;

QStringList attendance_types() {
    return {QStringLiteral("迟到"), QStringLiteral("早退"), QStringLiteral("缺旷"),
            QStringLiteral("病假"), QStringLiteral("公假"), QStringLiteral("事假")};
}

BookSetup attendance_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("AttendanceRecordWindow");
    s.record_caption = QStringLiteral("个人考勤记录管理");
    s.batch_window_name = QStringLiteral("AttendanceBatchWindow");
    s.batch_caption = QStringLiteral("批量考勤记录");
    s.table = QStringLiteral("考勤记录表");
    s.numbering.prefix = QStringLiteral("KQ");
    s.grid_caption = QStringLiteral("历史考勤记录");
    s.grid_select = QStringLiteral("记录编号,考勤时间,考勤类型,次数,备注");
    BookField when = date_field(QStringLiteral("考勤时间"), true);
    when.with_time = true;   // a date and time column, written whole
    s.fields = {when,
                fixed_combo_field(QStringLiteral("考勤类型"), attendance_types(), QStringLiteral("迟到"), true),
                named(box_field(QStringLiteral("次数"), true), QStringLiteral("考勤次数"), QStringLiteral("发生次数")),
                named(box_field(QStringLiteral("备注")), QStringLiteral("考勤备注"), QStringLiteral("考勤备注"))};
    books2::sets_with_record_no(s);
    s.required = {QStringLiteral("编辑框_考勤时间"), QStringLiteral("编辑框_考勤类型"), QStringLiteral("编辑框_考勤次数")};
    return s;
}

}  // namespace md
