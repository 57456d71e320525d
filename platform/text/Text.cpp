/*
 * Converts between text and numbers, dates and money amounts, and measures and cuts strings by
 * double-byte width. parse_int, parse_real and parse_date are lenient and answer bad input with a
 * fallback value, while parse_amount rejects it and reports failure. The gbk_ functions share one
 * width rule and count positions from 1, so a position found by one can be passed to another. Both
 * money writers go through round_places first, so they agree on the cent. Nothing is kept between
 * calls except constants.
 */
#include "platform/text/Text.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace md::text {

namespace {

// Length of the leading number of `s` starting at `i` (sign, digits, optional fraction and
// exponent when `real`). Returns the end index, or `i` when there is no number.
qsizetype scan_number(const QString& s, qsizetype i, bool real) {
    const qsizetype n = s.size();
    qsizetype p = i;
    if (p < n && (s[p] == QLatin1Char('+') || s[p] == QLatin1Char('-')))
        ++p;
    const qsizetype int_start = p;
    while (p < n && s[p] >= QLatin1Char('0') && s[p] <= QLatin1Char('9'))
        ++p;
    bool digits = p > int_start;
    if (real && p < n && s[p] == QLatin1Char('.')) {
        qsizetype q = p + 1;
        while (q < n && s[q] >= QLatin1Char('0') && s[q] <= QLatin1Char('9'))
            ++q;
        // "1." and ".5" both count as numbers; a lone "." has no digit on either side and does
        // not.
        if (q > p + 1 || digits) {
            digits = digits || q > p + 1;
            p = q;
        }
    }
    if (!digits)
        return i;
    if (real && p < n && (s[p] == QLatin1Char('e') || s[p] == QLatin1Char('E'))) {
        qsizetype q = p + 1;
        if (q < n && (s[q] == QLatin1Char('+') || s[q] == QLatin1Char('-')))
            ++q;
        const qsizetype exp_start = q;
        while (q < n && s[q] >= QLatin1Char('0') && s[q] <= QLatin1Char('9'))
            ++q;
        // An exponent without digits is left out of the number: "12e+" ends after the 2 and reads
        // as 12.
        if (q > exp_start)
            p = q;
    }
    return p;
}

qsizetype skip_space(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace())
        ++i;
    return i;
}

// Every character outside ASCII counts as two, without a look at a code table. Callers pass whole
// code points, so a character stored as a surrogate pair is also two, not four.
int char_bytes(char32_t c) { return c < 0x80 ? 1 : 2; }

}  // namespace

