#pragma once
// The one window in which a member is created or edited field by field: every editable column of
// 党员信息表, the pickers for the organisation path, the categories, the file location and the
// ethnic group, and the save. Its opener hands it the mode (1 new, 0 edit) and the member to edit;
// reg().member_editor_mode follows the window's mode while it is open and is 0 once it closes.
#include "forms/EditButtonBar.h"
#include "forms/RecordFields.h"
#include "forms/RequiredFields.h"
#include "platform/db/Recordset.h"
#include "register/MemberRecord.h"
#include <QDialog>
#include <QHash>
#include <QList>

class QCheckBox;
class QComboBox;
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

namespace forms {
class RefillCombo;
}

// Opens the editor modally in `mode` (1 new member, 0 edit `member_number`), for an opener that
// has already applied its rights test.
void exec_member_editor(QWidget* parent, int mode, const QString& member_number = QString());
// Opens the editor for a new member after the test of the right 添加党员. False when refused.
bool open_new_member_editor(QWidget* parent = nullptr);
// Opens the editor on app().current_member_number after the test of the right 修改党员; refuses
// with a message when no member is current. False when refused.
bool open_current_member_editor(QWidget* parent = nullptr);

class MemberEditWindow : public QDialog {
    Q_OBJECT
public:
    // `mode` 1 starts a new member, 0 loads `member_number` for modification.
    MemberEditWindow(int mode, const QString& member_number, QWidget* parent = nullptr);
    ~MemberEditWindow() override;

    void on_created();
    void fill_identity_combo();
    void fill_category_list();
    void on_new_button();
    void on_save_button();
    // False (with a message) when the member is no longer stored.
    bool load_member();
    void on_id_number_changed();
    void on_dues_base_changed();
    void on_dues_rate_changed();
    void on_choose_org_button();
    void fill_org_tree();
    void on_org_item_chosen(QTreeWidgetItem* item);
    void on_choose_category_button();
    void on_confirm_category_button();
    void on_add_photo_button();
    void on_category_options_button();
    void on_dossier_options_button();
    void on_identity_options_button();

    // The member the window shows (the number stored, after a save that had to take another).
    QString member_number() const;
    // The bytes of the photo shown (the file content as chosen or loaded).
    QByteArray photo_bytes() const;
    // The row as last read or written, which the next modify save compares against.
    const MemberRecord& member_loaded_values() const { return loaded_; }

    void done(int r) override;

private:
    QGroupBox* build_group(const char* name, const char* caption, const QList<const char*>& columns,
                           QWidget* parent, int pairs_per_row);
    QWidget* make_control(const QString& column, QWidget* parent);
    QLabel* make_label(const QString& column, QWidget* parent);
    QLineEdit* box(const QString& column) const;

    void show_member(const MemberRecord& m);
    // The window's values by column; false with the message for a date that is no date.
    bool read_fields(QVariantHash& values);
    bool write_new(MemberRecord& row);
    bool write_changes(const MemberRecord& changes, bool& row_missing);

    int mode_;
    QString number_;
    forms::RecordFields fields_;         // every edited column but 党员编号
    QHash<QString, QLineEdit*> boxes_;   // the text box of each column (a combo's own edit)
    QList<QWidget*> controls_;           // the edit controls, in form order
    forms::RequiredFields required_{QStringLiteral("标红的信息必须填写才能保存！")};
    forms::EditButtonBar* bar_ = nullptr;

    QTabWidget* tabs_ = nullptr;
    QGroupBox* party_group_ = nullptr;
    forms::PictureField* photo_box_ = nullptr;
    QPushButton* add_photo_ = nullptr;
    QCheckBox* party_worker_ = nullptr;
    forms::RefillCombo* identity_combo_ = nullptr;
    forms::RefillCombo* dossier_combo_ = nullptr;
    QPushButton* choose_org_ = nullptr;
    QTreeWidget* org_tree_ = nullptr;
    QPushButton* choose_category_ = nullptr;
    QFrame* category_panel_ = nullptr;
    QListWidget* category_list_ = nullptr;
    QPushButton* confirm_category_ = nullptr;

    Recordset rs_;   // 记录集1
    MemberRecord loaded_;
};

}  // namespace md
