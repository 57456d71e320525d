/*
 * Keeps a calendar, a list of entry numbers and a set of detail boxes in step. A picked day
 * becomes a text key, the key selects the numbers listed, and the current number selects the row
 * whose details are shown. The calendar and the list share one pop-up menu, which differs in
 * whether the modify action is visible. After an editor closes, the day is read again from the
 * table, so the list does not depend on what the editor reports.
 */
#include "orglife/ScheduleWindow.h"

#include "core/AppState.h"
#include "forms/Widgets.h"
#include "orglife/OrgLifeData.h"
#include "orglife/ScheduleEntryEditWindow.h"
#include "platform/db/Recordset.h"
#include "platform/lunar/LunarCalendarWidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace md::orglife {

ScheduleWindow::ScheduleWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ScheduleWindow"));
    setWindowTitle(QStringLiteral("日程管理"));
    resize(900, 560);
    auto* layout = new QHBoxLayout(this);
    calendar_ = new lunar::LunarCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("农历月历1"));
    layout->addWidget(calendar_, 3);

    QGroupBox* group = forms::make_group(QStringLiteral("分组框1"), QStringLiteral("当前日期下日程列表"), this);
    auto* g = new QGridLayout(group);
    list_ = new QListWidget(group);
    list_->setObjectName(QStringLiteral("列表框_日程列表"));
    start_ = forms::make_box(QStringLiteral("编辑框_起始时间"), group, 0, true);
    end_ = forms::make_box(QStringLiteral("编辑框_截止时间"), group, 0, true);
    content_ = forms::make_memo(QStringLiteral("超级编辑框_日程内容"), group);
    remark_ = forms::make_box(QStringLiteral("编辑框_备注"), group);
    g->addWidget(list_, 0, 0, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("起始时间"), group), 0, 1);
    g->addWidget(start_, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("截止时间"), group), 1, 1);
    g->addWidget(end_, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("日程内容"), group), 2, 1);
    g->addWidget(content_, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("备注"), group), 3, 1);
    g->addWidget(remark_, 3, 2);
    layout->addWidget(group, 2);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("日程右键菜单"));
    add_ = menu_->addAction(QStringLiteral("添加日程"));
    add_->setObjectName(QStringLiteral("添加日程"));
    modify_ = menu_->addAction(QStringLiteral("修改日程"));
    modify_->setObjectName(QStringLiteral("修改日程"));

    connect(calendar_, &lunar::LunarCalendarWidget::day_changed, this, [this](const QDate& d) { on_day_changed(d); });
    connect(calendar_, &lunar::LunarCalendarWidget::right_clicked, this,
            [this](const QDate& d, const QPoint& p) { on_calendar_right_click(d, p); });
    connect(list_, &QListWidget::currentItemChanged, this, [this] { on_entry_selected(); });
    connect(add_, &QAction::triggered, this, [this] { on_add_entry(); });
    connect(modify_, &QAction::triggered, this, [this] { on_modify_entry(); });
    // Mouse events of a list widget arrive at its viewport, so a filter on the list itself would
    // miss the clicks.
    list_->viewport()->installEventFilter(this);

    // The calendar opens on today and lists it once.
    calendar_->set_shown_date(QDate::currentDate());
    on_day_changed(calendar_->selected_date());
}

// A right release over the list is consumed once the menu is open; other events go on to the base
// class. The cast is valid because the event type was tested first.
bool ScheduleWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::RightButton) {
            on_list_right_released(e->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ScheduleWindow::clear_details() {
    start_->clear();
    end_->clear();
    content_->clear();
    remark_->clear();
}

// The order matters: details and selection are emptied, the list is refilled in silence, and then
// the first row is made current, which runs on_entry_selected and fills the details. A day without
// entries ends with no selected number and blank boxes.
void ScheduleWindow::on_day_changed(const QDate& day) {
    clear_details();
    // The key the reminders compare with: the second word of the calendar's description.
    day_key_ = schedule_day_key(day);
    selected_no_.clear();
    {
        // Emptying the list changes its current item, which would run on_entry_selected in the
        // middle of the refill. The block ends with this scope, so the setCurrentRow below is
        // signalled again.
        const QSignalBlocker block(list_);
        list_->clear();
        Recordset rs(app().shared_connection);
        if (rs.open(QStringLiteral("select 编号 from 日程表 where 日期 = ?") + order_by_code(QStringLiteral("编号")),
                    {day_key_}))
            for (; !rs.eof(); rs.move_next()) list_->addItem(rs.text(0));
        rs.close();
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
}

// The boxes are cleared before the read, so an entry that is gone shows blanks instead of the
// details of the previous one. With no current item the selected number becomes empty.
void ScheduleWindow::on_entry_selected() {
    clear_details();
    QListWidgetItem* item = list_->currentItem();
    selected_no_ = item ? item->text() : QString();
    if (selected_no_.isEmpty()) return;
    Recordset rs(app().shared_connection);
    if (rs.open(QStringLiteral("select * from 日程表 where 编号 = ?"), {selected_no_}) && !rs.eof()) {
        start_->setText(rs.text("起始时间"));
        end_->setText(rs.text("截止时间"));
        content_->setPlainText(rs.text("日程内容"));
        remark_->setText(rs.text("备注"));
    }
    rs.close();
}

// The key is set before the menu opens because on_add_entry takes its day from it. Modifying is
// hidden here: the click names a day, not an entry.
void ScheduleWindow::on_calendar_right_click(const QDate& day, const QPoint& global_pos) {
    day_key_ = schedule_day_key(day);
    modify_->setVisible(false);
    menu_->popup(global_pos);
}

// An empty list has nothing to modify, so the menu then offers adding alone.
void ScheduleWindow::on_list_right_released(const QPoint& global_pos) {
    modify_->setVisible(list_->count() > 0);
    menu_->popup(global_pos);
}

// Goes back to the day selected in the calendar, which also resets the key a right click may have
// changed. The first entry becomes current, not the one just edited.
void ScheduleWindow::reload_day() { on_day_changed(calendar_->selected_date()); }

void ScheduleWindow::on_add_entry() {
    menu_->hide();
    {
        // The inner scope destroys the editor before the list is read again. The result of exec is
        // not needed, as a cancelled edit merely lists the same rows.
        ScheduleEntryEditWindow editor(1, day_key_, QString(), this);
        editor.exec();
    }
    reload_day();
}

void ScheduleWindow::on_modify_entry() {
    menu_->hide();
    // Only an entry of the list shown.
    QListWidgetItem* item = list_->currentItem();
    // The menu can be opened on the list with no row current; there is then no number to hand to
    // the editor.
    if (!item) return;
    selected_no_ = item->text();
    {
        ScheduleEntryEditWindow editor(0, day_key_, selected_no_, this);
        editor.exec();
    }
    reload_day();
}

}  // namespace md::orglife
