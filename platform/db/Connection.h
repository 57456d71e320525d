#pragma once
// One database connection over either backend: an SQLCipher file or a PostgreSQL database.
// Recordsets keep a pointer to the Connection object, so they stay bound across close/reopen.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace md {

enum class DbKind { None, Sqlite, Postgres };

// What bringing a database up to the program's schema came to.
enum class SchemaUpgrade { Current, Upgraded, Newer, Failed };

// ADO data type codes the windows act on; both backends report the same code for a column.
namespace AdoType {
constexpr int SmallInt = 2, Integer = 3, Single = 4, Double = 5, Currency = 6, Date = 7,
              Boolean = 11, BigInt = 20, Numeric = 131, VarWChar = 202, LongVarWChar = 203,
              LongVarBinary = 205;
}

class Backend;
class Schema;
class Recordset;
struct QueryResult;

// How the server connection guards against a frozen or vanished server. 0 turns one off.
struct ServerTimeouts {
    int connect_seconds = 10;      // giving up on a server that does not answer
    int statement_seconds = 30;    // one statement at most; it then fails as any failed statement
    int answer_grace_seconds = 10; // how much longer an answer is waited for before the server counts as frozen
    int keepalive_idle_seconds = 30, keepalive_interval_seconds = 10, keepalive_count = 3;
};

// What the program is told about a server connection that broke.
enum class ConnectionTrouble {
    ReconnectFailed,   // lost, and connecting again failed: the statement failed
    TransactionLost,   // lost during a transaction: connected again, but that work was not stored
};

