/*
 * Builds the item lists of combos from a ComboSource and keeps the shown text steady while a list
 * is replaced. A drop-down goes through showPopup() to refill(), which saves the text, asks
 * combo_items() for the current items and puts the text back. combo_items() chooses by source
 * kind, and the two table kinds go on to read_column(), which checks names and runs the query.
 * Text outside the items lives in the edit line of an editable combo and in the placeholder of any
 * other, so shown_text() and set_shown_text() must agree on that split.
 */
#include "forms/RefillCombo.h"
#include "core/AppState.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace md::forms {

ComboSource ComboSource::fixed(const QStringList& items) {
    ComboSource s;
    s.kind = Kind::Fixed;
    s.items = items;
    return s;
}

ComboSource ComboSource::used_values(const QString& table, const QString& column) {
    ComboSource s;
    s.kind = Kind::UsedValues;
    s.table = table;
    s.column = column;
    return s;
}

ComboSource ComboSource::option_table(const QString& table, const QString& column, bool text_order) {
    ComboSource s;
    s.kind = Kind::OptionTable;
    s.table = table;
    s.column = column;
    s.text_order = text_order;
    return s;
}

ComboSource ComboSource::generated(std::function<QStringList()> make_items) {
    ComboSource s;
    s.kind = Kind::Generated;
    s.make_items = std::move(make_items);
    return s;
}

namespace {

// The values of one column read by a statement built from names the schema knows.
QStringList read_column(const ComboSource& s, Connection* c, bool* ok) {
    const SchemaTable* t = Schema::instance().table(s.table);
    if (!c || !t || !t->column(s.column)) {
        *ok = false;
        return {};
    }
    SqlDialect d;
    d.kind = c->kind();
    // The schema's own spelling of the name goes into the statement, not the caller's.
    const QString col = d.quote_identifier(t->column(s.column)->name);
    const QString from = QStringLiteral(" from ") + d.quote_identifier(t->name);
    QString sql;
    if (s.kind == ComboSource::Kind::UsedValues) {
        sql = QStringLiteral("select ") + col + from + QStringLiteral(" group by ") + col;
    } else {
        sql = QStringLiteral("select ") + col + from;
        // The table's order is its key's: the insertion order on both backends.
        if (!t->key_column().isEmpty())
            sql += QStringLiteral(" order by ") + d.quote_identifier(t->key_column());
    }
    Recordset rs(c);
    if (!rs.open(sql)) {
        *ok = false;
        return {};
    }
    QStringList values;
    for (; !rs.eof(); rs.move_next()) {
        const QString v = rs.text(0);
        // Only used values drop empty texts; an option table keeps its empty rows.
        if (s.kind == ComboSource::Kind::UsedValues && v.isEmpty())
            continue;
        values << v;
    }
    rs.close();
    if (s.kind == ComboSource::Kind::UsedValues || s.text_order)
        std::sort(values.begin(), values.end());
    return values;
}

}  // namespace

QStringList combo_items(const ComboSource& source, Connection* c, bool* ok) {
    bool read_ok = true;
    // Looked up at each call, so a combo without its own connection follows a change of the shared
    // one.
    if (!c)
        c = app().shared_connection;
    QStringList items;
    switch (source.kind) {
    case ComboSource::Kind::None:
        break;
    case ComboSource::Kind::Fixed:
        items = source.items;
        break;
    case ComboSource::Kind::Generated:
        if (source.make_items)
            items = source.make_items();
        break;
    case ComboSource::Kind::UsedValues:
    case ComboSource::Kind::OptionTable:
        items = read_column(source, c, &read_ok);
        break;
    }
    if (source.first_empty_item)
        items.prepend(QString());
    if (ok)
        *ok = read_ok;
    return items;
}

RefillCombo::RefillCombo(QWidget* parent) : PopUpComboBox(parent) {
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::textActivated, this, &RefillCombo::on_text_activated);
}

// setEditable() comes before set_source(), because a fixed source is filled at once and
// set_shown_text() branches on editability.
RefillCombo::RefillCombo(const QString& object_name, const ComboSource& source, QWidget* parent, bool editable)
    : RefillCombo(parent) {
    setObjectName(object_name);
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    set_source(source);
}

// For the other kinds nothing is read here: the old items stay until the next refill.
void RefillCombo::set_source(const ComboSource& source) {
    source_ = source;
    // Fixed items are there before the first drop-down, so that a text typed or set can match.
    if (source_.kind == ComboSource::Kind::Fixed) {
        const QString shown = shown_text();
        clear();
        addItems(combo_items(source_));
        set_shown_text(shown);
    }
}

QString RefillCombo::shown_text() const {
    if (isEditable() || currentIndex() >= 0)
        return currentText();
    return placeholderText();
}

void RefillCombo::set_shown_text(const QString& text) {
    // With items A and B, the text C gives -1: an editable combo then shows C in its edit line,
    // another as its placeholder.
    const int i = text.isEmpty() && !source_.first_empty_item ? -1 : findText(text, Qt::MatchExactly);
    setCurrentIndex(i);
    // Setting the index rewrites the edit line, so the text has to be set after it.
    if (isEditable())
        setEditText(text);
    else
        setPlaceholderText(i < 0 ? text : QString());
}

void RefillCombo::refill() {
    // Taken before clear(), which also empties the edit line.
    const QString shown = shown_text();
    // The text shown stays, so the refill is no change for the window.
    const QSignalBlocker quiet(this);
    clear();
    addItems(combo_items(source_, conn_));
    set_shown_text(shown);
}

void RefillCombo::showPopup() {
    refill();
    PopUpComboBox::showPopup();
}

// list_closed goes out last, so its handlers already see the substituted text. No signals are
// blocked here, so unlike a refill the substitution can emit change signals.
void RefillCombo::hidePopup() {
    QComboBox::hidePopup();
    if (closed_empty_text_ && shown_text().isEmpty())
        set_shown_text(closed_empty_text_());
    emit list_closed();
}

void RefillCombo::on_text_activated(const QString& t) {
    // Drops a kept outside text, which would otherwise show again once no item is current.
    if (!isEditable())
        setPlaceholderText(QString());
    if (target_)
        target_->setText(t);
    emit item_picked(t);
}

}  // namespace md::forms
