/*
 * Reads a rectangle of a sheet into memory as header names, rows of values and their sheet row
 * numbers, then offers sorting and text access on it. read_sheet_range() also decides for each
 * column whether it is numeric, and both sort_rows() and value_text() depend on that. Rows and
 * sheet_rows are parallel lists and must be reordered together, or messages would name the wrong
 * sheet row.
 */
#include "exchange/SheetRange.h"

#include <algorithm>
#include <numeric>

namespace md::exchange {

namespace {

// A number 0 and a text of blanks both count as values here; only an invalid variant or a
// zero-length text is empty.
bool is_empty_value(const QVariant& v) {
    return !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

bool is_number(const QVariant& v) { return v.typeId() == QMetaType::Double; }

}  // namespace

QString SheetRange::value_text(int row, int column) const {
    const QVariant& v = rows[row][column];
    if (is_empty_value(v))
        return {};
    const QString t = excel::cell_text(v);
    if (numeric[column])
        return t;
    QString out = t;
    // Text columns lose every plain space, inner ones too: "张 三" becomes "张三". Full-width spaces
    // stay.
    out.remove(QLatin1Char(' '));
    return out;
}

// Sorts an index list first and then rebuilds both parallel lists from it. In a mixed column the
// cells empty, 10, 9 and the text "8" come out as empty, 9, 10, "8", because rank goes before
// value. The sort is stable, so equal cells keep their sheet order. A column index out of range
// leaves the rows as they are.
void SheetRange::sort_rows(int column) {
    if (column < 0 || column >= names.size())
        return;
    QList<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    const bool by_number = numeric[column];
    // Rank: empty 0, number 1, text 2.
    auto rank = [&](const QVariant& v) { return is_empty_value(v) ? 0 : (by_number || is_number(v)) ? 1 : 2; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QVariant& x = rows[a][column];
        const QVariant& y = rows[b][column];
        const int rx = rank(x), ry = rank(y);
        if (rx != ry)
            return rx < ry;
        if (rx == 1)
            return x.toDouble() < y.toDouble();
        // Texts compare character by character, so "10" comes before "9".
        if (rx == 2)
            return excel::cell_text(x) < excel::cell_text(y);
        return false;
    });
    QList<QVariantList> sorted_rows;
    QList<int> sorted_numbers;
    sorted_rows.reserve(rows.size());
    sorted_numbers.reserve(rows.size());
    for (int i : order) {
        sorted_rows.append(rows[i]);
        sorted_numbers.append(sheet_rows[i]);
    }
    rows = std::move(sorted_rows);
    sheet_rows = std::move(sorted_numbers);
}

SheetRange read_sheet_range(const excel::Sheet& sheet, int first_column, int first_row, int last_column, int last_row) {
    SheetRange r;
    r.first_column = first_column;
    if (first_column < 1 || first_row < 1 || last_column < first_column || last_row < first_row)
        return r;
    const int width = last_column - first_column + 1;
    for (int i = 0; i < width; ++i) {
        const QString name = sheet.text(first_row, first_column + i);
        // A blank header is named by its place in the range, not in the sheet: in a range starting
        // at column C, a blank D becomes F2.
        r.names.append(name.isEmpty() ? QStringLiteral("F%1").arg(i + 1) : name);
        r.numeric.append(true);
    }
    QList<bool> any_value(width, false);
    // Stops at the used range, so a generous last row typed by the user does not add thousands of
    // blank rows.
    const int last = std::min(last_row, sheet.used_range().last_row);
    for (int row = first_row + 1; row <= last; ++row) {
        QVariantList values;
        values.reserve(width);
        for (int i = 0; i < width; ++i) {
            const QVariant v = sheet.value(row, first_column + i);
            if (sheet.is_formula_without_value(row, first_column + i))
                r.uncomputed.insert((quint64(row) << 16) | quint64(i));
            if (!is_empty_value(v)) {
                any_value[i] = true;
                if (!is_number(v))
                    r.numeric[i] = false;
            }
            values.append(v);
        }
        r.rows.append(values);
        r.sheet_rows.append(row);
    }
    // A column without any value is a text column.
    for (int i = 0; i < width; ++i)
        if (!any_value[i])
            r.numeric[i] = false;
    return r;
}

}  // namespace md::exchange
