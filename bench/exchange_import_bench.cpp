// The Excel imports of 10,000 member rows of 20 columns (the check pass, the numbering and the
// one transaction) beside a direct run on the same workbook: the workbook opened, every cell
// read, and the rows inserted with the engine's own prepared statement in one transaction (on the
// server many rows to a statement).
#include "bench/BenchKit.h"
#include "exchange/ImportEngine.h"
#include "exchange/SheetRange.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/XlsxWriter.h"
#include "tests/support/TestSupport.h"
#include "tests/support/DirectHandles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace md;
using namespace md::exchange;

namespace {

// Builds one workbook on disk and times two import paths of the program against a hand-written
// loader that reads the same file. Each side opens the workbook afresh inside its timed run, so
// parsing counts on both. The program's paths go through a check that fills an ImportPlan and then
// a write of that plan, while the direct path turns cells into UTF-8 texts and binds them in
// column order. The column list is shared by the sheet, both import setups and the raw INSERT, so
// its order ties them together.
constexpr int kRows = 10000;
constexpr double kTarget = 1.5;
const QString kMembers = QStringLiteral("党员信息表");

// Positions matter: is_date_column picks by index, and the first entry also fills the key's place
// in the new-rows import.
const QStringList kColumns = {
    QStringLiteral("姓名"), QStringLiteral("身份证号"), QStringLiteral("性别"), QStringLiteral("出生日期"),
    QStringLiteral("民族"), QStringLiteral("籍贯"), QStringLiteral("现居住地"), QStringLiteral("联系电话"),
    QStringLiteral("备用电话"), QStringLiteral("QQ号码"), QStringLiteral("电子邮箱"), QStringLiteral("最后学历"),
    QStringLiteral("最后学位"), QStringLiteral("毕业学校"), QStringLiteral("教育类别"), QStringLiteral("工作单位"),
    QStringLiteral("工作岗位"), QStringLiteral("行政职务"), QStringLiteral("技术职称"), QStringLiteral("入党时间")};

// Zero-based places of 出生日期 (3) and 入党时间 (19) in kColumns; reordering that list means changing
// these too.
bool is_date_column(int c) { return c == 3 || c == 19; }

// The writer counts rows and columns from 0, the readers below from 1: the headings written at row
// 0 are read as row 1, and the data run from row 2 to kRows + 1.
bool write_sheet(const QString& path) {
    excel::XlsxWriter w;
    if (!w.open(path) || !w.add_sheet(QStringLiteral("Sheet1")))
        return false;
    for (int c = 0; c < kColumns.size(); ++c)
        w.write_text(0, c, kColumns[c]);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c < kColumns.size(); ++c) {
            // Dates wrap after 20,000 days, so none falls after 2004: row 1 gets 1950-01-11 in
            // column 3 and 1950-01-27 in column 19. Texts carry the row number, as in 姓名值1, and so
            // differ from row to row.
            if (is_date_column(c))
                w.write_date(r, c, QDateTime(QDate(1950, 1, 1).addDays((r * 7 + c) % 20000), QTime(0, 0)));
            else
                w.write_text(r, c, QStringLiteral("%1值%2").arg(kColumns[c]).arg(r));
        }
    return w.close();
}

void ours_cell_import(Connection& c, const QString& path) {
    excel::Workbook book;
    if (!book.open(path))
        return;
    CellImportSpec setup;
    setup.table = kMembers;
    // The same list on both sides sends each heading's column to the table column of the same
    // name.
    setup.source_texts = kColumns;
    setup.receiving_columns = kColumns;
    ImportPlan plan;
    QString message;
    // The plan is written only once the check has accepted it. The function returns nothing, so
    // the printed message is the sign that a timing covers a refused import.
    if (!check_cell_import(c, book.sheet(0), setup, plan, message)) {
        std::printf("cell import refused: %s\n", qPrintable(message));
        return;
    }
    if (!write_import_plan(c, plan).ok)
        std::printf("cell import failed\n");
}

void ours_new_rows_import(Connection& c, const QString& path) {
    excel::Workbook book;
    if (!book.open(path))
        return;
    // Takes in the heading row as well, hence kRows + 1 as the last row.
    SheetRange range = read_sheet_range(book.sheet(0), 1, 1, int(kColumns.size()), kRows + 1);
    range.sort_rows(0);
    NewRowsSpec setup;
    setup.table = kMembers;
    setup.key_field = QStringLiteral("党员编号");
    // Source and target lists run in parallel with 21 entries each: 姓名 stands opposite the key
    // 党员编号, then again opposite itself.
    setup.source_columns = QStringList{kColumns[0]} + kColumns;
    setup.target_columns = QStringList{setup.key_field} + kColumns;
    ImportPlan plan;
    QString message;
    if (!check_new_rows_import(c, range, setup, plan, message)) {
        std::printf("new-rows import refused: %s\n", qPrintable(message));
        return;
    }
    if (!write_import_plan(c, plan).ok)
        std::printf("new-rows import failed\n");
}

// Every cell read as the direct caller would: texts as UTF-8, dates as ISO text.
QList<QList<QByteArray>> read_all(const QString& path) {
    QList<QList<QByteArray>> rows;
    excel::Workbook book;
    if (!book.open(path))
        return rows;
    const excel::Sheet sheet = book.sheet(0);
    const int last = sheet.used_range().last_row;
    rows.reserve(last);
    for (int r = 2; r <= last; ++r) {
        QList<QByteArray> row;
        // The direct side makes its own key from the sheet row, R2 for the first data row, and
        // puts it first because insert_sql lists 党员编号 first.
        row << QStringLiteral("R%1").arg(r).toUtf8();
        for (int c = 1; c <= kColumns.size(); ++c) {
            const QVariant v = sheet.value(r, c);
            // A date is formatted by hand, as QVariant's own text for it would put a T between day
            // and time.
            row << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8()
                                                       : v.toString().toUtf8());
        }
        rows << row;
    }
    return rows;
}

