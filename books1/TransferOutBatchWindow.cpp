/*
 * Opens BookBatchWindow for several members with the settings of transfer_out_book().
 */
#include "books1/TransferOutBatchWindow.h"
#include "books1/TransferOutBook.h"

namespace md {

TransferOutBatchWindow::TransferOutBatchWindow(const QStringList& members, QWidget* parent) : BookBatchWindow(transfer_out_book(), members, parent) {}

}  // namespace md
