#pragma once
// Test fixtures: a private run directory and fresh databases on both backends.
//
// Every database test runs once per backend: the SQLCipher file always, PostgreSQL when the
// test command started a server (MEMBERDESK_PG is a libpq connection string to a maintenance
// database). Under CI a missing server is a failure, not a skip.
#include "platform/db/Connection.h"
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace md::test {

// The key of every local test file.
inline constexpr char kLocalKey[] = "md-test-key";

// Backends to run on: "sqlite" always, "postgres" when MEMBERDESK_PG is set.
QStringList backends();
// Adds the QTest data column "backend" and one row per backend; call from a *_data() slot.
void add_backend_rows();
// Use in a test slot after add_backend_rows(): the row's backend name.
QString current_backend();

// A fresh, empty database with the full schema, dropped on destruction.
class TestDatabase {
public:
    explicit TestDatabase(const QString& backend, bool with_schema = true);
    ~TestDatabase();
    Connection& conn() { return conn_; }
    bool ok() const { return ok_; }
    QString backend() const { return backend_; }
    DbKind kind() const;
    // SQLite: the file path; Postgres: the database name.
    QString location() const { return location_; }
    // For Postgres: connection parameters of the test server (host, port, user...).
    static QString pg_conninfo(const QString& dbname);
    static QString pg_host();
    static int pg_port();
    static QString pg_user();
    static QString pg_password();
    QString error() const { return error_; }
    // A second workstation on the same database: opens `other` on it.
    [[nodiscard]] bool open_second(Connection& other) const;
private:
    QString backend_, location_, error_;
    std::unique_ptr<QTemporaryDir> dir_;
    Connection conn_;
    bool ok_ = false;
};

// A private run directory (MEMBERDESK_HOME) made from the build's run directory: ini/, report/,
// help/, sqldb.db. Restores the environment on destruction.
class TestHome {
public:
    TestHome();
    ~TestHome();
    QString path() const { return dir_.path(); }
    QString file(const QString& rel) const;
private:
    QTemporaryDir dir_;
    QByteArray old_;
    bool had_old_ = false;
};

// A fixture step that must work: a broken fixture stops the program with the database's message
// rather than failing later somewhere unrelated.
inline void must(bool ok, const Connection& c) {
    if (!ok) qFatal("fixture step failed: %s", qPrintable(c.last_error()));
}
inline void must(bool ok) {
    if (!ok) qFatal("fixture step failed");
}

// A PostgreSQL server of the test's own (its own data folder and port), for tests that stop and
// start a server; the shared test server is never stopped. Run as the user memberdesk-test when
// the tests run as root. Removed on destruction.
class PrivateServer {
public:
    PrivateServer();   // made and started; ok() tells
    ~PrivateServer();
    // False when this machine has no PostgreSQL server programs.
    static bool available();
    bool ok() const { return ok_; }
    QString error() const { return error_; }
    // A libpq connection string to `database` (user mdtest, no password).
    QString conninfo(const QString& database = QStringLiteral("postgres")) const;
    [[nodiscard]] bool stop();    // at once, as a crash would
    [[nodiscard]] bool start();
private:
    bool run(const QString& program, const QStringList& args);
    QTemporaryDir dir_;
    QString bin_;
    int port_ = 0;
    bool ok_ = false;
    QString error_;
};

// Creates (true) an empty PostgreSQL database named `name` on the test server, dropping any old one.
bool pg_create_database(const QString& name, QString* error = nullptr);
bool pg_drop_database(const QString& name);

}  // namespace md::test

#define MD_REQUIRE_DB(db) \
    do { if (!(db).ok()) QFAIL(qPrintable(QStringLiteral("database not ready: ") + (db).error())); } while (0)
