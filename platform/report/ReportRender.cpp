/*
 * Turns a template and a table of rows into painted pages on a paged device. Renderer::render
 * first resolves kinds, formats, columns and cell texts, then measures the rows, then places bands
 * and rows on pages in millimetres, and paints only once all pages are known, so a page can print
 * the total page count. These steps share the state in Impl and must run in that order, since each
 * reads what the one before it stored. Layout works in millimetres from the page's paint area;
 * text is measured in device pixels and converted with sx and sy.
 */
#include "platform/report/ReportRender.h"

#include "platform/text/Text.h"
#include "platform/ui/PictureBox.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <memory>

namespace md::report {

// Names match without regard to case and the first match wins, so of two fields with the same name
// only the earlier can be reached. Returns -1 when there is none.
int Data::index(const QString& n) const {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Candidates are tried in the order given; the result is a position in names, not in the candidate
// list.
int Data::index(const QStringList& candidates) const {
    for (const QString& n : candidates)
        if (int i = index(n); i >= 0) return i;
    return -1;
}

// ---- values ---------------------------------------------------------------------------------

int kind_of_value(const QVariant& v) {
    // Anything not listed counts as text, an invalid value included, so callers test for null
    // before they trust the kind.
    switch (v.typeId()) {
    case QMetaType::Bool: return KindBoolean;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return KindInteger;
    case QMetaType::Double: case QMetaType::Float: return KindFloat;
    case QMetaType::QDate: case QMetaType::QDateTime: return KindDateTime;
    case QMetaType::QByteArray: return KindBinary;
    default: return KindText;
    }
}

namespace {

// Numbers and booleans convert directly; a text counts only when the whole trimmed text is a
// number, so " 12.5 " gives 12.5 and "12 kg" is refused. Dates and binary values are refused too.
// On false, out is not to be used.
bool to_number(const QVariant& v, double& out) {
    const int k = kind_of_value(v);
    if (k == KindInteger || k == KindFloat || k == KindBoolean) {
        out = v.toDouble();
        return true;
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

// Number formats: an optional literal prefix and suffix around a body of # 0 , . ("#,##0.00",
// "￥#,##0.00", "0.0%"). An empty result means `f` is no number format.
QString number_with_format(double v, const QString& f) {
    // The body runs from the first to the last of the characters # 0 , . in the format. In
    // "￥#,##0.00" that is positions 1 to 8, leaving "￥" as prefix and an empty suffix.
    int first = -1, last = -1;
    for (int i = 0; i < f.size(); ++i)
        if (QStringLiteral("#0,.").contains(f[i])) {
            if (first < 0) first = i;
            last = i;
        }
    // A body of commas or points alone is punctuation, not a number format; the empty result sends
    // format_value on to the default for the kind.
    if (first < 0 || !(f.mid(first, last - first + 1).contains(QLatin1Char('0')) ||
                       f.mid(first, last - first + 1).contains(QLatin1Char('#'))))
        return QString();
    const QString prefix = f.left(first), suffix = f.mid(last + 1), body = f.mid(first, last - first + 1);
    // Scaled before rounding, so 0.125 with "0.0%" prints 12.5%.
    if (suffix.contains(QLatin1Char('%'))) v *= 100;
    const int dot = body.indexOf(QLatin1Char('.'));
    const QString ip = dot < 0 ? body : body.left(dot), fp = dot < 0 ? QString() : body.mid(dot + 1);
    // After the point, each 0 is a decimal that must show and each # one that may: with "0.0#",
    // 2.5 prints as 2.5 and 2.25 as 2.25.
    const int min_dec = int(fp.count(QLatin1Char('0'))), max_dec = min_dec + int(fp.count(QLatin1Char('#')));
    const int min_int = int(ip.count(QLatin1Char('0')));
    const bool grouping = ip.contains(QLatin1Char(','));
    // Rounding works on the absolute value and the sign is put back at the end, so both signs
    // round alike.
    const double r = md::text::round_places(std::fabs(v), max_dec);
    QString s = QString::number(r, 'f', max_dec);
    QString ints = s, decs;
    if (const int p = s.indexOf(QLatin1Char('.')); p >= 0) {
        ints = s.left(p);
        decs = s.mid(p + 1);
    }
    while (decs.size() > min_dec && decs.endsWith(QLatin1Char('0'))) decs.chop(1);
    // Without a 0 before the point, a lone leading zero is dropped if decimals follow: 0.5 with
    // "#.0" prints .5. A plain zero with "#.##" has no decimals left and keeps its 0.
    if (ints == QLatin1String("0") && min_int == 0 && !decs.isEmpty()) ints.clear();
    while (ints.size() < min_int) ints.prepend(QLatin1Char('0'));
    // Separators go in from the right, after the zero padding, so padded zeros are grouped as
    // well: 12 with "0,000" becomes 0012 and then 0,012.
    if (grouping)
        for (int i = int(ints.size()) - 3; i > 0; i -= 3) ints.insert(i, QLatin1Char(','));
    // The test on the rounded value keeps -0.004 with "0.00" from printing as -0.00. The minus
    // sign stands before the prefix, as in -￥5.00.
    const bool negative = v < 0 && (r != 0);
    return (negative ? QStringLiteral("-") : QString()) + prefix + ints +
           (decs.isEmpty() ? QString() : QStringLiteral(".") + decs) + suffix;
}

// Among texts, just 1, -1, true and 是 count as true, ignoring case and outer spaces; other text is
// false. Values that are not text follow QVariant's own conversion.
bool truthy(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("1") || s == QLatin1String("true") || s == QStringLiteral("是") ||
               s == QLatin1String("-1");
    }
    return v.toBool();
}

}  // namespace

// The one place where a value becomes printed text, for grid cells, totals, boxes and placeholders
// alike. Null gives an empty text in any kind, so a missing number prints blank and not 0.
QString format_value(const QVariant& v, int kind, const QString& format) {
    if (!v.isValid() || v.isNull()) return QString();
    if (kind == KindUnknown) kind = kind_of_value(v);
    // A real date in a field declared as text is still printed by the date rules rather than in
    // QVariant's own date text.
    if (kind == KindText && (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime))
        kind = KindDateTime;
    switch (kind) {
    case KindInteger: case KindFloat: case KindCurrency: {
        double d = 0;
        // A value that cannot be read as a number prints as its own text, so a note in a numeric
        // field stays visible instead of turning into 0.
        if (!to_number(v, d)) return v.toString();
        // A format without a number body yields an empty text here, and the value falls through to
        // the default of its kind.
        if (!format.isEmpty())
            if (const QString s = number_with_format(d, format); !s.isEmpty()) return s;
        if (kind == KindInteger) return QString::number(qint64(std::llround(d)));
        if (kind == KindCurrency) return md::text::currency_text(d);
        return md::text::number_text(d);
    }
    case KindBoolean: {
        const bool b = truthy(v);
        // A boolean format is two texts around one bar, true first: "Yes|No" prints Yes for true.
        // With no bar, or more than one, the format is ignored and 是 or 否 is printed.
        const QStringList two = format.split(QLatin1Char('|'));
        if (two.size() == 2) return b ? two[0] : two[1];
        return b ? QStringLiteral("是") : QStringLiteral("否");
    }
    case KindDateTime: {
        QDateTime dt;
        if (v.typeId() == QMetaType::QDateTime) dt = v.toDateTime();
        else if (v.typeId() == QMetaType::QDate) dt = v.toDate().startOfDay();
        else {
            const QString s = v.toString().trimmed();
            if (s.isEmpty()) return QString();
            // Text starting with 100 or 1899 is let through the test below even when it gives no
            // usable date, so it ends in the blank result further down and not as raw text.
            dt = md::text::parse_date(s);
            // A text that is no date at all stays as it is rather than vanishing.
            if ((!dt.isValid() || md::text::is_empty_date(dt)) && !s.startsWith(QLatin1String("100")) &&
                !s.startsWith(QLatin1String("1899")))
                return s;
        }
        // The empty date and the database's zero date print empty.
        if (!dt.isValid() || md::text::is_empty_date(dt) || dt.date().year() <= 1899) return QString();
        // The format is a Qt date pattern; the default prints 5 March 2024 as 2024年3月5日.
        return dt.toString(format.isEmpty() ? QStringLiteral("yyyy年M月d日") : format);
    }
    // Binary data has no text form; paint_row and the picture boxes decode and draw it from the
    // raw value.
    case KindBinary: return QString();
    default: return v.toString();
    }
}

// ---- layout and painting ----------------------------------------------------------------------

namespace {

// row_height adds this margin and paint_row takes it off again; both must use the same value, or
// text measured to fit would be cut when drawn.
constexpr double kCellVPad = 0.6;   // mm above and below a cell's text

// A visible grid column with everything inherited already resolved. c points into the template's
// own column list, so that list must not change while the renderer uses it. field is -1 when the
// column has no data field behind it.
struct Col {
    const Column* c = nullptr;
    int field = -1;
    int kind = KindText;
    QString format;
    QFont font, title_font;
    double x = 0, w = 0;   // mm
    // Filled by measure_rows, not by prepare.
    double line_px = 0;    // one text line, device pixels
};

// One piece put on a page, with y counted from the top of the paint area. Row sets row alone; a
// free detail line and a group's bands set the half-open range row to row_end; other pieces leave
// both at -1.
struct Placed {
    enum Type { BandT, Title, Row, Totals, Free } type = BandT;
    const Band* band = nullptr;
    double y = 0, h = 0;   // mm
    int row = -1, row_end = -1;
};

// What placeholders and fields refer to while one piece is painted. A row of -1 means no current
// record, and fields then print empty.
struct Ctx {
    int row = -1;
    int page = 1, pages = 1;
    int from = 0, to = -1;   // the rows that totals cover; to < 0: every row
};

}  // namespace

// Template and data are held by reference, so both must outlive the renderer and stay unchanged
// during a render.
struct Renderer::Impl {
    const Template& t;
    const Data& data;
    QList<int> kinds;        // effective kind of each data field
    QStringList formats;     // effective format of each data field
    QList<Col> cols;
    bool has_totals = false;
    QStringList totals;
    // Ready-formatted texts as cells[row][column], rows in the order of data.rows and columns in
    // the order of cols; row_h runs parallel to it.
    QList<QStringList> cells;
    QList<double> row_h;
    QList<QList<Placed>> pages;

    QPaintDevice* dev = nullptr;
    // Kept apart for the two directions because a device may have different horizontal and
    // vertical resolutions.
    double sx = 1, sy = 1;           // device pixels per mm
    double page_w = 0, page_h = 0;   // mm

    Impl(const Template& tt, const Data& dd) : t(tt), data(dd) {}

    // A free detail band takes the place of the columns: with one present, no title, rows or
    // totals of the grid are laid out.
    bool grid_mode() const { return t.grid.present && !t.grid.free_detail.present; }

    // A font setting missing in the item is taken from its band, and then from the template.
    QFont item_font(const Item& it, const Band& b) const { return it.font.inherit(b.font).inherit(t.font).font(); }

    // Needs page_w, so render sets the page size first. Kinds and formats of the fields come
    // before the columns, which read both.
    void prepare() {
        // Indexed below by position in data.names, so data.kinds must hold an entry for each name,
        // KindUnknown where the type is not known.
        kinds = data.kinds;
        for (int i = 0; i < data.names.size(); ++i) {
            // A field the database gives no type for takes the kind of its first value.
            for (int r = 0; kinds[i] == KindUnknown && r < data.rows.size(); ++r)
                if (const QVariant& v = data.rows[r].value(i); v.isValid() && !v.isNull()) kinds[i] = kind_of_value(v);
            QString fmt;
            // Field definitions override the kind found in the data, unless their own kind is
            // unknown. There is no early exit: if a name is defined twice, the later definition
            // gives the format.
            for (const FieldDef& f : t.grid.fields)
                if (f.name.compare(data.names[i], Qt::CaseInsensitive) == 0) {
                    if (f.kind != KindUnknown) kinds[i] = f.kind;
                    fmt = f.format;
                }
            formats << fmt;
        }
        if (!grid_mode()) return;
        const FontSpec content = t.grid.font.inherit(t.font);
        const FontSpec title = t.grid.title_font.inherit(t.grid.font).inherit(t.font);
        for (const Column& c : t.grid.columns) {
            // Hidden columns are left out of cols altogether, so they take no width and their
            // totals are neither computed nor shown.
            if (!c.visible) continue;
            Col col;
            col.c = &c;
            col.field = c.row_number ? -1 : data.index(c.field);
            col.kind = col.field >= 0 ? kinds[col.field] : (c.row_number ? KindInteger : KindText);
            // A field declared at run time but absent from the query keeps its declared kind.
            if (col.field < 0)
                for (const FieldDef& f : t.grid.fields)
                    if (c.field.contains(f.name, Qt::CaseInsensitive) && f.kind != KindUnknown) col.kind = f.kind;
            // The column's own format beats the one set on its field.
            col.format = !c.format.isEmpty() ? c.format : (col.field >= 0 ? formats[col.field] : QString());
            col.font = c.font.inherit(content).font();
            col.title_font = c.title_font.inherit(title).font();
            col.w = c.width_cm * 10;
            cols << col;
            if (!c.total.isEmpty()) has_totals = true;
        }
        double total = 0;
        for (const Col& c : cols) total += c.w;
        const double avail = page_w - t.grid.left;
        // Columns are only ever shrunk, all by one factor: 200 mm of columns with 160 mm available
        // get 0.8, so a 50 mm column becomes 40 mm. Narrower grids keep their widths.
        const double scale = (t.grid.fit_width && total > avail && total > 0) ? avail / total : 1.0;
        // Centring replaces the left margin: 150 mm of columns on a 190 mm page start at 20 mm.
        // The lower bound of 0 keeps a grid wider than the page from starting off its left edge.
        double x = t.grid.center ? std::max(0.0, (page_w - total * scale) / 2) : t.grid.left;
        for (Col& c : cols) {
            c.w *= scale;
            c.x = x;
            x += c.w;
        }
        cells.reserve(data.rows.size());
        // Cells are formatted once here and reused for both measuring and painting, so a row's
        // height is worked out from exactly the text that is drawn.
        for (int r = 0; r < data.rows.size(); ++r) {
            QStringList line;
            line.reserve(cols.size());
            for (const Col& c : cols) {
                // Row numbers follow the position in the data and run on across pages and groups.
                if (c.c->row_number) line << QString::number(r + 1);
                else if (c.field < 0 || c.kind == KindBinary) line << QString();
                else line << clean(format_value(data.rows[r].value(c.field), c.kind, c.format));
            }
            cells << line;
        }
        if (has_totals) {
            bool title_given = false;
            for (const Col& c : cols) {
                if (c.c->total.isEmpty()) {
                    // The totals title goes into the first column that has no total of its own;
                    // later ones stay empty, and if every visible column has a total the title is
                    // not shown.
                    totals << (title_given ? QString() : t.grid.total_title);
                    title_given = true;
                    continue;
                }
                // This row covers all the data even in a grouped grid; totals for one group come
                // from aggregate boxes in the group's bands.
                const QVariant v = aggregate(c.c->total, c.field, 0, int(data.rows.size()));
                // Sums and averages print as currency or float, so the average of whole numbers
                // keeps its decimals. A count drops the column's format, which with "0.00" would
                // show 3 rows as 3.00.
                totals << format_value(v, c.c->total == QLatin1String("count") ? KindInteger
                                                                                  : (c.kind == KindCurrency ? KindCurrency : KindFloat),
                                       c.c->total == QLatin1String("count") ? QString() : c.format);
            }
        }
    }

    // Pairs of carriage return and line feed are replaced first; the other way round each pair
    // would become two line breaks.
    static QString clean(QString s) {
        if (s.contains(QLatin1Char('\r'))) {
            s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        }
        return s;
    }

    // Covers rows from up to but not including to. Count takes every row of the range, whatever
    // its value; a value that is no number adds nothing to the sum. Any name other than count and
    // avg gives the sum.
    QVariant aggregate(const QString& how, int field, int from, int to) const {
        if (how == QLatin1String("count")) return qint64(to - from);
        double sum = 0;
        if (field >= 0)
            for (int r = from; r < to; ++r) {
                double d = 0;
                if (to_number(data.rows[r].value(field), d)) sum += d;
            }
        // An average over no rows is null and prints blank, which also avoids dividing by zero.
        if (how == QLatin1String("avg")) return to == from ? QVariant() : QVariant(sum / (to - from));
        return sum;
    }

    // ---- text measuring and drawing (device pixels) ----

    std::unique_ptr<QTextLayout> layout_lines(const QString& text, const QFont& f, double width, bool wrap,
                                              Qt::Alignment align, double& height) const {
        QString s = text;
        // QTextLayout lays out a single paragraph and breaks at the line separator character, not
        // at a newline.
        s.replace(QLatin1Char('\n'), QChar::LineSeparator);
        auto lay = std::make_unique<QTextLayout>(s, f, dev);
        QTextOption opt;
        // Wrapping prefers word boundaries but may break inside a word, so a long number or code
        // still fits a narrow cell.
        opt.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        lay->setTextOption(opt);
        lay->setCacheEnabled(true);
        const double leading = QFontMetricsF(f, dev).leading();
        double y = 0;
        lay->beginLayout();
        for (QTextLine line = lay->createLine(); line.isValid(); line = lay->createLine()) {
            line.setLineWidth(width);
            double x = 0;
            const double free = width - line.naturalTextWidth();
            if (align & Qt::AlignHCenter) x = free / 2;
            else if (align & Qt::AlignRight) x = free;
            // Leading goes between lines only, so the height of a single line includes none.
            if (y > 0) y += std::max(0.0, leading);
            // A line wider than the cell has negative free space; starting it at 0 keeps its
            // beginning visible under any alignment.
            line.setPosition(QPointF(std::max(0.0, x), y));
            y += line.height();
        }
        lay->endLayout();
        height = y;
        return lay;
    }

    // Spares the common short text a full QTextLayout. Measuring and drawing share this test and
    // have to, since the two paths can give different heights for the same text.
    bool needs_lines(const QString& text, const QFontMetricsF& fm, double width, bool wrap) const {
        return text.contains(QLatin1Char('\n')) || (wrap && fm.horizontalAdvance(text) > width);
    }

    // Returns device pixels, 0 for an empty text. Alignment moves lines sideways only, so any
    // value serves here.
    double text_height(const QString& text, const QFont& f, double width, bool wrap) const {
        if (text.isEmpty()) return 0;
        const QFontMetricsF fm(f, dev);
        if (!needs_lines(text, fm, width, wrap)) return fm.height();
        double h = 0;
        layout_lines(text, f, width, wrap, Qt::AlignLeft, h);
        return h;
    }

    void draw_text(QPainter& p, const QRectF& r, const QString& text, const QFont& f, Qt::Alignment a,
                   bool wrap) const {
        if (text.isEmpty() || r.width() <= 0) return;
        if (p.font() != f) p.setFont(f);
        const QFontMetricsF fm(f, dev);
        if (!needs_lines(text, fm, r.width(), wrap)) {
            p.drawText(r, int(a) | Qt::TextSingleLine, text);
            return;
        }
        double h = 0;
        auto lay = layout_lines(text, f, r.width(), wrap, a, h);
        double y = r.top();
        if (a & Qt::AlignVCenter) y += (r.height() - h) / 2;
        else if (a & Qt::AlignBottom) y += r.height() - h;
        // Half a pixel is allowed for rounding. Text that is really too tall is clipped and starts
        // at the top whatever its alignment, so the first lines are the ones that stay readable.
        const bool clip = h > r.height() + 0.5;
        if (clip) {
            p.save();
            p.setClipRect(r, Qt::IntersectClip);
            y = r.top();
        }
        lay->draw(&p, QPointF(r.left(), std::max(y, r.top())));
        if (clip) p.restore();
    }

    QRectF px(double x, double y, double w, double h) const { return QRectF(x * sx, y * sy, w * sx, h * sy); }

    // ---- layout ----

    void measure_rows() {
        // Needs cols and cells from prepare, and the device, whose resolution decides the font
        // metrics.
        const double pad = t.grid.padding;
        for (Col& c : cols) c.line_px = QFontMetricsF(c.font, dev).height();
        row_h.reserve(cells.size());
        for (const QStringList& line : cells) row_h << row_height(line, pad);
    }

    double row_height(const QStringList& line, double pad) const {
        // The template's row height is a minimum; the tallest cell can only raise it.
        double h = t.grid.row_height;
        for (int i = 0; i < cols.size(); ++i) {
            const QString& s = line[i];
            if (s.isEmpty()) continue;
            const Col& c = cols[i];
            // The same inner width that paint_row draws into, in pixels; if the two differed, text
            // would wrap differently than measured.
            const double w = (c.w - 2 * pad) * sx;
            const QFontMetricsF fm(c.font, dev);
            const double th = needs_lines(s, fm, w, c.c->wrap) ? text_height(s, c.font, w, c.c->wrap) : c.line_px;
            // Back to millimetres: at 254 dpi sy is 10, so a text 40 pixels high needs 40 / 10 +
            // 1.2 = 5.2 mm.
            h = std::max(h, th / sy + 2 * kCellVPad);
        }
        return h;
    }

    double title_height() const {
        // A template title height of 0 switches the title row off; otherwise it is a minimum that
        // long column titles raise.
        if (!grid_mode() || cols.isEmpty() || t.grid.title_height <= 0) return 0;
        double h = t.grid.title_height;
        for (const Col& c : cols)
            h = std::max(h, text_height(c.c->title, c.title_font, (c.w - 2 * t.grid.padding) * sx, c.c->wrap) / sy +
                                2 * kCellVPad);
        return h;
    }

    // Puts each piece at a running y on the current page. Needs row_h and totals. A page is opened
    // before anything else, so a report without rows still has one.
    void lay_out() {
        pages.clear();
        // The page footer is not placed as a piece; its height is only kept free here, and
        // paint_page draws it at the foot of every page.
        const double footer = t.page_footer.present ? t.page_footer.height : 0;
        const double bottom = page_h - footer;
        double y = 0, page_top = 0;
        auto new_page = [&]() {
            pages.append(QList<Placed>());
            y = 0;
            if (t.page_header.present) {
                pages.last().append(Placed{Placed::BandT, &t.page_header, 0, t.page_header.height});
                y = t.page_header.height;
            }
            // Remembers where the free space starts under the page header, which is how later code
            // tells a fresh page from a used one.
            page_top = y;
        };
        // Overwrites the y of the piece it is given, which is why callers pass 0.
        auto place = [&](Placed pl) {
            pl.y = y;
            pages.last().append(pl);
            y += pl.h;
        };
        new_page();
        if (t.report_header.present) place(Placed{Placed::BandT, &t.report_header, 0, t.report_header.height});

        if (t.grid.present) {
            const double th = title_height();
            const double header_h = (t.column_header.present ? t.column_header.height : 0) + th;
            // Set at the start and after each page break within the detail, so column header and
            // title row are repeated on every page that carries detail.
            bool need_header = true;
            auto place_header = [&]() {
                if (t.column_header.present) place(Placed{Placed::BandT, &t.column_header, 0, t.column_header.height});
                if (th > 0) place(Placed{Placed::Title, nullptr, 0, th});
                need_header = false;
            };
            // A row goes whole onto the page that can hold it with the header it needs; a row
            // taller than a fresh page is clipped there rather than split.
            auto fit = [&](double h) {
                // With bottom at 257, a row of 8 mm at y 250 would end at 258 and moves on. The
                // second condition stops a piece taller than the page from opening pages without
                // end. The small tolerance absorbs rounding in the added heights.
                if (y + h + (need_header ? header_h : 0) > bottom + 1e-6 && y > page_top + 1e-6) {
                    new_page();
                    need_header = true;
                }
                if (need_header) place_header();
            };
            // Groups: runs of rows with one value of the group field.
            const int n = int(data.rows.size());
            // No group field, or one the data lacks, gives -1: all rows then form one group and
            // the group bands are not printed.
            const int key = t.grid.group_field.isEmpty() ? -1 : data.index(t.grid.group_field);
            QList<QPair<int, int>> groups;
            if (key < 0) groups.append({0, n});
            // Only neighbouring rows are compared, as text: A, A, B gives the ranges 0 to 2 and 2
            // to 3, while A, B, A gives three groups. The query therefore has to sort by the group
            // field. Without rows no group is made.
            for (int s = 0, r = 1; key >= 0 && r <= n; ++r)
                if (r == n || data.rows[r].value(key).toString() != data.rows[s].value(key).toString()) {
                    groups.append({s, r});
                    s = r;
                }
            const Band& b = t.grid.free_detail;
            for (const auto& [from, to] : groups) {
                if (key >= 0 && t.grid.group_header.present) {
                    // The group's header stays with its first row.
                    const double first = from < to ? (grid_mode() ? row_h[from] : b.height) : 0;
                    // Asks for room for header and first row together but places just the header;
                    // the row's own fit call then finds the space still there.
                    fit(t.grid.group_header.height + first);
                    place(Placed{Placed::BandT, &t.grid.group_header, 0, t.grid.group_header.height, from, to});
                }
                if (grid_mode())
                    for (int r = from; r < to; ++r) {
                        fit(row_h[r]);
                        place(Placed{Placed::Row, nullptr, 0, row_h[r], r});
                    }
                else
                    for (int r = from; r < to; r += b.columns_across) {
                        fit(b.height);
                        // One placed line holds up to columns_across records: 7 records at 3
                        // across make lines of 3, 3 and 1, and a new group starts a new line.
                        // columns_across must be at least 1, or r would not advance.
                        place(Placed{Placed::Free, &b, 0, b.height, r, std::min(to, r + b.columns_across)});
                    }
                if (key >= 0 && t.grid.group_footer.present) {
                    fit(t.grid.group_footer.height);
                    place(Placed{Placed::BandT, &t.grid.group_footer, 0, t.grid.group_footer.height, from, to});
                }
            }
            if (grid_mode()) {
                if (has_totals) {
                    // Measured like a data row, so a long total can wrap and raise the row.
                    const double h = row_height(totals, t.grid.padding);
                    fit(h);
                    place(Placed{Placed::Totals, nullptr, 0, h});
                }
            }
            // Still set only when no detail piece was placed; an empty result thus prints its
            // column header and titles.
            if (need_header) fit(0);
        }

        if (t.report_footer.present) {
            // A report footer that does not fit moves whole to a new page, which gets the page
            // header but no column header.
            if (y + t.report_footer.height > bottom + 1e-6 && y > page_top + 1e-6) new_page();
            place(Placed{Placed::BandT, &t.report_footer, 0, t.report_footer.height});
        }
    }

    // ---- painting ----

    QString field_text(const Item& it, const Ctx& ctx) const {
        const int f = data.index(it.field);
        const int row = ctx.row;
        // Handled before the row check, because an aggregate needs no current record. A negative
        // ctx.to stands for all rows.
        if (!it.aggregate.isEmpty()) {
            const QVariant v = aggregate(it.aggregate, f, ctx.from, ctx.to < 0 ? int(data.rows.size()) : ctx.to);
            const int k = it.aggregate == QLatin1String("count") ? KindInteger
                                                                 : (f >= 0 && kinds[f] == KindCurrency ? KindCurrency : KindFloat);
            return format_value(v, k, it.format.isEmpty() && f >= 0 && k != KindInteger ? formats[f] : it.format);
        }
        if (f < 0 || row < 0 || row >= data.rows.size()) return QString();
        return clean(format_value(data.rows[row].value(f), kinds[f], it.format.isEmpty() ? formats[f] : it.format));
    }

    // The order of the lookups matters: a parameter hides a field of the same name, and a field
    // hides the built-in names. A field without a current record gives an empty text and does not
    // fall through to them.
    QString resolve(const QString& name, const Ctx& ctx) const {
        if (const int p = t.parameter_index(name); p >= 0)
            return format_value(t.parameters[p].value, KindUnknown, t.parameters[p].format);
        if (const int f = data.index(name); f >= 0) {
            const int row = ctx.row;
            if (row < 0 || row >= data.rows.size()) return QString();
            return clean(format_value(data.rows[row].value(f), kinds[f], formats[f]));
        }
        if (name == QStringLiteral("页码") || name == QLatin1String("PageNumber")) return QString::number(ctx.page);
        if (name == QStringLiteral("总页数") || name == QLatin1String("PageCount")) return QString::number(ctx.pages);
        if ((name == QStringLiteral("序号") || name == QLatin1String("RowNumber")) && ctx.row >= 0)
            return QString::number(ctx.row + 1);
        return QString();
    }

    // Fills [#名#] placeholders: a parameter, else a field of the current record, else the page
    // number, page count or row number; anything else becomes empty.
    QString expand(const QString& text, const Ctx& ctx, bool html) const {
        if (!text.contains(QLatin1String("[#"))) return text;
        QString out;
        int i = 0;
        while (i < text.size()) {
            // On page 3, "第[#页码#]页" becomes 第3页. An opening mark with no closing one is copied as
            // it stands with the rest of the text, and filled-in values are not searched for
            // placeholders again.
            const int a = int(text.indexOf(QLatin1String("[#"), i));
            const int b = a < 0 ? -1 : int(text.indexOf(QLatin1String("#]"), a + 2));
            if (a < 0 || b < 0) {
                out += text.mid(i);
                break;
            }
            out += text.mid(i, a - i);
            QString v = resolve(text.mid(a + 2, b - a - 2), ctx);
            if (html) {
                // Escaped before the line breaks are added; the other way round the break tags
                // themselves would print as text.
                v = v.toHtmlEscaped();
                v.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
            }
            out += v;
            i = b + 2;
        }
        return out;
    }

    void draw_border(QPainter& p, const QRectF& r, const Border& b) const {
        if (!b.any()) return;
        p.setPen(QPen(Qt::black, b.width * sx));
        if (b.top) p.drawLine(r.topLeft(), r.topRight());
        if (b.bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
        if (b.left) p.drawLine(r.topLeft(), r.bottomLeft());
        if (b.right) p.drawLine(r.topRight(), r.bottomRight());
    }

    void draw_picture(QPainter& p, const QRectF& r, const QImage& img, bool keep_aspect) const {
        if (img.isNull() || r.isEmpty()) return;
        QRectF target = r;
        if (keep_aspect) {
            // A 400 by 300 picture in a 100 by 100 box is drawn 100 by 75, with 12.5 left free
            // above and below.
            const QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(r.left() + (r.width() - s.width()) / 2, r.top() + (r.height() - s.height()) / 2,
                            s.width(), s.height());
        }
        p.drawImage(target, img);
    }

    // Item positions are relative to the band's origin x0, y0 in millimetres. Lines, rectangles,
    // pictures and rich text are finished in the first switch; the other kinds only choose a text
    // there and share the drawing code at the end.
    void paint_item(QPainter& p, const Item& it, const Band& b, double x0, double y0, const Ctx& ctx) const {
        if (!it.visible) return;
        const QRectF r = px(x0 + it.rect.x(), y0 + it.rect.y(), it.rect.width(), it.rect.height());
        switch (it.kind) {
        case ItemKind::Line:
            p.setPen(QPen(it.color, it.line_width * sx));
            p.drawLine(QPointF((x0 + it.from.x()) * sx, (y0 + it.from.y()) * sy),
                       QPointF((x0 + it.to.x()) * sx, (y0 + it.to.y()) * sy));
            return;
        case ItemKind::Rect:
            // Width 0 has to become no pen at all, since Qt draws a pen of width 0 as a hairline.
            p.setPen(it.line_width > 0 ? QPen(it.color, it.line_width * sx) : QPen(Qt::NoPen));
            p.setBrush(it.background.isValid() ? QBrush(it.background) : QBrush(Qt::NoBrush));
            p.drawRect(r);
            // The brush stays set on the painter, so it is cleared for the items that follow.
            p.setBrush(Qt::NoBrush);
            return;
        case ItemKind::Picture: {
            if (it.background.isValid()) p.fillRect(r, it.background);
            // A picture held by the item wins over its field; the field is read only when there is
            // none and a current record exists.
            if (!it.picture.isNull()) draw_picture(p, r, it.picture, it.keep_aspect);
            else if (!it.field.isEmpty()) {
                const int f = data.index(it.field);
                if (f >= 0 && ctx.row >= 0 && ctx.row < data.rows.size())
                    draw_picture(p, r, ui::decode_picture(data.rows[ctx.row].value(f).toByteArray(), r.size().toSize()), it.keep_aspect);
            }
            draw_border(p, r, it.border);
            return;
        }
        case ItemKind::RichText: {
            if (it.background.isValid()) p.fillRect(r, it.background);
            QTextDocument doc;
            // Set before the content so that point sizes are measured at the device's resolution
            // and not the screen's.
            doc.documentLayout()->setPaintDevice(dev);
            doc.setDocumentMargin(0);
            doc.setDefaultFont(item_font(it, b));
            doc.setHtml(expand(it.html, ctx, true));
            doc.setTextWidth(r.width());
            p.save();
            p.translate(r.topLeft());
            const QRectF clip(0, 0, r.width(), r.height());
            p.setClipRect(clip, Qt::IntersectClip);
            QAbstractTextDocumentLayout::PaintContext pc;
            pc.clip = clip;
            // This is the default text colour; colours given in the HTML itself still apply.
            pc.palette.setColor(QPalette::Text, it.color);
            doc.documentLayout()->draw(&p, pc);
            p.restore();
            draw_border(p, r, it.border);
            return;
        }
        default: break;
        }
        QString text;
        switch (it.kind) {
        // Literal text skips placeholder filling, so a [# in it prints as it is.
        case ItemKind::Text: text = it.literal ? it.text : expand(it.text, ctx, false); break;
        case ItemKind::Field: text = field_text(it, ctx); break;
        case ItemKind::Parameter: {
            const int i = t.parameter_index(it.parameter);
            if (i >= 0)
                text = clean(format_value(t.parameters[i].value, KindUnknown,
                                          it.format.isEmpty() ? t.parameters[i].format : it.format));
            break;
        }
        case ItemKind::PageNumber: text = QString::number(ctx.page); break;
        case ItemKind::PageCount: text = QString::number(ctx.pages); break;
        case ItemKind::RowNumber: text = ctx.row >= 0 ? QString::number(ctx.row + 1) : QString(); break;
        default: break;
        }
        if (it.background.isValid()) p.fillRect(r, it.background);
        QFont f = item_font(it, b);
        // Half a millimetre at each side keeps the text off the border lines.
        const QRectF inner = r.adjusted(0.5 * sx, 0, -0.5 * sx, 0);
        // Works on a copy of the font, so the next record starts again from the full size. A font
        // without a point size reports -1 and is left alone.
        if (it.shrink && !text.isEmpty()) {
            // Smaller type until the text fits the box, down to 5 points.
            while (f.pointSizeF() > 5 && text_height(text, f, inner.width(), it.wrap) > inner.height())
                f.setPointSizeF(std::max(5.0, f.pointSizeF() - 0.5));
        }
        p.setPen(it.color);
        draw_text(p, inner, text, f, it.align, it.wrap);
        draw_border(p, r, it.border);
    }

    // Items are painted in template order, so a later one covers an earlier one.
    void paint_band(QPainter& p, const Band& b, double x0, double y0, const Ctx& ctx) const {
        for (const Item& it : b.items) paint_item(p, it, b, x0, y0, ctx);
    }

    // Serves title, data and totals rows. The title takes its texts from the columns and ignores
    // texts, which may then be empty; for the others texts needs an entry for each column. A row
    // of -1 marks a row without a record.
    void paint_row(QPainter& p, double y, double h, const QStringList& texts, int row, bool title) const {
        const double pad = t.grid.padding;
        if (title && t.grid.title_background.isValid())
            for (const Col& c : cols) p.fillRect(px(c.x, y, c.w, h), t.grid.title_background);
        p.setPen(Qt::black);
        for (int i = 0; i < cols.size(); ++i) {
            const Col& c = cols[i];
            const QRectF cell = px(c.x + pad, y + kCellVPad, c.w - 2 * pad, h - 2 * kCellVPad);
            // The row test keeps the totals row, which has no record, from being looked up in the
            // data.
            if (!title && row >= 0 && c.kind == KindBinary && c.field >= 0) {
                draw_picture(p, cell, ui::decode_picture(data.rows[row].value(c.field).toByteArray(), cell.size().toSize()), true);
                continue;
            }
            if (title) draw_text(p, cell, c.c->title, c.title_font, c.c->title_align, c.c->wrap);
            else draw_text(p, cell, texts[i], c.font, c.c->align, c.c->wrap);
        }
        // Lines come after the fills and texts, so the title background cannot cover them.
        if (t.grid.line_width > 0 && !cols.isEmpty()) {
            p.setPen(QPen(Qt::black, t.grid.line_width * sx));
            QVarLengthArray<QLineF, 32> lines;
            const double left = cols.first().x * sx, right = (cols.last().x + cols.last().w) * sx;
            lines.append(QLineF(left, y * sy, right, y * sy));
            lines.append(QLineF(left, (y + h) * sy, right, (y + h) * sy));
            // Draws the left edge of each column; the right edge of the last one is added
            // separately below.
            for (const Col& c : cols) lines.append(QLineF(c.x * sx, y * sy, c.x * sx, (y + h) * sy));
            lines.append(QLineF(right, y * sy, right, (y + h) * sy));
            p.drawLines(lines.data(), int(lines.size()));
        }
    }

    // Paints what lay_out placed, then the page footer. Works out the records shown on the page
    // first, since the page header is painted before the rows but shows the first of them.
    void paint_page(QPainter& p, int index) const {
        const QList<Placed>& page = pages[index];
        Ctx ctx;
        ctx.page = index + 1;
        ctx.pages = int(pages.size());
        int first_row = -1, last_row = -1;
        for (const Placed& pl : page)
            if (pl.row >= 0 && pl.type != Placed::BandT) {
                if (first_row < 0) first_row = pl.row;
                // Free detail lines carry an exclusive end, hence the minus 1; a plain row leaves
                // row_end at -1 and is its own last row.
                last_row = pl.row_end > 0 ? pl.row_end - 1 : pl.row;
            }
        const int all_last = int(data.rows.size()) - 1;
        const double bottom = page_h - (t.page_footer.present ? t.page_footer.height : 0);
        for (const Placed& pl : page) {
            // A piece taller than the page is cut at the top of the page footer, so the two do not
            // overprint.
            const bool clip = pl.y + pl.h > bottom + 1e-6;
            if (clip) {
                p.save();
                p.setClipRect(px(0, 0, page_w, bottom), Qt::IntersectClip);
            }
            switch (pl.type) {
            case Placed::BandT: {
                // Bands outside the detail show the first record (headers) or the last (footers);
                // a group's bands those of the group, and its totals cover the group.
                ctx.from = 0;
                ctx.to = -1;
                // Bands are told apart by address, so a placed piece must point at the template's
                // own band and not at a copy.
                if (pl.band == &t.grid.group_header || pl.band == &t.grid.group_footer) {
                    ctx.row = pl.band == &t.grid.group_header ? pl.row : pl.row_end - 1;
                    ctx.from = pl.row;
                    ctx.to = pl.row_end;
                } else if (pl.band == &t.report_footer) {
                    ctx.row = all_last;
                } else if (pl.band == &t.report_header) {
                    ctx.row = all_last >= 0 ? 0 : -1;
                } else {
                    // Page and column headers take the first row on this page; a page without
                    // rows, such as one holding just the report footer, falls back to the first
                    // record, or to none when there is no data.
                    ctx.row = first_row >= 0 ? first_row : (all_last >= 0 ? 0 : -1);
                }
                paint_band(p, *pl.band, 0, pl.y, ctx);
                // Reset so that aggregates in the pieces after a group band cover all rows again.
                ctx.from = 0;
                ctx.to = -1;
                break;
            }
            case Placed::Title: paint_row(p, pl.y, pl.h, QStringList(), -1, true); break;
            case Placed::Row: paint_row(p, pl.y, pl.h, cells[pl.row], pl.row, false); break;
            case Placed::Totals: paint_row(p, pl.y, pl.h, totals, -1, false); break;
            case Placed::Free: {
                // The page is split into equal strips: 190 mm at 2 across puts the records at 0
                // and 95 mm.
                const double w = page_w / pl.band->columns_across;
                for (int r = pl.row; r < pl.row_end; ++r) {
                    ctx.row = r;
                    paint_band(p, *pl.band, (r - pl.row) * w, pl.y, ctx);
                }
                break;
            }
            }
            if (clip) p.restore();
        }
        if (t.page_footer.present) {
            // The footer shows the last record on the page, or the last of all the data when the
            // page has none.
            ctx.row = last_row >= 0 ? last_row : all_last;
            paint_band(p, t.page_footer, 0, page_h - t.page_footer.height, ctx);
        }
    }
};

// Impl belongs to the renderer and is freed in the destructor; template and data stay the
// caller's.
Renderer::Renderer(const Template& t, const Data& data) : d_(new Impl(t, data)) {}
Renderer::~Renderer() { delete d_; }

// Stays 0 until render has laid the pages out.
int Renderer::page_count() const { return int(d_->pages.size()); }

bool Renderer::render(QPagedPaintDevice* device) {
    Impl& d = *d_;
    d.dev = device;
    // Pixels per millimetre from dots per inch: 254 dpi gives 10.
    d.sx = device->logicalDpiX() / 25.4;
    d.sy = device->logicalDpiY() / 25.4;
    QPainter p;
    if (!p.begin(device)) return false;
    // The paint area of the device is the page inside its margins.
    d.page_w = device->width() / d.sx;
    d.page_h = device->height() / d.sy;
    // prepare and measure_rows append to these lists, so a second render, say to another device,
    // would double its columns and rows without the clearing. kinds is assigned afresh and lay_out
    // empties pages itself.
    d.cols.clear();
    d.cells.clear();
    d.row_h.clear();
    d.totals.clear();
    d.formats.clear();
    d.has_totals = false;
    d.prepare();
    d.measure_rows();
    d.lay_out();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < d.pages.size(); ++i) {
        // Starting the painter has already opened the first page, so a new one is asked for from
        // the second on. If the device refuses, the render ends there and reports failure.
        if (i > 0 && !device->newPage()) {
            p.end();
            return false;
        }
        d.paint_page(p, i);
    }
    return p.end();
}

}  // namespace md::report
