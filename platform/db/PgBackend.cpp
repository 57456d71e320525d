// The server backend over libpq.
#include "platform/db/Backend.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlText.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <cstdlib>
#include <charconv>
#include <cstring>

namespace md {

namespace {

// Type OIDs of pg_type that results carry.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
    kNumeric = 1700, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184
};

enum class PgKind : unsigned char { Int, Bool, Real, Text, Bytes };

PgKind kind_of(Oid t)
{
    switch (t) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return PgKind::Int;
    case kBool: return PgKind::Bool;
    case kFloat4:
    case kFloat8: return PgKind::Real;
    case kBytea: return PgKind::Bytes;
    default: return PgKind::Text;   // numeric stays text so that it keeps every digit
    }
}

int ado_of_oid(Oid t)
{
    switch (t) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return AdoType::Integer;
    case kFloat4:
    case kFloat8:
    case kNumeric: return AdoType::Double;
    case kDate:
    case kTimestamp:
    case kTimestampTz: return AdoType::Date;
    case kBool: return AdoType::Boolean;
    case kBytea: return AdoType::LongVarBinary;
    default: return AdoType::VarWChar;
    }
}

// Rows stay in the PGresult; cells are read from it when asked for.
class PgResult : public QueryResult {
public:
    explicit PgResult(PGresult* r) : res_(r)
    {
        const int nc = PQnfields(r);
        kinds_.resize(size_t(nc));
        for (int c = 0; c < nc; ++c) kinds_[size_t(c)] = kind_of(PQftype(r, c));
    }
    ~PgResult() override { PQclear(res_); }
    int rows() const override { return PQntuples(res_); }
    RawCell raw(int r, int c) const override
    {
        RawCell v;
        if (PQgetisnull(res_, r, c)) return v;
        const char* p = PQgetvalue(res_, r, c);
        switch (kinds_[size_t(c)]) {
        // from_chars reads the server's numbers without a locale; anything else (NaN, Infinity)
        // as before.
        case PgKind::Int: {
            v.type = RawCell::Int;
            const char* end = p + PQgetlength(res_, r, c);
            const auto read = std::from_chars(p, end, v.i);
            if (read.ec != std::errc() || read.ptr != end) v.i = std::strtoll(p, nullptr, 10);
            break;
        }
        case PgKind::Bool: v.type = RawCell::Int; v.i = p[0] == 't' ? 1 : 0; break;
        case PgKind::Real: {
            v.type = RawCell::Real;
            const char* end = p + PQgetlength(res_, r, c);
            const auto read = std::from_chars(p, end, v.d);
            if (read.ec != std::errc() || read.ptr != end) v.d = std::strtod(p, nullptr);
            break;
        }
        case PgKind::Text: v.type = RawCell::Text; v.p = p; v.n = PQgetlength(res_, r, c); break;
        case PgKind::Bytes: v.type = RawCell::HexBlob; v.p = p; v.n = PQgetlength(res_, r, c); break;
        }
        return v;
    }
private:
    PGresult* res_;
    std::vector<PgKind> kinds_;
};

void quiet_notice(void*, const char*) {}

// How long a statement runs before the program is told that it waits for the server.
constexpr int kWaitNoticeMs = 300;

// One field of COPY's text format, unescaped in place; false for \N (NULL).
bool unescape_copy_field(char* p, int n, int& out_n)
{
    if (n == 2 && p[0] == '\\' && p[1] == 'N') return false;
    int o = 0;
    for (int i = 0; i < n; ++i) {
        char ch = p[i];
        if (ch == '\\' && i + 1 < n) {
            const char e = p[++i];
            switch (e) {
            case 'b': ch = '\b'; break;
            case 'f': ch = '\f'; break;
            case 'n': ch = '\n'; break;
            case 'r': ch = '\r'; break;
            case 't': ch = '\t'; break;
            case 'v': ch = '\v'; break;
            default:
                if (e >= '0' && e <= '7') {
                    int v = e - '0';
                    for (int k = 0; k < 2 && i + 1 < n && p[i + 1] >= '0' && p[i + 1] <= '7'; ++k) v = v * 8 + (p[++i] - '0');
                    ch = char(v);
                } else {
                    ch = e;
                }
            }
        }
        p[o++] = ch;
    }
    out_n = o;
    return true;
}

