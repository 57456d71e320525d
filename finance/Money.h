#pragma once
// Money as whole cents. Amounts typed, stored and summed never pass through binary floating
// point arithmetic: a stored value reads back as its exact cents (below 10^12 yuan), sums are
// taken in cents, texts are made from cents.
#include "platform/text/Text.h"
#include <QString>

namespace md::finance {

using text::kAmountLimitCents;
using text::parse_amount;
// The cents of a stored amount (a REAL of the local file or the server's numeric read as a double).
qint64 cents_of(double stored);
// The value to bind for a column of kind decimal.
double amount_value(qint64 cents);
// "12.5", "300", "-3", "0.3": the number text without trailing zeros.
QString amount_text(qint64 cents);
// "￥1,234.50".
QString amount_currency_text(qint64 cents);
// Capital numerals ("叁佰元整").
QString amount_capital_text(qint64 cents);
// SQL giving the cents of an amount column, the same text for both backends.
QString cents_sql(const QString& column);
// SUM of cents_sql(column).
QString cents_sum_sql(const QString& column);
// "￥1,234.50" or "1,234.5" read back to cents; false when it is not an amount.
bool cents_from_text(const QString& text, qint64& cents);

}  // namespace md::finance
