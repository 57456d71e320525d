// Single payments and a member's payment history on both backends, through the windows' named
// controls: the period and amounts proposed, the refusals, what one save stores and the
// prepayment state it leaves, a failure that stores nothing, the receipts, and deleting payments.
#include "app/Registration.h"
#include "dues/DuesLedger.h"
#include "core/ActionRegistry.h"
#include "dues/DuesPaymentWindow.h"
#include "dues/MemberDuesHistoryWindow.h"
#include "platform/ui/Grid.h"
#include "tests/test_dues_fixture.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace md;
using md::test::child;
using md::ui::Answer;

namespace {

const QString kA = QStringLiteral("2016010001");

// Member 甲 at 12.5 a month with a prepayment of 2016年3月..8月.
bool add_member_with_prepayment(test::DuesFixture& f) {
    // 3月 to 8月 is 6 months, so 75 is due. 12.5 has an exact binary form, which keeps the
    // comparisons of amounts below free of rounding.
    return f.add_member(kA, QStringLiteral("甲"), 12.5) &&
           f.add_prepayment(kA, QStringLiteral("2016年3月"), QStringLiteral("2016年8月"), 12.5);
}

QString ledger_rows(test::DuesFixture& f) {
    Recordset rs(&f.conn());
    QStringList out;
    // Ordered by number so that the text is stable with several payments. No rows give an empty
    // string, which save() uses as "nothing stored"; a failed query returns "<failed>" so that it
    // cannot be taken for that.
    if (!rs.open(QStringLiteral("SELECT 总账编号, 起始年月, 截止年月, 缴费月数, 月缴金额, 合计金额, 收款人, 备注 FROM 收费登记表 "
                                "WHERE 人员编号=? ORDER BY 总账编号"),
                 {kA}))
        return QStringLiteral("<failed>");
    for (; !rs.eof(); rs.move_next()) {
        QStringList parts;
        for (int i = 0; i < 8; ++i) parts << rs.text(i);
        out << parts.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(';'));
}

QString month_rows(test::DuesFixture& f, const QString& ledger) {
    Recordset rs(&f.conn());
    QStringList out;
    // ORDER BY ID gives the order of storing, which is what the numbering of the months has to
    // follow.
    if (!rs.open(QStringLiteral("SELECT 明细编号, 缴费年月, 应缴金额, 实缴金额, 年度, 半年, 季度, 姓名 FROM 收费明细表 WHERE 总账编号=? ORDER BY ID"), {ledger}))
        return QStringLiteral("<failed>");
    // The last four characters of 明细编号 are the position within the payment, so a month reads like
    // "MX01 2016年3月 12.5/12.5", due before paid.
    for (; !rs.eof(); rs.move_next())
        out << rs.text(0).right(4) + QLatin1Char(' ') + rs.text(1) + QLatin1Char(' ') + rs.text(2) + QLatin1Char('/') + rs.text(3);
    return out.join(QLatin1Char(','));
}

// On a list-only combo box a text without a matching entry changes nothing, so a misspelt month
// here would leave the old choice in place.
void choose(QWidget* w, const char* name, const QString& text) { child<QComboBox>(w, name)->setCurrentText(text); }

}  // namespace

class TestDuesPayment : public QObject {
    Q_OBJECT
private slots:
    // save() and history_emptied() open their windows by action name, so the registration has to
    // be done before the first test.
    void initTestCase() { register_all_windows(); }

