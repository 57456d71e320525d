// Export and grid fill of 10,000 rows x 30 columns, each beside the bare library doing the same
// cells: libxlsxwriter for the export, QTableWidget for the fill. And the table export of
// 党员信息表 at 100,000 members on each backend beside the engine's C API read straight into
// libxlsxwriter, cell for cell the same (texts, numbers, dates, blanks).
#include "bench/SetFixtures.h"
#include "core/ExcelExport.h"
#include "core/GridFill.h"
#include "exchange/TableExportWindow.h"
#include "platform/db/Schema.h"
#include "tests/support/DirectHandles.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Together 300,000 cells a run. The column groups are told apart by index alone (below 10, below
// 20, the rest), so the table, the inserted values and the bare loop in main must keep the same
// bounds.
constexpr int kRows = 10000;
constexpr int kCols = 30;   // 10 texts, 10 integers, 10 reals

// Builds bench_rows and stops with false at the first statement that fails. The final commit
// decides the result, so a true return means all 10,000 rows were stored.
bool make_table(md::Connection& c) {
    QStringList cols;
    for (int i = 0; i < kCols; ++i)
        cols << QStringLiteral("c%1 %2").arg(i).arg(i < 10 ? "TEXT" : i < 20 ? "INTEGER" : "REAL");
    if (!c.execute(QStringLiteral("CREATE TABLE bench_rows (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')')))
        return false;
    QStringList marks;
    for (int i = 0; i < kCols; ++i)
        marks << QStringLiteral("?");
    const QString ins = QStringLiteral("INSERT INTO bench_rows VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    // One transaction spans all the inserts, which spares a commit for each of the 10,000 rows.
    md::Transaction t(c);
    for (int r = 0; r < kRows; ++r) {
        QVariantList v;
        // The values follow the column types. Row 3 gets 党员3-0 in c0, 3 * 31 + 10 = 103 in c10 and
        // 3 * 0.25 + 20 = 20.75 in c20.
        for (int i = 0; i < kCols; ++i) {
            if (i < 10)
                v << QStringLiteral("党员%1-%2").arg(r).arg(i);
            else if (i < 20)
                v << r * 31 + i;
            else
                v << r * 0.25 + i;
        }
        if (!c.execute(ins, v))
            return false;
    }
    return t.commit();
}

// The two formats the export gives its cells (a bordered text cell and a bordered general one).
struct BareFormats {
    // The order of the two fields matters: callers unpack the struct by position as [text,
    // general].
    lxw_format* text;
    lxw_format* general;
};
// The formats belong to the workbook and are freed with it, so they have to be made anew for each
// workbook and not used after workbook_close.
BareFormats bare_formats(lxw_workbook* wb) {
    BareFormats f{workbook_add_format(wb), workbook_add_format(wb)};
    // Index 49 is the built-in text format "@", which makes a spreadsheet keep digits as typed
    // instead of turning them into a number.
    format_set_num_format_index(f.text, 49);
    format_set_border(f.text, LXW_BORDER_THIN);
    format_set_border(f.general, LXW_BORDER_THIN);
    return f;
}

// Best times of `a` and `b`, run alternately so that a busy machine slows both alike.
std::pair<double, double> best_pair(int runs, const std::function<void()>& a, const std::function<void()>& b) {
    // The huge start values give way to the first measured run. Times are kept in milliseconds:
    // 250,000,000 ns / 1e6 = 250.
    double best_a = 1e100, best_b = 1e100;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        a();
        best_a = std::min(best_a, t.nsecsElapsed() / 1e6);
        t.restart();
        b();
        best_b = std::min(best_b, t.nsecsElapsed() / 1e6);
    }
    // The pair keeps the order of the arguments, and the callers' ratios depend on it: the
    // program's own time first, the bare one second.
    return {best_a, best_b};
}

constexpr int kMembers = 100000;

bool fill_members(md::Connection& c) {
    // Decides whether ANALYZE follows the insert below; on SQLite the insert alone settles the
    // result.
    const bool pg = c.kind() == md::DbKind::Postgres;
    const QString day = md::bench::day_after(c, QStringLiteral("1960-01-01"), QStringLiteral("r.i % 15000"));
    // arg fills %1 and %2 in one pass, and %2 stands for all three dates. The SQL remainders are
    // written with a space ("% 300") so that arg doesn't take them for markers. Member 301, for
    // example, is 女, belongs to 党委第1支部 and has an income of 3000 + 301 = 3301.
    const QString sql =
        QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名, 身份证号, 性别, 出生日期, 民族, 籍贯, 现居住地, 联系电话, 最后学历, 毕业学校, "
                       "工作单位, 入党时间, 转正时间, 所属党组织, 当前身份, 在册状态, 月固定收入, 党费计算基数) %1"
                       "SELECT 'M' || r.i, '党员' || r.i, '4101' || r.i, CASE WHEN r.i % 2 = 0 THEN '男' ELSE '女' END, %2, '汉族', '河南郑州', "
                       "'郑州市金水区' || r.i || '号', '1380000' || r.i, '本科', '郑州大学', '第一工厂', %2, %2, '党委第' || (r.i % 300) || '支部', "
                       "'正式党员', '在册', 3000 + r.i % 500, 2800 FROM r")
            .arg(md::bench::numbers_cte(kMembers), day);
    return c.execute(sql) && (!pg || c.execute(QStringLiteral("ANALYZE")));
}

// How a column's cells go to the sheet, by the column's kind and name.
enum class Cell { Text, Number, Date, Logical };

// Writes one cell the way the export does: NULL a bordered blank, dates as sheet dates.
void bare_cell(lxw_worksheet* ws, int row, int col, Cell kind, const char* p, int n, lxw_format* text, lxw_format* general,
               lxw_format* date) {
    // A null pointer stands for SQL NULL and takes the general format. An empty text is a separate
    // case below and keeps the text format.
    if (!p) {
        worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col), general);
        return;
    }
    switch (kind) {
    case Cell::Text:
        if (n == 0) worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col), text);
        else worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), p, text);
        return;
    case Cell::Number: worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(col), std::strtod(p, nullptr), general); return;
    // Takes both spellings of true: "1" as SQLite gives it and "t" as PostgreSQL does.
    case Cell::Logical: worksheet_write_boolean(ws, lxw_row_t(row), lxw_col_t(col), p[0] == '1' || p[0] == 't', general); return;
    case Cell::Date: {
        // Reads `len` digits from a fixed position without checking them, so the text must be laid
        // out as 2024-03-15 08:30:00. There num(5, 2) reads "03" and gives 3.
        auto num = [p](int at, int len) {
            int v = 0;
            for (int i = 0; i < len; ++i) v = v * 10 + (p[at + i] - '0');
            return v;
        };
        // A text shorter than 19 characters has no full time part, and its time becomes midnight.
        // Anything after the whole seconds is ignored.
        lxw_datetime dt{num(0, 4), num(5, 2), num(8, 2), n >= 19 ? num(11, 2) : 0, n >= 19 ? num(14, 2) : 0, n >= 19 ? double(num(17, 2)) : 0};
        worksheet_write_datetime(ws, lxw_row_t(row), lxw_col_t(col), &dt, date);
        return;
    }
    }
}

