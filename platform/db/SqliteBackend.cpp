// The local file backend over the SQLCipher C API.
#include "platform/db/Backend.h"
#include "platform/db/Schema.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/SqlText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <unistd.h>

namespace md {

namespace {

// ---- scalar functions ---------------------------------------------------------------------

struct Ymd { int y = 0, m = 0, d = 0; };

// Reads the year, month and day of a stored date text ("2016-01-05 ..." or "2016-1-5").
bool read_ymd(sqlite3_value* v, Ymd& out)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    int vals[3] = {0, 0, 0}, k = 0, i = 0;
    while (k < 3) {
        int digits = 0, x = 0;
        while (i < n && p[i] >= '0' && p[i] <= '9') { x = x * 10 + (p[i] - '0'); ++i; ++digits; }
        if (!digits) return false;
        vals[k++] = x;
        if (k < 3) {
            if (i >= n || p[i] != '-') return false;
            ++i;
        }
    }
    out = {vals[0], vals[1], vals[2]};
    return out.m >= 1 && out.m <= 12 && out.d >= 1 && out.d <= 31;
}

void fn_part(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Ymd a;
    if (!read_ymd(argv[0], a)) { sqlite3_result_null(ctx); return; }
    const int which = int(reinterpret_cast<intptr_t>(sqlite3_user_data(ctx)));
    sqlite3_result_int(ctx, which == 0 ? a.y : which == 1 ? a.m : a.d);
}

// Whole years (or months) from a to b, the birthday way; negative when b is before a. The
// server functions in Schema.cpp follow the same rule.
int whole_between(const Ymd& a, const Ymd& b, bool months)
{
    auto before = [](const Ymd& x, const Ymd& y) {   // x < y by date
        return x.y != y.y ? x.y < y.y : x.m != y.m ? x.m < y.m : x.d < y.d;
    };
    auto forward = [&](const Ymd& from, const Ymd& to) {
        if (months) return (to.y - from.y) * 12 + to.m - from.m - (to.d < from.d ? 1 : 0);
        return to.y - from.y - ((to.m * 100 + to.d) < (from.m * 100 + from.d) ? 1 : 0);
    };
    return before(b, a) ? -forward(b, a) : forward(a, b);
}

void fn_between(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Ymd a, b;
    if (!read_ymd(argv[0], a) || !read_ymd(argv[1], b)) { sqlite3_result_null(ctx); return; }
    const bool months = sqlite3_user_data(ctx) != nullptr;
    sqlite3_result_int(ctx, whole_between(a, b, months));
}

void fn_date_text(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Ymd a;
    if (!read_ymd(argv[0], a)) { sqlite3_result_text(ctx, "", 0, SQLITE_STATIC); return; }
    const std::string s = std::to_string(a.y) + '-' + std::to_string(a.m) + '-' + std::to_string(a.d);
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

void fn_date_padded(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Ymd a;
    if (!read_ymd(argv[0], a)) { sqlite3_result_text(ctx, "", 0, SQLITE_STATIC); return; }
    char s[16];
    const int n = std::snprintf(s, sizeof s, "%04d-%02d-%02d", a.y, a.m, a.d);
    sqlite3_result_text(ctx, s, n, SQLITE_TRANSIENT);
}

// 2016年3月 -> 2016 * 12 + 3; 0 for any other text. Read from the UTF-8 bytes: it runs once per
// month row of a statistic.
void fn_month_index(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const unsigned char* p = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    static const unsigned char year_mark[] = {0xE5, 0xB9, 0xB4}, month_mark[] = {0xE6, 0x9C, 0x88};   // 年 月
    auto digit = [&](int i) { return p[i] >= '0' && p[i] <= '9'; };
    int result = 0;
    if (p && (n == 11 || n == 12) && digit(0) && digit(1) && digit(2) && digit(3) && std::memcmp(p + 4, year_mark, 3) == 0 &&
        std::memcmp(p + n - 3, month_mark, 3) == 0 && digit(7) && (n == 11 || digit(8))) {
        const int year = (p[0] - '0') * 1000 + (p[1] - '0') * 100 + (p[2] - '0') * 10 + (p[3] - '0');
        const int month = n == 11 ? p[7] - '0' : (p[7] - '0') * 10 + (p[8] - '0');
        result = year * 12 + month;
    }
    sqlite3_result_int(ctx, result);
}

// LIKE without regard to case for every script (SQLite's own folds ASCII only), letter by letter
// to lower case as the server's ILIKE does: Σ finds σ, İ finds i, ς stays ς.
void fold_into(std::u32string& out, const unsigned char* p, int n)
{
    out.clear();
    out.reserve(size_t(n));
    int i = 0;
    while (i < n) {
        char32_t c = p[i];
        int len = 1;
        if (c >= 0xF0 && i + 3 < n) { c = ((c & 0x07) << 18) | ((p[i + 1] & 0x3F) << 12) | ((p[i + 2] & 0x3F) << 6) | (p[i + 3] & 0x3F); len = 4; }
        else if (c >= 0xE0 && i + 2 < n) { c = ((c & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F); len = 3; }
        else if (c >= 0xC0 && i + 1 < n) { c = ((c & 0x1F) << 6) | (p[i + 1] & 0x3F); len = 2; }
        i += len;
        if (c < 0x80) { if (c >= 'A' && c <= 'Z') c += 32; }
        else c = c == 0x130 ? U'i' : QChar::toLower(c);   // Qt keeps İ, whose full lower case has two letters
        out.push_back(c);
    }
}

std::u32string folded(const unsigned char* p, int n)
{
    std::u32string out;
    fold_into(out, p, n);
    return out;
}

bool like_match(const std::u32string& pat, const std::u32string& str, char32_t esc)
{
    size_t p = 0, s = 0, star_p = std::u32string::npos, star_s = 0;
    while (s < str.size()) {
        if (p < pat.size()) {
            char32_t c = pat[p];
            if (c == U'%' ) { star_p = ++p; star_s = s; continue; }
            bool literal = false;
            if (esc && c == esc && p + 1 < pat.size()) { c = pat[p + 1]; literal = true; }
            if ((!literal && c == U'_') || c == str[s]) { p += literal ? 2 : 1; ++s; continue; }
        }
        if (star_p == std::u32string::npos) return false;
        p = star_p;
        s = ++star_s;
    }
    while (p < pat.size() && pat[p] == U'%') ++p;
    return p == pat.size();
}

// A statement's pattern, folded once: SQLite keeps it with the statement while the pattern
// stays the same (a bound value or a literal).
struct LikePattern {
    std::u32string folded;
    char32_t escape = 0;
};

void fn_like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t esc = 0;
    if (argc == 3) {
        const std::u32string e = folded(sqlite3_value_text(argv[2]), sqlite3_value_bytes(argv[2]));
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e[0];
    }
    const auto* kept = static_cast<const LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    LikePattern made;
    if (!kept || kept->escape != esc) {
        made.folded = folded(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]));
        made.escape = esc;
    }
    const LikePattern& pat = kept && kept->escape == esc ? *kept : made;
    // The text's letters folded into one buffer that every row reuses.
    thread_local std::u32string str;
    fold_into(str, sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]));
    sqlite3_result_int(ctx, like_match(pat.folded, str, pat.escape) ? 1 : 0);
    if (&pat == &made)
        sqlite3_set_auxdata(ctx, 0, new LikePattern(std::move(made)), [](void* p) { delete static_cast<LikePattern*>(p); });
}

