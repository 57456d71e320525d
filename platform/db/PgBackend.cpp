// The server backend over libpq.
#include "platform/db/Backend.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlText.h"

#include <QHash>
#include <libpq-fe.h>

#include <cstdlib>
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
        case PgKind::Int: v.type = RawCell::Int; v.i = std::strtoll(p, nullptr, 10); break;
        case PgKind::Bool: v.type = RawCell::Int; v.i = p[0] == 't' ? 1 : 0; break;
        case PgKind::Real:
            v.type = RawCell::Real;
            v.d = std::strtod(p, nullptr);
            break;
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

class PgBackend : public Backend {
public:
    explicit PgBackend(PGconn* c) : conn_(c) {}
    ~PgBackend() override { PQfinish(conn_); }
    DbKind kind() const override { return DbKind::Postgres; }
    QString error() const override { return error_; }

    bool exec(const QString& sql, const QVariantList& params, qint64* affected) override
    {
        PGresult* r = run(sql, params);
        if (!r) return false;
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
        PGresult* r = PQexecParams(conn_,
                                   "SELECT c.relname, a.attnum, a.attname FROM pg_catalog.pg_class c "
                                   "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid "
                                   "WHERE c.oid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped",
                                   1, nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) == PGRES_TUPLES_OK) {
            for (int i = 0; i < PQntuples(r); ++i) {
                m.name = QString::fromUtf8(PQgetvalue(r, i, 0));
                m.columns.insert(std::atoi(PQgetvalue(r, i, 1)), QString::fromUtf8(PQgetvalue(r, i, 2)));
            }
        }
        PQclear(r);
        return *meta_.insert(table, m);
    }

    PGresult* run(const QString& sql, const QVariantList& params)
    {
        PGresult* r;
        if (params.isEmpty()) {
            r = PQexec(conn_, sql.toUtf8().constData());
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
                default: b = v.toString().toUtf8();
                }
                values[i] = null ? nullptr : (b.isNull() ? "" : b.constData());
                lengths[i] = int(b.size());
            }
            r = PQexecParams(conn_, text.constData(), int(n), types.data(), values.data(), lengths.data(), formats.data(), 0);
        }
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY) {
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
};

std::unique_ptr<Backend> finish_connect(PGconn* c, QString* error)
{
    if (!c || PQstatus(c) != CONNECTION_OK) {
        if (error) *error = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QStringLiteral("out of memory");
        PQfinish(c);
        return nullptr;
    }
    PQsetNoticeProcessor(c, quiet_notice, nullptr);
    PGresult* r = PQexec(c, "SET client_encoding TO 'UTF8'; SET DateStyle TO ISO, YMD; SET extra_float_digits TO 3;"
                            " SET standard_conforming_strings TO on; SET client_min_messages TO warning");
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    if (!ok) {
        if (error) *error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        return nullptr;
    }
    return std::make_unique<PgBackend>(c);
}

}  // namespace

std::unique_ptr<Backend> open_pg_backend(const QString& conninfo, QString* error)
{
    return finish_connect(PQconnectdb(conninfo.toUtf8().constData()), error);
}

std::unique_ptr<Backend> open_pg_backend(const QStringList& keywords, const QStringList& values, QString* error)
{
    std::vector<QByteArray> store;
    std::vector<const char*> k, v;
    for (int i = 0; i < keywords.size(); ++i) {
        store.push_back(keywords[i].toUtf8());
        store.push_back(values[i].toUtf8());
    }
    for (size_t i = 0; i < store.size(); i += 2) {
        k.push_back(store[i].constData());
        v.push_back(store[i + 1].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    return finish_connect(PQconnectdbParams(k.data(), v.data(), 0), error);
}

}  // namespace md
