// The main road end to end, on each backend, through the real windows and their named controls:
// a new database, the login, the unit, the organisation, members, one entry in the books, the
// ledger, a backup and its restore into a fresh database that must hold every table as it was.
#include "books1/InspectionRecordWindow.h"
#include "core/AppState.h"
#include "core/DatabaseConnect.h"
#include "core/DatabaseConnectionWindow.h"
#include "core/DatabaseImportWindow.h"
#include "core/DatabaseMaintenance.h"
#include "core/LoginWindow.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/UnitSettingsWindow.h"
#include "finance/FinanceEntryEditWindow.h"
#include "finance/FinanceLedgerWindow.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberEditWindow.h"
#include "register/OrgStructureWindow.h"
#include "register/OrgUnitEditWindow.h"
#include "tests/support/Modal.h"
#include "tests/support/SampleRows.h"
#include "tests/support/TestSupport.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

using namespace md;
using md::test::child;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

void set_text(QWidget* w, const char* name, const QString& text) {
    auto* e = child<QLineEdit>(w, name);
    QVERIFY2(e, name);
    e->setText(text);
}
void click(QWidget* w, const char* name) {
    auto* b = child<QPushButton>(w, name);
    QVERIFY2(b, name);
    b->click();
}
void pick_combo(QWidget* w, const char* name, const QString& text) {
    auto* c = child<QComboBox>(w, name);
    QVERIFY2(c, name);
    c->setCurrentText(text);
    emit c->textActivated(text);
}
QTreeWidgetItem* find_item(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

QString member_number(int n) { return QDate::currentDate().toString(u("yyyyMM")) + QString::number(n).rightJustified(4, u'0'); }

// Runs `act` inside the modal window that `open` brings up, and asserts that it came.
template <class W>
void inside(const std::function<void()>& open, const std::function<void(W*)>& act) {
    bool ran = false;
    test::when_shown<W>([&](W* w) {
        ran = true;
        act(w);
        w->close();
    });
    open();
    QVERIFY2(ran, W::staticMetaObject.className());
}

// The program as one workstation runs it: a private run directory, the program's connection and
// the answers to every box and dialog.
struct Road {
    explicit Road(const QString& backend) : backend(backend) {
        init_static_variables();
        app().user = LoggedInUser{};
        app().db = DatabaseSettings{};
        app().startup = StartupSettings{};
        app().all_table_names = all_table_names_list();
        use(&local);
    }
    ~Road() {
        app().shared_connection = nullptr;
        app().shared_recordset = nullptr;
    }
    void use(Connection* c) {
        conn = c;
        shared.bind(c);
        app().shared_connection = c;
        app().shared_recordset = &shared;
    }
    qint64 count(const QString& table) { return test::row_count(*conn, table); }
    QString text(const QString& sql, const QVariantList& params = {}) { return conn->scalar(sql, params).toString(); }
    QString messages() const { return harness.message_texts().join(u(" / ")); }

    QString backend;
    test::TestHome home;   // first: the run directory everything else lives in
    ui::TestHarness harness;
    QTemporaryDir files;
    Connection local;
    std::unique_ptr<test::TestDatabase> server;
    Connection* conn = nullptr;
    Recordset shared;
};

void log_in_as_admin(LoginWindow* l) {
    set_text(l, "编辑框_用户名称", u("admin"));
    set_text(l, "编辑框_用户密码", settings::initial_admin_password());
    click(l, "按钮_登录");
}

// The user starts the program for the first time and connects: the local file is made in the run
// directory and the login follows; on a server a new database of the program is made first.
void create_database(Road& r) {
    if (r.backend == u"sqlite") {
        DatabaseConnectionWindow w;
        child<QComboBox>(&w, "组合框_数据库连接方式")->setEditText(kKindLocal);
        w.on_kind_selected();
        bool asked = false;
        test::when_shown<LoginWindow>([&](LoginWindow* l) {
            asked = true;
            log_in_as_admin(l);
            if (!l->logged_in()) l->done(0);
        });
        click(&w, "图形按钮_连接");
        QVERIFY2(asked, "no login after the connection");
        QVERIFY2(r.local.is_open(), qPrintable(r.messages()));
        QVERIFY(QFile::exists(r.home.file(u("data/dy.db"))));
    } else {
        Connection::set_initial_admin_password_hash(initial_admin_password_hash());
        r.server = std::make_unique<test::TestDatabase>(r.backend);
        QVERIFY2(r.server->ok(), qPrintable(r.server->error()));
        r.use(&r.server->conn());
        app().db.is_sql_server = true;
    }
}

// The user logs in as admin with the first password (on the local file the connection window
// already asked; the server's database is reached the same way by the next start).
void log_in(Road& r) {
    if (r.backend != u"sqlite") {
        app().user = LoggedInUser{};
        LoginWindow l;
        log_in_as_admin(&l);
        QVERIFY2(l.logged_in(), qPrintable(r.messages()));
    }
    QCOMPARE(app().user.current_user_name, u("admin"));
    QCOMPARE(app().user.current_user_number, u("GL0001"));
}

// The user fills in the unit's own data and saves it.
void set_unit(Road& r) {
    UnitSettingsWindow w;
    set_text(&w, "编辑框_单位名称", u("中共某某县委组织部"));
    set_text(&w, "编辑框_单位地址", u("某某路1号"));
    set_text(&w, "编辑框_联系电话", u("010-12345678"));
    set_text(&w, "编辑框_联系人", u("李四"));
    r.harness.clear();
    click(&w, "按钮_保存信息");
    QCOMPARE(r.harness.message_texts(), QStringList{u("已成功保存！")});
    QCOMPARE(r.text(u("select 单位名称 from 用户单位信息")), u("中共某某县委组织部"));
}

// In the organisation window the user adds a committee at the top and a branch below it.
void build_org_tree(Road& r) {
    OrgStructureWindow w;
    auto add_unit = [&](const QString& parent, const QString& name) {
        inside<OrgUnitEditWindow>([&] { click(&w, "按钮_添加"); }, [&](OrgUnitEditWindow* e) {
            click(e, "按钮_选择");
            auto* chooser = child<QTreeWidget>(e, "树型框1");
            QTreeWidgetItem* item = find_item(chooser, parent);
            QVERIFY2(item, qPrintable(parent));
            emit chooser->itemDoubleClicked(item, 0);
            set_text(e, "编辑框_机构名称", name);
            set_text(e, "编辑框_负责人", u("张三"));
            click(e, "按钮_保存");
        });
    };
    r.harness.clear();
    add_unit(u("无"), u("某某镇党委"));
    add_unit(u("某某镇党委"), u("第一党支部"));
    QVERIFY2(r.harness.messages.isEmpty(), qPrintable(r.messages()));
    QCOMPARE(r.count(u("组织机构信息表")), 2);
    auto* tree = child<QTreeWidget>(&w, "树型框1");
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), u("第一党支部"));
}

