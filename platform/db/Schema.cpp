/*
 * Turns the text of the schema files into a description of tables, columns, indexes and seed rows,
 * and turns that description into SQL for the local file and the server. parse() reads one file by
 * itself and sets aside alters of tables it has not met; merge() joins the files in order, settles
 * those alters and lists each file's revisions as steps. The SQL writers look steps up by position
 * in a table's lists, so those lists may grow at the end but must not be reordered. Literals are
 * checked while reading, which lets the writers ask for no error text. One shared schema is built
 * on first use, and add_tables() extends it.
 */
#include "platform/db/Schema.h"

#include <cstdint>
#include "platform/db/SqlText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QRegularExpression>

namespace md {

namespace {

// Name of the autonumber column that add_hidden_key() gives a table declared with neither a
// primary nor an autonumber column.
const QString kHiddenKey = QStringLiteral("_key");
// Stands for the hash of the first admin password in seed rows; replaced when a database is made.
const QString kAdminHashToken = QStringLiteral("[AdminPasswordHash]");

QString ident(const QString& name, DbKind kind) { return db::quote_identifier(name, kind); }

// Doubles the quote marks inside the text: it's becomes 'it''s'.
QString quote_text(const QString& s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// The length test keeps out a lone quote mark, which would otherwise pass as both the start and
// the end.
bool is_quoted(const QString& lit) { return lit.size() >= 2 && lit.startsWith(u'\'') && lit.endsWith(u'\''); }

// Undoes quote_text(); call it only when is_quoted() holds, since it drops the first and last
// character unseen.
QString unquote(const QString& lit) { return lit.mid(1, lit.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")); }

// A literal of the schema file as SQL for a column of `kind`; empty when it does not fit.
QString sql_literal(const QString& lit, ColumnKind kind, DbKind db, QString* error)
{
    // The bare word null is taken before the kind is looked at, so it fits a column of any kind. A
    // quoted 'null' does not match here and stays ordinary text.
    const QString low = lit.toLower();
    if (low == u"null") return QStringLiteral("NULL");
    // The token passes for any kind and comes out as quoted text; seed_sql() puts the real hash in
    // its place when it is given one.
    if (lit == kAdminHashToken) return quote_text(lit);
    // Plain decimal notation only: -3 and 2.50 match, while +3, .5 and 1e5 do not.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    switch (kind) {
    case ColumnKind::Logical: {
        bool v;
        if (low == u"true" || low == u"1" || low == u"yes") v = true;
        else if (low == u"false" || low == u"0" || low == u"no") v = false;
        else { if (error) *error = QStringLiteral("not a logical value: ") + lit; return {}; }
        // The spelling of a logical value is the one place where the result depends on the
        // database: the server's boolean wants true or false, the local INTEGER column 1 or 0.
        if (db == DbKind::Postgres) return v ? QStringLiteral("true") : QStringLiteral("false");
        return v ? QStringLiteral("1") : QStringLiteral("0");
    }
    case ColumnKind::AutoNumber:
    case ColumnKind::Integer:
    case ColumnKind::SmallInt:
    case ColumnKind::BigInt:
    case ColumnKind::Double:
    case ColumnKind::Currency:
    case ColumnKind::Decimal:
        if (!number.match(lit).hasMatch()) { if (error) *error = QStringLiteral("not a number: ") + lit; return {}; }
        return lit;
    case ColumnKind::DateTime: {
        if (!is_quoted(lit)) { if (error) *error = QStringLiteral("a date must be quoted: ") + lit; return {}; }
        const QString body = unquote(lit);
        QByteArray b = body.toLatin1();
        QDateTime d;
        if (!db::parse_iso_datetime(b.constData(), b.size(), d)) {
            if (error) *error = QStringLiteral("not a date: ") + lit;
            return {};
        }
        // The date is written back from the parsed value, not copied from the file, so the SQL
        // carries the form iso_datetime() gives whatever accepted form the file used.
        return quote_text(db::iso_datetime(d));
    }
    case ColumnKind::Text:
    case ColumnKind::Memo:
        // Unquoting and quoting again normalizes the literal. An empty text comes back as two
        // quote marks, so it cannot be mistaken for the empty string that means failure.
        if (is_quoted(lit)) return quote_text(unquote(lit));
        // A bare number may stand for text and keeps its digits as written: 007 becomes '007'.
        if (number.match(lit).hasMatch()) return quote_text(lit);
        if (error) *error = QStringLiteral("text must be quoted: ") + lit;
        return {};
    // A bytes column can therefore have no default or seed value except null, which was handled
    // above.
    case ColumnKind::Bytes:
        if (error) *error = QStringLiteral("bytes take no literal");
        return {};
    }
    return {};
}

// Reads a kind word in any letter case. `length` is 0 for everything but text: plain text gives
// 255, text(50) gives 50. text(0) is refused, and so is a length too large for an int, because
// toInt() then yields 0.
bool parse_kind(const QString& word, ColumnKind& kind, int& length)
{
    static const QRegularExpression text_n(QStringLiteral("^text\\((\\d+)\\)$"));
    const QString w = word.toLower();
    length = 0;
    if (w == u"autonumber") kind = ColumnKind::AutoNumber;
    else if (w == u"integer") kind = ColumnKind::Integer;
    else if (w == u"smallint") kind = ColumnKind::SmallInt;
    else if (w == u"bigint") kind = ColumnKind::BigInt;
    else if (w == u"double") kind = ColumnKind::Double;
    else if (w == u"currency") kind = ColumnKind::Currency;
    else if (w == u"decimal") kind = ColumnKind::Decimal;
    else if (w == u"datetime") kind = ColumnKind::DateTime;
    else if (w == u"logical") kind = ColumnKind::Logical;
    else if (w == u"memo") kind = ColumnKind::Memo;
    else if (w == u"bytes") kind = ColumnKind::Bytes;
    else if (w == u"text") { kind = ColumnKind::Text; length = 255; }
    else {
        const auto m = text_n.match(w);
        if (!m.hasMatch()) return false;
        kind = ColumnKind::Text;
        length = m.captured(1).toInt();
        if (length <= 0) return false;
    }
    return true;
}

// Splits a line into words; a quoted literal stays one word. "--" starts a comment.
QStringList words_of(const QString& line, bool* ok)
{
    // Quotes do not start a new word, they only protect what is inside: seed note='a, b' n=1 gives
    // the three words seed, note='a, b' and n=1. The seed lines rely on the column name and its
    // literal staying together.
    QStringList out;
    QString cur;
    bool in_quote = false;
    *ok = true;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (in_quote) {
            cur += c;
            if (c == u'\'') {
                // A doubled quote mark inside a literal does not end it. Both marks are kept,
                // because unquote() later turns the pair into one.
                if (i + 1 < line.size() && line[i + 1] == u'\'') { cur += line[++i]; continue; }
                in_quote = false;
            }
            continue;
        }
        // Outside quotes this ends the line even in the middle of a word: a--b gives the word a,
        // which is added after the loop.
        if (c == u'-' && i + 1 < line.size() && line[i + 1] == u'-') break;
        // A # starts a comment only as the first thing on the line; later it is an ordinary
        // character.
        if (c == u'#' && cur.isEmpty() && out.isEmpty()) break;
        if (c == u'\'') { in_quote = true; cur += c; continue; }
        // A comma separates like a space and empty words are dropped, so "a,, b" gives two words.
        // It follows that a kind such as text(50) must be written without spaces.
        if (c.isSpace() || c == u',') {
            if (!cur.isEmpty()) out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    // parse() splits the text at line ends first, so a literal cannot run on to the next line.
    if (in_quote) *ok = false;
    if (!cur.isEmpty()) out << cur;
    return out;
}

// Gives a table without a key an autonumber one, so that its rows can be told apart. It must run
// when the table's block is complete, since a later line may still declare a key, and before
// merge() records column positions, because prepending shifts them by one.
void add_hidden_key(SchemaTable& t)
{
    for (const SchemaColumn& c : t.columns)
        if (c.primary || c.kind == ColumnKind::AutoNumber) return;
    SchemaColumn k;
    k.name = kHiddenKey;
    k.kind = ColumnKind::AutoNumber;
    k.hidden = true;
    // With the table's own revision the key is part of the CREATE TABLE step and not a column
    // added later.
    k.revision = t.revision;
    t.columns.prepend(k);
}

}  // namespace

// AutoNumber and Integer share one code, so a caller that must tell them apart has to look at the
// kind.
int SchemaColumn::ado_type() const
{
    switch (kind) {
    case ColumnKind::AutoNumber:
    case ColumnKind::Integer: return AdoType::Integer;
    case ColumnKind::SmallInt: return AdoType::SmallInt;
    case ColumnKind::BigInt: return AdoType::BigInt;
    case ColumnKind::Double: return AdoType::Double;
    case ColumnKind::Currency: return AdoType::Currency;
    case ColumnKind::Decimal: return AdoType::Numeric;
    case ColumnKind::DateTime: return AdoType::Date;
    case ColumnKind::Logical: return AdoType::Boolean;
    case ColumnKind::Text: return AdoType::VarWChar;
    case ColumnKind::Memo: return AdoType::LongVarWChar;
    case ColumnKind::Bytes: return AdoType::LongVarBinary;
    }
    return 0;
}

// Range test for whole numbers: 40000 does not fit a SmallInt but fits an Integer. Kinds without a
// 16-bit or 32-bit limit, and those that are not integers, accept everything here.
bool SchemaColumn::holds_integer(qint64 n) const {
    switch (kind) {
    case ColumnKind::SmallInt: return n >= -32768 && n <= 32767;
    case ColumnKind::Integer:
    case ColumnKind::AutoNumber: return n >= INT32_MIN && n <= INT32_MAX;
    default: return true;
    }
}

// The declared default as a typed value. The result is an invalid QVariant when there is no
// default, when it is the bare word null, for bytes, and for a date that does not parse.
QVariant SchemaColumn::default_variant() const
{
    if (default_value.isEmpty() || default_value.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) return {};
    const QString body = is_quoted(default_value) ? unquote(default_value) : default_value;
    switch (kind) {
    case ColumnKind::Logical: {
        const QString low = body.toLower();
        // Other words count as false here; parse_column() has already refused those that are not
        // logical values.
        return low == u"true" || low == u"1" || low == u"yes";
    }
    case ColumnKind::AutoNumber:
    case ColumnKind::Integer:
    case ColumnKind::SmallInt:
    case ColumnKind::BigInt: return body.toLongLong();
    case ColumnKind::Double:
    case ColumnKind::Currency:
    case ColumnKind::Decimal: return body.toDouble();
    case ColumnKind::DateTime: {
        const QByteArray b = body.toLatin1();
        QDateTime d;
        return db::parse_iso_datetime(b.constData(), int(b.size()), d) ? QVariant(d) : QVariant();
    }
    case ColumnKind::Text:
    case ColumnKind::Memo: return body;
    case ColumnKind::Bytes: return {};
    }
    return {};
}

// A declared primary column wins over an autonumber one, although column_definition() makes the
// autonumber column the SQL primary key when a table has both. The hidden key is returned where it
// is the only key.
QString SchemaTable::key_column() const
{
    for (const SchemaColumn& c : columns)
        if (c.primary) return c.name;
    for (const SchemaColumn& c : columns)
        if (c.kind == ColumnKind::AutoNumber) return c.name;
    return {};
}

// The pointer leads into `columns` and goes stale when a column is added or the table is moved or
// destroyed. Null means no such column.
const SchemaColumn* SchemaTable::column(const QString& n) const
{
    for (const SchemaColumn& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

namespace {

// The columns, indexes and seed rows one block adds to a table: a `table` block or an `alter`.
struct Block {
    SchemaTable* table = nullptr;   // a table block, or an alter of a table of the same text
    int alter = -1;                 // else the pending alter it fills
};

// Parses one column line.
bool parse_column(const QStringList& w, SchemaColumn& c, QString& why)
{
    // Expects at least one word, which parse() ensures by skipping blank lines. The first word is
    // the name, the second the kind, and the qualifiers may follow in any order.
    c.name = w[0];
    if (w.size() < 2 || !parse_kind(w[1], c.kind, c.length)) { why = QStringLiteral("unknown column kind"); return false; }
    for (int i = 2; i < w.size(); ++i) {
        const QString q = w[i].toLower();
        if (q == u"primary") c.primary = true;
        else if (q == u"unique") c.unique = true;
        else if (q == u"notnull") c.not_null = true;
        else if (q == u"default" && i + 1 < w.size()) {
            c.default_value = w[++i];
            // Checking against one database is enough: whether a literal fits depends on the kind
            // alone. A default with no word after it fails the test above and is reported as an
            // unknown qualifier.
            if (sql_literal(c.default_value, c.kind, DbKind::Sqlite, &why).isEmpty()) return false;
        } else { why = QStringLiteral("unknown qualifier: ") + w[i]; return false; }
    }
    return true;
}

// Checks that `c` may join `t` (one autonumber, one primary key, no name twice).
bool column_fits(const SchemaTable& t, const QList<SchemaColumn>& more, const SchemaColumn& c, QString& why)
{
    // `more` holds columns that are to count as present although they are not in the table yet.
    QList<SchemaColumn> all = t.columns + more;
    for (const SchemaColumn& o : all) {
        if (o.name.compare(c.name, Qt::CaseInsensitive) == 0) { why = QStringLiteral("column defined twice: ") + c.name; return false; }
        if (o.kind == ColumnKind::AutoNumber && c.kind == ColumnKind::AutoNumber && !o.hidden) {
            why = QStringLiteral("a second autonumber column");
            return false;
        }
        if (o.primary && c.primary) { why = QStringLiteral("a second primary column"); return false; }
    }
    return true;
}

}  // namespace

QString SchemaIndex::name(const QString& table) const
{
    // The name comes from the table and the columns in order: columns year and no of table orders
    // give ix_orders_year_no. The same columns in another order give another name.
    return QStringLiteral("ix_") + table + u'_' + columns.join(u'_');
}

Schema Schema::parse(const QString& text, QString* error)
{
    // The first error stops the reading, and the result is then an empty Schema, so a caller gets
    // no half-read tables. An empty error text means success.
    Schema s;
    QString err;
    int revision = 1;
    // Points into s.tables_, which may move its elements when it grows. This holds because
    // finish() clears the pointer before another table is appended.
    SchemaTable* cur = nullptr;     // the table a column, unique, index or seed line goes to
    int alter = -1;                 // or the pending alter, for a table of another text
    bool altering = false;          // the block is an alter: its lines carry its revision
    // Closes the current block. A table met in an alter block was closed once before and already
    // has its key, so it is left alone.
    auto finish = [&]() {
        if (cur && !altering) add_hidden_key(*cur);
        cur = nullptr;
        alter = -1;
        altering = false;
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int ln = 0; ln < lines.size() && err.isEmpty(); ++ln) {
        bool ok = true;
        const QStringList w = words_of(lines[ln], &ok);
        // Only records the message; the caller must still leave its loop. Inside a nested loop,
        // `break` leaves just the inner one, which is why err is tested again afterwards.
        auto fail = [&](const QString& why) { err = QStringLiteral("line %1: %2").arg(ln + 1).arg(why); };
        if (!ok) { fail(QStringLiteral("unterminated quote")); break; }
        if (w.isEmpty()) continue;
        const QString head = w[0].toLower();
        if (head == u"revision") {
            finish();
            bool num = false;
            const int n = w.size() == 2 ? w[1].toInt(&num) : 0;
            // The first such line must say 2, the next 3 and so on; a repeated or skipped number
            // is refused. Everything before the first one belongs to revision 1.
            if (!num || n != revision + 1) { fail(QStringLiteral("revisions count up by one from 2")); break; }
            revision = n;
            continue;
        }
        if (head == u"table") {
            finish();
            if (w.size() != 2) { fail(QStringLiteral("table takes one name")); break; }
            if (s.index_.contains(w[1].toLower())) { fail(QStringLiteral("table defined twice: ") + w[1]); break; }
            SchemaTable t;
            t.name = w[1];
            t.revision = revision;
            s.tables_.append(t);
            s.index_.insert(w[1].toLower(), int(s.tables_.size()) - 1);
            // Taken after the append, since appending may move the elements.
            cur = &s.tables_.last();
            continue;
        }
        if (head == u"alter") {
            finish();
            if (w.size() != 2) { fail(QStringLiteral("alter takes one name")); break; }
            // Revision 1 can only create tables, as there is nothing older to change.
            if (revision < 2) { fail(QStringLiteral("alter belongs in a later revision")); break; }
            altering = true;
            const auto it = s.index_.constFind(w[1].toLower());
            if (it != s.index_.constEnd()) {
                cur = &s.tables_[*it];
                // A table made in this same revision takes its columns in its own block, so an
                // alter must find an older one.
                if (cur->revision >= revision) { fail(QStringLiteral("alter of a table of the same revision")); break; }
            } else {
                // The table is not known at this point, so the lines are kept aside until merge()
                // can look among the tables of the earlier files too. The line number is stored
                // for its error message.
                PendingAlter a;
                a.table = w[1];
                a.revision = revision;
                a.line = ln + 1;
                s.alters_.append(a);
                alter = int(s.alters_.size()) - 1;
            }
            continue;
        }
        // From here on exactly one of `cur` and `alter` is set, so wherever `pending` is null
        // `cur` can be used.
        if (!cur && alter < 0) { fail(QStringLiteral("column outside a table")); break; }
        const int rev = altering ? revision : cur->revision;
        PendingAlter* pending = alter >= 0 ? &s.alters_[alter] : nullptr;
        if (head == u"unique" || head == u"index") {
            QStringList group = w.mid(1);
            if (group.isEmpty()) { fail(head + QStringLiteral(" names no column")); break; }
            // "column:nullsfirst": the server's index keeps that column's NULLs first, as the
            // local file does, so that an order with NULLS FIRST can walk it.
            const QString nulls_mark = QStringLiteral(":nullsfirst");
            QStringList nulls_first;
            for (QString& c : group)
                if (c.endsWith(nulls_mark)) {
                    // The mark is cut off so that the column lookup and the index name see the
                    // bare name.
                    c.chop(nulls_mark.size());
                    nulls_first << c;
                }
            if (cur) {
                for (const QString& c : group)
                    if (!cur->column(c)) { fail(QStringLiteral("unknown column in ") + head + QStringLiteral(": ") + c); break; }
                // The break above left only the inner loop; this one leaves the line loop.
                if (!err.isEmpty()) break;
                // Takes over the spelling of the column's definition, because quoted names on the
                // server are case-sensitive.
                for (QString& c : group) c = cur->column(c)->name;
            }
            // Inside a table block the group becomes a UNIQUE constraint in CREATE TABLE. In an
            // alter the table already exists, and SQLite cannot add a constraint to it, so the
            // group becomes a unique index instead.
            if (head == u"unique" && !altering) {
                cur->unique_groups.append(group);
                continue;
            }
            SchemaIndex ix{group, head == u"unique", rev, nulls_first};
            if (pending) pending->indexes.append(ix);
            else cur->indexes.append(ix);
            continue;
        }
        if (head == u"seed") {
            // A line with the word seed alone leaves the row empty, which seed_sql() turns into a
            // row made of defaults.
            QList<QPair<QString, QString>> row;
            for (int i = 1; i < w.size() && err.isEmpty(); ++i) {
                // The first = separates name and literal, so note='a=b' gives note and 'a=b'. The
                // test refuses both a missing = and a missing name.
                const int eq = w[i].indexOf(u'=');
                if (eq <= 0) { fail(QStringLiteral("seed wants column=literal")); break; }
                const QString col = w[i].left(eq), lit = w[i].mid(eq + 1);
                if (pending) {   // checked when the alter meets its table
                    row.append({col, lit});
                    continue;
                }
                const SchemaColumn* c = cur->column(col);
                if (!c) { fail(QStringLiteral("unknown column in seed: ") + col); break; }
                QString why;
                // Checked now because seed_sql() asks for the same literal later without an error
                // text.
                if (sql_literal(lit, c->kind, DbKind::Sqlite, &why).isEmpty()) { fail(why); break; }
                row.append({c->name, lit});
            }
            if (!err.isEmpty()) break;
            if (pending) pending->seeds.append(row);
            else {
                cur->seeds.append(row);
                // seeds and seed_revisions run in parallel: entry i of one belongs to entry i of
                // the other, so both must be appended together.
                cur->seed_revisions.append(rev);
            }
            continue;
        }
        // A line that starts with none of the words handled above declares a column. Those words,
        // in any letter case, therefore cannot be column names.
        SchemaColumn c;
        QString why;
        if (!parse_column(w, c, why)) { fail(why); break; }
        c.revision = rev;
        if (pending) {
            // The check against the table's other columns waits for merge(), where the table is
            // known.
            pending->columns.append(c);
            continue;
        }
        if (!column_fits(*cur, {}, c, why)) { fail(why); break; }
        // SQLite's ADD COLUMN takes neither a PRIMARY KEY nor a UNIQUE column; a unique line in
        // the alter gives a separate index that does the same work.
        if (altering && (c.primary || c.unique || c.kind == ColumnKind::AutoNumber)) {
            fail(QStringLiteral("an added column takes a unique line instead"));
            break;
        }
        cur->columns.append(c);
    }
    // Closes the last block, which no following head line has closed.
    finish();
    if (error) *error = err;
    if (!err.isEmpty()) return Schema();
    return s;
}

const Schema& Schema::instance() { return program_schema(); }

QString Schema::revision_table() { return QStringLiteral("数据库结构版本"); }

// Holds one row for a part: its name as the key and the number of its latest revision.
// postgres_script() inserts without naming columns, so the order of the two columns must stay.
QString Schema::revision_table_ddl(DbKind kind)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 varchar(50) PRIMARY KEY, %3 integer NOT NULL)")
        .arg(ident(revision_table(), kind), ident(QStringLiteral("模块"), kind), ident(QStringLiteral("版本"), kind));
}

bool Schema::merge(Schema&& file, const QString& part)
{
    auto clash = [&](const QString& why) {
        error_ += part + QStringLiteral(".schema: ") + why + u'\n';
        return false;
    };
    // The names are checked before the first table is added, so a duplicate leaves the tables as
    // they were.
    for (const SchemaTable& t : file.tables_)
        if (index_.contains(t.name.toLower())) return clash(QStringLiteral("table defined twice: ") + t.name);
    // Tables from this position on belong to the file being merged; those before it came from
    // earlier files. The revision lists below depend on that border.
    const int first = int(tables_.size());
    for (SchemaTable t : file.tables_) {
        t.part = part;
        tables_.append(t);
        index_.insert(t.name.toLower(), int(tables_.size()) - 1);
    }
    // Alters of tables that earlier files define.
    struct Added { int revision; SchemaStep step; };
    // Steps are gathered with their revision number here, because tables of earlier files are not
    // walked when this file's revisions are put together.
    QList<Added> added;
    for (const PendingAlter& a : file.alters_) {
        const auto it = index_.constFind(a.table.toLower());
        // The table must come from a file merged before or from this file, which makes the order
        // of the files matter.
        if (it == index_.constEnd()) return clash(QStringLiteral("line %1: alter of an unknown table: ").arg(a.line) + a.table);
        SchemaTable& t = tables_[*it];
        for (const SchemaColumn& c : a.columns) {
            QString why;
            if (!column_fits(t, {}, c, why)) return clash(why);
            t.columns.append(c);
            // The step names the column by its position, here the last one just appended.
            added.append({a.revision, {SchemaStep::AddColumn, t.name, int(t.columns.size()) - 1}});
        }
        for (SchemaIndex ix : a.indexes) {
            for (QString& c : ix.columns) {
                if (!t.column(c)) return clash(QStringLiteral("unknown column in index: ") + c);
                // Respelled as the column is defined, as parse() does for tables it knows.
                c = t.column(c)->name;
            }
            t.indexes.append(ix);
            added.append({a.revision, {SchemaStep::AddIndex, t.name, int(t.indexes.size()) - 1}});
        }
        for (auto row : a.seeds) {
            // Bound by reference to the copied row, so that the column name can be corrected in
            // place before the row is stored.
            for (auto& [col, lit] : row) {
                const SchemaColumn* c = t.column(col);
                QString why;
                if (!c) return clash(QStringLiteral("unknown column in seed: ") + col);
                if (sql_literal(lit, c->kind, DbKind::Sqlite, &why).isEmpty()) return clash(why);
                col = c->name;
            }
            t.seeds.append(row);
            // Keeps seed_revisions level with seeds, as in parse().
            t.seed_revisions.append(a.revision);
            added.append({a.revision, {SchemaStep::AddSeed, t.name, int(t.seeds.size()) - 1}});
        }
    }
    // This file's revisions: each new table, then what its alters add, in the order written.
    int latest = 1;
    for (int i = first; i < tables_.size(); ++i) {
        // An alter of a table of this same file leaves the table's own revision as it was.
        const SchemaTable& t = tables_[i];
        latest = qMax(latest, t.revision);
        for (const SchemaColumn& c : t.columns) latest = qMax(latest, c.revision);
        for (const SchemaIndex& x : t.indexes) latest = qMax(latest, x.revision);
        for (int r : t.seed_revisions) latest = qMax(latest, r);
    }
    for (const Added& a : added) latest = qMax(latest, a.revision);
    // Numbers run without gaps, and a revision may have no steps. A file whose one alter of
    // another file's table stands in revision 3 yields empty revisions 1 and 2, then 3 with the
    // added steps.
    for (int r = 1; r <= latest; ++r) {
        SchemaRevision rev{part, r, {}};
        for (int i = first; i < tables_.size(); ++i) {
            const SchemaTable& t = tables_[i];
            // Tables get a loop of their own so that those new in this revision are created before
            // the additions to older ones. No item is needed, hence -1.
            if (t.revision == r) rev.steps.append({SchemaStep::CreateTable, t.name, -1});
        }
        for (int i = first; i < tables_.size(); ++i) {
            const SchemaTable& t = tables_[i];
            // step_sql() writes what a table had at its creation along with the table, so listing
            // it again would add it twice.
            if (t.revision == r) continue;
            for (int c = 0; c < t.columns.size(); ++c)
                if (t.columns[c].revision == r) rev.steps.append({SchemaStep::AddColumn, t.name, c});
            for (int x = 0; x < t.indexes.size(); ++x)
                if (t.indexes[x].revision == r) rev.steps.append({SchemaStep::AddIndex, t.name, x});
            for (int x = 0; x < t.seeds.size(); ++x)
                if (t.seed_revisions[x] == r) rev.steps.append({SchemaStep::AddSeed, t.name, x});
        }
        // Takes only steps on tables of earlier files; those on this file's own tables were listed
        // by the loop above.
        for (const Added& a : added)
            if (a.revision == r && !(index_.value(a.step.table.toLower()) >= first)) rev.steps.append(a.step);
        revisions_.append(rev);
    }
    return true;
}

Schema Schema::from_files(const QList<QPair<QString, QString>>& files)
{
    // A file that fails is noted and skipped while the rest go on. A later file that alters one of
    // its tables then reports an unknown table as well, so the first message is the one to look
    // at.
    Schema all;
    for (const auto& [part, text] : files) {
        QString err;
        Schema one = parse(text, &err);
        if (!err.isEmpty()) {
            all.error_ += part + QStringLiteral(".schema ") + err + QLatin1Char('\n');
            continue;
        }
        all.merge(std::move(one), part);
    }
    return all;
}

QHash<QString, int> Schema::latest_revisions() const
{
    // value() gives 0 for a part not seen yet, so the highest number wins whatever the order of
    // the revisions.
    QHash<QString, int> out;
    for (const SchemaRevision& r : revisions_) out[r.part] = qMax(out.value(r.part), r.number);
    return out;
}

bool Schema::add_tables(const QString& text, QString* error)
{
    // Either the whole text is taken or nothing: the checks run before the first append. Appending
    // may move the tables, so pointers obtained earlier from table() or tables() must be fetched
    // again afterwards.
    QString err;
    Schema part = parse(text, &err);
    Schema& all = program_schema();
    if (err.isEmpty() && !part.alters_.isEmpty()) err = QStringLiteral("added tables take no alter");
    for (const SchemaTable& t : part.tables_)
        if (err.isEmpty() && all.index_.contains(t.name.toLower())) err = QStringLiteral("table defined twice: ") + t.name;
    if (error) *error = err;
    if (!err.isEmpty()) return false;
    for (const SchemaTable& t : part.tables_) {
        all.tables_.append(t);
        all.index_.insert(t.name.toLower(), int(all.tables_.size()) - 1);
        // These tables belong to no revision. postgres_ddl() and sqlite_ddl() include them, while
        // postgres_script(), which walks the revisions, does not.
        all.untracked_.append(t.name);
    }
    return true;
}

Schema& Schema::program_schema()
{
    // Built once, at the first call, and kept for the life of the program.
    static Schema schema = [] {
        Schema all;
        QDir dir(QStringLiteral(":/schema"));
        QStringList files = dir.entryList({QStringLiteral("*.schema")}, QDir::Files, QDir::Name);
        // Lower layers first, so that a later file may alter an earlier file's table.
        static const QStringList order = {QStringLiteral("core"), QStringLiteral("register"), QStringLiteral("recordbook"),
                                          QStringLiteral("dues"), QStringLiteral("books1"), QStringLiteral("books2"),
                                          QStringLiteral("orglife"), QStringLiteral("finance"), QStringLiteral("exchange")};
        auto rank = [](const QString& f) {
            const int i = order.indexOf(QFileInfo(f).completeBaseName());
            // Files not named in the list rank after the nine that are. They compare equal, and
            // the stable sort keeps them in name order.
            return i < 0 ? int(order.size()) : i;
        };
        std::stable_sort(files.begin(), files.end(), [&](const QString& a, const QString& b) { return rank(a) < rank(b); });
        QList<QPair<QString, QString>> texts;
        for (const QString& f : files) {
            QFile file(dir.filePath(f));
            if (!file.open(QIODevice::ReadOnly)) {
                all.error_ += f + QStringLiteral(": cannot be read\n");
                continue;
            }
            texts.append({QFileInfo(f).completeBaseName(), QString::fromUtf8(file.readAll())});
        }
        // The assignment on the next line replaces the whole object together with its error text,
        // so messages about unreadable files are saved first and put back in front.
        const QString unread = all.error_;
        all = from_files(texts);
        all.error_.prepend(unread);
        if (files.isEmpty()) all.error_ = QStringLiteral("no built-in schema files");
        if (!all.error_.isEmpty()) qWarning("schema: %s", qPrintable(all.error_));
        return all;
    }();
    return schema;
}

// Finds a table in any letter case, or gives null. The pointer holds until the list of tables
// grows.
const SchemaTable* Schema::table(const QString& name) const
{
    const auto it = index_.constFind(name.toLower());
    return it == index_.constEnd() ? nullptr : &tables_[*it];
}

QList<const SchemaTable*> Schema::tables() const
{
    QList<const SchemaTable*> out;
    for (const SchemaTable& t : tables_) out.append(&t);
    return out;
}

QStringList Schema::table_names() const
{
    QStringList out;
    for (const SchemaTable& t : tables_) out.append(t.name);
    return out;
}

bool Schema::has_column(const QString& table, const QString& column) const
{
    const SchemaTable* t = this->table(table);
    return t && t->column(column);
}

// Writes one column for CREATE TABLE or ADD COLUMN. `t` supplies the context, since the form of a
// primary column depends on whether the table has an autonumber one.
QString Schema::column_definition(const SchemaTable& t, const SchemaColumn& c, DbKind kind)
{
    const bool pg = kind == DbKind::Postgres;
    bool has_auto = false;
    for (const SchemaColumn& o : t.columns) has_auto |= o.kind == ColumnKind::AutoNumber;
    QString d = ident(c.name, kind) + QLatin1Char(' ');
    switch (c.kind) {
    case ColumnKind::AutoNumber:
        // BY DEFAULT lets an insert bring its own number, as a copy of existing rows needs. On the
        // local file AUTOINCREMENT keeps the numbers of deleted rows from being given out again.
        d += pg ? QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        break;
    case ColumnKind::Integer: d += pg ? QStringLiteral("integer") : QStringLiteral("INTEGER"); break;
    case ColumnKind::SmallInt: d += pg ? QStringLiteral("smallint") : QStringLiteral("INTEGER"); break;
    case ColumnKind::BigInt: d += pg ? QStringLiteral("bigint") : QStringLiteral("INTEGER"); break;
    case ColumnKind::Double: d += pg ? QStringLiteral("double precision") : QStringLiteral("REAL"); break;
    case ColumnKind::Currency: d += pg ? QStringLiteral("numeric(19,4)") : QStringLiteral("REAL"); break;
    case ColumnKind::Decimal:
        // The local file refuses a text that is not a number, as the server's numeric does.
        d += pg ? QStringLiteral("numeric(14,2)")
                : QStringLiteral("REAL CHECK (typeof(%1) IN ('integer', 'real', 'null'))").arg(ident(c.name, kind));
        break;
    case ColumnKind::DateTime: d += pg ? QStringLiteral("timestamp") : QStringLiteral("TEXT"); break;
    case ColumnKind::Logical: d += pg ? QStringLiteral("boolean") : QStringLiteral("INTEGER"); break;
    case ColumnKind::Text:
        // The local file refuses an over-long text as the server does, so a save that works
        // on one database kind never fails on the other.
        d += pg ? QStringLiteral("varchar(%1)").arg(c.length)
                : QStringLiteral("TEXT CHECK (length(%1) <= %2)").arg(ident(c.name, kind)).arg(c.length);
        break;
    case ColumnKind::Memo: d += pg ? QStringLiteral("text") : QStringLiteral("TEXT"); break;
    case ColumnKind::Bytes: d += pg ? QStringLiteral("bytea") : QStringLiteral("BLOB"); break;
    }
    // An autonumber column is complete at this point: it already is the primary key, and a further
    // qualifier would clash with that.
    if (c.kind != ColumnKind::AutoNumber) {
        // With an autonumber key a declared primary column is kept unique instead.
        if (c.primary && !has_auto) d += QStringLiteral(" PRIMARY KEY");
        else if (c.primary) d += QStringLiteral(" UNIQUE NOT NULL");
        else {
            if (c.unique) d += QStringLiteral(" UNIQUE");
            if (c.not_null) d += QStringLiteral(" NOT NULL");
        }
        if (!c.default_value.isEmpty())
            d += QStringLiteral(" DEFAULT ") + sql_literal(c.default_value, c.kind, kind, nullptr);
    }
    return d;
}

namespace {

// The columns come separately from the table so that step_sql() can create it with just those it
// had at first; key handling still looks at the whole table.
QString create_table_sql(const SchemaTable& t, const QList<SchemaColumn>& columns, DbKind kind)
{
    QStringList defs;
    for (const SchemaColumn& c : columns) defs << Schema::column_definition(t, c, kind);
    // These groups belong to the table's creation, as an alter makes indexes instead. parse() has
    // checked the names, so column() finds them.
    for (const QStringList& g : t.unique_groups) {
        QStringList cols;
        for (const QString& c : g) cols << ident(t.column(c)->name, kind);
        defs << QStringLiteral("UNIQUE (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return QStringLiteral("CREATE TABLE ") + ident(t.name, kind) + QStringLiteral(" (\n  ")
           + defs.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)");
}

QString create_index_sql(const SchemaTable& t, const SchemaIndex& ix, DbKind kind)
{
    QStringList cols;
    // The marks keep the spelling of the index line while the columns were respelled, hence the
    // comparison without regard to case.
    for (const QString& c : ix.columns)
        cols << ident(c, kind) + (kind == DbKind::Postgres && ix.nulls_first.contains(c, Qt::CaseInsensitive) ? QStringLiteral(" NULLS FIRST") : QString());
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), ident(ix.name(t.name), kind), ident(t.name, kind),
             cols.join(QStringLiteral(", ")));
}

}  // namespace

// Gives the table in its present shape with its indexes, without seed rows. step_sql() instead
// follows the table's history.
QStringList Schema::table_ddl(const SchemaTable& t, DbKind kind)
{
    QStringList out{create_table_sql(t, t.columns, kind)};
    for (const SchemaIndex& ix : t.indexes) out << create_index_sql(t, ix, kind);
    return out;
}

QStringList Schema::step_sql(const SchemaTable& t, const SchemaStep& step, DbKind kind, const QString& admin_password_hash)
{
    switch (step.kind) {
    case SchemaStep::CreateTable: {
        // Only columns of the table's first revision go in. A column added in revision 3 has its
        // own AddColumn step, and creating it here would make that step fail on a column that
        // exists.
        QList<SchemaColumn> own;
        for (const SchemaColumn& c : t.columns)
            if (c.revision == t.revision) own << c;
        QStringList out{create_table_sql(t, own, kind)};
        for (const SchemaIndex& ix : t.indexes)
            if (ix.revision == t.revision) out << create_index_sql(t, ix, kind);
        // seed_sql() writes whatever seeds its table holds, so it gets a copy with just the rows
        // of the creating revision. The copy keeps the full column list, which is needed to find
        // the kinds.
        SchemaTable seeds = t;
        seeds.seeds.clear();
        for (int i = 0; i < t.seeds.size(); ++i)
            if (t.seed_revisions.value(i) == t.revision) seeds.seeds << t.seeds[i];
        return out + seed_sql(seeds, kind, admin_password_hash);
    }
    case SchemaStep::AddColumn:
        // `item` is the position recorded by merge() in the table's list of columns; the two cases
        // below use it for indexes and seeds.
        return {QStringLiteral("ALTER TABLE ") + ident(t.name, kind) + QStringLiteral(" ADD COLUMN ")
                + column_definition(t, t.columns[step.item], kind)};
    case SchemaStep::AddIndex: return {create_index_sql(t, t.indexes[step.item], kind)};
    case SchemaStep::AddSeed: {
        SchemaTable one = t;
        one.seeds = {t.seeds[step.item]};
        return seed_sql(one, kind, admin_password_hash);
    }
    }
    return {};
}

QStringList Schema::seed_sql(const SchemaTable& t, DbKind kind, const QString& admin_password_hash)
{
    QStringList out;
    for (const auto& row : t.seeds) {
        // An INSERT with an empty column list is not valid SQL in either database, so a row
        // without values needs this form.
        if (row.isEmpty()) {
            out << QStringLiteral("INSERT INTO ") + ident(t.name, kind) + QStringLiteral(" DEFAULT VALUES");
            continue;
        }
        QStringList cols, vals;
        for (const auto& [col, lit] : row) {
            cols << ident(col, kind);
            // A null hash leaves the token in the statement as quoted text, to be replaced later.
            if (lit == kAdminHashToken && !admin_password_hash.isNull()) vals << quote_text(admin_password_hash);
            else vals << sql_literal(lit, t.column(col)->kind, kind, nullptr);
        }
        out << QStringLiteral("INSERT INTO ") + ident(t.name, kind) + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
                   + QStringLiteral(") VALUES (") + vals.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return out;
}

QStringList Schema::sqlite_ddl() const
{
    QStringList out;
    for (const SchemaTable& t : tables_) out << table_ddl(t, DbKind::Sqlite);
    return out;
}

QStringList Schema::postgres_ddl() const
{
    QStringList out;
    for (const SchemaTable& t : tables_) out << table_ddl(t, DbKind::Postgres);
    return out;
}

QStringList Schema::postgres_function_ddl()
{
    // The same rules as the local functions in SqliteBackend.cpp: dates only (time of day is
    // ignored), whole years/months counted the birthday way, negative when b is before a.
    // PARALLEL SAFE: a function without that label keeps the whole statement that calls it out of
    // the server's parallel workers, and these only compute on their arguments.
    auto fn = [](const char* name, const char* args, const char* ret, const char* body, bool strict) {
        // The $$ marks let a body hold single quotes without doubling them, but it must not
        // contain $$ itself.
        return QStringLiteral("CREATE OR REPLACE FUNCTION %1(%2) RETURNS %3 LANGUAGE sql IMMUTABLE PARALLEL SAFE%4 AS $$ %5 $$")
            .arg(QLatin1String(name), QLatin1String(args), QLatin1String(ret),
                 strict ? QStringLiteral(" STRICT") : QString(), QString::fromUtf8(body));
    };
    // Month and day are joined into one number to compare birthdays. From 2000-05-20 to 2024-05-19
    // the years differ by 24, and 519 < 520 takes one off, giving 23; with the arguments swapped
    // the result is -23.
    const char* years =
        "SELECT CASE WHEN b::date >= a::date THEN"
        " (EXTRACT(YEAR FROM b) - EXTRACT(YEAR FROM a))::integer"
        " - CASE WHEN EXTRACT(MONTH FROM b) * 100 + EXTRACT(DAY FROM b) < EXTRACT(MONTH FROM a) * 100 + EXTRACT(DAY FROM a) THEN 1 ELSE 0 END"
        " ELSE -((EXTRACT(YEAR FROM a) - EXTRACT(YEAR FROM b))::integer"
        " - CASE WHEN EXTRACT(MONTH FROM a) * 100 + EXTRACT(DAY FROM a) < EXTRACT(MONTH FROM b) * 100 + EXTRACT(DAY FROM b) THEN 1 ELSE 0 END) END";
    // A month counts once its day is reached. From 2024-01-31 to 2024-02-29 the months differ by
    // 1, but 29 < 31 takes one off and leaves 0; to 2024-03-01 it is 2 less 1, so 1.
    const char* months =
        "SELECT CASE WHEN b::date >= a::date THEN"
        " ((EXTRACT(YEAR FROM b) - EXTRACT(YEAR FROM a)) * 12 + EXTRACT(MONTH FROM b) - EXTRACT(MONTH FROM a))::integer"
        " - CASE WHEN EXTRACT(DAY FROM b) < EXTRACT(DAY FROM a) THEN 1 ELSE 0 END"
        " ELSE -(((EXTRACT(YEAR FROM a) - EXTRACT(YEAR FROM b)) * 12 + EXTRACT(MONTH FROM a) - EXTRACT(MONTH FROM b))::integer"
        " - CASE WHEN EXTRACT(DAY FROM a) < EXTRACT(DAY FROM b) THEN 1 ELSE 0 END) END";
    // For 5 March 2024 md_date_text gives 2024-3-5 and md_date_padded 2024-03-05. Both turn a null
    // into an empty text, which STRICT would prevent by returning null. md_month_index numbers
    // months in sequence, so that they can be compared and subtracted: 2024年3月 gives 2024 * 12 + 3
    // = 24291. A text of another form, or a null, gives 0.
    return {
        fn("md_year", "d timestamp", "integer", "SELECT EXTRACT(YEAR FROM d)::integer", true),
        fn("md_month", "d timestamp", "integer", "SELECT EXTRACT(MONTH FROM d)::integer", true),
        fn("md_day", "d timestamp", "integer", "SELECT EXTRACT(DAY FROM d)::integer", true),
        // Not STRICT: the server inlines a STRICT function only when it can prove the body null
        // for a null argument, which it cannot for a CASE; called per row instead, a list of
        // 100,000 members pays for it. A null argument still gives null through the CASE.
        fn("md_years_between", "a timestamp, b timestamp", "integer", years, false),
        fn("md_months_between", "a timestamp, b timestamp", "integer", months, false),
        fn("md_date_text", "d timestamp", "text",
           "SELECT COALESCE(EXTRACT(YEAR FROM d)::integer || '-' || EXTRACT(MONTH FROM d)::integer || '-'"
           " || EXTRACT(DAY FROM d)::integer, '')",
           false),
        // EXTRACT, not to_char (which is only stable), so that the server can inline it.
        fn("md_date_padded", "d timestamp", "text",
           "SELECT COALESCE(lpad(EXTRACT(YEAR FROM d)::integer::text, 4, '0') || '-' || lpad(EXTRACT(MONTH FROM d)::integer::text, 2, '0')"
           " || '-' || lpad(EXTRACT(DAY FROM d)::integer::text, 2, '0'), '')",
           false),
        fn("md_month_index", "t text", "integer",
           "SELECT CASE WHEN t ~ '^[0-9]{4}年[0-9]{1,2}月$' THEN substr(t, 1, 4)::integer * 12 + substr(t, 6, length(t) - 6)::integer"
           " ELSE 0 END",
           false),
    };
}

QString Schema::postgres_script() const
{
    // The line breaks around the word put it on a line by itself.
    const QString sep = QStringLiteral("\nGO\n");
    QString s;
    s += QStringLiteral(
        "-- memberdesk: the tables of the server database.\n"
        "-- Pieces are separated by lines that hold only the two-letter separator word.\n"
        "-- The first piece creates the database: [DataName] stands for its name (a plain identifier)\n"
        "-- and appears in this first piece only; it runs on the maintenance catalog \"postgres\".\n"
        "-- Every later piece runs on the new database after connecting to it.\n"
        "-- [AdminPasswordHash] in the seed of the admin table stands for the password hash of the\n"
        "-- first admin password; the creation replaces it before the piece runs.\n"
        "CREATE DATABASE [DataName] ENCODING 'UTF8' TEMPLATE template0");
    s += sep;
    for (const QString& f : postgres_function_ddl()) s += f + sep;
    // Every revision in order, as an upgrade from nothing would run them, then their record.
    for (const SchemaRevision& r : revisions_)
        for (const SchemaStep& step : r.steps)
            for (const QString& d : step_sql(*table(step.table), step, DbKind::Postgres)) s += d + sep;
    const QString rt = ident(revision_table(), DbKind::Postgres);
    // The record is created and filled last, after the steps whose numbers it states.
    s += revision_table_ddl(DbKind::Postgres) + sep;
    const QHash<QString, int> latest = latest_revisions();
    QStringList parts = latest.keys();
    // A QHash has no fixed order; sorting makes the script come out the same from one run to the
    // next.
    parts.sort();
    for (const QString& p : parts)
        s += QStringLiteral("INSERT INTO %1 VALUES (%2, %3)").arg(rt, quote_text(p)).arg(latest[p]) + sep;
    return s;
}

}  // namespace md
