#pragma once
// A small INI reader/writer: UTF-8, Chinese section and key names kept as they are, values with
// backslashes and commas kept. A missing file, section or key reads as the empty text (0 as a
// number). Section and key names match without regard to ASCII case, so a file edited by hand
// as [PrintMode] still reads. Writing keeps the other sections, keys, comments and their order, replaces the file
// atomically, and refuses names or values that would break a line.
#include <QString>

namespace md::ini {

QString read(const QString& file, const QString& section, const QString& key);
int read_int(const QString& file, const QString& section, const QString& key);  // leading number
// True when the file was written (the folder is created when missing).
bool write(const QString& file, const QString& section, const QString& key, const QString& value);

}  // namespace md::ini
