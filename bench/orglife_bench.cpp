// The organisational-life window on 40,000 meetings and 10,000 education activities in 200
// units: a tab listed whole (清除查询状态) and the unit, keyword and range query, each through
// the shown window until it has drawn its grid, against the best statement for the same rows read
// cell by cell through the engine's C API; and the window's longest freeze during each.
#include "bench/BenchKit.h"
#include "bench/SetFixtures.h"
#include "core/AppState.h"
#include "forms/DateBox.h"
#include "orglife/OrgLifeWindow.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/DirectHandles.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <libpq-fe.h>
// The macro changes what sqlite3.h declares, so it has to stand above the include.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <cstdio>

using namespace md;
using namespace md::orglife;

namespace {

// With i counted from 0, the meetings with i % 3 = 0 are the 支部大会 ones, so whole_tab_sql returns
// 13,334 of these 40,000 rows (i = 0, 3, ... 39999).
constexpr int kMeetings = 40000;
constexpr int kEducation = 10000;
constexpr int kUnits = 200;
constexpr double kTarget = 2.0;

// Units 单位0 .. 单位199 at the top; meetings of three kinds and lessons over five years, each
// table in one set-based statement.
bool fill(Connection& c) {
    Transaction tx(c);
    // The offset runs from 0 to 1825, and 2014 to 2018 with its one leap year has 1,826 days, so
    // the last date is 2018-12-31 and meeting 1826 starts again at 2014-01-01.
    const QString day = bench::day_after(c, QStringLiteral("2014-01-01"), QStringLiteral("r.i % 1826"));
    // The chain stops at the first statement that fails, so commit is reached only when all the
    // inserts went through, and ANALYZE then gives the planner figures for the stored rows. The
    // SQL modulo needs its space: "% 2" stays as it is, while "%2" would be replaced by the day
    // expression in arg().
    return tx.ok() &&
           c.execute(bench::numbers_cte(kUnits) +
                     QStringLiteral("INSERT INTO 组织机构信息表 (本ID, 父ID, TreeCode, 机构名称) "
                                    "SELECT r.i + 1, 0, '0>' || (r.i + 1), '单位' || r.i FROM r")) &&
           c.execute(bench::numbers_cte(kMeetings) +
                     QStringLiteral("INSERT INTO 组织生活会记录表 (会议编号, 会议类别, 开展支部, 会议日期, 会议地点, 会议主题, 会议主持, 参会人员) "
                                    "SELECT 'H' || (100000000 + r.i), CASE r.i % 3 WHEN 0 THEN '支部大会' WHEN 1 THEN '支委会议' ELSE '党小组会' END, "
                                    "'单位' || (r.i % %1), %2, '第' || (r.i % 17) || '会议室', "
                                    "CASE WHEN r.i % 2 = 1 THEN '学习第' ELSE '讨论第' END || r.i || '次', '主持人' || (r.i % 50), "
                                    "'张三、李四、王五等' || (r.i % 30) || '人' FROM r")
                         .arg(kUnits).arg(day)) &&
           c.execute(bench::numbers_cte(kEducation) +
                     QStringLiteral("INSERT INTO 教育活动记录表 (活动编号, 教育类别, 开展支部, 开始时间, 截止时间, 活动地点, 教育主题, 授课人) "
                                    "SELECT 'J' || (100000000 + r.i), CASE WHEN r.i % 2 = 1 THEN '党课' ELSE '专题教育' END, "
                                    "'单位' || (r.i % %1), %2, %2, '党校', '党课第' || r.i || '讲', '讲师' || (r.i % 20) FROM r")
                         .arg(kUnits).arg(day)) &&
           tx.commit() && c.execute(QStringLiteral("ANALYZE"));
}

// The best statements for the window's rows: the tab's kind listed in its order, and the kind
// over two years with a keyword.
QString whole_tab_sql() {
    return QStringLiteral("SELECT 会议ID, 会议编号, 会议日期, 会议地点, 会议主题, 会议主持, 参会人员 FROM 组织生活会记录表 "
                          "WHERE 会议类别 = '支部大会' ORDER BY 会议ID");
}
// PostgreSQL needs ILIKE to ignore letter case, which SQLite's LIKE does for ASCII by default. The
// upper bound ends at 23:59:59 so that meetings on the last day count. Of the stored rows those
// with i % 6 = 3 have both the kind and the keyword, before the dates narrow them.
QString query_sql(bool pg) {
    return QStringLiteral("SELECT 会议ID, 会议编号, 会议日期, 会议地点, 会议主题, 会议主持, 参会人员 FROM 组织生活会记录表 "
                          "WHERE 会议类别 = '支部大会' AND 会议日期 >= '2015-01-01 00:00:00' AND 会议日期 <= '2016-12-31 23:59:59' "
                          "AND 会议主题 %1 '%学习%' ORDER BY 会议主题 DESC, 会议ID DESC")
        .arg(pg ? QStringLiteral("ILIKE") : QStringLiteral("LIKE"));
}

// Every cell of the statement's rows as a text; the rows read, -1 when it failed.
int read_raw(const test::DirectHandles& h, const QString& sql) {
    const QByteArray text = sql.toUtf8();
    // Adding up the text lengths gives the decoded strings a use, so each cell's conversion to a
    // QString is part of the measured work. The sum starts at 0 and only grows, so the check at
    // the end still returns the row count.
    qint64 sink = 0;
    int rows = 0;
    if (h.pg) {
        // PQexec returns after the whole result has arrived in client memory. The result is owned
        // here and needs PQclear on the failure path too.
        PGresult* r = PQexec(h.pg, text.constData());
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            std::printf("  direct statement failed: %s\n", PQerrorMessage(h.pg));
            PQclear(r);
            return -1;
        }
        rows = PQntuples(r);
        for (int i = 0; i < rows; ++i)
            for (int col = 0; col < PQnfields(r); ++col) sink += QString::fromUtf8(PQgetvalue(r, i, col), PQgetlength(r, i, col)).size();
        PQclear(r);
        return sink >= 0 ? rows : -1;
    }
    sqlite3_stmt* st = nullptr;
    // A failed prepare leaves st null, so there is nothing to finalize on that return.
    if (sqlite3_prepare_v2(h.lite, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
        std::printf("  direct statement failed: %s\n", sqlite3_errmsg(h.lite));
        return -1;
    }
    const int n = sqlite3_column_count(st);
    // SQLite computes the rows as they are stepped, so the query's own work is spent inside this
    // loop and not in the prepare. A NULL cell has length 0 and adds nothing to the sum.
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int col = 0; col < n; ++col)
            sink += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)), sqlite3_column_bytes(st, col)).size();
    }
    sqlite3_finalize(st);
    return sink >= 0 ? rows : -1;
}

