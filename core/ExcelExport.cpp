#include "core/ExcelExport.h"

#include "core/ExportProgressWindow.h"
#include "platform/db/Recordset.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>
#include <QStandardPaths>

#include <functional>

namespace md {

using excel::CellFormat;
using excel::XlsxWriter;

namespace {

// Moves the two bars and lets the window repaint, at most every 40 ms so that the events cost
// nothing next to the writing. User input waits: the source must not change under the export.
class Progress {
public:
    Progress(QProgressBar* cells, QProgressBar* rows) : cells_(cells), rows_(rows) {
        for (QProgressBar* b : {cells_.data(), rows_.data()})
            if (b) {
                b->setRange(0, 100);
                b->setValue(0);
            }
        timer_.start();
    }
    // After a row: `row` of `rows` rows written (all cells of it).
    void row_done(int row, int rows) {
        if (timer_.elapsed() < 40 && row < rows)
            return;
        timer_.restart();
        set(cells_, 100);
        set(rows_, rows > 0 ? int(qint64(row) * 100 / rows) : 100);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void finish() {
        set(cells_, 100);
        set(rows_, 100);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
private:
    static void set(QProgressBar* b, int v) {
        if (b)
            b->setValue(v);
    }
    QPointer<QProgressBar> cells_, rows_;
    QElapsedTimer timer_;
};

const CellFormat kTextBorder = CellFormat::text(true);
const CellFormat kTextPlain = CellFormat::text(false);
const CellFormat kGeneralBorder = CellFormat::general(true);

// One grid cell as text; a tick-box cell as its value (the header keeps its caption).
bool write_grid_cell(XlsxWriter& w, const ui::Grid& grid, int r, int c, int sheet_row, const CellFormat& f) {
    if (r > 0 && grid.is_check_cell(r, c))
        return w.write_bool(sheet_row, c, grid.is_checked(r, c), f);
    return w.write_text(sheet_row, c, grid.cell_text(r, c), f);
}

bool finish_workbook(XlsxWriter& w, bool ok, Progress& progress) {
    if (!ok) {
        w.discard();
        return false;
    }
    progress.finish();
    return w.close();
}

// Member numbers, ID-card numbers and phone numbers stay texts even in a numeric column.
bool is_identifier_column(const QString& name) {
    static const char* const marks[] = {"编号", "身份证", "电话", "手机", "号码"};
    for (const char* m : marks)
        if (name.contains(QString::fromUtf8(m)))
            return true;
    return false;
}

enum class ExportKind { Text, Number, Logical, Date, Empty };

ExportKind export_kind_of(int ado_type) {
    switch (ado_type) {
    case 129: case 130: case 200: case 201: case 202: case 203:
        return ExportKind::Text;
    case AdoType::SmallInt: case AdoType::Integer: case AdoType::BigInt: case AdoType::Single:
    case AdoType::Double: case AdoType::Currency: case AdoType::Numeric:
    case 14: case 16: case 17: case 18: case 19: case 21: case 139:
        return ExportKind::Number;
    case AdoType::Boolean:
        return ExportKind::Logical;
    case AdoType::Date: case 133: case 135:
        return ExportKind::Date;
    default:
        return ExportKind::Empty;
    }
}

QString sanitized_base(const QString& base) {
    QString out;
    for (QChar ch : base)
        if (!QStringLiteral("/\\:*?\"<>|").contains(ch) && ch.unicode() >= 0x20)
            out += ch;
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("导出数据") : out;
}

// Asks for the file; adds .xlsx when the name has no extension. Empty when cancelled.
QString ask_export_path(const QString& base_name, QWidget* parent) {
    QString path = ui::save_file_name(QStringLiteral("导出到电子表格文件"), default_export_path(base_name),
                                      QStringLiteral("电子表格文件 (*.xlsx)"), parent);
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xlsx");
    return path;
}

// The frame of every export: the file name first, then the write, then the message or the
// spreadsheet program.
bool run_export(const QString& base_name, QWidget* parent, const std::function<bool(const QString&)>& write) {
    const QString path = ask_export_path(base_name, parent);
    if (path.isEmpty())
        return false;
    if (!write(path)) {
        ui::message_box(export_write_failed_text(), ui::Buttons::Ok, QString(), parent);
        return false;
    }
    ui::open_with_associated_program(path);
    return true;
}

bool run_with_window(QWidget* parent, const std::function<bool(QProgressBar*, QProgressBar*)>& body) {
    ExportProgressWindow win(parent);
    win.show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool ok = body(win.cell_progress(), win.row_progress());
    win.close();
    return ok;
}

}  // namespace

QString export_write_failed_text() {
    return QStringLiteral("电子表格文件写入失败！请检查所选文件夹是否可以写入，或该文件是否正被其他程序打开。");
}

QString default_export_path(const QString& base_name, const QDate& day) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::homePath();
    return QDir(dir).filePath(sanitized_base(base_name) + QLatin1Char('_') + day.toString(QStringLiteral("yyyyMMdd")) +
                              QStringLiteral(".xlsx"));
}

bool write_grid_workbook(const ui::Grid& grid, const QString& path, QProgressBar* cell_progress,
                         QProgressBar* row_progress) {
    Progress progress(cell_progress, row_progress);
    XlsxWriter w;
    if (!w.open(path) || !w.add_sheet())
        return false;
    const int rows = grid.rows(), columns = grid.columns();
    bool ok = true;
    for (int r = 0; r < rows && ok; ++r) {
        for (int c = 0; c < columns && ok; ++c)
            ok = write_grid_cell(w, grid, r, c, r + 1, kTextBorder);
        progress.row_done(r + 1, rows);
    }
    return finish_workbook(w, ok, progress);
}

bool write_checked_rows_workbook(const ui::Grid& grid, const QString& path, QProgressBar* cell_progress,
                                 QProgressBar* row_progress) {
    Progress progress(cell_progress, row_progress);
    XlsxWriter w;
    if (!w.open(path) || !w.add_sheet())
        return false;
    const int rows = grid.rows(), columns = grid.columns();
    bool ok = true;
    if (rows > 0)
        for (int c = 0; c < columns && ok; ++c)
            ok = w.write_text(0, c, grid.cell_text(0, c), kTextPlain);
    for (int r = 1; r < rows && ok; ++r) {
        if (grid.is_checked(r, 0))
            for (int c = 0; c < columns && ok; ++c)
                ok = write_grid_cell(w, grid, r, c, r, kTextBorder);
        progress.row_done(r, rows - 1);
    }
    return finish_workbook(w, ok, progress);
}

bool write_recordset_workbook(Recordset& rs, const QString& path, QProgressBar* cell_progress,
                              QProgressBar* row_progress) {
    Progress progress(cell_progress, row_progress);
    XlsxWriter w;
    if (!w.open(path) || !w.add_sheet())
        return false;
    const int fields = rs.is_open() ? rs.field_count() : 0;
    QVector<ExportKind> kinds(fields);
    QVector<bool> as_text(fields);
    bool ok = true;
    for (int i = 0; i < fields && ok; ++i) {
        const QString name = rs.field_name(i);
        kinds[i] = export_kind_of(rs.field_type(i));
        as_text[i] = kinds[i] == ExportKind::Number && is_identifier_column(name);
        ok = w.write_text(0, i, name, kGeneralBorder);
    }
    const int records = rs.is_open() ? rs.record_count() : 0;
    if (records > 0)
        rs.move_first();
    for (int j = 1; j <= records && ok && !rs.eof(); ++j) {
        for (int i = 0; i < fields && ok; ++i) {
            switch (kinds[i]) {
            case ExportKind::Text:
                ok = w.write_text(j, i, rs.text(i), kTextBorder);
                break;
            case ExportKind::Number:
                ok = as_text[i] ? w.write_text(j, i, rs.text(i), kTextBorder)
                                : w.write_number(j, i, rs.real_value(i), kGeneralBorder);
                break;
            case ExportKind::Logical:
                ok = w.write_bool(j, i, rs.bool_value(i), kGeneralBorder);
                break;
            case ExportKind::Date: {
                // The empty date (year 100) and the database's zero date (1899) stay empty.
                const QDateTime d = rs.datetime_value(i);
                ok = d.isValid() && d.date().year() > 1899 ? w.write_date(j, i, d, kGeneralBorder)
                                                           : w.write_blank(j, i, kGeneralBorder);
                break;
            }
            case ExportKind::Empty:
                ok = w.write_blank(j, i, kGeneralBorder);
                break;
            }
        }
        rs.move_next();
        progress.row_done(j, records);
    }
    return finish_workbook(w, ok, progress);
}

bool export_grid_to_excel(const ui::Grid& grid, QProgressBar* cell_progress, QProgressBar* row_progress,
                          const QString& base_name, QWidget* parent) {
    return run_export(base_name, parent, [&](const QString& path) {
        return write_grid_workbook(grid, path, cell_progress, row_progress);
    });
}

bool export_checked_rows_to_excel(const ui::Grid& grid, QProgressBar* cell_progress, QProgressBar* row_progress,
                                  const QString& base_name, QWidget* parent) {
    return run_export(base_name, parent, [&](const QString& path) {
        return write_checked_rows_workbook(grid, path, cell_progress, row_progress);
    });
}

bool export_recordset_to_excel(Recordset& rs, QProgressBar* cell_progress, QProgressBar* row_progress,
                               const QString& base_name, QWidget* parent) {
    return run_export(base_name, parent, [&](const QString& path) {
        return write_recordset_workbook(rs, path, cell_progress, row_progress);
    });
}

bool export_grid_to_excel(const ui::Grid& grid, const QString& base_name, QWidget* parent) {
    return run_export(base_name, parent, [&](const QString& path) {
        return run_with_window(parent, [&](QProgressBar* a, QProgressBar* b) {
            return write_grid_workbook(grid, path, a, b);
        });
    });
}

bool export_checked_rows_to_excel(const ui::Grid& grid, const QString& base_name, QWidget* parent) {
    return run_export(base_name, parent, [&](const QString& path) {
        return run_with_window(parent, [&](QProgressBar* a, QProgressBar* b) {
            return write_checked_rows_workbook(grid, path, a, b);
        });
    });
}

bool export_recordset_to_excel(Recordset& rs, const QString& base_name, QWidget* parent) {
    return run_export(base_name, parent, [&](const QString& path) {
        return run_with_window(parent, [&](QProgressBar* a, QProgressBar* b) {
            return write_recordset_workbook(rs, path, a, b);
        });
    });
}

}  // namespace md
