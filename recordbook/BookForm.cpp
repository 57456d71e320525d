#include "recordbook/BookForm.h"

#include "core/AppState.h"
#include "core/PopUpComboBox.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlText.h"
#include "platform/text/Text.h"
#include "recordbook/BookStore.h"
#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace md {

BookForm::BookForm(const BookSpec& spec, const QStringList& fields, QGroupBox* group, bool with_record_no)
    : QObject(group), spec_(spec), group_(group) {
    auto* outer = new QVBoxLayout(group_);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    if (with_record_no) {
        auto* label = new QLabel(spec_.key_column, group_);
        label->setObjectName(QStringLiteral("标签_") + spec_.key_column);
        auto* box = new QLineEdit(group_);
        box->setObjectName(QStringLiteral("编辑框_") + spec_.key_column);
        box->setReadOnly(true);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row++, 1);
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
    auto* label = new QLabel(f.label.isEmpty() ? f.name : f.label, group_);
    label->setObjectName(f.label_name());
    if (f.red) label->setStyleSheet(QStringLiteral("color: red;"));
    grid->addWidget(label, row, 0);
    QLineEdit* box = nullptr;
    if (f.control != BookControl::ComboOnly) {
        box = new QLineEdit(group_);
        box->setObjectName(f.box_name());
        box->setReadOnly(!f.typeable);
        // A box takes at most what its column holds.
        const SchemaTable* t = Schema::instance().table(spec_.table);
        const SchemaColumn* col = t ? t->column(f.column) : nullptr;
        if (col && col->kind == ColumnKind::Text && col->length > 0) box->setMaxLength(col->length);
        grid->addWidget(box, row, 1);
    }
    if (f.control == BookControl::DateBox) {
        auto* picker = new QDateEdit(QDate::currentDate(), group_);
        picker->setObjectName(f.picker_name());
        picker->setCalendarPopup(true);
        connect(picker, &QDateEdit::dateChanged, this, [this, &f] { on_date_picked(f); });
        // A click on the date already shown copies it too.
        connect(picker->calendarWidget(), &QCalendarWidget::clicked, this, [this, picker, &f](const QDate& d) {
            picker->setDate(d);
            on_date_picked(f);
        });
        grid->addWidget(picker, row, 2);
    } else if (f.control != BookControl::Box) {
        auto* pc = new PopUpComboBox(group_);
        pc->setObjectName(f.picker_name());
        pc->setEditable(f.control == BookControl::ComboOnly);
        pc->addItems(f.items);
        if (!f.first_text.isEmpty()) {
            const int i = f.items.indexOf(f.first_text);
            if (f.control == BookControl::ComboOnly) pc->setEditText(f.first_text);
            else if (i >= 0) pc->setCurrentIndex(i);
            else pc->setPlaceholderText(f.first_text);
        } else if (f.control != BookControl::ComboOnly) {
            pc->setCurrentIndex(-1);
        }
        connect(pc, &PopUpComboBox::will_pop_up, this, [this, pc, &f] {
            if (f.control == BookControl::OptionCombo) fill_option_combo(f);
            else if (f.control == BookControl::UsedValuesCombo) fill_used_values_combo(f);
            else if (f.popup_items) {
                QComboBox* c = pc;
                const QString keep = c->currentText();
                c->clear();
                c->addItems(f.popup_items());
                c->setEditText(keep);
            }
        });
        connect(pc, &PopUpComboBox::list_closed, this, [pc, &f] {
            QComboBox* c = pc;
            if (f.closed_empty_text && c->currentText().isEmpty()) c->setEditText(f.closed_empty_text());
        });
        connect(pc, qOverload<int>(&QComboBox::activated), this, [this, &f] { on_option_picked(f); });
        grid->addWidget(pc, row, box ? 2 : 1);
    }
}

QWidget* BookForm::control(const QString& name) const {
    return window() ? window()->findChild<QWidget*>(name) : nullptr;
}

QComboBox* BookForm::combo(const QString& name) const { return qobject_cast<QComboBox*>(control(name)); }

QString BookForm::text(const QString& name) const {
    QWidget* w = control(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return {};
}

void BookForm::set_text(const QString& name, const QString& text) {
    QWidget* w = control(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable()) c->setEditText(text);
        else c->setCurrentIndex(c->findText(text));
    }
}

QMap<QString, QString> BookForm::column_texts() const {
    QMap<QString, QString> out;
    for (const BookField* f : fields_) {
        if (f->column.isEmpty()) continue;
        out.insert(f->column, text(f->control == BookControl::ComboOnly ? f->picker_name() : f->box_name()));
    }
    return out;
}

