#include "books2/DisciplineBook.h"
#include "books2/BookHelpers.h"

namespace md {

BookSetup discipline_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("DisciplineRecordWindow");
    s.record_caption = QStringLiteral("违纪记录管理");
    s.batch_window_name = QStringLiteral("DisciplineBatchWindow");
    s.batch_caption = QStringLiteral("批量违纪记录");
    s.table = QStringLiteral("违纪记录表");
    s.numbering.prefix = QStringLiteral("WJ");
    s.grid_caption = QStringLiteral("违纪记录");
    s.grid_select = QStringLiteral("记录编号,违纪时间,违纪地点,违纪内容,受罚情况,施罚单位,其他说明");
    s.fields = {date_field(QStringLiteral("违纪时间"), true), box_field(QStringLiteral("违纪地点")),
                box_field(QStringLiteral("违纪内容"), true), box_field(QStringLiteral("受罚情况")),
                used_values_field(QStringLiteral("施罚单位"), false, true), box_field(QStringLiteral("其他说明"))};
    books2::sets_with_record_no(s);
    s.required = {QStringLiteral("编辑框_违纪时间"), QStringLiteral("编辑框_违纪内容")};
    s.buttons = ButtonPolicy::LockEnablesAll;
    return s;
}

}  // namespace md
