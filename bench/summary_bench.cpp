// The six summary windows on 100,000 members with 5 rows each in every book: a query of the
// shown window (清除查询模式, and the appraisal's keyword-and-dates query) until it has drawn its
// grid, against the best statement for the same rows (the book grouped once and joined, not a
// correlated count per member) read cell by cell through the engine's C API; and the longest
// freeze of the window during the query.
#include "bench/BenchKit.h"
#include "bench/SetFixtures.h"
#include "books1/AppraisalSummaryWindow.h"
#include "books1/RewardPenaltySummaryWindow.h"
#include "books2/AidSummaryWindow.h"
#include "books2/AttendanceSummaryWindow.h"
#include "books2/CondolenceVisitSummaryWindow.h"
#include "books2/DisciplineSummaryWindow.h"
#include "core/AppState.h"
#include "forms/RefillCombo.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Grid.h"
#include "recordbook/SummaryWindow.h"
#include "tests/support/DirectHandles.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <libpq-fe.h>
// This has to come before the include, because sqlite3.h looks at the macro when it decides what
// to declare.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>

using namespace md;

namespace {

// Five rows for each of 100,000 members make 500,000 rows in every book.
constexpr int kMembers = 100000;
constexpr int kRowsEach = 5;
constexpr double kTarget = 2.0;

// Every member and every book's rows, each table in one set-based statement.
bool fill(Connection& c) {
    const bool pg = c.kind() == DbKind::Postgres;
    const auto rows = [](int n) { return bench::numbers_cte(n); };
    // The 28 days run from 2026-01-05 to 2026-02-01, so rows with i % 28 = 27 fall outside January
    // and the appraisal's date query has something to leave out.
    const QString day = pg ? QStringLiteral("(TIMESTAMP '2026-01-05 00:00:00' + (r.i % 28) * INTERVAL '1 day')")
                           : QStringLiteral("datetime('2026-01-05', '+' || (r.i % 28) || ' days')");
    const QString birth = pg ? QStringLiteral("TIMESTAMP '1980-06-01 00:00:00'") : QStringLiteral("'1980-06-01 00:00:00'");
    // Integer division gives five neighbouring rows to one member: i = 0 to 4 belong to M0, and i
    // = 499999 to M99999. Their days differ, because five neighbouring values of i never share a
    // remainder by 28.
    const QString member = QStringLiteral("'M' || (r.i / %1)").arg(kRowsEach);
    const QString all = rows(kMembers * kRowsEach);
    // The members come first, then their books. Every tenth member is named 张, 10,000 in all,
    // which is what the keyword query looks for. Keep the space in "r.i % 10": without it, arg()
    // would take the sign and digits for a place marker.
    const QStringList statements{
        rows(kMembers) + QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名, 性别, 出生日期, 当前身份, 在册状态, 民族, 工作单位) "
                                        "SELECT 'M' || r.i, CASE WHEN r.i % 10 = 0 THEN '张' ELSE '李' END || r.i, '男', %1, '正式党员', '在册', "
                                        "'汉族', '一厂' FROM r").arg(birth),
        all + QStringLiteral("INSERT INTO 党员奖惩记录表 (记录编号, 党员编号, 时间, 类型, 原因) SELECT 'JC' || r.i, %1, %2, "
                             "CASE WHEN r.i % 3 = 0 THEN '惩罚' ELSE '奖励' END, '原因' FROM r").arg(member, day),
        all + QStringLiteral("INSERT INTO 党员考评记录表 (记录编号, 党员编号, 考评执行日期, 考评项目, 考评得分) SELECT 'KP' || r.i, %1, %2, "
                             "CASE r.i % 5 WHEN 0 THEN '德' WHEN 1 THEN '能' WHEN 2 THEN '勤' WHEN 3 THEN '绩' ELSE '廉' END, 80 FROM r")
                  .arg(member, day),
        all + QStringLiteral("INSERT INTO 违纪记录表 (记录编号, 党员编号, 违纪时间, 违纪内容) SELECT 'WJ' || r.i, %1, %2, '内容' FROM r").arg(member, day),
        all + QStringLiteral("INSERT INTO 帮扶记录表 (记录编号, 党员编号, 起始时间, 帮扶内容) SELECT 'BF' || r.i, %1, %2, '内容' FROM r").arg(member, day),
        all + QStringLiteral("INSERT INTO 党员慰问记录表 (记录编号, 党员编号, 慰问日期, 慰问原因, 执行慰问人, 慰问礼品, 备注) "
                             "SELECT 'WW' || r.i, %1, %2, '生病', '王五', '水果', '' FROM r").arg(member, day),
        all + QStringLiteral("INSERT INTO 考勤记录表 (记录编号, 党员编号, 考勤时间, 考勤类型, 次数) SELECT 'KQ' || r.i, %1, %2, "
                             "CASE r.i % 6 WHEN 0 THEN '缺旷' WHEN 1 THEN '早退' WHEN 2 THEN '迟到' WHEN 3 THEN '事假' WHEN 4 THEN '病假' ELSE '公假' END, "
                             "1 + r.i % 3 FROM r").arg(member, day),
    };
    // Stops at the first statement that fails, so that the connection's last error, which run
    // prints, belongs to it.
    for (const QString& s : statements)
        if (!c.execute(s)) return false;
    // ANALYZE gives PostgreSQL's planner figures for the tables just filled; SQLite goes without
    // it here.
    return !pg || c.execute(QStringLiteral("ANALYZE"));
}

