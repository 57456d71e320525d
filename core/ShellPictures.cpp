/*
 * Paints the shell's background and picture buttons with QPainter and wraps them in two widgets.
 * ShellBackground keeps the finished background as a pixmap and redraws it when its size changes,
 * while ShellPictureButton repaints its face from its caption, hover flag and pressed state on
 * every paint event. The emblem painters take a centre and a unit length `s` and express their
 * measures in it, so they scale with the disc that paint_picture_button lays out.
 */
#include "core/ShellPictures.h"
#include <QEnterEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace md {

namespace {

const QColor kRedDark(0x9a, 0x12, 0x12);
const QColor kRed(0xc6, 0x28, 0x28);
const QColor kRedLight(0xe0, 0x45, 0x3a);
const QColor kGold(0xe8, 0xb9, 0x3c);
const QColor kGoldDark(0xb8, 0x86, 0x0b);
const QColor kCream(0xfd, 0xf7, 0xec);
const QColor kSand(0xf1, 0xe0, 0xc2);

// A five-pointed star centred on `c` with outer radius `r`.
QPainterPath star(QPointF c, double r) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips and odd ones notches; 0.382 is the ratio at which the edges of a
        // regular five-pointed star run straight through. The angle starts at -90 degrees because
        // y grows downward, which puts the first tip on top.
        const double radius = i % 2 == 0 ? r : r * 0.382;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        if (i == 0) path.moveTo(pt); else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// The rear figure has to be painted first, since the opaque white front one covers part of it.
void paint_people(QPainter& p, QPointF c, double s) {
    p.setPen(Qt::NoPen);
    // The one behind, a little smaller and paler.
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(c.x() + s * 0.42, c.y() - s * 0.30), s * 0.22, s * 0.22);
    QPainterPath back;
    back.moveTo(c.x() + s * 0.02, c.y() + s * 0.55);
    back.cubicTo(c.x() + s * 0.05, c.y() - s * 0.05, c.x() + s * 0.80, c.y() - s * 0.05, c.x() + s * 0.82, c.y() + s * 0.55);
    back.closeSubpath();
    p.drawPath(back);
    // The one in front.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c.x() - s * 0.18, c.y() - s * 0.22), s * 0.27, s * 0.27);
    QPainterPath front;
    front.moveTo(c.x() - s * 0.72, c.y() + s * 0.62);
    front.cubicTo(c.x() - s * 0.70, c.y() + s * 0.02, c.x() + s * 0.34, c.y() + s * 0.02, c.x() + s * 0.36, c.y() + s * 0.62);
    front.closeSubpath();
    p.drawPath(front);
}

void paint_chart(QPainter& p, QPointF c, double s) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Bars stand on a common base 0.55 s below the centre. They are 0.26 s wide and start 0.40 s
    // apart, leaving gaps of 0.14 s; the tallest, 1.05 s, ends 0.50 s above the centre.
    const double base = c.y() + s * 0.55, bw = s * 0.26;
    const double heights[] = {0.45, 0.75, 1.05};
    for (int i = 0; i < 3; ++i) {
        const double x = c.x() - s * 0.55 + i * s * 0.40;
        p.drawRoundedRect(QRectF(x, base - s * heights[i], bw, s * heights[i]), 2, 2);
    }
    QPen pen(kGold, s * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath line;
    line.moveTo(c.x() - s * 0.62, c.y() + s * 0.05);
    line.lineTo(c.x() - s * 0.18, c.y() - s * 0.22);
    line.lineTo(c.x() + s * 0.12, c.y() - s * 0.08);
    line.lineTo(c.x() + s * 0.60, c.y() - s * 0.60);
    p.drawPath(line);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(QPointF(c.x() + s * 0.60, c.y() - s * 0.60), s * 0.09, s * 0.09);
}

void paint_ledger(QPainter& p, QPointF c, double s) {
    const QRectF book(c.x() - s * 0.52, c.y() - s * 0.62, s * 1.04, s * 1.24);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(book, s * 0.08, s * 0.08);
    // The spine is laid over the rounded white cover, so it has to follow it.
    p.setBrush(kGold);
    p.drawRect(QRectF(book.left(), book.top(), s * 0.14, book.height()));
    QPen pen(QColor(0xc6, 0x28, 0x28, 200), s * 0.06, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    for (int i = 0; i < 4; ++i) {
        const double y = book.top() + s * 0.30 + i * s * 0.24;
        p.drawLine(QPointF(book.left() + s * 0.28, y), QPointF(book.right() - s * 0.16, y));
    }
    // A coin with the currency sign over the corner.
    const QPointF coin(book.right() - s * 0.06, book.bottom() - s * 0.10);
    p.setPen(QPen(kGoldDark, s * 0.05));
    p.setBrush(kGold);
    p.drawEllipse(coin, s * 0.30, s * 0.30);
    QFont f = p.font();
    f.setPixelSize(int(s * 0.40));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(coin.x() - s * 0.30, coin.y() - s * 0.30, s * 0.60, s * 0.60), Qt::AlignCenter,
               QStringLiteral("¥"));
}

