/*
 * Cuts year-month texts at fixed character positions, turns the pieces into numbers and back, and
 * derives counts, month lists and half-year and quarter labels from them. The splitting functions
 * feed the parsing ones, and those feed the rest, so the results rely on a four-digit year
 * followed by 年. The only state is the replaceable clock, which now() consults on each call.
 */
#include "dues/DuesPeriods.h"
#include "platform/text/Text.h"

namespace md::dues {

namespace {
// Built on first use, so the clock is ready even if something asks for it during static
// initialisation.
std::function<QDateTime()>& clock_function() {
    static std::function<QDateTime()> f;
    return f;
}
}  // namespace

QDateTime now() {
    const auto& f = clock_function();
    return f ? f() : QDateTime::currentDateTime();
}

QDate today() { return now().date(); }

void set_clock(std::function<QDateTime()> clock) { clock_function() = std::move(clock); }

const QString kTooManyMonthsMessage = QStringLiteral("缴费时段不能超过99个月，请重新选择起迄年月！");

QString year_part(const QString& year_month) { return year_month.left(5); }
QString month_part(const QString& year_month) { return year_month.mid(5); }

int year_number(const QString& text) { return int(text::parse_int(text.left(4))); }

// 12月 gives 12 and 3月 gives 3, because only the last character is dropped.
int month_number(const QString& month_text) { return int(text::parse_int(month_text.left(month_text.size() - 1))); }

QString year_text(int year) { return QString::number(year) + QStringLiteral("年"); }
QString month_text(int month) { return QString::number(month) + QStringLiteral("月"); }
QString year_month_text(int year, int month) { return year_text(year) + month_text(month); }

// Both end months count: 2015年11月 to 2016年2月 is 12 + 2 - 11 + 1 = 4.
int month_count(int y1, int m1, int y2, int m2) { return (y2 - y1) * 12 + m2 - m1 + 1; }

int month_count(const QString& start_year, const QString& start_month, const QString& end_year,
                const QString& end_month) {
    return month_count(year_number(start_year), month_number(start_month), year_number(end_year),
                       month_number(end_month));
}

QStringList build_month_list(const QString& start_year, const QString& start_month, const QString& end_year,
                             const QString& end_month) {
    const int y1 = year_number(start_year), m1 = month_number(start_month);
    const int y2 = year_number(end_year), m2 = month_number(end_month);
    QStringList out;
    // The rest of the first year, the whole years between, then the head of the last year.
    // 2015年11月 to 2016年2月 lists 11月 and 12月, no whole year, then 1月 and 2月.
    if (y1 < y2) {
        for (int m = m1; m <= 12; ++m) out << start_year + month_text(m);
        for (int y = y1 + 1; y < y2; ++y)
            for (int m = 1; m <= 12; ++m) out << year_month_text(y, m);
        for (int m = 1; m <= m2; ++m) out << end_year + month_text(m);
    } else {
        for (int m = m1; m <= m2; ++m) out << end_year + month_text(m);
    }
    return out;
}

QStringList build_month_list(const QString& start_year_month, const QString& end_year_month) {
    return build_month_list(year_part(start_year_month), month_part(start_year_month), year_part(end_year_month),
                            month_part(end_year_month));
}

QString half_year_text(const QString& year_month) {
    return year_part(year_month) +
           (month_number(month_part(year_month)) > 6 ? QStringLiteral("下半年") : QStringLiteral("上半年"));
}

QString quarter_text(const QString& year_month) {
    static const char* const names[] = {"第一季度", "第二季度", "第三季度", "第四季度"};
    const int m = month_number(month_part(year_month));
    // The index stays within 0 to 3 for any number; a month that parses as 0 lands in the first
    // quarter.
    const int q = m <= 3 ? 0 : m <= 6 ? 1 : m <= 9 ? 2 : 3;
    return year_part(year_month) + QString::fromUtf8(names[q]);
}

QString detail_number(const QString& ledger_number, int position) {
    // Position 3 gives 03 and 12 gives 12, but 100 would give 00 and 101 would give 01 again.
    return ledger_number + QStringLiteral("MX") + (QStringLiteral("0") + QString::number(position)).right(2);
}

}  // namespace md::dues
