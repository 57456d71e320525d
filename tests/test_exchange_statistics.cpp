// The member composition statistics on both backends: the groups and their counts by the query
// as the window and the benchmark run it, the range and mode conditions, and the window's grid,
// chart and messages.
#include "core/AppState.h"
#include "exchange/CompositionQuery.h"
#include "exchange/MemberCompositionStatisticsWindow.h"
#include "forms/DateBox.h"
#include "platform/chart/Chart.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WorkbookRows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace md;
using namespace md::exchange;
using md::test::child;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The window and range tests fill this by position, so the order of the fields matters. What a
// test leaves out stays empty, except that a member is 在册 by default and so counts as on the
// register.
struct Member {
    QString number, identity, category, state = QStringLiteral("在册"), nation, sex;
    QDate born, joined;
};

// The values follow the column list one for one. An unset date is bound as NULL, so a member
// without 入党时间 has no date at all.
bool add(Connection& c, const Member& m) {
    auto date = [](const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); };
    return c.execute(u("INSERT INTO 党员信息表 (党员编号, 当前身份, 党员类别, 在册状态, 民族, 性别, 出生日期, 入党时间) VALUES (?,?,?,?,?,?,?,?)"),
                     {m.number, m.identity, m.category, m.state, m.nation, m.sex, date(m.born), date(m.joined)});
}

// Turns the groups into "label=count" in the order of the result, so a comparison checks the order
// too. A group without a label reads "=1".
QStringList rows_text(const CompositionResult& r) {
    QStringList out;
    for (const stats::StatisticsRow& row : r.rows)
        out << QStringLiteral("%1=%2").arg(row.label).arg(row.value);
    return out;
}

// The login is done once the database is open, before a test builds its window.
struct Fixture {
    test::SharedDatabase db;
    ui::TestHarness harness;
    explicit Fixture(const QString& backend) : db(backend) { test::log_in_as(u("admin")); }
    Connection& c() { return db.db.conn(); }
};

}  // namespace

class TestExchangeStatistics : public QObject {
    Q_OBJECT

private slots:
    void axis_maximum_data() {
        QTest::addColumn<QList<double>>("counts");
        QTest::addColumn<int>("maximum");
        // The maximum is a rounded figure and may lie below the largest count: 37 gives 40, but 12
        // gives 10. With 3, or with no counts at all, the axis still reaches 5.
        QTest::newRow("37") << QList<double>{3, 37, 12} << 40;
        QTest::newRow("12") << QList<double>{12} << 10;
        QTest::newRow("95") << QList<double>{95, 1} << 100;
        QTest::newRow("3") << QList<double>{3} << 5;
        QTest::newRow("none") << QList<double>{} << 5;
        QTest::newRow("950") << QList<double>{950} << 1000;
    }
    void axis_maximum() {
        QFETCH(QList<double>, counts);
        QFETCH(int, maximum);
        QCOMPARE(composition_axis_maximum(counts), maximum);
    }

