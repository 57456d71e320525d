#include "orglife/PhotoStrip.h"

#include "core/ListOptionEditor.h"
#include "orglife/PhotoViewerWindow.h"
#include "platform/db/Recordset.h"
#include "platform/ui/PictureBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::orglife {

PhotoStrip::PhotoStrip(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("图片框1"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumSize(160, 120);
    picture_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    picture_->setFrameShape(QFrame::StyledPanel);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("透明标签_图片说明"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setWordWrap(true);
    layout->addWidget(picture_, 1);
    layout->addWidget(caption_);
    buttons_ = new QHBoxLayout;
    previous_ = named_button("按钮_上一张", "上一张", this);
    next_ = named_button("按钮_下一张", "下一张", this);
    full_screen_ = named_button("按钮_全屏查看", "全屏查看", this);
    for (QPushButton* b : {previous_, next_, full_screen_}) buttons_->addWidget(b);
    layout->addLayout(buttons_);
    connect(previous_, &QPushButton::clicked, this, [this] { on_previous_clicked(); });
    connect(next_, &QPushButton::clicked, this, [this] { on_next_clicked(); });
    connect(full_screen_, &QPushButton::clicked, this, [this] { on_full_screen_clicked(); });
    clear_photos();
}

void PhotoStrip::clear_photos() {
    numbers_.clear();
    captions_.clear();
    index_ = 0;
    shown_.clear();
    picture_->clear();
    caption_->clear();
    previous_->setEnabled(false);
    next_->setEnabled(false);
    full_screen_->setEnabled(false);
}

void PhotoStrip::load_photos(Connection* c, const QString& activity_no) {
    clear_photos();
    conn_ = c;
    activity_no_ = activity_no;
    if (!c || activity_no.isEmpty()) return;
    Recordset rs(c);
    // By number: a shorter number (…99) comes before a longer one (…100).
    if (rs.open(QStringLiteral("select 图片编号, 图片说明 from 活动图片表 where 活动编号 = ? "
                               "order by length(图片编号), 图片编号"),
                {activity_no})) {
        for (; !rs.eof(); rs.move_next()) {
            numbers_ << rs.text(0);
            captions_ << rs.text(1);
        }
    }
    rs.close();
    full_screen_->setEnabled(!numbers_.isEmpty());
    next_->setEnabled(numbers_.size() >= 2);
    if (!numbers_.isEmpty()) {
        index_ = 1;
        show_photo();
    }
}

void PhotoStrip::show_photo() {
    shown_.clear();
    if (conn_ && index_ >= 1 && index_ <= numbers_.size()) {
        Recordset rs(conn_);
        if (rs.open(QStringLiteral("select 图片数据 from 活动图片表 where 活动编号 = ? and 图片编号 = ?"),
                    {activity_no_, numbers_.at(index_ - 1)}) &&
            !rs.eof())
            shown_ = rs.bytes_value(0);
        rs.close();
    }
    ui::show_picture_bytes(picture_, shown_);
    caption_->setText(index_ >= 1 && index_ <= captions_.size() ? captions_.at(index_ - 1) : QString());
}

void PhotoStrip::on_previous_clicked() {
    // The click made on the first photo disables the button, as the list windows always did.
    if (index_ < 2) {
        previous_->setEnabled(false);
        return;
    }
    next_->setEnabled(true);
    --index_;
    show_photo();
}

void PhotoStrip::on_next_clicked() {
    if (index_ >= numbers_.size()) {
        next_->setEnabled(false);
        return;
    }
    previous_->setEnabled(true);
    ++index_;
    show_photo();
}

void PhotoStrip::on_full_screen_clicked() {
    if (index_ < 1) return;
    PhotoViewerWindow viewer(shown_, this);
    viewer.exec();
}

void PhotoStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!shown_.isEmpty()) ui::show_picture_bytes(picture_, shown_);
}

}  // namespace md::orglife
