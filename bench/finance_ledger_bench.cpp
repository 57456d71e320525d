// The finance ledger's 全部 list with its running balance (statement, balance, rows handed to the
// grid) against the backends' C APIs doing the same work, and its growth from 10,000 to 100,000
// entries (at most 12 times as long for 10 times the entries). The grid fill is timed apart, in
// rows per second.
#include "bench/BenchKit.h"
#include "core/AppState.h"
#include "finance/FinanceLedgerWindow.h"
#include "finance/LedgerBalance.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"
#include "finance/LedgerGrid.h"
#include "platform/db/Connection.h"
#include "platform/ui/Grid.h"
#include "tests/support/TestSupport.h"
#include "tests/support/DirectHandles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <libpq-fe.h>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace md;

namespace {

constexpr int kEntries = 100000;
constexpr int kSmall = kEntries / 10;   // growth is judged over ten times the data

// The direct readers address these columns by position: 1 is the time, 6 the income, 7 the
// expenditure.
const char* const kListSql =
    "select 财务编号,发生时间,收支类别,经费类别,收支摘要,经手人,收入,支出 from 财务信息表 "
    "where (收入<>0 or 支出<>0) ORDER BY 发生时间";
// Sums whole cents as BIGINT, so no rounding error builds up, and counts NULL as 0. RANGE gives
// entries that share a time the same balance: two incomes of 10.00 and 5.00 at the first hour both
// show 1500.
const char* const kPgWindowSql =
    "select 财务编号,发生时间,收支类别,经费类别,收支摘要,经手人,收入,支出,"
    "SUM(CAST(ROUND(COALESCE(收入,0)*100) AS BIGINT)-CAST(ROUND(COALESCE(支出,0)*100) AS BIGINT)) "
    "OVER (ORDER BY 发生时间 RANGE UNBOUNDED PRECEDING) from 财务信息表 where (收入<>0 or 支出<>0) ORDER BY 发生时间";

double seconds(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

// Takes the quickest run, in seconds, as the one least disturbed by other work on the machine.
double best_of(const std::function<void()>& f, int runs = 3) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) best = std::min(best, seconds(f));
    return best;
}

// Both times are in seconds: 0.6 against 0.4 prints ratio 1.50.
void print_ratio(const QString& name, double ours, double other, double target) {
    std::printf("bench %s: ratio %.2f (target %.1f)  [%.3fs against %.3fs]\n", qPrintable(name), ours / other, target, ours, other);
    std::fflush(stdout);
}

