#pragma once
// What the two backends share below Connection and Recordset: result storage, cell values and
// their conversions. Not for use outside platform/db.
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace md {

// One cell as the backend delivered it. Text and blobs point into storage owned by the result.
struct RawCell {
    enum Type : unsigned char { Null, Int, Real, Text, Blob, HexBlob };   // HexBlob: PostgreSQL "\x.." text
    Type type = Null;
    qint64 i = 0;
    double d = 0;
    const char* p = nullptr;
    int n = 0;
};

struct ColumnInfo {
    QString name;     // the spelling callers see
    QString table;    // origin table (schema spelling), empty for a computed column
    QString origin;   // origin column (schema spelling)
    int ado = 0;
    bool hidden = false;   // the schema's hidden key: used to find the row, not shown
};

class QueryResult {
public:
    virtual ~QueryResult() = default;
    virtual int rows() const = 0;
    virtual RawCell raw(int r, int c) const = 0;
    std::vector<ColumnInfo> cols;
};

// Rows held in memory: one arena for all text and blob bytes, 16 bytes per cell.
class MemResult : public QueryResult {
public:
    explicit MemResult(int ncols = 0) : ncols_(ncols) {}
    int rows() const override { return ncols_ ? int(cells_.size() / size_t(ncols_)) : 0; }
    RawCell raw(int r, int c) const override;
    void set_columns(int n) { ncols_ = n; }
    int columns() const { return ncols_; }
    // Appends one cell of the row being built; rows end after `columns()` cells.
    void push(const RawCell& v);
    void push_null() { cells_.push_back({}); }
    void reserve(size_t nrows) { cells_.reserve(nrows * size_t(ncols_)); }
private:
    struct Cell {
        RawCell::Type type = RawCell::Null;
        unsigned len = 0;
        union { qint64 i; double d; quint64 off; } u{0};
    };
    int ncols_;
    std::vector<Cell> cells_;
    std::string arena_;
};

// Conversions of a raw cell for a column of ADO type `ado`, the same for both backends.
namespace cell {
QString text(const RawCell& v, int ado);
qint64 int64(const RawCell& v, int ado);
double real(const RawCell& v, int ado);
bool boolean(const RawCell& v, int ado);
QDateTime datetime(const RawCell& v, int ado);
QByteArray bytes(const RawCell& v, int ado);
QVariant variant(const RawCell& v, int ado);
// The cell as a parameter that matches the stored value exactly.
QVariant as_param(const RawCell& v);
}  // namespace cell

// ADO code of a computed column from its first non-null value (see Connection.cpp).
int ado_type_of_value(const RawCell& v);

namespace db {
// A text value as it goes to either backend: UTF-8 without NUL characters (the server's text
// cannot hold one, so neither does the local file: the same text is stored everywhere).
inline QByteArray text_param_bytes(const QString& s)
{
    QByteArray b = s.toUtf8();
    if (b.contains('\0')) b.replace('\0', QByteArray());
    return b;
}
}  // namespace db

// Rows on their way into one table, in the writer's column order; each cell as the target stores
// it (Null, Int, Real, Text, Blob). finish() ends the rows; false on the first failure.
class RowWriter {
public:
    virtual ~RowWriter() = default;
    virtual bool add(const RawCell* cells) = 0;
    virtual bool finish() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual DbKind kind() const = 0;
    // The most values one statement may bind.
    virtual int max_bound_values() const = 0;
    virtual void lower_max_bound_values(int n) = 0;
    // Failed statements so far (a transaction that saw one cannot be committed).
    qint64 failures() const { return failures_; }
    // The server: the connection was lost while a transaction was open; its work is gone and
    // every statement fails until the transaction is rolled back.
    virtual bool transaction_lost() const { return false; }
    virtual void clear_transaction_lost() {}
    // Runs one statement (several when no parameters are given).
    virtual bool exec(const QString& sql, const QVariantList& params, qint64* affected) = 0;
    // Runs a query and keeps its rows; null on failure.
    virtual std::shared_ptr<QueryResult> query(const QString& sql, const QVariantList& params) = 0;
    virtual QString error() const = 0;
    // The last failure was another connection holding the database (the local file's lock).
    virtual bool busy() const { return false; }
    virtual bool table_exists(const QString& table) = 0;
    // SQLite: rowid of the last insert.
    virtual qint64 last_insert_id() { return 0; }
    // Reads a query's rows one at a time, without keeping them: `row` gets each row's cells
    // (valid during the call) and returns false to stop, which fails the read.
    virtual bool stream(const QString& sql, const std::function<bool(const RawCell*)>& row) = 0;
    // A writer of rows into `table`'s `columns` (quoted names); null on failure.
    virtual std::unique_ptr<RowWriter> row_writer(const QString& table, const QStringList& columns) = 0;
    // See Connection::set_progress_hook.
    virtual void set_progress_hook(std::function<bool()> hook) = 0;
protected:
    // Counts a failed statement and logs it once: the statement and the backend's message,
    // never the bound values (they may be passwords or keys).
    void note_failure(const QString& sql, const QVariantList& params, const QString& message);
private:
    qint64 failures_ = 0;
};

// A file in the format of SQLCipher 3 (what earlier builds wrote): Migrate rewrites it once into
// the current format; Keep reads and writes it as it is.
enum class SqliteLegacy { Migrate, Keep };

std::unique_ptr<Backend> open_sqlite_backend(const QString& path, const QString& key, bool create, QString* error,
                                             SqliteLegacy legacy = SqliteLegacy::Migrate, bool read_only = false);
// Tells the program's handler (Connection::set_connection_trouble_handler) about a broken server connection.
void report_connection_trouble(ConnectionTrouble what);
// Tells the program's handler (Connection::set_statement_wait_handler) that a statement waits.
void report_statement_wait(bool waiting);
std::unique_ptr<Backend> open_pg_backend(const QString& conninfo, QString* error);
std::unique_ptr<Backend> open_pg_backend(const QStringList& keywords, const QStringList& values, QString* error);

// SQLite-only operations on an open file backend.
// Writes the open file to `target`; same_format: in the open file's format (an older format kept
// for other workstations stays), else in the current one. verify: the copy is checked before it
// is let go (quick_check, every table's row count against the open file's).
bool sqlite_export(Backend* b, const QString& target, const QString& key, QString* error, bool same_format = false,
                   bool verify = false);

// Attaches the file `path` (keyed with `key`) to an open file backend as `alias`, and detaches
// it (after letting go of the statements that may hold it).
bool sqlite_attach(Backend* b, const QString& path, const QString& key, const QString& alias, QString* error);
bool sqlite_detach(Backend* b, const QString& alias);

}  // namespace md
