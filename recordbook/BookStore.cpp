/*
 * Builds and runs the SQL that numbers, inserts, updates, deletes and reads the rows of one book,
 * as the setup describes it. A new number starts from the prefix scheme_for picks and the highest
 * sequence greatest finds under it; insert and insert_batch pass the drawing and writing to
 * helpers as lambdas, so that a further attempt draws afresh. update and remove open their own
 * transaction and commit last, after the hook. Bound values must stay in the order of their
 * placeholders, and the keys of a values map reach a write statement only after a schema check.
 */
#include "recordbook/BookStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlText.h"

namespace md {

namespace {
constexpr int kAttempts = 5;
// Upper limit of rows in one batch INSERT; insert_batch goes lower when the connection allows
// fewer bound values.
constexpr int kRowsPerStatement = 200;
}  // namespace

BookStore::BookStore(const BookSetup& setup, Connection& c) : setup_(setup), c_(c) {}

QString BookStore::quoted(const QString& name) const { return db::quote_identifier(name, c_.kind()); }

// Either the member's own text leads the prefix and no period applies, or all members share the
// setup's prefix with a yearly period. With setup prefix "-", member "0012" numbers under "0012-".
RecordNumberScheme BookStore::scheme_for(const QString& member) const {
    RecordNumberScheme s;
    s.width = setup_.numbering.width;
    if (setup_.numbering.scope == BookNumbering::Scope::Member) {
        s.prefix = member + setup_.numbering.prefix;
        s.period = CodePeriod::None;
    } else {
        s.prefix = setup_.numbering.prefix;
        s.period = CodePeriod::Year;
    }
    return s;
}

QString BookStore::number_filter() const {
    // A range the key's index answers, so the draw reads this year's (or this member's) numbers
    // only; the exact prefix and the value are checked by the scheme.
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(quoted(setup_.key_column));
}

// The highest sequence stored under the prefix for this day; callers treat a negative result as a
// failed read. The values in params follow the order in which the placeholders join the filter.
qint64 BookStore::greatest(const QString& member, const QDate& day) const {
    const RecordNumberScheme s = scheme_for(member);
    const QString p = s.full_prefix(day);
    QString above = p;
    // The exclusive upper bound is the prefix with its last character raised by one: "K7" gives
    // the range from "K7" to below "K8", which holds every text starting with "K7". The prefix
    // must have at least one character.
    above[above.size() - 1] = QChar(above.at(above.size() - 1).unicode() + 1);
    QString filter = number_filter();
    QVariantList params{p, above};
    if (setup_.numbering.scope == BookNumbering::Scope::Member) {
        // The prefix alone may not separate members: if the setup adds nothing to it, the range of
        // member "1" also takes in the numbers of member "12".
        filter += QStringLiteral(" AND %1 = ?").arg(quoted(setup_.member_column));
        params << member;
    }
    if (setup_.numbering.max_digits > 0) {
        // Leaves out longer keys: a prefix of 2 characters with max_digits 4 admits keys of up to
        // 6 characters.
        filter += QStringLiteral(" AND LENGTH(%1) <= ?").arg(quoted(setup_.key_column));
        params << qlonglong(p.size() + setup_.numbering.max_digits);
    }
    return s.greatest_stored_number(c_, setup_.table, setup_.key_column, day, filter, params);
}

QString BookStore::next_record_no(const QString& member, const QDate& day) const {
    const qint64 last = greatest(member, day);
    // An unreadable maximum must not pass for "no rows yet", or numbering would start over on
    // numbers already in use.
    if (last < 0) return {};
    const RecordNumberScheme s = scheme_for(member);
    return make_next_code(s.full_prefix(day), s.width, last);
}

bool BookStore::exists(const QString& no) const {
    // Looks through the whole table and not just the member's rows, since the key is unique across
    // members.
    const QVariant n = c_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(quoted(setup_.table), quoted(setup_.key_column)),
                                 {no});
    return n.isValid() && n.toLongLong() > 0;
}

