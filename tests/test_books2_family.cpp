// The family windows on both backends: the family status form, the social relations book with
// its per-member numbers, the kinship term editor, their launchers and rights.
#include "app/Registration.h"
#include "books2/FamilyStatusWindow.h"
#include "books2/KinshipTermOptionsWindow.h"
#include "books2/SocialRelationBook.h"
#include "books2/SocialRelationRecordWindow.h"
#include "core/ActionRegistry.h"
#include "core/AppState.h"
#include "core/PoliticalStatusOptionsWindow.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "recordbook/BookStore.h"
#include "register/MemberListWindow.h"
#include "register/MemberStatusActions.h"
#include "register/RegisterState.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace md;
using md::test::child;

namespace {

// One seeded database for the backend named by the caller. Three members are stored, and M10 is
// there because its number begins with M1, so a lookup by a loose prefix would mix the two. The
// terms and political statuses inserted here are the texts that fill_relation() and the combo
// checks later expect to find.
struct Db : test::SharedDatabase {
    explicit Db(const QString& backend) : SharedDatabase(backend) {
        for (const char* m : {"M1", "M2", "M10"})
            ok = ok && db.conn().execute(QStringLiteral("insert into 党员信息表 (党员编号, 姓名, 当前身份, 在册状态) values (?, ?, '正式党员', '在册')"),
                                         {QString::fromUtf8(m), QStringLiteral("姓名") + QString::fromUtf8(m)});
        ok = ok && db.conn().execute(QStringLiteral("insert into 社会关系称谓表 (称谓) values ('父亲'), ('母亲')")) &&
             db.conn().execute(QStringLiteral("insert into 政治面貌选项表 (政治面貌) values ('群众'), ('中共党员')"));
    }
    // Returns the first column of every row as text. A query that cannot be opened gives one
    // marker entry instead of an empty list, so a check that expects no rows or a certain value
    // cannot pass by accident.
    QStringList column(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        Recordset rs(&db.conn());
        if (!rs.open(sql, params)) return {QStringLiteral("<query failed>")};
        for (; !rs.eof(); rs.move_next()) out << rs.text(0);
        return out;
    }
    // Stores a relation row directly, without the window, so a test can pair any record number
    // with any member, for instance M1GX03 with M2.
    bool relation(const QString& no, const QString& member, const QString& phone = QString()) {
        return db.conn().execute(QStringLiteral("insert into 社会关系信息表 (记录编号, 党员编号, 姓名, 联系电话) values (?, ?, '某人', ?)"),
                                 {no, member, phone});
    }
    bool ok = true;
};

// QVERIFY2 returns from this helper only, so after a missing button the calling test carries on
// with the failure already recorded. QPushButton::click() does nothing on a disabled button, so
// the button must be enabled at that point for the step to have an effect.
void click(QWidget* w, const char* name) {
    auto* b = child<QPushButton>(w, name);
    QVERIFY2(b, name);
    b->click();
}

// A missing box comes back as a marker text, so the comparison in the test fails with a readable
// value instead of crashing on a null pointer.
QString box(QWidget* w, const char* name) {
    auto* e = child<QLineEdit>(w, name);
    return e ? e->text() : QStringLiteral("<no box>");
}

void set_box(QWidget* w, const char* name, const QString& text) { child<QLineEdit>(w, name)->setText(text); }

// The popup is opened and closed first, so a combo that fills its list on drop-down has its items
// before findText() looks for one. Changing the index in code does not emit activated() or
// textActivated(), which Qt reserves for a user's choice, so both are emitted by hand to run the
// handlers tied to them.
void pick(QWidget* w, const char* name, const QString& text) {
    auto* c = child<QComboBox>(w, name);
    QVERIFY2(c, name);
    c->showPopup();
    c->hidePopup();
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
    emit c->activated(i);
    emit c->textActivated(c->itemText(i));
}

// Drops the list down before reading it, as pick() does; otherwise a combo that refills at that
// moment would still show its earlier items.
QStringList combo_items(QWidget* w, const char* name) {
    auto* c = child<QComboBox>(w, name);
    c->showPopup();
    c->hidePopup();
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// Fills the relation form, which must already be in the edit state for a save to follow. The
// apostrophe and the percent sign in the work unit are there to show that the text is stored
// exactly as typed; a statement built by joining strings would break at the apostrophe.
void fill_relation(QWidget* w) {
    set_box(w, "编辑框_社会关系姓名", QStringLiteral("王大"));
    pick(w, "组合框_称谓", QStringLiteral("父亲"));
    set_box(w, "编辑框_工作单位及职务", QStringLiteral("某厂 O'Neil 100%"));
    pick(w, "组合框_政治面貌", QStringLiteral("群众"));
}

}  // namespace

class Books2FamilyTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and each of its data rows. The selection lives
    // in the shared app() state, so a member number set by launchers() would otherwise still be
    // there for the next case.
    void init() {
        app().current_member_number.clear();
        app().selected_member_numbers.clear();
    }

