// The member tools over 100,000 members (1% sharing an identity number and a name): each
// composition breakdown in the combined keyword-and-dates mode through the window (statement,
// query, grid, chart) beside the same GROUP BY read directly by the engine's C API, and the
// duplicate check beside its GROUP BY ... HAVING statement read whole.
#include "core/AppState.h"
#include "exchange/CompositionQuery.h"
#include "exchange/DuplicateCheckWindow.h"
#include "exchange/MemberCompositionStatisticsWindow.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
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

double seconds(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

void report(const QString& name, const std::function<void()>& ours, const std::function<void()>& direct, int runs = 3) {
    double best_ours = 1e9, best_direct = 1e9;
    for (int i = 0; i < runs; ++i) {
        best_direct = std::min(best_direct, seconds(direct));
        best_ours = std::min(best_ours, seconds(ours));
    }
    std::printf("bench %s: ratio %.2f (target %.1f)  [ours %.3fs, direct %.3fs]\n", qPrintable(name), best_ours / best_direct,
                kTarget, best_ours, best_direct);
    std::fflush(stdout);
}

bool fill(Connection& c) {
    static const char* nations[] = {"汉族", "回族", "满族", "壮族", "苗族"};
    static const char* degrees[] = {"本科", "硕士", "博士", "大专", ""};
    Transaction t(c);
    const int per_row = 9;
    const int batch = qMax(1, c.max_bound_values() / per_row);
    for (int first = 0; first < kMembers; first += batch) {
        QStringList rows;
        QVariantList params;
        for (int i = first; i < qMin(kMembers, first + batch); ++i) {
            rows << QStringLiteral("(?,?,?,?,?,?,?,?,?)");
            const bool twin = i % 100 == 1;   // shares identity number and name with the member before it
            const int base = twin ? i - 1 : i;
            params << QStringLiteral("M%1").arg(i, 6, 10, QLatin1Char('0')) << QStringLiteral("姓名%1").arg(base)
                   << QStringLiteral("ID%1").arg(base) << QString::fromUtf8(nations[i % 5]) << (i % 2 ? QStringLiteral("男") : QStringLiteral("女"))
                   << QDateTime(QDate(1940, 1, 1).addDays(i % 25000), QTime(0, 0)) << QDateTime(QDate(1970, 1, 1).addDays(i % 18000), QTime(0, 0))
                   << QString::fromUtf8(degrees[i % 5]) << (i % 10 ? QStringLiteral("正式党员") : QStringLiteral("预备党员"));
        }
        if (!c.execute(QStringLiteral("INSERT INTO 党员信息表 (党员编号,姓名,身份证号,民族,性别,出生日期,入党时间,最后学位,当前身份) VALUES ") +
                           rows.join(u','),
                       params))
            return false;
    }
    return t.commit();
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
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sink += sqlite3_column_bytes(st, c);
    sqlite3_finalize(st);
    return sink;
}

qint64 pg_read(PGconn* db, const QString& sql) {
    qint64 sink = 0;
    PGresult* r = PQexec(db, sql.toUtf8().constData());
    for (int i = 0; i < PQntuples(r); ++i)
        for (int c = 0; c < PQnfields(r); ++c)
            sink += PQgetlength(r, i, c);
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
    const test::DirectHandles handles(db);
    auto direct = [&](const QString& sql) { return server ? pg_read(handles.pg, sql) : sqlite_read(handles.lite, sql); };

    ui::TestHarness quiet;
    {
        MemberCompositionStatisticsWindow w;
        w.findChild<QLineEdit*>(QStringLiteral("编辑框_关键词"))->setText(QStringLiteral("族"));
        w.findChild<QLineEdit*>(QStringLiteral("编辑框_起始日期"))->setText(QStringLiteral("1900-1-1"));
        w.findChild<QLineEdit*>(QStringLiteral("编辑框_终止日期"))->setText(QStringLiteral("2100-12-31"));
        w.findChild<QPushButton*>(QStringLiteral("按钮_日期段和字段条件组合查询"))->click();
        auto* breakdown = w.findChild<QComboBox*>(QStringLiteral("组合框_统计角度"));
        static const QStringList names = {QStringLiteral("nation"), QStringLiteral("sex"), QStringLiteral("year"), QStringLiteral("month"),
                                          QStringLiteral("age"), QStringLiteral("education"), QStringLiteral("degree"), QStringLiteral("file")};
        for (int i = 0; i < composition_breakdowns().size(); ++i) {
            const QString b = composition_breakdowns()[i];
            breakdown->setCurrentText(b);
            qint64 sink = 0;
            report(QStringLiteral("composition_%1_%2").arg(names[i], backend), [&] { w.run_composition_statistic(); },
                   [&] { sink += direct(direct_composition_sql(b, server)); });
        }
    }
    for (const QString& f : {QStringLiteral("身份证号"), QStringLiteral("姓名")}) {
        qint64 sink = 0;
        report(QStringLiteral("duplicate_check_%1_%2").arg(f == QStringLiteral("姓名") ? QStringLiteral("name") : QStringLiteral("id"), backend),
               [&] {
                   Recordset rs(&c);
                   if (open_duplicate_rows(rs, f))
                       for (; !rs.eof(); rs.move_next())
                           for (int k = 0; k < rs.field_count(); ++k)
                               sink += rs.text(k).size();
               },
               [&] { sink += direct(direct_duplicate_sql(f)); });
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
