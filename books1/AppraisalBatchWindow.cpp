#include "books1/AppraisalBatchWindow.h"
#include "books1/AppraisalBook.h"

namespace md {

AppraisalBatchWindow::AppraisalBatchWindow(const QStringList& members, QWidget* parent) : BookBatchWindow(appraisal_book(), members, parent) {}

}  // namespace md
