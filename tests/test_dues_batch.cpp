// Batch payments on both backends through the window's named controls: what one save stores for
// the batch and each member, the members and months it passes over, the receiver, the refusals,
// a failure that stores nothing, the progress over many members and the A4 receipt.
#include "app/Registration.h"
#include "core/ActionRegistry.h"
#include "dues/DuesBatchPaymentWindow.h"
#include "dues/DuesLedger.h"
#include "dues/DuesPaymentWindow.h"
#include <QComboBox>
#include "tests/test_dues_fixture.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace md;
using md::test::child;

namespace {

// The same constants serve as 党员编号 in the member and prepayment tables and as 人员编号 in the ledger
// tables, so one number finds a member in all of them.
const QString kA = QStringLiteral("2016010001"), kB = QStringLiteral("2016010002"), kC = QStringLiteral("2016010003");

// 甲, 乙, 丙 in 第一支部 with prepayments of 2016年1月..3月 at 10, 10 and 0 a month.
bool add_three(test::DuesFixture& f) {
    // Three months each: 甲 and 乙 owe 3 × 10 = 30, 丙 owes 3 × 0 = 0, which gives the batch total of
    // 60 checked below.
    const QString s = QStringLiteral("2016年1月"), e = QStringLiteral("2016年3月");
    return f.add_member(kA, QStringLiteral("甲"), 10) && f.add_member(kB, QStringLiteral("乙"), 10) &&
           f.add_member(kC, QStringLiteral("丙"), 0) && f.add_prepayment(kA, s, e, 10) && f.add_prepayment(kB, s, e, 10) &&
           f.add_prepayment(kC, s, e, 0);
}

// What the window showed right after the save, copied out because the window is closed by the time
// a test compares. The -1 in progress differs from any percentage, so a callback that never ran
// cannot pass for a finished bar.
struct Saved {
    bool save_enabled = false, print_enabled = false;
    QString record, count, total, log;
    int progress = -1;
};

// Opens the window for `members` through its action, types the payer and runs `before`, saves.
Saved save_batch(test::DuesFixture& f, const QStringList& members, std::function<void(DuesBatchPaymentWindow*)> before = {}) {
    // The action takes no member argument, so the ticked members have to be in the application
    // state before it runs.
    app().selected_member_numbers = members;
    Saved out;
    // Handed over before run_action, because the action is what brings the window up. The callback
    // fills `out` by reference, and `out` is returned only after run_action has come back.
    test::when_shown<DuesBatchPaymentWindow>([&](DuesBatchPaymentWindow* w) {
        child<QLineEdit>(w, "编辑框_交款人")->setText(QStringLiteral("李四"));
        // Runs after the payer is typed, so `before` can clear that box again; the "no payer"
        // refusal depends on this order.
        if (before) before(w);
        child<QPushButton>(w, "按钮_保存批量收款")->click();
        out.save_enabled = child<QPushButton>(w, "按钮_保存批量收款")->isEnabled();
        out.print_enabled = child<QPushButton>(w, "按钮_打印当前票据")->isEnabled();
        out.record = child<QLineEdit>(w, "编辑框_汇总缴费记录号")->text();
        out.count = child<QLineEdit>(w, "编辑框_缴费人数")->text();
        out.total = child<QLineEdit>(w, "编辑框_缴费总金额")->text();
        out.log = child<QPlainTextEdit>(w, "编辑框_执行结果")->toPlainText();
        out.progress = child<QProgressBar>(w, "进度条1")->value();
        // Printing needs a stored batch, so it is tried only when the save enabled the button. The
        // click produces the preview PDF that last_preview_pdf() names; after a refused save no
        // preview is added.
        if (out.print_enabled) child<QPushButton>(w, "按钮_打印当前票据")->click();
        w->reject();
    });
    actions::run_action(QStringLiteral("open_dues_batch_payment"), &f.parent);
    return out;
}

QString ledger_of(test::DuesFixture& f, const QString& member) {
    Recordset rs(&f.conn());
    if (!rs.open(QStringLiteral("SELECT 汇总缴费记录号, 起始年月, 截止年月, 缴费月数, 月缴金额, 合计金额, 收款人 FROM 收费登记表 WHERE 人员编号=? AND 汇总缴费记录号 IS NOT NULL"),
                 {member}) ||
        rs.record_count() == 0)
        return QStringLiteral("<none>");
    QStringList parts;
    for (int i = 0; i < 7; ++i) parts << rs.text(i);
    return parts.join(QLatin1Char('|'));
}

QString batch_row(test::DuesFixture& f) {
    Recordset rs(&f.conn());
    // No WHERE and no order: meant for tests that store at most one batch. In the joined text,
    // fields 4 and 5 counted from 0 are 交款总人数 and 交款金额, which some tests cut out with section().
    if (!rs.open(QStringLiteral("SELECT 记录号, 交款机构, 交款人, 交款事由, 交款总人数, 交款金额, 收款机构, 收款人 FROM 机构汇总缴费信息表")) ||
        rs.record_count() == 0)
        return QStringLiteral("<none>");
    QStringList parts;
    for (int i = 0; i < 8; ++i) parts << rs.text(i);
    return parts.join(QLatin1Char('|'));
}

}  // namespace

