#pragma once
// Filling a Grid from a query, sizing its columns, and the type helpers that go with it.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace md {

class Recordset;
namespace ui { class Grid; }

// Replaces everything in `grid` with the records of `rs` from its current record on (it is left
// past the last record, not closed): header row 0 of field names, optional leading "选择" tick
// column and "序号" column, cells by the field's type code, and a "合计" row totalling the columns
// named in `total_columns` (present when the list is not empty; filled when there are records).
// Columns named in `encrypted_columns` show "******" for any stored value: they hold password
// hashes, which are never shown.
void fill_grid_from_recordset(ui::Grid& grid, const QStringList& total_columns, Recordset& rs,
                              bool with_check_column, bool with_serial_column);
void fill_grid_from_recordset(ui::Grid& grid, const QStringList& total_columns, Recordset& rs,
                              bool with_check_column, const QStringList& encrypted_columns,
                              bool with_serial_column);

// The fill's choices in one place; `nulls_empty` leaves a cell without a value empty instead of
// writing its type's zero (an absent sum, an age without a birth date); `serve_events` keeps the
// window's event loop served during a long fill (ui::EventPacer).
struct GridFillOptions {
    bool with_check_column = false;
    bool with_serial_column = false;
    QStringList encrypted_columns;
    bool nulls_empty = false;
    bool serve_events = false;
};
void fill_grid_from_recordset(ui::Grid& grid, const QStringList& total_columns, Recordset& rs, const GridFillOptions& options);

// One data cell written the way the fill writes a field of type `ado_type` (texts, numbers,
// "￥1,234.50" currency, dates blank up to 1899, tick boxes, nothing for binary types). A null
// value reads as the empty text, 0, the empty date or false.
void set_grid_cell(ui::Grid& grid, int row, int column, int ado_type, const QVariant& value);

// Writes the serial number `n` into a cell, as the fills number their rows (no string made).
void set_grid_serial(ui::Grid& grid, int row, int column, int n);

// Fills the last row of `grid` as the "合计" row over data rows 1 .. rows() - 2: "合计" in column
// 1 with a tick column, else 0; each column whose header is in `total_columns` gets the sum of
// its cells, as currency text when the last data cell is one.
void fill_grid_totals_row(ui::Grid& grid, const QStringList& total_columns, bool with_check_column);

// Fixed widths by header text (选择 30, 序号 30, 编号 75, 姓名 80 ...), the rest of the grid's
// width shared among the other columns.
void size_grid_columns(ui::Grid& grid);

// "￥1,234.50" -> 1234.5, "12,000" -> 12000, "abc" -> 0.
double currency_text_to_number(const QString& text);

// ADO type code -> report field kind (1 text, 2 integer, 3 real, 4 currency, 5 logical,
// 6 date-time, 7 binary).
int ado_type_to_report_field_type(int ado_type);

// The date text a grid shows: "2016年1月5日", with a time of day "2016年1月5日 8:03:09"; empty when
// the year is 1899 or earlier (the database's zero date and the empty date).
QString grid_date_text(const QDateTime& value);
QString grid_date_text(const QDate& day, const QTime& time);

}  // namespace md
