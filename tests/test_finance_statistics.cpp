// The finance statistics window on both backends: groups and their order, exact totals, the
// axis and unit rule, the three charts, the balloon, the keyword and date modes, the picture.
#include "finance/FinanceState.h"
#include "finance/FinanceStatisticsWindow.h"
#include "forms/StatisticsKit.h"
#include "platform/chart/Chart.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "tests/test_finance_fixture.h"
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace md;
using md::test::at;
using md::test::child;
using md::test::FinanceDb;
using md::test::grid_column;
using md::test::grid_total;

namespace {

const QString kIncome = QStringLiteral("收入"), kExpense = QStringLiteral("支出");

// setCurrentText alone does not emit activated, which Qt keeps for a user's choice, so the signal
// is sent by hand for the window to run its query again.
void pick(QWidget* w, const char* combo, const QString& text) {
    auto* c = child<QComboBox>(w, combo);
    c->setCurrentText(text);
    emit c->activated(c->currentIndex());
}

// Keeps the order of the result, so the comparisons below check the sorting as well as the groups.
QStringList labels(const finance::FinanceStatisticsWindow& w) {
    QStringList out;
    for (const auto& r : w.result()) out << r.label;
    return out;
}

QString unit_label(QWidget* w) { return child<QLabel>(w, "标签_货币单位")->text(); }

}  // namespace

class FinanceStatisticsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row too, so a mode or grouping left by one test does not decide how
    // the next window opens.
    void init() { finance::statistics_state() = finance::StatisticsState{}; }

    void axis_rule_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("ten_thousands");
        // The largest value leads and is rounded to one significant digit: 12345.67 gives 10000.
        // The 20 beside it has no influence.
        QTest::newRow("12345.67") << QList<double>{12345.67, 20} << 10000 << false;
        // 95000 rounds up to 100000, which switches the axis to 万元 and gives a maximum of 10.
        QTest::newRow("95000") << QList<double>{95000, 3} << 10 << true;
        // One cent less than 95000 rounds down to 90000, stays below 100000 and so keeps the plain
        // unit. The rounded maximum decides the unit, not the raw value.
        QTest::newRow("94999.99") << QList<double>{94999.99} << 90000 << false;
        // A half rounds up: 150000 becomes 200000, shown as 20.
        QTest::newRow("150000") << QList<double>{150000} << 20 << true;
        QTest::newRow("800") << QList<double>{800} << 800 << false;
        // The maximum is a whole number, so an amount below half a yuan leaves 0.
        QTest::newRow("0.4") << QList<double>{0.4} << 0 << false;
        // Negative values do not stretch the axis; the result is the same as with no rows at all.
        QTest::newRow("negatives") << QList<double>{-500, -3} << 0 << false;
        QTest::newRow("no rows") << QList<double>{} << 0 << false;
    }
    void axis_rule() {
        QFETCH(QList<double>, values);
        const stats::AxisRule r = stats::statistics_axis_rule(values);
        QTEST(r.maximum, "maximum");
        QTEST(r.in_ten_thousands, "ten_thousands");
    }

    // Groups by category, month and handler, in label order; data cells numbers, 合计 currency,
    // exact; the unit follows every run; the balloon reads the row's amount in capitals.
    void groups_and_charts_data() { test::add_backend_rows(); }
    void groups_and_charts() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // The entries are stored out of order, October before February, so a sorted result can't
        // come from the insertion order. 0.1 + 0.2 must read 0.3 exactly, 150000 forces the larger
        // unit, and the expense of 0 must add nothing to its group.
        QVERIFY(b.add_all({
            {"CW20160001", at(2016, 10, 3), kExpense, "办公用品", "张三", 0, 0.1},
            {"CW20160002", at(2016, 2, 3), kExpense, "办公用品", "李四", 0, 0.2},
            {"CW20150001", at(2015, 12, 31, 23), kExpense, "会费", "李四", 0, 150000},
            {"CW20160003", at(2016, 2, 4), kIncome, "会费", "张三", 99, 0},
            {"CW20160004", at(2016, 2, 5), kExpense, "会费", "张三", 0, 0},
        }));
        // The window fills itself when it is built, so the entries have to be stored before this
        // line.
        finance::FinanceStatisticsWindow w;
        ui::Grid* g = child<ui::Grid>(&w, "高级表格1");
        // Opens as expense by fund category, in a bar chart.
        QCOMPARE(labels(w), QStringList({"会费", "办公用品"}));
        QCOMPARE(grid_column(*g, "经费类别"), QStringList({"会费", "办公用品"}));
        QCOMPARE(grid_column(*g, "支出"), QStringList({"150000", "0.3"}));
        // Row 1 and 2 hold the groups below the header. Their amounts are real numbers in the
        // grid, while the total in the last row is formatted currency.
        QCOMPARE(g->cell_value(2, 1).typeId(), QMetaType::Double);
        QCOMPARE(grid_total(*g, "支出"), QStringLiteral("￥150,000.30"));
        QCOMPARE(unit_label(&w), QStringLiteral("当前统计图货币单位：万元（人民币）"));
        chart::Chart* bar = child<chart::Chart>(&w, "柱状图控件1");
        // The test window is never shown, so isVisible would be false for any child; isHidden
        // tells which chart the window itself has put away.
        QVERIFY(!bar->isHidden());
        // The largest group of 150000 gives a rounded maximum of 200000, that is 20 in 万元.
        QCOMPARE(bar->axis_maximum(), 20.0);
        QCOMPARE(bar->unit(), QStringLiteral("万元"));
        // The bar is divided by 10000 like the axis: 150000 is drawn as 15. A value in the other
        // unit would run far off the scale.
        QCOMPARE(bar->value(0, 0), 15.0);
        QCOMPARE(bar->item_label(1), QStringLiteral("办公用品"));
        QCOMPARE(bar->series_name(0), kExpense);

        g->set_cursor(1, 1);
        w.on_grid_clicked(1);
        QCOMPARE(w.last_balloon_text(), md::text::to_capital_amount(150000));
        // The last row is the total, so the balloon has to read 150000.30, including the 叁角.
        w.on_grid_clicked(g->rows() - 1);
        QCOMPARE(w.last_balloon_text(), QStringLiteral("壹拾伍万元叁角"));

        // Months run in order whatever order the server groups them in.
        pick(&w, "组合框_统计角度", "按年月统计");
        // The month is padded to two digits, so sorting the labels as text also sorts them by
        // time: "2016-02" comes before "2016-10".
        QCOMPARE(labels(w), QStringList({"2015-12", "2016-02", "2016-10"}));
        QCOMPARE(grid_column(*g, "年月"), QStringList({"2015-12", "2016-02", "2016-10"}));
        pick(&w, "组合框_统计类别", "收入统计");
        // Only CW20160003 is an income entry; months with nothing but expenses get no group.
        QCOMPARE(labels(w), QStringList{"2016-02"});
        // The unit is decided afresh: back to 元.
        QCOMPARE(unit_label(&w), QStringLiteral("当前统计图货币单位：元（人民币）"));
        // 99 rounds to 100 at one significant digit, and the value is drawn undivided.
        QCOMPARE(bar->axis_maximum(), 100.0);
        QCOMPARE(bar->value(0, 0), 99.0);

        // The pie and the line chart: one shown at a time; the pie's labels.
        pick(&w, "组合框_统计类别", "支出统计");
        pick(&w, "组合框_统计角度", "按经手人统计");
        child<QRadioButton>(&w, "单选框_饼形图")->click();
        chart::Chart* pie = child<chart::Chart>(&w, "饼形图控件1");
        QVERIFY(!pie->isHidden());
        QVERIFY(bar->isHidden());
        // 张三 has 0.1 + 0 and 李四 has 0.2 + 150000; the order follows the labels, not the amounts.
        // The pie's labels carry the amount kind besides the name.
        QCOMPARE(pie->item_label(0), QStringLiteral("张三:支出合计为："));
        QCOMPARE(pie->item_label(1), QStringLiteral("李四:支出合计为："));
        child<QRadioButton>(&w, "单选框_曲线图")->click();
        chart::Chart* line = child<chart::Chart>(&w, "曲线图控件1");
        QVERIFY(!line->isHidden() && pie->isHidden());
        // The caption stays 月份 even though the chart is grouped by handler here.
        QCOMPARE(line->axis_caption(), QStringLiteral("月份"));
        // Item 1 is 李四: 150000.2 / 10000 = 15.00002, so the chart value is converted without
        // rounding to cents.
        QCOMPARE(line->value(0, 1), 15.00002);
        QVERIFY(h.messages.isEmpty());
    }

    // A missing and an empty 经费类别 are one group.
    void empty_category_data() { test::add_backend_rows(); }
    void empty_category() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // Both entries are stored with an empty text first; the update below turns one of them
        // into NULL, so the table holds both forms side by side.
        QVERIFY(b.add_all({
            {"CW20160001", at(2016, 1, 3), kExpense, "", "张三", 0, 5},
            {"CW20160002", at(2016, 1, 4), kExpense, "", "张三", 0, 7},
            {"CW20160003", at(2016, 1, 5), kExpense, "会费", "张三", 0, 1},
        }));
        QVERIFY(b.db.conn().execute("update 财务信息表 set 经费类别 = NULL where 财务编号 = 'CW20160002'"));
        finance::FinanceStatisticsWindow w;
        // The merged group keeps an empty label, which sorts first, and its amount is 5 + 7 = 12.
        QCOMPARE(labels(w), QStringList({"", "会费"}));
        QCOMPARE(grid_column(*child<ui::Grid>(&w, "高级表格1"), "支出"), QStringList({"12", "1"}));
    }

    // The colour of every item is a palette entry drawn from a generator a test can seed.
    void seeded_colours_data() { test::add_backend_rows(); }
    void seeded_colours() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        QList<test::Entry> entries;
        // The names are padded to two digits, so the groups come out in the order of i, and twelve
        // of them give a run of draws long enough to compare.
        for (int i = 0; i < 12; ++i)
            entries << test::Entry{QStringLiteral("CW2016%1").arg(i, 4, 10, QLatin1Char('0')), at(2016, 1, 1), kExpense,
                                   QStringLiteral("类别%1").arg(i, 2, 10, QLatin1Char('0')), "张三", 0, double(i + 1)};
        QVERIFY(b.add_all(entries));
        // Has to come before the window is built, because the window draws its colours while it
        // opens.
        stats::statistics_colour_generator().seed(99);
        finance::FinanceStatisticsWindow w;
        chart::Chart* bar = child<chart::Chart>(&w, "柱状图控件1");
        // Seeding again restarts the same sequence, so the draws in the loop repeat the window's
        // own.
        stats::statistics_colour_generator().seed(99);
        const QList<int>& palette = chart::statistics_palette();
        QCOMPARE(palette.size(), 28);
        // Item i must have taken draw number i. A draw more or less in the window, or another
        // order of items, would shift the rest and fail.
        for (int i = 0; i < 12; ++i) QCOMPARE(bar->colour(0, i), stats::draw_statistics_colour(palette));
    }

    // Keyword as typed (its % and _ are wildcards, a quote is no SQL); the date range takes all
    // of the end day; the refusals.
    void modes_data() { test::add_backend_rows(); }
    void modes() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // The amounts 1, 2, 4 and 8 give a different sum for each choice of rows, so a total alone
        // tells which entries a query took. The times sit on both edges of March.
        QVERIFY(b.add_all({
            {"CW20160001", at(2016, 2, 29, 23, 59, 59), kExpense, "办公用品", "O'Brien", 0, 1},
            {"CW20160002", at(2016, 3, 1), kExpense, "办公用品", "张三", 0, 2},
            {"CW20160003", at(2016, 3, 31, 23, 59, 59), kExpense, "会费", "张三", 0, 4},
            {"CW20160004", at(2016, 4, 1), kExpense, "会费", "张三", 0, 8},
        }));
        finance::FinanceStatisticsWindow w;
        auto click = [&](const char* name) { child<QPushButton>(&w, name)->click(); };
        auto* keyword = child<QLineEdit>(&w, "编辑框_关键词");
        // Three refusals in a row: no keyword, the combined query without a keyword, and the
        // combined query with a keyword but without dates. The keyword is tested before the dates.
        click("按钮_关键词查询");
        click("按钮_日期段和字段条件组合查询");
        keyword->setText("办");
        click("按钮_日期段和字段条件组合查询");
        QCOMPARE(h.message_texts(), QStringList({"请输入关键词", "选择查询字段后请输入对应的关键词！", "请选择起始日期和终止日期！"}));
        // A refused query must not change the mode, or the next regrouping would filter by
        // conditions that were never accepted.
        QCOMPARE(finance::statistics_state().mode, 0);
        h.clear();

        pick(&w, "组合框_统计角度", "按经手人统计");
        struct Case { const char* field; const char* keyword; QStringList groups; };
        // The _ stands for the 公 in 办公用品, whose two entries belong to O'Brien and 张三. "%费" finds
        // only 会费, both times by 张三. The quote in "O'B" has to arrive as plain text, or the
        // statement would break.
        const QList<Case> cases = {
            {"经费类别", "办_用", {"O'Brien", "张三"}},
            {"经费类别", "%费", {"张三"}},
            {"经手人", "O'B", {"O'Brien"}},
        };
        for (const Case& c : cases) {
            child<QComboBox>(&w, "组合框_查询字段")->setCurrentText(c.field);
            keyword->setText(c.keyword);
            click("按钮_关键词查询");
            QCOMPARE(labels(w), c.groups);
        }
        child<QLineEdit>(&w, "编辑框_起始日期")->setText("2016年3月1日");
        child<QLineEdit>(&w, "编辑框_终止日期")->setText("2016年3月31日");
        click("按钮_时段查询");
        // 2 + 4 = 6: the entry in the last second of 31 March counts, those of 29 February and 1
        // April do not.
        QCOMPARE(grid_total(*child<ui::Grid>(&w, "高级表格1"), "支出"), QStringLiteral("￥6.00"));
        // The mode stays with another grouping until it is cleared.
        pick(&w, "组合框_统计角度", "按经费类别统计");
        QCOMPARE(labels(w), QStringList({"会费", "办公用品"}));
        QCOMPARE(grid_column(*child<ui::Grid>(&w, "高级表格1"), "支出"), QStringList({"4", "2"}));
        child<QComboBox>(&w, "组合框_查询字段")->setCurrentText("经费类别");
        keyword->setText("会");
        click("按钮_日期段和字段条件组合查询");
        QCOMPARE(labels(w), QStringList{"会费"});
        // Both conditions hold at once: 会费 alone would give 4 + 8 = 12, and the April entry falls
        // out by its date.
        QCOMPARE(grid_total(*child<ui::Grid>(&w, "高级表格1"), "支出"), QStringLiteral("￥4.00"));
        click("按钮_清除查询");
        // All four entries again, 1 + 2 + 4 + 8, although the boxes still hold their texts.
        QCOMPARE(grid_total(*child<ui::Grid>(&w, "高级表格1"), "支出"), QStringLiteral("￥15.00"));
        QVERIFY(h.messages.isEmpty());

        // No matching rows: the header and a 合计 of 0.
        keyword->setText("没有");
        click("按钮_关键词查询");
        // One header row and one total row; the chart must likewise lose the items of the query
        // before.
        QCOMPARE(child<ui::Grid>(&w, "高级表格1")->rows(), 2);
        QCOMPARE(child<ui::Grid>(&w, "高级表格1")->cell_text(1, 0), QStringLiteral("合计"));
        QCOMPARE(child<ui::Grid>(&w, "高级表格1")->cell_text(1, 1), QStringLiteral("￥0.00"));
        QCOMPARE(child<chart::Chart>(&w, "柱状图控件1")->item_count(), 0);
    }

    // The shown chart as a 1024 × 768 JPEG where the user picks; a cancelled dialog writes nothing.
    void export_picture_data() { test::add_backend_rows(); }
    void export_picture() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        QVERIFY(b.add({"CW20160001", at(2016, 1, 1), kExpense, "会费", "张三", 0, 5}));
        finance::FinanceStatisticsWindow w;
        QTemporaryDir dir;
        const QString path = dir.filePath("柱状统计图.jpg");
        // The answer has to be queued before the export, which asks for the file name while it
        // runs.
        h.queue_file_names({path});
        QVERIFY(stats::export_statistics_chart(w.charts(), &w));
        QCOMPARE(h.file_dialogs, QStringList{"保存统计图"});
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        // The size is fixed by the export and does not depend on the window, which was never laid
        // out on a screen.
        QCOMPARE(reader.size(), QSize(1024, 768));
        // An empty file name is what a cancelled Qt file dialog returns; the export then reports
        // false.
        h.queue_file_names({QString()});
        QVERIFY(!stats::export_statistics_chart(w.charts(), &w));
    }
};

QTEST_MAIN(FinanceStatisticsTest)
#include "test_finance_statistics.moc"
