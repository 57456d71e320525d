/*
 * Runs a query and serves its rows as an editable cursor with typed reads, moves, inserts, updates
 * and deletes. open() builds an Impl that keeps the fetched result unchanged and reaches it
 * through a position map, so new, changed and deleted rows are handled by editing the map. Written
 * values collect in a pending list that reads consult first, and update() or the next move or
 * add_new() sends them to the database. After a successful store the map points at a copy of the
 * row held in memory. Postgres and the local SQLite file take different SQL paths, and failures
 * are reported by a false result and an error text.
 */
#include "platform/db/Recordset.h"
#include "platform/db/Backend.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlText.h"
#include "platform/text/Text.h"

#include <QHash>
#include <cmath>

namespace md {

// State of one open query; it exists from a successful open() until close(), so a null d_ means
// "not open" throughout the class. A row is never changed in place: a stored edit adds a whole new
// row to `written` and redirects its entry in `rows`.
struct Recordset::Impl {
    // None means that reads come straight from the stored row. `pending` holds entries only in the
    // other two modes, so every return to None has to leave it empty.
    enum class Mode { None, Adding, Editing };

    std::shared_ptr<QueryResult> base;
    MemResult written;            // rows stored through this recordset, as the database holds them
    // The sign tells the two sources apart. With three fetched rows, {0, -1, 2, -2} means that the
    // second row was edited (written row 0) and a fourth was added (written row 1).
    std::vector<int> rows;        // position -> base row (>= 0) or written row (-1 - k)
    // Hidden columns are left out here but stay in the result, where row_condition can still use
    // them. With columns id (hidden), name and city this is {1, 2}, so field 0 is result column 1.
    std::vector<int> visible;     // field index -> result column
    QHash<QString, int> by_name;  // lower-case name -> field index
    // Ranges from -1 (before the first row) to rows.size() (past the last); on_row() tells whether
    // it names a row.
    int pos = 0;
    // The current row was deleted: it stays current (reading nothing) until a move; `pos`
    // already names the row after it.
    bool on_deleted = false;
    QString table;                // the table that writes go to; empty when the query is not updatable
    const SchemaTable* schema = nullptr;
    // Null for computed columns, for columns of other tables and when the table has no schema
    // entry.
    std::vector<const SchemaColumn*> column_schema;   // per result column, when it is a column of `table`
    std::vector<QVariant> column_default;             // per result column, the table's default
    Mode mode = Mode::None;
    struct Pending {
        QString name;                 // column of `table`
        const SchemaColumn* sc;       // its schema entry, when known
        QVariant value;
    };
    std::vector<Pending> pending;
    QStringList insert_columns;       // the columns of the last INSERT and its text, reused
    QString insert_sql;

    int ncols() const { return int(base->cols.size()); }
    const ColumnInfo& col(int c) const { return base->cols[size_t(c)]; }
    bool on_row() const { return pos >= 0 && pos < int(rows.size()); }

    // Reads the row behind `pos` without looking at pending changes or `on_deleted`. The caller
    // must have checked on_row(), since `pos` is used as an index unchecked.
    RawCell stored(int c) const
    {
        const int r = rows[size_t(pos)];
        return r >= 0 ? base->raw(r, c) : written.raw(-1 - r, c);
    }

    // Finds the value waiting for a column, or null when none was set. Exact matches are tried
    // over the whole list before names that differ only in case, so a looser match cannot hide an
    // exact one. The pointer goes into `pending` and must not be used after that list changes.
    const QVariant* pending_value(const QString& column, const SchemaColumn* sc = nullptr) const
    {
        for (const Pending& p : pending)
            if ((sc && p.sc == sc) || p.name == column) return &p.value;
        // Two columns of the schema are the same column only as the same entry.
        for (const Pending& p : pending)
            if (!(sc && p.sc) && p.name.compare(column, Qt::CaseInsensitive) == 0) return &p.value;
        return nullptr;
    }

    // The cell of result column c in the current row, pending changes included; false when there
    // is no current row. `buf` keeps the bytes a text cell points to.
    bool cell(int c, RawCell& out, QByteArray& buf) const
    {
        // Pending values come before the deleted and no-row checks because a row being added has
        // no position of its own yet.
        if (mode != Mode::None) {
            const ColumnInfo& ci = col(c);
            if (const QVariant* v = pending_value(ci.origin.isEmpty() ? ci.name : ci.origin, column_schema[size_t(c)])) {
                out = from_variant(*v, buf);
                return true;
            }
            // A column not yet set in a new row reads as null and still counts as present. Without
            // this the read would fall through to the row that was current before add_new().
            if (mode == Mode::Adding) {
                out = RawCell();
                return true;
            }
        }
        if (on_deleted || !on_row()) return false;
        out = stored(c);
        return true;
    }

