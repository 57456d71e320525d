#pragma once
// Widget makers the dues windows share: named boxes, buttons and labels, the period combos
// (year lists refilled before they drop down, the chosen text kept) and the date-time box
// with its calendar picker.
#include <QString>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace md {
class PopUpComboBox;
}

namespace md::dues {

QLineEdit* named_box(const char* name, QWidget* parent, bool read_only = false, int max_length = 0);
QPushButton* named_push_button(const char* name, const QString& text, QWidget* parent);
QLabel* text_label(const QString& text, QWidget* parent, bool wrap = false);
QProgressBar* named_progress_bar(const char* name, QWidget* parent);
// A label in column 0 and `box` in column 1 of `grid`, at `row`.
void add_labelled(QGridLayout* grid, int row, const QString& label, QWidget* box, int column = 0);

// A drop-down list of year texts, refilled before each drop-down with the years
// this year + `from` .. this year + `to`; the chosen text stays, also when it lies outside.
PopUpComboBox* year_combo(const char* name, int from, int to, QWidget* parent);
// Sets the combo to `year_text` ("2016年"), adding it when the list lacks it.
void set_year(QComboBox* combo, const QString& year_text);
// A drop-down list of 1月 .. 12月.
QComboBox* month_combo(const char* name, QWidget* parent);

// A date box with its calendar picker (the pair's picker half).
QDateEdit* date_picker(const char* name, QWidget* parent);

}  // namespace md::dues
