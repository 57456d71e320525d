#pragma once
// The field picker of the custom report and the custom export: an available list, a chosen list
// and six buttons (>>> <<< 上移 下移 全选 清空). Items compare by their exact text.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QGroupBox;
class QListWidget;
class QPushButton;
class QWidget;

namespace md::forms {

struct FieldPickerConfig {
    // After >>> and <<<, the chosen list's pick goes to its last item (report) or first (export).
    bool chosen_pick_last = true;
    // The candidates of the available list, in order; the picker leaves out what is chosen.
    std::function<QStringList()> candidates;
    // The available group's caption, before its count, whenever the list is filled (at creation
    // and by 清空); after a move it is always 数据表字段.
    QString filled_caption = QStringLiteral("数据表字段");
};

class MemberFieldPicker : public QObject {
    Q_OBJECT
public:
    // The buttons are made as children of `button_parent`, named 按钮_右移, 按钮_左移, 按钮_上移,
    // 按钮_下移, 按钮_全选, 按钮_清空.
    MemberFieldPicker(const FieldPickerConfig& config, QListWidget* available, QListWidget* chosen, QGroupBox* available_group,
                      QGroupBox* chosen_group, QWidget* button_parent);

    QList<QPushButton*> buttons() const { return buttons_; }
    void set_chosen(const QStringList& items);
    QStringList chosen() const;
    QStringList available() const;
    // Fills the available list with the candidates not chosen and captions its group.
    void fill_available();

    void on_right_clicked();
    void on_left_clicked();
    void on_up_clicked();
    void on_down_clicked();
    void on_all_clicked();
    void on_clear_clicked();

private:
    void after_move();
    void set_counts();

    FieldPickerConfig config_;
    QListWidget* available_;
    QListWidget* chosen_;
    QGroupBox* available_group_;
    QGroupBox* chosen_group_;
    QList<QPushButton*> buttons_;
};

}  // namespace md::forms
