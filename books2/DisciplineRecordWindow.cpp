/*
 * Opens the shared one-member record window with the discipline book's settings; BookRecordWindow
 * does the work.
 */
#include "books2/DisciplineRecordWindow.h"
#include "books2/DisciplineBook.h"

namespace md {

DisciplineRecordWindow::DisciplineRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(discipline_book(), member, parent) {}

}  // namespace md
