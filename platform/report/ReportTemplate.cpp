/*
 * Turns the JSON text of a report template into a Template, and supplies the lookups and font
 * merging used on one afterwards. parse_template checks the document's root, then runs one Parser
 * over it section by section; the section readers call item, column and nested band readers, which
 * rest on small typed readers for numbers, texts, colours and the like. Those readers share a
 * convention: an absent key leaves the target's default alone, a wrong type fails. Failure travels
 * up as false while the shared error string keeps the message, so parsing stops at the first
 * problem and no partly filled template is handed out.
 */
#include "platform/report/ReportTemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace md::report {

// Maps an ADO type code to the field kinds used here. Codes that aren't listed fall through to
// KindText, so an unexpected type is treated as text and not rejected: 131 gives KindFloat, 200
// gives KindText.
int field_kind_for_ado_type(int t) {
    switch (t) {
    case 2: case 3: case 18: case 19: case 20: case 21: return KindInteger;
    case 4: case 5: case 14: case 131: case 139: return KindFloat;
    case 6: return KindCurrency;
    case 11: return KindBoolean;
    case 7: case 133: case 134: case 135: return KindDateTime;
    case 16: case 17: case 128: case 129: case 204: case 205: return KindBinary;
    default: return KindText;
    }
}

// Fills only the attributes this font leaves unset, so the nearer definition wins attribute by
// attribute. With size 9 here and family "A", size 12 in `o`, the result is "A" at 9. A bold
// explicitly set to false counts as set and isn't overridden by a bold parent.
FontSpec FontSpec::inherit(const FontSpec& o) const {
    FontSpec r = *this;
    if (!r.family) r.family = o.family;
    if (!r.size) r.size = o.size;
    if (!r.bold) r.bold = o.bold;
    if (!r.italic) r.italic = o.italic;
    if (!r.underline) r.underline = o.underline;
    return r;
}

// Resolves attributes that are still unset to fixed defaults: 10 point, not bold, italic or
// underlined. Merge with inherit() first, since a QFont no longer tells a default from a value the
// template chose.
QFont FontSpec::font() const {
    QFont f(family.value_or(QStringLiteral("Noto Sans CJK SC")));
    f.setPointSizeF(size.value_or(10.0));
    f.setBold(bold.value_or(false));
    f.setItalic(italic.value_or(false));
    f.setUnderline(underline.value_or(false));
    // Same glyph positions on every device, so a layout measured once holds when painted.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without shaping, digits after Latin letters ("KQ20160001") keep the glyphs the font's
    // character map names, so a PDF's text layer still holds them; Chinese needs no shaping.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    return f;
}

// Matches the name exactly, case included, unlike column_index. Returns the first match, or -1.
int Template::parameter_index(const QString& n) const {
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return i;
    return -1;
}

// Gathers pointers into this template's own bands, so changes made through them alter the template
// itself. They stay usable only while the template lives and no band's item list is resized or
// replaced. Bands that are absent from the JSON hold no items and add nothing.
QList<Item*> Template::all_items() {
    QList<Item*> out;
    for (Band* b : {&report_header, &page_header, &column_header, &grid.group_header, &grid.free_detail,
                    &grid.group_footer, &report_footer, &page_footer})
        for (Item& it : b->items) out << &it;
    return out;
}

// Names need not be unique, so every match is returned, in the band order of all_items(). Unnamed
// items are left out even when `n` is empty; otherwise an empty name would select all of them.
QList<Item*> Template::items_named(const QString& n) {
    QList<Item*> out;
    for (Item* it : all_items())
        if (!it->name.isEmpty() && it->name == n) out << it;
    return out;
}

