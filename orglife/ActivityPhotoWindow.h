#pragma once
// 活动图片管理: the photos of one meeting or education activity, added and changed through the
// photo editing strip. The activity number box starts with the register's pick and stays
// editable.
#include <QDialog>

class QLineEdit;

namespace md::orglife {

class PhotoEditStrip;

class ActivityPhotoWindow : public QDialog {
    Q_OBJECT
public:
    explicit ActivityPhotoWindow(const QString& activity_no, QWidget* parent = nullptr);
    PhotoEditStrip* strip() const { return strip_; }

private:
    QLineEdit* activity_no_ = nullptr;
    PhotoEditStrip* strip_ = nullptr;
};

}  // namespace md::orglife
