#pragma once
// Every logged-in user, the administrator included, changes the own password here: the old
// password unlocks the new-password boxes.
#include "core/AppState.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace md {

class PasswordChangeWindow : public QDialog {
    Q_OBJECT
public:
    explicit PasswordChangeWindow(QWidget* parent = nullptr);

    void on_created();
    void on_old_password_key_pressed();   // Enter in 编辑框_原密码
    void on_ok_clicked();

private:
    // The row of the logged-in user: 管理员信息表 for "admin", else 用户权限信息表 by user number.
    struct OwnRow { QString table, key_column; QVariant key; };
    static OwnRow own_row();

    QLineEdit* old_ = nullptr;
    QLineEdit* new_ = nullptr;
    QLineEdit* confirm_ = nullptr;
    QLabel* new_hint_ = nullptr;
    QPushButton* ok_ = nullptr;
    Recordset rs_;
    QString stored_password_text_;   // the stored hash
};

}  // namespace md
