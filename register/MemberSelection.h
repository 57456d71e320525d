#pragma once
// The members a launcher of the member list acts on: the ticked rows of its grid (column 0 the
// tick, column 2 the 党员编号), with or without the current member as the fallback, and the dues
// prepayment state that the payment launchers choose by.
#include <QString>
#include <QStringList>

namespace md {

class Connection;
namespace ui { class Grid; }

// selected_member_numbers = 党员编号 of every ticked data row, in row order; returns the count.
int collect_checked_members(const ui::Grid& grid);
// The same, and when nothing is ticked current_member_number (possibly empty) becomes the one
// entry. Returns the number of ticked rows.
int collect_checked_members_or_current(const ui::Grid& grid);
// selected_member_numbers = the ticked members that have an open prepayment; returns the count.
int collect_checked_members_with_open_prepayment(const ui::Grid& grid);

// True when 党费预交信息表 has a row for the member and the first of them (in stored order) is
// not "已缴费". A database without that table has no prepayments. Reads on its own recordset,
// so a caller's open recordset stays as it is.
bool has_open_prepayment(Connection& c, const QString& member_number);
bool has_open_prepayment(const QString& member_number);   // on the shared connection

// Deletes the 党费预交信息表 rows of the members (empty numbers skipped) in one transaction;
// false when a deletion failed (then nothing is deleted). Nothing to do without that table.
bool clear_member_prepayments(Connection& c, const QStringList& member_numbers);

}  // namespace md
