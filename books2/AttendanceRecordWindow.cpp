#include "books2/AttendanceRecordWindow.h"
#include "books2/AttendanceBook.h"

namespace md {

AttendanceRecordWindow::AttendanceRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(attendance_book(), member, parent) {}

}  // namespace md
