#pragma once
// Shows stored picture bytes (a photo, a seal) in a label, scaled to fit inside its frame.
#include <QByteArray>

class QLabel;

namespace md::ui {

// Clears the label when the bytes are empty or not a picture. Returns whether a picture shows.
bool show_picture_bytes(QLabel* label, const QByteArray& bytes, int margin = 6);

}  // namespace md::ui
