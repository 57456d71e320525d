// The .xlsx reader: the package's parts are read with libzip and parsed with QXmlStreamReader.
// Elements are matched by local name, so transitional and strict files read alike.
#include "platform/excel/WorkbookData.h"

#include <QDir>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>

namespace md::excel::detail {

namespace {

constexpr zip_uint64_t kMaxPartSize = 512ull << 20;   // no sheet of a member register comes near

struct ZipArchive {
    zip_t* za = nullptr;
    ~ZipArchive() {
        if (za)
            zip_discard(za);
    }
};

WorkbookError read_part(zip_t* za, const QString& name, QByteArray& out, bool* absent = nullptr) {
    out.clear();
    if (absent)
        *absent = false;
    const zip_int64_t index = zip_name_locate(za, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        if (absent) {
            *absent = true;
            return WorkbookError::none;
        }
        return WorkbookError::damaged;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, zip_uint64_t(index), 0, &st) != 0)
        return WorkbookError::damaged;
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return WorkbookError::encrypted;
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartSize)
        return WorkbookError::damaged;
    zip_file_t* f = zip_fopen_index(za, zip_uint64_t(index), 0);
    if (!f)
        return WorkbookError::damaged;
    out.resize(qsizetype(st.size));
    bool ok = true;
    zip_uint64_t done = 0;
    while (ok && done < st.size) {
        const zip_int64_t n = zip_fread(f, out.data() + done, st.size - done);
        ok = n > 0;
        if (ok)
            done += zip_uint64_t(n);
    }
    // Reading on to the end makes libzip check the CRC, and finds a part longer than it said.
    char extra;
    if (ok && zip_fread(f, &extra, 1) != 0)
        ok = false;
    if (zip_fclose(f) != 0)
        ok = false;
    if (!ok)
        out.clear();
    return ok ? WorkbookError::none : WorkbookError::damaged;
}

QString folder_of(const QString& part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// The relationships part of `part` (xl/workbook.xml -> xl/_rels/workbook.xml.rels).
QString rels_part_of(const QString& part) {
    const QString folder = folder_of(part);
    const QString file = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") + file +
           QStringLiteral(".rels");
}

QString resolve(const QString& folder, QString target) {
    target.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
}

struct Relationship {
    QString type;
    QString target;   // resolved part name
};

bool parse_rels(const QByteArray& xml, const QString& folder, QHash<QString, Relationship>& rels) {
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes a = r.attributes();
        if (a.value(QLatin1String("TargetMode")).compare(u"External", Qt::CaseInsensitive) == 0)
            continue;
        rels.insert(a.value(QLatin1String("Id")).toString(),
                    {a.value(QLatin1String("Type")).toString(), resolve(folder, a.value(QLatin1String("Target")).toString())});
    }
    return !r.hasError();
}

const Relationship* find_rel_of_type(const QHash<QString, Relationship>& rels, QStringView type_end) {
    for (auto it = rels.cbegin(); it != rels.cend(); ++it)
        if (it->type.endsWith(type_end))
            return &it.value();
    return nullptr;
}

