#pragma once
// Date-time texts users type into the batch change and sheets hold: the program's own forms
// (2016-1-5, 2016年1月5日, 2016/1/5, each with or without a time) and the eight forms its help
// window lists, the time part optional in each:
//   1973年11月15日12时30分25秒   1973/11/15 12:30:25   1973/11/15/12/30/25   1973/11/15/12:30:25
//   1973-11-15-12-30-25         1973-11-15-12:30:25   1973.11.15 12:30:25   19731115123025
// A day or time that does not exist (1973/2/30, 24:61) is no date.
#include <QDateTime>
#include <QString>

namespace md::exchange {

// An invalid QDateTime when the text is no date.
QDateTime parse_date_time_text(const QString& text);

}  // namespace md::exchange
