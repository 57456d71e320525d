// The main shell: layout arithmetic, status bar and reminder rotation, lunar date text, the
// menu skeleton and the rights tests of its entries.
#include "core/AboutWindow.h"
#include "core/ActionRegistry.h"
#include "core/AppState.h"
#include "core/Startup.h"
#include "core/MainShellWindow.h"
#include "core/ShellPictures.h"
#include "core/StatusBarInfo.h"
#include "core/StatusBarTextWindow.h"
#include "core/UnitSettingsWindow.h"
#include "platform/ini/Ini.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Modal.h"
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace md;
using md::test::child;

// Drives the main shell in-process: layout, status bar, lunar date text and menus are compared
// with fixed values, and menu items and picture buttons are triggered as a user would. The tests
// share the global app() state; init() resets its user and startup parts before every test
// function and data row, and a test then sets what it needs, often after building the shell. Entry
// tests go from a click through the rights test to a named action, which record_actions() replaces
// with a recorder. The two metatype declarations let lists of points and sizes travel through the
// QTest data tables as QVariants.
Q_DECLARE_METATYPE(QList<QPoint>)
Q_DECLARE_METATYPE(QList<QSize>)

namespace {

// Rights that are not listed stay as a new LoggedInUser has them. The refusal cases below depend
// on these being off, so a right that became on by default would break them.
LoggedInUser user_with(const QString& name, std::initializer_list<RightIndex> rights) {
    LoggedInUser u;
    u.current_user_name = name;
    for (RightIndex r : rights) u.rights[r] = true;
    return u;
}

// Resets the user and the startup settings, nothing else in app(). A test that sets
// shared_connection or shared_recordset has to see to it that they are cleared again.
void reset_state() {
    app().user = LoggedInUser{};
    app().startup = StartupSettings{};
}

// The named actions the shell's entries run, each recording that it ran instead of opening a
// window.
QStringList& ran_actions() {
    // The list is a function static, so the recorders, which stay registered for the whole run,
    // and the tests all work on the same object.
    static QStringList ran;
    return ran;
}
// Call this before triggering an entry. The QVERIFY inside returns from this helper alone: a
// failed registration marks the test as failed, but the calling test goes on.
void record_actions() {
    // A name is filled once, so the recorders are registered by the first call only.
    static const bool registered = [] {
        for (const char* id : {"open_member_list", "open_dues_statistics", "open_finance_ledger", "open_org_life",
                               "import_from_excel"}) {
            const QString name = QString::fromLatin1(id);
            // The lambda keeps its own copy of the name because it is called long after the loop
            // has moved on. One refused registration makes the static false, so later calls fail
            // too.
            if (!actions::register_action(name, [name](QWidget*) { ran_actions() << name; })) return false;
        }
        return true;
    }();
    QVERIFY(registered);
    // Cleared on each call, so a test does not see actions run by the test before it.
    ran_actions().clear();
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this slot by its name, before each test function and again before each row of a
    // data-driven one.
    void init() { reset_state(); }

    void button_positions_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<QList<QPoint>>("expected");
        // With this size the first row works out as 820 / 5 = 164 and 164 - 75 = 89 for x. The y
        // values of all four rows fit a common centre line at half the height less 60: 700 / 2 -
        // 60 = 290, and 290 - 88 = 202.
        const QSize b(150, 176);
        // 820 wide: centres at 164, 328, 492, 656.
        QTest::newRow("820x700") << 820 << 700 << QList<QSize>{b, b, b, b}
                                 << QList<QPoint>{{89, 202}, {253, 202}, {417, 202}, {581, 202}};
        // Fractions are cut: W/5 = 200.2, half a width 75.5, f = floor(435.75).
        const QSize odd(151, 101);
        // The third button shows that the cut comes last: 3 * 200.2 - 75.5 = 525.1 gives 525,
        // while cutting the centre to 600 first would give 524.
        QTest::newRow("odd sizes") << 1001 << 601 << QList<QSize>{odd, odd, odd, odd}
                                   << QList<QPoint>{{124, 190}, {324, 190}, {525, 190}, {725, 190}};
        // Each button is centred by its own size.
        QTest::newRow("mixed sizes") << 1000 << 500 << QList<QSize>{{100, 100}, {200, 50}, {50, 200}, {10, 10}}
                                     << QList<QPoint>{{150, 140}, {300, 165}, {575, 90}, {795, 185}};
        // Negative values are cut toward zero, not floored.
        QTest::newRow("tiny window") << 100 << 40 << QList<QSize>{{151, 177}, {151, 177}, {151, 177}, {151, 177}}
                                     << QList<QPoint>{{-55, -128}, {-35, -128}, {-15, -128}, {4, -128}};
    }
    void button_positions() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QList<QSize>, sizes);
        QFETCH(QList<QPoint>, expected);
        QCOMPARE(picture_button_positions(w, h, sizes), expected);
    }

    void shell_places_buttons_left_to_right_1_4_2_3() {
        MainShellWindow shell;
        shell.resize(820, 640);
        // Called by hand because Qt holds back the resize event of a hidden widget until it is
        // shown. The second half of the test covers the path through the event.
        shell.layout_main_window();
        // The order on screen differs from the numbers in the object names, so code that looks a
        // button up by name must not take the number for its place.
        const char* order[] = {"图形按钮1", "图形按钮4", "图形按钮2", "图形按钮3"};
        const int centres[] = {164, 328, 492, 656};
        for (int i = 0; i < 4; ++i) {
            auto* b = child<QAbstractButton>(&shell, order[i]);
            QVERIFY(b);
            // The centres are whole because 820 is divisible by 5. The button widths have to be
            // even as well: under the cutting rule a width of 151 gives x = 88, and 88 + 75 is
            // 163, not 164.
            QCOMPARE(b->x() + b->width() / 2, centres[i]);
            QCOMPARE(b->y(), child<QAbstractButton>(&shell, "图形按钮1")->y());
        }
        // Resizing the shown window lays it out again.
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        shell.resize(1000, 640);
        // Retried because the resize may reach the window after resize() has returned. The last of
        // the four centres is 4 * 1000 / 5 = 800.
        QTRY_COMPARE(child<QAbstractButton>(&shell, "图形按钮3")->x() +
                     child<QAbstractButton>(&shell, "图形按钮3")->width() / 2,
                 800);
        auto* title = child<QLabel>(&shell, "透明标签1");
        auto* subtitle = child<QLabel>(&shell, "透明标签2");
        QCOMPARE(title->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(title->width(), 1000);
        // The two headings are stacked without a gap: the second starts where the first ends, so a
        // change in the title's height has to move the subtitle too.
        QCOMPARE(subtitle->y(), title->height());
    }

    void status_parts_data() {
        QTest::addColumn<QStringList>("reminders");
        QTest::addColumn<QStringList>("shown");   // reminder part of successive refreshes
        // The three empty strings are there to cause three refreshes; their text is not compared,
        // since without reminders there is no fourth part.
        QTest::newRow("none") << QStringList{} << QStringList{QString(), QString(), QString()};
        QTest::newRow("one") << QStringList{"甲"} << QStringList{"甲", "甲", "甲"};
        QTest::newRow("three") << QStringList{"甲", "乙", "丙"} << QStringList{"甲", "乙", "丙", "甲", "乙"};
    }
    void status_parts() {
        QFETCH(QStringList, reminders);
        QFETCH(QStringList, shown);
        // One index lives through all refreshes of a row. status_bar_parts() takes the reminder at
        // that index and moves it on, wrapping at the end: with three reminders the fourth call
        // shows the first one again.
        int index = 0;
        for (const QString& expect : shown) {
            const QList<StatusBarPart> parts =
                status_bar_parts(QStringLiteral("张三"), QStringLiteral("二零一六年一月五日"),
                                 QStringLiteral("欢迎"), reminders, index);
            QCOMPARE(parts.size(), reminders.isEmpty() ? 3 : 4);
            QCOMPARE(parts[0].text, QStringLiteral("  当前用户：张三"));
            QCOMPARE(parts[0].width, 150);
            QCOMPARE(parts[1].text, QStringLiteral("农历日期：二零一六年一月五日"));
            QCOMPARE(parts[1].width, 250);
            QCOMPARE(parts[2].text, QStringLiteral("欢迎"));
            QCOMPARE(parts[2].width, 400);
            if (reminders.isEmpty()) {
                // With no reminders the index must stay where it is, so the rotation does not run
                // on while there is nothing to show.
                QCOMPARE(index, 0);
            } else {
                QCOMPARE(parts[3].text, QStringLiteral("日程提醒：") + expect);
                QCOMPARE(parts[3].width, 0);
                QCOMPARE(parts[3].tip, QStringLiteral("近两日日程安排"));
            }
        }
    }

    void shell_status_bar_rotates() {
        MainShellWindow shell;
        // Set after the shell is built, which shows that refresh_status_bar() reads app() at the
        // time of the call. It also keeps the rotation at its start: a refresh made while there
        // are no reminders leaves the index alone.
        app().user.current_user_name = QStringLiteral("admin");
        app().startup.custom_status_text = QStringLiteral("自定义内容");
        app().startup.schedule_reminders = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
        QStringList last;
        for (const char* expect : {"一", "二", "三", "一"}) {
            shell.refresh_status_bar();
            last = shell.status_texts();
            QCOMPARE(last.size(), 4);
            QCOMPARE(last.last(), QStringLiteral("日程提醒：") + QString::fromUtf8(expect));
        }
        QCOMPARE(last[0], QStringLiteral("  当前用户：admin"));
        QVERIFY(last[1].startsWith(QStringLiteral("农历日期：")));
        // Compares with the same function the data rows of lunar_text() check against fixed dates,
        // so here it is the wiring to today's date that is tested.
        QCOMPARE(last[1], QStringLiteral("农历日期：") + lunar_date_text(QDate::currentDate()));
        QCOMPARE(last[2], QStringLiteral("自定义内容"));
        // The parts are rebuilt, never added to.
        QCOMPARE(shell.statusBar()->findChildren<QLabel*>().size(), 4);
        // The timer refreshes every 30 seconds.
        auto* timer = shell.findChild<QTimer*>(QStringLiteral("时钟1"));
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 30000);
        // The handler is called directly to avoid a 30 second wait. The loop above ended on the
        // first reminder for the second time, so the next one is the second.
        shell.on_status_timer();
        QCOMPARE(shell.status_texts().last(), QStringLiteral("日程提醒：二"));

        app().startup.schedule_reminders.clear();
        const int before = shell.reminder_rotation_index();
        shell.refresh_status_bar();
        QCOMPARE(shell.status_texts().size(), 3);
        // Emptying the list removes the fourth part but leaves the rotation index as it was, the
        // same rule status_parts() checks on the plain function.
        QCOMPARE(shell.reminder_rotation_index(), before);
    }

    // Year digits are read one by one, month and day as numbers. The lunar year changes at the
    // lunar new year, so 5 January 2016 still belongs to 2015, and 8 February 2016 is the first
    // day of 2016.
    void lunar_text_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("new year 2016") << QDate(2016, 2, 8) << "二零一六年一月一日";
        QTest::newRow("2016-1-5") << QDate(2016, 1, 5) << "二零一五年十一月二十六日";
        QTest::newRow("day 10") << QDate(2016, 2, 17) << "二零一六年一月十日";
        QTest::newRow("day 20") << QDate(2016, 2, 27) << "二零一六年一月二十日";
        QTest::newRow("day 30, month 12") << QDate(2024, 2, 9) << "二零二三年十二月三十日";
        // A leap month reads like the ordinary month of its number.
        QTest::newRow("leap month") << QDate(2017, 7, 23) << "二零一七年六月一日";
        QTest::newRow("leap month, day 10") << QDate(2017, 8, 1) << "二零一七年六月十日";
        QTest::newRow("ordinary month before the leap") << QDate(2017, 7, 22) << "二零一七年六月二十九日";
        // A day ahead of the calendar table's range gives an empty text, not an error or a nearby
        // date.
        QTest::newRow("before the table") << QDate(1900, 1, 30) << "";
    }
    void lunar_text() {
        QFETCH(QDate, day);
        QFETCH(QString, text);
        QCOMPARE(lunar_date_text(day), text);
    }

    // Checks the numerals apart from the calendar conversion. The values sit where the wording
    // changes: 9 is a single numeral, 10 is 十 alone, 11 and 19 put 十 in front, 20 is 二十 without a
    // trailing digit, and 21 adds one.
    void lunar_numerals_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("month 10") << 10 << 5 << "二零一六年十月五日";
        QTest::newRow("day 9") << 1 << 9 << "二零一六年一月九日";
        QTest::newRow("month 10, day 10") << 10 << 10 << "二零一六年十月十日";
        QTest::newRow("day 20") << 3 << 20 << "二零一六年三月二十日";
        QTest::newRow("month 11, day 11") << 11 << 11 << "二零一六年十一月十一日";
        QTest::newRow("day 19") << 1 << 19 << "二零一六年一月十九日";
        QTest::newRow("day 21") << 1 << 21 << "二零一六年一月二十一日";
        QTest::newRow("day 29") << 1 << 29 << "二零一六年一月二十九日";
        QTest::newRow("day 30") << 12 << 30 << "二零一六年十二月三十日";
    }
    void lunar_numerals() {
        QFETCH(int, month);
        QFETCH(int, day);
        lunar::LunarDate d;
        // The date is filled in by hand, so the flag has to be set too; no conversion has run that
        // would set it.
        d.valid = true;
        d.year = 2016;
        d.month = month;
        d.day = day;
        QTEST(lunar_date_text(d), "text");
        // A character that is not a digit comes back unchanged, so a caller can pass a text
        // through one character at a time.
        QCOMPARE(digit_numeral(QStringLiteral("x")), QStringLiteral("x"));
        QCOMPARE(digit_numeral(QStringLiteral("7")), QStringLiteral("七"));
    }

    void title_and_version() {
        MainShellWindow shell;
        QCOMPARE(shell.windowTitle(), QStringLiteral("澜帆"));
        app().startup.user_unit_name = QStringLiteral("某某党委");
        // The free function is given no window, yet this shell's label changes: it finds the live
        // shell itself. The window title checked above does not contain the unit name; the heading
        // does.
        refresh_title_label();
        QCOMPARE(child<QLabel>(&shell, "透明标签1")->text(), QStringLiteral("某某党委澜岳"));
        QCOMPARE(child<QLabel>(&shell, "透明标签2")->text(), QStringLiteral("(版本号：V3.73)"));
    }

    // Fixes the wording and order of all four menus. Separators are skipped in the comparison, so
    // they can be moved without touching the expected lists.
    void menu_skeleton() {
        MainShellWindow shell;
        const QList<QPair<QString, QStringList>> expected = {
            {"系统功能", {"数据备份", "数据导入恢复", "从EXCEL导入数据", "系统初始化", "登录密码修改", "重新连接数据库",
                          "压缩数据库", "退出系统"}},
            {"系统设置", {"用户管理", "用户单位设置", "组织机构管理", "档案所在选项设置", "状态栏设置", "票据模式类型设置",
                          "票据基础信息设置", "党费复核流程设置", "党员当前身份设置", "党员类别设置"}},
            {"附加功能", {"财务管理", "文档管理", "专题教育管理", "日程管理", "活动管理"}},
            {"系统帮助", {"关于软件", "帮助文档"}},
        };
        const QList<QAction*> tops = shell.menuBar()->actions();
        // The count is compared first because a mismatch leaves the test here; the loop below can
        // then index expected by the position of the menu.
        QCOMPARE(tops.size(), expected.size());
        for (int i = 0; i < tops.size(); ++i) {
            QCOMPARE(tops[i]->text(), expected[i].first);
            QStringList items;
            for (QAction* a : tops[i]->menu()->actions())
                if (!a->isSeparator()) {
                    items << a->text();
                    // Object name and caption must stay equal: the other tests in this class find
                    // menu entries with findChild() by their caption.
                    QCOMPARE(a->objectName(), a->text());
                }
            QCOMPARE(items, expected[i].second);
        }
    }

    // Every entry with a test of its own: who is let through and what the others are told.
    void entry_rights_data() {
        QTest::addColumn<QString>("entry");      // a picture button or a menu item
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("refusal");
        // Tells whether the global administrator right stands in for the entry's own right. It
        // does for the Excel import and not for the three picture buttons or the finance entry.
        QTest::addColumn<bool>("global_passes");
        QTest::addColumn<QString>("action");     // what an allowed entry runs
        QTest::newRow("button 1") << "图形按钮1" << int(right_member_management)
                                  << "你不具备党员信息管理权，请联系管理员授权！" << false << "open_member_list";
        QTest::newRow("button 2") << "图形按钮2" << int(right_dues_standard)
                                  << "你不具备收费管理权，请联系管理员授权！" << false << "open_dues_statistics";
        QTest::newRow("button 3") << "图形按钮3" << int(right_finance)
                                  << "你不具党建财务管理权，请联系管理员授权！" << false << "open_finance_ledger";
        // The same ledger from the menu gets the same test as picture button 3.
        QTest::newRow("menu finance") << "财务管理" << int(right_finance)
                                      << "你不具党建财务管理权，请联系管理员授权！" << false << "open_finance_ledger";
        QTest::newRow("menu excel import") << "从EXCEL导入数据" << int(right_member_import)
                                           << "你不具备党员信息导入的权限，请联系管理员授权！" << true << "import_from_excel";
    }
    void entry_rights() {
        QFETCH(QString, entry);
        QFETCH(int, right);
        QFETCH(QString, refusal);
        QFETCH(bool, global_passes);
        QFETCH(QString, action);
        record_actions();
        MainShellWindow shell;
        // Looks the name up among the buttons first and among the actions second, so one table can
        // hold both kinds of entry.
        auto trigger = [&]() {
            if (auto* b = shell.findChild<QAbstractButton*>(entry)) b->click();
            else shell.findChild<QAction*>(entry)->trigger();
        };
        struct Case { LoggedInUser user; bool allowed; };
        // Four users cover the rule: admin passes by name without a single right, a normal user
        // passes with the entry's own right, the global right counts where the row says so, and no
        // right at all is refused.
        const QList<Case> cases = {
            {user_with(QStringLiteral("admin"), {}), true},
            {user_with(QStringLiteral("张三"), {RightIndex(right)}), true},
            {user_with(QStringLiteral("张三"), {right_global_admin}), global_passes},
            {user_with(QStringLiteral("张三"), {}), false},
        };
        for (const Case& c : cases) {
            // A new harness for each case starts with an empty message list, so the comparison
            // below means exactly one message in this case.
            ui::TestHarness h;
            // The user changes while the same shell stays open, so the entries have to test the
            // rights when they are triggered, not when the shell is built.
            app().user = c.user;
            ran_actions().clear();
            trigger();
            if (c.allowed) {
                QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
                // Comparing the whole list also catches an action that runs twice or a second
                // action that runs along with it.
                QCOMPARE(ran_actions(), QStringList{action});
            } else {
                QCOMPARE(h.message_texts(), QStringList{refusal});
                QVERIFY(ran_actions().isEmpty());
            }
        }
    }

    void org_life_is_open_to_everyone() {
        record_actions();
        MainShellWindow shell;
        ui::TestHarness h;
        app().user = user_with(QStringLiteral("张三"), {});
        child<QAbstractButton>(&shell, "图形按钮4")->click();
        QVERIFY(h.messages.isEmpty());
        QCOMPARE(ran_actions(), QStringList{"open_org_life"});
    }

    // Every window shows exactly its caption: no display name for the desktop to append.
    void captions_are_exact() {
        // A display name is set first so that there is something to clear. Qt falls back to the
        // application name while no display name was set, so set_application_names() has to set an
        // empty one explicitly for the next check to hold.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("澜岳"));
        set_application_names();
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString());
        QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("memberdesk"));
        MainShellWindow shell;
        shell.show();
        // windowHandle() is null until the native window exists, so the shell must be shown before
        // its title is read there.
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        QCOMPARE(shell.windowHandle()->title(), QStringLiteral("澜帆"));
    }

    // The shell opens maximized the first time, then at the size it was closed with.
    void opening_size() {
        // Lives for the whole test, since the second shell reads what the first one wrote into
        // this home's ini file.
        test::TestHome home;
        {
            MainShellWindow shell;
            shell.show_at_start();
            QVERIFY(shell.isMaximized());
            // Leaves the maximized state before the geometry is set, so 900 by 640 is the normal
            // size that close() has to store.
            shell.showNormal();
            shell.setGeometry(40, 50, 900, 640);
            QTest::qWait(20);
            shell.close();
        }
        QVERIFY(!ini::read(home.file(QStringLiteral("ini/sys.ini")), QStringLiteral("主窗口"), QStringLiteral("窗口位置")).isEmpty());
        MainShellWindow again;
        again.show_at_start();
        QVERIFY(!again.isMaximized());
        // Compares the size and leaves the position out: the window manager has a say in where a
        // window ends up.
        QCOMPARE(again.size(), QSize(900, 640));
    }

    void unit_settings_is_for_admin_alone() {
        MainShellWindow shell;
        ui::TestHarness h;
        // The user holds the global right and even the right named after the unit settings and is
        // still refused, so this entry goes by the user name and not by the rights.
        app().user = user_with(QStringLiteral("张三"), {right_global_admin, right_unit_settings});
        shell.findChild<QAction*>(QStringLiteral("用户单位设置"))->trigger();
        QCOMPARE(h.message_texts(),
                 QStringList{QStringLiteral("只有admin用户可操作此项，请以admin身份重新登录系统！")});
        shell.findChild<QAction*>(QStringLiteral("用户管理"))->trigger();
        QCOMPARE(h.messages.size(), 2);

        app().user = user_with(QStringLiteral("admin"), {});
        bool shown = false;
        // The hook must be in place before the trigger, because it is what closes the window again
        // while the trigger is being handled.
        test::when_shown<UnitSettingsWindow>([&](UnitSettingsWindow* w) { shown = true; w->reject(); });
        shell.findChild<QAction*>(QStringLiteral("用户单位设置"))->trigger();
        QVERIFY(shown);
        // The count is still 2 from the two refusals above, so admin got the window without a
        // message.
        QCOMPARE(h.messages.size(), 2);
    }

    void shell_hands_over_its_connection() {
        {
            MainShellWindow shell;
            QCOMPARE(MainShellWindow::current(), &shell);
            // app() holds plain pointers to members of the shell. They would dangle after the
            // inner block unless the shell's destructor clears them, which is what the checks
            // after the block look for.
            app().shared_connection = &shell.connection();
            app().shared_recordset = &shell.recordset();
        }
        // Nothing points at the shell's connection once it is gone.
        QVERIFY(!app().shared_connection);
        QVERIFY(!app().shared_recordset);
        QVERIFY(!MainShellWindow::current());
        refresh_status_bar();   // no shell: nothing happens
    }

    // Writes the shell's picture when MD_SHELL_SCREENSHOT names a file.
    void screenshot() {
        const QString out = qEnvironmentVariable("MD_SHELL_SCREENSHOT");
        if (out.isEmpty()) QSKIP("MD_SHELL_SCREENSHOT not set");
        MainShellWindow shell;
        app().user.current_user_name = QStringLiteral("admin");
        app().startup.user_unit_name = QStringLiteral("中共某某县委组织部");
        app().startup.custom_status_text = QStringLiteral("欢迎使用党员信息管理系统");
        app().startup.schedule_reminders = {QStringLiteral("2016-1-5 9:00至11:00(1)：支部委员会会议")};
        // The shell was built before the texts were set, so both refreshes are needed for them to
        // appear in the picture.
        shell.refresh_status_bar();
        shell.refresh_title_label();
        shell.resize(1024, 720);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        QTest::qWait(200);
        QVERIFY(shell.grab().save(out));
        // The smallest size the shell allows, and the settings windows beside it.
        shell.resize(shell.minimumSize());
        QTest::qWait(100);
        // The suffix replaces ".png", so shell.png gives shell-small.png. The variable should name
        // a file with that ending; without it the replacement does nothing and the pictures
        // overwrite each other.
        QVERIFY(shell.grab().save(QString(out).replace(QStringLiteral(".png"), QStringLiteral("-small.png"))));
        // These windows are locals declared after their parent, so they are destroyed before it
        // and the shell does not try to delete them as children.
        UnitSettingsWindow unit(&shell);
        StatusBarTextWindow status(&shell);
        AboutWindow about(&shell);
        const QList<QPair<QWidget*, QString>> windows = {{&unit, "-unit"}, {&status, "-status"}, {&about, "-about"}};
        for (const auto& [w, suffix] : windows) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QVERIFY(w->grab().save(QString(out).replace(QStringLiteral(".png"), suffix + QStringLiteral(".png"))));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ShellTest)
#include "test_shell.moc"
