/*
 * Opens the shared one-member record window with the mobility book's settings.
 */
#include "books2/MobilityRecordWindow.h"
#include "books2/MobilityBook.h"

namespace md {

MobilityRecordWindow::MobilityRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(mobility_book(), member, parent) {}

}  // namespace md
