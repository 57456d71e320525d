// links: md_register md_core
// The organisation windows on both backends: units added, modified, moved and deleted through
// their named controls, the tree after each save, the organisation path and the approval
// documents under data/jgfj/.
#include "core/AppState.h"
#include "core/HelpWindow.h"
#include "core/OrgTree.h"
#include "platform/db/Schema.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "register/OrgStructureWindow.h"
#include "register/OrgUnit.h"
#include "register/OrgUnitEditWindow.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace md;
using md::test::child;

namespace {

// One instance per data row: the shared database for the row's backend, a test home directory for
// the files, and the harness that collects messages and answers dialogs. The base and both members
// are constructed before the constructor body runs, and all of them end with the test function.
struct Fixture : test::SharedDatabase {
    explicit Fixture(const QString& backend) : SharedDatabase(backend) {
        // org_state() outlives a single test, so the mode and selected unit of an earlier row
        // would otherwise carry over into the next window.
        org_state() = OrgEditorState{};
    }
    // Writes the row directly, past the editor and its checks. The caller can therefore store a
    // TreeCode that disagrees with the parent, as delete_rules does. A failed insert comes back as
    // false, which is why each call stands inside a QVERIFY.
    bool add(int id, int parent, const char* tree_code, const char* name) {
        return db.conn().execute(
            QStringLiteral("insert into 组织机构信息表 (本ID, 父ID, TreeCode, 机构名称) values (?, ?, ?, ?)"),
            {id, parent, QString::fromUtf8(tree_code), QString::fromUtf8(name)});
    }
    // The path is the names from the top unit downwards, joined without a separator: 党委 > 一支部 > 小组
    // is stored as 党委一支部小组. It is text and not a link to a unit number, so a rename or a move has
    // to rewrite it.
    bool add_member(const char* number, const char* path) {
        return db.conn().execute(QStringLiteral("insert into 党员信息表 (党员编号, 所属党组织) values (?, ?)"),
                                 {QString::fromUtf8(number), QString::fromUtf8(path)});
    }
    QString member_path(const char* number) {
        return db.conn()
            .scalar(QStringLiteral("select 所属党组织 from 党员信息表 where 党员编号 = ?"), {QString::fromUtf8(number)})
            .toString();
    }
    QString unit_text(int id, const char* column) {
        Recordset rs(&db.conn());
        if (!rs.open(QStringLiteral("select * from 组织机构信息表 where 本ID = ?"), {id}) || rs.eof()) return QStringLiteral("<none>");
        return rs.text(QString::fromUtf8(column));
    }
    // Compared before and after an action to tell an insert from an update, and a refusal from a
    // save.
    int units() { return db.conn().scalar(QStringLiteral("select count(*) from 组织机构信息表")).toInt(); }