// The user enters two members of the branch, one after the other in the same editor.
void add_members(Road& r) {
    MemberEditWindow w(1, QString());
    auto fill = [&](const QString& name, const QString& id_number, const QString& joined) {
        set_text(&w, "编辑框_姓名", name);
        child<QComboBox>(&w, "组合框_当前身份")->setEditText(u("正式党员"));
        set_text(&w, "编辑框_身份证号", id_number);
        set_text(&w, "编辑框_入党时间", joined);
        set_text(&w, "编辑框_党费计算基数", u("3000"));
        set_text(&w, "编辑框_党费缴纳比例", u("1"));
        click(&w, "按钮_选择组织");
        auto* tree = child<QTreeWidget>(&w, "树型框1");
        QTreeWidgetItem* branch = find_item(tree, u("第一党支部"));
        QVERIFY(branch);
        emit tree->itemClicked(branch, 0);
        r.harness.clear();
        click(&w, "按钮_保存人员");
        QVERIFY2(r.harness.messages.isEmpty(), qPrintable(r.messages()));
    };
    fill(u("张三"), u("110101198507041234"), u("2010年7月1日"));
    click(&w, "按钮_新增人员");
    fill(u("王芳"), u("110101199003151226"), u("2015年6月30日"));
    QCOMPARE(r.count(u("党员信息表")), 2);
    QCOMPARE(r.text(u("select 所属党组织 from 党员信息表 where 党员编号 = ?"), {member_number(2)}), u("某某镇党委第一党支部"));
    QCOMPARE(r.text(u("select 姓名 from 党员信息表 where 党员编号 = ?"), {member_number(1)}), u("张三"));
}

