#include "books2/CondolenceVisitRecordWindow.h"
#include "books2/CondolenceVisitBook.h"

namespace md {

CondolenceVisitRecordWindow::CondolenceVisitRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(condolence_visit_book(), member, parent) {}

}  // namespace md
