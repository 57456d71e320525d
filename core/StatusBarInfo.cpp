/*
 * Builds the texts and positions a shell window shows, without touching a widget itself. A date
 * goes through the lunar calendar and comes out in Chinese numerals, the year digit by digit and
 * the month and day as counted numbers. The bar's parts are put together from ready texts, while
 * the caller keeps the rotation index between calls. The button placement is plain arithmetic on
 * the window and picture sizes.
 */
#include "core/StatusBarInfo.h"
#include "platform/lunar/Lunar.h"
#include <cmath>

namespace md {

QString digit_numeral(const QString& digit) {
    static const QString numerals = QStringLiteral("零一二三四五六七八九");
    if (digit.size() == 1 && digit[0] >= QLatin1Char('0') && digit[0] <= QLatin1Char('9'))
        return numerals.mid(digit[0].unicode() - '0', 1);
    return digit;
}

static QString numerals_of(const QString& digits) {
    QString out;
    for (QChar c : digits) out += digit_numeral(QString(c));
    return out;
}

// 1..9 -> one numeral, 10 -> 十, 11..19 -> 十一..十九, 20 -> 二十, 21 -> 二十一 ...
static QString small_number(int n) {
    // Meant for months and days, so two digits are enough: 21 gives 二, 十, 一, and 10 gives 十 alone
    // because both the leading 一 and the trailing 零 are dropped.
    if (n < 10) return digit_numeral(QString::number(n));
    const QString tens = n / 10 == 1 ? QString() : digit_numeral(QString::number(n / 10));
    const QString ones = n % 10 == 0 ? QString() : digit_numeral(QString::number(n % 10));
    return tens + QStringLiteral("十") + ones;
}

QString lunar_date_text(const QDate& day) { return lunar_date_text(lunar::solar_to_lunar(day)); }

QString lunar_date_text(const lunar::LunarDate& d) {
    if (!d.valid) return QString();
    // A leap month reads like the ordinary month of its number.
    return numerals_of(QString::number(d.year)) + QStringLiteral("年") + small_number(d.month) + QStringLiteral("月") +
           small_number(d.day) + QStringLiteral("日");
}

int next_reminder_index(int index, int count) {
    if (count <= 0) return index;
    ++index;
    // An index left over from a longer list restarts too: 5 with 3 reminders becomes 6 and wraps
    // to 1.
    return index > count || index < 1 ? 1 : index;
}

QList<StatusBarPart> status_bar_parts(const QString& user_name, const QString& lunar_text,
                                      const QString& custom_text, const QStringList& reminders,
                                      int& rotation_index) {
    QList<StatusBarPart> parts;
    parts.append({QStringLiteral("  当前用户：") + user_name, 150, QString()});
    parts.append({QStringLiteral("农历日期：") + lunar_text, 250, QString()});
    parts.append({custom_text, 400, QString()});
    if (!reminders.isEmpty()) {
        // Starting from 0, the first call moves to 1 and shows element 0 of the list.
        rotation_index = next_reminder_index(rotation_index, reminders.size());
        parts.append({QStringLiteral("日程提醒：") + reminders.at(rotation_index - 1), 0,
                      QStringLiteral("近两日日程安排")});
    }
    return parts;
}

QList<QPoint> picture_button_positions(int width, int height, const QList<QSize>& sizes) {
    const double W = width, H = height;
    const double a = std::trunc(H - 20);
    const double f = std::floor(a / 4 * 3);
    // For a 1000 x 620 window, a is 600, f is 450 and h is 100. With four 100 x 100 pictures the
    // top is 100 + 150 - 50 = 200 and the first left edge is 200 - 50 = 150.
    const double h = std::trunc(a - f - 50);
    const double n = sizes.size();
    QList<QPoint> out;
    for (int i = 1; i <= sizes.size(); ++i) {
        const QSize& s = sizes.at(i - 1);
        const double top = std::trunc(h + f / 3 - s.height() / 2.0);
        const double left = std::trunc(W / (n + 1) * i - s.width() / 2.0);
        out.append(QPoint(int(left), int(top)));
    }
    return out;
}

}  // namespace md