void register_functions(sqlite3* db)
{
    const int f = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "md_year", 1, f, reinterpret_cast<void*>(intptr_t(0)), fn_part, nullptr, nullptr);
    sqlite3_create_function(db, "md_month", 1, f, reinterpret_cast<void*>(intptr_t(1)), fn_part, nullptr, nullptr);
    sqlite3_create_function(db, "md_day", 1, f, reinterpret_cast<void*>(intptr_t(2)), fn_part, nullptr, nullptr);
    sqlite3_create_function(db, "md_years_between", 2, f, nullptr, fn_between, nullptr, nullptr);
    sqlite3_create_function(db, "md_months_between", 2, f, reinterpret_cast<void*>(intptr_t(1)), fn_between, nullptr, nullptr);
    sqlite3_create_function(db, "md_date_text", 1, f, nullptr, fn_date_text, nullptr, nullptr);
    sqlite3_create_function(db, "md_date_padded", 1, f, nullptr, fn_date_padded, nullptr, nullptr);
    sqlite3_create_function(db, "md_month_index", 1, f, nullptr, fn_month_index, nullptr, nullptr);
    sqlite3_create_function(db, "like", 2, f, nullptr, fn_like, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, f, nullptr, fn_like, nullptr, nullptr);
}

int ado_from_decltype(const char* decl)
{
    if (!decl) return 0;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("INT")) return AdoType::Integer;
    if (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT")) return AdoType::VarWChar;
    if (d.contains("BLOB")) return AdoType::LongVarBinary;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB")) return AdoType::Double;
    if (d.contains("DATE") || d.contains("TIME")) return AdoType::Date;
    if (d.contains("BOOL")) return AdoType::Boolean;
    return 0;
}

