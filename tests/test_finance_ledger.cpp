// The finance ledger window on both backends: its running balance, exact sums, filters, delete
// and the shell's two entries into it.
#include "app/Registration.h"
#include "core/GridFill.h"
#include "core/MainShellWindow.h"
#include "core/QueryBusyWindow.h"
#include "finance/FinanceLedgerWindow.h"
#include "finance/FinanceState.h"
#include "finance/Money.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/LookAlikeUnits.h"
#include "tests/test_finance_fixture.h"
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <QtTest>

using namespace md;
using md::test::at;
using md::test::child;
using md::test::Entry;
using md::test::FinanceDb;
using md::test::grid_column;
using md::test::grid_total;

namespace {

// Each text does several jobs: it is the 收支类别 value stored with an entry, the caption picked in
// the kind box, and the header of an amount column in the totals test. A changed wording therefore
// has to match the window as well as the stored rows.
const QString kIncome = QStringLiteral("收入"), kExpense = QStringLiteral("支出");

ui::Grid* grid_of(QWidget* w) { return child<ui::Grid>(w, "高级表格1"); }

// QComboBox emits activated only for a choice made by the user, so setting the text in code would
// move the selection without that signal. The helper emits it by hand, after the text is set, so
// that currentIndex already names the new kind.
void show_kind(QWidget* w, const QString& kind) {
    auto* c = child<QComboBox>(w, "组合框_载入内容");
    c->setCurrentText(kind);
    emit c->activated(c->currentIndex());
}

// The search is recursive because units sit below their parents in the tree, and exact because one
// unit's name may be part of another's. An unknown caption gives nullptr.
QTreeWidgetItem* find_item(QTreeWidget* t, const QString& caption) {
    const auto found = t->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

// Qt Test runs each test slot once per row of its _data slot, here mostly one row per backend. The
// tests share a pattern: a fresh FinanceDb, a TestHarness that collects message boxes, the
// entries, and then the window. Entries must be stored before the window is built, because it
// loads its list on opening; the tests that store something later do so to show that the list lags
// behind.
class FinanceLedgerTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every data row of every test. The ledger state is shared and
    // outlives each window, so without the reset a keyword, unit or pick left by one test would
    // filter the list of the next.
    void init() { finance::ledger_state() = finance::LedgerState{}; }

    // Equal times share a balance that already holds both; a filter leaves 余额 as the whole book
    // gives it; both amounts 0 never listed; no time, no balance; 收入 / 支出 lists have no 余额.
    void balance_fixture_data() { test::add_backend_rows(); }
    void balance_fixture() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        QVERIFY(b.add_unit(1, 0, QStringLiteral("党委"), QStringLiteral("0001")));
        QVERIFY(b.add_unit(2, 1, QStringLiteral("第二支部"), QStringLiteral("00010002")));
        QVERIFY(b.add_all({
            {"CW20160001", at(2016, 1, 5, 8), kIncome, "会费", "张三", 100, 0, "党委"},
            {"CW20160002", at(2016, 1, 5, 8), kExpense, "办公用品", "李四", 0, 30.5, "党委"},
            {"CW20160003", at(2016, 1, 6, 9), kIncome, "会费", "张三", 0, 0, "党委"},
            {"CW20160004", at(2016, 1, 7, 10), kIncome, "捐助", "王五", 50.25, 0, "党委第二支部"},
            {"CW20160005", QDateTime(), kIncome, "捐助", "王五", 7, 0, "党委第二支部"},
            {"CW20160006", at(2016, 1, 4, 23, 59, 59), kExpense, "办公用品", "李四", 0, 0.75, "党委"},
        }));
        finance::FinanceLedgerWindow w;
        ui::Grid* g = grid_of(&w);
        // The label counts every entry, the one without a time included: 157.25 income less 31.25
        // expense is 126. The last timed row below shows only 119, and the difference is the 7 of
        // CW20160005.
        QCOMPARE(child<QLabel>(&w, "透明标签_余额")->text(), QStringLiteral("当前余额：126"));
        QStringList headers;
        for (int c = 0; c < g->columns(); ++c) headers << g->header_text(c);
        QCOMPARE(headers, QStringList({"选择", "序号", "财务编号", "发生时间", "收支类别", "经费类别", "收支摘要", "经手人", "收入", "支出", "余额"}));
        // The row without a time comes first on one backend and last on the other.
        QStringList numbers = grid_column(*g, "财务编号");
        const int untimed = int(numbers.indexOf("CW20160005"));
        QVERIFY(untimed == 0 || untimed == numbers.size() - 1);
        QStringList balances = grid_column(*g, "余额");
        // The untimed row's balance is taken out at the index found in the numbers, so this has to
        // use the same index before either list is compared. What remains in both lists is in time
        // order and the same on both backends.
        QCOMPARE(balances.takeAt(untimed), QString());
        numbers.removeAt(untimed);
        QCOMPARE(numbers, QStringList({"CW20160006", "CW20160001", "CW20160002", "CW20160004"}));
        // Traced by time: -0.75 on the 4th, then +100 and -30.5 at the same moment give 68.75 on
        // both rows, then +50.25 gives 119. CW20160003 has no amounts and so no row.
        QCOMPARE(balances, QStringList({"-0.75", "68.75", "68.75", "119"}));
        QCOMPARE(grid_total(*g, "收入"), QStringLiteral("157.25"));
        QCOMPARE(grid_total(*g, "支出"), QStringLiteral("31.25"));
        // Row 1 is CW20160005 or CW20160006, depending on where the backend sorts the missing
        // time. The colours hold for either, so they belong to the column and not to the entry's
        // kind or amount; the totals row does not take the expense colour.
        QCOMPARE(g->back_colour(1, g->column_of("收入")), ui::Grid::from_bgr(8429696));
        QCOMPARE(g->back_colour(1, g->column_of("支出")), ui::Grid::from_bgr(255));
        QVERIFY(g->back_colour(g->rows() - 1, g->column_of("支出")) != ui::Grid::from_bgr(255));

        // An organisation filter narrows the rows, never the balance.
        auto* tree = child<QTreeWidget>(&w, "树型框1");
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("所有机构"));
        // Changing the current item is enough to reload the list; no button is pressed. Two
        // entries belong to this unit, CW20160004 and the untimed CW20160005, and the 119 of the
        // first still includes the parent unit's entries.
        tree->setCurrentItem(find_item(tree, "第二支部"));
        QCOMPARE(finance::ledger_state().org_path, QStringLiteral("党委第二支部"));
        numbers = grid_column(*g, "财务编号");
        balances = grid_column(*g, "余额");
        QCOMPARE(balances.takeAt(numbers.indexOf("CW20160005")), QString());
        QCOMPARE(balances, QStringList({"119"}));
        QCOMPARE(child<QLabel>(&w, "透明标签_余额")->text(), QStringLiteral("当前余额：126"));

