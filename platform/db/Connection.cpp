/*
 * Puts one interface over a local SQLite file or a PostgreSQL server: a Connection owns one
 * Backend, passes statements to it and copies its message into error_ when one fails. Nested
 * transactions are counted in depth_, and the backend's running failure count is shared out among
 * the open levels, so a level in which a statement failed cannot be committed. Schema upgrades run
 * on top of this inside a single Transaction. Compacting and backing up work on a checked copy
 * that is renamed into place, except that a shared file is compacted where it stands. The handlers
 * and server timeouts belong to the whole program and sit behind one mutex.
 */
#include "platform/db/Connection.h"
#include "platform/db/Backend.h"
#include "platform/db/DbLog.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace md {

Q_LOGGING_CATEGORY(lc_db, "memberdesk.db")

void Backend::note_failure(const QString& sql, const QVariantList& params, const QString& message)
{
    // Connection::count_failures() compares this running total with the last one it saw, so it
    // must only grow.
    ++failures_;
    // A backend may quote a value in its message (a duplicate key, a number that did not
    // parse): every bound text is blanked out of it first.
    QStringList texts;
    for (const QVariant& v : params) {
        if (v.isNull()) continue;
        const int t = v.typeId();
        if (t == QMetaType::QString) texts << v.toString();
        else if (t == QMetaType::QByteArray) texts << QString::fromUtf8(v.toByteArray());
    }
    // Longest first, since one text may contain another: with "12" and "1234" bound, blanking "12"
    // first would leave "34" of the longer value in the log.
    std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QString m = message;
    for (const QString& text : std::as_const(texts))
        if (!text.isEmpty()) m.replace(text, QStringLiteral("…"));
    qCWarning(lc_db).noquote() << "statement failed:" << sql << "--" << m;
}

namespace {
// The static lives inside the function, so it is built on first use and does not depend on the
// order in which other files' globals start. The value is read while schema steps and seeds are
// generated, so it has to be set before the database is created or upgraded.
QString& admin_hash_setting()
{
    static QString hash = QStringLiteral("");
    return hash;
}

// Guards the three settings below it, which belong to the program and not to one Connection.
std::mutex g_server_mutex;
ServerTimeouts g_timeouts;
std::function<void(ConnectionTrouble)> g_trouble_handler;
std::function<void(bool)> g_wait_handler;
}  // namespace

void Connection::set_server_timeouts(const ServerTimeouts& t)
{
    std::lock_guard<std::mutex> lock(g_server_mutex);
    g_timeouts = t;
}

ServerTimeouts Connection::server_timeouts()
{
    std::lock_guard<std::mutex> lock(g_server_mutex);
    return g_timeouts;
}

void Connection::set_connection_trouble_handler(std::function<void(ConnectionTrouble)> handler)
{
    std::lock_guard<std::mutex> lock(g_server_mutex);
    g_trouble_handler = std::move(handler);
}

void Connection::set_statement_wait_handler(std::function<void(bool waiting)> handler)
{
    std::lock_guard<std::mutex> lock(g_server_mutex);
    g_wait_handler = std::move(handler);
}

void report_statement_wait(bool waiting)
{
    // The handler is copied under the lock and called after it is released. Called under the lock,
    // a handler that sets a new handler or reads the timeouts would block on itself, as std::mutex
    // cannot be locked twice by one thread. A handler replaced meanwhile may therefore still get
    // this one call.
    std::function<void(bool)> h;
    {
        std::lock_guard<std::mutex> lock(g_server_mutex);
        h = g_wait_handler;
    }
    if (h) h(waiting);
}

void report_connection_trouble(ConnectionTrouble what)
{
    std::function<void(ConnectionTrouble)> h;
    {
        std::lock_guard<std::mutex> lock(g_server_mutex);
        h = g_trouble_handler;
    }
    if (h) h(what);
}

Connection::Connection() = default;
Connection::~Connection() = default;

void Connection::set_initial_admin_password_hash(const QString& hash) { admin_hash_setting() = hash; }

