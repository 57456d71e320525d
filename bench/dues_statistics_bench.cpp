// The dues statistics on 100,000 members in 300 units with 12 months paid each (1.2 million
// month rows, 100,000 ledgers and prepayments, 1,000 batches): each tab's statement, plain and
// with a unit and a keyword, and the chart's, read through our Recordset to the last row, against
// the same aggregate as raw SQL on the backend's C API; and tab 1's rows into 高级表格1 against a
// bare QTableWidget fill. Through the shown window until drawn: an angle change (its values
// listed, the current tab run again: its longest freeze) and tabs 0 and 2, each against its statement
// read raw, with the window's longest freeze.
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
#include <QTabBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <libpq-fe.h>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

using namespace md;
using namespace md::dues;

namespace {

constexpr int kRegister = 100000;
constexpr int kUnits = 300;

bool seed(Connection& c) {
    if (!bench::seed_register(c, kRegister)) return false;
    Transaction tx(c);
    const QString units = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(kUnits - 1);
    const QString batches = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) ");
    return c.execute(QStringLiteral("INSERT INTO 组织机构信息表 (本ID, 父ID, 机构名称, TreeCode) VALUES (1, 0, '党委', '0>1')")) &&
           c.execute(units + QStringLiteral("INSERT INTO 组织机构信息表 (本ID, 父ID, 机构名称, TreeCode) "
                                            "SELECT 10 + i, 1, '支部' || CAST(i AS TEXT), '0>1>' || CAST(10 + i AS TEXT) FROM n")) &&
           c.execute(QStringLiteral("INSERT INTO 党费预交信息表 (党员编号, 起始年月, 截止年月, 缴费月数, 月缴标准, 应缴党费, 缴费状态) "
                                    "SELECT 党员编号, '2017年1月', '2017年12月', 12, 10, 120, CASE WHEN SUBSTR(党员编号, 7, 1) IN ('1', '3', '5', '7', '9') "
                                    "THEN '已缴费' ELSE '待缴费' END FROM 党员信息表")) &&
           c.execute(batches + QStringLiteral("INSERT INTO 机构汇总缴费信息表 (记录号, 发生时间, 交款机构, 交款人, 交款事由, 交款总人数, 交款金额, 收款机构, 收款人) "
                                              "SELECT 'HZ2016' || CAST(100000 + i AS TEXT), NULL, '党委支部' || CAST(i % 300 AS TEXT), '李四', '党费', 100, 12000, "
                                              "'机关党委', 'admin' FROM n")) &&
           tx.commit();
}

// A statement with its bound values written in, for the raw side (values are this file's own).
QString with_values(QString sql, const QVariantList& params) {
    QString out;
    int next = 0;
    for (QChar ch : sql) {
        if (ch != QLatin1Char('?') || next >= params.size()) {
            out += ch;
            continue;
        }
        const QVariant& v = params[next++];
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double) out += v.toString();
        else if (v.typeId() == QMetaType::QDateTime) out += QLatin1Char('\'') + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
        else out += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
    return out;
}

