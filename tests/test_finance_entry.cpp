// The finance entry editor and the fund-category editor on both backends, driven through their
// controls: numbering, refusals, exact amounts, kept times and the ledger's refresh.
#include "finance/FinanceEntryEditWindow.h"
#include "finance/FinanceLedgerWindow.h"
#include "finance/FinanceState.h"
#include "finance/FundCategoryOptionsWindow.h"
#include "platform/ui/MessageBox.h"
#include "tests/test_finance_fixture.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace md;
using md::test::at;
using md::test::child;
using md::test::FinanceDb;
using md::test::grid_column;

namespace {

// Proposed numbers carry the year of the run, not the year of the entry, which is 2016 in most
// cases below.
const QString kYear = QString::number(QDate::currentDate().year());

// The expected number for the running year: code(1) ends in 0001. Four digits is a minimum width,
// so a value of 10000 would keep its five digits.
QString code(int n) { return QStringLiteral("CW") + kYear + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

// The editor takes its mode and entry from the shared ledger state, so both are written before it
// is constructed. Mode 1 starts a new entry with a proposed number; mode 0 loads the entry named
// by picked.
std::unique_ptr<finance::FinanceEntryEditWindow> open_editor(int add_mode, const QString& picked = QString()) {
    finance::ledger_state().entry_add_mode = add_mode;
    finance::ledger_state().picked_number = picked;
    return std::make_unique<finance::FinanceEntryEditWindow>();
}

QLineEdit* box(QWidget* w, const char* name) { return child<QLineEdit>(w, name); }

// Qt emits textActivated for a user's choice but not for setCurrentText, so the signal is sent by
// hand; otherwise the slots that react to a choice would not run.
void pick(QComboBox* c, const QString& text) {
    c->setCurrentText(text);
    emit c->textActivated(text);
}

// Fills a new entry as a user would: picker day, combos, typed texts, the organisation picker.
void fill(QWidget* w, QDate day, const QString& kind, const QString& amount, const QString& org = QStringLiteral("无")) {
    auto* picker = child<QDateEdit>(w, "日期框_发生日期");
    picker->setDate(day.addDays(1));   // a pick of the day shown already changes nothing
    picker->setDate(day);
    pick(child<QComboBox>(w, "组合框_收支类别"), kind);
    box(w, "编辑框_经费类别")->setText(QStringLiteral("会费"));
    box(w, "编辑框_收支摘要")->setText(QStringLiteral("三月党费"));
    box(w, "编辑框_经手人")->setText(QStringLiteral("张三"));
    box(w, "编辑框_发生金额")->setText(amount);
    // The button brings up the organisation tree, and making an item current is what fills the
    // organisation box. The search is recursive because units such as 第一支部 sit below a parent. If
    // nothing matches, the organisation stays as it was.
    child<QPushButton>(w, "按钮_选择组织")->click();
    auto* tree = child<QTreeWidget>(w, "树型框1");
    const auto items = tree->findItems(org, Qt::MatchExactly | Qt::MatchRecursive);
    if (!items.isEmpty()) tree->setCurrentItem(items.first());
}

void save(QWidget* w) { child<QPushButton>(w, "按钮_保存")->click(); }

}  // namespace

// Each test opens editors through open_editor or the ledger, works them with fill and save, then
// reads the table back with plain SQL, so that what the form shows and what was stored are checked
// separately. The harness collects message boxes; an empty list after a save means it was not
// refused.
class FinanceEntryTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and each of its data rows, so a mode or picked
    // number left by one run cannot steer the next.
    void init() { finance::ledger_state() = finance::LedgerState{}; }

