/*
 * Builds the record window of one member from political_review_book() and adds no behaviour here.
 */
#include "books1/PoliticalReviewRecordWindow.h"
#include "books1/PoliticalReviewBook.h"

namespace md {

PoliticalReviewRecordWindow::PoliticalReviewRecordWindow(const QString& member, QWidget* parent)
    : BookRecordWindow(political_review_book(), member, parent) {}

}  // namespace md