// The best statements for each window's rows, in each engine's own words.
struct Direct {
    // Picks the SQL dialect for the methods below, so it has to match the engine that the text is
    // sent to.
    bool pg;
    // SQLite has no age function, so the years are subtracted and one more is taken off while this
    // year's birthday is still ahead, as the comparison yields 1 or 0. For a birth on 1980-06-01
    // read on 2026-03-10 that is 46 - 1 = 45.
    QString age() const {
        return pg ? QStringLiteral("date_part('year', age(current_date, A.出生日期))::integer")
                  : QStringLiteral("(CAST(strftime('%Y', 'now') AS INTEGER) - CAST(strftime('%Y', A.出生日期) AS INTEGER) - "
                                   "(strftime('%m-%d', 'now') < strftime('%m-%d', A.出生日期)))");
    }
    // PostgreSQL formats the timestamp, while SQLite cuts the first ten characters of the stored
    // text: 2026-01-05 00:00:00 becomes 2026-01-05.
    QString day(const QString& column) const {
        return pg ? QStringLiteral("to_char(%1, 'YYYY-MM-DD')").arg(column) : QStringLiteral("substr(%1, 1, 10)").arg(column);
    }
    // The member columns of the count summaries beside the book's figures, grouped once.
    QString counts(const QString& book, const QString& figures) const {
        // The book is grouped in one pass and then joined by member number. The inner join leaves
        // out members without a row in the book; in the filled data each member has five. C.* also
        // brings the join key n, so that number is read twice per row.
        return QStringLiteral("SELECT A.党员编号, A.姓名, A.性别, A.出生日期, %1, A.民族, A.工作单位, A.当前身份, C.* FROM 党员信息表 A "
                              "JOIN (SELECT 党员编号 AS n, %2 FROM %3 GROUP BY 党员编号) C ON C.n = A.党员编号 "
                              "WHERE A.在册状态 = '在册' ORDER BY A.党员ID")
            .arg(age(), figures, book);
    }
    QString attendance() const {
        // One sum per kind turns the kinds into columns. Without an ELSE a kind that the member
        // lacks gives NULL, not 0: M0 has rows i = 0 to 4, which give 1, 2, 3, 1 and 2 for the
        // first five kinds and NULL for 公假.
        QStringList sums;
        for (const char* t : {"缺旷", "早退", "迟到", "事假", "病假", "公假"})
            sums << QStringLiteral("SUM(CASE WHEN 考勤类型 = '%1' THEN 次数 END)").arg(QString::fromUtf8(t));
        return QStringLiteral("SELECT A.党员编号, A.姓名, A.性别, A.工作单位, A.当前身份, C.* FROM 党员信息表 A "
                              "JOIN (SELECT 党员编号 AS n, %1 FROM 考勤记录表 GROUP BY 党员编号) C ON C.n = A.党员编号 "
                              "WHERE A.在册状态 = '在册' ORDER BY A.党员ID")
            .arg(sums.join(u','));
    }
    QString visits() const {
        // One line per visit and no grouping, so all 500,000 rows are returned. The record number
        // is text, so WW10 sorts before WW2.
        return QStringLiteral("SELECT A.党员编号, B.姓名, B.性别, B.工作单位, B.当前身份, %1, A.慰问原因, A.执行慰问人, A.慰问礼品, A.备注 "
                              "FROM 党员慰问记录表 A JOIN 党员信息表 B ON B.党员编号 = A.党员编号 ORDER BY A.记录编号")
            .arg(day(QStringLiteral("A.慰问日期")));
    }
    QString appraisal(const QString& where) const {
        // Groups by member and date and turns the five items into columns. The total column is
        // added only when where is empty. A condition has to begin with a space, because it
        // follows the join directly, and it filters the rows before they are grouped.
        QStringList sums;
        for (const char* t : {"勤", "廉", "德", "绩", "能"})
            sums << QStringLiteral("SUM(CASE WHEN A.考评项目 = '%1' THEN A.考评得分 END)").arg(QString::fromUtf8(t));
        return QStringLiteral("SELECT A.党员编号, B.姓名, B.当前身份, A.考评执行日期%1, %2 FROM 党员考评记录表 A JOIN 党员信息表 B ON B.党员编号 = A.党员编号%3 "
                              "GROUP BY A.党员编号, B.姓名, B.当前身份, A.考评执行日期 ORDER BY A.党员编号, A.考评执行日期")
            .arg(where.isEmpty() ? QStringLiteral(", SUM(A.考评得分)") : QString(), sums.join(u','), where);
    }
};