// An INSERT of `rows` rows.
QString insert_sql(DbKind kind, bool numbered, int rows = 1) {
    QStringList cols, values;
    cols << db::quote_identifier(QStringLiteral("党员编号"), kind);
    for (const QString& c : kColumns)
        cols << db::quote_identifier(c, kind);
    for (int r = 0; r < rows; ++r) {
        QStringList marks;
        // Numbered marks run on through the rows: with 21 columns the second row starts at $22.
        // The plain form uses ? for each value.
        for (int i = 1; i <= cols.size(); ++i)
            marks << (numbered ? QStringLiteral("$%1").arg(r * cols.size() + i) : QStringLiteral("?"));
        values << QLatin1Char('(') + marks.join(u',') + QLatin1Char(')');
    }
    // One arg call with three texts fills the places in a single pass, so a percent sign inside an
    // inserted text is not taken for a place.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(db::quote_identifier(kMembers, kind), cols.join(u','), values.join(u','));
}

void sqlite_direct(sqlite3* raw, const QString& path) {
    const auto rows = read_all(path);
    sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, insert_sql(DbKind::Sqlite, false).toUtf8().constData(), -1, &st, nullptr);
    for (const auto& row : rows) {
        // SQLite numbers its parameters from 1. SQLITE_TRANSIENT makes it copy the bytes.
        for (int i = 0; i < row.size(); ++i)
            sqlite3_bind_text(st, i + 1, row[i].constData(), int(row[i].size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        // A stepped statement must be reset before its parameters can be bound again for the next
        // row.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
}

// The server is sent many rows per statement (one prepared statement of kBatch rows, and one for
// the rest), as a round trip per row costs more than the row.
void pg_direct(PGconn* raw, const QString& path) {
    // 200 rows of 21 values make 4,200 parameters; the protocol allows 65,535 in one statement, so
    // about 3,120 rows is the ceiling at this width.
    constexpr int kBatch = 200;
    const auto rows = read_all(path);
    const int n = int(rows.size()), width = int(kColumns.size()) + 1, rest = n % kBatch;
    PQclear(PQexec(raw, "BEGIN"));
    PQclear(PQprepare(raw, "ins", insert_sql(DbKind::Postgres, true, kBatch).toUtf8().constData(), 0, nullptr));
    // With 10,000 rows nothing is left over and this statement is not prepared; 10,050 rows would
    // leave a last batch of 50.
    if (rest)
        PQclear(PQprepare(raw, "ins_rest", insert_sql(DbKind::Postgres, true, rest).toUtf8().constData(), 0, nullptr));
    // Holds bare pointers into rows, which must stay unchanged until the batch is sent. Null
    // lengths and formats mean zero-terminated text parameters, which constData provides.
    std::vector<const char*> values;
    for (int first = 0; first < n; first += kBatch) {
        const int count = std::min(kBatch, n - first);
        values.clear();
        for (int r = first; r < first + count; ++r)
            for (const QByteArray& v : rows[r])
                values.push_back(v.constData());
        PQclear(PQexecPrepared(raw, count == kBatch ? "ins" : "ins_rest", count * width, values.data(), nullptr, nullptr, 0));
    }
    PQclear(PQexec(raw, "COMMIT"));
    // Prepared names last as long as the session, and the handle serves several runs: without this
    // the next PQprepare of the same name would fail.
    PQclear(PQexec(raw, "DEALLOCATE ins"));
    if (rest)
        PQclear(PQexec(raw, "DEALLOCATE ins_rest"));
}

void run(const QString& backend, const QString& path) {
    test::TestDatabase db(backend);
    if (!db.ok()) {
        std::printf("%s: %s\n", qPrintable(backend), qPrintable(db.error()));
        return;
    }
    Connection& c = db.conn();
    // Each run starts with the same empty table: on the server without the dead rows of the runs
    // before, which would slow whichever side comes later.
    auto clear = [&] {
        (void)c.execute(QStringLiteral("DELETE FROM 党员信息表"));
        // VACUUM cannot run inside a transaction block, so clear must be called with none open on
        // this connection.
        if (c.kind() == DbKind::Postgres)
            (void)c.execute(QStringLiteral("VACUUM 党员信息表"));
    };
    // One type for two different lambdas, chosen by which raw handle is set. Both imports below
    // are measured against this same direct run.
    std::function<void()> direct;
    const test::DirectHandles handles(db);
    if (handles.lite)
        direct = [&] { sqlite_direct(handles.lite, path); };
    else
        direct = [&] { pg_direct(handles.pg, path); };
    bench::compare(QStringLiteral("cell_import_") + backend, kTarget, [&] { ours_cell_import(c, path); }, direct, 3, clear);
    bench::compare(QStringLiteral("new_rows_import_") + backend, kTarget, [&] { ours_new_rows_import(c, path); }, direct, 3, clear);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Deletes the folder and the workbook when main ends, so it must outlive the runs on every
    // backend.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("members.xlsx"));
    if (!write_sheet(path)) {
        std::printf("the workbook could not be written\n");
        return 0;
    }
    for (const QString& backend : test::backends())
        run(backend, path);
    return 0;
}
