#pragma once
// 党员构成统计分析: counts the members on the register by one of eight traits for one identity or
// member category, narrowed by a keyword and a date range, as a grid with a 合计 row and a bar,
// pie or line chart.
#include "exchange/CompositionQuery.h"
#include "forms/StatisticsKit.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QMenu;

namespace md::ui { class Grid; }
namespace md::forms { class DateBoxPair; }

namespace md::exchange {

class MemberCompositionStatisticsWindow : public QDialog {
    Q_OBJECT
public:
    explicit MemberCompositionStatisticsWindow(QWidget* parent = nullptr);

    void run_composition_statistic();
    const CompositionResult& result() const { return result_; }
    int axis_maximum() const { return axis_maximum_; }
    const stats::ChartSet& charts() const { return charts_; }

protected:
    // The grid's export and the chart's print and save follow whether a statistic stands.
    void set_outputs_enabled(bool on);

private:
    void fill_category_list();
    void on_keyword_query_clicked();
    void on_date_query_clicked();
    void on_combined_query_clicked();
    bool read_dates();

    QComboBox* breakdown_;
    QComboBox* range_column_;
    QComboBox* category_;
    QComboBox* keyword_column_;
    QLineEdit* keyword_;
    QComboBox* date_column_;
    forms::DateBoxPair* start_;
    forms::DateBoxPair* end_;
    ui::Grid* grid_;
    QMenu* popup_;
    stats::ChartSet charts_;
    CompositionQuery query_;
    CompositionResult result_;
    int axis_maximum_ = 5;
    bool built_ = false;
    QPushButton* export_ = nullptr;
};

}  // namespace md::exchange
