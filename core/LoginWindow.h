#pragma once
// The login of every program run: checks a user name and password, loads the user's rights and
// remembers the name for the next start. It closes only after a successful login.
#include "core/AppState.h"
#include "core/PopUpComboBox.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace md {

class LoginWindow : public QDialog {
    Q_OBJECT
public:
    explicit LoginWindow(QWidget* parent = nullptr);

    void on_created();
    void on_user_list_will_pop_up();
    void on_user_item_selected(int index);
    void on_user_list_closed();
    void on_login_clicked();
    void on_cancel_clicked();
    void on_hot_key();   // Alt+F4

    bool logged_in() const { return logged_in_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    QLabel* title_ = nullptr;
    QLabel* unit_ = nullptr;
    QLineEdit* name_ = nullptr;
    PopUpComboBox* users_ = nullptr;
    QLineEdit* password_ = nullptr;
    QPushButton* login_ = nullptr;
    QPushButton* cancel_ = nullptr;
    Recordset rs_;
    bool logged_in_ = false;
};

// main.ini: the remembered login name, encrypted.
QString remembered_login_name();

}  // namespace md
