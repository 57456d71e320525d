/*
 * Builds labels, boxes, memos, groups and buttons for the edit windows and gives each its object
 * name. The parent passed in owns the new widget by Qt's rules, so callers may keep plain
 * pointers. A column's box takes its length limit from the schema, and PairGrid places finished
 * controls in the caller's grid layout.
 */
#include "forms/Widgets.h"
#include "forms/RequiredFields.h"
#include "platform/db/Schema.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace md::forms {

QPushButton* make_button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Enter in an edit box must not press 保存 or 删除.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel* make_label(const QString& name, const QString& text, QWidget* parent, bool red) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (red)
        mark_required(l);
    return l;
}

QLineEdit* make_box(const QString& name, QWidget* parent, int max_length, bool read_only) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    if (max_length > 0)
        b->setMaxLength(max_length);
    b->setReadOnly(read_only);
    return b;
}

QPlainTextEdit* make_memo(const QString& name, QWidget* parent) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    // Tab moves the focus on instead of typing a tab, so the keyboard can leave a memo.
    m->setTabChangesFocus(true);
    return m;
}

QGroupBox* make_group(const QString& name, const QString& caption, QWidget* parent) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    return g;
}

int column_text_length(const QString& table, const QString& column) {
    const SchemaTable* t = Schema::instance().table(table);
    const SchemaColumn* c = t ? t->column(column) : nullptr;
    return c && c->kind == ColumnKind::Text && c->length > 0 ? c->length : 0;
}

QLineEdit* make_column_box(const QString& table, const QString& column, QWidget* parent, bool read_only) {
    return make_box(QStringLiteral("编辑框_") + column, parent, column_text_length(table, column), read_only);
}

// n_ counts used pair slots, not widgets. With two pairs on a row, a wide pair added at n_ = 3
// first moves to 4, lands in row 2 with its control spanning 3 columns from column 1, and leaves
// n_ at 6, so the next pair starts row 3.
void PairGrid::add(QWidget* label, QWidget* control, bool wide) {
    if (wide && n_ % per_row_ != 0)
        n_ += per_row_ - n_ % per_row_;
    const int row = n_ / per_row_, col = (n_ % per_row_) * 2;
    if (label)
        grid_->addWidget(label, row, col);
    grid_->addWidget(control, row, col + 1, 1, wide ? per_row_ * 2 - 1 : 1);
    n_ += wide ? per_row_ : 1;
}

}  // namespace md::forms
