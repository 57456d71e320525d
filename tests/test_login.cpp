// The connection window and the login, driven through their controls on both backends.
#include "core/AppState.h"
#include "core/DatabaseConnect.h"
#include "core/DatabaseConnectionWindow.h"
#include "core/LoginWindow.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "platform/crypto/Crypto.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlDialect.h"
#include "platform/ini/Ini.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Modal.h"
#include "tests/support/TestSupport.h"
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QCursor>
#include <QGuiApplication>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

using namespace md;
using md::test::child;

namespace {

// A file that can't be opened gives an empty array instead of a hash, so comparing two results
// says something about the content only when the file was there both times.
QByteArray file_hash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Inserts one user through the given connection. Each entry of rights is the name of a column that
// is set to true; with 导出党员 and 考勤管理 the statement has seven columns and seven marks. The
// department is 组织部 for everyone, and login_outcomes compares against it.
void add_user(Connection& c, const QString& number, const QString& name, const QString& password,
              const QStringList& rights) {
    QString cols = QStringLiteral("用户编号,用户名称,用户密码,真实姓名,所在部门");
    QString marks = QStringLiteral("?,?,?,?,?");
    QVariantList values{number, name, crypto::hash_password(password), name + QStringLiteral("真名"), QStringLiteral("组织部")};
    // The marks are bound by position, so the column, the mark and the value have to be appended
    // together and in the same order. The column name goes into the SQL text itself because a name
    // can't be bound.
    for (const QString& r : rights) { cols += QLatin1Char(',') + r; marks += QStringLiteral(",?"); values << true; }
    // QVERIFY2 returns from this helper only. The failure is recorded, but the calling test goes
    // on without the row.
    QVERIFY2(c.execute(QStringLiteral("insert into 用户权限信息表 (%1) values (%2)").arg(cols, marks), values),
             qPrintable(c.last_error()));
}

// Works through the controls, as a person would. click() runs the connected slots before it
// returns, so the caller can check logged_in() or the last message on the next line.
void log_in(LoginWindow* w, const QString& name, const QString& password) {
    child<QLineEdit>(w, "编辑框_用户名称")->setText(name);
    child<QLineEdit>(w, "编辑框_用户密码")->setText(password);
    child<QPushButton>(w, "按钮_登录")->click();
}

// Inside a modal loop: a login that fails must not leave the test waiting for a person.
void log_in_or_give_up(LoginWindow* w, const QString& name, const QString& password) {
    log_in(w, name, password);
    if (!w->logged_in()) {
        qWarning("login failed");
        // done() ends the dialog's own loop, so the click or startup call that opened it can
        // return and the checks after it report the failure.
        request_exit(0);
        w->done(0);
    }
}

}  // namespace

// Fixture for all the tests here. conn_ and rs_ belong to it and are lent to app() as raw
// pointers; tests with a database of their own point app().shared_connection there for a while.
// rs_ is declared after conn_ and is therefore destroyed first.
class LoginTest : public QObject {
    Q_OBJECT
    Connection conn_;
    Recordset rs_;
private slots:
    // Runs once, before the first test. empty_local_file_becomes_a_database_admin_can_use clears
    // this hash for its own purpose and sets the same value again at its end, so that later tests
    // find it unchanged.
    void initTestCase() { Connection::set_initial_admin_password_hash(crypto::hash_password(QStringLiteral("admin"))); }
    // Runs before each test function and before each data row, so no row sees the user, settings
    // or pointers of the one before. It also points the shared connection back at conn_ when a
    // failed check left a test before its own last line could do so.
    void init() {
        init_static_variables();
        app().user = LoggedInUser{};
        app().db = DatabaseSettings{};
        app().startup = StartupSettings{};
        app().shared_connection = &conn_;
        app().shared_recordset = &rs_;
    }
    void cleanup() {
        // An action registered with when_shown whose window never appeared must not wait on into
        // the next test and act on a window there.
        test::cancel_pending_actions();
        // conn_ lives as long as the fixture, not as long as one test, so a database left open
        // would carry over into the next one.
        conn_.close();
    }

    void first_start_without_sys_ini() {
        test::TestHome home;
        // The window has to cope with no settings file: the kind stays empty, and an empty kind
        // shows the network path box, not the SQL boxes.
        QFile::remove(home.file(QStringLiteral("ini/sys.ini")));
        ui::TestHarness h;
        DatabaseConnectionWindow w;
        auto* kind = child<QComboBox>(&w, "组合框_数据库连接方式");
        QCOMPARE(kind->currentText(), QString());
        // The window is never shown here, and isVisible() is false for every child of such a
        // window. isHidden() tells whether the box itself was hidden, so the layout can be checked
        // without showing anything.
        QVERIFY(!child<QLineEdit>(&w, "编辑框_网络数据库地址")->isHidden());
        QVERIFY(child<QLineEdit>(&w, "编辑框_SQL服务器地址")->isHidden());
        QCOMPARE(child<QLineEdit>(&w, "编辑框_SQL用户名")->text(), QString());
        child<QPushButton>(&w, "图形按钮_连接")->click();
        QCOMPARE(h.last_message(), QStringLiteral("数据库连接失败，如果是网络数据库，请确认路径输入是否正确！"));
        // A failed attempt must not write the settings, so the next start is a first start again.
        QVERIFY(!QFile::exists(home.file(QStringLiteral("ini/sys.ini"))));
    }