// A cell in COPY's text format: tabs, newlines and backslashes escaped.
void append_copy_text(QByteArray& out, const char* p, int n)
{
    for (int i = 0; i < n; ++i) {
        const char ch = p[i];
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += ch;
        }
    }
}

class PgBackend;

// COPY ... FROM STDIN: rows go out in blocks; the server's answer comes with finish().
class PgRowWriter : public RowWriter {
public:
    PgRowWriter(PgBackend* b, QString sql) : b_(b), sql_(std::move(sql)) {}
    ~PgRowWriter() override;
    bool add(const RawCell* cells) override;
    bool finish() override;
    int columns = 0;
private:
    bool flush();
    PgBackend* b_;
    QString sql_;
    QByteArray buf_;
    bool done_ = false, failed_ = false;
};

// What every session of ours sets first; false when the server refused it.
bool set_up_session(PGconn* c)
{
    const ServerTimeouts t = Connection::server_timeouts();
    // jit off: our statements are short and interactive, and compiling them costs more than it saves.
    const QByteArray sql = "SET client_encoding TO 'UTF8'; SET DateStyle TO ISO, YMD; SET extra_float_digits TO 3;"
                           " SET jit TO off;"
                           " SET standard_conforming_strings TO on; SET client_min_messages TO warning;"
                           " SET statement_timeout TO "
                           + QByteArray::number(qint64(qMax(0, t.statement_seconds)) * 1000);
    PGresult* r = PQexec(c, sql.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
}

bool is_statement(const QString& sql, QLatin1StringView word)
{
    const QString t = sql.trimmed();
    return t.compare(word, Qt::CaseInsensitive) == 0 || (t.endsWith(u';') && t.chopped(1).trimmed().compare(word, Qt::CaseInsensitive) == 0);
}

class PgBackend : public Backend {
public:
    explicit PgBackend(PGconn* c) : conn_(c) {}
    ~PgBackend() override { PQfinish(conn_); }
    DbKind kind() const override { return DbKind::Postgres; }
    QString error() const override { return error_; }
    int max_bound_values() const override { return max_bound_; }
    void lower_max_bound_values(int n) override { max_bound_ = qBound(1, n, 65535); }
    bool transaction_lost() const override { return transaction_lost_; }
    void clear_transaction_lost() override { transaction_lost_ = false; }

    bool exec(const QString& sql, const QVariantList& params, qint64* affected) override
    {
        reuse_plan_ = true;
        PGresult* r = run(sql, params);
        reuse_plan_ = false;
        if (!r) return false;
        // After a failed statement the server answers COMMIT with a rollback: nothing was stored.
        if (std::strcmp(PQcmdStatus(r), "ROLLBACK") == 0 && is_statement(sql, QLatin1StringView("COMMIT"))) {
            PQclear(r);
            error_ = QStringLiteral("the server rolled the transaction back");
            note_failure(sql, params, error_);
            return false;
        }
        if (affected) *affected = std::atoll(PQcmdTuples(r));
        PQclear(r);
        return true;
    }

    std::shared_ptr<QueryResult> query(const QString& sql, const QVariantList& params) override
    {
        PGresult* r = run(sql, params);
        if (!r) return nullptr;
        auto res = std::make_shared<PgResult>(r);
        const int nc = PQnfields(r);
        res->cols.resize(size_t(nc));
        for (int c = 0; c < nc; ++c) {
            ColumnInfo& ci = res->cols[size_t(c)];
            ci.name = QString::fromUtf8(PQfname(r, c));
            const Oid table = PQftable(r, c);
            const int attnum = PQftablecol(r, c);
            bool named = false;
            if (table != InvalidOid && attnum > 0) {
                const TableMeta& m = meta(table);
                ci.table = m.name;
                ci.origin = m.columns.value(attnum);
                if (const SchemaTable* t = Schema::instance().table(ci.table)) {
                    ci.table = t->name;
                    if (const SchemaColumn* sc = t->column(ci.origin)) {
                        if (ci.name.compare(ci.origin, Qt::CaseInsensitive) == 0) { ci.name = sc->name; named = true; }
                        ci.origin = sc->name;
                        ci.ado = sc->ado_type();
                        ci.hidden = sc->hidden;
                    }
                }
            }
            if (!named) {
                // Unquoted names come back folded: give them the spelling the query used.
                const QString s = db::identifier_spelling(sql, ci.name);
                if (!s.isEmpty()) ci.name = s;
            }
            if (!ci.ado) ci.ado = ado_of_oid(PQftype(r, c));
        }
        return res;
    }

    bool stream(const QString& sql, const std::function<bool(const RawCell*)>& row) override
    {
        if (busy(sql)) return false;
        // The columns' types first (nothing runs), then the rows as COPY sends them.
        PGresult* d = PQprepare(conn_, "", sql.toUtf8().constData(), 0, nullptr);
        const bool prepared = PQresultStatus(d) == PGRES_COMMAND_OK;
        PQclear(d);
        d = prepared ? PQdescribePrepared(conn_, "") : nullptr;
        if (!prepared || PQresultStatus(d) != PGRES_COMMAND_OK) {
            PQclear(d);
            return failed_now(sql);
        }
        const int nc = PQnfields(d);
        std::vector<PgKind> kinds(static_cast<size_t>(nc));
        for (int c = 0; c < nc; ++c) kinds[size_t(c)] = kind_of(PQftype(d, c));
        PQclear(d);
        PGresult* r = run(QStringLiteral("COPY (") + sql + QStringLiteral(") TO STDOUT"), {});
        if (!r) return false;
        const bool copying = PQresultStatus(r) == PGRES_COPY_OUT;
        PQclear(r);
        if (!copying) return failed_now(sql);
        std::vector<RawCell> cells(static_cast<size_t>(nc));
        bool stopped = false;
        char* line = nullptr;
        int len;
        while ((len = PQgetCopyData(conn_, &line, 0)) > 0) {
            if (!stopped) {
                int at = 0;
                for (int c = 0; c < nc; ++c) {
                    int end = at;
                    while (end < len && line[end] != '\t' && line[end] != '\n') ++end;
                    RawCell& v = cells[size_t(c)];
                    v = RawCell{};
                    int n = 0;
                    if (unescape_copy_field(line + at, end - at, n)) {
                        char* p = line + at;
                        p[n] = '\0';   // the separator it ended at, or a byte freed by unescaping
                        switch (kinds[size_t(c)]) {
                        case PgKind::Int: v.type = RawCell::Int; v.i = std::strtoll(p, nullptr, 10); break;
                        case PgKind::Bool: v.type = RawCell::Int; v.i = p[0] == 't' ? 1 : 0; break;
                        case PgKind::Real: v.type = RawCell::Real; v.d = std::strtod(p, nullptr); break;
                        case PgKind::Text: v.type = RawCell::Text; v.p = p; v.n = n; break;
                        case PgKind::Bytes: v.type = RawCell::HexBlob; v.p = p; v.n = n; break;
                        }
                    }
                    at = end + 1;
                }
                stopped = !row(cells.data());
            }
            PQfreemem(line);
        }
        // The rest of a stopped COPY is read and dropped: the connection must be free afterwards.
        bool ok = len == -1;
        while (PGresult* rest = PQgetResult(conn_)) {
            ok = ok && PQresultStatus(rest) == PGRES_COMMAND_OK;
            PQclear(rest);
        }
        note_state();
        if (stopped) {
            error_ = QStringLiteral("stopped");
            note_failure(sql, {}, error_);
            return false;
        }
        return ok || failed_now(sql);
    }

    std::unique_ptr<RowWriter> row_writer(const QString& table, const QStringList& columns) override
    {
        const QString sql = QStringLiteral("COPY ") + table + QStringLiteral(" (") + columns.join(u',') + QStringLiteral(") FROM STDIN");
        PGresult* r = run(sql, {});
        if (!r) return nullptr;
        const bool copying = PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        if (!copying) {
            failed_now(sql);
            return nullptr;
        }
        copying_ = true;
        auto w = std::make_unique<PgRowWriter>(this, sql);
        w->columns = int(columns.size());
        return w;
    }

    // PgRowWriter's calls.
    bool put_copy_data(const QByteArray& b)
    {
        return PQputCopyData(conn_, b.constData(), int(b.size())) == 1;
    }
    bool end_copy(const QString& sql, const char* abort_reason)
    {
        copying_ = false;
        bool ok = PQputCopyEnd(conn_, abort_reason) == 1;
        PGresult* r = ok ? wait_result() : nullptr;
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok) error_ = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn_)).trimmed();
        PQclear(r);
        note_state();
        if (!ok) note_failure(sql, {}, error_);
        return ok;
    }

    void set_progress_hook(std::function<bool()> hook) override { hook_ = std::move(hook); }

    bool table_exists(const QString& table) override
    {
        PGresult* r = run(QStringLiteral("SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = current_schema() AND tablename = ?"),
                          {db::fold_identifier(table)});
        if (!r) return false;
        const bool yes = PQntuples(r) > 0;
        PQclear(r);
        return yes;
    }

