/*
 * Copies a query's first row into a map keyed by field name; a query that fails to open gives the
 * same empty map as one without rows.
 */
#include "books1/LetterRows.h"
#include "platform/db/Recordset.h"

namespace md {

QVariantMap first_row(Connection& c, const QString& sql, const QVariantList& params) {
    QVariantMap out;
    Recordset rs(&c);
    if (rs.open(sql, params) && !rs.eof())
        for (int i = 0; i < rs.field_count(); ++i) out.insert(rs.field_name(i), rs.value(i));
    return out;
}

QString text_of(const QVariantMap& row, const char* name) { return row.value(QString::fromUtf8(name)).toString(); }

}  // namespace md
