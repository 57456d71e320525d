/*
 * Turns the choices of a summary window into one SQL text and its bound values.
 * build_count_summary is the full builder: it joins the members to the book grouped by member,
 * then adds the keyword, date and identity conditions from the smaller functions, which other
 * builders can use as well. Placeholders are positional, so each piece of text and its values have
 * to be added in the same order. An item that leads to no usable column gives nullopt, which
 * differs from an empty condition.
 */
#include "recordbook/SummaryQuery.h"

#include "core/RecordCodes.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

namespace md {

namespace {
const QString kMembers = QStringLiteral("党员信息表");

SqlDialect dialect_of(Connection& c) {
    SqlDialect d;
    d.kind = c.kind();
    return d;
}

// The whole end day: the range is bound as day 00:00:00 to day 23:59:59.
QDateTime day_start(const QDateTime& d) { return QDateTime(d.date(), QTime(0, 0)); }
QDateTime day_end(const QDateTime& d) { return QDateTime(d.date(), QTime(23, 59, 59)); }
}  // namespace

// Maps a combo item to a column name that may go into SQL text: two items have fixed columns,
// others must exist in the schema. An empty result makes summary_conditions give up.
QString summary_member_column(const QString& item) {
    // Items the combos offer that name no member column, as the register keeps them.
    if (item == QStringLiteral("家庭住址")) return QStringLiteral("现居住地");
    if (item == QStringLiteral("成为预备党员时间")) return QStringLiteral("入党时间");
    return Schema::instance().has_column(kMembers, item) ? item : QString();
}

// An inner join, so members without a row in the book drop out of the result. Each figure brings
// its own leading comma, which keeps the select list valid when there are none.
QString grouped_book_join(const QString& book_table, const QStringList& figures) {
    QString columns;
    for (const QString& f : figures) columns += QLatin1Char(',') + f;
    return QStringLiteral(" join (select C.党员编号 as 党员编号%1 from %2 C where C.党员编号 is not null group by C.党员编号) C "
                          "on C.党员编号 = A.党员编号")
        .arg(columns, book_table);
}

// Mode All yields an empty text, not nullopt. On nullopt the keyword's value may already be in
// params, so the caller should discard that list. With keyword and range together the text has
// three placeholders, and three values are added: pattern, start, end.
std::optional<QString> summary_conditions(const SummaryInput& in, const QString& member_alias, const QString& date_expr,
                                          QVariantList& params, Connection& c) {
    const SqlDialect d = dialect_of(c);
    QString out;
    const bool keyword = in.mode == SummaryMode::Keyword || in.mode == SummaryMode::DateRangeAndKeyword;
    const bool range = in.mode == SummaryMode::DateRange || in.mode == SummaryMode::DateRangeAndKeyword;
    if (keyword) {
        const QString column = summary_member_column(in.keyword_item);
        if (column.isEmpty()) return std::nullopt;
        out += QStringLiteral(" AND ") + d.like(member_alias + QLatin1Char('.') + d.quote_identifier(column));
        params << like_contains_pattern(in.keyword);
    }
    if (range) {
        // A given date_expr goes into the text as it stands, without the schema check made for the
        // date item.
        QString expr = date_expr;
        if (expr.isEmpty()) {
            const QString column = summary_member_column(in.date_item);
            if (column.isEmpty()) return std::nullopt;
            // A text column (所属党组织) is no date: comparing its text with dates finds nothing
            // on one backend and something arbitrary on the other.
            const SchemaTable* members = Schema::instance().table(kMembers);
            const SchemaColumn* col = members ? members->column(column) : nullptr;
            if (!col || col->kind != ColumnKind::DateTime) return std::nullopt;
            expr = member_alias + QLatin1Char('.') + d.quote_identifier(column);
        }
        out += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(expr);
        params << day_start(in.start) << day_end(in.end);
    }
    return out;
}

QString summary_identity_condition(const SummaryInput& in, const QString& member_alias, QVariantList& params) {
    // Showing all identities adds neither text nor value, so the placeholders still match.
    if (in.identity.isEmpty() || in.identity == QStringLiteral("全部显示")) return {};
    params << in.identity;
    return QStringLiteral(" AND %1.当前身份 = ?").arg(member_alias);
}

std::optional<SummaryQuery> build_count_summary(const CountSummarySpec& setup, const SummaryInput& in, Connection& c) {
    if (!Schema::instance().table(setup.book_table)) return std::nullopt;
    SummaryQuery q;
    QStringList select{QStringLiteral("A.党员编号 as 编号"), QStringLiteral("A.姓名"), QStringLiteral("A.性别"),
                       QStringLiteral("A.出生日期"), QStringLiteral("md_years_between(A.出生日期, ?) as 年龄"),
                       QStringLiteral("A.民族"), QStringLiteral("A.工作单位"), QStringLiteral("A.当前身份")};
    // Belongs to the age column, whose placeholder comes first in the text; the values of the
    // counts follow, as their conditions sit in the join behind the select list.
    q.params << QDateTime(in.today, QTime(0, 0));
    // The book is grouped once by member and joined, not counted again for every member.
    QStringList figures;
    for (int i = 0; i < setup.counts.size(); ++i) {
        const SummaryCount& n = setup.counts[i];
        const QString name = in.mode == SummaryMode::All && !n.all_name.isEmpty() ? n.all_name : n.name;
        // The index ties the two halves together: count 0 is summed as n0 inside the join and
        // selected as C.n0 under its shown name.
        select << QStringLiteral("C.n%1 as %2").arg(i).arg(name);
        figures << QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) as n%2").arg(n.condition).arg(i);
        q.params << n.params;
    }
    // 发生日期: the members with a row of the book dated in the range.
    QString date_expr;
    QVariantList cond_params;
    SummaryInput conditions = in;
    QString event;
    if ((in.mode == SummaryMode::DateRange || in.mode == SummaryMode::DateRangeAndKeyword) &&
        in.date_item == event_date_item()) {
        if (!Schema::instance().has_column(setup.book_table, setup.book_date_column)) return std::nullopt;
        event = QStringLiteral(" AND A.党员编号 IN (select D.党员编号 from %1 D where D.%2 >= ? AND D.%2 <= ?)")
                    .arg(setup.book_table, setup.book_date_column);
        // The event date is no member column, so summary_conditions would refuse it. Taking the
        // range out of the mode leaves it just the keyword part, if there is one: DateRange
        // becomes All, DateRangeAndKeyword becomes Keyword.
        conditions.mode = in.mode == SummaryMode::DateRange ? SummaryMode::All : SummaryMode::Keyword;
    }
    const std::optional<QString> cond = summary_conditions(conditions, QStringLiteral("A"), date_expr, cond_params, c);
    if (!cond) return std::nullopt;
    q.sql = QStringLiteral("select %1 from 党员信息表 A%2 where A.在册状态 = '在册'")
                .arg(select.join(QLatin1Char(',')), grouped_book_join(setup.book_table, figures)) +
            *cond;
    // Kept in a list of their own until now, so that they land behind the values of the counts.
    q.params << cond_params;
    if (!event.isEmpty()) {
        // Picks members by a dated row but does not touch the counts: a member with one row in the
        // range and three outside it still has all four considered.
        q.sql += event;
        q.params << day_start(in.start) << day_end(in.end);
    }
    // The identity is the last placeholder in the text, so its value is appended last.
    q.sql += summary_identity_condition(in, QStringLiteral("A"), q.params) + QStringLiteral(" order by A.党员ID");
    return q;
}

}  // namespace md
