#pragma once
// The date range of the finance queries and prints, read from its two date boxes.
#include <QDate>
#include <QString>

class QWidget;

namespace md::forms {
class DateBoxPair;
}

namespace md::finance {

// Both days, or false after a message: `missing_message` when a box is empty, "日期格式不正确，
// 请重新选择日期！" when one is not a date.
bool read_date_range(const forms::DateBoxPair* start, const forms::DateBoxPair* end, const QString& missing_message,
                     QDate& first, QDate& last, QWidget* parent);

}  // namespace md::finance
