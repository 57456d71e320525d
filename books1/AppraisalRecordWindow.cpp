#include "books1/AppraisalRecordWindow.h"
#include "books1/AppraisalBook.h"

namespace md {

AppraisalRecordWindow::AppraisalRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(appraisal_book(), member, parent) {}

}  // namespace md
