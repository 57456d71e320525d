/*
 * Opens BookRecordWindow for one member with the settings of resume_book().
 */
#include "books1/ResumeRecordWindow.h"
#include "books1/ResumeBook.h"

namespace md {

ResumeRecordWindow::ResumeRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(resume_book(), member, parent) {}

}  // namespace md
