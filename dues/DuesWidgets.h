#pragma once
// What the dues windows lay out alike: labels, the progress bar, and the period combos (year
// lists refilled before they drop down with the chosen text kept, month lists 1月 .. 12月).
#include <QLabel>
#include <QString>

class QComboBox;
class QGridLayout;
class QProgressBar;
class QWidget;

namespace md::forms {
class RefillCombo;
}

namespace md::dues {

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

}  // namespace md::dues
