#include "books2/CondolenceVisitBook.h"
#include "books2/BookHelpers.h"

namespace md {

BookSetup condolence_visit_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("CondolenceVisitRecordWindow");
    s.record_caption = QStringLiteral("慰问记录管理");
    s.batch_window_name = QStringLiteral("CondolenceVisitBatchWindow");
    s.batch_caption = QStringLiteral("批量慰问记录");
    s.table = QStringLiteral("党员慰问记录表");
    s.numbering.prefix = QStringLiteral("WW");
    s.header_caption = QStringLiteral("慰问对象基本信息");
    s.grid_select = QStringLiteral("记录编号,慰问日期,慰问地点,慰问原因,执行慰问人,慰问礼品,备注");
    // The visit date may be typed (2016年1月5日, 2016-1-5, 2016/1/5) as well as picked.
    s.fields = {date_field(QStringLiteral("慰问日期"), true, true), box_field(QStringLiteral("慰问地点")),
                box_field(QStringLiteral("慰问原因"), true), box_field(QStringLiteral("执行慰问人"), true),
                box_field(QStringLiteral("慰问礼品")), box_field(QStringLiteral("备注"))};
    // 新增 overwrites the number at once, so the clear set leaves it out.
    books2::sets_with_record_no(s, false);
    s.required = {QStringLiteral("编辑框_慰问日期"), QStringLiteral("编辑框_慰问原因"), QStringLiteral("编辑框_执行慰问人")};
    s.batch_refresh_on_close = false;
    s.messages.batch_done = QStringLiteral("批量保存完成！如要修改已录入的信息，请选择一条数据进入慰问记录管理。");
    return s;
}

}  // namespace md
