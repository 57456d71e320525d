/*
 * Fills a dialog with one picture: resizeEvent stretches the label over the window and draws the
 * kept bytes again, so the picture follows each new size and the constructor need not draw
 * anything itself.
 */
#include "orglife/PhotoViewerWindow.h"

#include "platform/ui/PictureBox.h"

#include <QLabel>

namespace md::orglife {

PhotoViewerWindow::PhotoViewerWindow(const QByteArray& photo_bytes, QWidget* parent)
    : QDialog(parent), bytes_(photo_bytes) {
    setObjectName(QStringLiteral("PhotoViewerWindow"));
    setWindowTitle(QStringLiteral("全屏查看图片"));
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("图片框1"));
    picture_->setAlignment(Qt::AlignCenter);
    resize(1024, 680);
}

void PhotoViewerWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    picture_->setGeometry(0, 0, width(), height());
    ui::show_picture_bytes(picture_, bytes_, 0);
}

}  // namespace md::orglife
