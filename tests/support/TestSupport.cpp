/*
 * Gives a test its own SQLite or PostgreSQL database, a private server it can stop and start
 * again, and a private run directory. The shared server is reached through MEMBERDESK_PG: the
 * string is parsed on demand, either to read one value or to swap the database name, and databases
 * are created and dropped over a short separate connection. TestDatabase and PrivateServer report
 * a failed setup through an error text and a flag that is set last, and their destructors clean
 * up. TestHome changes the environment of the whole process, so nested homes must end in reverse
 * order.
 */
#include "tests/support/TestSupport.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <libpq-fe.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace md::test {

namespace {

QString pg_env() { return qEnvironmentVariable("MEMBERDESK_PG"); }

// The test server's connection string with one keyword set (or replaced).
QString conninfo_with(const QString& keyword, const QString& value)
{
    char* err = nullptr;
    // libpq accepts both the keyword form and the URI form and lists all options it knows, with a
    // null val for those not given. A string it cannot parse gives an empty result.
    PQconninfoOption* opts = PQconninfoParse(pg_env().toUtf8().constData(), &err);
    if (!opts) {
        PQfreemem(err);
        return {};
    }
    auto quote = [](const QString& v) {
        QString q = v;
        // Backslashes are doubled first; in the other order the backslash put before a quote would
        // be doubled too. The value a'b becomes 'a\'b'.
        q.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
        return QLatin1Char('\'') + q + QLatin1Char('\'');
    };
    QStringList parts;
    for (PQconninfoOption* o = opts; o->keyword; ++o) {
        const QString k = QString::fromUtf8(o->keyword);
        // The old value of the replaced keyword is left out: host=h dbname=a with dbname set to b
        // gives host='h' dbname='b'.
        if (k == keyword || !o->val) continue;
        parts << k + QLatin1Char('=') + quote(QString::fromUtf8(o->val));
    }
    PQconninfoFree(opts);
    if (!keyword.isEmpty()) parts << keyword + QLatin1Char('=') + quote(value);
    return parts.join(QLatin1Char(' '));
}

QString conninfo_value(const QString& keyword)
{
    char* err = nullptr;
    PQconninfoOption* opts = PQconninfoParse(pg_env().toUtf8().constData(), &err);
    if (!opts) {
        PQfreemem(err);
        return {};
    }
    QString v;
    for (PQconninfoOption* o = opts; o->keyword; ++o)
        if (keyword == QLatin1String(o->keyword) && o->val) v = QString::fromUtf8(o->val);
    PQconninfoFree(opts);
    return v;
}

bool valid_db_name(const QString& name)
{
    // Names go unquoted into CREATE and DROP DATABASE, which take no placeholders. The server
    // folds unquoted names to lower case and cuts them at 63 bytes, hence no capitals and 1 + 62
    // characters.
    static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

// Runs statements on the maintenance database.
bool on_maintenance(const QStringList& statements, const QVariantList& params, QString* error)
{
    if (pg_env().isEmpty()) {
        if (error) *error = QStringLiteral("MEMBERDESK_PG is not set");
        return false;
    }
    Connection c;
    if (!c.open_postgres_conninfo(pg_env())) {
        if (error) *error = c.last_error();
        return false;
    }
    // CREATE DATABASE and DROP DATABASE cannot run inside a transaction block, so none is opened
    // around the loop. The first failure ends it.
    for (const QString& s : statements) {
        // A statement with a placeholder gets the whole parameter list and the others get none, so
        // one list can mix both kinds.
        const bool takes_params = s.contains(QLatin1Char('?'));
        if (!c.execute(s, takes_params ? params : QVariantList())) {
            if (error) *error = c.last_error();
            return false;
        }
    }
    return true;
}

bool copy_tree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir base(from);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = base.relativeFilePath(src);
        const QString dst = to + QLatin1Char('/') + rel;
        if (it.fileInfo().isDir()) {
            QDir().mkpath(dst);
        } else {
            // The iterator promises no order, so a file may come before its folder.
            QDir().mkpath(QFileInfo(dst).absolutePath());
            // QFile::copy refuses to overwrite, so a file already at the target is removed first.
            QFile::remove(dst);
            if (!QFile::copy(src, dst)) return false;
        }
    }
    return true;
}

}  // namespace

QStringList backends()
{
    QStringList out{QStringLiteral("sqlite")};
    // Under CI a missing server must fail the run, so the row stays and its database fails.
    if (!pg_env().isEmpty() || qEnvironmentVariableIsSet("CI")) out << QStringLiteral("postgres");
    return out;
}

void add_backend_rows()
{
    QTest::addColumn<QString>("backend");
    for (const QString& b : backends()) QTest::newRow(qPrintable(b)) << b;
}

QString current_backend()
{
    // Works only inside a test function whose data table has a QString column "backend", such as
    // add_backend_rows() makes.
    return *static_cast<QString*>(QTest::qData("backend", qMetaTypeId<QString>()));
}

