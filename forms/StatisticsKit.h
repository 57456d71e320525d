#pragma once
// What the statistics windows share: the result grid with its 合计 row, the bar, pie and line
// charts drawn by role on platform/chart, the axis-maximum and unit rule, the chart picture's
// export and print. Each window hands its grouped result as (label, value) rows and a setting.
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QWidget;

namespace md::ui {
class Grid;
}
namespace md::chart {
class Chart;
}

namespace md::stats {

struct StatisticsRow {
    QString label;
    double value = 0;
};

struct ChartSetting {
    int axis_maximum = 0;
    QString unit;          // 元, 万元, 人
    QString series_name;
    QString pie_caption;   // pie labels read "<label>:<caption>合计为："
    double divisor = 1;    // 1, or 10000 for amounts charted in 万元
    QList<int> palette;    // colours 0x00BBGGRR
};

// The three stacked charts of a statistics window and the radio buttons choosing one.
struct ChartSet {
    chart::Chart* bar = nullptr;
    chart::Chart* pie = nullptr;
    chart::Chart* line = nullptr;
    QRadioButton* bar_button = nullptr;
    QRadioButton* pie_button = nullptr;
    QRadioButton* line_button = nullptr;
    // The chart of the selected radio button, tested in the order 柱状图, 饼形图, 曲线图.
    chart::Chart* current() const;
};

// The value axis: the greatest value (above 0) rounded half away from zero at its leading digit;
// from 100000 on, the ten-thousandth part and the amounts in 万元.
struct AxisRule {
    int maximum = 0;
    bool in_ten_thousands = false;
};
AxisRule statistics_axis_rule(const QList<double>& values);

// Colours are drawn from this generator; a test seeds it to see a known draw.
QRandomGenerator& statistics_colour_generator();
// An entry of `palette` drawn uniformly (0 for an empty palette).
int draw_statistics_colour(const QList<int>& palette);

// Header row, one row per result row (label as text, value as a number), and the 合计 row with
// `total_text` (background 0x008080), widths 140 and 120, cursor on row 1.
void fill_statistics_grid(ui::Grid& grid, const QStringList& headers, const QList<StatisticsRow>& rows,
                          const QString& total_text);

void draw_bar_chart(chart::Chart& c, const QList<StatisticsRow>& rows, const ChartSetting& s);
void draw_pie_chart(chart::Chart& c, const QList<StatisticsRow>& rows, const ChartSetting& s);
void draw_line_chart(chart::Chart& c, const QList<StatisticsRow>& rows, const ChartSetting& s);
// Shows the chart of the selected kind, hides the other two, draws it.
void show_statistics_chart(const ChartSet& set, const QList<StatisticsRow>& rows, const ChartSetting& s);

// The shown chart as a 1024 × 768 picture, saved where the user picks (dialog "保存统计图",
// 柱状统计图 / 饼形统计图 / 曲线统计图); false when cancelled.
bool export_statistics_chart(const ChartSet& set, QWidget* parent);
bool print_statistics_chart(const ChartSet& set, QWidget* parent);

// The chart side of a statistics window, made once for all of them: 分组框3 holding 分组框4 (the
// unit label 标签_货币单位 and the radio buttons 饼形图, 曲线图, 柱状图 — 柱状图 chosen) and 分组框5
// (柱状图控件1, 饼形图控件1, 曲线图控件1 stacked), with the right-click menu that prints or saves the
// shown chart. Fills `set`; `unit` and `menu` receive the label and the menu.
struct ChartPanel {
    QGroupBox* box = nullptr;
    QLabel* unit = nullptr;
    QMenu* menu = nullptr;
};
ChartPanel build_chart_panel(ChartSet& set, QWidget* owner);

}  // namespace md::stats