QString BookStore::insert_sql(const QStringList& columns, int rows) const {
    QStringList names{quoted(setup_.key_column), quoted(setup_.member_column)};
    for (const QString& col : columns) {
        // Column names become part of the statement text, so one the schema does not know makes
        // the whole statement empty, which callers take as failure.
        if (!Schema::instance().has_column(setup_.table, col)) return {};
        names << quoted(col);
    }
    return db::insert_statement(quoted(setup_.table), names, rows);
}

void BookStore::add_row_values(QVariantList& params, const QString& member, const QString& no, const QVariantMap& values) {
    params << no << member;
    // A QVariantMap iterates in key order, the same order keys() gives to insert_sql; that is what
    // keeps each value under its own column.
    for (auto it = values.begin(); it != values.end(); ++it) params << it.value();
}

bool BookStore::insert_row(const QString& member, const QString& no, const QVariantMap& values) {
    // One statement text per set of columns, so a batch prepares it once.
    const QStringList columns = values.keys();
    // A failed build leaves insert_sql_ empty, so the next call builds again even if
    // insert_columns_ happens to match.
    if (insert_sql_.isEmpty() || columns != insert_columns_) {
        insert_sql_ = insert_sql(columns, 1);
        if (insert_sql_.isEmpty()) return false;
        insert_columns_ = columns;
    }
    QVariantList params;
    add_row_values(params, member, no, values);
    // The hook runs only after the INSERT succeeded, and its refusal counts as a failed write.
    return c_.execute(insert_sql_, params) && (!setup_.hooks.after_write || setup_.hooks.after_write(c_, member, no));
}

QString BookStore::insert(const QString& member, const QString& proposed, const QVariantMap& values, const QDate& day) {
    const RecordNumberScheme s = scheme_for(member);
    // The proposed number counts only while it is one of this draw's kind (a year-end or a
    // picked row can leave another number in the box) and is free under the numbering lock.
    QString first = proposed;
    auto draw = [&] {
        // The proposed number gets a single try: first is emptied here, so a second attempt goes
        // straight to next_record_no.
        QString no = first;
        first.clear();
        if (no.isEmpty() || !no.startsWith(s.full_prefix(day)) || exists(no)) no = next_record_no(member, day);
        return no;
    };
    return insert_with_drawn_code(c_, setup_.table, setup_.key_column, draw,
                                  [&](const QString& no) { return insert_row(member, no, values); }, kAttempts);
}

bool BookStore::update(const QString& member, const QString& record_no, const QVariantMap& values) {
    if (record_no.isEmpty()) return false;
    Transaction t(c_);
    if (!t.ok()) return false;
    QStringList sets;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (!Schema::instance().has_column(setup_.table, it.key())) return false;
        sets << quoted(it.key()) + QStringLiteral(" = ?");
        params << it.value();
    }
    // With no columns given, setting the key to itself keeps the statement valid and lets
    // rows_affected tell whether the row is there.
    if (sets.isEmpty()) sets << quoted(setup_.key_column) + QStringLiteral(" = ") + quoted(setup_.key_column);
    // These two belong to the WHERE clause and so must follow all SET values.
    params << member << record_no;
    if (!c_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 = ?")
                        .arg(quoted(setup_.table), sets.join(QLatin1Char(',')), quoted(setup_.member_column),
                             quoted(setup_.key_column)),
                    params) ||
        c_.rows_affected() == 0)
        return false;
    if (setup_.hooks.after_write && !setup_.hooks.after_write(c_, member, record_no)) return false;
    return t.commit();
}

BookStore::DeleteResult BookStore::remove(const QString& member, const QString& record_no) {
    Transaction t(c_);
    if (!t.ok()) return DeleteResult::Failed;
    if (!c_.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?")
                        .arg(quoted(setup_.table), quoted(setup_.member_column), quoted(setup_.key_column)),
                    {member, record_no}))
        return DeleteResult::Failed;
    // Read before the hook, which gets the same connection and may run statements of its own.
    const bool removed = c_.rows_affected() > 0;
    // Runs even when no row matched; the last argument tells the hook which case it is.
    if (setup_.hooks.after_delete && !setup_.hooks.after_delete(c_, member, record_no, removed)) return DeleteResult::Failed;
    if (!t.commit()) return DeleteResult::Failed;
    return removed ? DeleteResult::Deleted : DeleteResult::NotFound;
}