// How a local file is used: the program's own file, a file in a shared folder that other
// workstations use too, or a copy only read (a backup chosen for restore).
enum class LocalFileUse { Own, Shared, ReadOnlyCopy };

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an encrypted local file keyed with `password`. With create_if_missing a new file is
    // made and given the schema; otherwise a missing file fails. A wrong key or a file that is
    // not ours fails and leaves the file untouched.
    // A file written by an earlier build (SQLCipher 3 settings) is migrated to the current format
    // once when it is the program's own; see open_local_file in Connection.cpp for the others.
    [[nodiscard]] bool open_local_file(const QString& path, const QString& password, bool create_if_missing = false,
                         LocalFileUse use = LocalFileUse::Own);
    // Opens a PostgreSQL database. port <= 0 means the default port.
    [[nodiscard]] bool open_postgres(const QString& host, int port, const QString& database, const QString& user,
                       const QString& password);
    // Opens a PostgreSQL database by a libpq connection string (its own settings win over the
    // timeouts).
    [[nodiscard]] bool open_postgres_conninfo(const QString& conninfo);
    // For every later server connection: the timeouts, and whom to tell about a broken
    // connection (called on the thread of the statement; the program shows a message).
    static void set_server_timeouts(const ServerTimeouts& t);
    static ServerTimeouts server_timeouts();
    static void set_connection_trouble_handler(std::function<void(ConnectionTrouble)> handler);
    // Whom to tell that a server statement has gone unanswered for a moment (true) and that the
    // wait is over (false), on the statement's thread: the program shows that it is waiting.
    static void set_statement_wait_handler(std::function<void(bool waiting)> handler);
    void close();
    bool is_open() const;
    DbKind kind() const;

    // Runs one statement with bound parameters (`?` placeholders). True when it ran.
    [[nodiscard]] bool execute(const QString& sql, const QVariantList& params = {});
    // Rows changed by the last execute.
    qint64 rows_affected() const;
    // The most values one statement may bind on this backend; multi-row writes batch to it.
    int max_bound_values() const;
    // Lowers that limit on this connection (the engine refuses longer statements from then on).
    void lower_max_bound_values(int n);
    // First column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Nested begin/commit use savepoints. Prefer the Transaction guard below. On the server a
    // failed statement spoils the rest of its transaction: put a statement that may fail and be
    // retried (a code collision) in a Transaction of its own, nested inside the outer one.
    // commit() fails whenever the work was not stored: on both backends a level in which a
    // statement failed cannot be committed (roll it back), nor a transaction whose server
    // connection was lost.
    [[nodiscard]] bool begin();
    [[nodiscard]] bool commit();
    bool rollback();
    int transaction_depth() const;

    // The backend's last error text, for the developer only: never shown to a user raw.
    QString last_error() const;

    // Brings the database up to the program's schema in one transaction: applies the schema
    // revisions it has not recorded yet (missing tables with their seed rows, columns, indexes)
    // and records them. A database recorded at a higher revision than the program knows is left
    // untouched (Newer, schema_too_new()). A failure leaves it as it was.
    [[nodiscard]] SchemaUpgrade upgrade_schema();
    [[nodiscard]] SchemaUpgrade upgrade_schema(const Schema& schema);   // the same against another schema (tests)
    // upgrade_schema() for a new database; true when it holds the current schema.
    [[nodiscard]] bool create_schema();
    // The last upgrade_schema() or holds_newer_schema() met a database of a later build.
    bool schema_too_new() const { return too_new_; }
    bool column_exists(const QString& table, const QString& column);
    // The database records a schema revision this program does not know (a later build's).
    bool holds_newer_schema();
    bool holds_newer_schema(const Schema& schema);
    // The stored hash of the first admin password, seeded into a new database's 管理员信息表
    // (the program sets it from its settings before it connects). Empty until set.
    static void set_initial_admin_password_hash(const QString& hash);
    bool table_exists(const QString& table);
    // After rows were written with explicit autonumber values (an import copying its keys), makes
    // the next autonumber of `table` follow the greatest stored one. The local file does this by
    // itself; on the server the number generator is moved on. A recordset does it on its own
    // when it stores an explicit autonumber.
    [[nodiscard]] bool sync_autonumber(const QString& table);

    // While set, a statement that runs long (a whole-file copy, a large delete) calls `hook`
    // about every 50 ms, so that the caller can keep its window served; false from the hook
    // stops the statement, which then fails. No statement may run on this connection from
    // inside the hook (one that tries fails). An empty hook removes it.
    void set_progress_hook(std::function<bool()> hook);

    // Local files only: attaches the file `other` is open on to this connection as `alias`, so
    // that one statement copies between them (INSERT ... SELECT). False, with nothing attached,
    // when that cannot be: another engine, an open transaction, a file in the older format.
    [[nodiscard]] bool attach_file_of(const Connection& other, const QString& alias);
    bool detach(const QString& alias);

    // Local file only: compacts the open file through a copy at `tmp_path`, then replaces it and
    // reopens. The file as it was survives any failure. A file in a shared folder is compacted in
    // place instead (tmp_path unused); it fails, unchanged and with compact_met_busy_file(), while
    // another connection keeps the file busy.
    [[nodiscard]] bool compact(const QString& tmp_path);
    bool compact_met_busy_file() const { return busy_; }
    // Local file only: writes a consistent copy of the open database to `target` (online backup).
    [[nodiscard]] bool backup_to(const QString& target, const QString& password);
    QString file_path() const;

    Backend* backend() const;   // for Recordset
private:
    std::unique_ptr<Backend> backend_;
    QString error_;
    bool too_new_ = false;
    bool busy_ = false;
    bool stored_revisions(QHash<QString, int>& out);
    QString path_, password_;
    LocalFileUse use_ = LocalFileUse::Own;
    std::unique_ptr<Backend> reopen(QString* error) const;
    int depth_ = 0;
    qint64 affected_ = 0;
    std::vector<qint64> level_failures_;   // failed statements per open level
    qint64 seen_failures_ = 0;
    void count_failures();
    void reset_levels();
    friend class Recordset;
};

// Commits when commit() is called; rolls back when it goes out of scope otherwise.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    bool ok() const { return ok_; }
    [[nodiscard]] bool commit();
    void rollback();
private:
    Connection& c_;
    bool ok_ = false;
    bool done_ = false;
};

}  // namespace md
