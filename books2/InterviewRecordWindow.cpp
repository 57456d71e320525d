/*
 * Opens the shared one-member record window with the interview book's settings.
 */
#include "books2/InterviewRecordWindow.h"
#include "books2/InterviewBook.h"

namespace md {

InterviewRecordWindow::InterviewRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(interview_book(), member, parent) {}

}  // namespace md