// Fills a database of its own for the backend, settles column kinds and names outside the timing,
// then times both exports on the same statement.
void member_export_line(const QString& backend, const QString& dir) {
    md::test::TestDatabase db(backend);
    if (!db.ok() || !fill_members(db.conn())) {
        std::printf("member export (%s): setup failed: %s\n", qPrintable(backend), qPrintable(db.conn().last_error()));
        return;
    }
    const QString sql = md::exchange::table_export_sql(QStringLiteral("党员信息表"));
    md::Recordset rs(&db.conn());
    if (!rs.open(sql)) return;
    // The kinds the export gives the columns, read once from the recordset.
    std::vector<Cell> kinds;
    std::vector<std::string> names;
    for (int i = 0; i < rs.field_count(); ++i) {
        const int t = rs.field_type(i);
        const QString name = rs.field_name(i);
        // Numbers that name something rather than count it. As sheet numbers, long ones such as an
        // 18-digit 身份证号 would lose their last digits, since a double holds only about 15 to 17.
        const bool identifier = name.contains(QStringLiteral("编号")) || name.contains(QStringLiteral("身份证")) ||
                                name.contains(QStringLiteral("电话")) || name.contains(QStringLiteral("手机")) ||
                                name.contains(QStringLiteral("号码"));
        // The order of the tests matters: date and logical types are settled first, so the name
        // test can only turn a column that would otherwise be a number into text.
        kinds.push_back(t == md::AdoType::Date || t == 133 || t == 135 ? Cell::Date
                        : t == md::AdoType::Boolean                     ? Cell::Logical
                        : (t == md::AdoType::VarWChar || t == 200 || t == 202 || t == 203 || t == 129 || t == 130 || identifier) ? Cell::Text
                                                                                                                                    : Cell::Number);
        names.push_back(name.toStdString());
    }
    const md::test::DirectHandles raw(db);
    // bare_cell picks dates apart by character position, so the server must send them year first.
    // Another DateStyle would put other digits where the year is read.
    if (raw.pg) PQclear(PQexec(raw.pg, "SET DateStyle TO ISO, YMD"));
    const std::string bare_path = (dir + QStringLiteral("/members_bare.xlsx")).toStdString();
    const QString ours_path = dir + QStringLiteral("/members_ours.xlsx");
    const QByteArray text_sql = sql.toUtf8();
    // Opening the workbook, running the query, writing the cells and closing the file all fall
    // inside the timed part, as the query and the file do in `ours`.
    auto bare = [&] {
        lxw_workbook* wb = workbook_new(bare_path.c_str());
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        const auto [text, general] = bare_formats(wb);
        lxw_format* date = workbook_add_format(wb);
        // The quoted characters are literals in the number format: 2024-03-15 shows as 2024年3月15日.
        format_set_num_format(date, "yyyy\"年\"m\"月\"d\"日\"");
        format_set_border(date, LXW_BORDER_THIN);
        // The names fill row 0, so both branches below start their data at row 1.
        for (size_t i = 0; i < names.size(); ++i) worksheet_write_string(ws, 0, lxw_col_t(i), names[i].c_str(), general);
        const int cols = int(kinds.size());
        if (raw.lite) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw.lite, text_sql.constData(), -1, &st, nullptr);
            // SQLite's text pointers hold only until the next step, so each cell is written before
            // the loop moves on.
            for (int r = 1; sqlite3_step(st) == SQLITE_ROW; ++r)
                for (int c = 0; c < cols; ++c)
                    bare_cell(ws, r, c, kinds[size_t(c)], reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c),
                              text, general, date);
            sqlite3_finalize(st);
        } else {
            // PQexec brings the whole result into memory first. PQgetvalue gives an empty string
            // for NULL, so the loop asks PQgetisnull and passes a null pointer to keep NULL and
            // empty text apart.
            PGresult* res = PQexec(raw.pg, text_sql.constData());
            for (int r = 0; r < PQntuples(res); ++r)
                for (int c = 0; c < cols; ++c)
                    bare_cell(ws, r + 1, c, kinds[size_t(c)], PQgetisnull(res, r, c) ? nullptr : PQgetvalue(res, r, c), PQgetlength(res, r, c),
                              text, general, date);
            PQclear(res);
        }
        // Closing is what assembles and writes the xlsx file, so it has to stay inside the timing.
        // It also frees the workbook with its sheet and formats.
        workbook_close(wb);
    };
    auto ours = [&] {
        // A new recordset for each run makes the query part of the measured time, as it is in the
        // bare loop.
        md::Recordset table(&db.conn());
        if (table.open(sql)) md::write_recordset_workbook(table, ours_path);
    };
    const auto [o, b] = best_pair(2, ours, bare);
    // With 900 ms against 600 ms the line shows ratio 1.50; a lower ratio is better.
    std::printf("bench export_members_%s: ratio %.2f (target 2.0)  [ours %.0f ms, bare %.0f ms]\n", qPrintable(backend), o / b, o, b);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which chooses its platform plugin when constructed. A value
    // already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    md::test::TestDatabase db(QStringLiteral("sqlite"));
    if (!db.ok() || !make_table(db.conn())) {
        std::fprintf(stderr, "bench setup failed: %s\n", qPrintable(db.conn().last_error()));
        return 1;
    }
    const QString query = QStringLiteral("select * from bench_rows");
    md::Recordset rs(&db.conn());
    if (!rs.open(query))
        return 1;
    QTemporaryDir dir;

    // The same cells, read once, for the bare export loop.
    std::vector<std::string> texts;
    // Texts and numbers are kept apart in row order, 10 and 20 to a row, which makes 100,000 and
    // 200,000 entries.
    std::vector<double> numbers;
    for (rs.move_first(); !rs.eof(); rs.move_next())
        for (int i = 0; i < kCols; ++i) {
            if (i < 10) {
                texts.push_back(rs.text(i).toStdString());
            } else {
                numbers.push_back(rs.real_value(i));
            }
        }

    const QString ours_path = dir.filePath(QStringLiteral("ours.xlsx"));
    const std::string bare_path = dir.filePath(QStringLiteral("bare.xlsx")).toStdString();
    const auto [ours, bare] = best_pair(5, [&] { md::write_recordset_workbook(rs, ours_path); }, [&] {
        lxw_workbook* wb = workbook_new(bare_path.c_str());
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        const auto [text, general] = bare_formats(wb);
        for (int i = 0; i < kCols; ++i)
            worksheet_write_string(ws, 0, lxw_col_t(i), ("c" + std::to_string(i)).c_str(), general);
        // Both counters restart with each run and move in step with the reading order above. Row
        // 2, column 12 takes number (2 - 1) * 20 + 2 = 22.
        size_t t = 0, n = 0;
        for (int r = 1; r <= kRows; ++r)
            for (int i = 0; i < kCols; ++i) {
                if (i < 10)
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(i), texts[t++].c_str(), text);
                else
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(i), numbers[n++], general);
            }
        workbook_close(wb);
    });
    std::printf("bench export_recordset: ratio %.2f (target 1.5)  [ours %.0f ms, bare libxlsxwriter %.0f ms]\n",
                ours / bare, ours, bare);

    // Neither this grid nor the table below is shown here, so the times are for filling, not for
    // painting.
    md::ui::Grid grid;
    grid.resize(1200, 800);
    // The same cells read from the same recordset: a tick column, a serial column, 30 fields.
    QTableWidget table;
    const auto [fill, bare_fill] = best_pair(5, [&] {
        // The run before leaves the recordset at its end, so each fill has to go back to the first
        // row.
        rs.move_first();
        md::fill_grid_from_recordset(grid, {}, rs, true, true);
    }, [&] {
        table.clear();
        table.setRowCount(kRows);
        // Two columns come before the fields, so field i lands in column i + 2 and the last one,
        // 29, in column 31.
        table.setColumnCount(kCols + 2);
        rs.move_first();
        for (int r = 0; r < kRows; ++r, rs.move_next()) {
            // setItem hands the item over to the table, which deletes it on the next clear; from
            // the second run on, that cost is part of the time.
            auto* tick = new QTableWidgetItem;
            // An item shows a check box only once a check state has been set, even an unchecked
            // one.
            tick->setCheckState(Qt::Unchecked);
            table.setItem(r, 0, tick);
            table.setItem(r, 1, new QTableWidgetItem(QString::number(r + 1)));
            for (int i = 0; i < kCols; ++i)
                table.setItem(r, i + 2, new QTableWidgetItem(rs.text(i)));
        }
    });
    // `fill` is in milliseconds: 50 ms gives 10,000 / 0.05 = 200,000 rows per second.
    std::printf("bench fill_grid: %.0f rows/s  [%.0f ms]\n", kRows / (fill / 1000.0), fill);
    std::printf("bench fill_grid: ratio %.2f (target 1.5)  [bare QTableWidget %.0f ms]\n", fill / bare_fill, bare_fill);
    // The backends write to the same two file names in turn, inside the temporary directory that
    // is removed when main ends.
    for (const QString& backend : md::test::backends()) member_export_line(backend, dir.path());
    return 0;
}
