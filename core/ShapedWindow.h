#pragma once
// Frameless windows shaped and filled by a picture, and the pictures of the connection and login
// windows (drawn here so that no binary files are needed).
#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace md {

// Makes `w` frameless, paints `picture` as its background and masks it: with a valid
// `transparent` colour those pixels are cut away, else the picture's own alpha shapes it.
void set_shape_picture(QWidget* w, const QPixmap& picture, const QColor& transparent = QColor());

QPixmap connection_window_picture(const QSize& size);
QPixmap login_window_picture(const QSize& size);   // white outside the shape
QPixmap small_notice_picture(const QSize& size);

// A flat "picture button" in the windows' style.
void style_picture_button(QWidget* button, const QColor& base);

}  // namespace md
