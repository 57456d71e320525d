#pragma once
// What libfreexl does not give of an .xls sheet: the values that formula cells had when the
// file was saved (in the FORMULA records and the STRING records after them) and the blocks of
// merged cells. Private to platform/excel.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/excel/Workbook.h"

namespace md::excel::detail {

struct FormulaValue {
    int row = 0;      // from 1
    int column = 0;   // from 1
    QVariant value;   // as Sheet::value gives it
};

struct SheetExtras {
    QList<FormulaValue> formulas;
    QList<UsedRange> merged;   // from 1, last row and column inclusive
};

// `stream` is one that checked_biff_stream() gave back; by sheet name.
QHash<QString, SheetExtras> biff_sheet_extras(const QByteArray& stream);

}  // namespace md::excel::detail