    void local_connect_creates_file_and_logs_in() {
        test::TestHome home;
        ui::TestHarness h;
        const QString sys = home.file(QStringLiteral("ini/sys.ini"));
        // The value holds a single backslash, a character that ini readers and writers may treat
        // as an escape. It is read back at the end of the test to show that connecting did not
        // alter it.
        ini::write(sys, QStringLiteral("数据库"), QStringLiteral("网络数据库地址"), QStringLiteral("host\\share"));
        DatabaseConnectionWindow w;
        QCOMPARE(child<QComboBox>(&w, "组合框_数据库连接方式")->currentText(), kKindLocal);
        QVERIFY(child<QLineEdit>(&w, "编辑框_网络数据库地址")->isHidden());
        // Registered before the click, because the click opens the login as a modal window and
        // returns only when that window has closed. Registered afterwards, the action would come
        // too late.
        test::when_shown<LoginWindow>([](LoginWindow* l) { log_in_or_give_up(l, "admin", settings::initial_admin_password()); });
        child<QPushButton>(&w, "图形按钮_连接")->click();
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QVERIFY(conn_.is_open());
        QVERIFY(!app().db.is_sql_server);
        QCOMPARE(app().user.current_user_name, QStringLiteral("admin"));
        QCOMPARE(app().user.current_user_number, QStringLiteral("GL0001"));
        QVERIFY(QFile::exists(home.file(QStringLiteral("data/dy.db"))));
        QFile f(home.file(QStringLiteral("data/dy.db")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A plain SQLite file begins with this text in its 16-byte header. Its absence shows that
        // the new file was written encrypted.
        QVERIFY(!f.read(16).startsWith("SQLite format 3"));
        // The network path box's text is stored unchanged.
        QCOMPARE(ini::read(sys, QStringLiteral("数据库"), QStringLiteral("网络数据库地址")), QStringLiteral("host\\share"));
        QCOMPARE(remembered_login_name(), QStringLiteral("admin"));
        // The name is remembered, as the check above shows, but main.ini must not hold it as
        // readable text.
        QVERIFY(!ini::read(home.file(QStringLiteral("main.ini")), QStringLiteral("LOGIN"), QStringLiteral("username")).contains("admin"));
    }

    void typed_kind_stays_out_of_the_list() {
        test::TestHome home;
        DatabaseConnectionWindow w;
        auto* kind = child<QComboBox>(&w, "组合框_数据库连接方式");
        // An editable combo box by default adds the typed text to its list when Return is pressed.
        // The count of 2 below shows that this one doesn't.
        kind->setEditText(QStringLiteral("xyz"));
        QTest::keyClick(kind, Qt::Key_Return);
        QCOMPARE(kind->count(), 2);
        // The text xyz matches neither kind, and the window then shows the same boxes as for an
        // empty kind: the network path, not the server address.
        QVERIFY(child<QLineEdit>(&w, "编辑框_SQL服务器地址")->isHidden());
        QVERIFY(!child<QLineEdit>(&w, "编辑框_网络数据库地址")->isHidden());
    }

    void empty_local_file_becomes_a_database_admin_can_use() {
        test::TestHome home;
        ui::TestHarness h;
        // QFile creates a file but not the directory it stands in, so data has to exist before the
        // empty dy.db can be made.
        QDir().mkpath(home.file(QStringLiteral("data")));
        { QFile f(home.file(QStringLiteral("data/dy.db"))); QVERIFY(f.open(QIODevice::WriteOnly)); }
        // With no hash set, admin must still be able to log in to the database built from the
        // empty file, using settings::initial_admin_password().
        Connection::set_initial_admin_password_hash(QString());
        DatabaseConnectionWindow w;
        test::when_shown<LoginWindow>([](LoginWindow* l) { log_in_or_give_up(l, "admin", settings::initial_admin_password()); });
        child<QPushButton>(&w, "图形按钮_连接")->click();
        // The user name is checked rather than the return of the click: init emptied it, and
        // log_in_or_give_up closes the login without a user when the password is refused.
        QCOMPARE(app().user.current_user_name, QStringLiteral("admin"));
        Connection::set_initial_admin_password_hash(crypto::hash_password(QStringLiteral("admin")));
    }

    void wrong_database_key_leaves_file_unchanged() {
        test::TestHome home;
        ui::TestHarness h;
        {
            // The inner scope destroys this connection before the file is hashed, so the hash is
            // taken from a file nobody is still writing to.
            Connection c;
            QVERIFY(c.open_local_file(home.file(QStringLiteral("data/dy.db")), settings::jet_database_password(), true));
        }
        const QByteArray before = file_hash(home.file(QStringLiteral("data/dy.db")));
        // Changed only after the file was created, so the file was made with the old key and the
        // window now tries to open it with another.
        ini::write(home.file(QStringLiteral("ini/security.ini")), QStringLiteral("安全"),
                   QStringLiteral("jet_database_password"), QStringLiteral("another-key"));
        DatabaseConnectionWindow w;
        child<QPushButton>(&w, "图形按钮_连接")->click();
        QCOMPARE(h.last_message(), QStringLiteral("数据库连接失败，如果是网络数据库，请确认路径输入是否正确！"));
        QVERIFY(!conn_.is_open());
        // An attempt that fails must not create a new database over the old one or write to it, so
        // the hash has to be the one taken before.
        QCOMPARE(file_hash(home.file(QStringLiteral("data/dy.db"))), before);
    }

    void sql_kind_requires_boxes() {
        test::TestHome home;
        ui::TestHarness h;
        DatabaseConnectionWindow w;
        auto* kind = child<QComboBox>(&w, "组合框_数据库连接方式");
        kind->setEditText(kKindSqlServer);
        // setEditText() changes the text but doesn't send the signal that choosing an entry sends,
        // so the handler that switches the boxes is called by hand.
        w.on_kind_selected();
        QVERIFY(!child<QLineEdit>(&w, "编辑框_SQL访问密码")->isHidden());
        child<QLineEdit>(&w, "编辑框_SQL服务器地址")->setText("127.0.0.1");
        child<QLineEdit>(&w, "编辑框_SQL实例名称")->setText("x");
        child<QLineEdit>(&w, "编辑框_SQL用户名")->setText("u");
        // Address, instance and user name are filled in and only the password is empty, so one
        // missing box is enough for the refusal.
        child<QPushButton>(&w, "图形按钮_连接")->click();
        QCOMPARE(h.last_message(), QStringLiteral("请输入SQL数据库的地址、实例名称、用户名、访问密码等信息！"));
        // Creation before any connection attempt names no server: refused, nothing opened (an
        // empty address would let libpq pick the machine's own server).
        h.clear();
        w.on_create_database_clicked();
        QCOMPARE(h.message_texts().last(), QStringLiteral("请输入SQL数据库的地址、实例名称、用户名、访问密码等信息！"));
        QVERIFY(!conn_.is_open());
        // on_kind_selected() is deliberately not called this time: the text in the combo box alone
        // must make the creation refuse, whatever boxes are still shown.
        kind->setEditText(kKindLocal);
        w.on_create_database_clicked();
        QCOMPARE(h.last_message(), QStringLiteral("请切换数据库连接方式为 SQL数据库"));
    }

    // The connection window aimed at the test server (MEMBERDESK_PG), password typed or kept.
    static DatabaseConnectionWindow* server_window(DatabaseConnectionWindow& w, bool type_password = true) {
        // The kind comes first because selecting it rearranges the boxes; the values are typed
        // afterwards. The port goes into the instance box, and the same window is returned for
        // convenience.
        child<QComboBox>(&w, "组合框_数据库连接方式")->setEditText(kKindSqlServer);
        w.on_kind_selected();
        child<QLineEdit>(&w, "编辑框_SQL服务器地址")->setText(test::TestDatabase::pg_host());
        child<QLineEdit>(&w, "编辑框_SQL实例名称")->setText(QString::number(test::TestDatabase::pg_port()));
        child<QLineEdit>(&w, "编辑框_SQL用户名")->setText(test::TestDatabase::pg_user());
        if (type_password) child<QLineEdit>(&w, "编辑框_SQL访问密码")->setText(test::TestDatabase::pg_password());
        return &w;
    }
    // Asks the catalog over a connection of its own, so it sees only what the window has really
    // committed. If the catalog can't be opened the result is an invalid QVariant, which toInt()
    // turns into 0.
    static QVariant on_server(const QString& sql, const QVariantList& params = {}) {
        Connection c;
        if (!c.open_postgres_conninfo(test::TestDatabase::pg_conninfo(kCatalogName))) return {};
        return c.scalar(sql, params);
    }
    // Connects to the database named postgres, since a PostgreSQL connection is tied to one
    // database and kCatalogName may not exist. False also stands for a server that could not be
    // reached. Qt Test runs only private slots that return void and take no arguments, so the bool
    // result keeps this helper from being run as a test.
    static bool catalog_exists() {
        Connection c;
        return c.open_postgres_conninfo(test::TestDatabase::pg_conninfo(QStringLiteral("postgres"))) &&
               c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {kCatalogName}).toInt() == 1;
    }

    void create_server_database_then_log_in() {
        if (!test::backends().contains(QStringLiteral("postgres"))) QSKIP("no PostgreSQL server");
        // A run that was interrupted may have left the catalog behind, and the first connection
        // below has to fail because it is absent.
        test::pg_drop_database(kCatalogName);
        test::TestHome home;
        ui::TestHarness h;
        DatabaseConnectionWindow w;
        server_window(w);
        // This attempt is needed twice over: its failure brings up the button that creates the
        // database, and creation is refused before a connection has been tried.
        child<QPushButton>(&w, "图形按钮_连接")->click();
        QCOMPARE(h.last_message(), QStringLiteral("数据库连接失败，如果是SQL数据库，请确SQL连接配置信息是否正确！"));
        QVERIFY(!child<QPushButton>(&w, "图形按钮_创建SQL数据库")->isHidden());

        child<QPushButton>(&w, "图形按钮_创建SQL数据库")->click();   // the harness answers OK
        QCOMPARE(h.last_message(), QStringLiteral("数据库创建成功！请点击连接按钮连接数据库。"));
        QCOMPARE(on_server(QStringLiteral("select count(*) from 管理员信息表")).toInt(), 1);
        // The counts are taken right after the creation and compared after the second press. Rows
        // inserted again by a repeated script would make them grow, whatever the starting number
        // is.
        const int units = on_server(QStringLiteral("select count(*) from 用户单位信息")).toInt();
        const int status = on_server(QStringLiteral("select count(*) from 自定义状态栏信息表")).toInt();

        // Pressed again on the existing database: reported, and nothing in it runs twice.
        h.clear();
        child<QPushButton>(&w, "图形按钮_创建SQL数据库")->click();
        QCOMPARE(h.message_texts().last(), QStringLiteral("数据库direzideva已经存在，没有作任何改动，请直接连接数据库！"));
        QCOMPARE(on_server(QStringLiteral("select count(*) from 管理员信息表")).toInt(), 1);
        QCOMPARE(on_server(QStringLiteral("select count(*) from 用户单位信息")).toInt(), units);
        QCOMPARE(on_server(QStringLiteral("select count(*) from 自定义状态栏信息表")).toInt(), status);

        // The messages of the two creations are dropped, so the empty list checked below speaks
        // only of this connection and login.
        h.clear();
        test::when_shown<LoginWindow>([](LoginWindow* l) { log_in_or_give_up(l, "admin", settings::initial_admin_password()); });
        child<QPushButton>(&w, "图形按钮_连接")->click();
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QVERIFY(app().db.is_sql_server);
        QCOMPARE(app().user.current_user_name, QStringLiteral("admin"));
        QVERIFY(conn_.table_exists(QStringLiteral("用户权限信息表")));

        // The password is kept sealed, in a file its owner alone may read, and the next start
        // shows it again.
        const QString sys = home.file(QStringLiteral("ini/sys.ini"));
        QFile f(sys);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(f.readAll());
        QVERIFY(content.contains(kKindSqlServer));
        // Needs a test server with a password that is not empty, because contains() is true for an
        // empty string. The next check makes sure that something was stored, so the password isn't
        // merely missing.
        QVERIFY(!content.contains(test::TestDatabase::pg_password()));
        QVERIFY(!ini::read(sys, QStringLiteral("数据库"), QStringLiteral("SQL数据库访问密码")).isEmpty());
        // Only the bits for group and others are kept by the mask, and none of them may be set.
        // The owner's own bits don't matter for the comparison.
        QCOMPARE(QFile::permissions(sys) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        // Closed by hand, because the end of this test checks that a failed attempt leaves conn_
        // closed, and the successful one above had opened it.
        conn_.close();
        {
            // A new window has to fill the box from the stored settings; the first window would
            // only show what was typed into it.
            DatabaseConnectionWindow again;
            QCOMPARE(child<QLineEdit>(&again, "编辑框_SQL访问密码")->text(), test::TestDatabase::pg_password());
        }
        // A key that no longer opens it shows the box empty, as before.
        ini::write(home.file(QStringLiteral("ini/security.ini")), QStringLiteral("安全"), QStringLiteral("login_key_text"),
                   QStringLiteral("another-installation"));
        {
            DatabaseConnectionWindow again;
            QCOMPARE(child<QLineEdit>(&again, "编辑框_SQL访问密码")->text(), QString());
        }
        QFile::remove(home.file(QStringLiteral("ini/security.ini")));
        // A kept password that no longer works leaves the window open with the usual message.
        settings::write_sealed(sys, QStringLiteral("数据库"), QStringLiteral("SQL数据库访问密码"), QStringLiteral("wrong"));
        {
            h.clear();
            DatabaseConnectionWindow again;
            // The text coming back shows that the sealed value could be opened. The failure below
            // is therefore the server refusing the password, not an empty box.
            QCOMPARE(child<QLineEdit>(&again, "编辑框_SQL访问密码")->text(), QStringLiteral("wrong"));
            child<QPushButton>(&again, "图形按钮_连接")->click();
            // The whole list is compared, so a second message box after the usual one would fail
            // the test too.
            QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据库连接失败，如果是SQL数据库，请确SQL连接配置信息是否正确！")});
            QVERIFY(!conn_.is_open());
        }
        test::pg_drop_database(kCatalogName);
    }

    // A piece of the script that fails takes the whole creation back, and the user is told so
    // with the server's own words.
    void failed_creation_leaves_nothing() {
        if (!test::backends().contains(QStringLiteral("postgres"))) QSKIP("no PostgreSQL server");
        test::pg_drop_database(kCatalogName);
        test::TestHome home;
        {
            QFile script(home.file(QStringLiteral("sqldb.db")));
            QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The pieces are separated by GO. The first two succeed and the third names a table
            // that doesn't exist, so the failure comes when a database and a table are already
            // there. PostgreSQL can't run CREATE DATABASE inside a transaction, so rolling back is
            // not enough and the catalog itself has to go.
            script.write("CREATE DATABASE [DataName] ENCODING 'UTF8' TEMPLATE template0\nGO\n"
                         "CREATE TABLE 甲表 (名称 text)\nGO\n"
                         "INSERT INTO 没有的表 VALUES (1)\nGO\n");
        }
        ui::TestHarness h;
        DatabaseConnectionWindow w;
        server_window(w);
        // The connection is tried first because creation is refused until then. Its message is
        // cleared so that only the creation's remain.
        child<QPushButton>(&w, "图形按钮_连接")->click();
        h.clear();
        w.on_create_database_clicked();
        const QString last = h.message_texts().last();
        QVERIFY2(last.startsWith(QStringLiteral("数据库创建失败，没有创建任何内容。")), qPrintable(last));
        // The message box can know the name of the missing table only from the error text, so
        // finding it here shows that the error was passed on.
        QVERIFY2(last.contains(QStringLiteral("没有的表")), qPrintable(last));
        QVERIFY(!catalog_exists());
        QVERIFY(!conn_.is_open());
    }

    // The instance box names the port: empty is the server's default port (here PGPORT), a
    // number is that port and only that one.
    void server_instance_is_the_port_data() {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("message");
        // libpq takes the port from PGPORT when none is given, and the test sets that variable to
        // the test server's port. An empty box must therefore reach the server and create the
        // catalog.
        QTest::newRow("empty: default port") << QString() << QStringLiteral("数据库创建成功！请点击连接按钮连接数据库。");
        // PGPORT still points at the working server in this row. A success here would mean that
        // the number in the box was ignored or replaced by the default.
        QTest::newRow("port that does not answer") << QStringLiteral("1")
                                                   << QStringLiteral("数据库初始连接失败，请检查相关内容输入是否正确！");
    }
    void server_instance_is_the_port() {
        if (!test::backends().contains(QStringLiteral("postgres"))) QSKIP("no PostgreSQL server");
        QFETCH(QString, instance);
        QFETCH(QString, message);
        test::pg_drop_database(kCatalogName);
        // qgetenv() gives a null array for a variable that isn't set, so the guard below can
        // remove PGPORT again instead of leaving it set but empty.
        const QByteArray old_port = qgetenv("PGPORT");
        qputenv("PGPORT", QByteArray::number(test::TestDatabase::pg_port()));
        // A failed QCOMPARE returns from the function at once. The guard restores the environment
        // and drops the catalog on that way out too, and since it is declared before the window it
        // runs after the window is gone.
        const auto restore = qScopeGuard([&] {
            if (old_port.isNull()) qunsetenv("PGPORT"); else qputenv("PGPORT", old_port);
            test::pg_drop_database(kCatalogName);
        });
        test::TestHome home;
        ui::TestHarness h;
        {
            DatabaseConnectionWindow w;
            QCOMPARE(child<QLineEdit>(&w, "编辑框_SQL实例名称")->text(), QString());
            server_window(w);
            // server_window() has just typed the test port here; the row's own value has to
            // replace it afterwards.
            child<QLineEdit>(&w, "编辑框_SQL实例名称")->setText(instance);
            child<QPushButton>(&w, "图形按钮_连接")->click();
            // Both rows fail at this point, for different reasons: with the empty box the server
            // answers but has no such catalog, with port 1 nothing answers. Only the creation
            // tells them apart.
            QCOMPARE(h.last_message(), QStringLiteral("数据库连接失败，如果是SQL数据库，请确SQL连接配置信息是否正确！"));
            w.on_create_database_clicked();
            QCOMPARE(h.last_message(), message);
        }
        QCOMPARE(catalog_exists(), instance.isEmpty());
    }

    // An empty message stands for a login that succeeds, and only then does number count. The rows
    // are repeated for each available backend, with its name in front of the tag.
    void login_outcomes_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("number");
        for (const QString& b : test::backends()) {
            // The lambda returns a pointer because a plain auto return type would drop the
            // reference, and QTestData can't be copied.
            auto row = [&](const char* tag) { return &QTest::newRow(qPrintable(b + QLatin1Char(' ') + QLatin1String(tag))); };
            *row("empty name") << b << "" << "x" << "请输入用户名称！" << "";
            *row("empty password") << b << "admin" << "" << "请输入用户密码！" << "";
            *row("unknown user") << b << "nobody" << "x" << "你输入的用户不存在，请重新输入！" << "";
            *row("wrong password") << b << "张三" << "bad" << "密码不正确，请重新输入！" << "";
            *row("wrong admin password") << b << "admin" << "bad" << "密码不正确，请重新输入！" << "";
            *row("admin") << b << "admin" << "admin" << "" << "GL0001";
            *row("user") << b << "张三" << "pw1" << "" << "YH001";
            *row("Admin is a user") << b << "Admin" << "pw2" << "" << "YH002";
        }
    }
    void login_outcomes() {
        QFETCH(QString, backend);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, number);
        test::TestHome home;
        test::TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        // The two rights are columns set to true, and they are looked up again at the end as
        // right_member_export and right_attendance. Admin gets none; with its capital A it is an
        // ordinary user, found as YH002, while admin is GL0001.
        add_user(db.conn(), "YH001", QStringLiteral("张三"), "pw1", {QStringLiteral("导出党员"), QStringLiteral("考勤管理")});
        add_user(db.conn(), "YH002", QStringLiteral("Admin"), "pw2", {});
        app().shared_connection = &db.conn();
        ui::TestHarness h;
        LoginWindow w;
        log_in(&w, name, password);
        const QString main_ini = home.file(QStringLiteral("main.ini"));
        if (!message.isEmpty()) {
            QCOMPARE(h.last_message(), message);
            QVERIFY(!w.logged_in());
            QVERIFY(app().user.current_user_name.isEmpty());
            // A refused login must not be remembered, and as nothing else writes main.ini here the
            // file must not exist at all.
            QVERIFY(!QFile::exists(main_ini));
        } else {
            QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
            QVERIFY(w.logged_in());
            QCOMPARE(app().user.current_user_name, name);
            QCOMPARE(app().user.current_user_number, number);
            QVERIFY(app().user.login_time.isValid());
            QCOMPARE(remembered_login_name(), name);
            if (number == QLatin1String("YH001")) {
                QVERIFY(app().user.has(right_member_export));
                QVERIFY(app().user.has(right_attendance));
                // A right that was not given has to stay off; without this check a user holding
                // every right would pass.
                QVERIFY(!app().user.has(right_global_admin));
                QCOMPARE(app().user.current_user_department, QStringLiteral("组织部"));
            }
        }
        // db is destroyed when this function ends, so the shared pointer must not be left aimed at
        // its connection.
        app().shared_connection = &conn_;
    }