// Five years of entries, many of them sharing a time (whole hours, a few per hour).
bool fill(Connection& conn, int n) {
    // Emptying the table first lets run() call this twice on one database: the second book holds
    // 100,000 entries, not 110,000.
    if (!conn.execute(QStringLiteral("delete from 财务信息表"))) return false;
    Transaction tx(conn);
    // The fixed seed repeats the same entries on each call, so the backends are measured on equal
    // data and the small book equals the start of the large one.
    QRandomGenerator rnd(7);
    const QDateTime start(QDate(2012, 1, 1), QTime(8, 0));
    const QString sql = QStringLiteral("insert into 财务信息表 (财务编号,所属机构,发生时间,收支类别,经费类别,收支摘要,经手人,收入,支出) values (?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < n; ++i) {
        // Two of the three possible draws are income, so about two thirds of the entries are.
        const bool income = rnd.bounded(3) != 0;
        // The upper bound is left out, so amounts run from 0.01 to 9999.99. None is zero, and each
        // entry therefore passes the list's condition.
        const double amount = double(rnd.bounded(1, 1000000)) / 100.0;
        // The draw picks one of 5 * 365 * 24 / 3 = 14,600 slots three hours apart, so 100,000
        // entries put about seven on each time. Entry 42 is numbered CW00000042.
        const bool stored = conn.execute(sql, {QStringLiteral("CW%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("党委第%1支部").arg(i % 12),
                           start.addSecs(qint64(rnd.bounded(5 * 365 * 24 / 3)) * 3600 * 3), income ? QStringLiteral("收入") : QStringLiteral("支出"),
                           QStringLiteral("类别%1").arg(i % 9), QStringLiteral("摘要文字%1").arg(i), QStringLiteral("经手人%1").arg(i % 30),
                           income ? amount : 0.0, income ? 0.0 : amount});
        if (!stored) return false;
    }
    return tx.commit();
}

// Names the same columns and condition as the two statements above. A change to one has to be made
// in all three, or the ratio compares different work.
finance::BalanceQuery all_list() {
    finance::BalanceQuery q;
    q.columns = QStringLiteral("财务编号,发生时间,收支类别,经费类别,收支摘要,经手人,收入,支出");
    q.condition = QStringLiteral("(收入<>0 or 支出<>0)");
    return q;
}

// The rows are local, so each run starts from an empty list. Adding their number to `sink` puts
// the result to use, and run() later reports from it whether any rows came.
void ours(Connection& conn, qint64& sink) {
    finance::LedgerRows rows;
    finance::load_rows_with_balance(conn, all_list(), rows);
    sink += rows.rows.size();
}

// Reads digits at fixed positions and skips the separators unchecked, so it needs at least 19
// characters, as in 2012-01-01 08:00:00.
QDateTime parse_stamp(const char* p) {
    auto n = [p](int at, int len) {
        int v = 0;
        for (int i = 0; i < len; ++i) v = v * 10 + (p[at + i] - '0');
        return v;
    };
    return QDateTime(QDate(n(0, 4), n(5, 2), n(8, 2)), QTime(n(11, 2), n(14, 2), n(17, 2)));
}

// The statement and a running sum in a plain loop, each row's cells made into the Qt values a
// grid takes.
void sqlite_direct(sqlite3* db, qint64& sink) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kListSql, -1, &st, nullptr);
    // Kept in whole cents, so that adding 100,000 amounts can't gather floating-point error.
    qint64 balance = 0;
    QList<QVariantList> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(9);
        for (int c = 0; c < 8; ++c) {
            if (c == 1) row << parse_stamp(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            else if (c >= 6) row << sqlite3_column_double(st, c);
            else row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
        }
        // Each side is rounded to cents before it is added: 10.50 in and 0 out raises the balance
        // by 1050, shown as 10.5 in the row's ninth cell.
        balance += std::llround(sqlite3_column_double(st, 6) * 100) - std::llround(sqlite3_column_double(st, 7) * 100);
        row << double(balance) / 100.0;
        rows << row;
    }
    sqlite3_finalize(st);
    sink += rows.size();
}

// Here the server works out the running balance, and the loop only turns cells into Qt values.
void pg_direct(PGconn* c, qint64& sink) {
    PGresult* r = PQexec(c, kPgWindowSql);
    const int n = PQntuples(r);
    QList<QVariantList> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        QVariantList row;
        row.reserve(9);
        // Column 8 is the balance in cents and is divided by 100; columns 6 and 7 already hold
        // full amounts.
        for (int col = 0; col < 9; ++col) {
            const char* v = PQgetvalue(r, i, col);
            if (col == 1) row << parse_stamp(v);
            else if (col >= 6) row << std::strtod(v, nullptr) / (col == 8 ? 100.0 : 1.0);
            else row << QString::fromUtf8(v, PQgetlength(r, i, col));
        }
        rows << row;
    }
    // The result can go now because the rows hold copies of its values, not pointers into it.
    PQclear(r);
    sink += rows.size();
}

// Loads the rows before the clock starts, so the rate covers the grid fill alone.
void grid_rate(Connection& conn, const QString& backend) {
    finance::LedgerRows rows;
    finance::load_rows_with_balance(conn, all_list(), rows);
    ui::Grid grid;
    const double t = seconds([&] { finance::fill_grid_from_rows(grid, rows, {QStringLiteral("收入"), QStringLiteral("支出")}); });
    std::printf("%s ledger grid fill: %.0f rows per second (%lld rows)\n", qPrintable(backend), double(rows.rows.size()) / t,
                qlonglong(rows.rows.size()));
    std::fflush(stdout);
}

