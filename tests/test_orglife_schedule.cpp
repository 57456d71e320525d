// The schedule on the lunar month calendar on both backends: entries numbered by day, the pop-up
// menus, the editor's saves, and the reminders of today and tomorrow that the start-up reads and
// the status bar shows.
#include "core/StatusBarInfo.h"
#include "core/Startup.h"
#include "orglife/OrgLifeData.h"
#include "orglife/ScheduleEntryEditWindow.h"
#include "orglife/ScheduleWindow.h"
#include "platform/lunar/LunarCalendarWidget.h"
#include "tests/test_orglife_fixture.h"

#include <QScopeGuard>

#include <QAction>
#include <QListWidget>
#include <QMenu>

using namespace md;
using namespace md::orglife;
using namespace orglife_test;

namespace {

// Inserts one row straight through the fixture's connection, so a test can store numbers and 日期
// texts of its own choosing, zero-padded ones included, without going through the editor. The
// result of the statement is returned for the caller to put in a QVERIFY.
bool entry(Fixture& f, const QString& number, const QString& day, const char* content = "内容",
           const char* start = "9:00", const char* end = "10:00") {
    // The five bound values follow the order of the column list. The C strings hold UTF-8, so they
    // are converted explicitly.
    return f.c().execute(QStringLiteral("insert into 日程表 (编号, 日期, 起始时间, 截止时间, 日程内容) values (?, ?, ?, ?, ?)"),
                         {number, day, QString::fromUtf8(start), QString::fromUtf8(end), QString::fromUtf8(content)});
}

// The texts come back from top to bottom, so a comparison checks the order of the list as well as
// its content.
QStringList items(ScheduleWindow& w) {
    auto* list = child<QListWidget>(&w, "列表框_日程列表");
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Looked up by object name at each call, so tests hold no pointer to the widget themselves.
lunar::LunarCalendarWidget* calendar(ScheduleWindow& w) { return child<lunar::LunarCalendarWidget>(&w, "农历月历1"); }

// Adds an entry through the calendar's menu and the editor; `act` fills the editor first.
void add_through_menu(ScheduleWindow& w, const std::function<void(ScheduleEntryEditWindow*)>& act) {
    // The lambda below runs only if an editor appears. Without this flag a menu action that opened
    // nothing would pass unnoticed.
    bool ran = false;
    // Registered before the action is triggered, because the editor opens during trigger() and the
    // test is blocked or past it afterwards.
    test::when_shown<ScheduleEntryEditWindow>([&](ScheduleEntryEditWindow* e) {
        // A failed QCOMPARE or QVERIFY returns early from the function it stands in. The guard
        // closes the editor however this lambda is left.
        const auto closer = qScopeGuard([e] { e->close(); });
        ran = true;
        act(e);
        // `act` is allowed to close the editor itself; 保存 is clicked only while the window is
        // still on screen.
        if (e->isVisible()) click(e, "按钮_保存");
    });
    // The handler is called directly, with the selected date, so the new entry goes to the day the
    // test chose last with setSelectedDate.
    w.on_calendar_right_click(calendar(w)->selected_date(), QPoint(10, 10));
    QVERIFY(w.add_action()->isVisible());
    QVERIFY(!w.modify_action()->isVisible());
    w.add_action()->trigger();
    // Checked after trigger() has returned: the editor must have been shown by then.
    QVERIFY(ran);
}

}  // namespace

// Each test slot has a _data partner and runs once for each of its rows.
// day_key_matches_description needs no database; the other tests open a Fixture on the backend
// named in the row.
class OrgLifeScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void day_key_matches_description_data();
    void day_key_matches_description();
    void numbers_by_day_data();
    void numbers_by_day();
    void days_and_menus_data() { test::add_backend_rows(); }
    void days_and_menus();
    void editor_saves_data() { test::add_backend_rows(); }
    void editor_saves();
    void reminders_data() { test::add_backend_rows(); }
    void reminders();
    void stored_hours_data();
    void stored_hours();
};