    test::TestHome home;
    ui::TestHarness harness;
};

// QLineEdit::setText emits textChanged but not textEdited, so a control that listens only for
// typing would not notice this.
void set_text(QWidget* w, const char* name, const QString& text) { child<QLineEdit>(w, name)->setText(text); }
QString text_of(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
// QPushButton::click does nothing on a disabled button and reports nothing either. Where it
// matters, the tests check enabled() as well.
void click(QWidget* w, const char* name) { child<QPushButton>(w, name)->click(); }
// isEnabled is also false when a parent widget is disabled, so this tells whether the user could
// really use the control.
bool enabled(QWidget* w, const char* name) { return child<QWidget>(w, name)->isEnabled(); }

// Opens the chooser and double-clicks the unit with that caption ("无" for none).
void choose_parent(OrgUnitEditWindow* e, const QString& caption) {
    click(e, "按钮_选择");
    auto* chooser = child<QTreeWidget>(e, "树型框1");
    // The recursive flag reaches units below the top level; without it only top-level captions
    // would be found.
    const QList<QTreeWidgetItem*> found = chooser->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    // A failed check here returns from this helper only. The calling test is marked as failed but
    // runs on with the parent unchanged.
    QVERIFY2(!found.isEmpty(), qPrintable(caption));
    // The signal is emitted by hand, so no mouse position or visible row is needed.
    emit chooser->itemDoubleClicked(found.first(), 0);
    // Choosing must also put the chooser away and give the button its caption back. A save with
    // the chooser still open is refused, as the "chooser open" row of save_refusals shows.
    QVERIFY(chooser->isHidden());
    QCOMPARE(child<QPushButton>(e, "按钮_选择")->text(), QStringLiteral("选择"));
}

// Runs `act` in the editor that the structure window's button opens, then closes it.
void with_editor(OrgStructureWindow& w, const char* button, const std::function<void(OrgUnitEditWindow*)>& act) {
    // Without this flag a button that opened nothing would skip every check inside act and the
    // test would still pass.
    bool ran = false;
    // The hook is set before the click because the editor appears during the click, and ran is
    // checked as soon as the click returns.
    test::when_shown<OrgUnitEditWindow>([&](OrgUnitEditWindow* e) {
        ran = true;
        // A failed QVERIFY inside act leaves only act, so the close below still happens.
        act(e);
        e->close();
    });
    click(&w, button);
    QVERIFY(ran);
}

// The tree as "name[child,child]" per top-level item.
QString shape(const QTreeWidgetItem* it) {
    QStringList kids;
    // Goes down depth first and keeps the display order of the children, so a wrong sibling order
    // shows up as well as a wrong parent.
    for (int i = 0; i < it->childCount(); ++i) kids << shape(it->child(i));
    // A leaf is its bare caption. Unit 12 with the one child 20 gives 小组[组员].
    return it->text(0) + (kids.isEmpty() ? QString() : QLatin1Char('[') + kids.join(QLatin1Char(',')) + QLatin1Char(']'));
}
// Top-level units are separated by a space, as in 党委[一支部,三支部] 二党委[挂靠小组]; an empty tree gives an
// empty string.
QString shape(const QTreeWidget* t) {
    QStringList tops;
    for (int i = 0; i < t->topLevelItemCount(); ++i) tops << shape(t->topLevelItem(i));
    return tops.join(QLatin1Char(' '));
}
QTreeWidget* tree_of(OrgStructureWindow& w) { return child<QTreeWidget>(&w, "树型框1"); }
void pick(OrgStructureWindow& w, const char* caption) {
    // The match must be exact: a substring search for 党委 would also hit 二党委. The first hit is
    // taken, so captions have to be unique within a test's tree.
    const auto found = tree_of(w)->findItems(QString::fromUtf8(caption), Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    tree_of(w)->setCurrentItem(found.first());
}

// 党员信息表 as far as the organisation windows touch it, when the member register is not in
// the schema yet.
void ensure_member_table() {
    // When the schema already has the table, its own definition stands and nothing is added.
    if (Schema::instance().table(QStringLiteral("党员信息表"))) return;
    QString error;
    QVERIFY2(Schema::add_tables(QStringLiteral("table 党员信息表\n  党员ID autonumber\n  党员编号 text(50)\n"
                                               "  所属党组织 text(255)\n"),
                                &error),
             qPrintable(error));
}

}  // namespace

// Qt Test pairs each slot with the slot of the same name plus _data and runs it once per row. Each
// test function builds its own Fixture, so no row relies on data left by another.
class OrgStructureTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the table is in the schema before any Fixture asks for a
    // database.
    void initTestCase() { ensure_member_table(); }

    void add_units_data() { test::add_backend_rows(); }
    void add_units();
    void modify_and_move_data() { test::add_backend_rows(); }
    void modify_and_move();
    // Has its own table instead of the plain backend rows, because every fault is run on each
    // backend.
    void save_refusals_data();
    void save_refusals();
    void delete_rules_data() { test::add_backend_rows(); }
    void delete_rules();
    void organisation_path_data() { test::add_backend_rows(); }
    void organisation_path();
    void approval_document_data() { test::add_backend_rows(); }
    void approval_document();
};

// The steps build on each other: the second editor needs the unit the first one saved, both as
// parent and for the proposed number.
void OrgStructureTest::add_units() {
    Fixture f(test::current_backend());
    MD_REQUIRE_DB(f.db);
    OrgStructureWindow w;
    QCOMPARE(tree_of(w)->topLevelItemCount(), 0);

    // The first unit, at the top.
    with_editor(w, "按钮_添加", [&](OrgUnitEditWindow* e) {
        // The box is hidden while adding; modify_and_move checks that it is shown when an existing
        // unit is changed.
        QVERIFY(child<QCheckBox>(e, "选择框_同步更新")->isHidden());
        // An empty table makes the editor propose number 1; with unit 1 stored, the next editor
        // proposes 2.
        QCOMPARE(text_of(e, "编辑框_机构ID"), QStringLiteral("1"));
        QCOMPARE(text_of(e, "编辑框_成立批复时间"), text::date_text(QDate::currentDate()));
        QVERIFY(!enabled(e, "按钮_新增") && enabled(e, "按钮_保存"));
        // 无 is a choice of its own and is stored as parent 0. Leaving the parent box empty is
        // refused instead.
        choose_parent(e, QStringLiteral("无"));
        QCOMPARE(text_of(e, "编辑框_上级机构"), QStringLiteral("无"));
        // The blank inside the name is deliberate. Saving drops inner blanks too, so 某某镇 党委 is
        // stored as 某某镇党委 and 张 三 as 张三.
        set_text(e, "编辑框_机构名称", QStringLiteral("某某镇 党委"));
        set_text(e, "编辑框_负责人", QStringLiteral("张 三"));
        click(e, "按钮_保存");
        QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
        // A successful save is silent and ends the editing state: 新增 and 修改 become available and
        // 保存 does not.
        QVERIFY(enabled(e, "按钮_新增") && enabled(e, "按钮_修改") && !enabled(e, "按钮_保存"));
        QVERIFY(enabled(e, "编辑框_机构ID"));
    });
    QCOMPARE(f.unit_text(1, "父ID"), QStringLiteral("0"));
    // A TreeCode is the parent's code, then ">" and the unit's own number. The top level counts as
    // 0, so unit 1 gets 0>1.
    QCOMPARE(f.unit_text(1, "TreeCode"), QStringLiteral("0>1"));
    QCOMPARE(f.unit_text(1, "机构名称"), QStringLiteral("某某镇党委"));
    QCOMPARE(f.unit_text(1, "负责人"), QStringLiteral("张三"));
    QCOMPARE(f.unit_text(1, "成立批复时间"), text::date_text(QDate::currentDate()));
    QCOMPARE(shape(tree_of(w)), QStringLiteral("某某镇党委"));
    QCOMPARE(text_of(&w, "编辑框_机构名称"), QStringLiteral("某某镇党委"));

    // A branch below it, with a typed number and date; then 修改 in the same editor changes that
    // new unit, not another row.
    with_editor(w, "按钮_添加", [&](OrgUnitEditWindow* e) {
        QCOMPARE(text_of(e, "编辑框_机构ID"), QStringLiteral("2"));
        choose_parent(e, QStringLiteral("某某镇党委"));
        // A typed number replaces the proposed 2, and the blanks around it are dropped.
        set_text(e, "编辑框_机构ID", QStringLiteral(" 12 "));
        set_text(e, "编辑框_机构名称", QStringLiteral("第一支部"));
        // The date may be typed in the Chinese form; the structure window shows the same day as
        // 2016-1-5 further down.
        set_text(e, "编辑框_成立批复时间", QStringLiteral("2016年1月5日"));
        click(e, "按钮_保存");
        QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
        click(e, "按钮_修改");
        QVERIFY(enabled(e, "按钮_保存"));
        set_text(e, "编辑框_机构名称", QStringLiteral("第一党支部"));
        click(e, "按钮_保存");
        QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
    });
    // Still two rows, so the second save updated unit 12 and did not insert a third unit.
    QCOMPARE(f.units(), 2);
    QCOMPARE(f.unit_text(12, "父ID"), QStringLiteral("1"));
    // The parent's 0>1 followed by >12.
    QCOMPARE(f.unit_text(12, "TreeCode"), QStringLiteral("0>1>12"));
    QCOMPARE(f.unit_text(12, "机构名称"), QStringLiteral("第一党支部"));
    // Guards against the second save landing on unit 1, which was the picked unit when this editor
    // was opened.
    QCOMPARE(f.unit_text(1, "机构名称"), QStringLiteral("某某镇党委"));
    QCOMPARE(shape(tree_of(w)), QStringLiteral("某某镇党委[第一党支部]"));
    // The saved unit stays picked, with its details.
    QCOMPARE(org_item_id(tree_of(w)->currentItem()), 12);
    // The shared selection has to follow the tree, since the editor is constructed without
    // arguments and learns its unit from there.
    QCOMPARE(org_state().selected_org_id, 12);
    QCOMPARE(text_of(&w, "编辑框_成立批复时间"), QStringLiteral("2016-1-5"));

    // The help opens without a complaint; 修改 with nothing picked is refused.
    click(&w, "按钮_查看帮助");
    QVERIFY(f.harness.messages.isEmpty());
    QVERIFY(HelpWindow::show_help()->loaded());
    HelpWindow::show_help()->close();
    tree_of(w)->setCurrentItem(nullptr);
    click(&w, "按钮_修改");
    // The list holds exactly one text, so the refusal is also the only message of the whole test.
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("请选中要修改的项目")});
}

