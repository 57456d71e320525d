#include "books2/CondolenceVisitBatchWindow.h"
#include "books2/CondolenceVisitBook.h"

namespace md {

CondolenceVisitBatchWindow::CondolenceVisitBatchWindow(const QStringList& members, QWidget* parent) : BookBatchWindow(condolence_visit_book(), members, parent) {}

}  // namespace md