    // Completed years as of the day: 29 / 30 / 39 / 40 / 60 / 61 and under one.
    void age_groups_data() { test::add_backend_rows(); }
    void age_groups() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        // A fixed day instead of the current one, so the ages and the expected groups do not shift
        // with the calendar.
        const QDate today(2016, 6, 15);
        int n = 0;
        for (int years : {29, 30, 39, 40, 60, 61, 0}) {
            Member m;
            m.number = QStringLiteral("M%1").arg(++n);
            m.identity = u("正式党员");
            // Each birthday falls on the day itself, so the age in years has just been completed.
            // For 0 the birth is moved back 100 days, to 7 March 2016, giving a member under one
            // year old.
            m.born = today.addYears(-years).addDays(years == 0 ? -100 : 0);
            QVERIFY(add(f.c(), m));
        }
        // Born on 31 December: one year old only a year later, not on 1 January.
        Member december;
        december.number = u("D");
        december.identity = u("正式党员");
        // Subtracting the years alone would give 30, but the birthday has not come yet in June, so
        // the age is 29.
        december.born = QDate(1986, 12, 31);
        QVERIFY(add(f.c(), december));
        CompositionQuery q;
        q.breakdown = u("按年龄段统计");
        q.category = u("正式党员");
        q.today = today;
        const CompositionResult r = run_composition_query(f.c(), q);
        QVERIFY(r.ok);
        QCOMPARE(r.group_column, u("年龄段"));
        // The limits show who goes where: 29 and the December birth are under 30, 30 and 39 share
        // a group, 40 opens the next one, 60 still belongs to 50-60 and 61 is above it. The member
        // under one year gets the empty label.
        QCOMPARE(rows_text(r), (QStringList{u("=1"), u("30 岁以下=2"), u("30-40岁=2"), u("40-50岁=1"), u("50-60岁=1"), u("60岁以上=1")}));
        // The same completed years as md_years_between, a leap day included.
        QVERIFY(f.c().execute(u("DELETE FROM 党员信息表")));
        for (const QDate& born : {QDate(2012, 2, 29), QDate(2012, 2, 28), QDate(1952, 3, 1), QDate(1952, 2, 28)}) {
            Member m;
            m.number = born.toString(Qt::ISODate);
            m.identity = u("正式党员");
            m.born = born;
            QVERIFY(add(f.c(), m));
        }
        q.today = QDate(2013, 2, 28);
        // On 28 February 2013 the leap-day child is not yet one and has the empty label, while the
        // one born a day earlier is one. The birth of 1 March 1952 gives 60 and that of 28
        // February 1952 gives 61.
        QCOMPARE(rows_text(run_composition_query(f.c(), q)), (QStringList{u("=1"), u("30 岁以下=1"), u("50-60岁=1"), u("60岁以上=1")}));
        // The SQL function must agree with the grouping: only the member born on 1 March 1952 has
        // exactly 60 completed years.
        QCOMPARE(f.c().scalar(u("SELECT COUNT(*) FROM 党员信息表 WHERE md_years_between(出生日期, ?) = 60"),
                              {QDateTime(q.today, QTime(0, 0))}).toInt(), 1);
    }

    // 所有党员 counts 正式党员 and 预备党员 on the register; the keyword narrows both groups; a member
    // with two categories counts in each.
    void ranges_and_modes_data() { test::add_backend_rows(); }
    void ranges_and_modes() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        const QList<Member> members = {
            {u("A"), u("正式党员"), u("在职\\离退休"), u("在册"), u("汉族"), u("男"), QDate(1980, 1, 1), QDate(2010, 5, 1)},
            {u("B"), u("预备党员"), u("在职"), u("在册"), u("回族"), u("女"), QDate(1990, 1, 1), QDate(2016, 3, 1)},
            {u("C"), u("正式党员"), u("离退休"), u("转出"), u("汉族"), u("男"), QDate(1950, 1, 1), QDate(1980, 1, 1)},
            {u("D"), u("积极分子"), u("在职"), u("在册"), u("汉族"), u("女"), QDate(1995, 1, 1), QDate()},
            {u("E"), u("正式党员"), u("离退休_"), u("在册"), u("满族"), u("男"), QDate(1960, 1, 1), QDate(2016, 3, 9)},
        };
        for (const Member& m : members)
            QVERIFY(add(f.c(), m));
        CompositionQuery q;
        q.category = u("所有党员");
        // A, B and E remain. C has left the register and D is neither 正式党员 nor 预备党员. No breakdown
        // is set, and the query then groups by 民族.
        QCOMPARE(rows_text(run_composition_query(f.c(), q)), (QStringList{u("回族=1"), u("汉族=1"), u("满族=1")}));
        q.mode = CompositionMode::Keyword;
        q.keyword_column = u("民族");
        // The keyword matches part of the value, so 族 fits all three groups while 回 below leaves
        // only B.
        q.keyword = u("族");
        QCOMPARE(rows_text(run_composition_query(f.c(), q)).size(), 3);
        q.keyword = u("回");
        QCOMPARE(rows_text(run_composition_query(f.c(), q)), QStringList{u("回族=1")});
        q.mode = CompositionMode::KeywordAndDates;
        q.keyword = u("族");
        q.date_column = u("入党时间");
        // The keyword fits everyone here, so the dates decide: B joined on the first day and E on
        // the last, and both count; A joined in 2010 and drops out.
        q.start = QDate(2016, 3, 1);
        q.end = QDate(2016, 3, 9);   // the end day counts whole
        q.breakdown = u("按入党月统计");
        const CompositionResult months = run_composition_query(f.c(), q);
        QCOMPARE(months.group_column, u("年月"));
        QCOMPARE(rows_text(months), QStringList{u("2016-03=2")});
        q.breakdown = u("按入党年统计");
        QCOMPARE(rows_text(run_composition_query(f.c(), q)), QStringList{u("2016=2")});
        // Member categories match one item of the list.
        CompositionQuery cat;
        cat.range_column = u("党员类别");
        cat.breakdown = u("按性别统计");
        cat.category = u("离退休");
        QCOMPARE(rows_text(run_composition_query(f.c(), cat)), QStringList{u("男=1")});   // A; C is 转出
        cat.category = u("在职");
        // A, B and D have 在职 in their lists. D counts although its identity is 积极分子, because with
        // 党员类别 as the range the identity no longer limits the members. A was also counted under
        // 离退休 above.
        QCOMPARE(rows_text(run_composition_query(f.c(), cat)), (QStringList{u("女=2"), u("男=1")}));
        // A wildcard in a category is no wildcard.
        cat.category = u("离退休_");
        QCOMPARE(rows_text(run_composition_query(f.c(), cat)), QStringList{u("男=1")});
        // A keyword's % matches itself only.
        q = CompositionQuery{};
        q.category = u("所有党员");
        q.mode = CompositionMode::Keyword;
        // Taken as a wildcard this would return all three groups; as a plain character it occurs
        // in no value, so the result is empty.
        q.keyword = u("%");
        QCOMPARE(rows_text(run_composition_query(f.c(), q)), QStringList{});
    }

    // The window: the grid with its 合计 row without a figure, the axis, the messages.
    void window_data() { test::add_backend_rows(); }
    void window() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        // The option tables are filled before the window is built, since its choices come from
        // them. The single category is the reason why the second list has just one entry later on.
        QVERIFY(f.c().execute(u("INSERT INTO 党员身份选项表 (身份编号, 身份名称) VALUES ('01', '正式党员'), ('02', '预备党员')")));
        QVERIFY(f.c().execute(u("INSERT INTO 党员类别表 (类别编号, 类别名称) VALUES ('01', '离退休')")));
        // Eleven members are 汉族 and the twelfth has no 民族, which makes two groups.
        for (int i = 0; i < 12; ++i) {
            Member m{QStringLiteral("M%1").arg(i), u("正式党员"), QString(), u("在册"), i < 11 ? u("汉族") : QString(), u("男"),
                     QDate(1980, 1, 1), QDate(2010, 1, 1)};
            QVERIFY(add(f.c(), m));
        }
        // Building the window already runs the first statistics, so the grid and the chart are
        // checked without a click.
        MemberCompositionStatisticsWindow w;
        QVERIFY(f.harness.messages.isEmpty());
        auto* grid = child<ui::Grid>(&w, "高级表格1");
        // A heading row, the two groups and the 合计 row.
        QCOMPARE(grid->rows(), 4);
        QCOMPARE(grid->cell_text(0, 0), u("民族"));
        QCOMPARE(grid->cell_text(1, 0), QString());   // no value: one group with an empty label
        QCOMPARE(grid->cell_text(2, 0), u("汉族"));
        QCOMPARE(grid->cell_text(2, 1), u("11"));
        QCOMPARE(grid->cell_text(3, 0), u("合计"));
        QCOMPARE(grid->cell_text(3, 1), QString());
        // The largest group has 11 members, which rounds to 10.
        QCOMPARE(w.axis_maximum(), 10);
        // The window is never shown, so isVisible would be false for both charts. isHidden tells
        // which one has been explicitly hidden.
        QVERIFY(!w.charts().bar->isHidden() && w.charts().pie->isHidden());
        // The export writes the grid as shown: the groups, then 合计 with its caption alone.
        {
            QTemporaryDir dir;
            const QString path = dir.filePath(u("构成.xlsx"));
            // The name has to be queued before the click, because the export asks for its file
            // while the click is still being handled.
            f.harness.queue_file_names({path});
            child<QPushButton>(&w, "按钮_导出到EXCEL")->click();
            const QList<QStringList> rows = test::workbook_rows(path);
            QCOMPARE(rows.size(), 4);
            QCOMPARE(rows[0].first(), u("民族"));
            QCOMPARE(rows[2].mid(0, 2), (QStringList{u("汉族"), u("11")}));
            QCOMPARE(rows[3].first(), u("合计"));
            for (const QString& cell : rows[3].mid(1))
                QVERIFY2(cell.isEmpty(), qPrintable(rows[3].join(u'|')));
            f.harness.clear();
        }

        child<QPushButton>(&w, "按钮_关键词查询")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{u("请输入要查询的关键词")});
        f.harness.clear();
        child<QLineEdit>(&w, "编辑框_关键词")->setText(u("汉"));
        // A keyword is now set and only the dates are missing. Once the keyword is cleared again
        // below, both are missing and the keyword message comes, so the keyword is checked before
        // the dates.
        child<QPushButton>(&w, "按钮_日期段和字段条件组合查询")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{u("请选择起始日期和终止日期！")});
        f.harness.clear();
        child<QLineEdit>(&w, "编辑框_关键词")->clear();
        child<QPushButton>(&w, "按钮_日期段和字段条件组合查询")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{u("选择查询字段后请输入对应的关键词！")});
        f.harness.clear();
        // Start and end are the same day and still find all the members, which are born on it;
        // both groups return. Their joining date is in 2010, so the date column in use is the
        // birth date.
        child<QLineEdit>(&w, "编辑框_起始日期")->setText(u("1980-1-1"));
        child<QLineEdit>(&w, "编辑框_终止日期")->setText(u("1980-1-1"));
        child<QPushButton>(&w, "按钮_执行日期段查询")->click();
        QVERIFY(f.harness.messages.isEmpty());
        QCOMPARE(w.result().rows.size(), 2);
        // Another range column refills its list and takes its first item.
        auto* range = child<QComboBox>(&w, "组合框_统计范围字段");
        range->setCurrentText(u("党员类别"));
        // Changing the selection from code does not emit activated, which Qt sends for a user's
        // choice, so the test emits it to make the window react.
        emit range->activated(1);
        QCOMPARE(child<QComboBox>(&w, "组合框_统计类别")->count(), 1);
        QCOMPARE(child<QComboBox>(&w, "组合框_统计类别")->currentText(), u("离退休"));
        // None of the members has a 党员类别, so the new range yields no groups and the axis falls
        // back to 5.
        QCOMPARE(w.result().rows.size(), 0);
        QCOMPARE(w.axis_maximum(), 5);

        // A statement the database refuses leaves a message and nothing to export or print.
        f.harness.clear();
        // Renaming the table makes the next statement fail in the database itself, with the
        // connection still open.
        QVERIFY(f.c().execute(u("ALTER TABLE 党员信息表 RENAME TO 党员信息表_改名")));
        child<QPushButton>(&w, "按钮_执行统计")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{u("按时段查询统计民族构成失败！")});   // still the date mode
        QVERIFY(grid->rows() <= 1);
        QVERIFY(w.charts().bar->isHidden() && w.charts().pie->isHidden() && w.charts().line->isHidden());
        QVERIFY(!child<QPushButton>(&w, "按钮_导出到EXCEL")->isEnabled());
        // The table gets its name back so that the same window can run the statistics again.
        QVERIFY(f.c().execute(u("ALTER TABLE 党员信息表_改名 RENAME TO 党员信息表")));
        child<QPushButton>(&w, "按钮_执行统计")->click();
        // The export comes back with a query that succeeds, even though this one finds no groups:
        // the button depends on the query's outcome, not on the number of rows.
        QVERIFY(child<QPushButton>(&w, "按钮_导出到EXCEL")->isEnabled());
    }
};

// Generates main with a QApplication for the window test; the moc output is included below because
// the test class is declared in this source file.
QTEST_MAIN(TestExchangeStatistics)
#include "test_exchange_statistics.moc"
