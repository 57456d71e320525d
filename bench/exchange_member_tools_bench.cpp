// The member tools over 100,000 members (1% sharing an identity number and a name): each
// composition breakdown in the combined keyword-and-dates mode through the shown window until it
// has drawn (statement, query, grid, chart) beside the same GROUP BY read directly by the
// engine's C API, with the longest freeze of the window, and the duplicate check's window until it
// has drawn its list beside the same rows read directly.
#include "bench/BenchKit.h"
#include "bench/SetFixtures.h"
#include "core/AppState.h"
#include "exchange/CompositionQuery.h"
#include "exchange/DuplicateCheckWindow.h"
#include "exchange/MemberCompositionStatisticsWindow.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include "tests/support/DirectHandles.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace md;
using namespace md::exchange;

namespace {

constexpr int kMembers = 100000;
constexpr double kTarget = 1.5;

// One set-based statement for all members.
bool fill(Connection& c) {
    const bool pg = c.kind() == DbKind::Postgres;
    const QString number = pg ? QStringLiteral("'M' || lpad(r.i::text, 6, '0')") : QStringLiteral("'M' || substr('000000' || r.i, -6)");
    // Every hundredth member (i % 100 == 1) shares identity number and name with the one before.
    const QString base = QStringLiteral("(CASE WHEN r.i % 100 = 1 THEN r.i - 1 ELSE r.i END)");
    const QString sql =
        QStringLiteral("INSERT INTO 党员信息表 (党员编号,姓名,身份证号,民族,性别,出生日期,入党时间,最后学位,当前身份) %1"
                       "SELECT %2, '姓名' || %3, 'ID' || %3, "
                       "CASE r.i % 5 WHEN 0 THEN '汉族' WHEN 1 THEN '回族' WHEN 2 THEN '满族' WHEN 3 THEN '壮族' ELSE '苗族' END, "
                       "CASE WHEN r.i % 2 = 1 THEN '男' ELSE '女' END, %4, %5, "
                       "CASE r.i % 5 WHEN 0 THEN '本科' WHEN 1 THEN '硕士' WHEN 2 THEN '博士' WHEN 3 THEN '大专' ELSE '' END, "
                       "CASE WHEN r.i % 10 = 0 THEN '预备党员' ELSE '正式党员' END FROM r")
            .arg(bench::numbers_cte(kMembers), number, base,
                 bench::day_after(c, QStringLiteral("1940-01-01"), QStringLiteral("r.i % 25000")),
                 bench::day_after(c, QStringLiteral("1970-01-01"), QStringLiteral("r.i % 18000")));
    return c.execute(sql) && (!pg || c.execute(QStringLiteral("ANALYZE")));
}

// The direct statements: what the breakdown groups by, in each engine's own words.
QString direct_group(const QString& breakdown, bool pg) {
    if (breakdown == QStringLiteral("按入党年统计"))
        return pg ? QStringLiteral("extract(year from 入党时间)") : QStringLiteral("substr(入党时间,1,4)");
    if (breakdown == QStringLiteral("按入党月统计"))
        return pg ? QStringLiteral("to_char(入党时间,'YYYY-MM')") : QStringLiteral("substr(入党时间,1,7)");
    if (breakdown == QStringLiteral("按年龄段统计")) {
        const QString age = pg ? QStringLiteral("date_part('year', age(current_date, 出生日期))")
                               : QStringLiteral("CAST((julianday('now') - julianday(出生日期)) / 365.25 AS INTEGER)");
        return QStringLiteral("CASE WHEN %1 BETWEEN 1 AND 29 THEN '1' WHEN %1 BETWEEN 30 AND 39 THEN '2' WHEN %1 BETWEEN 40 AND 49 THEN '3' "
                              "WHEN %1 BETWEEN 50 AND 60 THEN '4' WHEN %1 > 60 THEN '5' END")
            .arg(age);
    }
    static const QHash<QString, QString> plain = {{QStringLiteral("按民族统计"), QStringLiteral("民族")},
                                                  {QStringLiteral("按性别统计"), QStringLiteral("性别")},
                                                  {QStringLiteral("按学历统计"), QStringLiteral("最后学历")},
                                                  {QStringLiteral("按学位统计"), QStringLiteral("最后学位")},
                                                  {QStringLiteral("按档案所在统计"), QStringLiteral("档案所在")}};
    return plain.value(breakdown);
}

QString direct_composition_sql(const QString& breakdown, bool pg) {
    const QString g = direct_group(breakdown, pg);
    return QStringLiteral("SELECT %1, COUNT(党员编号) FROM 党员信息表 WHERE 当前身份 = '正式党员' AND 在册状态 = '在册' AND 民族 %2 '%族%' "
                          "AND 出生日期 >= '1900-01-01 00:00:00' AND 出生日期 <= '2100-12-31 23:59:59' GROUP BY %1")
        .arg(g, pg ? QStringLiteral("ILIKE") : QStringLiteral("LIKE"));
}

QString direct_duplicate_sql(const QString& f) {
    return QStringLiteral("SELECT 党员编号,姓名,身份证号,性别,出生日期,民族,联系电话,所属党组织,党员ID FROM 党员信息表 WHERE %1 IN "
                          "(SELECT %1 FROM 党员信息表 GROUP BY %1 HAVING COUNT(%1) > 1) ORDER BY %1, 党员ID")
        .arg(f);
}

qint64 sqlite_read(sqlite3* db, const QString& sql) {
    qint64 sink = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    // Each cell as the text the window shows, as the other window lines' raw sides read them.
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sink += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)).size();
    sqlite3_finalize(st);
    return sink;
}