private:
    struct TableMeta {
        QString name;
        QHash<int, QString> columns;   // attnum -> name
    };

    const TableMeta& meta(Oid table)
    {
        auto it = meta_.find(table);
        if (it != meta_.end()) return *it;
        TableMeta m;
        const QByteArray oid = QByteArray::number(table);
        const char* values[] = {oid.constData()};
        PGresult* r = PQsendQueryParams(conn_,
                                        "SELECT c.relname, a.attnum, a.attname FROM pg_catalog.pg_class c "
                                        "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid "
                                        "WHERE c.oid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped",
                                        1, nullptr, values, nullptr, nullptr, 0)
                          ? wait_result()
                          : nullptr;
        if (PQresultStatus(r) == PGRES_TUPLES_OK) {
            for (int i = 0; i < PQntuples(r); ++i) {
                m.name = QString::fromUtf8(PQgetvalue(r, i, 0));
                m.columns.insert(std::atoi(PQgetvalue(r, i, 1)), QString::fromUtf8(PQgetvalue(r, i, 2)));
            }
        }
        PQclear(r);
        return *meta_.insert(table, m);
    }

    bool failed_now(const QString& sql)
    {
        error_ = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        note_failure(sql, {}, error_);
        return false;
    }

    // Nothing else may run while a COPY holds the connection or the progress hook runs.
    bool busy(const QString& sql)
    {
        if (!copying_ && !in_hook_) return false;
        error_ = QStringLiteral("the connection is busy with a long statement");
        note_failure(sql, {}, error_);
        return true;
    }

    // Connects again after the connection broke; false when the server cannot be reached.
    bool reconnect()
    {
        PQreset(conn_);
        prepared_.clear();   // they went with the old session
        if (PQstatus(conn_) != CONNECTION_OK || !set_up_session(conn_)) {
            error_ = QStringLiteral("the connection to the server was lost and cannot be made again: ")
                     + QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
            return false;
        }
        PQsetNoticeProcessor(conn_, quiet_notice, nullptr);
        return true;
    }

    PGresult* run(const QString& sql, const QVariantList& params)
    {
        if (busy(sql)) return nullptr;
        if (transaction_lost_) {
            // The work of the open transaction is gone; nothing more may run as if it were there.
            error_ = QStringLiteral("the connection to the server was lost during the transaction");
            note_failure(sql, params, error_);
            return nullptr;
        }
        if (PQstatus(conn_) == CONNECTION_BAD) {
            // Lost since the last statement (whose failure was reported then).
            error_ = QStringLiteral("the connection to the server was lost");
            return connection_broke(sql, params, Retry::Yes, false);
        }
        PGresult* r = send(sql, params);
        if (r) {
            note_state();
            return r;
        }
        if (unanswered_) {
            // A server that stopped answering (frozen, or its host gone quiet): the statement
            // fails, and since it may have run it is not sent again. The connection is made anew.
            unanswered_ = false;
            note_failure(sql, params, error_);
            return connection_broke(sql, params, Retry::No, true);
        }
        if (PQstatus(conn_) != CONNECTION_BAD) {
            note_state();
            note_failure(sql, params, error_);
            return nullptr;
        }
        // The connection broke under this statement. Outside a transaction it runs again once on a
        // new connection.
        note_failure(sql, params, error_);
        return connection_broke(sql, params, Retry::Yes, true);
    }

    enum class Retry { No, Yes };

    // The connection is gone. An open transaction went with it, whether or not a new connection
    // can be made: it counts as lost (its statements fail until it is rolled back), and nothing
    // is left open on the server, so the statements after its rollback run as usual once the
    // server answers again.
    // `noted`: the statement's failure was logged already.
    PGresult* connection_broke(const QString& sql, const QVariantList& params, Retry retry, bool noted)
    {
        const bool was_in_transaction = in_transaction_;
        in_transaction_ = false;
        if (was_in_transaction) transaction_lost_ = true;
        const QString why = error_;
        if (!reconnect()) {
            if (!noted) note_failure(sql, params, error_);
            report_connection_trouble(ConnectionTrouble::ReconnectFailed);
            return nullptr;
        }
        if (was_in_transaction) {
            error_ = QStringLiteral("the connection to the server was lost during the transaction");
            if (!noted) note_failure(sql, params, error_);
            report_connection_trouble(ConnectionTrouble::TransactionLost);
            return nullptr;
        }
        error_ = why;
        if (retry == Retry::No) return nullptr;
        PGresult* r = send(sql, params);
        note_state();
        if (!r) note_failure(sql, params, error_);
        return r;
    }

    void note_state()
    {
        const PGTransactionStatusType t = PQtransactionStatus(conn_);
        in_transaction_ = t == PQTRANS_INTRANS || t == PQTRANS_INERROR || t == PQTRANS_ACTIVE;
    }

    // Waits for the answer to the statement just sent, as PQexec would, but no longer than the
    // server's own statement limit and a grace: a frozen server cannot hold the program for good.
    // Null when no answer came in time (unanswered_ set) or the connection broke.
    PGresult* wait_result()
    {
        const ServerTimeouts t = Connection::server_timeouts();
        const bool limited = t.statement_seconds > 0;
        QDeadlineTimer deadline(limited ? qint64(t.statement_seconds + qMax(0, t.answer_grace_seconds)) * 1000 : 0);
        PGresult* kept = nullptr;
        // After a moment without an answer the program is told that it waits, and told again
        // when the wait is over, however it ends.
        struct WaitNotice {
            bool told = false;
            ~WaitNotice() { if (told) report_statement_wait(false); }
        } notice;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            while (PQisBusy(conn_)) {
                const int sock = PQsocket(conn_);
                if (sock < 0) {
                    PQclear(kept);
                    return nullptr;
                }
                const qint64 left = limited ? deadline.remainingTime() : -1;
                if (limited && left <= 0) {
                    unanswered_ = true;
                    PQclear(kept);
                    return nullptr;
                }
                pollfd p{sock, POLLIN, 0};
                // Wake after a moment to tell the program that it waits, and often while a
                // progress hook may stop the statement.
                int wait_ms = notice.told ? 60000 : int(qMax<qint64>(1, kWaitNoticeMs - waited.elapsed()));
                if (limited) wait_ms = int(qMin<qint64>(left, wait_ms));
                if (hook_) wait_ms = qMin(wait_ms, 50);
                const int rc = ::poll(&p, 1, wait_ms);
                if (rc == 0 && !notice.told && waited.elapsed() >= kWaitNoticeMs) {
                    notice.told = true;
                    report_statement_wait(true);
                }
                if (rc < 0 && errno != EINTR) {
                    PQclear(kept);
                    return nullptr;
                }
                if (rc == 0 && hook_ && !in_hook_) {
                    in_hook_ = true;
                    const bool go_on = hook_();
                    in_hook_ = false;
                    if (!go_on) {
                        // The statement is asked to stop; its answer (an error) follows.
                        char why[256];
                        if (PGcancel* c = PQgetCancel(conn_)) {
                            PQcancel(c, why, int(sizeof why));
                            PQfreeCancel(c);
                        }
                    }
                }
                if (rc > 0 && !PQconsumeInput(conn_)) {
                    PQclear(kept);
                    return nullptr;
                }
            }
            PGresult* r = PQgetResult(conn_);
            if (!r) break;
            // A COPY now waits for its rows: the caller goes on with them.
            if (PQresultStatus(r) == PGRES_COPY_IN || PQresultStatus(r) == PGRES_COPY_OUT) {
                PQclear(kept);
                return r;
            }
            // The first error stands; otherwise the last result is the answer.
            if (kept && PQresultStatus(kept) == PGRES_FATAL_ERROR) {
                PQclear(r);
                continue;
            }
            PQclear(kept);
            kept = r;
        }
        return kept;
    }

    // Runs one statement; null (and error_ set) when it failed.
    PGresult* send(const QString& sql, const QVariantList& params)
    {
        PGresult* r;
        unanswered_ = false;
        if (params.isEmpty()) {
            r = PQsendQuery(conn_, sql.toUtf8().constData()) ? wait_result() : nullptr;
        } else {
            int count = 0;
            const QByteArray text = db::number_placeholders(sql, &count).toUtf8();
            if (count != params.size()) {
                error_ = QStringLiteral("statement wants %1 parameters, %2 given").arg(count).arg(params.size());
                return nullptr;
            }
            const size_t n = size_t(params.size());
            std::vector<QByteArray> store(n);
            std::vector<const char*> values(n);
            std::vector<int> lengths(n), formats(n);
            std::vector<Oid> types(n);
            for (size_t i = 0; i < n; ++i) {
                const QVariant& v = params[qsizetype(i)];
                QByteArray& b = store[i];
                bool null = v.isNull();
                switch (v.typeId()) {
                // A bool goes as 1/0: PostgreSQL reads that as a boolean and as an integer.
                case QMetaType::Bool: b = v.toBool() ? "1" : "0"; break;
                case QMetaType::Double:
                case QMetaType::Float: b = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest); break;
                case QMetaType::QByteArray:
                    b = v.toByteArray();
                    types[i] = kBytea;
                    formats[i] = 1;
                    break;
                case QMetaType::QDateTime: {
                    const QDateTime d = v.toDateTime();
                    if (!d.isValid()) null = true;
                    else b = db::iso_datetime(d).toUtf8();
                    break;
                }
                case QMetaType::QDate: {
                    const QDate d = v.toDate();
                    if (!d.isValid()) null = true;
                    else b = db::iso_datetime(QDateTime(d, QTime(0, 0))).toUtf8();
                    break;
                }
                default: b = db::text_param_bytes(v.toString());
                }
                values[i] = null ? nullptr : (b.isNull() ? "" : b.constData());
                lengths[i] = int(b.size());
            }
            // A long write (many rows in one statement) is parsed and planned once per session:
            // the server's work on its text outweighs the rows.
            const bool reused = reuse_plan_ && int(n) >= kPreparedFrom;
            QByteArray name = reused ? prepared_.value(text) : QByteArray();
            bool refused = false;
            if (reused && name.isEmpty() && prepared_.size() < kPreparedMost) {
                const QByteArray candidate = "md_w" + QByteArray::number(++prepared_count_);
                r = PQsendPrepare(conn_, candidate.constData(), text.constData(), int(n), types.data()) ? wait_result() : nullptr;
                if (r && PQresultStatus(r) == PGRES_COMMAND_OK) {
                    PQclear(r);
                    prepared_.insert(text, candidate);
                    name = candidate;
                } else {
                    refused = true;   // its answer (or none) is the statement's
                }
            }
            if (!refused) {
                const int sent = name.isEmpty()
                                     ? PQsendQueryParams(conn_, text.constData(), int(n), types.data(), values.data(), lengths.data(), formats.data(), 0)
                                     : PQsendQueryPrepared(conn_, name.constData(), int(n), values.data(), lengths.data(), formats.data(), 0);
                r = sent ? wait_result() : nullptr;
            }
        }
        if (unanswered_) {
            error_ = QStringLiteral("the server did not answer within %1 seconds")
                         .arg(Connection::server_timeouts().statement_seconds + Connection::server_timeouts().answer_grace_seconds);
            return nullptr;
        }
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY && st != PGRES_COPY_IN && st != PGRES_COPY_OUT) {
            error_ = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn_)).trimmed();
            if (error_.isEmpty()) error_ = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
            PQclear(r);
            return nullptr;
        }
        return r;
    }

    PGconn* conn_;
    QHash<Oid, TableMeta> meta_;
    QString error_;
    bool in_transaction_ = false;     // as the server said after the last statement
    int max_bound_ = 65535;           // the protocol counts parameters in 16 bits
    bool unanswered_ = false;         // the last statement got no answer in time
    // Long writes prepared on this session (statement text -> name), see send().
    static constexpr int kPreparedFrom = 256, kPreparedMost = 32;
    QHash<QByteArray, QByteArray> prepared_;
    int prepared_count_ = 0;
    bool reuse_plan_ = false;         // the statement running is a write (exec)
    bool transaction_lost_ = false;
    bool copying_ = false;            // a COPY FROM STDIN holds the connection
    bool in_hook_ = false;
    std::function<bool()> hook_;
};

