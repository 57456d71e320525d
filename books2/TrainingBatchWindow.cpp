/*
 * Opens the shared batch window with the batch variant of the training settings.
 */
#include "books2/TrainingBatchWindow.h"
#include "books2/TrainingBook.h"

namespace md {

TrainingBatchWindow::TrainingBatchWindow(const QStringList& members, QWidget* parent) : BookBatchWindow(training_book(TrainingWindow::Batch), members, parent) {}

}  // namespace md
