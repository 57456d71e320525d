#include "orglife/OtherActivityEditWindow.h"

#include "core/AppState.h"
#include "forms/DateBox.h"
#include "forms/EditButtonBar.h"
#include "forms/Widgets.h"
#include "orglife/EditorParts.h"
#include "orglife/OrgLifeData.h"
#include "orglife/PhotoEditStrip.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::orglife {

namespace {
const QString kTable = QStringLiteral("活动信息表");
}

OtherActivityEditWindow::OtherActivityEditWindow(int mode, const QString& picked_no, QWidget* parent)
    : QDialog(parent), mode_(mode), opened_to_add_(mode == 1), saved_no_(mode == 1 ? QString() : picked_no) {
    setObjectName(QStringLiteral("OtherActivityEditWindow"));
    setWindowTitle(QStringLiteral("活动信息编辑"));
    resize(860, 640);
    auto* layout = new QVBoxLayout(this);
    QGroupBox* info = forms::make_group(QStringLiteral("分组框_活动信息"), QStringLiteral("活动信息"), this);
    auto* grid = new QGridLayout(info);
    forms::PairGrid pairs(grid, 2);
    auto label = [info](const char* text) { return forms::make_label(QString(), QString::fromUtf8(text), info); };
    number_ = forms::make_column_box(kTable, QStringLiteral("记录编号"), info, true);
    date_ = new forms::DateBoxPair(QStringLiteral("开展时间"), info);
    host_ = forms::make_column_box(kTable, QStringLiteral("主办者"), info);
    name_ = forms::make_column_box(kTable, QStringLiteral("活动名称"), info);
    participants_ = forms::make_memo(QStringLiteral("编辑框_参加者"), info);
    summary_ = forms::make_memo(QStringLiteral("编辑框_活动摘要"), info);
    participants_->setMaximumHeight(60);
    pairs.add(label("记录编号"), number_);
    pairs.add(label("开展时间"), date_);
    pairs.add(label("主办者"), host_);
    pairs.add(label("活动名称"), name_);
    pairs.add(label("参加者"), participants_, true);
    pairs.add(label("活动摘要"), summary_, true);
    auto* info_layout = new QVBoxLayout;
    grid->addLayout(info_layout, grid->rowCount(), 0, 1, grid->columnCount());
    bar_ = add_activity_edit_bar(info, info_layout);
    layout->addWidget(info);
    bar_->set_lock_set({number_, date_, host_, participants_, name_, summary_});
    const QList<std::pair<const char*, QWidget*>> bound = {
        {"开展时间", date_}, {"主办者", host_}, {"参加者", participants_}, {"活动名称", name_}, {"活动摘要", summary_}};
    for (const auto& [column, control] : bound) fields_.bind_column(kTable, QString::fromUtf8(column), control);

    QGroupBox* photos = forms::make_group(QStringLiteral("分组框_活动图片"), QStringLiteral("活动图片"), this);
    auto* photo_layout = new QVBoxLayout(photos);
    PhotoEditVariant v;
    v.activity_number = [this] { return number_->text(); };
    v.add_refusal = [this] {
        return opened_to_add_ && bar_->save_button()->isEnabled() ? QStringLiteral("请先保存活动记录信息！") : QString();
    };
    v.file_label = QStringLiteral("拟加图片");
    v.save_caption = opened_to_add_ ? QStringLiteral("加入图片") : QStringLiteral("保存图片");
    v.modify_refusal = QStringLiteral("当前没有信息可修改！");
    v.change_needs_file = false;
    v.change_writes_picture = false;
    v.file_filter = QStringLiteral("JPG图片 (*.jpg)");
    strip_ = new PhotoEditStrip(std::move(v), photos);
    photo_layout->addWidget(strip_);
    layout->addWidget(photos, 1);

    // 新增 keeps what the boxes hold as a starting point for the next activity.
    connect(bar_, &forms::EditButtonBar::add_begun, this, [this] {
        mode_ = 1;
        if (Connection* c = app().shared_connection)
            number_->setText(next_activity_number(*c, other_activity_numbering()));
        // The previous activity's photos are not this one's.
        strip_->load_photo_list();
    });
    connect(bar_, &forms::EditButtonBar::modify_begun, this, [this] { mode_ = 0; });
    connect(bar_, &forms::EditButtonBar::save_requested, this, [this] { on_save_clicked(); });

    open_activity_editor(bar_, opened_to_add_, [this] { load_activity(); });
    strip_->load_photo_list();
}

bool OtherActivityEditWindow::editing() const { return bar_->editing(); }

void OtherActivityEditWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

void OtherActivityEditWindow::load_activity() {
    show_stored_row(fields_, kTable, QStringLiteral("记录编号"), saved_no_);
    number_->setText(saved_no_);
}

bool OtherActivityEditWindow::on_save_clicked() {
    // An empty day stores none; a text that is no day is refused before anything is written.
    QVariantHash read;
    if (!fields_.read(read)) {
        say(QStringLiteral("日期格式不正确，请重新选择日期！"));
        return false;
    }
    const QStringList columns = fields_.columns();
    const QVariantList values = values_of(read, columns);
    Connection* c = app().shared_connection;
    // A change is keyed on the number this window stored or loaded, whatever the list shows.
    const RowWrite w{kTable, QStringLiteral("记录编号"), columns, values, {}, {}, QStringLiteral("记录编号"),
                     saved_no_.isEmpty() ? QVariant() : QVariant(saved_no_)};
    const QString stored = c ? store_row(*c, w, mode_ == 1, [](Connection& conn, const auto& insert) {
        return insert_with_next_activity_number(conn, other_activity_numbering(), insert);
    }) : QString();
    if (stored.isEmpty()) {
        say(QStringLiteral("保存数据失败！"));
        return false;
    }
    saved_no_ = stored;
    number_->setText(stored);
    mode_ = 0;
    bar_->saved();
    strip_->load_photo_list();
    return true;
}

}  // namespace md::orglife
