/*
 * Makes the edit boxes, memo boxes and labelled grid rows for forms; names and labels arrive as
 * UTF-8 char pointers.
 */
#include "orglife/OrgLifeWidgets.h"

#include "orglife/OrgLifeData.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace md::orglife {

QLineEdit* column_box(const char* name, const QString& table, const QString& column, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    // Without a schema length QLineEdit keeps its own default limit of 32767 characters.
    if (const int n = column_max_length(table, column); n > 0) e->setMaxLength(n);
    return e;
}

QPlainTextEdit* memo_box(const char* name, QWidget* parent) {
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    // Tab moves to the next field instead of typing a tab character.
    e->setTabChangesFocus(true);
    return e;
}

void add_labelled(QGridLayout* grid, int row, int col, const char* label, QWidget* field, QWidget* parent, int span) {
    grid->addWidget(new QLabel(QString::fromUtf8(label), parent), row, col);
    grid->addWidget(field, row, col + 1, 1, span);
}

}  // namespace md::orglife
