/*
 * Holds the steps the activity editors share: the branch row, the button bar, the opening, date
 * boxes that may show no day, and the statements that load and save a row. Columns and values are
 * matched by position, so both lists must keep one order. A new row gets its number from the
 * caller's draw function, while a change goes to the row with the given key.
 */
#include "orglife/EditorParts.h"

#include "core/AppState.h"
#include "core/OrgPicker.h"
#include "forms/EditButtonBar.h"
#include "forms/RecordFields.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "register/OrgUnit.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace md::orglife {

BranchPicker make_branch_picker(QWidget* parent, Recordset& rs) {
    BranchPicker b;
    b.label = forms::make_label(QStringLiteral("标签_所属党组织"), QStringLiteral("所属党组织"), parent, true);
    b.box = forms::make_box(QStringLiteral("编辑框_所属党组织"), parent, 0, true);
    b.button = forms::make_button(QStringLiteral("按钮_选择组织"), QStringLiteral("选择"), parent);
    b.tree = new QTreeWidget(parent);
    b.tree->setObjectName(QStringLiteral("树型框1"));
    b.picker = new OrgPicker(b.box, b.button, b.tree, rs, [](const QTreeWidgetItem* it) { return org_path(it); }, parent);
    return b;
}

forms::EditButtonBar* add_activity_edit_bar(QWidget* window, QBoxLayout* layout) {
    forms::EditBarConfig config;
    config.with_delete = false;
    auto* bar = new forms::EditButtonBar(config, window);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bar->add_buttons_to(buttons);
    buttons->addStretch();
    layout->addLayout(buttons);
    return bar;
}

void open_activity_editor(forms::EditButtonBar* bar, bool adding, const std::function<void()>& load) {
    if (adding) {
        bar->modify_button()->hide();
        bar->begin_add();
    } else {
        bar->new_button()->hide();
        // Loading comes before begin_modify(), so that editing starts on the filled controls.
        if (load) load();
        bar->begin_modify();
    }
}

// Qt shows the special text only at the box's minimum, and an empty text turns the feature off;
// hence a single space.
void allow_no_day(QDateEdit* box) { box->setSpecialValueText(QStringLiteral(" ")); }

void show_stored_day(QDateEdit* box, const QDateTime& stored) {
    // A null date has year 0 and so falls to the minimum, as does 1899-12-30; 1900-01-01 is shown
    // as it is.
    box->setDate(stored.date().year() > 1899 ? stored.date() : box->minimumDate());
}

QDate shown_day(const QDateEdit* box) {
    // Without a special text the minimum is an ordinary day and is returned as such.
    return !box->specialValueText().isEmpty() && box->date() == box->minimumDate() ? QDate() : box->date();
}

QString insert_sql(const QString& table, const QStringList& columns) {
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(table, columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
}

QString update_sql(const QString& table, const QStringList& columns, const QString& key_column) {
    // The join supplies "=?," between names and the pattern the last "=?": a and b give "a=?,b=?".
    return QStringLiteral("update %1 set %2=? where %3=?").arg(table, columns.join(QStringLiteral("=?,")), key_column);
}

QVariantList values_of(const QVariantHash& values, const QStringList& columns) {
    QVariantList out;
    // A name missing from the hash adds an invalid QVariant instead of being skipped, so later
    // values keep their places.
    for (const QString& c : columns) out << values.value(c);
    return out;
}

QString store_row(Connection& c, const RowWrite& w, bool adding, const NumberDraw& draw) {
    if (adding) {
        const QString sql = insert_sql(w.table, QStringList{w.number_column} + w.insert_only_columns + w.columns);
        // `draw` settles the number and runs this insert with it; the other values are the same
        // for whatever number it tries.
        return draw(c, [&](const QString& number) {
            return c.execute(sql, QVariantList{number} + w.insert_only_values + w.values);
        });
    }
    // A row deleted meanwhile changes nothing: that is a failure, not a save.
    if (w.key.isNull() || !w.key.isValid()) return {};
    // The insert-only columns are absent here, so a change leaves them as stored. The key is the
    // last value because its ? stands in the where clause.
    if (!c.execute(update_sql(w.table, w.columns, w.key_column), w.values + QVariantList{w.key}) || c.rows_affected() == 0)
        return {};
    return w.key.toString();
}

bool show_stored_row(forms::RecordFields& fields, const QString& table, const QString& key_column, const QVariant& key) {
    Recordset rs(app().shared_connection);
    // Only the key is bound as a value; table and column names become part of the SQL text.
    // show_row() runs only once a row is there.
    const bool found = rs.open(QStringLiteral("select * from %1 where %2 = ?").arg(table, key_column), {key}) && !rs.eof() &&
                       fields.show_row(rs);
    rs.close();
    return found;
}

}  // namespace md::orglife