    // The admin row is the one named admin, wherever it stands in the table (the password change
    // finds it that way too).
    void admin_row_by_name_data() { test::add_backend_rows(); }
    void admin_row_by_name() {
        QFETCH(QString, backend);
        test::TestHome home;
        test::TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        // The existing row goes first, so that 旧账号 is inserted ahead of admin. Code that simply
        // took the first row would then accept the password other and refuse admin.
        QVERIFY(c.execute(QStringLiteral("delete from 管理员信息表")));
        QVERIFY(c.execute(QStringLiteral("insert into 管理员信息表 (用户名称, 用户密码) values ('旧账号', ?)"),
                          {crypto::hash_password(QStringLiteral("other"))}));
        QVERIFY(c.execute(QStringLiteral("insert into 管理员信息表 (用户名称, 用户密码) values ('admin', ?)"),
                          {crypto::hash_password(QStringLiteral("admin"))}));
        app().shared_connection = &c;
        ui::TestHarness h;
        {
            LoginWindow w;
            log_in(&w, QStringLiteral("admin"), QStringLiteral("other"));
            QCOMPARE(h.last_message(), QStringLiteral("密码不正确，请重新输入！"));
            // The same window is used again, which also shows that a refused password leaves it
            // ready for another try.
            log_in(&w, QStringLiteral("admin"), QStringLiteral("admin"));
            QVERIFY(w.logged_in());
        }
        app().shared_connection = &conn_;
    }

