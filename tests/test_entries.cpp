// The whole program from its entries: every menu item and picture button of the shell and every
// button, menu item and the double click of the member list opens its window (or runs its
// command) once its rights test has passed, and a user without rights is told why instead. Windows close again at once: the test is
// about which window opens.
#include "app/Registration.h"
#include "core/ActionRegistry.h"
#include "core/AppState.h"
#include "core/MainShellWindow.h"
#include "dues/DuesChartWindow.h"
#include "finance/FinanceStatisticsWindow.h"
#include "orglife/ActivityPhotoWindow.h"
#include "orglife/DocumentEditWindow.h"
#include "orglife/EducationActivityEditWindow.h"
#include "orglife/MeetingEditWindow.h"
#include "orglife/OtherActivityEditWindow.h"
#include "orglife/PhotoViewerWindow.h"
#include "orglife/ScheduleEntryEditWindow.h"
#include "orglife/ThematicEducationEditWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberListActions.h"
#include "register/MemberListWindow.h"
#include "register/OrgUnitEditWindow.h"
#include "tests/support/Modal.h"
#include "tests/support/ProgramDatabase.h"
#include "tests/support/SharedDatabase.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

using namespace md;
using test::child;

namespace {

// A window of class `name` that opened: a modal one was closed by the closer; a modeless one is
// still shown (and is closed here).
QString class_name(const QString& qualified) { return qualified.section(QStringLiteral("::"), -1); }

// The work area of a 1366 × 768 screen less a panel: every window, at the size it opens with,
// and its smallest size fit it together with a title bar.
const QSize kWorkArea(1366, 728);
constexpr int kTitleBar = 30;

// The windows seen that did not fit, with their sizes.
QStringList& oversized()
{
    static QStringList list;
    return list;
}

// Notes a window that does not fit; with MD_SCREENSHOT_DIR set, saves it there as a picture at
// the size it opened with, for a person to look for cut texts and overlapping controls.
void look_at(QWidget* w)
{
    const QString name = class_name(QString::fromLatin1(w->metaObject()->className()));
    const QSize smallest = w->minimumSizeHint().expandedTo(w->minimumSize());
    const int title = w->isWindow() ? kTitleBar : 0;
    const auto fits = [title](QSize s) { return s.width() <= kWorkArea.width() && s.height() + title <= kWorkArea.height(); };
    if (!fits(w->size()) || !fits(smallest))
        oversized() << QStringLiteral("%1 %2x%3 (smallest %4x%5)")
                           .arg(name).arg(w->width()).arg(w->height()).arg(smallest.width()).arg(smallest.height());
    const QString dir = qEnvironmentVariable("MD_SCREENSHOT_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

// Closes every modal dialog as soon as it shows, keeping its class name (and looking at it).
class Closer {
public:
    Closer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal()) {
                    look_at(d);
                    closed_ << QString::fromLatin1(d->metaObject()->className());
                    d->reject();
                }
        });
        timer_.start(10);
    }
    QStringList closed() const { return closed_; }
private:
    QTimer timer_;
    QStringList closed_;
};

bool opened(const Closer& closer, const QString& name)
{
    for (const QString& c : closer.closed())
        if (class_name(c) == name) return true;
    for (QWidget* w : QApplication::allWidgets()) {
        if (class_name(QString::fromLatin1(w->metaObject()->className())) != name || !w->isVisible()) continue;
        look_at(w);   // a child of the window it works in (the docked list, the dues statistics) fits too
        w->close();
        return true;
    }
    return false;
}

