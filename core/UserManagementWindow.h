#pragma once
// The administrator's list of users with the chosen user's rights; adds, changes and deletes
// users through UserEditWindow. For "admin" alone.
#include "core/UserEditWindow.h"
#include <QDialog>

class QListWidget;

namespace md {

class UserManagementWindow : public QDialog {
    Q_OBJECT
public:
    explicit UserManagementWindow(QWidget* parent = nullptr);

    void on_created();
    void refresh_user_list();
    void on_user_selected();
    void on_add_clicked();
    void on_modify_clicked();
    void on_delete_clicked();

    QString selected_user_number() const { return selected_number_; }
    // Refuses (with the admin-only message) for anyone but "admin".
    int exec() override;

private:
    void open_editor(int user_editor_mode);

    QListWidget* list_ = nullptr;
    QLineEdit* real_name_ = nullptr;
    QLineEdit* department_ = nullptr;
    RightCheckBoxes rights_;
    Recordset rs_;
    QString selected_number_;
};

}  // namespace md
