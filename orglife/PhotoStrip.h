#pragma once
// The photo strip of the activity lists: the picked activity's photos one at a time with their
// captions, 上一张 / 下一张 and 全屏查看. It keeps the numbers and captions of the activity's
// photos (by 图片编号) and reads the bytes of the photo shown only, so an activity with many
// photos is never loaded whole.
#include <QByteArray>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace md {
class Connection;
}

namespace md::orglife {

class PhotoStrip : public QWidget {
    Q_OBJECT
public:
    explicit PhotoStrip(QWidget* parent = nullptr);

    // The photos of `activity_no` (none for an empty number), the first one shown.
    void load_photos(Connection* c, const QString& activity_no);
    // No photos: the box empty, every button disabled.
    void clear_photos();

    int photo_count() const { return int(numbers_.size()); }
    int photo_index() const { return index_; }   // 1-based, 0 with no photo
    const QByteArray& shown_bytes() const { return shown_; }
    // The row of buttons, for a window that adds its own beside them.
    QHBoxLayout* button_row() const { return buttons_; }

    void on_previous_clicked();
    void on_next_clicked();
    void on_full_screen_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void show_photo();

    QLabel* picture_ = nullptr;
    QLabel* caption_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* full_screen_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    Connection* conn_ = nullptr;
    QString activity_no_;
    QStringList numbers_, captions_;
    int index_ = 0;
    QByteArray shown_;
};

}  // namespace md::orglife