    void opens_on_the_prepayment_data() { test::add_backend_rows(); }
    void opens_on_the_prepayment() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_member_with_prepayment(f));
        DuesPaymentWindow w(kA);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_姓名")->text(), QStringLiteral("甲"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_当前身份")->text(), QStringLiteral("正式党员"));
        QCOMPARE(child<QComboBox>(&w, "组合框_起始年")->currentText(), QStringLiteral("2016年"));
        QCOMPARE(child<QComboBox>(&w, "组合框_起始月份")->currentText(), QStringLiteral("3月"));
        QCOMPARE(child<QComboBox>(&w, "组合框_截止月份")->currentText(), QStringLiteral("8月"));
        // Counted from the two months with both ends included, then multiplied: 6 × 12.5 = 75.
        QCOMPARE(child<QLineEdit>(&w, "编辑框_缴费月数")->text(), QStringLiteral("6"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_月缴金额")->text(), QStringLiteral("12.5"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_缴费合计")->text(), QStringLiteral("75"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_发生时间")->text(), QStringLiteral("2016-4-10 9:30:0"));
        QVERIFY(child<QLineEdit>(&w, "编辑框_发生时间")->isReadOnly());
        QVERIFY(!child<QPushButton>(&w, "按钮_打印收据")->isEnabled());
        // The months follow every change of the period, the total every change of months or amount.
        choose(&w, "组合框_截止月份", QStringLiteral("4月"));
        // Moving only the end month is enough: 3月 to 4月 is 2 months, and the total follows to 25.
        // With the amount then set to 10.5 it becomes 2 × 10.5 = 21.
        QCOMPARE(child<QLineEdit>(&w, "编辑框_缴费月数")->text(), QStringLiteral("2"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_缴费合计")->text(), QStringLiteral("25"));
        child<QLineEdit>(&w, "编辑框_月缴金额")->setText(QStringLiteral("10.5"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_缴费合计")->text(), QStringLiteral("21"));
        // A picked day replaces the time of the payment.
        child<QDateEdit>(&w, "日期框_发生时间")->setDate(QDate(2016, 4, 12));
        // The time of day is lost with the picked day: the box now holds a date alone.
        QCOMPARE(child<QLineEdit>(&w, "编辑框_发生时间")->text(), QStringLiteral("2016-4-12"));
    }

    void save_data() {
        QTest::addColumn<QString>("backend");
        // The end month comes before the start month in each row, the reverse of the order in
        // which save() applies them.
        QTest::addColumn<QString>("end_month");    // the start is the prepayment's 2016年3月
        QTest::addColumn<QString>("start_month");
        QTest::addColumn<QString>("months");       // typed into 编辑框_缴费月数, "-" to leave it
        QTest::addColumn<QString>("monthly");      // typed into 编辑框_月缴金额, "-" to leave it
        QTest::addColumn<QString>("total");        // typed into 编辑框_缴费合计, "-" to leave it
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("ledger");       // 收费登记表 row, "" for none
        QTest::addColumn<QString>("months_stored");
        QTest::addColumn<QString>("state");        // the prepayment's 缴费状态 afterwards
        // "-" leaves a box as the window filled it, while an empty string really clears it. The
        // "months cleared" row relies on that difference.
        const QString no = QStringLiteral("-");
        const QString open = QStringLiteral("待缴费"), paid = QStringLiteral("已缴费");
        // Typed figures go into the ledger row but don't change which months are stored: with 5
        // typed for 3月 to 8月 the ledger holds 5 and 62.5, yet there are 6 month rows. A typed
        // total of 70 likewise leaves the monthly 12.5 alone. The state turns to 已缴费 once the
        // whole prepaid period has month rows, also when the payment runs past it, and stays open
        // for a part.
        for (const QString& b : test::backends()) {
            // Hands out the address of the new row so that each case can stream its values into
            // it; returning it by plain auto would attempt a copy.
            auto row = [&](const char* n) { return &QTest::newRow(qPrintable(b + QLatin1Char('/') + QLatin1String(n))); };
            *row("whole prepayment") << b << QStringLiteral("8月") << QStringLiteral("3月") << no << no << no << QString()
                                     << QStringLiteral("ZZ2016040001|2016年3月|2016年8月|6|12.5|75|admin|备注") << QStringLiteral("6 months") << paid;
            *row("part of it") << b << QStringLiteral("4月") << QStringLiteral("3月") << no << no << no << QString()
                               << QStringLiteral("ZZ2016040001|2016年3月|2016年4月|2|12.5|25|admin|备注") << QStringLiteral("2 months") << open;
            *row("beyond it") << b << QStringLiteral("9月") << QStringLiteral("3月") << no << no << no << QString()
                              << QStringLiteral("ZZ2016040001|2016年3月|2016年9月|7|12.5|87.5|admin|备注") << QStringLiteral("7 months") << paid;
            *row("typed total") << b << QStringLiteral("8月") << QStringLiteral("3月") << no << no << QStringLiteral("70") << QString()
                                << QStringLiteral("ZZ2016040001|2016年3月|2016年8月|6|12.5|70|admin|备注") << QStringLiteral("6 months") << paid;
            *row("typed months") << b << QStringLiteral("8月") << QStringLiteral("3月") << QStringLiteral("5") << no << no << QString()
                                 << QStringLiteral("ZZ2016040001|2016年3月|2016年8月|5|12.5|62.5|admin|备注") << QStringLiteral("6 months") << paid;
            *row("months cleared") << b << QStringLiteral("8月") << QStringLiteral("3月") << QString() << no << no
                                   << QStringLiteral("缴费合计值必须大于0") << QString() << QString() << open;
            *row("amount 0") << b << QStringLiteral("8月") << QStringLiteral("3月") << no << QStringLiteral("0") << QStringLiteral("75")
                             << QStringLiteral("月缴金额必须大于0") << QString() << QString() << open;
            *row("negative amount") << b << QStringLiteral("8月") << QStringLiteral("3月") << no << QStringLiteral("-12.5") << QStringLiteral("75")
                                    << QStringLiteral("月缴金额必须大于0") << QString() << QString() << open;
            *row("reversed with a typed total") << b << QStringLiteral("3月") << QStringLiteral("9月") << no << no << QStringLiteral("50")
                                                << QStringLiteral("截止年月不能早于起始年月！") << QString() << QString() << open;
        }
    }
    void save() {
        QFETCH(QString, backend);
        QFETCH(QString, end_month);
        QFETCH(QString, start_month);
        QFETCH(QString, months);
        QFETCH(QString, monthly);
        QFETCH(QString, total);
        QFETCH(QString, message);
        QFETCH(QString, ledger);
        QFETCH(QString, months_stored);
        QFETCH(QString, state);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_member_with_prepayment(f));
        // Set after the fixture, whose constructor clears it; the action opens the window for this
        // member.
        app().current_member_number = kA;
        bool editable = false, printable = false;
        test::when_shown<DuesPaymentWindow>([&](DuesPaymentWindow* w) {
            // The period goes in first, because every change of it recomputes the number of months
            // and would overwrite a typed one.
            choose(w, "组合框_起始月份", start_month);
            choose(w, "组合框_截止月份", end_month);
            if (months != QStringLiteral("-")) child<QLineEdit>(w, "编辑框_缴费月数")->setText(months);
            if (monthly != QStringLiteral("-")) child<QLineEdit>(w, "编辑框_月缴金额")->setText(monthly);
            // The total is typed last, since a change of months or amount recalculates it. That is
            // how the "amount 0" row gets past the total check with 75 and is refused for the
            // monthly amount instead, and how the reversed period gets as far as its own check
            // with 50.
            if (total != QStringLiteral("-")) child<QLineEdit>(w, "编辑框_缴费合计")->setText(total);
            child<QLineEdit>(w, "编辑框_备注")->setText(QStringLiteral("备注"));
            child<QPushButton>(w, "按钮_保存缴费记录")->click();
            // Read before the window is closed. Both the input group and the save button have to
            // be open for the payment to count as editable.
            editable = child<QGroupBox>(w, "分组框2")->isEnabled() && child<QPushButton>(w, "按钮_保存缴费记录")->isEnabled();
            printable = child<QPushButton>(w, "按钮_打印收据")->isEnabled();
            w->reject();
        });
        actions::run_action(QStringLiteral("open_dues_payment"), &f.parent);
        QCOMPARE(f.harness.message_texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(ledger_rows(f), ledger);
        // The window locks exactly when a payment was stored, and printing becomes possible at the
        // same moment. After a refusal it is the other way round, so the user can correct and
        // retry.
        QCOMPARE(editable, ledger.isEmpty());
        QCOMPARE(printable, !ledger.isEmpty());
        QCOMPARE(f.prepayment_state(kA), state);
        // Refused rows end here: there must be no month rows either, and the checks below need a
        // stored payment.
        if (ledger.isEmpty()) {
            QCOMPARE(f.count(QStringLiteral("收费明细表")), 0);
            return;
        }
        // Takes the number in front of the blank, so "6 months" gives 6.
        const int n = months_stored.section(QLatin1Char(' '), 0, 0).toInt();
        QCOMPARE(f.count(QStringLiteral("收费明细表"), QStringLiteral("总账编号='ZZ2016040001'")), n);
        const QString rows = month_rows(f, QStringLiteral("ZZ2016040001"));
        // The first month has to be the start of the period, with the member's 12.5 as the amount
        // due. The paid part follows the typed monthly amount, or 12.5 when that was left alone; a
        // typed total does not reach the month rows.
        QVERIFY2(rows.startsWith(QStringLiteral("MX01 2016年3月 12.5/") + (monthly == QStringLiteral("-") ? QStringLiteral("12.5") : monthly)), qPrintable(rows));
        // The last position equals the number of months, so the numbering has no gap at the end.
        // The single "0" in the pattern fits because no row stores more than 7 months.
        QVERIFY(rows.contains(QStringLiteral("MX0%1 ").arg(n)));
        // 7月 is the fifth month counted from 3月, so it exists only for payments of 5 months or
        // more. For the 2-month payment the query finds nothing and the text is empty.
        QCOMPARE(f.value(QStringLiteral("SELECT 季度 FROM 收费明细表 WHERE 缴费年月='2016年7月'")).toString(),
                 n >= 5 ? QStringLiteral("2016年第三季度") : QString());
        // The moment comes from the dues clock, which the fixture holds still, and not from the
        // system time.
        QCOMPARE(f.value(QStringLiteral("SELECT 发生时间 FROM 收费登记表")).toDateTime(), QDateTime(QDate(2016, 4, 10), QTime(9, 30, 0)));
    }

    // A month already paid refuses the whole period before a number is drawn.
    void paid_month_refused_data() { test::add_backend_rows(); }
    void paid_month_refused() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_member_with_prepayment(f));
        // Settled in the middle of the prepaid 3月 to 8月, so there are open months on both sides of
        // it.
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016030009"), kA, QStringLiteral("2016年5月"), QStringLiteral("2016年5月"), 12.5));
        DuesPaymentWindow w(kA);
        // Proposed: the months before the paid one.
        QCOMPARE(child<QComboBox>(&w, "组合框_起始月份")->currentText(), QStringLiteral("3月"));
        // The proposal ends at the month before the paid one. Setting the end back to 8月 makes the
        // period run across it, which is what the save has to refuse.
        QCOMPARE(child<QComboBox>(&w, "组合框_截止月份")->currentText(), QStringLiteral("4月"));
        choose(&w, "组合框_截止月份", QStringLiteral("8月"));
        child<QPushButton>(&w, "按钮_保存缴费记录")->click();
        QCOMPARE(f.harness.message_texts(),
                 QStringList{QStringLiteral("当前设置的年月已有部分存在缴费记录，请勿重复收费！请重新进入缴费预置，设置正确的 起迄年月！")});
        // Only the seeded payment and its month: not even the free months of the refused period
        // were stored.
        QCOMPARE(f.count(QStringLiteral("收费登记表")), 1);
        QCOMPARE(f.count(QStringLiteral("收费明细表")), 1);
        QVERIFY(child<QPushButton>(&w, "按钮_保存缴费记录")->isEnabled());
        // The refusal used up no number. The seeded payment ends in 0009 but belongs to the month
        // before, and the serial starts anew each month, so the first one is still free.
        QCOMPARE(dues::next_ledger_number(f.conn()), QStringLiteral("ZZ2016040001"));
    }

    // The prepayment cleared at another workstation before the window opened: no years are
    // proposed, and a period without them is refused until they are chosen.
    void period_without_years_data() { test::add_backend_rows(); }
    void period_without_years() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        // No prepayment is stored, so the window has a monthly amount from the member but no
        // period to propose.
        QVERIFY(f.add_member(kA, QStringLiteral("甲"), 12.5));
        DuesPaymentWindow w(kA);
        child<QPushButton>(&w, "按钮_保存缴费记录")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("请选择缴费的起始年和截止年！")});
        QCOMPARE(f.count(QStringLiteral("收费登记表")), 0);
        choose(&w, "组合框_起始年", QStringLiteral("2016年"));
        choose(&w, "组合框_截止年", QStringLiteral("2016年"));
        child<QPushButton>(&w, "按钮_保存缴费记录")->click();
        // Still just the first refusal, so the second save went through without a message.
        QCOMPARE(f.harness.message_texts().size(), 1);
        // Only the years were chosen: the months stood at 1月 on both sides, which makes one month
        // at the member's own 12.5. The last field, 备注, is empty because nothing was typed there.
        QCOMPARE(ledger_rows(f), QStringLiteral("ZZ2016040001|2016年1月|2016年1月|1|12.5|12.5|admin|"));
    }

    // The third month row refused by the database: nothing stays, the window stays editable.
    void failed_month_row_data() { test::add_backend_rows(); }
    void failed_month_row() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_member_with_prepayment(f));
        // 5月 is the third month of the period, so the ledger row and two month rows come before
        // the refused one. All of them have to be gone afterwards.
        QVERIFY(f.refuse_rows(QStringLiteral("收费明细表"), QStringLiteral("缴费年月"), QStringLiteral("2016年5月")));
        DuesPaymentWindow w(kA);
        child<QPushButton>(&w, "按钮_保存缴费记录")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("缴费记录保存失败，数据未保存！")});
        QCOMPARE(f.count(QStringLiteral("收费登记表")), 0);
        QCOMPARE(f.count(QStringLiteral("收费明细表")), 0);
        QCOMPARE(f.prepayment_state(kA), QStringLiteral("待缴费"));
        QVERIFY(child<QPushButton>(&w, "按钮_保存缴费记录")->isEnabled());
        QVERIFY(child<QGroupBox>(&w, "分组框2")->isEnabled());
        QVERIFY(!child<QPushButton>(&w, "按钮_打印收据")->isEnabled());
        // No ledger number may stay behind in the window after the rollback, since it would name a
        // payment that was not stored.
        QVERIFY(w.payment_ledger_number().isEmpty());
    }

    void receipt_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("texts");
        for (const QString& b : test::backends()) {
            // Mode 3 prints the A4 receipt and mode 0 the narrow ticket; the two word the same
            // payment differently. 柒拾伍元整 is the total of 75 written out, and the footer text
            // appears among those expected on the A4 form only.
            QTest::newRow(qPrintable(b + QStringLiteral("/A4")))
                << b << 3 << QStringList{QStringLiteral("NO：ZZ2016040001"), QStringLiteral("2016年3月至2016年8月党费"), QStringLiteral("柒拾伍元整"),
                                         QStringLiteral("￥75.00"), QStringLiteral("2016-4-10"), QStringLiteral("中共某支部")};
            QTest::newRow(qPrintable(b + QStringLiteral("/ticket")))
                << b << 0 << QStringList{QStringLiteral("编号：ZZ2016040001"), QStringLiteral("时段：2016年3月至2016年8月"),
                                         QStringLiteral("时间：2016-4-10 9:30:0"), QStringLiteral("2016年8月"), QStringLiteral("75.00")};
        }
    }
    void receipt() {
        QFETCH(QString, backend);
        QFETCH(int, mode);
        QFETCH(QStringList, texts);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_member_with_prepayment(f));
        // Set after the fixture is built, because its constructor resets the startup settings to
        // their defaults.
        app().startup.print_mode = mode;
        app().startup.print_preview = true;
        app().startup.receipt_footer = QStringLiteral("中共某支部");
        DuesPaymentWindow w(kA);
        // Saving comes first: the print button stays disabled until a payment is stored.
        child<QPushButton>(&w, "按钮_保存缴费记录")->click();
        child<QPushButton>(&w, "按钮_打印收据")->click();
        QCOMPARE(f.harness.previews, 1);
        const QString text = test::pdf_text(f.last_preview_pdf());
        // Both sides are folded, because full-width signs such as "：" and "￥" are changed in the
        // text read from the PDF.
        for (const QString& s : texts) QVERIFY2(text.contains(test::folded(s)), qPrintable(s));
        QVERIFY(text.contains(test::folded(QStringLiteral("甲"))));
    }

    // History: three payments listed by number, the last shown; deleting after both prompts.
    void history_data() { test::add_backend_rows(); }
    void history() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.add_member(kA, QStringLiteral("甲"), 12.5));
        // 0.5 is a percentage: 2500 × 0.5% = 12.5, the member's monthly amount.
        QVERIFY(f.conn().execute(QStringLiteral("UPDATE 党员信息表 SET 党费计算基数=2500, 党费缴纳比例=0.5 WHERE 党员编号=?"), {kA}));
        // Matches the period of ZZ2016040002 alone, so deleting that payment is what has to open
        // this prepayment again.
        QVERIFY(f.add_prepayment(kA, QStringLiteral("2016年5月"), QStringLiteral("2016年6月"), 12.5, QStringLiteral("已缴费")));
        // Stored out of number order.
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016040002"), kA, QStringLiteral("2016年5月"), QStringLiteral("2016年6月"), 12.5, QStringLiteral("王会计")));
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016030001"), kA, QStringLiteral("2016年1月"), QStringLiteral("2016年2月"), 12.5));
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016040001"), kA, QStringLiteral("2016年3月"), QStringLiteral("2016年4月"), 10));
        // Belongs to someone else and must not appear in the list. It does count in the table
        // totals below: 4 payments and 8 month rows at the start.
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016040003"), QStringLiteral("other"), QStringLiteral("2016年3月"), QStringLiteral("2016年4月"), 10));

        MemberDuesHistoryWindow w(kA);
        auto* list = child<QListWidget>(&w, "列表框1");
        // Reads the list anew on each call, because deleting a payment changes it.
        auto items = [&] {
            QStringList out;
            for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
            return out;
        };
        QCOMPARE(items(), (QStringList{QStringLiteral("ZZ2016030001(2016年1月-2016年2月)"), QStringLiteral("ZZ2016040001(2016年3月-2016年4月)"),
                                       QStringLiteral("ZZ2016040002(2016年5月-2016年6月)")}));
        // The highest number is selected on opening, so the fields checked next are those of
        // ZZ2016040002, although it was stored first.
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_党费计算基数")->text(), QStringLiteral("2500"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_党费缴纳比例")->text(), QStringLiteral("0.5"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_收款人")->text(), QStringLiteral("王会计"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_合计金额")->text(), QStringLiteral("25"));
        // The stored time of the payment, not the fixture clock's 9:30.
        QCOMPARE(child<QLineEdit>(&w, "编辑框_发生时间")->text(), QStringLiteral("2016-4-1 8:0:0"));
        QVERIFY(!child<QPushButton>(&w, "按钮_修改总账")->isEnabled());
        auto* grid = child<ui::Grid>(&w, "高级表格1");
        QCOMPARE(grid->rows(), 4);   // header, two months, 合计
        // Columns are found by title, so the checks don't depend on their position.
        const int due = grid->column_of(QStringLiteral("应缴金额")), paid = grid->column_of(QStringLiteral("实缴金额"));
        QCOMPARE(grid->cell_text(1, grid->column_of(QStringLiteral("缴费年月"))), QStringLiteral("2016年5月"));
        QCOMPARE(grid->cell_text(3, 1), QStringLiteral("合计"));
        // Two months of 12.5 add up in the last row, which lies at index 3 because the header is
        // row 0.
        QCOMPARE(grid->cell_value(3, due).toDouble(), 25.0);
        QCOMPARE(grid->cell_value(3, paid).toDouble(), 25.0);
        // Another selection has to refill the fields: this payment was made at 10 a month, so 2 ×
        // 10 = 20. The selection then goes back to the last row for the prints and deletions that
        // follow.
        list->setCurrentRow(1);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_合计金额")->text(), QStringLiteral("20"));
        list->setCurrentRow(2);

        // The reprint carries the stored receiver and total, not the user logged in.
        app().startup.print_mode = 3;
        child<QPushButton>(&w, "按钮_打印党费收据")->click();
        QString text = test::pdf_text(f.last_preview_pdf());
        // The page repeats the receipt three times. admin is logged in, so finding the stored
        // receiver shows that the reprint reads the payment and not the session. 贰拾伍元整 is 25
        // written out.
        for (const QString& s : {QStringLiteral("王会计"), QStringLiteral("贰拾伍元整"), QStringLiteral("2016年5月至2016年6月党费")})
            QVERIFY2(text.count(test::folded(s)) == 3, qPrintable(s));
        app().startup.print_mode = 1;
        app().startup.print_preview = true;
        child<QPushButton>(&w, "按钮_打印党费收据")->click();
        text = test::pdf_text(f.last_preview_pdf());
        QVERIFY(text.contains(test::folded(QStringLiteral("时段：2016年5月至2016年6月"))));
        QVERIFY(text.contains(test::folded(QStringLiteral("2016年6月"))));

        // Cancel on either prompt deletes nothing.
        f.harness.clear();
        // Cancel on the first prompt ends the deletion after one message. The next attempt gets Ok
        // and then Cancel, which makes two more: 3 in all, and all 4 payments are still there.
        f.harness.queue_answers({Answer::Cancel});
        child<QPushButton>(&w, "按钮_删除总账")->click();
        f.harness.queue_answers({Answer::Ok, Answer::Cancel});
        child<QPushButton>(&w, "按钮_删除总账")->click();
        QCOMPARE(f.harness.messages.size(), 3);
        QCOMPARE(f.count(QStringLiteral("收费登记表")), 4);

        // Deleted: its months go, the rest is listed, the prepayment it paid is open again.
        f.harness.queue_answers({Answer::Ok, Answer::Ok});
        child<QPushButton>(&w, "按钮_删除总账")->click();
        QCOMPARE(f.count(QStringLiteral("收费登记表"), QStringLiteral("总账编号='ZZ2016040002'")), 0);
        QCOMPARE(f.count(QStringLiteral("收费明细表"), QStringLiteral("总账编号='ZZ2016040002'")), 0);
        // 8 month rows less the 2 of the deleted payment.
        QCOMPARE(f.count(QStringLiteral("收费明细表")), 6);
        QCOMPARE(items().size(), 2);
        // With two payments left the selection moves to the new last row, so the window never
        // keeps pointing at the deleted number.
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(w.history_selected_ledger_number(), QStringLiteral("ZZ2016040001"));
        // 5月 and 6月 have lost their month rows, so the state is recomputed as part of the
        // deletion.
        QCOMPARE(f.prepayment_state(kA), QStringLiteral("待缴费"));

        // A failing write deletes nothing and says so.
        QVERIFY(f.refuse_rows(QStringLiteral("党费预交信息表"), QStringLiteral("党员编号"), kA));
        // The trigger just set blocks writes to the prepayment and not the deletion itself.
        // Deleting the payment and updating the state therefore have to stand or fall together.
        // The messages are cleared so that only this attempt is looked at.
        f.harness.clear();
        f.harness.queue_answers({Answer::Ok, Answer::Ok});
        child<QPushButton>(&w, "按钮_删除总账")->click();
        // Only the last message is compared, because the two prompts come before it.
        QCOMPARE(f.harness.last_message(), QStringLiteral("收费记录删除失败，数据未删除！"));
        // Both month rows of the selected payment are back, and the list still shows the two
        // payments.
        QCOMPARE(f.count(QStringLiteral("收费明细表"), QStringLiteral("总账编号='ZZ2016040001'")), 2);
        QCOMPARE(items().size(), 2);
    }

    // The last payment deleted: nothing shown, nothing to print or delete.
    void history_emptied_data() { test::add_backend_rows(); }
    void history_emptied() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.add_member(kA, QStringLiteral("甲"), 12.5));
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016040001"), kA, QStringLiteral("2016年3月"), QStringLiteral("2016年4月"), 10));
        app().current_member_number = kA;
        // Starts as false, so a window that never opened fails the test too.
        bool cleared = false;
        test::when_shown<MemberDuesHistoryWindow>([&](MemberDuesHistoryWindow* w) {
            // No answers are queued here: the test relies on the harness's own reply letting both
            // prompts through.
            child<QPushButton>(w, "按钮_删除总账")->click();
            // Gathered into one flag inside the callback, because the controls cannot be read once
            // the window has closed. The grid has to be down to 0 rows, so even the header is
            // gone, and the empty ledger number leaves nothing that a print or another deletion
            // could refer to.
            cleared = child<QListWidget>(w, "列表框1")->count() == 0 && child<QLineEdit>(w, "编辑框_起始年月")->text().isEmpty() &&
                      child<QLineEdit>(w, "编辑框_合计金额")->text().isEmpty() && child<ui::Grid>(w, "高级表格1")->rows() == 0 &&
                      !child<QPushButton>(w, "按钮_打印党费收据")->isEnabled() && !child<QPushButton>(w, "按钮_删除总账")->isEnabled() &&
                      w->history_selected_ledger_number().isEmpty();
            w->reject();
        });
        actions::run_action(QStringLiteral("open_member_dues_history"), &f.parent);
        QVERIFY(cleared);
        QCOMPARE(f.count(QStringLiteral("收费登记表")), 0);
        QCOMPARE(f.count(QStringLiteral("收费明细表")), 0);
    }
};

// Supplies main() with the application object the windows need; the moc output for the test class
// has to be included in this source file, where the class is declared.
QTEST_MAIN(TestDuesPayment)
#include "test_dues_payment.moc"
