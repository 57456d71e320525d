#pragma once
// Text, number and date helpers: leading-number parsing, real comparison within 1e-7, date texts
// without leading zeros, GBK byte counting and capital amounts.
#include <QDateTime>
#include <QString>

namespace md::text {

// Leading number of a text ("12abc" -> 12, "" or "abc" -> 0, " -3.5x" -> -3.5).
qint64 parse_int(const QString& s);
double parse_real(const QString& s);
// Real comparison within 1e-7; greater than 0 only above 1e-7.
bool real_equal(double a, double b);
bool real_positive(double a);
// Rounds half away from zero; negative places round to tens, hundreds...
double round_places(double v, int places);
// A number without trailing zeros ("1.5", "2", "0.25").
QString number_text(double v);

// Bytes of the text counted as GBK: a character outside ASCII counts 2.
int gbk_length(const QString& s);
// GBK-byte mid (1-based start, count in bytes; a negative count runs to the end; a character
// that the range cuts in half is left out) and find-last (1-based, -1 when not found).
QString gbk_mid(const QString& s, int start, int count);
int gbk_find_last(const QString& s, const QString& what);
// The first `count` / last `count` GBK bytes; first occurrence (1-based, -1 when not found).
QString gbk_left(const QString& s, int count);
QString gbk_right(const QString& s, int count);
int gbk_find(const QString& s, const QString& what);

// "2016-1-5" and with time "2016-1-5 8:0:0" (no leading zeros).
QString date_text(const QDateTime& d, bool date_only = true);
QString date_text(const QDate& d);
// The same of a date and time apart; empty when either is invalid.
QString date_text(const QDate& day, const QTime& time, bool date_only);
// The same of a valid date's and time's numbers.
QString date_text(int year, int month, int day, int hour, int minute, int second, bool date_only);
// "2016年1月5日".
QString date_text_cn(const QDate& d);
// "2016-01-05" / "2016-01-05 08:00:00" (zero-padded).
QString date_text_padded(const QDateTime& d, bool date_only = true);
// Parses the date texts the program writes: 2016-1-5, 2016-01-05, 2016年1月5日, 2016/1/5,
// with or without a time. An empty or unreadable text gives the empty date (year 100).
QDateTime parse_date(const QString& s);
// The empty date (year 100) and its test; the text of the empty date begins with "100".
QDateTime empty_date();
bool is_empty_date(const QDateTime& d);

// An amount in capital Chinese numerals with 元 角 分 ("壹佰贰拾叁元肆角伍分", "零元整"), rounded
// to the 分; "整" only when there is no 角 and no 分; below one 元 just the 角 and 分 ("伍分");
// a negative amount begins with "负". Empty for amounts of 10^16 and more.
QString to_capital_amount(double amount);
// "￥1,234.50" (U+FFE5, thousands separators, 2 decimals; negative "-￥1,234.50").
QString currency_text(double amount);

// 10^12 yuan in cents: amounts must stay below it (the column holds 12 digits before the point).
constexpr qint64 kAmountLimitCents = 100000000000000LL;
// A typed amount: an optional minus, digits, at most two decimals, below 10^12. Surrounding blanks
// are ignored. False for anything else ("", "abc", "1.234", "1e3", "12.").
bool parse_amount(const QString& text, qint64& cents);

}  // namespace md::text
