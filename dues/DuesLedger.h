#pragma once
// The dues tables' shared writes: the next ledger number (ZZ) and batch record number (HZ) of
// this month stored with their row, the prepayment status, and the test whether months are paid.
// Every routine runs inside the caller's transaction and reports failure so that it can roll back.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace md {
class Connection;
}

namespace md::dues {

// Shown when a month has used every four-digit number.
extern const QString kNumbersFullMessage;

enum class NumberOutcome { Stored, MonthFull, Failed };

struct StoredNumber {
    NumberOutcome outcome = NumberOutcome::Failed;
    QString number;   // the number stored with the row
};

// Draws the next 总账编号 (ZZ + this year and month + 4 digits, after the greatest stored this
// month) and calls `insert(number)`; a number that another workstation stored meanwhile is
// drawn again. MonthFull when 9999 is used already: nothing is inserted.
StoredNumber insert_with_ledger_number(Connection& c, const std::function<bool(const QString& number)>& insert);
struct NumbersOutcome {
    NumberOutcome outcome = NumberOutcome::Failed;
    QStringList numbers;   // stored with the rows, in order
};
// `count` 总账编号 one after another, drawn at once and handed to `insert(numbers)`; MonthFull
// when the last would pass 9999.
NumbersOutcome insert_with_ledger_numbers(Connection& c, int count, const std::function<bool(const QStringList& numbers)>& insert);
// The same for 机构汇总缴费信息表.记录号 (HZ).
StoredNumber insert_with_batch_number(Connection& c, const std::function<bool(const QString& number)>& insert);
// The number the next insert would try first; empty when the month is full or on failure.
QString next_ledger_number(Connection& c);
QString next_batch_record_number(Connection& c);

// 缴费状态 of the member's prepayment by its own period: "已缴费" when every month of it has a
// 收费明细表 row of the member, else "待缴费" (a payment of other months, or of part of them, leaves
// it open). True (nothing to do) without a prepayment; false when a statement failed.
bool update_prepayment_status(Connection& c, const QString& member_number);
// The same rule for many members, a few statements for all of them.
bool update_prepayment_statuses(Connection& c, const QStringList& member_numbers);
// The same for members whose prepayment periods are all `months` (the caller has just written them).
bool update_prepayment_statuses(Connection& c, const QStringList& member_numbers, const QStringList& months);

// The 缴费状态 that rule gives the member named by the SQL `member_column` for a prepayment of
// `months`, as an SQL expression; its bound values are appended to `values`.
QString prepayment_state_sql(const QString& member_column, const QStringList& months, QVariantList* values);

// Calls `f` with "?,?,..." and the values for slices of `values` that stay below the local file's
// limit of bound values per statement; false as soon as `f` is.
bool for_each_value_slice(const QStringList& values, const std::function<bool(const QString& marks, const QVariantList& values)>& f);
// The same with slices of `slice` values.
bool for_each_value_slice(const QStringList& values, int slice,
                          const std::function<bool(const QString& marks, const QVariantList& values)>& f);
// Runs the one-row `insert` ("INSERT ... VALUES (?, ...)") for every row of `values` (whole rows
// one after another), as many rows in each statement as the bound-value limit lets in.
bool insert_rows(Connection& c, const QString& insert, const QVariantList& values);
// The most member numbers one statement may bind beside `other_values` other values.
int member_slice(Connection& c, int other_values);

// The months of `months` that the member has paid already (a 收费明细表 row). `ok` is false when
// the query failed.
QStringList paid_months(Connection& c, const QString& member_number, const QStringList& months, bool* ok);
// The same for many members at once: each member with a paid month of `months`, with those months
// in the order of `months`.
QHash<QString, QStringList> paid_months(Connection& c, const QStringList& member_numbers, const QStringList& months, bool* ok);

}  // namespace md::dues
