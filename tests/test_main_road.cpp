// The main road end to end, on each backend, through the real windows and their named controls:
// a new database, the login, the unit, the organisation, members, an entry in each kind of
// record book, the dues standard, prepayment, payment and its receipt, a meeting with a photo,
// the ledger, members imported from a workbook, the composition statistics, a backup and its
// restore into a fresh database that must hold every table as it was.
#include "app/Registration.h"
#include "books1/InspectionRecordWindow.h"
#include "books2/AttendanceRecordWindow.h"
#include "core/ActionRegistry.h"
#include "core/AppState.h"
#include "core/DatabaseConnect.h"
#include "core/DatabaseConnectionWindow.h"
#include "core/DatabaseImportWindow.h"
#include "core/DatabaseMaintenance.h"
#include "core/LoginWindow.h"
#include "core/MemberIdentityOptionsWindow.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/UnitSettingsWindow.h"
#include "dues/DuesPaymentWindow.h"
#include "dues/DuesPresetWindow.h"
#include "dues/DuesStandardWindow.h"
#include "exchange/ExcelNewRecordsImportWindow.h"
#include "exchange/MemberCompositionStatisticsWindow.h"
#include "finance/FinanceEntryEditWindow.h"
#include "finance/FinanceLedgerWindow.h"
#include "orglife/ActivityPhotoWindow.h"
#include "orglife/MeetingEditWindow.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberEditWindow.h"
#include "register/MemberListActions.h"
#include "register/OrgStructureWindow.h"
#include "register/OrgUnitEditWindow.h"
#include "tests/support/ImportSheets.h"
#include "tests/support/Modal.h"
#include "tests/support/SampleRows.h"
#include "tests/support/TestSupport.h"
#include "tests/test_books1_support.h"
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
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
    if (auto* p = child<QPlainTextEdit>(w, name)) return p->setPlainText(text);
    auto* e = child<QLineEdit>(w, name);
    QVERIFY2(e, name);
    e->setText(text);
}
QString text_of(QWidget* w, const char* name) {
    auto* e = child<QLineEdit>(w, name);
    return e ? e->text() : QStringLiteral("<no %1>").arg(QString::fromUtf8(name));
}
void click(QWidget* w, const char* name) {
    auto* b = child<QPushButton>(w, name);
    QVERIFY2(b, name);
    b->click();
}
QTreeWidgetItem* find_item(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Opens an editor's organisation picker and clicks the unit with that caption.
void pick_org(QWidget* editor, const QString& caption) {
    click(editor, "按钮_选择组织");
    auto* tree = child<QTreeWidget>(editor, "树型框1");
    QTreeWidgetItem* item = find_item(tree, caption);
    QVERIFY2(item, qPrintable(caption));
    emit tree->itemClicked(item, 0);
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

// Runs `act` inside the window the named action opens (as the member list's launcher does).
template <class W>
void inside_action(const char* action, const std::function<void(W*)>& act) {
    inside<W>([&] { actions::run_action(QString::fromLatin1(action), nullptr); }, act);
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
        ReportObject::set_program_connection(nullptr);
        app().shared_connection = nullptr;
        app().shared_recordset = nullptr;
    }
    void use(Connection* c) {
        conn = c;
        shared.bind(c);
        app().shared_connection = c;
        app().shared_recordset = &shared;
        // Prints run on the program's connection, as the start-up sets it.
        ReportObject::set_program_connection(c);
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
// directory and the login follows. On the server the database comes fresh from the test server:
// the connection window's 创建 makes the one fixed name, which tests running side by side would
// share.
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

// The user lists the member identities the register offers.
void set_identities(Road& r) {
    MemberIdentityOptionsWindow w;
    r.harness.clear();
    for (const char* name : {"正式党员", "预备党员"}) {
        click(&w, "按钮_新增");
        set_text(&w, "编辑框_类别名", u(name));
        click(&w, "按钮_保存");
    }
    QVERIFY2(r.harness.messages.isEmpty(), qPrintable(r.messages()));
    QCOMPARE(r.count(u("党员身份选项表")), 2);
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
        pick_org(&w, u("第一党支部"));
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

// The second record books: the user records the second member's sick leave.
void record_attendance(Road& r) {
    AttendanceRecordWindow w(member_number(2));
    click(&w, "按钮_新增");
    emit child<QDateEdit>(&w, "日期框_考勤时间")->calendarWidget()->clicked(QDate(2026, 5, 4));
    test::pick(&w, "组合框_考勤类型", u("病假"));
    set_text(&w, "编辑框_考勤次数", u("1"));
    r.harness.clear();
    click(&w, "按钮_保存");
    QVERIFY2(r.harness.messages.isEmpty(), qPrintable(r.messages()));
    QCOMPARE(r.text(u("select 考勤类型 from 考勤记录表 where 党员编号 = ?"), {member_number(2)}), u("病假"));
}

// The user ticks both members in the list and gives them their monthly dues: 1% of 3000.
void set_dues_standard(Road& r) {
    app().selected_member_numbers = {member_number(1), member_number(2)};
    r.harness.clear();
    inside_action<DuesStandardWindow>("open_dues_standard", [&](DuesStandardWindow* w) {
        set_text(w, "编辑框_计算基数", u("3000"));
        set_text(w, "编辑框_缴纳比例", u("1"));
        QCOMPARE(text_of(w, "编辑框_应缴党费"), u("30"));
        click(w, "按钮_确定");
    });
    QCOMPARE(r.harness.message_texts(), QStringList{u("所选全部人员 党费缴纳标准设置完成！！")});
    QCOMPARE(r.conn->scalar(u("select 每月应缴党费 from 党员信息表 where 党员编号 = ?"), {member_number(2)}).toDouble(), 30.0);
}

// For the same members the user generates this year's prepayments, January to this month.
void set_prepayment(Road& r) {
    r.harness.clear();
    inside_action<DuesPresetWindow>("open_dues_preset", [&](DuesPresetWindow* w) {
        click(w, "按钮_批量生成党费预交");
    });
    QCOMPARE(r.harness.message_texts(), QStringList{u("党费预交表生成完成。")});
    QCOMPARE(r.count(u("党费预交信息表")), 2);
    QCOMPARE(r.text(u("select 缴费状态 from 党费预交信息表 where 党员编号 = ?"), {member_number(1)}), u("待缴费"));
}

// The first member pays the whole prepayment; the user prints the receipt from the preview.
void pay_and_print_receipt(Road& r) {
    app().current_member_number = member_number(1);
    app().startup.print_preview = true;
    const QString pdf = r.files.filePath(u("收据.pdf"));
    r.harness.on_print_preview = [&](QPrinter* p) { p->setOutputFileName(pdf); };
    r.harness.clear();
    const int months = QDate::currentDate().month();
    inside_action<DuesPaymentWindow>("open_dues_payment", [&](DuesPaymentWindow* w) {
        QCOMPARE(text_of(w, "编辑框_姓名"), u("张三"));
        QCOMPARE(text_of(w, "编辑框_缴费月数"), QString::number(months));
        click(w, "按钮_保存缴费记录");
        click(w, "按钮_打印收据");
    });
    r.harness.on_print_preview = nullptr;
    QVERIFY2(r.harness.messages.isEmpty(), qPrintable(r.messages()));
    QCOMPARE(r.harness.previews, 1);
    QCOMPARE(r.count(u("收费登记表")), 1);
    QCOMPARE(r.count(u("收费明细表")), months);
    QCOMPARE(r.text(u("select 缴费状态 from 党费预交信息表 where 党员编号 = ?"), {member_number(1)}), u("已缴费"));
    const QString ledger = r.text(u("select 总账编号 from 收费登记表"));
    QProcess text;
    text.start(u("pdftotext"), {u("-layout"), pdf, u("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    QVERIFY2(printed.contains(ledger), qPrintable(printed));
    QVERIFY2(printed.contains(u("张三")), qPrintable(printed));
}

// The user records the branch's meeting and adds a photo of it.
void record_meeting_with_photo(Road& r) {
    QString number;
    {
        orglife::MeetingEditWindow e(1, QString(), QString());
        number = text_of(&e, "编辑框_会议编号");
        pick_org(&e, u("第一党支部"));
        child<QDateEdit>(&e, "日期框_会议日期")->setDate(QDate(2026, 3, 10));
        set_text(&e, "编辑框_会议地点", u("会议室"));
        set_text(&e, "编辑框_会议主题", u("学习党章"));
        set_text(&e, "编辑框_会议摘要", u("逐章学习"));
        r.harness.clear();
        click(&e, "按钮_保存");
        QCOMPARE(r.harness.message_texts(), QStringList{u("保存数据成功！")});
    }
    QCOMPARE(r.text(u("select 开展支部 from 组织生活会记录表 where 会议编号 = ?"), {number}), u("某某镇党委第一党支部"));

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(200, 10, 10));
    const QString file = r.files.filePath(u("会议.png"));
    QVERIFY(picture.save(file));
    QFile bytes(file);
    QVERIFY(bytes.open(QIODevice::ReadOnly));
    orglife::ActivityPhotoWindow w(number);
    w.show();
    click(&w, "按钮_添加图片");
    r.harness.queue_file_names({file});
    click(&w, "按钮_选择图片");
    set_text(&w, "编辑框_图片说明", u("全体党员"));
    r.harness.clear();
    click(&w, "按钮_加入保存");
    QVERIFY2(r.harness.messages.isEmpty(), qPrintable(r.messages()));
    QCOMPARE(r.conn->scalar(u("select 图片数据 from 活动图片表 where 活动编号 = ?"), {number}).toByteArray(), bytes.readAll());
}

// In the ledger the user books this month's dues income for the branch.
void book_ledger_entry(Road& r) {
    finance::FinanceLedgerWindow ledger;
    r.harness.clear();
    inside<finance::FinanceEntryEditWindow>([&] { click(&ledger, "按钮_新账登记"); }, [&](finance::FinanceEntryEditWindow* e) {
        child<QDateEdit>(e, "日期框_发生日期")->setDate(QDate(2026, 3, 5));
        test::pick(e, "组合框_收支类别", u("收入"));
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

// From the member list the user imports two new members from a workbook: the sheet's columns
// paired with the member fields, 党员编号 first and numbered on by the program.
void import_members(Road& r) {
    const QString book = r.files.filePath(u("新党员.xlsx"));
    QVERIFY(test::write_book(book, {{u("编号"), u("姓名"), u("当前身份"), u("性别")},
                                    {u("x"), u("赵六"), u("正式党员"), u("男")},
                                    {u("y"), u("钱七"), u("预备党员"), u("女")}}));
    r.harness.clear();
    inside<exchange::ExcelNewRecordsImportWindow>(
        [] { list_actions::open_excel_new_records_import(nullptr, u("党员编号"), {u("党员ID")}); },
        [&](exchange::ExcelNewRecordsImportWindow* w) {
            set_text(w, "编辑框_EXCEL文档", book);
            set_text(w, "编辑框_工作表名称", u("Sheet1"));
            set_text(w, "编辑框_起始列", u("A"));
            set_text(w, "编辑框_起始行", u("1"));
            set_text(w, "编辑框_终止列", u("D"));
            set_text(w, "编辑框_终止行", u("3"));
            click(w, "按钮_读入表列");
            click(w, "按钮_读入接收字段");
            for (const auto& [column, field] : {std::pair{"编号", "党员编号"}, {"姓名", "姓名"}, {"当前身份", "当前身份"}, {"性别", "性别"}}) {
                test::move_item(w, "列表框_可导出字段", u(column), "按钮_导出字段选择");
                test::move_item(w, "列表框_可接收字段", u(field), "按钮_接收字段选择");
            }
            click(w, "按钮_执行导入");
        });
    QVERIFY2(r.harness.messages.isEmpty(), qPrintable(r.messages()));
    QCOMPARE(r.count(u("党员信息表")), 4);
    QCOMPARE(r.text(u("select 姓名 from 党员信息表 where 党员编号 = ?"), {member_number(3)}), u("赵六"));
    QCOMPARE(r.text(u("select 当前身份 from 党员信息表 where 党员编号 = ?"), {member_number(4)}), u("预备党员"));
}

// The user runs the composition statistics of the full members by sex.
void run_composition_statistics(Road& r) {
    r.harness.clear();
    QStringList groups;
    inside_action<exchange::MemberCompositionStatisticsWindow>(
        "open_member_composition_statistics", [&](exchange::MemberCompositionStatisticsWindow* w) {
            test::pick(w, "组合框_统计类别", u("正式党员"));
            test::pick(w, "组合框_统计角度", u("按性别统计"));
            for (const auto& row : w->result().rows) groups << QStringLiteral("%1=%2").arg(row.label).arg(row.value);
            auto* grid = child<ui::Grid>(w, "高级表格1");
            QCOMPARE(grid->cell_text(grid->rows() - 1, 0), u("合计"));
        });
    QVERIFY2(r.harness.messages.isEmpty(), qPrintable(r.messages()));
    groups.sort();
    QCOMPARE(groups, (QStringList{u("女=1"), u("男=2")}));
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
    for (const char* t : {"用户单位信息", "组织机构信息表", "党员信息表", "党员考察记录表", "考勤记录表", "党费预交信息表", "收费登记表",
                          "收费明细表", "组织生活会记录表", "活动图片表", "财务信息表"})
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
    void initTestCase() { register_all_windows(); }
    void cleanup() { test::cancel_pending_actions(); }

    void main_road_data() { test::add_backend_rows(); }
    void main_road() {
        Road r(test::current_backend());
        STEP(create_database(r));
        STEP(log_in(r));
        STEP(set_unit(r));
        STEP(set_identities(r));
        STEP(build_org_tree(r));
        STEP(add_members(r));
        STEP(record_inspection(r));
        STEP(record_attendance(r));
        STEP(set_dues_standard(r));
        STEP(set_prepayment(r));
        STEP(pay_and_print_receipt(r));
        STEP(record_meeting_with_photo(r));
        STEP(book_ledger_entry(r));
        STEP(import_members(r));
        STEP(run_composition_statistics(r));
        QString backup;
        STEP(backup = back_up(r));
        STEP(restore_and_compare(r, backup));
    }
};

QTEST_MAIN(MainRoadTest)
#include "test_main_road.moc"
