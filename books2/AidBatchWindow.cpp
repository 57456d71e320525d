#include "books2/AidBatchWindow.h"
#include "books2/AidBook.h"

namespace md {

AidBatchWindow::AidBatchWindow(const QStringList& members, QWidget* parent) : BookBatchWindow(aid_book(), members, parent) {}

}  // namespace md
