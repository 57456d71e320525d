/*
 * Turns the records of a query into grid cells and adds totals and column widths. The fill first
 * sizes the grid and decides one cell kind per field, then writes row by row: a cell goes straight
 * from its stored bytes where write_stored_cell can take it, else through the typed reads and
 * write_cell. Both routes share the date and currency formatting, so a column looks the same
 * whichever was used. The totals row is summed from the finished cell texts, not from the records,
 * so it has to come after the data rows. Column widths by header text are a separate step that
 * reads header row 0.
 */
#include "core/GridFill.h"
#include "platform/report/ReportTemplate.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/text/Text.h"
#include "platform/ui/Background.h"
#include "platform/ui/Grid.h"

#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace md {

namespace {

const QString kCurrencySign = QStringLiteral("\uFFE5");

// The minus stands before the currency sign, as in "-￥5.00". A text with the sign anywhere else is
// not taken as currency.
bool is_currency_text(const QString& t) {
    return t.startsWith(kCurrencySign) || t.startsWith(QLatin1Char('-') + kCurrencySign);
}

// How a field's cells are written.
enum class CellKind { Empty, Text, Integer, Real, Currency, Date, Logical };

// Picks the writer for a field from its type code. A code that is not listed falls to Empty: the
// column keeps its header, but its cells are left blank.
CellKind cell_kind_of(int ado_type) {
    switch (ado_type) {
    case 129: case 130: case 200: case 201: case 202: case 203:
        return CellKind::Text;
    case AdoType::SmallInt: case AdoType::Integer: case AdoType::BigInt:
    case 16: case 17: case 18: case 19: case 21:
        return CellKind::Integer;
    case AdoType::Single: case AdoType::Double: case AdoType::Numeric: case 14: case 139:
        return CellKind::Real;
    case AdoType::Currency:
        return CellKind::Currency;
    case AdoType::Date: case 133: case 135:
        return CellKind::Date;
    case AdoType::Boolean:
        return CellKind::Logical;
    default:
        return CellKind::Empty;
    }
}

const QString kMask = QStringLiteral("******");

// The grid's date text (see grid_date_text) as UTF-8 into `out`, at least 48 bytes; its length,
// 0 for a blank date.
int grid_date_utf8(const QDate& day, const QTime& t, char* out) {
    if (!day.isValid() || day.year() <= 1899)
        return 0;
    char* p = out;
    // A four-digit year with a time of day takes at most 26 bytes (17 for the date, 9 for the
    // time), well inside the 48 the callers provide. No terminating zero is written, so callers
    // must use the returned length.
    auto number = [&](int v) { p = std::to_chars(p, p + 12, v).ptr; };
    auto mark = [&](const char* utf8) { for (; *utf8; ++utf8) *p++ = *utf8; };
    number(day.year());
    mark("\xE5\xB9\xB4");   // 年
    number(day.month());
    mark("\xE6\x9C\x88");   // 月
    number(day.day());
    mark("\xE6\x97\xA5");   // 日
    // Exactly midnight counts as having no time of day, so such a value shows the date alone. The
    // hour is written without padding, while minutes and seconds get two digits: 8:03:09.
    if (t.isValid() && t != QTime(0, 0)) {
        *p++ = ' ';
        number(t.hour());
        for (int v : {t.minute(), t.second()}) {
            *p++ = ':';
            *p++ = char('0' + v / 10);
            *p++ = char('0' + v % 10);
        }
    }
    return int(p - out);
}

// Writes a cell from a value object, for set_grid_cell and for the cells write_stored_cell hands
// back. The conversions are those of QVariant, so a value that cannot be converted gives 0, false
// or an empty text. Integers pass through a double and are exact up to 2^53.
void write_cell(ui::Grid& grid, int row, int column, CellKind kind, const QVariant& v) {
    switch (kind) {
    case CellKind::Text: grid.set_text(row, column, v.toString()); break;
    case CellKind::Integer: grid.set_number(row, column, double(v.toLongLong())); break;
    case CellKind::Real: grid.set_number(row, column, v.toDouble()); break;
    case CellKind::Currency: grid.set_text(row, column, md::text::currency_text(v.toDouble())); break;
    case CellKind::Date: {
        const QDateTime d = v.toDateTime();
        char buf[48];
        grid.set_text_utf8(row, column, buf, d.isValid() ? grid_date_utf8(d.date(), d.time(), buf) : 0);
        break;
    }
    case CellKind::Logical: grid.set_check(row, column, v.toBool()); break;
    case CellKind::Empty: break;
    }
}

// A cell text as an exact decimal: digits scaled by 10^scale. "￥1,234.50" and "-3" read; false
// for texts that are not plain decimals (an exponent, too many digits). Read in place: a totals
// row reads every cell of its columns.
bool exact_decimal(QStringView t, qint64& digits, int& scale) {
    // Example: "￥1,234.50" loses its sign, and without the comma 7 characters remain with the
    // point at index 4. That gives scale 7 - 4 - 1 = 2, length 6 and digits 123450.
    t = t.trimmed();
    bool negative = false;
    if (t.startsWith(u'-')) { negative = true; t = t.mid(1); }
    if (t.startsWith(kCurrencySign)) t = t.mid(1);
    // Commas do not count; the first point marks the scale and is no digit.
    qsizetype count = 0, point = -1;
    for (QChar c : t) {
        if (c == u',') continue;
        if (c == u'.' && point < 0) point = count;
        ++count;
    }
    digits = 0;
    scale = 0;
    // An empty cell reads as zero and succeeds, so blanks in a column do not push its total onto
    // the floating-point path.
    if (count == 0) return true;
    scale = point < 0 ? 0 : int(count - point - 1);
    const qsizetype length = count - (point < 0 ? 0 : 1);
    // 17 digits fit a qint64, and scale 6 is the last index of kPow10 in the totals row; raising
    // the scale limit means extending that table. A lone point has length 0 and is refused.
    if (length == 0 || length > 17 || scale > 6) return false;
    bool point_seen = point < 0;
    for (QChar c : t) {
        if (c == u',') continue;
        if (c == u'.' && !point_seen) { point_seen = true; continue; }
        // A second point ends up here too, because only the first one is skipped above, so "1.2.3"
        // is refused.
        if (c < u'0' || c > u'9') return false;
        digits = digits * 10 + (c.unicode() - u'0');
    }
    if (negative) digits = -digits;
    return true;
}

// A number text of the server's numeric or a stored text, read as the typed reads read it when
// it is a plain number; false otherwise.
bool plain_number(const CellView& v, double& out) {
    // The whole text has to be consumed. "1,234", "+5" or a number with a trailing space therefore
    // gives false and is left to the typed reads.
    const auto r = std::from_chars(v.p, v.p + v.n, out);
    return r.ec == std::errc() && r.ptr == v.p + v.n;
}

// Writes a stored cell as the typed reads would show it, without a value object; false for the
// forms left to them (NULLs shown as their type's zero, bytes, texts in number or logical
// columns that are no plain number, dates in another form).
bool write_stored_cell(ui::Grid& grid, int row, int column, CellKind kind, const CellView& v, bool nulls_empty) {
    // True means the cell is finished and stays blank; false sends the NULL on to the typed reads,
    // which write the zero of its type.
    if (v.kind == CellView::Null)
        return nulls_empty;
    if (v.kind == CellView::Other)
        return false;
    char buf[48];
    double d = 0;
    switch (kind) {
    case CellKind::Text:
        if (v.kind == CellView::Text)
            grid.set_text_utf8(row, column, v.p, v.n);
        else if (v.kind == CellView::Int)
            grid.set_text_utf8(row, column, buf, std::to_chars(buf, buf + sizeof buf, v.i).ptr - buf);
        else
            grid.set_text(row, column, md::text::number_text(v.d));
        return true;
    case CellKind::Integer:
        if (v.kind == CellView::Text)
            return false;
        // A fractional value is rounded to the nearest integer with halves away from zero, so 2.5
        // becomes 3 and -2.5 becomes -3. Infinity and NaN become 0, since llround has no defined
        // result for them.
        grid.set_number(row, column, double(v.kind == CellView::Int ? v.i : std::isfinite(v.d) ? qint64(std::llround(v.d)) : 0));
        return true;
    case CellKind::Real:
    case CellKind::Currency:
        // On success plain_number has already put the value into d; the other stored forms set it
        // just below.
        if (v.kind == CellView::Text && !plain_number(v, d))
            return false;
        if (v.kind != CellView::Text)
            d = v.kind == CellView::Int ? double(v.i) : v.d;
        if (kind == CellKind::Real)
            grid.set_number(row, column, d);
        else
            grid.set_text(row, column, md::text::currency_text(d));
        return true;
    case CellKind::Date: {
        QDate day;
        QTime time;
        if (v.kind != CellView::Text || !db::parse_iso_parts(v.p, v.n, day, time))
            return false;
        // A date up to 1899 has length 0 and writes nothing, yet the cell still counts as done:
        // the text was read, and a blank is its proper display.
        if (const int n = grid_date_utf8(day, time, buf))
            grid.set_text_utf8(row, column, buf, n);
        return true;
    }
    case CellKind::Logical:
        if (v.kind == CellView::Text)
            return false;
        grid.set_check(row, column, v.kind == CellView::Int ? v.i != 0 : v.d != 0);
        return true;
    case CellKind::Empty:
        return true;
    }
    return false;
}

}  // namespace

