#pragma once
// What the two backends share below Connection and Recordset: result storage, cell values and
// their conversions. Not for use outside platform/db.
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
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

class Backend {
public:
    virtual ~Backend() = default;
    virtual DbKind kind() const = 0;
    // Runs one statement (several when no parameters are given).
    virtual bool exec(const QString& sql, const QVariantList& params, qint64* affected) = 0;
    // Runs a query and keeps its rows; null on failure.
    virtual std::shared_ptr<QueryResult> query(const QString& sql, const QVariantList& params) = 0;
    virtual QString error() const = 0;
    virtual bool table_exists(const QString& table) = 0;
    // SQLite: rowid of the last insert.
    virtual qint64 last_insert_id() { return 0; }
};

std::unique_ptr<Backend> open_sqlite_backend(const QString& path, const QString& key, bool create, QString* error);
std::unique_ptr<Backend> open_pg_backend(const QString& conninfo, QString* error);
std::unique_ptr<Backend> open_pg_backend(const QStringList& keywords, const QStringList& values, QString* error);

// SQLite-only operations on an open file backend.
bool sqlite_export(Backend* b, const QString& target, const QString& key, QString* error);

}  // namespace md
