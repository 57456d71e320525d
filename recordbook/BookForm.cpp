/*
 * Builds a book's edit group from its settings and moves values between the controls and the
 * book's columns. The constructor turns each chosen field into a forms::FieldSpec, from which the
 * shared FieldForm makes the controls; later calls find them by object name. On a save,
 * checked_values gives the column map, changed_columns narrows it to what differs from the row
 * last shown or saved, and remember sets that baseline anew after the write. show_row goes the
 * other way, from a stored row into the controls. The settings are held by reference, so they must
 * outlive the form.
 */
#include "recordbook/BookForm.h"

#include "forms/DateBox.h"
#include "forms/EditButtonBar.h"
#include "forms/RecordFields.h"
#include "forms/RefillCombo.h"
#include "forms/RequiredFields.h"
#include "forms/Widgets.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

namespace {
// FixedCombo and ComboOnly take the default case, where a popup_items function wins over the fixed
// items. A used-values combo without a source_column lists the values of the column it writes.
forms::ComboSource source_of(const BookSetup& setup, const BookField& f) {
    switch (f.control) {
    case BookControl::OptionCombo:
        return forms::ComboSource::option_table(f.source_table, f.source_column, f.order == ListOrder::Text);
    case BookControl::UsedValuesCombo:
        return forms::ComboSource::used_values(setup.table, f.source_column.isEmpty() ? f.column : f.source_column);
    default:
        if (f.popup_items) return forms::ComboSource::generated(f.popup_items);
        return forms::ComboSource::fixed(f.items);
    }
}
}  // namespace

BookForm::BookForm(const BookSetup& setup, const QStringList& fields, QGroupBox* group, bool with_record_no)
    : QObject(group), setup_(setup), group_(group) {
    auto* outer = new QVBoxLayout(group_);
    auto* area = new QWidget(group_);
    outer->addWidget(area);
    form_ = std::make_unique<forms::FieldForm>(setup_.table, area);
    if (with_record_no) {
        // The program fills it; named 编辑框_记录编号 whatever the key column is called.
        forms::FieldSpec no = forms::box_field(QStringLiteral("记录编号"));
        // No real column: the number reaches the store as an argument of its own, not among the
        // column values.
        no.column = QStringLiteral("-");
        no.label = setup_.record_no_label.isEmpty() ? setup_.key_column : setup_.record_no_label;
        no.typeable = false;
        form_->add(no);
    }
    for (const BookField& f : setup_.fields) {
        if (!fields.isEmpty() && !fields.contains(f.name)) continue;
        // Keeps pointers into setup_.fields, so that list must not change while the form exists.
        // The order is that of the settings, whatever the order of the names in `fields`.
        fields_ << &f;
        add_field(f);
    }
    buttons_ = new QHBoxLayout;
    outer->addLayout(buttons_);
}

QWidget* BookForm::window() const { return group_->window(); }

void BookForm::add_field(const BookField& f) {
    forms::FieldSpec s;
    s.name = f.name;
    s.column = f.column.isEmpty() ? QStringLiteral("-") : f.column;
    s.label = f.label;
    s.typeable = f.typeable;
    s.red = f.red;
    if (f.with_time) s.kind = forms::FieldKind::DateTime;
    switch (f.control) {
    case BookControl::Box: s.control = forms::FieldControl::Box; break;
    case BookControl::DateBox: s.control = forms::FieldControl::DateBox; break;
    case BookControl::ComboOnly: s.control = forms::FieldControl::ComboOnly; break;
    // Option, used-values and fixed combos are the same control here; only the source chosen by
    // source_of tells them apart.
    default: s.control = forms::FieldControl::ComboBox;
    }
    if (f.control != BookControl::Box && f.control != BookControl::DateBox) s.combo = source_of(setup_, f);
    form_->add(s);
    if (forms::RefillCombo* combo = form_->combo(f.name)) {
        if (f.fill_at_start) combo->refill();
        combo->set_shown_text(f.first_text);
        if (f.closed_empty_text) combo->set_closed_empty_text(f.closed_empty_text);
    }
}

// Searches the whole window, not just the group, so the header boxes and the bar's buttons are
// found too and a name must be unique in the window. The group must already have its parent: a
// widget without one is its own window().
QWidget* BookForm::control(const QString& name) const {
    return window() ? window()->findChild<QWidget*>(name) : nullptr;
}

QString BookForm::text(const QString& name) const { return forms::control_text(control(name)); }

void BookForm::set_text(const QString& name, const QString& text) { forms::set_control_text(control(name), text); }

// Keeps the order of `names`, which decides the first empty control reported. A name without a
// control is dropped silently, so call this only after the controls it names exist.
QList<QWidget*> BookForm::controls(const QStringList& names) const {
    QList<QWidget*> out;
    for (const QString& n : names)
        if (QWidget* w = control(n)) out << w;
    return out;
}

