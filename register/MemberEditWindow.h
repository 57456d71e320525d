#pragma once
// The one window in which a member is created or edited field by field: every editable column of
// 党员信息表, the pickers for the organisation path, the categories, the file location and the
// ethnic group, and the save. It reads reg().member_editor_mode (1 new, 0 edit
// app().current_member_number) when it is created.
#include "platform/db/Recordset.h"
#include "register/MemberRecord.h"
#include <QDate>
#include <QDialog>
#include <QHash>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace md {

class PopUpComboBox;

// Opens the editor modally in `mode` (1 new member, 0 edit app().current_member_number), for an
// opener that has already applied its rights test.
void exec_member_editor(QWidget* parent, int mode);
// Opens the editor for a new member after the test of the right 添加党员. False when refused.
bool open_new_member_editor(QWidget* parent = nullptr);
// Opens the editor on app().current_member_number after the test of the right 修改党员; refuses
// with a message when no member is current. False when refused.
bool open_current_member_editor(QWidget* parent = nullptr);

class MemberEditWindow : public QDialog {
    Q_OBJECT
public:
    explicit MemberEditWindow(QWidget* parent = nullptr);
    ~MemberEditWindow() override;

    void on_created();
    void fill_identity_combo();
    void fill_category_list();
    void on_new_button();
    void on_modify_button();
    void on_save_button();
    // False (with a message) when the member is no longer stored.
    bool load_member();
    void clear_fields();
    void enable_fields();
    void disable_fields();
    void on_id_number_changed();
    void on_dues_base_changed();
    void on_dues_rate_changed();
    void on_date_chosen(const QString& column, const QDate& day);
    void on_choose_org_button();
    void fill_org_tree();
    void on_org_item_chosen(QTreeWidgetItem* item);
    void on_choose_category_button();
    void on_confirm_category_button();
    void on_dossier_list_pop_up();
    void on_dossier_item_selected();
    void on_ethnic_list_pop_up();
    void on_add_photo_button();
    void on_category_options_button();
    void on_dossier_options_button();
    void on_identity_options_button();

    // The bytes of the photo shown (the file content as chosen or loaded).
    QByteArray photo_bytes() const { return photo_; }
    // The row as last read or written, which the next modify save compares against.
    const MemberRecord& member_loaded_values() const { return loaded_; }

    void done(int r) override;

private:
    enum class Kind { Box, Combo, Date, Real, Integer };
    struct EditField {
        QString column;
        Kind kind;
        QLineEdit* box = nullptr;     // the edit box (Box, Date, Real, Integer) or the combo's edit
        QComboBox* combo = nullptr;   // Combo
        QDateEdit* date = nullptr;    // the date box beside a Date
    };

    QGroupBox* build_group(const char* name, const char* caption, const QList<const char*>& columns,
                           QWidget* parent, int pairs_per_row);
    QWidget* make_control(const QString& column, QWidget* parent);
    QLabel* make_label(const QString& column, QWidget* parent);
    EditField* field(const QString& column);
    QLineEdit* box(const QString& column);

    void set_fields_enabled(bool enabled);
    void refill_combo(QComboBox* combo, const QString& sql, const QString& column);
    void show_photo(const QByteArray& bytes);
    void show_member(const MemberRecord& m);
    // The window's value of a column, in the column's kind; `ok` false for a date text that is
    // no date.
    QVariant window_value(const EditField& f, bool* ok = nullptr) const;
    // Every field in the window as a new row; false with the message for a date that is no date.
    bool collect_new_row(MemberRecord& row);
    // The changed fields against member_loaded_values.
    bool collect_changes(MemberRecord& changes);
    bool dates_readable();
    bool write_new(MemberRecord& row);
    bool write_changes(const MemberRecord& changes, bool& row_missing);

    QList<EditField> fields_;
    QHash<QString, int> field_index_;

    QTabWidget* tabs_ = nullptr;
    QGroupBox* party_group_ = nullptr;
    QLabel* photo_box_ = nullptr;
    QPushButton* add_photo_ = nullptr;
    QCheckBox* party_worker_ = nullptr;
    PopUpComboBox* dossier_combo_ = nullptr;
    PopUpComboBox* ethnic_combo_ = nullptr;
    QPushButton* choose_org_ = nullptr;
    QTreeWidget* org_tree_ = nullptr;
    QPushButton* choose_category_ = nullptr;
    QFrame* category_panel_ = nullptr;
    QListWidget* category_list_ = nullptr;
    QPushButton* confirm_category_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* save_ = nullptr;

    Recordset rs_;   // 记录集1
    MemberRecord loaded_;
    QByteArray photo_;
};

}  // namespace md
