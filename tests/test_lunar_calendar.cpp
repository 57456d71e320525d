// links: md_platform_lunar md_platform_text
#include "platform/lunar/LunarCalendarWidget.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using md::lunar::LunarCalendarWidget;

namespace {

// Centre of the day cell in week row `week` (0..5) and weekday column `column` (0 = Monday).
QPoint cell_centre(LunarCalendarWidget& cal, int week, int column) {
    // Model row 0 holds the weekday names, hence the + 1; week -1 therefore reaches the header.
    // The rectangle is in viewport coordinates, so clicks at this point must go to the viewport.
    QTableView* table = cal.day_table();
    return table->visualRect(table->model()->index(week + 1, column)).center();
}

}  // namespace

// Tests the lunar calendar widget, first its text functions and then its behaviour under real
// mouse and key events. The text tests need only a date, while the event tests show the widget,
// wait for it to be exposed and aim at cells through cell_centre. Signal spies check what the
// widget reports: setting the date from code is silent, a pick by the user emits day_changed, and
// a right click selects the day and also emits right_clicked. Each test builds its own widget, so
// no selection carries over.
class TestLunarCalendar : public QObject {
    Q_OBJECT
private slots:
    void day_description_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("whole");  // empty: only the key and the word rule are checked
        // The second word is the solar date without leading zeros, so the rows cover each mix of
        // one and two digits in month and day.
        QTest::newRow("one-digit month and day") << QDate(2016, 1, 5) << "2016-1-5"
                                                 << "公历 2016-1-5 星期二 农历 乙未年冬月廿六";
        QTest::newRow("two-digit month and day") << QDate(2016, 12, 25) << "2016-12-25" << "";
        QTest::newRow("two-digit month, one-digit day") << QDate(2009, 10, 1) << "2009-10-1" << "";
        QTest::newRow("one-digit month, two-digit day") << QDate(2023, 1, 31) << "2023-1-31" << "";
        QTest::newRow("leap month") << QDate(2017, 7, 23) << "2017-7-23" << "公历 2017-7-23 星期日 农历 丁酉年闰六月初一";
        // With no lunar date known, the text ends after the weekday and leaves no trailing blank.
        QTest::newRow("before the lunar table") << QDate(1899, 12, 31) << "1899-12-31" << "公历 1899-12-31 星期日";
    }
    void day_description() {
        QFETCH(QDate, day);
        QFETCH(QString, key);
        QFETCH(QString, whole);
        const QString text = LunarCalendarWidget::day_description(day);
        // split keeps empty parts, so a doubled, leading or trailing blank shows up as an empty
        // word.
        const QStringList words = text.split(QLatin1Char(' '));
        QVERIFY2(!words.contains(QString()), qPrintable(text));  // one blank between words
        // value() returns an empty string when there are too few words, so a short text fails the
        // comparison instead of stopping the program.
        QCOMPARE(words.value(1), key);
        if (!whole.isEmpty())
            QCOMPARE(text, whole);
        QVERIFY(LunarCalendarWidget::day_description(QDate()).isEmpty());
    }

    void cell_lunar_text_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("ordinary day") << QDate(2016, 1, 5) << "廿六";
        // On day 1 the cell shows the month's name in place of 初一, so the start of a lunar month
        // can be seen in the grid.
        QTest::newRow("new year shows the month") << QDate(2016, 2, 8) << "正月";
        QTest::newRow("day after new year") << QDate(2016, 2, 9) << "初二";
        QTest::newRow("first of a leap month") << QDate(2017, 7, 23) << "闰六月";
        QTest::newRow("first of the twelfth month") << QDate(2016, 1, 10) << "腊月";
        QTest::newRow("outside the table") << QDate(1899, 12, 31) << "";
    }
    void cell_lunar_text() {
        QFETCH(QDate, day);
        QFETCH(QString, text);
        QCOMPARE(LunarCalendarWidget::cell_lunar_text(day), text);
    }

    void shown_date_is_silent() {
        LunarCalendarWidget cal;
        // The spy is attached before the date is set, so a signal sent by set_shown_date would be
        // counted.
        QSignalSpy changed(&cal, &LunarCalendarWidget::day_changed);
        cal.set_shown_date(QDate(2016, 1, 5));
        QCOMPARE(cal.selected_date(), QDate(2016, 1, 5));
        // Setting the date must also turn the page to its month, not just move the selection.
        QCOMPARE(cal.yearShown(), 2016);
        QCOMPARE(cal.monthShown(), 1);
        QCOMPARE(cal.day_description().section(QLatin1Char(' '), 1, 1), QStringLiteral("2016-1-5"));
        QCOMPARE(changed.count(), 0);
    }

    void picking_a_day_emits_day_changed() {
        LunarCalendarWidget cal;
        cal.set_shown_date(QDate(2016, 1, 5));
        cal.show();
        // The cell positions are only dependable once the window is shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&cal));
        QSignalSpy changed(&cal, &LunarCalendarWidget::day_changed);

        // Week row 2, Thursday: 2016-1-14.
        QTest::mouseClick(cal.day_table()->viewport(), Qt::LeftButton, {}, cell_centre(cal, 2, 3));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toDate(), QDate(2016, 1, 14));

        // The same day again is no change.
        QTest::mouseClick(cal.day_table()->viewport(), Qt::LeftButton, {}, cell_centre(cal, 2, 3));
        QCOMPARE(changed.count(), 1);

        // Keys go to the table itself, while mouse clicks go to its viewport. Moving right from
        // the 14th selects the 15th and counts as a second change.
        QTest::keyClick(cal.day_table(), Qt::Key_Right);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toDate(), QDate(2016, 1, 15));
        QCOMPARE(cal.selected_date(), QDate(2016, 1, 15));
    }

    void right_click_on_a_day_data() {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<int>("week");
        QTest::addColumn<int>("column");
        QTest::addColumn<QDate>("expected");
        // January 2016 begins on a Friday; February 2016 on a Monday, so its first row is
        // the last week of January.
        QTest::newRow("day of the shown month") << QDate(2016, 1, 5) << 3 << 2 << QDate(2016, 1, 20);
        // Row 0 begins on the Monday before Friday 1 January, which is 28 December.
        QTest::newRow("tail of the month before") << QDate(2016, 1, 5) << 0 << 0 << QDate(2015, 12, 28);
        QTest::newRow("head of the month after") << QDate(2016, 1, 5) << 5 << 6 << QDate(2016, 2, 7);
        QTest::newRow("a whole week before") << QDate(2016, 2, 10) << 0 << 6 << QDate(2016, 1, 31);
        QTest::newRow("first of a month in column 0") << QDate(2016, 2, 10) << 1 << 0 << QDate(2016, 2, 1);
        // Row 1 begins on 1 February, so row 5 begins 28 days later, on the 29th, and ends on 6
        // March.
        QTest::newRow("29th in the last row") << QDate(2016, 2, 10) << 5 << 0 << QDate(2016, 2, 29);
        QTest::newRow("month after in the last row") << QDate(2016, 2, 10) << 5 << 6 << QDate(2016, 3, 6);
        // An invalid expected date marks a click that must do nothing.
        QTest::newRow("header row") << QDate(2016, 1, 5) << -1 << 3 << QDate();
    }
    void right_click_on_a_day() {
        QFETCH(QDate, shown);
        QFETCH(int, week);
        QFETCH(int, column);
        QFETCH(QDate, expected);
        LunarCalendarWidget cal;
        cal.set_shown_date(shown);
        cal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cal));
        QSignalSpy right(&cal, &LunarCalendarWidget::right_clicked);
        // Both spies come after set_shown_date, so they count only what the click causes.
        QSignalSpy changed(&cal, &LunarCalendarWidget::day_changed);

        QWidget* viewport = cal.day_table()->viewport();
        const QPoint pos = cell_centre(cal, week, column);
        QTest::mouseClick(viewport, Qt::RightButton, {}, pos);
        // On the header no menu is asked for and the selection stays on the shown date.
        if (!expected.isValid()) {
            QCOMPARE(right.count(), 0);
            QCOMPARE(cal.selected_date(), shown);
            return;
        }
        QCOMPARE(right.count(), 1);
        QCOMPARE(right.at(0).at(0).toDate(), expected);
        // The signal carries the point in screen coordinates, so the clicked viewport point is
        // converted before comparing.
        QCOMPARE(right.at(0).at(1).toPoint(), viewport->mapToGlobal(pos));
        // The clicked day is the selected one before the menu is asked for.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cal.selected_date(), expected);
        // arg() adds no padding to the numbers, which matches the description's form, such as
        // 2016-2-1.
        QCOMPARE(cal.day_description().section(QLatin1Char(' '), 1, 1),
                 QStringLiteral("%1-%2-%3").arg(expected.year()).arg(expected.month()).arg(expected.day()));
    }
};

// QTEST_MAIN creates a QApplication when Qt Widgets is used, which the calendar needs before it
// can be built.
QTEST_MAIN(TestLunarCalendar)
#include "test_lunar_calendar.moc"
