/*
 * Opens BookRecordWindow for one member with the settings of transfer_out_book().
 */
#include "books1/TransferOutRecordWindow.h"
#include "books1/TransferOutBook.h"

namespace md {

TransferOutRecordWindow::TransferOutRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(transfer_out_book(), member, parent) {}

}  // namespace md
