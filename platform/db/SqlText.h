#pragma once
// Small scanners over SQL text shared by the backends and the recordset.
#include "platform/db/Connection.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace md::db {

// Rewrites `?` placeholders as $1..$n, leaving quoted strings, quoted identifiers and comments
// alone. `count` receives the number of placeholders.
QString number_placeholders(const QString& sql, int* count = nullptr);

// The one table a query reads ("select ... from T [where|order|group|limit ...]"), or empty
// when it reads several tables, a subquery or none.
QString single_from_table(const QString& sql);

// The spelling an identifier has in the SQL text, found case-insensitively; empty when absent.
QString identifier_spelling(const QString& sql, const QString& name);

// PostgreSQL folds unquoted identifiers to lower case, ASCII letters only.
QString fold_identifier(const QString& name);
// A quoted identifier. On the server it is quoted in its folded spelling, so that it names the
// same column as the unquoted uses in the program's SQL text.
QString quote_identifier(const QString& name, DbKind kind);
// "INSERT INTO table (a,b) VALUES (?,?),(?,?)": `rows` rows of marks; names as given (quoted).
QString insert_statement(const QString& table, const QStringList& columns, int rows = 1);

// Zero-padded ISO text with a four-digit year, so that text order is time order:
// "0100-01-01 00:00:00", "2016-01-05 08:00:00".
QString iso_datetime(const QDateTime& d);
// The same into `out` (at least 19 bytes); returns the length.
int format_iso_datetime(const QDateTime& d, char* out);
// Reads "YYYY-MM-DD[ HH:MM:SS[.fff]]" (also with 'T'); false when the text is not in that form.
bool parse_iso_datetime(const char* p, int n, QDateTime& out);
// The same as a day and a time of day: no time-zone lookup, which costs more than the reading.
bool parse_iso_parts(const char* p, int n, QDate& date, QTime& time);
// The same as numbers, checked as QDate and QTime check them: no date object at all.
struct IsoFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
};
bool parse_iso_fields(const char* p, int n, IsoFields& out);

}  // namespace md::db
