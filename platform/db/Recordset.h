#pragma once
// A recordset: open a query, walk it, read and write typed values by field name or
// 0-based index, add, change and delete rows of a one-table query.
#include "platform/db/Connection.h"
#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace md {

// A field by 0-based index or by name (names compare case-insensitively).
struct Field {
    Field(int i) : index(i) {}
    Field(const QString& n) : name(n) {}
    Field(const char* n) : name(QString::fromUtf8(n)) {}
    int index = -1;
    QString name;
};

// A cell as the backend holds it, without a value object: for readers that turn many cells
// into texts at once (a grid fill). Text is UTF-8 and, like the view, valid until the recordset
// moves, changes or closes. Other: bytes and anything else, read through the typed reads.
struct CellView {
    enum Kind : unsigned char { Null, Int, Real, Text, Other };
    Kind kind = Null;
    qint64 i = 0;
    double d = 0;
    const char* p = nullptr;
    int n = 0;
};

class Recordset {
public:
    Recordset();
    explicit Recordset(Connection* c);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    void bind(Connection* c);
    Connection* connection() const { return conn_; }

    // Runs the query; the first record is current. A failed open leaves the counts 0.
    [[nodiscard]] bool open(const QString& sql, const QVariantList& params = {});
    void close();
    bool is_open() const { return open_; }

    int record_count() const;
    int field_count() const;
    bool move_first();
    bool move_next();
    bool move_last();
    bool move_previous();
    bool move_to(int row);
    bool eof() const;        // past the last record (or no records)
    int position() const;    // 0-based current row

    QString field_name(int index) const;
    QStringList field_names() const;
    int field_type(const Field& f) const;   // ADO type code, 0 when unknown
    int field_index(const QString& name) const;  // -1 when absent

    // Typed reads of the current record: true when read. NULL text reads as "", a NULL date as
    // the empty date, NULL numbers as 0. As text, a date reads as md::text::date_text gives it
    // (without the time when it is 00:00:00), a number without trailing zeros, a logical "1"/"0";
    // a text read as a number takes its leading number.
    // While a new row is pending, reads show the values set so far (NULL for the others).
    bool get_text(const Field& f, QString& out) const;
    bool get_int(const Field& f, int& out) const;
    bool get_int64(const Field& f, qint64& out) const;
    bool get_real(const Field& f, double& out) const;
    bool get_float(const Field& f, float& out) const;
    bool get_bool(const Field& f, bool& out) const;
    bool get_datetime(const Field& f, QDateTime& out) const;
    bool get_bytes(const Field& f, QByteArray& out) const;
    // A date cell stored as "YYYY-MM-DD[ HH:MM:SS]" as its day and time of day, read without
    // the time-zone lookup a QDateTime makes (lists read thousands); false for NULL, for any
    // other form and for other kinds of value.
    bool get_date_parts(const Field& f, QDate& date, QTime& time) const;
    bool is_null(const Field& f) const;
    // The current record's stored cell of field `index`; false when there is none, or while a
    // row is pending (the typed reads show pending values).
    bool view(int index, CellView& out) const;
    QVariant value(const Field& f) const;   // raw value, invalid/null QVariant for NULL
    // The value exactly as the backend holds it, as a parameter that stores the same value on
    // that backend (a copy between two local files takes it as it is).
    QVariant stored_value(const Field& f) const;

    // Convenience forms returning the value (the empty value when the field is absent).
    QString text(const Field& f) const;
    int int_value(const Field& f) const;
    qint64 int64_value(const Field& f) const;
    double real_value(const Field& f) const;
    bool bool_value(const Field& f) const;
    QDateTime datetime_value(const Field& f) const;
    QByteArray bytes_value(const Field& f) const;

    // Writes. add_new starts a new row; the setters change the new or the current row; update
    // stores it. A pending row is also stored when the next add_new or move begins; close()
    // drops a row that was never stored. Writes go to the one table of the query's FROM clause;
    // a setter may name a column of that table that the query did not select. A value is
    // brought to its column's kind first (a date text to a date, a number text to its number).
    // A failed update keeps the changes pending; a failed store at a move or add_new drops them.
    bool add_new();
    bool set_text(const Field& f, const QString& v);
    bool set_int(const Field& f, qint64 v);
    bool set_real(const Field& f, double v);
    bool set_bool(const Field& f, bool v);
    bool set_datetime(const Field& f, const QDateTime& v, bool date_only = false);
    bool set_bytes(const Field& f, const QByteArray& v);
    bool set_null(const Field& f);
    bool set_value(const Field& f, const QVariant& v);
    [[nodiscard]] bool update();
    bool cancel_update();
    bool has_pending() const;
    // Deletes the current record at once (a following update() does nothing). The deleted
    // record stays current until a move: it reads as nothing, eof() is false, and move_next()
    // then reaches the record that followed it.
    [[nodiscard]] bool delete_current();

    QString last_error() const { return error_; }

private:
    struct Impl;
    [[nodiscard]] bool store_pending();
    bool store_or_drop();
    int resolve(const Field& f) const;
    int resolve_or_add(const Field& f);

    Connection* conn_ = nullptr;
    std::unique_ptr<Impl> d_;
    bool open_ = false;
    QString error_;
};

}  // namespace md
