// The whole program from its entries: every menu item and picture button of the shell and every
// launcher of the member list opens its window (or runs its command) once its rights test has
// passed, and a user without rights is told why instead. Windows close again at once: the test is
// about which window opens.
#include "app/Registration.h"
#include "core/AppState.h"
#include "core/MainShellWindow.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberListWindow.h"
#include "tests/support/Modal.h"
#include "tests/support/ProgramDatabase.h"
#include "tests/support/SharedDatabase.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace md;
using test::child;

namespace {

// A window of class `name` that opened: a modal one was closed by the closer; a modeless one is
// still shown (and is closed here).
QString class_name(const QString& qualified) { return qualified.section(QStringLiteral("::"), -1); }

// With MD_SCREENSHOT_DIR set, each window that opens is saved there as a picture at most
// 1366 × 768, for a person to look for cut texts and overlapping controls.
void keep_screenshot(QWidget* w)
{
    const QString dir = qEnvironmentVariable("MD_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    if (w->width() > 1366 || w->height() > 768) w->resize(qMin(w->width(), 1366), qMin(w->height(), 768));
    w->grab().save(dir + u'/' + class_name(QString::fromLatin1(w->metaObject()->className())) + QStringLiteral(".png"));
}

// Closes every modal dialog as soon as it shows, keeping its class name (and its picture).
class Closer {
public:
    Closer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal()) {
                    keep_screenshot(d);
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
        keep_screenshot(w->window());
        w->close();
        return true;
    }
    return false;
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

}  // namespace

class EntriesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { register_all_windows(); }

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
            ui::TestHarness h;
            answer_cancel(h);
            Closer closer;
            trigger(shell);
            const bool refused = !admin && !refusal.isEmpty();
            if (refused) {
                QVERIFY2(h.message_texts().value(0) == refusal, qPrintable(entry + u' ' + h.message_texts().join(u'|')));
                continue;
            }
            if (opens == u"silent") {
                QVERIFY2(h.messages.isEmpty() && app().shared_connection->is_open(), qPrintable(h.message_texts().join(u'|')));
            } else if (opens == u"file dialog") {
                QVERIFY2(!h.file_dialogs.isEmpty(), qPrintable(h.message_texts().join(u'|')));
            } else if (opens.startsWith(u"message:") || opens.startsWith(u"question:")) {
                QVERIFY2(!h.messages.isEmpty(), qPrintable(entry));
                const QString text = opens.mid(opens.indexOf(u':') + 1);
                if (!text.isEmpty()) QCOMPARE(h.messages.first().text, text);
            } else {
                QVERIFY2(opened(closer, opens),
                         qPrintable(entry + QStringLiteral(" opened ") + closer.closed().join(u',') + u' ' + h.message_texts().join(u'|')));
            }
        }
    }

    // Every launcher of the member list opens its window for admin: the single-member windows on
    // the current member, the batch windows on two ticked members (after the confirmation).
    void member_list_launchers_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("batch");   // empty: the same window whatever is ticked
        auto row = [](const char* button, const char* single, const char* batch = "") {
            QTest::newRow(button) << QString::fromUtf8(button) << QString::fromUtf8(single) << QString::fromUtf8(batch);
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
    }
    void member_list_launchers() {
        QFETCH(QString, button);
        QFETCH(QString, single);
        QFETCH(QString, batch);
        test::SharedDatabase d(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(d.db);
        Connection& c = d.db.conn();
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
            ui::TestHarness h;
            Closer closer;
            MemberListWindow w;
            w.show();
            ui::Grid* g = w.member_grid();
            QVERIFY(g->rows() >= 3);
            g->set_cursor(1, 2);
            if (two) {
                g->set_check(1, 0, true);
                g->set_check(2, 0, true);
            }
            auto* b = child<QPushButton>(&w, button.toUtf8().constData());
            QVERIFY2(b, qPrintable(button));
            b->click();
            settle();
            const QString want = two ? batch : single;
            if (want.startsWith(u"message:")) {
                QCOMPARE(h.message_texts().value(0), want.mid(8));
                continue;
            }
            QVERIFY2(opened(closer, want), qPrintable(button + QStringLiteral(" opened ") + closer.closed().join(u',') +
                                                      u' ' + h.message_texts().join(u'|')));
        }
    }
};

QTEST_MAIN(EntriesTest)
#include "test_entries.moc"
