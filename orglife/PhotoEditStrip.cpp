#include "orglife/PhotoEditStrip.h"

#include "core/AppState.h"
#include "core/GridFill.h"
#include "core/ListOptionEditor.h"
#include "orglife/OrgLifeData.h"
#include "forms/EditButtonBar.h"
#include "forms/Widgets.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PictureBox.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace md::orglife {

QString photo_file_missing_text() { return QStringLiteral("请选持要加入的图片！"); }
QString photo_not_a_picture_text() { return QStringLiteral("所选文件不是可以显示的图片！"); }

namespace {
const QString kSaveFailed = QStringLiteral("保存数据失败！");
}

PhotoEditStrip::PhotoEditStrip(PhotoEditVariant variant, QWidget* parent)
    : QWidget(parent), variant_(std::move(variant)) {
    auto* layout = new QHBoxLayout(this);
    list_ = new ui::Grid(this);
    list_->setObjectName(QStringLiteral("高级表格1"));
    list_->setMinimumWidth(220);
    layout->addWidget(list_, 1);

    auto* right = new QVBoxLayout;
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("图片框1"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumSize(240, 180);
    picture_->setFrameShape(QFrame::StyledPanel);
    right->addWidget(picture_, 1);

    auto* boxes = new QGridLayout;
    file_label_ = new QLabel(variant_.file_label, this);
    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("编辑框_拟加图片"));
    file_->setReadOnly(true);
    choose_ = named_button("按钮_选择图片", "..", this);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("编辑框_图片编号"));
    // The number is drawn when the photo is stored; the box shows it, nobody types it.
    number_->setReadOnly(true);
    caption_ = forms::make_column_box(QStringLiteral("活动图片表"), QStringLiteral("图片说明"), this);
    boxes->addWidget(file_label_, 0, 0);
    boxes->addWidget(file_, 0, 1);
    boxes->addWidget(choose_, 0, 2);
    boxes->addWidget(new QLabel(QStringLiteral("图片编号"), this), 1, 0);
    boxes->addWidget(number_, 1, 1, 1, 2);
    boxes->addWidget(new QLabel(QStringLiteral("图片说明"), this), 2, 0);
    boxes->addWidget(caption_, 2, 1, 1, 2);
    right->addLayout(boxes);

    // The strip's own 添加 / 修改 / save bar: editing enables the number, file and caption boxes.
    forms::EditBarConfig config;
    config.new_name = QStringLiteral("按钮_添加图片");
    config.new_text = QStringLiteral("添加图片");
    config.modify_name = QStringLiteral("按钮_修改图片");
    config.modify_text = QStringLiteral("修改图片");
    config.save_name = QStringLiteral("按钮_加入保存");
    config.save_text = variant_.save_caption;
    config.with_delete = false;
    config.modify_refusal = variant_.modify_refusal;
    bar_ = new forms::EditButtonBar(config, this);
    bar_->set_key_box(number_);
    bar_->set_lock_set({number_, file_, caption_});
    for (QWidget* w : std::initializer_list<QWidget*>{caption_, file_, number_}) bar_->add_to_clear_set(w);
    auto* buttons = new QHBoxLayout;
    bar_->add_buttons_to(buttons);
    right->addLayout(buttons);
    layout->addLayout(right, 1);

    connect(list_, &ui::Grid::cursor_changed, this, [this](int row, int) {
        if (row >= 1) on_photo_picked();
    });
    // 添加图片 may be refused before the bar begins an add.
    disconnect(bar_->new_button(), &QPushButton::clicked, bar_, nullptr);
    connect(bar_->new_button(), &QPushButton::clicked, this, [this] { on_add_clicked(); });
    connect(bar_, &forms::EditButtonBar::add_begun, this, [this] {
        if (Connection* c = app().shared_connection)
            number_->setText(next_photo_number(*c, variant_.activity_number ? variant_.activity_number() : QString()));
    });
    connect(bar_, &forms::EditButtonBar::save_requested, this, [this] { on_save_clicked(); });
    connect(choose_, &QPushButton::clicked, this, [this] { on_choose_file_clicked(); });
}

bool PhotoEditStrip::editing() const { return bar_->editing(); }
bool PhotoEditStrip::adding() const { return bar_->state() == forms::EditState::Add; }

void PhotoEditStrip::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

void PhotoEditStrip::set_save_caption(const QString& caption) {
    variant_.save_caption = caption;
    bar_->save_button()->setText(caption);
}

