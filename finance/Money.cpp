/*
 * Converts amounts between stored doubles, whole cents, display texts and SQL expressions. Cents
 * are the common form: the texts are built from them by integer division, and a double appears
 * just at the edges, for storage and for the capital numerals.
 */
#include "finance/Money.h"
#include "platform/text/Text.h"

#include <cmath>

namespace md::finance {

// Rounding matters because 0.29 * 100 comes out just below 29 and a plain cast would give 28.
// Infinity and NaN become 0.
qint64 cents_of(double stored) {
    return std::isfinite(stored) ? std::llround(stored * 100.0) : 0;
}

double amount_value(qint64 cents) { return double(cents) / 100.0; }

// The sign is taken off first so that / and % work on a positive number: 1250 gives 12.5, 1205
// gives 12.05 and -300 gives -3.
QString amount_text(qint64 cents) {
    const qint64 a = cents < 0 ? -cents : cents;
    QString s = QString::number(a / 100);
    const qint64 f = a % 100;
    if (f != 0) s += f % 10 == 0 ? QStringLiteral(".%1").arg(f / 10) : QStringLiteral(".%1").arg(f, 2, 10, QLatin1Char('0'));
    return cents < 0 ? QLatin1Char('-') + s : s;
}

QString amount_currency_text(qint64 cents) {
    const qint64 a = cents < 0 ? -cents : cents;
    QString whole = QString::number(a / 100);
    // Commas go in from the right, so earlier insertions do not shift later positions: 1234567
    // becomes 1234,567, then 1,234,567.
    for (int pos = int(whole.size()) - 3; pos > 0; pos -= 3) whole.insert(pos, QLatin1Char(','));
    const QString s = QStringLiteral("\uFFE5") + whole + QStringLiteral(".%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return cents < 0 ? QLatin1Char('-') + s : s;
}

QString amount_capital_text(qint64 cents) { return md::text::to_capital_amount(amount_value(cents)); }

// NULL counts as 0, and each row is rounded before any summing.
QString cents_sql(const QString& column) {
    return QStringLiteral("CAST(ROUND(COALESCE(%1,0)*100) AS BIGINT)").arg(column);
}

QString cents_sum_sql(const QString& column) { return QStringLiteral("SUM(%1)").arg(cents_sql(column)); }

bool cents_from_text(const QString& text, qint64& cents) {
    QString t = text.trimmed();
    bool negative = false;
    // The minus stands before the currency sign, as amount_currency_text writes it; a second one
    // after it is refused below.
    if (t.startsWith(QLatin1Char('-'))) { negative = true; t.remove(0, 1); }
    if (t.startsWith(QStringLiteral("\uFFE5"))) t.remove(0, 1);
    t.remove(QLatin1Char(','));
    if (t.startsWith(QLatin1Char('-'))) return false;
    if (!parse_amount(t, cents)) return false;
    if (negative) cents = -cents;
    return true;
}

}  // namespace md::finance