// Three edits in a row on one database, each starting from the tree the previous one left: a move,
// a renumbering with a new name, and a rename at the top.
void OrgStructureTest::modify_and_move() {
    Fixture f(test::current_backend());
    MD_REQUIRE_DB(f.db);
    QVERIFY(f.add(1, 0, "0>1", "党委") && f.add(3, 1, "0>1>3", "一支部") && f.add(5, 1, "0>1>5", "二支部") &&
            f.add(12, 3, "0>1>3>12", "小组") && f.add(20, 12, "0>1>3>12>20", "组员"));
    // M1 sits in the unit to be moved, M2 in its sub-unit, and M3 in the old parent. M3 must not
    // change, although its path is the beginning of the other two.
    QVERIFY(f.add_member("M1", "党委一支部小组") && f.add_member("M2", "党委一支部小组组员") &&
            f.add_member("M3", "党委一支部"));
    OrgStructureWindow w;
    pick(w, "小组");

    // Moving unit 12 under unit 5 takes its sub-unit along; the ticked box moves the members.
    with_editor(w, "按钮_修改", [&](OrgUnitEditWindow* e) {
        // Modifying is the reverse of adding: the box for the members is shown and 新增 is hidden.
        QVERIFY(!child<QCheckBox>(e, "选择框_同步更新")->isHidden());
        QVERIFY(child<QPushButton>(e, "按钮_新增")->isHidden());
        QCOMPARE(text_of(e, "编辑框_上级机构"), QStringLiteral("一支部"));
        QCOMPARE(text_of(e, "编辑框_机构ID"), QStringLiteral("12"));
        QCOMPARE(text_of(e, "编辑框_机构名称"), QStringLiteral("小组"));
        // Under itself or under its own sub-unit it would leave the tree.
        for (const QString& bad : {QStringLiteral("小组"), QStringLiteral("组员")}) {
            choose_parent(e, bad);
            click(e, "按钮_保存");
            // Two loops of the parent link are tried: unit 12 below itself, and unit 12 below its
            // child 20.
            QCOMPARE(f.harness.last_message(), QStringLiteral("不能选择本机构或其下级机构作为上级机构！"));
        }
        // Number 3 belongs to 一支部, so the save is refused although the new parent is valid.
        set_text(e, "编辑框_机构ID", QStringLiteral("3"));
        choose_parent(e, QStringLiteral("二支部"));
        click(e, "按钮_保存");
        QCOMPARE(f.harness.last_message(), QStringLiteral("当前机构ID已被占用，请更换！"));
        // After a refusal the editor stays in the editing state, so the number can be corrected
        // and saved again without reopening it.
        QVERIFY(enabled(e, "按钮_保存"));
        // The refusals so far are dropped, or the check for an empty list after the good save
        // would fail on them.
        f.harness.clear();
        set_text(e, "编辑框_机构ID", QStringLiteral("12"));
        child<QCheckBox>(e, "选择框_同步更新")->setChecked(true);
        click(e, "按钮_保存");
        QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
    });
    QCOMPARE(f.unit_text(12, "父ID"), QStringLiteral("5"));
    // The code is rebuilt from the new parent: 0>1>5 followed by >12. Unit 20 gets the same new
    // beginning and keeps its own >20, while its parent link still reads 12.
    QCOMPARE(f.unit_text(12, "TreeCode"), QStringLiteral("0>1>5>12"));
    QCOMPARE(f.unit_text(20, "父ID"), QStringLiteral("12"));
    QCOMPARE(f.unit_text(20, "TreeCode"), QStringLiteral("0>1>5>12>20"));
    QCOMPARE(shape(tree_of(w)), QStringLiteral("党委[一支部,二支部[小组[组员]]]"));
    // Only the part that names the moved unit is exchanged: 党委一支部小组 becomes 党委二支部小组, and M2 keeps
    // the trailing 组员.
    QCOMPARE(f.member_path("M1"), QStringLiteral("党委二支部小组"));
    QCOMPARE(f.member_path("M2"), QStringLiteral("党委二支部小组组员"));
    QCOMPARE(f.member_path("M3"), QStringLiteral("党委一支部"));

    // A new number and a new name without the box: the sub-unit follows the number, the
    // members keep their paths.
    pick(w, "小组");
    with_editor(w, "按钮_修改", [&](OrgUnitEditWindow* e) {
        // The number is the key that sub-units refer to, so the save has to carry unit 20 along:
        // its parent becomes 13 and its code 0>1>5>13>20.
        set_text(e, "编辑框_机构ID", QStringLiteral("13"));
        set_text(e, "编辑框_机构名称", QStringLiteral("第一小组"));
        click(e, "按钮_保存");
        QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
    });
    QCOMPARE(f.unit_text(12, "机构名称"), QStringLiteral("<none>"));
    QCOMPARE(f.unit_text(13, "TreeCode"), QStringLiteral("0>1>5>13"));
    QCOMPARE(f.unit_text(20, "父ID"), QStringLiteral("13"));
    QCOMPARE(f.unit_text(20, "TreeCode"), QStringLiteral("0>1>5>13>20"));
    // Still five units, so the row was renumbered and no copy was left under the old number.
    QCOMPARE(f.units(), 5);
    QCOMPARE(shape(tree_of(w)), QStringLiteral("党委[一支部,二支部[第一小组[组员]]]"));
    QCOMPARE(org_item_id(tree_of(w)->currentItem()), 13);
    // With the box left unticked, M1 keeps a path that no longer matches a unit. The last part of
    // this test relies on that.
    QCOMPARE(f.member_path("M1"), QStringLiteral("党委二支部小组"));

    // A top unit renamed with the box ticked renames every path below it.
    QVERIFY(f.add_member("M4", "党委二支部第一小组组员"));
    pick(w, "党委");
    with_editor(w, "按钮_修改", [&](OrgUnitEditWindow* e) {
        // A top unit has parent 0, which the editor shows as 无.
        QCOMPARE(text_of(e, "编辑框_上级机构"), QStringLiteral("无"));
        set_text(e, "编辑框_机构名称", QStringLiteral("镇党委"));
        child<QCheckBox>(e, "选择框_同步更新")->setChecked(true);
        click(e, "按钮_保存");
        QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
    });
    // M4 lies three levels below the renamed unit, yet only the leading 党委 of its path changes.
    QCOMPARE(f.member_path("M4"), QStringLiteral("镇党委二支部第一小组组员"));
    QCOMPARE(f.member_path("M3"), QStringLiteral("镇党委一支部"));
    QCOMPARE(f.member_path("M2"), QStringLiteral("党委二支部小组组员"));   // names no unit any more
}

