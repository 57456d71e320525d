// The .xlsx reader: the package's parts are unpacked with libzip a piece at a time and parsed
// with QXmlStreamReader as they come, token by token with no recursion, so neither a deeply
// nested part nor a part that unpacks into gigabytes takes the stack or the memory with it.
// Elements are matched by local name, so transitional and strict files read alike.
#include "platform/excel/WorkbookData.h"

#include <QDir>
#include <QIODevice>
#include <QSet>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace md::excel::detail {

namespace {

constexpr zip_uint64_t kRatioFrom = 1 << 20;

struct ZipArchive {
    zip_t* za = nullptr;
    ~ZipArchive() {
        if (za)
            zip_discard(za);
    }
};

using Token = QXmlStreamReader::TokenType;

// One part as a device the XML reader pulls from. The sizes in the package are its own word:
// a part is never unpacked past what it said, and one that ends short of it is damaged.
// Reading on to the end makes libzip check the CRC. A run of bytes without a '<' (a text, a
// comment, a tag's attributes) is bounded, so that no single token grows past what a cell holds.
class PartDevice : public QIODevice {
public:
    PartDevice(zip_t* za, zip_int64_t index, qint64 size, ReadContext& ctx, bool is_work)
        : za_(za), index_(index), size_(size), ctx_(ctx), is_work_(is_work) {}
    ~PartDevice() override {
        if (f_)
            zip_fclose(f_);
    }
    WorkbookError start() {
        f_ = zip_fopen_index(za_, zip_uint64_t(index_), 0);
        if (!f_)
            return WorkbookError::damaged;
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        return WorkbookError::none;
    }
    // After the last token: what is left is read (it must be nothing) and the CRC checked.
    WorkbookError finish() {
        char rest[4096];
        while (error_ == WorkbookError::none && readData(rest, sizeof rest) > 0) {
        }
        if (error_ != WorkbookError::none)
            return error_;
        if (got_ != size_)
            return WorkbookError::damaged;
        const int closed = zip_fclose(f_);
        f_ = nullptr;
        return closed == 0 ? WorkbookError::none : WorkbookError::damaged;
    }
    WorkbookError error() const { return error_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override {
        if (error_ != WorkbookError::none || !f_)
            return -1;
        if (ctx_.cancelled())
            return fail(WorkbookError::cancelled);
        const qint64 want = qMin<qint64>(max, size_ - got_ + 1);
        if (want <= 0)
            return 0;
        const zip_int64_t n = zip_fread(f_, data, zip_uint64_t(want));
        if (n < 0 || got_ + n > size_ || (n == 0 && got_ != size_))
            return fail(WorkbookError::damaged);
        // runs inside one read are shorter than the bound; only the one across reads counts
        const char* first = static_cast<const char*>(std::memchr(data, '<', size_t(n)));
        if (run_ + (first ? first - data : n) > ctx_.limits.text_run_bytes)
            return fail(ctx_.refuse(WorkbookLimit::text_run));
        run_ = first ? data + n - 1 - static_cast<const char*>(memrchr(data, '<', size_t(n))) : run_ + n;
        got_ += n;
        if (is_work_)
            ctx_.add_work(n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 fail(WorkbookError e) {
        error_ = e;
        return -1;
    }
    zip_t* za_;
    zip_int64_t index_;
    qint64 size_;
    ReadContext& ctx_;
    bool is_work_;
    zip_file_t* f_ = nullptr;
    qint64 got_ = 0;
    qint64 run_ = 0;
    WorkbookError error_ = WorkbookError::none;
};

// The package, with what has been unpacked of it so far.
class Package {
public:
    Package(zip_t* za, ReadContext& ctx) : za_(za), ctx_(ctx) {}

    // The part's index, or -1 when there is no such part.
    zip_int64_t locate(const QString& name) const {
        return zip_name_locate(za_, name.toUtf8().constData(), ZIP_FL_NOCASE);
    }

    // The part's unpacked size as the package gives it.
    WorkbookError size_of(zip_int64_t index, qint64& size) const {
        zip_stat_t st;
        zip_stat_init(&st);
        if (index < 0 || zip_stat_index(za_, zip_uint64_t(index), 0, &st) != 0)
            return WorkbookError::damaged;
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return WorkbookError::encrypted;
        if (!(st.valid & ZIP_STAT_SIZE))
            return WorkbookError::damaged;
        if (st.size > zip_uint64_t(ctx_.limits.part_bytes))
            return ctx_.refuse(WorkbookLimit::part_size);
        if (ctx_.limits.packed_ratio > 0 && st.size > kRatioFrom && (st.valid & ZIP_STAT_COMP_SIZE) &&
            st.size / qMax<zip_uint64_t>(st.comp_size, 1) >= zip_uint64_t(ctx_.limits.packed_ratio))
            return ctx_.refuse(WorkbookLimit::packed_ratio);
        size = qint64(st.size);
        return WorkbookError::none;
    }

    // Unpacks the part and hands each token to `handle(reader, token, depth)`, which returns
    // none to go on. `depth` counts the element a start or end token belongs to. With
    // `is_work`, the bytes count as progress.
    template <class Handler>
    WorkbookError parse(zip_int64_t index, bool is_work, Handler&& handle) {
        qint64 size = 0;
        if (WorkbookError e = size_of(index, size); e != WorkbookError::none)
            return e;
        if (unpacked_ + size > ctx_.limits.unpacked_bytes)
            return ctx_.refuse(WorkbookLimit::unpacked_size);
        PartDevice part(za_, index, size, ctx_, is_work);
        if (WorkbookError e = part.start(); e != WorkbookError::none)
            return e;
        // The reader pulls from the device as it needs: given in pieces, it would scan a token
        // that spans them again from its start with every piece.
        QXmlStreamReader r(&part);
        bool closed = false;
        int depth = 0;
        qint64 cancel_check = 0;
        for (;;) {
            const Token t = r.readNext();
            if (part.error() != WorkbookError::none)
                return part.error();
            if (t == Token::Invalid)
                return WorkbookError::damaged;
            if (t == Token::EndDocument)
                break;
            if (t == Token::DTD || t == Token::EntityReference)
                return WorkbookError::damaged;   // no workbook part declares entities
            if (t == Token::StartElement) {
                if (++depth > ctx_.limits.nesting)
                    return ctx_.refuse(WorkbookLimit::nesting);
                if (++elements_ > ctx_.limits.elements)
                    return ctx_.refuse(WorkbookLimit::elements);
            }
            if ((++cancel_check & 0xFFF) == 0 && ctx_.cancelled())
                return WorkbookError::cancelled;
            if (WorkbookError e = handle(r, t, depth); e != WorkbookError::none)
                return e;
            if (t == Token::EndElement && --depth == 0)
                closed = true;
        }
        if (!closed)
            return WorkbookError::damaged;
        if (WorkbookError e = part.finish(); e != WorkbookError::none)
            return e;
        unpacked_ += size;
        return WorkbookError::none;
    }

    qint64 unpacked() const { return unpacked_; }

private:
    zip_t* za_;
    ReadContext& ctx_;
    qint64 unpacked_ = 0;
    qint64 elements_ = 0;
};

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
using Relationships = QHash<QString, Relationship>;

// The package's relationships part `name`; an absent one reads as none with `absent`.
WorkbookError read_rels(Package& pkg, const QString& name, const QString& folder, Relationships& rels,
                        bool* absent = nullptr) {
    const zip_int64_t index = pkg.locate(name);
    if (absent)
        *absent = index < 0;
    if (index < 0)
        return absent ? WorkbookError::none : WorkbookError::damaged;
    return pkg.parse(index, false, [&](QXmlStreamReader& r, Token t, int) {
        if (t != Token::StartElement || r.name() != u"Relationship")
            return WorkbookError::none;
        const QXmlStreamAttributes a = r.attributes();
        if (a.value(QLatin1String("TargetMode")).compare(u"External", Qt::CaseInsensitive) != 0)
            rels.insert(a.value(QLatin1String("Id")).toString(),
                        {a.value(QLatin1String("Type")).toString(),
                         resolve(folder, a.value(QLatin1String("Target")).toString())});
        return WorkbookError::none;
    });
}

const Relationship* find_rel_of_type(const Relationships& rels, QStringView type_end) {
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

// The text of an <si> or <is> item: the <t> elements of the item and of its runs joined,
// phonetic guides and run properties left out.
class StringItem {
public:
    void begin(int depth) {
        depth_ = depth;
        text_depth_ = skip_depth_ = 0;
        text_.truncate(0);   // keeps its room for the next item
    }
    bool active() const { return depth_ > 0; }
    // A token inside the item; true when it was the item's end.
    bool take(QXmlStreamReader& r, Token t, int depth) {
        if (t == Token::StartElement) {
            if (skip_depth_ || text_depth_)
                return false;
            if (r.name() == u"t")
                text_depth_ = depth;
            else if (r.name() != u"r")
                skip_depth_ = depth;
        } else if (t == Token::Characters) {
            if (text_depth_ && !skip_depth_)
                text_ += r.text();
        } else if (t == Token::EndElement) {
            if (depth == skip_depth_)
                skip_depth_ = 0;
            else if (depth == text_depth_)
                text_depth_ = 0;
            else if (depth == depth_) {
                depth_ = 0;
                return true;
            }
        }
        return false;
    }
    QString text() const { return decode_escapes(text_); }

private:
    int depth_ = 0, text_depth_ = 0, skip_depth_ = 0;
    QString text_;
};

WorkbookError read_shared_strings(Package& pkg, zip_int64_t index, ReadContext& ctx, SharedStrings& strings) {
    StringItem item;
    return pkg.parse(index, true, [&](QXmlStreamReader& r, Token t, int depth) {
        if (item.active()) {
            if (item.take(r, t, depth)) {
                if (strings.size() >= ctx.limits.strings)
                    return ctx.refuse(WorkbookLimit::strings);
                strings.append(item.text());
            }
        } else if (t == Token::StartElement && r.name() == u"si") {
            item.begin(depth);
        } else if (t == Token::StartElement && r.name() == u"sst") {
            // the table's own count refuses a large one at once; the items are counted anyway
            const QXmlStreamAttributes a = r.attributes();
            const qint64 count = a.value(QLatin1String("uniqueCount")).toLongLong();
            if (count > ctx.limits.strings)
                return ctx.refuse(WorkbookLimit::strings);
            strings.reserve(qsizetype(count));
        }
        return WorkbookError::none;
    });
}

// For each cell format (the s attribute of a cell): whether its numbers are dates.
WorkbookError read_styles(Package& pkg, zip_int64_t index, ReadContext& ctx, QList<bool>& xf_is_date) {
    NumberFormats formats(ctx.limits.format_code_chars);
    QList<int> xf_formats;
    bool in_cell_xfs = false;
    const WorkbookError e = pkg.parse(index, true, [&](QXmlStreamReader& r, Token t, int) {
        if (t == Token::StartElement) {
            const QXmlStreamAttributes a = r.attributes();
            if (r.name() == u"numFmt") {
                if (!formats.add(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode"))))
                    return ctx.refuse(WorkbookLimit::format_code);
            } else if (r.name() == u"cellXfs") {
                in_cell_xfs = true;
            } else if (r.name() == u"xf" && in_cell_xfs) {
                xf_formats << a.value(QLatin1String("numFmtId")).toInt();
            }
        } else if (t == Token::EndElement && r.name() == u"cellXfs") {
            in_cell_xfs = false;
        }
        return WorkbookError::none;
    });
    if (e != WorkbookError::none)
        return e;
    xf_is_date.reserve(xf_formats.size());
    for (const int id : xf_formats) {
        if ((xf_is_date.size() & 0xFFFF) == 0 && ctx.cancelled())
            return WorkbookError::cancelled;
        xf_is_date << formats.is_date(id);
    }
    return WorkbookError::none;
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
    const SharedStrings& strings;
    const QList<bool>& xf_is_date;
    bool date1904;
};

// The t attribute of a cell; a number when absent or unknown.
enum class CellType { number, shared, inline_text, formula_text, error, boolean, date };

CellType cell_type(QStringView t) {
    if (t.isEmpty() || t == u"n")
        return CellType::number;
    if (t == u"s")
        return CellType::shared;
    if (t == u"inlineStr")
        return CellType::inline_text;
    if (t == u"str")
        return CellType::formula_text;
    if (t == u"e")
        return CellType::error;
    if (t == u"b")
        return CellType::boolean;
    return t == u"d" ? CellType::date : CellType::number;
}

// A <c> element as it is read.
struct Cell {
    CellType type = CellType::number;
    int style = 0;
    QString v, inline_text;
    bool has_v = false, has_inline = false, has_formula = false;
};

QVariant cell_value(const Cell& c, const SheetContext& ctx, bool& ok) {
    ok = true;
    if (c.type == CellType::inline_text) {
        if (c.has_inline)
            return c.inline_text;
        return c.has_v ? QVariant(decode_escapes(c.v)) : QVariant();
    }
    if (!c.has_v)
        return QVariant();   // a formatted empty cell
    if (c.type == CellType::formula_text)
        return decode_escapes(c.v);
    if (c.type == CellType::error)
        return c.v.trimmed();
    if (c.type == CellType::boolean) {
        const QString b = c.v.trimmed();
        return b == u"1" || b.compare(u"true", Qt::CaseInsensitive) == 0;
    }
    if (c.type == CellType::date) {
        const QDateTime d = QDateTime::fromString(c.v.trimmed(), Qt::ISODate);
        return d.isValid() ? QVariant(QDateTime(d.date(), d.time())) : QVariant(c.v);
    }
    bool number = false;
    const double n = QStringView(c.v).trimmed().toDouble(&number);
    if (!number || !std::isfinite(n))
        return c.v;
    if (c.style >= 0 && c.style < ctx.xf_is_date.size() && ctx.xf_is_date[c.style]) {
        const QDateTime d = serial_to_date(n, ctx.date1904);
        return d.isValid() ? QVariant(d) : QVariant(n);
    }
    return n;
}

// A number cell shown as a date, taken without making a QDateTime (whose local time asks the
// system's time zone each time).
bool date_cell(const Cell& c, const SheetContext& ctx, QDate& day, QTime& time) {
    if (c.type != CellType::number || !c.has_v || c.style < 0 || c.style >= ctx.xf_is_date.size() || !ctx.xf_is_date[c.style])
        return false;
    bool number = false;
    const double n = QStringView(c.v).trimmed().toDouble(&number);
    return number && serial_to_day(n, ctx.date1904, day, time);
}

WorkbookError read_sheet(Package& pkg, zip_int64_t index, const SheetContext& sc, ReadContext& ctx, SheetData& sheet) {
    qint64 part_size = 0;
    if (WorkbookError e = pkg.size_of(index, part_size); e != WorkbookError::none)
        return e;
    bool in_data = false;
    int row = 0, column = 0;
    int cell_depth = 0, value_depth = 0, skip_depth = 0;   // inside <c>, its <v>, another child
    Cell cell;
    StringItem item;
    return pkg.parse(index, true, [&](QXmlStreamReader& r, Token t, int depth) {
        if (cell_depth) {
            if (item.active()) {
                if (item.take(r, t, depth)) {
                    cell.inline_text = item.text();
                    cell.has_inline = true;
                }
            } else if (t == Token::StartElement) {
                if (skip_depth || value_depth || depth != cell_depth + 1)
                    return WorkbookError::none;
                if (r.name() == u"v") {
                    value_depth = depth;
                    cell.has_v = true;
                    cell.v.truncate(0);
                } else if (r.name() == u"is") {
                    item.begin(depth);
                } else {
                    cell.has_formula = cell.has_formula || r.name() == u"f";
                    skip_depth = depth;   // the formula: its cached value is in <v>
                }
            } else if (t == Token::Characters) {
                if (value_depth && !skip_depth)
                    cell.v += r.text();
            } else if (t == Token::EndElement) {
                if (depth == skip_depth) {
                    skip_depth = 0;
                } else if (depth == value_depth) {
                    value_depth = 0;
                } else if (depth == cell_depth) {
                    cell_depth = 0;
                    QDate day;
                    QTime time;
                    if (cell.has_formula && !cell.has_v && !cell.has_inline) {
                        sheet.mark_formula_without_value(row, column);
                    } else if (cell.type == CellType::shared && cell.has_v) {
                        bool ok = false;
                        const int index = QStringView(cell.v).trimmed().toInt(&ok);
                        if (!ok || index < 0 || index >= sc.strings.size())
                            return WorkbookError::damaged;
                        sheet.set_shared_text(row, column, index);
                    } else if (date_cell(cell, sc, day, time)) {
                        sheet.set_date(row, column, day, time);
                    } else {
                        bool ok = false;
                        const QVariant value = cell_value(cell, sc, ok);
                        if (!ok)
                            return WorkbookError::damaged;
                        if (value.isValid() || cell.style != 0)
                            sheet.set(row, column, value);
                    }
                }
            }
            return WorkbookError::none;
        }
        if (t == Token::EndElement && r.name() == u"sheetData")
            in_data = false;
        if (t != Token::StartElement)
            return WorkbookError::none;
        if (r.name() == u"dimension") {
            // room for the cells the sheet says it spans, as many as its part can hold
            const QStringView ref = r.attributes().value(QLatin1String("ref"));
            const qsizetype colon = ref.indexOf(u':');
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            if (colon > 0 && parse_cell_ref(ref.left(colon), r1, c1) && parse_cell_ref(ref.mid(colon + 1), r2, c2) &&
                r2 >= r1 && c2 >= c1)
                sheet.reserve(qsizetype(std::min({qint64(r2 - r1 + 1) * (c2 - c1 + 1), ctx.limits.cells, part_size / 16})));
        } else if (r.name() == u"sheetData") {
            in_data = true;
        } else if (r.name() == u"mergeCell") {
            const QStringView ref = r.attributes().value(QLatin1String("ref"));
            const qsizetype colon = ref.indexOf(u':');
            UsedRange block;
            if (colon < 0 || !parse_cell_ref(ref.left(colon), block.first_row, block.first_column) ||
                !parse_cell_ref(ref.mid(colon + 1), block.last_row, block.last_column))
                return WorkbookError::damaged;
            sheet.add_merged_block(block);
        } else if (in_data && r.name() == u"row") {
            bool ok = false;
            const int n = r.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok ? n : row + 1;
            column = 0;
        } else if (in_data && r.name() == u"c") {
            if (WorkbookError e = ctx.count_cell(); e != WorkbookError::none)
                return e;
            const QXmlStreamAttributes a = r.attributes();
            const QStringView ref = a.value(QLatin1String("r"));
            if (ref.isEmpty())
                ++column;
            else if (!parse_cell_ref(ref, row, column))
                return WorkbookError::damaged;
            if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
                return WorkbookError::damaged;
            // kept from cell to cell, so that its texts keep their room
            cell.type = cell_type(a.value(QLatin1String("t")));
            cell.style = a.value(QLatin1String("s")).toInt();
            cell.v.truncate(0);
            cell.inline_text.truncate(0);
            cell.has_v = cell.has_inline = cell.has_formula = false;
            cell_depth = depth;
        }
        return WorkbookError::none;
    });
}

struct BookSheet {
    QString name;
    QString rel_id;
};

WorkbookError read_workbook(Package& pkg, zip_int64_t index, ReadContext& ctx, bool& date1904,
                            QList<BookSheet>& sheets) {
    bool in_sheets = false;
    return pkg.parse(index, false, [&](QXmlStreamReader& r, Token t, int) {
        if (t == Token::EndElement && r.name() == u"sheets")
            in_sheets = false;
        if (t != Token::StartElement)
            return WorkbookError::none;
        const QXmlStreamAttributes a = r.attributes();
        if (r.name() == u"workbookPr") {
            const QStringView v = a.value(QLatin1String("date1904"));
            date1904 = v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
        } else if (r.name() == u"sheets") {
            in_sheets = true;
        } else if (in_sheets && r.name() == u"sheet") {
            if (sheets.size() >= ctx.limits.sheets)
                return ctx.refuse(WorkbookLimit::sheets);
            BookSheet s{a.value(QLatin1String("name")).toString(), QString()};
            for (const QXmlStreamAttribute& at : a)
                if (at.name() == u"id" && !at.namespaceUri().isEmpty())
                    s.rel_id = at.value().toString();
            sheets << s;
        }
        return WorkbookError::none;
    });
}

}  // namespace

QDateTime serial_to_date(double serial, bool date1904) {
    QDate date;
    QTime time;
    return serial_to_day(serial, date1904, date, time) ? QDateTime(date, time) : QDateTime();
}

bool serial_to_day(double serial, bool date1904, QDate& date, QTime& time) {
    // 2958466 is 10000-01-01 in the 1900 system: past the last date a sheet can show.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466.0)
        return false;
    const qint64 ms = std::llround(serial * 86400000.0);
    const qint64 day = ms / 86400000;
    time = QTime::fromMSecsSinceStartOfDay(int(ms % 86400000));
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
    return true;
}

WorkbookError read_xlsx(const QByteArray& file, QList<SheetData>& sheets, ReadContext& ctx) {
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
    Package pkg(zip.za, ctx);

    // The package's relationships name the workbook part.
    QString book_part = QStringLiteral("xl/workbook.xml");
    {
        Relationships rels;
        bool absent = false;
        if (WorkbookError e = read_rels(pkg, QStringLiteral("_rels/.rels"), QString(), rels, &absent);
            e != WorkbookError::none)
            return e;
        if (const Relationship* rel = find_rel_of_type(rels, u"/officeDocument"))
            book_part = rel->target;
    }
    const zip_int64_t book_index = pkg.locate(book_part);
    if (book_index < 0)
        return WorkbookError::unknown_format;   // a zip file, but no workbook in it
    bool date1904 = false;
    QList<BookSheet> book_sheets;
    if (WorkbookError e = read_workbook(pkg, book_index, ctx, date1904, book_sheets); e != WorkbookError::none)
        return e;

    Relationships rels;
    if (WorkbookError e = read_rels(pkg, rels_part_of(book_part), folder_of(book_part), rels); e != WorkbookError::none)
        return e;

    // Every part still to read is found and sized first: a workbook over the limits is
    // refused before any of its cells are read.
    auto part_of = [&](const Relationship* rel, zip_int64_t& index) {
        index = rel ? pkg.locate(rel->target) : -1;
        return rel && index < 0 ? WorkbookError::damaged : WorkbookError::none;
    };
    zip_int64_t strings_index = -1, styles_index = -1;
    if (WorkbookError e = part_of(find_rel_of_type(rels, u"/sharedStrings"), strings_index); e != WorkbookError::none)
        return e;
    if (WorkbookError e = part_of(find_rel_of_type(rels, u"/styles"), styles_index); e != WorkbookError::none)
        return e;
    QList<QPair<QString, zip_int64_t>> sheet_parts;
    QSet<zip_int64_t> seen;
    for (const BookSheet& bs : book_sheets) {
        const auto rel = rels.constFind(bs.rel_id);
        if (rel == rels.cend())
            return WorkbookError::damaged;
        if (!rel->type.endsWith(u"/worksheet"))
            continue;   // chart, dialog and macro sheets hold no cells to import
        zip_int64_t index = -1;
        if (WorkbookError e = part_of(&*rel, index); e != WorkbookError::none)
            return e;
        if (seen.contains(index))
            return ctx.refuse(WorkbookLimit::shared_part);
        seen.insert(index);
        sheet_parts << qMakePair(bs.name, index);
    }
    qint64 work = 0;
    QList<zip_int64_t> to_read{strings_index, styles_index};
    for (const auto& part : sheet_parts)
        to_read << part.second;
    for (const zip_int64_t index : to_read) {
        qint64 size = 0;
        if (index < 0)
            continue;
        if (WorkbookError e = pkg.size_of(index, size); e != WorkbookError::none)
            return e;
        work += size;
    }
    if (pkg.unpacked() + work > ctx.limits.unpacked_bytes)
        return ctx.refuse(WorkbookLimit::unpacked_size);
    ctx.set_work(work);

    const auto strings = std::make_shared<SharedStrings>();
    if (strings_index >= 0)
        if (WorkbookError e = read_shared_strings(pkg, strings_index, ctx, *strings); e != WorkbookError::none)
            return e;
    QList<bool> xf_is_date;
    if (styles_index >= 0)
        if (WorkbookError e = read_styles(pkg, styles_index, ctx, xf_is_date); e != WorkbookError::none)
            return e;

    const SheetContext sc{*strings, xf_is_date, date1904};
    for (const auto& [name, index] : sheet_parts) {
        SheetData sheet;
        sheet.name = name;
        sheet.shared = strings;
        if (WorkbookError e = read_sheet(pkg, index, sc, ctx, sheet); e != WorkbookError::none) {
            sheets.clear();
            return e;
        }
        sheet.finish();
        sheets << std::move(sheet);
    }
    return WorkbookError::none;
}

}  // namespace md::excel::detail
