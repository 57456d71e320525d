#pragma once
// The settings record of a record book. A book (appraisal, resume, inspection, ...) is one
// BookSetup plus the few hooks of its own; BookRecordWindow and BookBatchWindow build every
// control, state, write and message from it, so a book window class holds nothing else.
//
// How to write a book:
//   BookSetup s;
//   s.record_window_name = "AppraisalRecordWindow"; s.record_caption = "党员考评记录";
//   s.table = "党员考评记录表"; s.numbering.prefix = "KP";
//   s.grid_select = "记录编号,考评执行日期,...";   s.total_columns = {"考评得分"};
//   s.fields = {date_field("考评执行日期"), option_field("考评项目", "党员考评项目表", "考评项目"), ...};
//   s.required = {"编辑框_考评起始日期", ...};
//   class AppraisalRecordWindow : public BookRecordWindow { ctor: BookRecordWindow(appraisal_book(), member, parent) };
//   (name the settings function after the book: inside the window class setup() is its accessor)
//
// Control names follow the field's `name`: 编辑框_<name> (its box), 日期框_<name> (date picker),
// 组合框_<name> (combo), 标签_<name> (its label); the number box is 编辑框_记录编号 whatever the key
// column. Lists of controls (lock, clear, required) hold these object names.
// Variants are settings: `buttons` (the three button policies), `lock_group` + `buttons_group`
// (an edit group locked as one box), `numbering.scope` (per table and year, or per member),
// `modify_needs_first_save`, `refresh_on_close`, the messages; the book's own behaviour goes into
// `hooks` (validator, composed values, row-pick filler, writes inside the save's and the delete's
// transaction) and the `on_click` of its extra buttons (prints).
//
// Rules every book gets from the library (not settings): an empty date box stores NULL and every
// reader shows NULL, a year up to 1899 and the year 100 as an empty box; an unreadable typed date
// is refused with "<label> 格式不对！"; numbers follow the greatest stored sequence by value under
// a UNIQUE key with a retry; every write and delete is checked and runs with the book's after-write
// hooks in one transaction; 删除 deletes the row the edit group shows.
#include "core/RecordCodes.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace md {

class BookForm;
class BookRecordWindow;
class Connection;

enum class BookControl {
    Box,              // an edit box (typeable unless `typeable` is false)
    DateBox,          // an edit box filled by the date picker 日期框_<name>
    OptionCombo,      // an edit box filled by 组合框_<name>, refilled from an option table on pop-up
    UsedValuesCombo,  // the same, refilled with the values stored in the book's own column
    FixedCombo,       // an edit box filled by 组合框_<name> with fixed items
    ComboOnly         // the combo alone holds the value (no edit box); typeable
};

enum class ListOrder { Stored, Text };   // key order of the table, or code-point order of the texts

struct BookField {
    QString name;            // control suffix; the column unless `column` says otherwise
    QString column;          // column written; empty for a control only the book's hooks read
    QString label;           // caption of its label; `name` when empty
    BookControl control = BookControl::Box;
    bool with_time = false;  // a datetime column keeps its time (else it stores the day at 00:00:00)
    bool typeable = true;    // the edit box takes typed text (boxes filled by a picker usually not)
    bool red = false;        // label shown in red (the required test uses BookSetup::required)
    // Pick lists.
    QString source_table, source_column;   // option combo's table; used values: the book table
    ListOrder order = ListOrder::Stored;
    QStringList items;                     // fixed items
    QString first_text;                    // shown before a selection; a placeholder when no item
    // Combos whose list the book makes itself (the resume's years): refilled on pop-up, and the
    // text put in when the list closes with an empty text.
    std::function<QStringList()> popup_items;
    std::function<QString()> closed_empty_text;
    bool fill_at_start = false;   // the combo's list is there before the first drop-down

    QString box_name() const;     // 编辑框_<name>
    QString picker_name() const;  // 日期框_<name> or 组合框_<name>
    QString label_name() const;   // 标签_<name>
};

// Helpers for the usual fields.
BookField box_field(const QString& column, bool red = false);
BookField date_field(const QString& column, bool red = false, bool typeable = false);
BookField option_field(const QString& column, const QString& table, const QString& table_column,
                       bool red = false, ListOrder order = ListOrder::Stored, bool typeable = false);
BookField used_values_field(const QString& column, bool red = false, bool typeable = false);
BookField fixed_combo_field(const QString& column, const QStringList& items, const QString& first_text,
                            bool red = false);

// Which buttons the states enable.
enum class ButtonPolicy {
    Standard,        // 新增/修改 disabled while editing, enabled by 保存; 删除 always enabled
    LockEnablesAll,  // view state enables 新增/修改/删除, edit state disables them
    StandardGridOff  // Standard, with the grid disabled while editing
};
// Two ways a book writes its record (through a recordset or one statement): only the texts and
// states differ; both take the same checked path.
enum class SaveStyle { Recordset, Statement };
// A row picked shows an empty or missing date as an empty box, or the stored date's text. Both
// rules show NULL, a year up to 1899 and the year 100 as an empty box.
enum class DatePickRule { Blank, Unchanged };