void paint_flag(QPainter& p, QPointF c, double s) {
    p.setPen(QPen(Qt::white, s * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - s * 0.55, c.y() - s * 0.70), QPointF(c.x() - s * 0.55, c.y() + s * 0.72));
    QPainterPath flag;
    const double l = c.x() - s * 0.50, t = c.y() - s * 0.66;
    flag.moveTo(l, t);
    // The lower edge repeats this curve 0.78 s further down and in the opposite direction, so the
    // cloth keeps one height along the wave. Change the control points of both together.
    flag.cubicTo(l + s * 0.40, t - s * 0.16, l + s * 0.70, t + s * 0.16, l + s * 1.10, t);
    flag.lineTo(l + s * 1.10, t + s * 0.78);
    flag.cubicTo(l + s * 0.70, t + s * 0.94, l + s * 0.40, t + s * 0.62, l, t + s * 0.78);
    flag.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(flag);
    p.setBrush(kGold);
    p.drawPath(star(QPointF(l + s * 0.30, t + s * 0.30), s * 0.18));
    // People gathered under the flag.
    p.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 3; ++i) {
        const double x = c.x() - s * 0.18 + i * s * 0.30;
        p.drawEllipse(QPointF(x, c.y() + s * 0.34), s * 0.10, s * 0.10);
        p.drawRoundedRect(QRectF(x - s * 0.12, c.y() + s * 0.47, s * 0.24, s * 0.25), s * 0.08, s * 0.08);
    }
}

}  // namespace

QPixmap shell_background(const QSize& size) {
    // At least one pixel is kept, because a painter cannot work on an empty pixmap.
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    const double W = pm.width(), H = pm.height();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    // Warm light field.
    QLinearGradient field(0, 0, 0, H);
    field.setColorAt(0, kCream);
    field.setColorAt(1, kSand);
    // A new pixmap has undefined content, so this opaque fill must cover all of it before the
    // translucent layers go on top.
    p.fillRect(pm.rect(), field);

    // A soft glow behind the row of buttons.
    QRadialGradient glow(QPointF(W / 2, H * 0.42), std::max(W, H) * 0.55);
    glow.setColorAt(0, QColor(255, 255, 255, 150));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(pm.rect());

    // Red band across the top, ending in a soft wave.
    const double band = std::max(110.0, H * 0.25);
    QPainterPath red;
    red.moveTo(0, 0);
    red.lineTo(W, 0);
    red.lineTo(W, band * 0.86);
    red.cubicTo(W * 0.70, band * 1.16, W * 0.35, band * 0.70, 0, band * 1.02);
    red.closeSubpath();
    QLinearGradient redFill(0, 0, 0, band);
    redFill.setColorAt(0, kRedDark);
    redFill.setColorAt(0.6, kRed);
    redFill.setColorAt(1, kRedLight);
    p.setPen(Qt::NoPen);
    p.setBrush(redFill);
    p.drawPath(red);

    // Golden rays from the top centre, kept inside the band.
    p.save();
    // The clip is set between save() and restore(), otherwise the ribbon and the hills below would
    // be cut to the band too.
    p.setClipPath(red);
    const QPointF origin(W / 2, -band * 0.35);
    for (int i = 0; i < 18; ++i) {
        // Rays start 9 degrees apart, from 14.4 to 167.4 degrees, and are about 1.3 degrees wide.
        // With y growing downward these angles point down from the origin above the top edge.
        const double a0 = M_PI * (0.08 + i * 0.05), a1 = a0 + 0.022;
        const double len = std::max(W, H) * 1.5;
        QPainterPath ray;
        ray.moveTo(origin);
        ray.lineTo(origin.x() + len * std::cos(a0), origin.y() + len * std::sin(a0));
        ray.lineTo(origin.x() + len * std::cos(a1), origin.y() + len * std::sin(a1));
        ray.closeSubpath();
        p.setBrush(QColor(255, 215, 120, 26));
        p.drawPath(ray);
    }
    p.restore();

    // A gold ribbon along the wave.
    QPainterPath ribbon;
    // The band's wave again, traced from left to right, so the control points come in reverse
    // order; 6 pixels are added to each y. Any change to the wave has to be made here as well.
    ribbon.moveTo(0, band * 1.02 + 6);
    ribbon.cubicTo(W * 0.35, band * 0.70 + 6, W * 0.70, band * 1.16 + 6, W, band * 0.86 + 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGold, 4));
    p.drawPath(ribbon);
    p.setPen(QPen(QColor(0xe8, 0xb9, 0x3c, 110), 2));
    p.translate(0, 9);
    p.drawPath(ribbon);
    // Undoes the 9-pixel shift of the second ribbon line; the hills are placed in plain pixmap
    // coordinates.
    p.resetTransform();

    // Low hills along the bottom.
    p.setPen(Qt::NoPen);
    // All positions are fractions of the width or height. At height 600 the first hill meets the
    // left edge at y = 516 and the right edge at y = 480.
    struct Hill { double left, c1x, c1y, c2x, c2y, right; QColor colour; };
    const Hill hills[] = {
        {0.86, 0.30, 0.78, 0.55, 0.94, 0.80, QColor(0xe4, 0xc9, 0x9a, 120)},
        {0.93, 0.25, 0.88, 0.55, 0.97, 0.90, QColor(0xd9, 0xb9, 0x82, 110)},
    };
    for (const Hill& h : hills) {
        QPainterPath path;
        path.moveTo(0, H);
        path.lineTo(0, H * h.left);
        path.cubicTo(W * h.c1x, H * h.c1y, W * h.c2x, H * h.c2y, W, H * h.right);
        path.lineTo(W, H);
        path.closeSubpath();
        p.setBrush(h.colour);
        p.drawPath(path);
    }
    return pm;
}

