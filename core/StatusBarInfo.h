#pragma once
// What the shell's status bar shows, as plain functions: the lunar date text, the parts of the
// bar, the rotation through today's and tomorrow's reminders, and the placement of the shell's
// picture buttons.
#include "platform/lunar/Lunar.h"
#include <QDate>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

namespace md {

// "0".."9" -> "零".."九"; any other text comes back unchanged.
QString digit_numeral(const QString& digit);
// The lunar date of `day` in Chinese numerals: "二零一六年一月五日", "二零一七年闰六月初十日".
// Empty outside the calendar's range.
QString lunar_date_text(const QDate& day);
QString lunar_date_text(const lunar::LunarDate& d);

// The next 1-based reminder to show after `index`, wrapping past `count`; with no reminders the
// index stays as it is.
int next_reminder_index(int index, int count);

struct StatusBarPart {
    QString text;
    int width = 0;   // 0: the rest of the bar
    QString tip;
};

// The parts of the bar: user, lunar date, custom text, and the next reminder when there are
// any. Advances `rotation_index` only when a reminder is shown.
QList<StatusBarPart> status_bar_parts(const QString& user_name, const QString& lunar_text,
                                      const QString& custom_text, const QStringList& reminders,
                                      int& rotation_index);

// Top-left corners of the picture buttons for a window of `width` x `height`, in the order the
// sizes are given (the shell passes buttons 1, 4, 2, 3: left to right).
QList<QPoint> picture_button_positions(int width, int height, const QList<QSize>& sizes);

}  // namespace md