    // The condition that finds the current row again: the table's key when the query holds it,
    // else the first row (in key order) holding every original value of the query's columns of
    // that table. False when the query holds no column of the table.
    bool row_condition(DbKind kind, QString& sql, QVariantList& params) const
    {
        const bool pg = kind == DbKind::Postgres;
        // Without a schema entry no key is known, and the row is then matched by all its values.
        const QString key = schema ? schema->key_column() : QString();
        QStringList match;
        QVariantList match_params;
        for (int c = 0; c < ncols(); ++c) {
            const ColumnInfo& ci = col(c);
            if (ci.origin.isEmpty() || ci.table.compare(table, Qt::CaseInsensitive) != 0) continue;
            // The key alone is enough, so conditions gathered from earlier columns are abandoned.
            // The value comes from stored(), not from `pending`, so an edit that changes the key
            // still looks for the row under its old key.
            if (!key.isEmpty() && ci.origin.compare(key, Qt::CaseInsensitive) == 0) {
                sql = db::quote_identifier(key, kind) + QStringLiteral(" = ?");
                params = {cell::as_param(stored(c))};
                return true;
            }
            // A plain "= ?" is never true for null, so a row with a null column could not be
            // found. These operators treat two nulls as equal.
            match << db::quote_identifier(ci.origin, kind) + (pg ? QStringLiteral(" IS NOT DISTINCT FROM ?") : QStringLiteral(" IS ?"));
            match_params << cell::as_param(stored(c));
        }
        if (match.isEmpty()) return false;
        // The physical row identifier limits the condition to one row. If two rows hold identical
        // values, the inner SELECT with LIMIT 1 picks one of them and the other is left alone.
        const QString rowid = pg ? QStringLiteral("ctid") : QStringLiteral("rowid");
        sql = rowid + QStringLiteral(" = (SELECT ") + rowid + QStringLiteral(" FROM ") + db::quote_identifier(table, kind)
              + QStringLiteral(" WHERE ") + match.join(QStringLiteral(" AND "))
              + (key.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + db::quote_identifier(key, kind))
              + QStringLiteral(" LIMIT 1)");
        params = match_params;
        return true;
    }

    // Records a row just inserted into the local file (see store_pending).
    void append_inserted_row(qint64 rowid)
    {
        QByteArray buf;
        // Pushes exactly one cell per result column, in column order, so that the new row lines up
        // with `base`. `buf` is reused, so each cell is pushed before the next one is made.
        for (int c = 0; c < ncols(); ++c) {
            const SchemaColumn* sc = column_schema[size_t(c)];
            // A result column with no schema entry can only be looked up by its result name; if
            // nothing was set under that name it becomes null.
            if (!sc) {
                const QVariant* v = pending_value(col(c).name);
                written.push(v ? from_variant(*v, buf) : RawCell());
            } else if (sc->kind == ColumnKind::AutoNumber) {
                // The new key is the rowid reported by the insert, which the program cannot know
                // beforehand.
                RawCell k;
                k.type = RawCell::Int;
                k.i = rowid;
                written.push(k);
            } else if (const QVariant* v = pending_value(sc->name, sc)) {
                written.push(from_variant(*v, buf));
            } else {
                // The INSERT did not name this column, so the database filled in the table's
                // default and the copy in memory has to show the same.
                written.push(from_variant(column_default[size_t(c)], buf));
            }
        }
        // Same encoding as -1 - k with k = rows() - 1. When the third written row was just
        // completed, rows() is 3, the entry is -3, and stored() turns it back into index 2.
        rows.push_back(-written.rows());
        pos = int(rows.size()) - 1;
        mode = Mode::None;
        pending.clear();
    }