// Returns the number of characters read, or -1 when the statement cannot be prepared. Every cell
// is decoded to a QString, so that this side also pays for the conversion to text.
qint64 sqlite_read(sqlite3* db, const QString& sql) {
    qint64 sink = 0;
    sqlite3_stmt* st = nullptr;
    // The temporary byte array lives until the end of this full expression, which covers the call;
    // -1 tells SQLite to read up to the terminating zero.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::printf("  direct statement failed: %s\n", sqlite3_errmsg(db));
        return -1;
    }
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < n; ++c)
            sink += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)).size();
    sqlite3_finalize(st);
    return sink;
}

qint64 pg_read(PGconn* c, const QString& sql) {
    qint64 sink = 0;
    // The whole result is in client memory before the first cell is read, unlike the row-by-row
    // steps of sqlite_read.
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    // A failed statement is reported but needs no separate return: its result has no rows, so the
    // loops are skipped, 0 is returned and the result is still cleared.
    if (PQresultStatus(r) != PGRES_TUPLES_OK) std::printf("  direct statement failed: %s\n", PQerrorMessage(c));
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
    // Set before any window is opened, together with the flag for the engine, which changes from
    // one backend to the next.
    app().shared_connection = &conn;
    app().db.is_sql_server = conn.kind() == DbKind::Postgres;
    if (!fill(conn)) {
        std::printf("%s: fill failed: %s\n", qPrintable(backend), qPrintable(conn.last_error()));
        return;
    }
    const test::DirectHandles handles(db);
    const bool pg = conn.kind() == DbKind::Postgres;
    const Direct d{pg};
    qint64 sink = 0;
    // Sends the text to the handle of the engine in use; d was built from the same pg value, so
    // dialect and handle agree.
    auto direct = [&](const QString& sql) { sink += pg ? pg_read(handles.pg, sql) : sqlite_read(handles.lite, sql); };
    const QString suffix = pg ? QStringLiteral("_postgres") : QString();
    ui::TestHarness quiet;

    // open builds a window only when its case is reached, while direct_sql is put together once
    // with the list, so building the text is not part of the measured time.
    struct Case {
        const char* name;
        std::function<SummaryWindow*()> open;
        QString direct_sql;
    };
    const QList<Case> cases{
        {"summary_rewards", [] { return new RewardPenaltySummaryWindow; },
         d.counts(QStringLiteral("党员奖惩记录表"), QStringLiteral("SUM(CASE WHEN 类型 = '奖励' THEN 1 ELSE 0 END), SUM(CASE WHEN 类型 = '惩罚' THEN 1 ELSE 0 END)"))},
        {"summary_discipline", [] { return new DisciplineSummaryWindow; }, d.counts(QStringLiteral("违纪记录表"), QStringLiteral("COUNT(*)"))},
        {"summary_aid", [] { return new AidSummaryWindow; }, d.counts(QStringLiteral("帮扶记录表"), QStringLiteral("COUNT(*)"))},
        {"summary_attendance", [] { return new AttendanceSummaryWindow; }, d.attendance()},
        {"summary_condolence", [] { return new CondolenceVisitSummaryWindow; }, d.visits()},
        {"summary_appraisal", [] { return new AppraisalSummaryWindow; }, d.appraisal(QString())},
    };
    for (const Case& k : cases) {
        // The window is owned by this pass of the loop and destroyed at its end, also when
        // continue leaves early, so one summary window exists at a time.
        std::unique_ptr<SummaryWindow> w(k.open());
        w->show();
        bench::settle(w.get());
        auto* clear = w->findChild<QPushButton*>(QStringLiteral("按钮_清除查询"));
        // The button is looked up once outside, so a repeat measures only the click and the wait
        // until the window has settled.
        auto query = [&] {
            clear->click();
            bench::settle(w.get());
        };
        const QString name = QString::fromUtf8(k.name) + suffix;
        bench::compare(name, kTarget, query, [&] { direct(k.direct_sql); });
        // The freeze is measured in a further run of the same query, apart from the comparison.
        bench::print_gap(name, bench::longest_event_loop_gap(query));
        std::printf("  %s: %d grid rows\n", k.name, w->grid().rows());

        if (QString::fromUtf8(k.name) != QStringLiteral("summary_appraisal")) continue;
        // Keyword and dates: the members named 张 with an appraisal in January.
        w->findChild<QLineEdit*>(QStringLiteral("编辑框_关键词"))->setText(QStringLiteral("张"));
        // The fields are filled once, before the timed clicks, and have to say the same as the
        // where text below.
        w->findChild<QLineEdit*>(QStringLiteral("编辑框_起始日期"))->setText(QStringLiteral("2026年1月1日"));
        w->findChild<QLineEdit*>(QStringLiteral("编辑框_终止日期"))->setText(QStringLiteral("2026年1月31日"));
        w->findChild<forms::RefillCombo*>(QStringLiteral("组合框_日期类别"))->set_shown_text(QStringLiteral("考评执行日期"));
        auto* both = w->findChild<QPushButton*>(QStringLiteral("按钮_时段和关键词组合查询"));
        auto narrowed = [&] {
            both->click();
            bench::settle(w.get());
        };
        // The bounds cover January from its first to its last second. For M50, a 张 with rows i =
        // 250 to 254, the dates are 01-31, 02-01, 01-05, 01-06 and 01-07, so four of the five rows
        // remain.
        const QString where = QStringLiteral(" WHERE B.姓名 LIKE '%张%' AND A.考评执行日期 >= '2026-01-01 00:00:00' AND A.考评执行日期 <= '2026-01-31 23:59:59'");
        const QString mode3 = QStringLiteral("summary_appraisal_mode3") + suffix;
        bench::compare(mode3, kTarget, narrowed, [&] { direct(d.appraisal(where)); });
        bench::print_gap(mode3, bench::longest_event_loop_gap(narrowed));
        std::printf("  summary_appraisal_mode3: %d grid rows\n", w->grid().rows());
    }
    // Anything the windows reported during the run is printed here, since a message could mean
    // that a query did not do its full work.
    if (!quiet.messages.isEmpty()) std::printf("  messages: %s\n", qPrintable(quiet.message_texts().join(u'|')));
    // The last window is gone by now, and db is destroyed on return, so the shared pointer is
    // cleared before its connection ends.
    app().shared_connection = nullptr;
}

}  // namespace

// The offscreen platform has to be chosen before QApplication is constructed; the windows are then
// shown without a display. The backends run one after the other, each with its own database.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    for (const QString& b : test::backends()) run(b);
    return 0;
}