// The cell through its value: the statement's mutex is taken once per cell, not once per
// sqlite3_column_* call (three a text), which cost more than the copying. The connection is used
// by one thread at a time, and the value is read before the next step.
RawCell column_cell(sqlite3_stmt* st, int c)
{
    RawCell v;
    sqlite3_value* x = sqlite3_column_value(st, c);
    switch (sqlite3_value_type(x)) {
    case SQLITE_INTEGER: v.type = RawCell::Int; v.i = sqlite3_value_int64(x); break;
    case SQLITE_FLOAT: v.type = RawCell::Real; v.d = sqlite3_value_double(x); break;
    case SQLITE_TEXT:
        v.type = RawCell::Text;
        if (sqlite3_value_encoding(x) == SQLITE_UTF8) {
            // The bytes as stored: asked for as text, most would first be copied to gain a NUL.
            v.p = static_cast<const char*>(sqlite3_value_blob(x));
            if (!v.p) v.p = "";
        } else {
            v.p = reinterpret_cast<const char*>(sqlite3_value_text(x));
        }
        v.n = sqlite3_value_bytes(x);
        break;
    case SQLITE_BLOB:
        v.type = RawCell::Blob;
        v.p = static_cast<const char*>(sqlite3_value_blob(x));
        v.n = sqlite3_value_bytes(x);
        break;
    default: break;
    }
    return v;
}

bool bind_cell(sqlite3_stmt* st, int k, const RawCell& v)
{
    switch (v.type) {
    case RawCell::Int: return sqlite3_bind_int64(st, k, v.i) == SQLITE_OK;
    case RawCell::Real: return sqlite3_bind_double(st, k, v.d) == SQLITE_OK;
    case RawCell::Text: return sqlite3_bind_text(st, k, v.p ? v.p : "", v.n, SQLITE_STATIC) == SQLITE_OK;
    case RawCell::Blob:
    case RawCell::HexBlob: return sqlite3_bind_blob(st, k, v.p ? v.p : "", v.n, SQLITE_STATIC) == SQLITE_OK;
    case RawCell::Null: break;
    }
    return sqlite3_bind_null(st, k) == SQLITE_OK;
}

class SqliteBackend;

// One prepared INSERT stepped per row.
class SqliteRowWriter : public RowWriter {
public:
    SqliteRowWriter(SqliteBackend* b, sqlite3_stmt* st, QString sql, int columns) : b_(b), st_(st), sql_(std::move(sql)), n_(columns) {}
    ~SqliteRowWriter() override { sqlite3_finalize(st_); }
    bool add(const RawCell* cells) override;
    bool finish() override { return true; }
private:
    SqliteBackend* b_;
    sqlite3_stmt* st_;
    QString sql_;
    int n_;
};

