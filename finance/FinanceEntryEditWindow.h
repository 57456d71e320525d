#pragma once
// 财务信息编辑: adds entries to the finance book or modifies the entry picked in the ledger; each
// save is one bound INSERT or UPDATE, after which the opening ledger refreshes (saved()).
#include "forms/RequiredFields.h"
#include <QDateTime>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace md::forms {
class DateBoxPair;
class EditButtonBar;
class RefillCombo;
}

namespace md::finance {

class FinanceEntryEditWindow : public QDialog {
    Q_OBJECT
public:
    explicit FinanceEntryEditWindow(QWidget* parent = nullptr);
    ~FinanceEntryEditWindow() override;

    // 1 while the fields are open for a modification, 0 for a new entry or locked.
    int entry_update_mode() const;
    // The date and time a save stores now (without a new pick: the loaded entry's).
    QDateTime entry_time() const { return entry_time_; }

    void on_save_clicked();
    void on_choose_org_clicked();

signals:
    void saved();

private:
    void on_add_begun();
    void entry_load();
    QString entry_next_number();
    void amount_colours(bool after_pick);
    void fail(const QString& message);

    QLineEdit* number_ = nullptr;
    forms::DateBoxPair* date_ = nullptr;
    QLineEdit* kind_box_ = nullptr;
    forms::RefillCombo* kind_combo_ = nullptr;
    QLineEdit* category_box_ = nullptr;
    forms::RefillCombo* category_combo_ = nullptr;
    QLineEdit* summary_box_ = nullptr;
    forms::RefillCombo* summary_combo_ = nullptr;
    QLineEdit* handler_box_ = nullptr;
    forms::RefillCombo* handler_combo_ = nullptr;
    QLineEdit* amount_box_ = nullptr;
    QLabel* amount_label_ = nullptr;
    QLineEdit* org_box_ = nullptr;
    QPushButton* choose_org_ = nullptr;
    QTreeWidget* org_tree_ = nullptr;
    forms::EditButtonBar* bar_ = nullptr;
    forms::RequiredFields required_;
    QDateTime entry_time_;
    QString loaded_number_;   // the entry an UPDATE changes
};

}  // namespace md::finance