// The window as the user meets it: opened and shown until drawn (the list loads once), against
// the raw list; then a resize, which only shares out the columns. Each with its longest freeze.
void window_lines(Connection& conn, const QString& backend, const std::function<void()>& direct) {
    // The window is given its connection and recordset through the application state, so both must
    // be set before the first window is made. `shared` is a local object, which is why the
    // pointers are cleared again at the end.
    app().shared_connection = &conn;
    app().db.is_sql_server = conn.kind() == DbKind::Postgres;
    Recordset shared(&conn);
    app().shared_recordset = &shared;
    ui::TestHarness quiet;
    std::unique_ptr<finance::FinanceLedgerWindow> w;
    auto open = [&] {
        // Destroys the window of the run before, so two never exist at once; from the second run
        // on, this is part of the measured time.
        w.reset();
        w = std::make_unique<finance::FinanceLedgerWindow>();
        w->resize(1300, 700);
        w->show();
        bench::settle(w.get());
    };
    const QString name = QStringLiteral("ledger_open_") + backend;
    bench::compare(name, 2.0, open, direct);
    bench::print_gap(name, bench::longest_event_loop_gap(open));
    // Flipped before each use, it gives the widths 1360, 1100, 1360, 1100. Each differs from the
    // one before, so no resize is without effect.
    bool wide = false;
    bench::print_gap(QStringLiteral("ledger_resize_") + backend, bench::longest_event_loop_gap([&] {
                         for (int i = 0; i < 4; ++i) {
                             wide = !wide;
                             w->resize(wide ? 1360 : 1100, 700);
                             bench::settle(w.get());
                         }
                     }));
    // The window goes first, while the shared recordset and connection are still in place.
    w.reset();
    app().shared_recordset = nullptr;
    app().shared_connection = nullptr;
}

void run(const QString& backend) {
    test::TestDatabase db(backend);
    if (!db.ok()) { std::printf("%s: %s\n", qPrintable(backend), qPrintable(db.error())); return; }
    Connection& conn = db.conn();
    qint64 sink = 0;
    if (!fill(conn, kSmall)) { std::printf("%s: the book could not be written\n", qPrintable(backend)); return; }
    // Each at least 50 ms long, however quick the small list is.
    const double small = bench::best_seconds([&] { ours(conn, sink); });
    // Replaces the small book on the same connection, so both sizes are timed under the same
    // conditions.
    if (!fill(conn, kEntries)) { std::printf("%s: the book could not be written\n", qPrintable(backend)); return; }
    const double large = bench::best_seconds([&] { ours(conn, sink); });
    double direct = 0;
    {
        // `read` holds `raw` by reference, so everything that calls it, the window comparison
        // included, has to stay inside this block.
        const test::DirectHandles raw(db);
        // parse_stamp needs the year first, whatever date style the server is set to.
        if (raw.pg) PQclear(PQexec(raw.pg, "SET DateStyle TO ISO, YMD"));
        const std::function<void()> read = [&] { raw.lite ? sqlite_direct(raw.lite, sink) : pg_direct(raw.pg, sink); };
        direct = best_of(read);
        window_lines(conn, backend, read);
    }
    print_ratio(QStringLiteral("ledger_list"), large, direct, 1.5);
    // Large over small: 0.45 s against 0.05 s gives 9.00, within the 12 allowed for ten times the
    // entries.
    print_ratio(QStringLiteral("ledger_scaling"), large, small, 12);
    std::printf("%s: %s\n", qPrintable(backend), sink > 0 ? "done" : "no rows");
    grid_rate(conn, backend);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    run(QStringLiteral("sqlite"));
    // An empty variable counts as not set, and the skip is printed so that absent figures are
    // explained.
    if (qEnvironmentVariableIsEmpty("MEMBERDESK_PG")) std::printf("postgres: MEMBERDESK_PG is not set, skipped\n");
    else run(QStringLiteral("postgres"));
    return 0;
}