// Keys carry month and day without leading zeros, so 5 January 2016 is "2016-1-5". The rows cover
// month ends, a leap day and both ends of the calendar's range.
void OrgLifeScheduleTest::day_key_matches_description_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("key");
    QTest::newRow("first lunar day") << QDate(1900, 1, 31) << "1900-1-31";
    QTest::newRow("a January day") << QDate(2016, 1, 5) << "2016-1-5";
    QTest::newRow("end of February, leap year") << QDate(2016, 2, 29) << "2016-2-29";
    QTest::newRow("end of February") << QDate(2017, 2, 28) << "2017-2-28";
    QTest::newRow("end of a month") << QDate(2016, 4, 30) << "2016-4-30";
    QTest::newRow("end of a year") << QDate(2016, 12, 31) << "2016-12-31";
    QTest::newRow("last lunar day") << QDate(2100, 12, 31) << "2100-12-31";
}

void OrgLifeScheduleTest::day_key_matches_description() {
    QFETCH(QDate, day);
    QFETCH(QString, key);
    QCOMPARE(schedule_day_key(day), key);
    // The second blank-separated part of the calendar's description must equal the key. value(1)
    // yields an empty string when that part is missing, which fails the comparison instead of
    // reading out of range.
    QCOMPARE(lunar::LunarCalendarWidget::day_description(day).split(QLatin1Char(' ')).value(1), key);
}

// A number is the day as yyyyMMdd followed by a sequence of at least two digits: 20160105 and 01
// give 2016010501.
void OrgLifeScheduleTest::numbers_by_day_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QStringList>("stored");   // numbers of 2016-1-5
    QTest::addColumn<QString>("stored_day");   // the 日期 they were stored with
    QTest::addColumn<QString>("expected");
    const QString key = QStringLiteral("2016-1-5");
    for (const QString& b : test::backends()) {
        QTest::newRow(qPrintable(b + QStringLiteral(": first"))) << b << QStringList{} << key << "2016010501";
        QTest::newRow(qPrintable(b + QStringLiteral(": third"))) << b << QStringList{"2016010501", "2016010502"} << key << "2016010503";
        // The greater number is stored first. The next one is the greatest plus one, 08, not the
        // row count plus one, 03, and not the free 01.
        QTest::newRow(qPrintable(b + QStringLiteral(": after 07"))) << b << QStringList{"2016010507", "2016010503"} << key << "2016010508";
        // The sequence is not cut at two digits: 99 is followed by 100, which makes the number
        // eleven characters long.
        QTest::newRow(qPrintable(b + QStringLiteral(": after 99"))) << b << QStringList{"2016010599", "2016010598"} << key << "20160105100";
        // As text "20160105100" sorts before "2016010599". Taking the last by text would give 99
        // again and propose the used 100; by value the result is 101.
        QTest::newRow(qPrintable(b + QStringLiteral(": after 100"))) << b << QStringList{"20160105100", "2016010599"} << key << "20160105101";
        // The number belongs to the day whatever its 日期 text says.
        QTest::newRow(qPrintable(b + QStringLiteral(": zero-padded day"))) << b << QStringList{"2016010501", "2016010502"} << "2016-01-05" << "2016010503";
    }
}

void OrgLifeScheduleTest::numbers_by_day() {
    QFETCH(QString, backend);
    QFETCH(QStringList, stored);
    QFETCH(QString, stored_day);
    QFETCH(QString, expected);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    for (const QString& n : stored) QVERIFY(entry(f, n, stored_day));
    // Other days hold greater numbers.
    QVERIFY(entry(f, QStringLiteral("2016010609"), QStringLiteral("2016-1-6")));
    // The neighbouring days end in 88 and 09. If the search for the greatest number were not
    // limited to the day, 2016010609 would win and the proposal would belong to 6 January.
    QVERIFY(entry(f, QStringLiteral("2016010488"), QStringLiteral("2016-1-4")));
    // With 1 and no number the editor proposes a number itself. stored_hours passes 0 and an
    // existing number to open a stored entry.
    ScheduleEntryEditWindow e(1, QStringLiteral("2016-1-5"), QString());
    QCOMPARE(text_of(&e, "编辑框_编号"), expected);
    QCOMPARE(text_of(&e, "编辑框_日期"), QStringLiteral("2016-1-5"));
    // Another workstation stores the proposed number first: the save takes the next.
    auto other = f.other();
    QVERIFY(other);
    QVERIFY(other->execute(QStringLiteral("insert into 日程表 (编号, 日期) values (?, '2016-1-5')"), {expected}));
    click(&e, "按钮_保存");
    // The clash of numbers is settled without telling the user anything.
    QCOMPARE(f.harness.message_texts(), QStringList());
    // The stored rows, the other workstation's row and the saved one are counted; the pattern
    // leaves out the two neighbouring days. In the ": third" row that is 2 + 2 = 4.
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from 日程表 where 编号 like '20160105%'")).toInt(), stored.size() + 2);
    // The box must follow the number really stored, since the proposal shown before now belongs to
    // the other row.
    QVERIFY(text_of(&e, "编辑框_编号") != expected);
}

