#include "books2/CondolenceVisitSummaryWindow.h"
#include "core/ReportObjects.h"
#include "platform/report/ReportObject.h"
#include "recordbook/SummaryPrints.h"

namespace md {

namespace {
SummarySpec summary_settings() {
    SummarySpec s;
    s.window_name = QStringLiteral("CondolenceVisitSummaryWindow");
    s.caption = QStringLiteral("慰问情况汇总管理");
    s.date_items = {QStringLiteral("慰问日期")};
    s.date_first_text = QStringLiteral("慰问日期");
    s.field_first_text = QStringLiteral("姓名");
    s.field_items = summary_member_field_items();
    s.build = build_visit_summary;
    s.print = [](SummaryWindow& w) {
        ReportObject local;
        ReportObject* r = report_object(ReportKind::visit_summary);
        const QMap<QString, double> wide{{QStringLiteral("慰问礼品"), 5.2}, {QStringLiteral("慰问原因"), 5.2}, {QStringLiteral("备注"), 5.2}};
        print_summary_detail(r ? *r : local, QStringLiteral("慰问汇总明细表"), w.query(), wide, *w.connection(), &w, true);
    };
    return s;
}
}  // namespace

std::optional<SummaryQuery> build_visit_summary(const SummaryInput& in, Connection& c) {
    SummaryQuery q;
    const std::optional<QString> cond = summary_conditions(in, QStringLiteral("B"), QStringLiteral("A.慰问日期"), q.params, c);
    if (!cond) return std::nullopt;
    q.sql = QStringLiteral("select A.党员编号 as 编号,B.姓名,B.性别,B.工作单位,B.当前身份,%1 as 慰问日期,"
                           "A.慰问原因,A.执行慰问人,A.慰问礼品,A.备注 from 党员慰问记录表 A, 党员信息表 B where A.党员编号 = B.党员编号")
                .arg(iso_day_text(QStringLiteral("A.慰问日期"))) +
            *cond + summary_identity_condition(in, QStringLiteral("B"), q.params) + QStringLiteral(" order by A.记录编号");
    return q;
}

CondolenceVisitSummaryWindow::CondolenceVisitSummaryWindow(QWidget* parent) : SummaryWindow(summary_settings(), parent) {}

}  // namespace md
