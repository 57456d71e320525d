/*
 * Writes a grid, the ticked rows of a grid or a recordset to an .xlsx workbook and then opens it
 * in the associated program. Each export function goes through run_export, which asks for the
 * path, calls the writer and reports a failure; the overloads without progress bars also put an
 * ExportProgressWindow around the writer. The workbook functions supply only the loop over the
 * cells, while write_workbook opens the file and stores or discards it. Everything runs on the
 * calling thread, so Progress handles events between rows. A failed cell write travels up as false
 * and ends the export.
 */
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
    // Either bar may be null and is then skipped.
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
        // The last row passes even within the 40 ms, so a loop that reaches it leaves the bars at
        // 100.
        if (timer_.elapsed() < 40 && row < rows)
            return;
        // The rows bar shows whole percents: row 50 of 200 gives 50 * 100 / 200 = 25. The product
        // is formed in 64 bits so that a large row number cannot overflow int.
        timer_.restart();
        set(cells_, 100);
        set(rows_, rows > 0 ? int(qint64(row) * 100 / rows) : 100);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Brings the bars to 100 also when no row was reported, as with an empty grid, or when the
    // records ended early.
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
    // Handling events can run code that deletes a bar. QPointer then turns null and set() skips
    // it, where a plain pointer would dangle.
    QPointer<QProgressBar> cells_, rows_;
    QElapsedTimer timer_;
};

const CellFormat kTextBorder = CellFormat::text(true);
const CellFormat kTextPlain = CellFormat::text(false);
const CellFormat kGeneralBorder = CellFormat::general(true);

// One grid cell as text; a tick-box cell as its value. The header keeps its caption so that the
// column of values says what it holds.
bool write_grid_cell(XlsxWriter& w, const ui::Grid& grid, int r, int c, int sheet_row, const CellFormat& f) {
    // Row 0 is the header, so it is written as text even above a tick-box column.
    if (r > 0 && grid.is_check_cell(r, c))
        return w.write_bool(sheet_row, c, grid.is_checked(r, c), f);
    return w.write_text(sheet_row, c, grid.cell_text(r, c), f);
}

// Opens the workbook at `path`, lets `body` write the cells, then stores it, or drops it when a
// write failed.
bool write_workbook(const QString& path, QProgressBar* cell_progress, QProgressBar* row_progress,
                    const std::function<bool(XlsxWriter&, Progress&)>& body) {
    Progress progress(cell_progress, row_progress);
    XlsxWriter w;
    if (!w.open(path) || !w.add_sheet())
        return false;
    // A body that returns false must not reach close(), which would store a half-written workbook.
    if (!body(w, progress)) {
        w.discard();
        return false;
    }
    progress.finish();
    // The file counts as written only when close() succeeds, so its result is the result of the
    // whole export.
    return w.close();
}

// Member numbers, ID-card numbers and phone numbers stay texts even in a numeric column.
bool is_identifier_column(const QString& name) {
    // The marks match anywhere in the name: 联系电话 contains 电话 and counts as an identifier.
    static const char* const marks[] = {"编号", "身份证", "电话", "手机", "号码"};
    for (const char* m : marks)
        if (name.contains(QString::fromUtf8(m)))
            return true;
    return false;
}

enum class ExportKind { Text, Number, Logical, Date, Empty };

// Sorts the field type codes into the few ways a cell can be written. A type not listed becomes
// Empty, and its column keeps the header but gets blank cells.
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

// Drops the characters a file name may not hold instead of replacing them: "a/b:c" becomes "abc".
// A name with nothing left after trimming falls back to 导出数据, so the proposed file name never
// starts with the bare underscore.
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
    // Any other extension is kept and .xlsx is added behind it: "list.v2" becomes "list.v2.xlsx",
    // while "list.XLSX" stays as typed.
    if (QFileInfo(path).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) != 0) {
        path += QStringLiteral(".xlsx");
        // The dialog asked about the name as typed, not about the one with the extension.
        if (QFileInfo::exists(path) &&
            !ui::confirm(QStringLiteral("文件“%1”已经存在，要替换它吗？").arg(QFileInfo(path).fileName()), QString(), parent))
            return {};
    }
    return path;
}

