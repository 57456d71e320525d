// The system menu's maintenance commands: their rights tests, initialisation, compaction,
// reconnection, exit and help.
// links: md_core md_platform md_test_support
#include "core/AppState.h"
#include "core/BackupProgressWindow.h"
#include "core/DatabaseConnect.h"
#include "core/DatabaseImportWindow.h"
#include "core/DatabaseMaintenance.h"
#include "core/HelpWindow.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Modal.h"
#include "tests/support/ProgramDatabase.h"
#include "tests/support/SampleRows.h"
#include "tests/support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

using namespace md;

namespace {

// The exact text expected in the confirmation box. Both rights() and initialisation() compare it
// character for character with the recorded messages, so a change of wording in the program has to
// be made here too.
const QString kInitialiseQuestion = QStringLiteral(
    "此操作将清空当前数据库中的所有数据，如果当前数据库存在有用数据，请先执行备份。现在请三思，确定要继续执行初始化么？");

// Starts from a fresh LoggedInUser, so no right of an earlier data row survives, then sets the
// name and two rights. The own right is written after the global one, so has_own would win if both
// indexes were the same.
void log_in_as(const QString& user, RightIndex own, bool global, bool has_own) {
    app().user = LoggedInUser{};
    app().user.current_user_name = user;
    app().user.rights[right_global_admin] = global;
    app().user.rights[own] = has_own;
}

}  // namespace