void PhotoEditStrip::load_photo_list() {
    Connection* c = app().shared_connection;
    const QString activity_no = variant_.activity_number ? variant_.activity_number() : QString();
    picked_photo_no_.clear();
    {
        Recordset rs(c);
        // A query the database refuses lists nothing.
        if (!rs.open(QStringLiteral("select 图片编号,图片说明 from 活动图片表 where 活动编号 = ? "
                                    "order by length(图片编号), 图片编号"),
                     {activity_no}))
            rs.close();
        const ui::Grid::RefillGuard guard(*list_);
        fill_grid_from_recordset(*list_, {}, rs, false, true);
        rs.close();
    }
    size_grid_columns(*list_);
    bar_->enter_view();
    if (list_->rows() > 1) {
        list_->set_cursor(1, 1);
        on_photo_picked();
    } else {
        number_->clear();
        caption_->clear();
        bytes_.clear();
        picture_->clear();
    }
}

void PhotoEditStrip::on_photo_picked() {
    const int row = list_->cursor_row();
    if (row < 1) return;   // the header row is no photo
    picked_photo_no_ = list_->cell_text(row, 1);
    const QString activity_no = variant_.activity_number ? variant_.activity_number() : QString();
    Recordset rs(app().shared_connection);
    QString caption;
    QByteArray bytes;
    if (rs.open(QStringLiteral("select 图片说明, 图片数据 from 活动图片表 where 活动编号 = ? and 图片编号 = ?"),
                {activity_no, picked_photo_no_}) &&
        !rs.eof()) {
        caption = rs.text(0);
        bytes = rs.bytes_value(1);
    }
    rs.close();
    number_->setText(picked_photo_no_);
    caption_->setText(caption);
    bytes_ = bytes;
    ui::show_picture_bytes(picture_, bytes_);
}

void PhotoEditStrip::on_add_clicked() {
    if (variant_.add_refusal) {
        const QString why = variant_.add_refusal();
        if (!why.isEmpty()) {
            say(why);
            return;
        }
    }
    bar_->begin_add();
}

void PhotoEditStrip::on_modify_clicked() { bar_->begin_modify(); }

void PhotoEditStrip::on_choose_file_clicked() {
    const QString path = ui::open_file_name(QStringLiteral("选择图片"), QString(), variant_.file_filter, this);
    if (path.isEmpty()) return;
    // The file is stored as read; one that is too large or shows no picture is refused before
    // anything changes.
    QByteArray bytes;
    const ui::PictureCheck check = ui::read_picture_file(path, &bytes);
    if (check != ui::PictureCheck::Ok) {
        say(check == ui::PictureCheck::NotAPicture ? photo_not_a_picture_text() : ui::picture_too_large_text(check));
        return;
    }
    file_->setText(path);
    bytes_ = bytes;
    ui::show_picture_bytes(picture_, bytes_);
}

bool PhotoEditStrip::on_save_clicked() {
    if (file_->text().isEmpty() && (adding() || variant_.change_needs_file)) {
        say(photo_file_missing_text());
        return false;
    }
    Connection* c = app().shared_connection;
    const QString activity_no = variant_.activity_number ? variant_.activity_number() : QString();
    bool ok = false;
    if (c && adding()) {
        const QString caption = caption_->text();
        const QByteArray bytes = bytes_;
        const QString stored = insert_photo_with_next_number(*c, activity_no, [&](const QString& number) {
            return c->execute(QStringLiteral("insert into 活动图片表 (活动编号, 图片编号, 图片说明, 图片数据) values (?, ?, ?, ?)"),
                              {activity_no, number, caption, bytes});
        });
        if (!stored.isEmpty()) {
            number_->setText(stored);
            ok = true;
        }
    } else if (c) {
        // The photo shown is changed where it is stored; when the activity number was edited
        // meanwhile there is no such row, and that is a failure, not a save.
        const bool done = variant_.change_writes_picture
            ? c->execute(QStringLiteral("update 活动图片表 set 图片说明 = ?, 图片数据 = ? where 活动编号 = ? and 图片编号 = ?"),
                         {caption_->text(), bytes_, activity_no, number_->text()})
            : c->execute(QStringLiteral("update 活动图片表 set 图片说明 = ? where 活动编号 = ? and 图片编号 = ?"),
                         {caption_->text(), activity_no, number_->text()});
        ok = done && c->rows_affected() > 0;
    }
    if (!ok) {
        say(kSaveFailed);
        return false;
    }
    load_photo_list();
    return true;
}

}  // namespace md::orglife