// Reads the leading integer and ignores what follows: "12abc" gives 12, "3.9" gives 3, and text
// without a leading number gives 0.
qint64 parse_int(const QString& s) {
    const qsizetype i = skip_space(s);
    const qsizetype end = scan_number(s, i, false);
    if (end == i)
        return 0;
    bool ok = false;
    // scan_number has already checked the syntax, so the conversion can fail only on range.
    const qint64 v = s.mid(i, end - i).toLongLong(&ok);
    if (ok)
        return v;
    // Too many digits: the nearest representable value.
    return s[i] == QLatin1Char('-') ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

// Same leading-number rule as parse_int, but a value too large for a double, such as "1e999",
// gives 0 instead of the nearest limit. A comma ends the number: "1,234" gives 1.
double parse_real(const QString& s) {
    const qsizetype i = skip_space(s);
    const qsizetype end = scan_number(s, i, true);
    if (end == i)
        return 0.0;
    bool ok = false;
    const double v = QLocale::c().toDouble(s.mid(i, end - i), &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// The tolerance is absolute, not relative to the size of the values. NaN equals nothing, itself
// included.
bool real_equal(double a, double b) { return std::fabs(a - b) < 1e-7; }

// Uses the tolerance of real_equal, so a value that counts as equal to zero is not positive.
bool real_positive(double a) { return a > 1e-7; }

double round_places(double v, int places) {
    if (!std::isfinite(v))
        return v;
    // Negative places round to the left of the decimal point: 1250 at -2 is scaled to 12.5,
    // rounded to 13 and returned as 1300.
    places = qBound(-15, places, 15);
    const double f = std::pow(10.0, std::abs(places));
    double scaled = places >= 0 ? v * f : v / f;
    // The product carries binary noise (2.675 * 100 = 267.4999...); read it back through
    // 15 significant digits so that a decimal half rounds as the user wrote it.
    scaled = QString::number(scaled, 'g', 15).toDouble();
    const double r = std::round(scaled);  // half away from zero
    const double out = places >= 0 ? r / f : r * f;
    // Turns negative zero into plain zero; -0.001 at two places would otherwise come back as -0.0.
    return out == 0.0 ? 0.0 : out;
}

QString number_text(double v) {
    if (!std::isfinite(v))
        return QStringLiteral("0");
    if (v == 0.0)
        return QStringLiteral("0");
    // Whole numbers (most amounts) as integers: the same text without the slow conversion to
    // fifteen significant digits, which lists pay for in every number cell.
    if (std::fabs(v) < 1e15 && v == std::trunc(v))
        return QString::number(qint64(v));
    // Fifteen digits hide binary noise, so 0.1 + 0.2 reads "0.3". For very large or small values
    // this format switches to an exponent, which the next step writes out in plain digits: 0.00001
    // arrives as "1e-05".
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        if (std::fabs(v) >= 1.0) {
            s = QString::number(v, 'f', 0);
        } else {
            s = QString::number(v, 'f', 15);
        }
    }
    // Zeros are cut only behind a decimal point; without this test a large whole number would lose
    // its final zeros.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A tiny negative value such as -1e-20 has been trimmed down to "-0" by now.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

int gbk_length(const QString& s) {
    int n = 0;
    for (char32_t c : s.toUcs4())
        n += char_bytes(c);
    return n;
}

// Start and count are in bytes, the first byte being 1; a negative count means up to the end. In
// "a中b" the bytes are 1, 2-3 and 4, so start 3 with count 2 skips the half-covered 中 and gives
// "b".
QString gbk_mid(const QString& s, int start, int count) {
    if (start < 1)
        start = 1;
    // Computed in 64 bits because start + count can exceed an int.
    const qint64 last = count < 0 ? std::numeric_limits<qint64>::max() : qint64(start) + count - 1;
    QString out;
    qint64 pos = 1;
    for (char32_t c : s.toUcs4()) {
        const int b = char_bytes(c);
        // A character is taken whole or not at all: half of a double-byte character is no text.
        if (pos >= start && pos + b - 1 <= last)
            out += QString::fromUcs4(&c, 1);
        pos += b;
        if (pos > last)
            break;
    }
    return out;
}

QString gbk_left(const QString& s, int count) { return count <= 0 ? QString() : gbk_mid(s, 1, count); }

// The result can be narrower than count when the cut falls inside a character: the last 2 bytes of
// "中b" give just "b".
QString gbk_right(const QString& s, int count) {
    if (count <= 0)
        return QString();
    const int len = gbk_length(s);
    return count >= len ? s : gbk_mid(s, len - count + 1, count);
}

// Gives the byte position from 1, ready for gbk_mid: "b" in "中b" is at 3. Not found and an empty
// search text both give -1.
int gbk_find(const QString& s, const QString& what) {
    if (what.isEmpty())
        return -1;
    const qsizetype at = s.indexOf(what);
    return at < 0 ? -1 : gbk_length(s.left(at)) + 1;
}

int gbk_find_last(const QString& s, const QString& what) {
    if (what.isEmpty())
        return -1;
    const qsizetype at = s.lastIndexOf(what);
    return at < 0 ? -1 : gbk_length(s.left(at)) + 1;
}

QString date_text(const QDateTime& d, bool date_only) {
    return d.isValid() ? date_text(d.date(), d.time(), date_only) : QString();
}

namespace {
// Writes `v` without leading zeros at `out` (at most 11 characters); returns the end.
char* put_number(char* out, int v) {
    char digits[12];
    int n = 0;
    // Negated as unsigned because the lowest int has no positive counterpart.
    unsigned u = v < 0 ? 0u - unsigned(v) : unsigned(v);
    // Digits come out lowest first and are reversed below; the loop runs at least once so that 0
    // writes "0".
    do {
        digits[n++] = char('0' + u % 10);
        u /= 10;
    } while (u > 0);
    if (v < 0)
        *out++ = '-';
    while (n > 0)
        *out++ = digits[--n];
    return out;
}
}  // namespace

// Written into one buffer, the date taken apart once: lists write this for every date cell.
QString date_text(const QDate& day, const QTime& time, bool date_only) {
    if (!day.isValid() || !time.isValid())
        return QString();
    int y = 0, m = 0, d = 0;
    day.getDate(&y, &m, &d);
    return date_text(y, m, d, time.hour(), time.minute(), time.second(), date_only);
}

// Parts are not padded: 2024, 3, 5, 9, 5, 0 gives "2024-3-5 9:5:0".
QString date_text(int year, int month, int day, int hour, int minute, int second, bool date_only) {
    char buf[64];
    char* e = put_number(buf, year);
    *e++ = '-';
    e = put_number(e, month);
    *e++ = '-';
    e = put_number(e, day);
    if (!date_only) {
        *e++ = ' ';
        e = put_number(e, hour);
        *e++ = ':';
        e = put_number(e, minute);
        *e++ = ':';
        e = put_number(e, second);
    }
    return QString::fromLatin1(buf, e - buf);
}

// Midnight is passed because the overload returns empty text for an invalid time, even when only
// the date is wanted.
QString date_text(const QDate& d) { return date_text(d, QTime(0, 0), true); }

QString date_text_cn(const QDate& d) {
    if (!d.isValid())
        return QString();
    // Appended, not arg()'d, the date taken apart once: grids write this for every date cell.
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    QString s;
    s.reserve(12);
    s += QString::number(y);
    s += QChar(0x5E74);   // 年
    s += QString::number(m);
    s += QChar(0x6708);   // 月
    s += QString::number(day);
    s += QChar(0x65E5);   // 日
    return s;
}

QString date_text_padded(const QDateTime& d, bool date_only) {
    if (!d.isValid())
        return QString();
    const QDate day = d.date();
    QString s = QStringLiteral("%1-%2-%3")
                    .arg(day.year(), 4, 10, QLatin1Char('0'))
                    .arg(day.month(), 2, 10, QLatin1Char('0'))
                    .arg(day.day(), 2, 10, QLatin1Char('0'));
    if (!date_only)
        s += QLatin1Char(' ') + d.time().toString(QStringLiteral("HH:mm:ss"));
    return s;
}

// The whole text must match, with one- or two-digit months and days and optional seconds;
// fractions of a second are dropped. The look-behind lets a time follow 日 without a space, as in
// "2024年3月5日9:05". Years are taken literally: "24-3-5" is the year 24, which is_empty_date counts
// as empty.
QDateTime parse_date(const QString& s) {
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,4})\\s*[-/.年]\\s*(\\d{1,2})\\s*[-/.月]\\s*(\\d{1,2})\\s*日?"
        "(?:(?:\\s+|T|(?<=日))(\\d{1,2})\\s*[:：时]\\s*(\\d{1,2})(?:\\s*[:：分]\\s*(\\d{1,2})(?:\\.\\d*)?\\s*秒?)?)?\\s*$"));
    const QRegularExpressionMatch m = re.match(s);
    if (!m.hasMatch())
        return empty_date();
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!day.isValid())
        return empty_date();
    QTime time(0, 0, 0);
    if (m.hasCaptured(4)) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.hasCaptured(6) ? m.captured(6).toInt() : 0);
        // An impossible time such as 25:00 discards the date too, rather than falling back to
        // midnight.
        if (!time.isValid())
            return empty_date();
    }
    return QDateTime(day, time);
}