QString grid_date_text(const QDateTime& value) {
    return value.isValid() ? grid_date_text(value.date(), value.time()) : QString();
}

QString grid_date_text(const QDate& day, const QTime& t) {
    char buf[48];
    return QString::fromUtf8(buf, grid_date_utf8(day, t, buf));
}

void set_grid_cell(ui::Grid& grid, int row, int column, int ado_type, const QVariant& value) {
    write_cell(grid, row, column, cell_kind_of(ado_type), value);
}

void set_grid_serial(ui::Grid& grid, int row, int column, int n) {
    // 12 bytes hold any 32-bit int; the longest, -2147483648, has 11 characters.
    char digits[12];
    grid.set_text_utf8(row, column, digits, std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
}

// The grid must already have its spare last row, since whatever stands there is overwritten. With
// 5 rows, row 0 is the header, rows 1 to 3 are summed and row 4 takes the totals. With no data
// rows nothing is written, not even the label.
void fill_grid_totals_row(ui::Grid& grid, const QStringList& total_columns, bool with_check_column) {
    const int total_row = grid.rows() - 1;
    const int n = total_row - 1;   // data rows 1 .. n
    if (n < 1)
        return;
    grid.set_text(total_row, with_check_column ? 1 : 0, QStringLiteral("合计"));
    for (const QString& name : total_columns) {
        // The search does not stop at the first match, so if two columns carry the same header
        // both are totalled.
        for (int c = 0; c < grid.columns(); ++c) {
            if (grid.cell_text(0, c) != name)
                continue;
            // Amounts are added as exact decimals, so 0.1 + 0.2 is 0.3; only texts that are no
            // plain decimal fall back to binary floating point.
            static constexpr qint64 kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
            qint64 exact = 0;
            int exact_scale = 0;
            bool is_exact = true;
            // The running sum keeps the largest scale met so far. For 1.5 and 2.25 it starts as 15
            // at scale 1, is raised to 150 at scale 2, and adding 225 gives 375, that is 3.75. One
            // text that is no plain decimal drops this sum, and the loop below adds the whole
            // column again from row 1.
            for (int r = 1; r <= n && is_exact; ++r) {
                qint64 d = 0;
                int sc = 0;
                if (!exact_decimal(grid.cell_text(r, c), d, sc)) { is_exact = false; break; }
                if (sc > exact_scale) { exact *= kPow10[sc - exact_scale]; exact_scale = sc; }
                exact += d * kPow10[exact_scale - sc];
            }
            double sum = 0;
            for (int r = 1; r <= n && !is_exact; ++r) {
                const QString t = grid.cell_text(r, c);
                sum += is_currency_text(t) ? currency_text_to_number(t) : md::text::parse_real(t);
            }
            // The last data row alone decides the format. If its cell is blank, the total is
            // written as a plain number even when the rows above hold currency.
            const bool currency = is_currency_text(grid.cell_text(n, c));
            if (is_exact) {
                // Splits the scaled sum into whole and fraction and drops trailing zeros: 1250 at
                // scale 2 becomes 12 and 5, giving "12.5". The fraction is padded to its places,
                // so 1205 gives "12.05" and not "12.5". The minus is added by hand when the whole
                // part is 0, because -50 at scale 2 would otherwise lose its sign and read 0.5.
                const qint64 whole = exact / kPow10[exact_scale];
                qint64 frac = std::abs(exact % kPow10[exact_scale]);
                int places = exact_scale;
                while (places > 0 && frac % 10 == 0) { frac /= 10; --places; }
                QString text = (exact < 0 && whole == 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
                if (places > 0) text += QLatin1Char('.') + QStringLiteral("%1").arg(frac, places, 10, QLatin1Char('0'));
                if (currency) grid.set_text(total_row, c, md::text::currency_text(text.toDouble()));
                else grid.set_number(total_row, c, text.toDouble());
            } else if (currency) {
                grid.set_text(total_row, c, md::text::currency_text(sum));
            } else {
                grid.set_number(total_row, c, sum);
            }
        }
    }
}

void fill_grid_from_recordset(ui::Grid& grid, const QStringList& total_columns, Recordset& rs,
                              bool with_check_column, bool with_serial_column) {
    fill_grid_from_recordset(grid, total_columns, rs, with_check_column, QStringList(), with_serial_column);
}

// Leaves nulls_empty and serve_events at false, so a missing value shows as the zero of its type
// here. Callers that want blanks use the options form.
void fill_grid_from_recordset(ui::Grid& grid, const QStringList& total_columns, Recordset& rs,
                              bool with_check_column, const QStringList& encrypted_columns,
                              bool with_serial_column) {
    fill_grid_from_recordset(grid, total_columns, rs, GridFillOptions{with_check_column, with_serial_column, encrypted_columns});
}

void fill_grid_from_recordset(ui::Grid& grid, const QStringList& total_columns, Recordset& rs, const GridFillOptions& options) {
    const bool with_check_column = options.with_check_column;
    const bool with_serial_column = options.with_serial_column;
    const QStringList& encrypted_columns = options.encrypted_columns;
    // The guard lives until the function returns, so the cells, the totals row and the final
    // widths are all set under it.
    ui::Grid::RefillGuard guard(grid);
    grid.reset();

    const bool has_records = rs.is_open() && !rs.eof();
    // Counts the rows left from the current record: 10 records at position 4 give 6 rows. A
    // negative difference becomes 0.
    const int n = has_records ? qMax(0, rs.record_count() - rs.position()) : 0;
    const int f = rs.is_open() ? rs.field_count() : 0;
    // Grid column of the first field: 0, 1 or 2 depending on the leading columns. Field i is found
    // at base + i throughout.
    const int base = (with_check_column ? 1 : 0) + (with_serial_column ? 1 : 0);
    const int columns = f + base;
    const bool totals = !total_columns.isEmpty();
    grid.set_rows(n + 1 + (totals ? 1 : 0));
    grid.set_columns(columns);
    if (f > 0)
        grid.set_default_column_width(grid.width() / f);

    // Every column but column 0 is read-only; set before the cells so each cell is made so.
    grid.set_read_only(0, 1, grid.rows() - 1, columns - 1);

    const int serial_column = with_check_column ? 1 : 0;
    if (with_check_column) {
        grid.set_text(0, 0, QStringLiteral("选择"));
        grid.set_column_kind(0, ui::Grid::CheckBoxColumn);
    }
    if (with_serial_column)
        grid.set_text(0, serial_column, QStringLiteral("序号"));

    // Kind and mask are settled once per field, so the row loop does no name or type lookups.
    // Names are compared in lower case, which lets a column be masked whatever case the query
    // returns it in.
    QVector<CellKind> kinds(f);
    QVector<bool> masked(f, false);
    QSet<QString> encrypted;
    for (const QString& e : encrypted_columns)
        encrypted.insert(e.toLower());
    for (int i = 0; i < f; ++i) {
        const QString name = rs.field_name(i);
        grid.set_text(0, base + i, name);
        kinds[i] = cell_kind_of(rs.field_type(i));
        masked[i] = encrypted.contains(name.toLower());
        // A masked logical column is not made a tick-box column, because its cells receive the
        // mask as text.
        if (kinds[i] == CellKind::Logical && !masked[i])
            grid.set_column_kind(base + i, ui::Grid::CheckBoxColumn);
    }

    std::optional<ui::EventPacer> pacer;
    if (options.serve_events) pacer.emplace();
    // Both limits are needed: n keeps the rows inside the grid as sized above, and eof stops the
    // reads if the records end sooner.
    for (int j = 1; j <= n && !rs.eof(); ++j) {
        if (pacer) pacer->step();
        if (with_serial_column)
            set_grid_serial(grid, j, serial_column, j);
        for (int i = 0; i < f; ++i) {
            const int c = base + i;
            // The continue keeps a masked field away from the ordinary writers, so its stored
            // value does not reach the grid. Missing and empty values stay blank, which shows that
            // nothing is stored.
            if (masked[i]) {
                if (!rs.is_null(i) && !rs.text(i).isEmpty())
                    grid.set_text(j, c, kMask);
                continue;
            }
            // Most cells go straight from their stored form; the rest take the typed reads.
            CellView stored;
            if (kinds[i] == CellKind::Empty || (rs.view(i, stored) && write_stored_cell(grid, j, c, kinds[i], stored, options.nulls_empty)))
                continue;
            // Repeats the NULL test for fields whose view was not available; without it, the typed
            // reads below would write a zero where a blank was asked for.
            if (options.nulls_empty && rs.is_null(i))
                continue;
            QDate day;
            QTime time;
            if (kinds[i] == CellKind::Date && rs.get_date_parts(i, day, time))
                grid.set_text(j, c, grid_date_text(day, time));
            else
                write_cell(grid, j, c, kinds[i], rs.value(i));
        }
        rs.move_next();
    }

    if (totals && n > 0)
        fill_grid_totals_row(grid, total_columns, with_check_column);

    grid.set_colour_scheme(1, 0xFFFFFF, 0xC0C0C0);
    if (with_check_column) {
        grid.set_column_width(0, 30);
        grid.set_column_width(1, 50);
    } else {
        grid.set_column_width(0, 50);
    }
}

// Example: a grid 800 wide with the headers 序号, 姓名 and two unlisted ones has fixed widths 30 + 80
// = 110. The other two columns share 800 - 110 - 20 and get 335 each.
void size_grid_columns(ui::Grid& grid) {
    struct Rule { const char* text; bool contains; int width; };
    static const Rule rules[] = {
        {"选择", false, 30}, {"序号", false, 30}, {"编号", false, 75}, {"性别", false, 30},
        {"民族", false, 40}, {"年龄", false, 30}, {"姓名", false, 80}, {"学历", false, 60},
        {"当前身份", false, 70}, {"职称", true, 80}, {"职务", true, 80}, {"出生日期", false, 100},
    };
    const int columns = grid.columns();
    int fixed_sum = 0, fixed_count = 0;
    QVector<bool> fixed(columns, false);
    for (int c = 0; c < columns; ++c) {
        const QString h = grid.cell_text(0, c);
        for (const Rule& r : rules) {
            const QString t = QString::fromUtf8(r.text);
            if (r.contains ? h.contains(t) : h == t) {
                grid.set_column_width(c, r.width);
                fixed_sum += r.width;
                ++fixed_count;
                fixed[c] = true;
            }
        }
    }
    const int flexible = int(std::count(fixed.begin(), fixed.end(), false));
    // Also covers a grid without columns, and keeps the fallback divisor below from being 0.
    if (flexible == 0)
        return;
    // A header counted twice (职称 and 职务) can make columns − fixed 0 or less while flexible
    // columns remain: share among those columns then.
    int divisor = columns - fixed_count;
    if (divisor <= 0)
        divisor = flexible;
    // Fixed widths wider than the grid would give a negative share, which would hide columns.
    int share = (grid.width() - fixed_sum - 20) / divisor;
    if (share < 0)
        share = 20;
    for (int c = 0; c < columns; ++c)
        if (!fixed[c])
            grid.set_column_width(c, share);
}

double currency_text_to_number(const QString& text) {
    QString t = text.trimmed();
    bool negative = false;
    // Takes off the minus and the currency sign together and restores the minus at the end:
    // "-￥1,234.50" is read as 1234.5 and returned as -1234.5. A plain "-3" matches neither branch
    // and keeps its minus for parse_real.
    if (t.startsWith(QLatin1Char('-') + kCurrencySign)) {
        negative = true;
        t = t.mid(2);
    } else if (t.startsWith(kCurrencySign) || t.startsWith(QChar(0x00A5))) {
        t = t.mid(1);
    }
    t.remove(QLatin1Char(','));
    const double v = md::text::parse_real(t);
    return negative ? -v : v;
}

int ado_type_to_report_field_type(int ado_type) { return report::field_kind_for_ado_type(ado_type); }

}  // namespace md
