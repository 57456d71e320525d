// Export and grid fill of 10,000 rows x 30 columns, each beside the bare library doing the same
// cells: libxlsxwriter for the export, QTableWidget for the fill.
#include "core/ExcelExport.h"
#include "core/GridFill.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kCols = 30;   // 10 texts, 10 integers, 10 reals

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
    md::Transaction t(c);
    for (int r = 0; r < kRows; ++r) {
        QVariantList v;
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

// Best times of `a` and `b`, run alternately so that a busy machine slows both alike.
std::pair<double, double> best_pair(int runs, const std::function<void()>& a, const std::function<void()>& b) {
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
    return {best_a, best_b};
}

}  // namespace

int main(int argc, char** argv) {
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
        lxw_format* text = workbook_add_format(wb);
        format_set_num_format_index(text, 49);
        format_set_border(text, LXW_BORDER_THIN);
        lxw_format* general = workbook_add_format(wb);
        format_set_border(general, LXW_BORDER_THIN);
        for (int i = 0; i < kCols; ++i)
            worksheet_write_string(ws, 0, lxw_col_t(i), ("c" + std::to_string(i)).c_str(), general);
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

    md::ui::Grid grid;
    grid.resize(1200, 800);
    // The same cells read from the same recordset: a tick column, a serial column, 30 fields.
    QTableWidget table;
    const auto [fill, bare_fill] = best_pair(5, [&] {
        rs.move_first();
        md::fill_grid_from_recordset(grid, {}, rs, true, true);
    }, [&] {
        table.clear();
        table.setRowCount(kRows);
        table.setColumnCount(kCols + 2);
        rs.move_first();
        for (int r = 0; r < kRows; ++r, rs.move_next()) {
            auto* tick = new QTableWidgetItem;
            tick->setCheckState(Qt::Unchecked);
            table.setItem(r, 0, tick);
            table.setItem(r, 1, new QTableWidgetItem(QString::number(r + 1)));
            for (int i = 0; i < kCols; ++i)
                table.setItem(r, i + 2, new QTableWidgetItem(rs.text(i)));
        }
    });
    std::printf("bench fill_grid: %.0f rows/s  [%.0f ms]\n", kRows / (fill / 1000.0), fill);
    std::printf("bench fill_grid: ratio %.2f (target 1.5)  [bare QTableWidget %.0f ms]\n", fill / bare_fill, bare_fill);
    return 0;
}
