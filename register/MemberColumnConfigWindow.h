#pragma once
// 表单显示项目配置: which columns each tab of the member list shows, and in which order. The set
// is stored per tab caption in ini/sys.ini, where the member list reads it.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QListWidget;

namespace md {

// "党员编号" followed by "," and each chosen item, in order.
QString member_column_set_value(const QStringList& chosen);

class MemberColumnConfigWindow : public QDialog {
    Q_OBJECT
public:
    // Offers the tabs of the open member list (MemberListWindow::current()).
    explicit MemberColumnConfigWindow(QWidget* parent = nullptr);

    QStringList chosen_items() const;
    QStringList offered_items() const;

    void on_tab_chosen();
    void on_move_right_clicked();
    void on_move_left_clicked();
    void on_move_up_clicked();
    void on_move_down_clicked();
    void on_take_all_clicked();
    void on_clear_clicked();
    void on_save_clicked();

private:
    void load_chosen_list();
    void load_offered_list();
    void update_caption();
    void after_move();

    QComboBox* tab_chooser_ = nullptr;   // 组合框_选项卡名称
    QGroupBox* chosen_group_ = nullptr;  // 分组框6
    QListWidget* chosen_ = nullptr;      // 列表框_表单显示项目
    QListWidget* offered_ = nullptr;     // 列表框_待选择项目
};

}  // namespace md
