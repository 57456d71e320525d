// The windows that prepare payments, on both backends through their named controls: the monthly
// dues standard, the prepayments of the chosen members, the review flag, the receipt mode and
// the receipt texts, opened through the launchers' actions.
#include "app/Registration.h"
#include "core/ActionRegistry.h"
#include "core/Startup.h"
#include "dues/DuesPresetWindow.h"
#include "dues/DuesReviewSettingWindow.h"
#include "dues/DuesStandardWindow.h"
#include "dues/ReceiptBaseInfoWindow.h"
#include "dues/ReceiptModeWindow.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include "tests/test_dues_fixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace md;
using md::test::child;

namespace {

// Most tests choose kA and kB and leave kC out as the control. The value of kA is also spelled out
// in the refusal text of the "paid months" row, so the two have to change together.
const QString kA = QStringLiteral("2016010001"), kB = QStringLiteral("2016010002"), kC = QStringLiteral("2016010003");

// A function rather than a constant, so the path is worked out at each use, after the test has
// built its fixture, and not during static initialisation.
QString sysdata() { return run_path(QStringLiteral("ini/sysdata.ini")); }

// Opens the action's window with `act` run inside it; true when the window was closed by itself.
template <class W>
bool run_window(const char* action, std::function<void(W*)> act, QWidget* parent) {
    // Starts as false, so an action that shows no window gives the same answer as a window left
    // open. Tests that expect false therefore also compare messages or values that only a run of
    // `act` can produce.
    bool closed = false;
    // Registered before the action runs, since the window appears inside run_action. `act` and
    // `closed` are captured by reference, so the handler has to finish before this function
    // returns.
    test::when_shown<W>([&](W* w) {
        act(w);
        // Visibility is read straight after `act`, before the helper's own reject(). The other
        // order would report each window as closed. The reject() then ends a window that stayed
        // open, so that run_action can come back.
        closed = !w->isVisible();
        if (!closed) w->reject();
    });
    actions::run_action(QString::fromLatin1(action), parent);
    return closed;
}

// Gives "base/ratio/amount", so 4500 at 1.5 with 67.5 due reads "4500/1.5/67.5" and a member with
// none of the three set reads "//". A failed query gives an empty string, which cannot be mistaken
// for "//".
QString member_values(test::DuesFixture& f, const QString& member) {
    Recordset rs(&f.conn());
    if (!rs.open(QStringLiteral("SELECT 党费计算基数, 党费缴纳比例, 每月应缴党费 FROM 党员信息表 WHERE 党员编号=?"), {member})) return {};
    return rs.text(0) + QLatin1Char('/') + rs.text(1) + QLatin1Char('/') + rs.text(2);
}

QString prepayment(test::DuesFixture& f, const QString& member) {
    Recordset rs(&f.conn());
    if (!rs.open(QStringLiteral("SELECT 起始年月, 截止年月, 缴费月数, 月缴标准, 应缴党费, 缴费状态 FROM 党费预交信息表 WHERE 党员编号=?"), {member}) ||
        rs.record_count() == 0)
        return QStringLiteral("<none>");
    QStringList parts;
    for (int i = 0; i < 6; ++i) parts << rs.text(i);
    return parts.join(QLatin1Char('|'));
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named like it with _data supplies its rows.
// Tests that touch the database or settings build their own fixture in the body, so it is set up
// anew for each row.
class TestDuesPrepare : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test. It has to come first because run_window opens
    // windows by action name.
    void initTestCase() { register_all_windows(); }

    // The amount is base times ratio divided by 100, the ratio being a percentage: 4500 * 1.5 /
    // 100 = 67.5. A base that is not a number gives 0 instead of leaving the field empty.
    void standard_preview_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("amount");
        QTest::newRow("3000 at 0.5") << QStringLiteral("3000") << QStringLiteral("0.5") << QStringLiteral("15");
        QTest::newRow("4500 at 1.5") << QStringLiteral("4500") << QStringLiteral("1.5") << QStringLiteral("67.5");
        QTest::newRow("text") << QStringLiteral("abc") << QStringLiteral("2") << QStringLiteral("0");
    }
    // The window is built directly and not shown, as the preview needs no database. setText()
    // emits textChanged but not textEdited, so a preview hooked to textEdited would fail here.
    void standard_preview() {
        QFETCH(QString, base);
        QFETCH(QString, ratio);
        QFETCH(QString, amount);
        DuesStandardWindow w({kA});
        child<QLineEdit>(&w, "编辑框_计算基数")->setText(base);
        child<QLineEdit>(&w, "编辑框_缴纳比例")->setText(ratio);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_应缴党费")->text(), amount);
        // Overwritable until base or ratio change again.
        child<QLineEdit>(&w, "编辑框_应缴党费")->setText(QStringLiteral("99"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_应缴党费")->text(), QStringLiteral("99"));
        // Only the opening words are compared, so the rest of the explanation can be reworded
        // without touching this test.
        QVERIFY(child<QLabel>(&w, "透明标签1")->text().startsWith(QStringLiteral("党员交纳党费的比例为")));
    }

    // An empty amount means that the test leaves the field alone and the window's computed value
    // is saved. `stored` is what both chosen members must hold afterwards, in the form
    // member_values gives.
    void standard_save_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const QString done = QStringLiteral("所选全部人员 党费缴纳标准设置完成！！");
        // Shared by the rows for zero, text, a negative number and 0.00000005. The last is above
        // zero and still refused, so a plain "greater than 0" test in the window would not be
        // enough.
        const QString refused = QStringLiteral("每月应缴党费应当大于0 ！");
        for (const QString& b : test::backends()) {
            // newRow() returns a reference; the lambda passes on its address so that the rows
            // below can stream into *row(...). The backend in front keeps the row names distinct
            // when the same cases repeat for the next backend.
            auto row = [&](const char* n) { return &QTest::newRow(qPrintable(b + QLatin1Char('/') + QLatin1String(n))); };
            *row("computed") << b << QStringLiteral("4500") << QStringLiteral("1.5") << QString() << done << QStringLiteral("4500/1.5/67.5");
            *row("amount only") << b << QString() << QString() << QStringLiteral("12.5") << done << QStringLiteral("0/0/12.5");
            *row("zero") << b << QString() << QString() << QStringLiteral("0") << refused << QStringLiteral("//");
            *row("text") << b << QString() << QString() << QStringLiteral("abc") << refused << QStringLiteral("//");
            *row("negative") << b << QString() << QString() << QStringLiteral("-5") << refused << QStringLiteral("//");
            *row("below the least") << b << QString() << QString() << QStringLiteral("0.00000005") << refused << QStringLiteral("//");
        }
    }
    // Saves through the real action and checks message, closing, stored values and progress
    // together. A refusal must leave the window open and the members as they were.
    void standard_save() {
        QFETCH(QString, backend);
        QFETCH(QString, base);
        QFETCH(QString, ratio);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        // The members start without base, ratio or amount, so "//" after a refusal proves that not
        // even a 0 was written.
        QVERIFY(f.conn().execute(QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名) VALUES (?, '甲'), (?, '乙'), (?, '丙')"), {kA, kB, kC}));
        // The empty number stands between two real ones: it must be skipped without ending the
        // run, or kB would stay unset.
        app().selected_member_numbers = {kA, QString(), kB};
        // -1 is not a value the bar would show at the end of a run, so a handler that did not run
        // cannot pass for progress.
        int progress = -1;
        const bool closed = run_window<DuesStandardWindow>("open_dues_standard", [&](DuesStandardWindow* w) {
            child<QLineEdit>(w, "编辑框_计算基数")->setText(base);
            child<QLineEdit>(w, "编辑框_缴纳比例")->setText(ratio);
            // Set after base and ratio, because a change to either recomputes the amount and would
            // overwrite what was typed here.
            if (!amount.isEmpty()) child<QLineEdit>(w, "编辑框_应缴党费")->setText(amount);
            child<QPushButton>(w, "按钮_确定")->click();
            // Read inside the handler, while the window is certain to exist; after run_window
            // returns there is no pointer left to ask.
            progress = child<QProgressBar>(w, "进度条1")->value();
        }, &f.parent);
        QCOMPARE(f.harness.message_texts(), QStringList{message});
        // Of the two messages only the success text begins with 所选, so the message also decides
        // whether the window should have closed.
        QCOMPARE(closed, message.startsWith(QStringLiteral("所选")));
        QCOMPARE(member_values(f, kA), stored);
        QCOMPARE(member_values(f, kB), stored);
        QCOMPARE(member_values(f, kC), QStringLiteral("//"));
        // The bar must reach 100 even though one of the three list entries is empty and has
        // nothing to save.
        if (closed) QCOMPARE(progress, 100);
    }

    // One member's row refused by the database: nobody changes and the window says so.
    void standard_all_or_nothing_data() { test::add_backend_rows(); }
    // kB, the later of the two, is the one refused. If kA is written first, that write has to be
    // undone again, which only a transaction around the whole list achieves.
    void standard_all_or_nothing() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        // Different starting amounts, 3 and 4, both unlike the 20 typed below, show that each
        // member keeps their own old value.
        QVERIFY(f.conn().execute(QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名, 每月应缴党费) VALUES (?, '甲', 3), (?, '乙', 4)"), {kA, kB}));
        // Set up after the seed rows are in, so that the refusal meets the window's write and not
        // the test's own insert.
        QVERIFY(f.refuse_rows(QStringLiteral("党员信息表"), QStringLiteral("党员编号"), kB));
        app().selected_member_numbers = {kA, kB};
        const bool closed = run_window<DuesStandardWindow>("open_dues_standard", [&](DuesStandardWindow* w) {
            child<QLineEdit>(w, "编辑框_应缴党费")->setText(QStringLiteral("20"));
            child<QPushButton>(w, "按钮_确定")->click();
        }, &f.parent);
        QVERIFY(!closed);
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("党费缴纳标准设置失败，数据未保存！")});
        QCOMPARE(member_values(f, kA), QStringLiteral("//3"));
        QCOMPARE(member_values(f, kB), QStringLiteral("//4"));
    }

