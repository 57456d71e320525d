#pragma once
// The dues tables' shared writes: the next ledger number (ZZ) and batch record number (HZ) of
// this month stored with their row, the prepayment status, and the test whether months are paid.
// Every routine runs inside the caller's transaction and reports failure so that it can roll back.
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
// The same for 机构汇总缴费信息表.记录号 (HZ).
StoredNumber insert_with_batch_number(Connection& c, const std::function<bool(const QString& number)>& insert);
// The number the next insert would try first; empty when the month is full or on failure.
QString next_ledger_number(Connection& c);
QString next_batch_record_number(Connection& c);

// 缴费状态 of the member's prepayment by its own period: "已缴费" when every month of it has a
// 收费明细表 row of the member, else "待缴费" (a payment of other months, or of part of them, leaves
// it open). True (nothing to do) without a prepayment; false when a statement failed.
bool update_prepayment_status(Connection& c, const QString& member_number);

// Calls `f` with "?,?,..." and the values for slices of `values` that stay below the local file's
// limit of bound values per statement; false as soon as `f` is.
bool for_each_value_slice(const QStringList& values, const std::function<bool(const QString& marks, const QVariantList& values)>& f);

// The months of `months` that the member has paid already (a 收费明细表 row). `ok` is false when
// the query failed.
QStringList paid_months(Connection& c, const QString& member_number, const QStringList& months, bool* ok);

}  // namespace md::dues
