// Start-up loaders, the connection kinds, the rights rule and the creation script's splitting.
#include "core/AppState.h"
#include "core/DatabaseConnect.h"
#include "core/DatabaseConnectionWindow.h"
#include "core/Rights.h"
#include "core/Startup.h"
#include "platform/ini/Ini.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace md;

// Checks how start-up turns user rights, ini files and database rows into the state the program
// runs on. The loaders return their results through app().startup and read the database through
// app().shared_recordset, so a test lends its own recordset, runs the loader and takes the pointer
// back. There is no init() here: each test prepares the part of app() it depends on. Tests on
// files work in a temporary home, and database tests run once for each backend row.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void kind_text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::newRow("sql") << QStringLiteral("SQL数据库【兼容单机和联网】") << int(ConnectionKind::SqlServer);
        QTest::newRow("local") << QStringLiteral("本地MDB数据库【单机】") << int(ConnectionKind::Local);
        // Two exact texts are recognised and everything else means Network. A trailing blank or
        // mdb in small letters is enough to miss, so the texts offered to the user and those
        // compared must stay identical to the character.
        QTest::newRow("empty") << QString() << int(ConnectionKind::Network);
        QTest::newRow("near sql") << QStringLiteral("SQL数据库【兼容单机和联网】 ") << int(ConnectionKind::Network);
        QTest::newRow("near local") << QStringLiteral("本地mdb数据库【单机】") << int(ConnectionKind::Network);
    }
    void kind_text() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QCOMPARE(int(connection_kind(text)), kind);
    }

    void rights_rule_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("global");
        QTest::addColumn<bool>("own");
        // The last three columns are the answers of the three variants. Standard accepts admin,
        // the own right or the global right; WithoutGlobal accepts admin or the own right;
        // AdminOnly looks at the name alone.
        QTest::addColumn<bool>("standard");
        QTest::addColumn<bool>("without_global");
        QTest::addColumn<bool>("admin_only");
        QTest::newRow("admin") << "admin" << false << false << true << true << true;
        QTest::newRow("own right") << "张三" << false << true << true << true << false;
        QTest::newRow("global only") << "张三" << true << false << true << false << false;
        QTest::newRow("none") << "张三" << false << false << false << false << false;
        // The name is compared with its case: "Admin" without rights is refused by all three
        // variants.
        QTest::newRow("Admin is a user") << "Admin" << false << false << false << false << false;
    }
    void rights_rule() {
        QFETCH(QString, user);
        QFETCH(bool, global);
        QFETCH(bool, own);
        LoggedInUser u;
        u.current_user_name = user;
        u.rights[right_global_admin] = global;
        // The tested right and the global one are set apart from each other, so the "global only"
        // row can show where Standard and WithoutGlobal differ.
        u.rights[right_member_export] = own;
        QTEST(rights_allow(u, right_member_export, RightsVariant::Standard), "standard");
        QTEST(rights_allow(u, right_member_export, RightsVariant::WithoutGlobal), "without_global");
        QTEST(rights_allow(u, right_member_export, RightsVariant::AdminOnly), "admin_only");
    }
    // An empty MEMBERDESK_HOME gets the build's default files, so the first start offers the
    // local file; defaults that lack files are named to the user.
    void empty_run_directory_data() {
        QTest::addColumn<bool>("defaults_complete");
        QTest::newRow("complete defaults") << true;
        QTest::newRow("no defaults") << false;
    }
    void empty_run_directory() {
        QFETCH(bool, defaults_complete);
        // Two empty folders: the first becomes the run directory, the second plays a program
        // folder that has no default files to copy.
        QTemporaryDir home, nothing;
        // Kept so the variable can be put back at the end. A null value means it was not set
        // before, which is why the last line chooses between unsetting and restoring.
        const QByteArray old = qgetenv("MEMBERDESK_HOME");
        qputenv("MEMBERDESK_HOME", QFile::encodeName(home.path()));
        ui::TestHarness h;
        // The complete row takes its source folder from MD_RUN_TEMPLATE, so the test environment
        // has to point that variable at a full set of default files.
        const bool complete =
            prepare_run_directory(defaults_complete ? qEnvironmentVariable("MD_RUN_TEMPLATE") : nothing.path());
        QCOMPARE(complete, defaults_complete);
        if (defaults_complete) {
            QVERIFY(h.messages.isEmpty());
            // One file from each copied folder and the database file stand for the whole set, with
            // both ini files checked by name.
            for (const char* f : {"ini/sys.ini", "ini/security.ini", "report/grxxb.json", "help/intro.html", "sqldb.db"})
                QVERIFY2(QFile::exists(home.filePath(QLatin1String(f))), f);
            // Built only after the files are in place, since its first choice is expected to
            // follow from the new run directory: the local file is preselected.
            DatabaseConnectionWindow w;
            QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("组合框_数据库连接方式"))->currentText(), kKindLocal);
        } else {
            // One message names all that is missing, one item a line, with folders marked by a
            // trailing slash. The path is compared in its cleaned form.
            QCOMPARE(h.message_texts(),
                     QStringList{QStringLiteral("运行目录 ") + QDir::cleanPath(home.path()) +
                                 QStringLiteral(" 中缺少以下文件，程序所在的文件夹中也没有：\nini/\nreport/\nhelp/\nsqldb.db\n"
                                                "excel导入说明.txt\n帮助、打印、创建服务器数据库等功能将不能正常使用，请重新安装程序。")});
        }
        if (old.isNull()) qunsetenv("MEMBERDESK_HOME"); else qputenv("MEMBERDESK_HOME", old);
    }

    void rights_messages() {
        ui::TestHarness h;
        // Starts from a new user so that rights set by an earlier test do not let the call
        // through.
        app().user = LoggedInUser{};
        app().user.current_user_name = QStringLiteral("张三");
        // rights_test() takes the user from app() and builds the refusal from the action text it
        // is given; admin_only_test() has one fixed message.
        QVERIFY(!rights_test(right_member_export, QStringLiteral("导出党员")));
        QCOMPARE(h.last_message(), QStringLiteral("你不具备导出党员的权限，请联系管理员授权！"));
        QVERIFY(!admin_only_test());
        QCOMPARE(h.last_message(), QStringLiteral("只有admin用户可操作此项，请以admin身份重新登录系统！"));
        app().user.current_user_name = QStringLiteral("admin");
        QVERIFY(rights_test(right_member_export, QStringLiteral("导出党员")));
        // Still the two refusals: the successful test for admin adds no message.
        QCOMPARE(h.messages.size(), 2);
    }

    // GO separates batches only when it stands alone on its line, blanks and a carriage return
    // aside. GOAL and the quoted 'GO' stay inside their statements, and the two GO lines in a row
    // leave no empty piece between them.
    void script_split() {
        const QStringList pieces = DatabaseConnectionWindow::split_script(
            QStringLiteral("CREATE TABLE a (GOAL text);\nGO\n  GO  \r\nINSERT INTO a VALUES ('GO');\nGO\n"));
        QCOMPARE(pieces, QStringList({QStringLiteral("CREATE TABLE a (GOAL text);"),
                                      QStringLiteral("INSERT INTO a VALUES ('GO');")}));
        // An empty script gives an empty list, not a list with one empty statement.
        QVERIFY(DatabaseConnectionWindow::split_script(QString()).isEmpty());
    }

    void reminders_data() { test::add_backend_rows(); }
    void reminders() {
        test::TestDatabase db(test::current_backend());
        MD_REQUIRE_DB(db);
        Recordset rs(&db.conn());
        // The recordset is a local lent to app(), so the pointer is set back to null before the
        // test ends and the object goes away.
        app().shared_recordset = &rs;
        // The rows go in out of order. Sorting the times as text would put "14:00" before "9:00",
        // which the expected list rules out.
        const QVariantList rows[] = {
            {"2016013102", "2016-1-31", "14:00", "15:00", "second"},
            {"2016013101", "2016-1-31", "9:00", "10:00", "first"},
            {"2016020101", "2016-2-1", "8:00", "9:00", "next month"},
            {"2016013103", "2016-01-31", "8:00", "9:00", "padded"},
        };
        for (const QVariantList& r : rows)
            QVERIFY(db.conn().execute(QStringLiteral("insert into 日程表 (编号,日期,起始时间,截止时间,日程内容) values (?,?,?,?,?)"), r));
        // Loads the given day and the next one. 31 January is chosen so that the next day falls
        // into another month; the number in brackets starts at 1 again there.
        load_schedule_reminders(QDate(2016, 1, 31));
        QCOMPARE(app().startup.schedule_reminders,
                 QStringList({QStringLiteral("2016-1-31 9:00至10:00(1)：first"),
                              QStringLiteral("2016-1-31 14:00至15:00(2)：second"),
                              QStringLiteral("2016-2-1 8:00至9:00(1)：next month")}));
        load_schedule_reminders(QDate(2016, 3, 1));
        // A day without entries must empty the list, so reminders of an earlier load do not stay
        // on the status bar.
        QVERIFY(app().startup.schedule_reminders.isEmpty());
        app().shared_recordset = nullptr;
    }

    void print_settings_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("signs");
        // Both rows write the same three sign flags as 1. In mode 2 they have to come out false
        // all the same, so the mode must be known before the flags are taken over.
        QTest::newRow("mode 2 ignores autosign") << 2 << false;
        QTest::newRow("mode 3 reads autosign") << 3 << true;
    }
    void print_settings() {
        QFETCH(int, mode);
        QFETCH(bool, signs);
        test::TestHome home;
        const QString f = home.file(QStringLiteral("ini/sysdata.ini"));
        ini::write(f, QStringLiteral("printmode"), QStringLiteral("modevalue"), QString::number(mode));
        ini::write(f, QStringLiteral("previewmode"), QStringLiteral("isview"), QStringLiteral("1"));
        for (const char* k : {"cg", "jz", "sj"}) ini::write(f, QStringLiteral("autosign"), QString::fromLatin1(k), QStringLiteral("1"));
        ini::write(f, QStringLiteral("fuhe"), QStringLiteral("isfuhe"), QStringLiteral("1"));
        // Cleared first, because flags left true by an earlier row would hide a loader that does
        // not set them.
        app().startup = StartupSettings{};
        load_print_settings();
        load_dues_review_setting();
        QCOMPARE(app().startup.print_mode, mode);
        QVERIFY(app().startup.print_preview);
        QCOMPARE(app().startup.auto_sign_cg, signs);
        QCOMPARE(app().startup.auto_sign_jz, signs);
        QCOMPARE(app().startup.auto_sign_sj, signs);
        QVERIFY(app().startup.dues_review_enabled);
    }
    void print_settings_missing_file() {
        test::TestHome home;
        // Removes the file in case the test home brings one along. The loaders then have to leave
        // mode 0 and switch preview and review off.
        QFile::remove(home.file(QStringLiteral("ini/sysdata.ini")));
        app().startup = StartupSettings{};
        load_print_settings();
        load_dues_review_setting();
        QCOMPARE(app().startup.print_mode, 0);
        QVERIFY(!app().startup.print_preview);
        QVERIFY(!app().startup.dues_review_enabled);
    }

    void seal_picture_data() { test::add_backend_rows(); }
    void seal_picture() {
        test::TestHome home;
        test::TestDatabase db(test::current_backend());
        MD_REQUIRE_DB(db);
        Recordset rs(&db.conn());
        app().shared_recordset = &rs;
        // The update has no where clause and relies on the table already holding a row; on an
        // empty table it would change nothing. The stored path uses backslashes and starts at the
        // run directory.
        QVERIFY(db.conn().execute(QStringLiteral("update 用户单位信息 set 单位名称=?, 公章图片=?, 公章路径=?"),
                                  {QStringLiteral("第一支部"), QByteArray("NEWSEAL"), QStringLiteral("\\image\\dwgz.png")}));
        const QString seal = home.file(QStringLiteral("image/dwgz.png"));
        // The image folder need not exist yet, and opening a file for writing does not create its
        // folder.
        QDir().mkpath(QFileInfo(seal).absolutePath());
        { QFile f(seal); QVERIFY(f.open(QIODevice::WriteOnly)); f.write("OLDSEAL"); }
        // The file on disk differs from the stored bytes on purpose: reading OLDSEAL afterwards
        // proves that an existing picture is used and not overwritten.
        load_receipt_and_unit_settings();
        QCOMPARE(app().startup.user_unit_name, QStringLiteral("第一支部"));
        // Canonical paths are compared so that a different spelling of the same file does not
        // matter. The file must exist for this, as the canonical path of a missing file is empty.
        QCOMPARE(QFileInfo(app().startup.stamp_picture_path).canonicalFilePath(), QFileInfo(seal).canonicalFilePath());
        { QFile f(seal); QVERIFY(f.open(QIODevice::ReadOnly)); QCOMPARE(f.readAll(), QByteArray("OLDSEAL")); }

        // A missing file is written from the stored bytes.
        QFile::remove(seal);
        load_receipt_and_unit_settings();
        { QFile f(seal); QVERIFY(f.open(QIODevice::ReadOnly)); QCOMPARE(f.readAll(), QByteArray("NEWSEAL")); }

        // A stored path that leaves image/ is not followed.
        QVERIFY(db.conn().execute(QStringLiteral("update 用户单位信息 set 公章路径=?"), {QStringLiteral("\\image\\..\\..\\evil.png")}));
        // From image/ the stored path climbs two levels and ends beside the home, which is where
        // the last check looks. The loads before had filled stamp_picture_path, so it has to be
        // cleared here and not merely left alone.
        load_receipt_and_unit_settings();
        QVERIFY(app().startup.stamp_picture_path.isEmpty());
        QVERIFY(!QFile::exists(home.file(QStringLiteral("../evil.png"))));
        app().shared_recordset = nullptr;
    }
};

// The run needs a QApplication, which this macro creates, because one of the tests builds a
// connection window.
QTEST_MAIN(StartupTest)
#include "test_startup.moc"