// Ignores case. When several columns share a name, the first one wins.
int Template::column_index(const QString& n) const {
    for (int i = 0; i < grid.columns.size(); ++i)
        if (grid.columns[i].name.compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

// Collects the first error with the place it happened.
struct Parser {
    // Stays empty until something fails. Every false returned by the readers below goes back to
    // fail(), so a caller seeing false can rely on a message being here.
    QString error;
    // Returns false so that a reader can report and leave in one statement. Later calls don't
    // replace the first message.
    bool fail(const QString& where, const QString& what) {
        if (error.isEmpty()) error = where + QStringLiteral("：") + what;
        return false;
    }

    // An absent key succeeds without touching `out`, which is how the defaults set in the structs
    // survive. An explicit null isn't absent: it is no number either, so it fails. The other typed
    // readers follow the same rule.
    bool number(const QJsonObject& o, const char* key, double& out, const QString& where) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return true;
        if (!v.isDouble()) return fail(where, QStringLiteral("“%1”应为数字").arg(QLatin1String(key)));
        out = v.toDouble();
        return true;
    }
    bool boolean(const QJsonObject& o, const char* key, bool& out, const QString& where) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return true;
        if (!v.isBool()) return fail(where, QStringLiteral("“%1”应为 true 或 false").arg(QLatin1String(key)));
        out = v.toBool();
        return true;
    }
    bool text(const QJsonObject& o, const char* key, QString& out, const QString& where) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return true;
        if (!v.isString()) return fail(where, QStringLiteral("“%1”应为文字").arg(QLatin1String(key)));
        out = v.toString();
        return true;
    }
    // A name or a list of candidate names.
    bool names(const QJsonObject& o, const char* key, QStringList& out, const QString& where) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return true;
        // A given value replaces the earlier list as a whole instead of adding to it. An empty
        // array therefore succeeds and leaves an empty list, which callers that need a field must
        // check for.
        out.clear();
        // A single string becomes a list of one, so the rest of the code deals with lists only. An
        // empty string still gives one entry, not an empty list.
        if (v.isString()) { out << v.toString(); return true; }
        if (v.isArray()) {
            for (const QJsonValue& e : v.toArray()) {
                if (!e.isString()) return fail(where, QStringLiteral("“%1”应为文字列表").arg(QLatin1String(key)));
                out << e.toString();
            }
            return true;
        }
        return fail(where, QStringLiteral("“%1”应为文字或文字列表").arg(QLatin1String(key)));
    }
    bool color(const QJsonObject& o, const char* key, QColor& out, const QString& where) {
        QString s;
        if (!text(o, key, s, where)) return false;
        // An empty string is taken like an absent key: the colour already in `out` stays.
        if (s.isEmpty()) return true;
        QColor c(s);
        if (!c.isValid()) return fail(where, QStringLiteral("颜色“%1”无法识别").arg(s));
        out = c;
        return true;
    }
    // Takes the value itself and not a key, and demands exactly `count` numbers. An undefined
    // value is no array, so whatever is read through here is required unless the caller tests for
    // absence first. On success `out` holds `count` entries, which makes the callers' fixed
    // indexes valid.
    bool numbers(const QJsonValue& v, int count, QList<double>& out, const QString& where, const QString& key) {
        out.clear();
        if (!v.isArray() || v.toArray().size() != count)
            return fail(where, QStringLiteral("“%1”应为 %2 个数字").arg(key).arg(count));
        for (const QJsonValue& e : v.toArray()) {
            if (!e.isDouble()) return fail(where, QStringLiteral("“%1”应为 %2 个数字").arg(key).arg(count));
            out << e.toDouble();
        }
        return true;
    }

    // Writes only the attributes present in the JSON, leaving the rest unset so that
    // FontSpec::inherit can fill them later.
    bool font(const QJsonObject& o, const char* key, FontSpec& out, const QString& where) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return true;
        if (!v.isObject()) return fail(where, QStringLiteral("“%1”应为字体对象").arg(QLatin1String(key)));
        const QJsonObject f = v.toObject();
        QString fam;
        double size = 0;
        bool b = false, i = false, u = false;
        if (!text(f, "family", fam, where) || !number(f, "size", size, where) || !boolean(f, "bold", b, where) ||
            !boolean(f, "italic", i, where) || !boolean(f, "underline", u, where))
            return false;
        if (!fam.isEmpty()) out.family = fam;
        // The locals can't show whether a key was given, as 0 and false are also their starting
        // values. contains() tells the cases apart: "bold": false is stored as a real choice,
        // while a missing "bold" stays unset. The size range is checked only for a given size; 0
        // fails, 200 passes.
        if (f.contains(QLatin1String("size"))) {
            if (size <= 0 || size > 200) return fail(where, QStringLiteral("字号应在 0 到 200 之间"));
            out.size = size;
        }
        if (f.contains(QLatin1String("bold"))) out.bold = b;
        if (f.contains(QLatin1String("italic"))) out.italic = i;
        if (f.contains(QLatin1String("underline"))) out.underline = u;
        return true;
    }

    // The key names are parameters so that a column can read its title alignment from a second
    // pair of keys.
    bool alignment(const QJsonObject& o, Qt::Alignment& out, const QString& where,
                   const char* hkey = "align", const char* vkey = "valign") {
        QString h, v;
        if (!text(o, hkey, h, where) || !text(o, vkey, v, where)) return false;
        // Splits the current value into its two directions so that one key can change without
        // disturbing the other. If `out` is centred both ways and only "align": "left" is given,
        // the result is left and still vertically centred.
        Qt::Alignment ha = out & Qt::AlignHorizontal_Mask, va = out & Qt::AlignVertical_Mask;
        if (!h.isEmpty()) {
            if (h == QLatin1String("left")) ha = Qt::AlignLeft;
            else if (h == QLatin1String("center")) ha = Qt::AlignHCenter;
            else if (h == QLatin1String("right")) ha = Qt::AlignRight;
            else return fail(where, QStringLiteral("对齐方式“%1”应为 left、center 或 right").arg(h));
        }
        if (!v.isEmpty()) {
            if (v == QLatin1String("top")) va = Qt::AlignTop;
            else if (v == QLatin1String("middle")) va = Qt::AlignVCenter;
            else if (v == QLatin1String("bottom")) va = Qt::AlignBottom;
            else return fail(where, QStringLiteral("垂直对齐“%1”应为 top、middle 或 bottom").arg(v));
        }
        out = ha | va;
        return true;
    }

    // Accepts one switch for all four sides or a string of side letters. The string states the
    // whole border: sides it doesn't name are turned off, so "lt" gives left and top only, and an
    // empty string gives none.
    bool border(const QJsonObject& o, Border& out, const QString& where) {
        const QJsonValue v = o.value(QLatin1String("border"));
        if (v.isBool()) {
            out.left = out.top = out.right = out.bottom = v.toBool();
        } else if (v.isString()) {
            // Upper-casing makes the letters case-insensitive; the error message still quotes the
            // text as it was written. Order and repetition of letters don't matter.
            const QString s = v.toString().toUpper();
            for (QChar c : s)
                if (!QStringLiteral("LTRB").contains(c))
                    return fail(where, QStringLiteral("边框“%1”只能由 L、T、R、B 组成").arg(v.toString()));
            out.left = s.contains(QLatin1Char('L'));
            out.top = s.contains(QLatin1Char('T'));
            out.right = s.contains(QLatin1Char('R'));
            out.bottom = s.contains(QLatin1Char('B'));
        } else if (!v.isUndefined()) {
            return fail(where, QStringLiteral("“border”应为 true、false 或 \"LTRB\""));
        }
        // Reached also when "border" is absent, so a width can be given alone without changing
        // which sides are drawn.
        return number(o, "border_width", out.width, where);
    }

    // Reads one item of a band. The kind is settled first because it decides which geometry keys
    // are required and which default alignment applies.
    bool item(const QJsonValue& v, Item& it, const QString& where) {
        if (!v.isObject()) return fail(where, QStringLiteral("应为对象"));
        const QJsonObject o = v.toObject();
        // An item without a "type" is a text item.
        QString type = QStringLiteral("text");
        if (!text(o, "type", type, where)) return false;
        static const QList<QPair<QString, ItemKind>> kinds = {
            {QStringLiteral("text"), ItemKind::Text}, {QStringLiteral("field"), ItemKind::Field},
            {QStringLiteral("parameter"), ItemKind::Parameter}, {QStringLiteral("picture"), ItemKind::Picture},
            {QStringLiteral("line"), ItemKind::Line}, {QStringLiteral("rect"), ItemKind::Rect},
            {QStringLiteral("rich_text"), ItemKind::RichText}, {QStringLiteral("page_number"), ItemKind::PageNumber},
            {QStringLiteral("page_count"), ItemKind::PageCount}, {QStringLiteral("row_number"), ItemKind::RowNumber}};
        bool known = false;
        for (const auto& k : kinds)
            if (k.first == type) { it.kind = k.second; known = true; }
        if (!known) return fail(where, QStringLiteral("项目类型“%1”无法识别").arg(type));

        if (!text(o, "name", it.name, where)) return false;
        // Once the name is known it is added to the place shown in errors, for example page_header
        // 第2项“total”, which helps in finding the item in the template.
        const QString at = it.name.isEmpty() ? where : where + QStringLiteral("“") + it.name + QStringLiteral("”");
        QList<double> n;
        // A line is given by two end points and every other kind by a rectangle as x, y, width,
        // height. These keys are mandatory, as numbers() fails on a missing value. Zero width or
        // height is accepted, negative is not.
        if (it.kind == ItemKind::Line) {
            if (!numbers(o.value(QLatin1String("from")), 2, n, at, QStringLiteral("from"))) return false;
            it.from = QPointF(n[0], n[1]);
            if (!numbers(o.value(QLatin1String("to")), 2, n, at, QStringLiteral("to"))) return false;
            it.to = QPointF(n[0], n[1]);
        } else {
            if (!numbers(o.value(QLatin1String("rect")), 4, n, at, QStringLiteral("rect"))) return false;
            if (n[2] < 0 || n[3] < 0) return fail(at, QStringLiteral("宽度和高度不能为负"));
            it.rect = QRectF(n[0], n[1], n[2], n[3]);
        }
        // Must come before alignment() below: it changes the default for these kinds, and keys in
        // the JSON can still override either direction.
        if (it.kind == ItemKind::PageNumber || it.kind == ItemKind::RowNumber || it.kind == ItemKind::PageCount)
            it.align = Qt::AlignCenter;
        // All keys are read for every kind, so a wrongly typed key fails even where the kind has
        // no use for it.
        if (!text(o, "text", it.text, at) || !names(o, "field", it.field, at) ||
            !text(o, "parameter", it.parameter, at) || !text(o, "format", it.format, at) ||
            !text(o, "aggregate", it.aggregate, at) || !text(o, "html", it.html, at) ||
            !text(o, "file", it.file, at) || !boolean(o, "keep_aspect", it.keep_aspect, at) ||
            !font(o, "font", it.font, at) || !alignment(o, it.align, at) || !boolean(o, "wrap", it.wrap, at) ||
            !boolean(o, "shrink", it.shrink, at) || !border(o, it.border, at) || !color(o, "color", it.color, at) ||
            !color(o, "background", it.background, at) || !number(o, "width", it.line_width, at) ||
            !boolean(o, "visible", it.visible, at))
            return false;
        // The aggregate names are compared exactly, so "Sum" is refused. Empty means no aggregate.
        if (!it.aggregate.isEmpty() && !QStringList{"sum", "count", "avg"}.contains(it.aggregate))
            return fail(at, QStringLiteral("合计方式“%1”应为 sum、count 或 avg").arg(it.aggregate));
        // Checks that the list has an entry, since names() accepts an absent key.
        if (it.kind == ItemKind::Field && it.field.isEmpty()) return fail(at, QStringLiteral("字段项目缺少“field”"));
        if (it.kind == ItemKind::Parameter && it.parameter.isEmpty())
            return fail(at, QStringLiteral("参数项目缺少“parameter”"));
        return true;
    }

    // Reads the band stored under `key` of `root`, which may be the document root or a nested
    // object such as the grid's group. Both a missing key and null mean the band isn't there, and
    // `present` then keeps its value. An empty object makes the band present with default settings
    // and no items.
    bool band(const QJsonObject& root, const char* key, Band& b) {
        const QJsonValue v = root.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull()) return true;
        const QString where = QString::fromLatin1(key);
        if (!v.isObject()) return fail(where, QStringLiteral("应为对象"));
        const QJsonObject o = v.toObject();
        b.present = true;
        if (!number(o, "height", b.height, where) || !font(o, "font", b.font, where)) return false;
        // Read as a double because that is what number() delivers, and checked before conversion.
        // A fraction is cut off: 2.7 becomes 2, while 20.5 is rejected.
        double across = 1;
        if (!number(o, "columns_across", across, where)) return false;
        if (across < 1 || across > 20) return fail(where, QStringLiteral("“columns_across”应在 1 到 20 之间"));
        b.columns_across = int(across);
        if (b.height < 0) return fail(where, QStringLiteral("高度不能为负"));
        const QJsonValue items = o.value(QLatin1String("items"));
        if (!items.isUndefined() && !items.isArray()) return fail(where, QStringLiteral("“items”应为数组"));
        // toArray() on an undefined value gives an empty array, so a band without "items" simply
        // skips the loop.
        const QJsonArray a = items.toArray();
        for (int i = 0; i < a.size(); ++i) {
            Item it;
            // Positions in messages count from 1.
            if (!item(a[i], it, QStringLiteral("%1 第%2项").arg(where).arg(i + 1))) return false;
            b.items << it;
        }
        return true;
    }

    // Reads one grid column. "name" is the one required key; title and field can be derived from
    // it.
    bool column(const QJsonValue& v, Column& c, const QString& where) {
        if (!v.isObject()) return fail(where, QStringLiteral("应为对象"));
        const QJsonObject o = v.toObject();
        if (!text(o, "name", c.name, where)) return false;
        const QString at = c.name.isEmpty() ? where : where + QStringLiteral("“") + c.name + QStringLiteral("”");
        // Set before "title" is read, so the name serves as heading unless the key is given. An
        // explicit empty title is kept and leaves the heading blank.
        c.title = c.name;
        if (!text(o, "title", c.title, at) || !names(o, "field", c.field, at) ||
            !number(o, "width_cm", c.width_cm, at) || !alignment(o, c.align, at) ||
            !alignment(o, c.title_align, at, "title_align", "title_valign") || !text(o, "format", c.format, at) ||
            !font(o, "font", c.font, at) || !font(o, "title_font", c.title_font, at) ||
            !boolean(o, "wrap", c.wrap, at) || !boolean(o, "visible", c.visible, at) ||
            !boolean(o, "row_number", c.row_number, at) || !text(o, "total", c.total, at))
            return false;
        if (c.name.isEmpty()) return fail(where, QStringLiteral("列缺少“name”"));
        // A column with no field of its own reads the field called like the column: name "Qty"
        // alone gives the field list ["Qty"]. Row number columns are exempt, so their list may
        // stay empty, and code using it must allow for that.
        if (c.field.isEmpty() && !c.row_number) c.field << c.name;
        if (c.width_cm < 0) return fail(at, QStringLiteral("列宽不能为负"));
        if (!c.total.isEmpty() && !QStringList{"sum", "count", "avg"}.contains(c.total))
            return fail(at, QStringLiteral("合计方式“%1”应为 sum、count 或 avg").arg(c.total));
        return true;
    }

    // Reads the detail grid with its optional free-form detail band, its grouping, its columns and
    // its field definitions. Missing or null leaves the grid not present, and nothing else in it
    // is read.
    bool grid(const QJsonObject& root, Grid& g) {
        const QJsonValue v = root.value(QLatin1String("detail_grid"));
        if (v.isUndefined() || v.isNull()) return true;
        const QString where = QStringLiteral("detail_grid");
        if (!v.isObject()) return fail(where, QStringLiteral("应为对象"));
        const QJsonObject o = v.toObject();
        g.present = true;
        // The free-form detail is read by the same band reader as the page sections, so it takes
        // the same keys and items.
        if (!number(o, "title_height", g.title_height, where) || !number(o, "row_height", g.row_height, where) ||
            !number(o, "left", g.left, where) || !boolean(o, "center", g.center, where) ||
            !boolean(o, "fit_width", g.fit_width, where) || !boolean(o, "auto_columns", g.auto_columns, where) ||
            !number(o, "auto_width_cm", g.auto_width_cm, where) || !number(o, "line_width", g.line_width, where) ||
            !number(o, "padding", g.padding, where) || !font(o, "font", g.font, where) ||
            !font(o, "title_font", g.title_font, where) || !color(o, "title_background", g.title_background, where) ||
            !text(o, "total_title", g.total_title, where) || !band(o, "detail", g.free_detail))
            return false;
        if (g.row_height <= 0) return fail(where, QStringLiteral("“row_height”应大于 0"));
        const QJsonValue group = o.value(QLatin1String("group"));
        // Unlike the bands and the grid itself, a null group isn't taken as absent; it fails as a
        // non-object.
        if (!group.isUndefined()) {
            const QString gw = QStringLiteral("detail_grid.group");
            if (!group.isObject()) return fail(gw, QStringLiteral("应为对象"));
            const QJsonObject go = group.toObject();
            if (!names(go, "field", g.group_field, gw) || !band(go, "header", g.group_header) ||
                !band(go, "footer", g.group_footer))
                return false;
            // names() also accepts a missing key, so the grouping field is enforced here. An empty
            // array is refused too.
            if (g.group_field.isEmpty()) return fail(gw, QStringLiteral("分组缺少“field”"));
        }
        // band() permits a height of 0, but a detail band that is present needs a positive one. A
        // template that leaves its height out passes only if the band's default is above 0.
        if (g.free_detail.present && g.free_detail.height <= 0)
            return fail(QStringLiteral("detail_grid.detail"), QStringLiteral("高度应大于 0"));
        const QJsonValue cols = o.value(QLatin1String("columns"));
        if (!cols.isUndefined() && !cols.isArray()) return fail(where, QStringLiteral("“columns”应为数组"));
        const QJsonArray ca = cols.toArray();
        for (int i = 0; i < ca.size(); ++i) {
            Column c;
            if (!column(ca[i], c, QStringLiteral("detail_grid 第%1列").arg(i + 1))) return false;
            g.columns << c;
        }
        const QJsonValue fields = o.value(QLatin1String("fields"));
        if (!fields.isUndefined() && !fields.isArray()) return fail(where, QStringLiteral("“fields”应为数组"));
        const QJsonArray fa = fields.toArray();
        for (int i = 0; i < fa.size(); ++i) {
            const QString at = QStringLiteral("detail_grid 第%1个字段").arg(i + 1);
            if (!fa[i].isObject()) return fail(at, QStringLiteral("应为对象"));
            const QJsonObject f = fa[i].toObject();
            FieldDef d;
            // Starts at 0 so that a field without a "type" gets past the range test below and
            // keeps kind 0. Fractions are cut off by the conversion to int.
            double kind = 0;
            if (!text(f, "name", d.name, at) || !number(f, "type", kind, at) || !text(f, "format", d.format, at))
                return false;
            if (d.name.isEmpty()) return fail(at, QStringLiteral("字段缺少“name”"));
            if (kind < 0 || kind > 7) return fail(at, QStringLiteral("字段类型应为 1 到 7"));
            d.kind = int(kind);
            g.fields << d;
        }
        return true;
    }

    // Reads paper, orientation and margins, in millimetres. Without a "page" object the template's
    // own defaults stand, and the checks below aren't run.
    bool page(const QJsonObject& root, Template& t) {
        const QJsonValue v = root.value(QLatin1String("page"));
        if (v.isUndefined()) return true;
        const QString where = QStringLiteral("page");
        if (!v.isObject()) return fail(where, QStringLiteral("应为对象"));
        const QJsonObject o = v.toObject();
        const QJsonValue size = o.value(QLatin1String("size"));
        // Paper is either a known name, compared without regard to case, or an array of width and
        // height. [80, 200] describes a sheet 80 mm wide and 200 mm high.
        if (size.isString()) {
            static const QList<QPair<QString, QPageSize::PageSizeId>> ids = {
                {"A3", QPageSize::A3}, {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"A6", QPageSize::A6},
                {"B5", QPageSize::B5}, {"JIS B5", QPageSize::JisB5}, {"Letter", QPageSize::Letter}};
            bool found = false;
            for (const auto& id : ids)
                if (id.first.compare(size.toString(), Qt::CaseInsensitive) == 0) {
                    t.page_size = QPageSize(id.second);
                    found = true;
                }
            if (!found) return fail(where, QStringLiteral("纸张“%1”无法识别").arg(size.toString()));
        } else if (!size.isUndefined()) {
            QList<double> n;
            if (!numbers(size, 2, n, where, QStringLiteral("size"))) return false;
            if (n[0] < 10 || n[1] < 10 || n[0] > 2000 || n[1] > 5000)
                return fail(where, QStringLiteral("纸张尺寸超出范围"));
            // ExactMatch keeps the size as given; a fuzzy match could swap it for a standard size
            // that is merely close.
            t.page_size = QPageSize(QSizeF(n[0], n[1]), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        }
        QString orient;
        if (!text(o, "orientation", orient, where)) return false;
        // Portrait only has to be recognised, not assigned: it leaves the orientation the template
        // started with.
        if (orient == QLatin1String("landscape")) t.orientation = QPageLayout::Landscape;
        else if (!orient.isEmpty() && orient != QLatin1String("portrait"))
            return fail(where, QStringLiteral("方向“%1”应为 portrait 或 landscape").arg(orient));
        const QJsonValue m = o.value(QLatin1String("margins"));
        // One number applies to all four sides; otherwise the array gives left, top, right,
        // bottom, the argument order of QMarginsF.
        if (m.isDouble()) {
            const double d = m.toDouble();
            t.margins = QMarginsF(d, d, d, d);
        } else if (!m.isUndefined()) {
            QList<double> n;
            if (!numbers(m, 4, n, where, QStringLiteral("margins"))) return false;
            t.margins = QMarginsF(n[0], n[1], n[2], n[3]);
        }
        if (t.margins.left() < 0 || t.margins.top() < 0 || t.margins.right() < 0 || t.margins.bottom() < 0)
            return fail(where, QStringLiteral("页边距不能为负"));
        // The page size is stored upright whatever the orientation, so width and height are
        // swapped here for landscape. A4 in landscape is compared as 297 by 210: left plus right
        // must stay below 292, top plus bottom below 205. This must follow the reading of size,
        // orientation and margins, and it also catches default margins that don't fit a small
        // custom sheet.
        const QSizeF s = t.page_size.size(QPageSize::Millimeter);
        const double w = t.orientation == QPageLayout::Landscape ? s.height() : s.width();
        const double h = t.orientation == QPageLayout::Landscape ? s.width() : s.height();
        if (t.margins.left() + t.margins.right() >= w - 5 || t.margins.top() + t.margins.bottom() >= h - 5)
            return fail(where, QStringLiteral("页边距太大"));
        return true;
    }

    // A parameter is written either as a bare value or as an object with "value" and "format".
    // {"n": 5} and {"n": {"value": 5}} give the same value.
    bool parameters(const QJsonObject& root, Template& t) {
        const QJsonValue v = root.value(QLatin1String("parameters"));
        if (v.isUndefined()) return true;
        if (!v.isObject()) return fail(QStringLiteral("parameters"), QStringLiteral("应为对象"));
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            Parameter p;
            p.name = it.key();
            const QString at = QStringLiteral("参数“%1”").arg(p.name);
            if (it.value().isObject()) {
                const QJsonObject po = it.value().toObject();
                // An object is always read as this long form, so without "value" the parameter
                // exists with an invalid QVariant.
                p.value = po.value(QLatin1String("value")).toVariant();
                if (!text(po, "format", p.format, at)) return false;
            } else {
                p.value = it.value().toVariant();
            }
            t.parameters << p;
        }
        return true;
    }
};

}  // namespace

