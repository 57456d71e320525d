/*
 * Fills schema tables with values computed from a seed, reads tables back as text, and can plant a
 * trigger that makes a write fail. The filler and the reader both walk the schema's column list
 * and skip hidden columns, so snapshots taken on different backends can be compared as plain
 * strings. Nothing is kept between calls: the caller passes the Connection and decides about
 * transactions.
 */
#pragma once
// Rows for every table of the schema and a backend-neutral picture of a table's contents, for
// tests that move whole databases (backup, restore, initialisation, compaction).
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlText.h"
#include <QDateTime>
#include <QHash>
#include <QStringList>

namespace md::test {

// Adds `rows` rows to `table`; `variant` changes every value. Row 1 leaves each nullable column
// NULL, so that NULL survives a copy as NULL. Returns the backend's error, empty on success.
inline QString add_sample_rows(Connection& c, const SchemaTable& t, int variant = 0, int rows = 3) {
    for (int r = 0; r < rows; ++r) {
        QStringList names, marks;
        QVariantList values;
        // Row 2 of variant 1 gets seed 1002, so two variants share no seed while `rows` stays at
        // 1000 or less.
        const int seed = variant * 1000 + r;
        for (int i = 0; i < t.columns.size(); ++i) {
            const SchemaColumn& col = t.columns[i];
            // The database numbers AutoNumber columns itself, so the insert leaves them out.
            if (col.hidden || col.kind == ColumnKind::AutoNumber) continue;
            const bool must = col.unique || col.primary || col.not_null;
            // Row 1 still fills key and NOT NULL columns, because the insert would fail without
            // them; unique columns are filled too.
            if (r == 1 && !must) continue;
            QVariant v;
            switch (col.kind) {
            case ColumnKind::Integer:
            case ColumnKind::SmallInt:
            case ColumnKind::BigInt: v = qint64(seed * 50 + i); break;
            case ColumnKind::Double: v = seed + 0.25 + i; break;
            case ColumnKind::Currency: v = seed * 1.5 + i; break;
            case ColumnKind::Decimal: v = seed * 1.25 + i; break;
            // The remainder keeps the day between 1 and 27, so the date is valid for any seed from
            // 0 up: seed 1002 leaves 3 and gives 4 January.
            case ColumnKind::DateTime: v = QDateTime(QDate(2016, 1, 1 + (seed % 27)), QTime(8, i % 60, 0)); break;
            case ColumnKind::Logical: v = (seed + i) % 2 == 0; break;
            // The length is passed because the data begins with a zero byte, where a plain C
            // string would end.
            case ColumnKind::Bytes: v = QByteArray("\x00\x01png", 5) + QByteArray::number(seed); break;
            // The apostrophe and the line break show whether a copy keeps characters that SQL text
            // or a script has to escape.
            case ColumnKind::Memo: v = QStringLiteral("备注'%1\n第二行").arg(seed); break;
            default: {
                QString s = QStringLiteral("值%1_%2").arg(seed).arg(i);
                // Cutting from the left keeps the seed's last digits and the column number, which
                // tell values apart: 值1001_12 in a column of length 4 becomes 1_12.
                if (col.length > 0) s = s.right(col.length);
                v = s;
            }
            }
            names << db::quote_identifier(col.name, c.kind());
            marks << QStringLiteral("?");
            values << v;
        }
        // Row 1 of a table with only nullable columns names no column at all, and an empty column
        // list is a syntax error on both backends.
        const QString sql = names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(db::quote_identifier(t.name, c.kind()))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(db::quote_identifier(t.name, c.kind()), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        if (!c.execute(sql, values)) return t.name + QStringLiteral(": ") + c.last_error();
    }
    return {};
}

// Stops at the first table that fails; the rows added before it stay unless the caller rolls back.
inline QString add_sample_rows(Connection& c, int variant = 0, int rows = 3) {
    for (const SchemaTable* t : Schema::instance().tables())
        if (QString e = add_sample_rows(c, *t, variant, rows); !e.isEmpty()) return e;
    return {};
}

// Every row of `table` in key order, each as one text of its visible columns.
inline QStringList table_rows(Connection& c, const SchemaTable* t) {
    if (!t) return {QStringLiteral("<no such table>")};
    Recordset rs(&c);
    const QString key = t->key_column();
    QString sql = QStringLiteral("SELECT * FROM ") + db::quote_identifier(t->name, c.kind());
    // Without ORDER BY the server may return rows in any order, and equal tables could then give
    // different lists. A table without a key column is read unsorted.
    if (!key.isEmpty()) sql += QStringLiteral(" ORDER BY ") + db::quote_identifier(key, c.kind());
    if (!rs.open(sql)) return {QStringLiteral("<unreadable: ") + c.last_error() + QLatin1Char('>')};
    QStringList out;
    for (; !rs.eof(); rs.move_next()) {
        QStringList cells;
        for (const SchemaColumn& col : t->columns) {
            if (col.hidden) continue;
            const Field f(col.name);
            // NULL is written bare while texts get quotes below, so NULL, an empty text and the
            // text "NULL" stay distinct.
            if (rs.is_null(f)) { cells << QStringLiteral("NULL"); continue; }
            switch (col.kind) {
            case ColumnKind::AutoNumber:
            case ColumnKind::Integer:
            case ColumnKind::SmallInt:
            case ColumnKind::BigInt: cells << QString::number(rs.int64_value(f)); break;
            case ColumnKind::Double:
            // Twelve significant digits hide rounding noise in the last binary places:
            // 0.30000000000000004 prints as 0.3.
            case ColumnKind::Currency: cells << QString::number(rs.real_value(f), 'g', 12); break;
            case ColumnKind::DateTime: cells << rs.datetime_value(f).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); break;
            case ColumnKind::Logical: cells << (rs.bool_value(f) ? QStringLiteral("true") : QStringLiteral("false")); break;
            case ColumnKind::Bytes: cells << QString::fromLatin1(rs.bytes_value(f).toHex()); break;
            default: cells << QLatin1Char('"') + rs.text(f) + QLatin1Char('"');
            }
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

inline QStringList table_rows(Connection& c, const QString& table) {
    return table_rows(c, Schema::instance().table(table));
}

inline QHash<QString, QStringList> snapshot(Connection& c, const QStringList& tables) {
    QHash<QString, QStringList> out;
    for (const QString& t : tables) out.insert(t, table_rows(c, t));
    return out;
}

inline QStringList all_schema_tables() { return Schema::instance().table_names(); }

inline qint64 row_count(Connection& c, const QString& table) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::quote_identifier(table, c.kind())).toLongLong();
}

}  // namespace md::test

namespace md::test {

// Makes every `event` (INSERT, UPDATE or DELETE) on `table` fail, to stand for a write that goes
// wrong half way through a several-table operation; with `column`, only a row whose new `column`
// holds `value` fails, so the rows before it are written first.
inline bool add_failing_trigger(Connection& c, const QString& table, const QString& event, const QString& column = {},
                                const QString& value = {}) {
    const QString t = db::quote_identifier(table, c.kind());
    // A trigger definition takes no bound parameters, so the value becomes part of the statement
    // text. NEW holds no row in a DELETE, so `column` fits INSERT and UPDATE.
    const QString when = column.isEmpty() ? QString()
                                          : QStringLiteral("NEW.%1 = '%2'").arg(db::quote_identifier(column, c.kind()), value);
    if (c.kind() == DbKind::Postgres) {
        // A row-level BEFORE trigger has to return NEW, or PostgreSQL silently skips the row. The
        // unconditional body raises every time and needs no return.
        const QString body = when.isEmpty() ? QStringLiteral("RAISE EXCEPTION 'injected';")
                                            : QStringLiteral("IF %1 THEN RAISE EXCEPTION 'injected'; END IF; RETURN NEW;").arg(when);
        return c.execute(QStringLiteral("CREATE OR REPLACE FUNCTION md_fail() RETURNS trigger LANGUAGE plpgsql AS "
                                        "$$ BEGIN %1 END $$")
                             .arg(body)) &&
               c.execute(QStringLiteral("CREATE TRIGGER md_fail BEFORE %1 ON %2 FOR EACH %3 EXECUTE FUNCTION md_fail()")
                             .arg(event, t, when.isEmpty() ? QStringLiteral("STATEMENT") : QStringLiteral("ROW")));
    }
    // SQLite triggers fire per row, so without `column` a statement that touches no row still
    // succeeds here, while the PostgreSQL statement trigger fails it. ABORT undoes the failing
    // statement only and leaves an open transaction open.
    return c.execute(QStringLiteral("CREATE TRIGGER md_fail BEFORE %1 ON %2 %3 BEGIN SELECT RAISE(ABORT, 'injected'); END")
                         .arg(event, t, when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when));
}

}  // namespace md::test
