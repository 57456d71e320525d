#pragma once
// The run directory: MEMBERDESK_HOME when set, else the folder of the executable. Every path of
// the program is relative to it; backslashes in stored paths (公章路径 "\image\dwgz.jpg") are
// read as '/'.
#include <QString>

namespace md {

QString run_directory();
// run_directory() + "/" + rel, with '\' read as '/' and a leading separator dropped.
QString run_path(const QString& rel);
// True when `rel` (from the database or typed by a user) names a file inside `folder` of the run
// directory: no "..", no absolute path, no drive letter. Used before a stored path is opened.
bool path_stays_inside(const QString& folder, const QString& rel);

}  // namespace md