struct BookNumbering {
    enum class Scope {
        Table,   // prefix + year + `width` digits over the whole table (KP20260001)
        Member   // member number + prefix + `width` digits over the member's rows (…PY001)
    };
    QString prefix;
    Scope scope = Scope::Table;
    int width = 4;
    // More than this many digits after the prefix is another kind of code (an import's
    // "GX" + year + sequence) and does not count in the draw; 0: any number of digits.
    int max_digits = 0;
};

// A button beside the edit group: an option editor (opened modal; `refill` names a combo that is
// refilled after it closed) or an extra action of the book (prints, attachments, export).
struct BookButton {
    QString name;      // objectName, 按钮_…
    QString caption;
    std::function<void(QWidget* parent)> open_editor;   // option editors
    QString refill;                                     // combo to refill after the editor closed
    std::function<void(BookRecordWindow&)> on_click;    // extra buttons of the record window
    bool in_batch = true;                               // option buttons: also on the batch window
    bool always_enabled = true;
};

struct BookMessages {
    QString required = QStringLiteral("标红的信息必须录入，请录入后再保存！");
    QString modify_nothing = QStringLiteral("当前没有数据可修改，请点【新增】按钮添加新数据！");
    QString delete_confirm = QStringLiteral("确定要删除当前选中的数据么？");
    // 删除 with no row shown: refused with this text before the question; empty: the question is
    // asked and nothing is deleted.
    QString delete_nothing;
    QString save_failed = QStringLiteral("数据保存失败！");
    QString delete_failed = QStringLiteral("数据删除失败！");
    QString batch_done = QStringLiteral("批量保存完成！如要修改已录入的信息，请进入单人记录管理界面。");
};

struct BookHooks {
    // After the required test: a message refusing the save, or empty.
    std::function<QString(const BookForm&)> validate;
    // Adds or overrides stored values from the book's own controls (the resume's year-months).
    std::function<void(const BookForm&, QVariantMap& values)> compose;
    // After the library filled the edit group from a picked row (`row` empty when none matched).
    std::function<void(BookForm&, const QVariantMap& row)> fill_from_row;
    // In the save's transaction, after the row was written (new or changed): false fails it.
    std::function<bool(Connection&, const QString& member, const QString& record_no)> after_write;
    // In the delete's transaction; `removed` says whether a row was deleted.
    std::function<bool(Connection&, const QString& member, const QString& record_no, bool removed)> after_delete;
};

struct BookSetup {
    // Windows.
    QString record_window_name, record_caption;
    QString batch_window_name, batch_caption;
    // Table.
    QString table;
    QString key_column = QStringLiteral("记录编号");
    QString member_column = QStringLiteral("党员编号");
    BookNumbering numbering;
    // Header, grid and edit group.
    QString header_caption = QStringLiteral("基本信息");
    QString record_no_label;          // label of 编辑框_记录编号; the key column when empty
    QString grid_caption;
    QString grid_select;              // column list of the grid query; the key among them
    int grid_number_column = 1;       // grid column that shows the key (序号 is column 0)
    QStringList total_columns;        // summed in a 合计 row
    int serial_width = 0;             // width of the 序号 column; 0: the usual sizing
    bool cursor_to_first_row = false; // after each reload the cursor stands on row 1 (not a pick)
    QString edit_caption;
    QString batch_edit_caption;
    QList<BookField> fields;          // in write order
    // Lock set in order (empty: every field control, then 按钮_保存), or one group box locked as
    // a whole (its name; 按钮_保存 then follows the state too).
    QStringList lock_set;
    QString lock_group;
    QString buttons_group;            // a group box of its own for 新增/修改/保存/删除; empty: the edit group
    QStringList clear_set;            // empty: every field's box
    QStringList required;             // boxes tested in this order
    QString today_field;              // box 新增 fills with today
    DatePickRule pick_rule = DatePickRule::Blank;
    QList<BookButton> option_buttons;
    QList<BookButton> extra_buttons;
    // Batch window.
    QStringList batch_fields;         // field names; empty: all
    QStringList batch_required;       // empty: `required`
    bool batch_refresh_on_close = true;
    // Variants.
    ButtonPolicy buttons = ButtonPolicy::Standard;
    SaveStyle save_style = SaveStyle::Recordset;
    bool modify_needs_first_save = false;   // 修改 disabled until the first successful 保存
    bool refresh_on_close = false;          // record window refreshes the member list on closing
    BookMessages messages;
    BookHooks hooks;

    const BookField* field(const QString& name) const;
    // The lock set as the windows apply it.
    QStringList effective_lock_set() const;
    QStringList effective_clear_set() const;
};

}  // namespace md