PgRowWriter::~PgRowWriter()
{
    if (!done_) b_->end_copy(sql_, "abandoned");
}

bool PgRowWriter::flush()
{
    if (buf_.isEmpty()) return true;
    failed_ = failed_ || !b_->put_copy_data(buf_);
    buf_.clear();
    return !failed_;
}

bool PgRowWriter::add(const RawCell* cells)
{
    if (failed_) return false;
    for (int i = 0; i < columns; ++i) {
        if (i) buf_ += '\t';
        const RawCell& v = cells[i];
        switch (v.type) {
        case RawCell::Null: buf_ += "\\N"; break;
        case RawCell::Int: buf_ += QByteArray::number(v.i); break;
        case RawCell::Real: buf_ += QByteArray::number(v.d, 'g', QLocale::FloatingPointShortest); break;
        case RawCell::Text: append_copy_text(buf_, v.p, v.n); break;
        case RawCell::Blob:
            buf_ += "\\\\x";
            buf_ += QByteArray::fromRawData(v.p ? v.p : "", v.n).toHex();
            break;
        case RawCell::HexBlob: append_copy_text(buf_, v.p, v.n); break;
        }
    }
    buf_ += '\n';
    return buf_.size() < (1 << 16) || flush();
}

bool PgRowWriter::finish()
{
    const bool sent = flush();
    done_ = true;
    return b_->end_copy(sql_, sent ? nullptr : "a row could not be sent") && sent;
}

