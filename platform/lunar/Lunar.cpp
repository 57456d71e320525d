/*
 * Turns a Gregorian date into a lunar one by counting the days since 1900-01-31 and locating that
 * count in a packed table of lunar years, and spells lunar months, days and years in Chinese. The
 * lengths from the table are summed once into year starts; solar_to_lunar searches these for the
 * year, then walks that year's months, the leap month included. The naming functions work on plain
 * numbers and need no earlier call. Dates outside the range come back with valid false, and month
 * or day numbers outside theirs as empty text.
 */
#include "platform/lunar/Lunar.h"

#include <algorithm>

namespace md::lunar {

namespace {

// One entry per lunar year 1900..2100. Bits 0-3: the leap month (0: none); bits 4-15: months
// 12 .. 1 (bit 15 is month 1), set for a month of 30 days, clear for 29; bit 16: the leap
// month has 30 days.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
// The first entry, 0x04bd8, has leap month 8 of 29 days (bit 16 clear) and seven ordinary months
// of 30 days: 12 * 29 + 7 + 29 = 384 days.
constexpr unsigned kYearInfo[kLastYear - kFirstYear + 1] = {
    0x04bd8, 0x04ae0, 0x0a570, 0x054d5, 0x0d260, 0x0d950, 0x16554, 0x056a0, 0x09ad0, 0x055d2,  // 1900
    0x04ae0, 0x0a5b6, 0x0a4d0, 0x0d250, 0x1d255, 0x0b540, 0x0d6a0, 0x0ada2, 0x095b0, 0x14977,  // 1910
    0x04970, 0x0a4b0, 0x0b4b5, 0x06a50, 0x06d40, 0x1ab54, 0x02b60, 0x09570, 0x052f2, 0x04970,  // 1920
    0x06566, 0x0d4a0, 0x0ea50, 0x16a95, 0x05ad0, 0x02b60, 0x186e3, 0x092e0, 0x1c8d7, 0x0c950,  // 1930
    0x0d4a0, 0x1d8a6, 0x0b550, 0x056a0, 0x1a5b4, 0x025d0, 0x092d0, 0x0d2b2, 0x0a950, 0x0b557,  // 1940
    0x06ca0, 0x0b550, 0x15355, 0x04da0, 0x0a5b0, 0x14573, 0x052b0, 0x0a9a8, 0x0e950, 0x06aa0,  // 1950
    0x0aea6, 0x0ab50, 0x04b60, 0x0aae4, 0x0a570, 0x05260, 0x0f263, 0x0d950, 0x05b57, 0x056a0,  // 1960
    0x096d0, 0x04dd5, 0x04ad0, 0x0a4d0, 0x0d4d4, 0x0d250, 0x0d558, 0x0b540, 0x0b6a0, 0x195a6,  // 1970
    0x095b0, 0x049b0, 0x0a974, 0x0a4b0, 0x0b27a, 0x06a50, 0x06d40, 0x0af46, 0x0ab60, 0x09570,  // 1980
    0x04af5, 0x04970, 0x064b0, 0x074a3, 0x0ea50, 0x06b58, 0x05ac0, 0x0ab60, 0x096d5, 0x092e0,  // 1990
    0x0c960, 0x0d954, 0x0d4a0, 0x0da50, 0x07552, 0x056a0, 0x0abb7, 0x025d0, 0x092d0, 0x0cab5,  // 2000
    0x0a950, 0x0b4a0, 0x0baa4, 0x0ad50, 0x055d9, 0x04ba0, 0x0a5b0, 0x15176, 0x052b0, 0x0a930,  // 2010
    0x07954, 0x06aa0, 0x0ad50, 0x05b52, 0x04b60, 0x0a6e6, 0x0a4e0, 0x0d260, 0x0ea65, 0x0d530,  // 2020
    0x05aa0, 0x076a3, 0x096d0, 0x04afb, 0x04ad0, 0x0a4d0, 0x1d0b6, 0x0d250, 0x0d520, 0x0dd45,  // 2030
    0x0b5a0, 0x056d0, 0x055b2, 0x049b0, 0x0a577, 0x0a4b0, 0x0aa50, 0x1b255, 0x06d20, 0x0ada0,  // 2040
    0x14b63, 0x09370, 0x049f8, 0x04970, 0x064b0, 0x168a6, 0x0ea50, 0x06b20, 0x1a6c4, 0x0aae0,  // 2050
    0x092e0, 0x0d2e3, 0x0c960, 0x0d557, 0x0d4a0, 0x0da50, 0x05d55, 0x056a0, 0x0a6d0, 0x055d4,  // 2060
    0x052d0, 0x0a9b8, 0x0a950, 0x0b4a0, 0x0b6a6, 0x0ad50, 0x055a0, 0x0aba4, 0x0a5b0, 0x052b0,  // 2070
    0x0b273, 0x06930, 0x07337, 0x06aa0, 0x0ad50, 0x14b55, 0x04b60, 0x0a570, 0x054e4, 0x0d160,  // 2080
    0x0e968, 0x0d520, 0x0daa0, 0x16aa6, 0x056d0, 0x04ae0, 0x0a9d4, 0x0a2d0, 0x0d150, 0x0f252,  // 2090
    0x0d520,                                                                                    // 2100
};

// No bounds check: the year must lie in kFirstYear..kLastYear, which solar_to_lunar ensures before
// it asks.
unsigned info(int year) { return kYearInfo[year - kFirstYear]; }
int leap_month(int year) { return static_cast<int>(info(year) & 0xf); }
// Bit 16 counts only when a leap month is set; without one the result is 0, so sums need no test
// of their own.
int leap_days(int year) { return leap_month(year) ? ((info(year) & 0x10000) ? 30 : 29) : 0; }
// The shift puts month 1 on bit 15 and month 12 on bit 4; month 0 would hit the leap-length bit.
int month_days(int year, int month) { return (info(year) & (0x10000u >> month)) ? 30 : 29; }

int year_days(int year) {
    int days = leap_days(year);
    for (int m = 1; m <= 12; ++m)
        days += month_days(year, m);
    return days;
}

const QDate& first_day() {
    static const QDate d(1900, 1, 31);  // 1900 正月初一
    return d;
}

const QDate& last_day() {
    static const QDate d(2100, 12, 31);
    return d;
}

// Days from first_day() to the first day of each lunar year of the table, and one past the last.
struct YearStarts {
    // 201 years plus one closing entry, so the last year has an end as well as a start.
    int start[kLastYear - kFirstYear + 2];
    YearStarts() {
        start[0] = 0;
        for (int y = kFirstYear; y <= kLastYear; ++y)
            start[y - kFirstYear + 1] = start[y - kFirstYear] + year_days(y);
    }
};

// Built at the first call and constant from then on.
const YearStarts& year_starts() {
    static const YearStarts s;
    return s;
}

// C++ lets % return a negative remainder; year 3 gives -1 here, which becomes 9 for the stems
// instead of an index before the text.
int floor_mod(int a, int n) { return ((a % n) + n) % n; }

}  // namespace

LunarDate solar_to_lunar(const QDate& d) {
    LunarDate out;
    if (!d.isValid() || d < first_day() || d > last_day())
        return out;
    const int days = static_cast<int>(first_day().daysTo(d));
    const int* begin = year_starts().start;
    const int* end = begin + (kLastYear - kFirstYear + 2);
    // The first start greater than days, so a New Year's Day belongs to the year it opens: 383
    // falls in 1900, 384 in 1901 with offset 0.
    const int* next = std::upper_bound(begin, end, days);  // start of the following year
    if (next == end)
        return out;
    const int year = kFirstYear + static_cast<int>(next - begin) - 1;
    int offset = days - *(next - 1);
    const int leap = leap_month(year);
    for (int month = 1; month <= 12; ++month) {
        const int ordinary = month_days(year, month);
        if (offset < ordinary) {
            out = LunarDate{true, year, month, offset + 1, false};
            return out;
        }
        offset -= ordinary;
        // The leap month follows the ordinary month of the same number. In 1900 months 1 to 8 take
        // 236 days, so day count 236 (1900-09-24) is the first day of leap month 8.
        if (month == leap) {
            if (offset < leap_days(year)) {
                out = LunarDate{true, year, month, offset + 1, true};
                return out;
            }
            offset -= leap_days(year);
        }
    }
    return out;  // not reached for a consistent table
}

QString month_name(int month, bool leap) {
    static const char16_t* const names[] = {u"正", u"二", u"三", u"四", u"五", u"六",
                                            u"七", u"八", u"九", u"十", u"冬", u"腊"};
    if (month < 1 || month > 12)
        return QString();
    return (leap ? QStringLiteral("闰") : QString()) + QString::fromUtf16(names[month - 1]) + QStringLiteral("月");
}

QString day_name(int day) {
    static const QString digits = QStringLiteral("一二三四五六七八九十");
    if (day < 1 || day > 30)
        return QString();
    if (day <= 10)
        return QStringLiteral("初") + digits[day - 1];
    if (day < 20)
        return QStringLiteral("十") + digits[day - 11];
    // 20 and 30 need words of their own: the digit rule of the branches beside them would give 十十
    // and 廿十.
    if (day == 20)
        return QStringLiteral("二十");
    if (day < 30)
        return QStringLiteral("廿") + digits[day - 21];
    return QStringLiteral("三十");
}

// Expects the lunar year, so a January date before the New Year passes the year before. 2016 - 4 =
// 2012 leaves 2 and 8: 丙申.
QString ganzhi_year(int lunar_year) {
    static const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    // 4 AD was a 甲子 year.
    return QString(stems[floor_mod(lunar_year - 4, 10)]) + branches[floor_mod(lunar_year - 4, 12)];
}

// Runs on the same cycle of twelve as the branches: 2016 gives index 8, 猴.
QString zodiac(int lunar_year) {
    static const QString animals = QStringLiteral("鼠牛虎兔龙蛇马羊猴鸡狗猪");
    return QString(animals[floor_mod(lunar_year - 4, 12)]);
}

}  // namespace md::lunar
