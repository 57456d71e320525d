/*
 * Gives rows their month-based numbers, settles the state of prepayments and tells which months
 * are paid. A numbered insert reads the greatest number in use, builds the following ones, hands
 * them to the caller's insert and, for ledger numbers, records the last one in 已发编号表 within the
 * same write. The prepayment routines read each member's period, turn it into months and let one
 * UPDATE compare those months with the 收费明细表 rows. Long value lists pass through
 * for_each_value_slice or insert_rows, so one call may run several statements; after a failure the
 * earlier ones stay until the caller rolls back.
 */
#include "dues/DuesLedger.h"
#include "core/RecordCodes.h"
#include "dues/DuesPeriods.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include <QSet>

namespace md::dues {

const QString kNumbersFullMessage = QStringLiteral("本月编号已满9999个，不能继续登记！");

namespace {

constexpr int kNumberWidth = 4;
constexpr int kNumberLength = 12;   // prefix 2 + year-month 6 + 4 digits: the column's width

// What tells one numbered column from another: how its numbers are built, where they are stored,
// and whether 已发编号表 is consulted besides the rows themselves.
struct NumberedTable {
    RecordNumberScheme scheme;
    QString table, column;
    bool keep_issued = false;   // a number once issued is never given again, even when its row is gone
};

NumberedTable ledger_numbers() {
    return {{QStringLiteral("ZZ"), CodePeriod::YearMonth, kNumberWidth}, QStringLiteral("收费登记表"),
            QStringLiteral("总账编号"), true};
}

// keep_issued stays false here, so only the stored rows count: once the row with the month's
// greatest number is deleted, that number is drawn again.
NumberedTable batch_numbers() {
    return {{QStringLiteral("HZ"), CodePeriod::YearMonth, kNumberWidth}, QStringLiteral("机构汇总缴费信息表"),
            QStringLiteral("记录号")};
}

// Narrows the draw to the month's greatest number: the numbers all have four digits, so the
// greatest by text is the greatest by value, and the unique index finds it without reading
// every number of the month.
QString greatest_only_filter(const NumberedTable& t) {
    // The first arg call fills %1 and %2 together, the second fills %3. The two question marks
    // take the bounds from greatest_only_params, in that order. The length test keeps a longer or
    // shorter text that sorts between the bounds from being taken for the greatest number.
    return QStringLiteral("%1 = (SELECT %1 FROM %2 WHERE %1 >= ? AND %1 <= ? AND LENGTH(%1) = %3 ORDER BY %1 DESC LIMIT 1)")
        .arg(t.column, t.table)
        .arg(kNumberLength);
}

// For a day in June 2024 the ledger bounds are ZZ2024060000 and ZZ2024069999.
QVariantList greatest_only_params(const NumberedTable& t, const QDate& day) {
    const QString p = t.scheme.full_prefix(day);
    return {p + QStringLiteral("0000"), p + QStringLiteral("9999")};
}

// The greatest sequence issued under `prefix` (0 when none); -1 when it cannot be read.
qint64 issued_number(Connection& c, const QString& prefix) {
    Recordset rs(&c);
    // The table holds the whole number, not the bare sequence, so the prefix is cut off before
    // converting: ZZ2024060012 gives 12. A prefix without a row gives 0, which keeps "none yet"
    // apart from the -1 of a failed read.
    if (!rs.open(QStringLiteral("SELECT 最大编号 FROM 已发编号表 WHERE 编号前缀 = ?"), {prefix})) return -1;
    const qint64 n = rs.eof() ? 0 : qMax<qint64>(0, rs.text(0).mid(prefix.size()).toLongLong());
    rs.close();
    return n;
}

// Updates first and inserts only when no row had the prefix, which is the case for the first
// number of a month. It has to run in the same transaction as the numbered rows, or a rollback
// would leave the two out of step.
bool record_issued(Connection& c, const QString& prefix, const QString& number) {
    if (!c.execute(QStringLiteral("UPDATE 已发编号表 SET 最大编号 = ? WHERE 编号前缀 = ?"), {number, prefix})) return false;
    return c.rows_affected() > 0 ||
           c.execute(QStringLiteral("INSERT INTO 已发编号表 (编号前缀, 最大编号) VALUES (?, ?)"), {prefix, number});
}

// The greatest number stored and, where issued numbers are kept, the greatest ever issued; -1
// when it cannot be read.
qint64 last_number(Connection& c, const NumberedTable& t, const QDate& day) {
    qint64 last = t.scheme.greatest_stored_number(c, t.table, t.column, day, greatest_only_filter(t),
                                                  greatest_only_params(t, day));
    // The larger of the two wins: with 0007 the greatest stored but 0009 already issued, the
    // result is 9 and the next number ends in 0010. A failed read of either source makes the whole
    // result -1, so that no number is drawn from half the facts.
    if (last >= 0 && t.keep_issued) {
        const qint64 issued = issued_number(c, t.scheme.full_prefix(day));
        last = issued < 0 ? -1 : qMax(last, issued);
    }
    return last;
}

// The next number after the last one; empty on failure or when the month is full.
QString next_number(Connection& c, const NumberedTable& t, const QDate& day) {
    // After 9999 the code built here may have a fifth digit; shown_number turns such a result into
    // an empty text.
    const qint64 last = last_number(c, t, day);
    return last < 0 ? QString() : make_next_code(t.scheme.full_prefix(day), t.scheme.width, last);
}

// `count` numbers one after another from the next one, drawn and stored in one numbered write.
NumbersOutcome insert_numbered(Connection& c, const NumberedTable& t, int count,
                               const std::function<bool(const QStringList&)>& insert) {
    // Day and prefix are fixed before the write, so a repeated draw stays in the same month even
    // when midnight passes between two attempts.
    const QDate day = today();
    const QString prefix = t.scheme.full_prefix(day);
    bool full = false;
    QStringList stored;
    const bool ok = write_numbered(c, t.table, t.column, [&](QStringList& tried) {
        // Read anew at each attempt: after a clash with another workstation the greatest number
        // has moved on, and the old value would only clash again.
        const qint64 last = last_number(c, t, day);
        if (last < 0) return false;
        QStringList numbers;
        // With 12 as the last number and a count of 3, this gives 0013, 0014 and 0015. The
        // sequence rises, so testing the length of the last one covers the whole list: from 9998,
        // a count of 2 reaches 10000, which has 13 characters, and nothing is inserted.
        for (int k = 0; k < count; ++k) numbers << make_next_code(prefix, t.scheme.width, last + k);
        // A fifth digit would not fit the column and would be cut to another row's number.
        if (!numbers.isEmpty() && numbers.last().size() > kNumberLength) {
            full = true;
            return false;
        }
        // The numbers are reported before the insert runs, so write_numbered has them even when
        // the insert fails.
        tried << numbers;
        if (!insert(numbers) || (t.keep_issued && !numbers.isEmpty() && !record_issued(c, prefix, numbers.last())))
            return false;
        // Set only after both writes succeeded, so numbers of a failed attempt are not returned.
        stored = numbers;
        return true;
    });
    NumbersOutcome out;
    // A full month also makes the write return false, so it has to be tested before ok; otherwise
    // the caller would see a plain failure.
    out.outcome = full ? NumberOutcome::MonthFull : ok ? NumberOutcome::Stored : NumberOutcome::Failed;
    if (out.outcome == NumberOutcome::Stored) out.numbers = stored;
    return out;
}

StoredNumber insert_numbered(Connection& c, const NumberedTable& t, const std::function<bool(const QString&)>& insert) {
    // Draws a list of one. Stored with a count of 1 means the list holds exactly that number,
    // which first() relies on.
    const NumbersOutcome drawn = insert_numbered(c, t, 1, [&](const QStringList& numbers) { return insert(numbers.first()); });
    StoredNumber out;
    out.outcome = drawn.outcome;
    if (drawn.outcome == NumberOutcome::Stored) out.number = drawn.numbers.first();
    return out;
}

// A preview that reserves nothing: two windows may show the same number, and the insert draws its
// own.
QString shown_number(Connection& c, const NumberedTable& t) {
    const QString n = next_number(c, t, today());
    return n.size() > kNumberLength ? QString() : n;
}

}  // namespace

StoredNumber insert_with_ledger_number(Connection& c, const std::function<bool(const QString&)>& insert) {
    return insert_numbered(c, ledger_numbers(), insert);
}

NumbersOutcome insert_with_ledger_numbers(Connection& c, int count, const std::function<bool(const QStringList&)>& insert) {
    return insert_numbered(c, ledger_numbers(), count, insert);
}

StoredNumber insert_with_batch_number(Connection& c, const std::function<bool(const QString&)>& insert) {
    return insert_numbered(c, batch_numbers(), insert);
}

QString next_ledger_number(Connection& c) { return shown_number(c, ledger_numbers()); }
QString next_batch_record_number(Connection& c) { return shown_number(c, batch_numbers()); }

bool update_prepayment_status(Connection& c, const QString& member_number) {
    return update_prepayment_statuses(c, QStringList{member_number});
}

// Members without a prepayment yield no row and are left alone. Three members, two with the same
// period and one with another, make two groups and so two updates while each group fits in one
// slice.
bool update_prepayment_statuses(Connection& c, const QStringList& member_numbers) {
    // Members grouped by their period, each group settled in a few statements.
    QHash<QString, QStringList> members_of;
    QList<QPair<QString, QString>> periods;   // in the order first seen
    const bool read = for_each_value_slice(member_numbers, member_slice(c, 0), [&](const QString& marks, const QVariantList& values) {
        Recordset rs(&c);
        if (!rs.open(QStringLiteral("SELECT 党员编号, 起始年月, 截止年月 FROM 党费预交信息表 WHERE 党员编号 IN (") + marks + QLatin1Char(')'),
                     values))
            return false;
        for (; !rs.eof(); rs.move_next()) {
            // The line break keeps start and end apart in the key; the lookup below must join them
            // in the same way.
            const QString key = rs.text(1) + QLatin1Char('\n') + rs.text(2);
            if (!members_of.contains(key)) periods << qMakePair(rs.text(1), rs.text(2));
            members_of[key] << rs.text(0);
        }
        return true;
    });
    if (!read) return false;
    for (const auto& [start, end] : std::as_const(periods))
        if (!update_prepayment_statuses(c, members_of.value(start + QLatin1Char('\n') + end), build_month_list(start, end)))
            return false;
    return true;
}

// An empty month list is answered first, since a count of 0 would otherwise equal 0 months and
// give 已缴费. For six months the expression binds seven values: the months, then the number 6. Five
// paid months give 5 = 6, which is false, so the state is 待缴费.
QString prepayment_state_sql(const QString& member_column, const QStringList& months, QVariantList* values) {
    if (months.isEmpty()) return QStringLiteral("'待缴费'");
    for (const QString& m : months) *values << m;
    *values << int(months.size());
    // A member has one 收费明细表 row per month at most (a unique index), so counting the rows
    // counts the paid months.
    return QStringLiteral("CASE WHEN (SELECT COUNT(*) FROM 收费明细表 d WHERE d.人员编号 = %1 AND d.缴费年月 IN (").arg(member_column) +
           QStringList(months.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
           QStringLiteral(")) = ? THEN '已缴费' ELSE '待缴费' END");
}

bool update_prepayment_statuses(Connection& c, const QStringList& member_numbers, const QStringList& months) {
    QVariantList state_values;
    const QString sql = QStringLiteral("UPDATE 党费预交信息表 SET 缴费状态 = ") +
                        prepayment_state_sql(QStringLiteral("党费预交信息表.党员编号"), months, &state_values) +
                        QStringLiteral(" WHERE 党员编号 IN (");
    // The values of the state expression are bound again in each statement, so they reduce the
    // room for member numbers. They come first in the list because SET stands before WHERE in the
    // text.
    return for_each_value_slice(member_numbers, member_slice(c, int(state_values.size())),
                                [&](const QString& marks, const QVariantList& values) {
                                    return c.execute(sql + marks + QLatin1Char(')'), state_values + values);
                                });
}

bool for_each_value_slice(const QStringList& values, const std::function<bool(const QString&, const QVariantList&)>& f) {
    return for_each_value_slice(values, 400, f);
}

// Five values with a slice of 2 give calls with "?,?", "?,?" and "?". A slice below 1 is raised to
// 1, or the loop would not advance. An empty list calls nothing and returns true.
bool for_each_value_slice(const QStringList& values, int slice, const std::function<bool(const QString&, const QVariantList&)>& f) {
    slice = qMax(1, slice);
    for (int from = 0; from < values.size(); from += slice) {
        const QStringList part = values.mid(from, slice);
        QVariantList bound;
        for (const QString& v : part) bound << v;
        if (!f(QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(',')), bound)) return false;
    }
    return true;
}

// Everything after " VALUES " is taken as the row and repeated, so the statement must end with the
// row's closing bracket. Values that do not fill whole rows are refused before anything is
// written; an empty list writes nothing and returns true.
bool insert_rows(Connection& c, const QString& insert, const QVariantList& values) {
    const int at = int(insert.indexOf(QStringLiteral(" VALUES ")));
    const QString head = insert.left(at + 8), row = insert.mid(at + 8);
    const int width = int(row.count(QLatin1Char('?')));
    if (at < 0 || width == 0 || values.size() % width != 0) return false;
    // With a limit of 1000 bound values and 12 marks in a row, 83 rows go into one statement,
    // which is 996 values. Dividing by the row width keeps a row from being split between two
    // statements.
    const int rows_per_statement = qMax(1, c.max_bound_values() / width);
    for (qsizetype from = 0; from < values.size(); from += qsizetype(rows_per_statement) * width) {
        const QVariantList part = values.mid(from, qsizetype(rows_per_statement) * width);
        if (!c.execute(head + QStringList(part.size() / width, row).join(QStringLiteral(", ")), part)) return false;
    }
    return true;
}

int member_slice(Connection& c, int other_values) { return qMax(1, c.max_bound_values() - other_values); }

// An empty result means either no paid month or a failed query; only `ok` tells them apart.
QStringList paid_months(Connection& c, const QString& member_number, const QStringList& months, bool* ok) {
    return paid_months(c, QStringList{member_number}, months, ok).value(member_number);
}

QHash<QString, QStringList> paid_months(Connection& c, const QStringList& member_numbers, const QStringList& months, bool* ok) {
    QHash<QString, QSet<QString>> found;
    *ok = for_each_value_slice(months, [&](const QString& month_marks, const QVariantList& month_values) {
        // Each slice of months is combined with slices of members sized to what the months leave
        // free. One member's months may arrive from several queries, and the set in `found`
        // gathers them.
        return for_each_value_slice(member_numbers, member_slice(c, int(month_values.size())),
                                    [&](const QString& marks, const QVariantList& values) {
                                        Recordset rs(&c);
                                        if (!rs.open(QStringLiteral("SELECT DISTINCT 人员编号, 缴费年月 FROM 收费明细表 WHERE 人员编号 IN (") +
                                                         marks + QStringLiteral(") AND 缴费年月 IN (") + month_marks + QLatin1Char(')'),
                                                     values + month_values))
                                            return false;
                                        for (; !rs.eof(); rs.move_next()) found[rs.text(0)].insert(rs.text(1));
                                        return true;
                                    });
    });
    if (!*ok) return {};
    // In the order of `months`.
    QHash<QString, QStringList> ordered;
    // Only members with a paid month get an entry, so callers should read the result with value(),
    // which gives an empty list for the others.
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        QStringList& list = ordered[it.key()];
        for (const QString& m : months)
            if (it.value().contains(m)) list << m;
    }
    return ordered;
}

}  // namespace md::dues