    // A new entry: proposed and stored numbers, the organisation path, the amount columns.
    void add_entries_data() { test::add_backend_rows(); }
    void add_entries() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        QVERIFY(b.add_unit(1, 0, QStringLiteral("党委"), QStringLiteral("0001")));
        // The second unit names the first as its parent, which is why the editor must show the
        // joined path 党委第一支部 and not just the picked name.
        QVERIFY(b.add_unit(2, 1, QStringLiteral("第一支部"), QStringLiteral("00010002")));
        auto w = open_editor(1);
        QCOMPARE(box(w.get(), "编辑框_财务编号")->text(), code(1));
        QVERIFY(box(w.get(), "编辑框_财务编号")->isReadOnly());
        fill(w.get(), QDate(2016, 3, 5), QStringLiteral("支出"), QStringLiteral("12.5"), QStringLiteral("第一支部"));
        QCOMPARE(box(w.get(), "编辑框_所属党组织")->text(), QStringLiteral("党委第一支部"));
        QVERIFY(child<QTreeWidget>(w.get(), "树型框1")->isHidden());
        // 支出 turns the amount box red: in BGR order the lowest byte is red, and 255 fills exactly
        // that byte.
        QCOMPARE(box(w.get(), "编辑框_发生金额")->palette().color(QPalette::Base), ui::Grid::from_bgr(255));
        save(w.get());
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        // Comparing with a one-element list also proves that a single row was written.
        QCOMPARE(b.column("select 财务编号 || '|' || 所属机构 || '|' || 收支类别 || '|' || 经手人 from 财务信息表"),
                 QStringList{code(1) + "|党委第一支部|支出|张三"});
        // The kind decides which column takes the amount; the other one is stored as 0, not left
        // null.
        QCOMPARE(b.column("select 收入 from 财务信息表"), QStringList{"0"});
        QCOMPARE(b.column("select 支出 from 财务信息表"), QStringList{"12.5"});
        // A successful save locks the form until 修改 or 新增 is clicked.
        QVERIFY(!box(w.get(), "编辑框_发生金额")->isEnabled());
        QVERIFY(child<QPushButton>(w.get(), "按钮_新增")->isEnabled());
        // The picked day, at the time 新增 ran.
        Recordset rs(&b.db.conn());
        QVERIFY(rs.open("select 发生时间 from 财务信息表"));
        const QDateTime stored = rs.datetime_value(0);
        rs.close();
        QCOMPARE(stored.date(), QDate(2016, 3, 5));
        // The picker supplies a day without a time, so the time comes from the clock. Ten minutes
        // of slack allow for a slow backend.
        QVERIFY(qAbs(stored.time().secsTo(QTime::currentTime())) < 600);
        // 修改 after the save reopens the stored entry: an update, no second row.
        child<QPushButton>(w.get(), "按钮_修改")->click();
        box(w.get(), "编辑框_收支摘要")->setText(QStringLiteral("改过"));
        save(w.get());
        QCOMPARE(b.column("select count(*) from 财务信息表"), QStringList{"1"});
        QCOMPARE(b.column("select 收支摘要 from 财务信息表"), QStringList{"改过"});

