#pragma once
// For the tests of the import windows: a one-sheet workbook from rows of values, and the list
// tools driven by item text.
#include "platform/excel/XlsxWriter.h"
#include "tests/support/Modal.h"

#include <QDateTime>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVariant>
#include <QtTest>

namespace md::test {

// Row 1 first: QString texts, doubles, QDateTime dates; an invalid value leaves the cell empty.
inline bool write_book(const QString& path, const QList<QVariantList>& rows, const QString& sheet = QStringLiteral("Sheet1")) {
    excel::XlsxWriter w;
    if (!w.open(path) || !w.add_sheet(sheet))
        return false;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant& v = rows[r][c];
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                w.write_number(r, c, v.toDouble());
            else if (v.typeId() == QMetaType::QDateTime)
                w.write_date(r, c, v.toDateTime());
            else if (v.isValid() && !v.toString().isEmpty())
                w.write_text(r, c, v.toString());
        }
    return w.close();
}

// Makes the last item reading `text` current in `list` and clicks `button`.
inline void move_item(QWidget* w, const char* list, const QString& text, const char* button) {
    auto* l = child<QListWidget>(w, list);
    QVERIFY(l);
    const auto items = l->findItems(text, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    l->setCurrentItem(items.last());
    child<QPushButton>(w, button)->click();
}

inline QStringList items_of(QWidget* w, const char* list) {
    QStringList out;
    auto* l = child<QListWidget>(w, list);
    for (int i = 0; l && i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

}  // namespace md::test
