#pragma once
// A member's photo written out for a print's picture box, for the print alone.
#include <QByteArray>
#include <QString>

namespace md {

// Writes `photo` to <folder>/<number>.jpg in the run directory for its owner alone (the folder
// made when missing; an empty photo gives an empty file) and returns its path. Empty when the
// number would name a file outside the folder ("../x") or the write failed, so that no older file
// stands in for the photo. Remove it with remove_photo_file once the print is done.
QString write_photo_file(const QString& folder, const QString& number, const QByteArray& photo);
void remove_photo_file(const QString& folder, const QString& number);

}  // namespace md
