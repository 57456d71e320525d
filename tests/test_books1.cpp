// The books of the first record-book subsystem on both backends: the resume's period checks and
// combos, the inspection's pick lists, the two option editors and the launchers of the member list.
#include "app/Registration.h"
#include "books1/AppraisalBatchWindow.h"
#include "books1/AppraisalItemOptionsWindow.h"
#include "books1/AppraisalRecordWindow.h"
#include "books1/InspectionBatchWindow.h"
#include "books1/InspectionCategoryOptionsWindow.h"
#include "books1/InspectionRecordWindow.h"
#include "books1/ResumeRecordWindow.h"
#include "core/AppState.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "recordbook/BookForm.h"
#include "register/MemberListWindow.h"
#include "register/RegisterState.h"
#include "tests/support/Modal.h"
#include "tests/test_books1_support.h"
#include "tests/support/SampleRows.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

using namespace md;
using md::test::child;
using md::test::click;

namespace {

// The database of one backend with admin logged in and two members, M1 and M2, both 正式党员 and 在册. A
// test creates it first and its windows last, so the windows are destroyed while the database and
// home directory are still there.
struct BooksDb : test::SharedDatabase {
    explicit BooksDb(const QString& backend) : SharedDatabase(backend) {
        test::log_in_as(QStringLiteral("admin"));
        // The app state does not belong to this struct, so a member selected by an earlier test
        // row is cleared before a window can read it.
        app().current_member_number.clear();
        app().selected_member_numbers.clear();
        // The && stops at the first failed insert and leaves ok false. The names come out as 姓名M1
        // and 姓名M2.
        for (const char* m : {"M1", "M2"})
            ok = ok && db.conn().execute(QStringLiteral("insert into 党员信息表 (党员编号, 姓名, 当前身份, 在册状态) values (?, ?, '正式党员', '在册')"),
                                         {QString::fromUtf8(m), QStringLiteral("姓名") + QString::fromUtf8(m)});
    }
    // First column of the result, one text per row. A query that cannot be opened gives the single
    // entry "<query failed>", so a comparison never takes a failure for an empty table.
    QStringList column(const QString& sql) {
        QStringList out;
        Recordset rs(&db.conn());
        if (!rs.open(sql)) return {QStringLiteral("<query failed>")};
        for (; !rs.eof(); rs.move_next()) out << rs.text(0);
        return out;
    }
    // Member initialisers run before the constructor's body, so the body can already combine its
    // inserts with this true.
    bool ok = true;
    test::TestHome home;
};

QComboBox* combo(QWidget* w, const char* name) { return child<QComboBox>(w, name); }

// Reads the list as it was last filled, without opening it. Use dropped() where the combo refills
// itself on opening.
QStringList items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// The list as it drops down.
QStringList dropped(QComboBox* c) {
    // Opening the popup gives the combo the chance to rebuild its list and to fill an emptied
    // text, so the items are read only after this call.
    c->showPopup();
    const QStringList out = items(c);
    c->hidePopup();
    return out;
}

// Expected years are counted from today: with 2026 as the current year, year_text(-49) is 1977年.
QString year_text(int offset = 0) { return QString::number(QDate::currentDate().year() + offset) + QStringLiteral("年"); }

}  // namespace

