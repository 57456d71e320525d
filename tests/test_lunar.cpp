// links: md_platform_lunar
#include "platform/lunar/Lunar.h"

#include <QTest>

using namespace md::lunar;

// Tests conversion from solar to lunar dates, and the Chinese names built from lunar numbers,
// without any window. Fixed dates with known answers pin single points such as new years, leap
// months and both ends of the table, and a day-by-day walk then checks that everything between
// those points joins up. Dates outside the table must come back as invalid. The slots share no
// state, so they can run alone or in any order.
class TestLunar : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before known_dates and then calls that slot once per row. The column names
    // and types here must match its QFETCH lines.
    void known_dates_data() {
        QTest::addColumn<QDate>("solar");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("leap");
        QTest::newRow("first day of the table") << QDate(1900, 1, 31) << 1900 << 1 << 1 << false;
        QTest::newRow("1949-10-1") << QDate(1949, 10, 1) << 1949 << 8 << 10 << false;
        // The lunar year changes at lunar new year, not on 1 January, so early February 2016 still
        // belongs to 2015. This twelfth month has 29 days; the 2024 eve below covers one with 30.
        QTest::newRow("eve of 2016") << QDate(2016, 2, 7) << 2015 << 12 << 29 << false;
        QTest::newRow("new year 2016") << QDate(2016, 2, 8) << 2016 << 1 << 1 << false;
        QTest::newRow("2016-1-5") << QDate(2016, 1, 5) << 2015 << 11 << 26 << false;
        QTest::newRow("new year 2024") << QDate(2024, 2, 10) << 2024 << 1 << 1 << false;
        QTest::newRow("eve of 2024, a 30th") << QDate(2024, 2, 9) << 2023 << 12 << 30 << false;
        QTest::newRow("new year 2025") << QDate(2025, 1, 29) << 2025 << 1 << 1 << false;
        QTest::newRow("new year 2026") << QDate(2026, 2, 17) << 2026 << 1 << 1 << false;
        QTest::newRow("mid-autumn 2023") << QDate(2023, 9, 29) << 2023 << 8 << 15 << false;
        // Leap months: their first day, and the ordinary month before them.
        QTest::newRow("2017 leap 6 starts") << QDate(2017, 7, 23) << 2017 << 6 << 1 << true;
        // A leap month repeats the number of the month before it, and only the flag tells them
        // apart. Here 22 July is 6/29, 23 July is leap 6/1 and 22 August is 7/1, so the leap month
        // has 30 days.
        QTest::newRow("2017 ordinary 6 ends") << QDate(2017, 7, 22) << 2017 << 6 << 29 << false;
        QTest::newRow("2017 month 7 after") << QDate(2017, 8, 22) << 2017 << 7 << 1 << false;
        QTest::newRow("2020 leap 4 starts") << QDate(2020, 5, 23) << 2020 << 4 << 1 << true;
        QTest::newRow("2020 ordinary 4") << QDate(2020, 4, 23) << 2020 << 4 << 1 << false;
        QTest::newRow("2023 leap 2 starts") << QDate(2023, 3, 22) << 2023 << 2 << 1 << true;
        QTest::newRow("2023 leap 2 ends") << QDate(2023, 4, 19) << 2023 << 2 << 29 << true;
        QTest::newRow("2023 month 3") << QDate(2023, 4, 20) << 2023 << 3 << 1 << false;
        QTest::newRow("2025 leap 6 starts") << QDate(2025, 7, 25) << 2025 << 6 << 1 << true;
        QTest::newRow("2025 month 7") << QDate(2025, 8, 23) << 2025 << 7 << 1 << false;
        // A leap month late in the year: it starts in December 2033 and pushes the next new year
        // to 19 February 2034.
        QTest::newRow("2033 leap 11 starts") << QDate(2033, 12, 22) << 2033 << 11 << 1 << true;
        QTest::newRow("2033 ordinary 11") << QDate(2033, 11, 22) << 2033 << 11 << 1 << false;
        QTest::newRow("new year 2034") << QDate(2034, 2, 19) << 2034 << 1 << 1 << false;
        QTest::newRow("new year 2100") << QDate(2100, 2, 9) << 2100 << 1 << 1 << false;
        // The table stops with the solar year 2100, when the twelfth lunar month has only begun.
        QTest::newRow("last day of the table") << QDate(2100, 12, 31) << 2100 << 12 << 1 << false;
    }
    void known_dates() {
        QFETCH(QDate, solar);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, leap);
        const LunarDate l = solar_to_lunar(solar);
        // Checked first, so a date wrongly taken as out of range fails here and not as a puzzling
        // field mismatch.
        QVERIFY(l.valid);
        QCOMPARE(l.year, year);
        QCOMPARE(l.month, month);
        QCOMPARE(l.day, day);
        QCOMPARE(l.leap, leap);
    }

    void new_year_days() {
        // Lunar new year's day of many years: the day before is the last of the 12th month.
        const QList<QDate> days = {
            QDate(1950, 2, 17), QDate(1980, 2, 16), QDate(1990, 1, 27), QDate(2000, 2, 5),
            QDate(2001, 1, 24), QDate(2008, 2, 7), QDate(2012, 1, 23), QDate(2017, 1, 28),
            QDate(2018, 2, 16), QDate(2019, 2, 5), QDate(2020, 1, 25), QDate(2021, 2, 12),
            QDate(2022, 2, 1), QDate(2023, 1, 22), QDate(2027, 2, 6), QDate(2030, 2, 3)};
        for (const QDate& d : days) {
            const LunarDate l = solar_to_lunar(d);
            // The loop has no row names, so the date is passed as the failure message.
            QVERIFY2(l.valid && l.year == d.year() && l.month == 1 && l.day == 1 && !l.leap,
                     qPrintable(d.toString(Qt::ISODate)));
            const LunarDate eve = solar_to_lunar(d.addDays(-1));
            // The twelfth month may have 29 or 30 days, so both are accepted.
            QVERIFY2(eve.year == d.year() - 1 && eve.month == 12 && eve.day >= 29,
                     qPrintable(d.toString(Qt::ISODate)));
        }
    }

    void days_run_on_without_gaps() {
        // Over the whole table each day is the next lunar day, or day 1 of the next month.
        LunarDate prev = solar_to_lunar(QDate(1900, 1, 31));
        int leaps = 0;
        // Starts one day after the date that seeds prev, so each step compares two neighbouring
        // days.
        for (QDate d(1900, 2, 1); d <= QDate(2100, 12, 31); d = d.addDays(1)) {
            const LunarDate l = solar_to_lunar(d);
            QVERIFY(l.valid);
            if (l.day != prev.day + 1) {
                QVERIFY2(l.day == 1 && (prev.day == 29 || prev.day == 30), qPrintable(d.toString(Qt::ISODate)));
                // The leap case has to be tested first, because a leap month keeps the previous
                // number instead of adding one. Leaving it needs no case of its own: leap 6 is
                // followed by ordinary 7, which the last branch accepts.
                if (l.leap) {
                    QCOMPARE(l.month, prev.month);
                    ++leaps;
                } else if (prev.month == 12) {
                    QCOMPARE(l.month, 1);
                    QCOMPARE(l.year, prev.year + 1);
                } else {
                    QCOMPARE(l.month, prev.month + 1);
                }
            } else {
                QCOMPARE(l.month, prev.month);
                // The flag may change only on the first day of a month.
                QCOMPARE(l.leap, prev.leap);
            }
            prev = l;
        }
        // The counter rises only on day 1 of a leap month, so each leap month counts once,
        // whatever its length.
        QCOMPARE(leaps, 74);  // leap months from 1900 to 2100
    }

    void out_of_range_is_unknown() {
        // This date and the next one lie just outside the two ends of the table, one day before
        // its first day and one day after its last.
        QVERIFY(!solar_to_lunar(QDate(1900, 1, 30)).valid);
        QVERIFY(!solar_to_lunar(QDate(2101, 1, 1)).valid);
        QVERIFY(!solar_to_lunar(QDate(100, 1, 1)).valid);
        QVERIFY(!solar_to_lunar(QDate()).valid);
        const LunarDate l = solar_to_lunar(QDate(1899, 12, 31));
        // An unknown date also leaves the numbers at zero, not at values from a nearby date.
        QCOMPARE(l.year, 0);
        QCOMPARE(l.month, 0);
    }

    void names() {
        QCOMPARE(month_name(1, false), QStringLiteral("正月"));
        QCOMPARE(month_name(2, false), QStringLiteral("二月"));
        QCOMPARE(month_name(6, true), QStringLiteral("闰六月"));
        QCOMPARE(month_name(10, false), QStringLiteral("十月"));
        QCOMPARE(month_name(11, true), QStringLiteral("闰冬月"));
        QCOMPARE(month_name(12, false), QStringLiteral("腊月"));
        // A number outside 1 to 12 gives an empty name.
        QCOMPARE(month_name(13, false), QString());
        const QStringList days = {"初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
                                  "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
                                  "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
        for (int d = 1; d <= 30; ++d)
            QCOMPARE(day_name(d), days[d - 1]);
        QCOMPARE(day_name(0), QString());
        QCOMPARE(day_name(31), QString());
        // Follows the sixty-year cycle, with stem (year - 4) % 10 and branch (year - 4) % 12. For
        // 2016 these are 2 and 8, giving 丙 and 申, and the animal of 申 is the monkey. 1984 gives 0
        // and 0, the start of a cycle.
        QCOMPARE(ganzhi_year(2016), QStringLiteral("丙申"));
        QCOMPARE(zodiac(2016), QStringLiteral("猴"));
        QCOMPARE(ganzhi_year(1984), QStringLiteral("甲子"));
        QCOMPARE(zodiac(1984), QStringLiteral("鼠"));
        QCOMPARE(ganzhi_year(2024), QStringLiteral("甲辰"));
        QCOMPARE(zodiac(2024), QStringLiteral("龙"));
        QCOMPARE(ganzhi_year(1900), QStringLiteral("庚子"));
        QCOMPARE(zodiac(2025), QStringLiteral("蛇"));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output must be included below it.
QTEST_MAIN(TestLunar)
#include "test_lunar.moc"
