#pragma once
// Control makers the organisational-life windows share: edit boxes limited to their column's
// length, and the small labelled rows of their forms.
#include <QString>

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace md::orglife {

// An edit box named `name` whose maximum length is that of table.column (none for a memo).
QLineEdit* column_box(const char* name, const QString& table, const QString& column, QWidget* parent);
// A box for a long text, named `name`.
QPlainTextEdit* memo_box(const char* name, QWidget* parent);
// Puts `label` in column `col` and `field` beside it on `row`.
void add_labelled(QGridLayout* grid, int row, int col, const char* label, QWidget* field, QWidget* parent,
                  int span = 1);

}  // namespace md::orglife
