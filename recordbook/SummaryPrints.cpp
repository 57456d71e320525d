/*
 * Fills a report template from a summary statement and opens its preview. Each print first runs
 * the statement once through fields_of to learn its field names, shapes the grid's columns by
 * them, and then gives the grid the statement to fetch its rows. One print builds all columns
 * anew, while the other keeps the template's columns and shows or hides them.
 */
#include "recordbook/SummaryPrints.h"

#include "core/GridFill.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportObject.h"

namespace md {

namespace {
// The statement's field names, from one run of it.
QStringList fields_of(const SummaryQuery& q, Connection& c, QList<int>* types = nullptr) {
    // types is filled in step with the names, so both share one index; if the statement cannot be
    // opened, both stay empty.
    Recordset rs(&c);
    if (!rs.open(q.sql, q.params)) return {};
    QStringList out;
    for (int i = 0; i < rs.field_count(); ++i) {
        out << rs.field_name(i);
        if (types) *types << rs.field_type(i);
    }
    return out;
}
// A summary whose query could not be built prints its title and column titles with no rows, on
// both backends (the server would run an empty statement, the local file refuse it).
void set_rows_from(ReportDetailGrid& grid, const SummaryQuery& q, const QStringList& fields) {
    if (q.sql.isEmpty()) grid.set_rows(fields, {}, {});
    else grid.set_query(q.sql, q.params);
}
}  // namespace

bool print_summary_detail(ReportObject& report, const QString& title, const SummaryQuery& query,
                          const QMap<QString, double>& wide, Connection& c, QWidget* parent, bool wrap_wide) {
    report.set_connection(&c);
    // The template must be loaded before its title box and grid are looked up.
    if (!report.load_template(QStringLiteral("hzmxb.grf"))) return false;
    report.control_by_name(QStringLiteral("报表标题")).set_text(title);
    ReportDetailGrid grid = report.detail_grid();
    grid.remove_all_columns();
    QList<int> types;
    const QStringList fields = fields_of(query, c, &types);
    for (int i = 0; i < fields.size(); ++i) {
        const QString& f = fields[i];
        // Titles are looked up by field index and widths by field name; a field without an entry
        // is titled by its own name and is 4 cm wide.
        ReportColumn col = grid.add_column(f, query.titles.value(i, f), f, wide.value(f, 4.0));
        col.set_word_wrap(wrap_wide && wide.contains(f));
        grid.add_field(f, ado_type_to_report_field_type(types[i]));
    }
    grid.set_connection_string(QString());
    set_rows_from(grid, query, fields);
    return report.print_preview(parent);
}

bool print_count_summary(ReportObject& report, const QString& title, const SummaryQuery& query, Connection& c,
                         QWidget* parent) {
    report.set_connection(&c);
    if (!report.load_template(QStringLiteral("jchzb.grf"))) return false;
    report.control_by_name(QStringLiteral("表单表题")).set_text(title);
    const QStringList fields = fields_of(query, c);
    ReportDetailGrid grid = report.detail_grid();
    static const QStringList first_counts{QStringLiteral("奖励次数"), QStringLiteral("获奖次数"), QStringLiteral("违纪次数"),
                                          QStringLiteral("帮扶次数")};
    // Grid columns count from 1. Without a statement the loop is skipped, and the columns stay as
    // the template has them.
    for (int i = 1; i <= grid.column_count() && !query.sql.isEmpty(); ++i) {
        ReportColumn col = grid.column(i);
        const QString name = col.name();
        // This column is left as it is in the template, whatever fields the statement has.
        if (name == QStringLiteral("序号")) continue;
        if (name == QStringLiteral("次数")) {
            QString present;
            for (const QString& n : first_counts)
                if (fields.contains(n)) present = n;
            col.set_visible(!present.isEmpty());
            if (!present.isEmpty()) {
                col.set_field(present);
                col.set_title(present);
            }
            continue;
        }
        col.set_visible(fields.contains(name));
    }
    set_rows_from(grid, query, fields);
    return report.print_preview(parent);
}

}  // namespace md
