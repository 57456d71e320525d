// The organisational-life register's query against the backends' own C APIs running the same
// statement with the same parameters and reading the same cells, side by side; the grid fill
// of its result reported apart as rows per second.
#include "core/AppState.h"
#include "core/GridFill.h"
#include "orglife/OrgLifeData.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "tests/support/TestSupport.h"
#include "tests/support/DirectHandles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <libpq-fe.h>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace md;
using namespace md::orglife;

namespace {

constexpr int kMeetings = 40000;
constexpr int kEducation = 10000;
constexpr int kUnits = 200;
constexpr double kTarget = 1.3;
const char* const kCategories[] = {"支部大会", "支委会议", "党小组会"};

double seconds(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

// The better of many runs of each side: one statement takes milliseconds, so one slow moment of
// a busy machine must not decide.
void report(const QString& name, const QString& backend, const std::function<void()>& ours,
            const std::function<void()>& direct, int runs = 31) {
    double best_ours = 1e9, best_direct = 1e9;
    for (int i = 0; i < runs; ++i) {
        best_direct = std::min(best_direct, seconds(direct));
        best_ours = std::min(best_ours, seconds(ours));
    }
    std::printf("bench %s: ratio %.2f (target %.1f)  [%s: ours %.4fs, direct %.4fs]\n", qPrintable(name),
                best_ours / best_direct, kTarget, qPrintable(backend), best_ours, best_direct);
    std::fflush(stdout);
}

// The path of the unit a row belongs to: the units are top-level, so the path is the name.
QString unit_path(int i) { return QStringLiteral("单位%1").arg(i % kUnits); }

// False at the first row that could not be stored.
bool fill(Connection& c) {
    Transaction tx(c);
    bool ok = tx.ok();
    for (int u = 0; ok && u < kUnits; ++u)
        ok = c.execute(QStringLiteral("insert into 组织机构信息表 (本ID, 父ID, TreeCode, 机构名称) values (?, 0, ?, ?)"),
                  {u + 1, QStringLiteral("0>%1").arg(u + 1), QStringLiteral("单位%1").arg(u)});
    const QDate first(2014, 1, 1);
    for (int i = 0; ok && i < kMeetings; ++i)
        ok = c.execute(QStringLiteral("insert into 组织生活会记录表 (会议编号, 会议类别, 开展支部, 会议日期, 会议地点, 会议主题, 会议主持, "
                                 "参会人员) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("H%1").arg(i, 9, 10, QLatin1Char('0')), QString::fromUtf8(kCategories[i % 3]),
                   unit_path(i), QDateTime(first.addDays(i % 1826), QTime(0, 0)), QStringLiteral("第%1会议室").arg(i % 17),
                   (i % 2 ? QStringLiteral("学习第%1次") : QStringLiteral("讨论第%1次")).arg(i),
                   QStringLiteral("主持人%1").arg(i % 50), QStringLiteral("张三、李四、王五等%1人").arg(i % 30)});
    for (int i = 0; ok && i < kEducation; ++i)
        ok = c.execute(QStringLiteral("insert into 教育活动记录表 (活动编号, 教育类别, 开展支部, 开始时间, 截止时间, 活动地点, 教育主题, "
                                 "授课人) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("J%1").arg(i, 9, 10, QLatin1Char('0')), i % 2 ? QStringLiteral("党课") : QStringLiteral("专题教育"),
                   unit_path(i), QDateTime(first.addDays(i % 1826), QTime(8, 0)),
                   QDateTime(first.addDays(i % 1826), QTime(10, 0)), QStringLiteral("党校"),
                   QStringLiteral("党课第%1讲").arg(i), QStringLiteral("讲师%1").arg(i % 20)});
    return ok && tx.commit();
}

OrgLifeQuery the_query() {
    OrgLifeQuery q;
    q.tab = tab_branch_meeting;
    q.mode = QueryMode::RangeAndKeyword;
    q.org_path = QStringLiteral("单位7");
    q.org_id = 8;
    q.keyword = QStringLiteral("学习");
    q.query_field = QStringLiteral("会议主题");
    q.sort_field = QStringLiteral("会议主题");
    q.descending = true;
    q.date_type = QStringLiteral("会议日期");
    q.start = QDate(2016, 1, 1);
    q.end = QDate(2016, 12, 31);
    return q;
}

// Ours: the statement built, opened through the layer, every shown cell read as the grid reads it.
int ours(Connection& c, qint64& sink) {
    Statement s;
    build_org_life_statement(c, the_query(), s);
    Recordset rs(&c);
    if (!rs.open(s.sql, s.params)) return -1;
    const int n = rs.record_count();
    for (; !rs.eof(); rs.move_next()) {
        sink += rs.int64_value(0);
        sink += rs.text(1).size();
        sink += rs.datetime_value(2).date().day();
        for (int col = 3; col < 7; ++col) sink += rs.text(col).size();
    }
    return n;
}

QDateTime parse_stamp(const char* p) {
    auto n = [p](int at, int len) {
        int v = 0;
        for (int i = 0; i < len; ++i) v = v * 10 + (p[at + i] - '0');
        return v;
    };
    return QDateTime(QDate(n(0, 4), n(5, 2), n(8, 2)), QTime(n(11, 2), n(14, 2), n(17, 2)));
}

QList<QByteArray> text_params(const Statement& s) {
    QList<QByteArray> out;
    for (const QVariant& v : s.params)
        out << (v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8()
                                                           : v.toString().toUtf8());
    return out;
}

int sqlite_direct(sqlite3* db, const Statement& s, qint64& sink) {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = s.sql.toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), sql.size(), &st, nullptr);
    const QList<QByteArray> params = text_params(s);
    for (int i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st, i + 1, params[i].constData(), params[i].size(), SQLITE_TRANSIENT);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        sink += sqlite3_column_int64(st, 0);
        for (int col = 1; col < 7; ++col) {
            const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            if (!v) continue;
            if (col == 2) sink += parse_stamp(v).date().day();
            else sink += QString::fromUtf8(v, sqlite3_column_bytes(st, col)).size();
        }
    }
    sqlite3_finalize(st);
    return rows;
}

