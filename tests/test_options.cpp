// The option-list editors, both families, driven through their controls on both backends.
#include "core/AppState.h"
#include "core/DossierLocationOptionsWindow.h"
#include "core/ListOptionEditor.h"
#include "core/MemberCategoryOptionsWindow.h"
#include "core/MemberIdentityOptionsWindow.h"
#include "core/MembershipHandlingOptionsWindow.h"
#include "core/PoliticalStatusOptionsWindow.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace md;
using md::test::child;

namespace {

// A fresh database that the windows reach through the program-wide connection.
struct OptionsDb : test::SharedDatabase {
    explicit OptionsDb(const QString& name) : SharedDatabase(name) {
    }
    // Gives the first field of each row as text, in the order the query returns them. A query that
    // cannot be opened yields one marker entry instead of an empty list, so a broken statement
    // cannot pass for an empty table in a comparison.
    QStringList column(const QString& sql) {
        QStringList out;
        Recordset rs(&db.conn());
        if (!rs.open(sql)) return {QStringLiteral("<query failed>")};
        for (rs.move_first(); !rs.eof(); rs.move_next()) out << rs.text(0);
        return out;
    }
};

// The button must exist, as the pointer is used unchecked. Qt ignores click() on a disabled
// button, so a step that clicks one changes nothing and shows up only in the checks after it.
void click(QWidget* w, const char* button) { child<QPushButton>(w, button)->click(); }

// Reads what the list box shows, in row order, not what is stored. Where the stored rows matter,
// the tests ask the database through column() as well.
QStringList list_texts(QWidget* w) {
    QStringList out;
    auto* list = child<QListWidget>(w, "列表框1");
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

}  // namespace

// Qt Test calls each _data slot first and then runs the slot of the same name once per data row,
// so a test body sees one backend at a time and starts from its own OptionsDb. Steps within a body
// build on each other: edit state, selection and collected messages carry over from one block to
// the next unless cleared.
class OptionsTest : public QObject {
    Q_OBJECT
private slots:
    // Crosses every backend with the numbering cases. The rule they pin down is the greatest
    // number stored under the window's prefix plus one, padded to at least two digits. Gaps are
    // not filled: S01, S02 and S07 give S08, not S03.
    void next_code_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        for (const QString& b : test::backends()) {
            // Starts a row with the backend already filled in, so the values streamed after it
            // land in window, stored and next, in that order. The backend is part of the tag to
            // keep tags distinct between backends.
            auto row = [&](const char* tag) -> QTestData& {
                return QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(tag))) << b;
            };
            row("empty") << "identity" << QStringList{} << "S01";
            row("after S09") << "identity" << QStringList{"S09"} << "S10";
            row("gap keeps the greatest") << "identity" << QStringList{"S01", "S02", "S07"} << "S08";
            row("gap below") << "identity" << QStringList{"S01", "S02"} << "S03";
            row("after S99") << "identity" << QStringList{"S99"} << "S100";
            // As text S100 sorts before S99, so a greatest code found by text order would be S99
            // and S100 would be proposed a second time. Expecting S101 forces a numeric
            // comparison.
            row("S100 is greater than S99") << "identity" << QStringList{"S99", "S100"} << "S101";
            // X90 has another prefix, and Sa7 starts with S but has no number directly after it.
            // Neither may count, which leaves S03 as the greatest and S04 as the next.
            row("other prefixes ignored") << "category" << QStringList{"S03", "X90", "Sa7"} << "S04";
            row("DJ prefix") << "handling" << QStringList{} << "DJ01";
        }
    }
    void next_code() {
        QFETCH(QString, backend);
        QFETCH(QString, window);
        QFETCH(QStringList, stored);
        OptionsDb b(backend);
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // Any window value other than identity and category means handling. The names are put into
        // the statement text because placeholders can bind values but not tables or columns.
        const char* table = window == "identity" ? "党员身份选项表" : window == "category" ? "党员类别表" : "党籍处理方式选项表";
        const char* code_col = window == "identity" ? "身份编号" : window == "category" ? "类别编号" : "选项号";
        const char* name_col = window == "identity" ? "身份名称" : window == "category" ? "类别名称" : "选项名";
        for (const QString& code : stored)
            QVERIFY(b.db.conn().execute(QStringLiteral("insert into %1 (%2, %3) values (?, ?)")
                                            .arg(QString::fromUtf8(table), QString::fromUtf8(code_col), QString::fromUtf8(name_col)),
                                        {code, QStringLiteral("名") + code}));
        // Holding the window through the shared base lets one sequence of clicks check all three
        // editors.
        std::unique_ptr<GridOptionEditor> w;
        if (window == "identity") w = std::make_unique<MemberIdentityOptionsWindow>();
        else if (window == "category") w = std::make_unique<MemberCategoryOptionsWindow>();
        else w = std::make_unique<MembershipHandlingOptionsWindow>();
        // The handling window names its two boxes differently from the other two, so the lookup
        // has to follow the window.
        const char* code_box = window == "handling" ? "编辑框_类型号" : "编辑框_类别号";
        const char* name_box = window == "handling" ? "编辑框_类型名" : "编辑框_类别名";

        click(w.get(), "按钮_新增");
        QTEST(child<QLineEdit>(w.get(), code_box)->text(), "next");
        // The mode is kept in program-wide state, not only in the window: 1 after 新增, and 0 after
        // 修改 as checked further down.
        QCOMPARE(app().option_editor_add_mode, 1);
        // Saving under the proposed code stores it, and the next proposal follows it.
        child<QLineEdit>(w.get(), name_box)->setText(QStringLiteral("新类别"));
        click(w.get(), "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QFETCH(QString, next);
        // Looking the row up by its name shows which code was really written, and the one-element
        // list also proves that it was written once.
        QCOMPARE(b.column(QStringLiteral("select %1 from %2 where %3 = '新类别'")
                              .arg(QString::fromUtf8(code_col), QString::fromUtf8(table), QString::fromUtf8(name_col))),
                 QStringList{next});
        click(w.get(), "按钮_新增");
        // Works out the follow-up from the expected code by splitting it at the first digit. DJ01
        // gives DJ and 1, so DJ02 is expected; S100 gives S101, because the width of two is a
        // minimum and does not cut longer numbers.
        const QString prefix = next.left(next.indexOf(QRegularExpression(QStringLiteral("\\d"))));
        const int number = next.mid(prefix.size()).toInt() + 1;
        QCOMPARE(child<QLineEdit>(w.get(), code_box)->text(), prefix + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
    }

    void grid_editor_states_and_writes_data() { test::add_backend_rows(); }
    void grid_editor_states_and_writes() {
        OptionsDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        QVERIFY(b.db.conn().execute(QStringLiteral("insert into 党员身份选项表 (身份编号, 身份名称) values ('S01', '入党申请人'), ('S02', '预备党员')")));
        MemberIdentityOptionsWindow w;
        auto* grid = child<Grid>(&w, "高级表格1");
        auto* code = child<QLineEdit>(&w, "编辑框_类别号");
        auto* name = child<QLineEdit>(&w, "编辑框_类别名");
        // The header counts as a row, so two stored identities make three rows and data starts at
        // index 1. Column 0 is the sequence number and column 1 the code.
        QCOMPARE(grid->rows(), 3);
        QCOMPARE(grid->header_text(0), QStringLiteral("序号"));
        QCOMPARE(grid->cell_text(2, 1), QStringLiteral("S02"));
        QCOMPARE(code->text(), QStringLiteral("S01"));   // the first row is shown
        QVERIFY(!child<QPushButton>(&w, "按钮_保存")->isEnabled());
        QVERIFY(!child<QWidget>(&w, "分组框_编辑区")->isEnabled());

        // A code picked from the grid while adding is a duplicate: refused, nothing lost.
        click(&w, "按钮_新增");
        QCOMPARE(code->text(), QStringLiteral("S03"));
        QVERIFY(grid->isEnabled());
        // The grid stays usable while adding in this window, so moving the cursor overwrites the
        // proposed S03 with S02, a code that is already stored.
        grid->set_cursor(2, 1);
        QCOMPARE(code->text(), QStringLiteral("S02"));
        name->setText(QStringLiteral("正式党员"));
        click(&w, "按钮_保存");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据保存失败！")});
        QVERIFY(w.in_edit_state());
        QCOMPARE(name->text(), QStringLiteral("正式党员"));
        // The typed name must not have reached the existing S02 row: a save in add mode may not
        // turn into an update.
        QCOMPARE(b.column(QStringLiteral("select 身份名称 from 党员身份选项表 where 身份编号 = 'S02'")), QStringList{"预备党员"});

        // Another workstation stores the proposed code meanwhile: the save takes the next one.
        w.close();
        MemberIdentityOptionsWindow w2;
        click(&w2, "按钮_新增");
        QCOMPARE(child<QLineEdit>(&w2, "编辑框_类别号")->text(), QStringLiteral("S03"));
        QVERIFY(b.db.conn().execute(QStringLiteral("insert into 党员身份选项表 (身份编号, 身份名称) values ('S03', '别处')")));
        child<QLineEdit>(&w2, "编辑框_类别名")->setText(QStringLiteral("正式党员"));
        // Drops the refusal from the first window, so the emptiness check below speaks for this
        // save alone.
        h.clear();
        click(&w2, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        // The box still held the proposed S03 when the save began, yet the row lands under S04. A
        // proposal that has gone stale is renumbered without a message, unlike the duplicate
        // picked from the grid above, which is refused.
        QCOMPARE(b.column(QStringLiteral("select 身份编号 from 党员身份选项表 where 身份名称 = '正式党员'")), QStringList{"S04"});
        QVERIFY(!w2.in_edit_state());

        // 修改 changes the name of the shown code only; 删除 asks nothing.
        auto* grid2 = child<Grid>(&w2, "高级表格1");
        // Row 2 is S02 once the grid has been refilled with S01 to S04 below the header.
        grid2->set_cursor(2, 1);
        click(&w2, "按钮_修改");
        QCOMPARE(app().option_editor_add_mode, 0);
        child<QLineEdit>(&w2, "编辑框_类别名")->setText(QStringLiteral("中共预备党员"));
        click(&w2, "按钮_保存");
        QCOMPARE(b.column(QStringLiteral("select 身份名称 from 党员身份选项表 order by 身份编号")),
                 QStringList({"入党申请人", "中共预备党员", "别处", "正式党员"}));
        // No row is picked between the clicks, so after each deletion the window has to show a
        // remaining row for the next click to act on. Four clicks empty the table of its four
        // rows.
        for (int i = 0; i < 4; ++i) click(&w2, "按钮_删除");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(b.column(QStringLiteral("select count(*) from 党员身份选项表")), QStringList{"0"});
        // With the last row gone the boxes are empty, so nothing is left to change or delete.
        QCOMPARE(child<QLineEdit>(&w2, "编辑框_类别号")->text(), QString());
        click(&w2, "按钮_修改");
        click(&w2, "按钮_删除");
        // Comparing the whole message list shows that each of the two buttons gave exactly one
        // refusal.
        QCOMPARE(h.message_texts(), QStringList({QStringLiteral("当前没有数据被选择，不能执行此操作！"),
                                                 QStringLiteral("当前没有数据被选择，不能执行此操作！")}));
        h.clear();
        click(&w2, "按钮_新增");
        click(&w2, "按钮_保存");
        // A proposed code alone is not enough to save; the name has to be filled in too.
        QCOMPARE(h.last_message(), QStringLiteral("请输入类别名！"));
    }

    void grid_locked_while_editing_data() { test::add_backend_rows(); }
    void grid_locked_while_editing() {
        OptionsDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        MembershipHandlingOptionsWindow w;
        auto* grid = child<Grid>(&w, "高级表格1");
        click(&w, "按钮_新增");
        // Unlike the identity window, this one locks the grid while adding, so a stored code
        // cannot be picked over the proposed one. The save must unlock it again.
        QVERIFY(!grid->isEnabled());
        child<QLineEdit>(&w, "编辑框_类型名")->setText(QStringLiteral("除名"));
        click(&w, "按钮_保存");
        QVERIFY(grid->isEnabled());
        QCOMPARE(grid->cell_text(1, 1), QStringLiteral("DJ01"));
        QCOMPARE(grid->cell_text(1, 2), QStringLiteral("除名"));
        // A failed delete is reported.
        QVERIFY(b.db.conn().execute(QStringLiteral("drop table 党籍处理方式选项表")));
        // DJ01 is still the shown row, so the click gets past the check for a selection and fails
        // only at the missing table.
        click(&w, "按钮_删除");
        QCOMPARE(h.last_message(), QStringLiteral("删除失败！"));
    }

    void list_editor_rows_data() { test::add_backend_rows(); }
    void list_editor_rows() {
        OptionsDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        PoliticalStatusOptionsWindow w;
        auto* list = child<QListWidget>(&w, "列表框1");
        auto* edit = child<QLineEdit>(&w, "编辑框_政治面貌");
        QVERIFY(!edit->isEnabled());

        // The same text twice gives two rows; 添加 shows an empty item until the refill.
        for (int i = 0; i < 2; ++i) {
            click(&w, "按钮_添加");
            QCOMPARE(list_texts(&w).last(), QString());
            QVERIFY(edit->isEnabled());
            edit->setText(QStringLiteral("群众"));
            click(&w, "按钮_保存");
        }
        click(&w, "按钮_添加");
        edit->setText(QStringLiteral("团员"));
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(list_texts(&w), QStringList({"群众", "群众", "团员"}));
        // The refill after a save leaves no selection. The refusal tested next depends on that.
        QVERIFY(list->selectedItems().isEmpty());

        // 修改 needs no pick, but its 保存 with nothing picked is refused: the typed text stays in
        // the box, nothing is stored.
        click(&w, "按钮_修改");
        edit->setText(QStringLiteral("少先队员"));
        click(&w, "按钮_保存");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("请先选中要修改的项目！")});
        QVERIFY(w.in_edit_state());
        QCOMPARE(edit->text(), QStringLiteral("少先队员"));
        QCOMPARE(list_texts(&w), QStringList({"群众", "群众", "团员"}));
        h.clear();

        // A change touches the first row with the picked text only.
        list->setCurrentRow(1);
        // The window is still in edit state after the refused save, yet picking a row replaces the
        // unsaved 少先队员 with the row's own text.
        QCOMPARE(edit->text(), QStringLiteral("群众"));
        click(&w, "按钮_修改");
        edit->setText(QStringLiteral("中共党员"));
        click(&w, "按钮_保存");
        // Index 1 was picked but index 0 changed: both held 群众, and the change finds its row by
        // the old text, not by its position.
        QCOMPARE(list_texts(&w), QStringList({"中共党员", "群众", "团员"}));
        // After the save nothing is picked any more: the remembered value goes with the pick, so
        // the next 修改 without a pick is refused instead of changing the row just saved.
        QCOMPARE(w.options_old_value(), QString());
        click(&w, "按钮_修改");
        edit->setText(QStringLiteral("共产党员"));
        click(&w, "按钮_保存");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("请先选中要修改的项目！")});
        QCOMPARE(list_texts(&w), QStringList({"中共党员", "群众", "团员"}));
        h.clear();
        // The refused save left the window in edit state with 共产党员 in the box. Picking row 0 loads
        // 中共党员 over it, so this save writes back the same text and the list stays as it was.
        list->setCurrentRow(0);
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(list_texts(&w), QStringList({"中共党员", "群众", "团员"}));

        // 删除 asks first; Cancel keeps the row, OK removes one row of the text.
        click(&w, "按钮_删除");
        QCOMPARE(h.last_message(), QStringLiteral("请先选中要删除的数据！"));
        list->setCurrentRow(1);
        // Only one answer is queued. It serves the first 删除; the second finds the queue empty, and
        // the harness's own reply lets the deletion go ahead.
        h.queue_answers({ui::Answer::Cancel});
        click(&w, "按钮_删除");
        QCOMPARE(h.last_message(), QStringLiteral("确定要删除当前选中的信息么？"));
        QCOMPARE(list->count(), 3);
        click(&w, "按钮_删除");
        QCOMPARE(list_texts(&w), QStringList({"中共党员", "团员"}));
        QStringList stored = b.column(QStringLiteral("select 政治面貌 from 政治面貌选项表"));
        // The query has no order by, so the rows are sorted here to keep the comparison
        // independent of the order a backend returns.
        stored.sort();
        QCOMPARE(stored, QStringList({"中共党员", "团员"}));

        // An empty text is refused and the edit state stays.
        h.clear();
        click(&w, "按钮_添加");
        click(&w, "按钮_保存");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("请填写好需要保存的内容！")});
        QVERIFY(w.in_edit_state());

        // A failed write is reported and the typed text stays.
        QVERIFY(b.db.conn().execute(QStringLiteral("drop table 政治面貌选项表")));
        // The refused empty save left the add still in progress, so new text can be typed and
        // saved without pressing 添加 again.
        edit->setText(QStringLiteral("民主党派"));
        click(&w, "按钮_保存");
        QCOMPARE(h.last_message(), QStringLiteral("数据保存失败！"));
        QVERIFY(w.in_edit_state());
        QCOMPARE(edit->text(), QStringLiteral("民主党派"));
    }

    void list_editor_picks_last_data() { test::add_backend_rows(); }
    void list_editor_picks_last() {
        OptionsDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        {
            DossierLocationOptionsWindow w;
            QCOMPARE(child<QListWidget>(&w, "列表框1")->count(), 0);
            // This editor refuses 修改 itself when nothing is picked and never enters edit state,
            // whereas the political status editor accepts the click and refuses only at 保存.
            click(&w, "按钮_修改");
            QCOMPARE(h.last_message(), QStringLiteral("请先选中要修改的项目！"));
            QVERIFY(!w.in_edit_state());
        }
        QVERIFY(b.db.conn().execute(QStringLiteral("insert into 档案所在选项表 (档案所在) values ('组织部'), ('人才中心')")));
        DossierLocationOptionsWindow w;
        auto* edit = child<QLineEdit>(&w, "编辑框_档案所在");
        // On opening, the last row is picked: its text is in the box and is also remembered as the
        // old value.
        QCOMPARE(edit->text(), QStringLiteral("人才中心"));
        QCOMPARE(w.options_old_value(), QStringLiteral("人才中心"));
        h.clear();
        click(&w, "按钮_删除");
        QCOMPARE(list_texts(&w), QStringList{"组织部"});
        // After a deletion the pick moves to the new last row, so the second 删除 needs no selection
        // from the test. Once the list is empty the box is cleared.
        QCOMPARE(edit->text(), QStringLiteral("组织部"));
        click(&w, "按钮_删除");
        QCOMPARE(list_texts(&w), QStringList());
        QCOMPARE(edit->text(), QString());
        QCOMPARE(h.message_texts(), QStringList({QStringLiteral("确定要删除当前选中的信息么？"),
                                                 QStringLiteral("确定要删除当前选中的信息么？")}));
    }

    // The variant without 修改 that the record books configure.
    void list_editor_add_save_variant_data() { test::add_backend_rows(); }
    void list_editor_add_save_variant() {
        OptionsDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        QVERIFY(b.db.conn().execute(QStringLiteral("insert into 档案所在选项表 (档案所在) values ('组织部')")));
        ListOptionConfig c;
        c.window_name = QStringLiteral("AddSaveEditor");
        c.table = QStringLiteral("档案所在选项表");
        c.column = QStringLiteral("档案所在");
        c.variant = ListOptionConfig::Variant::AddSave;
        ListOptionEditor w(c);
        auto* edit = child<QLineEdit>(&w, "编辑框_档案所在");
        // The lookup gives null for a control that is not there, which is how the absence of 修改 is
        // checked.
        QVERIFY(!child<QPushButton>(&w, "按钮_修改"));
        // With no 修改 to open the box, box and 保存 are enabled from the start. A save without 添加
        // therefore counts as a change and needs a picked row.
        QVERIFY(edit->isEnabled() && child<QPushButton>(&w, "按钮_保存")->isEnabled());
        // Saving with nothing picked and no 添加 is refused and stores nothing.
        edit->setText(QStringLiteral("人才中心"));
        click(&w, "按钮_保存");
        QCOMPARE(list_texts(&w), QStringList{"组织部"});
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("请先选中要修改的项目！")});
        h.clear();
        click(&w, "按钮_添加");
        // While an add is in progress both buttons are off, so a second add or a deletion cannot
        // start before the save, which turns them on again.
        QVERIFY(!child<QPushButton>(&w, "按钮_添加")->isEnabled() && !child<QPushButton>(&w, "按钮_删除")->isEnabled());
        edit->setText(QStringLiteral("人才中心"));
        click(&w, "按钮_保存");
        QCOMPARE(list_texts(&w), QStringList({"组织部", "人才中心"}));
        QVERIFY(child<QPushButton>(&w, "按钮_添加")->isEnabled() && child<QPushButton>(&w, "按钮_删除")->isEnabled());
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        // A failed delete is reported.
        child<QListWidget>(&w, "列表框1")->setCurrentRow(0);
        // The table goes only after a row has been picked, so the deletion passes the selection
        // check and the question and then fails in the database. That is why both messages are
        // expected, in this order.
        QVERIFY(b.db.conn().execute(QStringLiteral("drop table 档案所在选项表")));
        click(&w, "按钮_删除");
        QCOMPARE(h.message_texts(), QStringList({QStringLiteral("确定要删除当前选中的信息么？"), QStringLiteral("删除失败！")}));
    }
};

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(OptionsTest)
#include "test_options.moc"
