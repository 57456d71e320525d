/*
 * Paints lunar text under the solar day in a Qt month calendar and reports day changes and right
 * clicks through signals of its own. The constructor finds the calendar's inner table and filters
 * the events of its viewport; a right press there goes through date_at to a date, which is
 * selected and then announced. Selection changes pass through on_selection_changed, where silent_
 * and last_day_ hold back silent and repeated ones. Without the inner table the calendar still
 * paints and selects, but date_at returns invalid dates and right clicks are not announced.
 */
#include "platform/lunar/LunarCalendarWidget.h"

#include "platform/lunar/Lunar.h"
#include "platform/text/Text.h"

#include <QAbstractItemModel>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>

namespace md::lunar {

namespace {

const QColor kWeekendColor(0xc0, 0x39, 0x2b);
const QColor kTodayColor(0xe6, 0x7e, 0x22);
const QColor kLunarColor(0x60, 0x60, 0x60);
const QColor kMonthStartColor(0xb0, 0x3a, 0x2e);
const QColor kOtherMonthColor(0xb0, 0xb0, 0xb0);

// Qt numbers the days from Monday 1 to Sunday 7, so this covers Saturday and Sunday.
bool is_weekend(const QDate& d) { return d.dayOfWeek() >= Qt::Saturday; }

// Needs a valid date: dayOfWeek() is 0 for an invalid one, which would index before the text.
QString weekday_name(const QDate& d) {
    static const QString days = QStringLiteral("一二三四五六日");
    return QStringLiteral("星期") + days[d.dayOfWeek() - 1];
}

}  // namespace

LunarCalendarWidget::LunarCalendarWidget(QWidget* parent) : QCalendarWidget(parent) {
    setLocale(QLocale(QLocale::Chinese, QLocale::China));
    setFirstDayOfWeek(Qt::Monday);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);  // "周一" .. "周日"
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true);
    QTextCharFormat weekend;
    weekend.setForeground(kWeekendColor);
    setWeekdayTextFormat(Qt::Saturday, weekend);
    setWeekdayTextFormat(Qt::Sunday, weekend);
    // Two lines of text per cell need more room than the plain calendar asks for.
    setMinimumSize(420, 320);

    // The name is internal to Qt, so a table found by type alone is the fallback; table_ may stay
    // null and its users test for that.
    table_ = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!table_)
        table_ = findChild<QTableView*>();
    // Mouse events of an item view arrive at its viewport, not at the calendar or the table
    // itself.
    if (table_)
        table_->viewport()->installEventFilter(this);

    // Set before connecting, so the day selected at the start counts as already reported.
    last_day_ = selectedDate();
    connect(this, &QCalendarWidget::selectionChanged, this, &LunarCalendarWidget::on_selection_changed);
}

void LunarCalendarWidget::set_shown_date(const QDate& day) {
    if (!day.isValid())
        return;
    // selectionChanged is emitted inside setSelectedDate, so the flag has to cover just this call.
    silent_ = true;
    setSelectedDate(day);
    silent_ = false;
    // Page and last_day_ are read back from the calendar rather than taken from the argument, so
    // they match the day really selected.
    setCurrentPage(selectedDate().year(), selectedDate().month());
    last_day_ = selectedDate();
}

void LunarCalendarWidget::on_selection_changed() {
    const QDate day = selectedDate();
    if (silent_ || day == last_day_)
        return;
    // Stored before the signal: a handler that selects another day comes back in here and must be
    // compared with the newest day.
    last_day_ = day;
    emit day_changed(day);
}

QString LunarCalendarWidget::day_description(const QDate& day) {
    if (!day.isValid())
        return QString();
    // Callers pick the date out as the second word, so the order and the single blanks are part of
    // the contract.
    QStringList words{QStringLiteral("公历"), text::date_text(day), weekday_name(day)};
    const LunarDate l = solar_to_lunar(day);
    if (l.valid) {
        words << QStringLiteral("农历")
              << ganzhi_year(l.year) + QStringLiteral("年") + month_name(l.month, l.leap) + day_name(l.day);
    }
    return words.join(QLatin1Char(' '));
}

QString LunarCalendarWidget::cell_lunar_text(const QDate& day) {
    const LunarDate l = solar_to_lunar(day);
    if (!l.valid)
        return QString();
    return l.day == 1 ? month_name(l.month, l.leap) : day_name(l.day);
}

