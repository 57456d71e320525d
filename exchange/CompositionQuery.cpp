/*
 * Counts registered members by one trait with a single grouped statement and returns labelled,
 * sorted rows. The query's choices are first checked against fixed lists, because column names
 * become part of the SQL text while category, keyword and date range are bound. The WHERE text and
 * its parameters grow together, so each added condition must append its values in the order of its
 * placeholders. A separate helper turns the finished counts into the upper end of a chart axis.
 */
#include "exchange/CompositionQuery.h"

#include "core/AppState.h"
#include "core/RecordCodes.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <cmath>

namespace md::exchange {

namespace {

// The position is the sort rank, and the texts must equal the labels in the CASE expression of
// run_composition_query; a label missing here would get rank -1 and come first.
const QStringList kAgeGroups = {QString(), QStringLiteral("30 岁以下"), QStringLiteral("30-40岁"), QStringLiteral("40-50岁"),
                                QStringLiteral("50-60岁"), QStringLiteral("60岁以上")};

// `column` holds `value`: equality, or for 党员类别 one of its "\"-separated items.
QString range_match(const SqlDialect& d, const QString& column, const QString& value, QVariantList& params) {
    // Both sides are wrapped in backslashes so that whole items match: a stored A\B becomes \A\B\,
    // which contains \B\, whereas AB does not. The backslashes in the pattern are doubled because
    // a single one is the escape character. An empty value goes to the plain equality below.
    if (column == QStringLiteral("党员类别") && !value.isEmpty()) {
        params << QStringLiteral("%\\\\") + escape_like_pattern(value) + QStringLiteral("\\\\%");
        return d.like(QStringLiteral("('\\' || COALESCE(党员类别, '') || '\\')"));
    }
    params << value;
    return column + QStringLiteral(" = ?");
}

}  // namespace

// The position of an entry is the kind number that run_composition_query branches on and uses as
// index into its plain list, so reordering here means changing both.
const QStringList& composition_breakdowns() {
    static const QStringList b = {QStringLiteral("按民族统计"), QStringLiteral("按性别统计"), QStringLiteral("按入党年统计"),
                                  QStringLiteral("按入党月统计"), QStringLiteral("按年龄段统计"), QStringLiteral("按学历统计"),
                                  QStringLiteral("按学位统计"), QStringLiteral("按档案所在统计")};
    return b;
}

const QStringList& composition_keyword_columns() {
    static const QStringList c = {QStringLiteral("民族"), QStringLiteral("性别"), QStringLiteral("最后学历"), QStringLiteral("最后学位"),
                                  QStringLiteral("籍贯"), QStringLiteral("毕业学校"), QStringLiteral("教育类别"), QStringLiteral("工作单位"),
                                  QStringLiteral("工作岗位"), QStringLiteral("所属党组织")};
    return c;
}

const QStringList& composition_date_columns() {
    static const QStringList c = {QStringLiteral("出生日期"), QStringLiteral("申请入党时间"), QStringLiteral("成为积极分子时间"),
                                  QStringLiteral("成为发展对象时间"), QStringLiteral("入党时间")};
    return c;
}

// A refused choice or a failed statement returns with ok still false and no rows; ok with no rows
// means that nobody matched.
CompositionResult run_composition_query(Connection& c, const CompositionQuery& q) {
    CompositionResult r;
    const int kind = int(composition_breakdowns().indexOf(q.breakdown));
    if (kind < 0 || (q.range_column != QStringLiteral("当前身份") && q.range_column != QStringLiteral("党员类别")))
        return r;
    // The dialect is the program's, not one asked of the passed connection, so both have to belong
    // to the same backend.
    const SqlDialect d = app().dialect();
    QVariantList params;
    QString where;
    if (q.category == QStringLiteral("所有党员")) {
        where = QStringLiteral("(") + range_match(d, q.range_column, QStringLiteral("正式党员"), params) +
                QStringLiteral(" OR 当前身份 = ?)");
        // Appended after range_match has added its own value, matching the order of the two
        // placeholders in the bracket.
        params << QStringLiteral("预备党员");
    } else {
        where = range_match(d, q.range_column, q.category, params);
    }
    where += QStringLiteral(" AND 在册状态 = '在册'");
    if (q.mode == CompositionMode::Keyword || q.mode == CompositionMode::KeywordAndDates) {
        if (!composition_keyword_columns().contains(q.keyword_column))
            return r;
        where += QStringLiteral(" AND ") + d.like(q.keyword_column);
        params << like_contains_pattern(q.keyword);
    }
    if (q.mode == CompositionMode::DateRange || q.mode == CompositionMode::KeywordAndDates) {
        if (!composition_date_columns().contains(q.date_column) || !q.start.isValid() || !q.end.isValid())
            return r;
        where += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(q.date_column);
        // The end runs to the last second of its day, so members dated on the end day count; those
        // without a date fail both comparisons.
        params << QDateTime(q.start, QTime(0, 0)) << QDateTime(q.end, QTime(23, 59, 59));
    }
    // Parallel to composition_breakdowns. Entries 2, 3 and 4 are blank because the year, month and
    // age branches handle those kinds.
    static const QStringList plain = {QStringLiteral("民族"), QStringLiteral("性别"), QString(), QString(), QString(),
                                      QStringLiteral("最后学历"), QStringLiteral("最后学位"), QStringLiteral("档案所在")};
    QString select, group;
    if (kind == 2 || kind == 3) {
        // Year and month as numbers both backends give; the label is made here.
        select = QStringLiteral("md_year(入党时间), md_month(入党时间)");
        group = select;
        r.group_column = kind == 2 ? QStringLiteral("年份") : QStringLiteral("年月");
        if (kind == 2) {
            // The constant 0 stands in for the month, which keeps the count in column 2 for both
            // dated kinds.
            select = QStringLiteral("md_year(入党时间), 0");
            group = QStringLiteral("md_year(入党时间)");
        }
    } else if (kind == 4) {
        // Completed years by comparing the birth day with the day N years back, so the age
        // needs no function call per member: born on or after the day after today − N years
        // means younger than N.
        auto younger_than = [&](int years) {
            return QStringLiteral("出生日期 >= ") + d.date_literal(QDateTime(q.today.addYears(-years).addDays(1), QTime(0, 0)));
        };
        // The first true branch wins, so the bounds must rise. Someone whose 30th birthday is
        // today was born one day before the 30-year bound and falls to 30-40岁. The last bound is
        // 61, which keeps people aged 60 in 50-60岁.
        select = QStringLiteral("CASE WHEN 出生日期 IS NULL OR %1 THEN NULL WHEN %2 THEN '30 岁以下' WHEN %3 THEN '30-40岁' "
                                "WHEN %4 THEN '40-50岁' WHEN %5 THEN '50-60岁' ELSE '60岁以上' END")
                     .arg(younger_than(1), younger_than(30), younger_than(40), younger_than(50), younger_than(61));
        group = QStringLiteral("年龄段");
        r.group_column = QStringLiteral("年龄段");
    } else {
        select = group = plain[kind];
        r.group_column = plain[kind];
    }
    // The age form computes the label in a subquery so that the outer GROUP BY can use its name.
    // In both forms the placeholders stand in the WHERE text alone, so params fits either.
    const QString sql =
        kind == 4 ? QStringLiteral("SELECT 年龄段, COUNT(党员编号) AS 数量 FROM (SELECT %1 AS 年龄段, 党员编号 FROM 党员信息表 "
                                   "WHERE %2) b GROUP BY 年龄段")
                        .arg(select, where)
                  : QStringLiteral("SELECT %1, COUNT(党员编号) AS 数量 FROM 党员信息表 WHERE %2 GROUP BY %3").arg(select, where, group);
    Recordset rs(&c);
    if (!rs.open(sql, params))
        return r;
    const bool dated = kind == 2 || kind == 3;
    const int count_column = dated ? 2 : 1;
    for (; !rs.eof(); rs.move_next()) {
        stats::StatisticsRow row;
        if (dated) {
            // A missing date leaves the label empty. Months are padded to two digits, so March
            // gives 03 and the text order below is also the order in time.
            if (!rs.is_null(0))
                row.label = kind == 2 ? QString::number(rs.int_value(0))
                                      : QStringLiteral("%1-%2").arg(rs.int_value(0)).arg(rs.int_value(1), 2, 10, QLatin1Char('0'));
        } else {
            row.label = rs.text(0);
        }
        row.value = double(rs.int64_value(count_column));
        r.rows << row;
    }
    rs.close();
    if (kind == 4)
        std::stable_sort(r.rows.begin(), r.rows.end(), [](const stats::StatisticsRow& a, const stats::StatisticsRow& b) {
            return kAgeGroups.indexOf(a.label) < kAgeGroups.indexOf(b.label);
        });
    else
        std::stable_sort(r.rows.begin(), r.rows.end(),
                         [](const stats::StatisticsRow& a, const stats::StatisticsRow& b) { return a.label < b.label; });
    r.ok = true;
    return r;
}

int composition_axis_maximum(const QList<double>& counts) {
    double m = 0;
    // Starting from 0 means that an empty list, or one without positive counts, ends in the
    // minimum of 5.
    for (double v : counts)
        if (v - m > 0.0000001)
            m = v;
    if (m <= 0)
        return 5;
    // The digit count gives the rounding step: 95 has two digits, so scale is 10; 95 + 9.5 = 104.5
    // becomes 10.45, rounds to 10 and gives 100.
    const int digits = int(QString::number(qint64(std::floor(m))).size());
    const double scale = std::pow(10.0, digits - 1);   // rounding at the leading digit
    const double x = (m + m / 10) / scale;
    const double rounded = (x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5)) * scale;
    const int out = int(std::trunc(rounded));
    // Small counts end here: 3 gives 3.3, rounds to 3 and is lifted to 5.
    return out < 5 ? 5 : out;
}

}  // namespace md::exchange
