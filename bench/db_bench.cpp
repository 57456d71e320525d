// The database layer against the backends' own C APIs doing the same work, side by side:
// single-row inserts (through a recordset and through execute), reading a large result, and
// restoring a backup of 2,000 members.
#include "core/DatabaseMaintenance.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlText.h"
#include "tests/support/SampleRows.h"
#include "tests/support/TestSupport.h"
#include "tests/support/DirectHandles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace md;

namespace {

constexpr int kInserts = 10000;
constexpr int kReadRows = 100000;
constexpr double kTarget = 1.5;

const char* const kBenchTable = R"(
table 性能测试表
  ID     autonumber
  姓名   text(50)
  序号   integer
  比例   double
  单位   text(50)
  日期   datetime
  数量   integer
  备注   text(100)
  金额   currency
  有效   logical default false
)";

const char* const kInsertSql = "insert into 性能测试表 (姓名, 序号, 比例, 日期, 有效) values (?, ?, ?, ?, ?)";
const char* const kSelectSql = "select ID, 姓名, 序号, 比例, 单位, 日期, 数量, 备注, 金额, 有效 from 性能测试表";

double seconds(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

// The better of a few runs of each side, so that one slow moment does not decide.
void report(const QString& name, const std::function<void()>& ours, const std::function<void()>& direct, int runs = 5)
{
    double best_ours = 1e9, best_direct = 1e9;
    for (int i = 0; i < runs; ++i) {
        best_direct = std::min(best_direct, seconds(direct));
        best_ours = std::min(best_ours, seconds(ours));
    }
    std::printf("bench %s: ratio %.2f (target %.1f)  [ours %.3fs, direct %.3fs]\n", qPrintable(name), best_ours / best_direct,
                kTarget, best_ours, best_direct);
    std::fflush(stdout);
}

QDateTime day(int i) { return QDateTime(QDate(1950, 1, 1).addDays(i % 20000), QTime(8, 30, 0)); }

// "YYYY-MM-DD HH:MM:SS" to a date-time, the way a direct caller would convert it.
QDateTime parse_stamp(const char* p)
{
    auto n = [p](int at, int len) {
        int v = 0;
        for (int i = 0; i < len; ++i) v = v * 10 + (p[at + i] - '0');
        return v;
    };
    return QDateTime(QDate(n(0, 4), n(5, 2), n(8, 2)), QTime(n(11, 2), n(14, 2), n(17, 2)));
}

// ---- SQLite, directly -----------------------------------------------------------------------

void sqlite_direct_insert(sqlite3* db)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kInsertSql, -1, &st, nullptr);
    for (int i = 0; i < kInserts; ++i) {
        const QByteArray name = QStringLiteral("姓名%1").arg(i).toUtf8();
        const QByteArray date = day(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, i);
        sqlite3_bind_double(st, 3, i * 0.5);
        sqlite3_bind_text(st, 4, date.constData(), date.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, i & 1);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Reads every cell into the Qt value the program works with.
void sqlite_direct_read(sqlite3* db, qint64& sink)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelectSql, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 10; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: sink += sqlite3_column_int64(st, c); break;
            case SQLITE_FLOAT: sink += qint64(sqlite3_column_double(st, c)); break;
            case SQLITE_TEXT:
                if (c == 5) {
                    sink += parse_stamp(reinterpret_cast<const char*>(sqlite3_column_text(st, c))).date().day();
                    break;
                }
                sink += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)).size();
                break;
            default: break;
            }
        }
    }
    sqlite3_finalize(st);
}

// ---- PostgreSQL, directly -------------------------------------------------------------------

