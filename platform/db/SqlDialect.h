#pragma once
// What the SQL text of the two backends differs in.
#include "platform/db/Connection.h"
#include <QDateTime>
#include <QString>

namespace md {

struct SqlDialect {
    DbKind kind = DbKind::Sqlite;
    bool is_server() const { return kind == DbKind::Postgres; }

    // A date as an SQL literal: ISO, zero-padded ('2016-01-05 08:00:00').
    QString date_literal(const QDateTime& d) const;
    QString date_literal(const QDate& d) const;
    // " LIMIT n" (both backends take it); with offset " LIMIT n OFFSET m".
    QString limit(int n, int offset = 0) const;
    // A case-insensitive LIKE against a bound pattern: "<expr> LIKE ? ESCAPE '\'" (ILIKE on the
    // server). The pattern comes from escape_like_pattern.
    QString like(const QString& expr, const QString& placeholder = QStringLiteral("?")) const;
    // A quoted identifier; embedded quotes are doubled. On the server the name is quoted in its
    // folded (lower-case ASCII) spelling, the way the schema's tables are created there.
    QString quote_identifier(const QString& name) const;
    // Null replacement: COALESCE(expr, fallback).
    QString coalesce(const QString& expr, const QString& fallback) const;
    // Text concatenation operator.
    QString concat() const { return QStringLiteral("||"); }
};

// A date expression as a yyyy-mm-dd text, on both backends; empty for NULL and for an empty date
// (the year 1899 or earlier).
QString iso_day_text(const QString& expr);

// The scalar functions both backends define:
//   md_year(d), md_month(d), md_day(d)  -> integer parts of a date
//   md_years_between(a, b)              -> whole years from a to b (birthday rule)
//   md_date_text(d)                     -> '2016-1-5' (no leading zeros), '' for NULL
//   md_months_between(a, b)             -> whole months from a to b
//   md_date_padded(d)                   -> '2016-01-05' (zero-padded), '' for NULL
//   md_month_index(t)                   -> 2016 * 12 + 3 for '2016年3月', 0 for any other text
// Their names are plain identifiers so that one SQL text runs on both backends.

}  // namespace md
