#pragma once
// 机构信息编辑: one organisation unit with its parent, its number (本ID) and its approval
// document. Opened by the structure window for a new unit (org_editor_mode 1) or for the picked
// unit (0).
#include "platform/db/Recordset.h"
#include <QDialog>

class QCheckBox;
class QDate;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace md {

class OrgUnitEditWindow : public QDialog {
    Q_OBJECT
public:
    explicit OrgUnitEditWindow(QWidget* parent = nullptr);

    void on_created();
    void load_unit();
    void on_new_clicked();
    void on_modify_clicked();
    void on_choose_parent_clicked();
    void on_parent_tree_double_clicked(QTreeWidgetItem* item);
    void on_date_changed(const QDate& day);
    void on_choose_file_clicked();
    void on_upload_clicked();
    void on_save_clicked();
    void on_help_clicked();

    bool editing() const { return editing_; }

signals:
    // A unit was stored under 本ID `id`; the structure window refills its tree.
    void saved(int id);

private:
    void set_editing(bool editing);
    void show_date(const QDate& day);
    Recordset& recordset();
    void say(const QString& text);

    QLineEdit* parent_box_ = nullptr;
    QPushButton* choose_ = nullptr;
    QTreeWidget* chooser_ = nullptr;
    QLineEdit* id_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* leader_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* approval_date_ = nullptr;
    QDateEdit* date_picker_ = nullptr;
    QLineEdit* approval_department_ = nullptr;
    QLineEdit* approval_number_ = nullptr;
    QLineEdit* document_path_ = nullptr;
    QLineEdit* upload_file_ = nullptr;
    QPushButton* choose_file_ = nullptr;
    QPushButton* upload_ = nullptr;
    QCheckBox* sync_ = nullptr;
    QLabel* sync_hint_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* save_ = nullptr;
    bool editing_ = false;
    Recordset own_rs_;   // used only when the program has no shared recordset
};

}  // namespace md
