#pragma once
// The texts of a written workbook's first sheet, row by row over its used range: what a test
// compares an export with.
#include "platform/excel/Workbook.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace md::test {

inline QList<QStringList> workbook_rows(const QString& path) {
    QList<QStringList> out;
    excel::Workbook book;
    if (!book.open(path))
        return out;
    const excel::Sheet s = book.sheet(0);
    const excel::UsedRange r = s.used_range();
    for (int row = r.first_row; row <= r.last_row; ++row) {
        QStringList line;
        for (int col = 1; col <= r.last_column; ++col)
            line << s.text(row, col);
        out << line;
    }
    return out;
}

}  // namespace md::test
