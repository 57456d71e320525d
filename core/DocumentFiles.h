#pragma once
// Attached documents kept in a folder of the run directory (data/jgfj, data/rzfj): the stored
// path a chosen file gets, and the file a stored path names, never outside its folder.
#include <QString>

namespace md {

// "\<folder>\" + `name` + the extension of the chosen file's name (its last "." and what
// follows: report.final.docx -> .docx; a dot in a folder name or no dot -> none). `folder` is
// relative to the run directory with '/' ("data/rzfj").
QString proposed_document_path(const QString& folder, const QString& name, const QString& chosen_file);
// `text` with every character a file name may not hold (/ \ : * ? " < > | and control
// characters) replaced by "_".
QString file_name_safe(const QString& text);
// The absolute file a stored path ("\data\rzfj\x.pdf") names when it lies inside `folder`;
// empty otherwise.
QString document_file(const QString& folder, const QString& stored_path);
// Copies `source` to the file `stored_path` names (replacing it, the folder made when missing);
// only a complete copy replaces the target. False when anything fails.
bool copy_document(const QString& source, const QString& folder, const QString& stored_path);

}  // namespace md
