// The finance prints on both backends, read back from their PDFs: the month report with its
// balances and rows, the ledger's detail print, and the agreement of ledger, prints and
// statistics on a year's book to the cent, each period's first and last second included.
#include "finance/FinanceLedgerWindow.h"
#include "finance/FinanceMonthReportWindow.h"
#include "finance/FinanceState.h"
#include "finance/FinanceStatisticsWindow.h"
#include "finance/Money.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "tests/test_finance_fixture.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

using namespace md;
using md::test::at;
using md::test::child;
using md::test::pdf_text;
using md::test::Entry;
using md::test::FinanceDb;
using md::test::grid_column;
using md::test::grid_total;

namespace {


// Prints through `print` into a PDF and gives its text; empty when no preview was shown.
QString printed(ui::TestHarness& h, const test::TestHome& home, const std::function<void()>& print) {
    const QString pdf = home.file(QStringLiteral("tmp/finance.pdf"));
    QDir().mkpath(QFileInfo(pdf).path());
    // The path is the same for each call, so a print that writes nothing would otherwise be read
    // back as the text of the print before it.
    QFile::remove(pdf);
    h.on_print_preview = [&](QPrinter* p) { p->setOutputFileName(pdf); };
    // The preview count tells a refused print from a finished one: if print() leaves it unchanged,
    // the result is the empty text and no PDF is opened. detail_print relies on this once the
    // template is gone.
    const int before = h.previews;
    print();
    return h.previews == before ? QString() : pdf_text(pdf);
}

// Each call builds a new window and types both dates over the defaults its constructor put in. A
// refused period gives the empty text and leaves its message in h, so callers check h.messages or
// the captions.
QString print_month(ui::TestHarness& h, const test::TestHome& home, QDate s, QDate e) {
    finance::FinanceMonthReportWindow w;
    child<QLineEdit>(&w, "编辑框_起始日期")->setText(md::text::date_text_cn(s));
    child<QLineEdit>(&w, "编辑框_截止日期")->setText(md::text::date_text_cn(e));
    return printed(h, home, [&] { child<QPushButton>(&w, "按钮_打印月报表")->click(); });
}

QString value_after(const QString& text, const QString& caption) {
    // The PDF text is NFKC-folded, its full-width colon too.
    const QString c = caption.normalized(QString::NormalizationForm_KC);
    // The number class has no comma, so an amount printed as "1,000" would be read as "1" and fail
    // the comparison.
    const auto m = QRegularExpression(QRegularExpression::escape(c) + QStringLiteral("\\s*(-?[0-9.]+)")).match(text);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<none>");
}

const QString kIncome = QStringLiteral("收入"), kExpense = QStringLiteral("支出");

}  // namespace

class FinanceReportTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row as well as before each test, so a query left in the
    // shared window states by one backend's run can't reach the windows of the next.
    void init() {
        finance::ledger_state() = finance::LedgerState{};
        finance::statistics_state() = finance::StatisticsState{};
    }

    void defaults_to_the_month() {
        ui::TestHarness h;
        // The second argument fixes the day the defaults are taken from. 2016 is a leap year, so
        // the month of 17 February must end on the 29th.
        finance::FinanceMonthReportWindow feb(nullptr, QDate(2016, 2, 17));
        QCOMPARE(child<QLineEdit>(&feb, "编辑框_起始日期")->text(), QStringLiteral("2016年2月1日"));
        QCOMPARE(child<QLineEdit>(&feb, "编辑框_截止日期")->text(), QStringLiteral("2016年2月29日"));
        child<QLineEdit>(&feb, "编辑框_截止日期")->clear();
        child<QPushButton>(&feb, "按钮_打印月报表")->click();
        // The whole list is compared, so a second message after the refusal would fail too.
        QCOMPARE(h.message_texts(), QStringList{"请选择好起始日期、截止日期！"});
        // A period starting mid-month has no 上月余额 to show.
        h.clear();
        child<QLineEdit>(&feb, "编辑框_截止日期")->setText(QStringLiteral("2016年2月29日"));
        child<QLineEdit>(&feb, "编辑框_起始日期")->setText(QStringLiteral("2016年2月17日"));
        child<QPushButton>(&feb, "按钮_打印月报表")->click();
        QCOMPARE(h.message_texts(), QStringList{"月报表的起始日期应为某月的1日，请重新选择起始日期！"});
    }

    // Title, unit, both balances and the rows with their place in the whole book; January
    // takes the book up to 31 December; an empty month prints equal balances; previous +
    // income - expense = period balance for one and for two months; the server's own rows.
    void month_report_data() { test::add_backend_rows(); }
    void month_report() {
        test::TestHome home;
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // The report title carries the unit's name, so the table is emptied first and holds just
        // the one name expected below.
        QVERIFY(b.db.conn().execute("delete from 用户单位信息"));
        QVERIFY(b.db.conn().execute("insert into 用户单位信息 (单位名称) values ('红星街道党委')"));
        // The running balance is 1000, then 999.9 and 1000.1 in January, 970.1 after both February
        // entries and 975.1 in April. The entries at 23:59:59 and at midnight sit on the period
        // edges, and 0.1 and 0.2 have no exact binary form, so a careless sum would show stray
        // digits.
        QVERIFY(b.add_all({
            {"CW20150001", at(2015, 12, 31, 23, 59, 59), kIncome, "会费", "张三", 1000, 0},
            {"CW20160001", at(2016, 1, 1), kExpense, "办公用品", "李四", 0, 0.1, "党委", "元旦 用纸"},
            {"CW20160002", at(2016, 1, 31, 23, 59, 59), kIncome, "会费", "张三", 0.2, 0, "党委", "一月会费"},
            {"CW20160003", at(2016, 2, 1), kExpense, "办公用品", "李四", 0, 50, "党委", "二月用品"},
            {"CW20160004", at(2016, 2, 1), kIncome, "会费", "张三", 20, 0, "党委", "二月会费"},
            {"CW20160005", at(2016, 4, 2), kIncome, "会费", "张三", 5, 0, "党委", "四月会费"},
        }));
        const QString jan = print_month(h, home, QDate(2016, 1, 1), QDate(2016, 1, 31));
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QVERIFY2(jan.contains("红星街道党委2016年1月财务报表"), qPrintable(jan));
        // Only the entry in the last second of 2015 lies before the period, so the previous
        // balance is 1000; the month then adds 0.2 and takes off 0.1.
        QCOMPARE(value_after(jan, "上月余额："), QStringLiteral("1000"));
        QCOMPARE(value_after(jan, "本月余额："), QStringLiteral("1000.1"));
        // The leading 2 is the row's place in the whole book, where CW20150001 is row 1, not its
        // place in the month. After the summary come income, expense and balance.
        QVERIFY(jan.contains(QRegularExpression("2\\s+CW20160001\\s+2016-01-01\\s+元旦 用纸\\s+0\\s+0.1\\s+999.9")));
        QVERIFY(jan.contains(QRegularExpression("3\\s+CW20160002\\s+2016-01-31\\s+一月会费\\s+0.2\\s+0\\s+1000.1")));
        // The December entry counts in the balance but must not be listed as a row of January.
        QVERIFY(!jan.contains("CW20150001"));

        struct Period { QDate s, e; const char* previous; const char* balance; };
        // February: 1000.1 + 20 - 50 = 970.1. March has no entries, so both balances are equal.
        // January and February together start from 1000 and end at the same 970.1; March and April
        // add the 5 of 2 April and end at 975.1.
        const QList<Period> periods = {
            {QDate(2016, 2, 1), QDate(2016, 2, 29), "1000.1", "970.1"},
            {QDate(2016, 3, 1), QDate(2016, 3, 31), "970.1", "970.1"},
            {QDate(2016, 1, 1), QDate(2016, 2, 29), "1000", "970.1"},
            {QDate(2016, 3, 1), QDate(2016, 4, 30), "970.1", "975.1"},
        };
        for (const Period& p : periods) {
            const QString t = print_month(h, home, p.s, p.e);
            QCOMPARE(value_after(t, "上月余额："), QString::fromUtf8(p.previous));
            QCOMPARE(value_after(t, "本月余额："), QString::fromUtf8(p.balance));
        }
        // Equal times share the balance that holds both.
        const QString feb = print_month(h, home, QDate(2016, 2, 1), QDate(2016, 2, 29));
        // Both entries carry midnight of 1 February. Taken one by one the balance would pass
        // through 950.1 or 1020.1, depending on the order; neither may appear.
        QVERIFY(feb.contains(QRegularExpression("CW20160003\\s+2016-02-01\\s+二月用品\\s+0\\s+50\\s+970.1")));
        QVERIFY(feb.contains(QRegularExpression("CW20160004\\s+2016-02-01\\s+二月会费\\s+20\\s+0\\s+970.1")));
        // The loop above has shown that March prints its balances, so the absence of any 2016
        // number here means a report without rows.
        QVERIFY(!print_month(h, home, QDate(2016, 3, 1), QDate(2016, 3, 31)).contains("CW2016"));
    }

    // The ledger's print shows the rows the list shows, balance included; a 收入 list has no
    // balance values; a missing template is reported.
    void detail_print_data() { test::add_backend_rows(); }
    void detail_print() {
        test::TestHome home;
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        QVERIFY(b.add_all({
            {"CW20160001", at(2016, 1, 5, 8), kIncome, "会费", "张三", 100, 0},
            {"CW20160002", at(2016, 1, 6, 8), kExpense, "办公用品", "李四", 0, 0.3},
        }));
        finance::FinanceLedgerWindow w;
        // The same click is printed three times: with the full list, with the income list and
        // without a template.
        auto print = [&] { child<QPushButton>(&w, "按钮_打印明细")->click(); };
        const QString all = printed(h, home, print);
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QVERIFY(all.contains(QRegularExpression("CW20160001\\s+2016-01-05 08:00\\s+收入\\s+会费\\s+摘要\\s+张三\\s+100\\s+0\\s+100")));
        // The last column is the balance after the row: 100 - 0.3 = 99.7.
        QVERIFY(all.contains(QRegularExpression("CW20160002\\s+2016-01-06 08:00\\s+支出\\s+办公用品\\s+摘要\\s+李四\\s+0\\s+0.3\\s+99.7")));
        auto* kind = child<QComboBox>(&w, "组合框_载入内容");
        kind->setCurrentText(kIncome);
        // QComboBox emits activated only for a user's choice, not for setCurrentText, so the test
        // sends it by hand to make the window reload.
        emit kind->activated(kind->currentIndex());
        const QString income = printed(h, home, print);
        // Only white space may stand between the income amount and a line end, so neither an
        // expense nor a balance follows it.
        QVERIFY(income.contains(QRegularExpression("CW20160001\\s+2016-01-05 08:00\\s+收入\\s+会费\\s+摘要\\s+张三\\s+100\\s*\\n")));
        QVERIFY(!income.contains("CW20160002"));
        // Removing the file must succeed, or the refusal checked next would not come from the
        // missing template.
        QVERIFY(QFile::remove(home.file("report/cwmx.json")));
        // The empty text means that no preview was opened.
        QCOMPARE(printed(h, home, print), QString());
        QVERIFY(h.last_message().contains("cwmx"));
    }

    // A year's book: for every month the ledger's date range, the month report and the monthly
    // statistics agree to the cent, the first second and the last second of each month included.
    void year_agrees_data() { test::add_backend_rows(); }
    void year_agrees() {
        test::TestHome home;
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // The fixed seed gives the same book on each run, so a failure can be repeated.
        QRandomGenerator rnd(2016);
        QList<Entry> entries;
        int n = 0;
        auto entry = [&](const QDateTime& when) {
            // Of the draws 0, 1 and 2 only 0 makes an expense, so about two thirds of the entries
            // are income.
            const bool income = rnd.bounded(3) != 0;
            // Whole cents from 1 to 99999 are drawn and then divided, giving 0.01 to 999.99 with
            // never more than two decimals.
            const double amount = double(rnd.bounded(1, 100000)) / 100.0;
            entries << Entry{QStringLiteral("CW2016%1").arg(++n, 5, 10, QLatin1Char('0')), when, income ? kIncome : kExpense,
                             "会费", "张三", income ? amount : 0, income ? 0 : amount};
        };
        for (int m = 1; m <= 12; ++m) {
            const QDate first(2016, m, 1);
            entry(QDateTime(first, QTime(0, 0)));
            entry(QDateTime(first.addDays(first.daysInMonth() - 1), QTime(23, 59, 59)));
            // The day offset runs from 0 to the month's length less one, so these eight stay
            // inside the month. With the two edge entries each month has ten. They are drawn in no
            // time order, so the numbers do not follow the dates.
            for (int i = 0; i < 8; ++i) entry(QDateTime(first.addDays(rnd.bounded(first.daysInMonth())), QTime(rnd.bounded(24), 0)));
        }
        QVERIFY(b.add_all(entries));
        finance::FinanceStatisticsWindow stats;
        child<QLineEdit>(&stats, "编辑框_起始日期")->setText("2016-1-1");
        child<QLineEdit>(&stats, "编辑框_终止日期")->setText("2016-12-31");
        auto* grouping = child<QComboBox>(&stats, "组合框_统计角度");
        grouping->setCurrentText("按年月统计");
        child<QPushButton>(&stats, "按钮_时段查询")->click();
        QHash<QString, QString> stat_income, stat_expense;
        // After the reset in init the window opens on expense, so this first result is the expense
        // side; income is read after the switch below.
        for (const auto& r : stats.result()) stat_expense.insert(r.label, md::text::number_text(r.value));
        auto* amount = child<QComboBox>(&stats, "组合框_统计类别");
        amount->setCurrentText("收入统计");
        emit amount->activated(amount->currentIndex());
        for (const auto& r : stats.result()) stat_income.insert(r.label, md::text::number_text(r.value));

        finance::FinanceLedgerWindow ledger;
        ui::Grid* g = child<ui::Grid>(&ledger, "高级表格1");
        // The balance is kept in whole cents, so adding up 120 amounts brings no rounding of its
        // own into the comparison.
        qint64 running = 0;
        for (int m = 1; m <= 12; ++m) {
            const QDate s(2016, m, 1), e(2016, m, s.daysInMonth());
            child<QLineEdit>(&ledger, "编辑框_起始日期")->setText(md::text::date_text_cn(s));
            child<QLineEdit>(&ledger, "编辑框_终止日期")->setText(md::text::date_text_cn(e));
            child<QPushButton>(&ledger, "按钮_执行日期段查询")->click();
            // Ten rows mean that the first and last second are both in and that nothing from the
            // neighbouring months slipped in. The ledger window is reused, so this also shows that
            // each query replaces the rows of the one before.
            QCOMPARE(grid_column(*g, "财务编号").size(), 10);
            qint64 income = 0, expense = 0;
            for (const QString& t : grid_column(*g, "收入")) { qint64 c; QVERIFY(finance::cents_from_text(t, c)); income += c; }
            for (const QString& t : grid_column(*g, "支出")) { qint64 c; QVERIFY(finance::cents_from_text(t, c)); expense += c; }
            QCOMPARE(grid_total(*g, "收入"), finance::amount_text(income));
            const QString label = QStringLiteral("2016-%1").arg(m, 2, 10, QLatin1Char('0'));
            // A month without entries of one kind may have no group in the statistics; the default
            // "0" then has to match a sum of zero cents.
            QCOMPARE(stat_income.value(label, "0"), finance::amount_text(income));
            QCOMPARE(stat_expense.value(label, "0"), finance::amount_text(expense));
            const QString report = print_month(h, home, s, e);
            QVERIFY2(report.contains("上月余额"), qPrintable(report + h.message_texts().join('|')));
            // Checked before the month is added to running, because the previous balance stops
            // just before the first second of the month. The order of these lines matters: after
            // the addition the same variable is the balance at the period's end.
            QCOMPARE(value_after(report, "上月余额："), finance::amount_text(running));
            running += income - expense;
            QCOMPARE(value_after(report, "本月余额："), finance::amount_text(running));
            // The ledger's balance counts from the start of the book, not from the start of the
            // queried range.
            QCOMPARE(grid_column(*g, "余额").last(), finance::amount_text(running));
        }
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
    }
};

QTEST_MAIN(FinanceReportTest)
#include "test_finance_report.moc"