// Each test builds a temporary program database, runs one menu command against it, and then
// compares the messages the ui::TestHarness recorded and the table contents with what it expects.
// Answers and file names are queued in the harness before the command runs, because the command
// asks for them before it returns.
class MaintenanceTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row. A test that
    // does not log in itself therefore runs as admin with neither the global right nor the backup
    // right set.
    void init() {
        init_static_variables();
        app().all_table_names = all_table_names_list();
        log_in_as(QStringLiteral("admin"), right_data_backup, false, false);
    }

    // admin / 全局管理 only / the item's own right / none, for each guarded command.
    void rights_data() {
        // Twelve rows, four users for each of three commands. The user named admin has both flags
        // false, so a row of that name passes on the name alone.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("global");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("refusal");   // empty: the command goes on
        const QString no_backup = QStringLiteral("你不具备数据备份的权限，请联系管理员授权！");
        const QString no_restore = QStringLiteral("你不具备系统设置的权限，请联系管理员授权！");
        const QString no_init = QStringLiteral("你不具备系统初始化的权限，请联系管理员授权！");
        QTest::newRow("backup admin") << "backup" << "admin" << false << false << QString();
        // The global right does not stand in for the item's own right: this row expects the same
        // refusal as the user without any right.
        QTest::newRow("backup global") << "backup" << "张三" << true << false << no_backup;
        // Holding the backup right gets past the first test and meets a second one on the user
        // name, which has its own message. Restoring behaves the same way below.
        QTest::newRow("backup own") << "backup" << "张三" << false << true
                                    << QStringLiteral("只有系统管理员能备份数据！请以admin身份登录系统！");
        QTest::newRow("backup none") << "backup" << "张三" << false << false << no_backup;
        QTest::newRow("restore admin") << "restore" << "admin" << false << false << QString();
        QTest::newRow("restore global") << "restore" << "张三" << true << false << no_restore;
        QTest::newRow("restore own") << "restore" << "张三" << false << true
                                     << QStringLiteral("只有admin用户可操作此项，请以admin身份重新登录系统！");
        QTest::newRow("restore none") << "restore" << "张三" << false << false << no_restore;
        QTest::newRow("initialise admin") << "initialise" << "admin" << false << false << QString();
        QTest::newRow("initialise global") << "initialise" << "张三" << true << false << no_init;
        // Initialisation has no second test on the name, so its own right is enough for a user
        // other than admin. This is the one row of the table where such a user gets through.
        QTest::newRow("initialise own") << "initialise" << "张三" << false << true << QString();
        QTest::newRow("initialise none") << "initialise" << "张三" << false << false << no_init;
    }
    // Runs one command as one user and stops it at its first dialog, so that a command that is
    // allowed to go on still changes nothing. The same unchanged-data checks at the end can then
    // serve all twelve rows.
    void rights() {
        QFETCH(QString, command);
        QFETCH(QString, user);
        QFETCH(bool, global);
        QFETCH(bool, own);
        QFETCH(QString, refusal);
        test::ProgramDatabase p(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(p);
        QCOMPARE(test::add_sample_rows(p.conn()), QString());
        const auto before = test::snapshot(p.conn(), test::all_schema_tables());
        ui::TestHarness h;
        bool window_shown = false;
        if (command == u"backup") {
            log_in_as(user, right_data_backup, global, own);
            h.queue_file_names({QString()});   // the dialog is cancelled: nothing is written
            back_up_database();
        } else if (command == u"restore") {
            log_in_as(user, right_data_restore, global, own);
            // The handler is registered before the command because the window has to be rejected
            // while restore_database() is still running. window_shown stays false when a refusal
            // comes first.
            test::when_shown<DatabaseImportWindow>([&](DatabaseImportWindow* w) { window_shown = true; w->reject(); });
            restore_database();
        } else {
            log_in_as(user, right_system_initialise, global, own);
            // Cancel answers the confirmation question, so an allowed initialisation ends there
            // with the rows still in place.
            h.queue_answers({ui::Answer::Cancel});
            initialise_system();
        }
        // A refusal must be the one and only message, and it must come before a file dialog or the
        // import window opens.
        if (!refusal.isEmpty()) {
            QCOMPARE(h.message_texts(), QStringList{refusal});
            QVERIFY(h.file_dialogs.isEmpty());
            QVERIFY(!window_shown);
        } else if (command == u"backup") {
            QCOMPARE(h.file_dialogs, QStringList{QStringLiteral("数据备份")});
            QVERIFY(h.messages.isEmpty());
        } else if (command == u"restore") {
            QVERIFY(window_shown);
            QVERIFY(h.messages.isEmpty());
        } else {
            QCOMPARE(h.message_texts(), QStringList{kInitialiseQuestion});
        }
        QCOMPARE(test::snapshot(p.conn(), test::all_schema_tables()), before);
        // The pattern is the fixed beginning of the default backup name. A cancelled file dialog
        // must not make the command fall back to that name in the current folder.
        QCOMPARE(QDir::current().entryList({QStringLiteral("澜舟数据备份*")}, QDir::Files), QStringList());
    }

    void backup_targets() {
        // Month and day are written without leading zeros: 2016-01-05 becomes 2016年1月5日.
        QCOMPARE(default_backup_file_name(QDate(2016, 1, 5)), QStringLiteral("澜舟数据备份2016年1月5日.db"));
        test::ProgramDatabase p(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(p);
        QCOMPARE(test::add_sample_rows(p.conn()), QString());
        ui::TestHarness h;
        // Clears the harness before each run, so that the returned last message belongs to this
        // backup and not to the one before.
        auto back_up = [&](const QString& file) {
            h.clear();
            h.queue_file_names({file});
            back_up_database();
            return h.last_message();
        };
        // The bytes of the live database file are kept before the command is told to write over
        // it. Comparing bytes instead of rows also shows up a file that was rewritten with equal
        // contents.
        const QByteArray in_use = [&] {
            QFile f(local_database_path());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QCOMPARE(back_up(local_database_path()), QStringLiteral("不能备份到程序正在使用的数据库文件，请另选文件名！"));
        QFile f(local_database_path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), in_use);

        // The folder does not exist, so the backup cannot create its file there and must report
        // the failure.
        QCOMPARE(back_up(p.home().file(QStringLiteral("no/such/folder/x.db"))), QStringLiteral("数据备份失败，请确认所选位置可以写入！"));

        // A name without an extension gets ours; an existing file of that name is replaced by
        // the new copy only when the user says so (the dialog asked about the name as typed).
        const QString old_file = p.home().file(QStringLiteral("备份.db"));
        // The older file holds plain text and no database, so one read shows whether it was left
        // alone or replaced.
        QFile old(old_file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file");
        old.close();
        const QString replace_question = QStringLiteral("文件“备份.db”已经存在，要替换它吗？");
        h.clear();
        // The name is typed as 备份 and the question speaks of 备份.db: the extension is added first
        // and the existence test is made on the completed name.
        h.queue_file_names({p.home().file(QStringLiteral("备份"))});
        h.queue_answers({ui::Answer::Cancel});
        back_up_database();
        QCOMPARE(h.message_texts(), QStringList{replace_question});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("an older file"));
        old.close();
        h.clear();
        h.queue_file_names({p.home().file(QStringLiteral("备份"))});
        // No answer is queued for this run, yet the backup is expected to finish, so the harness's
        // own reply to the question counts as consent. initialisation() and exit_confirmation()
        // rely on the same reply.
        back_up_database();
        QCOMPARE(h.message_texts(), (QStringList{replace_question, QStringLiteral("数据备份完成！")}));
        Connection b;
        // The replaced file must open as a real database with the password from the settings. The
        // next check compares its rows table by table with those of the source.
        QVERIFY2(b.open_local_file(old_file, settings::jet_database_password()), qPrintable(b.last_error()));
        QCOMPARE(test::snapshot(b, test::all_schema_tables()), test::snapshot(p.conn(), test::all_schema_tables()));
        // No .part file may stay beside the finished backup. Hidden files are listed as well, so
        // one with a leading dot would be found.
        QCOMPARE(QDir(p.home().path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")), QStringList());
    }

    // 取消 in the progress window, at once or half way through, writes no file and leaves an
    // older one of that name as it was.
    void cancelled_backup_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("at_step");
        for (const QString& b : test::backends()) {
            // The number is the count of timer visits to the visible progress window before 取消 is
            // clicked: 1 cancels on the first visit.
            QTest::newRow(qPrintable(b + " at once")) << b << 1;
            // This row needs the window to be still open at the twentieth visit, since a backup
            // that ends sooner fails the comparison of served with at_step. The sqlite backend
            // gets no such row.
            if (b != u"sqlite") QTest::newRow(qPrintable(b + " half way")) << b << 20;
        }
    }
    void cancelled_backup() {
        QFETCH(QString, backend);
        QFETCH(int, at_step);
        test::ProgramDatabase p(backend);
        MD_REQUIRE_DB(p);
        QCOMPARE(test::add_sample_rows(p.conn()), QString());
        const QString file = p.home().file(QStringLiteral("备份.db"));
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file");
        old.close();
        ui::TestHarness h;
        h.queue_file_names({file});
        int served = 0;
        QTimer user;
        // An interval of 0 makes the timer fire whenever events are processed, so it gets its
        // turns while back_up_database() is still busy with its progress window.
        user.setInterval(0);
        QObject::connect(&user, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* w = qobject_cast<BackupProgressWindow*>(top); w && w->isVisible() && ++served == at_step) {
                    // The timer stops before the click, so that events handled during the click
                    // cannot count another visit.
                    user.stop();
                    w->findChild<QPushButton*>(QStringLiteral("按钮_取消"))->click();
                }
        });
        user.start();
        back_up_database();
        // Shows that the cancel really came at the wanted step. Without it, a backup that never
        // showed its window would be caught only by its message.
        QCOMPARE(served, at_step);
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据备份已取消，未写入备份文件。")});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("an older file"));
        QCOMPARE(QDir(p.home().path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")), QStringList());
    }

    void initialisation_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("failing");
        for (const QString& b : test::backends()) {
            QTest::newRow(qPrintable(b)) << b << false;
            QTest::newRow(qPrintable(b + " failing")) << b << true;
        }
    }
    void initialisation() {
        QFETCH(QString, backend);
        QFETCH(bool, failing);
        test::ProgramDatabase p(backend);
        MD_REQUIRE_DB(p);
        QCOMPARE(test::add_sample_rows(p.conn()), QString());
        // The program's own list of tables to empty drives the test. The three checks below fix
        // its limits: member units are in it, the identity options are not, and no table whose
        // name starts with 首页 is.
        const QStringList emptied = initialised_table_names();
        QVERIFY(emptied.contains(QStringLiteral("用户单位信息")));
        QVERIFY(!emptied.contains(QStringLiteral("党员身份选项表")));
        for (const QString& t : emptied) QVERIFY(!t.startsWith(QStringLiteral("首页")));
        // A table late in the list, so that a failure comes after other tables were emptied.
        if (failing)
            QVERIFY2(test::add_failing_trigger(p.conn(), emptied.last(), QStringLiteral("DELETE")), qPrintable(p.conn().last_error()));
        // Taken after the sample rows and the trigger are in place, so it is the state that a
        // failed run has to restore in full.
        const auto before = test::snapshot(p.conn(), test::all_schema_tables());

        ui::TestHarness h;
        initialise_system();
        QVERIFY(p.conn().is_open());
        if (failing) {
            QCOMPARE(h.message_texts(),
                     QStringList({kInitialiseQuestion, QStringLiteral("系统初始化失败，数据库中的数据未作任何改动！")}));
            // The tables emptied before the trigger fired must have their rows back, so the
            // deletions have to stand or fall together.
            QCOMPARE(test::snapshot(p.conn(), test::all_schema_tables()), before);
            return;
        }
        QCOMPARE(h.message_texts(), QStringList({kInitialiseQuestion, QStringLiteral("系统初始化完成！")}));
        // Walks the whole schema and not just the emptied list: a table outside the list must keep
        // its rows exactly, which catches an initialisation that deletes too much.
        for (const QString& t : test::all_schema_tables()) {
            if (emptied.contains(t)) QCOMPARE(test::row_count(p.conn(), t), 0);
            else QCOMPARE(test::table_rows(p.conn(), t), before.value(t));
        }
    }

    void compaction_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("local file") << "local";
        QTest::newRow("compaction fails") << "failing";
        QTest::newRow("server") << "server";
    }
    void compaction() {
        QFETCH(QString, kind);
        test::ProgramDatabase p(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(p);
        const SchemaTable* org = Schema::instance().table(QStringLiteral("组织机构信息表"));
        QCOMPARE(test::add_sample_rows(p.conn(), *org, 1, 300), QString());
        QCOMPARE(test::add_sample_rows(p.conn()), QString());
        // Deleting the even IDs leaves free pages inside the file. SQLite normally keeps such
        // pages in the file, which gives the compaction something to hand back.
        QVERIFY(p.conn().execute(QStringLiteral("DELETE FROM 组织机构信息表 WHERE ID % 2 = 0")));
        const auto before = test::snapshot(p.conn(), test::all_schema_tables());
        const QString tmp = p.home().file(QStringLiteral("data/tmp.db"));
        // A folder is created under the very name of the temporary file, so a file of that name
        // cannot be opened for writing.
        if (kind == u"failing") QVERIFY(QDir().mkpath(tmp));   // the copy cannot be written
        // Only the flag changes; the connection is still the local sqlite file. The command must
        // choose by the flag and leave that file alone.
        if (kind == u"server") app().db.is_sql_server = true;
        // Measured after the deletion, so a smaller size later can be put down to the compaction.
        const qint64 size = QFileInfo(local_database_path()).size();

        ui::TestHarness h;
        compact_local_database();
        if (kind == u"local") {
            QVERIFY(h.messages.isEmpty());
            QVERIFY(!QFileInfo::exists(tmp));
            QVERIFY(QFileInfo(local_database_path()).size() < size);
        } else if (kind == u"failing") {
            QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据库压缩失败，数据库文件未作改动！")});
        } else {
            QCOMPARE(h.message_texts(), QStringList{QStringLiteral("当前使用的是SQL数据库，由数据库服务器管理存储，无需压缩。")});
        }
        // These checks hold for all three kinds: whether the file was compacted, could not be, or
        // was not touched, the program keeps an open connection and the same rows.
        QVERIFY(p.conn().is_open());
        QCOMPARE(test::snapshot(p.conn(), test::all_schema_tables()), before);
        // The connection still writes after a compaction.
        QCOMPARE(test::add_sample_rows(p.conn(), *org, 9, 1), QString());
    }

    void reconnection() {
        test::ProgramDatabase p(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(p);
        ui::TestHarness h;
        reconnect_database();
        QCOMPARE(h.last_message(), QStringLiteral("数据库重新连接成功！"));
        QVERIFY(p.conn().is_open());
        // A query on a real table shows that the new connection reaches the program's data and is
        // not merely marked as open.
        QVERIFY(p.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM 管理员信息表")).isValid());

        // The address now points into a folder that does not exist. The failed attempt must leave
        // the connection closed, with no return to the earlier database, and must not create a
        // file at the new address.
        app().db.database_address = p.home().file(QStringLiteral("nowhere/dy.db"));
        reconnect_database();
        QCOMPARE(h.last_message(), QStringLiteral("数据库重新连接失败！"));
        QVERIFY(!p.conn().is_open());
        QVERIFY(!QFileInfo::exists(app().db.database_address));
    }

    void exit_confirmation() {
        ui::TestHarness h;
        // Cancel must leave the exit flag unset. The second call has no queued answer, is taken as
        // agreed and sets it.
        h.queue_answers({ui::Answer::Cancel});
        confirm_exit();
        QCOMPARE(h.last_message(), QStringLiteral("确定要退出系统吗？"));
        QVERIFY(!exit_requested());
        confirm_exit();
        QVERIFY(exit_requested());
        init_static_variables();
    }

    void help() {
        test::TestHome home;
        ui::TestHarness h;
        open_help_file();
        QVERIFY(h.messages.isEmpty());
        HelpWindow* w = nullptr;
        // open_help_file() hands back no window here, so the visible one is looked up among the
        // top-level widgets.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* hw = qobject_cast<HelpWindow*>(top); hw && hw->isVisible()) w = hw;
        QVERIFY(w);
        QVERIFY(w->loaded());
        QVERIFY(w->browser()->toPlainText().contains(QStringLiteral("数据备份")));
        QCOMPARE(HelpWindow::show_help(), w);   // one help window, raised again
        w->close();

        QVERIFY(QFile::remove(home.file(QStringLiteral("help/intro.html"))));
        // Built directly and not through show_help(), so that this window has to load the contents
        // page afresh after the file was removed.
        HelpWindow missing;
        QVERIFY(!missing.loaded());
    }
    // Every link between the help pages opens a file of help/, every page is reached from the
    // contents page, and a followed link shows its page in the help window itself.
    void help_pages() {
        // Walks the pages breadth first from intro.html. Each link is checked when it is found,
        // and a page that has not been met before joins the queue.
        test::TestHome home;
        const QDir dir(home.file(QStringLiteral("help")));
        // The closing slash matters for the prefix test below: without it, a file in a
        // neighbouring folder such as help2 would pass as lying inside help.
        const QString root = dir.canonicalPath() + QLatin1Char('/');
        const QStringList pages = dir.entryList({QStringLiteral("*.html")}, QDir::Files);
        const QString intro = QStringLiteral("intro.html");
        QVERIFY(pages.contains(intro));
        QVERIFY(pages.size() > 1);

        // Captures the text between the double quotes of an href, with any spacing around the
        // equals sign and in upper or lower case.
        static const QRegularExpression href(QStringLiteral("href\\s*=\\s*\"([^\"]*)\""),
                                             QRegularExpression::CaseInsensitiveOption);
        // A page is marked as reached when it is queued, not when it is read, so pages that link
        // to each other are read once and the loop ends.
        QSet<QString> reached{intro};
        QStringList queue{intro};
        while (!queue.isEmpty()) {
            const QString page = queue.takeFirst();
            QFile f(dir.filePath(page));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(page));
            const QString html = QString::fromUtf8(f.readAll());
            for (auto it = href.globalMatch(html); it.hasNext();) {
                const QString link = it.next().captured(1);
                const QString where = page + QStringLiteral(": ") + link;
                const QUrl url(link);
                // A link such as //host/page has no scheme and so counts as relative, which is why
                // the host must be empty too.
                QVERIFY2(url.isValid() && url.isRelative() && url.host().isEmpty(), qPrintable(where));
                // A link made of a fragment alone, such as #top, has an empty path and means the
                // page it stands on.
                const QString target = url.path().isEmpty() ? page : url.path();
                // canonicalFilePath() resolves .. and symbolic links and gives an empty string for
                // a file that does not exist, so one test covers both a broken link and one that
                // leaves the folder.
                const QString file = QFileInfo(dir.filePath(target)).canonicalFilePath();
                QVERIFY2(!file.isEmpty() && file.startsWith(root), qPrintable(where));
                // A fragment needs an anchor in the target page, written as either name or id with
                // double quotes.
                if (url.hasFragment()) {
                    QFile t(file);
                    QVERIFY(t.open(QIODevice::ReadOnly));
                    const QString text = QString::fromUtf8(t.readAll());
                    const QString frag = url.fragment();
                    QVERIFY2(text.contains(QStringLiteral("name=\"%1\"").arg(frag)) ||
                                 text.contains(QStringLiteral("id=\"%1\"").arg(frag)),
                             qPrintable(where));
                }
                const QString name = file.mid(root.size());
                // Other targets, pictures for example, are checked for existence above but are not
                // read for links.
                if (name.endsWith(QStringLiteral(".html")) && !reached.contains(name)) {
                    reached.insert(name);
                    queue << name;
                }
            }
            // The pages speak of this platform's files and server only.
            for (const char* foreign : {".mdb", ".MDB", "SQL Server", "SQL2008", "WIN7", "Excel"})
                QVERIFY2(!html.contains(QString::fromUtf8(foreign)), qPrintable(page + QStringLiteral(": ") + foreign));
        }
        // The reverse check: a page that lies in the folder but was never reached would be
        // invisible to the reader.
        for (const QString& p : pages) QVERIFY2(reached.contains(p), qPrintable(p + QStringLiteral(" is linked from no page")));

        HelpWindow w;
        QVERIFY(w.loaded());
        w.browser()->setSource(QUrl(QStringLiteral("dues.html")));
        // The address shows that the browser moved to the page, and the text check after it shows
        // that the page was really loaded.
        QCOMPARE(w.browser()->source().fileName(), QStringLiteral("dues.html"));
        QVERIFY(w.browser()->toPlainText().contains(QStringLiteral("打印收据")));
        w.browser()->setSource(QUrl(intro));
        QVERIFY(w.browser()->toPlainText().contains(QStringLiteral("数据备份")));
    }
};

QTEST_MAIN(MaintenanceTest)
#include "test_maintenance.moc"
