/*
 * Declares a modal dialog that serves one member for its whole life, while the chosen payment
 * changes with the list. The constructor already loads the data, so the object can be executed as
 * soon as it is built. Qt's parent chain owns the controls, and the pointers here are never
 * deleted by hand.
 */
#pragma once
// 个人党费缴纳记录: a member's dues basis, payments and their months; reprint and delete a payment.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace md {

namespace ui {
class Grid;
}

class MemberDuesHistoryWindow : public QDialog {
    Q_OBJECT
public:
    explicit MemberDuesHistoryWindow(const QString& member, QWidget* parent = nullptr);

    // Empty when the member has no payments.
    QString history_selected_ledger_number() const { return history_selected_ledger_number_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void load_member_basis();
    void load_ledger_list();
    void on_ledger_selected();
    void show_ledger();
    void load_month_rows();
    void clear_ledger();
    void on_print();
    void on_delete();
    // Hides QWidget::layout() inside this class: a bare layout() places the panels and returns
    // nothing.
    void layout();

    QString member_;
    // Key of the payment on display; empty while none is chosen, and then printing and deleting do
    // nothing.
    QString history_selected_ledger_number_;
    QGroupBox* group1_ = nullptr;
    QGroupBox* group2_ = nullptr;
    // Parent of group4_ and group5_, so moving it moves the payment's details and month rows
    // together.
    QGroupBox* group3_ = nullptr;
    QGroupBox* group4_ = nullptr;
    QGroupBox* group5_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* identity_ = nullptr;
    QLineEdit* base_ = nullptr;
    QLineEdit* ratio_ = nullptr;
    QLineEdit* monthly_dues_ = nullptr;
    QListWidget* ledgers_ = nullptr;     // 列表框1
    QPushButton* modify_ = nullptr;      // 按钮_修改总账
    QPushButton* delete_ = nullptr;      // 按钮_删除总账
    QPushButton* print_ = nullptr;       // 按钮_打印党费收据
    QLineEdit* time_ = nullptr;          // 编辑框_发生时间
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QLineEdit* months_ = nullptr;
    QLineEdit* monthly_ = nullptr;
    QLineEdit* total_ = nullptr;
    QLineEdit* receiver_ = nullptr;
    QLineEdit* note_ = nullptr;
    ui::Grid* grid_ = nullptr;           // 高级表格1
};

}  // namespace md