// OOXML writes characters that XML cannot hold as _xHHHH_.
QString decode_escapes(const QString& s) {
    if (!s.contains(QStringLiteral("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool ok = false;
            const uint code = s.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 7;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

// The text of an <si> or <is> item: its runs joined, phonetic guides left out. Starts on the
// item's start element and ends on its end element.
QString read_string_item(QXmlStreamReader& r) {
    QString text;
    while (r.readNextStartElement()) {
        if (r.name() == u"t")
            text += r.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (r.name() == u"r")
            text += read_string_item(r);
        else
            r.skipCurrentElement();
    }
    return text;
}

bool parse_shared_strings(const QByteArray& xml, QStringList& strings) {
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si")
            strings << decode_escapes(read_string_item(r));
    }
    return !r.hasError();
}

bool builtin_date_format(int id) {
    // 14-22 dates and times, 45-47 times, 27-36 and 50-58 the East Asian date formats.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A number format shows a date or time when its first section holds a date or time code
// outside quoted text, escapes and brackets ([h] and the like count; [Red], [$-804] do not).
bool format_code_is_date(const QString& code) {
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code[i].unicode();
        if (c == u'"') {
            i = code.indexOf(QLatin1Char('"'), i + 1);
            if (i < 0)
                return false;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                return false;
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            if (!inner.isEmpty() && QStringLiteral("hms").contains(inner[0]) && inner.count(inner[0]) == inner.size())
                return true;
            i = end;
        } else if (c == u';') {
            return false;
        } else {
            const char16_t l = QChar(c).toLower().unicode();
            if (l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u's')
                return true;
        }
    }
    return false;
}

// For each cell format (the s attribute of a cell): whether its numbers are dates.
bool parse_styles(const QByteArray& xml, QList<bool>& xf_is_date) {
    QHash<int, QString> codes;
    QList<int> xf_formats;
    bool in_cell_xfs = false;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QXmlStreamAttributes a = r.attributes();
            if (r.name() == u"numFmt")
                codes.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
            else if (r.name() == u"cellXfs")
                in_cell_xfs = true;
            else if (r.name() == u"xf" && in_cell_xfs)
                xf_formats << a.value(QLatin1String("numFmtId")).toInt();
        } else if (r.isEndElement() && r.name() == u"cellXfs") {
            in_cell_xfs = false;
        }
    }
    for (const int id : xf_formats) {
        const auto code = codes.constFind(id);
        xf_is_date << (code != codes.cend() ? format_code_is_date(*code) : builtin_date_format(id));
    }
    return !r.hasError();
}

bool parse_cell_ref(QStringView ref, int& row, int& column) {
    qsizetype letters = 0;
    while (letters < ref.size() && ref[letters].isLetter())
        ++letters;
    column = column_number(ref.left(letters).toString());
    bool ok = false;
    row = ref.mid(letters).toInt(&ok);
    return column > 0 && ok && row >= 1 && row <= kMaxRows;
}

struct SheetContext {
    const QStringList& strings;
    const QList<bool>& xf_is_date;
    bool date1904;
};

// One <c> element; `row` and `column` are where the previous cell stood.
bool read_cell(QXmlStreamReader& r, const SheetContext& ctx, int& row, int& column, SheetData& sheet) {
    const QXmlStreamAttributes a = r.attributes();
    const QStringView ref = a.value(QLatin1String("r"));
    if (ref.isEmpty()) {
        ++column;
    } else if (!parse_cell_ref(ref, row, column)) {
        return false;
    }
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        return false;
    const QString type = a.value(QLatin1String("t")).toString();
    const int style = a.value(QLatin1String("s")).toInt();
    QString v, inline_text;
    bool has_v = false, has_inline = false;
    while (r.readNextStartElement()) {
        if (r.name() == u"v") {
            v = r.readElementText();
            has_v = true;
        } else if (r.name() == u"is") {
            inline_text = decode_escapes(read_string_item(r));
            has_inline = true;
        } else {
            r.skipCurrentElement();   // the formula: its cached value is in <v>
        }
    }
    if (r.hasError())
        return false;

    QVariant value;
    if (type == u"inlineStr") {
        if (has_inline)
            value = inline_text;
        else if (has_v)
            value = decode_escapes(v);
    } else if (!has_v) {
        // a formatted empty cell
    } else if (type == u"s") {
        bool ok = false;
        const int index = v.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= ctx.strings.size())
            return false;
        value = ctx.strings[index];
    } else if (type == u"str") {
        value = decode_escapes(v);
    } else if (type == u"e") {
        value = v.trimmed();
    } else if (type == u"b") {
        const QString b = v.trimmed();
        value = b == u"1" || b.compare(u"true", Qt::CaseInsensitive) == 0;
    } else if (type == u"d") {
        const QDateTime d = QDateTime::fromString(v.trimmed(), Qt::ISODate);
        value = d.isValid() ? QVariant(QDateTime(d.date(), d.time())) : QVariant(v);
    } else {
        bool ok = false;
        const double n = v.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(n)) {
            value = v;
        } else if (style >= 0 && style < ctx.xf_is_date.size() && ctx.xf_is_date[style]) {
            const QDateTime d = serial_to_date(n, ctx.date1904);
            value = d.isValid() ? QVariant(d) : QVariant(n);
        } else {
            value = n;
        }
    }
    if (value.isValid() || style != 0)
        sheet.set(row, column, value);
    return true;
}

bool parse_sheet(const QByteArray& xml, const SheetContext& ctx, SheetData& sheet) {
    QXmlStreamReader r(xml);
    bool in_data = false;
    int row = 0, column = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement() && r.name() == u"sheetData")
            in_data = false;
        if (!r.isStartElement())
            continue;
        if (r.name() == u"sheetData") {
            in_data = true;
        } else if (in_data && r.name() == u"row") {
            bool ok = false;
            const int n = r.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok ? n : row + 1;
            column = 0;
        } else if (in_data && r.name() == u"c") {
            if (!read_cell(r, ctx, row, column, sheet))
                return false;
        }
    }
    return !r.hasError();
}

struct BookSheet {
    QString name;
    QString rel_id;
};