// Builds the product of backends and faults. Each row name is the backend, a slash and the fault,
// so a failing combination can be read from the log.
void OrgStructureTest::save_refusals_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // The first text of a pair is also the tag that save_refusals compares against, so both places
    // must match letter for letter. A tag that matches no branch leaves the form valid, and the
    // row then fails because the save raises no message.
    const QList<QPair<const char*, const char*>> cases{
        {"no parent", "请设置上级机构！"},
        {"blank name", "请填写机构名称！"},
        {"chooser open", "请先关闭树形选择框！"},
        {"id not a number", "机构ID必须填写正整数！"},
        {"id zero", "机构ID必须填写正整数！"},
        {"id taken", "当前机构ID已被占用，请更换！"},
        {"unreadable date", "请输入正确的成立批复时间！"},
        {"path outside", "批文附件路径必须位于\\data\\jgfj\\文件夹内，请修改批文附件路径！"},
        {"row gone", "信息保存失败！"},
    };
    for (const QString& b : test::backends())
        for (const auto& [fault, message] : cases)
            QTest::newRow(qPrintable(b + QLatin1Char('/') + QLatin1String(fault)))
                << b << QString::fromUtf8(fault) << QString::fromUtf8(message);
}

// Starts from a form that could be saved and spoils exactly one thing, so the single message
// expected can only come from that fault.
void OrgStructureTest::save_refusals() {
    QFETCH(QString, backend);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    QVERIFY(f.add(1, 0, "0>1", "党委") && f.add(2, 1, "0>1>2", "支部"));
    // A row can only disappear under an editor that modifies one, so this is the one case that
    // runs in modify mode.
    const bool modify = fault == QLatin1String("row gone");
    // Mode 1 adds and mode 0 modifies the selected unit. Both values are set before the window is
    // constructed, since it takes no arguments.
    org_state().org_editor_mode = modify ? 0 : 1;
    org_state().selected_org_id = 2;
    OrgUnitEditWindow e;
    if (!modify) {
        choose_parent(&e, QStringLiteral("党委"));
        set_text(&e, "编辑框_机构名称", QStringLiteral("新支部"));
    }
    // The parent was chosen above, so this empties the box again instead of choosing 无.
    if (fault == QLatin1String("no parent")) set_text(&e, "编辑框_上级机构", QString());
    // The text mixes ordinary blanks with a full-width space; both count as blank.
    if (fault == QLatin1String("blank name")) set_text(&e, "编辑框_机构名称", QStringLiteral(" 　 "));
    if (fault == QLatin1String("chooser open")) click(&e, "按钮_选择");
    if (fault == QLatin1String("id not a number")) set_text(&e, "编辑框_机构ID", QStringLiteral("abc"));
    if (fault == QLatin1String("id zero")) set_text(&e, "编辑框_机构ID", QStringLiteral("0"));
    // Number 2 belongs to 支部, inserted above.
    if (fault == QLatin1String("id taken")) set_text(&e, "编辑框_机构ID", QStringLiteral("2"));
    if (fault == QLatin1String("unreadable date")) set_text(&e, "编辑框_成立批复时间", QStringLiteral("去年春天"));
    if (fault == QLatin1String("path outside")) set_text(&e, "编辑框_批文路径", QStringLiteral("\\data\\..\\ini\\sys.ini"));
    // Deleted only after the editor has loaded the unit, so the save finds no row to update.
    if (modify) QVERIFY(f.db.conn().execute(QStringLiteral("delete from 组织机构信息表 where 本ID = 2")));
    // Counted after the deletion above, so the comparison sees only what the click does.
    const int before = f.units();
    click(&e, "按钮_保存");
    QCOMPARE(f.harness.message_texts(), QStringList{message});
    QCOMPARE(f.units(), before);
    QCOMPARE(f.unit_text(1, "机构名称"), QStringLiteral("党委"));
    // The input stays open for correction after every refusal, even when the row is gone.
    QVERIFY(e.editing());
}

