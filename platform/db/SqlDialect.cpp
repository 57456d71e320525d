/*
 * Builds small pieces of SQL text, leaving dates and quoted names to the helpers in md::db; kind
 * decides the LIKE operator and how names are spelled.
 */
#include "platform/db/SqlDialect.h"
#include "platform/db/SqlText.h"

namespace md {

QString SqlDialect::date_literal(const QDateTime& d) const { return QLatin1Char('\'') + db::iso_datetime(d) + QLatin1Char('\''); }

QString SqlDialect::date_literal(const QDate& d) const { return date_literal(QDateTime(d, QTime(0, 0))); }

QString SqlDialect::limit(int n, int offset) const
{
    QString s = QStringLiteral(" LIMIT ") + QString::number(n);
    // Zero or a negative offset adds no OFFSET clause.
    if (offset > 0) s += QStringLiteral(" OFFSET ") + QString::number(offset);
    return s;
}

// SQLite's LIKE is replaced on every local connection by one that ignores case for every
// script (SqliteBackend.cpp); the server has ILIKE.
QString SqlDialect::like(const QString& expr, const QString& placeholder) const
{
    return expr + (is_server() ? QStringLiteral(" ILIKE ") : QStringLiteral(" LIKE ")) + placeholder + QStringLiteral(" ESCAPE '\\'");
}

QString SqlDialect::quote_identifier(const QString& name) const { return db::quote_identifier(name, kind); }

QString SqlDialect::coalesce(const QString& expr, const QString& fallback) const
{
    return QStringLiteral("COALESCE(") + expr + QStringLiteral(", ") + fallback + QLatin1Char(')');
}

QString iso_day_text(const QString& expr) {
    // The expression is pasted in twice, once per %1, so it must yield the same value both times.
    // A NULL year makes the comparison not true, so ELSE gives ''.
    return QStringLiteral("CASE WHEN md_year(%1) > 1899 THEN SUBSTR(CAST(%1 AS TEXT), 1, 10) ELSE '' END").arg(expr);
}

}  // namespace md
