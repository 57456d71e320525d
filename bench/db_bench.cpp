// The database layer against the backends' own C APIs doing the same work, side by side:
// single-row inserts (through a recordset and through execute), reading a large result; and
// 数据备份 and 数据导入 of a register of 100,000 members through their windows against the
// engines' own copies (sqlcipher_export and INSERT ... SELECT locally, COPY on the server).
#include "bench/BenchKit.h"
#include "bench/dues_bench_support.h"
#include "core/AppState.h"
#include "core/DatabaseImportWindow.h"
#include "core/DatabaseMaintenance.h"
#include "core/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlText.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include "tests/support/DirectHandles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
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

// Main adds this table to the schema before the first test database is made. The insert benchmarks
// fill five of its columns, while the read benchmark fills all but ID, which the database numbers
// itself.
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

// The PostgreSQL side spells the same statement with $1 to $5, and the recordset side sets the
// same five fields by name. A column added here has to be added in those two places as well, or
// the sides no longer do equal work.
const char* const kInsertSql = "insert into 性能测试表 (姓名, 序号, 比例, 日期, 有效) values (?, ?, ?, ?, ?)";
// The three readers take these columns by position, for example 5 for 日期 and 9 for 有效, so a change
// of order or number here must be made in each of them.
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
    // The start value is far above a real timing, so the first run always replaces it. Direct and
    // ours alternate, so a slow spell on the machine is likely to touch both.
    double best_ours = 1e9, best_direct = 1e9;
    for (int i = 0; i < runs; ++i) {
        best_direct = std::min(best_direct, seconds(direct));
        best_ours = std::min(best_ours, seconds(ours));
    }
    std::printf("bench %s: ratio %.2f (target %.1f)  [ours %.3fs, direct %.3fs]\n", qPrintable(name), best_ours / best_direct,
                kTarget, best_ours, best_direct);
    std::fflush(stdout);
}

// Dates run from 1950-01-01 to 2004-10-03 and then repeat: i = 19999 gives the last one and i =
// 20000 the first again.
QDateTime day(int i) { return QDateTime(QDate(1950, 1, 1).addDays(i % 20000), QTime(8, 30, 0)); }