// Whether what `opens` names came up: a window class, "message:"/"question:" (with the text, or
// any when empty), "file dialog", "preview" or "silent" (nothing shown, the connection still open).
// Empty when it did, else what came up instead.
QString check_opened(const QString& opens, const ui::TestHarness& h, const Closer& closer)
{
    const QString seen = QStringLiteral(" windows: ") + closer.closed().join(u',') + QStringLiteral(" messages: ") +
                         h.message_texts().join(u'|');
    bool ok = false;
    if (opens == u"silent") {
        ok = h.messages.isEmpty() && h.file_dialogs.isEmpty() && h.previews == 0 && app().shared_connection->is_open();
    } else if (opens == u"file dialog") {
        ok = !h.file_dialogs.isEmpty();
    } else if (opens == u"preview") {
        ok = h.previews > 0;
    } else if (opens.startsWith(u"message:") || opens.startsWith(u"question:")) {
        const ui::Buttons kind = opens.startsWith(u"message:") ? ui::Buttons::Ok : ui::Buttons::OkCancel;
        const QString text = opens.mid(opens.indexOf(u':') + 1);
        ok = !h.messages.isEmpty() && h.messages.first().buttons == kind && (text.isEmpty() || h.messages.first().text == text);
    } else {
        ok = opened(closer, opens);
    }
    const QStringList big = std::exchange(oversized(), QStringList());
    if (!ok) return opens + QStringLiteral(" expected;") + seen;
    return big.isEmpty() ? QString() : QStringLiteral("larger than the work area: ") + big.join(QStringLiteral(", "));
}

// Questions are answered with Cancel, so that no command of the walk changes anything.
void answer_cancel(ui::TestHarness& h)
{
    h.on_message = [](const ui::ShownMessage&) { return ui::Answer::Cancel; };
}

void settle()
{
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

const QString kAdminOnly = QStringLiteral("只有admin用户可操作此项，请以admin身份重新登录系统！");

// The warnings logged while the registration ran (a name registered twice is one).
QStringList& registration_warnings()
{
    static QStringList warnings;
    return warnings;
}

}  // namespace

class EntriesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
            if (type == QtWarningMsg) registration_warnings() << m;
        });
        register_all_windows();
        qInstallMessageHandler(previous);
    }

    // Every name that a layer runs (the shell's entries, the member list's launchers) is filled
    // by the registration, and none is filled twice.
    void every_action_run_is_registered() {
        QCOMPARE(registration_warnings(), QStringList());
        const QRegularExpression run(QStringLiteral("run_action\\(\\s*QStringLiteral\\(\"(\\w+)\"\\)"));
        QStringList names;
        for (const char* folder : {"core", "forms", "register", "recordbook", "dues", "books1", "books2", "orglife",
                                   "finance", "exchange", "app"}) {
            QDirIterator it(qEnvironmentVariable("MD_SOURCE_DIR") + u'/' + QLatin1String(folder), {QStringLiteral("*.cpp")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                QVERIFY(f.open(QIODevice::ReadOnly));
                for (const auto& m : run.globalMatch(QString::fromUtf8(f.readAll()))) names << m.captured(1);
            }
        }
        // The member list's launch table names its actions as data.
        for (const list_actions::Launcher& l : list_actions::launchers())
            for (const char* a : {l.action, l.batch_action})
                if (*a) names << QLatin1String(a);
        for (const char* used : {"open_member_list", "open_finance_ledger", "open_dues_payment", "open_aid_batch",
                                 "open_excel_new_records_import"})
            QVERIFY2(names.contains(QLatin1String(used)), used);
        names.removeDuplicates();
        for (const QString& n : std::as_const(names)) QVERIFY2(actions::has_action(n), qPrintable(n));
    }

    // What each entry of the shell opens for admin, and what a user without rights is told
    // (empty: the entry is open to every user and opens the same).
    void shell_entries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("opens");      // a window class, "message:"/"question:" (with the text), "file dialog" or "silent"
        QTest::addColumn<QString>("refusal");
        auto row = [](const char* entry, const char* opens, const QString& refusal = {}) {
            QTest::newRow(entry) << QString::fromUtf8(entry) << QString::fromUtf8(opens) << refusal;
        };
        row("数据备份", "file dialog", QStringLiteral("你不具备数据备份的权限，请联系管理员授权！"));
        row("数据导入恢复", "DatabaseImportWindow", QStringLiteral("你不具备系统设置的权限，请联系管理员授权！"));
        row("从EXCEL导入数据", "ExcelCellImportWindow", QStringLiteral("你不具备党员信息导入的权限，请联系管理员授权！"));
        row("系统初始化", "question:", QStringLiteral("你不具备系统初始化的权限，请联系管理员授权！"));
        row("登录密码修改", "PasswordChangeWindow");
        row("重新连接数据库", "message:数据库重新连接成功！");
        row("压缩数据库", "silent");   // compaction says nothing when it worked
        row("退出系统", "question:确定要退出系统吗？");
        row("用户管理", "UserManagementWindow", kAdminOnly);
        row("用户单位设置", "UnitSettingsWindow", kAdminOnly);
        row("组织机构管理", "OrgStructureWindow");
        row("档案所在选项设置", "DossierLocationOptionsWindow");
        row("状态栏设置", "StatusBarTextWindow");
        row("票据模式类型设置", "ReceiptModeWindow");
        row("票据基础信息设置", "ReceiptBaseInfoWindow");
        row("党费复核流程设置", "DuesReviewSettingWindow");
        row("党员当前身份设置", "MemberIdentityOptionsWindow");
        row("党员类别设置", "MemberCategoryOptionsWindow");
        row("财务管理", "FinanceLedgerWindow", QStringLiteral("你不具党建财务管理权，请联系管理员授权！"));
        row("文档管理", "DocumentListWindow");
        row("专题教育管理", "ThematicEducationListWindow");
        row("日程管理", "ScheduleWindow");
        row("活动管理", "OtherActivityListWindow");
        row("关于软件", "AboutWindow");
        row("帮助文档", "HelpWindow");
        row("图形按钮1", "MemberListWindow", QStringLiteral("你不具备党员信息管理权，请联系管理员授权！"));
        row("图形按钮2", "DuesStatisticsWindow", QStringLiteral("你不具备收费管理权，请联系管理员授权！"));
        row("图形按钮3", "FinanceLedgerWindow", QStringLiteral("你不具党建财务管理权，请联系管理员授权！"));
        row("图形按钮4", "OrgLifeWindow");
    }
    void shell_entries() {
        QFETCH(QString, entry);
        QFETCH(QString, opens);
        QFETCH(QString, refusal);
        test::ProgramDatabase db(QStringLiteral("sqlite"));
        QVERIFY2(db.ok(), qPrintable(db.error()));
        auto trigger = [&](MainShellWindow& shell) {
            if (auto* b = shell.findChild<QAbstractButton*>(entry)) b->click();
            else {
                QAction* a = shell.findChild<QAction*>(entry);
                QVERIFY2(a, qPrintable(entry));
                a->trigger();
            }
            settle();
        };
        for (const bool admin : {true, false}) {
            test::log_in_as(admin ? QStringLiteral("admin") : QStringLiteral("张三"));
            MainShellWindow shell;
            shell.show();
            look_at(&shell);
            ui::TestHarness h;
            answer_cancel(h);
            Closer closer;
            trigger(shell);
            const bool refused = !admin && !refusal.isEmpty();
            if (refused) {
                QVERIFY2(h.message_texts().value(0) == refusal, qPrintable(entry + u' ' + h.message_texts().join(u'|')));
                continue;
            }
            const QString failure = check_opened(opens, h, closer);
            QVERIFY2(failure.isEmpty(), qPrintable(entry + u' ' + failure));
        }
    }

    // The windows that open from inside other windows fit the work area too.
    void inner_windows_fit_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"MeetingEditWindow", "EducationActivityEditWindow", "OtherActivityEditWindow",
                              "ThematicEducationEditWindow", "DocumentEditWindow", "ScheduleEntryEditWindow",
                              "OrgUnitEditWindow", "PhotoViewerWindow", "ActivityPhotoWindow", "DuesChartWindow",
                              "FinanceStatisticsWindow"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void inner_windows_fit() {
        QFETCH(QString, window);
        test::ProgramDatabase db(QStringLiteral("sqlite"));
        QVERIFY2(db.ok(), qPrintable(db.error()));
        test::log_in_as(QStringLiteral("admin"));
        ui::TestHarness h;
        const std::map<QString, std::function<QWidget*()>> make{
            {QStringLiteral("MeetingEditWindow"), [] { return new orglife::MeetingEditWindow(1, QString(), QString()); }},
            {QStringLiteral("EducationActivityEditWindow"), [] { return new orglife::EducationActivityEditWindow(1, QString(), QStringLiteral("党课")); }},
            {QStringLiteral("OtherActivityEditWindow"), [] { return new orglife::OtherActivityEditWindow(1, QString()); }},
            {QStringLiteral("ThematicEducationEditWindow"), [] { return new orglife::ThematicEducationEditWindow(1, QString()); }},
            {QStringLiteral("DocumentEditWindow"), [] { return new orglife::DocumentEditWindow(1, QString()); }},
            {QStringLiteral("ScheduleEntryEditWindow"), [] { return new orglife::ScheduleEntryEditWindow(1, QStringLiteral("2026-1-5"), QString()); }},
            {QStringLiteral("OrgUnitEditWindow"), [] { return new OrgUnitEditWindow(); }},
            {QStringLiteral("PhotoViewerWindow"), [] { return new orglife::PhotoViewerWindow(QByteArray()); }},
            {QStringLiteral("ActivityPhotoWindow"), [] { return new orglife::ActivityPhotoWindow(QString()); }},
            {QStringLiteral("DuesChartWindow"), [] { return new DuesChartWindow(); }},
            {QStringLiteral("FinanceStatisticsWindow"), [] { return new finance::FinanceStatisticsWindow(); }},
        };
        std::unique_ptr<QWidget> w(make.at(window)());
        w->show();
        settle();
        look_at(w.get());
        QCOMPARE(std::exchange(oversized(), QStringList()), QStringList());
    }

    // Every entry of the member list (button, menu item, double click) opens its window or asks
    // its question for admin: the single-member entries on the current member, the batch windows
    // on two ticked members (after the confirmation). What `single` and `batch` name is read as in
    // check_opened; a question is answered with Cancel, so that nothing is deleted.
    void member_list_launchers_data() {
        QTest::addColumn<QString>("button");   // a button's or a menu item's name, or "双击" (the grid)
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("batch");   // empty: the same window whatever is ticked
        QTest::addColumn<bool>("deceased");   // the current member is registered as deceased
        auto row = [](const char* button, const char* single, const char* batch = "", bool deceased = false) {
            QTest::newRow(button) << QString::fromUtf8(button) << QString::fromUtf8(single) << QString::fromUtf8(batch)
                                  << deceased;
        };
        row("超级按钮_新增人员", "MemberEditWindow");
        row("超级按钮_修改人员", "MemberEditWindow");
        row("超级按钮_亡故登记", "DeathRegistrationWindow");
        row("超级按钮_奖惩记录", "RewardPenaltyRecordWindow", "RewardPenaltyBatchWindow");
        row("超级按钮_考评记录", "AppraisalRecordWindow", "AppraisalBatchWindow");
        row("超级按钮_帮扶记录", "AidRecordWindow", "AidBatchWindow");
        row("超级按钮_培训记录", "TrainingRecordWindow", "TrainingBatchWindow");
        row("超级按钮_被谈话记录", "InterviewRecordWindow", "InterviewBatchWindow");
        row("超级按钮_考察记录", "InspectionRecordWindow", "InspectionBatchWindow");
        row("超级按钮_转出登记", "TransferOutRecordWindow", "TransferOutBatchWindow");
        row("超级按钮_慰问记录", "CondolenceVisitRecordWindow", "CondolenceVisitBatchWindow");
        row("超级按钮_违纪记录", "DisciplineRecordWindow", "DisciplineBatchWindow");
        row("超级按钮_考勤记录", "AttendanceRecordWindow", "AttendanceBatchWindow");
        row("超级按钮_考勤汇总", "AttendanceSummaryWindow");
        row("超级按钮_违纪汇总", "DisciplineSummaryWindow");
        row("超级按钮_奖惩汇总", "RewardPenaltySummaryWindow");
        row("超级按钮_帮扶汇总", "AidSummaryWindow");
        row("超级按钮_慰问汇总", "CondolenceVisitSummaryWindow");
        row("超级按钮_考评汇总", "AppraisalSummaryWindow");
        row("超级按钮_出境管理", "AbroadRecordWindow");
        row("超级按钮_流动管理", "MobilityRecordWindow");
        row("超级按钮_民主评议", "DemocraticAppraisalRecordWindow");
        row("超级按钮_政审管理", "PoliticalReviewRecordWindow");
        row("超级按钮_简历管理", "ResumeRecordWindow");
        row("超级按钮_任职记录", "AppointmentRecordWindow");
        row("超级按钮_当前家庭状况", "FamilyStatusWindow");
        row("超级按钮_社会关系", "SocialRelationRecordWindow");
        row("超级按钮_缴费登记", "DuesPaymentWindow", "DuesBatchPaymentWindow");
        row("超级按钮_缴费历史", "MemberDuesHistoryWindow");
        row("超级按钮_缴费标准", "DuesStandardWindow");
        row("超级按钮_缴费预置", "DuesPresetWindow");
        row("超级按钮_党费统计", "DuesStatisticsWindow");
        row("超级按钮_表单项目配置", "MemberColumnConfigWindow");
        row("超级按钮_批量修改", "message:请至少选择一项！", "BatchFieldChangeWindow");
        row("超级按钮_数据表完整导出", "TableExportWindow");
        row("超级按钮_自定义导出", "CustomExportWindow");
        row("超级按钮_统计分析", "MemberCompositionStatisticsWindow");
        row("超级按钮_重复数据检测", "DuplicateCheckWindow");
        row("超级按钮_打印表单", "CustomDetailReportWindow");
        row("超级按钮_单元格读取从EXCEL导入新记录", "ExcelCellImportWindow");
        row("超级按钮_记录集从EXCEL导入修改", "ExcelUpdateImportWindow");
        row("超级按钮_记录集从EXCEL导入新记录", "ExcelNewRecordsImportWindow");
        row("超级按钮_删除人员", "question:确定要删除当前选择的数据么？");
        row("超级按钮_亡故详情", "DeathDetailsWindow", "", true);
        row("超级按钮_亡故撤销", "question:确定要撤销当前选中人员的亡故登记么？", "", true);
        row("超级按钮_清空党员数据", "question:数据清空后不能恢复，确定要执行此操作？？？");
        row("超级按钮_导出到EXCEL", "file dialog");
        row("超级按钮_导出所选", "file dialog");
        row("超级按钮_打印个人信息", "preview", "question:");
        row("超级按钮_打印信息采集表", "preview", "question:");
        row("超级按钮_打印党员情况表", "preview");
        row("超级按钮_缴费登记1", "DuesPaymentWindow", "DuesBatchPaymentWindow");
        row("超级按钮_缴费历史1", "MemberDuesHistoryWindow");
        row("超级按钮_缴费标准1", "DuesStandardWindow");
        row("超级按钮_缴费预置1", "DuesPresetWindow");
        // 程序 → 党员管理操作
        row("考勤汇总管理", "AttendanceSummaryWindow");
        row("党员奖惩汇总管理", "RewardPenaltySummaryWindow");
        row("党费缴纳标准管理", "DuesStandardWindow");
        row("慰问汇总管理", "CondolenceVisitSummaryWindow");
        row("考评汇总管理", "AppraisalSummaryWindow");
        row("党员当前身份类别管理", "MemberIdentityOptionsWindow");
        row("党员类别选项管理", "MemberCategoryOptionsWindow");
        row("党员档案所在选项管理", "DossierLocationOptionsWindow");
        row("批量修改党员信息字段值", "message:请至少选择一项！", "BatchFieldChangeWindow");
        // The grid's 右键菜单
        row("打印党员证卡", "preview");
        row("删除当前数据", "question:数据删除后不能自动恢复，确定要删除当前选中的数据么？");
        row("清除缴费预置信息", "question:确定要清楚当前所选人员的缴费预置信息么？");
        row("撤销转出", "question:确定要撤销当前选中人员的转出状态么？");
        row("撤销亡故登记", "question:确定要撤销当前选中人员的亡故登记么？", "", true);
        row("查看亡故详情", "DeathDetailsWindow", "", true);
        row("保存当前表单列宽", "message:【成功】表单自定义列宽保存成功！");
        row("载入自定义表单列宽", "silent");
        row("配置表单显示项目", "MemberColumnConfigWindow");
        row("系统操作帮助", "HelpWindow");
        row("双击", "MemberDetailsWindow");
    }
    void member_list_launchers() {
        QFETCH(QString, button);
        QFETCH(QString, single);
        QFETCH(QString, batch);
        QFETCH(bool, deceased);
        test::TestHome home;   // the print templates
        test::SharedDatabase d(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(d.db);
        Connection& c = d.db.conn();
        ReportObject::set_program_connection(&c);   // as the start-up does
        const auto no_report_connection = qScopeGuard([] { ReportObject::set_program_connection(nullptr); });
        for (const char* n : {"M01", "M02"})
            test::must(c.execute(QStringLiteral("insert into 党员信息表 (党员编号, 姓名, 当前身份, 在册状态, 所属党组织) "
                                                "values (?, ?, '正式党员', '在册', '一支部')"),
                                 {QString::fromLatin1(n), QStringLiteral("党员") + QString::fromLatin1(n)}),
                       c);
        // Both members have an open prepayment, so that the payment windows have something to take.
        for (const char* n : {"M01", "M02"})
            test::must(c.execute(QStringLiteral("insert into 党费预交信息表 (党员编号, 起始年月, 截止年月, 缴费月数, 月缴标准, "
                                                "应缴党费, 缴费状态) values (?, '2026-1', '2026-3', 3, 10, 30, '待缴费')"),
                                 {QString::fromLatin1(n)}),
                       c);
        test::log_in_as(QStringLiteral("admin"));
        for (const bool two : {false, true}) {
            if (two && batch.isEmpty()) continue;
            const QString want = two ? batch : single;
            ui::TestHarness h;
            if (want.startsWith(u"question:")) answer_cancel(h);
            Closer closer;
            MemberListWindow w;
            // In the program the list is docked in the shell, whose size the screen bounds; the
            // windows it opens over itself take their size from it.
            w.resize(kWorkArea.width(), kWorkArea.height() - kTitleBar);
            w.show();
            ui::Grid* g = w.member_grid();
            QVERIFY(g->rows() >= 3);
            g->set_cursor(1, 2);
            if (two) {
                g->set_check(1, 0, true);
                g->set_check(2, 0, true);
            }
            if (deceased)
                test::must(c.execute(QStringLiteral("update 党员信息表 set 在册状态='亡故' where 党员编号=?"),
                                     {app().current_member_number}),
                           c);
            if (button == u"双击") {
                QVERIFY(QTest::qWaitForWindowExposed(&w));
                QTableView* t = g->table();
                const QRect cell = t->visualRect(t->model()->index(0, 2));
                QVERIFY2(t->viewport()->rect().contains(cell.center()), qPrintable(QString::number(cell.y())));
                // A person's double click begins with a press the view has seen.
                QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell.center());
            } else if (auto* b = w.findChild<QPushButton*>(button)) {
                b->click();
            } else {
                auto* a = w.findChild<QAction*>(button);
                QVERIFY2(a, qPrintable(button));
                a->trigger();
            }
            settle();
            const QString failure = check_opened(want, h, closer);
            QVERIFY2(failure.isEmpty(), qPrintable(button + u' ' + failure));
        }
    }
};

QTEST_MAIN(EntriesTest)
#include "test_entries.moc"
