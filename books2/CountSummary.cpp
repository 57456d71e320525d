#include "books2/CountSummary.h"
#include "platform/report/ReportObject.h"
#include "recordbook/SummaryPrints.h"

namespace md::books2 {

SummarySpec count_summary_settings(const CountSummaryBook& book) {
    CountSummarySpec counts;
    counts.book_table = QString::fromUtf8(book.table);
    counts.book_date_column = QString::fromUtf8(book.date_column);
    counts.counts = {{QString::fromUtf8(book.count_name), QString(), QStringLiteral("1 = 1"), {}}};

    SummarySpec s;
    s.window_name = QString::fromUtf8(book.window_name);
    s.caption = QString::fromUtf8(book.caption);
    // Until a pick, the date modes filter on 出生日期; 所属党组织 is no date and finds nothing.
    s.date_first_text = QStringLiteral("出生日期");
    s.date_items = {event_date_item(), QStringLiteral("申请入党时间"), QStringLiteral("成为积极分子时间"),
                    QStringLiteral("成为发展对象时间"), QStringLiteral("成为预备党员时间"), QStringLiteral("入党时间"),
                    QStringLiteral("所属党组织")};
    s.field_first_text = QStringLiteral("姓名");
    s.field_items = summary_member_field_items();
    s.total_columns = {QString::fromUtf8(book.count_name)};
    s.build = [counts](const SummaryInput& in, Connection& c) { return build_count_summary(counts, in, c); };
    const QString title = QString::fromUtf8(book.print_title);
    const ReportKind kind = book.report;
    s.print = [title, kind](SummaryWindow& w) {
        ReportObject local;
        ReportObject* r = report_object(kind);
        print_count_summary(r ? *r : local, title, w.query(), *w.connection(), &w);
    };
    return s;
}

}  // namespace md::books2