    // Nobody to work on (an empty current member handed over): a message, nothing written.
    void no_members_data() { test::add_backend_rows(); }
    // Covers both windows that work on the chosen members. Whether they close is left open here;
    // what counts is one message from each and unchanged tables.
    void no_members() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.add_member(kA, QStringLiteral("甲"), 10));
        // The list has one entry, and that entry is empty. A check for an empty list alone would
        // let this through.
        app().selected_member_numbers = {QString()};
        run_window<DuesStandardWindow>("open_dues_standard", [&](DuesStandardWindow* w) {
            child<QLineEdit>(w, "编辑框_应缴党费")->setText(QStringLiteral("20"));
            child<QPushButton>(w, "按钮_确定")->click();
        }, &f.parent);
        run_window<DuesPresetWindow>("open_dues_preset", [&](DuesPresetWindow* w) {
            child<QPushButton>(w, "按钮_批量生成党费预交")->click();
        }, &f.parent);
        const QString none = QStringLiteral("当前没有数据被选择，不能操作此项！");
        QCOMPARE(f.harness.message_texts(), (QStringList{none, none}));
        QCOMPARE(f.count(QStringLiteral("党费预交信息表")), 0);
        // The old 10 remains, not the 20 typed into the window.
        QCOMPARE(member_values(f, kA), QStringLiteral("//10"));
    }

    // With the clock at 20 May 2017 the window proposes January up to the current month. Both ends
    // count, so the number of months is 5.
    void preset_opens_on_this_year() {
        test::DuesFixture f(QStringLiteral("sqlite"), QDateTime(QDate(2017, 5, 20), QTime(10, 0)));
        DuesPresetWindow w({kA});
        QCOMPARE(child<QComboBox>(&w, "组合框_起始年")->currentText(), QStringLiteral("2017年"));
        QCOMPARE(child<QComboBox>(&w, "组合框_起始月份")->currentText(), QStringLiteral("1月"));
        QCOMPARE(child<QComboBox>(&w, "组合框_截止年")->currentText(), QStringLiteral("2017年"));
        QCOMPARE(child<QComboBox>(&w, "组合框_截止月份")->currentText(), QStringLiteral("5月"));
        QLineEdit* count = child<QLineEdit>(&w, "编辑框_缴费月数");
        QCOMPARE(count->text(), QStringLiteral("5"));
        QVERIFY(count->isReadOnly());
        auto* years = child<QComboBox>(&w, "组合框_起始年");
        // The list of years reaches from four years before the current one to five years after it:
        // 2013 to 2022 for 2017.
        QCOMPARE(years->itemText(0), QStringLiteral("2013年"));
        QCOMPARE(years->itemText(years->count() - 1), QStringLiteral("2022年"));
        // The count must follow each change of a combo box. January 2017 to February 2018 is 12 +
        // 2 = 14 months; if the month box were ignored it would stay at 17.
        child<QComboBox>(&w, "组合框_截止年")->setCurrentText(QStringLiteral("2018年"));
        child<QComboBox>(&w, "组合框_截止月份")->setCurrentText(QStringLiteral("2月"));
        QCOMPARE(count->text(), QStringLiteral("14"));
    }

    // Months are counted with both ends included: November 2016 to February 2017 is 4, and 4 *
    // 12.5 = 50. September back to March gives -5 and is refused as not above 0. January 2013 to
    // December 2021 gives 108, over the limit of 99.
    void preset_generate_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("start_year");
        QTest::addColumn<QString>("start_month");
        QTest::addColumn<QString>("end_year");
        QTest::addColumn<QString>("end_month");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("row_a");
        QTest::addColumn<QString>("row_b");
        const QString done = QStringLiteral("党费预交表生成完成。");
        // The prepayment that A already has before the window opens, 2 months at 10. Each refusal
        // must leave it in place, while a successful run replaces it.
        const QString kept_a = QStringLiteral("2016年1月|2016年2月|2|10|20|待缴费");
        for (const QString& b : test::backends()) {
            auto row = [&](const char* n) { return &QTest::newRow(qPrintable(b + QLatin1Char('/') + QLatin1String(n))); };
            // B's monthly amount is empty: 0. A has a ledger row of exactly 2016年7月..9月 but no
            // month of it paid: still 待缴费, paid is decided by months.
            *row("generated") << b << QStringLiteral("2016年") << QStringLiteral("7月") << QStringLiteral("2016年") << QStringLiteral("9月") << done
                              << QStringLiteral("2016年7月|2016年9月|3|12.5|37.5|待缴费") << QStringLiteral("2016年7月|2016年9月|3|0|0|待缴费");
            *row("across a year") << b << QStringLiteral("2016年") << QStringLiteral("11月") << QStringLiteral("2017年") << QStringLiteral("2月") << done
                                  << QStringLiteral("2016年11月|2017年2月|4|12.5|50|待缴费") << QStringLiteral("2016年11月|2017年2月|4|0|0|待缴费");
            *row("end before start") << b << QStringLiteral("2016年") << QStringLiteral("9月") << QStringLiteral("2016年") << QStringLiteral("3月")
                                     << QStringLiteral("缴费月数必须大于0") << kept_a << QStringLiteral("<none>");
            *row("more than 99 months") << b << QStringLiteral("2013年") << QStringLiteral("1月") << QStringLiteral("2021年") << QStringLiteral("12月")
                                        << QStringLiteral("缴费时段不能超过99个月，请重新选择起迄年月！") << kept_a << QStringLiteral("<none>");
            // C (not chosen) paid 2017年3月; A paid two months of 2017 under one refusal.
            *row("paid months") << b << QStringLiteral("2016年") << QStringLiteral("12月") << QStringLiteral("2017年") << QStringLiteral("8月")
                                << QStringLiteral("当前预置的时段中部分所选人员已存在缴费记录，具体人员编号为：2016010001。请重新选择人员或改变预交起迄年月。")
                                << kept_a << QStringLiteral("<none>");
        }
    }
    // One set of members and payments serves all the rows; only the chosen period differs.
    // Changing a payment below can therefore move a row from accepted to refused.
    void preset_generate() {
        QFETCH(QString, backend);
        QFETCH(QString, start_year);
        QFETCH(QString, start_month);
        QFETCH(QString, end_year);
        QFETCH(QString, end_month);
        QFETCH(QString, message);
        QFETCH(QString, row_a);
        QFETCH(QString, row_b);
        test::DuesFixture f(backend, QDateTime(QDate(2017, 5, 20), QTime(10, 0)));
        MD_REQUIRE_DB(f);
        QVERIFY(f.add_member(kA, QStringLiteral("甲"), 12.5));
        // Inserted by hand because add_member takes an amount, and B needs the column left empty.
        QVERIFY(f.conn().execute(QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名) VALUES (?, '乙')"), {kB}));
        QVERIFY(f.add_member(kC, QStringLiteral("丙"), 8));
        QVERIFY(f.add_prepayment(kA, QStringLiteral("2016年1月"), QStringLiteral("2016年2月"), 10));
        // Ends in June 2016, the month before the "generated" row starts. A payment that merely
        // adjoins the period must not block it.
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016040001"), kA, QStringLiteral("2016年4月"), QStringLiteral("2016年6月"), 12.5));
        // March and April 2017 lie inside the period of the "paid months" row, December 2016 to
        // August 2017. A is to be named once in the message although two months clash.
        QVERIFY(f.add_payment(QStringLiteral("ZZ2017040001"), kA, QStringLiteral("2017年3月"), QStringLiteral("2017年4月"), 12.5));
        QVERIFY(f.add_payment(QStringLiteral("ZZ2017040002"), kC, QStringLiteral("2017年3月"), QStringLiteral("2017年3月"), 8));
        QVERIFY(f.conn().execute(QStringLiteral("INSERT INTO 收费登记表 (总账编号, 人员编号, 起始年月, 截止年月) VALUES "
                                                "('ZZ2016100001', ?, '2016年7月', '2016年9月')"), {kA}));
        // A chosen number gone from the register meanwhile is written as B is: at a standard of 0.
        const QString gone = QStringLiteral("2016019999");
        app().selected_member_numbers = {kA, kB, gone};
        const bool closed = run_window<DuesPresetWindow>("open_dues_preset", [&](DuesPresetWindow* w) {
            // The boxes are set one at a time and pass through periods nobody asked for: in the
            // row over 99 months, January 2013 to May 2021 is already 101. Exactly one message is
            // expected, so the check belongs to the button and not to the boxes.
            child<QComboBox>(w, "组合框_起始年")->setCurrentText(start_year);
            child<QComboBox>(w, "组合框_起始月份")->setCurrentText(start_month);
            // A year outside the list (the list runs 2013..2022) is refused by the list itself;
            // the years here are inside it.
            child<QComboBox>(w, "组合框_截止年")->setCurrentText(end_year);
            child<QComboBox>(w, "组合框_截止月份")->setCurrentText(end_month);
            child<QPushButton>(w, "按钮_批量生成党费预交")->click();
        }, &f.parent);
        QCOMPARE(f.harness.message_texts(), QStringList{message});
        QCOMPARE(closed, message == QStringLiteral("党费预交表生成完成。"));
        QCOMPARE(prepayment(f, kA), row_a);
        QCOMPARE(prepayment(f, kB), row_b);
        QCOMPARE(prepayment(f, gone), row_b);
        QCOMPARE(prepayment(f, kC), QStringLiteral("<none>"));
    }

    // Generating twice leaves one row per member; a failing write keeps the old prepayments.
    void preset_replaces_all_or_nothing_data() { test::add_backend_rows(); }
    void preset_replaces_all_or_nothing() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend, QDateTime(QDate(2017, 5, 20), QTime(10, 0)));
        MD_REQUIRE_DB(f);
        QVERIFY(f.add_member(kA, QStringLiteral("甲"), 10));
        QVERIFY(f.add_member(kB, QStringLiteral("乙"), 20));
        app().selected_member_numbers = {kA, kB};
        // The second pass finds the rows of the first and has to replace them. Both passes must
        // close the window, which is its sign of success.
        for (int i = 0; i < 2; ++i)
            QVERIFY(run_window<DuesPresetWindow>("open_dues_preset", [](DuesPresetWindow* w) {
                child<QPushButton>(w, "按钮_批量生成党费预交")->click();
            }, &f.parent));
        // Counted over the whole table, because prepayment() looks at one row and would not notice
        // a second one for the same member.
        QCOMPARE(f.count(QStringLiteral("党费预交信息表")), 2);
        QCOMPARE(prepayment(f, kB), QStringLiteral("2017年1月|2017年5月|5|20|100|待缴费"));

        // Drops the two success messages from the loop, so that the comparison below sees only the
        // failure.
        f.harness.clear();
        QVERIFY(f.refuse_rows(QStringLiteral("党费预交信息表"), QStringLiteral("党员编号"), kB));
        const bool closed = run_window<DuesPresetWindow>("open_dues_preset", [](DuesPresetWindow* w) {
            // Starting in March would give 3 months and 30 for kA. That differs from the stored 5
            // and 50, so a half-finished replacement would show.
            child<QComboBox>(w, "组合框_起始月份")->setCurrentText(QStringLiteral("3月"));
            child<QPushButton>(w, "按钮_批量生成党费预交")->click();
        }, &f.parent);
        QVERIFY(!closed);
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("党费预置信息保存失败，数据未保存！")});
        // kA is not the refused member, yet the old row must be back: deleting old rows and
        // writing new ones has to succeed or fail as a whole.
        QCOMPARE(prepayment(f, kA), QStringLiteral("2017年1月|2017年5月|5|10|50|待缴费"));
        QCOMPARE(prepayment(f, kB), QStringLiteral("2017年1月|2017年5月|5|20|100|待缴费"));
    }

    // Follows the flag from memory to the combo box, then to the ini file, and back through the
    // start-up loader.
    void review_flag() {
        test::DuesFixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f);
        app().startup.dues_review_enabled = true;
        QString shown;
        // This window stays open after saving, hence the negation; run_window rejects it
        // afterwards.
        QVERIFY(!run_window<DuesReviewSettingWindow>("open_dues_review_setting", [&](DuesReviewSettingWindow* w) {
            shown = child<QComboBox>(w, "组合框_是否需要复核")->currentText();
            child<QComboBox>(w, "组合框_是否需要复核")->setCurrentText(QStringLiteral("否"));
            child<QPushButton>(w, "按钮_确定")->click();
        }, &f.parent));
        QCOMPARE(shown, QStringLiteral("是"));
        QCOMPARE(ini::read(sysdata(), QStringLiteral("fuhe"), QStringLiteral("isfuhe")), QStringLiteral("0"));
        QVERIFY(!app().startup.dues_review_enabled);
        // Memory is set against the file on purpose. Only if the loader really reads the stored 0
        // does the window show 否 below.
        app().startup.dues_review_enabled = true;
        load_dues_review_setting();
        run_window<DuesReviewSettingWindow>("open_dues_review_setting", [&](DuesReviewSettingWindow* w) {
            shown = child<QComboBox>(w, "组合框_是否需要复核")->currentText();
        }, &f.parent);
        QCOMPARE(shown, QStringLiteral("否"));
        // Saving the flag is silent when it works; settings_not_written covers the message for a
        // failure.
        QVERIFY(f.harness.messages.isEmpty());
    }

    void receipt_mode_data() {
        QTest::addColumn<QString>("file");          // sysdata.ini before, "" for none
        QTest::addColumn<QString>("checked");       // radio button checked at opening
        QTest::addColumn<bool>("seals_shown");
        QTest::addColumn<QString>("choose");        // radio button to choose, "" for none
        QTest::addColumn<bool>("tick_seals");
        // Order of the values: modevalue, isview, then cg, jz and sj of autosign. A key that is
        // not in the file reads as empty, so "0|0|||" means that no seal was written.
        QTest::addColumn<QString>("after");         // sysdata.ini values afterwards
        // Without a file the window opens on mode 0 with the seals hidden, and saving in that mode
        // does not write the seal keys.
        QTest::newRow("no file") << QString() << QStringLiteral("单选框_小票模式") << false << QString() << false
                                 << QStringLiteral("0|0|||");
        // Choosing A4 stores mode 3, and here the ticks do reach the file as 1|1|1.
        QTest::newRow("A4 with seals") << QString() << QStringLiteral("单选框_小票模式") << false << QStringLiteral("单选框_普通A4纸模式") << true
                                       << QStringLiteral("3|0|1|1|1");
        // Opens on mode 3 with seals 0, 1, 0 in the file. All three are ticked, but saving under
        // mode 1 leaves the file's 0|1|0 as it was.
        QTest::newRow("mode 1 keeps the seals")
            << QStringLiteral("[printmode]\nmodevalue=3\n[autosign]\ncg=0\njz=1\nsj=0\n[previewmode]\nisview=1\n") << QStringLiteral("单选框_普通A4纸模式") << true
            << QStringLiteral("单选框_二分空白凭证模式") << true << QStringLiteral("1|0|0|1|0");
        // 7 matches no mode of the window: it opens on the same button as without a file, and
        // saving replaces the 7 with 0.
        QTest::newRow("hand-edited mode") << QStringLiteral("[printmode]\nmodevalue=7\n") << QStringLiteral("单选框_小票模式") << false
                                          << QString() << false << QStringLiteral("0|0|||");
    }
    void receipt_mode() {
        QFETCH(QString, file);
        QFETCH(QString, checked);
        QFETCH(bool, seals_shown);
        QFETCH(QString, choose);
        QFETCH(bool, tick_seals);
        QFETCH(QString, after);
        test::DuesFixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f);
        // Clears away an ini file that may already be there, so that rows with an empty `file`
        // really start without one.
        QFile::remove(sysdata());
        if (!file.isEmpty()) {
            // Local to this block so that the destructor flushes and closes the file before
            // load_print_settings() reads it.
            QFile out(sysdata());
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.toUtf8());
        }
        load_print_settings();
        QString was_checked;
        bool seals = false, picture = false;
        QVERIFY(run_window<ReceiptModeWindow>("open_receipt_mode", [&](ReceiptModeWindow* w) {
            for (QRadioButton* r : w->findChildren<QRadioButton*>())
                if (r->isChecked()) was_checked = r->objectName();
            // isVisibleTo(w) asks whether the group is hidden relative to the window, whatever the
            // state of the window itself. It is read before a mode is chosen, since the choice can
            // change it.
            seals = child<QGroupBox>(w, "分组框3")->isVisibleTo(w);
            picture = !child<QLabel>(w, "图片框1")->pixmap().isNull();
            // click() rather than setChecked(), so that clicked() is emitted too, as it is for a
            // user. The ticks follow the choice of mode, so they act on the state that mode sets
            // up.
            if (!choose.isEmpty()) child<QRadioButton>(w, qPrintable(choose))->click();
            if (tick_seals)
                for (const char* n : {"选择框_存根联盖章", "选择框_记账联盖章", "选择框_收据联盖章"}) child<QCheckBox>(w, n)->setChecked(true);
            // Unticked in each row, which is why isview is 0 throughout `after`, even where the
            // file began with 1.
            child<QCheckBox>(w, "选择框_是否预览")->setChecked(false);
            child<QPushButton>(w, "按钮_确定")->click();
        }, &f.parent));
        QCOMPARE(was_checked, checked);
        QCOMPARE(seals, seals_shown);
        QVERIFY(picture);
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("票据打印模式设置完成！")});
        QStringList values;
        values << ini::read(sysdata(), QStringLiteral("printmode"), QStringLiteral("modevalue"))
               << ini::read(sysdata(), QStringLiteral("previewmode"), QStringLiteral("isview"));
        for (const char* k : {"cg", "jz", "sj"}) values << ini::read(sysdata(), QStringLiteral("autosign"), QString::fromLatin1(k));
        QCOMPARE(values.join(QLatin1Char('|')), after);
        // Memory agrees with the file as start-up reads it.
        const StartupSettings kept = app().startup;
        load_print_settings();
        QCOMPARE(app().startup.print_mode, kept.print_mode);
        QCOMPARE(app().startup.print_preview, kept.print_preview);
    }

    // An ini folder that cannot be written: the windows say so and the values stay.
    void settings_not_written() {
        test::DuesFixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f);
        QVERIFY(QDir(f.home.file(QStringLiteral("ini"))).removeRecursively());
        {
            // A plain file takes the folder's name, so nothing can be created beneath it. Unlike
            // permission bits, this also stops an account with full rights. The block closes the
            // file before the windows open.
            QFile blocker(f.home.file(QStringLiteral("ini")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        // Values that differ from what is chosen below, so that a window changing memory before
        // its write has succeeded is caught.
        app().startup.print_mode = 1;
        app().startup.print_preview = true;
        QVERIFY(!run_window<ReceiptModeWindow>("open_receipt_mode", [](ReceiptModeWindow* w) {
            child<QRadioButton>(w, "单选框_普通A4纸模式")->click();
            child<QCheckBox>(w, "选择框_存根联盖章")->setChecked(true);
            child<QPushButton>(w, "按钮_确定")->click();
        }, &f.parent));
        // The opposite of the 是 chosen next, for the same reason.
        app().startup.dues_review_enabled = false;
        run_window<DuesReviewSettingWindow>("open_dues_review_setting", [](DuesReviewSettingWindow* w) {
            child<QComboBox>(w, "组合框_是否需要复核")->setCurrentText(QStringLiteral("是"));
            child<QPushButton>(w, "按钮_确定")->click();
        }, &f.parent);
        QCOMPARE(f.harness.message_texts(),
                 (QStringList{QStringLiteral("票据打印模式设置保存失败，请检查ini文件夹是否可以写入！"),
                              QStringLiteral("党费复核流程设置保存失败，请检查ini文件夹是否可以写入！")}));
        QCOMPARE(app().startup.print_mode, 1);
        QVERIFY(app().startup.print_preview);
        // The seal was ticked in the window but must not reach memory once the save has failed.
        QVERIFY(!app().startup.auto_sign_cg);
        QVERIFY(!app().startup.dues_review_enabled);
    }

    // Two rows in 票据基础信息表: the window edits the first and start-up reads the same one.
    void receipt_texts_data() { test::add_backend_rows(); }
    // Loader and window must agree on which of the two rows is the first, or the window would edit
    // texts that the receipts do not use.
    void receipt_texts() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.conn().execute(QStringLiteral("INSERT INTO 票据基础信息表 (票据标题, 票据落款) VALUES ('第一', '甲单位')")));
        QVERIFY(f.conn().execute(QStringLiteral("INSERT INTO 票据基础信息表 (票据标题, 票据落款) VALUES ('第二', '乙单位')")));
        // A later update moves the first row to the end of the server's heap.
        QVERIFY(f.conn().execute(QStringLiteral("UPDATE 票据基础信息表 SET 票据落款='甲单位' WHERE 票据标题='第一'")));
        load_receipt_and_unit_settings();
        QCOMPARE(app().startup.receipt_title, QStringLiteral("第一"));

        QStringList shown;
        QVERIFY(!run_window<ReceiptBaseInfoWindow>("open_receipt_base_info", [&](ReceiptBaseInfoWindow* w) {
            // The texts are noted before the title is cleared. The empty title must then be
            // refused with the window still open.
            shown << child<QLineEdit>(w, "编辑框_票据标题")->text() << child<QLineEdit>(w, "编辑框_票据落款")->text();
            child<QLineEdit>(w, "编辑框_票据标题")->clear();
            child<QPushButton>(w, "按钮_保存")->click();
        }, &f.parent));
        QCOMPARE(shown, (QStringList{QStringLiteral("第一"), QStringLiteral("甲单位")}));
        QVERIFY(run_window<ReceiptBaseInfoWindow>("open_receipt_base_info", [&](ReceiptBaseInfoWindow* w) {
            child<QLineEdit>(w, "编辑框_票据标题")->setText(QStringLiteral("党费专用收据"));
            // Unlike the title, the footer may be empty; this save goes through and closes the
            // window.
            child<QLineEdit>(w, "编辑框_票据落款")->clear();
            child<QPushButton>(w, "按钮_保存")->click();
        }, &f.parent));
        QCOMPARE(f.harness.message_texts(), (QStringList{QStringLiteral("请输入票据标题！"), QStringLiteral("票据基础信息设置成功！")}));
        // Still two rows: saving changes the existing row instead of adding one, and the second
        // title is untouched.
        QCOMPARE(f.count(QStringLiteral("票据基础信息表")), 2);
        QCOMPARE(f.count(QStringLiteral("票据基础信息表"), QStringLiteral("票据标题='第二'")), 1);
        // Emptied first, so that the new title can only come from the reload and not from what the
        // window left in memory.
        app().startup.receipt_title.clear();
        load_receipt_and_unit_settings();
        QCOMPARE(app().startup.receipt_title, QStringLiteral("党费专用收据"));
        QCOMPARE(app().startup.receipt_footer, QString());
    }
};

// Creates the QApplication that widgets need and runs the slots. The .moc include has to follow
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestDuesPrepare)
#include "test_dues_prepare.moc"