    // A user name stands for one user: a second row of the name is refused; an older database
    // that holds one gets the later user renamed (its number in brackets) before the unique
    // name is added, so it still opens and nobody's row is lost.
    void user_names_are_unique_data() { test::add_backend_rows(); }
    void user_names_are_unique() {
        QFETCH(QString, backend);
        test::TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        add_user(c, "YH001", QStringLiteral("张三"), "pw1", {});
        // The statement goes straight to the database, past any window, so it is the unique index
        // that has to refuse it.
        QVERIFY(!c.execute(QStringLiteral("insert into 用户权限信息表 (用户编号,用户名称) values ('YH002','张三')")));

        // As the first revision left it: no unique name, two 张三 and two 李四.
        const QString index = QStringLiteral("ix_用户权限信息表_用户名称");
        SqlDialect dialect;
        dialect.kind = db.kind();
        QVERIFY2(c.execute(QStringLiteral("DROP INDEX ") + dialect.quote_identifier(index)), qPrintable(c.last_error()));
        // Set back to 1 so that upgrade_schema() finds work to do and adds the unique name again.
        // Dropping the index alone would leave the version saying that it is there.
        QVERIFY(c.execute(QStringLiteral("update 数据库结构版本 set 版本 = 1 where 模块 = 'core'")));
        // YH004 is inserted before YH002 on purpose. The result shows that the lowest number keeps
        // the plain name, not the row inserted first: YH002 stays 李四 and YH004 becomes 李四（YH004）.
        for (const char* row : {"('YH003','张三')", "('YH004','李四')", "('YH002','李四')"})
            QVERIFY(c.execute(QStringLiteral("insert into 用户权限信息表 (用户编号,用户名称) values ") + QString::fromUtf8(row)));
        // Has to come before the upgrade, because a unique index can't be created while two rows
        // still share a name.
        QVERIFY(make_user_names_unique(c));
        QVERIFY(c.upgrade_schema() == SchemaUpgrade::Upgraded);
        Recordset rs(&c);
        QVERIFY(rs.open(QStringLiteral("select 用户编号, 用户名称 from 用户权限信息表 order by 用户编号")));
        QStringList rows;
        for (; !rs.eof(); rs.move_next()) rows << rs.text(0) + QLatin1Char(' ') + rs.text(1);
        rs.close();
        QCOMPARE(rows, (QStringList{"YH001 张三", "YH002 李四", "YH003 张三（YH003）", "YH004 李四（YH004）"}));
        QVERIFY(!c.execute(QStringLiteral("insert into 用户权限信息表 (用户编号,用户名称) values ('YH009','李四')")));
        QVERIFY(make_user_names_unique(c));   // nothing to do any more
    }

