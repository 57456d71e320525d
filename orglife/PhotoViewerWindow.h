#pragma once
// 全屏查看图片: one photo shown large, from a copy of its bytes handed in by the opener.
#include <QByteArray>
#include <QDialog>

class QLabel;

namespace md::orglife {

class PhotoViewerWindow : public QDialog {
    Q_OBJECT
public:
    explicit PhotoViewerWindow(const QByteArray& photo_bytes, QWidget* parent = nullptr);
    const QByteArray& photo_bytes() const { return bytes_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QByteArray bytes_;
    QLabel* picture_ = nullptr;
};

}  // namespace md::orglife