QString TestDatabase::pg_conninfo(const QString& dbname) { return conninfo_with(QStringLiteral("dbname"), dbname); }
QString TestDatabase::pg_host() { return conninfo_value(QStringLiteral("host")); }
int TestDatabase::pg_port()
{
    const QString p = conninfo_value(QStringLiteral("port"));
    // 5432 is PostgreSQL's standard port, used when the connection string names none.
    return p.isEmpty() ? 5432 : p.toInt();
}
QString TestDatabase::pg_user() { return conninfo_value(QStringLiteral("user")); }
QString TestDatabase::pg_password() { return conninfo_value(QStringLiteral("password")); }

bool pg_create_database(const QString& name, QString* error)
{
    if (!valid_db_name(name)) {
        if (error) *error = QStringLiteral("bad database name");
        return false;
    }
    if (!pg_drop_database(name) && error) error->clear();
    // template0 holds no local additions and, unlike template1, allows an encoding that differs
    // from the template's own.
    return on_maintenance({QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0")}, {}, error);
}

bool pg_drop_database(const QString& name)
{
    if (!valid_db_name(name)) return false;
    // DROP DATABASE fails while other sessions are connected, so they are ended first. The pid
    // test spares the session that runs this statement.
    return on_maintenance({QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid()"),
                           QStringLiteral("DROP DATABASE IF EXISTS ") + name},
                          {name}, nullptr);
}

TestDatabase::TestDatabase(const QString& backend, bool with_schema) : backend_(backend)
{
    if (backend == u"sqlite") {
        dir_ = std::make_unique<QTemporaryDir>();
        if (!dir_->isValid()) {
            error_ = QStringLiteral("no temporary folder");
            return;
        }
        location_ = dir_->filePath(QStringLiteral("test.db"));
        // A new local file always gets the schema; without it, its tables are dropped again.
        if (!conn_.open_local_file(location_, QString::fromLatin1(kLocalKey), true)) {
            error_ = conn_.last_error();
            return;
        }
        if (!with_schema) {
            Recordset rs(&conn_);
            QStringList tables;
            // Names starting with sqlite belong to the engine, such as sqlite_sequence, and cannot
            // be dropped.
            if (rs.open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")))
                for (; !rs.eof(); rs.move_next()) tables << rs.text(0);
            // SQLite refuses DROP TABLE while a SELECT is still active on the connection, so the
            // names are collected and the recordset closed first.
            rs.close();
            for (const QString& t : tables)
                if (!conn_.execute(QStringLiteral("DROP TABLE \"") + t + QLatin1Char('"'))) {
                    error_ = conn_.last_error();
                    return;
                }
        }
        ok_ = true;
        return;
    }
    if (backend == u"postgres") {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at once, the counter separates databases
        // within one program, and the random number avoids leftovers of a run with the same
        // process id. A name like md_t_4242_0_731905 passes valid_db_name().
        location_ = QStringLiteral("md_t_%1_%2_%3")
                        .arg(::getpid())
                        .arg(counter++)
                        .arg(QRandomGenerator::global()->bounded(1000000));
        if (!pg_create_database(location_, &error_)) {
            // An empty location tells the destructor that there is nothing to drop. When a later
            // step fails the name stays, so the new database is still removed.
            location_.clear();
            return;
        }
        if (!conn_.open_postgres_conninfo(pg_conninfo(location_))) {
            error_ = conn_.last_error();
            return;
        }
        if (with_schema && !conn_.create_schema()) {
            error_ = conn_.last_error();
            return;
        }
        ok_ = true;
        return;
    }
    error_ = QStringLiteral("unknown backend: ") + backend;
}

TestDatabase::~TestDatabase()
{
    // The test's own session ends before the drop, and the SQLite file is closed before its
    // temporary folder is deleted.
    conn_.close();
    if (backend_ == u"postgres" && !location_.isEmpty()) pg_drop_database(location_);
}

DbKind TestDatabase::kind() const
{
    return backend_ == u"postgres" ? DbKind::Postgres : backend_ == u"sqlite" ? DbKind::Sqlite : DbKind::None;
}

bool TestDatabase::open_second(Connection& other) const
{
    if (kind() == DbKind::Postgres) return other.open_postgres_conninfo(pg_conninfo(location_));
    return other.open_local_file(location_, QString::fromLatin1(kLocalKey));
}

namespace {
QString server_bin_folder()
{
    QStringList found = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, because as text "9" would sort after "16". The walk from the end then
    // finds the highest version that has pg_ctl, passing over folders without it.
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/") + *it + QStringLiteral("/bin");
        if (QFileInfo(bin + QStringLiteral("/pg_ctl")).isExecutable()) return bin;
    }
    return {};
}

// Binding to port 0 lets the kernel pick an unused port, which getsockname() reads back. The
// socket is closed again so that the server can bind the port; 0 means failure, and the
// constructor checks for it.
int free_port()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}
}  // namespace

bool PrivateServer::available() { return !server_bin_folder().isEmpty(); }

PrivateServer::PrivateServer() : bin_(server_bin_folder()), port_(free_port())
{
    if (bin_.isEmpty() || !dir_.isValid() || port_ <= 0) {
        error_ = QStringLiteral("no PostgreSQL server programs or no folder");
        return;
    }
    if (::geteuid() == 0) {
        // The server refuses to run as root.
        if (!run(QStringLiteral("id"), {QStringLiteral("memberdesk-test")})
            && !run(QStringLiteral("useradd"), {QStringLiteral("--system"), QStringLiteral("--no-create-home"), QStringLiteral("memberdesk-test")}))
            return;
        // QTemporaryDir makes a folder that only its owner can enter, so it must belong to the
        // account that runs initdb and the server.
        if (!run(QStringLiteral("chown"), {QStringLiteral("memberdesk-test"), dir_.path()})) return;
    }
    // True only when initdb and the first start both succeed; the destructor stops the server only
    // in that case.
    ok_ = run(bin_ + QStringLiteral("/initdb"), {QStringLiteral("-D"), dir_.filePath(QStringLiteral("db")), QStringLiteral("-U"),
                                                 QStringLiteral("mdtest"), QStringLiteral("-A"), QStringLiteral("trust"),
                                                 QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")})
          && start();
}

PrivateServer::~PrivateServer()
{
    // If the test has already stopped the server, pg_ctl fails here, and the result is ignored on
    // purpose.
    if (ok_) (void)stop();
}

QString PrivateServer::conninfo(const QString& database) const
{
    return QStringLiteral("host=127.0.0.1 port=%1 user=mdtest dbname=%2").arg(port_).arg(database);
}

// Immediate mode ends the server without a shutdown checkpoint, as a crash would, so the next
// start() replays the log. -w waits until the server is down.
bool PrivateServer::stop()
{
    return run(bin_ + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), dir_.filePath(QStringLiteral("db")), QStringLiteral("-m"),
                                                  QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

bool PrivateServer::start()
{
    // The socket file goes into the private folder, so the system's socket folder is not needed.
    // With fsync off, data outlives a server crash but not a crash of the machine.
    const QString options = QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off").arg(port_).arg(dir_.path());
    return run(bin_ + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), dir_.filePath(QStringLiteral("db")), QStringLiteral("-l"),
                                                  dir_.filePath(QStringLiteral("log")), QStringLiteral("-w"), QStringLiteral("-o"),
                                                  options, QStringLiteral("start")});
}

bool PrivateServer::run(const QString& program, const QStringList& args)
{
    QProcess p;
    // As root, only the server programs change to the test account; id, useradd and chown keep
    // root's rights. This relies on bin_ not being empty, which the constructor checks first,
    // since any path starts with an empty string.
    const bool as_user = ::geteuid() == 0 && program.startsWith(bin_);
    if (as_user) p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("memberdesk-test"), QStringLiteral("--"), program} + args);
    else p.start(program, args);
    // waitForFinished() also returns false when the program could not be started, so a missing
    // program and one that runs over 60 seconds both end here.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error_ = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

TestHome::TestHome()
{
    // Kept apart from the value because qgetenv() returns an empty array both for an unset
    // variable and for one set to nothing.
    had_old_ = qEnvironmentVariableIsSet("MEMBERDESK_HOME");
    old_ = qgetenv("MEMBERDESK_HOME");
    const QString tmpl = qEnvironmentVariable("MD_RUN_TEMPLATE");
    if (!tmpl.isEmpty()) {
        const QDir src(tmpl);
        for (const QString& entry : src.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (entry == u"data" || entry == u"memberdesk") continue;   // no database, no program
            const QString from = src.filePath(entry), to = dir_.filePath(entry);
            if (QFileInfo(from).isDir()) copy_tree(from, to);
            else QFile::copy(from, to);
        }
    }
    // mkpath() accepts a folder that exists, so those copied from the template are kept and the
    // missing ones added. data starts empty, as the loop above skips it.
    for (const char* d : {"data", "image", "tmp", "ini"}) QDir(dir_.path()).mkpath(QString::fromLatin1(d));
    // Code that looks up MEMBERDESK_HOME sees this folder only from here on, so a test creates its
    // TestHome before such code runs.
    qputenv("MEMBERDESK_HOME", QFile::encodeName(dir_.path()));
}

TestHome::~TestHome()
{
    if (had_old_) qputenv("MEMBERDESK_HOME", old_);
    else qunsetenv("MEMBERDESK_HOME");
}

QString TestHome::file(const QString& rel) const { return dir_.filePath(rel); }

}  // namespace md::test