// The frame of every export: the file name first, then the write, then the message or the
// spreadsheet program.
bool run_export(const QString& base_name, QWidget* parent, const std::function<bool(const QString&)>& write) {
    // Asking first means that a cancelled dialog opens no progress window and touches no file. An
    // empty path covers both a cancel and a refused replacement, and ends without a message.
    const QString path = ask_export_path(base_name, parent);
    if (path.isEmpty())
        return false;
    if (!write(path)) {
        ui::message_box(export_write_failed_text(), ui::Buttons::Ok, QString(), parent);
        return false;
    }
    // The workbook is already stored here, so a missing spreadsheet program only brings a message
    // and the export still returns true.
    if (!ui::open_with_associated_program(path))
        ui::message_box(QStringLiteral("数据已导出到文件“%1”，但没有找到可以打开它的电子表格程序。").arg(QDir::toNativeSeparators(path)),
                        ui::Buttons::Ok, QString(), parent);
    return true;
}

// The bars belong to `win` and live only until this function returns, so `body` must finish its
// work with them before it returns.
bool run_with_window(QWidget* parent, const std::function<bool(QProgressBar*, QProgressBar*)>& body) {
    ExportProgressWindow win(parent);
    win.show();
    // Lets the window paint before the writing starts; otherwise it could stay blank until the
    // first progress update.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool ok = body(win.cell_progress(), win.row_progress());
    win.close();
    return ok;
}

// Source is deduced as const ui::Grid or as Recordset, so one template serves both kinds of
// writer. The lambda captures by reference, which holds because run_export calls it before
// returning.
template <class Source, class Write>
bool export_with_bars(Source& source, Write write, QProgressBar* cells, QProgressBar* rows, const QString& base_name,
                      QWidget* parent) {
    return run_export(base_name, parent, [&](const QString& path) { return write(source, path, cells, rows); });
}

template <class Source, class Write>
bool export_with_window(Source& source, Write write, const QString& base_name, QWidget* parent) {
    // The window is created inside the write step, after the file dialog, and is closed again
    // before run_export shows a message.
    return run_export(base_name, parent, [&](const QString& path) {
        return run_with_window(parent, [&](QProgressBar* cells, QProgressBar* rows) {
            return write(source, path, cells, rows);
        });
    });
}

// One field of the current record in sheet row `row`.
bool write_record_cell(XlsxWriter& w, const Recordset& rs, int i, int row, ExportKind kind, bool as_text) {
    switch (kind) {
    case ExportKind::Text:
        return w.write_text(row, i, rs.text(i), kTextBorder);
    case ExportKind::Number:
        // A number cell holds a double, which is exact for whole numbers only up to 2^53, about 16
        // digits. An 18-digit ID-card number would lose its last digits, so identifier columns go
        // out as text.
        return as_text ? w.write_text(row, i, rs.text(i), kTextBorder)
                       : w.write_number(row, i, rs.real_value(i), kGeneralBorder);
    case ExportKind::Logical:
        return w.write_bool(row, i, rs.bool_value(i), kGeneralBorder);
    case ExportKind::Date: {
        // The empty date (year 100) and the database's zero date (1899) stay empty.
        QDate day;
        QTime time;
        // When the field does not yield its date and time parts directly, both are taken from the
        // full date-time value.
        if (!rs.get_date_parts(i, day, time)) {
            const QDateTime d = rs.datetime_value(i);
            day = d.date();
            time = d.time();
        }
        // A date of 1899-12-30 gives a blank cell, and 1900-01-01 is the first one written. An
        // invalid day is blank too; the blank keeps the border so that the table has no gaps.
        return day.isValid() && day.year() > 1899 ? w.write_date(row, i, day, time, kGeneralBorder)
                                                  : w.write_blank(row, i, kGeneralBorder);
    }
    case ExportKind::Empty:
        break;
    }
    return w.write_blank(row, i, kGeneralBorder);
}

}  // namespace

QString export_write_failed_text() {
    return QStringLiteral("电子表格文件写入失败！请检查所选文件夹是否可以写入，或该文件是否正被其他程序打开。");
}

// Falls back to the home directory when the documents folder is unknown or does not exist. A base
// name of 名单 on 5 January 2016 gives 名单_20160105.xlsx.
QString default_export_path(const QString& base_name, const QDate& day) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::homePath();
    return QDir(dir).filePath(sanitized_base(base_name) + QLatin1Char('_') + day.toString(QStringLiteral("yyyyMMdd")) +
                              QStringLiteral(".xlsx"));
}

bool write_grid_workbook(const ui::Grid& grid, const QString& path, QProgressBar* cell_progress,
                         QProgressBar* row_progress) {
    return write_workbook(path, cell_progress, row_progress, [&](XlsxWriter& w, Progress& progress) {
        const int rows = grid.rows(), columns = grid.columns();
        // Grid row r goes to sheet row r + 1, header included, so sheet row 0 receives no cells.
        // The recordset export, by contrast, puts its header in sheet row 0.
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                if (!write_grid_cell(w, grid, r, c, r + 1, kTextBorder))
                    return false;
            progress.row_done(r + 1, rows);
        }
        return true;
    });
}