// The raw form of our functions on each backend.
QString raw_sql(const QString& sql, bool server) {
    QString s = sql;
    const QString index_sqlite = QStringLiteral("(CAST(SUBSTR(\\1, 1, 4) AS INTEGER) * 12 + CAST(SUBSTR(\\1, 6, LENGTH(\\1) - 6) AS INTEGER))");
    const QString index_pg = QStringLiteral("(SUBSTR(\\1, 1, 4)::integer * 12 + SUBSTR(\\1, 6, LENGTH(\\1) - 6)::integer)");
    s.replace(QRegularExpression(QStringLiteral("md_month_index\\(([^)]*)\\)")), server ? index_pg : index_sqlite);
    s.replace(QRegularExpression(QStringLiteral("md_date_padded\\(([^)]*)\\)")),
              server ? QStringLiteral("COALESCE(to_char(\\1, 'YYYY-MM-DD'), '')") : QStringLiteral("COALESCE(strftime('%Y-%m-%d', \\1), '')"));
    s.replace(QRegularExpression(QStringLiteral("md_year\\(([^)]*)\\)")),
              server ? QStringLiteral("EXTRACT(YEAR FROM \\1)::integer") : QStringLiteral("CAST(strftime('%Y', \\1) AS INTEGER)"));
    return s;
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
    filtered.org_path = QStringLiteral("党委支部7");
    filtered.org_unit_id = 17;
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
                s.keyword_field = k.tab == StatisticsTab::Summary ? QStringLiteral("姓名") : QStringLiteral("姓名");
                s.keyword = QStringLiteral("党员1");
                if (k.tab == StatisticsTab::Batches) s.mode = QueryMode::All;   // its tables hold no member field
            }
            const Statement st = statistics_statement(k.tab, s, choice, dialect, 2017, c);
            const QString raw = raw_sql(with_values(st.sql, st.params), server);
            qint64 a = 0, b = 0;
            bench::report(QString::fromUtf8(k.name) + (variant ? QStringLiteral("_unit_keyword") : QString()) + suffix, 1.5, [] {},
                          [&] { a = read_ours(c, st); }, [&] { b = server ? read_pg(pg, raw) : read_sqlite(lite, raw); }, 2);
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
        auto raw = [&](const Statement& st) {
            const QString text = raw_sql(with_values(st.sql, st.params), server);
            return server ? read_pg(pg, text) : read_sqlite(lite, text);
        };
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
        struct TabCase { const char* name; StatisticsTab tab; };
        for (const TabCase& t : {TabCase{"dues_window_tab0", StatisticsTab::Summary}, TabCase{"dues_window_tab2", StatisticsTab::Open}}) {
            auto open_tab = [&] {
                tabs->setCurrentIndex(int(StatisticsTab::Batches));
                tabs->setCurrentIndex(int(t.tab));
                bench::settle(&w);
            };
            // The raw side reads the statement the window ran, with its values.
            open_tab();
            const Statement ran{w.query_state().statistics_sql, w.query_state().statistics_params, {}};
            const QString name = QString::fromUtf8(t.name) + suffix;
            bench::compare(name, 2.0, open_tab, [&] { raw(ran); }, 2);
            bench::print_gap(name, bench::longest_event_loop_gap(open_tab));
        }
        if (!quiet.messages.isEmpty()) std::printf("  the window said: %s\n", qPrintable(quiet.message_texts().join(u'|')));
        app().shared_connection = nullptr;
    }

    // Tab 1's rows into the grid.
    choice.angle = QStringLiteral("季度");
    const Statement st = statistics_statement(StatisticsTab::Members, plain, choice, dialect, 2017, c);
    Recordset rs(&c);
    ui::Grid grid;
    QTableWidget bare;
    int rows = 0;
    double ours_seconds = 1e9;
    auto prepare = [&] {
        failed |= !rs.open(st.sql, st.params);
        rows = rs.record_count();
    };
    bench::report(QStringLiteral("dues_statistics_fill") + suffix, 1.5, prepare,
                  [&] {
                      const double t = bench::seconds([&] {
                          fill_grid_from_recordset(grid, {QStringLiteral("月缴党费"), QStringLiteral("缴费总计")}, rs, false, true);
                      });
                      ours_seconds = std::min(ours_seconds, t);
                  },
                  [&] {
                      const int n = rs.field_count();
                      bare.clear();
                      bare.setColumnCount(n + 1);
                      bare.setRowCount(rows + 2);
                      for (int r = 1; !rs.eof(); rs.move_next(), ++r) {
                          bare.setItem(r, 0, new QTableWidgetItem(QString::number(r)));
                          for (int i = 0; i < n; ++i) bare.setItem(r, i + 1, new QTableWidgetItem(rs.text(i)));
                      }
                  },
                  2);
    std::printf("  dues_statistics_fill%s: %d rows, %.0f rows/s\n", qPrintable(suffix), rows, rows / ours_seconds);
    if (failed) std::printf("  a statement of the comparison failed: %s\n", qPrintable(c.last_error()));
}

}  // namespace

int main(int argc, char** argv) { return bench::run_on_every_backend(argc, argv, run); }