        // The next one keeps the organisation; 无 is stored as it is; negative amounts stay.
        child<QPushButton>(w.get(), "按钮_新增")->click();
        QCOMPARE(box(w.get(), "编辑框_财务编号")->text(), code(2));
        QCOMPARE(box(w.get(), "编辑框_所属党组织")->text(), QStringLiteral("党委第一支部"));
        fill(w.get(), QDate(2016, 3, 6), QStringLiteral("收入"), QStringLiteral("-3"), QStringLiteral("无"));
        // 收入 colours the label instead: 65280 is 0x00FF00, full green.
        QCOMPARE(child<QLabel>(w.get(), "标签_发生金额")->palette().color(QPalette::WindowText), ui::Grid::from_bgr(65280));
        save(w.get());
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(b.column("select 所属机构 from 财务信息表 where 财务编号=?", {code(2)}), QStringList{"无"});
        QCOMPARE(b.column("select 收入 from 财务信息表 where 财务编号=?", {code(2)}), QStringList{"-3"});
        QCOMPARE(b.column("select 支出 from 财务信息表 where 财务编号=?", {code(2)}), QStringList{"0"});
    }

    // Every refusal in its order, and nothing written by any of them.
    void refusals_data() { test::add_backend_rows(); }
    void refusals() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // One refusal: box names the line edit to spoil, text is what goes into it, message is the
        // exact text expected. The tag just labels a failure.
        struct Case { const char* tag; const char* box; const char* text; const char* message; };
        // The rows go from missing values to malformed ones. "收 入" has a space inside and so is
        // neither of the two kinds; 1e3 is a number to most parsers but not an accepted amount;
        // 1000000000000 lies one cent above the largest amount stored below.
        const QList<Case> cases = {
            {"no date", "编辑框_发生日期", "", "紫色的项目必须填写才能保存！"},
            {"no kind", "编辑框_收支类别", "", "紫色的项目必须填写才能保存！"},
            {"no category", "编辑框_经费类别", "", "紫色的项目必须填写才能保存！"},
            {"no organisation", "编辑框_所属党组织", "", "请选择账目所属党组织！"},
            {"no handler", "编辑框_经手人", "", "经手人必须填写！"},
            {"not a date", "编辑框_发生日期", "三月五日", "日期格式不正确，请重新选择日期！"},
            {"kind typed", "编辑框_收支类别", "收 入", "数据保存失败！"},
            {"empty amount", "编辑框_发生金额", "", "数据保存失败！"},
            {"letters", "编辑框_发生金额", "abc", "数据保存失败！"},
            {"three decimals", "编辑框_发生金额", "1.234", "数据保存失败！"},
            {"10^12", "编辑框_发生金额", "1000000000000", "数据保存失败！"},
            {"exponent", "编辑框_发生金额", "1e3", "数据保存失败！"},
        };
        // One editor serves all the cases, so a refusal must leave it usable for the next one.
        auto w = open_editor(1);
        for (const Case& c : cases) {
            // Refilling repairs the field spoiled by the previous case, so just one value is wrong
            // at a time.
            fill(w.get(), QDate(2016, 3, 5), QStringLiteral("收入"), QStringLiteral("8"));
            // Writes straight into the line edit, past the picker and the combos, as typing would.
            box(w.get(), c.box)->setText(QString::fromUtf8(c.text));
            // Cleared after the filling, so the list compared below holds just what the save
            // reported.
            h.clear();
            save(w.get());
            QVERIFY2(h.message_texts() == QStringList{QString::fromUtf8(c.message)}, qPrintable(QString::fromUtf8(c.tag) + h.message_texts().join('|')));
            QCOMPARE(box(w.get(), c.box)->text(), QString::fromUtf8(c.text));   // the form keeps its values
            // Still unlocked: the entry counts as unsaved and can be corrected.
            QVERIFY(box(w.get(), "编辑框_发生金额")->isEnabled());
        }
        QCOMPARE(b.column("select count(*) from 财务信息表"), QStringList{"0"});
        // The largest amount that fits is stored to the cent.
        fill(w.get(), QDate(2016, 3, 5), QStringLiteral("收入"), QStringLiteral("999999999999.99"));
        h.clear();
        save(w.get());
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        // Compared as whole cents, 999999999999.99 * 100 = 99999999999999, so the result does not
        // depend on how a large floating-point value is turned into text.
        QCOMPARE(b.column("select CAST(ROUND(收入*100) AS BIGINT) from 财务信息表"), QStringList{"99999999999999"});
        // The local file refuses a text in an amount column as the server does.
        QVERIFY(!b.db.conn().execute("update 财务信息表 set 收入='abc'"));
    }

    // 修改 loads the stored time, keeps it without a new pick, and updates the one row however
    // often it is saved; a typed day is the day saved.
    void modify_keeps_the_entry_data() { test::add_backend_rows(); }
    void modify_keeps_the_entry() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // An odd time of day, 08:03:09, makes a time that was dropped or replaced by the clock
        // show up in the checks below.
        QVERIFY(b.add({"CW20160007", at(2016, 1, 5, 8, 3, 9), "收入", "会费", "张三", 100, 0, "党委"}));
        auto w = open_editor(0, "CW20160007");
        QVERIFY(child<QPushButton>(w.get(), "按钮_新增")->isHidden());
        // Update mode is on from the start, so a save changes this row and does not insert
        // another.
        QCOMPARE(w->entry_update_mode(), 1);
        QCOMPARE(box(w.get(), "编辑框_发生日期")->text(), QStringLiteral("2016年1月5日"));
        QCOMPARE(child<QDateEdit>(w.get(), "日期框_发生日期")->date(), QDate(2016, 1, 5));
        QCOMPARE(box(w.get(), "编辑框_发生金额")->text(), QStringLiteral("100"));
        // 32768 is 0x008000, a darker green than the one a new 收入 entry gets in add_entries.
        QCOMPARE(child<QLabel>(w.get(), "标签_发生金额")->palette().color(QPalette::WindowText), ui::Grid::from_bgr(32768));
        // 0.3 has no exact binary form, so reading back "0.3" shows that no rounding residue
        // reached the table.
        box(w.get(), "编辑框_发生金额")->setText(QStringLiteral("0.3"));
        save(w.get());
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        // The save locked the form; 修改 opens it again on the same entry.
        child<QPushButton>(w.get(), "按钮_修改")->click();
        box(w.get(), "编辑框_收支摘要")->setText(QStringLiteral("第二次"));
        save(w.get());
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(b.column("select count(*) from 财务信息表"), QStringList{"1"});
        QCOMPARE(b.column("select 收支摘要 from 财务信息表"), QStringList{"第二次"});
        QCOMPARE(b.column("select 收入 from 财务信息表"), QStringList{"0.3"});
        Recordset rs(&b.db.conn());
        QVERIFY(rs.open("select 发生时间 from 财务信息表"));
        QCOMPARE(rs.datetime_value(0), at(2016, 1, 5, 8, 3, 9));
        rs.close();

        // A typed day is saved at the entry's time of day.
        child<QPushButton>(w.get(), "按钮_修改")->click();
        // Typed without padding and with hyphens, unlike the 2016年1月5日 the form displays: both
        // spellings have to be understood. The picker follows to the typed day, as checked after
        // the save.
        box(w.get(), "编辑框_发生日期")->setText(QStringLiteral("2016-2-1"));
        save(w.get());
        QVERIFY(rs.open("select 发生时间 from 财务信息表"));
        QCOMPARE(rs.datetime_value(0), at(2016, 2, 1, 8, 3, 9));
        rs.close();
        QCOMPARE(child<QDateEdit>(w.get(), "日期框_发生日期")->date(), QDate(2016, 2, 1));

        // The entry is gone meanwhile: the update changes no row and says so.
        QVERIFY(b.db.conn().execute("delete from 财务信息表"));
        child<QPushButton>(w.get(), "按钮_修改")->click();
        h.clear();
        save(w.get());
        QCOMPARE(h.message_texts(), QStringList{"数据保存失败！"});
        // The failed update must not fall back to an insert that would bring the deleted entry
        // back.
        QCOMPARE(b.column("select count(*) from 财务信息表"), QStringList{"0"});
        // Destroys the editor first, so the state is read as it stands after the window has gone.
        w.reset();
        QCOMPARE(finance::ledger_state().entry_add_mode, 0);
    }

    // Numbers: by value past 9999, a new year from 0001, a collision with another workstation.
    void numbering_data() { test::add_backend_rows(); }
    void numbering() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // The highest number of an earlier year; it must not influence the numbering of the
        // running one.
        QVERIFY(b.add({"CW20159999", at(2015, 12, 31), "收入", "会费", "张三", 1, 0}));
        auto w = open_editor(1);
        QCOMPARE(box(w.get(), "编辑框_财务编号")->text(), code(1));
        // The next number has five digits. As text, 10000 sorts before 9999, so a search for the
        // highest text would go on finding 9999 and propose 10000 again; the highest value has to
        // be taken.
        QVERIFY(b.add({code(9999), at(2016, 1, 1), "收入", "会费", "张三", 1, 0}));
        // The new editor is built before the assignment destroys the old one.
        w = open_editor(1);
        QCOMPARE(box(w.get(), "编辑框_财务编号")->text(), QStringLiteral("CW") + kYear + "10000");
        // Another workstation stores the proposed number first: this save takes the next one.
        QVERIFY(b.add({QStringLiteral("CW") + kYear + "10000", at(2016, 1, 1), "收入", "会费", "李四", 1, 0}));
        // The editor still shows 10000, which is taken by now. The save has to notice that, move
        // on to 10001 and show the number it really used.
        fill(w.get(), QDate(2016, 3, 5), QStringLiteral("收入"), QStringLiteral("5"));
        save(w.get());
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(box(w.get(), "编辑框_财务编号")->text(), QStringLiteral("CW") + kYear + "10001");
        // 李四 holds 10000, so finding 张三 here proves that the other entry was not overwritten.
        QCOMPARE(b.column("select 经手人 from 财务信息表 where 财务编号=?", {QStringLiteral("CW") + kYear + "10001"}), QStringList{"张三"});

        // Two workstations on their own connections propose the same number: both entries are
        // stored, under two numbers.
        Connection second;
        QVERIFY(b.db.open_second(second));
        Recordset second_rs(&second);
        // Editors work on whatever shared connection the application points to at that moment. The
        // connection and its recordset are therefore switched as a pair before each step, so that
        // w1 acts on the first workstation and w2 on the second.
        auto w1 = open_editor(1);
        app().shared_connection = &second;
        app().shared_recordset = &second_rs;
        auto w2 = open_editor(1);
        // Both propose the same number, since neither has stored anything yet; without this the
        // collision would not be tested.
        QCOMPARE(box(w1.get(), "编辑框_财务编号")->text(), box(w2.get(), "编辑框_财务编号")->text());
        fill(w2.get(), QDate(2016, 3, 5), QStringLiteral("收入"), QStringLiteral("2"));
        app().shared_connection = &b.db.conn();
        app().shared_recordset = &b.shared;
        fill(w1.get(), QDate(2016, 3, 5), QStringLiteral("收入"), QStringLiteral("1"));
        save(w1.get());
        app().shared_connection = &second;
        app().shared_recordset = &second_rs;
        // w1 has just stored the shared number through the other connection, so this save must run
        // into it and choose another.
        save(w2.get());
        // Back to the fixture's own objects: second and second_rs are locals, and the shared
        // pointers must not outlive them.
        app().shared_connection = &b.db.conn();
        app().shared_recordset = &b.shared;
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QVERIFY(box(w1.get(), "编辑框_财务编号")->text() != box(w2.get(), "编辑框_财务编号")->text());
        // Six rows: CW20159999, then 9999, 10000 and 10001 of this year, and the two entries just
        // saved.
        QCOMPARE(b.column("select count(*) from 财务信息表"), QStringList{"6"});
    }

    // The editor's combos: categories by text, used values without an empty item.
    void combos_data() { test::add_backend_rows(); }
    void combos() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // Stored out of order and with a duplicate. The combo is expected to sort by character
        // code, where 会 (U+4F1A) comes before 办 (U+529E), and to keep both copies of 办公用品.
        QVERIFY(b.db.conn().execute("insert into 经费类别表 (经费类别) values ('办公用品'), ('会费'), ('办公用品')"));
        QVERIFY(b.add({"CW20160001", at(2016, 1, 5), "收入", "会费", "张三", 1, 0}));
        // The blank handler must not turn up as an empty choice.
        QVERIFY(b.add({"CW20160002", at(2016, 1, 5), "收入", "会费", "", 1, 0}));
        QVERIFY(b.add({"CW20160003", at(2016, 1, 5), "收入", "会费", "李四", 1, 0}));
        auto w = open_editor(1);
        // Opens and closes the popup before reading, so that a combo which loads its items on
        // opening has them by then.
        auto items = [](QComboBox* c) {
            c->showPopup();
            c->hidePopup();
            QStringList out;
            for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
            return out;
        };
        QCOMPARE(items(child<QComboBox>(w.get(), "组合框_经费类别")), QStringList({"会费", "办公用品", "办公用品"}));
        QCOMPARE(items(child<QComboBox>(w.get(), "组合框_经手人")), QStringList({"张三", "李四"}));
        // A choice in the combo is copied into the line edit, the box that fill and the refusal
        // cases write to.
        pick(child<QComboBox>(w.get(), "组合框_经手人"), QStringLiteral("李四"));
        QCOMPARE(box(w.get(), "编辑框_经手人")->text(), QStringLiteral("李四"));
    }

    // Through the ledger: every save shows at once in the list and the balance behind the editor.
    void ledger_refreshes_data() { test::add_backend_rows(); }
    void ledger_refreshes() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        finance::FinanceLedgerWindow ledger;
        QStringList seen;
        // Registered before the click that opens the editor. The values are collected in seen and
        // compared outside, because a failing QCOMPARE would return from the lambda alone and the
        // editor would stay open.
        test::when_shown<finance::FinanceEntryEditWindow>([&](finance::FinanceEntryEditWindow* w) {
            fill(w, QDate(2016, 3, 5), QStringLiteral("收入"), QStringLiteral("0.1"));
            save(w);
            child<QPushButton>(w, "按钮_新增")->click();
            fill(w, QDate(2016, 3, 6), QStringLiteral("收入"), QStringLiteral("0.2"));
            save(w);
            // Read while the editor is still open, so a refresh that waited for it to close would
            // be caught.
            seen << child<QLabel>(&ledger, "透明标签_余额")->text();
            w->close();
        });
        child<QPushButton>(&ledger, "按钮_新账登记")->click();
        // In doubles 0.1 + 0.2 gives 0.30000000000000004; the balance has to be added up exactly
        // to read 0.3.
        QCOMPARE(seen, QStringList{"当前余额：0.3"});
        // The column is a running balance: 0.1 after the first entry, 0.1 + 0.2 = 0.3 after the
        // second.
        QCOMPARE(grid_column(*child<ui::Grid>(&ledger, "高级表格1"), "余额"), QStringList({"0.1", "0.3"}));
        // The new-entry mode ends with the editor and does not carry over to the next one opened.
        QCOMPARE(finance::ledger_state().entry_add_mode, 0);
    }

    // The fund categories: a browse-edit list editor in table order, duplicates allowed.
    void fund_categories_data() { test::add_backend_rows(); }
    void fund_categories() {
        FinanceDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        finance::FundCategoryOptionsWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("经费类别设置"));
        auto* edit = box(&w, "编辑框_经费类别");
        // Browsing comes first: the box is locked until 添加, which is why each round below starts
        // with that button.
        QVERIFY(!edit->isEnabled());
        for (const char* name : {"会费", "办公用品", "会费"}) {
            child<QPushButton>(&w, "按钮_添加")->click();
            edit->setText(QString::fromUtf8(name));
            child<QPushButton>(&w, "按钮_保存")->click();
        }
        // _key follows the order of insertion, so this shows both that the duplicate was kept and
        // that nothing was re-sorted.
        QCOMPARE(b.column("select 经费类别 from 经费类别表 order by _key"), QStringList({"会费", "办公用品", "会费"}));
        auto* list = child<QListWidget>(&w, "列表框1");
        QCOMPARE(list->count(), 3);
        // The middle position of 办公用品 shows that the list follows the table; sorting would have
        // put the two 会费 next to each other.
        QCOMPARE(list->item(1)->text(), QStringLiteral("办公用品"));
    }
};

QTEST_MAIN(FinanceEntryTest)
#include "test_finance_entry.moc"
