#pragma once
// The editor of one user of 用户权限信息表: login name, password, position, name, department and
// the 37 rights. Mode 0 adds users, mode 1 changes the user whose number it is given.
#include "core/AppState.h"
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace md {

// The 37 right check boxes ("选择框_" + column, text = column) in their three frames inside a
// "权限设置" frame, made from one table; `boxes` are in column order (kRights).
struct RightCheckBoxes {
    QGroupBox* frame = nullptr;
    std::array<QCheckBox*, kRightCount> boxes{};
};
RightCheckBoxes build_right_check_boxes(QWidget* parent, const QString& system_frame_caption);
// The right columns in kRights order, each as an SQL column name; false when the schema lacks one.
bool right_columns_known();
// Ticks the boxes from the current row of `rs` (unticks all when `rs` has no current row).
void show_rights(const RightCheckBoxes& rights, const Recordset* rs);

class UserEditWindow : public QDialog {
    Q_OBJECT
public:
    enum Mode { AddMode = 0, ModifyMode = 1 };
    UserEditWindow(int user_editor_mode, const QString& selected_user_number, QWidget* parent = nullptr);

    void on_created();
    void load_user();
    void on_new_clicked();
    void on_save_clicked();
    void unlock_inputs();
    void clear_inputs();
    void lock_inputs();

    int mode() const { return mode_; }

signals:
    // A user was stored; the management window refreshes its list.
    void saved();

private:
    void set_inputs_enabled(bool enabled);
    bool name_taken(const QString& name, bool& failed);
    bool store(const QString& password_hash);

    int mode_ = AddMode;
    QString selected_number_;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* password_ = nullptr;
    QComboBox* position_combo_ = nullptr;
    QLineEdit* position_ = nullptr;
    QLineEdit* real_name_ = nullptr;
    QLineEdit* department_ = nullptr;
    RightCheckBoxes rights_;
    QPushButton* new_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* save_ = nullptr;
    Recordset rs_;
};

}  // namespace md
