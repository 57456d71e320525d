// The dues statistics window on both backends through its named controls: each tab's rows, the
// angle and year, the organisation subtree, literal and case-blind keywords, whole-day date
// ranges, two keywords, refusals, a failing statement, the organisation receipt and the entry
// from the shell. Fixture: two years of payments of six members in three units (a sub-unit and a
// look-alike name), one not on the register, two batches, prepayments of both states.
#include "app/Registration.h"
#include "core/ActionRegistry.h"
#include "core/MainShellWindow.h"
#include "tests/support/BusyCancel.h"
#include "dues/DuesChartWindow.h"
#include "dues/DuesStatisticsWindow.h"
#include "forms/RefillCombo.h"
#include "platform/chart/Chart.h"
#include "register/MemberListWindow.h"
#include "platform/excel/Workbook.h"
#include "platform/ui/Grid.h"
#include "tests/test_dues_fixture.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include "tests/support/LookAlikeUnits.h"
#include <QtTest>

using namespace md;
using md::test::child;

namespace {

// Members and payers are tied to units by text, not by id: this is the full path of unit 2 in
// fill(), 某某党委 followed by 第一支部. The two spellings have to agree, because the subtree tests pick
// the tree item 第一支部 and expect the members stored under this path.
const QString kUnit = QStringLiteral("某某党委第一支部");
// The text of the tree's root item, which lifts the unit restriction. It is also the prefix of the
// print titles when no unit is chosen.
QString kAllUnitsText() { return QStringLiteral("所有机构"); }

// Each test row builds its own instance, so a table dropped or renamed by one test is not seen by
// the next. The date given to the base, 3 January 2017, enters the expected values: 党龄 is 2017 -
// 2010 = 7 for M1 and 2017 - 2016 = 1 for M3, and 2017年 is the year the windows start from.
struct Stats : test::DuesFixture {
    explicit Stats(const QString& backend) : DuesFixture(backend, QDateTime(QDate(2017, 1, 3), QTime(9, 0))) {}

    // A parent of 0 makes a top-level unit. The path of a unit is not stored here; it comes from
    // joining the names down the tree, so unit 3 stands for 某某党委第一支部第一小组.
    bool unit(int id, int parent, const QString& name) {
        return conn().execute(QStringLiteral("INSERT INTO 组织机构信息表 (本ID, 父ID, 机构名称, TreeCode) VALUES (?, ?, ?, ?)"),
                              {id, parent, name, QString::number(id)});
    }
    // The defaults describe a full party member on the register who joined on 2010-07-01, so
    // fill() spells out just what makes a member different. The joining date is stored as midnight
    // of that day.
    bool member(const QString& number, const QString& name, const QString& org, const QString& identity = QStringLiteral("正式党员"),
                const QString& state = QStringLiteral("在册"), const QDate& joined = QDate(2010, 7, 1)) {
        return conn().execute(QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名, 所属党组织, 当前身份, 在册状态, 每月应缴党费, 入党时间) "
                                             "VALUES (?, ?, ?, ?, ?, 10, ?)"),
                              {number, name, org, identity, state, QDateTime(joined, QTime(0, 0))});
    }
    // The year, half-year and quarter columns are derived from the dues month, not from the time
    // of payment. Both can differ: M5's payment for 2016年7月 was made on 2016-05-10, so it counts
    // in the third quarter by angle but in May by a 发生时间 range. The amount due and the amount paid
    // are set to the same figure.
    bool paid(const QString& number, const QString& name, const QString& month, double amount, const QDateTime& when,
              const QString& receiver = QStringLiteral("admin")) {
        // The counter is static, so numbers go on rising across fixtures and the first payment of
        // a later test is not MX1. Expected values must therefore not mention a 明细编号 or 总账编号.
        static int serial = 0;
        ++serial;
        return conn().execute(QStringLiteral("INSERT INTO 收费明细表 (明细编号, 总账编号, 人员编号, 发生时间, 姓名, 年度, 半年, 季度, 缴费年月, 应缴金额, 实缴金额, 收款人) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {QStringLiteral("MX%1").arg(serial), QStringLiteral("ZZ%1").arg(serial), number, when, name, dues::year_part(month),
                               dues::half_year_text(month), dues::quarter_text(month), month, amount, amount, receiver});
    }
    // The payer 李四 and the reason 2016年党费 are fixed in the statement, and ticks_and_receipt()
    // looks for both in the printed receipt, so a change here has to be carried over there.
    bool batch(const QString& record, const QString& org, const QDateTime& when, int members, double amount) {
        return conn().execute(QStringLiteral("INSERT INTO 机构汇总缴费信息表 (记录号, 发生时间, 交款机构, 交款人, 交款事由, 交款总人数, 交款金额, 收款机构, 收款人) "
                                             "VALUES (?, ?, ?, '李四', '2016年党费', ?, ?, '机关党委', 'admin')"),
                              {record, when, org, members, amount});
    }
    // The chain stops at the first insert that fails and returns false, which the tests check with
    // QVERIFY. The payments for 2016 are 10 + 10 + 20 + 30 + 50 = 120 in five rows, and 2017 has
    // one of 40; most expected figures below are parts of these sums. The later batch is inserted
    // first, so a list in time order cannot come from insertion order.
    bool fill() {
        // Shared by four payments and the May batch. M1's October payment at 23:59:59 on the 31st
        // and M3's at midnight on 1 November sit one second apart, on either side of the end of a
        // whole-day range.
        const QDateTime d(QDate(2016, 5, 10), QTime(10, 0));
        return unit(1, 0, QStringLiteral("某某党委")) && unit(2, 1, QStringLiteral("第一支部")) && unit(3, 2, QStringLiteral("第一小组")) &&
               unit(4, 0, QStringLiteral("某某党委第一支部联合")) &&
               member(QStringLiteral("M1"), QStringLiteral("满500"), kUnit) &&
               member(QStringLiteral("M2"), QStringLiteral("满50%"), kUnit + QStringLiteral("第一小组"), QStringLiteral("预备党员")) &&
               member(QStringLiteral("M3"), QStringLiteral("Ab_c"), QStringLiteral("某某党委第一支部联合"), QStringLiteral("正式党员"),
                      QStringLiteral("在册"), QDate(2016, 12, 31)) &&
               member(QStringLiteral("M4"), QStringLiteral("AbXc"), QStringLiteral("某某党委")) &&
               member(QStringLiteral("M5"), QStringLiteral("戊"), kUnit, QStringLiteral("正式党员"), QStringLiteral("亡故")) &&
               member(QStringLiteral("M6"), QStringLiteral("己"), kUnit, QStringLiteral("入党积极分子")) &&
               paid(QStringLiteral("M1"), QStringLiteral("满500"), QStringLiteral("2016年2月"), 10, d) &&
               paid(QStringLiteral("M1"), QStringLiteral("满500"), QStringLiteral("2016年10月"), 10, QDateTime(QDate(2016, 10, 31), QTime(23, 59, 59))) &&
               paid(QStringLiteral("M2"), QStringLiteral("满50%"), QStringLiteral("2016年2月"), 20, d) &&
               paid(QStringLiteral("M3"), QStringLiteral("Ab_c"), QStringLiteral("2016年11月"), 30, QDateTime(QDate(2016, 11, 1), QTime(0, 0))) &&
               paid(QStringLiteral("M4"), QStringLiteral("AbXc"), QStringLiteral("2017年1月"), 40, QDateTime(QDate(2017, 1, 2), QTime(8, 0))) &&
               paid(QStringLiteral("M5"), QStringLiteral("戊"), QStringLiteral("2016年7月"), 50, d, QStringLiteral("王会计")) &&
               add_prepayment(QStringLiteral("M1"), QStringLiteral("2017年1月"), QStringLiteral("2017年6月"), 10) &&
               add_prepayment(QStringLiteral("M2"), QStringLiteral("2016年1月"), QStringLiteral("2016年3月"), 10, QStringLiteral("已缴费")) &&
               add_prepayment(QStringLiteral("M3"), QStringLiteral("2016年11月"), QStringLiteral("2016年12月"), 10) &&
               batch(QStringLiteral("HZ2016110001"), QStringLiteral("某某党委第一支部联合"), QDateTime(QDate(2016, 11, 2), QTime(9, 0)), 1, 30) &&
               batch(QStringLiteral("HZ2016050001"), kUnit, d, 2, 30);
    }
};

