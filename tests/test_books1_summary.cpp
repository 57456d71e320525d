// The summary windows of the first record books on both backends: the count summary of the
// rewards book and the appraisal crosstab, their modes, identity filter, count label, export and
// prints (as PDFs read back with pdftotext).
#include "books1/AppraisalRecordWindow.h"
#include "books1/AppraisalSummaryWindow.h"
#include "books1/RewardPenaltyRecordWindow.h"
#include "books1/RewardPenaltySummaryWindow.h"
#include "core/AppState.h"
#include "core/QueryBusyWindow.h"
#include "forms/RefillCombo.h"
#include "platform/excel/Workbook.h"
#include "platform/report/ReportObject.h"
#include "recordbook/SummaryPrints.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/BusyCancel.h"
#include "tests/support/Modal.h"
#include "tests/test_books1_support.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QComboBox>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace md;
using md::test::child;
using md::test::click;
using md::test::pdf_text;
using md::test::set_box;
using md::test::pick;

namespace {

// Taken once at start-up, so that the birth dates built from it refer to the same day.
const QDate kToday = QDate::currentDate();

// Midnight unless an hour is given; the hour serves to place a record inside a day.
QDateTime at(int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

// Five members and six reward records chosen for the filters. The count summary lists M1, M2 and
// M5: M3 has a record but is 转出, M4 is 在册 but has no record. The _ in 李_四 and the ' and % in
// O'Brien% are there for the keyword rows.
struct SummaryDb : test::SharedDatabase {
    explicit SummaryDb(const QString& backend) : SharedDatabase(backend) {
        // An empty QVariant is bound as NULL, so these members have no date at all rather than
        // some default date.
        const QVariant none;
        // 年龄: M1 has its birthday tomorrow, M5 today.
        ok = member("M1", "张三", "正式党员", "在册", QDateTime(kToday.addYears(-40).addDays(1), QTime(0, 0)), at(2000, 7, 1), "北京路1号") &&
             member("M2", "李_四", "预备党员", "在册", none, at(2010, 1, 1), "上海") &&
             member("M3", "王五", "正式党员", "转出", at(1970, 1, 1), none, "") &&
             member("M4", "赵六", "正式党员", "在册", at(1990, 1, 1), none, "") &&
             member("M5", "O'Brien%", "正式党员", "在册", QDateTime(kToday.addYears(-30), QTime(0, 0)), none, "") &&
             reward("JC1", "M1", "奖励", at(2026, 1, 10)) && reward("JC2", "M1", "奖励", at(2026, 3, 1, 15)) &&
             reward("JC3", "M2", "惩罚", at(2025, 6, 1)) && reward("JC4", "M3", "奖励", at(2026, 1, 1)) &&
             reward("JC5", "M5", "奖励", at(2024, 1, 1)) && reward("JC6", "M5", "表扬", at(2024, 2, 1));
    }
    // The values are bound and not written into the statement, so the quote in O'Brien% needs no
    // escaping.
    bool member(const char* no, const char* name, const char* identity, const char* status, const QVariant& birth,
                const QVariant& joined, const char* address) {
        return db.conn().execute(QStringLiteral("insert into 党员信息表 (党员编号,姓名,当前身份,在册状态,出生日期,入党时间,现居住地) values (?,?,?,?,?,?,?)"),
                                 {QString::fromUtf8(no), QString::fromUtf8(name), QString::fromUtf8(identity), QString::fromUtf8(status),
                                  birth, joined, QString::fromUtf8(address)});
    }
    bool reward(const char* no, const char* member, const char* kind, const QDateTime& when) {
        return db.conn().execute(QStringLiteral("insert into 党员奖惩记录表 (记录编号,党员编号,类型,时间) values (?,?,?,?)"),
                                 {QString::fromUtf8(no), QString::fromUtf8(member), QString::fromUtf8(kind), when});
    }
    // Nothing here checks that the member exists; the crosstab test relies on that to store a
    // score for X9.
    bool appraisal(const char* no, const char* member, const QDateTime& when, const QString& item, double score) {
        return db.conn().execute(QStringLiteral("insert into 党员考评记录表 (记录编号,党员编号,考评执行日期,考评项目,考评得分) values (?,?,?,?,?)"),
                                 {QString::fromUtf8(no), QString::fromUtf8(member), when, item, score});
    }
    // Set before the constructor's body runs, then replaced by the result of the inserts. The
    // first insert that fails ends the chain.
    bool ok = true;
    test::TestHome home;
};

// Starts at column 0 and so includes 序号, while rows() below leaves that column out.
QStringList header(ui::Grid& g) {
    QStringList out;
    for (int c = 0; c < g.columns(); ++c) out << g.header_text(c);
    return out;
}

// One text per data row: the cells from column 1 on, joined by "|".
QStringList rows(ui::Grid& g) {
    QStringList out;
    // Row 0 holds the titles, so an empty list gives an empty result.
    for (int r = 1; r < g.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < g.columns(); ++c) cells << g.cell_text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QString count_label(QWidget* w) { return child<QLabel>(w, "透明标签1")->text(); }

// The print of `w` as a PDF's text.
QString print_text(QWidget* w, ui::TestHarness& h, const QString& pdf) {
    // Without this a print that wrote nothing could be judged by the file of an earlier one.
    QFile::remove(pdf);
    // The hook stays in the harness after this function returns, so it holds its own copy of the
    // path. Pointing the printer at a file turns the preview into a PDF that can be read back.
    h.on_print_preview = [pdf](QPrinter* p) { p->setOutputFileName(pdf); };
    const int before = h.previews;
    click(w, "按钮_打印当前表单");
    // The counter runs over the whole life of the harness, hence the comparison with its earlier
    // value. The messages go into the returned text, so a failed check shows why there was no
    // preview.
    if (h.previews != before + 1) return QStringLiteral("<no preview: %1>").arg(h.message_texts().join('|'));
    return pdf_text(pdf);
}

}  // namespace

class Books1SummaryTest : public QObject {
    Q_OBJECT
private slots:
    void counts_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("how");        // keyword / range / both / identity
        QTest::addColumn<QString>("item");       // 组合框_查询字段 or 组合框_日期类别
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("members");
        for (const QString& b : test::backends()) {
            // Fills the backend column; the caller streams the other six in the order declared
            // above, with empty texts for what its kind of query does not use.
            auto row = [&](const char* tag) -> QTestData& {
                return QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(tag))) << b;
            };
            row("all") << "" << "" << "" << "" << "" << QStringList{"M1", "M2", "M5"};
            row("keyword") << "keyword" << "姓名" << "张" << "" << "" << QStringList{"M1"};
            // The sign is searched for as itself. As a LIKE wildcard it would match all three
            // members instead of O'Brien% alone.
            row("keyword percent") << "keyword" << "姓名" << "%" << "" << "" << QStringList{"M5"};
            row("keyword underscore") << "keyword" << "姓名" << "_" << "" << "" << QStringList{"M2"};
            row("keyword quote") << "keyword" << "姓名" << "'" << "" << "" << QStringList{"M5"};
            // No name contains a backslash. An empty list without a message shows that the
            // character does not break the pattern on either backend.
            row("keyword backslash") << "keyword" << "姓名" << "\\" << "" << "" << QStringList{};
            row("keyword case-insensitive") << "keyword" << "姓名" << "o'b" << "" << "" << QStringList{"M5"};
            row("家庭住址 is 现居住地") << "keyword" << "家庭住址" << "北京" << "" << "" << QStringList{"M1"};
            // The range selects members by their own date. The rewards of M1 are from 2026,
            // outside the range, and both are still counted.
            row("入党时间 range counts all rows") << "range" << "入党时间" << "" << "2000-1-1" << "2000-12-31" << QStringList{"M1"};
            row("成为预备党员时间 reads 入党时间") << "range" << "成为预备党员时间" << "" << "2010-1-1" << "2010-1-1" << QStringList{"M2"};
            // JC2 happened at 15:00 on that day, so a range that ended at its midnight would miss
            // it. M1 still counts two rewards, although JC1 lies outside the range.
            row("发生日期, end day whole") << "range" << "发生日期" << "" << "2026-3-1" << "2026-3-1" << QStringList{"M1"};
            // JC5 and JC6 of M5 fall in 2024, JC3 of M2 in 2025. The two boxes also use different
            // ways of writing a date.
            row("发生日期 over two members") << "range" << "发生日期" << "" << "2024年1月1日" << "2025-12-31" << QStringList{"M2", "M5"};
            // A reversed range is not refused: it gives an empty list and no message.
            row("start after end") << "range" << "入党时间" << "" << "2001-1-1" << "2000-1-1" << QStringList{};
            row("an item with no column") << "keyword" << "不存在" << "张" << "" << "" << QStringList{};
            // Both conditions must hold: 张 leaves M1, and JC1 of 10 January lies within the range.
            row("both") << "both" << "姓名" << "张" << "2026-1-1" << "2026-1-31" << QStringList{"M1"};
            row("identity") << "identity" << "预备党员" << "" << "" << "" << QStringList{"M2"};
        }
    }
    // Members on the register with rows; counts over all their rows, 奖励次数 in mode 0 and
    // 获奖次数 after a query; 年龄 in whole years, empty without a birth date.
    void counts() {
        QFETCH(QString, backend);
        QFETCH(QString, how);
        QFETCH(QString, item);
        QFETCH(QString, keyword);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, members);
        SummaryDb d(backend);
        MD_REQUIRE_DB(d.db);
        QVERIFY(d.ok);
        ui::TestHarness h;
        RewardPenaltySummaryWindow w;
        QCOMPARE(child<QComboBox>(&w, "组合框_日期类别")->currentText(), QString());   // a first text that is no item
        auto* date_item = child<forms::RefillCombo>(&w, "组合框_日期类别");
        QCOMPARE(date_item->shown_text(), QStringLiteral("出生日期"));
        if (how == "keyword" || how == "both") {
            // An item missing from the list cannot be picked, so its text is set directly. This is
            // how the row with 不存在 reaches the query.
            if (child<QComboBox>(&w, "组合框_查询字段")->findText(item) >= 0) pick(&w, "组合框_查询字段", item);
            else child<forms::RefillCombo>(&w, "组合框_查询字段")->set_shown_text(item);
            set_box(&w, "编辑框_关键词", keyword);
        }
        if (how == "range" || how == "both") {
            if (how == "range") pick(&w, "组合框_日期类别", item);
            else pick(&w, "组合框_日期类别", QStringLiteral("发生日期"));
            set_box(&w, "编辑框_起始日期", start);
            set_box(&w, "编辑框_终止日期", end);
        }
        if (how == "keyword") click(&w, "按钮_关键词查询");
        if (how == "range") click(&w, "按钮_时段查询");
        if (how == "both") click(&w, "按钮_时段和关键词组合查询");
        // The identity has no button of its own; picking it runs the query.
        if (how == "identity") pick(&w, "组合框_显示条件", item);
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QStringList shown;
        for (int r = 1; r < w.grid().rows(); ++r) shown << w.grid().cell_text(r, 1);
        QCOMPARE(shown, members);
        QCOMPARE(count_label(&w), QStringLiteral("当前显示记录数：%1").arg(members.size()));
        // An empty list has no cells to compare, so such rows end with the count label.
        if (members.isEmpty()) return;
        // The first count column changes its title with the mode; choosing an identity does not
        // leave mode 0.
        const bool all = how.isEmpty() || how == "identity";
        QCOMPARE(header(w.grid()), QStringList({"序号", "编号", "姓名", "性别", "出生日期", "年龄", "民族", "工作单位", "当前身份",
                                                all ? "奖励次数" : "获奖次数", "受罚次数"}));
        // 年龄, first count and 受罚次数. M1 turns 40 tomorrow and is still 39; M2 has no birth date and
        // shows an empty age; M5 turns 30 today. JC6 of M5 is a 表扬 and counts in neither column.
        const QHash<QString, QString> expected{{"M1", "39|2|0"}, {"M2", "|0|1"}, {"M5", "30|1|0"}};
        for (int r = 1; r < w.grid().rows(); ++r) {
            const QString m = w.grid().cell_text(r, 1);
            QCOMPARE(QStringList({w.grid().cell_text(r, 5), w.grid().cell_text(r, 9), w.grid().cell_text(r, 10)}).join('|'),
                     expected.value(m));
        }
    }

    void window_rules_data() { test::add_backend_rows(); }
    // Refusals; the identity reruns the mode with the stored range; 清除查询模式 keeps the identity;
    // a box edited after a query counts only at the next button.
    void window_rules() {
        SummaryDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        RewardPenaltySummaryWindow w;
        click(&w, "按钮_关键词查询");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("请输入关键词")});
        h.clear();
        set_box(&w, "编辑框_关键词", QStringLiteral("张"));
        // The keyword is filled in by now, so the refusal can only come from the date that cannot
        // be read. A refused query also leaves the mode at All.
        set_box(&w, "编辑框_起始日期", QStringLiteral("不是日期"));
        set_box(&w, "编辑框_终止日期", QStringLiteral("2026-1-1"));
        click(&w, "按钮_时段和关键词组合查询");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("请选择起始日期和终止日期！")});
        QCOMPARE(w.summary_mode(), SummaryMode::All);
        h.clear();
        pick(&w, "组合框_日期类别", QStringLiteral("发生日期"));
        set_box(&w, "编辑框_起始日期", QStringLiteral("2024-1-1"));
        set_box(&w, "编辑框_终止日期", QStringLiteral("2026-12-31"));
        click(&w, "按钮_时段查询");
        // From 2024 to 2026 all three listed members have a record.
        QCOMPARE(count_label(&w), QStringLiteral("当前显示记录数：3"));
        set_box(&w, "编辑框_起始日期", QStringLiteral("2026-1-1"));   // not taken until a button
        pick(&w, "组合框_显示条件", QStringLiteral("正式党员"));
        QCOMPARE(w.summary_mode(), SummaryMode::DateRange);
        // M1 and M5 are 正式党员 with a record since 2024. Had the edited box been read, the range
        // would start in 2026 and leave M1 alone.
        QCOMPARE(count_label(&w), QStringLiteral("当前显示记录数：2"));
        click(&w, "按钮_清除查询");
        QCOMPARE(count_label(&w), QStringLiteral("当前显示记录数：2"));   // identity kept
        QCOMPARE(child<QLineEdit>(&w, "编辑框_起始日期")->text(), QStringLiteral("2026-1-1"));
        // Only now is the edited start date taken. M5 has nothing after 2024 and drops out, which
        // leaves M1.
        click(&w, "按钮_时段查询");
        QCOMPARE(count_label(&w), QStringLiteral("当前显示记录数：1"));
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));

        // A failing statement says so and shows an empty list.
        QVERIFY(d.db.conn().execute(QStringLiteral("drop table 党员奖惩记录表")));
        click(&w, "按钮_清除查询");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据查询失败！")});
        QCOMPARE(count_label(&w), QStringLiteral("当前显示记录数：0"));
    }

    void cancelled_query_data() { test::add_backend_rows(); }
    // A statement that runs long holds back what the user does to the window, shows the busy
    // window, and stops at its 取消: the list, its count and the last statement stay as they were.
    void cancelled_query() {
        SummaryDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        // Read by the builder through a reference. It stays false while the window fills itself on
        // opening, so there is a finished list for the cancelled query to leave alone.
        bool slow = false;
        SummarySpec setup;
        setup.window_name = setup.caption = QStringLiteral("奖惩汇总管理");
        setup.build = [&](const SummaryInput& in, Connection& c) -> std::optional<SummaryQuery> {
            if (!slow) return build_count_summary(reward_penalty_counts(), in, c);
            // Counts up to two thousand million inside the database, so the statement runs until
            // it is stopped. It returns a single column, 编号, and needs no table.
            return SummaryQuery{QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000000) "
                                               "SELECT COUNT(*) AS 编号 FROM n"),
                                {}, {}};
        };
        SummaryWindow w(setup);
        w.show();
        // List and statement as they are before the slow query, to be compared after the cancel.
        const QStringList before = rows(w.grid());
        const QString sql = w.query().sql;
        QCOMPARE(count_label(&w), QStringLiteral("当前显示记录数：3"));
        slow = true;
        // Before the busy window shows, a click on the summary must not run another query.
        const test::BusyCancel run =
            test::cancel_when_busy(w, child<QPushButton>(&w, "按钮_关键词查询"), [&] { click(&w, "按钮_清除查询"); });
        QVERIFY(run.held);
        QVERIFY(run.shown);
        QCOMPARE(run.label, QStringLiteral("正在查询，请稍候……"));
        // Bounds the time from the click to the return; a statement that ran on to its end in
        // spite of the cancel would exceed it.
        QVERIFY2(run.elapsed_ms < 20000, qPrintable(QString::number(run.elapsed_ms)));
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(rows(w.grid()), before);
        QCOMPARE(count_label(&w), QStringLiteral("当前显示记录数：3"));
        // The print follows the stored statement, so a cancelled one must not replace the
        // statement that belongs to the rows on screen.
        QCOMPARE(w.query().sql, sql);
        // The busy window has to be destroyed, not just hidden: findChild would still find a
        // hidden one.
        QVERIFY(!w.findChild<QueryBusyWindow*>());
    }

    void crosstab_data() { test::add_backend_rows(); }
    // Two items on one date: one row, two columns; one item twice: summed; two dates: two rows; a
    // member not 在册 listed, one without a member row left out; 总分 in mode 0 only; item texts
    // with a quote and of 30 characters arrive whole as titles, in code-point order; a score
    // without an item counts nowhere.
    void crosstab() {
        SummaryDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        // The long item is 30 characters but 90 bytes in UTF-8, more than some databases allow for
        // a column name; it must still arrive uncut as a title.
        const QString quote = QStringLiteral("廉'洁"), long_item = QStringLiteral("长").repeated(30), old_name = QStringLiteral("勤");
        // KP3 and KP4 share member, date and item and are added up. KP8 belongs to X9, who has no
        // member row, so it may not appear anywhere.
        QVERIFY(d.appraisal("KP1", "M1", at(2026, 1, 5), QStringLiteral("德"), 80) && d.appraisal("KP2", "M1", at(2026, 1, 5), QStringLiteral("能"), 70) &&
                d.appraisal("KP3", "M1", at(2026, 6, 1), QStringLiteral("德"), 10) && d.appraisal("KP4", "M1", at(2026, 6, 1), QStringLiteral("德"), 5) &&
                d.appraisal("KP5", "M3", at(2026, 1, 5), old_name, 60) && d.appraisal("KP6", "M3", at(2026, 1, 5), quote, 1.5) &&
                d.appraisal("KP7", "M3", at(2026, 1, 5), long_item, 2) && d.appraisal("KP8", "X9", at(2026, 1, 5), QStringLiteral("德"), 1));
        // Scores without an item have no column and so are not in 总分 either.
        QVERIFY(d.appraisal("KPA", "M1", at(2026, 1, 5), QStringLiteral(""), 3));
        // This score has NULL as its item, the one before an empty text. If the two were counted,
        // the first 总分 of M1 would be 160 instead of 150.
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员考评记录表 (记录编号,党员编号,考评执行日期,考评得分) values ('KP9','M1',?,7)"),
                                    {at(2026, 1, 5)}));
        AppraisalSummaryWindow w;
        QStringList items{QStringLiteral("德"), QStringLiteral("能"), old_name, quote, long_item};
        // The expected titles are sorted here by code unit, so a backend that sorted by language
        // rules would fail the comparison.
        std::sort(items.begin(), items.end());
        QCOMPARE(header(w.grid()), QStringList({"序号", "党员编号", "姓名", "当前身份", "考评执行日期", "总分"}) + items);
        // Builds one expected line: the fixed cells, then one cell per item in title order. An
        // item missing from sums gives an empty cell, as 能 does for M1 in June.
        auto row = [&](const QString& front, const QHash<QString, QString>& sums) {
            QStringList cells{front};
            for (const QString& i : items) cells << sums.value(i);
            return cells.join('|');
        };
        // Ordered by member and then by date. The totals are 80 + 70 = 150, 10 + 5 = 15 and 60 +
        // 1.5 + 2 = 63.5. M3 is listed although 转出, unlike in the count summary.
        QCOMPARE(rows(w.grid()), QStringList({row("M1|张三|正式党员|2026年1月5日|150", {{"德", "80"}, {"能", "70"}}),
                                              row("M1|张三|正式党员|2026年6月1日|15", {{"德", "15"}}),
                                              row("M3|王五|正式党员|2026年1月5日|63.5", {{old_name, "60"}, {quote, "1.5"}, {long_item, "2"}})}));
        QCOMPARE(count_label(&w), QStringLiteral("当前显示记录数：3"));

        // A range on 考评执行日期, with the keyword on the member: no 总分, only the items selected.
        set_box(&w, "编辑框_关键词", QStringLiteral("张"));
        set_box(&w, "编辑框_起始日期", QStringLiteral("2026-6-1"));
        set_box(&w, "编辑框_终止日期", QStringLiteral("2026-6-1"));
        click(&w, "按钮_时段和关键词组合查询");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        // Columns are made from the selected scores only: in June M1 has nothing but 德, so the
        // other four items lose their columns.
        QCOMPARE(header(w.grid()), QStringList({"序号", "党员编号", "姓名", "当前身份", "考评执行日期", "德"}));
        QCOMPARE(rows(w.grid()), QStringList{"M1|张三|正式党员|2026年6月1日|15"});

        // The print follows the statement; the server prints the server's rows.
        QTemporaryDir tmp;
        const QString text = print_text(&w, h, tmp.filePath(QStringLiteral("a.pdf")));
        QVERIFY2(text.contains(QStringLiteral("M1")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("M3")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("考评汇总明细表")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("总分")));
        click(&w, "按钮_清除查询");
        const QString again = print_text(&w, h, tmp.filePath(QStringLiteral("b.pdf")));
        // After the query is cleared, 总分 and M3 are back on paper: the print takes the window's
        // current statement and not the one printed before.
        QVERIFY2(again.contains(QStringLiteral("总分")) && again.contains(QStringLiteral("M3")), qPrintable(again));
    }

    void prints_and_export_data() { test::add_backend_rows(); }
    // The count print: columns by the statement's fields, the first count titled by its name; no
    // rows: the titles. The export writes what the grid shows.
    void prints_and_export() {
        SummaryDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        QTemporaryDir tmp;
        RewardPenaltySummaryWindow w;
        QString text = print_text(&w, h, tmp.filePath(QStringLiteral("c.pdf")));
        QVERIFY2(text.contains(QStringLiteral("奖惩汇总明细表")) && text.contains(QStringLiteral("奖励次数")), qPrintable(text));
        // The print keeps the rule of the list: M3 has a reward but is not 在册.
        QVERIFY2(text.contains(QStringLiteral("M5")) && !text.contains(QStringLiteral("M3")), qPrintable(text));
        set_box(&w, "编辑框_关键词", QStringLiteral("没有这个人"));
        click(&w, "按钮_关键词查询");
        text = print_text(&w, h, tmp.filePath(QStringLiteral("d.pdf")));
        // An empty result still prints its titles. The first one now reads 获奖次数, because a keyword
        // query is in force.
        QVERIFY2(text.contains(QStringLiteral("获奖次数")) && text.contains(QStringLiteral("受罚次数")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("M1")));

        // One count (the discipline and aid summaries): its column titled by it, 受罚次数 hidden.
        CountSummarySpec one;
        one.book_table = QStringLiteral("党员奖惩记录表");
        one.book_date_column = QStringLiteral("时间");
        // One count with its title, its condition and the value bound to the question mark. With
        // 惩罚 only JC3 qualifies, which belongs to M2.
        one.counts = {{QStringLiteral("违纪次数"), QString(), QStringLiteral("C.类型 = ?"), {QStringLiteral("惩罚")}}};
        // A default input carries no query, so no member is filtered out by keyword or range.
        const std::optional<SummaryQuery> q = build_count_summary(one, SummaryInput{}, d.db.conn());
        QVERIFY(q);
        ReportObject report;
        const QString pdf = tmp.filePath(QStringLiteral("e.pdf"));
        // print_text() left its own hook behind, which would write to d.pdf again; this print
        // needs a new one.
        h.on_print_preview = [pdf](QPrinter* p) { p->setOutputFileName(pdf); };
        QVERIFY(print_count_summary(report, QStringLiteral("违纪汇总明细表"), *q, d.db.conn()));
        text = pdf_text(pdf);
        QVERIFY2(text.contains(QStringLiteral("违纪次数")) && !text.contains(QStringLiteral("受罚次数")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("M2")), qPrintable(text));

        // The window still shows the keyword query without rows, so it goes back to the full list
        // before the export.
        click(&w, "按钮_清除查询");
        const QString xlsx = tmp.filePath(QStringLiteral("奖惩.xlsx"));
        // Answers the file dialog of the export, which asks for a name before it writes.
        h.queue_file_names({xlsx});
        click(&w, "按钮_导出到EXCEL");
        QVERIFY2(QFile::exists(xlsx), qPrintable(h.message_texts().join('|')));
        excel::Workbook book;
        QVERIFY(book.open(xlsx));
        const excel::Sheet sheet = book.sheet(0);
        // The grid's row 0 goes to sheet row 2, its 序号 column first.
        QCOMPARE(sheet.text(2, 2), QStringLiteral("编号"));
        QCOMPARE(sheet.text(3, 2), QStringLiteral("M1"));
        // Grid row 3 lies on sheet row 5, as the titles take sheet row 2. M2 stands between the
        // two rows checked.
        QCOMPARE(sheet.text(5, 2), QStringLiteral("M5"));
    }

    void appraisal_report_data() { test::add_backend_rows(); }
    // The member's boxes, photo and own rows from the program's connection; no birth date: an
    // empty box; a number that would leave tmp/ writes nothing outside it. The photo file is
    // there, for its owner alone, while the print runs, and gone afterwards.
    void appraisal_report() {
        SummaryDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        // A real picture that can be decoded; its encoded length is compared later with the length
        // of the photo file.
        QImage image(12, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(image.save(&buffer, "PNG"));
        QVERIFY(d.db.conn().execute(QStringLiteral("update 党员信息表 set 照片=?, 身份证号='ID-M2', 工作单位='Unit2' where 党员编号='M2'"), {png}));
        // The score of M1 is there to show that the report of M2 leaves other members' rows out.
        QVERIFY(d.appraisal("KP20260001", "M2", at(2026, 1, 5), QStringLiteral("德"), 88) &&
                d.appraisal("KP20260002", "M1", at(2026, 1, 5), QStringLiteral("德"), 77));
        QTemporaryDir tmp;
        const QString pdf = tmp.filePath(QStringLiteral("r.pdf"));
        const QString photo = d.home.file(QStringLiteral("tmp/M2.jpg"));
        // Starts at a value no file size can have, so a hook that never ran cannot pass the
        // comparison below.
        qint64 photo_size = -1;
        QFile::Permissions photo_mode;
        h.on_print_preview = [pdf, photo, &photo_size, &photo_mode](QPrinter* p) {
            p->setOutputFileName(pdf);
            // The photo file exists only while the print runs, so its size and permissions must be
            // taken inside the hook.
            photo_size = QFileInfo(photo).size();
            photo_mode = QFile::permissions(photo);
        };
        {
            AppraisalRecordWindow w(QStringLiteral("M2"));
            click(&w, "按钮_打印考评报表");
        }
        QCOMPARE(h.previews, 1);
        const QString text = pdf_text(pdf);
        QVERIFY2(text.contains(QStringLiteral("KP20260001")) && !text.contains(QStringLiteral("KP20260002")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("ID-M2")) && text.contains(QStringLiteral("Unit2")) && text.contains(QStringLiteral("88")),
                 qPrintable(text));
        // M2 has no birth date, and neither of these texts may turn up as a date or an age made
        // from nothing.
        QVERIFY2(!text.contains(QStringLiteral("1899")) && !text.contains(QStringLiteral("100年")), qPrintable(text));
        // The stored bytes reach the file in full, although they are a PNG and the file name ends
        // in .jpg.
        QCOMPARE(photo_size, png.size());
        // The mask keeps the read and write rights of group and others; none of them may be set.
        QCOMPARE(photo_mode & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
        QVERIFY(!QFileInfo::exists(photo));

        {
            // Used as part of a file name, this number would turn tmp/../x.jpg into x.jpg in the
            // home directory. The report must still print, but that file must not appear.
            AppraisalRecordWindow w(QStringLiteral("../x"));
            click(&w, "按钮_打印考评报表");
        }
        QCOMPARE(h.previews, 2);
        QVERIFY(!QFile::exists(d.home.file(QStringLiteral("x.jpg"))));
    }

    void rewards_type_combo_data() { test::add_backend_rows(); }
    // 组合框_奖惩类型 stays usable in the view state; a pick there changes the box, which 修改 + 保存
    // store.
    void rewards_type_combo() {
        SummaryDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        RewardPenaltyRecordWindow w(QStringLiteral("M2"));
        // JC3 is the only record of M2, so row 1 brings 惩罚 and its date into the boxes.
        w.grid().set_cursor(1, 2);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_奖惩类型")->text(), QStringLiteral("惩罚"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_奖惩日期")->text(), QStringLiteral("2025年6月1日"));
        auto* type = child<QComboBox>(&w, "组合框_奖惩类型");
        QVERIFY(type->isEnabled());
        // In the view state the box itself is locked while its combo is not, so the pick below is
        // the only way to change the text.
        QVERIFY(!child<QLineEdit>(&w, "编辑框_奖惩类型")->isEnabled());
        pick(&w, "组合框_奖惩类型", QStringLiteral("奖励"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_奖惩类型")->text(), QStringLiteral("奖励"));
        // Entering the edit state must not load the old type from the record again, or 惩罚 would be
        // stored instead of the pick.
        click(&w, "按钮_修改");
        // The fixture leaves these three empty; they are filled so that 保存 goes through without a
        // message.
        for (const char* b : {"编辑框_实施单位", "编辑框_奖惩内容", "编辑框_奖惩原因"}) set_box(&w, b, QStringLiteral("x"));
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(d.db.conn().scalar(QStringLiteral("select 类型 from 党员奖惩记录表 where 记录编号 = 'JC3'")).toString(), QStringLiteral("奖励"));
    }
};

// Provides main() with the application object for the widgets; the moc file follows because the
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(Books1SummaryTest)
#include "test_books1_summary.moc"
