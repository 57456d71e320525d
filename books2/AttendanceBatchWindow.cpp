#include "books2/AttendanceBatchWindow.h"
#include "books2/AttendanceBook.h"

namespace md {

AttendanceBatchWindow::AttendanceBatchWindow(const QStringList& members, QWidget* parent) : BookBatchWindow(attendance_book(), members, parent) {}

}  // namespace md