        tree->setCurrentItem(find_item(tree, "所有机构"));
        show_kind(&w, kIncome);
        QCOMPARE(g->column_of("余额"), -1);
        QCOMPARE(g->column_of("支出"), -1);
        numbers = grid_column(*g, "财务编号");
        numbers.removeAll("CW20160005");   // first or last, by the backend
        QCOMPARE(numbers, QStringList({"CW20160001", "CW20160004"}));
        // The column is read again because the untimed number was removed from the local copy
        // above. The three rows are CW20160001, CW20160004 and CW20160005; CW20160003 is income
        // too but stays out with its zero amounts.
        QCOMPARE(grid_column(*g, "财务编号").size(), 3);
        show_kind(&w, kExpense);
        QCOMPARE(grid_column(*g, "财务编号"), QStringList({"CW20160006", "CW20160002"}));
        QCOMPARE(grid_total(*g, "支出"), QStringLiteral("31.25"));
        QVERIFY(h.messages.isEmpty());
    }

    // A unit lists its own entries and its sub-units', never those of a unit whose name
    // contains its own.
    void unit_subtree_data() { test::add_look_alike_rows(); }
    void unit_subtree() {
        QFETCH(QString, backend);
        QFETCH(int, unit);
        FinanceDb b(backend);
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        QVERIFY(test::add_look_alike_units(b.db.conn()));
        QList<Entry> entries;
        // Each unit gets one entry whose number is the unit's own path, so the number column
        // directly names the units whose entries were listed.
        for (const QString& path : test::look_alike_paths())
            entries << Entry{path, at(2016, 1, 5, 8), kIncome, "会费", "张三", 1, 0, path};
        QVERIFY(b.add_all(entries));
        finance::FinanceLedgerWindow w;
        auto* tree = child<QTreeWidget>(&w, "树型框1");
        tree->setCurrentItem(test::unit_item(tree, unit));
        QStringList shown = grid_column(*grid_of(&w), "财务编号");
        // All entries share one time, so their order in the list is not fixed and is sorted away
        // before comparing.
        shown.sort();
        QCOMPARE(shown, test::look_alike_subtree(unit));
        QVERIFY(h.messages.isEmpty());
    }

    // Shown and resized, the list stays as it was loaded on opening (an entry stored meanwhile by
    // another workstation is not fetched); only the columns share the new width.
    void resize_lays_out_columns_data() { test::add_backend_rows(); }
    void resize_lays_out_columns() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        QVERIFY(b.add_all({{"CW20160001", at(2016, 1, 5, 8), kIncome, "会费", "张三", 100, 0}}));
        finance::FinanceLedgerWindow w;
        ui::Grid* g = grid_of(&w);
        // Stored after the window has loaded, this entry is the probe: if showing or resizing ran
        // the query again, CW20160002 would turn up in the lists checked below.
        QVERIFY(b.add_all({{"CW20160002", at(2016, 1, 6, 8), kIncome, "会费", "张三", 5, 0}}));
        w.resize(w.minimumSizeHint().width(), 640);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(grid_column(*g, "财务编号"), QStringList{"CW20160001"});
        // The first two columns keep fixed widths of 30 and 50, and the others share the grid's
        // width less 100, with 40 as the minimum. With the 11 columns of the full list there are 9
        // to share, so a grid 1000 wide would give each (1000 - 100) / 9 = 100.
        const int fields = g->columns() - 2;
        const int wide = g->column_width(2);
        QCOMPARE(wide, std::max(40, (g->width() - 100) / fields));
        w.resize(w.width() + 400, 640);
        QApplication::processEvents();
        QCOMPARE(grid_column(*g, "财务编号"), QStringList{"CW20160001"});
        QCOMPARE(g->column_width(2), std::max(40, (g->width() - 100) / fields));
        // The formula alone would also hold if both widths sat at the minimum of 40; strict growth
        // shows that the columns really took up the new space.
        QVERIFY(g->column_width(2) > wide);
        QCOMPARE(g->column_width(0), 30);
        QCOMPARE(g->column_width(1), 50);
    }

    // A load that runs long shows the busy window; its 取消 stops the statement and leaves the
    // list, its rows and its statement as they were, without a message.
    void cancelled_load_data() { test::add_backend_rows(); }
    void cancelled_load() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        QVERIFY(b.add({"CW20160001", at(2016, 1, 5, 8), kIncome, "会费", "张三", 100, 0}));
        ui::TestHarness h;
        finance::FinanceLedgerWindow w;
        // Remembered before the cancelled load, to check at the end that the attempt did not
        // replace the statement behind the list.
        const QString sql = finance::ledger_state().sql;
        // The book becomes an endless one, so that the next load runs until it is stopped.
        QVERIFY(b.db.conn().execute(QStringLiteral("ALTER TABLE 财务信息表 RENAME TO 财务信息表_kept")));
        // The view takes over the table's name and supplies the columns the ledger reads, so the
        // window's statements run on it unchanged. Its income is x, never 0, so the rule that
        // hides entries without amounts does not thin it out.
        QVERIFY2(b.db.conn().execute(QStringLiteral(
                     "CREATE VIEW 财务信息表 AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000000) "
                     "SELECT x AS ID, 'CW' AS 财务编号, '无' AS 所属机构, CAST(NULL AS TIMESTAMP) AS 发生时间, '收入' AS 收支类别, "
                     "'会费' AS 经费类别, '' AS 收支摘要, '' AS 经手人, x AS 收入, 0 AS 支出 FROM n")),
                 qPrintable(b.db.conn().last_error()));
        bool shown = false;
        QTimer user;
        // A zero interval fires on each pass of the event loop. The click that starts the load
        // returns only when the load is over, so the cancelling click has to come from events
        // handled while it runs.
        user.setInterval(0);
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* busy = w.findChild<QueryBusyWindow*>();
            if (!busy || !busy->isVisible()) return;
            shown = true;
            // Stopped before the click, so that a later tick cannot press 取消 a second time.
            user.stop();
            child<QPushButton>(busy, "按钮_取消")->click();
        });
        user.start();
        child<QPushButton>(&w, "按钮_清除查询")->click();
        QVERIFY(shown);
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(grid_column(*grid_of(&w), "财务编号"), QStringList{"CW20160001"});
        // Besides the grid, the rows the window holds for it must still be the old ones; otherwise
        // the list and its data would disagree after a cancel.
        QCOMPARE(w.shown_rows().rows.size(), 1);
        QCOMPARE(finance::ledger_state().sql, sql);
    }

    // The list and the walk of the whole book go by 发生时间, which is indexed.
    void time_is_indexed_data() { test::add_backend_rows(); }
    void time_is_indexed() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        // Each backend keeps its index definitions in its own catalogue. The text is searched for
        // the column name, so an index over several columns counts too, and a second index naming
        // 发生时间 would make the count 2 and fail the test.
        const QString sql = b.db.kind() == DbKind::Sqlite
            ? QStringLiteral("select count(*) from sqlite_master where type='index' and tbl_name='财务信息表' and sql like '%发生时间%'")
            : QStringLiteral("select count(*) from pg_indexes where tablename='财务信息表' and indexdef like '%发生时间%'");
        QCOMPARE(b.column(sql), QStringList{"1"});
    }

    // 2,000 random entries, many sharing a time: every balance equals the book's correlated
    // sub-query, to the cent.
    void balance_oracle_data() { test::add_backend_rows(); }
    void balance_oracle() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // The fixed seed draws the same entries on every run and backend, so a failure can be
        // repeated. It matters for the count too: an amount of exactly 0 would keep its entry out
        // of the list, and 2000 rows are expected.
        QRandomGenerator rnd(24);
        QList<Entry> entries;
        for (int i = 1; i <= 2000; ++i) {
            const bool income = rnd.bounded(2) == 0;
            // The upper bound is exclusive, so amounts run from -50.00 to 19999.99 in whole cents;
            // negative ones are included on purpose of the range.
            const double amount = double(rnd.bounded(-5000, 2000000)) / 100.0;
            entries << Entry{QStringLiteral("CW2016%1").arg(i, 5, 10, QLatin1Char('0')),
                             at(2016, 1, 1).addSecs(qint64(rnd.bounded(300)) * 3600), income ? kIncome : kExpense, "会费",
                             "张三", income ? amount : 0, income ? 0 : amount};
        }
        QVERIFY(b.add_all(entries));
        QHash<QString, QString> oracle;
        Recordset rs(&b.db.conn());
        // Each amount is rounded to whole cents before it is summed, which keeps the reference
        // sums in integers: 30.5 counts as 3050. The <= takes in all entries of the same moment,
        // the rule the window's balances must follow.
        QVERIFY(rs.open(QStringLiteral("select A.财务编号,(select SUM(CAST(ROUND(COALESCE(M.收入,0)*100) AS BIGINT))-SUM(CAST(ROUND(COALESCE(M.支出,0)*100) AS BIGINT)) "
                                       "from 财务信息表 M where M.发生时间<=A.发生时间) from 财务信息表 A")));
        for (; !rs.eof(); rs.move_next()) oracle.insert(rs.text(0), finance::amount_text(qint64(std::llround(rs.real_value(1)))));
        rs.close();
        QCOMPARE(oracle.size(), 2000);

        finance::FinanceLedgerWindow w;
        ui::Grid* g = grid_of(&w);
        const QStringList numbers = grid_column(*g, "财务编号"), balances = grid_column(*g, "余额");
        QCOMPARE(numbers.size(), 2000);
        // Compared by entry number and not by position, because entries sharing a time may be
        // listed in any order.
        for (int i = 0; i < numbers.size(); ++i) QCOMPARE(balances[i], oracle.value(numbers[i]));
    }

    // 0.10 and 0.20 a thousand times each add up to 300 exactly, in the 合计 row and the label.
    void sums_are_exact_data() { test::add_backend_rows(); }
    void sums_are_exact() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        QList<Entry> entries;
        // Entries lie one second apart, so no two share a balance and the last row's balance
        // covers the whole book: 1000 × 0.20 + 1000 × 0.10 = 300.
        for (int i = 0; i < 2000; ++i)
            entries << Entry{QStringLiteral("CW2016%1").arg(i, 5, 10, QLatin1Char('0')), at(2016, 3, 1).addSecs(i), kIncome,
                             "会费", "张三", i % 2 ? 0.10 : 0.20, 0};
        QVERIFY(b.add_all(entries));
        finance::FinanceLedgerWindow w;
        QCOMPARE(grid_total(*grid_of(&w), "收入"), QStringLiteral("300"));
        QCOMPARE(grid_column(*grid_of(&w), "余额").last(), QStringLiteral("300"));
        QCOMPARE(child<QLabel>(&w, "透明标签_余额")->text(), QStringLiteral("当前余额：300"));
    }

    // The grid's 合计 row adds decimal texts exactly, plain and currency alike.
    void totals_row_is_exact_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("total");
        QTest::newRow("tenths") << QStringList{"0.1", "0.2"} << "0.3";
        QTest::newRow("signs") << QStringList{"-0.1", "0.05", "-0.2"} << "-0.25";
        // The sign and the thousands comma must be understood when reading and put back in the
        // total: 0.10 + 1234.20 becomes ￥1,234.30.
        QTest::newRow("currency") << QStringList{"￥0.10", "￥1,234.20"} << "￥1,234.30";
        QTest::newRow("empty cells") << QStringList{"", "7"} << "7";
        // Binary floating point drifts to 99.9999999999986 here.
        QTest::newRow("a thousand tenths") << QStringList(1000, QStringLiteral("0.1")) << "100";
    }
    void totals_row_is_exact() {
        QFETCH(QStringList, cells);
        ui::Grid g;
        // One row more for the header and one for the totals, so the cells fill rows 1 to their
        // count and the last row is free for 合计 and the sum.
        g.set_rows(int(cells.size()) + 2);
        g.set_columns(2);
        g.set_text(0, 1, kIncome);
        for (int r = 0; r < cells.size(); ++r) g.set_text(r + 1, 1, cells[r]);
        fill_grid_totals_row(g, {kIncome}, false);
        QCOMPARE(g.cell_text(g.rows() - 1, 0), QStringLiteral("合计"));
        QTEST(g.cell_text(g.rows() - 1, 1), "total");
    }

    // The date range takes S from 00:00:00 and all of E; keyword, combined mode, their refusals.
    void queries_data() { test::add_backend_rows(); }
    void queries() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // The entries straddle March: CW20160001 falls one second before it and CW20160004 on the
        // first second after it, while CW20160002 and CW20160003 sit exactly on its two ends. The
        // amounts are powers of two, so a wrong sum shows which entry was missed or added.
        QVERIFY(b.add_all({
            {"CW20160001", at(2016, 2, 29, 23, 59, 59), kIncome, "会费", "张三", 1, 0},
            {"CW20160002", at(2016, 3, 1), kIncome, "会费", "张三", 2, 0},
            {"CW20160003", at(2016, 3, 31, 23, 59, 59), kExpense, "办公_用品", "李四", 0, 4},
            {"CW20160004", at(2016, 4, 1), kExpense, "办公用品", "李四", 0, 8},
            {"CW20160005", at(2016, 3, 15, 12), kExpense, "100%会费", "O'Brien", 0, 16},
        }));
        finance::FinanceLedgerWindow w;
        ui::Grid* g = grid_of(&w);
        auto click = [&](const char* name) { child<QPushButton>(&w, name)->click(); };
        auto* start = child<QLineEdit>(&w, "编辑框_起始日期");
        auto* end = child<QLineEdit>(&w, "编辑框_终止日期");
        auto* keyword = child<QLineEdit>(&w, "编辑框_关键词");
        auto* field = child<QComboBox>(&w, "组合框_查询字段");

        // Four refusals in turn: no keyword, no dates, the combined query without a keyword, and
        // the combined query with a keyword but still no dates.
        click("按钮_查询");
        click("按钮_执行日期段查询");
        click("按钮_日期段和字段条件组合查询");
        keyword->setText("x");
        click("按钮_日期段和字段条件组合查询");
        QCOMPARE(h.message_texts(), QStringList({"请输入关键词！", "请选择好起始日期、终止日期！", "请输入关键词！",
                                                 "组合查询要求关键词、起始日期、终止日期等均设置好！"}));
        h.clear();
        start->setText("2016年3月1日");
        end->setText("不是日期");
        click("按钮_执行日期段查询");
        QCOMPARE(h.message_texts(), QStringList{"日期格式不正确，请重新选择日期！"});
        // A refused query must not leave its mode behind, or the next reload would filter by a
        // date that cannot be read.
        QCOMPARE(finance::ledger_state().query_mode, 0);
        h.clear();

        // The picker writes its day into the box.
        child<QDateEdit>(&w, "日期框_终止日期")->setDate(QDate(2016, 3, 31));
        QCOMPARE(end->text(), QStringLiteral("2016年3月31日"));
        click("按钮_执行日期段查询");
        // In time order CW20160005, on the 15th, comes before CW20160003 on the 31st. The balances
        // start at 3 because the 1 of 29 February counts though it is not listed: 1 + 2 = 3, 3 -
        // 16 = -13, -13 - 4 = -17.
        QCOMPARE(grid_column(*g, "财务编号"), QStringList({"CW20160002", "CW20160005", "CW20160003"}));
        // Balances stay those of the whole book.
        QCOMPARE(grid_column(*g, "余额"), QStringList({"3", "-13", "-17"}));

        // A keyword holding % and _ is searched literally; a quote is no SQL.
        struct Case { const char* field; const char* keyword; QStringList numbers; };
        // As wildcards, 办公_ would also find 办公用品 and %会费 would find every 会费 entry. The last case
        // shows that letter case is ignored on both backends.
        const QList<Case> cases = {
            {"经费类别", "办公_", {"CW20160003"}},
            {"经费类别", "%会费", {"CW20160005"}},
            {"经手人", "O'Brien", {"CW20160005"}},
            {"经手人", "o'b", {"CW20160005"}},
        };
        for (const Case& c : cases) {
            field->setCurrentText(c.field);
            keyword->setText(c.keyword);
            click("按钮_查询");
            QCOMPARE(grid_column(*g, "财务编号"), c.numbers);
        }
        keyword->setText("会费");
        field->setCurrentText("经费类别");
        click("按钮_日期段和字段条件组合查询");
        // CW20160001 has the keyword but not the date, and CW20160003 the date but not the
        // keyword; only entries meeting both conditions remain.
        QCOMPARE(grid_column(*g, "财务编号"), QStringList({"CW20160002", "CW20160005"}));
        QVERIFY(h.messages.isEmpty());
        click("按钮_清除查询");
        QCOMPARE(grid_column(*g, "财务编号").size(), 5);
    }

    // A pick is needed; a delete that removes nothing fails; a deleted entry is no longer picked.
    void delete_entry_data() { test::add_backend_rows(); }
    void delete_entry() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        QVERIFY(b.add_all({
            {"CW20160001", at(2016, 1, 5, 8), kIncome, "会费", "张三", 100, 0},
            {"CW20160002", at(2016, 1, 6, 8), kExpense, "会费", "张三", 0, 40},
        }));
        finance::FinanceLedgerWindow w;
        ui::Grid* g = grid_of(&w);
        auto* del = w.findChild<QAction*>(QStringLiteral("菜单_删除当前选中的财务记录"));
        QVERIFY(del);
        del->trigger();
        child<QPushButton>(&w, "按钮_账目修改")->click();
        QCOMPARE(h.message_texts(), QStringList({"当前没有数据被选择，不能执行此操作！", "当前没有数据被选择，不能执行此操作！"}));
        // The 合计 row picks nothing.
        g->set_cursor(g->rows() - 1, 2);
        QVERIFY(finance::ledger_state().picked_number.isEmpty());

        h.clear();
        g->set_cursor(1, 2);
        QCOMPARE(finance::ledger_state().picked_number, QStringLiteral("CW20160001"));
        // One answer is queued, so only the first trigger is cancelled and both entries stay. The
        // second trigger finds the queue empty, and the delete goes through.
        h.queue_answers({ui::Answer::Cancel});
        del->trigger();
        QCOMPARE(b.column("select count(*) from 财务信息表"), QStringList{"2"});
        del->trigger();
        QCOMPARE(b.column("select 财务编号 from 财务信息表"), QStringList{"CW20160002"});
        QCOMPARE(child<QLabel>(&w, "透明标签_余额")->text(), QStringLiteral("当前余额：-40"));
        QCOMPARE(grid_column(*g, "财务编号"), QStringList{"CW20160002"});
        // The remaining entry has moved up into row 1, where the cursor was set. The pick must be
        // empty all the same, or the next delete would hit an entry nobody chose.
        QVERIFY(finance::ledger_state().picked_number.isEmpty());
        del->trigger();
        QCOMPARE(h.last_message(), QStringLiteral("当前没有数据被选择，不能执行此操作！"));

        // Another workstation deleted the picked entry meanwhile.
        g->set_cursor(1, 2);
        // The window is not told, so its list and pick still name CW20160002. The delete then runs
        // without an SQL error but removes no row, and that must be reported as a failure after
        // the confirmation.
        QVERIFY(b.db.conn().execute("delete from 财务信息表"));
        h.clear();
        del->trigger();
        QCOMPARE(h.message_texts(), QStringList({"数据删除后不能自动恢复，确定要删除当前选中的数据么？", "执行数据删除失败！"}));
    }

    // The window state that outlives the window: filters and the panel, not the mode and the pick.
    void state_between_openings_data() { test::add_backend_rows(); }
    void state_between_openings() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        {
            finance::FinanceLedgerWindow w;
            child<QLineEdit>(&w, "编辑框_关键词")->setText("会费");
            child<QPushButton>(&w, "按钮_查询")->click();
            child<QPushButton>(&w, "按钮_左缩进")->click();
            QCOMPARE(child<QPushButton>(&w, "按钮_左缩进")->text(), QStringLiteral(">>"));
            // The window is never shown in this test, so isVisible would be false in any case;
            // isHidden tells whether the tree itself was hidden.
            QVERIFY(child<QTreeWidget>(&w, "树型框1")->isHidden());
        }
        // The mode survives the first window's end; it is the opening of the next one that sets it
        // back to 0. The keyword stays in its box but no longer filters.
        QCOMPARE(finance::ledger_state().query_mode, 1);
        finance::FinanceLedgerWindow w;
        QCOMPARE(finance::ledger_state().query_mode, 0);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_关键词")->text(), QStringLiteral("会费"));
        QCOMPARE(child<QPushButton>(&w, "按钮_左缩进")->text(), QStringLiteral(">>"));
        child<QPushButton>(&w, "按钮_左缩进")->click();
        QCOMPARE(finance::ledger_state().panel_collapsed, 0);
    }

    // 图形按钮3 and 财务管理 open the ledger for admin and for 党建财务管理; 全局管理 alone is refused.
    void launchers_data() { test::add_backend_rows(); }
    void launchers() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        // The windows have to be registered before the shell is asked to open one.
        register_all_windows();
        MainShellWindow shell;
        struct Case { const char* user; QList<RightIndex> rights; bool opens; };
        const QList<Case> cases = {
            {"admin", {}, true}, {"张三", {right_finance}, true}, {"张三", {right_global_admin}, false}, {"张三", {}, false}};
        for (const char* entry : {"图形按钮3", "财务管理"}) {
            for (const Case& c : cases) {
                ui::TestHarness h;
                // A fresh user for each case, so that rights granted in one do not carry over into
                // the next.
                app().user = LoggedInUser{};
                app().user.current_user_name = QString::fromUtf8(c.user);
                for (RightIndex r : c.rights) app().user.rights[r] = true;
                // Created before the click, since a modal ledger holds up the click until it is
                // closed. It also records the class of what it closed, which proves that the right
                // window opened.
                test::CloseModalDialogs closer;
                // The entry may be a button or a menu action, so the name is tried as a button
                // first.
                if (auto* button = shell.findChild<QAbstractButton*>(QString::fromUtf8(entry))) button->click();
                else shell.findChild<QAction*>(QString::fromUtf8(entry))->trigger();
                if (c.opens) {
                    QCOMPARE(closer.closed(), QStringList{"md::finance::FinanceLedgerWindow"});
                    QVERIFY(h.messages.isEmpty());
                } else {
                    QVERIFY(closer.closed().isEmpty());
                    QCOMPARE(h.message_texts(), QStringList{"你不具党建财务管理权，请联系管理员授权！"});
                }
            }
        }
    }
};

// Supplies main with an application object. The moc file is included below because a Q_OBJECT
// class defined in a .cpp needs its generated code in the same translation unit.
QTEST_MAIN(FinanceLedgerTest)
#include "test_finance_ledger.moc"
