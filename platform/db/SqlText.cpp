/*
 * Scans and builds SQL text without a full parser, and converts dates to and from ISO text.
 * tokenize cuts a statement into tokens for single_from_table and identifier_spelling, while
 * number_placeholders walks the characters itself. On the date side, iso_datetime wraps
 * format_iso_datetime, and parse_iso_datetime goes through parse_iso_parts to parse_iso_fields,
 * where the checking is done. No function keeps state between calls.
 */
#include "platform/db/SqlText.h"

#include <vector>

namespace md::db {
namespace {

enum class Tok { Ident, QuotedIdent, String, Number, Param, Punct, End };

// text is filled for identifiers and punctuation only; strings, numbers and parameters are known
// by their kind and range.
struct Token {
    Tok kind;
    int begin, end;   // [begin, end) in the text
    QString text;     // identifier without quotes
};

bool ident_char(QChar c)
{
    // The 0x80 test also takes surrogate halves, which are not letters by themselves, so a name
    // outside the basic plane stays in one piece.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

// Splits SQL text into tokens; comments and white space are dropped.
std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const int e = s.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed comment runs to the end of the text.
            i = e < 0 ? n : e + 2;
            continue;
        }
        const int b = i;
        if (c == u'\'') {
            ++i;
            while (i < n) {
                if (s[i] == u'\'') {
                    // A doubled quote belongs to the string: 'it''s' is one token, not two.
                    if (i + 1 < n && s[i + 1] == u'\'') { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            out.push_back({Tok::String, b, i, {}});
            continue;
        }
        if (c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            ++i;
            QString name;
            while (i < n) {
                if (s[i] == close) {
                    if (close == u'"' && i + 1 < n && s[i + 1] == u'"') { name += u'"'; i += 2; continue; }
                    ++i;
                    break;
                }
                name += s[i++];
            }
            out.push_back({Tok::QuotedIdent, b, i, name});
            continue;
        }
        if (c == u'?') { out.push_back({Tok::Param, b, ++i, {}}); continue; }
        if (c.isDigit()) {
            while (i < n && (s[i].isLetterOrNumber() || s[i] == u'.')) ++i;
            out.push_back({Tok::Number, b, i, {}});
            continue;
        }
        // A $ may stand inside a name but not begin one; at the start it is tried as dollar
        // quoting below.
        if (ident_char(c) && c != u'$') {
            while (i < n && ident_char(s[i])) ++i;
            out.push_back({Tok::Ident, b, i, s.mid(b, i - b)});
            continue;
        }
        if (c == u'$') {   // dollar quoting: $tag$ ... $tag$
            int e = s.indexOf(u'$', i + 1);
            if (e > 0) {
                const QString tag = s.mid(i, e - i + 1);
                // The closing tag must repeat the opening one, dollar signs included, so $a$ x $$
                // y $a$ is a single string.
                const int close = s.indexOf(tag, e + 1);
                i = close < 0 ? n : close + tag.size();
                out.push_back({Tok::String, b, i, {}});
                continue;
            }
        }
        out.push_back({Tok::Punct, b, ++i, QString(c)});
    }
    // The End token lets callers look one token past an identifier without a bounds check.
    out.push_back({Tok::End, n, n, {}});
    return out;
}

bool is_word(const Token& t, const char* w)
{
    // Quoted identifiers never match, so a table named "order" is not taken for the keyword.
    return t.kind == Tok::Ident && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString number_placeholders(const QString& sql, int* count)
{
    QString out;
    out.reserve(sql.size() + 16);
    // last is the first character not yet copied to out. Text is copied only when a mark is met,
    // and the rest after the loop: "a=? AND b='?'" becomes "a=$1 AND b='?'".
    int last = 0, k = 0;
    // Comments are kept in the text, so scan them here rather than through tokenize().
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int e = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        if (c == u'?') {
            out += QStringView(sql).mid(last, i - last);
            out += u'$';
            out += QString::number(++k);
            last = ++i;
            continue;
        }
        ++i;
    }
    out += QStringView(sql).mid(last);
    if (count) *count = k;
    return out;
}

QString single_from_table(const QString& sql)
{
    const auto t = tokenize(sql);
    // Only a FROM outside parentheses counts, so in "select (select max(x) from b) from a" the
    // inner one is passed over and a is found.
    int depth = 0;
    size_t from = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind == Tok::Punct && t[i].text == u"(") ++depth;
        else if (t[i].kind == Tok::Punct && t[i].text == u")") --depth;
        else if (depth == 0 && is_word(t[i], "from")) { from = i + 1; break; }
        else if (depth == 0 && (is_word(t[i], "union") || is_word(t[i], "intersect") || is_word(t[i], "except"))) return {};
    }
    // from is the index after the keyword, so 0 can only mean that no FROM was found.
    if (from == 0 || from >= t.size()) return {};
    const Token& name = t[from];
    if (name.kind != Tok::Ident && name.kind != Tok::QuotedIdent) return {};
    size_t j = from + 1;
    // An optional schema prefix is not used by the program; "a.b" is refused.
    if (t[j].kind == Tok::Punct && t[j].text == u".") return {};
    if (is_word(t[j], "as")) ++j;
    // union is listed so that it is not read as an alias; the last loop starts at this same token
    // and refuses the query.
    static const char* const stops[] = {"where", "order", "group", "having", "limit", "offset", "for", "union", "window"};
    auto is_stop = [&](const Token& k) {
        if (k.kind == Tok::End) return true;
        if (k.kind == Tok::Punct && (k.text == u";" || k.text == u")")) return true;
        for (const char* w : stops)
            if (is_word(k, w)) return true;
        return false;
    };
    // A comma is neither a stop nor a name, so "from a, b" is refused here.
    if (!is_stop(t[j])) {
        // an alias, then a stop
        if (t[j].kind != Tok::Ident && t[j].kind != Tok::QuotedIdent) return {};
        if (is_word(t[j], "join") || is_word(t[j], "inner") || is_word(t[j], "left") || is_word(t[j], "right")
            || is_word(t[j], "cross") || is_word(t[j], "natural") || is_word(t[j], "full"))
            return {};
        ++j;
        if (!is_stop(t[j])) return {};
    }
    // Nothing after the stop may name a further table at the top level.
    depth = 0;
    // Depth keeps subqueries out of this check: "from a where id in (select id from b)" still
    // gives a.
    for (size_t k = j; k < t.size(); ++k) {
        if (t[k].kind == Tok::Punct && t[k].text == u"(") ++depth;
        else if (t[k].kind == Tok::Punct && t[k].text == u")") --depth;
        else if (depth == 0 && (is_word(t[k], "union") || is_word(t[k], "join"))) return {};
    }
    return name.text;
}

QString identifier_spelling(const QString& sql, const QString& name)
{
    // The first match in the text wins. Names inside strings and comments are not found, as those
    // give no identifier tokens.
    for (const Token& k : tokenize(sql))
        if ((k.kind == Tok::Ident || k.kind == Tok::QuotedIdent) && k.text.compare(name, Qt::CaseInsensitive) == 0)
            return k.text;
    return {};
}

QString fold_identifier(const QString& name)
{
    QString s = name;
    // Letters outside A to Z keep their case: "NAME_Ä" becomes "name_Ä".
    for (QChar& c : s)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return s;
}

QString quote_identifier(const QString& name, DbKind kind)
{
    QString q = kind == DbKind::Postgres ? fold_identifier(name) : name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString insert_statement(const QString& table, const QStringList& columns, int rows)
{
    QString row = QStringLiteral("(");
    for (int i = 0; i < columns.size(); ++i) row += i ? QStringLiteral(",?") : QStringLiteral("?");
    row += QLatin1Char(')');
    QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(u',') + QStringLiteral(") VALUES ");
    // Room for each row and a comma: two columns give "(?,?)", 5 characters, so 6 per row.
    sql.reserve(sql.size() + qsizetype(rows) * (row.size() + 1));
    for (int r = 0; r < rows; ++r) {
        if (r) sql += QLatin1Char(',');
        sql += row;
    }
    return sql;
}

// Writes no terminating NUL, so the returned length must be used. Milliseconds are dropped.
int format_iso_datetime(const QDateTime& d, char* out)
{
    const QDate dt = d.date();
    const QTime tm = d.time();
    int y = dt.year();
    // Four digits are all the layout has room for; a year outside them is written as 0000.
    if (y < 0 || y > 9999) y = 0;
    // Holds for values from 0 to 99 only.
    auto two = [](char* p, int v) { p[0] = char('0' + v / 10); p[1] = char('0' + v % 10); };
    out[0] = char('0' + y / 1000);
    out[1] = char('0' + y / 100 % 10);
    out[2] = char('0' + y / 10 % 10);
    out[3] = char('0' + y % 10);
    out[4] = '-';
    two(out + 5, dt.month());
    out[7] = '-';
    two(out + 8, dt.day());
    out[10] = ' ';
    two(out + 11, tm.hour());
    out[13] = ':';
    two(out + 14, tm.minute());
    out[16] = ':';
    two(out + 17, tm.second());
    return 19;
}

QString iso_datetime(const QDateTime& d)
{
    char buf[20];
    return QString::fromLatin1(buf, format_iso_datetime(d, buf));
}

bool parse_iso_datetime(const char* p, int n, QDateTime& out)
{
    QDate date;
    QTime time;
    if (!parse_iso_parts(p, n, date, time)) return false;
    // The day and time are taken as local time. out is left alone when reading fails.
    out = QDateTime(date, time);
    return true;
}

bool parse_iso_fields(const char* p, int n, IsoFields& f)
{
    // Reads one to the given number of digits and moves pos past them, so "2016-1-5" is accepted
    // as well as "2016-01-05". A longer number fails at the separator that must follow.
    auto num = [&](int& pos, int digits, int& v) {
        v = 0;
        int k = 0;
        while (pos < n && k < digits && p[pos] >= '0' && p[pos] <= '9') { v = v * 10 + (p[pos] - '0'); ++pos; ++k; }
        return k > 0;
    };
    // Cleared first, so a text without a time reads as midnight. After a failure f may be partly
    // filled.
    f = IsoFields{};
    int pos = 0;
    // The bounds test must come before p[pos++], since the text need not end in a NUL; the same
    // step moves past the dash.
    if (!num(pos, 4, f.year) || pos >= n || p[pos++] != '-') return false;
    if (!num(pos, 2, f.month) || pos >= n || p[pos++] != '-') return false;
    if (!num(pos, 2, f.day)) return false;
    if (pos < n && (p[pos] == ' ' || p[pos] == 'T')) {
        ++pos;
        if (!num(pos, 2, f.hour) || pos >= n || p[pos++] != ':') return false;
        if (!num(pos, 2, f.minute)) return false;
        if (pos < n && p[pos] == ':') {
            ++pos;
            if (!num(pos, 2, f.second)) return false;
            if (pos < n && p[pos] == '.') {
                ++pos;
                int frac = 0, digits = 0;
                while (pos < n && p[pos] >= '0' && p[pos] <= '9') {
                    // Digits after the third are skipped, not rounded: .1239 gives 123. Shorter
                    // fractions are filled up below, so .5 becomes 500.
                    if (digits < 3) { frac = frac * 10 + (p[pos] - '0'); ++digits; }
                    ++pos;
                }
                while (digits++ < 3) frac *= 10;
                f.msec = frac;
            }
        }
    }
    // The whole text must be used up, so a trailing "Z" or zone offset is refused, as are days
    // such as 2015-02-29.
    return pos == n && QDate::isValid(f.year, f.month, f.day) && QTime::isValid(f.hour, f.minute, f.second, f.msec);
}

bool parse_iso_parts(const char* p, int n, QDate& date, QTime& time)
{
    IsoFields f;
    if (!parse_iso_fields(p, n, f)) return false;
    // date and time are set only once all fields have passed the check.
    date = QDate(f.year, f.month, f.day);
    time = QTime(f.hour, f.minute, f.second, f.msec);
    return true;
}

}  // namespace md::db
