#include "books1/AppraisalSummaryWindow.h"
#include "core/ReportObjects.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportObject.h"
#include "recordbook/SummaryPrints.h"
#include <algorithm>

namespace md {

namespace {
const QString kFrom = QStringLiteral(" from 党员考评记录表 A, 党员信息表 B where A.党员编号 = B.党员编号");

// The mode's conditions and the identity, after the join.
std::optional<QString> where_tail(const SummaryInput& in, QVariantList& params, Connection& c) {
    const std::optional<QString> cond = summary_conditions(
        in, QStringLiteral("B"), in.date_item == QStringLiteral("考评执行日期") ? QStringLiteral("A.考评执行日期") : QString(), params, c);
    if (!cond) return std::nullopt;
    return *cond + summary_identity_condition(in, QStringLiteral("B"), params);
}

SummarySpec summary_settings() {
    SummarySpec s;
    s.window_name = QStringLiteral("AppraisalSummaryWindow");
    s.caption = QStringLiteral("考评汇总管理");
    s.date_items = {QStringLiteral("考评执行日期")};
    s.date_first_text = QStringLiteral("考评执行日期");
    s.field_items = {QStringLiteral("姓名")};
    s.field_first_text = QStringLiteral("姓名");
    s.build = build_appraisal_crosstab;
    s.print = [](SummaryWindow& w) {
        ReportObject local;
        ReportObject* r = report_object(ReportKind::appraisal_summary);
        print_summary_detail(r ? *r : local, QStringLiteral("考评汇总明细表"), w.query(), {{QStringLiteral("考评执行日期"), 6.0}},
                             *w.connection(), &w);
    };
    return s;
}
}  // namespace

std::optional<SummaryQuery> appraisal_items_query(const SummaryInput& in, Connection& c) {
    SummaryQuery q;
    const std::optional<QString> tail = where_tail(in, q.params, c);
    if (!tail) return std::nullopt;
    // Each item of the book that a shown row has: a probe per item ends at its first row, where
    // grouping the shown rows by item read every one of them.
    q.sql = QStringLiteral("select I.考评项目 from (select distinct 考评项目 from 党员考评记录表) I where exists (select 1") + kFrom +
            QStringLiteral(" AND A.考评项目 = I.考评项目") + *tail + u')';
    return q;
}

std::optional<SummaryQuery> build_appraisal_crosstab(const SummaryInput& in, Connection& c) {
    const std::optional<SummaryQuery> first = appraisal_items_query(in, c);
    if (!first) return std::nullopt;
    QStringList items;
    Recordset rs(&c);
    // A failing first statement is handed on, so the window reports it.
    if (!rs.open(first->sql, first->params)) return first;
    // A row without an item has no column, so it stays out of 总分 as well: the total is the sum of
    // the columns shown.
    for (; !rs.eof(); rs.move_next())
        if (!rs.text(0).isEmpty()) items << rs.text(0);
    rs.close();
    std::sort(items.begin(), items.end());

    SummaryQuery q;
    QStringList select{QStringLiteral("A.党员编号"), QStringLiteral("B.姓名"), QStringLiteral("B.当前身份"), QStringLiteral("A.考评执行日期")};
    if (in.mode == SummaryMode::All) select << QStringLiteral("SUM(CASE WHEN COALESCE(A.考评项目, '') <> '' THEN A.考评得分 END) as 总分");
    for (int i = 0; i < items.size(); ++i) {
        q.titles.insert(select.size(), items[i]);
        select << QStringLiteral("SUM(CASE WHEN A.考评项目 = ? THEN A.考评得分 END) as item%1").arg(i + 1);
        q.params << items[i];
    }
    const std::optional<QString> tail = where_tail(in, q.params, c);
    q.sql = QStringLiteral("select ") + select.join(QLatin1Char(',')) + kFrom + *tail +
            QStringLiteral(" group by A.党员编号, B.姓名, B.当前身份, A.考评执行日期 order by A.党员编号, A.考评执行日期");
    return q;
}

AppraisalSummaryWindow::AppraisalSummaryWindow(QWidget* parent) : SummaryWindow(summary_settings(), parent) {}

}  // namespace md
