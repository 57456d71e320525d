#include "recordbook/BookForm.h"

#include "forms/DateBox.h"
#include "forms/EditButtonBar.h"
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
forms::ComboSource source_of(const BookSpec& spec, const BookField& f) {
    switch (f.control) {
    case BookControl::OptionCombo:
        return forms::ComboSource::option_table(f.source_table, f.source_column, f.order == ListOrder::Text);
    case BookControl::UsedValuesCombo:
        return forms::ComboSource::used_values(spec.table, f.source_column.isEmpty() ? f.column : f.source_column);
    default:
        if (f.popup_items) return forms::ComboSource::generated(f.popup_items);
        return forms::ComboSource::fixed(f.items);
    }
}
}  // namespace

BookForm::BookForm(const BookSpec& spec, const QStringList& fields, QGroupBox* group, bool with_record_no)
    : QObject(group), spec_(spec), group_(group) {
    auto* outer = new QVBoxLayout(group_);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    if (with_record_no) {
        grid->addWidget(forms::make_label(QStringLiteral("标签_") + spec_.key_column, spec_.key_column, group_), row, 0);
        QLineEdit* number = forms::make_column_box(spec_.table, spec_.key_column, group_, true);
        number->setObjectName(spec_.key_box_name());
        grid->addWidget(number, row++, 1);
    }
    for (const BookField& f : spec_.fields) {
        if (!fields.isEmpty() && !fields.contains(f.name)) continue;
        fields_ << &f;
        add_field(grid, row++, f);
    }
    buttons_ = new QHBoxLayout;
    outer->addLayout(buttons_);
}

QWidget* BookForm::window() const { return group_->window(); }

void BookForm::add_field(QGridLayout* grid, int row, const BookField& f) {
    const QString label = f.label.isEmpty() ? f.name : f.label;
    grid->addWidget(forms::make_label(f.label_name(), label, group_, f.red), row, 0);
    QWidget* bound = nullptr;
    QLineEdit* box = nullptr;
    if (f.control == BookControl::DateBox) {
        auto* pair = new forms::DateBoxPair(f.name, group_, f.typeable ? forms::DateEntry::Typeable : forms::DateEntry::ReadOnly);
        pair->set_with_time(f.with_time);
        grid->addWidget(pair, row, 1, 1, 2);
        bound = pair;
    } else if (f.control != BookControl::ComboOnly) {
        box = forms::make_box(f.box_name(), group_, forms::column_text_length(spec_.table, f.column), !f.typeable);
        grid->addWidget(box, row, 1);
        bound = box;
    }
    if (f.control != BookControl::Box && f.control != BookControl::DateBox) {
        auto* combo = new forms::RefillCombo(f.picker_name(), source_of(spec_, f), group_, f.control == BookControl::ComboOnly);
        if (box) combo->set_target_box(box);
        if (f.fill_at_start) combo->refill();
        combo->set_shown_text(f.first_text);
        if (f.closed_empty_text)
            connect(combo, &PopUpComboBox::list_closed, this, [combo, &f] {
                if (combo->shown_text().isEmpty()) combo->set_shown_text(f.closed_empty_text());
            });
        grid->addWidget(combo, row, box ? 2 : 1);
        if (!box) bound = combo;
    }
    if (!f.column.isEmpty() && bound) record_.bind_column(spec_.table, f.column, bound, label, f.with_time);
}

QWidget* BookForm::control(const QString& name) const {
    return window() ? window()->findChild<QWidget*>(name) : nullptr;
}

QString BookForm::text(const QString& name) const { return forms::control_text(control(name)); }

void BookForm::set_text(const QString& name, const QString& text) { forms::set_control_text(control(name), text); }

QList<QWidget*> BookForm::controls(const QStringList& names) const {
    QList<QWidget*> out;
    for (const QString& n : names)
        if (QWidget* w = control(n)) out << w;
    return out;
}

std::optional<QVariantMap> BookForm::checked_values(const QStringList& required, QString* message) const {
    forms::RequiredFields test(spec_.messages.required);
    for (QWidget* w : controls(required)) test.add(w);
    if (test.first_empty()) {
        *message = test.message();
        return std::nullopt;
    }
    if (spec_.hooks.validate) {
        if (QString refusal = spec_.hooks.validate(*this); !refusal.isEmpty()) {
            *message = refusal;
            return std::nullopt;
        }
    }
    QVariantHash read;
    const forms::FieldBinding* bad = nullptr;
    if (!record_.read(read, &bad)) {
        *message = forms::unreadable_date_message(bad ? bad->label : QString());
        return std::nullopt;
    }
    QVariantMap values;
    for (auto it = read.begin(); it != read.end(); ++it) values.insert(it.key(), it.value());
    if (spec_.hooks.compose) spec_.hooks.compose(*this, values);
    return values;
}

QStringList BookForm::changed_columns(const QVariantMap& values) const {
    QVariantHash h;
    for (auto it = values.begin(); it != values.end(); ++it) h.insert(it.key(), it.value());
    QStringList out = record_.changed(h);
    // Columns the book composes itself are not bound: they count as changed.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!record_.binding(it.key())) out << it.key();
    return out;
}

void BookForm::remember(const QVariantMap& values) {
    QVariantHash h;
    for (auto it = values.begin(); it != values.end(); ++it) h.insert(it.key(), it.value());
    record_.remember_written(h, h.keys());
}

void BookForm::show_row(const QVariantMap& row) {
    QVariantHash h;
    for (const forms::FieldBinding& b : record_.bindings()) {
        QVariant v;
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key().compare(b.column, Qt::CaseInsensitive) == 0) v = it.value();
        // Nothing matched (the 合计 row): numbers read as 0, as a missing row's fields do.
        if (row.isEmpty() && (b.kind == forms::FieldKind::Real || b.kind == forms::FieldKind::Integer)) v = 0;
        h.insert(b.column, v);
    }
    record_.show(h);
}

QPushButton* BookForm::add_button(const QString& name, const QString& caption) {
    QPushButton* b = forms::make_button(name, caption, group_);
    buttons_->addWidget(b);
    return b;
}

void BookForm::add_option_buttons(bool batch) {
    for (const BookButton& b : spec_.option_buttons) {
        if (batch && !b.in_batch) continue;
        connect(add_button(b.name, b.caption), &QPushButton::clicked, this, [this, &b] { open_option_editor(b); });
    }
}

void BookForm::open_option_editor(const BookButton& b) {
    if (b.open_editor) b.open_editor(window());
    // Most combos refill at their next drop-down anyway; a book may ask for it at once.
    if (auto* combo = qobject_cast<forms::RefillCombo*>(control(b.refill))) combo->refill();
}

void BookForm::on_date_picked(const BookField& f) {
    if (auto* picker = qobject_cast<QDateEdit*>(control(f.picker_name())))
        if (auto* pair = qobject_cast<forms::DateBoxPair*>(picker->parentWidget())) pair->on_date_picked(picker->date());
}

void BookForm::on_option_picked(const BookField& f) {
    if (f.control != BookControl::ComboOnly) set_text(f.box_name(), text(f.picker_name()));
}

void BookForm::fill_option_combo(const BookField& f) {
    if (auto* combo = qobject_cast<forms::RefillCombo*>(control(f.picker_name()))) combo->refill();
}

void BookForm::fill_used_values_combo(const BookField& f) { fill_option_combo(f); }

}  // namespace md
