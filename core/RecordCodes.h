#pragma once
// Record codes (prefix + period + zero-padded sequence), LIKE keyword escaping and the plain
// numeric date text.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace md {

class Connection;

// prefix followed by last_number + 1, left-padded with "0" to `width` digits; a longer number
// stays whole (HD2024 + 9999 -> HD202410000). A width <= 0 adds no zeros.
QString make_next_code(const QString& prefix, int width, qint64 last_number);

enum class CodePeriod { None, Year, YearMonth, Day };

// How a table numbers its rows: letters, the period of today, a sequence of `width` digits.
struct RecordNumberScheme {
    QString prefix;                      // "HD", "S", may be empty
    CodePeriod period = CodePeriod::None;
    int width = 4;

    // The period part for `day`: "", "2024", "202405", "20240531".
    QString period_text(const QDate& day) const;
    // prefix + period part of `day`.
    QString full_prefix(const QDate& day) const;
    // The next code after `last_code` by the prefix rule: the sequence continues when
    // last_code starts with the full prefix, else restarts at 1. Used where the last code is
    // known already; stored codes should go through next_stored_code.
    QString next_after(const QString& last_code, const QDate& day) const;
    // The greatest sequence number stored in table.column under today's full prefix, compared
    // BY NUMBER (S100 > S99); 0 when there is none. Codes whose rest is not all digits are
    // ignored. `filter_sql`/`filter_params` may narrow the rows ("党员编号=?"). Returns -1 when
    // the table/column is not in the schema or the query fails.
    qint64 greatest_stored_number(Connection& c, const QString& table, const QString& column,
                                  const QDate& day, const QString& filter_sql = QString(),
                                  const QVariantList& filter_params = {}) const;
    // The next code from the greatest stored one; empty on failure.
    QString next_stored_code(Connection& c, const QString& table, const QString& column,
                             const QDate& day = QDate::currentDate(),
                             const QString& filter_sql = QString(),
                             const QVariantList& filter_params = {}) const;
};

// The one numbered write. `write(tried)` draws its code(s), stores its row(s) and adds every code
// it tried to `tried`; it runs in a transaction of its own (a savepoint inside a caller's) under
// the numbering lock of table.column, so workstations drawing codes for one column take turns:
// the local file lets one writer in at a time, and on the server the lock is an advisory lock
// held to the end of the transaction. UNIQUE stays the guard: when the write fails and one of
// the tried codes is stored now (a writer that holds no lock took it), it runs again, up to
// `attempts` times. Any other failure is final.
bool write_numbered(Connection& c, const QString& table, const QString& column,
                    const std::function<bool(QStringList& tried)>& write, int attempts = 5);

// One row through write_numbered: `draw()` gives the code to try, `insert(code)` stores it.
// Returns the code stored, or an empty text on failure.
QString insert_with_drawn_code(Connection& c, const QString& table, const QString& column,
                               const std::function<QString()>& draw,
                               const std::function<bool(const QString& code)>& insert, int attempts = 5);

// Takes the next stored code and calls `insert(code)`; when the insert fails because another
// workstation stored that code meanwhile (the code now exists), it retries with the next one,
// up to `attempts` times. Returns the code stored, or an empty text on failure (the insert
// failed for another reason, or every attempt collided).
QString insert_with_next_code(Connection& c, const RecordNumberScheme& scheme, const QString& table,
                              const QString& column, const std::function<bool(const QString& code)>& insert,
                              const QDate& day = QDate::currentDate(), int attempts = 5,
                              const QString& filter_sql = QString(), const QVariantList& filter_params = {});

// A search keyword made literal for `LIKE ? ESCAPE '\'`: every \, % and _ is escaped with a
// backslash ([ and ^ need nothing there and stay as typed). Callers add the "%" around it.
QString escape_like_pattern(const QString& keyword);
// "%" + escape_like_pattern(keyword) + "%": the usual contains-pattern.
QString like_contains_pattern(const QString& keyword);
// A contains-pattern for `LIKE ? ESCAPE '\'` that keeps the keyword's % and _ as wildcards; a
// backslash stands for itself.
QString like_wildcard_pattern(const QString& keyword);

// 2016-1-5, or with time 2016-1-5 8:3:9 (no leading zeros).
QString format_date_time(const QDateTime& value, bool date_only);

}  // namespace md
