// The dues statistics on 100,000 members in 300 units with 12 months paid each (1.2 million
// month rows, 100,000 ledgers and prepayments, 10,800 batches): each tab's statement, plain and
// with a unit and a keyword that leave real rows, and the chart's, read through our Recordset to
// the last row, against the best statement for the same rows written for the backend's C API;
// and tab 1's rows into 高级表格1 against a bare QTableWidget fill. Through the shown window until
// drawn: an angle change (its values listed, the current tab run again: its longest freeze) and
// 刷新 on tabs 0 (on the year paid, picked in 组合框_缴费年度) and 2, each against the same best
// statement, with the window's longest freeze.
#include "bench/BenchKit.h"
#include "bench/dues_bench_support.h"
#include "core/AppState.h"
#include "core/GridFill.h"
#include "dues/DuesStatisticsQuery.h"
#include "dues/DuesStatisticsWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlDialect.h"
#include "platform/ui/Grid.h"
#include "tests/support/DirectHandles.h"
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <libpq-fe.h>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

using namespace md;
using namespace md::dues;

namespace {

constexpr int kRegister = 100000;
constexpr int kUnits = 300;
constexpr int kBatches = 10800;

bool seed(Connection& c) {
    if (!bench::seed_register(c, kRegister)) return false;
    Transaction tx(c);
    const QString units = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(kUnits - 1);
    // One batch a month from each unit over three years.
    const QString batches = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(kBatches);
    const QString day = c.kind() == DbKind::Postgres ? QStringLiteral("TIMESTAMP '2014-01-01 09:00:00' + (i / 300) * INTERVAL '1 month'")
                                                     : QStringLiteral("datetime('2014-01-01 09:00:00', '+' || (i / 300) || ' months')");
    return c.execute(QStringLiteral("INSERT INTO 组织机构信息表 (本ID, 父ID, 机构名称, TreeCode) VALUES (1, 0, '党委', '0>1')")) &&
           c.execute(units + QStringLiteral("INSERT INTO 组织机构信息表 (本ID, 父ID, 机构名称, TreeCode) "
                                            "SELECT 10 + i, 1, '支部' || CAST(i AS TEXT), '0>1>' || CAST(10 + i AS TEXT) FROM n")) &&
           c.execute(QStringLiteral("INSERT INTO 党费预交信息表 (党员编号, 起始年月, 截止年月, 缴费月数, 月缴标准, 应缴党费, 缴费状态) "
                                    "SELECT 党员编号, '2017年1月', '2017年12月', 12, 10, 120, CASE WHEN SUBSTR(党员编号, 7, 1) IN ('1', '3', '5', '7', '9') "
                                    "THEN '已缴费' ELSE '待缴费' END FROM 党员信息表")) &&
           c.execute(batches + QStringLiteral("INSERT INTO 机构汇总缴费信息表 (记录号, 发生时间, 交款机构, 交款人, 交款事由, 交款总人数, 交款金额, 收款机构, 收款人) "
                                              "SELECT 'HZ' || CAST(100000 + i AS TEXT), ") + day +
                                  QStringLiteral(", '党委支部' || CAST(i % 300 AS TEXT), '李四', '党费', 100, 12000, '机关党委', 'admin' FROM n")) &&
           tx.commit();
}

// A year-month text's place in time ("2016年3月" -> 2016 * 12 + 3) in the backend's own SQL.
QString month_index(const QString& column, bool server) {
    return server ? QStringLiteral("(SUBSTR(%1, 1, 4)::integer * 12 + SUBSTR(%1, 6, LENGTH(%1) - 6)::integer)").arg(column)
                  : QStringLiteral("(CAST(SUBSTR(%1, 1, 4) AS INTEGER) * 12 + CAST(SUBSTR(%1, 6, LENGTH(%1) - 6) AS INTEGER))").arg(column);
}

// The filtered cases: unit 18 (党委支部8, whose members' prepayments are open) and 姓名 holding 党员1.
const QString kUnitPath = QStringLiteral("党委支部8");
const QString kWord = QStringLiteral("党员1");

// The best statement for each case's rows, written for the engine: sums by the angle in one
// pass (the server groups per month first, in parallel workers, and orders a dozen rows), the
// members' table only where a filter reads it, the few members of a filtered list summed
// through the month rows' member index, the day and the years as the engine's own functions.
QString best_sql(const QString& name, bool filtered, bool server) {
    const QString year = QStringLiteral("'2016年'");
    // A keyword ignores case, as the program's does: the server's ILIKE, the engine's own LIKE locally.
    const QString like = server ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
    if (name == QLatin1String("dues_statistics_tab0") || name == QLatin1String("dues_chart")) {
        const QString angle = name == QLatin1String("dues_chart") ? QStringLiteral("d.季度") : QStringLiteral("d.缴费年月");
        QString from = QStringLiteral(" FROM 收费明细表 d");
        QString where = QStringLiteral(" WHERE d.年度 = ") + year;
        if (filtered) {
            from += QStringLiteral(" JOIN 党员信息表 m ON m.党员编号 = d.人员编号");
            where += QStringLiteral(" AND m.所属党组织 = '%1' AND d.姓名 %2 '%%3%'").arg(kUnitPath, like, kWord);
        }
        if (angle == QLatin1String("d.缴费年月"))
            return QStringLiteral("SELECT d.缴费年月, COUNT(d.明细编号), SUM(d.实缴金额)") + from + where + QStringLiteral(" GROUP BY ") +
                   (server ? QString() : QStringLiteral("+")) + QStringLiteral("d.缴费年月 ORDER BY ") + month_index(QStringLiteral("d.缴费年月"), server);
        if (!server)
            return QStringLiteral("SELECT ") + angle + QStringLiteral(", COUNT(d.明细编号), SUM(d.实缴金额)") + from + where +
                   QStringLiteral(" GROUP BY +") + angle + QStringLiteral(" ORDER BY MIN(") + month_index(QStringLiteral("d.缴费年月"), server) + QLatin1Char(')');
        return QStringLiteral("SELECT g.v, SUM(g.n), SUM(g.s) FROM (SELECT ") + angle + QStringLiteral(" AS v, d.缴费年月 AS ym, COUNT(d.明细编号) AS n, "
               "SUM(d.实缴金额) AS s") + from + where + QStringLiteral(" GROUP BY ") + angle + QStringLiteral(", d.缴费年月) g GROUP BY g.v ORDER BY MIN(") +
               month_index(QStringLiteral("g.ym"), server) + QLatin1Char(')');
    }
    const QString members = filtered ? QStringLiteral(" AND m.所属党组织 = '%1' AND m.姓名 %2 '%%3%'").arg(kUnitPath, like, kWord) : QString();
    if (name == QLatin1String("dues_statistics_tab1")) {
        const QString columns = QStringLiteral("SELECT m.党员编号, m.姓名, m.性别, m.出生日期, m.入党时间, m.月固定收入, m.每月应缴党费");
        const QString rest = QStringLiteral(" WHERE m.在册状态 = '在册' AND m.当前身份 IN ('预备党员', '拟转正预备党员', '正式党员')") + members +
                             QStringLiteral(" ORDER BY m.党员编号");
        if (filtered)
            return columns + QStringLiteral(", (SELECT SUM(d.实缴金额) FROM 收费明细表 d WHERE d.人员编号 = m.党员编号 AND d.年度 = ") + year +
                   QStringLiteral(" AND d.季度 = '2016年第一季度') FROM 党员信息表 m") + rest;
        return columns + QStringLiteral(", p.s FROM 党员信息表 m LEFT JOIN (SELECT d.人员编号, SUM(d.实缴金额) AS s FROM 收费明细表 d WHERE d.年度 = ") + year +
               QStringLiteral(" AND d.季度 = '2016年第一季度' GROUP BY d.人员编号) p ON p.人员编号 = m.党员编号") + rest;
    }
    if (name == QLatin1String("dues_statistics_tab2")) {
        const QString joined_year = server ? QStringLiteral("EXTRACT(YEAR FROM m.入党时间)::integer") : QStringLiteral("CAST(strftime('%Y', m.入党时间) AS INTEGER)");
        const QString day = server ? QStringLiteral("COALESCE(to_char(m.入党时间, 'YYYY-MM-DD'), '')") : QStringLiteral("COALESCE(strftime('%Y-%m-%d', m.入党时间), '')");
        return QStringLiteral("SELECT m.党员编号, m.姓名, m.性别, ") + day + QStringLiteral(", CASE WHEN ") + joined_year +
               QStringLiteral(" > 1899 THEN CAST(2017 - ") + joined_year +
               QStringLiteral(" AS VARCHAR(10)) ELSE '' END, m.月固定收入, m.每月应缴党费, y.起始年月, y.截止年月, y.缴费月数, y.应缴党费 "
                              "FROM 党员信息表 m JOIN 党费预交信息表 y ON y.党员编号 = m.党员编号 WHERE y.缴费状态 = '待缴费'") +
               members + QStringLiteral(" ORDER BY m.党员编号");
    }
    // Batches of the unit: 交款机构 begins with its path and not with a longer path of another unit.
    const QString unit = QStringLiteral(" WHERE SUBSTR(交款机构, 1, 5) = '%1' AND (LENGTH(交款机构) = 5 OR SUBSTR(交款机构, 6, 1) NOT BETWEEN '0' AND '9')")
                             .arg(kUnitPath);
    return QStringLiteral("SELECT 记录号, 发生时间, 交款机构, 交款人, 交款事由, 交款总人数, 交款金额, 收款机构, 收款人, 备注 FROM 机构汇总缴费信息表") +
           (filtered ? unit : QString()) + QStringLiteral(" ORDER BY 发生时间");
}

qint64 read_ours(Connection& c, const Statement& st) {
    Recordset rs(&c);
    qint64 sink = 0;
    if (!rs.open(st.sql, st.params)) return -1;
    const int n = rs.field_count();
    for (; !rs.eof(); rs.move_next())
        for (int i = 0; i < n; ++i) sink += rs.text(i).isEmpty() ? 0 : 1;
    return sink;
}

qint64 read_sqlite(sqlite3* db, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK) return -1;
    qint64 sink = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < n; ++i)
            sink += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)).isEmpty() ? 0 : 1;
    sqlite3_finalize(st);
    return sink;
}