bool parse_workbook(const QByteArray& xml, bool& date1904, QList<BookSheet>& sheets) {
    QXmlStreamReader r(xml);
    bool in_sheets = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement() && r.name() == u"sheets")
            in_sheets = false;
        if (!r.isStartElement())
            continue;
        const QXmlStreamAttributes a = r.attributes();
        if (r.name() == u"workbookPr") {
            const QStringView v = a.value(QLatin1String("date1904"));
            date1904 = v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
        } else if (r.name() == u"sheets") {
            in_sheets = true;
        } else if (in_sheets && r.name() == u"sheet") {
            BookSheet s{a.value(QLatin1String("name")).toString(), QString()};
            for (const QXmlStreamAttribute& at : a)
                if (at.name() == u"id" && !at.namespaceUri().isEmpty())
                    s.rel_id = at.value().toString();
            sheets << s;
        }
    }
    return !r.hasError();
}

}  // namespace

QDateTime serial_to_date(double serial, bool date1904) {
    // 2958466 is 10000-01-01 in the 1900 system: past the last date a sheet can show.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466.0)
        return QDateTime();
    const qint64 ms = std::llround(serial * 86400000.0);
    const qint64 day = ms / 86400000;
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(ms % 86400000));
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(day);
    else if (day == 0)
        date = QDate(1899, 12, 30);   // a time of day alone
    else if (day < 60)
        date = QDate(1899, 12, 31).addDays(day);
    else if (day == 60)
        date = QDate(1900, 2, 28);   // the 29 February 1900 that the 1900 system counts but never was
    else
        date = QDate(1899, 12, 30).addDays(day);
    return QDateTime(date, time);
}

WorkbookError read_xlsx(const QByteArray& file, QList<SheetData>& sheets) {
    sheets.clear();
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(file.constData(), zip_uint64_t(file.size()), 0, &ze);
    ZipArchive zip;
    if (src) {
        zip.za = zip_open_from_source(src, ZIP_RDONLY, &ze);
        if (!zip.za)
            zip_source_free(src);
    }
    zip_error_fini(&ze);
    if (!zip.za)
        return WorkbookError::damaged;

    QByteArray xml;
    bool absent = false;
    // The package's relationships name the workbook part.
    QString book_part = QStringLiteral("xl/workbook.xml");
    if (WorkbookError e = read_part(zip.za, QStringLiteral("_rels/.rels"), xml, &absent); e != WorkbookError::none)
        return e;
    if (!absent) {
        QHash<QString, Relationship> rels;
        if (!parse_rels(xml, QString(), rels))
            return WorkbookError::damaged;
        if (const Relationship* rel = find_rel_of_type(rels, u"/officeDocument"))
            book_part = rel->target;
    }
    if (WorkbookError e = read_part(zip.za, book_part, xml, &absent); e != WorkbookError::none)
        return e;
    if (absent)
        return WorkbookError::unknown_format;   // a zip file, but no workbook in it
    bool date1904 = false;
    QList<BookSheet> book_sheets;
    if (!parse_workbook(xml, date1904, book_sheets))
        return WorkbookError::damaged;

    const QString folder = folder_of(book_part);
    QHash<QString, Relationship> rels;
    if (WorkbookError e = read_part(zip.za, rels_part_of(book_part), xml); e != WorkbookError::none)
        return e;
    if (!parse_rels(xml, folder, rels))
        return WorkbookError::damaged;

    QStringList strings;
    if (const Relationship* rel = find_rel_of_type(rels, u"/sharedStrings")) {
        if (WorkbookError e = read_part(zip.za, rel->target, xml); e != WorkbookError::none)
            return e;
        if (!parse_shared_strings(xml, strings))
            return WorkbookError::damaged;
    }
    QList<bool> xf_is_date;
    if (const Relationship* rel = find_rel_of_type(rels, u"/styles")) {
        if (WorkbookError e = read_part(zip.za, rel->target, xml); e != WorkbookError::none)
            return e;
        if (!parse_styles(xml, xf_is_date))
            return WorkbookError::damaged;
    }

    const SheetContext ctx{strings, xf_is_date, date1904};
    for (const BookSheet& bs : book_sheets) {
        const auto rel = rels.constFind(bs.rel_id);
        if (rel == rels.cend())
            return WorkbookError::damaged;
        if (!rel->type.endsWith(u"/worksheet"))
            continue;   // chart, dialog and macro sheets hold no cells to import
        if (WorkbookError e = read_part(zip.za, rel->target, xml); e != WorkbookError::none)
            return e;
        SheetData sheet;
        sheet.name = bs.name;
        if (!parse_sheet(xml, ctx, sheet))
            return WorkbookError::damaged;
        sheets << std::move(sheet);
    }
    return WorkbookError::none;
}

}  // namespace md::excel::detail
