#pragma once
// Solar to lunar conversion for 1900-01-31 .. 2100-12-31 from the standard table.
#include <QDate>
#include <QString>

namespace md::lunar {

struct LunarDate {
    bool valid = false;   // false outside the table's range: "unknown", never a wrong date
    int year = 0;         // lunar year (the Gregorian year in which it begins)
    int month = 0;        // 1..12
    int day = 0;          // 1..30
    bool leap = false;    // a leap month
};

LunarDate solar_to_lunar(const QDate& d);
// "正月", "二月" ... "腊月"; with the leap flag "闰六月".
QString month_name(int month, bool leap);
// "初一" .. "初十", "十一" .. "二十", "廿一" .. "三十".
QString day_name(int day);
// Heavenly-stem / earthly-branch year name ("丙申") and zodiac ("猴").
QString ganzhi_year(int lunar_year);
QString zodiac(int lunar_year);

}  // namespace md::lunar
