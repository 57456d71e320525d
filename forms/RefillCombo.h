#pragma once
// The combo that refills its list from its source just before the list drops down.
//
// Contract:
// - Sources: the values already stored in a column (distinct, empty values left out, in text
//   order), a column of an option table (in the table's order, its key; or in text order), fixed
//   items, or items a function makes at each drop-down. Text order is the same on both backends
//   (it is taken in the program, not from the server's collation).
// - Table and column names are checked against the schema before they enter SQL text; a name the
//   schema lacks gives an empty list. Values are never part of SQL text.
// - A refill keeps the text the combo shows, typed or picked, whether or not it is in the list,
//   and emits no change signals.
//   A combo that is not editable shows a text outside its items until another item is chosen.
// - first_empty_item puts one empty item ("no item") before the others.
// - With a target box, picking an item writes its text into the box (the read-only edit box
//   beside an option combo); the combo's own text is then only the pick.
// - will_pop_up (after the refill) and list_closed come from PopUpComboBox for windows with
//   their own pop-up rules. With a closed-empty text, a list that closes while the combo shows
//   no text puts that text in first (e.g. the current month).
#include "core/PopUpComboBox.h"
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;

namespace md {
class Connection;
}

namespace md::forms {

struct ComboSource {
    enum class Kind { None, Fixed, UsedValues, OptionTable, Generated };
    Kind kind = Kind::None;
    QString table;
    QString column;
    QStringList items;                          // Fixed
    std::function<QStringList()> make_items;    // Generated
    bool text_order = false;                    // OptionTable: text order instead of table order
    bool first_empty_item = false;

    static ComboSource fixed(const QStringList& items);
    static ComboSource used_values(const QString& table, const QString& column);
    static ComboSource option_table(const QString& table, const QString& column, bool text_order = false);
    static ComboSource generated(std::function<QStringList()> make_items);
    ComboSource& with_first_empty_item(bool on = true) {
        first_empty_item = on;
        return *this;
    }
};

// The items of a source as they are now, on `c` (app().shared_connection when null). `ok` false
// for a failed query or a name the schema lacks (the list is then empty, or just the empty item).
QStringList combo_items(const ComboSource& source, Connection* c = nullptr, bool* ok = nullptr);

class RefillCombo : public PopUpComboBox {
    Q_OBJECT
public:
    explicit RefillCombo(QWidget* parent = nullptr);
    // Named 组合框_... by the caller; editable combos keep typed text.
    RefillCombo(const QString& object_name, const ComboSource& source, QWidget* parent, bool editable = true);

    void set_source(const ComboSource& source);
    const ComboSource& source() const { return source_; }
    // The connection the source is read on; app().shared_connection (at each refill) when unset.
    void set_connection(Connection* c) { conn_ = c; }
    void set_target_box(QLineEdit* box) { target_ = box; }
    QLineEdit* target_box() const { return target_; }

    // Refills now, keeping the text shown.
    void refill();
    // The text shown (typed, picked, or kept outside the items).
    QString shown_text() const;
    // Shows `text`: the matching item when there is one, else the text itself.
    void set_shown_text(const QString& text);

    // What a list closing on an empty text puts in; unset: nothing.
    void set_closed_empty_text(std::function<QString()> text) { closed_empty_text_ = std::move(text); }

    void showPopup() override;
    void hidePopup() override;

signals:
    // An item was chosen by the user (after the target box got its text).
    void item_picked(const QString& text);

private:
    void on_text_activated(const QString& text);

    ComboSource source_;
    Connection* conn_ = nullptr;
    QLineEdit* target_ = nullptr;
    std::function<QString()> closed_empty_text_;
};

}  // namespace md::forms