// The first record books: the user records an inspection of the first member.
void record_inspection(Road& r) {
    InspectionRecordWindow w(member_number(1));
    click(&w, "按钮_新增");
    set_text(&w, "编辑框_考察日期", u("2026年3月5日"));
    set_text(&w, "编辑框_考察人", u("李四"));
    set_text(&w, "编辑框_考察类别", u("谈话"));
    set_text(&w, "编辑框_考察内容", u("年度考察"));
    set_text(&w, "编辑框_考察意见", u("合格"));
    r.harness.clear();
    click(&w, "按钮_保存");
    QVERIFY2(r.harness.messages.isEmpty(), qPrintable(r.messages()));
    QCOMPARE(r.text(u("select 党员编号 from 党员考察记录表")), member_number(1));
}

// In the ledger the user books this month's dues income for the branch.
void book_ledger_entry(Road& r) {
    finance::FinanceLedgerWindow ledger;
    r.harness.clear();
    inside<finance::FinanceEntryEditWindow>([&] { click(&ledger, "按钮_新账登记"); }, [&](finance::FinanceEntryEditWindow* e) {
        child<QDateEdit>(e, "日期框_发生日期")->setDate(QDate(2026, 3, 5));
        pick_combo(e, "组合框_收支类别", u("收入"));
        set_text(e, "编辑框_经费类别", u("党费"));
        set_text(e, "编辑框_收支摘要", u("三月党费"));
        set_text(e, "编辑框_经手人", u("李四"));
        set_text(e, "编辑框_发生金额", u("66"));
        click(e, "按钮_选择组织");
        auto* tree = child<QTreeWidget>(e, "树型框1");
        if (QTreeWidgetItem* branch = find_item(tree, u("第一党支部"))) tree->setCurrentItem(branch);
        click(e, "按钮_保存");
    });
    QVERIFY2(r.harness.messages.isEmpty(), qPrintable(r.messages()));
    QCOMPARE(r.count(u("财务信息表")), 1);
    QCOMPARE(r.text(u("select 所属机构 from 财务信息表")), u("某某镇党委第一党支部"));
    QCOMPARE(r.conn->scalar(u("select 收入 from 财务信息表")).toDouble(), 66.0);
}

// The user backs the data up into a file of their choice.
QString back_up(Road& r) {
    const QString file = r.files.filePath(u("备份.db"));
    r.harness.clear();
    r.harness.queue_file_names({file});
    back_up_database();
    [&] { QCOMPARE(r.harness.message_texts(), QStringList{u("数据备份完成！")}); }();
    return file;
}

// On a fresh database the user imports the backup through 数据导入, and it holds every table as
// the first one did, row by row.
void restore_and_compare(Road& r, const QString& file) {
    Connection* original = r.conn;
    test::TestDatabase fresh(r.backend);
    QVERIFY2(fresh.ok(), qPrintable(fresh.error()));
    r.use(&fresh.conn());
    r.harness.clear();
    {
        DatabaseImportWindow w;
        QVERIFY(w.connected());
        r.harness.queue_file_names({file});
        click(&w, "按钮_选择");
        QCOMPARE(child<QLineEdit>(&w, "编辑框_源数据库")->text(), file);
        click(&w, "按钮_执行导入");
        QCOMPARE(r.harness.last_message(), u("数据导入完成！"));
    }
    QVERIFY(!app().all_table_names.isEmpty());
    for (const QString& t : app().all_table_names)
        QCOMPARE(test::table_rows(fresh.conn(), t), test::table_rows(*original, t));
    // Nothing of the road was lost on the way.
    for (const char* t : {"用户单位信息", "组织机构信息表", "党员信息表", "党员考察记录表", "财务信息表"})
        QVERIFY2(test::row_count(fresh.conn(), u(t)) > 0, t);
    r.use(original);
}

}  // namespace

#define STEP(call)                                   \
    do {                                             \
        call;                                        \
        if (QTest::currentTestFailed()) return;      \
    } while (0)

class MainRoadTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { test::cancel_pending_actions(); }

    void main_road_data() { test::add_backend_rows(); }
    void main_road() {
        Road r(test::current_backend());
        STEP(create_database(r));
        STEP(log_in(r));
        STEP(set_unit(r));
        STEP(build_org_tree(r));
        STEP(add_members(r));
        STEP(record_inspection(r));
        STEP(book_ledger_entry(r));
        QString backup;
        STEP(backup = back_up(r));
        STEP(restore_and_compare(r, backup));
    }
};

QTEST_MAIN(MainRoadTest)
#include "test_main_road.moc"
