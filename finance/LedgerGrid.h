#pragma once
// The finance lists in a grid: the rows the balance routine hands over, laid out the way
// fill_grid_from_recordset lays out a query (选择, 序号, fields, 合计 row).
#include <QStringList>

namespace md::ui {
class Grid;
}

namespace md::finance {

struct LedgerRows;

void fill_grid_from_rows(ui::Grid& grid, const LedgerRows& rows, const QStringList& total_columns);
// The field columns share the grid's width (the check and serial columns keep 80 pixels, the
// scroll bar about 20, none narrower than 40); the check and serial columns are 30 and 50 wide.
void size_ledger_columns(ui::Grid& grid);
// Back colours of the data rows of the 收入 (8429696) and 支出 (255) columns.
void colour_amount_columns(ui::Grid& grid);

}  // namespace md::finance
