/*
 * Builds a frameless notice, one centred label on a 300 by 80 picture, with no button or timer:
 * whoever shows it also has to take it away.
 */
#include "core/ConnectingWindow.h"
#include "core/ShapedWindow.h"
#include <QLabel>
#include <QVBoxLayout>

namespace md {

ConnectingWindow::ConnectingWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("ConnectingWindow"));
    set_shape_picture(this, small_notice_picture(QSize(300, 80)));
    auto* l = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("正在努力登录服务器......"), this);
    label->setObjectName(QStringLiteral("标签1"));
    label->setAlignment(Qt::AlignCenter);
    l->addWidget(label);
}

}  // namespace md
