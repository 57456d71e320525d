/*
 * Builds a small tool window with a text line over two progress bars, each ranging from 0 to 100
 * and starting at 0, and centres it over the caller's window. The bars are then moved from outside
 * through the accessors.
 */
#include "core/ExportProgressWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace md {

ExportProgressWindow::ExportProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      bar1_(new QProgressBar(this)), bar2_(new QProgressBar(this)), label_(new QLabel(this)) {
    setObjectName(QStringLiteral("ExportProgressWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    label_->setObjectName(QStringLiteral("透明标签1"));
    label_->setText(QStringLiteral("正在努力导出数据，请稍候哈...."));
    label_->setAttribute(Qt::WA_TranslucentBackground);
    bar1_->setObjectName(QStringLiteral("进度条1"));
    bar2_->setObjectName(QStringLiteral("进度条2"));
    for (QProgressBar* b : {bar1_, bar2_}) {
        b->setRange(0, 100);
        b->setValue(0);
    }
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(16, 12, 16, 12);
    lay->addWidget(label_);
    lay->addWidget(bar1_);
    lay->addWidget(bar2_);
    resize(360, 110);
    const QWidget* anchor = parent ? parent->window() : nullptr;
    // The area is the frame of the parent's top-level window, else the primary screen; with
    // neither, the window is not moved. The resize must come first, since rect() supplies the half
    // size.
    const QRect area = anchor ? anchor->frameGeometry()
                              : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
}

}  // namespace md