    void family_status_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        for (const QString& b : test::backends()) {
            // Starts a row tagged with backend and case, and already streams the backend as its
            // first value. Each caller therefore adds only the remaining three columns, in the
            // order they were declared.
            auto row = [&](const char* tag) -> QTestData& { return QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(tag))) << b; };
            row("whole") << "3500" << 3500.0 << "3500";
            row("a half") << "3500.5" << 3500.5 << "3500.5";
            // An empty box and a text that is no number both end as 0 in the database, and the
            // form then shows "0", not a blank.
            row("empty") << "" << 0.0 << "0";
            row("no number") << "不详" << 0.0 << "0";
        }
    }
    // Shown, 修改, 保存, stored, shown again; the list refreshed after the save only.
    void family_status() {
        QFETCH(QString, backend);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        Db d(backend);
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        QVERIFY(d.db.conn().execute(QStringLiteral("update 党员信息表 set 经济状况 = '困难', 家庭年人均收入 = 1200.25 where 党员编号 = 'M1'")));
        // The spy is attached before the window exists, so a signal sent while the form opens
        // would be counted too and the check for zero below would catch it.
        QSignalSpy changed(&member_events(), &MemberEvents::members_changed);
        {
            // The inner block destroys the window before the signal count is compared a second
            // time. That proves that closing the form does not announce the change again: the
            // count must still be 1.
            FamilyStatusWindow w(QStringLiteral("M1"));
            QCOMPARE(box(&w, "编辑框_姓名"), QStringLiteral("姓名M1"));
            QCOMPARE(box(&w, "编辑框_经济状况"), QStringLiteral("困难"));
            QCOMPARE(box(&w, "编辑框_家庭年人均收入"), QStringLiteral("1200.25"));
            QVERIFY(!child<QLineEdit>(&w, "编辑框_家庭年人均收入")->isEnabled());
            QVERIFY(!child<QPushButton>(&w, "按钮_保存")->isEnabled());
            click(&w, "按钮_修改");
            QVERIFY(child<QLineEdit>(&w, "编辑框_家庭年人均收入")->isEnabled());
            QCOMPARE(changed.size(), 0);
            set_box(&w, "编辑框_家庭年人均收入", typed);
            set_box(&w, "编辑框_家庭状况说明", QStringLiteral("四口之家 O'Brien"));
            click(&w, "按钮_保存");
            QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
            QVERIFY(!w.in_edit_state());
            QCOMPARE(changed.size(), 1);
        }
        QCOMPARE(changed.size(), 1);
        QCOMPARE(d.db.conn().scalar(QStringLiteral("select 家庭年人均收入 from 党员信息表 where 党员编号 = 'M1'")).toDouble(), stored);
        QCOMPARE(d.column(QStringLiteral("select 家庭状况说明 from 党员信息表 where 党员编号 = 'M1'")), QStringList{"四口之家 O'Brien"});
        // The test never touched this field, so the save must have left the earlier value in
        // place.
        QCOMPARE(d.column(QStringLiteral("select 经济状况 from 党员信息表 where 党员编号 = 'M1'")), QStringList{"困难"});
        // A second window reads its values from the database, so this checks how the stored number
        // is formatted and not what the first form still held. For "不详" the chain is typed text,
        // stored 0, shown "0".
        FamilyStatusWindow again(QStringLiteral("M1"));
        QCOMPARE(box(&again, "编辑框_家庭年人均收入"), shown);
    }

    void family_status_member_gone_data() { test::add_backend_rows(); }
    // The member's row deleted while the form is open: the save says so and stays open.
    void family_status_member_gone() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        QSignalSpy changed(&member_events(), &MemberEvents::members_changed);
        FamilyStatusWindow w(QStringLiteral("M2"));
        click(&w, "按钮_修改");
        // The row goes after the form has entered the edit state, so the later update finds no row
        // to change. The save must treat that as a failure: it gives the message, keeps the typed
        // 100 in the box and sends no change signal.
        QVERIFY(d.db.conn().execute(QStringLiteral("delete from 党员信息表 where 党员编号 = 'M2'")));
        set_box(&w, "编辑框_家庭年人均收入", QStringLiteral("100"));
        click(&w, "按钮_保存");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据保存失败！")});
        QVERIFY(w.in_edit_state());
        QCOMPARE(box(&w, "编辑框_家庭年人均收入"), QStringLiteral("100"));
        QCOMPARE(changed.size(), 0);
    }

    void relation_numbers_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QStringList>("stored");   // number:member
        QTest::addColumn<QString>("next");
        for (const QString& b : test::backends()) {
            auto row = [&](const char* tag) -> QTestData& { return QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(tag))) << b; };
            row("first") << QStringList{} << "M1GX01";
            // The next number follows the greatest one in use and does not fill gaps: with 01, 02
            // and 07 stored it is 08, although 03 to 06 are free.
            row("after a deleted one") << QStringList{"M1GX01:M1", "M1GX02:M1", "M1GX07:M1"} << "M1GX08";
            // The long number 20160001 must not raise the sequence. The greatest ordinary number
            // is 05, so 06 follows.
            row("an imported code does not count")
                << QStringList{"M1GX01:M1", "M1GX02:M1", "M1GX03:M1", "M1GX04:M1", "M1GX05:M1", "M1GX20160001:M1"} << "M1GX06";
            row("99 goes on to 100") << QStringList{"M1GX99:M1"} << "M1GX100";
            // Numbers have to be compared by value. As text "M1GX100" sorts before "M1GX99", so a
            // text maximum would propose M1GX100 again and collide with the stored row.
            row("100 is greater than 99") << QStringList{"M1GX99:M1", "M1GX100:M1"} << "M1GX101";
            // Belonging is decided by the member column as well as by the number. M1GX03 is stored
            // for M2 and M10GX09 for M10, so M1 has no rows of its own and starts at 01.
            row("other members never count") << QStringList{"M2GX05:M2", "M10GX09:M10", "M1GX03:M2"} << "M1GX01";
        }
    }
    void relation_numbers() {
        QFETCH(QString, backend);
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        Db d(backend);
        MD_REQUIRE_DB(d.db);
        // Each entry is split at the colon: the part before it is the record number, the rest is
        // the member number.
        for (const QString& s : stored) QVERIFY(d.relation(s.section(':', 0, 0), s.section(':', 1)));
        const BookSetup setup = social_relation_book();
        BookStore store(setup, d.db.conn());
        // The store is asked directly first; then the window has to propose the same number and
        // save a row under it, so the two cannot drift apart.
        QCOMPARE(store.next_record_no(QStringLiteral("M1")), next);
        ui::TestHarness h;
        SocialRelationRecordWindow w(QStringLiteral("M1"));
        click(&w, "按钮_新增");
        QCOMPARE(box(&w, "编辑框_记录编号"), next);
        fill_relation(&w);
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(d.column(QStringLiteral("select 党员编号 from 社会关系信息表 where 记录编号 = ?"), {next}), QStringList{"M1"});
    }

    void relation_window_data() { test::add_backend_rows(); }
    // A number another connection took meanwhile is drawn again; a modify keeps the number, the
    // member and the telephone; the political status combo works in the view state; a new term
    // from the editor shows at the next drop-down.
    void relation_window() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        SocialRelationRecordWindow w(QStringLiteral("M1"));
        QCOMPARE(child<QWidget>(&w, "标签_顶端标题")->property("text").toString(), QStringLiteral("家庭成员及社会关系管理"));
        click(&w, "按钮_新增");
        QCOMPARE(box(&w, "编辑框_记录编号"), QStringLiteral("M1GX01"));
        Connection other;
        QVERIFY(d.db.open_second(other));
        // The number shown after 新增 is a proposal and is not reserved in the table. This insert
        // takes M1GX01 while the form is open, and the save must move on to M1GX02 without a
        // message.
        QVERIFY(other.execute(QStringLiteral("insert into 社会关系信息表 (记录编号, 党员编号, 联系电话) values ('M1GX01', 'M1', '555')")));
        other.close();
        fill_relation(&w);
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(box(&w, "编辑框_记录编号"), QStringLiteral("M1GX02"));
        QCOMPARE(d.column(QStringLiteral("select 工作单位及职务 from 社会关系信息表 where 记录编号 = 'M1GX02'")), QStringList{"某厂 O'Neil 100%"});

        // The row the other connection stored, with its telephone.
        w.book_load_grid();
        // Grid row 0 holds the headers, so row 1 is the first record, M1GX01.
        QCOMPARE(w.grid().cell_text(1, 1), QStringLiteral("M1GX01"));
        QCOMPARE(w.grid().cell_text(1, 6), QStringLiteral("555"));
        w.grid().set_cursor(1, 2);
        QVERIFY(child<QComboBox>(&w, "组合框_政治面貌")->isEnabled());
        QVERIFY(!child<QComboBox>(&w, "组合框_称谓")->isEnabled());
        // Picking in the view state changes only the box, which the zero count below confirms. The
        // value must also survive the following 修改, because the final row is expected to hold 中共党员
        // without a second pick.
        pick(&w, "组合框_政治面貌", QStringLiteral("中共党员"));
        QCOMPARE(box(&w, "编辑框_政治面貌"), QStringLiteral("中共党员"));
        QCOMPARE(d.column(QStringLiteral("select count(*) from 社会关系信息表 where 政治面貌 = '中共党员'")), QStringList{"0"});
        click(&w, "按钮_修改");
        set_box(&w, "编辑框_社会关系姓名", QStringLiteral("李二"));
        set_box(&w, "编辑框_称谓", QStringLiteral("母亲"));
        set_box(&w, "编辑框_工作单位及职务", QStringLiteral("学校"));
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(d.column(QStringLiteral("select 党员编号 || '|' || 姓名 || '|' || 称谓 || '|' || 政治面貌 || '|' || 联系电话 "
                                         "from 社会关系信息表 where 记录编号 = 'M1GX01'")),
                 QStringList{"M1|李二|母亲|中共党员|555"});

        // The term editor from its button: a new term, then the combo's next drop-down.
        test::when_shown<KinshipTermOptionsWindow>([](KinshipTermOptionsWindow* e) {
            click(e, "按钮_添加");
            set_box(e, "编辑框_称谓", QStringLiteral("表哥"));
            click(e, "按钮_保存");
            e->reject();
        });
        click(&w, "按钮_称谓设置");
        click(&w, "按钮_新增");
        QCOMPARE(combo_items(&w, "组合框_称谓"), QStringList({"父亲", "母亲", "表哥"}));
        test::when_shown<PoliticalStatusOptionsWindow>([](PoliticalStatusOptionsWindow* e) { e->reject(); });
        click(&w, "按钮_政治面貌选项设置");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
    }

    void kinship_editor_data() { test::add_backend_rows(); }
    // 修改 with no term picked is refused and the typed term is not lost to a save matching
    // nothing; a picked term is renamed.
    void kinship_editor() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        KinshipTermOptionsWindow w;
        QCOMPARE(child<QWidget>(&w, "分组框3")->property("title").toString(), QStringLiteral("称谓设置"));
        click(&w, "按钮_修改");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("请先选中要修改的项目！")});
        // The refusal must also leave the window out of the edit state, because no picked term
        // would stand behind a later save.
        QVERIFY(!w.in_edit_state());
        h.clear();
        auto* list = child<QListWidget>(&w, "列表框1");
        QCOMPARE(list->count(), 2);
        list->setCurrentRow(1);
        // setCurrentRow() does not emit itemClicked(), so the click is sent by hand. Row 1 is 母亲,
        // since 父亲 is the term left unchanged at the end.
        emit list->itemClicked(list->item(1));
        click(&w, "按钮_修改");
        set_box(&w, "编辑框_称谓", QStringLiteral("妈妈"));
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(d.column(QStringLiteral("select 称谓 from 社会关系称谓表 order by 称谓")), QStringList({"妈妈", "父亲"}));
    }

    void launchers_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("admin") << "admin" << QList<int>{} << true;
        QTest::newRow("global") << "张三" << QList<int>{right_global_admin} << true;
        QTest::newRow("the rights") << "张三" << QList<int>{right_family_economy, right_social_relations} << true;
        // This user holds a right, but neither of the two that these windows ask for, so the case
        // shows that a right for something else does not open them.
        QTest::newRow("none") << "张三" << QList<int>{right_training} << false;
    }
    // From the member list's buttons to the windows for the current member; none: the message.
    void launchers() {
        QFETCH(QString, user);
        QFETCH(QList<int>, rights);
        QFETCH(bool, opens);
        Db d(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(d.db);
        register_all_windows();
        ui::TestHarness h;
        test::log_in_as(user, rights);
        // Closes the modal windows that the clicks open and records their class names. Without it
        // the first window to open would keep the test waiting in its own event loop.
        test::CloseModalDialogs closer;
        MemberListWindow list;
        click(&list, "超级按钮_社会关系");
        // The first click is made with no current member. Its messages are set aside and compared
        // only where the windows may open, so the later lists hold nothing but the results of the
        // two clicks made for M1.
        const QStringList refusals = h.message_texts();
        h.clear();
        app().current_member_number = QStringLiteral("M1");
        click(&list, "超级按钮_当前家庭状况");
        click(&list, "超级按钮_社会关系");
        if (opens) {
            QCOMPARE(refusals, QStringList{QStringLiteral("当前没有数据被选择，不能操作此项！")});
            QCOMPARE(closer.closed(), QStringList({"md::FamilyStatusWindow", "md::SocialRelationRecordWindow"}));
            QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        } else {
            QCOMPARE(closer.closed(), QStringList{});
            QCOMPARE(h.message_texts(), QStringList({QStringLiteral("你不具备党员经济状况管理的权限，请联系管理员授权！"),
                                                     QStringLiteral("你不具备社会关系管理的权限，请联系管理员授权！")}));
        }
        // The logged-in user is shared state that init() does not reset, so it is put back here to
        // keep the rights from reaching later tests.
        app().user = LoggedInUser{};
    }

    void member_deletion_data() { test::add_backend_rows(); }
    void member_deletion() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        // The list of record tables goes into the shared state before the deletion; the call
        // itself receives only the connection and the member numbers.
        app().member_record_tables = member_record_tables_list();
        QVERIFY(d.relation(QStringLiteral("M1GX01"), QStringLiteral("M1")) && d.relation(QStringLiteral("M2GX01"), QStringLiteral("M2")));
        QVERIFY(write_member_deletion(d.db.conn(), {QStringLiteral("M1")}));
        // Only the row of M2 may remain: the relations of a deleted member go with the member, and
        // those of others stay.
        QCOMPARE(d.column(QStringLiteral("select 记录编号 from 社会关系信息表")), QStringList{"M2GX01"});
    }
};

QTEST_MAIN(Books2FamilyTest)
#include "test_books2_family.moc"
