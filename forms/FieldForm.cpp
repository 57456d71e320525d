/*
 * Turns field settings into labelled controls on a grid and files each one, as its settings ask,
 * under the column bindings, the required fields, the lock list and the clear list. add() does all
 * of this in one pass, so the lookups by name and attach() only read what it stored. Fields have
 * to be added before attach() runs, because the bar is given the lists as they stand at that
 * moment.
 */
#include "forms/FieldForm.h"
#include "forms/EditButtonBar.h"
#include "forms/Widgets.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace md::forms {

FieldSpec box_field(const QString& name, bool required) {
    FieldSpec s;
    s.name = name;
    s.required = required;
    return s;
}

FieldSpec date_field(const QString& name, bool required, bool typeable) {
    FieldSpec s = box_field(name, required);
    s.control = FieldControl::DateBox;
    s.typeable = typeable;
    return s;
}

FieldSpec combo_field(const QString& name, const ComboSource& source, bool required) {
    FieldSpec s = box_field(name, required);
    s.control = FieldControl::ComboBox;
    s.combo = source;
    s.typeable = false;
    return s;
}

// The grid member is declared before the pair grid, so it is already made when PairGrid receives
// it; swapping the two declarations would pass an unset pointer.
FieldForm::FieldForm(const QString& table, QWidget* parent, int per_row)
    : table_(table), parent_(parent), grid_(new QGridLayout(parent)), pairs_(new PairGrid(grid_, per_row)) {}

FieldForm::~FieldForm() { delete pairs_; }

QWidget* FieldForm::add(const FieldSpec& setup) {
    Field f;
    f.setup = setup;
    // With name A, an empty column binds A, column B binds B, and "-" gives an empty string, which
    // means length 0 here and no binding below.
    const QString column = setup.bound_column();
    const int length = column.isEmpty() ? 0 : column_text_length(table_, column);
    f.label = make_label(QStringLiteral("标签_") + setup.name, setup.label.isEmpty() ? setup.name : setup.label, parent_,
                         setup.red || setup.required);
    QWidget* placed = nullptr;   // what goes into the grid
    QList<QWidget*> locked;
    switch (setup.control) {
    case FieldControl::Box:
        f.box = make_box(QStringLiteral("编辑框_") + setup.name, parent_, length, !setup.typeable);
        f.value = placed = f.box;
        locked << f.box;
        break;
    case FieldControl::Memo:
        f.value = placed = make_memo(QStringLiteral("编辑框_") + setup.name, parent_);
        locked << f.value;
        break;
    case FieldControl::DateBox:
        f.pair = new DateBoxPair(setup.name, parent_, setup.typeable ? DateEntry::Typeable : DateEntry::ReadOnly,
                                 setup.date_style);
        f.box = f.pair->box();
        f.value = placed = f.pair;
        locked << f.pair;
        break;
    // The grid takes one widget per field, so box and combo share a row widget without margins.
    // The box is the value, since the combo only fills it, but both are locked; otherwise the
    // combo could still change a locked box.
    case FieldControl::ComboBox: {
        auto* row = new QWidget(parent_);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        f.box = make_box(QStringLiteral("编辑框_") + setup.name, row, length, !setup.typeable);
        f.combo = new RefillCombo(QStringLiteral("组合框_") + setup.name, setup.combo, row, false);
        f.combo->set_target_box(f.box);
        h->addWidget(f.box, 1);
        h->addWidget(f.combo);
        f.value = f.box;
        placed = row;
        locked << f.box << f.combo;
        break;
    }
    case FieldControl::ComboOnly:
        f.combo = new RefillCombo(QStringLiteral("组合框_") + setup.name, setup.combo, parent_, setup.typeable);
        // A combo that is not editable has no line edit. Length 0 means that no limit is known,
        // and setting it as the maximum would block all typing.
        if (f.combo->lineEdit() && length > 0)
            f.combo->lineEdit()->setMaxLength(length);
        f.value = placed = f.combo;
        locked << f.combo;
        break;
    }
    pairs_->add(f.label, placed, setup.wide);

    // A set kind needs no schema. Without one, a column unknown to the schema stays unbound, yet
    // its controls are still shown, locked and cleared like the rest.
    if (!column.isEmpty()) {
        if (setup.kind)
            fields_.bind(column, *setup.kind, f.value, f.label->text());
        else
            fields_.bind_column(table_, column, f.value, f.label->text());
    }
    if (setup.required)
        required_.add(f.value);
    if (setup.locked)
        lock_ << locked;
    if (setup.cleared)
        clear_.append({f.value, setup.clear_text});
    list_.append(f);
    return f.value;
}

void FieldForm::add_all(const QList<FieldSpec>& specs) {
    for (const FieldSpec& s : specs)
        add(s);
}

// Names match exactly and the first match wins. The pointer leads into the list of fields, so it
// holds only until the next add(), which may move the entries.
const FieldForm::Field* FieldForm::find(const QString& name) const {
    for (const Field& f : list_)
        if (f.setup.name == name)
            return &f;
    return nullptr;
}

const FieldSpec* FieldForm::setup(const QString& name) const {
    const Field* f = find(name);
    return f ? &f->setup : nullptr;
}

// This and the four lookups below give null both for an unknown name and for a part the field's
// control type lacks, such as combo() on a plain box.
QWidget* FieldForm::value_control(const QString& name) const { return part(name, &Field::value); }

QLineEdit* FieldForm::box(const QString& name) const { return part(name, &Field::box); }

DateBoxPair* FieldForm::date_pair(const QString& name) const { return part(name, &Field::pair); }

RefillCombo* FieldForm::combo(const QString& name) const { return part(name, &Field::combo); }

QLabel* FieldForm::label(const QString& name) const { return part(name, &Field::label); }

// Extends the bar's present lock set instead of replacing it: a bar holding S and a form holding
// A, S, B end up with S, A, B.
void FieldForm::attach(EditButtonBar& bar) const {
    QList<QWidget*> lock = bar.lock_set();
    for (QWidget* w : lock_)
        if (!lock.contains(w))
            lock << w;
    bar.set_lock_set(lock);
    for (const ClearEntry& c : clear_)
        bar.add_to_clear_set(c.control, c.text);
}

}  // namespace md::forms