void OrgLifeScheduleTest::days_and_menus() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    // The window opens on the current day, so the entries are laid out around the clock's date and
    // not around a fixed one.
    const QDate today = QDate::currentDate(), tomorrow = today.addDays(1);
    const QString t = schedule_day_key(today), n = schedule_day_key(tomorrow);
    // Two forms of the same day are in play: t and n are unpadded keys for 日期, p and q are padded
    // beginnings of numbers. 5 January 2016 gives "2016-1-5" and "20160105".
    const QString p = today.toString(QStringLiteral("yyyyMMdd")), q = tomorrow.toString(QStringLiteral("yyyyMMdd"));
    // Stored as 10, 02, 100, so the order 02, 10, 100 expected below cannot come from the order of
    // insertion.
    QVERIFY(entry(f, p + QStringLiteral("10"), t, "十"));
    QVERIFY(entry(f, p + QStringLiteral("02"), t, "二", "14:30", "15:00"));
    QVERIFY(entry(f, p + QStringLiteral("100"), t, "一百"));
    QVERIFY(entry(f, q + QStringLiteral("01"), n, "明天"));
    // A zero-padded 日期 is another day's key.
    QVERIFY(entry(f, q + QStringLiteral("02"), tomorrow.toString(QStringLiteral("yyyy-MM-dd")), "补零"));
    ScheduleWindow w;
    w.show();
    QCOMPARE(w.day_key(), t);
    QCOMPARE(items(w), (QStringList{p + "02", p + "10", p + "100"}));
    // The first item is selected on loading and its values fill the boxes. Entry 02 begins at
    // 14:30 and still precedes 10, which begins at 9:00: the number decides the order, not the
    // time.
    QCOMPARE(w.selected_number(), p + QStringLiteral("02"));
    QCOMPARE(text_of(&w, "编辑框_起始时间"), QStringLiteral("14:30"));
    QCOMPARE(text_of(&w, "超级编辑框_日程内容"), QStringLiteral("二"));
    child<QListWidget>(&w, "列表框_日程列表")->setCurrentRow(2);
    QCOMPARE(text_of(&w, "超级编辑框_日程内容"), QStringLiteral("一百"));
    // The list's menu offers 修改日程 with items, the calendar's never.
    auto* list = child<QListWidget>(&w, "列表框_日程列表");
    // Item views receive mouse events on their viewport, so the release goes there and not to the
    // list widget.
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(w.menu()->isVisible());
    QVERIFY(w.modify_action()->isVisible());
    w.menu()->hide();
    // Today has entries, and still the calendar's menu must leave out 修改日程. What it offers depends
    // on where it was opened, not only on the day.
    w.on_calendar_right_click(today, QPoint(5, 5));
    QVERIFY(!w.modify_action()->isVisible());
    w.menu()->hide();
    // Tomorrow: its own entry only.
    calendar(w)->setSelectedDate(tomorrow);
    QCOMPARE(w.day_key(), n);
    QCOMPARE(items(w), QStringList{q + "01"});
    // A day without entries: nothing listed, nothing shown, no 修改日程.
    calendar(w)->setSelectedDate(today.addDays(5));
    // No entry was stored five days ahead. The boxes must be emptied too, or they would go on
    // showing the entry of the day before.
    QCOMPARE(items(w), QStringList());
    QCOMPARE(text_of(&w, "编辑框_起始时间"), QString());
    QCOMPARE(text_of(&w, "超级编辑框_日程内容"), QString());
    w.on_list_right_released(QPoint(5, 5));
    QVERIFY(w.add_action()->isVisible());
    QVERIFY(!w.modify_action()->isVisible());
    w.menu()->hide();
}

