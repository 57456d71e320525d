// A batch save of 1,000 ticked members through AppraisalBatchWindow into an appraisal table of
// 500,000 rows (100,000 members, one row a year for the five years before this one: the batch is
// the new year's first round), against the backend's C API
// inserting the same rows with precomputed numbers in one transaction, side by side (one prepared
// statement a row locally, 200 rows to a statement on the server).
#include "books1/AppraisalBatchWindow.h"
#include "core/AppState.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "recordbook/BookForm.h"
#include "tests/support/DirectHandles.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <libpq-fe.h>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <vector>

using namespace md;

namespace {

constexpr int kMembers = 100000;
constexpr int kYears = 5;
constexpr int kBatch = 1000;
constexpr double kTarget = 1.5;

const int kThisYear = QDate::currentDate().year();

double seconds(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

// The 500,000 rows: member i has one row in each of the five years before this one, numbered in
// its year.
bool fill(Connection& c) {
    const bool pg = c.kind() == DbKind::Postgres;
    const QString seq = pg ? QStringLiteral("CASE WHEN s.n < 10000 THEN lpad(s.n::text, 4, '0') ELSE s.n::text END")
                           : QStringLiteral("printf('%04d', s.n)");
    const QString sql = QStringLiteral(
        "WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < %1), "
        "s(i, y, n) AS (SELECT i, %2 - %3 + i / %4, i %5 %4 + 1 FROM r) "
        "INSERT INTO 党员考评记录表 (记录编号, 党员编号, 考评执行日期, 考评项目, 考评得分) "
        "SELECT 'KP' || s.y || %6, 'M' || (s.i %5 %4), %7, '德', 90 FROM s")
        .arg(kMembers * kYears - 1).arg(kThisYear).arg(kYears).arg(kMembers)
        .arg(QStringLiteral("%"), seq, pg ? QStringLiteral("TIMESTAMP '2020-01-01 00:00:00'") : QStringLiteral("'2020-01-01 00:00:00'"));
    return c.execute(sql);
}

QStringList members() {
    QStringList out;
    for (int i = 0; i < kBatch; ++i) out << QStringLiteral("M%1").arg(i * 97);
    return out;
}

// The numbers the batch takes: the first of this year.
QStringList numbers() {
    QStringList out;
    for (int i = 0; i < kBatch; ++i) out << QStringLiteral("KP%1%2").arg(kThisYear).arg(i + 1, 4, 10, QLatin1Char('0'));
    return out;
}

// The window is made and filled outside the measured part: the save is measured.
double ours(int& failures) {
    ui::TestHarness h;
    AppraisalBatchWindow w(members());
    w.findChild<QLineEdit*>(QStringLiteral("编辑框_考评起始日期"))->setText(QStringLiteral("2026年1月1日"));
    w.findChild<QLineEdit*>(QStringLiteral("编辑框_考评截止日期"))->setText(QStringLiteral("2026年12月31日"));
    w.findChild<QLineEdit*>(QStringLiteral("编辑框_考评项目"))->setText(QStringLiteral("德"));
    w.findChild<QLineEdit*>(QStringLiteral("编辑框_考评得分"))->setText(QStringLiteral("95"));
    const double t = seconds([&] { w.findChild<QPushButton*>(QStringLiteral("按钮_保存"))->click(); });
    if (w.stored_numbers() != numbers()) {
        if (!failures++)
            std::printf("  stored %s..., messages %s\n", qPrintable(w.stored_numbers().mid(0, 2).join(',')),
                        qPrintable(h.message_texts().join('|')));
    }
    return t;
}

const char* kInsert = "INSERT INTO 党员考评记录表 (记录编号, 党员编号, 考评起始日期, 考评截止日期, 考评项目, 考评结果, 考评得分, 备注, 考评执行日期) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

void sqlite_direct(sqlite3* db) {
    const QStringList m = members(), n = numbers();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr);
    for (int i = 0; i < kBatch; ++i) {
        const QByteArray no = n[i].toUtf8(), member = m[i].toUtf8(), item = QByteArrayLiteral("德");
        sqlite3_bind_text(st, 1, no.constData(), no.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, member.constData(), member.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, "2026-01-01 00:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, "2026-12-31 00:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, item.constData(), item.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 6, "", 0, SQLITE_STATIC);
        sqlite3_bind_double(st, 7, 95);
        sqlite3_bind_text(st, 8, "", 0, SQLITE_STATIC);
        sqlite3_bind_null(st, 9);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The server is sent 200 rows to one prepared statement: a round trip per row would cost more
// than the rows.
void pg_direct(PGconn* c) {
    constexpr int kRows = 200;
    static_assert(kBatch % kRows == 0);
    const QStringList m = members(), n = numbers();
    PQclear(PQexec(c, "BEGIN"));
    QByteArray sql = "INSERT INTO 党员考评记录表 (记录编号, 党员编号, 考评起始日期, 考评截止日期, 考评项目, 考评结果, 考评得分, 备注, 考评执行日期) VALUES ";
    for (int r = 0; r < kRows; ++r) {
        if (r) sql += ',';
        sql += '(';
        for (int k = 1; k <= 9; ++k) sql += (k > 1 ? ",$" : "$") + QByteArray::number(r * 9 + k);
        sql += ')';
    }
    // Prepared once per session, as the program does.
    static PGconn* prepared_on = nullptr;
    if (prepared_on != c) {
        PQclear(PQprepare(c, "batch", sql.constData(), 0, nullptr));
        prepared_on = c;
    }
    std::vector<QByteArray> keep;
    std::vector<const char*> values;
    for (int first = 0; first < kBatch; first += kRows) {
        keep.clear();
        values.clear();
        for (int i = first; i < first + kRows; ++i) {
            keep.push_back(n[i].toUtf8());
            keep.push_back(m[i].toUtf8());
        }
        for (int r = 0; r < kRows; ++r) {
            const char* row[] = {keep[size_t(2 * r)].constData(), keep[size_t(2 * r + 1)].constData(), "2026-01-01 00:00:00",
                                 "2026-12-31 00:00:00", "德", "", "95", "", nullptr};
            values.insert(values.end(), std::begin(row), std::end(row));
        }
        PQclear(PQexecPrepared(c, "batch", kRows * 9, values.data(), nullptr, nullptr, 0));
    }
    PQclear(PQexec(c, "COMMIT"));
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
    const QString tidy = QStringLiteral("DELETE FROM 党员考评记录表 WHERE 考评执行日期 IS NULL");
    if (conn.kind() == DbKind::Postgres && !conn.execute(QStringLiteral("ANALYZE")))
        std::printf("%s: ANALYZE failed\n", qPrintable(backend));
    const test::DirectHandles direct(db);
    sqlite3* lite = direct.lite;
    PGconn* pg = direct.pg;
    double best_ours = 1e9, best_direct = 1e9;
    int failures = 0;
    // The rows a run added go again before the next run, so each starts from the same table.
    auto clear = [&] {
        if (!conn.execute(tidy)) ++failures;
    };
    for (int run = 0; run < 5; ++run) {
        clear();
        best_direct = std::min(best_direct, seconds([&] { pg ? pg_direct(pg) : sqlite_direct(lite); }));
        clear();
        best_ours = std::min(best_ours, ours(failures));
    }
    clear();
    std::printf("bench book_batch: ratio %.2f (target %.1f)  [%s: ours %.3fs, direct %.3fs%s]\n", best_ours / best_direct, kTarget,
                qPrintable(backend), best_ours, best_direct, failures ? ", NUMBERS WRONG" : "");
    std::fflush(stdout);
    app().shared_connection = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    for (const QString& b : test::backends()) run(b);
    return 0;
}
