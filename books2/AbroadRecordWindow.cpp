#include "books2/AbroadRecordWindow.h"
#include "books2/AbroadBook.h"

namespace md {

AbroadRecordWindow::AbroadRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(abroad_book(), member, parent) {}

}  // namespace md
