#pragma once
// A month calendar whose day cells show the solar day and, beneath it, the lunar day
// ("廿六"; the first day of a lunar month shows the month instead: "腊月", "闰六月").
#include <QCalendarWidget>
#include <QDate>
#include <QPoint>

class QTableView;

namespace md::lunar {

class LunarCalendarWidget : public QCalendarWidget {
    Q_OBJECT
public:
    explicit LunarCalendarWidget(QWidget* parent = nullptr);

    // Selects `day` and shows its month. Silent: day_changed is not emitted, so a window that
    // shows a date on opening runs its own day-changed handler once.
    void set_shown_date(const QDate& day);
    QDate selected_date() const { return selectedDate(); }

    // Words separated by one blank: "公历 2016-1-5 星期二 农历 乙未年冬月廿六". The second word is
    // always the date without leading zeros (the day key callers take from it); outside the
    // lunar table's range the text ends after the weekday. Empty for an invalid date.
    static QString day_description(const QDate& day);
    // The description of the selected day.
    QString day_description() const { return day_description(selectedDate()); }

    // The lunar text of a day cell: the day name, or the month name on a month's first day;
    // empty outside the lunar table's range.
    static QString cell_lunar_text(const QDate& day);

    // The day under a point of the calendar's day table (viewport coordinates); invalid on the
    // header row or outside the cells.
    QDate date_at(const QPoint& viewport_pos) const;
    // The table that holds the day cells (its viewport receives the mouse).
    QTableView* day_table() const { return table_; }

signals:
    // The selected day changed by the user or by setSelectedDate (not by set_shown_date).
    void day_changed(const QDate& day);
    // The right mouse button went down on a day cell; that day is selected first.
    void right_clicked(const QDate& day, const QPoint& global_pos);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void on_selection_changed();

    QTableView* table_ = nullptr;
    QDate last_day_;      // the day last reported by day_changed (or shown silently)
    bool silent_ = false;
};

}  // namespace md::lunar
