#pragma once
// Parts the activity editors share: the branch row with its drop-down organisation picker, the
// 新增 / 修改 / 保存 bar and the way an editor opens, and the one statement each save runs.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>
#include <functional>

class QBoxLayout;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace md {
class Connection;
class OrgPicker;
class Recordset;
namespace forms {
class EditButtonBar;
class RecordFields;
}
}  // namespace md

namespace md::orglife {

// The branch row of the meeting and education editors: the red label 所属党组织, the read-only
// box 编辑框_所属党组织, 按钮_选择组织 and the drop-down tree 树型框1 of core/OrgPicker, which
// writes the organisation path of the picked unit into the box.
struct BranchPicker {
    QLabel* label = nullptr;
    QLineEdit* box = nullptr;
    QPushButton* button = nullptr;
    QTreeWidget* tree = nullptr;
    OrgPicker* picker = nullptr;
};
// Made as children of `parent` (the tree floats over the form there); `rs` reads the units.
BranchPicker make_branch_picker(QWidget* parent, Recordset& rs);

// The 新增 / 修改 / 保存 bar of the activity editors, centred on a row of `layout`.
forms::EditButtonBar* add_activity_edit_bar(QWidget* window, QBoxLayout* layout);
// How every activity editor opens: adding (修改 hidden), or on the loaded row (新增 hidden).
void open_activity_editor(forms::EditButtonBar* bar, bool adding, const std::function<void()>& load);

// Shows the row of `table` whose `key_column` holds `key` in the bound controls; false (the
// controls as they were) when there is no such row.
bool show_stored_row(forms::RecordFields& fields, const QString& table, const QString& key_column, const QVariant& key);

// "insert into <table> (a,b,…) values (?,?,…)" and "update <table> set a=?,b=?,… where <key>=?"
// for column names that come from the window's own bindings, never from a user.
// A date box that can show no day, for a column stored NULL: the box's minimum stands for none
// and shows empty, so that a save writes NULL again.
void allow_no_day(QDateEdit* box);
// Shows the stored day; NULL (read as the empty date) or a year up to 1899 shows none.
void show_stored_day(QDateEdit* box, const QDateTime& stored);
// The day shown; a null date when the box shows none.
QDate shown_day(const QDateEdit* box);

QString insert_sql(const QString& table, const QStringList& columns);
QString update_sql(const QString& table, const QStringList& columns, const QString& key_column);
// The values of `columns`, in that order.
QVariantList values_of(const QVariantHash& values, const QStringList& columns);

// One save of an activity editor: one INSERT under a new number or one UPDATE of the keyed row.
struct RowWrite {
    QString table;
    QString number_column;              // the column a new row's number goes into
    QStringList columns;                // what every save writes …
    QVariantList values;                // … and its values
    QStringList insert_only_columns;    // written when the row is added, never changed (教育类别)
    QVariantList insert_only_values;
    QString key_column;                 // the row a change is made on
    QVariant key;
};
// Runs `insert(number)` with the next free number and returns the number stored (empty on failure).
using NumberDraw = std::function<QString(Connection&, const std::function<bool(const QString&)>& insert)>;
// Adding: the new row under the number `draw` takes. Changing: the keyed row, which must still be
// there. The number stored (or the key's text), empty when nothing was written.
QString store_row(Connection& c, const RowWrite& w, bool adding, const NumberDraw& draw);

}  // namespace md::orglife
