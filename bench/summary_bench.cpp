// The summary windows' runs against the backends' C APIs, side by side: 100,000 members with 5
// rows each in 党员奖惩记录表 and in 党员考评记录表 (5 items). Ours: the window's builder, the
// statement run and every row read through Recordset; direct: the same SQL and values through
// sqlite3 / libpq reading every cell. The grid fill is reported in rows per second.
#include "books1/AppraisalSummaryWindow.h"
#include "books1/RewardPenaltySummaryWindow.h"
#include "core/AppState.h"
#include "core/GridFill.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/ui/Grid.h"
#include "recordbook/SummaryQuery.h"
#include "tests/support/DirectHandles.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <libpq-fe.h>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <functional>

using namespace md;

namespace {

constexpr int kMembers = 100000;
constexpr double kTarget = 1.5;

double seconds(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

bool fill(Connection& c) {
    const bool pg = c.kind() == DbKind::Postgres;
    const QString r = QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < %1) ");
    const QString day = pg ? QStringLiteral("TIMESTAMP '2026-01-05 00:00:00'") : QStringLiteral("'2026-01-05 00:00:00'");
    const QString birth = pg ? QStringLiteral("TIMESTAMP '1980-06-01 00:00:00'") : QStringLiteral("'1980-06-01 00:00:00'");
    const QString items = QStringLiteral("CASE r.i %% 5 WHEN 0 THEN '德' WHEN 1 THEN '能' WHEN 2 THEN '勤' WHEN 3 THEN '绩' ELSE '廉' END");
    return c.execute(r.arg(kMembers - 1) +
                     QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名, 性别, 出生日期, 当前身份, 在册状态, 民族, 工作单位) "
                                    "SELECT 'M' || r.i, CASE WHEN r.i %% 10 = 0 THEN '张' ELSE '李' END || r.i, '男', %1, '正式党员', '在册', '汉族', '一厂' FROM r")
                         .arg(birth)
                         .replace(QStringLiteral("%%"), QStringLiteral("%"))) &&
           c.execute(r.arg(kMembers * 5 - 1) +
                     QStringLiteral("INSERT INTO 党员奖惩记录表 (记录编号, 党员编号, 时间, 类型) "
                                    "SELECT 'JC' || r.i, 'M' || (r.i / 5), %1, CASE WHEN r.i %% 3 = 0 THEN '惩罚' ELSE '奖励' END FROM r")
                         .arg(day)
                         .replace(QStringLiteral("%%"), QStringLiteral("%"))) &&
           c.execute(r.arg(kMembers * 5 - 1) +
                     QStringLiteral("INSERT INTO 党员考评记录表 (记录编号, 党员编号, 考评执行日期, 考评项目, 考评得分) "
                                    "SELECT 'KP' || r.i, 'M' || (r.i / 5), %1, %2, 80 FROM r")
                         .arg(day, items)
                         .replace(QStringLiteral("%%"), QStringLiteral("%")));
}

// Every cell read as the value it holds.
qint64 read_all(Recordset& rs) {
    qint64 sink = 0;
    const int fields = rs.field_count();
    for (; !rs.eof(); rs.move_next())
        for (int f = 0; f < fields; ++f) sink += rs.value(f).isNull() ? 0 : 1;
    return sink;
}

QByteArray param_text(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return db::iso_datetime(v.toDateTime()).toUtf8();
    return v.toString().toUtf8();
}

// md_years_between for the direct handle: whole years from a to b ("YYYY-MM-DD..." texts).
void years_between(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const char* a = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const char* b = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    if (!a || !b || std::strlen(a) < 10 || std::strlen(b) < 10) {
        sqlite3_result_null(ctx);
        return;
    }
    const int ya = std::atoi(a), yb = std::atoi(b);
    int years = yb - ya;
    if (std::strncmp(b + 5, a + 5, 5) < 0) --years;
    sqlite3_result_int(ctx, years);
}

