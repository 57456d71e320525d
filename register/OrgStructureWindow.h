#pragma once
// 组织机构管理: the tree of the organisation units with the details of the picked unit; adds,
// modifies and deletes units and opens a unit's approval document.
#include "platform/db/Recordset.h"
#include <QDialog>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace md {

// A label and an edit box named `name` on row `row` of `grid` (the organisation windows' forms).
QLineEdit* org_labelled_box(QGridLayout* grid, int row, const char* label, const char* name, QWidget* parent);

class OrgStructureWindow : public QDialog {
    Q_OBJECT
public:
    explicit OrgStructureWindow(QWidget* parent = nullptr);

    void on_created();
    void on_tree_item_selected();
    void on_add_clicked();
    void on_modify_clicked();
    void on_delete_clicked();
    void on_open_document_clicked();
    void on_help_clicked();

    // Refills the tree; the unit `keep_id` stays picked when it is still there.
    void refill_tree(int keep_id = 0);

private:
    void open_editor();
    void show_unit_details(int id);

    QTreeWidget* tree_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* leader_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* approval_date_ = nullptr;
    QLineEdit* approval_department_ = nullptr;
    QLineEdit* approval_number_ = nullptr;
    QLineEdit* document_path_ = nullptr;
    Recordset rs_;   // 记录集1
};

}  // namespace md
