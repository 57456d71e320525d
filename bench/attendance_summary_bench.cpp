// The attendance summary over 100,000 registered members with 10 attendance rows each, in mode 0
// (all) and mode 2 (a date range): the window's run (build the statement, execute it, read every
// row through Recordset) against the same SQL and values on the backend's C API reading every
// row, side by side; and the grid fill of the window's rows, in rows per second.
#include "books2/AttendanceSummaryWindow.h"
#include "core/AppState.h"
#include "core/GridFill.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "tests/support/DirectHandles.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <libpq-fe.h>
// The header tests this macro as it is read, so the define has to stand before the include.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace md;

namespace {

constexpr int kMembers = 100000;
constexpr int kRowsEach = 10;
// Only printed beside the ratio: a slower run neither stops the program nor changes its exit code.
constexpr double kTarget = 1.5;

// Times a single call by the clock, so a caller that wants a steady figure has to repeat it and
// keep the best.
double seconds(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

// Member i has ten rows, one a day from 2026-01-01, of the six types in turn.
bool fill(Connection& c) {
    const bool pg = c.kind() == DbKind::Postgres;
    // Both forms give 0 to kMembers - 1: generate_series includes its upper bound, and the
    // recursive form makes its last row, 99999, from i = 99998.
    const QString members = pg ? QStringLiteral("SELECT i FROM generate_series(0, %1) AS g(i)").arg(kMembers - 1)
                               : QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < %1) SELECT i FROM r")
                                     .arg(kMembers - 1);
    const QString rows = pg ? QStringLiteral("SELECT i FROM generate_series(0, %1) AS g(i)").arg(kMembers * kRowsEach - 1)
                            : QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < %1) SELECT i FROM r")
                                  .arg(kMembers * kRowsEach - 1);
    // Integer division turns the row number into a day: rows 0 to 99999 fall on 1 January, while
    // row 250000 gives 2 and so 3 January, for member M50000.
    const QString day = pg ? QStringLiteral("TIMESTAMP '2026-01-01 00:00:00' + (s.i / %1) * INTERVAL '1 day'").arg(kMembers)
                           : QStringLiteral("datetime('2026-01-01 00:00:00', '+' || (s.i / %1) || ' days')").arg(kMembers);
    const QString type = QStringLiteral("CASE s.i % 6 WHEN 0 THEN '迟到' WHEN 1 THEN '早退' WHEN 2 THEN '缺旷' WHEN 3 THEN '病假' "
                                        "WHEN 4 THEN '公假' ELSE '事假' END");
    // Members go in first, and && skips the attendance rows if that fails. In the second statement
    // kMembers fills %1 alone, then day, type and rows fill %2 to %4 in one pass, so nothing
    // inside them is taken for a marker.
    return c.execute(QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名, 性别, 工作单位, 当前身份, 在册状态) "
                                    "SELECT 'M' || s.i, '姓名' || s.i, '男', '一厂', '正式党员', '在册' FROM (%1) s")
                         .arg(members)) &&
           c.execute(QStringLiteral("INSERT INTO 考勤记录表 (记录编号, 党员编号, 考勤时间, 考勤类型, 次数, 备注) "
                                    "SELECT 'KQ' || s.i, 'M' || (s.i % %1), %2, %3, 1, '' FROM (%4) s")
                         .arg(kMembers)
                         .arg(day, type, rows));
}

// The values as the C APIs take them: texts, dates as ISO texts.
QList<QByteArray> texts(const QVariantList& params) {
    QList<QByteArray> out;
    for (const QVariant& v : params)
        out << (v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8()
                                                          : v.toString().toUtf8());
    return out;
}

// Turns "a = ? AND b = ?" into "a = $1 AND b = $2", the form libpq takes. Question marks inside
// quotes count too, so the statement may use them only as markers.
QByteArray numbered_placeholders(const QString& sql) {
    QString out;
    int n = 0;
    for (QChar ch : sql) out += ch == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(ch);
    return out.toUtf8();
}