// The first failing check ends the run, and *message is written only then, so it must not be null.
// The required test comes first, so the validator may count on those controls being filled.
std::optional<QVariantMap> BookForm::checked_values(const QStringList& required, QString* message) const {
    forms::RequiredFields test(setup_.messages.required);
    for (QWidget* w : controls(required)) test.add(w);
    if (test.first_empty()) {
        *message = test.message();
        return std::nullopt;
    }
    if (setup_.hooks.validate) {
        if (QString refusal = setup_.hooks.validate(*this); !refusal.isEmpty()) {
            *message = refusal;
            return std::nullopt;
        }
    }
    QVariantHash read;
    const forms::FieldBinding* bad = nullptr;
    if (!form_->fields().read(read, &bad)) {
        *message = forms::unreadable_date_message(bad ? bad->label : QString());
        return std::nullopt;
    }
    if (QString refusal = forms::integer_range_refusal(setup_.table, read); !refusal.isEmpty()) {
        *message = refusal;
        return std::nullopt;
    }
    QVariantMap values;
    for (auto it = read.begin(); it != read.end(); ++it) values.insert(it.key(), it.value());
    // Runs last, so the hook can replace a value just read or add a column that has no control;
    // what it sets does not pass the integer range check above.
    if (setup_.hooks.compose) setup_.hooks.compose(*this, values);
    return values;
}

QStringList BookForm::changed_columns(const QVariantMap& values) const {
    QVariantHash h;
    for (auto it = values.begin(); it != values.end(); ++it) h.insert(it.key(), it.value());
    QStringList out = form_->fields().changed(h);
    // Columns the book composes itself are not bound: they count as changed.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!form_->fields().binding(it.key())) out << it.key();
    return out;
}

// Call only after a successful write: the next changed_columns compares with these values, and a
// failed save must still find its changes.
void BookForm::remember(const QVariantMap& values) {
    QVariantHash h;
    for (auto it = values.begin(); it != values.end(); ++it) h.insert(it.key(), it.value());
    form_->fields().remember_written(h, h.keys());
}

void BookForm::show_row(const QVariantMap& row) {
    QVariantHash h;
    for (const forms::FieldBinding& b : form_->fields().bindings()) {
        QVariant v;
        // Names are compared without regard to case, as the row and the book's settings may spell
        // a column differently. A column missing from a row that has others gets an invalid
        // QVariant, not 0.
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key().compare(b.column, Qt::CaseInsensitive) == 0) v = it.value();
        // Nothing matched (the 合计 row): numbers read as 0, as a missing row's fields do.
        if (row.isEmpty() && (b.kind == forms::FieldKind::Real || b.kind == forms::FieldKind::Integer)) v = 0;
        h.insert(b.column, v);
    }
    form_->fields().show(h);
}

QPushButton* BookForm::add_button(const QString& name, const QString& caption) {
    QPushButton* b = forms::make_button(name, caption, group_);
    buttons_->addWidget(b);
    return b;
}

// Each button keeps a reference to its entry in setup_.option_buttons, so that list must not
// change while the buttons exist.
void BookForm::add_option_buttons(bool batch) {
    for (const BookButton& b : setup_.option_buttons) {
        if (batch && !b.in_batch) continue;
        connect(add_button(b.name, b.caption), &QPushButton::clicked, this, [this, &b] { open_option_editor(b); });
    }
}

// The refill relies on open_editor returning only once the editor has closed; otherwise the combo
// would be read before the new options are stored.
void BookForm::open_option_editor(const BookButton& b) {
    if (b.open_editor) b.open_editor(window());
    // Most combos refill at their next drop-down anyway; a book may ask for it at once.
    if (auto* combo = qobject_cast<forms::RefillCombo*>(control(b.refill))) combo->refill();
}

void BookForm::on_date_picked(const BookField& f) {
    if (auto* picker = qobject_cast<QDateEdit*>(control(f.picker_name())))
        if (auto* pair = qobject_cast<forms::DateBoxPair*>(picker->parentWidget())) pair->on_date_picked(picker->date());
}

// Copies the combo's text into the edit box, which is what gets saved: a pick in 组合框_考评项目 lands in
// 编辑框_考评项目. ComboOnly has no box to fill.
void BookForm::on_option_picked(const BookField& f) {
    if (f.control != BookControl::ComboOnly) set_text(f.box_name(), text(f.picker_name()));
}

void BookForm::fill_option_combo(const BookField& f) {
    if (auto* combo = qobject_cast<forms::RefillCombo*>(control(f.picker_name()))) combo->refill();
}

// Both kinds refill alike because add_field already gave each combo its own source.
void BookForm::fill_used_values_combo(const BookField& f) { fill_option_combo(f); }

}  // namespace md
