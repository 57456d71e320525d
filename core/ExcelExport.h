#pragma once
// The three spreadsheet exports of the list windows: a whole grid, the ticked rows of a grid, an
// open query. Each asks for the file name (default: the table or window name and the date,
// .xlsx), writes the workbook while the progress bars move, then opens it with the desktop's
// spreadsheet program. A file that cannot be written gives a message and leaves no file.
#include <QDate>
#include <QString>

class QProgressBar;
class QWidget;

namespace md {

class Recordset;
namespace ui { class Grid; }

// The message shown when the workbook cannot be written.
QString export_write_failed_text();
// "<base>_<yyyyMMdd>.xlsx" in the user's documents folder; characters a file name cannot hold
// are dropped from the base.
QString default_export_path(const QString& base_name, const QDate& day = QDate::currentDate());

// What an export button does in one call: asks for the file, shows ExportProgressWindow while
// writing, closes it, opens the file. True when the file was written.
bool export_grid_to_excel(const ui::Grid& grid, const QString& base_name, QWidget* parent = nullptr);
bool export_checked_rows_to_excel(const ui::Grid& grid, const QString& base_name, QWidget* parent = nullptr);
bool export_recordset_to_excel(Recordset& rs, const QString& base_name, QWidget* parent = nullptr);

// The same with the caller's own progress bars (an ExportProgressWindow it loaded itself).
bool export_grid_to_excel(const ui::Grid& grid, QProgressBar* cell_progress, QProgressBar* row_progress,
                          const QString& base_name, QWidget* parent = nullptr);
bool export_checked_rows_to_excel(const ui::Grid& grid, QProgressBar* cell_progress, QProgressBar* row_progress,
                                  const QString& base_name, QWidget* parent = nullptr);
bool export_recordset_to_excel(Recordset& rs, QProgressBar* cell_progress, QProgressBar* row_progress,
                               const QString& base_name, QWidget* parent = nullptr);

// The writes alone, without dialogs or messages: false (and no file) when `path` cannot be
// written. Sheet layout: the whole grid puts row 0 in sheet row 2; the ticked rows put row 0
// in sheet row 1 (no borders) and a ticked row r in sheet row r + 1; the recordset puts the
// field names in row 1 and record j in row j + 1 (it is moved to its first record and left
// past the last, not closed).
bool write_grid_workbook(const ui::Grid& grid, const QString& path, QProgressBar* cell_progress = nullptr,
                         QProgressBar* row_progress = nullptr);
bool write_checked_rows_workbook(const ui::Grid& grid, const QString& path, QProgressBar* cell_progress = nullptr,
                                 QProgressBar* row_progress = nullptr);
bool write_recordset_workbook(Recordset& rs, const QString& path, QProgressBar* cell_progress = nullptr,
                              QProgressBar* row_progress = nullptr);

}  // namespace md
