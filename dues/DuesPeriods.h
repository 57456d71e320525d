#pragma once
// The period rules every dues window shares: year-month texts (2016年3月) and their parts, the
// month count and month list of a period, the half-year and quarter of a month, the month row
// numbers, and the one clock the dues windows read today and now from.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace md::dues {

// Now and today as the dues windows see them; a test may set the clock (an empty function puts
// the system clock back).
QDateTime now();
QDate today();
void set_clock(std::function<QDateTime()> clock);

// A period longer than this would repeat month row numbers (明细编号 keeps two digits).
constexpr int kMaxPeriodMonths = 99;
// The refusal of such a period.
extern const QString kTooManyMonthsMessage;

// "2016年" and "3月" of "2016年3月" (the first five characters and the rest).
QString year_part(const QString& year_month);
QString month_part(const QString& year_month);
// The number of a year text or year-month text (its first four characters), of a month text (all
// but its last character); 0 when it holds none.
int year_number(const QString& text);
int month_number(const QString& month_text);
QString year_text(int year);                 // "2016年"
QString month_text(int month);               // "3月"
QString year_month_text(int year, int month);   // "2016年3月"

// (y2 - y1) × 12 + m2 - m1 + 1, also when it is 0 or negative.
int month_count(int y1, int m1, int y2, int m2);
// The month count of four combo texts (year texts and month texts).
int month_count(const QString& start_year, const QString& start_month, const QString& end_year,
                const QString& end_month);
// Every month from the start to the end as year-month texts. A start after the end yields the
// months m1..m2 labelled with the end year (empty when m1 > m2): callers refuse such periods.
QStringList build_month_list(const QString& start_year, const QString& start_month, const QString& end_year,
                             const QString& end_month);
// The month list of two year-month texts.
QStringList build_month_list(const QString& start_year_month, const QString& end_year_month);

QString half_year_text(const QString& year_month);   // 2016年上半年 / 2016年下半年
QString quarter_text(const QString& year_month);     // 2016年第一季度 ...
// 总账编号 + "MX" + the last two digits of the 1-based position.
QString detail_number(const QString& ledger_number, int position);

}  // namespace md::dues