// Counts the cells that are not NULL, for which sqlite3_column_text returns a null pointer, so the
// total can be compared with the one from ours.
long sqlite_direct(sqlite3* db, const SummaryQuery& q) {
    long cells = 0;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = q.sql.toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    const QList<QByteArray> values = texts(q.params);
    for (int i = 0; i < values.size(); ++i) sqlite3_bind_text(st, i + 1, values[i].constData(), int(values[i].size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (sqlite3_column_text(st, c)) ++cells;
    sqlite3_finalize(st);
    return cells;
}

long pg_direct(PGconn* c, const SummaryQuery& q) {
    // This list must live until the query has returned, because p only points into its texts.
    const QList<QByteArray> values = texts(q.params);
    QList<const char*> p;
    for (const QByteArray& v : values) p << v.constData();
    // No parameter types are given, so the server infers them from the statement. The whole result
    // is in memory before the first cell is read.
    PGresult* r = PQexecParams(c, numbered_placeholders(q.sql).constData(), int(p.size()), nullptr, p.data(), nullptr, nullptr, 0);
    long cells = 0;
    // PQgetvalue gives an empty string for NULL, not a null pointer, so NULL needs its own test.
    for (int row = 0; row < PQntuples(r); ++row)
        for (int col = 0; col < PQnfields(r); ++col)
            if (!PQgetisnull(r, row, col) && PQgetvalue(r, row, col)) ++cells;
    PQclear(r);
    return cells;
}

// Build, execute, read every field of every row.
long ours(Connection& c, const SummaryInput& in) {
    // The statement is built inside the timed call here, while the direct side gets it ready made.
    // The -1 for a failure equals no cell count, so run then prints CELLS DIFFER.
    const std::optional<SummaryQuery> q = build_attendance_summary(in, c);
    Recordset rs(&c);
    if (!q || !rs.open(q->sql, q->params)) return -1;
    long cells = 0;
    for (; !rs.eof(); rs.move_next())
        for (int f = 0; f < rs.field_count(); ++f)
            if (!rs.is_null(f) && rs.value(f).isValid()) ++cells;
    return cells;
}

void run(const QString& backend) {
    test::TestDatabase db(backend);
    if (!db.ok()) {
        std::printf("%s: %s\n", qPrintable(backend), qPrintable(db.error()));
        return;
    }
    Connection& conn = db.conn();
    app().shared_connection = &conn;
    app().db.is_sql_server = conn.kind() == DbKind::Postgres;
    if (!fill(conn)) {
        std::printf("%s: fill failed: %s\n", qPrintable(backend), qPrintable(conn.last_error()));
        return;
    }
    (void)conn.execute(QStringLiteral("ANALYZE"));
    // Declared after db and therefore destroyed before it. A null pg is how the timing loop knows
    // to use the SQLite reader.
    const test::DirectHandles direct(db);
    sqlite3* lite = direct.lite;
    PGconn* pg = direct.pg;
    for (const SummaryMode mode : {SummaryMode::All, SummaryMode::DateRange}) {
        SummaryInput in;
        in.mode = mode;
        // The fixture's days run from 1 to 10 January, so this range drops rows at both ends.
        in.start = QDateTime(QDate(2026, 1, 3), QTime(0, 0));
        in.end = QDateTime(QDate(2026, 1, 7), QTime(0, 0));
        const SummaryQuery q = *build_attendance_summary(in, conn);
        double best_ours = 1e9, best_direct = 1e9;
        long ours_cells = 0, direct_cells = 0;
        for (int i = 0; i < 3; ++i) {
            // The two sides take turns and each keeps its best of three, so a slow moment on the
            // machine does not fall on one side alone.
            best_direct = std::min(best_direct, seconds([&] { direct_cells = pg ? pg_direct(pg, q) : sqlite_direct(lite, q); }));
            best_ours = std::min(best_ours, seconds([&] { ours_cells = ours(conn, in); }));
        }
        std::printf("bench attendance_summary_%d: ratio %.2f (target %.1f)  [%s: ours %.3fs, direct %.3fs%s]\n", int(mode),
                    best_ours / best_direct, kTarget, qPrintable(backend), best_ours, best_direct,
                    ours_cells == direct_cells ? "" : ", CELLS DIFFER");
        std::fflush(stdout);
    }
    // The grid fill of the mode-0 list.
    {
        SummaryInput in;
        const SummaryQuery q = *build_attendance_summary(in, conn);
        Recordset rs(&conn);
        if (rs.open(q.sql, q.params)) {
            ui::Grid grid;
            // Counted before the clock starts, so that only the fill is timed.
            const int n = rs.record_count();
            const double t = seconds([&] { fill_grid_from_recordset(grid, {}, rs, false, true); });
            std::printf("  [%s: grid fill of %d rows, %.0f rows/s]\n", qPrintable(backend), n, n / t);
            std::fflush(stdout);
        }
    }
    // The connection comes from db, which ends with this function, so the shared pointer must not
    // keep it.
    app().shared_connection = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when QApplication is constructed, so this has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    for (const QString& b : test::backends()) run(b);
    return 0;
}