bool Connection::open_local_file(const QString& path, const QString& password, bool create_if_missing, LocalFileUse use)
{
    // An empty file holds no database yet: it is made like a missing one, or refused.
    const bool is_new = !QFileInfo::exists(path) || QFileInfo(path).size() == 0;
    // Only an existing file of zero length is refused here. A path with no file goes on to the
    // backend, which is told not to create one.
    if (is_new && QFileInfo::exists(path) && !create_if_missing) {
        error_ = QStringLiteral("the file holds no database");
        return false;
    }
    // A file in the format of SQLCipher 3 (earlier builds): the program's own file is migrated
    // once, so it gets the current format's stronger key derivation. A file in a shared folder
    // is kept as it is, since workstations still running an earlier build must go on opening it;
    // a backup chosen for restore is only read, and the user's copy is never rewritten.
    const SqliteLegacy legacy = use == LocalFileUse::Own ? SqliteLegacy::Migrate : SqliteLegacy::Keep;
    const bool read_only = use == LocalFileUse::ReadOnlyCopy;
    QString err;
    auto b = open_sqlite_backend(path, password, create_if_missing && !read_only, &err, legacy, read_only);
    if (!b) {
        error_ = err;
        return false;
    }
    // The old backend is replaced only once the new one is open, so a failed open leaves an
    // earlier connection as it was.
    backend_ = std::move(b);
    path_ = path;
    // Path, password and use are kept because reopen() needs all three after compact(), and
    // attach_file_of() hands the path and password to another connection.
    password_ = password;
    use_ = use;
    reset_levels();
    // A new file without its full schema is not kept: the backend is closed first, then the file
    // is removed, so the next attempt starts from nothing. An existing file is not upgraded here;
    // that takes a call of upgrade_schema().
    if (is_new && !create_schema()) {
        const QString why = error_;
        close();
        QFile::remove(path);
        error_ = why;
        return false;
    }
    return true;
}

bool Connection::open_postgres(const QString& host, int port, const QString& database, const QString& user,
                               const QString& password)
{
    QStringList k{QStringLiteral("host"), QStringLiteral("dbname"), QStringLiteral("user"), QStringLiteral("password"),
                  QStringLiteral("application_name")};
    QStringList v{host, database, user, password, QStringLiteral("memberdesk")};
    // Zero or a negative port adds no keyword, which leaves the choice to the backend. Keywords
    // and values are matched by position, so both lists must grow together.
    if (port > 0) {
        k << QStringLiteral("port");
        v << QString::number(port);
    }
    QString err;
    auto b = open_pg_backend(k, v, &err);
    if (!b) {
        error_ = err;
        return false;
    }
    backend_ = std::move(b);
    // Forgets an earlier local file, so file_path() does not name it while a server is connected.
    path_.clear();
    password_.clear();
    reset_levels();
    return true;
}

bool Connection::open_postgres_conninfo(const QString& conninfo)
{
    QString err;
    auto b = open_pg_backend(conninfo, &err);
    if (!b) {
        error_ = err;
        return false;
    }
    backend_ = std::move(b);
    path_.clear();
    password_.clear();
    reset_levels();
    return true;
}

void Connection::close()
{
    backend_.reset();
    reset_levels();
}

// Starts the transaction count afresh for the current backend. Taking its present total as already
// seen keeps failures from before this point out of the first transaction.
void Connection::reset_levels()
{
    depth_ = 0;
    level_failures_.clear();
    seen_failures_ = backend_ ? backend_->failures() : 0;
}

// Failed statements since the last look belong to the innermost open level.
void Connection::count_failures()
{
    if (!backend_) return;
    // With 3 failures seen and a total of 5 now, the innermost level is charged 2. With no level
    // open the difference is dropped, since no transaction depends on it.
    const qint64 f = backend_->failures();
    if (!level_failures_.empty()) level_failures_.back() += f - seen_failures_;
    seen_failures_ = f;
}

int Connection::max_bound_values() const { return backend_ ? backend_->max_bound_values() : 999; }

void Connection::lower_max_bound_values(int n)
{
    if (backend_) backend_->lower_max_bound_values(n);
}

bool Connection::is_open() const { return backend_ != nullptr; }
DbKind Connection::kind() const { return backend_ ? backend_->kind() : DbKind::None; }
Backend* Connection::backend() const { return backend_.get(); }
QString Connection::last_error() const { return error_; }
qint64 Connection::rows_affected() const { return affected_; }
int Connection::transaction_depth() const { return depth_; }
QString Connection::file_path() const { return path_; }

bool Connection::execute(const QString& sql, const QVariantList& params)
{
    // Cleared first, so a call made without a connection does not leave the previous statement's
    // row count behind.
    affected_ = 0;
    if (!backend_) {
        error_ = QStringLiteral("not connected");
        return false;
    }
    if (!backend_->exec(sql, params, &affected_)) {
        error_ = backend_->error();
        return false;
    }
    return true;
}

