#pragma once
// 党建财务统计分析: income or expense of the finance book totalled by month, fund category or the
// person who handled it, narrowed by keyword and date range, in a grid and a bar, pie or line chart.
#include "forms/StatisticsKit.h"
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace md::ui {
class Grid;
}
namespace md::forms {
class DateBoxPair;
}

namespace md::finance {

class FinanceStatisticsWindow : public QDialog {
    Q_OBJECT
public:
    explicit FinanceStatisticsWindow(QWidget* parent = nullptr);

    void run_finance_statistic();
    const QList<stats::StatisticsRow>& result() const { return rows_; }
    const stats::ChartSet& charts() const { return charts_; }
    QString last_balloon_text() const { return balloon_; }

    void on_keyword_query_clicked();
    void on_date_query_clicked();
    void on_combined_query_clicked();
    void on_clear_query_clicked();
    void on_grid_clicked(int row);

private:
    bool read_dates();

    QComboBox* grouping_ = nullptr;
    QComboBox* amount_ = nullptr;
    QComboBox* query_field_ = nullptr;
    QLineEdit* keyword_ = nullptr;
    QComboBox* date_column_ = nullptr;
    forms::DateBoxPair* start_ = nullptr;
    forms::DateBoxPair* end_ = nullptr;
    ui::Grid* grid_ = nullptr;
    QLabel* unit_label_ = nullptr;
    QMenu* popup_ = nullptr;
    stats::ChartSet charts_;
    QList<stats::StatisticsRow> rows_;
    QString balloon_;
};

}  // namespace md::finance