int pg_direct(PGconn* c, const QByteArray& sql, const Statement& s, qint64& sink) {
    const QList<QByteArray> params = text_params(s);
    std::vector<const char*> values;
    for (const QByteArray& p : params) values.push_back(p.constData());
    PGresult* r = PQexecParams(c, sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const int rows = PQntuples(r);
    for (int i = 0; i < rows; ++i) {
        sink += std::strtoll(PQgetvalue(r, i, 0), nullptr, 10);
        for (int col = 1; col < 7; ++col) {
            if (PQgetisnull(r, i, col)) continue;
            const char* v = PQgetvalue(r, i, col);
            if (col == 2) sink += parse_stamp(v).date().day();
            else sink += QString::fromUtf8(v, PQgetlength(r, i, col)).size();
        }
    }
    PQclear(r);
    return rows;
}

// The statement with $1, $2 … as libpq takes it, identifiers as the server spells them.
QByteArray pg_text(const Statement& s) {
    QString out;
    int n = 0;
    for (QChar ch : s.sql) {
        if (ch == QLatin1Char('?')) out += QStringLiteral("$%1").arg(++n);
        else out += ch;
    }
    return out.toUtf8();
}

void grid_fill(Connection& c, const QString& backend) {
    Statement s;
    // The grid fill over the tab's whole list, so that the rate is measured on many rows.
    OrgLifeQuery q;
    q.sort_field = QStringLiteral("会议主题");
    build_org_life_statement(c, q, s);
    Recordset rs(&c);
    if (!rs.open(s.sql, s.params)) {
        std::printf("orglife grid fill (%s): the list cannot be read\n", qPrintable(backend));
        return;
    }
    ui::Grid grid;
    const int rows = rs.record_count();
    const double t = seconds([&] {
        const ui::Grid::RefillGuard guard(grid);
        fill_grid_from_recordset(grid, {}, rs, true, true);
    });
    std::printf("orglife grid fill (%s): %d rows, %.0f rows per second\n", qPrintable(backend), rows, rows / t);
}

void run(const QString& backend) {
    test::TestDatabase db(backend);
    if (!db.ok()) {
        std::printf("%s: %s\n", qPrintable(backend), qPrintable(db.error()));
        return;
    }
    Connection& conn = db.conn();
    if (!fill(conn)) {
        std::printf("%s: the activities could not be stored: %s\n", qPrintable(backend), qPrintable(conn.last_error()));
        return;
    }
    Statement s;
    build_org_life_statement(conn, the_query(), s);
    qint64 sink = 0;
    const int rows = ours(conn, sink);
    std::printf("%s: the query lists %d meetings of %d\n", qPrintable(backend), rows, kMeetings);
    {
        const test::DirectHandles handles(db);
        if (handles.lite) {
            sqlite3* raw = handles.lite;
            // The page cache the program's own connection has, so that both sides decrypt as often.
            sqlite3_exec(raw, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
            // The built-in LIKE on this side: the same rows here, where no text differs by case.
            std::printf("%s: the direct statement lists %d\n", qPrintable(backend), sqlite_direct(raw, s, sink));
            report(QStringLiteral("orglife_list"), backend, [&] { ours(conn, sink); }, [&] { sqlite_direct(raw, s, sink); });
        } else {
            PGconn* raw = handles.pg;
            PQclear(PQexec(raw, "SET DateStyle TO ISO, YMD"));
            const QByteArray sql = pg_text(s);
            std::printf("%s: the direct statement lists %d\n", qPrintable(backend), pg_direct(raw, sql, s, sink));
            report(QStringLiteral("orglife_list"), backend, [&] { ours(conn, sink); }, [&] { pg_direct(raw, sql, s, sink); });
        }
    }
    grid_fill(conn, backend);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    run(QStringLiteral("sqlite"));
    if (qEnvironmentVariableIsEmpty("MEMBERDESK_PG")) std::printf("postgres: MEMBERDESK_PG is not set, skipped\n");
    else run(QStringLiteral("postgres"));
    return 0;
}
