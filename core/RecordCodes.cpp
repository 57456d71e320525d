#include "core/RecordCodes.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/text/Text.h"

namespace md {

QString make_next_code(const QString& prefix, int width, qint64 last_number) {
    QString t = QString::number(last_number + 1);
    if (width > 0 && t.size() < width)
        t = QString(width - t.size(), QLatin1Char('0')) + t;
    return prefix + t;
}

QString RecordNumberScheme::period_text(const QDate& day) const {
    switch (period) {
    case CodePeriod::None: return {};
    case CodePeriod::Year: return day.toString(QStringLiteral("yyyy"));
    case CodePeriod::YearMonth: return day.toString(QStringLiteral("yyyyMM"));
    case CodePeriod::Day: return day.toString(QStringLiteral("yyyyMMdd"));
    }
    return {};
}

QString RecordNumberScheme::full_prefix(const QDate& day) const { return prefix + period_text(day); }

namespace {
// The sequence part after `p` when it is all digits; -1 otherwise.
qint64 sequence_of(const QString& code, const QString& p) {
    if (!code.startsWith(p))
        return -1;
    const QString rest = code.mid(p.size());
    if (rest.isEmpty() || rest.size() > 18)
        return -1;
    for (QChar ch : rest)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return -1;
    return rest.toLongLong();
}
}  // namespace

QString RecordNumberScheme::next_after(const QString& last_code, const QDate& day) const {
    // The whole number after the prefix counts, so a code past the width (S100) goes on to S101.
    const QString p = full_prefix(day);
    return make_next_code(p, width, qMax<qint64>(0, sequence_of(last_code, p)));
}


qint64 RecordNumberScheme::greatest_stored_number(Connection& c, const QString& table, const QString& column,
                                                  const QDate& day, const QString& filter_sql,
                                                  const QVariantList& filter_params) const {
    if (!Schema::instance().has_column(table, column))
        return -1;
    const QString p = full_prefix(day);
    // LIKE narrows the rows (case-insensitively on one backend); the exact prefix and the
    // number are checked here, so S100 counts above S99 whatever the text order says.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE ? ESCAPE '\\'").arg(column, table);
    QVariantList params{escape_like_pattern(p) + QLatin1Char('%')};
    if (!filter_sql.isEmpty()) {
        sql += QStringLiteral(" AND (") + filter_sql + QLatin1Char(')');
        params += filter_params;
    }
    Recordset rs(&c);
    if (!rs.open(sql, params))
        return -1;
    qint64 best = 0;
    for (; !rs.eof(); rs.move_next())
        best = qMax(best, sequence_of(rs.text(0), p));
    rs.close();
    return best;
}

QString RecordNumberScheme::next_stored_code(Connection& c, const QString& table, const QString& column,
                                             const QDate& day, const QString& filter_sql,
                                             const QVariantList& filter_params) const {
    const qint64 last = greatest_stored_number(c, table, column, day, filter_sql, filter_params);
    if (last < 0)
        return {};
    return make_next_code(full_prefix(day), width, last);
}

bool write_numbered(Connection& c, const QString& table, const QString& column,
                    const std::function<bool(QStringList& tried)>& write, int attempts) {
    if (!Schema::instance().has_column(table, column))
        return false;
    for (int i = 0; i < qMax(1, attempts); ++i) {
        QStringList tried;
        {
            Transaction attempt(c);
            if (!attempt.ok())
                return false;
            // The local file's transaction is a write transaction from its start (one writer).
            if (c.kind() == DbKind::Postgres &&
                !c.execute(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"),
                           {table + QLatin1Char('\x1f') + column}))
                return false;
            if (write(tried) && attempt.commit())
                return true;
            attempt.rollback();
        }
        // Only a code taken meanwhile is worth another try.
        bool taken = false;
        for (const QString& code : std::as_const(tried)) {
            const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {code});
            if (!n.isValid())
                return false;
            taken = taken || n.toLongLong() > 0;
        }
        if (!taken)
            return false;
    }
    return false;
}

QString insert_with_drawn_code(Connection& c, const QString& table, const QString& column,
                               const std::function<QString()>& draw,
                               const std::function<bool(const QString& code)>& insert, int attempts) {
    QString stored;
    const bool ok = write_numbered(
        c, table, column,
        [&](QStringList& tried) {
            const QString code = draw();
            if (code.isEmpty())
                return false;
            tried << code;
            if (!insert(code))
                return false;
            stored = code;
            return true;
        },
        attempts);
    return ok ? stored : QString();
}

QString insert_with_next_code(Connection& c, const RecordNumberScheme& scheme, const QString& table,
                              const QString& column, const std::function<bool(const QString& code)>& insert,
                              const QDate& day, int attempts, const QString& filter_sql,
                              const QVariantList& filter_params) {
    return insert_with_drawn_code(
        c, table, column, [&] { return scheme.next_stored_code(c, table, column, day, filter_sql, filter_params); },
        insert, attempts);
}

QString escape_like_pattern(const QString& keyword) {
    QString out;
    out.reserve(keyword.size() + 4);
    for (QChar ch : keyword) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += ch;
    }
    return out;
}

QString like_contains_pattern(const QString& keyword) {
    return QLatin1Char('%') + escape_like_pattern(keyword) + QLatin1Char('%');
}

QString like_wildcard_pattern(const QString& keyword) {
    return QLatin1Char('%') + QString(keyword).replace(QLatin1Char('\\'), QStringLiteral("\\\\")) + QLatin1Char('%');
}

QString format_date_time(const QDateTime& value, bool date_only) {
    const QDate d = value.date();
    QString s = QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
    if (!date_only) {
        const QTime t = value.time();
        s += QStringLiteral(" %1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
    }
    return s;
}

}  // namespace md