    // Turns a pending value into the cell form that stored rows have, so the same conversions
    // serve both. Text and blob cells point into `buf`, which must stay alive and unchanged while
    // the cell is in use; numbers and nulls leave `buf` untouched.
    static RawCell from_variant(const QVariant& v, QByteArray& buf)
    {
        RawCell r;
        if (v.isNull()) return r;
        switch (v.typeId()) {
        case QMetaType::Bool: r.type = RawCell::Int; r.i = v.toBool(); break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong: r.type = RawCell::Int; r.i = v.toLongLong(); break;
        case QMetaType::Double:
        case QMetaType::Float: r.type = RawCell::Real; r.d = v.toDouble(); break;
        case QMetaType::QByteArray:
            buf = v.toByteArray();
            r.type = RawCell::Blob;
            r.p = buf.constData();
            r.n = int(buf.size());
            break;
        case QMetaType::QDateTime:
            // Dates become ISO text, which lets get_date_parts() read a date just set like one
            // held as text.
            buf = db::iso_datetime(v.toDateTime()).toUtf8();
            r.type = RawCell::Text;
            r.p = buf.constData();
            r.n = int(buf.size());
            break;
        default:
            buf = v.toString().toUtf8();
            r.type = RawCell::Text;
            r.p = buf.constData();
            r.n = int(buf.size());
        }
        return r;
    }
};

namespace {

// A value set by the program, brought to the kind of the column it goes to, so that both
// backends store the same thing (a date text becomes a date, a number text a number).
QVariant normalise(const QVariant& v, const SchemaColumn* c)
{
    if (!c || v.isNull()) return v;
    const int t = v.typeId();
    const bool is_text = t == QMetaType::QString;
    switch (c->kind) {
    case ColumnKind::DateTime:
        if (t == QMetaType::QDateTime) return v;
        // A date without a time is taken as midnight.
        if (t == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        if (is_text) {
            const QString s = v.toString().trimmed();
            // Blank text clears the date: the empty QVariant is stored as null. A value that is
            // neither a date nor text ends the same way below.
            if (s.isEmpty()) return {};
            return md::text::parse_date(s);
        }
        return {};
    case ColumnKind::AutoNumber:
    case ColumnKind::Integer:
    case ColumnKind::SmallInt:
    case ColumnKind::BigInt:
        if (is_text) return qlonglong(md::text::parse_int(v.toString()));
        // Rounds to the nearest whole number with halves going away from zero, so 2.5 becomes 3
        // and -2.5 becomes -3; a plain cast would cut both to 2 and -2.
        if (t == QMetaType::Double || t == QMetaType::Float) return qlonglong(std::llround(v.toDouble()));
        if (t == QMetaType::Bool) return qlonglong(v.toBool() ? 1 : 0);
        return v;
    case ColumnKind::Double:
    case ColumnKind::Currency:
    case ColumnKind::Decimal:
        if (is_text) return md::text::parse_real(v.toString());
        if (t == QMetaType::Bool) return v.toBool() ? 1.0 : 0.0;
        return v;
    case ColumnKind::Logical:
        if (is_text) {
            // `b` owns the bytes that the cell points to, so it has to live until boolean() has
            // read them. Going through the cell conversion makes text mean the same here as when
            // it is read from a logical column.
            const QByteArray b = v.toString().toUtf8();
            RawCell r;
            r.type = RawCell::Text;
            r.p = b.constData();
            r.n = int(b.size());
            return cell::boolean(r, AdoType::Boolean);
        }
        if (t == QMetaType::Bool) return v;
        // Any number other than zero counts as true, fractions included: 0.5 gives true.
        return v.toDouble() != 0;
    case ColumnKind::Text:
    case ColumnKind::Memo:
        if (t == QMetaType::QDateTime) return db::iso_datetime(v.toDateTime());
        if (t == QMetaType::Bool) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        if (t == QMetaType::Double || t == QMetaType::Float) return md::text::number_text(v.toDouble());
        if (t == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
        return v.toString();
    case ColumnKind::Bytes:
        if (is_text) return v.toString().toUtf8();
        return v;
    }
    return v;
}

}  // namespace

Recordset::Recordset() = default;
Recordset::Recordset(Connection* c) : conn_(c) {}
Recordset::~Recordset() = default;

void Recordset::bind(Connection* c)
{
    // Closes first, so rows fetched through the old connection are never written through the new
    // one.
    close();
    conn_ = c;
}

// Drops the previous result before anything else, so after a failure the recordset is closed and
// not still showing old rows. On success the first row is current at once, with no move needed;
// with an empty result eof() is true.
bool Recordset::open(const QString& sql, const QVariantList& params)
{
    close();
    if (!conn_ || !conn_->backend()) {
        error_ = QStringLiteral("not connected");
        return false;
    }
    auto res = conn_->backend()->query(sql, params);
    if (!res) {
        error_ = conn_->backend()->error();
        conn_->error_ = error_;
        return false;
    }
    d_ = std::make_unique<Impl>();
    Impl& d = *d_;
    d.base = std::move(res);
    d.written.set_columns(d.ncols());
    const int nr = d.base->rows();
    d.rows.resize(size_t(nr));
    for (int r = 0; r < nr; ++r) d.rows[size_t(r)] = r;
    for (int c = 0; c < d.ncols(); ++c) {
        // Skipped columns get no field number and no name entry, so callers cannot reach them by
        // name or index through resolve().
        if (d.col(c).hidden) continue;
        const int field = int(d.visible.size());
        d.visible.push_back(c);
        const QString lower = d.col(c).name.toLower();
        if (!d.by_name.contains(lower)) d.by_name.insert(lower, field);   // the first of equal names wins
    }
    // Writes go to the query's one table.
    const QString from = db::single_from_table(sql);
    // When no single table can be determined, `table` stays empty and add_new(), set_value() and
    // delete_current() refuse to work; reading is not affected.
    if (!from.isEmpty()) {
        d.schema = Schema::instance().table(from);
        // Prefers the schema's spelling of the name over the one used in the query.
        d.table = d.schema ? d.schema->name : from;
    }
    d.column_schema.resize(size_t(d.ncols()), nullptr);
    d.column_default.resize(size_t(d.ncols()));
    // The innermost condition assigns the schema entry and tests it in one step, so a default is
    // taken only for a column that was found. Columns that fail a test keep the null set by
    // resize().
    if (d.schema)
        for (int c = 0; c < d.ncols(); ++c)
            if (!d.col(c).origin.isEmpty() && d.col(c).table.compare(d.table, Qt::CaseInsensitive) == 0)
                if ((d.column_schema[size_t(c)] = d.schema->column(d.col(c).origin)))
                    d.column_default[size_t(c)] = d.column_schema[size_t(c)]->default_variant();
    open_ = true;
    return true;
}

// Pending changes are discarded, not stored; call update() first to keep them. The connection
// stays bound, so open() can follow.
void Recordset::close()
{
    d_.reset();
    open_ = false;
}

// Counts rows added through this recordset as well and no longer counts deleted ones.
int Recordset::record_count() const { return d_ ? int(d_->rows.size()) : 0; }
int Recordset::field_count() const { return d_ ? int(d_->visible.size()) : 0; }

// The implicit store of a move or add_new: a row that cannot be stored is dropped, so that the
// walk goes on; the failure is reported by the result and last_error().
bool Recordset::store_or_drop()
{
    // Also true when nothing was pending, so a move pays for a database call only after a write.
    if (store_pending()) return true;
    d_->mode = Impl::Mode::None;
    d_->pending.clear();
    return false;
}

bool Recordset::move_first()
{
    if (!d_) return false;
    // Stored before `pos` changes, because an edit is written to the row that `pos` names. The
    // cursor moves even when the store fails, and the false result then reports the store, not the
    // lack of a row.
    const bool stored = store_or_drop();
    d_->on_deleted = false;
    d_->pos = 0;
    return stored && d_->on_row();
}

bool Recordset::move_next()
{
    if (!d_) return false;
    const bool stored = store_or_drop();
    // A deletion already brought the next row to `pos`, so stepping again would skip it. With A,
    // B, C and B deleted, `pos` stays 1 and now names C; this call only clears the flag. Otherwise
    // `pos` stops at rows.size(), however often it is called.
    if (d_->on_deleted) d_->on_deleted = false;   // the row after the deleted one is there already
    else if (d_->pos < int(d_->rows.size())) ++d_->pos;
    return stored && d_->on_row();
}

bool Recordset::move_last()
{
    if (!d_) return false;
    const bool stored = store_or_drop();
    d_->on_deleted = false;
    d_->pos = int(d_->rows.size()) - 1;
    // With no rows `pos` goes to 0 rather than -1, so that eof() is true for an empty result.
    if (d_->pos < 0) d_->pos = 0;
    return stored && d_->on_row();
}

bool Recordset::move_previous()
{
    if (!d_) return false;
    const bool stored = store_or_drop();
    d_->on_deleted = false;
    // Works after a deletion too: `pos` names the row after the deleted one, so one step back
    // gives the row before it. It stops at -1, where no row is current but eof() is false.
    if (d_->pos >= 0) --d_->pos;
    return stored && d_->on_row();
}

bool Recordset::move_to(int row)
{
    if (!d_) return false;
    const bool stored = store_or_drop();
    // Checked after the store because storing a new row makes the list one longer, so its position
    // becomes valid here. A rejected position does not move the cursor.
    if (row < 0 || row >= int(d_->rows.size())) return false;
    d_->on_deleted = false;
    d_->pos = row;
    return stored;
}

bool Recordset::eof() const
{
    if (!d_) return true;
    // A new row counts as current even in an empty result. A deleted row does too, so a loop that
    // deletes, calls move_next() and tests eof() visits each row once, the last one included.
    if (d_->mode == Impl::Mode::Adding || d_->on_deleted) return false;
    return d_->pos >= int(d_->rows.size());
}

int Recordset::position() const { return d_ ? d_->pos : 0; }

QString Recordset::field_name(int index) const
{
    if (!d_ || index < 0 || index >= int(d_->visible.size())) return {};
    return d_->col(d_->visible[size_t(index)]).name;
}

QStringList Recordset::field_names() const
{
    QStringList out;
    for (int i = 0; i < field_count(); ++i) out << field_name(i);
    return out;
}

int Recordset::field_index(const QString& name) const
{
    if (!d_) return -1;
    // Comparing the exact spelling first also tells apart fields whose names differ only in case;
    // the lower-case table would give the first of them for both.
    for (size_t i = 0; i < d_->visible.size(); ++i)   // the usual case: the name as spelled
        if (d_->col(d_->visible[i]).name == name) return int(i);
    return d_->by_name.value(name.toLower(), -1);
}

// Gives a result column, not a field number, so the answer fits cell() and col() directly. An
// index of zero or more takes precedence over the name, and one out of range gives -1 without
// trying the name.
int Recordset::resolve(const Field& f) const
{
    if (!d_) return -1;
    const int field = f.index >= 0 ? (f.index < int(d_->visible.size()) ? f.index : -1) : field_index(f.name);
    return field < 0 ? -1 : d_->visible[size_t(field)];
}

int Recordset::field_type(const Field& f) const
{
    const int c = resolve(f);
    return c < 0 ? 0 : d_->col(c).ado;
}

// Typed reads: one pattern for every type.
#define MD_READ(conv, empty)                      \
    const int c = resolve(f);                     \
    RawCell v;                                    \
    QByteArray buf;                               \
    if (c < 0 || !d_->cell(c, v, buf)) {          \
        out = empty;                              \
        return false;                             \
    }                                             \
    out = conv(v, d_->col(c).ado);                \
    return true

// True means that the field and a current row exist, not that the value is non-null; use is_null()
// for that. On failure `out` is overwritten with the empty value. The local buffer lives until the
// conversion is done, as a pending text cell points into it.
bool Recordset::get_text(const Field& f, QString& out) const { MD_READ(cell::text, QString()); }
bool Recordset::get_int64(const Field& f, qint64& out) const { MD_READ(cell::int64, 0); }
bool Recordset::get_real(const Field& f, double& out) const { MD_READ(cell::real, 0.0); }
bool Recordset::get_bool(const Field& f, bool& out) const { MD_READ(cell::boolean, false); }
bool Recordset::get_datetime(const Field& f, QDateTime& out) const { MD_READ(cell::datetime, md::text::empty_date()); }
bool Recordset::get_bytes(const Field& f, QByteArray& out) const { MD_READ(cell::bytes, QByteArray()); }
#undef MD_READ

bool Recordset::get_int(const Field& f, int& out) const
{
    qint64 v = 0;
    const bool ok = get_int64(f, v);
    out = int(v);
    return ok;
}

bool Recordset::get_float(const Field& f, float& out) const
{
    double v = 0;
    const bool ok = get_real(f, v);
    out = float(v);
    return ok;
}

bool Recordset::get_date_parts(const Field& f, QDate& date, QTime& time) const
{
    const int c = resolve(f);
    RawCell v;
    QByteArray buf;
    // Only cells held as text are parsed, so null and numeric cells give false.
    return c >= 0 && d_->cell(c, v, buf) && v.type == RawCell::Text && db::parse_iso_parts(v.p, v.n, date, time);
}

bool Recordset::is_null(const Field& f) const
{
    const int c = resolve(f);
    RawCell v;
    QByteArray buf;
    // An unknown field or a missing current row also counts as null.
    return c < 0 || !d_->cell(c, v, buf) || v.type == RawCell::Null;
}

bool Recordset::view(int index, CellView& out) const
{
    // Refused while a row is being added or edited, since a pending text value would need a buffer
    // to live in and this call has none. The caller then has to use the typed reads.
    if (!d_ || d_->mode != Impl::Mode::None || d_->on_deleted || !d_->on_row() || index < 0 || index >= int(d_->visible.size()))
        return false;
    const RawCell v = d_->stored(d_->visible[size_t(index)]);
    out = CellView{};
    switch (v.type) {
    case RawCell::Null: break;
    case RawCell::Int: out.kind = CellView::Int; out.i = v.i; break;
    case RawCell::Real: out.kind = CellView::Real; out.d = v.d; break;
    // Points at the cell's own bytes without copying, so the view must not outlive the open
    // result.
    case RawCell::Text: out.kind = CellView::Text; out.p = v.p; out.n = v.n; break;
    case RawCell::Blob:
    case RawCell::HexBlob: out.kind = CellView::Other; break;
    }
    return true;
}

QVariant Recordset::value(const Field& f) const
{
    const int c = resolve(f);
    RawCell v;
    QByteArray buf;
    if (c < 0 || !d_->cell(c, v, buf)) return {};
    return cell::variant(v, d_->col(c).ado);
}

// Includes pending changes, as cell() does. Unlike value(), it does not apply the column's
// declared type.
QVariant Recordset::stored_value(const Field& f) const
{
    const int c = resolve(f);
    RawCell v;
    QByteArray buf;
    if (c < 0 || !d_->cell(c, v, buf)) return {};
    return cell::as_param(v);
}

// These short forms drop the success flag, so a missing field or row looks the same as an empty or
// zero value.
QString Recordset::text(const Field& f) const { QString v; get_text(f, v); return v; }
int Recordset::int_value(const Field& f) const { int v = 0; get_int(f, v); return v; }
qint64 Recordset::int64_value(const Field& f) const { qint64 v = 0; get_int64(f, v); return v; }
double Recordset::real_value(const Field& f) const { double v = 0; get_real(f, v); return v; }
bool Recordset::bool_value(const Field& f) const { bool v = false; get_bool(f, v); return v; }
QDateTime Recordset::datetime_value(const Field& f) const { QDateTime v; get_datetime(f, v); return v; }
QByteArray Recordset::bytes_value(const Field& f) const { QByteArray v; get_bytes(f, v); return v; }

// ---- writes --------------------------------------------------------------------------------

bool Recordset::add_new()
{
    if (!d_) { error_ = QStringLiteral("not open"); return false; }
    if (d_->table.isEmpty()) { error_ = QStringLiteral("the query is not updatable"); return false; }
    const bool stored = store_or_drop();
    d_->on_deleted = false;
    d_->mode = Impl::Mode::Adding;
    d_->pending.clear();
    return stored;
}

// Only records the change; nothing reaches the database until the row is stored. The target column
// is settled before the mode changes, so a refused field does not start an edit.
bool Recordset::set_value(const Field& f, const QVariant& v)
{
    if (!d_) { error_ = QStringLiteral("not open"); return false; }
    Impl& d = *d_;
    if (d.table.isEmpty()) { error_ = QStringLiteral("the query is not updatable"); return false; }
    QString column;
    const SchemaColumn* sc = nullptr;
    const int c = resolve(f);
    if (c >= 0) {
        const ColumnInfo& ci = d.col(c);
        // The exact comparison comes first and spares the slower case-insensitive one when the
        // spellings agree.
        if (ci.origin.isEmpty() || (ci.table != d.table && ci.table.compare(d.table, Qt::CaseInsensitive) != 0)) {
            error_ = QStringLiteral("a computed column cannot be written: ") + ci.name;
            return false;
        }
        sc = d.column_schema[size_t(c)];
        column = sc ? sc->name : ci.origin;
    } else if (f.index < 0 && !f.name.isEmpty()) {
        // A column of the table that the query did not select.
        if (d.schema) {
            // With a schema a wrong name is refused right here; without one the name is taken as
            // given and the database judges it at the store.
            sc = d.schema->column(f.name);
            if (!sc) { error_ = QStringLiteral("no such column: ") + f.name; return false; }
            column = sc->name;
        } else {
            column = f.name;
        }
    } else {
        error_ = QStringLiteral("no such field");
        return false;
    }
    // The first write to a stored row starts the edit implicitly; there is no separate call for
    // it.
    if (d.mode == Impl::Mode::None) {
        if (d.on_deleted || !d.on_row()) { error_ = QStringLiteral("no current record"); return false; }
        d.mode = Impl::Mode::Editing;
        d.pending.clear();
    }
    QVariant value = normalise(v, sc);
    // Setting a column again replaces its value, so no column is named twice in the INSERT or
    // UPDATE. Setting "Name" to A and then to B leaves one entry, B.
    for (Impl::Pending& p : d.pending) {
        // Two columns of the schema are the same column only as the same entry.
        if (sc && p.sc ? p.sc == sc : p.name.compare(column, Qt::CaseInsensitive) == 0) {
            p.value = std::move(value);
            return true;
        }
    }
    d.pending.push_back({column, sc, std::move(value)});
    return true;
}

bool Recordset::set_text(const Field& f, const QString& v) { return set_value(f, v); }
bool Recordset::set_int(const Field& f, qint64 v) { return set_value(f, qlonglong(v)); }
bool Recordset::set_real(const Field& f, double v) { return set_value(f, v); }
bool Recordset::set_bool(const Field& f, bool v) { return set_value(f, v); }
bool Recordset::set_bytes(const Field& f, const QByteArray& v) { return set_value(f, v); }
bool Recordset::set_null(const Field& f) { return set_value(f, QVariant()); }

bool Recordset::set_datetime(const Field& f, const QDateTime& v, bool date_only)
{
    // An invalid date is stored as null.
    if (!v.isValid()) return set_value(f, QVariant());
    return set_value(f, date_only ? QDateTime(v.date(), QTime(0, 0)) : v);
}

// On failure the pending values are kept, unlike with a move, so the caller can correct them and
// try again or call cancel_update().
bool Recordset::update()
{
    if (!d_) { error_ = QStringLiteral("not open"); return false; }
    if (d_->mode == Impl::Mode::None) return true;
    return store_pending();
}

bool Recordset::cancel_update()
{
    if (!d_) return false;
    d_->mode = Impl::Mode::None;
    d_->pending.clear();
    return true;
}

// True from add_new() on, even before any value has been set.
bool Recordset::has_pending() const { return d_ && d_->mode != Impl::Mode::None; }

namespace {

struct Where {
    QString sql;
    QVariantList params;
};

}  // namespace

// Stores the pending new or changed row; the row then shows what the database holds.
bool Recordset::store_pending()
{
    if (!d_ || d_->mode == Impl::Mode::None) return true;
    Impl& d = *d_;
    Backend* b = conn_ ? conn_->backend() : nullptr;
    auto fail = [&](const QString& why) {
        error_ = why;
        if (conn_) conn_->error_ = why;
        return false;
    };
    if (!b) return fail(QStringLiteral("not connected"));
    const DbKind kind = b->kind();
    const bool pg = kind == DbKind::Postgres;
    const QString table = db::quote_identifier(d.table, kind);
    std::shared_ptr<QueryResult> fresh;

    if (d.mode == Impl::Mode::Adding) {
        QString sql;
        QVariantList params;
        if (d.pending.empty()) {
            // A row with no values set needs this form, as an INSERT with an empty column list is
            // not valid.
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList names;
            for (const Impl::Pending& p : d.pending) {
                names << p.name;
                params << p.value;
            }
            // Adding many rows with the same columns in the same order builds the statement text
            // once. Order matters because the parameters follow it: {a, b} and {b, a} need
            // different texts.
            if (names != d.insert_columns) {
                QStringList cols;
                for (const QString& n : names) cols << db::quote_identifier(n, kind);
                d.insert_columns = names;
                d.insert_sql = db::insert_statement(table, cols);
            }
            sql = d.insert_sql;
        }
        if (pg) {
            // RETURNING hands back defaults and generated keys from the same statement, so no
            // second query is needed to find the new row.
            fresh = b->query(sql + QStringLiteral(" RETURNING *"), params);
            if (!fresh) return fail(b->error());
            // A Postgres sequence does not advance when a key is given explicitly, so the extra
            // step runs only if a non-null value was set for an AutoNumber column.
            for (const Impl::Pending& p : d.pending)
                if (p.sc && p.sc->kind == ColumnKind::AutoNumber && !p.value.isNull() && !conn_->sync_autonumber(d.table))
                    return fail(conn_->last_error());
        } else {
            if (!b->exec(sql, params, nullptr)) return fail(b->error());
            // Read straight after the INSERT, before another statement can change it.
            const qint64 rowid = b->last_insert_id();
            // A table of the schema holds what was bound, its defaults and the new key: the
            // local file has no triggers, so the row is known without reading it back.
            if (d.schema) {
                d.append_inserted_row(rowid);
                return true;
            }
            // Without a schema the defaults are not known here, so the row has to be read back.
            fresh = b->query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE rowid = ?"), {qlonglong(rowid)});
            if (!fresh) return fail(b->error());
        }
    } else {
        if (!d.on_row()) return fail(QStringLiteral("no current record"));
        Where where;
        if (!d.row_condition(kind, where.sql, where.params)) return fail(QStringLiteral("the row cannot be found again"));
        QStringList sets;
        QVariantList params;
        for (const Impl::Pending& p : d.pending) {
            sets << db::quote_identifier(p.name, kind) + QStringLiteral(" = ?");
            params << p.value;
        }
        if (sets.isEmpty()) {
            d.mode = Impl::Mode::None;
            return true;
        }
        if (pg) {
            // The parameters follow the order of the question marks: first the SET values, then
            // those of the condition. Changing two columns of a row found by its key binds value,
            // value, key.
            fresh = b->query(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u',') + QStringLiteral(" WHERE ")
                                 + where.sql + QStringLiteral(" RETURNING *"),
                             params + where.params);
            if (!fresh) return fail(b->error());
        } else {
            // The rowid is looked up before the UPDATE because the UPDATE may change the very
            // values that the condition matches, and the row could then not be found for reading
            // back.
            auto id = b->query(QStringLiteral("SELECT rowid FROM ") + table + QStringLiteral(" WHERE ") + where.sql, where.params);
            if (!id) return fail(b->error());
            if (id->rows() == 0) return fail(QStringLiteral("the row is no longer there"));
            const QVariant rid = cell::as_param(id->raw(0, 0));
            if (!b->exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u',') + QStringLiteral(" WHERE rowid = ?"),
                         params + QVariantList{rid}, nullptr))
                return fail(b->error());
            fresh = b->query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE rowid = ?"), {rid});
            if (!fresh) return fail(b->error());
        }
        if (fresh->rows() == 0) return fail(QStringLiteral("the row is no longer there"));
    }
    if (fresh->rows() == 0) return fail(QStringLiteral("the stored row cannot be read back"));