qint64 pg_read(PGconn* db, const QString& sql) {
    qint64 sink = 0;
    PGresult* r = PQexec(db, sql.toUtf8().constData());
    for (int i = 0; i < PQntuples(r); ++i)
        for (int c = 0; c < PQnfields(r); ++c)
            sink += QString::fromUtf8(PQgetvalue(r, i, c), PQgetlength(r, i, c)).size();
    PQclear(r);
    return sink;
}

void run(const QString& backend) {
    test::TestDatabase db(backend);
    if (!db.ok()) {
        std::printf("%s: %s\n", qPrintable(backend), qPrintable(db.error()));
        return;
    }
    Connection& c = db.conn();
    app().shared_connection = &c;
    app().db.is_sql_server = backend != QLatin1String("sqlite");
    if (!fill(c) || !c.execute(QStringLiteral("INSERT INTO 党员身份选项表 (身份编号, 身份名称) VALUES ('01', '正式党员')"))) {
        std::printf("%s: the members could not be stored\n", qPrintable(backend));
        return;
    }
    const bool server = backend != QLatin1String("sqlite");
    // The windows run on a session opened on the stored register, as the program's is, not on the
    // connection that has just written it (whose page cache the bulk write left behind).
    Connection session;
    if (!db.open_second(session)) {
        std::printf("%s: the register could not be opened again\n", qPrintable(backend));
        return;
    }
    app().shared_connection = &session;
    const test::DirectHandles handles(db);
    auto direct = [&](const QString& sql) { return server ? pg_read(handles.pg, sql) : sqlite_read(handles.lite, sql); };

    ui::TestHarness quiet;
    {
        MemberCompositionStatisticsWindow w;
        w.show();
        bench::settle(&w);
        w.findChild<QLineEdit*>(QStringLiteral("编辑框_关键词"))->setText(QStringLiteral("族"));
        w.findChild<QLineEdit*>(QStringLiteral("编辑框_起始日期"))->setText(QStringLiteral("1900-1-1"));
        w.findChild<QLineEdit*>(QStringLiteral("编辑框_终止日期"))->setText(QStringLiteral("2100-12-31"));
        w.findChild<QPushButton*>(QStringLiteral("按钮_日期段和字段条件组合查询"))->click();
        bench::settle(&w);
        auto* breakdown = w.findChild<QComboBox*>(QStringLiteral("组合框_统计角度"));
        static const QStringList names = {QStringLiteral("nation"), QStringLiteral("sex"), QStringLiteral("year"), QStringLiteral("month"),
                                          QStringLiteral("age"), QStringLiteral("education"), QStringLiteral("degree"), QStringLiteral("file")};
        // A breakdown picked and drawn, as the user waits for it.
        auto pick = [&](const QString& b) {
            breakdown->setCurrentText(b);
            w.run_composition_statistic();
            bench::settle(&w);
        };
        for (int i = 0; i < composition_breakdowns().size(); ++i) {
            const QString b = composition_breakdowns()[i];
            const QString name = QStringLiteral("composition_%1_%2").arg(names[i], backend);
            qint64 sink = 0;
            bench::compare(name, 2.0, [&] { pick(b); }, [&] { sink += direct(direct_composition_sql(b, server)); });
            bench::print_gap(name, bench::longest_event_loop_gap([&] { pick(b); }));
        }
        // Leaving the month chart for the next breakdown: tearing its chart down is part of it.
        const QString month = composition_breakdowns()[3], nation = composition_breakdowns()[0];
        double after_month = 1e9;
        for (int run = 0; run < 3; ++run) {
            pick(month);
            QElapsedTimer t;
            t.start();
            pick(nation);
            after_month = std::min(after_month, double(t.nsecsElapsed()) / 1e9);
        }
        qint64 sink = 0;
        const double nation_direct = bench::best_seconds([&] { sink += direct(direct_composition_sql(nation, server)); });
        bench::print_line(QStringLiteral("composition_after_month_%1").arg(backend), after_month / nation_direct, 2.0, after_month,
                          nation_direct);
    }
    {
        // The check as the user waits for it: the field picked, 数据检测 clicked, the list drawn.
        DuplicateCheckWindow w;
        w.show();
        bench::settle(&w);
        auto* field = w.findChild<QComboBox*>(QStringLiteral("组合框_检测字段"));
        auto* check = w.findChild<QPushButton*>(QStringLiteral("按钮_重复情况检测"));
        for (const QString& f : {QStringLiteral("身份证号"), QStringLiteral("姓名")}) {
            field->setCurrentText(f);
            qint64 sink = 0;
            bench::compare(QStringLiteral("duplicate_check_%1_%2").arg(f == QStringLiteral("姓名") ? QStringLiteral("name") : QStringLiteral("id"), backend),
                           kTarget,
                           [&] {
                               check->click();
                               bench::settle(&w);
                           },
                           [&] { sink += direct(direct_duplicate_sql(f)); });
        }
    }
    app().shared_connection = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    for (const QString& backend : test::backends())
        run(backend);
    return 0;
}