// The tests share no state through this class: a test function builds its own database, message
// harness and windows for the backend named in its data row.
class Books1Test : public QObject {
    Q_OBJECT
private slots:
    void resume_checks_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QStringList>("period");   // start year, start month, end year, end month
        QTest::addColumn<QString>("refusal");       // empty: stored
        for (const QString& b : test::backends()) {
            // Fills the backend column and returns the row by reference, so that a caller streams
            // the remaining columns in the order declared above. The backend in the tag keeps the
            // names apart when the same case runs twice.
            auto row = [&](const char* tag) -> QTestData& {
                return QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(tag))) << b;
            };
            // Month 12 is greater than month 1, but the years differ, so the months must not be
            // compared.
            row("December to January") << QStringList{"2010年", "12月", "2011年", "1月"} << "";
            // Within 2011, month 3 comes after month 2: the only case where the months decide.
            row("same year, months backwards") << QStringList{"2011年", "3月", "2011年", "2月"}
                                               << "起始年 和 截止年 相同的情况下，起始月份 不能大于 截止月份！";
            // The months are in order here (1 and 12), so only the comparison of the years can
            // refuse the period.
            row("years backwards") << QStringList{"2011年", "1月", "2010年", "12月"} << "起始年 不能大于 载止年！";
            row("start year without 年") << QStringList{"2011", "1月", "2012年", "1月"} << "起始年 格式不对！";
            // The text does end in 年, but five digits stand before it instead of four.
            row("end year too long") << QStringList{"2011年", "1月", "20120年", "1月"} << "截止年 格式不对！";
            row("start month without 月") << QStringList{"2011年", "3", "2012年", "1月"} << "起始月份 不合规则！";
            // The form of 13月 is right; the number is past the twelfth month.
            row("end month 13") << QStringList{"2011年", "1月", "2012年", "13月"} << "截止月份 不合规则！";
            // The combos take typed text: years older than the fifty offered are stored as long as
            // form and order are right.
            row("a year outside the list") << QStringList{"1900年", "1月", "1901年", "1月"} << "";
        }
    }
    // The six checks, each alone; a refused period keeps the edit state and writes nothing; a
    // stored one is picked back into its four combos.
    void resume_checks() {
        QFETCH(QString, backend);
        QFETCH(QStringList, period);
        QFETCH(QString, refusal);
        BooksDb d(backend);
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        ResumeRecordWindow w(QStringLiteral("M1"));
        // Both texts are there before a list was ever dropped down, so they are the window's
        // starting values and not defaults taken from today's date.
        QCOMPARE(combo(&w, "组合框_起始年")->currentText(), QStringLiteral("2016年"));
        QCOMPARE(combo(&w, "组合框_截止月份")->currentText(), QStringLiteral("1月"));
        click(&w, "按钮_新增");
        // Same order as the four texts in period, so one index pairs a combo with its text here
        // and in the check at the end.
        const char* names[] = {"组合框_起始年", "组合框_起始月份", "组合框_截止年", "组合框_截止月份"};
        for (int i = 0; i < 4; ++i) combo(&w, names[i])->setEditText(period[i]);
        // With this box filled the valid periods are stored, so a refusal in the other rows can
        // only be about the period.
        child<QLineEdit>(&w, "编辑框_所在单位")->setText(QStringLiteral("某厂"));
        click(&w, "按钮_保存");
        // A refused row ends here: exactly one message, the window still in its edit state, and no
        // record written.
        if (!refusal.isEmpty()) {
            QCOMPARE(h.message_texts(), QStringList{refusal});
            QVERIFY(w.in_edit_state());
            QCOMPARE(test::row_count(d.db.conn(), QStringLiteral("党员简历表")), 0);
            return;
        }
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        // Year and month are stored as one text per end of the period. The first data row reads
        // back as 2010年12月-2011年1月.
        QCOMPARE(d.column(QStringLiteral("select 起始年月 || '-' || 截止年月 from 党员简历表")),
                 QStringList{period[0] + period[1] + QLatin1Char('-') + period[2] + period[3]});
        // The combos still hold the typed texts, so they are emptied first; what they show after
        // the cursor moves can then only come from the stored record. Grid row 0 holds the titles,
        // row 1 the record.
        for (int i = 0; i < 4; ++i) combo(&w, names[i])->setEditText(QString());
        w.grid().set_cursor(1, 2);
        for (int i = 0; i < 4; ++i) QCOMPARE(combo(&w, names[i])->currentText(), period[i]);
    }

    void resume_combos_data() { test::add_backend_rows(); }
    // Fifty years ending this year; an emptied list closes on this year, 1月 or this month; 新增
    // keeps the combos; a stored period of another form is cut without splitting a character.
    void resume_combos() {
        BooksDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        ResumeRecordWindow w(QStringLiteral("M1"));
        const QStringList years = dropped(combo(&w, "组合框_起始年"));
        QCOMPARE(years.size(), 50);
        QCOMPARE(years.first(), year_text(-49));
        QCOMPARE(years.last(), year_text());
        // Dropping the list down leaves a text that is already there alone; only the combos
        // emptied below receive a default.
        QCOMPARE(combo(&w, "组合框_起始年")->currentText(), QStringLiteral("2016年"));
        QCOMPARE(items(combo(&w, "组合框_起始月份")).size(), 12);
        // 起始年 is emptied as well but not dropped down; it gets its own text further on, to see
        // whether 新增 keeps it.
        for (const char* name : {"组合框_起始年", "组合框_截止年", "组合框_起始月份", "组合框_截止月份"}) combo(&w, name)->setEditText(QString());
        dropped(combo(&w, "组合框_截止年"));
        dropped(combo(&w, "组合框_起始月份"));
        dropped(combo(&w, "组合框_截止月份"));
        QCOMPARE(combo(&w, "组合框_截止年")->currentText(), year_text());
        QCOMPARE(combo(&w, "组合框_起始月份")->currentText(), QStringLiteral("1月"));
        // The two month combos differ in their default: the start falls back to 1月, the end to the
        // current month.
        QCOMPARE(combo(&w, "组合框_截止月份")->currentText(), QString::number(QDate::currentDate().month()) + QStringLiteral("月"));
        combo(&w, "组合框_起始年")->setEditText(QStringLiteral("2001年"));
        click(&w, "按钮_新增");
        QCOMPARE(combo(&w, "组合框_起始年")->currentText(), QStringLiteral("2001年"));

        // An imported text whose sixth byte falls inside a character.
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员简历表 (记录编号, 党员编号, 起始年月, 截止年月) values ('JL20010001', 'M1', 'a二〇〇一年三月', '2002年5月')")));
        // The record was inserted directly into the table, so the grid must be reloaded before the
        // cursor can reach it. It is the only record of M1 and therefore row 1.
        w.book_load_grid();
        w.grid().set_cursor(1, 2);
        const QString start = combo(&w, "组合框_起始年")->currentText() + QLatin1Char('|') + combo(&w, "组合框_起始月份")->currentText();
        // The cut counts two bytes for a Chinese character: a is byte 1, 二 bytes 2 and 3, 〇 bytes
        // 4 and 5. The next 〇 would take bytes 6 and 7, so it goes whole to the month part.
        QCOMPARE(start, QStringLiteral("a二〇|〇一年三月"));
        // The regular form splits evenly: 2002年 is four digits and one character, six bytes in
        // all, which leaves 5月.
        QCOMPARE(combo(&w, "组合框_截止月份")->currentText(), QStringLiteral("5月"));
    }

    void inspection_lists_data() { test::add_backend_rows(); }
    // A new 考察人 is offered for every member at the next drop-down; categories in text order on
    // both backends; a typed category not in the table is stored as typed.
    void inspection_lists() {
        BooksDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 考察类别表 (考察类别) values ('谈话'), ('Zeta'), ('座谈'), ('alpha'), ('个别')")));
        InspectionRecordWindow w(QStringLiteral("M1"));
        QCOMPARE(dropped(combo(&w, "组合框_考察人")), QStringList{});
        QStringList sorted{"谈话", "Zeta", "座谈", "alpha", "个别"};
        // QString compares by code unit, not by language rules: Zeta comes before alpha because
        // capitals precede small letters, and the Chinese texts follow as 个别, 座谈, 谈话.
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(dropped(combo(&w, "组合框_考察类别")), sorted);
        click(&w, "按钮_新增");
        child<QLineEdit>(&w, "编辑框_考察日期")->setText(QStringLiteral("2026年3月5日"));
        child<QLineEdit>(&w, "编辑框_考察人")->setText(QStringLiteral("新考察人"));
        // The text goes straight into the box instead of through the combo, so it need not be one
        // of the five categories in the table.
        child<QLineEdit>(&w, "编辑框_考察类别")->setText(QStringLiteral("表外类别"));
        child<QLineEdit>(&w, "编辑框_考察内容")->setText(QStringLiteral("内容"));
        child<QLineEdit>(&w, "编辑框_考察意见")->setText(QStringLiteral("意见"));
        click(&w, "按钮_保存");   // 备注 is red but not tested
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(d.column(QStringLiteral("select 考察类别 from 党员考察记录表")), QStringList{"表外类别"});
        // The name was stored in a record of M1 while this window is for M2, so the list cannot be
        // limited to the window's own member.
        InspectionRecordWindow other(QStringLiteral("M2"));
        QCOMPARE(dropped(combo(&other, "组合框_考察人")), QStringList{"新考察人"});
        InspectionBatchWindow batch({QStringLiteral("M1"), QStringLiteral("M2")});
        QCOMPARE(dropped(combo(&batch, "组合框_考察人")), QStringList{"新考察人"});
        auto* picker = combo(&batch, "组合框_考察人");
        picker->setCurrentIndex(0);
        // Setting the index from code does not make Qt emit the signals of a user's choice. Both
        // are sent by hand, so the window is reached whichever of the two it listens to.
        emit picker->activated(0);
        emit picker->textActivated(picker->itemText(0));
        QCOMPARE(child<QLineEdit>(&batch, "编辑框_考察人")->text(), QStringLiteral("新考察人"));
    }

    void option_editors_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("book");
        for (const QString& b : test::backends())
            for (const char* book : {"appraisal", "inspection"})
                QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(book))) << b << QString::fromUtf8(book);
    }
    // Opened by the book's button: add, rename (the book's rows keep the old text, the combo
    // offers the new one), delete.
    void option_editors() {
        QFETCH(QString, backend);
        QFETCH(QString, book);
        BooksDb d(backend);
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        const bool appraisal = book == QLatin1String("appraisal");
        const QString table = appraisal ? QStringLiteral("党员考评项目表") : QStringLiteral("考察类别表");
        const QString column = appraisal ? QStringLiteral("考评项目") : QStringLiteral("考察类别");
        const QString book_table = appraisal ? QStringLiteral("党员考评记录表") : QStringLiteral("党员考察记录表");
        // A record that already uses the text 甲, to show later that renaming the option does not
        // touch stored records.
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into %1 (记录编号, 党员编号, %2) values ('X1', 'M1', '甲')").arg(book_table, column)));
        std::unique_ptr<QDialog> w;
        if (appraisal) w = std::make_unique<AppraisalRecordWindow>(QStringLiteral("M1"));
        else w = std::make_unique<InspectionBatchWindow>(QStringList{QStringLiteral("M1"), QStringLiteral("M2")});
        const char* button = appraisal ? "按钮_考评项目设置" : "按钮_考察类别设置";
        const QString edit_name = QStringLiteral("编辑框_") + column;
        bool opened = false;
        // Runs while the editor is on screen, inside the click that opens it. It must end by
        // closing the editor, and a failed check in here leaves only the lambda, not the test.
        auto act = [&](QDialog* e) {
            opened = true;
            QCOMPARE(e->windowTitle(), appraisal ? QStringLiteral("考评项目设置") : QStringLiteral("考察类别设置"));
            // There is no separate edit button: a rename is a selected row, a changed text and 保存.
            QVERIFY(!e->findChild<QPushButton*>(QStringLiteral("按钮_修改")));
            click(e, "按钮_添加");
            e->findChild<QLineEdit*>(edit_name)->setText(QStringLiteral("甲"));
            click(e, "按钮_保存");
            click(e, "按钮_添加");
            e->findChild<QLineEdit*>(edit_name)->setText(QStringLiteral("乙"));
            click(e, "按钮_保存");
            auto* list = e->findChild<QListWidget*>(QStringLiteral("列表框1"));
            // With a row selected, 保存 changes that option instead of adding one. The list goes
            // from 甲, 乙 to 甲改, 乙, and deleting row 1 leaves 甲改 alone.
            list->setCurrentRow(0);
            e->findChild<QLineEdit*>(edit_name)->setText(QStringLiteral("甲改"));
            click(e, "按钮_保存");
            list->setCurrentRow(1);
            click(e, "按钮_删除");
            e->accept();
        };
        // Registered before the click, since the editor opens and closes within it.
        if (appraisal) test::when_shown<AppraisalItemOptionsWindow>(act);
        else test::when_shown<InspectionCategoryOptionsWindow>(act);
        click(w.get(), button);
        // If no editor appeared, act never ran and its checks never failed; this is what notices.
        QVERIFY(opened);
        QCOMPARE(d.column(QStringLiteral("select %1 from %2").arg(column, table)), QStringList{"甲改"});
        QCOMPARE(d.column(QStringLiteral("select %1 from %2").arg(column, book_table)), QStringList{"甲"});
        // The combo was not told about the change by the test; reopening its list is enough to
        // show the renamed option.
        QCOMPARE(dropped(w->findChild<QComboBox*>(QStringLiteral("组合框_") + column)), QStringList{"甲改"});
    }

    void launchers_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("batch");   // empty: no batch window
        QTest::addColumn<QString>("confirmation");
        for (const QString& b : test::backends()) {
            QTest::newRow(qPrintable(b + QStringLiteral(":appraisal"))) << b << "超级按钮_考评记录" << "AppraisalRecordWindow"
                << "AppraisalBatchWindow" << "即将进入批量考评记录界面，请确保要对所选全部人员作相同的操作！现在请确认是否要进行批量操作？";
            QTest::newRow(qPrintable(b + QStringLiteral(":inspection"))) << b << "超级按钮_考察记录" << "InspectionRecordWindow"
                << "InspectionBatchWindow" << "即将进入批量考察记录界面，请确保要对所选全部人员作相同的操作！现在请确认是否要进行批量操作？";
            QTest::newRow(qPrintable(b + QStringLiteral(":resume"))) << b << "超级按钮_简历管理" << "ResumeRecordWindow" << "" << "";
            QTest::newRow(qPrintable(b + QStringLiteral(":rewards"))) << b << "超级按钮_奖惩记录" << "RewardPenaltyRecordWindow"
                << "RewardPenaltyBatchWindow" << "即将进入批量登记奖惩记录界面，请确保要对所选全部人员作相同的操作！现在请确认是否要进行批量操作？";
            QTest::newRow(qPrintable(b + QStringLiteral(":transfer out"))) << b << "超级按钮_转出登记" << "TransferOutRecordWindow"
                << "TransferOutBatchWindow" << "即将进入批量转出登记界面，请确保要对所选全部人员作相同的操作！现在请确认是否要进行批量操作？";
            QTest::newRow(qPrintable(b + QStringLiteral(":political review"))) << b << "超级按钮_政审管理" << "PoliticalReviewRecordWindow" << "" << "";
            QTest::newRow(qPrintable(b + QStringLiteral(":democratic appraisal"))) << b << "超级按钮_民主评议" << "DemocraticAppraisalRecordWindow" << "" << "";
            QTest::newRow(qPrintable(b + QStringLiteral(":appraisal summary"))) << b << "超级按钮_考评汇总" << "AppraisalSummaryWindow" << "" << "";
            QTest::newRow(qPrintable(b + QStringLiteral(":rewards summary"))) << b << "超级按钮_奖惩汇总" << "RewardPenaltySummaryWindow" << "" << "";
        }
    }
    // From the member list: one ticked member opens the record window on that member; two ask the
    // book's question and open the batch window on OK, nothing on Cancel.
    void launchers() {
        QFETCH(QString, backend);
        QFETCH(QString, button);
        QFETCH(QString, record);
        QFETCH(QString, batch);
        QFETCH(QString, confirmation);
        BooksDb d(backend);
        MD_REQUIRE_DB(d.db);
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员身份选项表 (身份编号, 身份名称) values ('S01', '正式党员')")));
        register_all_windows();
        ui::TestHarness h;
        MemberListWindow list;
        auto* tabs = list.findChild<QTabBar*>(QStringLiteral("高级选择夹1"));
        QVERIFY(tabs);
        tabs->setCurrentIndex(0);
        ui::Grid* g = list.member_grid();
        // The title row and the two members of the fixture.
        QCOMPARE(g->rows(), 3);
        auto* b = list.findChild<QPushButton*>(button);
        QVERIFY(b);

        QString opened_on;
        QStringList opened;
        // Arms the handler for one window only, so it is called again before the next click that
        // should open one. The handler notes the window's name and closes it, which lets the click
        // return.
        auto watch = [&] {
            test::when_shown<QDialog>([&](QDialog* w) {
                opened << w->objectName();
                // The summary windows are not record windows: the cast gives null and opened_on
                // stays empty, which is why their rows skip the member check below.
                if (auto* r = qobject_cast<BookRecordWindow*>(w)) opened_on = r->member();
                w->reject();
            });
        };
        // A single-member book takes the current row, a book with a batch the ticked one.
        g->set_cursor(2, 3);
        g->set_check(2, 0, true);
        watch();
        b->click();
        QCOMPARE(opened, QStringList{record});
        // Grid column 2 holds the member number; the window must have opened on row 2, the one
        // both current and ticked.
        if (!record.endsWith(QLatin1String("SummaryWindow"))) QCOMPARE(opened_on, g->cell_text(2, 2));
        if (batch.isEmpty()) return;

        // A window that refreshes the list on closing (transfer out) leaves it unticked.
        g->set_check(1, 0, true);
        g->set_check(2, 0, true);
        // Created after the first window has closed, so it counts only the signals of the batch
        // part.
        QSignalSpy changed(&member_events(), &MemberEvents::members_changed);
        h.clear();
        // One answer for two clicks: the first click uses up the Cancel, the second finds nothing
        // queued and goes on to the batch window.
        h.queue_answers({ui::Answer::Cancel});
        b->click();
        QCOMPARE(h.message_texts(), QStringList{confirmation});
        QCOMPARE(opened.size(), 1);
        watch();
        b->click();
        QCOMPARE(opened, QStringList({record, batch}));
        // The batch window told the list when it closed (the transfer-out record window too).
        QCOMPARE(changed.size(), 1);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(Books1Test)
#include "test_books1.moc"
