/*
 * Derives control names from field names, provides ready-made field descriptions and works out the
 * default lock and clear sets. The same name functions serve the form's lookups and these sets, so
 * the prefixes must match the object names of the real controls.
 */
#include "recordbook/BookSetup.h"

namespace md {

QString BookField::box_name() const { return QStringLiteral("编辑框_") + name; }
// Any kind but DateBox gives 组合框_, even Box, which has no picker; test the control kind first, as
// effective_lock_set does.
QString BookField::picker_name() const {
    return (control == BookControl::DateBox ? QStringLiteral("日期框_") : QStringLiteral("组合框_")) + name;
}
QString BookField::label_name() const { return QStringLiteral("标签_") + name; }

BookField box_field(const QString& column, bool red) {
    BookField f;
    f.name = f.column = column;
    f.red = red;
    return f;
}

BookField date_field(const QString& column, bool red, bool typeable) {
    BookField f = box_field(column, red);
    f.control = BookControl::DateBox;
    f.typeable = typeable;
    return f;
}

// The options are read from table_column of `table`, while the chosen text is stored in `column`
// of the book's own table.
BookField option_field(const QString& column, const QString& table, const QString& table_column, bool red,
                       ListOrder order, bool typeable) {
    BookField f = box_field(column, red);
    f.control = BookControl::OptionCombo;
    f.source_table = table;
    f.source_column = table_column;
    f.order = order;
    f.typeable = typeable;
    return f;
}

BookField used_values_field(const QString& column, bool red, bool typeable) {
    BookField f = box_field(column, red);
    f.control = BookControl::UsedValuesCombo;
    f.source_column = column;
    f.order = ListOrder::Text;
    f.typeable = typeable;
    return f;
}

BookField fixed_combo_field(const QString& column, const QStringList& items, const QString& first_text, bool red) {
    BookField f = box_field(column, red);
    f.control = BookControl::FixedCombo;
    f.items = items;
    f.first_text = first_text;
    f.typeable = false;
    return f;
}

// Returns the first match or null; the pointer is good only while `fields` is unchanged.
const BookField* BookSetup::field(const QString& name) const {
    for (const BookField& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

// A list given by the book replaces the default entirely, so it must name 按钮_保存 itself. By default
// a date field 考评执行日期 adds 编辑框_考评执行日期 and 日期框_考评执行日期, a plain box only the first, a ComboOnly
// field only its combo.
QStringList BookSetup::effective_lock_set() const {
    if (!lock_set.isEmpty()) return lock_set;
    QStringList out;
    for (const BookField& f : fields) {
        if (f.control != BookControl::ComboOnly) out << f.box_name();
        if (f.control != BookControl::Box) out << f.picker_name();
    }
    out << QStringLiteral("按钮_保存");
    return out;
}

// ComboOnly fields are left out, so their combos keep their text unless the book's own clear_set
// names them.
QStringList BookSetup::effective_clear_set() const {
    if (!clear_set.isEmpty()) return clear_set;
    QStringList out;
    for (const BookField& f : fields)
        if (f.control != BookControl::ComboOnly) out << f.box_name();
    return out;
}

}  // namespace md
