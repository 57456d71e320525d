#include "exchange/DateTimeText.h"

#include "platform/text/Text.h"

#include <QRegularExpression>

namespace md::exchange {

namespace {

QDateTime make(int y, int mo, int d, int h, int mi, int s) {
    const QDate day(y, mo, d);
    const QTime time(h, mi, s);
    if (!day.isValid() || !time.isValid())
        return {};
    return QDateTime(day, time);
}

}  // namespace

QDateTime parse_date_time_text(const QString& input) {
    const QString t = input.trimmed();
    if (t.isEmpty())
        return {};
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(?:(\\d{2})(\\d{2})(\\d{2}))?$"));
    // Year, month and day joined by one separator; then, after a blank, a slash, a hyphen or
    // nothing, hours and minutes (and seconds) joined by : / - or 时 分 秒.
    static const QRegularExpression joined(QStringLiteral(
        "^(\\d{4})([-/.年])(\\d{1,2})(?:\\2|月)(\\d{1,2})日?"
        "(?:(?:\\s+|/|-)?(\\d{1,2})(?:[:/\\-]|时)(\\d{1,2})(?:(?:[:/\\-]|分)(\\d{1,2})秒?|分)?)?$"));
    QRegularExpressionMatch m = compact.match(t);
    if (m.hasMatch())
        return make(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                    m.captured(5).toInt(), m.captured(6).toInt());
    m = joined.match(t);
    if (m.hasMatch()) {
        const bool chinese = m.captured(2) == QStringLiteral("年");
        if (!chinese && t.contains(QStringLiteral("月")))
            return {};
        return make(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt(),
                    m.captured(6).toInt(), m.captured(7).toInt());
    }
    const QDateTime d = text::parse_date(t);
    return text::is_empty_date(d) ? QDateTime() : d;
}

}  // namespace md::exchange
