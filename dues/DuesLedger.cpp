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

struct NumberedTable {
    RecordNumberScheme scheme;
    QString table, column;
    bool keep_issued = false;   // a number once issued is never given again, even when its row is gone
};

NumberedTable ledger_numbers() {
    return {{QStringLiteral("ZZ"), CodePeriod::YearMonth, kNumberWidth}, QStringLiteral("收费登记表"),
            QStringLiteral("总账编号"), true};
}

NumberedTable batch_numbers() {
    return {{QStringLiteral("HZ"), CodePeriod::YearMonth, kNumberWidth}, QStringLiteral("机构汇总缴费信息表"),
            QStringLiteral("记录号")};
}

// Narrows the draw to the month's greatest number: the numbers all have four digits, so the
// greatest by text is the greatest by value, and the unique index finds it without reading
// every number of the month.
QString greatest_only_filter(const NumberedTable& t) {
    return QStringLiteral("%1 = (SELECT %1 FROM %2 WHERE %1 >= ? AND %1 <= ? AND LENGTH(%1) = %3 ORDER BY %1 DESC LIMIT 1)")
        .arg(t.column, t.table)
        .arg(kNumberLength);
}

QVariantList greatest_only_params(const NumberedTable& t, const QDate& day) {
    const QString p = t.scheme.full_prefix(day);
    return {p + QStringLiteral("0000"), p + QStringLiteral("9999")};
}

// The greatest sequence issued under `prefix` (0 when none); -1 when it cannot be read.
qint64 issued_number(Connection& c, const QString& prefix) {
    Recordset rs(&c);
    if (!rs.open(QStringLiteral("SELECT 最大编号 FROM 已发编号表 WHERE 编号前缀 = ?"), {prefix})) return -1;
    const qint64 n = rs.eof() ? 0 : qMax<qint64>(0, rs.text(0).mid(prefix.size()).toLongLong());
    rs.close();
    return n;
}

bool record_issued(Connection& c, const QString& prefix, const QString& number) {
    if (!c.execute(QStringLiteral("UPDATE 已发编号表 SET 最大编号 = ? WHERE 编号前缀 = ?"), {number, prefix})) return false;
    return c.rows_affected() > 0 ||
           c.execute(QStringLiteral("INSERT INTO 已发编号表 (编号前缀, 最大编号) VALUES (?, ?)"), {prefix, number});
}

// The next number after the greatest stored one and, where issued numbers are kept, the
// greatest ever issued; empty on failure or when the month is full.
QString next_number(Connection& c, const NumberedTable& t, const QDate& day) {
    qint64 last = t.scheme.greatest_stored_number(c, t.table, t.column, day, greatest_only_filter(t),
                                                  greatest_only_params(t, day));
    if (last >= 0 && t.keep_issued) {
        const qint64 issued = issued_number(c, t.scheme.full_prefix(day));
        last = issued < 0 ? -1 : qMax(last, issued);
    }
    return last < 0 ? QString() : make_next_code(t.scheme.full_prefix(day), t.scheme.width, last);
}

StoredNumber insert_numbered(Connection& c, const NumberedTable& t,
                             const std::function<bool(const QString&)>& insert) {
    const QDate day = today();
    bool full = false;
    StoredNumber out;
    out.number = insert_with_drawn_code(
        c, t.table, t.column, [&] { return next_number(c, t, day); },
        [&](const QString& number) {
            // A fifth digit would not fit the column and would be cut to another row's number.
            if (number.size() > kNumberLength) {
                full = true;
                return false;
            }
            return insert(number) && (!t.keep_issued || record_issued(c, t.scheme.full_prefix(day), number));
        });
    out.outcome = full ? NumberOutcome::MonthFull : out.number.isEmpty() ? NumberOutcome::Failed : NumberOutcome::Stored;
    if (full) out.number.clear();
    return out;
}

QString shown_number(Connection& c, const NumberedTable& t) {
    const QString n = next_number(c, t, today());
    return n.size() > kNumberLength ? QString() : n;
}

bool set_prepayment_state(Connection& c, const QString& member_number, bool paid) {
    return c.execute(QStringLiteral("UPDATE 党费预交信息表 SET 缴费状态=? WHERE 党员编号=?"),
                     {paid ? QStringLiteral("已缴费") : QStringLiteral("待缴费"), member_number});
}

}  // namespace

StoredNumber insert_with_ledger_number(Connection& c, const std::function<bool(const QString&)>& insert) {
    return insert_numbered(c, ledger_numbers(), insert);
}

StoredNumber insert_with_batch_number(Connection& c, const std::function<bool(const QString&)>& insert) {
    return insert_numbered(c, batch_numbers(), insert);
}

QString next_ledger_number(Connection& c) { return shown_number(c, ledger_numbers()); }
QString next_batch_record_number(Connection& c) { return shown_number(c, batch_numbers()); }

bool update_prepayment_status(Connection& c, const QString& member_number) {
    Recordset rs(&c);
    if (!rs.open(QStringLiteral("SELECT 起始年月, 截止年月 FROM 党费预交信息表 WHERE 党员编号=?"), {member_number}))
        return false;
    if (rs.record_count() == 0) return true;
    const QStringList months = build_month_list(rs.text(0), rs.text(1));
    rs.close();
    bool ok = true;
    const QStringList paid = paid_months(c, member_number, months, &ok);
    if (!ok) return false;
    return set_prepayment_state(c, member_number, !months.isEmpty() && paid.size() == months.size());
}

bool for_each_value_slice(const QStringList& values, const std::function<bool(const QString&, const QVariantList&)>& f) {
    constexpr int kSlice = 400;
    for (int from = 0; from < values.size(); from += kSlice) {
        const QStringList slice = values.mid(from, kSlice);
        QString marks = QStringLiteral("?");
        for (int i = 1; i < slice.size(); ++i) marks += QStringLiteral(",?");
        QVariantList bound;
        for (const QString& v : slice) bound << v;
        if (!f(marks, bound)) return false;
    }
    return true;
}

QStringList paid_months(Connection& c, const QString& member_number, const QStringList& months, bool* ok) {
    QSet<QString> found;
    *ok = for_each_value_slice(months, [&](const QString& marks, const QVariantList& values) {
        Recordset rs(&c);
        if (!rs.open(QStringLiteral("SELECT DISTINCT 缴费年月 FROM 收费明细表 WHERE 人员编号=? AND 缴费年月 IN (") + marks + QLatin1Char(')'),
                     QVariantList{member_number} + values))
            return false;
        for (; !rs.eof(); rs.move_next()) found.insert(rs.text(0));
        return true;
    });
    if (!*ok) return {};
    // In the order of `months`.
    QStringList ordered;
    for (const QString& m : months)
        if (found.contains(m)) ordered << m;
    return ordered;
}

}  // namespace md::dues
