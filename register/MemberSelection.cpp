/*
 * Turns the ticked rows of the member grid into app().selected_member_numbers, the shared list
 * that every collector here overwrites. The collectors differ in their filter and in what an empty
 * result becomes, and the prepayment one tests each ticked member against the database. The
 * prepayment functions first ask the schema whether the table exists, so a database without it
 * gives plain answers instead of failures.
 */
#include "register/MemberSelection.h"
#include "core/AppState.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/ui/Grid.h"

namespace md {

namespace {

const QString kPrepaymentTable = QStringLiteral("党费预交信息表");

// The numbers of the ticked data rows that pass `keep`.
template <class Keep>
int collect(const ui::Grid& grid, Keep keep) {
    QStringList& out = app().selected_member_numbers;
    // Cleared before the scan, so an earlier selection never survives a run in which nothing is
    // ticked.
    out.clear();
    for (int row = 1; row < grid.rows(); ++row) {
        if (!grid.is_check_cell(row, 0) || !grid.is_checked(row, 0)) continue;
        const QString number = grid.cell_text(row, 2);
        if (keep(number)) out << number;
    }
    return int(out.size());
}

// The prepayment table as the schema holds it; null while the dues tables are not there.
const SchemaTable* prepayment_table() {
    const SchemaTable* t = Schema::instance().table(kPrepaymentTable);
    return t && t->column(QStringLiteral("党员编号")) && t->column(QStringLiteral("缴费状态")) ? t : nullptr;
}

}  // namespace

int collect_checked_members(const ui::Grid& grid) {
    return collect(grid, [](const QString&) { return true; });
}

int collect_checked_members_or_current(const ui::Grid& grid) {
    const int n = collect_checked_members(grid);
    // n stays 0 although the list now holds one entry, which lets the caller tell the fallback
    // from a real tick.
    if (n == 0) app().selected_member_numbers << app().current_member_number;
    return n;
}

int collect_checked_members_with_open_prepayment(const ui::Grid& grid) {
    Connection* c = app().shared_connection;
    if (!c) {
        app().selected_member_numbers.clear();
        return 0;
    }
    return collect(grid, [c](const QString& number) { return has_open_prepayment(*c, number); });
}

bool has_open_prepayment(Connection& c, const QString& member_number) {
    const SchemaTable* t = prepayment_table();
    if (!t) return false;
    QString sql = QStringLiteral("select 缴费状态 from 党费预交信息表 where 党员编号=?");
    const QString key = t->key_column();
    // The key order fixes which row counts as first: "已缴费" followed by an unpaid row still gives
    // false.
    if (!key.isEmpty()) sql += QStringLiteral(" order by ") + key;
    Recordset rs(&c);
    if (!rs.open(sql, {member_number})) return false;
    const bool open = rs.record_count() != 0 && rs.text(QStringLiteral("缴费状态")) != QStringLiteral("已缴费");
    rs.close();
    return open;
}

bool has_open_prepayment(const QString& member_number) {
    Connection* c = app().shared_connection;
    return c && has_open_prepayment(*c, member_number);
}

bool clear_member_prepayments(Connection& c, const QStringList& member_numbers) {
    if (!prepayment_table()) return true;
    Transaction tx(c);
    if (!tx.ok()) return false;
    for (const QString& number : member_numbers) {
        if (number.isEmpty()) continue;
        // Returning here skips commit(), so deletions already made for earlier numbers are not
        // kept.
        if (!c.execute(QStringLiteral("delete from 党费预交信息表 where 党员编号=?"), {number})) return false;
    }
    return tx.commit();
}

}  // namespace md