class TestDuesBatch : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the tests. save_batch reaches the window by action name, so
    // the registration has to come first.
    void initTestCase() { register_all_windows(); }

    void proposed_data() { test::add_backend_rows(); }
    void proposed() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_three(f));
        // A user other than admin, because for admin the receiver is the login name. Here the
        // window has to propose the real name as 收款人 and the department as 收款机构.
        test::log_in_as(QStringLiteral("wang"));
        app().user.current_user_real_name = QStringLiteral("王会计");
        app().user.current_user_department = QStringLiteral("机关党委");
        DuesBatchPaymentWindow w({kA, kB, kC});
        QCOMPARE(child<QLineEdit>(&w, "编辑框_缴费人数")->text(), QStringLiteral("3"));
        // 30 + 30 + 0. The count above is 3 all the same: a member who owes nothing is still part
        // of the batch.
        QCOMPARE(child<QLineEdit>(&w, "编辑框_缴费总金额")->text(), QStringLiteral("60"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_交款机构")->text(), QStringLiteral("某某党委/第一支部"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_交款事由")->text(), QStringLiteral("2016年1月至2016年3月 党费"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_收款机构")->text(), QStringLiteral("机关党委"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_收款人")->text(), QStringLiteral("王会计"));
        // Date and time parts are written without leading zeros, so the fixture's 09:30:00 reads
        // 9:30:0.
        QCOMPARE(child<QLineEdit>(&w, "编辑框_发生时间")->text(), QStringLiteral("2016-4-10 9:30:0"));
        QVERIFY(child<QLineEdit>(&w, "编辑框_交款人")->text().isEmpty());
        QVERIFY(!child<QPushButton>(&w, "按钮_打印当前票据")->isEnabled());
        QCOMPARE(child<QLineEdit>(&w, "编辑框_交款人")->maxLength(), 50);
    }

    // 30, 30 and 0: all three registered, the zero member with 合计金额 0; prepayments paid.
    void registers_every_member_data() { test::add_backend_rows(); }
    void registers_every_member() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_three(f));
        const Saved s = save_batch(f, {kA, kB, kC});
        QVERIFY(f.harness.messages.isEmpty());
        // The prefix is followed by year and month of the fixture clock and a four-digit serial,
        // so a fresh database starts at 0001.
        QCOMPARE(s.record, QStringLiteral("HZ2016040001"));
        QVERIFY(!s.save_enabled);
        QVERIFY(s.print_enabled);
        QCOMPARE(s.progress, 100);
        // The empty field before the receiver is 收款机构: this test sets no department, unlike
        // proposed(). The receiver is admin because the fixture logs that user in.
        QCOMPARE(batch_row(f), QStringLiteral("HZ2016040001|某某党委/第一支部|李四|2016年1月至2016年3月 党费|3|60||admin"));
        QCOMPARE(ledger_of(f, kA), QStringLiteral("HZ2016040001|2016年1月|2016年3月|3|10|30|admin"));
        QCOMPARE(ledger_of(f, kC), QStringLiteral("HZ2016040001|2016年1月|2016年3月|3|0|0|admin"));
        // 3 members × 3 months. 丙 gets month rows too, although each of them is for 0.
        QCOMPARE(f.count(QStringLiteral("收费明细表")), 9);
        QCOMPARE(f.count(QStringLiteral("收费明细表"), QStringLiteral("人员编号=? AND 应缴金额=10 AND 实缴金额=10 AND 姓名='甲'"), {kA}), 3);
        for (const QString& m : {kA, kB, kC}) QCOMPARE(f.prepayment_state(m), QStringLiteral("已缴费"));
        QVERIFY(s.log.startsWith(QStringLiteral("  汇总缴费信息插入成功！")));
        // One success line and one line opening the month details for each of the three members.
        QCOMPARE(s.log.count(QStringLiteral("】执行成功！")), 3);
        QCOMPARE(s.log.count(QStringLiteral("  开始保存缴费年月明细")), 3);
        QVERIFY(s.log.contains(QStringLiteral("'2016010001'")));
        // The A4 receipt of the batch.
        const QString text = test::pdf_text(f.last_preview_pdf());
        // The receipt repeats its content three times on the page, hence the count of 3 for each
        // text. The expected text is folded because pdf_text() returns folded text. 陆拾元整 is the
        // total of 60 written out.
        for (const QString& t : {QStringLiteral("2016年1月至2016年3月 党费【3名党员】"), QStringLiteral("某某党委/第一支部（李四）"),
                                 QStringLiteral("NO：HZ2016040001"), QStringLiteral("陆拾元整")})
            QVERIFY2(text.count(test::folded(t)) == 3, qPrintable(t));
    }

    // A member whose period is registered already gets its log line and nothing else; a month
    // paid already comes off the member's ledger row; the batch counts what was registered.
    void passes_over_what_is_paid_data() { test::add_backend_rows(); }
    void passes_over_what_is_paid() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_three(f));
        // Lifts 丙 from 0 to 10 a month, so 丙 now adds 30. Rate and amount due are separate columns
        // and have to be changed together.
        QVERIFY(f.conn().execute(QStringLiteral("UPDATE 党费预交信息表 SET 月缴标准=10, 应缴党费=30 WHERE 党员编号=?"), {kC}));
        // Covers the whole of 甲's period, so the batch has nothing left to charge for this member.
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016030001"), kA, QStringLiteral("2016年1月"), QStringLiteral("2016年3月"), 10));
        QVERIFY(f.add_prepayment(QStringLiteral("2016010004"), QStringLiteral("2016年1月"), QStringLiteral("2016年12月"), 10));
        QVERIFY(f.add_member(QStringLiteral("2016010004"), QStringLiteral("丁"), 10));
        // Only one month out of the twelve prepaid for 丁 is settled, which leaves 11 months or 110
        // to charge.
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016030002"), QStringLiteral("2016010004"), QStringLiteral("2016年5月"), QStringLiteral("2016年5月"), 10));
        const Saved s = save_batch(f, {kA, kB, kC, QStringLiteral("2016010004")});
        QVERIFY(f.harness.messages.isEmpty());
        QVERIFY(s.log.contains(QStringLiteral("  当前党员2016010001甲2016年1月至2016年3月已有缴费信息")));
        QCOMPARE(ledger_of(f, kA), QStringLiteral("<none>"));
        // The ledger row keeps the full period 1月 to 12月, while the month count and the total
        // cover only what was charged: 11 × 10 = 110. The period alone therefore doesn't tell
        // which months a row paid.
        QCOMPARE(ledger_of(f, QStringLiteral("2016010004")), QStringLiteral("HZ2016040001|2016年1月|2016年12月|11|10|110|admin"));
        QCOMPARE(f.count(QStringLiteral("收费明细表"), QStringLiteral("人员编号='2016010004'")), 12);
        // Detail numbers begin with the ledger number, so the pattern picks the 11 rows of this
        // save and leaves out the one stored earlier under ZZ2016030002. Together they make the 12
        // above.
        QCOMPARE(f.count(QStringLiteral("收费明细表"), QStringLiteral("人员编号='2016010004' AND 明细编号 LIKE 'ZZ2016040%'")), 11);
        // 乙 30 + 丙 30 + 丁 110 = 170 from 3 members; 甲 was ticked but is not counted. The window's
        // own boxes must show the same figures after the save.
        QCOMPARE(batch_row(f).section(QLatin1Char('|'), 4, 5), QStringLiteral("3|170"));
        QCOMPARE(s.count, QStringLiteral("3"));
        QCOMPARE(s.total, QStringLiteral("170"));
        QCOMPARE(f.prepayment_state(QStringLiteral("2016010004")), QStringLiteral("已缴费"));
    }

    // A part payment, a batch over the rest, then the part payment deleted: 1月 is open again and
    // either window charges exactly it (the batch's own ledger row has the whole period).
    void months_left_after_a_deleted_part_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("batch");
        for (const QString& b : test::backends()) {
            // Each backend runs twice, because both windows have to work out the same open month
            // from the same stored rows.
            QTest::newRow(qPrintable(b + QStringLiteral("/batch"))) << b << true;
            QTest::newRow(qPrintable(b + QStringLiteral("/single"))) << b << false;
        }
    }
    void months_left_after_a_deleted_part() {
        QFETCH(QString, backend);
        QFETCH(bool, batch);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_three(f));
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016030001"), kA, QStringLiteral("2016年1月"), QStringLiteral("2016年1月"), 10));
        save_batch(f, {kA});
        // 1月 was paid beforehand, so the batch charges 2 × 10 = 20 while its row still names 1月 to
        // 3月.
        QCOMPARE(ledger_of(f, kA), QStringLiteral("HZ2016040001|2016年1月|2016年3月|2|10|20|admin"));
        QCOMPARE(f.prepayment_state(kA), QStringLiteral("已缴费"));
        // Plain SQL stands in for the history window here, so the prepayment state has to be
        // recomputed by the explicit call to update_prepayment_status. 2月 and 3月 remain paid, yet
        // one open month is enough to turn the state back to 待缴费.
        QVERIFY(f.conn().execute(QStringLiteral("DELETE FROM 收费明细表 WHERE 总账编号='ZZ2016030001'")));
        QVERIFY(f.conn().execute(QStringLiteral("DELETE FROM 收费登记表 WHERE 总账编号='ZZ2016030001'")));
        QVERIFY(dues::update_prepayment_status(f.conn(), kA));
        QCOMPARE(f.prepayment_state(kA), QStringLiteral("待缴费"));
        // Drops messages of the first save, so the check after the branches sees only those of the
        // second payment.
        f.harness.clear();
        if (batch) {
            const Saved s = save_batch(f, {kA});
            QCOMPARE(s.record, QStringLiteral("HZ2016040002"));
            // Only 1月 is charged, although the first batch's ledger row spans it: what counts as
            // paid comes from the month rows, not from the period of a ledger row.
            QCOMPARE(s.total, QStringLiteral("10"));
        } else {
            // The single payment works on the current member, not on the ticked ones.
            app().current_member_number = kA;
            test::when_shown<DuesPaymentWindow>([&](DuesPaymentWindow* w) {
                QCOMPARE(child<QComboBox>(w, "组合框_起始月份")->currentText(), QStringLiteral("1月"));
                QCOMPARE(child<QComboBox>(w, "组合框_截止月份")->currentText(), QStringLiteral("1月"));
                QCOMPARE(child<QLineEdit>(w, "编辑框_缴费合计")->text(), QStringLiteral("10"));
                child<QPushButton>(w, "按钮_保存缴费记录")->click();
                w->reject();
            });
            actions::run_action(QStringLiteral("open_dues_payment"), &f.parent);
        }
        QVERIFY(f.harness.messages.isEmpty());
        // Two month rows from the batch plus the one just added. The next check makes sure 1月 is
        // there once, and the ledger totals then add up to 20 + 10 = 30.
        QCOMPARE(f.count(QStringLiteral("收费明细表"), QStringLiteral("人员编号=?"), {kA}), 3);
        QCOMPARE(f.count(QStringLiteral("收费明细表"), QStringLiteral("人员编号=? AND 缴费年月='2016年1月'"), {kA}), 1);
        QCOMPARE(f.value(QStringLiteral("SELECT SUM(合计金额) FROM 收费登记表 WHERE 人员编号=?"), {kA}).toDouble(), 30.0);
        QCOMPARE(f.prepayment_state(kA), QStringLiteral("已缴费"));
    }

    // Everybody's period registered already: nothing stored, no number used.
    void nobody_to_register_data() { test::add_backend_rows(); }
    void nobody_to_register() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_three(f));
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016030001"), kA, QStringLiteral("2016年1月"), QStringLiteral("2016年3月"), 10));
        // 乙's prepayment was cleared at another workstation after the list was ticked.
        const Saved s = save_batch(f, {kA, kB}, [&](DuesBatchPaymentWindow*) {
            // Runs with the window already open for both members, so the save itself has to notice
            // that the prepayment is gone. A failing QVERIFY leaves only this lambda, but Qt Test
            // still marks the test as failed.
            QVERIFY(f.conn().execute(QStringLiteral("DELETE FROM 党费预交信息表 WHERE 党员编号=?"), {kB}));
        });
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("所选党员均已有缴费信息，本次没有登记任何缴费！")});
        QVERIFY(s.log.contains(QStringLiteral("  当前党员2016010002已没有缴费预置信息，未作登记")));
        QCOMPARE(batch_row(f), QStringLiteral("<none>"));
        QVERIFY(s.record.isEmpty());
        QVERIFY(s.save_enabled);
        QVERIFY(!s.print_enabled);
        // Still the first serial: a save that registers nobody must not use up a batch number.
        QCOMPARE(dues::next_batch_record_number(f.conn()), QStringLiteral("HZ2016040001"));
    }

    void receiver_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("receiver");
        for (const QString& b : test::backends()) {
            // Both rows get the same real name in the test body, so the admin row shows that the
            // login name wins for admin even when a real name is set.
            QTest::newRow(qPrintable(b + QStringLiteral("/admin"))) << b << QStringLiteral("admin") << QStringLiteral("admin");
            QTest::newRow(qPrintable(b + QStringLiteral("/another user"))) << b << QStringLiteral("wang") << QStringLiteral("王会计");
        }
    }
    void receiver() {
        QFETCH(QString, backend);
        QFETCH(QString, user);
        QFETCH(QString, receiver);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_three(f));
        test::log_in_as(user);
        app().user.current_user_real_name = QStringLiteral("王会计");
        save_batch(f, {kA});
        // The receiver is written at three levels and has to agree in all: one ledger row, one row
        // for each of the three months, and one batch row.
        QCOMPARE(f.count(QStringLiteral("收费登记表"), QStringLiteral("收款人=?"), {receiver}), 1);
        QCOMPARE(f.count(QStringLiteral("收费明细表"), QStringLiteral("收款人=?"), {receiver}), 3);
        QCOMPARE(f.count(QStringLiteral("机构汇总缴费信息表"), QStringLiteral("收款人=?"), {receiver}), 1);
    }

    void refusals_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("box");      // cleared before the save
        QTest::addColumn<bool>("zero_total");
        QTest::addColumn<QString>("message");
        for (const QString& b : test::backends()) {
            // Returns a pointer because a lambda with a deduced return type would drop the
            // reference and try to copy the test row, which Qt does not allow.
            auto row = [&](const char* n) { return &QTest::newRow(qPrintable(b + QLatin1Char('/') + QLatin1String(n))); };
            *row("zero total") << b << QString() << true
                               << QStringLiteral("缴费金额必须大于0！出现这个提示，说明所选择的党员预交信息可能应缴费为0，请检查党员每月应缴党费值是否正确。");
            *row("no reason") << b << QStringLiteral("编辑框_交款事由") << false << QStringLiteral("交款事由必须填写！");
            *row("no paying unit") << b << QStringLiteral("编辑框_交款机构") << false << QStringLiteral("交款机构必须填写！");
            *row("no payer") << b << QStringLiteral("编辑框_交款人") << false << QStringLiteral("交款人 不能为空。");
            *row("no receiver") << b << QStringLiteral("编辑框_收款人") << false << QStringLiteral("收款人 不能为空。");
        }
    }
    void refusals() {
        QFETCH(QString, backend);
        QFETCH(QString, box);
        QFETCH(bool, zero_total);
        QFETCH(QString, message);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_three(f));
        // 丙 alone brings the total to 0. The other rows use 甲 and 乙 with a total of 60, so the
        // amount check passes and the cleared box is what causes the refusal.
        const Saved s = save_batch(f, zero_total ? QStringList{kC} : QStringList{kA, kB}, [&](DuesBatchPaymentWindow* w) {
            if (!box.isEmpty()) child<QLineEdit>(w, qPrintable(box))->clear();
        });
        QCOMPARE(f.harness.message_texts(), QStringList{message});
        QVERIFY(s.save_enabled);
        // An empty log shows that the refusal came before any storing began, and the enabled
        // button lets the user correct the entry and save again.
        QVERIFY(s.log.isEmpty());
        QCOMPARE(f.count(QStringLiteral("机构汇总缴费信息表")), 0);
        QCOMPARE(f.count(QStringLiteral("收费登记表")), 0);
    }

    // One member's month row refused by the database: nothing of the batch stays.
    void failure_keeps_nothing_data() { test::add_backend_rows(); }
    void failure_keeps_nothing() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_three(f));
        // 乙 is the second of three, so rows for 甲 and the batch may already be written when the
        // refusal comes. The empty tables below show that they are rolled back as well.
        QVERIFY(f.refuse_rows(QStringLiteral("收费明细表"), QStringLiteral("人员编号"), kB));
        const Saved s = save_batch(f, {kA, kB, kC});
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("批量缴费登记失败，数据未保存！")});
        QVERIFY(s.save_enabled);
        QVERIFY(!s.print_enabled);
        QVERIFY(s.record.isEmpty());
        // The log is not part of the transaction: it keeps the failing step and ends with the
        // message the user was shown.
        QVERIFY(s.log.contains(QStringLiteral("】执行失败！")));
        QVERIFY(s.log.trimmed().endsWith(QStringLiteral("批量缴费登记失败，数据未保存！")));
        for (const char* t : {"机构汇总缴费信息表", "收费登记表", "收费明细表"}) QCOMPARE(f.count(QString::fromUtf8(t)), 0);
        for (const QString& m : {kA, kB, kC}) QCOMPARE(f.prepayment_state(m), QStringLiteral("待缴费"));
    }

    void progress_over_many_members() {
        test::DuesFixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f);
        QStringList members;
        {
            // One transaction around the 300 inserts spares a commit for each. The enclosing
            // braces end it before save_batch starts writing.
            Transaction tx(f.conn());
            // More members than the bar has percent steps, so the progress cannot simply advance
            // by one for each member and still has to end at 100.
            for (int i = 1; i <= 150; ++i) {
                const QString n = QStringLiteral("M%1").arg(1000 + i);
                QVERIFY(f.add_member(n, QStringLiteral("党员%1").arg(i), 10));
                QVERIFY(f.add_prepayment(n, QStringLiteral("2016年1月"), QStringLiteral("2016年1月"), 10));
                members << n;
            }
            QVERIFY(tx.commit());
        }
        const Saved s = save_batch(f, members);
        QCOMPARE(s.progress, 100);
        QCOMPARE(f.count(QStringLiteral("收费登记表")), 150);
        QCOMPARE(batch_row(f).section(QLatin1Char('|'), 4, 5), QStringLiteral("150|1500"));
        // MAX compares text, which works because the serial is zero-padded. With 150 ledger rows,
        // a highest serial of 0150 means the numbers were drawn without a gap.
        QCOMPARE(f.value(QStringLiteral("SELECT MAX(总账编号) FROM 收费登记表")).toString(), QStringLiteral("ZZ2016040150"));
    }
};

// Supplies main() and the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDuesBatch)
#include "test_dues_batch.moc"