void paint_picture_button(QPainter& p, const QRect& rect, ShellPicture which, const QString& caption,
                          bool hovered, bool pressed) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The margins leave room for the shadow: its last layer moves down 5 pixels and grows by 3,
    // which uses up the 8 at the bottom. A 150 by 176 button gets a card of 140 by 164.
    QRectF card = QRectF(rect).adjusted(5, 4, -5, -8);
    if (pressed) card.translate(0, 2);
    const double radius = 16;

    // Shadow.
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 40, 10, hovered ? 26 : 18));
        p.drawRoundedRect(card.translated(0, 2 + i).adjusted(-i, 0, i, i), radius + i, radius + i);
    }

    QLinearGradient fill(card.topLeft(), card.bottomLeft());
    fill.setColorAt(0, pressed ? QColor(0xf6, 0xec, 0xdc) : Qt::white);
    fill.setColorAt(1, hovered ? QColor(0xfd, 0xef, 0xd6) : QColor(0xfb, 0xf4, 0xe8));
    p.setBrush(fill);
    p.setPen(QPen(hovered ? kGold : QColor(0xe2, 0xc2, 0x7c), hovered ? 3 : 2));
    p.drawRoundedRect(card, radius, radius);

    // Emblem disc.
    const double d = std::min(card.width() * 0.62, card.height() * 0.52);
    const QPointF c(card.center().x(), card.top() + 14 + d / 2);
    QRadialGradient disc(c - QPointF(d * 0.18, d * 0.22), d * 0.75);
    disc.setColorAt(0, hovered ? QColor(0xee, 0x55, 0x45) : kRedLight);
    disc.setColorAt(1, kRedDark);
    p.setPen(QPen(kGold, 3));
    p.setBrush(disc);
    p.drawEllipse(c, d / 2, d / 2);

    // The disc's radius is about 1.47 s, so emblems that reach roughly one s from the centre stay
    // inside the gold rim. There is no default case: a new ShellPicture value needs its own, or
    // the disc stays blank.
    const double s = d * 0.34;
    switch (which) {
    case ShellPicture::MemberList: paint_people(p, c, s); break;
    case ShellPicture::DuesStatistics: paint_chart(p, c, s); break;
    case ShellPicture::FinanceLedger: paint_ledger(p, c, s); break;
    case ShellPicture::OrgLife: paint_flag(p, c, s); break;
    }

    // Caption.
    QFont f = p.font();
    f.setPixelSize(std::max(12, int(card.width() / 8.2)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(hovered ? kRed : kRedDark);
    const QRectF textRect(card.left(), c.y() + d / 2 + 6, card.width(), card.bottom() - (c.y() + d / 2 + 6) - 6);
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter, caption);
    p.restore();
}

ShellBackground::ShellBackground(QWidget* parent) : QWidget(parent) {
    // Tells Qt not to erase the widget before painting, which is right as long as paintEvent
    // covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ShellBackground::paintEvent(QPaintEvent*) {
    // The cache starts as a null pixmap of size 0 by 0, so the first paint of a visible widget
    // fills it.
    if (cache_.size() != size()) cache_ = shell_background(size());
    QPainter p(this);
    p.drawPixmap(0, 0, cache_);
}

ShellPictureButton::ShellPictureButton(ShellPicture which, const QString& caption, QWidget* parent)
    : QAbstractButton(parent), which_(which) {
    setText(caption);
    setAccessibleName(caption);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a mouse click does not take the focus away from another widget.
    setFocusPolicy(Qt::TabFocus);
    resize(sizeHint());
}

QSize ShellPictureButton::sizeHint() const { return QSize(150, 176); }

void ShellPictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint_picture_button(p, rect(), which_, text(), hovered_, isDown());
}

void ShellPictureButton::enterEvent(QEnterEvent* e) {
    // QAbstractButton keeps no hover flag for the painter, so it is held here; update() merely
    // schedules the repaint that shows it.
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void ShellPictureButton::leaveEvent(QEvent* e) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

}  // namespace md