qint64 sqlite_direct(sqlite3* db, const SummaryQuery& q) {
    qint64 sink = 0;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = q.sql.toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), sql.size(), &st, nullptr);
    QList<QByteArray> keep;
    for (int i = 0; i < q.params.size(); ++i) {
        keep << param_text(q.params[i]);
        sqlite3_bind_text(st, i + 1, keep.last().constData(), keep.last().size(), SQLITE_STATIC);
    }
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < n; ++c)
            sink += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)).size();
    sqlite3_finalize(st);
    return sink;
}

qint64 pg_direct(PGconn* c, const SummaryQuery& q) {
    qint64 sink = 0;
    const QByteArray sql = db::number_placeholders(q.sql).toUtf8();
    QList<QByteArray> keep;
    std::vector<const char*> values;
    for (const QVariant& v : q.params) keep << param_text(v);
    for (const QByteArray& k : keep) values.push_back(k.constData());
    PGresult* r = PQexecParams(c, sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const int rows = PQntuples(r), cols = PQnfields(r);
    for (int i = 0; i < rows; ++i)
        for (int col = 0; col < cols; ++col) sink += QString::fromUtf8(PQgetvalue(r, i, col), PQgetlength(r, i, col)).size();
    PQclear(r);
    return sink;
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
    if (conn.kind() == DbKind::Postgres && !conn.execute(QStringLiteral("ANALYZE")))
        std::printf("%s: ANALYZE failed\n", qPrintable(backend));
    const test::DirectHandles direct(db);
    sqlite3* lite = direct.lite;
    PGconn* pg = direct.pg;
    if (lite) {
        sqlite3_create_function(lite, "md_years_between", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, years_between, nullptr, nullptr);
    }

    SummaryInput all;
    SummaryInput both;
    both.mode = SummaryMode::DateRangeAndKeyword;
    both.keyword_item = QStringLiteral("姓名");
    both.keyword = QStringLiteral("张");
    both.date_item = QStringLiteral("考评执行日期");
    both.start = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    both.end = QDateTime(QDate(2026, 1, 31), QTime(0, 0));
    struct Case {
        const char* name;
        std::function<std::optional<SummaryQuery>()> build;
        std::optional<SummaryQuery> first;   // a statement the builder runs first (the items)
    };
    const QList<Case> cases{
        {"summary_rewards", [&] { return build_count_summary(reward_penalty_counts(), all, conn); }, std::nullopt},
        {"summary_appraisal", [&] { return build_appraisal_crosstab(all, conn); }, appraisal_items_query(all, conn)},
        {"summary_appraisal_mode3", [&] { return build_appraisal_crosstab(both, conn); }, appraisal_items_query(both, conn)},
    };
    for (const Case& k : cases) {
        double best_ours = 1e9, best_direct = 1e9;
        int rows = 0;
        const SummaryQuery q = *k.build();
        for (int i = 0; i < 3; ++i) {
            best_direct = std::min(best_direct, seconds([&] {
                if (k.first) pg ? pg_direct(pg, *k.first) : sqlite_direct(lite, *k.first);
                pg ? pg_direct(pg, q) : sqlite_direct(lite, q);
            }));
            best_ours = std::min(best_ours, seconds([&] {
                const std::optional<SummaryQuery> built = k.build();
                Recordset rs(&conn);
                rows = rs.open(built->sql, built->params) ? rs.record_count() : -1;
                read_all(rs);
            }));
        }
        std::printf("bench %s: ratio %.2f (target %.1f)  [%s: ours %.3fs, direct %.3fs, %d rows]\n", k.name, best_ours / best_direct,
                    kTarget, qPrintable(backend), best_ours, best_direct, rows);
        // The grid fill on its own.
        Recordset rs(&conn);
        if (!rs.open(q.sql, q.params)) continue;
        ui::Grid grid;
        const double fill_s = seconds([&] { fill_grid_from_recordset(grid, {}, rs, false, true); });
        std::printf("  %s grid fill: %.0f rows/s\n", k.name, rows / std::max(fill_s, 1e-9));
        std::fflush(stdout);
    }
    app().shared_connection = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    for (const QString& b : test::backends()) run(b);
    return 0;
}