// Three editor sessions on one entry: it is added, then modified, then saved after its row has
// been deleted. Each session relies on the rows the one before left.
void OrgLifeScheduleTest::editor_saves() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    ScheduleWindow w;
    w.show();
    const QString p = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    add_through_menu(w, [&](ScheduleEntryEditWindow* e) {
        QCOMPARE(child<QComboBox>(e, "组合框_开始时点")->currentText(), QStringLiteral("9"));
        QCOMPARE(child<QComboBox>(e, "组合框_截止时点")->currentText(), QStringLiteral("10"));
        QCOMPARE(child<QComboBox>(e, "组合框_开始分钟")->currentText(), QStringLiteral("00"));
        // Kept as given: 24:60 can be chosen and is stored as chosen.
        choose(e, "组合框_截止时点", QStringLiteral("24"));
        // The two combos are stored as they stand, with no check and no carry: 24 and 60 become
        // "24:60", not a time on the next day.
        choose(e, "组合框_截止分钟", QStringLiteral("60"));
        set_text(e, "超级编辑框_日程内容", QStringLiteral("党课"));
    });
    QCOMPARE(items(w), QStringList{p + "01"});
    QCOMPARE(f.scalar(QStringLiteral("select 截止时间 from 日程表 where 编号 = ?"), {p + "01"}).toString(), QStringLiteral("24:60"));
    // The untouched defaults are stored with an unpadded hour and a two-digit minute.
    QCOMPARE(f.scalar(QStringLiteral("select 起始时间 from 日程表 where 编号 = ?"), {p + "01"}).toString(), QStringLiteral("9:00"));
    // 修改日程 on the list's entry: the stored values in the combos, the change stored.
    bool ran = false;
    test::when_shown<ScheduleEntryEditWindow>([&](ScheduleEntryEditWindow* e) {
        const auto closer = qScopeGuard([e] { e->close(); });
        ran = true;
        QCOMPARE(text_of(e, "编辑框_编号"), p + QStringLiteral("01"));
        // The stored "24:60" is split back into the two combos, so a time outside the clock
        // survives being opened again.
        QCOMPARE(child<QComboBox>(e, "组合框_截止时点")->currentText(), QStringLiteral("24"));
        QCOMPARE(child<QComboBox>(e, "组合框_截止分钟")->currentText(), QStringLiteral("60"));
        choose(e, "组合框_开始时点", QStringLiteral("14"));
        choose(e, "组合框_开始分钟", QStringLiteral("30"));
        click(e, "按钮_保存");
    });
    w.on_list_right_released(QPoint(5, 5));
    w.modify_action()->trigger();
    QVERIFY(ran);
    QCOMPARE(f.scalar(QStringLiteral("select 起始时间 from 日程表 where 编号 = ?"), {p + "01"}).toString(), QStringLiteral("14:30"));
    // Still one row: 修改日程 updated the entry and did not add a second one.
    QCOMPARE(f.count("日程表"), 1);
    // An entry gone meanwhile: the failure is said and the editor stays open with its values.
    ran = false;
    test::when_shown<ScheduleEntryEditWindow>([&](ScheduleEntryEditWindow* e) {
        const auto closer = qScopeGuard([e] { e->close(); });
        ran = true;
        // The row goes while the editor is open. An update that matches no row is no SQL error, so
        // the failure has to be noticed without an error from the database.
        QVERIFY(f.c().execute(QStringLiteral("delete from 日程表")));
        set_text(e, "超级编辑框_日程内容", QStringLiteral("晚到"));
        click(e, "按钮_保存");
        QCOMPARE(f.harness.last_message(), QStringLiteral("保存数据失败！"));
        QVERIFY(e->isVisible());
        QCOMPARE(text_of(e, "超级编辑框_日程内容"), QStringLiteral("晚到"));
        e->close();
    });
    w.on_list_right_released(QPoint(5, 5));
    w.modify_action()->trigger();
    QVERIFY(ran);
    // Although nothing was saved, the list no longer shows the deleted entry once the editor is
    // closed.
    QCOMPARE(items(w), QStringList());
}

