/*
 * Puts an activity number box above a photo editing strip and sets the strip up through a
 * PhotoEditVariant. The strip asks for the number through a callback, so the box is built and
 * filled before the constructor ends with the first list load.
 */
#include "orglife/ActivityPhotoWindow.h"

#include "forms/Widgets.h"
#include "orglife/PhotoEditStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace md::orglife {

ActivityPhotoWindow::ActivityPhotoWindow(const QString& activity_no, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ActivityPhotoWindow"));
    setWindowTitle(QStringLiteral("活动图片管理"));
    resize(820, 520);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("活动编号"), this));
    activity_no_ = forms::make_column_box(QStringLiteral("活动图片表"), QStringLiteral("活动编号"), this);
    activity_no_->setText(activity_no);
    top->addWidget(activity_no_, 1);
    layout->addLayout(top);

    PhotoEditVariant v;
    // Reads the box at each call, so a number typed later counts; a copied string would stay at
    // the one passed in.
    v.activity_number = [this] { return activity_no_->text(); };
    v.file_label = QStringLiteral("选择图片");
    v.save_caption = QStringLiteral("保存图片");
    v.modify_refusal = QStringLiteral("当前没有选中图片，不能执行修改操作！");
    v.change_needs_file = true;
    v.change_writes_picture = true;
    v.file_filter = QStringLiteral("图片文件 (*.jpg *.png *.bmp)");
    strip_ = new PhotoEditStrip(std::move(v), this);
    layout->addWidget(strip_, 1);
    strip_->load_photo_list();
}

}  // namespace md::orglife
