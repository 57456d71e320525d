#pragma once
// The political review book's settings and its request letter (按钮_打印政审表).
#include "recordbook/BookSetup.h"

class QWidget;

namespace md {

class BookRecordWindow;
class Connection;

BookSetup political_review_book();

// Prints the letter for the row last picked; refuses when none was picked or it is gone since.
void on_print_review_letter(BookRecordWindow& w);
// Fills report/zsb.json for the member's relative `record_no` and previews it; false when the row
// is not there (nothing is printed) or the preview could not be shown.
bool print_review_letter(Connection& c, const QString& member, const QString& record_no, QWidget* parent);

}  // namespace md
