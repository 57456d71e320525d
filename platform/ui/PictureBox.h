#pragma once
// Stored picture bytes (a photo, a seal): shown in a label, scaled to fit inside its frame, and
// checked when a file is chosen to be stored.
#include <QByteArray>
#include <QImage>
#include <QString>

class QLabel;

namespace md::ui {

// Every stored picture (member photo, activity photo, seal) holds at most this many bytes and
// pixels: a phone's 48-megapixel photo fits, and showing one never needs much memory.
constexpr qint64 kMaxPictureBytes = 20LL * 1024 * 1024;
constexpr qint64 kMaxPicturePixels = 50'000'000;

enum class PictureCheck { Ok, NotAPicture, TooManyBytes, TooManyPixels };
// Whether `bytes` are a picture this program stores and shows.
PictureCheck check_picture(const QByteArray& bytes);
// Reads a chosen file to be stored as it is: `bytes` set, and Ok, only for a picture within the
// limits. A file above the byte limit is not read at all.
PictureCheck read_picture_file(const QString& path, QByteArray* bytes);
// The refusal of a picture above a limit ("图片文件不能超过20MB！" or the pixel limit's text);
// empty for the other results.
QString picture_too_large_text(PictureCheck check);

// The picture of `bytes` decoded no larger than `bound` (aspect kept; the whole picture when the
// bound is empty); null when the bytes are no picture or one above the pixel limit.
QImage decode_picture(const QByteArray& bytes, const QSize& bound);

// Clears the label when the bytes are empty or not a picture. Returns whether a picture shows.
// The picture is decoded at the size it is shown, so a large photo takes little memory.
bool show_picture_bytes(QLabel* label, const QByteArray& bytes, int margin = 6);

}  // namespace md::ui
