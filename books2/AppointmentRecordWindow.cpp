#include "books2/AppointmentRecordWindow.h"
#include "books2/AppointmentBook.h"

namespace md {

AppointmentRecordWindow::AppointmentRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(appointment_book(), member, parent) {}

}  // namespace md