// Goes through what blocks a deletion first, then the question and its two answers, then the state
// of the window after the last unit is gone.
void OrgStructureTest::delete_rules() {
    Fixture f(test::current_backend());
    MD_REQUIRE_DB(f.db);
    // Unit 9 names 7 as parent while its TreeCode sorts before 7's: the parent link decides.
    QVERIFY(f.add(1, 0, "0>1", "党委") && f.add(3, 1, "0>1>3", "一支部") && f.add(7, 0, "0>7", "二党委") &&
            f.add(9, 7, "0>0>9", "挂靠小组") && f.add(4, 1, "0>1>4", "三支部"));
    // One member on 一支部 is enough to block that unit. Its path is not the one of 党委, which is
    // refused for its sub-units.
    QVERIFY(f.add_member("M1", "党委一支部"));
    OrgStructureWindow w;
    // Unit 4 was inserted last but stands beside unit 3 under 党委, and unit 9 hangs under its
    // parent 7 despite its code.
    QCOMPARE(shape(tree_of(w)), QStringLiteral("党委[一支部,三支部] 二党委[挂靠小组]"));

    struct Case { const char* unit; const char* message; };
    // 二党委 has only unit 9 below it, whose code 0>0>9 does not begin with 0>7. A search for
    // sub-units by code would find none and let the deletion through.
    const Case refused[] = {
        {"党委", "当前选中项目存在子项目，删除它之前请选删除其子项目！"},
        {"二党委", "当前选中项目存在子项目，删除它之前请选删除其子项目！"},
        {"一支部", "当前选中机构下还有党员，删除它之前请先调整这些党员的所属党组织！"},
    };
    for (const Case& c : refused) {
        f.harness.clear();
        pick(w, c.unit);
        click(&w, "按钮_删除");
        // Exactly one message: a blocked unit is refused before any question is asked.
        QCOMPARE(f.harness.message_texts(), QStringList{QString::fromUtf8(c.message)});
    }
    QCOMPARE(f.units(), 5);

    // Cancel keeps the unit; OK deletes it and the tree shows its parent picked.
    f.harness.clear();
    pick(w, "三支部");
    // One answer is queued, so only the next question is cancelled. The second click finds the
    // queue empty and goes through.
    f.harness.queue_answers({ui::Answer::Cancel});
    click(&w, "按钮_删除");
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("确定要删除当前选中的机构么？")});
    QCOMPARE(f.units(), 5);
    click(&w, "按钮_删除");
    QCOMPARE(f.unit_text(4, "机构名称"), QStringLiteral("<none>"));
    QCOMPARE(shape(tree_of(w)), QStringLiteral("党委[一支部] 二党委[挂靠小组]"));
    QCOMPARE(tree_of(w)->currentItem()->text(0), QStringLiteral("党委"));
    // The shared selection moves with the tree to the parent, number 1, and does not keep the
    // deleted 4.
    QCOMPARE(org_state().selected_org_id, 1);

    // With nothing picked there is nothing to delete; a last leaf empties the details.
    f.harness.clear();
    tree_of(w)->setCurrentItem(nullptr);
    click(&w, "按钮_删除");
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("请选中要删除的项目")});
    // Changed behind the window's back, hence the refill below. Unit 9 remains although its parent
    // 7 is gone, and it must still be listed or the pick fails.
    QVERIFY(f.db.conn().execute(QStringLiteral("delete from 组织机构信息表 where 本ID <> 9")));
    w.refill_tree();
    pick(w, "挂靠小组");
    click(&w, "按钮_删除");
    QCOMPARE(f.units(), 0);
    QCOMPARE(tree_of(w)->topLevelItemCount(), 0);
    QCOMPARE(text_of(&w, "编辑框_机构名称"), QString());
    // Number 0 stands for no unit, so no stale number is left for the next editor.
    QCOMPARE(org_state().selected_org_id, 0);
}