class SqliteBackend : public Backend {
public:
    SqliteBackend(sqlite3* db, bool legacy_format) : db_(db), legacy_format_(legacy_format) {}
    ~SqliteBackend() override
    {
        clear_cache();
        sqlite3_close(db_);
    }
    DbKind kind() const override { return DbKind::Sqlite; }
    QString error() const override { return error_; }
    bool busy() const override { return busy_; }
    qint64 last_insert_id() override { return sqlite3_last_insert_rowid(db_); }
    int max_bound_values() const override { return sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1); }
    void lower_max_bound_values(int n) override
    {
        clear_cache();
        sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, qMax(1, n));
    }
    sqlite3* handle() const { return db_; }
    // The file keeps the SQLCipher 3 format (see open_sqlite_backend).
    bool legacy_format() const { return legacy_format_; }

    bool exec(const QString& sql, const QVariantList& params, qint64* affected) override
    {
        if (busy(sql)) return false;
        if (params.isEmpty() && has_tail(sql)) return exec_script(sql, affected);
        sqlite3_stmt* st = prepare(sql);
        if (!st || !bind(st, params)) return failed(sql, params);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
        const bool ok = rc == SQLITE_DONE;
        if (!ok) {
            set_error();
            failed(sql, params);
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (affected) *affected = ok ? sqlite3_changes(db_) : 0;
        return ok;
    }

    std::shared_ptr<QueryResult> query(const QString& sql, const QVariantList& params) override
    {
        if (busy(sql)) return nullptr;
        sqlite3_stmt* st = prepare(sql);
        if (!st || !bind(st, params)) {
            failed(sql, params);
            return nullptr;
        }
        const int nc = sqlite3_column_count(st);
        auto res = std::make_shared<MemResult>(nc);
        res->cols.resize(size_t(nc));
        std::vector<int> decl_ado(size_t(nc), 0);
        for (int c = 0; c < nc; ++c) {
            ColumnInfo& ci = res->cols[size_t(c)];
            ci.name = QString::fromUtf8(sqlite3_column_name(st, c));
            const char* table = sqlite3_column_table_name(st, c);
            const char* origin = sqlite3_column_origin_name(st, c);
            if (table && origin) {
                ci.table = QString::fromUtf8(table);
                ci.origin = QString::fromUtf8(origin);
                if (const SchemaTable* t = Schema::instance().table(ci.table)) {
                    ci.table = t->name;
                    if (const SchemaColumn* sc = t->column(ci.origin)) {
                        if (ci.name.compare(ci.origin, Qt::CaseInsensitive) == 0) ci.name = sc->name;
                        ci.origin = sc->name;
                        ci.ado = sc->ado_type();
                        ci.hidden = sc->hidden;
                    }
                }
            }
            if (!ci.ado) decl_ado[size_t(c)] = ado_from_decltype(sqlite3_column_decltype(st, c));
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            for (int c = 0; c < nc; ++c) res->push(column_cell(st, c));
        const bool ok = rc == SQLITE_DONE;
        if (!ok) {
            set_error();
            failed(sql, params);
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (!ok) return nullptr;
        // Columns without a schema type: the declared type, else the first value's type.
        const int nr = res->rows();
        for (int c = 0; c < nc; ++c) {
            ColumnInfo& ci = res->cols[size_t(c)];
            if (ci.ado) continue;
            if (!ci.table.isEmpty() && decl_ado[size_t(c)]) { ci.ado = decl_ado[size_t(c)]; continue; }
            ci.ado = AdoType::VarWChar;
            for (int r = 0; r < nr; ++r) {
                const RawCell v = res->raw(r, c);
                if (v.type != RawCell::Null) { ci.ado = ado_type_of_value(v); break; }
            }
        }
        return res;
    }

    bool stream(const QString& sql, const std::function<bool(const RawCell*)>& row) override
    {
        if (busy(sql)) return false;
        const QByteArray u = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, u.constData(), u.size(), &st, nullptr) != SQLITE_OK || !st) {
            set_error();
            sqlite3_finalize(st);
            return failed(sql, {});
        }
        const int nc = sqlite3_column_count(st);
        std::vector<RawCell> cells(static_cast<size_t>(nc));
        int rc;
        bool stopped = false;
        while (!stopped && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0; c < nc; ++c) cells[size_t(c)] = column_cell(st, c);
            stopped = !row(cells.data());
        }
        if (!stopped && rc != SQLITE_DONE) set_error();
        sqlite3_finalize(st);
        if (stopped) error_ = QStringLiteral("stopped");
        return (stopped || rc != SQLITE_DONE) ? failed(sql, {}) : true;
    }

    std::unique_ptr<RowWriter> row_writer(const QString& table, const QStringList& columns) override
    {
        const QString sql = db::insert_statement(table, columns);
        if (busy(sql)) return nullptr;
        const QByteArray u = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, u.constData(), u.size(), &st, nullptr) != SQLITE_OK || !st) {
            set_error();
            sqlite3_finalize(st);
            failed(sql, {});
            return nullptr;
        }
        return std::make_unique<SqliteRowWriter>(this, st, sql, int(columns.size()));
    }

    // Steps one row of a writer's statement.
    bool write_row(sqlite3_stmt* st, const QString& sql, const RawCell* cells, int n)
    {
        if (busy(sql)) return false;
        bool ok = true;
        for (int i = 0; ok && i < n; ++i) ok = bind_cell(st, i + 1, cells[i]);
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
        if (!ok) set_error();
        sqlite3_reset(st);
        return ok || failed(sql, {});
    }

    void set_progress_hook(std::function<bool()> hook) override
    {
        hook_ = std::move(hook);
        last_hook_ = std::chrono::steady_clock::now();
        if (hook_) sqlite3_progress_handler(db_, 1000, &SqliteBackend::on_progress, this);
        else sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    }

    bool table_exists(const QString& table) override
    {
        auto r = query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
        return r && r->rows() > 0;
    }

    void clear_cache()
    {
        for (sqlite3_stmt* st : std::as_const(cache_)) sqlite3_finalize(st);
        cache_.clear();
    }