std::unique_ptr<Backend> finish_connect(PGconn* c, QString* error)
{
    if (!c || PQstatus(c) != CONNECTION_OK) {
        if (error) *error = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QStringLiteral("out of memory");
        PQfinish(c);
        return nullptr;
    }
    PQsetNoticeProcessor(c, quiet_notice, nullptr);
    if (!set_up_session(c)) {
        if (error) *error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        return nullptr;
    }
    return std::make_unique<PgBackend>(c);
}

// The timeouts as connection keywords; what the caller gives afterwards wins.
void add_timeouts(std::vector<QByteArray>& k, std::vector<QByteArray>& v)
{
    const ServerTimeouts t = Connection::server_timeouts();
    auto add = [&](const char* key, int value) {
        k.emplace_back(key);
        v.push_back(QByteArray::number(value));
    };
    if (t.connect_seconds > 0) add("connect_timeout", t.connect_seconds);
    const bool keepalive = t.keepalive_idle_seconds > 0;
    add("keepalives", keepalive ? 1 : 0);
    if (keepalive) {
        add("keepalives_idle", t.keepalive_idle_seconds);
        add("keepalives_interval", qMax(1, t.keepalive_interval_seconds));
        add("keepalives_count", qMax(1, t.keepalive_count));
        // Unanswered data also ends the connection after the same time, not after the
        // system's many minutes.
        add("tcp_user_timeout", (t.keepalive_idle_seconds + qMax(1, t.keepalive_interval_seconds) * qMax(1, t.keepalive_count)) * 1000);
    }
}

