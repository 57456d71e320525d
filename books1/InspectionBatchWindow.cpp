#include "books1/InspectionBatchWindow.h"
#include "books1/InspectionBook.h"

namespace md {

InspectionBatchWindow::InspectionBatchWindow(const QStringList& members, QWidget* parent) : BookBatchWindow(inspection_book(), members, parent) {}

}  // namespace md
