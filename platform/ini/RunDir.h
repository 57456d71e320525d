#pragma once
// The run directory: MEMBERDESK_HOME when set, else the folder of the executable. Every path of
// the program is relative to it; the original's backslashes are read as '/'.
#include <QByteArray>
#include <QString>

namespace md {

QString run_directory();
// run_directory() + "/" + rel, with '\' read as '/' and a leading separator dropped.
QString run_path(const QString& rel);
// True when `rel` (from the database or typed by a user) names a file inside `folder` of the run
// directory: no "..", no absolute path, no drive letter, and no symbolic link on the way out of
// the folder (the target's folder resolved, the target itself no link). Used before a stored
// path is opened or written.
bool path_stays_inside(const QString& folder, const QString& rel);
// Writes `bytes` to `path` for its owner alone: a new file beside it (0600, created without
// following any link) replaces it once complete; missing folders are made 0700 and the target's
// folder narrowed to 0700. A target that is a link is refused. False, the target as it was, on
// any failure.
bool write_private_file(const QString& path, const QByteArray& bytes);
// The same with the content of the file `source`.
bool copy_private_file(const QString& source, const QString& path);

}  // namespace md