QDateTime empty_date() { return QDateTime(QDate(100, 1, 1), QTime(0, 0, 0)); }

bool is_empty_date(const QDateTime& d) { return !d.isValid() || d.date().year() <= 100; }

// Example: 10050.30 splits into the groups 1 and 50 and gives 壹万零伍拾元叁角.
QString to_capital_amount(double amount) {
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString places = QStringLiteral("仟佰拾");  // within a group of four
    static const QString groups[] = {QString(), QStringLiteral("万"), QStringLiteral("亿"),
                                     QStringLiteral("万亿")};
    if (!std::isfinite(amount))
        return QString();
    const bool negative = amount < 0;
    const double cents_real = std::round(round_places(std::fabs(amount), 2) * 100.0);
    // Below this limit the whole part has at most sixteen digits, so four groups, which is as many
    // units as the table holds; the cast to qint64 also fits.
    if (cents_real >= 1e18)  // beyond 万亿 groups
        return QString();
    const qint64 cents = static_cast<qint64>(cents_real);
    qint64 whole = cents / 100;
    const int jiao = static_cast<int>(cents / 10 % 10);
    const int fen = static_cast<int>(cents % 10);

    QString out;
    if (whole > 0) {
        // Groups of four digits from the highest, each followed by its unit; runs of zeros
        // inside the number read as one 零, trailing zeros of a group as nothing.
        QList<int> parts;
        while (whole > 0) {
            parts.prepend(static_cast<int>(whole % 10000));
            whole /= 10000;
        }
        bool pending_zero = false;
        for (int g = 0; g < parts.size(); ++g) {
            const int group = parts[g];
            const int unit = parts.size() - 1 - g;
            if (group == 0) {
                pending_zero = true;
                continue;
            }
            // A 零 joins two groups when a whole group between them was zero (100005000: 壹亿零伍仟) or
            // when this one has no thousands digit (10500: 壹万零伍佰). The first group written never
            // gets one.
            if (!out.isEmpty() && (pending_zero || group < 1000))
                out += digits[0];
            pending_zero = false;
            bool zero_run = false;
            bool started = false;
            for (int p = 0; p < 4; ++p) {
                static const int weight[] = {1000, 100, 10, 1};
                const int d = group / weight[p] % 10;
                if (d == 0) {
                    // Zeros before the group's first digit are ignored here, since the check above
                    // has dealt with them. Those between digits merge: 1005 gives 壹仟零伍.
                    zero_run = started;
                    continue;
                }
                if (zero_run)
                    out += digits[0];
                zero_run = false;
                started = true;
                out += digits[d];
                if (p < 3)
                    out += places[p];
            }
            out += groups[unit];
        }
        out += QStringLiteral("元");
        if (jiao == 0 && fen == 0)
            out += QStringLiteral("整");
        else if (jiao == 0)
            out += digits[0];
    } else if (cents == 0) {
        // Returns before the sign is added, so -0.001 reads 零元整 without 负.
        return QStringLiteral("零元整");
    }
    if (jiao != 0)
        out += digits[jiao] + QStringLiteral("角");
    if (fen != 0)
        out += digits[fen] + QStringLiteral("分");
    return negative ? QStringLiteral("负") + out : out;
}

