/*
 * Describes the interview book as data for the shared record and batch windows, and adds an export
 * of its own. interview_book() fills in the table, number prefix, grid columns, fields and
 * required boxes, and its extra button calls export_all_interviews() with the record window's
 * connection. The export runs one joined query and hands the open recordset to the Excel writer.
 */
#include "books2/InterviewBook.h"
#include "books2/BookHelpers.h"
#include "core/ExcelExport.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"
#include "recordbook/BookRecordWindow.h"

namespace md {

bool export_all_interviews(Connection& c, QWidget* parent) {
    Recordset rs(&c);
    // The join supplies the name, which 被谈话记录表 is not asked for, through the shared 党员编号.
    if (!rs.open(QStringLiteral("select B.姓名 as 被谈话人,A.谈话人,A.谈话人职务,A.谈话时间,A.谈话地点,A.谈话内容,A.其他说明 "
                                "from 被谈话记录表 A, 党员信息表 B where A.党员编号 = B.党员编号 order by A.记录编号"))) {
        ui::message_box(QStringLiteral("数据查询失败！"), ui::Buttons::Ok, {}, parent);
        return false;
    }
    return export_recordset_to_excel(rs, QStringLiteral("被谈话记录"), parent);
}

BookSetup interview_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("InterviewRecordWindow");
    s.record_caption = QStringLiteral("被谈话记录管理");
    s.batch_window_name = QStringLiteral("InterviewBatchWindow");
    s.batch_caption = QStringLiteral("批量被谈话记录");
    s.table = QStringLiteral("被谈话记录表");
    s.numbering.prefix = QStringLiteral("TH");
    s.grid_caption = QStringLiteral("谈话记录");
    s.grid_select = QStringLiteral("记录编号,谈话时间,谈话地点,谈话人,谈话人职务,谈话内容,其他说明");
    // The three pick lists offer what any member's interviews hold.
    s.fields = {date_field(QStringLiteral("谈话时间"), true), used_values_field(QStringLiteral("谈话地点"), false, true),
                used_values_field(QStringLiteral("谈话人"), true, true), used_values_field(QStringLiteral("谈话人职务"), false, true),
                box_field(QStringLiteral("谈话内容"), true), box_field(QStringLiteral("其他说明"))};
    books2::sets_with_record_no(s);
    // These are control names, 编辑框_ followed by the field's name, not column names.
    s.required = {QStringLiteral("编辑框_谈话时间"), QStringLiteral("编辑框_谈话内容"), QStringLiteral("编辑框_谈话人")};
    s.buttons = ButtonPolicy::LockEnablesAll;
    BookButton exporter;
    exporter.name = QStringLiteral("按钮_导出谈话记录");
    exporter.caption = QStringLiteral("导出谈话记录到EXCEL");
    // The member on show plays no part: the query has no member condition. The result is dropped
    // here, as a failed query has already shown its message.
    exporter.on_click = [](BookRecordWindow& w) { export_all_interviews(*w.connection(), &w); };
    s.extra_buttons = {exporter};
    return s;
}

}  // namespace md
