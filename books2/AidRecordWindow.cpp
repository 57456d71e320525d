#include "books2/AidRecordWindow.h"
#include "books2/AidBook.h"

namespace md {

AidRecordWindow::AidRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(aid_book(), member, parent) {}

}  // namespace md