bool write_checked_rows_workbook(const ui::Grid& grid, const QString& path, QProgressBar* cell_progress,
                                 QProgressBar* row_progress) {
    return write_workbook(path, cell_progress, row_progress, [&](XlsxWriter& w, Progress& progress) {
        const int rows = grid.rows(), columns = grid.columns();
        // The rows > 0 test keeps an empty grid from being asked for its header row.
        for (int c = 0; c < columns && rows > 0; ++c)
            if (!w.write_text(0, c, grid.cell_text(0, c), kTextPlain))
                return false;
        for (int r = 1; r < rows; ++r) {
            // The tick in column 0 decides whether a row is exported. A ticked row keeps its grid
            // position in the sheet: with only rows 2 and 5 ticked, sheet rows 2 and 5 are filled.
            if (grid.is_checked(r, 0))
                for (int c = 0; c < columns; ++c)
                    if (!write_grid_cell(w, grid, r, c, r, kTextBorder))
                        return false;
            // Unticked rows count as well, so the bar follows the walk through the grid and not
            // the number of rows written.
            progress.row_done(r, rows - 1);
        }
        return true;
    });
}

bool write_recordset_workbook(Recordset& rs, const QString& path, QProgressBar* cell_progress,
                              QProgressBar* row_progress) {
    return write_workbook(path, cell_progress, row_progress, [&](XlsxWriter& w, Progress& progress) {
        // A closed recordset counts as having no fields and no records; the workbook is then
        // stored with an empty sheet.
        const int fields = rs.is_open() ? rs.field_count() : 0;
        QVector<ExportKind> kinds(fields);
        QVector<bool> as_text(fields);
        // The kind of each column is settled once here, together with its header, so the record
        // loop need not look at names and types again.
        for (int i = 0; i < fields; ++i) {
            const QString name = rs.field_name(i);
            kinds[i] = export_kind_of(rs.field_type(i));
            as_text[i] = kinds[i] == ExportKind::Number && is_identifier_column(name);
            if (!w.write_text(0, i, name, kGeneralBorder))
                return false;
        }
        const int records = rs.is_open() ? rs.record_count() : 0;
        // The export starts at the first record wherever the caller left the recordset, and the
        // former position is not restored afterwards.
        if (records > 0)
            rs.move_first();
        // Sheet row 0 holds the field names, so record j lands in row j. The eof test ends the
        // loop if fewer records can be read than record_count() announced.
        for (int j = 1; j <= records && !rs.eof(); ++j) {
            for (int i = 0; i < fields; ++i)
                if (!write_record_cell(w, rs, i, j, kinds[i], as_text[i]))
                    return false;
            // Moves on only after all fields of the record are written, since write_record_cell
            // reads from the current record.
            rs.move_next();
            progress.row_done(j, records);
        }
        return true;
    });
}

bool export_grid_to_excel(const ui::Grid& grid, QProgressBar* cell_progress, QProgressBar* row_progress,
                          const QString& base_name, QWidget* parent) {
    return export_with_bars(grid, write_grid_workbook, cell_progress, row_progress, base_name, parent);
}

bool export_checked_rows_to_excel(const ui::Grid& grid, QProgressBar* cell_progress, QProgressBar* row_progress,
                                  const QString& base_name, QWidget* parent) {
    return export_with_bars(grid, write_checked_rows_workbook, cell_progress, row_progress, base_name, parent);
}

bool export_recordset_to_excel(Recordset& rs, QProgressBar* cell_progress, QProgressBar* row_progress,
                               const QString& base_name, QWidget* parent) {
    return export_with_bars(rs, write_recordset_workbook, cell_progress, row_progress, base_name, parent);
}

// The overloads from here on take no bars and show their own progress window over `parent`; the
// cells written are the same as with the caller's bars.
bool export_grid_to_excel(const ui::Grid& grid, const QString& base_name, QWidget* parent) {
    return export_with_window(grid, write_grid_workbook, base_name, parent);
}

bool export_checked_rows_to_excel(const ui::Grid& grid, const QString& base_name, QWidget* parent) {
    return export_with_window(grid, write_checked_rows_workbook, base_name, parent);
}

bool export_recordset_to_excel(Recordset& rs, const QString& base_name, QWidget* parent) {
    return export_with_window(rs, write_recordset_workbook, base_name, parent);
}

}  // namespace md