// `error` may be null when the caller doesn't want the message; it is written only on failure.
std::optional<Template> parse_template(const QByteArray& json, const QString& name, QString* error) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = doc.isNull() ? QStringLiteral("第 %1 个字符附近不是正确的 JSON").arg(pe.offset)
                                  : QStringLiteral("内容应为一个 JSON 对象");
        return std::nullopt;
    }
    const QJsonObject root = doc.object();
    Template t;
    t.name = name;
    Parser p;
    // The || chain stops at the first reader that fails, so its order decides which of several
    // mistakes is reported: page settings first, page footer last. The half-filled `t` is dropped
    // on that path. A new section needs its reader added here, or its key is silently ignored.
    if (!p.page(root, t) || !p.font(root, "font", t.font, QStringLiteral("font")) || !p.parameters(root, t) ||
        !p.text(root, "title", t.title, QStringLiteral("title")) || !p.band(root, "report_header", t.report_header) ||
        !p.band(root, "page_header", t.page_header) || !p.band(root, "column_header", t.column_header) ||
        !p.grid(root, t.grid) || !p.band(root, "report_footer", t.report_footer) ||
        !p.band(root, "page_footer", t.page_footer)) {
        if (error) *error = p.error;
        return std::nullopt;
    }
    return t;
}

}  // namespace md::report