// "YYYY-MM-DD HH:MM:SS" to a date-time, the way a direct caller would convert it.
QDateTime parse_stamp(const char* p)
{
    // Reads len digits at a fixed position without checking them: for "2004-10-03 08:30:00", n(5,
    // 2) gives 10. The text must have exactly this layout; whatever follows the seconds is
    // ignored.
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
    // One transaction holds all the rows; otherwise each insert would be a commit of its own, and
    // the disk would be measured instead of the inserts.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kInsertSql, -1, &st, nullptr);
    for (int i = 0; i < kInserts; ++i) {
        const QByteArray name = QStringLiteral("姓名%1").arg(i).toUtf8();
        const QByteArray date = day(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since name and date are gone at the end of
        // each pass.
        sqlite3_bind_text(st, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, i);
        sqlite3_bind_double(st, 3, i * 0.5);
        sqlite3_bind_text(st, 4, date.constData(), date.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, i & 1);
        sqlite3_step(st);
        // A statement that has been stepped must be reset before it can take new values. The old
        // bindings survive the reset, but all five are set again for the next row.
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
            // The switch follows the type stored in the cell, not the declared one; a NULL falls
            // to default and adds nothing. Adding everything to sink keeps the converted values in
            // use.
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: sink += sqlite3_column_int64(st, c); break;
            case SQLITE_FLOAT: sink += qint64(sqlite3_column_double(st, c)); break;
            case SQLITE_TEXT:
                // Dates are stored as text, so column 5 is told apart by its position and parsed,
                // as the layer's get_datetime also yields a date-time.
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
        // These arrays own the text that values points to, so they have to live until PQexecParams
        // returns.
        const QByteArray n = QByteArray::number(i), r = QByteArray::number(i * 0.5);
        const QByteArray date = day(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        const char* values[] = {name.constData(), n.constData(), r.constData(), date.constData(), (i & 1) ? "1" : "0"};
        // Each row is a round trip of its own. All values travel as text, and the server reads "1"
        // and "0" as booleans.
        PQclear(PQexecParams(c, sql, 5, nullptr, values, nullptr, nullptr, 0));
    }
    PQclear(PQexec(c, "COMMIT"));
}

void pg_direct_read(PGconn* c, qint64& sink)
{
    // PQexec returns only when the whole result is in memory, so the loop below measures
    // conversion and no further waiting for the server.
    PGresult* r = PQexec(c, kSelectSql);
    const int rows = PQntuples(r);
    for (int i = 0; i < rows; ++i) {
        for (int col = 0; col < 10; ++col) {
            if (PQgetisnull(r, i, col)) continue;
            const char* v = PQgetvalue(r, i, col);
            // Every value arrives as text, so the column number decides the conversion: 0, 2 and 6
            // are integers, 3 and 8 reals, 9 a boolean written t or f, and 5 a date. The date
            // needs the ISO style that run_postgres sets on this connection.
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
    // The condition is never true, so no old rows are read; the recordset is opened only to take
    // new ones.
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
    // The last value is made a bool so that it reaches the layer as a logical and not as the
    // integer i & 1.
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
    // The getters follow the column order of kSelectSql and add to sink the same quantities as the
    // direct readers: text lengths, whole parts of reals and days of dates.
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

// 100,000 rows written by the database itself (one statement), as the other fixtures are.
void fill_for_reading(Connection& conn)
{
    // Rows left by the insert benchmarks go first, so the read covers exactly kReadRows rows.
    test::must(conn.execute(QStringLiteral("delete from 性能测试表")), conn);
    const QString day = conn.kind() == DbKind::Postgres
        ? QStringLiteral("to_char(timestamp '1950-01-01 08:30:00' + (i % 20000) * interval '1 day', 'YYYY-MM-DD HH24:MI:SS')::timestamp")
        : QStringLiteral("datetime('1950-01-01 08:30:00', '+' || (i % 20000) || ' days')");
    // Row 7, for example, becomes 党员7, 7, 2.333..., 第7支部, 1950-01-08 08:30:00, 0, 备注文字 7, 8.75 and
    // false. No cell but the number is left to a default, so the readers convert a value in all
    // ten columns.
    test::must(conn.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                           "INSERT INTO 性能测试表 (姓名, 序号, 比例, 单位, 日期, 数量, 备注, 金额, 有效) "
                                           "SELECT '党员' || CAST(i AS TEXT), i, i / 3.0, '第' || CAST(i % 40 AS TEXT) || '支部', %2, i % 7, "
                                           "'备注文字 ' || CAST(i AS TEXT), i * 1.25, i % 3 = 0 FROM n")
                                .arg(kReadRows - 1)
                                .arg(day)),
               conn);
}

void run_sqlite()
{
    test::TestDatabase db(QStringLiteral("sqlite"));
    if (!db.ok()) { std::printf("sqlite: %s\n", qPrintable(db.error())); return; }
    Connection& conn = db.conn();
    const test::DirectHandles handles(db);
    sqlite3* raw = handles.lite;
    auto clear = [&] { test::must(conn.execute(QStringLiteral("delete from 性能测试表")), conn); };

    // Clearing the table is inside the timed part on both sides. It adds about the same time to
    // each, which pulls the ratio a little towards 1.
    report(QStringLiteral("sqlite_recordset_insert"), [&] { clear(); ours_recordset_insert(conn); },
           [&] { clear(); sqlite_direct_insert(raw); });
    report(QStringLiteral("sqlite_execute_insert"), [&] { clear(); ours_execute_insert(conn); },
           [&] { clear(); sqlite_direct_insert(raw); });
    fill_for_reading(conn);
    // Both sides add to the same sum. It is not printed; it only gives the values read somewhere
    // to go.
    qint64 sink = 0;
    report(QStringLiteral("sqlite_read_100k_x10"), [&] { ours_read(conn, sink); }, [&] { sqlite_direct_read(raw, sink); });
}

// ---- backup and restore of a register of real size ---------------------------------------

constexpr int kRegister = 100000;

// 100,000 members in 300 units with their ledgers and twelve paid months each, written by the
// database itself.
bool seed_real_register(Connection& c)
{
    if (!bench::seed_register(c, kRegister)) return false;
    // Counts 0 to 299, which the insert below turns into units 10 to 309, all under parent 1, with
    // tree codes from 0>1>10 to 0>1>309.
    const QString units = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) ");
    Transaction tx(c);
    // The chain stops at the first statement that fails, so the commit is reached only when both
    // succeeded, and the analysis runs only on committed rows.
    return c.execute(units + QStringLiteral("INSERT INTO 组织机构信息表 (本ID, 父ID, 机构名称, TreeCode) "
                                            "SELECT 10 + i, 1, '党委支部' || CAST(i AS TEXT), '0>1>' || CAST(10 + i AS TEXT) FROM n")) &&
           c.execute(QStringLiteral("UPDATE 党员信息表 SET 身份证号 = '11010519800101' || SUBSTR(党员编号, 4, 4), 性别 = '男', "
                                    "出生日期 = '1980-01-01 00:00:00', 入党时间 = '2005-07-01 00:00:00', 联系电话 = '1380000' || SUBSTR(党员编号, 2, 6), "
                                    "工作单位 = '第一单位', 备注 = '按时缴纳党费'")) &&
           tx.commit() && bench::analyze(c);
}

// The two lists run in parallel: kinds[i] is the kind of columns[i]. The name is quoted as well,
// so all of it can go straight into a statement.
struct CopiedTable {
    QString name;
    QStringList columns;   // quoted for the backend at hand
    QList<ColumnKind> kinds;
};

// The tables a restore fills (the 首页 tables, overwritten in place, are left out), with their
// columns.
QList<CopiedTable> restored_tables(DbKind kind)
{
    // Tables and columns come out in the same order for either backend; only the quoting differs.
    // pg_raw_restore depends on this when it pairs the two lists by index.
    QList<CopiedTable> out;
    for (const QString& name : maintained_table_names()) {
        if (name.startsWith(QStringLiteral("首页"))) continue;
        CopiedTable t{db::quote_identifier(name, kind), {}, {}};
        // Every maintained name must exist in the schema, because the table found is used at once.
        for (const SchemaColumn& c : Schema::instance().table(name)->columns) {
            // Hidden columns are left out of names and kinds together, which keeps the two lists
            // in step.
            if (c.hidden) continue;
            t.columns << db::quote_identifier(c.name, kind);
            t.kinds << c.kind;
        }
        out << t;
    }
    return out;
}

bool is_integer(ColumnKind k)
{
    // Logical counts as an integer because SQLite holds it as 0 or 1. Where the source is the
    // server's own text, t or f, it has to be handled before this test.
    return k == ColumnKind::AutoNumber || k == ColumnKind::Integer || k == ColumnKind::SmallInt || k == ColumnKind::BigInt ||
           k == ColumnKind::Logical;
}
bool is_real(ColumnKind k) { return k == ColumnKind::Double || k == ColumnKind::Currency || k == ColumnKind::Decimal; }

void run(sqlite3* db, const QByteArray& sql) { sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr); }

void attach(sqlite3* db, const QString& file, const char* as, const QByteArray& key)
{
    sqlite3_stmt* st = nullptr;
    // File name and key are bound as values, so a quote in either needs no escaping. Only the
    // schema name, a constant in the callers, is pasted into the text.
    sqlite3_prepare_v2(db, (QByteArray("ATTACH DATABASE ? AS ") + as + " KEY ?").constData(), -1, &st, nullptr);
    const QByteArray f = file.toUtf8();
    sqlite3_bind_text(st, 1, f.constData(), int(f.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
}

// The engine's own copy of a local file.
void sqlite_raw_backup(sqlite3* db, const QString& target, const QByteArray& key)
{
    // ATTACH creates the file if there is none. The export creates the tables in it, so the target
    // must not hold an earlier copy; the caller's clean step removes it before each run.
    attach(db, target, "copy", key);
    run(db, "SELECT sqlcipher_export('copy')");
    run(db, "DETACH DATABASE copy");
}

// Every table of the server read by COPY in one snapshot and written into a new file with the
// schema through one prepared statement per table.
void pg_raw_backup(PGconn* pg, const QString& target, const QByteArray& key)
{
    sqlite3* out = nullptr;
    sqlite3_open(target.toUtf8().constData(), &out);
    // The key has to be set before anything else touches the file, since the first page written is
    // already encrypted with it.
    sqlite3_key(out, key.constData(), int(key.size()));
    // A negative size is in KiB, so this allows a page cache of 64 MiB.
    run(out, "PRAGMA cache_size = -65536");
    run(out, "BEGIN");
    for (const QString& ddl : Schema::instance().sqlite_ddl()) run(out, ddl.toUtf8());
    // At this isolation level all the COPY commands see the database as it was at the first one,
    // so rows in different tables belong together even if others write meanwhile.
    PQclear(PQexec(pg, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    for (const SchemaTable* t : Schema::instance().tables()) {
        QStringList cols, marks;
        QList<ColumnKind> kinds;
        for (const SchemaColumn& c : t->columns) {
            if (c.hidden) continue;
            // This one list serves both the COPY and the local INSERT, so field c of a COPY line
            // is always parameter c + 1 of the insert. The three lists grow together to keep that
            // true.
            cols << db::quote_identifier(c.name, DbKind::Postgres);
            marks << QStringLiteral("?");
            kinds << c.kind;
        }
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(out, (QStringLiteral("INSERT INTO ") + db::quote_identifier(t->name, DbKind::Sqlite) + QStringLiteral(" (") +
                                 cols.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')').toUtf8().constData(),
                           -1, &ins, nullptr);
        PGresult* r = PQexec(pg, (QStringLiteral("COPY (SELECT ") + cols.join(u',') + QStringLiteral(" FROM ") +
                                  db::quote_identifier(t->name, DbKind::Postgres) + QStringLiteral(") TO STDOUT")).toUtf8().constData());
        // If COPY did not start there are no lines to fetch; the results are still drained and the
        // statement finalized before the next table.
        const bool copying = PQresultStatus(r) == PGRES_COPY_OUT;
        PQclear(r);
        char* line = nullptr;
        int len;
        std::string field;
        // With 0 as last argument the call waits for a whole row and returns its length, or a
        // negative number at the end or on an error. Each row's buffer belongs to libpq and goes
        // back through PQfreemem. Afterwards the remaining results must be fetched up to null, or
        // the connection takes no new command.
        while (copying && (len = PQgetCopyData(pg, &line, 0)) > 0) {
            const char* p = line;
            const char* end = line + len - 1;   // without the newline
            for (int c = 0; c < kinds.size(); ++c) {
                const char* f = p;
                while (p < end && *p != '\t') ++p;
                field.assign(f, size_t(p - f));
                // Steps over the tab. After the last field p lies past end, but the loop over the
                // columns is finished by then.
                ++p;
                // NULL is tested on the raw field, before the escapes are undone: a text that
                // really consists of a backslash and N arrives with its backslash doubled and so
                // does not match.
                if (field == "\\N") { sqlite3_bind_null(ins, c + 1); continue; }
                // Most work is spared here: a field without a backslash has no escapes and is used
                // as it came.
                if (field.find('\\') != std::string::npos) {
                    std::string u;
                    for (size_t i = 0; i < field.size(); ++i) {
                        // Undoes the escapes: a backslash followed by t becomes a tab, and a
                        // doubled backslash becomes one. A backslash at the very end has nothing
                        // after it and is kept.
                        if (field[i] != '\\' || i + 1 == field.size()) { u += field[i]; continue; }
                        const char e = field[++i];
                        u += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
                    }
                    field.swap(u);
                }
                const ColumnKind k = kinds[c];
                // Must come before is_integer, which also accepts Logical: strtoll would turn both
                // t and f into 0.
                if (k == ColumnKind::Logical) sqlite3_bind_int(ins, c + 1, field[0] == 't');
                else if (is_integer(k)) sqlite3_bind_int64(ins, c + 1, std::strtoll(field.c_str(), nullptr, 10));
                else if (is_real(k)) sqlite3_bind_double(ins, c + 1, std::strtod(field.c_str(), nullptr));
                else if (k == ColumnKind::Bytes) {
                    // Once unescaped, the value is a backslash, an x and then hex digits, so the
                    // first two characters are skipped. The raw view copies nothing and is used
                    // only while field is unchanged.
                    const QByteArray b = QByteArray::fromHex(QByteArray::fromRawData(field.data() + 2, int(field.size()) - 2));
                    sqlite3_bind_blob(ins, c + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                } else sqlite3_bind_text(ins, c + 1, field.data(), int(field.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(ins);
            sqlite3_reset(ins);
            PQfreemem(line);
        }
        while (PGresult* rest = PQgetResult(pg)) PQclear(rest);
        sqlite3_finalize(ins);
    }
    PQclear(PQexec(pg, "COMMIT"));
    run(out, "COMMIT");
    // Closed after the commit and with every insert statement finalized, as sqlite3_close refuses
    // a connection that still has open statements.
    sqlite3_close(out);
}

// The tables emptied and filled again from the attached backup, one INSERT ... SELECT each, in
// one transaction.
void sqlite_raw_restore(sqlite3* db, const QString& backup, const QByteArray& key, const QList<CopiedTable>& tables)
{
    attach(db, backup, "src", key);
    // IMMEDIATE takes the write lock at the start, so the copy cannot get halfway and then find
    // another writer in its place.
    run(db, "BEGIN IMMEDIATE");
    for (const CopiedTable& t : tables) {
        // The same list names the columns on both sides, so the copy does not depend on their
        // order inside either file.
        const QString cols = t.columns.join(u',');
        run(db, (QStringLiteral("DELETE FROM ") + t.name).toUtf8());
        run(db, (QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (") + cols + QStringLiteral(") SELECT ") + cols +
                 QStringLiteral(" FROM src.") + t.name)
                    .toUtf8());
    }
    run(db, "COMMIT");
    // The backup can be detached only after the commit, because the open transaction still reads
    // from it.
    run(db, "DETACH DATABASE src");
}

// The same into the server: each table emptied and filled by COPY from the backup's rows.
void pg_raw_restore(PGconn* pg, sqlite3* src, const QList<CopiedTable>& lite_tables, const QList<CopiedTable>& pg_tables)
{
    // Every DELETE and COPY is in this one transaction, so other sessions see either the old
    // register or the new one. The deleted rows stay behind as dead ones, which the caller's
    // VACUUM clears between runs.
    PQclear(PQexec(pg, "BEGIN"));
    QByteArray buf;
    for (int i = 0; i < pg_tables.size(); ++i) {
        const CopiedTable& t = pg_tables[i];
        // Emptied first, or the rows copied in would meet their own keys.
        PQclear(PQexec(pg, (QStringLiteral("DELETE FROM ") + t.name).toUtf8().constData()));
        // The two lists pair by index: the select uses the names quoted for SQLite, the COPY those
        // quoted for the server. If the select cannot be prepared, st is null and there is nothing
        // to finalize before going on.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(src, (QStringLiteral("SELECT ") + lite_tables[i].columns.join(u',') + QStringLiteral(" FROM ") + lite_tables[i].name)
                                        .toUtf8().constData(),
                               -1, &st, nullptr) != SQLITE_OK)
            continue;
        PQclear(PQexec(pg, (QStringLiteral("COPY ") + t.name + QStringLiteral(" (") + t.columns.join(u',') + QStringLiteral(") FROM STDIN"))
                               .toUtf8().constData()));
        const int n = int(t.kinds.size());
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                if (c) buf += '\t';
                const int type = sqlite3_column_type(st, c);
                // An unescaped backslash and N is how COPY writes NULL; an empty field would be an
                // empty text.
                if (type == SQLITE_NULL) { buf += "\\N"; continue; }
                // Kinds come from the schema because SQLite's cell types do not tell a logical
                // from an integer. Logicals go out as 1 or 0, which the server accepts, and reals
                // with 17 digits, enough to get the same double back.
                const ColumnKind k = t.kinds[c];
                if (is_integer(k)) buf += QByteArray::number(sqlite3_column_int64(st, c));
                else if (is_real(k)) buf += QByteArray::number(sqlite3_column_double(st, c), 'g', 17);
                else if (k == ColumnKind::Bytes)
                    buf += "\\\\x" + QByteArray::fromRawData(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c)).toHex();
                else {
                    // Tab and newline separate fields and rows, and the backslash starts an
                    // escape, so inside a text they must be escaped. A text a, tab, b is sent as
                    // a, backslash, t, b. Bytes need the same care: their backslash is doubled, so
                    // one is left in front of the x after COPY has read it.
                    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    for (const char* e = p + sqlite3_column_bytes(st, c); p < e; ++p) {
                        if (*p == '\\') buf += "\\\\";
                        else if (*p == '\t') buf += "\\t";
                        else if (*p == '\n') buf += "\\n";
                        else if (*p == '\r') buf += "\\r";
                        else buf += *p;
                    }
                }
            }
            buf += '\n';
            // Tested only after a complete row, so the buffer passes 65536 bytes by at most one
            // row. Sending in pieces avoids a call per row without holding the whole table in
            // memory.
            if (buf.size() > 65536) {
                PQputCopyData(pg, buf.constData(), int(buf.size()));
                buf.clear();
            }
        }
        // Sends what is left below the limit. The buffer is then emptied because the next table
        // uses it again.
        PQputCopyData(pg, buf.constData(), int(buf.size()));
        buf.clear();
        // A null message ends the COPY as a success; a text here would make the server reject it.
        // The results are then read up to null, which the connection needs before the next
        // command.
        PQputCopyEnd(pg, nullptr);
        while (PGresult* r = PQgetResult(pg)) PQclear(r);
        sqlite3_finalize(st);
    }
    PQclear(PQexec(pg, "COMMIT"));
}

// 数据备份 and 数据导入 through their windows on a register of real size, against the engines'
// own copies, and the longest the event loop waited during each.
void run_backup_and_restore(const QString& backend)
{
    test::TestDatabase db(backend);
    if (!bench::database_ready(db, "backup", backend)) return;
    Connection& c = db.conn();
    if (!seed_real_register(c)) {
        std::printf("bench backup (%s): seeding failed: %s\n", qPrintable(backend), qPrintable(c.last_error()));
        return;
    }
    const bool server = db.kind() == DbKind::Postgres;
    // The windows run here without the program's normal start, so the connection, the user and the
    // table names are put into the shared state by hand.
    app().shared_connection = &c;
    app().db.is_sql_server = server;
    app().user.current_user_name = QStringLiteral("admin");
    app().all_table_names = all_table_names_list();
    const test::DirectHandles raw(db);
    // One key serves all the files: the window's backup is opened with it below, and the direct
    // copies are written with it.
    const QByteArray key = settings::jet_database_password().toUtf8();
    QTemporaryDir dir;
    const QString ours_file = dir.filePath(QStringLiteral("备份.db")), raw_file = dir.filePath(QStringLiteral("raw.db"));
    ui::TestHarness h;
    const QString prefix = server ? QStringLiteral("postgres_") : QStringLiteral("sqlite_");
    // Each run starts with no copy in place (and the server with its dead rows cleared).
    auto clean = [&] {
        // Runs untimed before each run. Both files go, since the next copy has to start without a
        // target in place.
        QFile::remove(ours_file);
        QFile::remove(raw_file);
        if (server) PQclear(PQexec(raw.pg, "VACUUM"));
    };

    auto ours_backup = [&] {
        h.clear();
        // The file name is queued before the backup starts, so that it is ready when the backup
        // asks for one.
        h.queue_file_names({ours_file});
        back_up_database();
        // Work still queued and the painting count as part of the backup, so the event loop is
        // emptied before the clock stops.
        bench::settle();
    };
    // Compare times the direct side first and the window last, so the last message afterwards is
    // the window's own. Two runs a side, because each copies the whole register.
    bench::compare(prefix + QStringLiteral("backup"), kTarget, ours_backup,
                   [&] { server ? pg_raw_backup(raw.pg, raw_file, key) : sqlite_raw_backup(raw.lite, raw_file, key); }, 2, clean);
    if (h.last_message() != QStringLiteral("数据备份完成！")) std::printf("  the backup said: %s\n", qPrintable(h.last_message()));
    clean();
    // A run of its own, so that the 1 ms timer does not disturb the timings above. It also writes
    // the backup again after the clean, and that is the file the restore reads.
    bench::print_gap(prefix + QStringLiteral("backup"), bench::longest_event_loop_gap(ours_backup));

    // The restore reads the backup the window wrote.
    const QList<CopiedTable> lite_tables = restored_tables(DbKind::Sqlite), pg_tables = restored_tables(DbKind::Postgres);
    sqlite3* backup = nullptr;
    // Opened only after the last backup has been written. The server side reads its rows through
    // this handle; the local side attaches the same file itself.
    sqlite3_open_v2(ours_file.toUtf8().constData(), &backup, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_key(backup, key.constData(), int(key.size()));
    run(backup, "PRAGMA cache_size = -65536");
    auto ours_restore = [&] {
        h.clear();
        // A new window for each run, so making, showing and settling it are part of the measured
        // time.
        DatabaseImportWindow w;
        w.show();
        w.findChild<QLineEdit*>(QStringLiteral("编辑框_源数据库"))->setText(ours_file);
        w.findChild<QPushButton*>(QStringLiteral("按钮_执行导入"))->click();
        bench::settle(&w);
    };
    // Not the clean step used before: that would delete the backup which the restore needs.
    auto vacuum = [&] {
        if (server) PQclear(PQexec(raw.pg, "VACUUM"));
    };
    bench::compare(prefix + QStringLiteral("restore"), kTarget, ours_restore,
                   [&] { server ? pg_raw_restore(raw.pg, backup, lite_tables, pg_tables) : sqlite_raw_restore(raw.lite, ours_file, key, lite_tables); },
                   2, vacuum);
    if (h.last_message() != QStringLiteral("数据导入完成！")) std::printf("  the restore said: %s\n", qPrintable(h.last_message()));
    vacuum();
    bench::print_gap(prefix + QStringLiteral("restore"), bench::longest_event_loop_gap(ours_restore));
    // Counted after the last restore, so the line shows how many rows that restore left in the
    // register.
    std::printf("  %s: %d members, %d month rows\n", qPrintable(backend), c.scalar(QStringLiteral("SELECT COUNT(*) FROM 党员信息表")).toInt(),
                c.scalar(QStringLiteral("SELECT COUNT(*) FROM 收费明细表")).toInt());
    // Closed before the function ends, when dir deletes the folder that holds the file.
    sqlite3_close(backup);
    // The connection comes from db, which ends here too, so the shared state must let go of it.
    app().shared_connection = nullptr;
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
    // parse_stamp reads digits at fixed positions, so dates have to come as year-month-day
    // whatever the server's default is. The setting lasts for this session only, and
    // pg_direct_read uses the same one.
    PQclear(PQexec(raw, "SET DateStyle TO ISO, YMD"));
    auto clear = [&] { test::must(conn.execute(QStringLiteral("delete from 性能测试表")), conn); };

    report(QStringLiteral("postgres_recordset_insert"), [&] { clear(); ours_recordset_insert(conn); },
           [&] { clear(); pg_direct_insert(raw); });
    report(QStringLiteral("postgres_execute_insert"), [&] { clear(); ours_execute_insert(conn); },
           [&] { clear(); pg_direct_insert(raw); });
    // Comes after the insert benchmarks, whose clear step would remove these rows.
    fill_for_reading(conn);
    qint64 sink = 0;
    report(QStringLiteral("postgres_read_100k_x10"), [&] { ours_read(conn, sink); }, [&] { pg_direct_read(raw, sink); });
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString err;
    // The extra table must be in the schema before the first TestDatabase is made, as the
    // benchmarks expect to find it there. If it cannot be added, nothing is run.
    if (!Schema::add_tables(QString::fromUtf8(kBenchTable), &err)) {
        std::printf("schema: %s\n", qPrintable(err));
        return 0;
    }
    run_sqlite();
    run_postgres();
    // Last, with databases of their own, so the 100,000 members do not weigh on the insert and
    // read timings.
    for (const QString& b : test::backends()) run_backup_and_restore(b);
    return 0;
}