// The grid's data rows (not the header, not the totals row) as "a|b|..." of the given columns.
QStringList rows_of(DuesStatisticsWindow& w, const QStringList& columns) {
    ui::Grid* g = child<ui::Grid>(&w, "高级表格1");
    QStringList out;
    // Row 0 is the header and the last row holds the totals, hence the start at 1 and the test on
    // r + 1. A grid with no rows at all gives an empty list as well, so tests that need a cleared
    // grid check rows() == 0 in addition.
    for (int r = 1; r + 1 < g->rows(); ++r) {
        QStringList cells;
        // Columns are found by heading, so the expected rows do not depend on the column order of
        // a tab.
        for (const QString& c : columns) cells << g->cell_text(r, g->column_of(c));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

void pick(QComboBox* c, const QString& text) {
    c->setCurrentText(text);
    // Setting the text from code does not emit activated, which Qt reserves for a choice by the
    // user. Emitting it by hand runs the window's reaction even when the text was already the
    // current one, and several tests use that to re-run a query unchanged.
    emit c->activated(c->currentIndex());
}

QTreeWidgetItem* find_item(QTreeWidget* t, const QString& text) {
    // The match is on the item's whole text at any depth, so 第一支部 does not find 某某党委第一支部联合.
    // value(0) gives a null pointer when nothing matches.
    const auto found = t->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

}  // namespace

// QtTest pairs every slot with the one of the same name ending in _data and runs it once per row.
// The usual course of a test is a filled Stats, then a window built on its parent widget, then
// input through the named controls, and last a look at the message list for anything unexpected.
class TestDuesStatistics : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this once before the first test, so the registrations are in place when a test
    // opens a window through the shell's button.
    void initTestCase() { register_all_windows(); }

    // Grouping follows the dues month. For 2016 the halves are 10 + 20 = 30 and 10 + 30 + 50 = 90,
    // and the quarters 30, 50 and 40. There is no second-quarter row although four payments were
    // made in May. The month rows also pin the order: sorted as text, 2016年10月 would come before
    // 2016年2月.
    void summary_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("angle");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("rows");
        for (const QString& b : test::backends()) {
            // The lambda returns a pointer because a plain auto return type would drop the
            // reference newRow() gives and try to copy the test row, which QtTest does not allow.
            auto row = [&](const char* n) { return &QTest::newRow(qPrintable(b + QLatin1Char('/') + QLatin1String(n))); };
            *row("年度 ignores the year") << b << QStringLiteral("年度") << QStringLiteral("2016年")
                                          << QStringList{QStringLiteral("2016年|5|120"), QStringLiteral("2017年|1|40")};
            *row("半年") << b << QStringLiteral("半年") << QStringLiteral("2016年")
                         << QStringList{QStringLiteral("2016年上半年|2|30"), QStringLiteral("2016年下半年|3|90")};
            *row("季度") << b << QStringLiteral("季度") << QStringLiteral("2016年")
                         << QStringList{QStringLiteral("2016年第一季度|2|30"), QStringLiteral("2016年第三季度|1|50"),
                                        QStringLiteral("2016年第四季度|2|40")};
            *row("缴费年月 in time order") << b << QStringLiteral("缴费年月") << QStringLiteral("2016年")
                                           << QStringList{QStringLiteral("2016年2月|2|30"), QStringLiteral("2016年7月|1|50"),
                                                          QStringLiteral("2016年10月|1|10"), QStringLiteral("2016年11月|1|30")};
            *row("another year") << b << QStringLiteral("缴费年月") << QStringLiteral("2017年") << QStringList{QStringLiteral("2017年1月|1|40")};
        }
    }
    void summary() {
        QFETCH(QString, backend);
        QFETCH(QString, angle);
        QFETCH(QString, year);
        QFETCH(QStringList, rows);
        Stats f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.fill());
        DuesStatisticsWindow w(&f.parent);
        // The year is set before the angle, so the last query run is the one with both choices in
        // force. With the angle 年度 the year has no effect, and both years are listed.
        pick(child<QComboBox>(&w, "组合框_缴费年度"), year);
        pick(child<QComboBox>(&w, "组合框_统计角度"), angle);
        // The first column carries the chosen angle as its heading, so the lookup by name also
        // proves that the grid was rebuilt for that angle.
        QCOMPARE(rows_of(w, {angle, QStringLiteral("总笔数"), QStringLiteral("缴费合计")}), rows);
        // The count covers the data rows without the totals row: two for the half-years of 2016,
        // not three.
        QCOMPARE(child<QLabel>(&w, "透明标签_汇总显示")->text(), QStringLiteral("当前记录共有%1条").arg(rows.size()));
        ui::Grid* g = child<ui::Grid>(&w, "高级表格1");
        QCOMPARE(g->cell_text(g->rows() - 1, 0), QStringLiteral("合计"));
        // The angle's values refill 统计条件, the last one chosen.
        auto* condition = child<QComboBox>(&w, "组合框_统计条件");
        QCOMPARE(condition->currentIndex(), condition->count() - 1);
        // The condition list is not narrowed by the year: with 2016年 chosen it still ends in
        // 2017年1月, the latest month paid.
        if (angle == QStringLiteral("缴费年月")) QCOMPARE(condition->currentText(), QStringLiteral("2017年1月"));
        QVERIFY(f.harness.messages.isEmpty());
    }

    void tabs_data() { test::add_backend_rows(); }
    void tabs() {
        QFETCH(QString, backend);
        Stats f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.fill());
        DuesStatisticsWindow w(&f.parent);
        auto* tabs = child<QTabBar>(&w, "高级选择夹1");
        // Tab 1: members on the register who are party members; 缴费总计 under the angle's value.
        pick(child<QComboBox>(&w, "组合框_统计角度"), QStringLiteral("季度"));
        pick(child<QComboBox>(&w, "组合框_缴费年度"), QStringLiteral("2016年"));
        // This choice stays in force across the tab changes below, and the filtered look at tab 1
        // near the end of the test relies on it.
        pick(child<QComboBox>(&w, "组合框_统计条件"), QStringLiteral("2016年第一季度"));
        tabs->setCurrentIndex(1);
        // M1's October payment lies outside the quarter, so 10 remains of 20. M3 and M4 paid
        // nothing in it and are still listed, with an empty cell instead of 0. M5 is missing
        // because of the state 亡故, M6 because of the identity 入党积极分子.
        QCOMPARE(rows_of(w, {QStringLiteral("党员编号"), QStringLiteral("缴费总计")}),
                 (QStringList{QStringLiteral("M1|10"), QStringLiteral("M2|20"), QStringLiteral("M3|"), QStringLiteral("M4|")}));
        // Tab 2: every open prepayment (待缴费 only) while its months show the first prepayment's
        // period; 入党时间 as text, 党龄 by calendar years (one across the last year end).
        tabs->setCurrentIndex(2);
        const QStringList open_columns{QStringLiteral("党员编号"), QStringLiteral("入党时间"), QStringLiteral("党龄"), QStringLiteral("起始年月")};
        const QStringList every_open{QStringLiteral("M1|2010-07-01|7|2017年1月"), QStringLiteral("M3|2016-12-31|1|2016年11月")};
        // The boxes take the period of M1's open prepayment, 2017年1月 to 2017年6月. M2's earlier one
        // is already 已缴费 and does not count.
        QCOMPARE(child<QComboBox>(&w, "组合框_起始年")->currentText(), QStringLiteral("2017年"));
        QCOMPARE(child<QComboBox>(&w, "组合框_截止月份")->currentText(), QStringLiteral("6月"));
        // M3's prepayment ended in December 2016, outside the period shown in the boxes. It is
        // listed all the same, because shown months do not filter until one of them is picked.
        QCOMPARE(rows_of(w, open_columns), every_open);
        QCOMPARE(child<QLabel>(&w, "透明标签_汇总显示")->text(), QStringLiteral("当前记录共有2条"));
        // A picked month restricts the list to the prepayments overlapping the period.
        pick(child<QComboBox>(&w, "组合框_截止月份"), QStringLiteral("6月"));
        QCOMPARE(rows_of(w, open_columns), QStringList{every_open.first()});
        // A year list closing on no year shows this year.
        auto* start_year = child<forms::RefillCombo>(&w, "组合框_起始年");
        // An emptied text followed by closing the list stands for a user who opens the list and
        // leaves it without a year.
        start_year->set_shown_text(QString());
        start_year->hidePopup();
        QCOMPARE(start_year->shown_text(), QStringLiteral("2017年"));
        // With the start moved to 2016年1月 and the end still at 2017年6月, the period covers both
        // open prepayments, so M3 returns.
        pick(child<QComboBox>(&w, "组合框_起始年"), QStringLiteral("2016年"));
        pick(child<QComboBox>(&w, "组合框_起始月份"), QStringLiteral("1月"));
        QCOMPARE(rows_of(w, open_columns),
                 (QStringList{QStringLiteral("M1|2010-07-01|7|2017年1月"), QStringLiteral("M3|2016-12-31|1|2016年11月")}));
        // A reversed period restricts nothing.
        pick(child<QComboBox>(&w, "组合框_起始年"), QStringLiteral("2018年"));
        // The start is now 2018年1月 and the end 2017年6月. Such a period is ignored instead of giving
        // an empty list, unlike a reversed date range in filters().
        QCOMPARE(rows_of(w, open_columns).size(), 2);
        // February to March 2017 lies wholly inside M1's January to June. M1 must still be found,
        // so the test is for overlap and not for a prepayment that begins or ends within the
        // period.
        pick(child<QComboBox>(&w, "组合框_起始年"), QStringLiteral("2017年"));
        pick(child<QComboBox>(&w, "组合框_起始月份"), QStringLiteral("2月"));
        pick(child<QComboBox>(&w, "组合框_截止年"), QStringLiteral("2017年"));
        pick(child<QComboBox>(&w, "组合框_截止月份"), QStringLiteral("3月"));
        QCOMPARE(rows_of(w, {QStringLiteral("党员编号")}), QStringList{QStringLiteral("M1")});
        // The angle has no meaning for prepayments, and its box is disabled on this tab.
        QVERIFY(!child<QComboBox>(&w, "组合框_统计角度")->isEnabled());
        // Tab 3: the batches by time.
        tabs->setCurrentIndex(3);
        QCOMPARE(rows_of(w, {QStringLiteral("记录号"), QStringLiteral("交款总人数")}),
                 (QStringList{QStringLiteral("HZ2016050001|2"), QStringLiteral("HZ2016110001|1")}));
        // Tab 1 filtered: the unit's members with its sub-unit's, and a keyword leaving members
        // who paid nothing in the period.
        tabs->setCurrentIndex(1);
        auto* tree = child<QTreeWidget>(&w, "树型框1");
        // Changing the current item is enough to re-run the query; no button is pressed. M2
        // belongs to 第一小组 below the unit and is included, while M3's unit merely begins with the
        // same text and is left out.
        tree->setCurrentItem(find_item(tree, QStringLiteral("第一支部")));
        QCOMPARE(rows_of(w, {QStringLiteral("党员编号"), QStringLiteral("缴费总计")}), (QStringList{QStringLiteral("M1|10"), QStringLiteral("M2|20")}));
        // The unit has to be lifted first, since it would combine with the keyword: neither M3 nor
        // M4 belongs to 第一支部.
        tree->setCurrentItem(find_item(tree, kAllUnitsText()));
        child<QComboBox>(&w, "组合框_查询字段")->setCurrentText(QStringLiteral("姓名"));
        child<QLineEdit>(&w, "编辑框_关键词")->setText(QStringLiteral("ab"));
        child<QPushButton>(&w, "按钮_查询")->click();
        // The lower-case ab finds both Ab_c and AbXc. Their empty totals show that the keyword
        // narrows the members without dropping those who have no payment in the quarter.
        QCOMPARE(rows_of(w, {QStringLiteral("党员编号"), QStringLiteral("缴费总计")}), (QStringList{QStringLiteral("M3|"), QStringLiteral("M4|")}));
        QVERIFY(f.harness.messages.isEmpty());
    }

    // Expected values worth tracing: as a wildcard, 50% would also match 满500 and add M1's two
    // payments, giving 2016年2月|2 instead of 1. The October range takes in M1's payment of 23:59:59
    // on the 31st and leaves out M3's of midnight on the 1st. The two keywords are joined by
    // "and": 满 alone would include M2.
    void filters_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("unit");       // tree item, "" for the root
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("field2");
        QTest::addColumn<QString>("keyword2");
        QTest::addColumn<QString>("from");       // date range, "" for none
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("date_type"); // 组合框_日期类型, "" for 发生时间
        QTest::addColumn<QStringList>("rows");   // 缴费年月|总笔数, angle 缴费年月, year 2016
        // A null string stands for "not used in this row"; filters() skips the matching control
        // when it meets one.
        const QString none;
        for (const QString& b : test::backends()) {
            auto row = [&](const char* n) { return &QTest::newRow(qPrintable(b + QLatin1Char('/') + QLatin1String(n))); };
            *row("root") << b << none << none << none << none << none << none << none
                         << none << QStringList{"2016年2月|2", "2016年7月|1", "2016年10月|1", "2016年11月|1"};
            *row("unit and sub-unit, not the look-alike") << b << QStringLiteral("第一支部") << none << none << none << none << none << none
                                                          << none << QStringList{"2016年2月|2", "2016年7月|1", "2016年10月|1"};
            *row("sub-unit alone") << b << QStringLiteral("第一小组") << none << none << none << none << none << none
                                   << none << QStringList{"2016年2月|1"};
            *row("percent literal") << b << none << QStringLiteral("姓名") << QStringLiteral("50%") << none << none << none << none
                                    << none << QStringList{"2016年2月|1"};
            *row("underscore literal, case ignored") << b << none << QStringLiteral("姓名") << QStringLiteral("AB_C") << none << none << none
                                                     << none << none << QStringList{"2016年11月|1"};
            *row("two keywords") << b << none << QStringLiteral("姓名") << QStringLiteral("满") << QStringLiteral("人员编号")
                                 << QStringLiteral("M1") << none << none << none << QStringList{"2016年2月|1", "2016年10月|1"};
            *row("whole end day in, next day out") << b << none << none << none << none << none << QStringLiteral("2016-10-1")
                                                   << QStringLiteral("2016-10-31") << none << QStringList{"2016年10月|1"};
            *row("reversed range lists nothing") << b << none << none << none << none << none << QStringLiteral("2016-12-1")
                                                 << QStringLiteral("2016-1-1") << none << QStringList{};
            // 入党时间 is the payer's: M3 joined on the last day of 2016.
            *row("joined in the range") << b << none << none << none << none << none << QStringLiteral("2016-12-1") << QStringLiteral("2016-12-31")
                                        << QStringLiteral("入党时间") << QStringList{"2016年11月|1"};
        }
    }
    void filters() {
        QFETCH(QString, backend);
        QFETCH(QString, unit);
        QFETCH(QString, field);
        QFETCH(QString, keyword);
        QFETCH(QString, field2);
        QFETCH(QString, keyword2);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, date_type);
        QFETCH(QStringList, rows);
        Stats f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.fill());
        DuesStatisticsWindow w(&f.parent);
        pick(child<QComboBox>(&w, "组合框_缴费年度"), QStringLiteral("2016年"));
        // Set without the activated signal, since the date type is read when the date query is run
        // below.
        if (!date_type.isEmpty()) child<QComboBox>(&w, "组合框_日期类型")->setCurrentText(date_type);
        auto* tree = child<QTreeWidget>(&w, "树型框1");
        // The selection itself runs the query, so rows that give just a unit need no button. With
        // an empty unit the list is the one left by the year pick.
        if (!unit.isEmpty()) tree->setCurrentItem(find_item(tree, unit));
        if (!keyword.isEmpty()) {
            child<QComboBox>(&w, "组合框_查询字段")->setCurrentText(field);
            child<QLineEdit>(&w, "编辑框_关键词")->setText(keyword);
        }
        // One button is pressed per row, chosen by what the row fills in: a second keyword comes
        // before a date range, and that before a single keyword. A new row that gave both a second
        // keyword and dates would leave the dates unused.
        if (!keyword2.isEmpty()) {
            child<QComboBox>(&w, "组合框_查询字段2")->setCurrentText(field2);
            child<QLineEdit>(&w, "编辑框_关键词2")->setText(keyword2);
            child<QPushButton>(&w, "按钮_查询2")->click();
        } else if (!from.isEmpty()) {
            child<QLineEdit>(&w, "编辑框_起始日期")->setText(from);
            child<QLineEdit>(&w, "编辑框_终止日期")->setText(to);
            child<QPushButton>(&w, "按钮_时段查询")->click();
        } else if (!keyword.isEmpty()) {
            child<QPushButton>(&w, "按钮_查询")->click();
        }
        // The reversed range expects an empty list and, by the next check, no message: it counts
        // as a valid query without results, not as a refusal.
        QCOMPARE(rows_of(w, {QStringLiteral("缴费年月"), QStringLiteral("总笔数")}), rows);
        QVERIFY(f.harness.messages.isEmpty());
    }

    // A date query in force reads the boxes again at every re-run, as they stand then.
    void date_range_follows_the_boxes_data() { test::add_backend_rows(); }
    void date_range_follows_the_boxes() {
        QFETCH(QString, backend);
        Stats f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.fill());
        DuesStatisticsWindow w(&f.parent);
        auto* year = child<QComboBox>(&w, "组合框_缴费年度");
        pick(year, QStringLiteral("2016年"));
        child<QLineEdit>(&w, "编辑框_起始日期")->setText(QStringLiteral("2016-10-1"));
        child<QLineEdit>(&w, "编辑框_终止日期")->setText(QStringLiteral("2016-10-31"));
        child<QPushButton>(&w, "按钮_时段查询")->click();
        const QStringList columns{QStringLiteral("缴费年月"), QStringLiteral("总笔数")};
        QCOMPARE(rows_of(w, columns), QStringList{QStringLiteral("2016年10月|1")});
        child<QLineEdit>(&w, "编辑框_终止日期")->setText(QStringLiteral("2016-11-30"));
        // The year does not change; the pick serves to run the query again. The end date now
        // reaches 30 November, so M3's payment of 1 November joins M1's of 31 October, though
        // 按钮_时段查询 was not pressed a second time.
        pick(year, QStringLiteral("2016年"));
        QCOMPARE(rows_of(w, columns), (QStringList{QStringLiteral("2016年10月|1"), QStringLiteral("2016年11月|1")}));
        QVERIFY(f.harness.messages.isEmpty());
        child<QLineEdit>(&w, "编辑框_终止日期")->setText(QStringLiteral("不是日期"));
        pick(year, QStringLiteral("2016年"));
        // The re-run refuses the unreadable date with the same message as the button would. It
        // does not fall back on the last valid range.
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("请选择好起始日期、截止日期！")});
        QCOMPARE(child<ui::Grid>(&w, "高级表格1")->rows(), 0);
        // An empty statement goes with the empty grid, so that the export and the print cannot
        // work on rows that are no longer shown.
        QVERIFY(w.query_state().statistics_sql.isEmpty());
    }

    // Tab 3: 交款机构 is typed in the batch window; a batch counts for the unit whose path its text
    // begins with, never for a unit whose name contains that unit's.
    void batches_by_unit_data() { test::add_look_alike_rows(); }
    void batches_by_unit() {
        QFETCH(QString, backend);
        QFETCH(int, unit);
        Stats f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(test::add_look_alike_units(f.conn()));
        const QDateTime d(QDate(2016, 5, 10), QTime(10, 0));
        int n = 0;
        // Every path gets one batch whose text goes on after the path. A comparison for equality
        // would find none of them, and a search for the name anywhere in the text would find those
        // of other units too.
        for (const QString& path : test::look_alike_paths())
            QVERIFY(f.batch(QStringLiteral("HZ20160500%1").arg(++n, 2, 10, QLatin1Char('0')), path + QStringLiteral("（代交）"), d, n, 10));
        DuesStatisticsWindow w(&f.parent);
        pick(child<QComboBox>(&w, "组合框_缴费年度"), QStringLiteral("2016年"));
        child<QTabBar>(&w, "高级选择夹1")->setCurrentIndex(3);
        auto* tree = child<QTreeWidget>(&w, "树型框1");
        // The item is found by the unit's id, because these names are too much alike to pick one
        // by its text.
        tree->setCurrentItem(test::unit_item(tree, unit));
        QStringList shown;
        // The suffix is cut off again so that the plain paths can be compared with the expected
        // subtree.
        for (const QString& org : rows_of(w, {QStringLiteral("交款机构")})) shown << org.chopped(QStringLiteral("（代交）").size());
        // All these batches have the same time, so the time order says nothing about their
        // sequence. Sorting makes the comparison one of contents.
        shown.sort();
        QCOMPARE(shown, test::look_alike_subtree(unit));
        QVERIFY(f.harness.messages.isEmpty());
    }

    // The refusals: empty inputs, a field the tab lacks, a failing statement.
    void refusals_data() { test::add_backend_rows(); }
    void refusals() {
        QFETCH(QString, backend);
        Stats f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.fill());
        DuesStatisticsWindow w(&f.parent);
        // Both keyword boxes are still empty, so the first check refuses. The next two clicks each
        // fill in what the previous one lacked, and the three messages come out in that order.
        child<QPushButton>(&w, "按钮_查询")->click();
        child<QLineEdit>(&w, "编辑框_关键词")->setText(QStringLiteral("满"));
        child<QPushButton>(&w, "按钮_查询2")->click();
        child<QLineEdit>(&w, "编辑框_起始日期")->setText(QStringLiteral("不是日期"));
        child<QLineEdit>(&w, "编辑框_终止日期")->setText(QStringLiteral("2016-1-1"));
        // The first keyword is present by now, so it is the unreadable start date that this button
        // reports.
        child<QPushButton>(&w, "按钮_时段和关键词组合查询")->click();
        QCOMPARE(f.harness.message_texts(), (QStringList{QStringLiteral("请输入要查询的关键词！"), QStringLiteral("请输入第二个要查询的关键词！"),
                                                         QStringLiteral("请选择好起始日期、截止日期！")}));
        // Tab 3 has no member fields: the keyword query is refused there, nothing run.
        child<QPushButton>(&w, "按钮_查询")->click();
        // The click before this is accepted and leaves the keyword 满 in force on tab 0. Clearing
        // the messages makes sure that what follows comes from the tab change alone.
        f.harness.clear();
        auto* tabs = child<QTabBar>(&w, "高级选择夹1");
        tabs->setCurrentIndex(3);
        // Changing the tab runs the query again with the keyword still in force. The batch table
        // lacks the field it refers to, so the query is turned down before a statement is built.
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("当前统计表中没有【人员编号】，不能按它查询！")});
        // Tab 0's rows, count and statement are gone: the export and the print have nothing to take.
        QCOMPARE(child<ui::Grid>(&w, "高级表格1")->rows(), 0);
        // The label is emptied and not set to a count of zero, which would read like the result of
        // a query.
        QVERIFY(child<QLabel>(&w, "透明标签_汇总显示")->text().isEmpty());
        QVERIFY(w.query_state().statistics_sql.isEmpty());
        f.harness.clear();
        auto* tools = child<QToolBar>(&w, "工具条1");
        // Actions are addressed by position: 0 exports, 1 prints, 2 opens the chart and 3 makes
        // the member report. Inserting a toolbar action before these breaks this test and the
        // later ones that use the same positions.
        tools->actions().at(0)->trigger();
        tools->actions().at(1)->trigger();
        // Export and print each report the lack of a statement, hence the same text twice, and
        // neither opens a preview.
        QCOMPARE(f.harness.message_texts(), QStringList(2, QStringLiteral("统计查询失败，请检查查询条件！")));
        QCOMPARE(f.harness.previews, 0);
        // 刷新 drops the keyword, so tab 3 can list both batches again.
        child<QPushButton>(&w, "按钮_刷新")->click();
        QCOMPARE(rows_of(w, {QStringLiteral("记录号")}).size(), 2);
        // The toolbar's member report only on tab 1.
        f.harness.clear();
        child<QToolBar>(&w, "工具条1")->actions().at(3)->trigger();
        QCOMPARE(f.harness.last_message(), QStringLiteral("只能针对【个人缴费统计】栏生成报表，请在下方表单顶部切换。"));
        // A statement that fails says so and shows nothing.
        f.harness.clear();
        QVERIFY(f.conn().execute(QStringLiteral("DROP TABLE 机构汇总缴费信息表")));
        child<QPushButton>(&w, "按钮_刷新")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("统计查询失败，请检查查询条件！")});
        QCOMPARE(child<ui::Grid>(&w, "高级表格1")->rows(), 0);
        // After a failure the label must not claim zero records; that would pass an error off as
        // an empty result.
        QVERIFY(!child<QLabel>(&w, "透明标签_汇总显示")->text().contains(QStringLiteral("0条")));
    }

    void cancelled_query_data() { test::add_backend_rows(); }
    // A statement that runs long holds back what the user does to the window, shows the busy
    // window, and stops at its 取消: the list, its count and the kept statement stay as they were.
    void cancelled_query() {
        QFETCH(QString, backend);
        Stats f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.fill());
        DuesStatisticsWindow w(&f.parent);
        w.show();
        child<QTabBar>(&w, "高级选择夹1")->setCurrentIndex(3);
        const QStringList columns{QStringLiteral("记录号"), QStringLiteral("交款总人数")};
        // Taken while the table is still intact. The rows, the label and the statement are
        // compared with this state after the cancellation.
        const QStringList before = rows_of(w, columns);
        QCOMPARE(before.size(), 2);
        const QString sql = w.query_state().statistics_sql;
        QVERIFY(!sql.isEmpty());
        // The batches' table becomes a view that takes practically for ever to read.
        QVERIFY(f.conn().execute(QStringLiteral("ALTER TABLE 机构汇总缴费信息表 RENAME TO 机构汇总缴费信息表原")));
        QVERIFY(f.conn().execute(QStringLiteral(
            "CREATE VIEW 机构汇总缴费信息表 AS SELECT t.* FROM 机构汇总缴费信息表原 t, "
            "(WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000000) SELECT x FROM n) s WHERE s.x < 0")));
        // Before the busy window shows, a click on the window must not run another statement.
        const test::BusyCancel run =
            test::cancel_when_busy(w, child<QPushButton>(&w, "按钮_查询"), [&] { child<QPushButton>(&w, "按钮_刷新")->click(); });
        QVERIFY(run.held);
        QVERIFY(run.shown);
        // The limit is generous, yet far below the time the full series would take, so staying
        // under it shows that the statement was really interrupted.
        QVERIFY2(run.elapsed_ms < 20000, qPrintable(QString::number(run.elapsed_ms)));
        // The keyword box is empty here. A click on 按钮_查询 that got through would have left
        // 请输入要查询的关键词！ in the list, and a cancellation reported as a failure would show up as well.
        QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
        QCOMPARE(rows_of(w, columns), before);
        QCOMPARE(child<QLabel>(&w, "透明标签_汇总显示")->text(), QStringLiteral("当前记录共有2条"));
        QCOMPARE(w.query_state().statistics_sql, sql);
    }

    // Ticks go into a column of their own; the receipt menu needs a tab-3 row.
    void ticks_and_receipt_data() { test::add_backend_rows(); }
    void ticks_and_receipt() {
        QFETCH(QString, backend);
        Stats f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.fill());
        DuesStatisticsWindow w(&f.parent);
        ui::Grid* g = child<ui::Grid>(&w, "高级表格1");
        // The count before ticking is also the index of the column that ticking adds at the right
        // edge, which is how the checks below address it.
        const int columns = g->columns();
        const QString total = g->cell_text(1, g->column_of(QStringLiteral("缴费合计")));
        child<QPushButton>(&w, "按钮_执行全选")->click();
        QCOMPARE(g->columns(), columns + 1);
        QVERIFY(g->is_checked(1, columns));
        // The totals row gets no tick box, so it cannot be taken for a selected record.
        QVERIFY(!g->is_check_cell(g->rows() - 1, columns));
        QCOMPARE(g->cell_text(1, g->column_of(QStringLiteral("缴费合计"))), total);
        child<QPushButton>(&w, "按钮_清除全选")->click();
        // Clearing removes the ticks but keeps the column. Ticking and clearing in turn must not
        // make the grid wider each time.
        QCOMPARE(g->columns(), columns + 1);
        QVERIFY(!g->is_checked(1, columns));

        auto* menu = child<QMenu>(&w, "右键菜单");
        menu->actions().at(0)->trigger();
        // The window is still on tab 0, where a row is a period and not a batch, so there is no
        // record to print a receipt for.
        QCOMPARE(f.harness.last_message(), QStringLiteral("请先在【机构汇总缴费明细】栏中选择一条机构缴费记录！"));
        QCOMPARE(f.harness.previews, 0);
        child<QTabBar>(&w, "高级选择夹1")->setCurrentIndex(3);
        // Row 1 is the first one below the header, and by time that is the May batch. The receipt
        // takes the record from the cursor's row, so the cursor has to be set before the menu
        // action.
        g->set_cursor(1, 2);
        QCOMPARE(w.selected_org_payment_record(), QStringLiteral("HZ2016050001"));
        menu->actions().at(0)->trigger();
        QCOMPARE(f.harness.previews, 1);
        const QString text = test::pdf_text(f.last_preview_pdf());
        // The expected texts come from the May batch: two members, the unit with its payer in
        // brackets, and the amount 30 written out as 叁拾元整. Each has to appear exactly three times
        // on the receipt.
        for (const QString& s : {QStringLiteral("2016年党费【2名党员】"), QStringLiteral("某某党委第一支部（李四）"), QStringLiteral("叁拾元整")})
            QVERIFY2(text.count(test::folded(s)) == 3, qPrintable(s));
    }

    // The prints of each tab and the member report, read from the preview PDF; the export.
    void prints_data() { test::add_backend_rows(); }
    void prints() {
        QFETCH(QString, backend);
        Stats f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.fill());
        // Set before the window is built and the first print made; the name appears in brackets
        // below the title.
        app().startup.user_unit_name = QStringLiteral("某某单位");
        DuesStatisticsWindow w(&f.parent);
        auto* tools = child<QToolBar>(&w, "工具条1");
        auto* tabs = child<QTabBar>(&w, "高级选择夹1");
        // Returns the text just when this print opened exactly one new preview. Otherwise the
        // result is empty and the next positive check fails, instead of passing on the PDF of an
        // earlier print. A check that something is absent passes on an empty text, so it needs a
        // positive one beside it.
        auto printed = [&] {
            const int before = f.harness.previews;
            tools->actions().at(1)->trigger();
            return f.harness.previews == before + 1 ? test::pdf_text(f.last_preview_pdf()) : QString();
        };
        auto has = [](const QString& text, const QString& s) { return text.contains(test::folded(s)); };
        pick(child<QComboBox>(&w, "组合框_缴费年度"), QStringLiteral("2016年"));
        pick(child<QComboBox>(&w, "组合框_统计角度"), QStringLiteral("季度"));
        QString text = printed();
        QVERIFY(has(text, QStringLiteral("所有机构党费汇总统计信息表")));
        QVERIFY(has(text, QStringLiteral("(某某单位)")));
        QVERIFY(has(text, QStringLiteral("季度")));
        QVERIFY(has(text, QStringLiteral("2016年第四季度")));
        // The prints follow the angle: by quarter, M1's October payment is part of 2016年第四季度 and
        // its month must not appear.
        QVERIFY(!has(text, QStringLiteral("2016年10月")));

        child<QTreeWidget>(&w, "树型框1")->setCurrentItem(find_item(child<QTreeWidget>(&w, "树型框1"), QStringLiteral("第一支部")));
        pick(child<QComboBox>(&w, "组合框_统计条件"), QStringLiteral("2016年第一季度"));
        tabs->setCurrentIndex(1);
        text = printed();
        // The title names the unit by its full path, although the tree item chosen reads 第一支部.
        QVERIFY(has(text, kUnit + QStringLiteral("个人缴费情况统计信息表")));
        QVERIFY(has(text, QStringLiteral("（2016年第一季度）")));
        QVERIFY(has(text, QStringLiteral("满500")));
        // M3 belongs to the unit that merely begins with the same name and must not get into the
        // print.
        QVERIFY(!has(text, QStringLiteral("Ab_c")));
        // The member report is allowed here because tab 1 is showing. It keeps the unit and the
        // condition in force and includes M2 from the sub-unit.
        tools->actions().at(3)->trigger();
        text = test::pdf_text(f.last_preview_pdf());
        QVERIFY(has(text, kUnit + QStringLiteral("党费收缴统计表")));
        QVERIFY(has(text, QStringLiteral("当前统计范围：2016年第一季度")));
        QVERIFY(has(text, QStringLiteral("满50%")));

        child<QTreeWidget>(&w, "树型框1")->setCurrentItem(find_item(child<QTreeWidget>(&w, "树型框1"), kAllUnitsText()));
        tabs->setCurrentIndex(2);
        // No period picked: every open prepayment, and the print says so.
        text = printed();
        QVERIFY(has(text, QStringLiteral("（全部）")));
        // M3's joining date stands for M3's row: its prepayment lies outside the months shown in
        // the boxes, so its presence proves that no period was applied.
        QVERIFY(has(text, QStringLiteral("2016-12-31")));
        pick(child<QComboBox>(&w, "组合框_起始年"), QStringLiteral("2016年"));
        pick(child<QComboBox>(&w, "组合框_起始月份"), QStringLiteral("1月"));
        text = printed();
        QVERIFY(has(text, QStringLiteral("所有机构党费待缴明细信息表")));
        // Just the start was picked; the end 2017年6月 is still the one taken from the first open
        // prepayment.
        QVERIFY(has(text, QStringLiteral("（2016年1月-2017年6月）")));
        QVERIFY(has(text, QStringLiteral("2016-12-31")));

        tabs->setCurrentIndex(3);
        text = printed();
        // The doubled 机构 is right: the title is the root's text 所有机构 followed by the table's name
        // 机构汇总缴费明细表.
        QVERIFY(has(text, QStringLiteral("所有机构机构汇总缴费明细表")));
        QVERIFY(has(text, QStringLiteral("HZ2016050001")));
        QVERIFY(has(text, QStringLiteral("交款总人数")));

        // The export writes the kept statement's rows.
        const QString xlsx = f.home.file(QStringLiteral("tmp/机构汇总缴费明细.xlsx"));
        // The answer to the file dialog has to be queued before the action is triggered, as the
        // dialog asks for it while the action runs.
        f.harness.queue_file_names({xlsx});
        tools->actions().at(0)->trigger();
        excel::Workbook book;
        QVERIFY(book.open(xlsx));
        const excel::Sheet sheet = book.sheet(0);
        // Rows and columns of the sheet count from 1, with the headings in row 1. The data follow
        // from row 2 in the order of the grid.
        QCOMPARE(sheet.text(1, 1), QStringLiteral("记录号"));
        QCOMPARE(sheet.text(2, 1), QStringLiteral("HZ2016050001"));
        QCOMPARE(sheet.text(3, 1), QStringLiteral("HZ2016110001"));
    }

    // The expected values round to one leading digit: 45 is 4.5 tens and becomes 50, 44 becomes
    // 40, and 960 is 9.6 hundreds and becomes 1000. The values 3 and 0 give 5, so an empty chart
    // still has an axis.
    void axis_maximum_data() {
        QTest::addColumn<double>("largest");
        QTest::addColumn<int>("maximum");
        QTest::newRow("3456.5") << 3456.5 << 3000;
        QTest::newRow("960") << 960.0 << 1000;
        QTest::newRow("45") << 45.0 << 50;
        QTest::newRow("44") << 44.0 << 40;
        QTest::newRow("7.2") << 7.2 << 7;
        QTest::newRow("3") << 3.0 << 5;
        QTest::newRow("none") << 0.0 << 5;
    }
    void axis_maximum() {
        QFETCH(double, largest);
        QFETCH(int, maximum);
        QCOMPARE(dues::axis_maximum(largest), maximum);
        // The drawn axis rises above the tallest bar that the rule alone would cut.
        QVERIFY(chart::Chart::value_range(maximum, {largest}).second >= largest);
    }

    // The chart window from the toolbar: the angle, year and keyword, the grid with its totals,
    // the three kinds, the colours, the picture export.
    void chart_data() { test::add_backend_rows(); }
    void chart() {
        QFETCH(QString, backend);
        Stats f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.fill());
        DuesStatisticsWindow stats(&f.parent);
        QStringList opened;
        // The handler must be in place before the toolbar action opens the window. It notes the
        // preset choices and then closes the window with reject(), so that the test can go on.
        test::when_shown<DuesChartWindow>([&](DuesChartWindow* w) {
            opened << child<QComboBox>(w, "组合框_统计角度")->currentText() << child<QComboBox>(w, "组合框_缴费年度")->currentText();
            w->reject();
        });
        child<QToolBar>(&stats, "工具条1")->actions().at(2)->trigger();
        QCOMPARE(opened, (QStringList{QStringLiteral("季度"), QStringLiteral("2017年")}));

        // The rest of the test uses a window of its own, not the one opened from the toolbar, and
        // starts again from the presets: by quarter, for 2017年.
        DuesChartWindow w;
        QVERIFY(child<QRadioButton>(&w, "单选框_柱状图")->isChecked());
        // Gives each item of the first series as label=value, so one comparison covers order,
        // labels and amounts.
        auto labels = [](chart::Chart* c) {
            QStringList out;
            for (int i = 0; i < c->item_count(); ++i) out << c->item_label(i) + QLatin1Char('=') + QString::number(c->value(0, i));
            return out;
        };
        QCOMPARE(labels(w.shown_chart()), QStringList{QStringLiteral("2017年第一季度=40")});
        pick(child<QComboBox>(&w, "组合框_缴费年度"), QStringLiteral("2016年"));
        pick(child<QComboBox>(&w, "组合框_统计角度"), QStringLiteral("缴费年月"));
        QCOMPARE(labels(w.shown_chart()), (QStringList{QStringLiteral("2016年2月=30"), QStringLiteral("2016年7月=50"),
                                                       QStringLiteral("2016年10月=10"), QStringLiteral("2016年11月=30")}));
        // The largest month is July with 50, which the rounding leaves at 50. The window and the
        // chart must agree on that figure.
        QCOMPARE(w.axis_maximum(), 50);
        QCOMPARE(w.shown_chart()->axis_maximum(), 50.0);
        for (int i = 0; i < w.shown_chart()->item_count(); ++i)
            QVERIFY(chart::statistics_palette().contains(w.shown_chart()->colour(0, i)));
        // The years with a keyword: the keyword alone filters.
        pick(child<QComboBox>(&w, "组合框_统计角度"), QStringLiteral("年度"));
        child<QLineEdit>(&w, "编辑框_关键词")->setText(QStringLiteral("满"));
        child<QComboBox>(&w, "组合框_查询字段")->setCurrentText(QStringLiteral("姓名"));
        child<QPushButton>(&w, "按钮_关键词查询")->click();
        // M1's 10 + 10 and M2's 20 make 40. Neither of them paid for 2017, so that year has no
        // bar.
        QCOMPARE(labels(w.shown_chart()), QStringList{QStringLiteral("2016年=40")});
        ui::Grid* g = child<ui::Grid>(&w, "高级表格1");
        // Header, the single year and the totals row.
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->cell_text(2, 0), QStringLiteral("合计"));
        QCOMPARE(g->cell_value(2, g->column_of(QStringLiteral("总笔数"))).toDouble(), 3.0);   // months, not payments
        QCOMPARE(g->column_width(0), 180);
        // The pie and the line redraw from the same statement.
        child<QRadioButton>(&w, "单选框_饼形图")->click();
        // Each kind of chart is a control of its own, and shown_chart() returns the one now in
        // front. It has to be asked again after every change of kind, not kept in a variable.
        QCOMPARE(w.shown_chart()->objectName(), QStringLiteral("饼形图控件1"));
        QCOMPARE(w.shown_chart()->item_label(0), QStringLiteral("2016年:合计为："));
        child<QRadioButton>(&w, "单选框_曲线图")->click();
        QCOMPARE(w.shown_chart()->title(), QStringLiteral("曲线图"));
        // The window is never shown in this test, so isVisible() would be false for every control.
        // isVisibleTo() tells whether this one would appear if the window did.
        QVERIFY(!child<chart::Chart>(&w, "柱状图控件1")->isVisibleTo(&w));
        // Refusals.
        child<QLineEdit>(&w, "编辑框_关键词")->clear();
        child<QPushButton>(&w, "按钮_关键词查询")->click();
        child<QPushButton>(&w, "按钮_执行日期段查询")->click();
        // The dates are missing here as well, as the message before shows, yet the combined query
        // reports the missing keyword.
        child<QPushButton>(&w, "按钮_日期段和字段条件组合查询")->click();
        QCOMPARE(f.harness.message_texts(), (QStringList{QStringLiteral("请输入要查询的关键词"), QStringLiteral("请选择起始日期和终止日期！"),
                                                         QStringLiteral("选择查询字段后请输入对应的关键词！")}));
        // A date range in force reads the boxes again at each run, as they stand then.
        f.harness.clear();
        child<QLineEdit>(&w, "编辑框_起始日期")->setText(QStringLiteral("2016-10-1"));
        child<QLineEdit>(&w, "编辑框_终止日期")->setText(QStringLiteral("2016-10-31"));
        child<QPushButton>(&w, "按钮_执行日期段查询")->click();
        // The keyword box was cleared above, so the dates filter alone: M1's payment of 31 October
        // is the one within the range.
        QCOMPARE(labels(w.shown_chart()), QStringList{QStringLiteral("2016年=10")});
        child<QLineEdit>(&w, "编辑框_终止日期")->setText(QStringLiteral("2016-11-30"));
        child<QPushButton>(&w, "按钮_执行统计")->click();
        // October's 10 and M3's 30 of 1 November make 40. 按钮_执行统计 reads the changed end date
        // without the date query being started again.
        QCOMPARE(labels(w.shown_chart()), QStringList{QStringLiteral("2016年=40")});
        QVERIFY(f.harness.messages.isEmpty());
        // The picture: cancelled writes nothing; a name gets a PNG.
        auto* menu = child<QMenu>(&w, "右键菜单");
        const QString png = f.home.file(QStringLiteral("tmp/曲线统计图.png"));
        // An empty name is what a cancelled file dialog returns.
        f.harness.queue_file_names({QString()});
        menu->actions().at(1)->trigger();
        QVERIFY(!QFile::exists(png));
        f.harness.queue_file_names({png});
        menu->actions().at(1)->trigger();
        // A null image would mean that the file is missing or cannot be decoded, so this checks
        // more than the file's existence.
        QVERIFY(!QImage(png).isNull());
        QCOMPARE(QImage(png).size(), QSize(1024, 768));
    }

    // Admin's 图形按钮2 opens one window inside the shell, centred; a second click raises it. A
    // user with 收费统计 alone is refused there and admitted from the member list.
    void entry() {
        Stats f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f);
        {
            MainShellWindow shell;
            shell.resize(1400, 900);
            shell.show();
            child<QAbstractButton>(&shell, "图形按钮2")->click();
            DuesStatisticsWindow* w = DuesStatisticsWindow::current();
            QVERIFY(w);
            QCOMPARE(w->parentWidget(), &shell);
            // Both halves are cut to whole pixels before the subtraction, and the test has to
            // calculate the same way. For a width of 601 in 1400 this gives 700 - 300 = 400,
            // whereas (1400 - 601) / 2 would give 399.
            QCOMPARE(w->x(), shell.width() / 2 - w->width() / 2);
            QCOMPARE(w->y(), shell.height() / 2 - w->height() / 2);
            child<QAbstractButton>(&shell, "图形按钮2")->click();
            QCOMPARE(DuesStatisticsWindow::current(), w);
            // Counting the shell's children catches a second window that current() alone would not
            // reveal.
            QCOMPARE(shell.findChildren<DuesStatisticsWindow*>().size(), 1);
            QVERIFY(f.harness.messages.isEmpty());
            w->close();
            // Qt carries out a deferred deletion from the event loop, which is not running at this
            // point of the test. Without this call the closed window could still exist, and
            // current() would not yet be null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!DuesStatisticsWindow::current());

            // The login changes while the shell is open, so the refusal that follows shows that
            // the rights are checked at the click and not when the shell was built.
            test::log_in_as(QStringLiteral("张三"), {right_dues_statistics});
            child<QAbstractButton>(&shell, "图形按钮2")->click();
            QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("你不具备收费管理权，请联系管理员授权！")});
            QVERIFY(!DuesStatisticsWindow::current());
        }
        MemberListWindow list;
        list.show();
        child<QPushButton>(&list, "超级按钮_党费统计")->click();
        QVERIFY(DuesStatisticsWindow::current());
        // The one message is still the shell's refusal, since the list was not cleared. The member
        // list let the same user in without adding another.
        QCOMPARE(f.harness.messages.size(), 1);
        DuesStatisticsWindow::current()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestDuesStatistics)
#include "test_dues_statistics.moc"