PGconn* connect_with(std::vector<QByteArray> k, std::vector<QByteArray> v, int expand)
{
    std::vector<const char*> kp, vp;
    for (size_t i = 0; i < k.size(); ++i) {
        kp.push_back(k[i].constData());
        vp.push_back(v[i].constData());
    }
    kp.push_back(nullptr);
    vp.push_back(nullptr);
    return PQconnectdbParams(kp.data(), vp.data(), expand);
}

}  // namespace

std::unique_ptr<Backend> open_pg_backend(const QString& conninfo, QString* error)
{
    std::vector<QByteArray> k, v;
    add_timeouts(k, v);
    // The connection string goes last, expanded, so that what it says overrides the defaults.
    k.emplace_back("dbname");
    v.push_back(conninfo.toUtf8());
    return finish_connect(connect_with(k, v, 1), error);
}

std::unique_ptr<Backend> open_pg_backend(const QStringList& keywords, const QStringList& values, QString* error)
{
    std::vector<QByteArray> k, v;
    add_timeouts(k, v);
    for (int i = 0; i < keywords.size(); ++i) {
        k.push_back(keywords[i].toUtf8());
        v.push_back(values[i].toUtf8());
    }
    return finish_connect(connect_with(k, v, 0), error);
}

}  // namespace md