    // The row as stored: table columns from the database, computed ones as they were set.
    std::vector<int> from(size_t(d.ncols()), -1);
    // Columns are paired by name since the returned row has the table's order, not the query's.
    // For a query of (name, id) on a table (id, name), `from` becomes {1, 0}; -1 marks columns
    // that the table does not supply.
    for (int c = 0; c < d.ncols(); ++c) {
        const ColumnInfo& ci = d.col(c);
        if (ci.origin.isEmpty() || ci.table.compare(d.table, Qt::CaseInsensitive) != 0) continue;
        for (int k = 0; k < int(fresh->cols.size()); ++k) {
            const ColumnInfo& fc = fresh->cols[size_t(k)];
            const QString& fname = fc.origin.isEmpty() ? fc.name : fc.origin;
            if (fname.compare(ci.origin, Qt::CaseInsensitive) == 0) { from[size_t(c)] = k; break; }
        }
    }
    const bool adding = d.mode == Impl::Mode::Adding;
    for (int c = 0; c < d.ncols(); ++c) {
        if (from[size_t(c)] >= 0) {
            d.written.push(fresh->raw(0, from[size_t(c)]));
        } else if (!adding && d.on_row()) {
            // stored() still reads the old version of the row here, because its entry in `rows` is
            // redirected only after this loop. A computed column thus keeps its earlier value and
            // is not recalculated.
            d.written.push(d.stored(c));
        } else {
            d.written.push_null();
        }
    }
    const int k = d.written.rows() - 1;
    if (adding) {
        // A new row goes to the end of the list whatever the query's sort order, and becomes
        // current.
        d.rows.push_back(-1 - k);
        d.pos = int(d.rows.size()) - 1;
    } else {
        // The edited row keeps its position. With rows {0, 1, 2}, `pos` 1 and the first written
        // row (k = 0), the map becomes {0, -1, 2}.
        d.rows[size_t(d.pos)] = -1 - k;
    }
    d.mode = Impl::Mode::None;
    d.pending.clear();
    return true;
}