QString currency_text(double amount) {
    if (!std::isfinite(amount))
        amount = 0;
    const double r = round_places(amount, 2);
    // The sign is taken after rounding, so -0.001 shows as ￥0.00; it goes before the currency
    // mark, as in -￥1,234.50.
    const bool negative = r < 0;
    QLocale c = QLocale::c();  // "," groups and "." decimals whatever the user's locale
    // The C locale leaves out group separators by default; clearing that option brings the commas
    // back.
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString n = c.toString(std::fabs(r), 'f', 2);
    return (negative ? QStringLiteral("-￥") : QStringLiteral("￥")) + n;
}

// Accepts an optional minus, digits, and at most two decimals, with blanks only around the whole.
// "12.", ".5", "+5" and "1,234" fail, and on failure cents is left untouched.
bool parse_amount(const QString& text, qint64& cents) {
    const QString t = text.trimmed();
    int i = 0;
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative) ++i;
    qint64 whole = 0;
    int digits = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
        // Thirteen digits, leading zeros included, keep whole * 100 well within qint64.
        if (++digits > 13) return false;
        whole = whole * 10 + (t[i].unicode() - u'0');
    }
    if (digits == 0) return false;
    qint64 fraction = 0;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        int places = 0;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
            if (++places > 2) return false;
            fraction = fraction * 10 + (t[i].unicode() - u'0');
        }
        if (places == 0) return false;
        // A single decimal means tenths: "12.5" becomes 1200 + 50 = 1250 cents.
        if (places == 1) fraction *= 10;
    }
    if (i != t.size()) return false;
    const qint64 value = whole * 100 + fraction;
    // Checked before the sign is applied, so the limit is the same both ways; the limit itself is
    // already refused.
    if (value >= kAmountLimitCents) return false;
    cents = negative ? -value : value;
    return true;
}

}  // namespace md::text
