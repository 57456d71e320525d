#pragma once
// 日程管理: the schedule on the lunar month calendar. Picking a day lists its entries by number;
// the pop-up menu of the calendar and of the list adds an entry for the day or changes the
// selected one.
#include <QDialog>

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;

namespace md::lunar {
class LunarCalendarWidget;
}

namespace md::orglife {

class ScheduleWindow : public QDialog {
    Q_OBJECT
public:
    explicit ScheduleWindow(QWidget* parent = nullptr);

    void on_day_changed(const QDate& day);
    void on_entry_selected();
    void on_calendar_right_click(const QDate& day, const QPoint& global_pos);
    void on_list_right_released(const QPoint& global_pos);
    void on_add_entry();
    void on_modify_entry();

    QString day_key() const { return day_key_; }
    QString selected_number() const { return selected_no_; }
    QMenu* menu() const { return menu_; }
    QAction* add_action() const { return add_; }
    QAction* modify_action() const { return modify_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clear_details();
    void reload_day();

    lunar::LunarCalendarWidget* calendar_ = nullptr;
    QListWidget* list_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QPlainTextEdit* content_ = nullptr;
    QLineEdit* remark_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* add_ = nullptr;
    QAction* modify_ = nullptr;
    QString day_key_;
    QString selected_no_;
};

}  // namespace md::orglife