void OrgLifeScheduleTest::reminders() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    const QDate today = QDate::currentDate();
    ScheduleWindow w;
    w.show();
    add_through_menu(w, [&](ScheduleEntryEditWindow* e) { set_text(e, "超级编辑框_日程内容", QStringLiteral("支部大会")); });
    add_through_menu(w, [&](ScheduleEntryEditWindow* e) {
        choose(e, "组合框_开始时点", QStringLiteral("14"));
        choose(e, "组合框_开始分钟", QStringLiteral("30"));
        choose(e, "组合框_截止时点", QStringLiteral("16"));
        set_text(e, "超级编辑框_日程内容", QStringLiteral("党课"));
    });
    // add_through_menu works on the selected date, so moving the selection is what puts the next
    // entry on tomorrow.
    calendar(w)->setSelectedDate(today.addDays(1));
    add_through_menu(w, [&](ScheduleEntryEditWindow* e) { set_text(e, "超级编辑框_日程内容", QStringLiteral("明天的会")); });
    // This entry must be missing from the reminders, which stop at tomorrow.
    calendar(w)->setSelectedDate(today.addDays(2));
    add_through_menu(w, [&](ScheduleEntryEditWindow* e) { set_text(e, "超级编辑框_日程内容", QStringLiteral("后天")); });

    // Reads the entries of the given day and the next from the database into
    // app().startup.schedule_reminders, which the status bar is then given.
    load_schedule_reminders(today);
    const QString t = schedule_day_key(today), n = schedule_day_key(today.addDays(1));
    // A line is the day's key, the hours, a position in brackets and the content. The position
    // starts again at 1 for each day.
    const QStringList expected{t + QStringLiteral(" 9:00至10:00(1)：支部大会"), t + QStringLiteral(" 14:30至16:00(2)：党课"),
                               n + QStringLiteral(" 9:00至10:00(1)：明天的会")};
    QCOMPARE(app().startup.schedule_reminders, expected);
    int index = 0;
    // `index` is passed by reference and moved on by the call. The first call shows entry 0, and
    // the second, given the same variable, shows entry 1.
    const auto parts = status_bar_parts(QStringLiteral("admin"), QString(), QString(), app().startup.schedule_reminders, index);
    QCOMPARE(parts.last().text, QStringLiteral("日程提醒：") + expected.first());
    const auto next = status_bar_parts(QStringLiteral("admin"), QString(), QString(), app().startup.schedule_reminders, index);
    QCOMPARE(next.last().text, QStringLiteral("日程提醒：") + expected.at(1));
}

// The expected columns hold the combos' own form, an unpadded hour and a two-digit minute: "08:30"
// shows as 8 and 30, "14:5" as 14 and 05.
void OrgLifeScheduleTest::stored_hours_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    for (const QString& b : test::backends()) {
        auto row = [&](const char* tag, const char* stored, const char* hour, const char* minute) {
            QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(tag))) << b << QString::fromUtf8(stored) << QString::fromUtf8(hour)
                                                                                << QString::fromUtf8(minute);
        };
        row("padded hour", "08:30", "8", "30");
        row("plain hour", "8:30", "8", "30");
        row("plain minute", "14:5", "14", "05");
    }
}

// The hour and minute combos take no typed text: a stored time shows its own numbers in either
// form, and saving unchanged keeps them.
void OrgLifeScheduleTest::stored_hours() {
    QFETCH(QString, backend);
    QFETCH(QString, stored);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    // The temporary byte array lives until the end of this full expression, so the pointer stays
    // valid for the whole call to entry().
    QVERIFY(entry(f, QStringLiteral("2016010501"), QStringLiteral("2016-1-5"), "内容", stored.toUtf8().constData()));
    ScheduleEntryEditWindow e(0, QStringLiteral("2016-1-5"), QStringLiteral("2016010501"));
    QCOMPARE(child<QComboBox>(&e, "组合框_开始时点")->currentText(), hour);
    QCOMPARE(child<QComboBox>(&e, "组合框_开始分钟")->currentText(), minute);
    click(&e, "按钮_保存");
    // The time is the same but is written back in the combos' form: "08:30" becomes "8:30" and
    // "14:5" becomes "14:05".
    QCOMPARE(f.scalar(QStringLiteral("select 起始时间 from 日程表 where 编号 = '2016010501'")).toString(), hour + QLatin1Char(':') + minute);
}

QTEST_MAIN(OrgLifeScheduleTest)
#include "test_orglife_schedule.moc"
