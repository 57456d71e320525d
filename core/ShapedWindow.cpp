/*
 * Draws window backgrounds in memory and gives a widget the outline of such a picture. The picture
 * functions return a pixmap of the requested size, and set_shape_picture takes the window's size,
 * background brush and mask from it. The connection and notice pictures carry their shape in the
 * alpha channel, while the login picture is opaque with white outside, so white has to be passed
 * as the transparent colour.
 */
#include "core/ShapedWindow.h"
#include <QAbstractButton>
#include <QBitmap>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <cmath>
#include <functional>

namespace md {

// Changing window flags hides a widget that is already shown, so call this before show(). The size
// is fixed to the picture's because in a larger window the brush would tile and the mask would no
// longer match the edges.
void set_shape_picture(QWidget* w, const QPixmap& picture, const QColor& transparent) {
    w->setWindowFlags(w->windowFlags() | Qt::FramelessWindowHint);
    w->setFixedSize(picture.size());
    QPalette pal = w->palette();
    pal.setBrush(QPalette::Window, QBrush(picture));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    if (transparent.isValid())
        w->setMask(picture.createMaskFromColor(transparent, Qt::MaskInColor));
    else if (picture.hasAlphaChannel())
        w->setMask(picture.mask());
}

static QPainterPath rounded(const QRectF& r, qreal radius) {
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

// Party red over a warm light panel: the committee's usual colours.
static const QColor kRed(0xb7, 0x1c, 0x1c);
static const QColor kDarkRed(0x8e, 0x10, 0x10);
static const QColor kGold(0xf2, 0xc1, 0x4e);

static void draw_emblem(QPainter& p, const QPointF& c, qreal r) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const qreal rr = (i % 2 == 0) ? r : r * 0.42;
        const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        if (i == 0) star.moveTo(pt); else star.lineTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
    p.restore();
}

// A light rounded panel with a red outline; `decorate` paints on it before the outline.
static QPixmap rounded_panel(const QSize& size, qreal radius,
                             const std::function<void(QPainter&, const QRectF&)>& decorate = {}) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    p.fillPath(rounded(r, radius), QColor(0xfb, 0xf7, 0xf0));
    if (decorate) decorate(p, r);
    p.setPen(QPen(kRed, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(r, radius));
    return pm;
}

QPixmap connection_window_picture(const QSize& size) {
    return rounded_panel(size, 14, [size](QPainter& p, const QRectF& r) {
        QLinearGradient g(0, 0, size.width(), 0);
        g.setColorAt(0, kDarkRed);
        g.setColorAt(1, kRed);
        // Intersecting with the 64-pixel strip keeps the header's upper corners round and its
        // lower edge straight.
        p.fillPath(rounded(r, 14).intersected(rounded(QRectF(0, 0, size.width(), 64), 0)), g);
        draw_emblem(p, QPointF(36, 32), 16);
    });
}

QPixmap login_window_picture(const QSize& size) {
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    // No antialiasing at the outline: the window is cut out by the exact colour white.
    const QRectF r(0, 0, size.width(), size.height());
    QPainterPath shape = rounded(r.adjusted(2, 2, -2, -2), 18);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, kRed);
    g.setColorAt(0.42, kDarkRed);
    // This stop lies almost on the previous one, so red changes to cream without a visible blend:
    // at height 300 the edge is near y = 126.
    g.setColorAt(0.4201, QColor(0xfb, 0xf7, 0xf0));
    g.setColorAt(1, QColor(0xf3, 0xea, 0xdc));
    p.fillPath(shape, g);
    p.setRenderHint(QPainter::Antialiasing);
    draw_emblem(p, QPointF(48, 46), 22);
    // The arcs share the centre (width - 50, 50): the offset grows by 12 while the side shrinks by
    // 24, giving radii from 110 down to 62. drawArc counts angles in sixteenths of a degree.
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    for (int i = 0; i < 5; ++i)
        p.drawArc(QRectF(size.width() - 160 + i * 12, -60 + i * 12, 220 - i * 24, 220 - i * 24), 180 * 16, 90 * 16);
    return pm;
}

QPixmap small_notice_picture(const QSize& size) { return rounded_panel(size, 10); }

// The hover and pressed colours are derived from `base`. The rules select QPushButton, so another
// kind of widget gets just the hand cursor.
void style_picture_button(QWidget* button, const QColor& base) {
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton{color:white;background:%1;border:none;border-radius:6px;padding:6px 18px;font-size:14px;}"
        "QPushButton:hover{background:%2;}QPushButton:pressed{background:%3;}")
        .arg(base.name(), base.lighter(115).name(), base.darker(120).name()));
}

}  // namespace md
