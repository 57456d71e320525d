#include "dues/DuesStatisticsQuery.h"
#include "core/RecordCodes.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlDialect.h"
#include "platform/text/Text.h"
#include "core/OrgTree.h"
#include <QHash>
#include <cmath>

namespace md::dues {

const QString kAllUnits = QStringLiteral("所有机构");

namespace {

const QString kMonths = QStringLiteral("收费明细表");
const QString kMembers = QStringLiteral("党员信息表");
const QString kBatches = QStringLiteral("机构汇总缴费信息表");

QString qualified(const QString& table, const QString& column) { return table + QLatin1Char('.') + column; }

// A keyword field of a tab as a qualified column; empty when the tab's tables lack it.
QString keyword_column(StatisticsTab tab, const QString& field) {
    switch (tab) {
    case StatisticsTab::Summary:
    case StatisticsTab::Chart:
        if (field == QStringLiteral("人员编号") || field == QStringLiteral("姓名") || field == QStringLiteral("收款人"))
            return qualified(kMonths, field);
        return {};
    case StatisticsTab::Members:
    case StatisticsTab::Open:
        if (keyword_fields(tab).contains(field)) return qualified(kMembers, field);
        return {};
    case StatisticsTab::Batches:
        return {};
    }
    return {};
}

QString date_column(StatisticsTab tab, const QString& type) {
    const bool paid = type == QStringLiteral("发生时间"), joined = type == QStringLiteral("入党时间");
    switch (tab) {
    case StatisticsTab::Summary: return paid ? qualified(kMonths, type) : joined ? qualified(kMembers, type) : QString();
    case StatisticsTab::Chart: return paid ? qualified(kMonths, type) : QString();
    case StatisticsTab::Members:
    case StatisticsTab::Open: return joined ? qualified(kMembers, type) : QString();
    case StatisticsTab::Batches: return paid ? qualified(kBatches, type) : QString();
    }
    return {};
}

QString angle_column(const QString& angle) {
    return angle_items().contains(angle) ? qualified(kMonths, angle) : qualified(kMonths, QStringLiteral("缴费年月"));
}

// Sort items that name no column of 党员信息表 stand for the column that holds them.
QString sort_column(const QString& item) {
    static const QHash<QString, QString> renamed = {{QStringLiteral("职务"), QStringLiteral("行政职务")},
                                                   {QStringLiteral("职称"), QStringLiteral("技术职称")},
                                                   {QStringLiteral("家庭住址"), QStringLiteral("现居住地")}};
    const QString column = renamed.value(item, item);
    return sort_items().contains(item) && Schema::instance().has_column(kMembers, column) ? qualified(kMembers, column)
                                                                                         : qualified(kMembers, QStringLiteral("党员编号"));
}

QString refused_field(const QString& field) {
    return QStringLiteral("当前统计表中没有【") + field + QStringLiteral("】，不能按它查询！");
}

// The filters of the state on a tab: O, then K and D as the mode asks.
bool add_filters(Statement& st, StatisticsTab tab, const DuesQueryState& state, const SqlDialect& dialect, Connection& c) {
    // The unit and its sub-units by their paths, as the member list filters. 交款机构 is typed
    // in the batch window ("某某党委第一支部（代交）"): it counts when it begins with a path.
    if (tab == StatisticsTab::Batches && state.org_unit_id != 0)
        st.sql += org_prefix_condition(c, state.org_unit_id, qualified(kBatches, QStringLiteral("交款机构")), st.params);
    else if (tab != StatisticsTab::Chart && state.org_unit_id != 0)
        st.sql += org_subtree_condition(c, state.org_unit_id, qualified(kMembers, QStringLiteral("所属党组织")), st.params);
    const bool keyword = state.mode == QueryMode::Keyword || state.mode == QueryMode::DateRangeAndKeyword;
    const bool dates = state.mode == QueryMode::DateRange || state.mode == QueryMode::DateRangeAndKeyword;
    if (keyword) {
        QList<QPair<QString, QString>> pairs{{state.keyword_field, state.keyword}};
        if (!state.keyword2.isEmpty()) pairs << qMakePair(state.keyword_field2, state.keyword2);
        for (const auto& [field, word] : pairs) {
            const QString column = keyword_column(tab, field);
            if (column.isEmpty()) {
                st.refusal = refused_field(field);
                return false;
            }
            st.sql += QStringLiteral(" AND ") + dialect.like(column);
            st.params << like_contains_pattern(word);
        }
    }
    if (dates) {
        const QString column = date_column(tab, state.date_type);
        if (column.isEmpty()) {
            st.refusal = refused_field(state.date_type);
            return false;
        }
        // Whole days: from the first second of the start day to the last of the end day.
        st.sql += QStringLiteral(" AND ") + column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?");
        st.params << QDateTime(state.start_day, QTime(0, 0, 0)) << QDateTime(state.end_day, QTime(23, 59, 59));
    }
    return true;
}

QString sort_clause(const StatisticsChoice& choice) {
    return QStringLiteral(" ORDER BY ") + sort_column(choice.sort_field) + (choice.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
}

int month_index(const QString& year_month) {
    const int y = year_month.left(4).toInt();
    const QString m = year_month.mid(5);
    if (year_month.size() < 7 || year_month.at(4) != QStringLiteral("年").at(0) || !m.endsWith(QStringLiteral("月"))) return 0;
    return y * 12 + m.chopped(1).toInt();
}

}  // namespace

QStringList keyword_fields(StatisticsTab tab) {
    if (tab == StatisticsTab::Summary || tab == StatisticsTab::Chart)
        return {QStringLiteral("人员编号"), QStringLiteral("姓名"), QStringLiteral("收款人")};
    return {QStringLiteral("党员编号"), QStringLiteral("姓名"), QStringLiteral("身份证号"), QStringLiteral("现居住地"), QStringLiteral("所属党组织")};
}

QStringList angle_items() {
    return {QStringLiteral("年度"), QStringLiteral("半年"), QStringLiteral("季度"), QStringLiteral("缴费年月")};
}

QStringList sort_items() {
    return QStringLiteral("党员编号,姓名,职务,职称,性别,民族,籍贯,家庭住址,出生日期,最后学历,最后学位,毕业学校,教育类别,工作单位,申请入党时间,"
                          "成为积极分子时间,成为发展对象时间,成为预备党员时间,转正时间,入党时间,所属党组织,党员类别,当前身份")
        .split(QLatin1Char(','));
}

Statement statistics_statement(StatisticsTab tab, const DuesQueryState& state, const StatisticsChoice& choice,
                               const SqlDialect& dialect, int current_year, Connection& c) {
    Statement st;
    const QString angle = angle_column(choice.angle);
    const bool by_year = choice.angle == QStringLiteral("年度");
    switch (tab) {
    case StatisticsTab::Summary:
    case StatisticsTab::Chart: {
        // The members' table only when a filter reads it (their unit, or 入党时间): every other
        // filter is on the month rows, and a payment counts whether or not its payer is listed.
        const bool dates = state.mode == QueryMode::DateRange || state.mode == QueryMode::DateRangeAndKeyword;
        const bool members = tab == StatisticsTab::Summary &&
                             (state.org_unit_id != 0 || (dates && date_column(tab, state.date_type).startsWith(kMembers + QLatin1Char('.'))));
        // The groups are ordered in time by their earliest month (by month, each its own). The
        // server sums the month rows per angle value and month in parallel workers and orders a
        // dozen of those; the local engine sorts the rows once, by the angle value alone (+: not
        // along the angle's index, which would read the rows one by one in its order).
        const QString month = qualified(kMonths, QStringLiteral("缴费年月"));
        const bool two_levels = dialect.is_server() && angle != month;
        st.sql = two_levels ? QStringLiteral("SELECT ") + angle + QStringLiteral(" AS 统计值, ") + month +
                                           QStringLiteral(" AS 月份, COUNT(收费明细表.明细编号) AS 笔数, SUM(收费明细表.实缴金额) AS 金额")
                                     : QStringLiteral("SELECT ") + angle + QStringLiteral(" AS ") + angle.section(QLatin1Char('.'), -1) +
                                           QStringLiteral(", COUNT(收费明细表.明细编号) AS 总笔数, SUM(收费明细表.实缴金额) AS 缴费合计");
        st.sql += QStringLiteral(" FROM 收费明细表");
        if (members) st.sql += QStringLiteral(" LEFT JOIN 党员信息表 ON 党员信息表.党员编号 = 收费明细表.人员编号");
        st.sql += QStringLiteral(" WHERE 1 = 1");
        // O, then Y, then K and D.
        DuesQueryState org_only = state;
        org_only.mode = QueryMode::All;
        if (!add_filters(st, tab, org_only, dialect, c)) return st;
        if (!by_year) {
            st.sql += QStringLiteral(" AND 收费明细表.年度 = ?");
            st.params << choice.year;
        }
        DuesQueryState rest = state;
        rest.org_unit_id = 0;
        if (!add_filters(st, tab, rest, dialect, c)) return st;
        if (two_levels)
            st.sql = QStringLiteral("SELECT g.统计值 AS ") + angle.section(QLatin1Char('.'), -1) +
                     QStringLiteral(", SUM(g.笔数) AS 总笔数, SUM(g.金额) AS 缴费合计 FROM (") + st.sql + QStringLiteral(" GROUP BY ") + angle +
                     QStringLiteral(", ") + month + QStringLiteral(") g GROUP BY g.统计值 ORDER BY MIN(md_month_index(g.月份))");
        else
            st.sql += QStringLiteral(" GROUP BY ") + (dialect.is_server() ? QString() : QStringLiteral("+")) + angle +
                      (angle == month ? QStringLiteral(" ORDER BY md_month_index(") + month + QLatin1Char(')')
                                      : QStringLiteral(" ORDER BY MIN(md_month_index(") + month + QStringLiteral("))"));
        return st;
    }
    case StatisticsTab::Members: {
        // The members the unit, keywords and dates leave (no text: all).
        Statement chosen;
        if (!add_filters(chosen, tab, state, dialect, c)) {
            st.refusal = chosen.refusal;
            return st;
        }
        // The period's months of a member: for a filtered list, summed per listed member through
        // the month rows' member index; for the whole register in one pass over the months,
        // joined to the members. No payments: NULL.
        QString period;
        QVariantList period_params;
        if (!by_year) {
            period += QStringLiteral("d.年度 = ? AND ");
            period_params << choice.year;
        }
        period += QStringLiteral("d.") + angle.section(QLatin1Char('.'), -1) + QStringLiteral(" = ?");
        period_params << choice.condition;
        const QString columns = QStringLiteral("SELECT 党员信息表.党员编号, 党员信息表.姓名, 党员信息表.性别, 党员信息表.出生日期, 党员信息表.入党时间, "
                                               "党员信息表.月固定收入, 党员信息表.每月应缴党费 AS 月缴标准, ");
        const QString listed = QStringLiteral(" WHERE 党员信息表.在册状态 = '在册' AND (党员信息表.当前身份 = '预备党员' OR "
                                              "党员信息表.当前身份 = '拟转正预备党员' OR 党员信息表.当前身份 = '正式党员')");
        if (!chosen.sql.isEmpty()) {
            st.sql = columns + QStringLiteral("(SELECT SUM(d.实缴金额) FROM 收费明细表 d WHERE d.人员编号 = 党员信息表.党员编号 AND ") + period +
                     QStringLiteral(") AS 缴费总计 FROM 党员信息表") + listed + chosen.sql + sort_clause(choice);
            st.params << period_params << chosen.params;
            return st;
        }
        st.sql = columns + QStringLiteral("p.合计 AS 缴费总计 FROM 党员信息表 LEFT JOIN (SELECT d.人员编号, SUM(d.实缴金额) AS 合计 FROM 收费明细表 d WHERE ") +
                 period + QStringLiteral(" GROUP BY d.人员编号) p ON p.人员编号 = 党员信息表.党员编号") + listed + sort_clause(choice);
        st.params << period_params;
        return st;
    }
    case StatisticsTab::Open: {
        st.sql = QStringLiteral("SELECT 党员信息表.党员编号, 党员信息表.姓名, 党员信息表.性别, md_date_padded(党员信息表.入党时间) AS 入党时间, "
                                "CASE WHEN md_year(党员信息表.入党时间) > 1899 THEN CAST(? - md_year(党员信息表.入党时间) AS VARCHAR(10)) ELSE '' END AS 党龄, 党员信息表.月固定收入, 党员信息表.每月应缴党费 AS 月缴标准, "
                                "党费预交信息表.起始年月, 党费预交信息表.截止年月, 党费预交信息表.缴费月数, 党费预交信息表.应缴党费 "
                                "FROM 党员信息表, 党费预交信息表 WHERE 党员信息表.党员编号 = 党费预交信息表.党员编号 AND "
                                "党费预交信息表.缴费状态 = '待缴费'");
        st.params << current_year;
        // Prepayments that overlap the chosen months.
        if (!applied_period_text(choice).isEmpty()) {
            const int from = month_index(choice.start_year_month), to = month_index(choice.end_year_month);
            st.sql += QStringLiteral(" AND md_month_index(党费预交信息表.起始年月) <= ? AND md_month_index(党费预交信息表.截止年月) >= ?");
            st.params << to << from;
        }
        if (!add_filters(st, tab, state, dialect, c)) return st;
        st.sql += sort_clause(choice);
        return st;
    }
    case StatisticsTab::Batches: {
        st.sql = QStringLiteral("SELECT 记录号, 发生时间, 交款机构, 交款人, 交款事由, 交款总人数, 交款金额, 收款机构, 收款人, 备注 "
                                "FROM 机构汇总缴费信息表 WHERE 1 = 1");
        if (!add_filters(st, tab, state, dialect, c)) return st;
        st.sql += QStringLiteral(" ORDER BY 机构汇总缴费信息表.发生时间");
        return st;
    }
    }
    return st;
}

int axis_maximum(double largest_total) {
    const int digits = int(QString::number(qint64(std::fabs(largest_total))).size());
    return qMax(5, int(text::round_places(largest_total, 1 - digits)));
}

QString applied_period_text(const StatisticsChoice& choice) {
    const int from = month_index(choice.start_year_month), to = month_index(choice.end_year_month);
    return from > 0 && to >= from ? choice.start_year_month + QLatin1Char('-') + choice.end_year_month : QString();
}

Statement condition_list_statement(const QString& angle) {
    // The angle's few values are found one after another through its index (the next value
    // above the last one), instead of grouping every month row; each value's months lie
    // together in time, so any one of its months places it in time order.
    const QString column = angle_items().contains(angle) ? angle : QStringLiteral("缴费年月");
    return {QStringLiteral("WITH RECURSIVE v(统计值) AS (SELECT MIN(%1) FROM 收费明细表 UNION ALL "
                           "SELECT (SELECT MIN(m.%1) FROM 收费明细表 m WHERE m.%1 > v.统计值) FROM v WHERE v.统计值 IS NOT NULL) "
                           "SELECT v.统计值 FROM v WHERE v.统计值 IS NOT NULL ORDER BY "
                           "(SELECT md_month_index(f.缴费年月) FROM 收费明细表 f WHERE f.%1 = v.统计值 LIMIT 1), v.统计值")
                .arg(column),
            {}, {}};
}

Statement year_list_statement() {
    return {QStringLiteral("SELECT 年度 FROM 收费明细表 GROUP BY 年度 ORDER BY 年度"), {}, {}};
}

}  // namespace md::dues