QDate LunarCalendarWidget::date_at(const QPoint& viewport_pos) const {
    if (!table_)
        return QDate();
    const QModelIndex index = table_->indexAt(viewport_pos);
    if (!index.isValid())
        return QDate();
    // The table shows six weeks; each cell's display value is its day of the month, the
    // header row shows day names. Leading cells of the first two rows belong to the month
    // before, trailing cells of the last two rows to the month after.
    bool is_day = false;
    const int day = index.data(Qt::DisplayRole).toInt(&is_day);
    if (!is_day || day < 1 || day > 31)
        return QDate();
    // The day names take row 0 of the table unless the header is switched off; week counts from 0
    // either way.
    const int week = index.row() - (horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1);
    if (week < 0 || week > 5)
        return QDate();
    // Starting from the 1st keeps addMonths from shortening the day, and it carries over the year:
    // cell 28 in the first week of January 2016 becomes 2015-12-28.
    QDate month(yearShown(), monthShown(), 1);
    // The first two weeks have 14 cells, so a number from 22 up cannot be the shown month's own;
    // at most seven leading cells come from the month before, whose last seven days start at 22 or
    // later. By the same count weeks 4 and 5 hold own days from 22 up and following days up to 14.
    if (week <= 1 && day >= 22)
        month = month.addMonths(-1);
    else if (week >= 4 && day <= 14)
        month = month.addMonths(1);
    return QDate(month.year(), month.month(), day);
}

bool LunarCalendarWidget::eventFilter(QObject* watched, QEvent* event) {
    if (table_ && watched == table_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                const QDate day = date_at(mouse->position().toPoint());
                // Days outside the allowed range get no menu, though their press is still consumed
                // below.
                if (day.isValid() && day >= minimumDate() && day <= maximumDate()) {
                    // The menu acts on the day clicked, so that day becomes the selected one.
                    setSelectedDate(day);
                    // day_changed, if the click moved the selection, has been emitted by now, so
                    // its handlers run before the menu's.
                    emit right_clicked(day, mouse->globalPosition().toPoint());
                }
                return true;
            }
        } else if (event->type() == QEvent::ContextMenu) {
            // The right press above already answered; a keyboard menu key acts on the selection.
            auto* menu = static_cast<QContextMenuEvent*>(event);
            if (menu->reason() == QContextMenuEvent::Keyboard && selectedDate().isValid())
                emit right_clicked(selectedDate(), menu->globalPos());
            return true;
        }
    }
    // QCalendarWidget filters events of its child widgets itself, so what is not handled here must
    // reach it.
    return QCalendarWidget::eventFilter(watched, event);
}

void LunarCalendarWidget::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    painter->save();
    const bool in_month = date.year() == yearShown() && date.month() == monthShown();
    const bool enabled = date >= minimumDate() && date <= maximumDate();
    const bool selected = date == selectedDate();
    const QPalette& pal = palette();

    painter->fillRect(rect, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    if (date == QDate::currentDate()) {
        QPen pen(kTodayColor, 2);
        painter->setPen(pen);
        // The inset keeps the two pixel frame inside the cell, clear of the grid lines.
        painter->drawRect(rect.adjusted(2, 2, -2, -2));
    }

    QColor solar_color = pal.color(QPalette::Text);
    QColor lunar_color = kLunarColor;
    const QString lunar = cell_lunar_text(date);
    if (!lunar.isEmpty() && solar_to_lunar(date).day == 1)
        lunar_color = kMonthStartColor;  // the month name stands out from the day names
    // Later tests override earlier ones: weekend, then other month or out of range, then selected,
    // which must stay readable on the highlight.
    if (is_weekend(date))
        solar_color = kWeekendColor;
    if (!in_month || !enabled)
        solar_color = lunar_color = kOtherMonthColor;
    if (selected)
        solar_color = lunar_color = pal.color(QPalette::HighlightedText);

    // The solar day gets about three fifths of the height. A cell 50 high gives an upper part of
    // 28 and a lower one of 18.
    const QRect upper(rect.left(), rect.top() + 2, rect.width(), rect.height() * 3 / 5 - 2);
    const QRect lower(rect.left(), upper.bottom(), rect.width(), rect.bottom() - upper.bottom() - 2);

    QFont solar_font = painter->font();
    // A font set in pixels reports a point size of -1; 12 points stand in for it.
    solar_font.setPointSizeF(solar_font.pointSizeF() > 0 ? solar_font.pointSizeF() * 1.25 : 12);
    solar_font.setBold(in_month);
    painter->setFont(solar_font);
    painter->setPen(solar_color);
    painter->drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, QString::number(date.day()));

    if (!lunar.isEmpty()) {
        // The painter now carries the solar font, so bold is taken off again, and 0.7 of its size
        // is 0.875 of the calendar's own point size.
        QFont lunar_font = painter->font();
        lunar_font.setBold(false);
        lunar_font.setPointSizeF(solar_font.pointSizeF() * 0.7);
        painter->setFont(lunar_font);
        painter->setPen(lunar_color);
        painter->drawText(lower, Qt::AlignHCenter | Qt::AlignTop, lunar);
    }
    painter->restore();
}

}  // namespace md::lunar
