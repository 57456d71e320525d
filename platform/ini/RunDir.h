#pragma once
// The run directory: MEMBERDESK_HOME when set, else the folder of the executable. Every path of
// the program is relative to it; backslashes in stored paths (公章路径 "\image\dwgz.jpg") are
// read as '/'.
#include <QByteArray>
#include <QString>
#include <QStringList>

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

// The shipped default files of a run directory: the folders ini/, report/ and help/ with every
// file in them, sqldb.db and excel导入说明.txt.
// Copies each shipped file that the run directory lacks from `defaults` (a complete run
// directory, such as the one the build lays out beside the program), never replacing a file that
// is there; copied ini files are readable by their owner only, as they hold keys and sealed
// values. Makes data/, image/ and tmp/. Returns the shipped entries still missing afterwards.
QStringList complete_run_directory(const QString& defaults);

}  // namespace md
