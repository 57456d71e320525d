#pragma once
// What the two workbook readers fill in; private to platform/excel.
#include "platform/excel/Workbook.h"

#include <QByteArray>
#include <QHash>
#include <QList>

namespace md::excel::detail {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

struct SheetData {
    QString name;
    QHash<quint64, QVariant> cells;   // only cells with a value
    UsedRange range;

    static quint64 key(int row, int column) { return (quint64(row) << 16) | quint64(column); }
    // Counts a cell in the used range (with or without a value).
    void extend(int row, int column) {
        if (range.is_empty()) {
            range = {row, row, column, column};
            return;
        }
        range.first_row = qMin(range.first_row, row);
        range.last_row = qMax(range.last_row, row);
        range.first_column = qMin(range.first_column, column);
        range.last_column = qMax(range.last_column, column);
    }
    void set(int row, int column, const QVariant& value) {
        extend(row, column);
        if (value.isValid())
            cells.insert(key(row, column), value);
    }
};

// The .xlsx reader: `file` is the whole file.
WorkbookError read_xlsx(const QByteArray& file, QList<SheetData>& sheets);

// The .xls reader, for OLE compound files: `file` is the whole file.
WorkbookError read_xls(const QByteArray& file, QList<SheetData>& sheets);

// A serial day number of the 1900 (or 1904) date system as a date and time; invalid when the
// number is no date (negative, past 9999-12-31).
QDateTime serial_to_date(double serial, bool date1904);

}  // namespace md::excel::detail
