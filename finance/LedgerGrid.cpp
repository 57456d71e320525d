/*
 * Lays out ledger rows as a grid with a header, a check column, a serial column, the fields and,
 * when total columns are named, one more row at the bottom. fill_grid_from_rows rebuilds the grid
 * and ends by sizing its columns. Colouring the amounts is a separate call for after the fill,
 * since it finds its columns by header text.
 */
#include "finance/LedgerGrid.h"
#include "core/GridFill.h"
#include "finance/LedgerBalance.h"
#include "platform/db/Connection.h"
#include "platform/ui/Background.h"
#include "platform/ui/Grid.h"

#include <algorithm>

namespace md::finance {

// Each row, like ado_types, must hold as many entries as names, because the loops index all three
// by the same i.
void fill_grid_from_rows(ui::Grid& grid, const LedgerRows& rows, const QStringList& total_columns) {
    ui::Grid::RefillGuard guard(grid);
    grid.reset();
    const int n = int(rows.rows.size());
    const int f = int(rows.names.size());
    const int columns = f + 2;
    const bool totals = !total_columns.isEmpty();
    // One header row plus n data rows; an empty ledger with totals asked still gets its last row,
    // which is left blank.
    grid.set_rows(n + 1 + (totals ? 1 : 0));
    grid.set_columns(columns);
    // Starts at column 1, so the check column stays outside the read-only range.
    grid.set_read_only(0, 1, grid.rows() - 1, columns - 1);
    grid.set_text(0, 0, QStringLiteral("选择"));
    grid.set_column_kind(0, ui::Grid::CheckBoxColumn);
    grid.set_text(0, 1, QStringLiteral("序号"));
    for (int i = 0; i < f; ++i) grid.set_text(0, 2 + i, rows.names[i]);
    ui::EventPacer pacer;   // a long book keeps the window served while it fills
    for (int r = 0; r < n; ++r) {
        pacer.step();
        set_grid_serial(grid, r + 1, 1, r + 1);
        const QVariantList& row = rows.rows[r];
        for (int i = 0; i < f; ++i) {
            // A balance without 发生时间 stays empty rather than showing 0.
            if (row[i].isNull() && rows.ado_types[i] == AdoType::Numeric && rows.names[i] == QStringLiteral("余额")) continue;
            set_grid_cell(grid, r + 1, 2 + i, rows.ado_types[i], row[i]);
        }
    }
    if (totals && n > 0) fill_grid_totals_row(grid, total_columns, true);
    grid.set_colour_scheme(1, 0xFFFFFF, 0xC0C0C0);
    size_ledger_columns(grid);
}

void size_ledger_columns(ui::Grid& grid) {
    // With 8 fields in a grid 900 wide each gets 100; 20 fields in 500 would get 20 and are held
    // at 40.
    const int f = grid.columns() - 2;
    if (f <= 0) return;
    // The default width applies to every shown column, so the two fixed ones come after it.
    grid.set_default_column_width(std::max(40, (grid.width() - 100) / f));
    grid.set_column_width(0, 30);
    grid.set_column_width(1, 50);
}

void colour_amount_columns(ui::Grid& grid) {
    // Header, one data row and a last row are the least to colour; the range below stops short of
    // that last row.
    if (grid.rows() < 3) return;
    for (int c = 0; c < grid.columns(); ++c) {
        const QString h = grid.header_text(c);
        if (h == QStringLiteral("收入")) grid.set_back_colour(1, c, grid.rows() - 2, c, quint32(8429696));
        else if (h == QStringLiteral("支出")) grid.set_back_colour(1, c, grid.rows() - 2, c, quint32(255));
    }
}

}  // namespace md::finance
