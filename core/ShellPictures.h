#pragma once
// The shell's pictures, drawn by code: the background and the four picture buttons.
#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>

class QPainter;

namespace md {

enum class ShellPicture { MemberList, DuesStatistics, FinanceLedger, OrgLife };

// The background at `size`: a red band with golden rays above a warm light field.
QPixmap shell_background(const QSize& size);
// One picture button's face: a card with its emblem and caption.
void paint_picture_button(QPainter& p, const QRect& r, ShellPicture which, const QString& caption,
                          bool hovered, bool pressed);

// A widget that fills itself with the background picture.
class ShellBackground : public QWidget {
public:
    explicit ShellBackground(QWidget* parent = nullptr);
protected:
    void paintEvent(QPaintEvent*) override;
private:
    QPixmap cache_;
};

// A large button drawn as a picture, with a hover and a pressed face.
class ShellPictureButton : public QAbstractButton {
public:
    ShellPictureButton(ShellPicture which, const QString& caption, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    ShellPicture picture() const { return which_; }
protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
private:
    ShellPicture which_;
    bool hovered_ = false;
};

}  // namespace md
