#include "orglife/OtherActivityListWindow.h"

#include "core/AppState.h"
#include "core/GridFill.h"
#include "core/ListOptionEditor.h"
#include "orglife/OtherActivityEditWindow.h"
#include "orglife/PhotoStrip.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace md::orglife {

namespace {
constexpr int kSideWidth = 500;
}

OtherActivityListWindow::OtherActivityListWindow(QWidget* shell) : QWidget(shell, Qt::Window) {
    setObjectName(QStringLiteral("OtherActivityListWindow"));
    setWindowTitle(QStringLiteral("其他活动管理"));
    setAttribute(Qt::WA_DeleteOnClose);
    buttons_ = new QGroupBox(this);
    buttons_->setObjectName(QStringLiteral("分组框1"));
    auto* row = new QHBoxLayout(buttons_);
    QPushButton* add = named_button("超级按钮_新增活动", "新增活动", buttons_);
    QPushButton* modify = named_button("超级按钮_修改活动", "修改活动", buttons_);
    QPushButton* remove = named_button("超级按钮_删除活动", "删除活动", buttons_);
    for (QPushButton* b : {add, modify, remove}) {
        b->setMinimumHeight(40);
        row->addWidget(b);
    }
    row->addStretch();
    body_ = new QGroupBox(this);
    body_->setObjectName(QStringLiteral("分组框2"));
    list_box_ = new QGroupBox(QStringLiteral("活动记录列表"), body_);
    list_box_->setObjectName(QStringLiteral("分组框3"));
    grid_ = new ui::Grid(list_box_);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    side_ = new QGroupBox(body_);
    side_->setObjectName(QStringLiteral("分组框4"));
    photos_ = new QGroupBox(QStringLiteral("活动掠影"), side_);
    photos_->setObjectName(QStringLiteral("分组框5"));
    strip_ = new PhotoStrip(photos_);
    summary_box_ = new QGroupBox(QStringLiteral("活动摘要"), side_);
    summary_box_->setObjectName(QStringLiteral("分组框6"));
    summary_ = new QPlainTextEdit(summary_box_);
    summary_->setObjectName(QStringLiteral("编辑框_内容摘要"));
    summary_->setReadOnly(true);

    connect(add, &QPushButton::clicked, this, [this] { on_new_clicked(); });
    connect(modify, &QPushButton::clicked, this, [this] { on_modify_clicked(); });
    connect(remove, &QPushButton::clicked, this, [this] { on_delete_clicked(); });
    connect(grid_, &ui::Grid::cursor_changed, this, [this](int r, int) { on_row_picked(r); });
    connect(grid_, &ui::Grid::cell_clicked, this, [this](int r, int) { on_row_picked(r); });

    resize(1100, 640);
    layout_controls();
    if (shell)
        move(shell->mapToGlobal(QPoint(shell->width() / 2 - width() / 2, shell->height() / 2 - height() / 2)));
    load_activity_list();
}

void OtherActivityListWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

void OtherActivityListWindow::load_activity_list() {
    picked_no_.clear();
    summary_->clear();
    strip_->clear_photos();
    {
        Recordset rs(app().shared_connection);
        // A query the database refuses lists nothing.
        if (!rs.open(QStringLiteral("select 记录编号,开展时间,主办者,参加者,活动名称 from 活动信息表 "
                                    "order by length(记录编号) desc, 记录编号 desc")))
            rs.close();
        const ui::Grid::RefillGuard guard(*grid_);
        fill_grid_from_recordset(*grid_, {}, rs, false, true);
        rs.close();
        // The widths inside the refill: the view lays out and draws the new rows once.
        size_grid_columns(*grid_);
    }
    // The newest activity is shown at once.
    if (grid_->rows() > 1) {
        {
            const ui::Grid::RefillGuard guard(*grid_);
            grid_->set_cursor(1, 1);
        }
        on_row_picked(1);
    }
}

void OtherActivityListWindow::on_row_picked(int row) {
    if (row < 1 || row >= grid_->rows()) return;
    picked_no_ = grid_->cell_text(row, 1);
    summary_->clear();
    Recordset rs(app().shared_connection);
    if (rs.open(QStringLiteral("select 活动摘要 from 活动信息表 where 记录编号 = ?"), {picked_no_}) && !rs.eof())
        summary_->setPlainText(rs.text(0));
    rs.close();
    strip_->load_photos(app().shared_connection, picked_no_);
}

void OtherActivityListWindow::on_new_clicked() {
    {
        OtherActivityEditWindow editor(1, QString(), this);
        editor.exec();
    }
    load_activity_list();
}

void OtherActivityListWindow::on_modify_clicked() {
    if (picked_no_.isEmpty()) {
        say(QStringLiteral("当前没有活动信息可修改！"));
        return;
    }
    {
        OtherActivityEditWindow editor(0, picked_no_, this);
        editor.exec();
    }
    load_activity_list();
}

void OtherActivityListWindow::on_delete_clicked() {
    if (picked_no_.isEmpty()) {
        say(QStringLiteral("当前没有活动信息可删除！"));
        return;
    }
    if (!ui::confirm(QStringLiteral("确定要删除当前选中的 活动记录 么？"), QString(), this)) return;
    Connection* c = app().shared_connection;
    // The photos stay in 活动图片表.
    const bool deleted = c && c->execute(QStringLiteral("delete from 活动信息表 where 记录编号 = ?"), {picked_no_}) &&
                         c->rows_affected() > 0;
    if (!deleted) say(QStringLiteral("删除失败！"));
    load_activity_list();
}

void OtherActivityListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layout_controls();
}

void OtherActivityListWindow::layout_controls() {
    const int w = width(), h = height();
    buttons_->setGeometry(6, 0, w - 20, 64);
    body_->setGeometry(6, 64, w - 20, h - 64 - 40);
    const int bw = body_->width(), bh = body_->height();
    side_->setGeometry(bw - kSideWidth - 8, 10, kSideWidth, bh - 20);
    list_box_->setGeometry(4, 10, bw - kSideWidth - 16, bh - 20);
    grid_->setGeometry(4, 16, list_box_->width() - 8, list_box_->height() - 24);
    photos_->setGeometry(4, 10, side_->width() - 10, 400);
    strip_->setGeometry(6, 16, photos_->width() - 12, 400 - 22);
    summary_box_->setGeometry(4, 10 + 400 + 4, photos_->width(), qMax(40, side_->height() - (10 + 400 + 4) - 6));
    summary_->setGeometry(6, 16, summary_box_->width() - 12, summary_box_->height() - 16 - 10);
    size_grid_columns(*grid_);
}

}  // namespace md::orglife
