/*
 * Opens the shared batch window with the interview book's settings for the given members.
 */
#include "books2/InterviewBatchWindow.h"
#include "books2/InterviewBook.h"

namespace md {

InterviewBatchWindow::InterviewBatchWindow(const QStringList& members, QWidget* parent) : BookBatchWindow(interview_book(), members, parent) {}

}  // namespace md
