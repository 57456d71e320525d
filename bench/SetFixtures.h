#pragma once
// Pieces of the set-based statements that build a benchmark's register in one INSERT ... SELECT
// per table: the numbers 0 .. n - 1 as r.i, and a day counted from a first day, as each
// backend writes it.
#include "platform/db/Connection.h"

#include <QString>

namespace md::bench {

// "WITH RECURSIVE r(i) AS (...) ": rows r.i = 0 .. n - 1 for the SELECT that follows.
inline QString numbers_cte(int n) {
    return QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < %1) ").arg(n - 1);
}

// The timestamp `days` (an SQL expression) days after `first` ("1960-01-01"), midnight.
inline QString day_after(const Connection& c, const QString& first, const QString& days) {
    return c.kind() == DbKind::Postgres ? QStringLiteral("(DATE '%1' + (%2))::timestamp").arg(first, days)
                                        : QStringLiteral("(date('%1', '+' || (%2) || ' days') || ' 00:00:00')").arg(first, days);
}

}  // namespace md::bench
