// The transfer-out, political review and democratic appraisal books on both backends: 在册状态
// following the transfer rows, the letters as PDFs, the political review's combos and the
// democratic appraisal's numbering within the member.
#include "books1/DemocraticAppraisalRecordWindow.h"
#include "books1/PoliticalReviewRecordWindow.h"
#include "books1/TransferLetter.h"
#include "books1/TransferOutBatchWindow.h"
#include "books1/TransferOutRecordWindow.h"
#include "core/AppState.h"
#include "forms/RefillCombo.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "register/RegisterState.h"
#include "tests/support/Modal.h"
#include "tests/test_books1_support.h"
#include "tests/support/SampleRows.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace md;
using md::test::child;
using md::test::click;
using md::test::pdf_text;
using md::test::set_box;
using md::test::pick;

namespace {

// The record numbers under test carry the current year, so expected values are built from the
// clock rather than written out.
const QString kYear = QString::number(QDate::currentDate().year());
// Builds the expected transfer number: prefix, year, then the sequence padded with zeros to four
// digits, so zc(3) in 2026 is ZC20260003.
QString zc(int i) { return QStringLiteral("ZC") + kYear + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')); }

// Fixture for the tests below: M1 and M2 are 在册, M3 is 亡故, and the unit's own address data is
// filled in for the letters. No transfer rows are stored, so a test that needs some adds them
// itself.
struct TransferDb : test::SharedDatabase {
    explicit TransferDb(const QString& backend) : SharedDatabase(backend) {
        // M1 turns 40 tomorrow: on 2026-06-01 the birth date is 1986-06-02, which makes the age
        // 39. transfer_letter looks for that 39. M2 and M3 get a null birth date. The && chain
        // stops at the first failed statement and leaves ok false.
        ok = member("M1", "张三", "在册", QDateTime(QDate::currentDate().addYears(-40).addDays(1), QTime(0, 0))) &&
             member("M2", "李四", "在册", QVariant()) && member("M3", "王五", "亡故", QVariant()) &&
             db.conn().execute(QStringLiteral("update 用户单位信息 set 单位名称='某某党委', 所在地址='幸福路8号', 联系电话='010-1234', "
                                              "传真号码='010-5678', 邮政编码='100000', 联系人='赵主任'"));
    }
    // 身份证号 and 联系电话 are derived from the member number (M1 gets IDM1 and TELM1), so a letter can
    // be checked for the right member's data. A null `birth` is stored as no date.
    bool member(const char* no, const char* name, const char* status, const QVariant& birth) {
        return db.conn().execute(QStringLiteral("insert into 党员信息表 (党员编号,姓名,性别,民族,当前身份,在册状态,出生日期,身份证号,联系电话) "
                                                "values (?,?,'男','汉族','正式党员',?,?,?,?)"),
                                 {QString::fromUtf8(no), QString::fromUtf8(name), QString::fromUtf8(status), birth,
                                  QStringLiteral("ID") + QString::fromUtf8(no), QStringLiteral("TEL") + QString::fromUtf8(no)});
    }
    // Reads the status back from the database, not from a window. For a number without a register
    // row the result is expected to be an empty string.
    QString status(const char* no) {
        return db.conn().scalar(QStringLiteral("select 在册状态 from 党员信息表 where 党员编号 = ?"), {QString::fromUtf8(no)}).toString();
    }
    // Writes the row straight into the table, past the windows, so 在册状态 stays as it was. A test
    // that needs 转出 beside such a row has to set it too.
    bool transfer(const QString& no, const char* member) {
        return db.conn().execute(QStringLiteral("insert into 党员转出记录表 (记录编号,党员编号,转出时间,接收组织名称,转出组织名称) "
                                                "values (?,?,?,'乙支部','甲支部')"),
                                 {no, QString::fromUtf8(member), QDateTime(QDate(2026, 4, 1), QTime(0, 0))});
    }
    // Overwritten by the constructor's body. Check it after MD_REQUIRE_DB, as status() does.
    bool ok = true;
    test::TestHome home;
};

// Fills the fields a transfer needs but does not save. The record window and the batch window name
// these boxes alike, so one helper serves both.
void fill_transfer(QWidget* w) {
    set_box(w, "编辑框_转出时间", QStringLiteral("2026-4-1"));
    set_box(w, "编辑框_接收组织名称", QStringLiteral("乙支部"));
    set_box(w, "编辑框_转出组织名称", QStringLiteral("甲支部"));
}

// Removes the md_fail trigger that test::add_failing_trigger sets up, so the two names must agree.
// Postgres needs the table in the statement because its trigger names belong to a table; the other
// backend takes the bare name.
bool drop_trigger(Connection& c, const QString& table) {
    return c.execute(c.kind() == DbKind::Postgres ? QStringLiteral("drop trigger md_fail on ") + table : QStringLiteral("drop trigger md_fail"));
}

}  // namespace

// QtTest runs the private slots, and a slot with a matching _data slot runs once per row of it,
// which is how the tests cover the backends. Each test builds its own TransferDb, then a
// TestHarness before it opens a window, since the harness collects the message boxes and print
// previews that the checks read.
class Books1TransferTest : public QObject {
    Q_OBJECT
private slots:
    // The cases for status(). X9 is the edge case: the status update finds no register row, yet
    // the save is expected to succeed without a message.
    void status_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("rows");         // transfer rows stored before
        QTest::addColumn<QString>("action");   // save new / save changed / delete first / delete none
        QTest::addColumn<QString>("status");   // 在册状态 afterwards
        for (const QString& b : test::backends()) {
            // Starts a row with the backend already streamed in; the caller streams the other
            // columns in addColumn order. The return type is spelled out because plain `auto`
            // would return a QTestData by value, and that class can't be copied.
            auto row = [&](const char* tag) -> QTestData& {
                return QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(tag))) << b;
            };
            row("save new") << "M1" << 0 << "save new" << "转出";
            row("save changed over 在册") << "M1" << 0 << "save changed" << "转出";
            // One transfer row is left after the delete, so the member still counts as
            // transferred. Only when the last row goes does 在册 come back, as in the next case.
            row("two rows, delete one") << "M1" << 2 << "delete first" << "转出";
            row("last row deleted") << "M1" << 1 << "delete first" << "在册";
            row("delete with nothing shown") << "M1" << 1 << "delete none" << "转出";
            row("delete with nothing shown, no rows") << "M2" << 0 << "delete none" << "在册";
            // 亡故 outranks the transfer rows: neither adding one nor deleting the last one may
            // change it.
            row("last row of a deceased member") << "M3" << 1 << "delete first" << "亡故";
            row("deceased member saved") << "M3" << 0 << "save new" << "亡故";
            row("deceased member in a batch, row deleted") << "M3" << 0 << "batch, delete first" << "亡故";
            row("batch, row deleted") << "M2" << 0 << "batch, delete first" << "在册";
            row("member without a register row") << "X9" << 0 << "save new" << "";
        }
    }
    // 在册状态 follows the transfer rows, in the write's own transaction.
    void status() {
        // Sets up the stored rows, performs one action through the window's buttons, then compares
        // the message count and the status in the database.
        QFETCH(QString, backend);
        QFETCH(QString, member);
        QFETCH(int, rows);
        QFETCH(QString, action);
        TransferDb d(backend);
        MD_REQUIRE_DB(d.db);
        QVERIFY(d.ok);
        ui::TestHarness h;
        for (int i = 1; i <= rows; ++i) QVERIFY(d.transfer(zc(i), member.toUtf8().constData()));
        // An earlier status write may be undone by hand: the next save writes 转出 again.
        const bool was_transferred = rows > 0 && member != QLatin1String("M3");
        // transfer() does not touch the register, so the status that belongs to the stored rows is
        // set by hand. M3 is left out because it must still be 亡故 when the window acts on it.
        if (was_transferred && action != "save changed")
            QVERIFY(d.db.conn().execute(QStringLiteral("update 党员信息表 set 在册状态='转出' where 党员编号=?"), {member}));
        // Opened after the rows are stored, so its grid shows them from the start.
        TransferOutRecordWindow w(member);
        if (action == "save new") {
            click(&w, "按钮_新增");
            fill_transfer(&w);
            click(&w, "按钮_保存");
        } else if (action == "save changed") {
            // 修改 is usable after the first save; the status was put back by other means since.
            click(&w, "按钮_新增");
            fill_transfer(&w);
            click(&w, "按钮_保存");
            // Without this reset the status would still be 转出 from the first save, and the check
            // at the end would pass even if the second save wrote nothing.
            QVERIFY(d.db.conn().execute(QStringLiteral("update 党员信息表 set 在册状态='在册' where 党员编号=?"), {member}));
            click(&w, "按钮_修改");
            QVERIFY(w.in_edit_state());
            set_box(&w, "编辑框_备注", QStringLiteral("改"));
            click(&w, "按钮_保存");
        } else if (action == "delete first") {
            // Moving the cursor is what picks a row. The "delete none" action leaves this out, and
            // 删除 then has no row to work on.
            w.grid().set_cursor(1, 3);
            click(&w, "按钮_删除");
        } else if (action == "batch, delete first") {
            {
                // The inner scope destroys the batch window before the record window goes on with
                // the row it wrote.
                TransferOutBatchWindow b({member});
                fill_transfer(&b);
                click(&b, "按钮_保存");
            }
            QCOMPARE(d.status(member.toUtf8().constData()), member == QLatin1String("M3") ? QStringLiteral("亡故") : QStringLiteral("转出"));
            // `w` was opened before the batch saved, so its grid has to be reloaded before the new
            // row can be picked.
            w.book_load_grid();
            w.grid().set_cursor(1, 3);
            click(&w, "按钮_删除");
            // Checked apart from the status: for M3 the status is 亡故 before and after, so it could
            // not show whether the row was really deleted.
            QCOMPARE(test::row_count(d.db.conn(), QStringLiteral("党员转出记录表")), 0);
            // It came first, so removing the first message leaves the one from 删除, and the count
            // below holds for this action too.
            h.messages.removeFirst();   // the batch's completion
        } else {
            // Nothing has been picked in the grid, so this click must change neither the rows nor
            // the status.
            click(&w, "按钮_删除");
        }
        // An action with a delete leaves one message, either the confirmation or the refusal for
        // want of a picked row. A successful save is silent.
        QCOMPARE(h.messages.size(), action.contains(QLatin1String("delete")) ? 1 : 0);
        QFETCH(QString, status);
        QCOMPARE(d.status(member.toUtf8().constData()), status);
    }

    void refused_status_write_data() { test::add_backend_rows(); }
    // A status write the database refuses leaves no transfer row either, and the window editing.
    void refused_status_write() {
        TransferDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        // The trigger refuses updates of the register, while an insert into the transfer table
        // would still go through by itself. An empty transfer table afterwards therefore shows
        // that both writes share one transaction.
        QVERIFY(test::add_failing_trigger(d.db.conn(), QStringLiteral("党员信息表"), QStringLiteral("UPDATE")));
        TransferOutRecordWindow w(QStringLiteral("M1"));
        QVERIFY(!child<QPushButton>(&w, "按钮_修改")->isEnabled());   // until the first save
        click(&w, "按钮_新增");
        fill_transfer(&w);
        click(&w, "按钮_保存");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据保存失败！")});
        QVERIFY(w.in_edit_state());
        QCOMPARE(test::row_count(d.db.conn(), QStringLiteral("党员转出记录表")), 0);
        QCOMPARE(d.status("M1"), QStringLiteral("在册"));
        // The batch: nothing for any member.
        h.clear();
        {
            // Two members, so that a row kept for the first one before the failure would show up
            // in the count.
            TransferOutBatchWindow b({QStringLiteral("M1"), QStringLiteral("M2")});
            fill_transfer(&b);
            click(&b, "按钮_保存");
        }
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据保存失败！")});
        QCOMPARE(test::row_count(d.db.conn(), QStringLiteral("党员转出记录表")), 0);
        // With the trigger gone, the database can no longer be the reason that the last click does
        // nothing. click() on a disabled button has no effect in Qt, so no message appears either.
        QVERIFY(drop_trigger(d.db.conn(), QStringLiteral("党员信息表")));
        h.clear();
        click(&w, "按钮_修改");
        QCOMPARE(h.message_texts(), QStringList{});   // 修改 stays disabled: nothing happens
    }

    void batch_and_refresh_data() { test::add_backend_rows(); }
    // Three members: consecutive ZC numbers, all 转出, the list told; the record window tells the
    // list on closing without a change.
    void batch_and_refresh() {
        TransferDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        QVERIFY(d.member("M4", "赵六", "在册", QVariant()));
        ui::TestHarness h;
        // The spy counts from its creation on, so it must exist before the batch saves.
        QSignalSpy changed(&member_events(), &MemberEvents::members_changed);
        {
            // M1 is given last on purpose: numbers are handed out in the order of this list, so M1
            // must get the third one. Numbering by member number would give it the first.
            TransferOutBatchWindow b({QStringLiteral("M2"), QStringLiteral("M4"), QStringLiteral("M1")});
            QCOMPARE(child<QGroupBox>(&b, "分组框2")->title(), QStringLiteral("批量录入转出信息"));
            fill_transfer(&b);
            click(&b, "按钮_保存");
            QCOMPARE(h.message_texts(), QStringList{QStringLiteral("批量保存完成！如要修改已录入的信息，请进入单人记录管理界面。")});
        }
        // One signal for the whole batch, not one per member.
        QCOMPARE(changed.size(), 1);
        for (const char* m : {"M1", "M2", "M4"}) QCOMPARE(d.status(m), QStringLiteral("转出"));
        QCOMPARE(d.db.conn().scalar(QStringLiteral("select 记录编号 from 党员转出记录表 where 党员编号='M1'")).toString(),
                 zc(3));
        // The spy keeps what it has recorded, so it is emptied before the closing of the record
        // window is counted.
        changed.clear();
        {
            TransferOutRecordWindow w(QStringLiteral("M2"));
            w.show();
            w.close();
        }
        QCOMPARE(changed.size(), 1);
        // Each combo offers the values of its own column only.
        TransferOutRecordWindow w(QStringLiteral("M2"));
        // The batch stored 乙支部 three times as receiver and 甲支部 three times as sender. A count of 1
        // shows that repeated values are merged and the sender's column stays out.
        auto* receiving = child<QComboBox>(&w, "组合框_接收组织名称");
        receiving->showPopup();
        receiving->hidePopup();
        QCOMPARE(receiving->count(), 1);
        QCOMPARE(receiving->itemText(0), QStringLiteral("乙支部"));
        // Outside the edit state the box is locked, although its combo's list can still be filled.
        QVERIFY(!child<QLineEdit>(&w, "编辑框_接收组织名称")->isEnabled());
    }

    void transfer_letter_data() { test::add_backend_rows(); }
    // The parameters from a fixture; 党费交至月份 of the greatest 记录编号; no dues row, no birth date:
    // empty; a picked row deleted since is refused.
    void transfer_letter() {
        TransferDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        QVERIFY(d.transfer(zc(1), "M1") && d.transfer(zc(2), "M2"));
        // The greater number, DF20250010, has the earlier end date. Choosing by 记录编号 gives
        // 2025年12月; choosing by latest date would give 2026年3月, so the two rules can't be
        // confused.
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党费记录表 (记录编号,党员编号,截止日期) values ('DF20250009','M1',?),('DF20250010','M1',?)"),
                                    {QDateTime(QDate(2026, 3, 31), QTime(0, 0)), QDateTime(QDate(2025, 12, 31), QTime(0, 0))}));
        QCOMPARE(dues_paid_until(d.db.conn(), QStringLiteral("M1")), QStringLiteral("2025年12月"));
        QCOMPARE(dues_paid_until(d.db.conn(), QStringLiteral("M2")), QString());
        // The birthday decides: born on 2 June 1990, the member is still 35 on 1 June 2026, while
        // one born on 1 June 1990 is 36 that day.
        QCOMPARE(age_text(QDateTime(QDate(1990, 6, 2), QTime(0, 0)), QDate(2026, 6, 1)), QStringLiteral("35"));
        QCOMPARE(age_text(QDateTime(QDate(1990, 6, 1), QTime(0, 0)), QDate(2026, 6, 1)), QStringLiteral("36"));
        QCOMPARE(age_text(QVariant()), QString());

        QTemporaryDir tmp;
        const QString pdf = tmp.filePath(QStringLiteral("jsx.pdf"));
        // Sends the previewed pages to a file whose text can be read back. The path is captured by
        // value because the harness was created before `pdf` and outlives it.
        h.on_print_preview = [pdf](QPrinter* p) { p->setOutputFileName(pdf); };
        TransferOutRecordWindow w(QStringLiteral("M1"));
        // Nothing is picked yet, so the print is refused with a message.
        click(&w, "按钮_打印介绍信");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("当前表单中没有被选中的数据，不能执行此操作！")});
        w.grid().set_cursor(1, 3);
        h.clear();
        click(&w, "按钮_打印介绍信");
        QCOMPARE(h.previews, 1);
        const QString text = pdf_text(pdf);
        // Values from three sources meet in the letter: the transfer row's number, the member's
        // register row and the unit's own data. 39 is the age worked out from the fixture's birth
        // date.
        for (const QString& expected : {zc(1), QStringLiteral("IDM1"), QStringLiteral("TELM1"),
                                        QStringLiteral("010-5678"), QStringLiteral("100000"), QStringLiteral("39")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
        // The number has to appear at least three times in the letter.
        QVERIFY2(text.count(zc(1)) >= 3, qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("2025年12月")), qPrintable(text));

        // A row being added is not a stored row yet; once saved, the letter is the one the edit
        // group shows, not the row picked before.
        click(&w, "按钮_新增");
        // Clears the preview count along with the messages, so the counts below start from zero
        // again.
        h.clear();
        click(&w, "按钮_打印介绍信");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("当前表单中没有被选中的数据，不能执行此操作！")});
        fill_transfer(&w);
        set_box(&w, "编辑框_接收组织名称", QStringLiteral("丙支部"));
        click(&w, "按钮_保存");
        // zc(2) belongs to M2, so M1's second transfer gets zc(3): the sequence runs across
        // members, unlike the democratic appraisal's.
        QCOMPARE(w.shown_record_no(), zc(3));
        // The hook is still set, so this letter replaces the first one in the same file. The
        // absence of zc(1) below then shows that the row picked earlier was not printed.
        click(&w, "按钮_打印介绍信");
        QCOMPARE(h.previews, 1);
        const QString added = pdf_text(pdf);
        QVERIFY2(added.count(zc(3)) >= 3 && !added.contains(zc(1)), qPrintable(added));
        QVERIFY2(added.contains(QStringLiteral("丙支部")), qPrintable(added));

        // Deletes the rows behind the window's back. The window still shows the record, so the
        // refusal depends on looking the row up in the database when printing.
        QVERIFY(d.db.conn().execute(QStringLiteral("delete from 党员转出记录表 where 党员编号='M1'")));
        h.clear();
        click(&w, "按钮_打印介绍信");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("当前表单中没有被选中的数据，不能执行此操作！")});
        QCOMPARE(h.previews, 0);
    }

    void review_letters_data() { test::add_backend_rows(); }
    // Three relatives, three letters, each with its own number twice and today's date.
    void review_letters() {
        TransferDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        // The third relative has no birth date, which the 1899 check in the loop below relies on.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员政审对象信息表 (记录编号,党员编号,政审对象,与被考察人关系,政审单位,出生日期) "
                                                       "values (?,'M1',?,'父子','Unit-X',?)"),
                                        {QStringLiteral("ZS") + kYear + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Rel%1").arg(i),
                                         i == 3 ? QVariant() : QVariant(QDateTime(QDate(1960, 1, i), QTime(0, 0)))}));
        PoliticalReviewRecordWindow w(QStringLiteral("M1"));
        click(&w, "按钮_打印政审表");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("当前没有政审对象被选中，不能打印政审表！")});
        QTemporaryDir tmp;
        const QString today = text::date_text_cn(QDate::currentDate());
        for (int i = 1; i <= 3; ++i) {
            const QString pdf = tmp.filePath(QStringLiteral("zsb%1.pdf").arg(i));
            // Set anew on each pass, so that every letter goes to its own file and a leftover of
            // the previous one can't satisfy the checks.
            h.on_print_preview = [pdf](QPrinter* p) { p->setOutputFileName(pdf); };
            // Grid row i has to be the relative with number i, so the test also relies on the rows
            // being listed in number order.
            w.grid().set_cursor(i, 2);
            click(&w, "按钮_打印政审表");
            const QString text = pdf_text(pdf);
            const QString no = QStringLiteral("ZS") + kYear + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
            // Exactly two: one more or one less would mean that the number was printed in a wrong
            // place or left out.
            QVERIFY2(text.count(no) == 2, qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Rel%1").arg(i)) && text.contains(QStringLiteral("Unit-X")), qPrintable(text));
            // pdf_text folds compatibility forms, so the expected date must go through the same
            // normalization before the two are compared.
            QVERIFY2(text.contains(today.normalized(QString::NormalizationForm_KC)), qPrintable(text));
            // A missing date must stay blank instead of turning into the 1899-12-30 that stands
            // for an empty date. The check applies to the third relative, the one without a birth
            // date.
            QVERIFY2(i < 3 || !text.contains(QStringLiteral("1899")), qPrintable(text));
        }
        // The harness is not cleared inside the loop, so this is the total of the three passes;
        // the refused print before them added nothing.
        QCOMPARE(h.previews, 3);
        // While a new relative is being added the edit group shows no stored row.
        click(&w, "按钮_新增");
        h.clear();
        click(&w, "按钮_打印政审表");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("当前没有政审对象被选中，不能打印政审表！")});
        QCOMPARE(h.previews, 0);
    }

    void review_combos_data() { test::add_backend_rows(); }
    // 组合框_政审结果 in the view state changes its box only; the empty 文化程度 item stops 保存;
    // 组合框_民族 lists the 56 groups in ID order; 新增 clears three combos and keeps the others.
    void review_combos() {
        TransferDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        // A row with a stored result, to prove further down that a choice in the view state does
        // not reach the database.
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员政审对象信息表 (记录编号,党员编号,政审对象,政审结果) values ('ZS1','M1','甲','合格')")));
        PoliticalReviewRecordWindow w(QStringLiteral("M1"));
        auto* ethnic = child<QComboBox>(&w, "组合框_民族");
        // Dropping the list down is what fills it, so the items are counted after that.
        ethnic->showPopup();
        ethnic->hidePopup();
        QCOMPARE(ethnic->count(), 56);
        QCOMPARE(ethnic->itemText(0), QStringLiteral("汉族"));
        // The first item and the item with the greatest ID are checked, which together with the
        // count pins down both ends of the list.
        QCOMPARE(ethnic->itemText(55), d.db.conn().scalar(QStringLiteral("select 民族名称 from 全国民族列表 order by ID desc limit 1")).toString());
        QCOMPARE(child<QComboBox>(&w, "组合框_文化程度")->currentText(), QStringLiteral("博士研究生"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_文化程度")->text(), QString());   // the shown item is no selection

        w.grid().set_cursor(1, 2);
        QVERIFY(child<QComboBox>(&w, "组合框_政审结果")->isEnabled());
        // The pick changes the box but is not saved: the stored value read two lines on is still
        // 合格.
        pick(&w, "组合框_政审结果", QStringLiteral("不合格"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_政审结果")->text(), QStringLiteral("不合格"));
        QCOMPARE(d.db.conn().scalar(QStringLiteral("select 政审结果 from 党员政审对象信息表")).toString(), QStringLiteral("合格"));

        // Two picks made before 新增, to tell the two kinds of combo apart: 文化程度 keeps 大专, 性别 is
        // emptied.
        pick(&w, "组合框_文化程度", QStringLiteral("大专"));
        pick(&w, "组合框_性别", QStringLiteral("女"));
        click(&w, "按钮_新增");
        QCOMPARE(child<QComboBox>(&w, "组合框_文化程度")->currentText(), QStringLiteral("大专"));
        QCOMPARE(child<QComboBox>(&w, "组合框_性别")->currentText(), QString());
        set_box(&w, "编辑框_政审对象", QStringLiteral("乙"));
        pick(&w, "组合框_与被考察人关系", QStringLiteral("母子"));
        pick(&w, "组合框_性别", QStringLiteral("女"));
        pick(&w, "组合框_民族", QStringLiteral("汉族"));
        set_box(&w, "编辑框_出生日期", QStringLiteral("1962年3月4日"));
        set_box(&w, "编辑框_现居住地", QStringLiteral("上海"));
        set_box(&w, "编辑框_政审单位", QStringLiteral("某所"));
        // Picks the list's empty item. The other required fields are filled by now, so the refusal
        // that follows comes from 文化程度 alone.
        pick(&w, "组合框_文化程度", QString());
        click(&w, "按钮_保存");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("标红的信息必须录入，请录入后再保存！")});
        // The same save goes through once this one field has a value.
        pick(&w, "组合框_文化程度", QStringLiteral("初中"));
        h.clear();
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        // 新增 emptied 编辑框_政审结果; the combo still shows 不合格, which is no selection.
        QCOMPARE(d.db.conn().scalar(QStringLiteral("select 政审结果 from 党员政审对象信息表 where 政审对象='乙'")).toString(), QString());
        QCOMPARE(child<QComboBox>(&w, "组合框_政审结果")->currentText(), QStringLiteral("不合格"));
    }

    // The cases for the next appraisal number, which is the member number, PY and a sequence of at
    // least three digits. Member numbers of 2, 8 and 10 characters are used, so the sequence can't
    // be cut out at a fixed position.
    void democratic_numbers_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("stored");   // number:member
        QTest::addColumn<QString>("next");
        for (const QString& b : test::backends()) {
            auto row = [&](const char* tag) -> QTestData& {
                return QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(tag))) << b;
            };
            row("first beside other members") << "M1" << QStringList{"M2PY005:M2", "M11PY007:M11"} << "M1PY001";
            // M11's number also begins with M1, so matching on the bare member number would mix
            // the two members up. M1 has no rows of its own and must start at 001.
            row("after PY003") << "M1" << QStringList{"M1PY001:M1", "M1PY002:M1", "M1PY003:M1"} << "M1PY004";
            row("PY999 goes on to PY1000") << "M1" << QStringList{"M1PY999:M1"} << "M1PY1000";
            // Three digits are a minimum width, not a limit: 999 is followed by 1000.
            row("8-character number") << "20160101" << QStringList{} << "20160101PY001";
            row("10-character number") << "2016010001" << QStringList{"2016010001PY009:2016010001"} << "2016010001PY010";
        }
    }
    void democratic_numbers() {
        QFETCH(QString, backend);
        QFETCH(QString, member);
        QFETCH(QStringList, stored);
        TransferDb d(backend);
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        // Splits an entry at its first colon: "M2PY005:M2" is stored with 评议编号 M2PY005 and 评议对象
        // M2.
        for (const QString& s : stored)
            QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员民主评议记录表 (评议编号,评议对象) values (?,?)"),
                                        {s.section(':', 0, 0), s.section(':', 1)}));
        DemocraticAppraisalRecordWindow w(member);
        // The number is proposed as soon as 新增 is clicked, before anything is saved.
        click(&w, "按钮_新增");
        QTEST(child<QLineEdit>(&w, "编辑框_记录编号")->text(), "next");
    }

    void democratic_window_data() { test::add_backend_rows(); }
    // 修改 right after opening refused; the group locked as one; 删除 of the shown row, PY004 again
    // after it; a refused write keeps the edit state; a reload leaves the edit group as saved.
    void democratic_window() {
        TransferDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        // The second row gets the date 1899-12-30 and the other two get none, so the empty-date
        // display can be checked on row 2.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员民主评议记录表 (评议编号,评议对象,评议日期) values (?,'M1',?)"),
                                        {QStringLiteral("M1PY00%1").arg(i), i == 2 ? QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) : QVariant()}));
        DemocraticAppraisalRecordWindow w(QStringLiteral("M1"));
        // The grid opens with its cursor on row 1, but the edit group stays empty until a row is
        // picked. 修改 and 删除 therefore have nothing to act on and answer with a message.
        QCOMPARE(w.grid().cursor_row(), 1);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_记录编号")->text(), QString());   // the cursor is no pick
        QCOMPARE(w.grid().column_width(0), 40);
        QVERIFY(!child<QWidget>(&w, "分组框_编辑区")->isEnabled());
        QVERIFY(child<QPushButton>(&w, "按钮_删除")->isEnabled());
        click(&w, "按钮_修改");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("当前没有数据可修改，请点【新增】按钮添加新数据！")});
        h.clear();
        click(&w, "按钮_删除");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("请选择要删除的数据！")});

        w.grid().set_cursor(2, 2);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_评议日期")->text(), QString());   // 1899 shows empty
        click(&w, "按钮_新增");
        QVERIFY(child<QWidget>(&w, "分组框_编辑区")->isEnabled());
        // While a row is being added, 删除 is locked.
        QVERIFY(!child<QPushButton>(&w, "按钮_删除")->isEnabled());
        QCOMPARE(child<QLineEdit>(&w, "编辑框_记录编号")->text(), QStringLiteral("M1PY004"));
        set_box(&w, "编辑框_评议日期", QStringLiteral("2026-6-30"));
        set_box(&w, "编辑框_评议内容", QStringLiteral("好"));
        // Added only now, because the trigger refuses inserts and would have stopped the three
        // rows stored above.
        QVERIFY(test::add_failing_trigger(d.db.conn(), QStringLiteral("党员民主评议记录表"), QStringLiteral("INSERT")));
        h.clear();
        click(&w, "按钮_保存");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据保存失败！")});
        // The user must not lose input when a write fails: the window stays in the edit state and
        // the typed text is still there, so the same entry can be saved again.
        QVERIFY(w.in_edit_state());
        QCOMPARE(child<QLineEdit>(&w, "编辑框_评议内容")->text(), QStringLiteral("好"));
        QVERIFY(drop_trigger(d.db.conn(), QStringLiteral("党员民主评议记录表")));
        h.clear();
        // The second attempt needs no retyping and keeps the number proposed earlier, M1PY004.
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_评议内容")->text(), QStringLiteral("好"));   // the reload keeps the group
        QCOMPARE(child<QLineEdit>(&w, "编辑框_记录编号")->text(), QStringLiteral("M1PY004"));
        // No grid row is picked after the save. 删除 acts on the record that the edit group shows,
        // so the new row goes and the three from the setup remain.
        click(&w, "按钮_删除");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("确定要删除当前选中的数据么？")});
        QCOMPARE(test::row_count(d.db.conn(), QStringLiteral("党员民主评议记录表")), 3);
        // The highest stored number is M1PY003 again, so M1PY004 is proposed a second time: the
        // number comes from the stored rows, not from a running counter.
        click(&w, "按钮_新增");
        QCOMPARE(child<QLineEdit>(&w, "编辑框_记录编号")->text(), QStringLiteral("M1PY004"));
    }
};

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file and not in a header.
QTEST_MAIN(Books1TransferTest)
#include "test_books1_transfer.moc"