qint64 read_pg(PGconn* c, const QString& sql) {
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::printf("  raw query failed: %s\n", PQerrorMessage(c));
        PQclear(r);
        return -1;
    }
    qint64 sink = 0;
    const int rows = PQntuples(r), n = PQnfields(r);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < n; ++j) sink += QString::fromUtf8(PQgetvalue(r, i, j), PQgetlength(r, i, j)).isEmpty() ? 0 : 1;
    PQclear(r);
    return sink;
}

void run(const QString& backend) {
    test::TestDatabase db(backend);
    if (!bench::database_ready(db, "dues_statistics", backend)) return;
    Connection& c = db.conn();
    if (!seed(c) || !bench::analyze(c)) {
        std::printf("bench dues_statistics (%s): seeding failed: %s\n", qPrintable(backend), qPrintable(c.last_error()));
        return;
    }
    const bool server = backend == QLatin1String("postgres");
    const test::DirectHandles direct(db);
    sqlite3* lite = direct.lite;
    PGconn* pg = direct.pg;
    if (pg) PQclear(PQexec(pg, "SET DateStyle TO ISO, YMD"));
    SqlDialect dialect;
    bool failed = false;   // a write of the plain-SQL side or of the setup between runs
    dialect.kind = server ? DbKind::Postgres : DbKind::Sqlite;
    const QString suffix = server ? QStringLiteral(" (postgres)") : QString();

    DuesQueryState plain;
    DuesQueryState filtered;
    filtered.org_path = kUnitPath;
    filtered.org_unit_id = 18;
    filtered.mode = QueryMode::Keyword;
    StatisticsChoice choice;
    choice.year = QStringLiteral("2016年");
    choice.condition = QStringLiteral("2016年第一季度");
    struct Case { const char* name; StatisticsTab tab; const char* angle; };
    const Case cases[] = {{"dues_statistics_tab0", StatisticsTab::Summary, "缴费年月"}, {"dues_statistics_tab1", StatisticsTab::Members, "季度"},
                          {"dues_statistics_tab2", StatisticsTab::Open, "缴费年月"}, {"dues_statistics_tab3", StatisticsTab::Batches, "缴费年月"},
                          {"dues_chart", StatisticsTab::Chart, "季度"}};
    for (const Case& k : cases) {
        choice.angle = QString::fromUtf8(k.angle);
        for (int variant = 0; variant < 2; ++variant) {
            if (variant == 1 && k.tab == StatisticsTab::Chart) continue;
            DuesQueryState s = variant == 0 ? plain : filtered;
            if (variant == 1) {
                s.keyword_field = QStringLiteral("姓名");
                s.keyword = kWord;
                if (k.tab == StatisticsTab::Batches) s.mode = QueryMode::All;   // its tables hold no member field
            }
            const Statement st = statistics_statement(k.tab, s, choice, dialect, 2017, c);
            const QString raw = best_sql(QString::fromUtf8(k.name), variant == 1, server);
            qint64 a = 0, b = 0;
            // Filtered lists take milliseconds: best of more runs.
            bench::report(QString::fromUtf8(k.name) + (variant ? QStringLiteral("_unit_keyword") : QString()) + suffix, 1.5, [] {},
                          [&] { a = read_ours(c, st); }, [&] { b = server ? read_pg(pg, raw) : read_sqlite(lite, raw); }, variant ? 5 : 2);
            if (a != b) std::printf("  %s: ours read %lld cells, the raw query %lld\n", k.name, qint64(a), qint64(b));
        }
    }

    // The window.
    {
        ui::TestHarness quiet;
        app().shared_connection = &c;
        app().db.is_sql_server = server;
        DuesStatisticsWindow w(nullptr);
        w.show();
        bench::settle(&w);
        auto* tabs = w.findChild<QTabBar*>(QStringLiteral("高级选择夹1"));
        auto* angle = w.findChild<QComboBox*>(QStringLiteral("组合框_统计角度"));
        auto raw = [&](const char* name) {
            const QString text = best_sql(QString::fromUtf8(name), false, server);
            return server ? read_pg(pg, text) : read_sqlite(lite, text);
        };
        auto* grid = w.findChild<ui::Grid*>(QStringLiteral("高级表格1"));
        // On the batches tab, whose statement hardly costs, the angle change is mostly its list.
        tabs->setCurrentIndex(int(StatisticsTab::Batches));
        bench::settle(&w);
        auto change_angle = [&] {
            for (const QString& a : angle_items()) {
                angle->setCurrentText(a);
                emit angle->activated(angle->currentIndex());
                bench::settle(&w);
            }
        };
        // The raw side lists the values the same way (a walk over the angle's index), so the
        // figure that tells is the freeze: the old two-level GROUP BY held the window for seconds.
        const QString angle_name = QStringLiteral("dues_angle_change") + suffix;
        bench::print_gap(angle_name, bench::longest_event_loop_gap(change_angle));
        angle->setCurrentText(QStringLiteral("缴费年月"));
        emit angle->activated(angle->currentIndex());
        bench::settle(&w);
        // The window opens on this year, which the data have not paid: the year paid is picked.
        auto* year = w.findChild<QComboBox*>(QStringLiteral("组合框_缴费年度"));
        year->setCurrentText(QStringLiteral("2016年"));
        emit year->activated(year->currentIndex());
        bench::settle(&w);
        struct TabCase { const char* name; StatisticsTab tab; const char* statement; int rows; };
        auto* refresh = w.findChild<QPushButton*>(QStringLiteral("按钮_刷新"));
        for (const TabCase& t : {TabCase{"dues_window_tab0", StatisticsTab::Summary, "dues_statistics_tab0", 12},
                                 TabCase{"dues_window_tab2", StatisticsTab::Open, "dues_statistics_tab2", kRegister / 2}}) {
            // On the tab, 刷新 runs its statement again and draws the rows.
            tabs->setCurrentIndex(int(t.tab));
            bench::settle(&w);
            auto run_tab = [&] {
                refresh->click();
                bench::settle(&w);
            };
            const QString name = QString::fromUtf8(t.name) + suffix;
            if (grid->rows() - 2 != t.rows) std::printf("  %s: the window shows %d rows, not %d\n", qPrintable(name), grid->rows() - 2, t.rows);
            bench::compare(name, 2.0, run_tab, [&] { raw(t.statement); }, 2);
            bench::print_gap(name, bench::longest_event_loop_gap(run_tab));
        }
        if (!quiet.messages.isEmpty()) std::printf("  the window said: %s\n", qPrintable(quiet.message_texts().join(u'|')));
        app().shared_connection = nullptr;
    }

    // Tab 1's rows into the grid.
    choice.angle = QStringLiteral("季度");
    const Statement st = statistics_statement(StatisticsTab::Members, plain, choice, dialect, 2017, c);
    Recordset rs(&c);
    int rows = 0;
    // Each side fills from a freshly opened recordset once per run (a fill reads it to its end),
    // into a grid or table made before the timing.
    auto prepare = [&] {
        failed |= !rs.open(st.sql, st.params);
        rows = rs.record_count();
    };
    double ours_seconds = 1e9, bare_seconds = 1e9;
    for (int run = 0; run < 3; ++run) {
        {
            ui::Grid grid;
            prepare();
            ours_seconds = std::min(ours_seconds, bench::seconds([&] {
                fill_grid_from_recordset(grid, {QStringLiteral("月缴党费"), QStringLiteral("缴费总计")}, rs, false, true);
            }));
        }
        QTableWidget bare;
        prepare();
        bare_seconds = std::min(bare_seconds, bench::seconds([&] {
            const int n = rs.field_count();
            bare.setColumnCount(n + 1);
            bare.setRowCount(rows + 2);
            for (int r = 1; !rs.eof(); rs.move_next(), ++r) {
                bare.setItem(r, 0, new QTableWidgetItem(QString::number(r)));
                for (int i = 0; i < n; ++i) bare.setItem(r, i + 1, new QTableWidgetItem(rs.text(i)));
            }
        }));
    }
    bench::print_line(QStringLiteral("dues_statistics_fill") + suffix, ours_seconds / bare_seconds, 1.5, ours_seconds, bare_seconds);
    std::printf("  dues_statistics_fill%s: %d rows, %.0f rows/s\n", qPrintable(suffix), rows, rows / ours_seconds);
    if (failed) std::printf("  a statement of the comparison failed: %s\n", qPrintable(c.last_error()));
}

}  // namespace

int main(int argc, char** argv) { return bench::run_on_every_backend(argc, argv, run); }
