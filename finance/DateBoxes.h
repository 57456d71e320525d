#pragma once
// A date-box pair of the finance windows: the edit box shows the day picked in the picker, in
// the platform's date text; the edit box is what the windows read.
class QDateEdit;
class QLineEdit;

namespace md::finance {

void pair_date_box(QLineEdit* box, QDateEdit* picker);

}  // namespace md::finance
