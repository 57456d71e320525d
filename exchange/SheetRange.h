#pragma once
// A rectangle of one worksheet read the way the row imports take it: the first row gives the
// column names, the rows below it the values, each column of one kind.
//
// Contract:
// - A column is a number column when every non-empty data cell is a number; otherwise it is a
//   text column and its numbers read as their text. No cell is dropped for being of the other kind.
// - An empty column name is named F<n> by its place in the rectangle (F1 for the first column).
// - Rows past the sheet's last used row are not read, so a sheet stretched by one formatted cell
//   costs only its real rows.
// - sort_rows is stable and ascending: empty values first, then numbers by value, then texts by
//   code point.
#include "platform/excel/Workbook.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace md::exchange {

struct SheetRange {
    QStringList names;               // column names, left to right
    QList<bool> numeric;             // per column: a number column
    QList<int> sheet_rows;           // per data row: its row number in the sheet
    QList<QVariantList> rows;        // per data row: QString, double, QDateTime, bool or invalid
    int first_column = 0;            // sheet column number of the first name
    QSet<quint64> uncomputed;        // formulas saved without their value: sheet row << 16 | column

    bool is_formula_without_value(int row, int column) const {
        return uncomputed.contains((quint64(sheet_rows[row]) << 16) | quint64(column));
    }

    int column_index(const QString& name) const { return names.indexOf(name); }
    // The value as the row imports read it: a number column's value as a number text without
    // trailing zeros, any other as text with its blanks removed; empty for an empty cell.
    QString value_text(int row, int column) const;
    void sort_rows(int column);
};

// Reads columns first_column..last_column and rows first_row..last_row of `sheet`; first_row is
// the row of column names. An inverted rectangle gives no columns.
SheetRange read_sheet_range(const excel::Sheet& sheet, int first_column, int first_row, int last_column, int last_row);

}  // namespace md::exchange
