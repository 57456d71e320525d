#pragma once
// What the dues benchmarks share: timing side by side, statements on the engines' own handles,
// and a register of members with a year of payments written by the database itself.
#include "bench/BenchKit.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "tests/support/DirectHandles.h"
#include "tests/support/TestSupport.h"
#include <QStringList>
#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace md::bench {

inline double seconds(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

// The better of a few runs of each side, each at least 50 ms long (a short action is repeated);
// `prepare` runs untimed before each run.
inline void report(const QString& name, double target, const std::function<void()>& prepare,
                   const std::function<void()>& ours, const std::function<void()>& direct, int runs = 3) {
    compare(name, target, ours, direct, runs, prepare);
}

// One statement on the engine's own handle (a local file's or the server's), its values bound
// as texts in order of the `?` marks. The rows it returned, -1 when it failed.
inline int raw_exec(const test::DirectHandles& h, const QString& sql, const QStringList& params = {}) {
    std::vector<QByteArray> store;
    for (const QString& p : params) store.push_back(p.toUtf8());
    int rows = -1;
    if (h.pg) {
        std::vector<const char*> values;
        for (const QByteArray& b : store) values.push_back(b.constData());
        PGresult* r = PQexecParams(h.pg, db::number_placeholders(sql).toUtf8().constData(), int(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK) rows = PQntuples(r);
        else std::printf("  raw statement failed: %s\n", PQerrorMessage(h.pg));
        PQclear(r);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h.lite, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        for (size_t i = 0; i < store.size(); ++i)
            sqlite3_bind_text(st, int(i) + 1, store[i].constData(), int(store[i].size()), SQLITE_STATIC);
        int rc;
        for (rows = 0; (rc = sqlite3_step(st)) == SQLITE_ROW;) ++rows;
        if (rc != SQLITE_DONE) rows = -1;
    }
    if (rows < 0) std::printf("  raw statement failed: %s\n", sqlite3_errmsg(h.lite));
    sqlite3_finalize(st);
    return rows;
}

// "?, ?, ..." for `n` values.
inline QString marks(int n) {
    QString out;
    for (int i = 0; i < n; ++i) out += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return out;
}

// A year-month text's month ("2017年3月" -> 3) in SQL of either backend.
inline QString month_of(const QString& column, bool server) {
    return server ? QStringLiteral("SUBSTR(%1, 6, LENGTH(%1) - 6)::integer").arg(column)
                  : QStringLiteral("CAST(SUBSTR(%1, 6, LENGTH(%1) - 6) AS INTEGER)").arg(column);
}

// The twelve months as rows m = 1 .. 12.
inline QString twelve_months() {
    QString out = QStringLiteral("(SELECT 1 AS m");
    for (int m = 2; m <= 12; ++m) out += QStringLiteral(" UNION ALL SELECT %1").arg(m);
    return out + QLatin1Char(')');
}

// Member number i (1-based): M100001 ...
inline QString member_number(int i) { return QStringLiteral("M%1").arg(100000 + i); }

// `chosen` members spread evenly over a register of `members`.
inline QStringList spread_members(int chosen, int members) {
    QStringList out;
    for (int i = 1; i <= chosen; ++i) out << member_number(i * (members / chosen));
    return out;
}

// Planner statistics, as a database in use has them once its rows are in.
inline bool analyze(Connection& c) { return c.execute(QStringLiteral("ANALYZE")); }

// False, with the benchmark's line saying why, when the database is not there.
inline bool database_ready(const test::TestDatabase& db, const char* bench, const QString& backend) {
    if (db.ok()) return true;
    std::printf("bench %s (%s): no database: %s\n", bench, qPrintable(backend), qPrintable(db.error()));
    return false;
}

// `members` members (党员1 ...) with 每月应缴党费 10, each with the twelve months of 2016 paid
// under one ledger row of 2016年1月..12月.
inline bool seed_register(Connection& c, int members) {
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(members);
    const QString months = QStringLiteral("(SELECT 1 AS m UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 "
                                          "UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL "
                                          "SELECT 10 UNION ALL SELECT 11 UNION ALL SELECT 12) mo");
    Transaction tx(c);
    return tx.ok() &&
           c.execute(numbers + QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名, 当前身份, 在册状态, 每月应缴党费, 所属党组织) "
                                              "SELECT 'M' || CAST(100000 + i AS TEXT), '党员' || CAST(i AS TEXT), '正式党员', '在册', 10, "
                                              "'党委支部' || CAST(i % 300 AS TEXT) FROM n")) &&
           c.execute(QStringLiteral("INSERT INTO 收费登记表 (总账编号, 人员编号, 起始年月, 截止年月, 缴费月数, 月缴金额, 合计金额, 收款人) "
                                    "SELECT 'ZZ2015' || SUBSTR(党员编号, 2, 6), 党员编号, '2016年1月', '2016年12月', 12, 10, 120, 'admin' "
                                    "FROM 党员信息表")) &&
           c.execute(QStringLiteral("INSERT INTO 收费明细表 (明细编号, 总账编号, 人员编号, 姓名, 年度, 半年, 季度, 缴费年月, 应缴金额, 实缴金额, 收款人) "
                                    "SELECT 'ZZ2015' || SUBSTR(p.党员编号, 2, 6) || 'MX' || CAST(mo.m AS TEXT), "
                                    "'ZZ2015' || SUBSTR(p.党员编号, 2, 6), p.党员编号, p.姓名, '2016年', "
                                    "CASE WHEN mo.m > 6 THEN '2016年下半年' ELSE '2016年上半年' END, "
                                    "'2016年第' || CASE (mo.m + 2) / 3 WHEN 1 THEN '一' WHEN 2 THEN '二' WHEN 3 THEN '三' ELSE '四' END || '季度', "
                                    "'2016年' || CAST(mo.m AS TEXT) || '月', 10, 10, 'admin' FROM 党员信息表 p CROSS JOIN ") +
                         months) &&
           tx.commit();
}

// The benchmark's main: offscreen widgets, then `run` once per backend the tests use.
inline int run_on_every_backend(int argc, char** argv, void (*run)(const QString& backend)) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    for (const QString& b : test::backends()) run(b);
    return 0;
}

}  // namespace md::bench