bool BookStore::insert_batch(const QStringList& members, const QVariantMap& values, QStringList* numbers, const QDate& day) {
    // Many rows go in one statement: on the server a round trip per row costs more than the rows.
    // A book with a hook after each write stores its rows one by one.
    const QStringList columns = values.keys();
    const int per_row = int(columns.size()) + 2;
    // Rows per statement, at least 1 and at most 200. With 8 value columns a row binds 10 values,
    // so a limit of 999 gives 99 rows. A result of 1 sends every row through insert_row, the path
    // that calls the hook.
    const int chunk = setup_.hooks.after_write ? 1 : qBound(1, c_.max_bound_values() / per_row, kRowsPerStatement);
    const QString full_chunk = chunk > 1 ? insert_sql(columns, chunk) : QString();
    // An unknown column ends the batch here, before any number is drawn.
    if (chunk > 1 && full_chunk.isEmpty()) return false;
    QStringList stored;
    const bool ok = write_numbered(
        c_, setup_.table, setup_.key_column,
        [&](QStringList& tried) {
            QVariantList params;
            int pending = 0;
            auto flush = [&] {
                if (pending == 0) return true;
                // Only the last flush can hold fewer rows than a full chunk and need a statement
                // of its own size.
                const bool done = c_.execute(pending == chunk ? full_chunk : insert_sql(columns, pending), params);
                params.clear();
                pending = 0;
                return done;
            };
            // One draw for the whole batch (per member where each member numbers its own rows).
            QHash<QString, qint64> last;
            for (const QString& m : members) {
                const QString key = setup_.numbering.scope == BookNumbering::Scope::Member ? m : QString();
                // Drawn once per key, because rows still waiting in params are not in the table
                // and a second query would miss them. The hash lives inside the lambda, so a new
                // attempt reads the maximum again.
                if (!last.contains(key)) {
                    const qint64 g = greatest(m, day);
                    if (g < 0) return false;
                    last.insert(key, g);
                }
                const RecordNumberScheme s = scheme_for(m);
                // make_next_code takes the last number used, so the old value is passed and the
                // counter then moves on: a maximum of 12 gives 13, 14, 15 to three members.
                const QString no = make_next_code(s.full_prefix(day), s.width, last[key]++);
                tried << no;
                if (chunk == 1) {
                    if (!insert_row(m, no, values)) return false;
                    continue;
                }
                add_row_values(params, m, no, values);
                if (++pending == chunk && !flush()) return false;
            }
            if (!flush()) return false;
            // Copied only once all rows are written, so the caller's list never receives numbers
            // of a failed attempt.
            stored = tried;
            return true;
        },
        kAttempts);
    if (ok && numbers) *numbers = stored;
    return ok;
}

bool BookStore::read(const QString& member, const QString& record_no, QVariantMap& row) const {
    // Cleared first, so a false result leaves no values of an earlier row behind.
    row.clear();
    if (record_no.isEmpty()) return false;
    Recordset rs(&c_);
    if (!rs.open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ?")
                     .arg(quoted(setup_.table), quoted(setup_.member_column), quoted(setup_.key_column)),
                 {member, record_no}) ||
        rs.eof())
        return false;
    for (int i = 0; i < rs.field_count(); ++i) row.insert(rs.field_name(i), rs.is_null(i) ? QVariant() : rs.value(i));
    return true;
}

QString BookStore::grid_sql() const {
    const SchemaTable* t = Schema::instance().table(setup_.table);
    // The sort column is the schema's key for the table, not setup_.key_column; without one the
    // statement has no order.
    const QString key = t ? t->key_column() : QString();
    QString sql = QStringLiteral("select %1 from %2 where %3 = ?").arg(setup_.grid_select, setup_.table, quoted(setup_.member_column));
    if (!key.isEmpty()) sql += QStringLiteral(" order by ") + quoted(key);
    return sql;
}

}  // namespace md