    // A statement the server keeps waiting shows the busy cursor until it ends, whichever window
    // ran it.
    void slow_statement_shows_the_busy_cursor() {
        if (!test::backends().contains(QStringLiteral("postgres"))) QSKIP("no PostgreSQL server");
        test::TestHome home;
        test::TestDatabase db(QStringLiteral("postgres"));
        MD_REQUIRE_DB(db);
        Connection c;
        // Host and port are joined by a single backslash, and the port stands where the connection
        // window has its instance name.
        const QString address = test::TestDatabase::pg_host() + QLatin1Char('\\') + QString::number(test::TestDatabase::pg_port());
        QVERIFY2(open_postgres_database(c, address, db.location(), test::TestDatabase::pg_user(), test::TestDatabase::pg_password()),
                 qPrintable(c.last_error()));
        QVERIFY(!QGuiApplication::overrideCursor());
        // -1 means that the watcher never looked and -2 that it found no override cursor, so a
        // failed comparison tells the two cases apart.
        std::atomic<int> shape{-1};
        std::thread watch([&shape] {   // the statement holds this thread meanwhile
            // Looks 0.7 seconds into a statement of 1.2 seconds. That leaves time for the cursor
            // to appear first and half a second before the statement ends and takes it away.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            const QCursor* cursor = QGuiApplication::overrideCursor();
            shape = cursor ? int(cursor->shape()) : -2;
        });
        QVERIFY(c.execute(QStringLiteral("select pg_sleep(1.2)")));
        // Joined before shape is read and before the cursor is checked again, so the watcher is
        // finished by then and no thread outlives the test.
        watch.join();
        QCOMPARE(shape.load(), int(Qt::WaitCursor));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The shipped login key is replaced by one of this installation's own at the first use; a
    // value sealed with the shipped key opens once and is sealed again with the own key. The
    // database key stays.
    void installation_has_its_own_login_key() {
        test::TestHome home;
        const QString security = home.file(QStringLiteral("ini/security.ini")), sys = home.file(QStringLiteral("ini/sys.ini"));
        const QString shipped = QStringLiteral("kvmrta8346");
        QCOMPARE(ini::read(security, QStringLiteral("安全"), QStringLiteral("login_key_text")), shipped);
        const QString section = QStringLiteral("数据库"), key = QStringLiteral("SQL数据库访问密码");
        // Puts the file into the state of an older installation: a password sealed with the
        // shipped key.
        QVERIFY(ini::write(sys, section, key, crypto::encrypt_text(QStringLiteral("服务器密码").toUtf8(), shipped)));
        QCOMPARE(settings::read_sealed(sys, section, key), QStringLiteral("服务器密码"));
        // Read only after read_sealed(), since that call is the first use and replaces the key in
        // the file. Read earlier, it would still be the shipped one.
        const QString own = ini::read(security, QStringLiteral("安全"), QStringLiteral("login_key_text"));
        QVERIFY(!own.isEmpty() && own != shipped);
        QCOMPARE(settings::login_key_text(), own);
        QCOMPARE(QFile::permissions(security) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QByteArray plain;
        // The stored text itself must have changed: the shipped key no longer opens it and the own
        // key does. The key alone being replaced would leave the password unreadable.
        QVERIFY(!crypto::decrypt_text(ini::read(sys, section, key), shipped, plain));
        QVERIFY(crypto::decrypt_text(ini::read(sys, section, key), own, plain));
        QCOMPARE(QString::fromUtf8(plain), QStringLiteral("服务器密码"));
        QCOMPARE(settings::read_sealed(sys, section, key), QStringLiteral("服务器密码"));
        QCOMPARE(settings::jet_database_password(), QStringLiteral("57263348"));
        {
            // A second home stands for a second installation, and its key must differ, so the new
            // key can't be a fixed value.
            test::TestHome other;
            QVERIFY(settings::login_key_text() != own);
        }
    }

    // Duplicate user names of an older database are renamed when it is opened, and the user is
    // told which; a later build's database is refused before anything in it changes (the local
    // file stays byte for byte as it was).
    void duplicate_names_when_opening_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("later");
        for (const QString& b : test::backends()) {
            QTest::newRow(qPrintable(b + QStringLiteral(" older"))) << b << false;
            QTest::newRow(qPrintable(b + QStringLiteral(" later"))) << b << true;
        }
    }
    void duplicate_names_when_opening() {
        QFETCH(QString, backend);
        QFETCH(bool, later);
        test::TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        SqlDialect dialect;
        dialect.kind = db.kind();
        // Without the index the two rows of the same name below can be inserted at all. The
        // version is then set to 1 for the older database, or to one more than the present for the
        // later one.
        QVERIFY(c.execute(QStringLiteral("DROP INDEX ") + dialect.quote_identifier(QStringLiteral("ix_用户权限信息表_用户名称"))));
        for (const char* row : {"('YH001','张三')", "('YH003','张三')"})
            QVERIFY(c.execute(QStringLiteral("insert into 用户权限信息表 (用户编号,用户名称) values ") + QString::fromUtf8(row)));
        QVERIFY(c.execute(later ? QStringLiteral("update 数据库结构版本 set 版本 = 版本 + 1 where 模块 = 'core'")
                                : QStringLiteral("update 数据库结构版本 set 版本 = 1 where 模块 = 'core'")));
        // Closed before the hash is taken, so that the file is complete and the test's own
        // connection can't change it afterwards.
        c.close();
        // Only SQLite has a file to compare. For the server the array stays empty, and the count
        // of rows at the end has to show that nothing was renamed.
        const QByteArray before = db.kind() == DbKind::Sqlite ? file_hash(db.location()) : QByteArray();
        Connection opened;
        QVERIFY(db.open_second(opened));
        // In the later row prepare_database() returns false, marks the schema as too new and
        // leaves the connection closed. In the older row it renames, upgrades and keeps it open.
        QCOMPARE(prepare_database(opened), !later);
        QCOMPARE(opened.schema_too_new(), later);
        QCOMPARE(opened.is_open(), !later);
        if (db.kind() == DbKind::Sqlite && later) QCOMPARE(file_hash(db.location()), before);
        ui::TestHarness h;
        tell_renamed_users(nullptr);
        tell_renamed_users(nullptr);   // told once
        const QString told = QStringLiteral("数据库中有重名的用户，以下用户已改名，请通知他们以新的用户名称登录：\n张三 → 张三（YH003）");
        QCOMPARE(h.message_texts(), later ? QStringList() : QStringList{told});
        // The refused database was closed, so it has to be opened again before its rows can be
        // counted. Both are still named 张三 there, while in the older database only YH001 is.
        if (later) QVERIFY(db.open_second(opened));
        QCOMPARE(opened.scalar(QStringLiteral("select count(*) from 用户权限信息表 where 用户名称 = '张三'")).toInt(), later ? 2 : 1);
    }

    void user_list_and_enter() {
        test::TestHome home;
        test::TestDatabase db(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(db);
        add_user(db.conn(), "YH001", QStringLiteral("张三"), "pw1", {});
        app().shared_connection = &db.conn();
        ui::TestHarness h;
        LoginWindow w;
        QCOMPARE(child<QLineEdit>(&w, "编辑框_用户名称")->text(), QString());   // nothing remembered
        auto* combo = child<PopUpComboBox>(&w, "组合框_用户名称");
        // Called directly, so the list is filled without a popup having to open. admin comes first
        // and the users follow, which gives two entries.
        w.on_user_list_will_pop_up();
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("admin"));
        QCOMPARE(combo->itemText(1), QStringLiteral("张三"));
        w.on_user_item_selected(1);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_用户名称")->text(), QStringLiteral("张三"));
        // Enter in the name box does nothing; Enter in the password box logs in.
        child<QLineEdit>(&w, "编辑框_用户密码")->setText("pw1");
        // The right password is already in its box, so a login started by this key would succeed
        // and be noticed in the next check.
        QTest::keyClick(child<QLineEdit>(&w, "编辑框_用户名称"), Qt::Key_Return);
        QVERIFY(!w.logged_in());
        QTest::keyClick(child<QLineEdit>(&w, "编辑框_用户密码"), Qt::Key_Return);
        QVERIFY(w.logged_in());
        app().shared_connection = &conn_;
    }

    void cancel_paths_end_the_program() {
        test::TestHome home;
        test::TestDatabase db(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(db);
        app().shared_connection = &db.conn();
        ui::TestHarness h;
        {
            LoginWindow w;
            w.show();
            // One Cancel is queued for two attempts. Escape must not ask at all; if it did, it
            // would use up the Cancel, and close() would then be answered OK and hide the window.
            h.queue_answers({ui::Answer::Cancel});
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(w.isVisible());
            w.close();   // the window manager's close: asked, answered Cancel
            QVERIFY(w.isVisible());
            // The texts for closing the window and for the cancel button differ slightly, so each
            // comparison also shows which of the two paths asked.
            QCOMPARE(h.last_message(), QStringLiteral("确定要取消登录么？！"));
            QCOMPARE(h.messages.last().title, QStringLiteral("提示："));
            QVERIFY(!exit_requested());
            child<QPushButton>(&w, "按钮_取消")->click();   // answered OK
            QCOMPARE(h.last_message(), QStringLiteral("确定要取消登录吗？"));
            QVERIFY(exit_requested());
            QVERIFY(!w.isVisible());
        }
        // Clears the exit request of the login window, so that the check below can only be met by
        // the connection window's own button.
        init_static_variables();
        {
            DatabaseConnectionWindow w;
            w.show();
            child<QPushButton>(&w, "图形按钮_退出")->click();
            QCOMPARE(h.last_message(), QStringLiteral("确定退出软件连接？"));
            QVERIFY(exit_requested());
        }
        init_static_variables();
        app().shared_connection = &conn_;
    }

    void startup_sequence_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("connection window exit") << "exit";
        QTest::newRow("login cancelled") << "cancel";
        QTest::newRow("logged in") << "login";
    }
    void startup_sequence() {
        QFETCH(QString, ending);
        test::TestHome home;
        ui::TestHarness h;
        // A marker: when the sequence ends early the text must survive, and after a login it must
        // have been replaced by the value from the database.
        app().startup.custom_status_text = QStringLiteral("untouched");
        // Set up before the call, which stays inside modal loops until the windows close. ending
        // is captured by value in both lambdas because they run later, from within those loops.
        test::when_shown<DatabaseConnectionWindow>([ending](DatabaseConnectionWindow* w) {
            if (ending == QLatin1String("exit")) {
                child<QPushButton>(w, "图形按钮_退出")->click();
                return;
            }
            // Registered while the connection window is open and before its button is clicked,
            // since that click opens the login and doesn't return until it is closed.
            test::when_shown<LoginWindow>([ending](LoginWindow* l) {
                if (ending == QLatin1String("cancel")) child<QPushButton>(l, "按钮_取消")->click();
                else log_in_or_give_up(l, "admin", settings::initial_admin_password());
            });
            child<QPushButton>(w, "图形按钮_连接")->click();
        });
        const bool went_on = run_startup_sequence(nullptr);
        QCOMPARE(went_on, ending == QLatin1String("login"));
        // Going on and ending the program exclude each other: cancelling either window requests
        // the exit, and a login doesn't.
        QCOMPARE(exit_requested(), ending != QLatin1String("login"));
        if (went_on) {
            QCOMPARE(app().startup.date_literal_delimiter, QStringLiteral("#"));
            QCOMPARE(app().startup.custom_status_text, QString());   // the seeded empty row
            QCOMPARE(app().all_table_names.size(), 52);
            QCOMPARE(app().import_table_names.size(), 20);
            QCOMPARE(app().member_record_tables.size(), 16);
        } else {
            QCOMPARE(app().startup.custom_status_text, QStringLiteral("untouched"));
        }
        // Takes back the exit request that two of the three rows leave behind.
        init_static_variables();
    }
};

// The class with Q_OBJECT stands in this .cpp file, so the generated test_login.moc has to be
// included after it; without it the meta-object would be missing at link time.
QTEST_MAIN(LoginTest)
#include "test_login.moc"
