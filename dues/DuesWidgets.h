#pragma once
// What the dues windows lay out alike: labels, the progress bar, and the period combos (year
// lists refilled before they drop down with the chosen text kept, month lists 1月 .. 12月).
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QProgressBar;
class QWidget;

namespace md::forms {
class DateBoxPair;
class RefillCombo;
}

namespace md::dues {

struct DuesQueryState;

QLabel* text_label(const QString& text, QWidget* parent, bool wrap = false);
QProgressBar* named_progress_bar(const char* name, QWidget* parent);
// A label in `column` and `box` beside it in `grid`, at `row`.
void add_labelled(QGridLayout* grid, int row, const QString& label, QWidget* box, int column = 0);

// A drop-down list of the year texts this year + `from` .. this year + `to`, refilled before each
// drop-down; a year set from the database stays shown also when it lies outside the list.
forms::RefillCombo* year_combo(const char* name, int from, int to, QWidget* parent);
// A drop-down list of 1月 .. 12月 (a PopUpComboBox, which tells when its list closed).
QComboBox* month_combo(const char* name, QWidget* parent);
// The text a period combo shows (a year outside the list included).
QString shown_text(const QComboBox* combo);
void set_shown_text(QComboBox* combo, const QString& text);

// The days of two date boxes as they stand into `state`; false (and `state` unchanged) when either
// holds no readable day. A date query reads them at each run.
bool read_day_range(const forms::DateBoxPair* start, const forms::DateBoxPair* end, DuesQueryState& state);

// 组合框_缴费年度 of the statistics: the years paid, in order, and this year, which is chosen.
void load_paid_years(QComboBox* combo);

// The four combos of a period: 组合框_起始年, 组合框_起始月份, 组合框_截止年, 组合框_截止月份.
struct PeriodCombos {
    QComboBox* start_year = nullptr;
    QComboBox* start_month = nullptr;
    QComboBox* end_year = nullptr;
    QComboBox* end_month = nullptr;

    QList<QComboBox*> all() const { return {start_year, start_month, end_year, end_month}; }
    QString start_text() const;   // "2016年3月"
    QString end_text() const;
    int month_count() const;
    QStringList months() const;   // build_month_list of the four texts
    // Shows two year-month texts; an empty one leaves its combos alone.
    void show(const QString& start_year_month, const QString& end_year_month);
    // "起始年月" and "截止年月" with their combos from `row` of `grid`, side by side or one under
    // the other.
    void lay_out(QGridLayout* grid, int row, bool stacked) const;
};
// Year lists this year + `from` .. this year + `to`.
PeriodCombos make_period_combos(QWidget* parent, int from, int to);

}  // namespace md::dues
