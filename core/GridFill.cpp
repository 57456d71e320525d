#include "core/GridFill.h"
#include "platform/report/ReportTemplate.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/Background.h"
#include "platform/ui/Grid.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace md {

namespace {

const QString kCurrencySign = QStringLiteral("\uFFE5");

bool is_currency_text(const QString& t) {
    return t.startsWith(kCurrencySign) || t.startsWith(QLatin1Char('-') + kCurrencySign);
}

// How a field's cells are written.
enum class CellKind { Empty, Text, Integer, Real, Currency, Date, Logical };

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

void write_cell(ui::Grid& grid, int row, int column, CellKind kind, const QVariant& v) {
    switch (kind) {
    case CellKind::Text: grid.set_text(row, column, v.toString()); break;
    case CellKind::Integer: grid.set_number(row, column, double(v.toLongLong())); break;
    case CellKind::Real: grid.set_number(row, column, v.toDouble()); break;
    case CellKind::Currency: grid.set_text(row, column, md::text::currency_text(v.toDouble())); break;
    case CellKind::Date: grid.set_text(row, column, grid_date_text(v.toDateTime())); break;
    case CellKind::Logical: grid.set_check(row, column, v.toBool()); break;
    case CellKind::Empty: break;
    }
}

// A cell text as an exact decimal: digits scaled by 10^scale. "￥1,234.50" and "-3" read; false
// for texts that are not plain decimals (an exponent, too many digits).
bool exact_decimal(const QString& text, qint64& digits, int& scale) {
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) { negative = true; t.remove(0, 1); }
    if (t.startsWith(kCurrencySign)) t.remove(0, 1);
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) { digits = 0; scale = 0; return true; }
    const int point = int(t.indexOf(QLatin1Char('.')));
    scale = point < 0 ? 0 : int(t.size()) - point - 1;
    if (point >= 0) t.remove(point, 1);
    if (t.isEmpty() || t.size() > 17 || scale > 6) return false;
    digits = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9') return false;
        digits = digits * 10 + (c.unicode() - u'0');
    }
    if (negative) digits = -digits;
    return true;
}

}  // namespace

QString grid_date_text(const QDateTime& value) {
    return value.isValid() ? grid_date_text(value.date(), value.time()) : QString();
}

QString grid_date_text(const QDate& day, const QTime& t) {
    if (!day.isValid() || day.year() <= 1899)
        return {};
    QString s = md::text::date_text_cn(day);
    if (t.isValid() && t != QTime(0, 0))
        s += QLatin1Char(' ') + t.toString(QStringLiteral("H:mm:ss"));
    return s;
}

void set_grid_cell(ui::Grid& grid, int row, int column, int ado_type, const QVariant& value) {
    write_cell(grid, row, column, cell_kind_of(ado_type), value);
}

void fill_grid_totals_row(ui::Grid& grid, const QStringList& total_columns, bool with_check_column) {
    const int total_row = grid.rows() - 1;
    const int n = total_row - 1;   // data rows 1 .. n
    if (n < 1)
        return;
    grid.set_text(total_row, with_check_column ? 1 : 0, QStringLiteral("合计"));
    for (const QString& name : total_columns) {
        for (int c = 0; c < grid.columns(); ++c) {
            if (grid.cell_text(0, c) != name)
                continue;
            // Amounts are added as exact decimals, so 0.1 + 0.2 is 0.3; only texts that are no
            // plain decimal fall back to binary floating point.
            static constexpr qint64 kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
            qint64 exact = 0;
            int exact_scale = 0;
            bool is_exact = true;
            double sum = 0;
            for (int r = 1; r <= n; ++r) {
                const QString t = grid.cell_text(r, c);
                sum += is_currency_text(t) ? currency_text_to_number(t) : md::text::parse_real(t);
                qint64 d = 0;
                int sc = 0;
                if (!is_exact || !exact_decimal(t, d, sc)) { is_exact = false; continue; }
                if (sc > exact_scale) { exact *= kPow10[sc - exact_scale]; exact_scale = sc; }
                exact += d * kPow10[exact_scale - sc];
            }
            const bool currency = is_currency_text(grid.cell_text(n, c));
            if (is_exact) {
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

void fill_grid_from_recordset(ui::Grid& grid, const QStringList& total_columns, Recordset& rs,
                              bool with_check_column, const QStringList& encrypted_columns,
                              bool with_serial_column) {
    fill_grid_from_recordset(grid, total_columns, rs, GridFillOptions{with_check_column, with_serial_column, encrypted_columns});
}

void fill_grid_from_recordset(ui::Grid& grid, const QStringList& total_columns, Recordset& rs, const GridFillOptions& options) {
    const bool with_check_column = options.with_check_column;
    const bool with_serial_column = options.with_serial_column;
    const QStringList& encrypted_columns = options.encrypted_columns;
    ui::Grid::RefillGuard guard(grid);
    grid.reset();

    const bool has_records = rs.is_open() && !rs.eof();
    const int n = has_records ? qMax(0, rs.record_count() - rs.position()) : 0;
    const int f = rs.is_open() ? rs.field_count() : 0;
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
        if (kinds[i] == CellKind::Logical && !masked[i])
            grid.set_column_kind(base + i, ui::Grid::CheckBoxColumn);
    }

    std::optional<ui::EventPacer> pacer;
    if (options.serve_events) pacer.emplace();
    for (int j = 1; j <= n && !rs.eof(); ++j) {
        if (pacer) pacer->step();
        if (with_serial_column)
            grid.set_text(j, serial_column, QString::number(j));
        for (int i = 0; i < f; ++i) {
            const int c = base + i;
            if (masked[i]) {
                if (!rs.is_null(i) && !rs.text(i).isEmpty())
                    grid.set_text(j, c, kMask);
                continue;
            }
            if (kinds[i] == CellKind::Empty || (options.nulls_empty && rs.is_null(i)))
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
