#pragma once
// The statements of the summary windows, without widgets: a builder takes what the window's
// query controls hold and gives one SQL text for both backends, its bound values and the column
// titles that are not field names. Column names come only from the item tables below, checked
// against the schema; identity, keyword (every wildcard escaped, case-insensitive on both
// backends) and dates are bound; the end day counts whole.
//
//   SummaryInput in{mode, "正式党员", "姓名", "张", start, end, "考评执行日期"};
//   std::optional<SummaryQuery> q = build_count_summary(rewards, in, conn);
//   // nullopt: an item that maps to no column (the list is then empty, without a message)
//
// The count builder serves the rewards, discipline and aid summaries; a book with another shape
// (the appraisal crosstab) writes its builder on summary_conditions.
#include "platform/db/SqlDialect.h"
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace md {

class Connection;

enum class SummaryMode { All = 0, Keyword = 1, DateRange = 2, DateRangeAndKeyword = 3 };

struct SummaryInput {
    SummaryMode mode = SummaryMode::All;
    QString identity;        // 当前身份 to keep; empty: 全部显示
    QString keyword_item;    // the text of 组合框_查询字段 (trimmed)
    QString keyword;         // as typed
    QDateTime start, end;    // days; the end counts up to 23:59:59
    QString date_item;       // the text of 组合框_日期类别 (trimmed)
    QDate today = QDate::currentDate();
};

struct SummaryQuery {
    QString sql;
    QVariantList params;
    QMap<int, QString> titles;   // field index -> its title where it is not the field's name
};

using SummaryBuilder = std::function<std::optional<SummaryQuery>(const SummaryInput&, Connection&)>;

// The member column an item of a summary's combos names: the item itself when 党员信息表 has it,
// 现居住地 for 家庭住址, 入党时间 for 成为预备党员时间; empty for an item with no column.
QString summary_member_column(const QString& item);
// The item that selects members by a row of the book dated in the range.
inline QString event_date_item() { return QStringLiteral("发生日期"); }

// A count of a member's rows of the book that meet <condition>, shown as <name>.
struct SummaryCount {
    QString name;          // modes 1-3
    QString all_name;      // mode 0; `name` when empty
    QString condition;     // on alias C, with ? placeholders
    QVariantList params;
};

struct CountSummarySpec {
    QString book_table;        // 党员奖惩记录表
    QString book_date_column;  // the book's own date, for 发生日期
    QList<SummaryCount> counts;
};

// 编号, 姓名, 性别, 出生日期, 年龄, 民族, 工作单位, 当前身份 and the counts, for the members on the
// register with rows in the book; the keyword and the range select members (on their own
// columns, or 发生日期 on the book's dates) and never narrow the counts; by 党员ID.
std::optional<SummaryQuery> build_count_summary(const CountSummarySpec& setup, const SummaryInput& in, Connection& c);

// The pieces a builder joins: the keyword and date conditions of the input's mode on a member
// alias (" AND B.姓名 LIKE ? ..."), with their values appended to `params`; nullopt when an item
// names no column (or, for the date item, no date column). `date_column` overrides the date item's member column (a book's own date).
std::optional<QString> summary_conditions(const SummaryInput& in, const QString& member_alias, const QString& date_expr,
                                          QVariantList& params, Connection& c);
// " join (select C.党员编号 as 党员编号, <figures> from <book> C ... group by C.党员编号) C on ...": the
// book grouped once by member and joined to members A, rather than a sub-query per member;
// `figures` are aggregates over the book's alias C with their names ("SUM(...) as n0").
QString grouped_book_join(const QString& book_table, const QStringList& figures);
// " AND <alias>.当前身份 = ?" with its value, or nothing for 全部显示.
QString summary_identity_condition(const SummaryInput& in, const QString& member_alias, QVariantList& params);

}  // namespace md
