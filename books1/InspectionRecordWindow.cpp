#include "books1/InspectionRecordWindow.h"
#include "books1/InspectionBook.h"

namespace md {

InspectionRecordWindow::InspectionRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(inspection_book(), member, parent) {}

}  // namespace md
