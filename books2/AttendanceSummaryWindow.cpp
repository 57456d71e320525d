#include "books2/AttendanceSummaryWindow.h"
#include "core/ReportObjects.h"
#include "platform/report/ReportObject.h"

namespace md {

namespace {
bool in_range(SummaryMode m) { return m == SummaryMode::DateRange || m == SummaryMode::DateRangeAndKeyword; }
bool by_keyword(SummaryMode m) { return m == SummaryMode::Keyword || m == SummaryMode::DateRangeAndKeyword; }

// The range on one alias's 考勤时间, the end day whole, as the library binds it.
QString range_on(const QString& alias, const SummaryInput& in, QVariantList& params, Connection& c) {
    SummaryInput range = in;
    range.mode = SummaryMode::DateRange;
    return summary_conditions(range, alias, alias + QStringLiteral(".考勤时间"), params, c).value_or(QString());
}

bool print_attendance(SummaryWindow& w) {
    ReportObject local;
    ReportObject* r = report_object(ReportKind::attendance_summary);
    ReportObject& report = r ? *r : local;
    report.set_connection(w.connection());
    if (!report.load_template(QStringLiteral("kqhzb.grf"))) return false;
    report.control_by_name(QStringLiteral("表单表题")).set_text(QStringLiteral("考勤汇总明细表"));
    report.detail_grid().set_query(w.query().sql, w.query().params);
    return report.print_preview(&w);
}

SummarySpec summary_settings() {
    SummarySpec s;
    s.window_name = QStringLiteral("AttendanceSummaryWindow");
    s.caption = QStringLiteral("考勤汇总管理");
    s.date_items = {QStringLiteral("考勤时间")};
    s.date_first_text = QStringLiteral("考勤时间");
    s.field_first_text = QStringLiteral("姓名");
    s.field_items = summary_member_field_items();
    s.build = build_attendance_summary;
    s.print = [](SummaryWindow& w) { print_attendance(w); };
    return s;
}
}  // namespace

std::optional<SummaryQuery> build_attendance_summary(const SummaryInput& in, Connection& c) {
    SummaryQuery q;
    QStringList select{QStringLiteral("A.党员编号 as 编号"), QStringLiteral("A.姓名"), QStringLiteral("A.性别"),
                       QStringLiteral("A.工作单位"), QStringLiteral("A.当前身份")};
    QStringList figures;
    int i = 0;
    for (const char* type : {"缺旷", "早退", "迟到", "事假", "病假", "公假"}) {
        const QString t = QString::fromUtf8(type);
        q.params << t;
        const QString range = in_range(in.mode) ? range_on(QStringLiteral("C"), in, q.params, c) : QString();
        select << QStringLiteral("C.t%1 as %2次数").arg(i).arg(t);
        figures << QStringLiteral("SUM(CASE WHEN C.考勤类型 = ?%1 THEN C.次数 END) as t%2").arg(range).arg(i);
        ++i;
    }
    // The keyword on the member's own column; the date item is never read.
    SummaryInput keyword = in;
    keyword.mode = by_keyword(in.mode) ? SummaryMode::Keyword : SummaryMode::All;
    const std::optional<QString> cond = summary_conditions(keyword, QStringLiteral("A"), QString(), q.params, c);
    if (!cond) return std::nullopt;
    q.sql = QStringLiteral("select %1 from 党员信息表 A%2 where A.在册状态 = '在册'%3")
                .arg(select.join(QLatin1Char(',')), grouped_book_join(QStringLiteral("考勤记录表"), figures), *cond);
    // A range keeps the members with a row in it.
    if (in_range(in.mode))
        q.sql += QStringLiteral(" AND A.党员编号 IN (select B.党员编号 from 考勤记录表 B where 1 = 1") +
                 range_on(QStringLiteral("B"), in, q.params, c) + QLatin1Char(')');
    q.sql += summary_identity_condition(in, QStringLiteral("A"), q.params) + QStringLiteral(" order by A.党员ID");
    return q;
}

AttendanceSummaryWindow::AttendanceSummaryWindow(QWidget* parent) : SummaryWindow(summary_settings(), parent) {}

}  // namespace md
