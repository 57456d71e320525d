#pragma once
// An edit group made from field settings, so that a window lists its fields as data instead of
// writing a control, a label and a binding for each.
//
// Contract:
// - Each field gets its label 标签_<name> (red when marked or required) and its controls named
//   after it: 编辑框_<name> (a box or a memo), the date-box pair 编辑框_<name> + 日期框_<name>, or a
//   refilling combo 组合框_<name> that fills the read-only box 编辑框_<name> beside it (ComboBox),
//   or holds the value itself (ComboOnly).
// - A field with a column is bound in fields() with the kind set, else the kind the schema gives
//   the column of the form's table (a column the schema lacks is then not bound); boxes of text
//   columns take at most the column's length.
// - Fields are added to lock_controls() (all controls of the field, in order) and to the clear set
//   that attach() hands to a button bar, unless their settings say otherwise; required fields are
//   added to required() in the order they are added.
// - The layout is a grid of label and control pairs, `per_row` pairs on a row.
#include "forms/DateBox.h"
#include "forms/RecordFields.h"
#include "forms/RefillCombo.h"
#include "forms/RequiredFields.h"
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace md::forms {

class EditButtonBar;
class PairGrid;

enum class FieldControl { Box, Memo, DateBox, ComboBox, ComboOnly };

struct FieldSpec {
    QString name;                        // control suffix; also the column unless `column` is set
    QString column;                      // empty: the name; "-": bound to no column
    QString label;                       // caption; the name when empty
    FieldControl control = FieldControl::Box;
    std::optional<FieldKind> kind;       // the schema's kind of the column unless set
    bool typeable = true;                // boxes and date boxes take typed text
    bool red = false;                    // label in red without being tested
    bool required = false;               // tested by required() (and red)
    bool wide = false;                   // a row of its own
    bool locked = true;                  // in the lock set
    bool cleared = true;                 // in the clear set
    QString clear_text;                  // what clearing puts in
    ComboSource combo;                   // ComboBox, ComboOnly
    DateTextStyle date_style = DateTextStyle::Chinese;

    QString bound_column() const { return column == QLatin1String("-") ? QString() : column.isEmpty() ? name : column; }
};

// Shorthands for the usual fields.
FieldSpec box_field(const QString& name, bool required = false);
FieldSpec date_field(const QString& name, bool required = false, bool typeable = false);
FieldSpec combo_field(const QString& name, const ComboSource& source, bool required = false);

class FieldForm {
public:
    // Fields of `table`, laid out in a grid set on `parent` (a group box, usually).
    FieldForm(const QString& table, QWidget* parent, int per_row = 1);
    ~FieldForm();
    FieldForm(const FieldForm&) = delete;
    FieldForm& operator=(const FieldForm&) = delete;

    // Makes the field's controls; returns the control that holds its value.
    QWidget* add(const FieldSpec& setup);
    void add_all(const QList<FieldSpec>& specs);

    QGridLayout* layout() const { return grid_; }
    const QString& table() const { return table_; }
    const FieldSpec* setup(const QString& name) const;
    QWidget* value_control(const QString& name) const;   // box, memo, pair or combo
    QLineEdit* box(const QString& name) const;           // 编辑框_<name> (a pair's box too)
    DateBoxPair* date_pair(const QString& name) const;
    RefillCombo* combo(const QString& name) const;
    QLabel* label(const QString& name) const;

    RecordFields& fields() { return fields_; }
    const RecordFields& fields() const { return fields_; }
    RequiredFields& required() { return required_; }
    const RequiredFields& required() const { return required_; }

    QList<QWidget*> lock_controls() const { return lock_; }
    // Hands the lock set and the clear set to a bar (the bar adds its 保存).
    void attach(EditButtonBar& bar) const;

private:
    struct Field {
        FieldSpec setup;
        QWidget* value = nullptr;
        QLineEdit* box = nullptr;
        DateBoxPair* pair = nullptr;
        RefillCombo* combo = nullptr;
        QLabel* label = nullptr;
    };
    const Field* find(const QString& name) const;
    template <typename T>
    T part(const QString& name, T Field::*member) const {
        const Field* f = find(name);
        return f ? f->*member : T{};
    }

    QString table_;
    QWidget* parent_;
    QGridLayout* grid_;
    PairGrid* pairs_;
    QList<Field> list_;
    RecordFields fields_;
    RequiredFields required_;
    QList<QWidget*> lock_;
    struct ClearEntry {
        QWidget* control;
        QString text;
    };
    QList<ClearEntry> clear_;
};

}  // namespace md::forms
