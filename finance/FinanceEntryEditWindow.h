#pragma once
// 财务信息编辑: adds entries to the finance book or modifies the entry picked in the ledger; each
// save is one bound INSERT or UPDATE, after which the opening ledger refreshes (saved()).
#include <QDateTime>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace md {
class PopUpComboBox;
}

namespace md::finance {

class FinanceEntryEditWindow : public QDialog {
    Q_OBJECT
public:
    explicit FinanceEntryEditWindow(QWidget* parent = nullptr);
    ~FinanceEntryEditWindow() override;

    int entry_update_mode() const { return update_mode_; }
    // The date and time a save stores now (without a new pick: the loaded entry's).
    QDateTime entry_time() const { return entry_time_; }

    void on_add_clicked();
    void on_modify_clicked();
    void on_save_clicked();
    void on_choose_org_clicked();

signals:
    void saved();

private:
    void entry_load();
    QString entry_next_number();
    void set_fields_enabled(bool enabled);
    void amount_colours(bool after_pick);
    void fill_used_values(PopUpComboBox* combo, const QString& column);
    void fail(const QString& message);

    QLineEdit* number_ = nullptr;
    QLineEdit* date_box_ = nullptr;
    QDateEdit* date_picker_ = nullptr;
    QLineEdit* kind_box_ = nullptr;
    QComboBox* kind_combo_ = nullptr;
    QLineEdit* category_box_ = nullptr;
    PopUpComboBox* category_combo_ = nullptr;
    QLineEdit* summary_box_ = nullptr;
    PopUpComboBox* summary_combo_ = nullptr;
    QLineEdit* handler_box_ = nullptr;
    PopUpComboBox* handler_combo_ = nullptr;
    QLineEdit* amount_box_ = nullptr;
    QLabel* amount_label_ = nullptr;
    QLineEdit* org_box_ = nullptr;
    QPushButton* choose_org_ = nullptr;
    QTreeWidget* org_tree_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* save_ = nullptr;
    int update_mode_ = 0;
    QDateTime entry_time_;
    QString loaded_number_;   // the entry an UPDATE changes
};

}  // namespace md::finance
