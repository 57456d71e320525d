#pragma once
// 党费统计图: the payment months grouped by an angle as a bar, pie or line chart, with the
// grouped figures beside it; prints and saves the chart, exports the figures.
#include "dues/DuesStatisticsQuery.h"
#include <QDialog>

class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace md {

namespace chart {
class Chart;
}
namespace forms {
class DateBoxPair;
}
namespace ui {
class Grid;
}

class DuesChartWindow : public QDialog {
    Q_OBJECT
public:
    explicit DuesChartWindow(QWidget* parent = nullptr);

    chart::Chart* shown_chart() const;
    int axis_maximum() const { return axis_maximum_; }
    void run_statistic();

private:
    void load_year_list();
    void on_keyword_query();
    void on_date_query(bool with_keyword);
    void draw_chart(const QStringList& labels, const QList<double>& totals);
    void on_export_picture();
    void on_print_chart();

    dues::DuesQueryState state_;
    int axis_maximum_ = 5;
    QString series_name_;
    QComboBox* angle_ = nullptr;
    QComboBox* year_ = nullptr;
    QComboBox* field_ = nullptr;
    QLineEdit* keyword_ = nullptr;
    QComboBox* date_type_ = nullptr;
    forms::DateBoxPair* start_day_ = nullptr;
    forms::DateBoxPair* end_day_ = nullptr;
    ui::Grid* grid_ = nullptr;
    QRadioButton* bar_ = nullptr;
    QRadioButton* pie_ = nullptr;
    QRadioButton* line_ = nullptr;
    chart::Chart* bar_chart_ = nullptr;
    chart::Chart* pie_chart_ = nullptr;
    chart::Chart* line_chart_ = nullptr;
    QMenu* menu_ = nullptr;
};

}  // namespace md