// The path can be worked out from a tree item or from the unit table by number. Members store it
// as text, so both ways must give the same string.
void OrgStructureTest::organisation_path() {
    Fixture f(test::current_backend());
    MD_REQUIRE_DB(f.db);
    QVERIFY(f.add(1, 0, "0>1", "某某镇党委") && f.add(2, 1, "0>1>2", "第一支部") && f.add(3, 2, "0>1>2>3", "第一小组") &&
            f.add(8, 0, "0>8", "机关党委"));
    QTreeWidget tree;
    // The third argument becomes an item of its own in the tree. It gives its own caption as path
    // but does not appear in the paths of the units.
    load_org_tree(&tree, f.shared, QStringLiteral("所有机构"));
    OrgUnitTable units;
    QVERIFY(units.load(f.db.conn()));
    const QList<QPair<const char*, const char*>> expected{
        {"所有机构", "所有机构"},
        {"某某镇党委", "某某镇党委"},
        {"第一支部", "某某镇党委第一支部"},
        {"第一小组", "某某镇党委第一支部第一小组"},
        {"机关党委", "机关党委"},
    };
    for (const auto& [caption, path] : expected) {
        const auto found = tree.findItems(QString::fromUtf8(caption), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        // For 第一小组 the captions of its ancestors are put in front: 某某镇党委, then 第一支部, then its own
        // name.
        QCOMPARE(org_path(found.first()), QString::fromUtf8(path));
        // An item with number 0 has no row in the unit table, so only real units are compared
        // there.
        if (const int id = org_item_id(found.first())) QCOMPARE(units.path(id), QString::fromUtf8(path));
    }
}

void OrgStructureTest::approval_document() {
    Fixture f(test::current_backend());
    MD_REQUIRE_DB(f.db);
    QVERIFY(f.add(1, 0, "0>1", "党委"));
    QTemporaryDir files;
    // The dot is in the folder name on purpose. Taking all that follows the last dot of the whole
    // path would give v2/批复 as the suffix of the file without one.
    QVERIFY(QDir(files.path()).mkpath(QStringLiteral("docs.v2")));
    const QString source = files.filePath(QStringLiteral("docs.v2/批复.pdf"));
    const QString bare = files.filePath(QStringLiteral("docs.v2/批复"));
    for (const QString& p : {source, bare}) {
        QFile out(p);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The two files differ in content, so the stored copy shows which one was uploaded. Each
        // file is closed when out goes out of scope, before the window reads it.
        out.write(p == source ? "%PDF first" : "plain");
    }
    const QString stored = f.home.file(QStringLiteral("data/jgfj/组字12号.pdf"));
    // The folder is not there yet, so the first upload has to create it.
    QVERIFY(!QDir(f.home.file(QStringLiteral("data/jgfj"))).exists());

    org_state().org_editor_mode = 1;
    OrgUnitEditWindow e;
    // Without a document number the file would have no name of its own.
    click(&e, "按钮_选择文件");
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("请先填写批复文号，再选择文件！")});
    // The refusal comes before the file dialog, so nothing is asked of the user in vain.
    QVERIFY(f.harness.file_dialogs.isEmpty());

    set_text(&e, "编辑框_批复文号", QStringLiteral("组字12号"));
    f.harness.clear();
    // One name for each of the next two dialogs: first the file without a suffix, then the one
    // with .pdf.
    f.harness.queue_file_names({bare, source});
    click(&e, "按钮_选择文件");
    // The target is built from the document number and the suffix of the chosen file, not from its
    // name. Without a suffix it is the bare number.
    QCOMPARE(text_of(&e, "编辑框_批文路径"), QStringLiteral("\\data\\jgfj\\组字12号"));
    click(&e, "按钮_选择文件");
    QCOMPARE(text_of(&e, "编辑框_拟上传文件"), source);
    QCOMPARE(text_of(&e, "编辑框_批文路径"), QStringLiteral("\\data\\jgfj\\组字12号.pdf"));
    click(&e, "按钮_上传文件");
    QCOMPARE(f.harness.last_message(), QStringLiteral("上传成功！"));
    QFile copied(stored);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("%PDF first"));
    // Closed here because the same QFile is opened again below, and opening an already open QFile
    // fails.
    copied.close();

    // A missing source fails and leaves the stored copy as it was.
    QVERIFY(QFile::remove(source));
    click(&e, "按钮_上传文件");
    QCOMPARE(f.harness.last_message(), QStringLiteral("上传失败！"));
    QVERIFY(copied.open(QIODevice::ReadOnly));
    // An upload that removed the old copy before reading the source would leave nothing here.
    QCOMPARE(copied.readAll(), QByteArray("%PDF first"));
    copied.close();

    // A number that climbs out of the folder is refused before anything is written.
    set_text(&e, "编辑框_批复文号", QStringLiteral("..\\..\\ini\\组字"));
    f.harness.queue_file_names({bare});
    click(&e, "按钮_选择文件");
    click(&e, "按钮_上传文件");
    QCOMPARE(f.harness.last_message(),
             QStringLiteral("批文附件路径必须位于\\data\\jgfj\\文件夹内，请修改批文附件路径！"));
    // The number would have led to \data\jgfj\..\..\ini\组字, that is, the ini folder of the test
    // home.
    QVERIFY(!QFile::exists(f.home.file(QStringLiteral("ini/组字"))));

    // The unit keeps the path as shown; the structure window opens the stored document.
    set_text(&e, "编辑框_批复文号", QStringLiteral("组字12号"));
    set_text(&e, "编辑框_批文路径", QStringLiteral("\\data\\jgfj\\组字12号.pdf"));
    choose_parent(&e, QStringLiteral("党委"));
    set_text(&e, "编辑框_机构名称", QStringLiteral("支部"));
    f.harness.clear();
    click(&e, "按钮_保存");
    QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
    // Unit 1 exists, so the new unit was saved under the proposed number 2, and the path is stored
    // with its backslashes.
    QCOMPARE(f.unit_text(2, "批文路径"), QStringLiteral("\\data\\jgfj\\组字12号.pdf"));

    OrgStructureWindow w;
    pick(w, "支部");
    click(&w, "按钮_打开批文");
    // The stored form with backslashes is turned into a full path below the test home before it is
    // opened.
    QCOMPARE(f.harness.opened_files, QStringList{QDir::cleanPath(stored)});
    QVERIFY(f.harness.messages.isEmpty());
    // A stored path that leaves the folder is not opened.
    QVERIFY(f.db.conn().execute(QStringLiteral("update 组织机构信息表 set 批文路径 = ? where 本ID = 2"),
                                {QStringLiteral("\\data\\jgfj\\..\\dy.db")}));
    // Reloads the changed row and picks unit 2 again; the click that follows relies on that pick.
    w.refill_tree(2);
    click(&w, "按钮_打开批文");
    // Still the one file from before, so the second click opened nothing.
    QCOMPARE(f.harness.opened_files.size(), 1);
    QCOMPARE(f.harness.message_texts(),
             QStringList{QStringLiteral("批文附件路径必须位于\\data\\jgfj\\文件夹内，请修改批文附件路径！")});
}

// The test class is declared in this source file, so its generated moc code is included right
// after.
QTEST_MAIN(OrgStructureTest)
#include "test_org_structure.moc"