void pg_direct_insert(PGconn* c)
{
    PQclear(PQexec(c, "BEGIN"));
    const char* sql = "insert into 性能测试表 (姓名, 序号, 比例, 日期, 有效) values ($1, $2, $3, $4, $5)";
    for (int i = 0; i < kInserts; ++i) {
        const QByteArray name = QStringLiteral("姓名%1").arg(i).toUtf8();
        const QByteArray n = QByteArray::number(i), r = QByteArray::number(i * 0.5);
        const QByteArray date = day(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        const char* values[] = {name.constData(), n.constData(), r.constData(), date.constData(), (i & 1) ? "1" : "0"};
        PQclear(PQexecParams(c, sql, 5, nullptr, values, nullptr, nullptr, 0));
    }
    PQclear(PQexec(c, "COMMIT"));
}

void pg_direct_read(PGconn* c, qint64& sink)
{
    PGresult* r = PQexec(c, kSelectSql);
    const int rows = PQntuples(r);
    for (int i = 0; i < rows; ++i) {
        for (int col = 0; col < 10; ++col) {
            if (PQgetisnull(r, i, col)) continue;
            const char* v = PQgetvalue(r, i, col);
            switch (col) {
            case 0:
            case 2:
            case 6: sink += std::strtoll(v, nullptr, 10); break;
            case 3:
            case 8: sink += qint64(std::strtod(v, nullptr)); break;
            case 9: sink += v[0] == 't'; break;
            case 5: sink += parse_stamp(v).date().day(); break;
            default: sink += QString::fromUtf8(v, PQgetlength(r, i, col)).size();
            }
        }
    }
    PQclear(r);
}

// ---- through the layer ----------------------------------------------------------------------

void ours_recordset_insert(Connection& conn)
{
    Transaction tx(conn);
    Recordset rs(&conn);
    test::must(rs.open(QStringLiteral("select * from 性能测试表 where 1 = 0")));
    for (int i = 0; i < kInserts; ++i) {
        rs.add_new();
        rs.set_text("姓名", QStringLiteral("姓名%1").arg(i));
        rs.set_int("序号", i);
        rs.set_real("比例", i * 0.5);
        rs.set_datetime("日期", day(i));
        rs.set_bool("有效", i & 1);
        test::must(rs.update());
    }
    test::must(tx.commit());
}

void ours_execute_insert(Connection& conn)
{
    Transaction tx(conn);
    const QString sql = QString::fromUtf8(kInsertSql);
    for (int i = 0; i < kInserts; ++i)
        test::must(conn.execute(sql, {QStringLiteral("姓名%1").arg(i), i, i * 0.5, day(i), bool(i & 1)}), conn);
    test::must(tx.commit());
}

void ours_read(Connection& conn, qint64& sink)
{
    Recordset rs(&conn);
    test::must(rs.open(QString::fromUtf8(kSelectSql)));
    const int n = rs.record_count();
    QString s;
    qint64 v;
    double d;
    bool b;
    QDateTime t;
    for (int i = 0; i < n; ++i, rs.move_next()) {
        rs.get_int64(0, v); sink += v;
        rs.get_text(1, s); sink += s.size();
        rs.get_int64(2, v); sink += v;
        rs.get_real(3, d); sink += qint64(d);
        rs.get_text(4, s); sink += s.size();
        rs.get_datetime(5, t); sink += t.date().day();
        rs.get_int64(6, v); sink += v;
        rs.get_text(7, s); sink += s.size();
        rs.get_real(8, d); sink += qint64(d);
        rs.get_bool(9, b); sink += b;
    }
}

void fill_for_reading(Connection& conn)
{
    test::must(conn.execute(QStringLiteral("delete from 性能测试表")), conn);
    Transaction tx(conn);
    const QString sql = QStringLiteral("insert into 性能测试表 (姓名, 序号, 比例, 单位, 日期, 数量, 备注, 金额, 有效) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < kReadRows; ++i)
        test::must(conn.execute(sql, {QStringLiteral("党员%1").arg(i), i, i / 3.0, QStringLiteral("第%1支部").arg(i % 40), day(i), i % 7,
                           QStringLiteral("备注文字 %1").arg(i), i * 1.25, bool(i % 3 == 0)}), conn);
    test::must(tx.commit());
}

void run_sqlite()
{
    test::TestDatabase db(QStringLiteral("sqlite"));
    if (!db.ok()) { std::printf("sqlite: %s\n", qPrintable(db.error())); return; }
    Connection& conn = db.conn();
    const test::DirectHandles handles(db);
    sqlite3* raw = handles.lite;
    auto clear = [&] { test::must(conn.execute(QStringLiteral("delete from 性能测试表")), conn); };

    report(QStringLiteral("sqlite_recordset_insert"), [&] { clear(); ours_recordset_insert(conn); },
           [&] { clear(); sqlite_direct_insert(raw); });
    report(QStringLiteral("sqlite_execute_insert"), [&] { clear(); ours_execute_insert(conn); },
           [&] { clear(); sqlite_direct_insert(raw); });
    fill_for_reading(conn);
    qint64 sink = 0;
    report(QStringLiteral("sqlite_read_100k_x10"), [&] { ours_read(conn, sink); }, [&] { sqlite_direct_read(raw, sink); });
}

// ---- restoring a backup ----------------------------------------------------------------------

const QStringList kRestoredTables{QStringLiteral("组织机构信息表"), QStringLiteral("党员信息表")};

// The rows of every restored table copied with the engine's own calls, in one transaction.
void sqlite_direct_copy(sqlite3* from, sqlite3* to)
{
    sqlite3_exec(to, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const QString& name : kRestoredTables) {
        const SchemaTable* t = Schema::instance().table(name);
        QStringList cols, marks;
        for (const SchemaColumn& c : t->columns) {
            if (c.hidden) continue;
            cols << db::quote_identifier(c.name, DbKind::Sqlite);
            marks << QStringLiteral("?");
        }
        const QString table = db::quote_identifier(name, DbKind::Sqlite);
        sqlite3_exec(to, (QStringLiteral("DELETE FROM ") + table).toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
        sqlite3_prepare_v2(from, (QStringLiteral("SELECT ") + cols.join(u',') + QStringLiteral(" FROM ") + table).toUtf8().constData(), -1,
                           &read, nullptr);
        sqlite3_prepare_v2(to, (QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(u',') + QStringLiteral(") VALUES (")
                                + marks.join(u',') + u')').toUtf8().constData(),
                           -1, &write, nullptr);
        const int n = int(cols.size());
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
            sqlite3_step(write);
            sqlite3_reset(write);
        }
        sqlite3_finalize(read);
        sqlite3_finalize(write);
    }
    sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr);
}

// The same through the restore's own routine, in one transaction as the import window runs it.
void ours_restore(Connection& from, Connection& to)
{
    Transaction tx(to);
    for (const QString& name : kRestoredTables) {
        test::must(to.execute(QStringLiteral("DELETE FROM ") + db::quote_identifier(name, DbKind::Sqlite)), to);
        copy_table(from, to, *Schema::instance().table(name));
    }
    test::must(tx.commit());
}

void run_sqlite_restore()
{
    test::TestDatabase source(QStringLiteral("sqlite")), target(QStringLiteral("sqlite"));
    if (!source.ok() || !target.ok()) { std::printf("sqlite restore: %s\n", qPrintable(source.error() + target.error())); return; }
    {
        Transaction tx(source.conn());
        const QString err = test::add_sample_rows(source.conn(), *Schema::instance().table(kRestoredTables[0]), 1, 500) +
                            test::add_sample_rows(source.conn(), *Schema::instance().table(kRestoredTables[1]), 1, 2000);
        if (!err.isEmpty() || !tx.commit()) { std::printf("sqlite restore: %s\n", qPrintable(err)); return; }
    }
    source.conn().close();
    Connection from;
    test::must(from.open_local_file(source.location(), QString::fromLatin1(test::kLocalKey), false, LocalFileUse::ReadOnlyCopy), from);
    const test::DirectHandles raw_from(source), raw_to(target);
    report(QStringLiteral("sqlite_restore_2000"), [&] { ours_restore(from, target.conn()); },
           [&] { sqlite_direct_copy(raw_from.lite, raw_to.lite); });
}

void run_postgres()
{
    if (qEnvironmentVariableIsEmpty("MEMBERDESK_PG")) {
        std::printf("postgres: MEMBERDESK_PG is not set, skipped\n");
        return;
    }
    test::TestDatabase db(QStringLiteral("postgres"));
    if (!db.ok()) { std::printf("postgres: %s\n", qPrintable(db.error())); return; }
    Connection& conn = db.conn();
    const test::DirectHandles handles(db);
    PGconn* raw = handles.pg;
    PQclear(PQexec(raw, "SET DateStyle TO ISO, YMD"));
    auto clear = [&] { test::must(conn.execute(QStringLiteral("delete from 性能测试表")), conn); };

    report(QStringLiteral("postgres_recordset_insert"), [&] { clear(); ours_recordset_insert(conn); },
           [&] { clear(); pg_direct_insert(raw); });
    report(QStringLiteral("postgres_execute_insert"), [&] { clear(); ours_execute_insert(conn); },
           [&] { clear(); pg_direct_insert(raw); });
    fill_for_reading(conn);
    qint64 sink = 0;
    report(QStringLiteral("postgres_read_100k_x10"), [&] { ours_read(conn, sink); }, [&] { pg_direct_read(raw, sink); });
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString err;
    if (!Schema::add_tables(QString::fromUtf8(kBenchTable), &err)) {
        std::printf("schema: %s\n", qPrintable(err));
        return 0;
    }
    run_sqlite();
    run_sqlite_restore();
    run_postgres();
    return 0;
}
