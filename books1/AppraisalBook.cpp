#include "books1/AppraisalBook.h"
#include "books1/AppraisalItemOptionsWindow.h"
#include "books1/AppraisalReport.h"
#include "recordbook/BookRecordWindow.h"

namespace md {

BookSetup appraisal_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("AppraisalRecordWindow");
    s.record_caption = QStringLiteral("党员考评记录");
    s.batch_window_name = QStringLiteral("AppraisalBatchWindow");
    s.batch_caption = QStringLiteral("批量党员考评记录");
    s.table = QStringLiteral("党员考评记录表");
    s.numbering.prefix = QStringLiteral("KP");
    s.grid_caption = QStringLiteral("历史考评记录");
    s.grid_select = QStringLiteral("记录编号,考评执行日期,考评起始日期,考评截止日期,考评项目,考评结果,考评得分,备注");
    s.total_columns = {QStringLiteral("考评得分")};
    s.fields = {date_field(QStringLiteral("考评执行日期")),
                date_field(QStringLiteral("考评起始日期"), true),
                date_field(QStringLiteral("考评截止日期"), true),
                option_field(QStringLiteral("考评项目"), QStringLiteral("党员考评项目表"), QStringLiteral("考评项目"), true),
                box_field(QStringLiteral("考评结果")),
                box_field(QStringLiteral("考评得分")),
                box_field(QStringLiteral("备注"))};
    s.required = {QStringLiteral("编辑框_考评起始日期"), QStringLiteral("编辑框_考评截止日期"), QStringLiteral("编辑框_考评项目")};
    s.today_field = QStringLiteral("编辑框_考评执行日期");
    BookButton items;
    items.name = QStringLiteral("按钮_考评项目设置");
    items.caption = QStringLiteral("考评项目设置");
    items.open_editor = [](QWidget* parent) {
        AppraisalItemOptionsWindow w(parent);
        w.exec();
    };
    s.option_buttons = {items};
    BookButton report;
    report.name = QStringLiteral("按钮_打印考评报表");
    report.caption = QStringLiteral("打印考评报表");
    // What is stored, in either state of the window.
    report.on_click = [](BookRecordWindow& w) { print_appraisal_report(w.member(), &w); };
    s.extra_buttons = {report};
    return s;
}

}  // namespace md
