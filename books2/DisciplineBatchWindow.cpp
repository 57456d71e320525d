#include "books2/DisciplineBatchWindow.h"
#include "books2/DisciplineBook.h"

namespace md {

DisciplineBatchWindow::DisciplineBatchWindow(const QStringList& members, QWidget* parent) : BookBatchWindow(discipline_book(), members, parent) {}

}  // namespace md