private:
    static bool has_tail(const QString& sql)
    {
        // Several statements: a ';' followed by more than blanks (quotes are checked by SQLite).
        const int semi = sql.indexOf(u';');
        if (semi < 0) return false;
        for (int i = semi + 1; i < sql.size(); ++i)
            if (!sql[i].isSpace() && sql[i] != u';') return true;
        return false;
    }

    bool exec_script(const QString& sql, qint64* affected)
    {
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            error_ = QString::fromUtf8(err ? err : sqlite3_errmsg(db_));
            sqlite3_free(err);
            return failed(sql, {});
        }
        if (affected) *affected = sqlite3_changes(db_);
        return true;
    }

    // Prepared statements are kept per SQL text; the program repeats a few texts many times.
    sqlite3_stmt* prepare(const QString& sql)
    {
        if (sqlite3_stmt* st = cache_.value(sql)) return st;
        if (cache_.size() >= 256) clear_cache();
        const QByteArray u = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, u.constData(), u.size(), &st, nullptr) != SQLITE_OK || !st) {
            set_error();
            if (st) sqlite3_finalize(st);
            if (error_.isEmpty()) error_ = QStringLiteral("empty statement");
            return nullptr;
        }
        cache_.insert(sql, st);
        return st;
    }

    bool bind(sqlite3_stmt* st, const QVariantList& params)
    {
        const int want = sqlite3_bind_parameter_count(st);
        if (want != params.size()) {
            error_ = QStringLiteral("statement wants %1 parameters, %2 given").arg(want).arg(params.size());
            return false;
        }
        for (int i = 0; i < params.size(); ++i) {
            const QVariant& v = params[i];
            const int k = i + 1;
            int rc = SQLITE_OK;
            if (v.isNull()) { rc = sqlite3_bind_null(st, k); }
            else switch (v.typeId()) {
            case QMetaType::Bool: rc = sqlite3_bind_int(st, k, v.toBool() ? 1 : 0); break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::ULong:
            case QMetaType::ULongLong: rc = sqlite3_bind_int64(st, k, v.toLongLong()); break;
            case QMetaType::Double:
            case QMetaType::Float: rc = sqlite3_bind_double(st, k, v.toDouble()); break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob64(st, k, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDateTime: {
                const QDateTime d = v.toDateTime();
                if (!d.isValid()) { rc = sqlite3_bind_null(st, k); break; }
                char t[20];
                rc = sqlite3_bind_text(st, k, t, db::format_iso_datetime(d, t), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDate: {
                const QDate d = v.toDate();
                if (!d.isValid()) { rc = sqlite3_bind_null(st, k); break; }
                const QByteArray t = db::iso_datetime(QDateTime(d, QTime(0, 0))).toUtf8();
                rc = sqlite3_bind_text(st, k, t.constData(), t.size(), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QString: {
                const QByteArray t = db::text_param_bytes(*static_cast<const QString*>(v.constData()));
                rc = sqlite3_bind_text(st, k, t.constData(), t.size(), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = db::text_param_bytes(v.toString());
                rc = sqlite3_bind_text(st, k, t.constData(), t.size(), SQLITE_TRANSIENT);
            }
            }
            if (rc != SQLITE_OK) {
                set_error();
                sqlite3_clear_bindings(st);
                return false;
            }
        }
        return true;
    }

    // The engine forbids statements on a connection from inside its progress handler.
    bool busy(const QString& sql)
    {
        if (!in_hook_) return false;
        error_ = QStringLiteral("the connection is busy with a long statement");
        failed(sql, {});
        return true;
    }

    static int on_progress(void* self)
    {
        auto* b = static_cast<SqliteBackend*>(self);
        const auto now = std::chrono::steady_clock::now();
        if (b->in_hook_ || now - b->last_hook_ < std::chrono::milliseconds(50)) return 0;
        b->in_hook_ = true;
        const bool go_on = b->hook_();
        b->in_hook_ = false;
        b->last_hook_ = std::chrono::steady_clock::now();
        return go_on ? 0 : 1;
    }

    void set_error()
    {
        error_ = QString::fromUtf8(sqlite3_errmsg(db_));
        const int rc = sqlite3_errcode(db_);
        busy_ = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
    }
    bool failed(const QString& sql, const QVariantList& params)
    {
        note_failure(sql, params, error_);
        return false;
    }

    sqlite3* db_;
    bool legacy_format_ = false;
    QHash<QString, sqlite3_stmt*> cache_;
    QString error_;
    bool busy_ = false;
    std::function<bool()> hook_;
    std::chrono::steady_clock::time_point last_hook_;
    bool in_hook_ = false;
};

bool SqliteRowWriter::add(const RawCell* cells) { return b_->write_row(st_, sql_, cells, n_); }

}  // namespace

void register_sqlite_functions(sqlite3* db) { register_functions(db); }

namespace {

// Opens `path` and gives it the key; null on failure. The busy timeout comes first: a shared
// file that another workstation is writing is waited for, also while the key is checked.
sqlite3* open_keyed(const QString& path, const QByteArray& key, int flags, QString* error)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        if (error) *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 10000);
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Reading the schema proves the key: a wrong key or a foreign file fails here, unchanged.
int check_key(sqlite3* db, QString* error)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
    if (rc != SQLITE_OK && error) *error = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
    sqlite3_free(err);
    return rc;
}

// Flushes a file written without the engine's syncs to the disk.
bool sync_file(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// One row, one text value of a PRAGMA; empty when there is none.
QString pragma_text(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    QString out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

}  // namespace

std::unique_ptr<Backend> open_sqlite_backend(const QString& path, const QString& key, bool create, QString* error,
                                             SqliteLegacy legacy, bool read_only)
{
    if (key.isEmpty()) {   // an empty key would make a plain, unencrypted file
        if (error) *error = QStringLiteral("a local database needs a password");
        return nullptr;
    }
    const bool exists = QFileInfo::exists(path);
    if (!exists && (!create || read_only)) {
        if (error) *error = QStringLiteral("file not found");
        return nullptr;
    }
    if (exists && !QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("not a file");
        return nullptr;
    }
    // Files attached later (a backup, a compacted copy, a migration) are opened with these
    // flags, so a writable file is opened with the right to create them; a missing file was
    // refused above.
    const int flags = (read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_FULLMUTEX;
    const QByteArray k = key.toUtf8();
    sqlite3* db = open_keyed(path, k, flags, error);
    if (!db) return nullptr;
    bool legacy_format = false;
    int rc = check_key(db, error);
    if (rc == SQLITE_NOTADB && exists) {
        // Not a file of this engine's format under this key: perhaps one that an earlier build
        // wrote with SQLCipher 3's settings.
        sqlite3_close(db);
        const bool migrate = legacy == SqliteLegacy::Migrate && !read_only;
        db = open_keyed(path, k, flags, error);
        if (!db) return nullptr;
        if (migrate) {
            // Rewritten once into the current format (the rewrite is all or nothing); a wrong
            // key or a foreign file fails here and stays as it was.
            const QString status = pragma_text(db, "PRAGMA cipher_migrate");
            if (status != u"0") {
                if (error) *error = QStringLiteral("file is not a database");
                sqlite3_close(db);
                return nullptr;
            }
        } else {
            sqlite3_exec(db, "PRAGMA cipher_compatibility = 3", nullptr, nullptr, nullptr);
            legacy_format = true;
        }
        rc = check_key(db, error);
    }
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // A register of 100,000 members fits the page cache (64 MiB at most, taken as needed).
    sqlite3_exec(db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    register_functions(db);
    return std::make_unique<SqliteBackend>(db, legacy_format);
}

bool sqlite_attach(Backend* b, const QString& path, const QString& key, const QString& alias, QString* error)
{
    auto* s = dynamic_cast<SqliteBackend*>(b);
    if (!s) { if (error) *error = QStringLiteral("not a local database"); return false; }
    const QString name = db::quote_identifier(alias, DbKind::Sqlite);
    if (!s->exec(QStringLiteral("ATTACH DATABASE ? AS ") + name + QStringLiteral(" KEY ?"), {path, key}, nullptr)) {
        if (error) *error = s->error();
        return false;
    }
    // A file of the older format reads with its own settings only: it is not attached.
    if (!s->query(QStringLiteral("SELECT count(*) FROM ") + name + QStringLiteral(".sqlite_master"), {})) {
        if (error) *error = s->error();
        sqlite_detach(b, alias);
        return false;
    }
    return true;
}

bool sqlite_detach(Backend* b, const QString& alias)
{
    auto* s = dynamic_cast<SqliteBackend*>(b);
    if (!s) return false;
    s->clear_cache();   // statements must not hold the attached file
    return s->exec(QStringLiteral("DETACH DATABASE ") + db::quote_identifier(alias, DbKind::Sqlite), {}, nullptr);
}

bool sqlite_export(Backend* b, const QString& target, const QString& key, QString* error, bool same_format, bool verify)
{
    auto* s = dynamic_cast<SqliteBackend*>(b);
    if (!s) { if (error) *error = QStringLiteral("not a local database"); return false; }
    const bool legacy = same_format && s->legacy_format();
    if (key.isEmpty()) { if (error) *error = QStringLiteral("a copy needs a password"); return false; }
    if (!s->exec(QStringLiteral("ATTACH DATABASE ? AS md_export KEY ?"), {target, key}, nullptr)) {
        if (error) *error = s->error();
        return false;
    }
    // A file kept in the older format for other workstations gets a copy they can read too.
    bool ok = !legacy || s->exec(QStringLiteral("PRAGMA md_export.cipher_compatibility = 3"), {}, nullptr);
    // The new file is not a copy anyone relies on until it is complete and renamed into place (a
    // failure removes it): it is written without a journal and synced once, at the end.
    ok = ok && s->exec(QStringLiteral("PRAGMA md_export.journal_mode = OFF"), {}, nullptr) &&
         s->exec(QStringLiteral("PRAGMA md_export.synchronous = OFF"), {}, nullptr);
    if (ok && verify) {
        // The copy's pages stay in its cache from writing to checking, so the check does not read
        // and decrypt the whole file again (up to 1 GiB of pages; a larger file is read again).
        auto pages = s->query(QStringLiteral("PRAGMA main.page_count"), {});
        const qint64 n = pages && pages->rows() == 1 ? cell::int64(pages->raw(0, 0), AdoType::Integer) : 0;
        const qint64 cached = std::clamp<qint64>(n + 64, 2000, 262144);
        ok = s->exec(QStringLiteral("PRAGMA md_export.cache_size = %1").arg(cached), {}, nullptr);
    }
    ok = ok && s->exec(QStringLiteral("SELECT sqlcipher_export('md_export')"), {}, nullptr);
    if (!ok && error) *error = s->error();
    if (ok && verify) {
        // Checked while it is attached: its pages and records (quick_check: it was written by the
        // engine a moment ago, so every index entry need not be matched), and every table's rows.
        auto check = s->query(QStringLiteral("PRAGMA md_export.quick_check"), {});
        ok = check && check->rows() >= 1 && cell::text(check->raw(0, 0), AdoType::VarWChar) == u"ok";
        if (!ok && error) *error = QStringLiteral("the copy fails its integrity check");
        auto names = ok ? s->query(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'"), {}) : nullptr;
        ok = ok && names;
        for (int r = 0; ok && r < names->rows(); ++r) {
            const QString t = QLatin1Char('"') + cell::text(names->raw(r, 0), AdoType::VarWChar).replace(u'"', QStringLiteral("\"\"")) + QLatin1Char('"');
            auto same = s->query(QStringLiteral("SELECT (SELECT count(*) FROM main.") + t + QStringLiteral(") = (SELECT count(*) FROM md_export.") + t + u')', {});
            ok = same && same->rows() == 1 && cell::int64(same->raw(0, 0), AdoType::Integer) == 1;
            if (!ok && error) *error = QStringLiteral("the copy does not hold every row");
        }
    }
    s->clear_cache();   // statements must not hold the attached file
    if (!s->exec(QStringLiteral("DETACH DATABASE md_export"), {}, nullptr) && ok) {
        if (error) *error = s->error();
        return false;
    }
    if (ok && !sync_file(target)) {
        if (error) *error = QStringLiteral("the copy could not be written to disk");
        return false;
    }
    return ok;
}

}  // namespace md