// Finds a descendant by type and object name, and gives null when either does not match. The
// callers use the pointer at once, so a widget renamed in the window has to be renamed here as
// well.
template <class T>
T* child(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromUtf8(name));
}

void run(const QString& backend) {
    test::TestDatabase db(backend);
    if (!db.ok()) {
        std::printf("bench orglife (%s): no database: %s\n", qPrintable(backend), qPrintable(db.error()));
        return;
    }
    Connection& conn = db.conn();
    if (!fill(conn)) {
        std::printf("bench orglife (%s): the activities could not be stored: %s\n", qPrintable(backend),
                    qPrintable(conn.last_error()));
        return;
    }
    const bool pg = conn.kind() == DbKind::Postgres;
    const test::DirectHandles direct(db);
    // libpq hands values over as text, and the form of a date in that text follows the session's
    // DateStyle. The result of SET is freed at once because PQexec allocates one for it too.
    if (pg) PQclear(PQexec(direct.pg, "SET DateStyle TO ISO, YMD"));

    // In place before the window is built, so that what the window says is collected in
    // quiet.messages and printed at the end.
    ui::TestHarness quiet;
    app().shared_connection = &conn;
    // Set on each run, because the backend changes between runs while app() stays the same.
    app().db.is_sql_server = pg;
    {
        // The window lives in its own block so that it is gone before the shared connection is
        // cleared and before db is destroyed.
        OrgLifeWindow w;
        w.show();
        bench::settle(&w);
        auto* count = child<QLabel>(&w, "透明标签_底部记录数显示");
        // Takes the text after the first full-width colon: 记录数：13334 would give 13334. Text that
        // is not a plain number gives 0.
        auto shown = [&] { return count->text().section(QStringLiteral("："), 1).toInt(); };
        auto click = [&](const char* button) {
            child<QPushButton>(&w, button)->click();
            bench::settle(&w);
        };
        const QString suffix = QStringLiteral(" (%1)").arg(backend);

        // The tab listed whole, in the order it opens with.
        const auto whole = [&] { click("按钮_清除查询状态"); };
        // One pass before the measurement fills the count label. The two counts printed next
        // should agree, otherwise the two sides are not doing the same work; a difference is shown
        // but does not stop the run.
        whole();
        std::printf("  orglife%s: the whole tab shows %d meetings, the direct statement %d\n", qPrintable(suffix), shown(),
                    read_raw(direct, whole_tab_sql()));
        bench::compare(QStringLiteral("orglife_list") + suffix, kTarget, whole, [&] { read_raw(direct, whole_tab_sql()); });
        bench::print_gap(QStringLiteral("orglife_list") + suffix, bench::longest_event_loop_gap(whole));

        // Two years and a keyword in the theme over every unit, the last theme first.
        child<QComboBox>(&w, "组合框_排序字段")->setCurrentText(QStringLiteral("会议主题"));
        // These settings have to say the same as query_sql: 倒序 stands for DESC, and the keyword
        // and dates for its conditions. They are made once, so each repeat of query only clicks
        // the button.
        child<QComboBox>(&w, "组合框_排序方式")->setCurrentText(QStringLiteral("倒序"));
        child<QComboBox>(&w, "组合框_日期类型")->setCurrentText(QStringLiteral("会议日期"));
        child<QComboBox>(&w, "组合框_查询字段")->setCurrentText(QStringLiteral("会议主题"));
        child<QLineEdit>(&w, "编辑框_关键词")->setText(QStringLiteral("学习"));
        child<forms::DateBoxPair>(&w, "日期对_起始日期")->set_date(QDate(2015, 1, 1));
        child<forms::DateBoxPair>(&w, "日期对_终止日期")->set_date(QDate(2016, 12, 31));
        const auto query = [&] { click("按钮_时段和关键词组合查询"); };
        query();
        std::printf("  orglife%s: the query shows %d meetings, the direct statement %d\n", qPrintable(suffix), shown(),
                    read_raw(direct, query_sql(pg)));
        bench::compare(QStringLiteral("orglife_query") + suffix, kTarget, query, [&] { read_raw(direct, query_sql(pg)); });
        bench::print_gap(QStringLiteral("orglife_query") + suffix, bench::longest_event_loop_gap(query));
    }
    if (!quiet.messages.isEmpty()) std::printf("  the window said: %s\n", qPrintable(quiet.message_texts().join(u'|')));
    app().shared_connection = nullptr;
}

}  // namespace

// The platform variable is read when QApplication is constructed, so it has to be set first. A
// backend that cannot run prints its reason and the next one follows; the exit code stays 0.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const QString& backend : test::backends()) run(backend);
    return 0;
}
