#pragma once
// The letter of introduction of the transfer-out book (按钮_打印介绍信).
#include <QDate>
#include <QString>
#include <QVariant>

class QWidget;

namespace md {

class BookRecordWindow;
class Connection;

// Prints the stored row the window's edit group shows; refuses when none is shown or it is gone
// since.
void on_print_transfer_letter(BookRecordWindow& w);
// Fills report/jsx.json for the member's transfer row `record_no` and previews it; false when
// the row is not there (nothing is printed) or the preview could not be shown.
bool print_transfer_letter(Connection& c, const QString& member, const QString& record_no, QWidget* parent);

// 党费交至月份: "<year>年<month>月" of 截止日期 of the member's 党费记录表 row with the greatest
// 记录编号; empty without a row or a date.
QString dues_paid_until(Connection& c, const QString& member);
// Whole years from `birth` to `today`; empty for no birth date.
QString age_text(const QVariant& birth, const QDate& today = QDate::currentDate());

}  // namespace md
