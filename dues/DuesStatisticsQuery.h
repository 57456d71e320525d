#pragma once
// The statements of the dues statistics and the dues chart: the query state the statistics
// window keeps (mode, keywords, date range, organisation), the filters it makes of them as SQL
// with bound values, and one statement per tab. Every name that enters SQL text comes from the
// tables here; every value is bound.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace md {
class Connection;
struct SqlDialect;
}

namespace md::dues {

enum class StatisticsTab { Summary = 0, Members = 1, Open = 2, Batches = 3, Chart = 4 };
enum class QueryMode { All = 0, Keyword = 1, DateRange = 2, DateRangeAndKeyword = 3 };

extern const QString kAllUnits;   // "所有机构": no organisation filter

// What the statistics window's query buttons and tree set; it stays across tab changes.
struct DuesQueryState {
    QueryMode mode = QueryMode::All;
    QString keyword_field, keyword;     // as chosen and typed; escaped where they are bound
    QString keyword_field2, keyword2;   // the second keyword of 双关键词查询; empty for one
    QString date_type = QStringLiteral("发生时间");
    QDate start_day, end_day;
    QString org_path = kAllUnits;       // dues_query_org_path
    int org_unit_id = 0;                // 本ID of the chosen unit; 0 for 所有机构
    // The statement last run for the grid, kept for the export and the prints.
    QString statistics_sql;
    QVariantList statistics_params;
};

// The window's combos that shape a statement.
struct StatisticsChoice {
    QString angle = QStringLiteral("缴费年月");   // 年度 / 半年 / 季度 / 缴费年月
    QString year;                                  // 组合框_缴费年度
    QString condition;                             // 组合框_统计条件 (tab 1)
    QString sort_field = QStringLiteral("党员编号");
    bool ascending = true;
    QString start_year_month, end_year_month;      // tab 2's period; empty or reversed: none
};

struct Statement {
    QString sql;
    QVariantList params;
    QString refusal;   // set when the statement cannot be made: shown, nothing run
    bool ok() const { return refusal.isEmpty(); }
};

// The items of 组合框_查询字段 / 组合框_查询字段2 on a tab.
QStringList keyword_fields(StatisticsTab tab);
// The items of 组合框_统计角度 and 组合框_排序字段.
QStringList angle_items();
QStringList sort_items();

// The organisation filter (the unit and its sub-units) is read on `c`.
Statement statistics_statement(StatisticsTab tab, const DuesQueryState& state, const StatisticsChoice& choice,
                               const SqlDialect& dialect, int current_year, Connection& c);
// The chart's value-axis maximum: the largest total rounded to its leading digit's place value,
// at least 5 (3456.5 -> 3000, 45 -> 50, 44 -> 40, 3 -> 5).
int axis_maximum(double largest_total);

// "2016年1月-2016年12月" when tab 2's months restrict it, else empty.
QString applied_period_text(const StatisticsChoice& choice);

// The values of an angle column in time order (组合框_统计条件), and the years paid (组合框_缴费年度).
Statement condition_list_statement(const QString& angle);
Statement year_list_statement();

}  // namespace md::dues
