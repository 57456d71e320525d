#pragma once
// 财务管理: the finance book with its running balance, filtered by organisation, income or expense,
// keyword and date range; the current balance of the whole book; delete, detail print and the
// other finance windows.
#include "finance/LedgerBalance.h"
#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace md::ui {
class Grid;
}
namespace md::forms {
class DateBoxPair;
}

namespace md::finance {

class FinanceLedgerWindow : public QDialog {
    Q_OBJECT
public:
    explicit FinanceLedgerWindow(QWidget* parent = nullptr);

    void ledger_load_list();
    void ledger_show_balance();
    void ledger_layout();

    // The rows the list shows now (the detail print's rows).
    const LedgerRows& shown_rows() const { return rows_; }

public slots:
    void on_new_entry_clicked();
    void on_modify_entry_clicked();
    void on_statistics_clicked();
    void on_print_detail_clicked();
    void on_month_report_clicked();
    void on_clear_query_clicked();
    void on_fund_categories_clicked();
    void on_date_query_clicked();
    void on_combined_query_clicked();
    void on_keyword_query_clicked();
    void on_collapse_clicked();
    void on_delete_picked_entry();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Both date boxes into the state; false (after the message) when one is empty or no date.
    bool take_dates(const QString& missing_message);
    bool keyword_given();
    void take_keyword();
    void open_entry_editor(int add_mode);
    QString filter_condition(QVariantList& params) const;

    QGroupBox* buttons_group_ = nullptr;
    QGroupBox* query_group_ = nullptr;
    QGroupBox* ledger_group_ = nullptr;
    QGroupBox* org_group_ = nullptr;
    forms::DateBoxPair* start_ = nullptr;
    forms::DateBoxPair* end_ = nullptr;
    QComboBox* query_field_ = nullptr;
    QLineEdit* keyword_ = nullptr;
    QComboBox* shown_kind_ = nullptr;
    QLabel* balance_label_ = nullptr;
    ui::Grid* grid_ = nullptr;
    QPushButton* collapse_ = nullptr;
    QLabel* org_title_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* delete_action_ = nullptr;
    LedgerRows rows_;
    bool created_ = false;
};

}  // namespace md::finance