QString BookForm::first_empty(const QStringList& names) const {
    for (const QString& n : names)
        if (text(n).trimmed().isEmpty()) return n;
    return {};
}

void BookForm::clear(const QStringList& names) {
    for (const QString& n : names)
        if (auto* e = qobject_cast<QLineEdit*>(control(n))) e->clear();
}

void BookForm::set_enabled(const QStringList& names, bool enabled) {
    for (const QString& n : names)
        if (QWidget* w = control(n)) w->setEnabled(enabled);
}

void BookForm::fill_from_row(const QVariantMap& row, const BookStore& store) {
    auto value_of = [&row](const QString& column) {
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key().compare(column, Qt::CaseInsensitive) == 0) return it.value();
        return QVariant();
    };
    for (const BookField* f : fields_) {
        if (f->column.isEmpty() || f->control == BookControl::ComboOnly) continue;
        const FieldKind k = store.kind_of(*f);
        QVariant v = value_of(f->column);
        // Nothing matched (the 合计 row): numbers read as 0, as a missing row's fields do.
        if (row.isEmpty() && (k == FieldKind::Real || k == FieldKind::Integer)) v = 0;
        set_text(f->box_name(), row.isEmpty() && !v.isValid() ? QString() : store.text_of_value(*f, v));
    }
}

std::optional<QVariantMap> BookForm::checked_values(const BookStore& store, const QStringList& required,
                                                   QString* message) const {
    if (!first_empty(required).isEmpty()) {
        *message = spec_.messages.required;
        return std::nullopt;
    }
    if (spec_.hooks.validate) {
        if (QString refusal = spec_.hooks.validate(*this); !refusal.isEmpty()) {
            *message = refusal;
            return std::nullopt;
        }
    }
    std::optional<QVariantMap> values = store.values_from_texts(column_texts(), message);
    if (values && spec_.hooks.compose) spec_.hooks.compose(*this, *values);
    return values;
}

QPushButton* BookForm::add_button(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, group_);
    b->setObjectName(name);
    b->setAutoDefault(false);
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
    if (b.refill.isEmpty()) return;
    for (const BookField* f : fields_)
        if (f->picker_name() == b.refill) {
            if (f->control == BookControl::OptionCombo) fill_option_combo(*f);
            else if (f->control == BookControl::UsedValuesCombo) fill_used_values_combo(*f);
        }
}

void BookForm::on_date_picked(const BookField& f) {
    auto* picker = qobject_cast<QDateEdit*>(control(f.picker_name()));
    if (picker) set_text(f.box_name(), text::date_text_cn(picker->date()));
}

void BookForm::on_option_picked(const BookField& f) {
    if (f.control == BookControl::ComboOnly) return;
    if (QComboBox* c = combo(f.picker_name())) set_text(f.box_name(), c->currentText());
}

QStringList BookForm::read_column(const QString& sql) const {
    QStringList out;
    Connection* c = app().shared_connection;
    if (!c) return out;
    Recordset rs(c);
    if (rs.open(sql))
        for (; !rs.eof(); rs.move_next()) out << rs.text(0);
    return out;
}

void BookForm::fill_option_combo(const BookField& f) {
    QComboBox* c = combo(f.picker_name());
    if (!c || !Schema::instance().has_column(f.source_table, f.source_column)) return;
    const DbKind kind = app().shared_connection ? app().shared_connection->kind() : DbKind::Sqlite;
    const SchemaTable* t = Schema::instance().table(f.source_table);
    QString sql = QStringLiteral("select %1 from %2").arg(db::quote_identifier(f.source_column, kind), db::quote_identifier(f.source_table, kind));
    if (t && !t->key_column().isEmpty()) sql += QStringLiteral(" order by ") + db::quote_identifier(t->key_column(), kind);
    QStringList items = read_column(sql);
    // Code-point order of the texts, the same on both backends whatever the server's collation.
    if (f.order == ListOrder::Text) std::sort(items.begin(), items.end());
    c->clear();
    c->addItems(items);
    c->setCurrentIndex(-1);
}

void BookForm::fill_used_values_combo(const BookField& f) {
    QComboBox* c = combo(f.picker_name());
    const QString column = f.source_column.isEmpty() ? f.column : f.source_column;
    if (!c || !Schema::instance().has_column(spec_.table, column)) return;
    const DbKind kind = app().shared_connection ? app().shared_connection->kind() : DbKind::Sqlite;
    const QString col = db::quote_identifier(column, kind);
    QStringList items = read_column(QStringLiteral("select %1 from %2 group by %1").arg(col, db::quote_identifier(spec_.table, kind)));
    std::sort(items.begin(), items.end());
    c->clear();
    c->addItems(items);
    c->setCurrentIndex(-1);
}

}  // namespace md
