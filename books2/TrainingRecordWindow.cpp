/*
 * Opens the shared one-member record window with the record variant of the training settings.
 */
#include "books2/TrainingRecordWindow.h"
#include "books2/TrainingBook.h"

namespace md {

TrainingRecordWindow::TrainingRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(training_book(TrainingWindow::Record), member, parent) {}

}  // namespace md