// An invalid QVariant comes back for a failed query, for no rows and for a NULL alike. error_ is
// written only on failure and is not cleared on success, so it cannot by itself tell these apart.
QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    if (!backend_) {
        error_ = QStringLiteral("not connected");
        return {};
    }
    auto r = backend_->query(sql, params);
    if (!r) {
        error_ = backend_->error();
        return {};
    }
    if (r->rows() == 0 || r->cols.empty()) return {};
    return cell::variant(r->raw(0, 0), r->cols[0].ado);
}

// Opens the transaction at depth 0 and a savepoint at any deeper level: the second begin() finds
// depth_ 1 and sets md_sp1, the third sets md_sp2. If the statement fails, depth_ stays as it was
// and there is no new level to roll back.
bool Connection::begin()
{
    if (backend_ && backend_->transaction_lost()) {
        error_ = QStringLiteral("the connection to the server was lost during the transaction");
        return false;
    }
    // Failures up to here are charged to the enclosing level before a new one opens; otherwise
    // they would be lost when seen_failures_ is set again below.
    count_failures();
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so a conflict with another writer shows
    // here and not at the first write, halfway through the work.
    const QString sql = depth_ == 0 ? (kind() == DbKind::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"))
                                    : QStringLiteral("SAVEPOINT md_sp%1").arg(depth_);
    if (!execute(sql)) return false;
    ++depth_;
    level_failures_.push_back(0);
    seen_failures_ = backend_->failures();
    return true;
}

// Every false return after the depth check leaves the level open, so the caller must still call
// rollback(). Transaction::commit() does this itself.
bool Connection::commit()
{
    if (depth_ <= 0) {
        error_ = QStringLiteral("no transaction");
        return false;
    }
    if (backend_ && backend_->transaction_lost()) {
        error_ = QStringLiteral("the connection to the server was lost during the transaction; nothing was stored");
        return false;
    }
    count_failures();
    // The server drops the whole transaction after a failed statement and answers COMMIT with a
    // rollback; the local file would store the rest. Neither is the work the caller asked for.
    if (!level_failures_.empty() && level_failures_.back() > 0) {
        error_ = QStringLiteral("a statement of the transaction failed; it cannot be committed");
        return false;
    }
    // begin() named the savepoint before raising depth_, hence the minus one: at depth 2 the level
    // to release is md_sp1.
    const QString sql = depth_ == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT md_sp%1").arg(depth_ - 1);
    if (!execute(sql)) {
        count_failures();
        return false;
    }
    --depth_;
    level_failures_.pop_back();
    seen_failures_ = backend_->failures();
    return true;
}

bool Connection::rollback()
{
    if (depth_ <= 0) {
        error_ = QStringLiteral("no transaction");
        return false;
    }
    bool ok = true;
    if (backend_ && backend_->transaction_lost()) {
        // The server rolled it back when the connection broke: nothing is left to undo.
        if (depth_ == 1) backend_->clear_transaction_lost();
    } else if (depth_ == 1) {
        ok = execute(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the work but leaves the savepoint itself in place; the RELEASE takes
        // it away, so the database's levels match depth_ again.
        const QString sp = QStringLiteral("md_sp%1").arg(depth_ - 1);
        ok = execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp) && execute(QStringLiteral("RELEASE SAVEPOINT ") + sp);
    }
    --depth_;   // the level is left even when the server already dropped it
    if (!level_failures_.empty()) level_failures_.pop_back();
    if (backend_) seen_failures_ = backend_->failures();   // what failed inside is undone with it
    return ok;
}

bool Connection::table_exists(const QString& table) { return backend_ && backend_->table_exists(table); }

bool Connection::attach_file_of(const Connection& other, const QString& alias)
{
    if (kind() != DbKind::Sqlite || other.kind() != DbKind::Sqlite || other.path_.isEmpty() || depth_ > 0) {
        error_ = QStringLiteral("only a local file can be attached, outside a transaction");
        return false;
    }
    return sqlite_attach(backend_.get(), other.path_, other.password_, alias, &error_);
}

bool Connection::detach(const QString& alias) { return backend_ && sqlite_detach(backend_.get(), alias); }

// The hook is handed to the present backend and no copy is kept here. After another open or a
// compact() that reopens the file, the caller has to set it again.
void Connection::set_progress_hook(std::function<bool()> hook)
{
    if (backend_) backend_->set_progress_hook(std::move(hook));
}

// Moves the server's sequence past the highest stored number, as needed after rows were written
// with their own numbers. The false argument makes setval's number the very next one given out: a
// highest value of 41 gives 42, an empty table gives 1. The first AutoNumber column ends the
// search, and a local file needs no statement.
bool Connection::sync_autonumber(const QString& table)
{
    if (kind() != DbKind::Postgres) return is_open();
    const SchemaTable* t = Schema::instance().table(table);
    if (!t) {
        error_ = QStringLiteral("not a table of the schema: ") + table;
        return false;
    }
    for (const SchemaColumn& c : t->columns) {
        if (c.kind != ColumnKind::AutoNumber) continue;
        const QString col = db::quote_identifier(c.name, DbKind::Postgres);
        const QString tab = db::quote_identifier(t->name, DbKind::Postgres);
        // pg_get_serial_sequence reads its first argument as an identifier, so the table name goes
        // in quoted, but takes the second literally, so the column name is only folded.
        return execute(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE((SELECT max(") + col + QStringLiteral(") FROM ")
                           + tab + QStringLiteral("), 0) + 1, false)"),
                       {tab, db::fold_identifier(c.name)});
    }
    return true;
}

bool Connection::create_schema()
{
    const SchemaUpgrade r = upgrade_schema();
    return r == SchemaUpgrade::Current || r == SchemaUpgrade::Upgraded;
}

bool Connection::column_exists(const QString& table, const QString& column)
{
    if (!backend_) return false;
    // The condition is never true, so no rows come back, yet the result still describes its
    // columns. A missing table makes the query fail and reads as false; on PostgreSQL such a
    // failure also aborts an open transaction.
    auto r = backend_->query(QStringLiteral("SELECT * FROM ") + db::quote_identifier(table, kind()) + QStringLiteral(" WHERE 1 = 0"), {});
    if (!r) return false;
    for (const ColumnInfo& c : r->cols)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0 || c.name.compare(db::fold_identifier(column), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

SchemaUpgrade Connection::upgrade_schema() { return upgrade_schema(Schema::instance()); }

bool Connection::stored_revisions(QHash<QString, int>& out)
{
    out.clear();
    // A database without the revision table is no error: the map stays empty and each part then
    // counts as revision 0.
    if (!table_exists(Schema::revision_table())) return true;
    auto rows = backend_->query(QStringLiteral("SELECT * FROM ") + db::quote_identifier(Schema::revision_table(), kind()), {});
    if (!rows) {
        error_ = backend_->error();
        return false;
    }
    for (int r = 0; r < rows->rows(); ++r)
        out.insert(cell::text(rows->raw(r, 0), AdoType::VarWChar), int(cell::int64(rows->raw(r, 1), AdoType::Integer)));
    return true;
}

bool Connection::holds_newer_schema() { return holds_newer_schema(Schema::instance()); }

// A part this program does not know counts as newer, as does a higher number: stored 5 against a
// latest 4. False also covers a missing connection or unreadable revisions, so upgrade_schema()
// reads them itself first.
bool Connection::holds_newer_schema(const Schema& schema)
{
    QHash<QString, int> stored;
    too_new_ = false;
    if (!backend_ || !stored_revisions(stored)) return false;
    const QHash<QString, int> latest = schema.latest_revisions();
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        if (!latest.contains(it.key()) || it.value() > latest.value(it.key())) {
            error_ = QStringLiteral("the database holds revision %1 of %2, newer than this program's").arg(it.value()).arg(it.key());
            too_new_ = true;
            return true;
        }
    }
    return false;
}

SchemaUpgrade Connection::upgrade_schema(const Schema& schema)
{
    too_new_ = false;
    if (!backend_) {
        error_ = QStringLiteral("not connected");
        return SchemaUpgrade::Failed;
    }
    if (!schema.error().isEmpty()) {
        error_ = schema.error();
        return SchemaUpgrade::Failed;
    }
    const QString rt = db::quote_identifier(Schema::revision_table(), kind());
    const bool recorded = table_exists(Schema::revision_table());
    QHash<QString, int> stored;
    if (!stored_revisions(stored)) return SchemaUpgrade::Failed;
    const QHash<QString, int> latest = schema.latest_revisions();
    if (holds_newer_schema(schema)) {
        // Written by a later build: this program does not know its tables and must not touch it.
        return SchemaUpgrade::Newer;
    }
    // A part with no stored row reads as 0, so a latest revision of 1 already makes work pending.
    // With nothing pending no transaction is opened, and the usual start takes no write lock.
    bool pending = !recorded;
    for (auto it = latest.constBegin(); it != latest.constEnd(); ++it) pending |= stored.value(it.key()) < it.value();
    for (const QString& t : schema.untracked_tables()) pending |= !table_exists(t);
    if (!pending) return SchemaUpgrade::Current;

    // Each early return below leaves through the destructor of tx, which rolls back the tables,
    // rows and revision numbers together.
    Transaction tx(*this);
    if (!tx.ok()) return SchemaUpgrade::Failed;
    if (kind() == DbKind::Postgres) {
        for (const QString& f : Schema::postgres_function_ddl())
            if (!execute(f)) return SchemaUpgrade::Failed;
    }
    // Runs on every pending upgrade, also when the table is already there, so this DDL has to
    // accept an existing table.
    if (!execute(Schema::revision_table_ddl(kind()))) return SchemaUpgrade::Failed;
    auto run = [&](const QStringList& statements) {
        for (const QString& sql : statements)
            if (!execute(sql)) return false;
        return true;
    };
    // The stored map is not updated in this loop, so the revisions of one part must come in
    // ascending order. With 2 stored and revisions 1 to 4, the steps of 3 and 4 run and the part's
    // row ends at 4.
    for (const SchemaRevision& rev : schema.revisions()) {
        if (rev.number <= stored.value(rev.part)) continue;
        for (const SchemaStep& step : rev.steps) {
            const SchemaTable& t = *schema.table(step.table);
            bool ok = true;
            switch (step.kind) {
            case SchemaStep::CreateTable:
                if (!table_exists(t.name)) {
                    ok = run(Schema::step_sql(t, step, kind(), admin_hash_setting()));
                    break;
                }
                // A database of a build before revisions were counted: its tables stand, and
                // only what they lack is added. Their seed rows were given when they were made.
                for (int c = 0; c < t.columns.size() && ok; ++c)
                    if (t.columns[c].revision == t.revision && !column_exists(t.name, t.columns[c].name))
                        ok = run(Schema::step_sql(t, {SchemaStep::AddColumn, t.name, c}, kind()));
                // As with the columns, only indexes of the table's own revision are added here;
                // later ones have their own steps. No check for an existing index comes first.
                for (int x = 0; x < t.indexes.size() && ok; ++x)
                    if (t.indexes[x].revision == t.revision) ok = run(Schema::step_sql(t, {SchemaStep::AddIndex, t.name, x}, kind()));
                break;
            case SchemaStep::AddColumn:
                if (!column_exists(t.name, t.columns[step.item].name)) ok = run(Schema::step_sql(t, step, kind()));
                break;
            case SchemaStep::AddIndex:
            case SchemaStep::AddSeed:
                ok = run(Schema::step_sql(t, step, kind(), admin_hash_setting()));
                break;
            }
            if (!ok) return SchemaUpgrade::Failed;
        }
        // Delete and insert work whether or not the part had a row, and leave exactly one.
        if (!execute(QStringLiteral("DELETE FROM ") + rt + QStringLiteral(" WHERE ") + db::quote_identifier(QStringLiteral("模块"), kind()) + QStringLiteral(" = ?"), {rev.part})
            || !execute(QStringLiteral("INSERT INTO ") + rt + QStringLiteral(" VALUES (?, ?)"), {rev.part, rev.number}))
            return SchemaUpgrade::Failed;
    }
    // These tables have no revision number, so only their absence is noticed: a missing one is
    // made whole with its seed rows, a standing one is left alone.
    for (const QString& name : schema.untracked_tables()) {
        if (table_exists(name)) continue;
        const SchemaTable& t = *schema.table(name);
        if (!run(Schema::table_ddl(t, kind())) || !run(Schema::seed_sql(t, kind(), admin_hash_setting())))
            return SchemaUpgrade::Failed;
    }
    return tx.commit() ? SchemaUpgrade::Upgraded : SchemaUpgrade::Failed;
}

namespace {

// Writes a verified copy of the open file to `target` (which must not exist yet); same_format
// keeps an older format the open file is kept in.
bool verified_copy(Backend* b, const QString& target, const QString& key, QString* error, bool same_format)
{
    return sqlite_export(b, target, key, error, same_format, true);
}

// The copy goes into the target's own folder so that the later rename stays within one file
// system. The random piece keeps two copies apart: "/data/a.db" becomes "/data/.a.db.", twelve hex
// digits and ".part".
QString temp_beside(const QString& target)
{
    const QFileInfo fi(target);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QLatin1Char('.')
           + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
}

}  // namespace

// Uses the same legacy and read-only choices as the first open. Creation is off, so a file that
// has vanished gives an error and not an empty database.
std::unique_ptr<Backend> Connection::reopen(QString* error) const
{
    return open_sqlite_backend(path_, password_, false, error, use_ == LocalFileUse::Own ? SqliteLegacy::Migrate : SqliteLegacy::Keep,
                               use_ == LocalFileUse::ReadOnlyCopy);
}

bool Connection::compact(const QString& tmp_path)
{
    if (kind() != DbKind::Sqlite) {
        error_ = QStringLiteral("only a local file can be compacted");
        return false;
    }
    busy_ = false;
    if (depth_ > 0) {
        error_ = QStringLiteral("a transaction is open");
        return false;
    }
    if (use_ == LocalFileUse::Shared) {
        // Other workstations have this file open: it is compacted in place, under the engine's
        // exclusive lock, so they wait meanwhile and go on with the same file afterwards. One
        // that holds the file longer than the busy wait makes it fail, and nothing changes.
        if (execute(QStringLiteral("VACUUM"))) return true;
        busy_ = backend_->busy();
        return false;
    }
    // A leftover of an interrupted run would be in the way, as the copy's target must not exist.
    // The caller should choose tmp_path on the same file system as the database, or the rename
    // below fails.
    QFile::remove(tmp_path);
    QString err;
    if (!verified_copy(backend_.get(), tmp_path, password_, &err, true)) {
        QFile::remove(tmp_path);
        error_ = err;
        return false;
    }
    // The copy takes the file's rights (the program's own file is for its owner alone).
    QFile::setPermissions(tmp_path, QFile::permissions(path_));
    // Close, then replace in one rename; the old file stays until the rename succeeds.
    backend_.reset();
    reset_levels();
    if (std::rename(QFile::encodeName(tmp_path).constData(), QFile::encodeName(path_).constData()) != 0) {
        error_ = QStringLiteral("the compacted copy could not replace the file");
        QFile::remove(tmp_path);
        // The old file is still in place, so the connection goes on with it; error_ keeps the
        // reason for the failed rename. Should this reopen fail too, the connection is left
        // closed.
        backend_ = reopen(&err);
        return false;
    }
    backend_ = reopen(&err);
    if (!backend_) {
        error_ = err;
        return false;
    }
    return true;
}

// The copy may have a password of its own and is written in the current format, even when the open
// file is kept in an older one.
bool Connection::backup_to(const QString& target, const QString& password)
{
    if (kind() != DbKind::Sqlite) {
        error_ = QStringLiteral("only a local file can be backed up");
        return false;
    }
    if (depth_ > 0) {
        error_ = QStringLiteral("a transaction is open");
        return false;
    }
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(path_).absoluteFilePath()) {
        error_ = QStringLiteral("the copy would replace the open file");
        return false;
    }
    // Written beside the target first, so an older copy there survives a failure.
    const QString part = temp_beside(target);
    QString err;
    if (!verified_copy(backend_.get(), part, password, &err, false)) {
        QFile::remove(part);
        error_ = err;
        return false;
    }
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(part);
        error_ = QStringLiteral("the copy could not be written to the target");
        return false;
    }
    return true;
}

// When begin() fails, ok_ stays false and the other methods do nothing. Inside an open transaction
// this object stands for a savepoint, so such objects must end in the reverse order of their
// start.
Transaction::Transaction(Connection& c) : c_(c) { ok_ = c_.begin(); }

Transaction::~Transaction()
{
    if (ok_ && !done_) c_.rollback();
}

bool Transaction::commit()
{
    if (!ok_ || done_) return false;
    // Set before the attempt, so the destructor does not roll back a second time; that would undo
    // the enclosing level.
    done_ = true;
    if (c_.commit()) return true;
    c_.rollback();   // a failed COMMIT leaves nothing half done
    return false;
}

void Transaction::rollback()
{
    if (!ok_ || done_) return;
    done_ = true;
    c_.rollback();
}

}  // namespace md