bool Recordset::delete_current()
{
    if (!d_) { error_ = QStringLiteral("not open"); return false; }
    Impl& d = *d_;
    if (d.mode == Impl::Mode::Adding) {   // a row not yet stored just goes away
        d.mode = Impl::Mode::None;
        d.pending.clear();
        return true;
    }
    // Unsaved edits are discarded first, as there is no point in storing a row that is about to
    // go.
    d.mode = Impl::Mode::None;
    d.pending.clear();
    // Without the `on_deleted` test a second call would delete the following row, which `pos`
    // already names.
    if (d.on_deleted || !d.on_row()) { error_ = QStringLiteral("no current record"); return false; }
    if (d.table.isEmpty()) { error_ = QStringLiteral("the query is not updatable"); return false; }
    Backend* b = conn_ ? conn_->backend() : nullptr;
    if (!b) { error_ = QStringLiteral("not connected"); return false; }
    const DbKind kind = b->kind();
    const QString table = db::quote_identifier(d.table, kind);
    QString where;
    QVariantList params;
    if (!d.row_condition(kind, where, params)) { error_ = QStringLiteral("the row cannot be found again"); return false; }
    qint64 affected = 0;
    if (!b->exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + where, params, &affected)) {
        error_ = b->error();
        conn_->error_ = error_;
        return false;
    }
    // The statement succeeded but matched nothing, so the row stays in the list and the caller is
    // told.
    if (affected == 0) {
        error_ = QStringLiteral("the row is no longer there");
        return false;
    }
    // Only the map entry goes; the cells remain in the result. `pos` is not changed and so names
    // the next row, or equals rows.size() if the last one was deleted.
    d.rows.erase(d.rows.begin() + d.pos);
    d.on_deleted = true;
    return true;
}

}  // namespace md
