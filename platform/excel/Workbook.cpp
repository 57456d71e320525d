/*
 * Opens a spreadsheet file, hands its bytes to the .xls or .xlsx reader according to the first
 * bytes, and keeps the resulting sheets in memory for lookup. A reader fills SheetData, whose
 * cells must be sorted by finish before they can be looked up; strings go into a separate store
 * and cells hold an index to them. Callers reach the cells through Sheet, a light view into the
 * workbook's own list that answers with empty results when it has no sheet behind it. A failed
 * open leaves no sheets, only an error and, for an oversized file, the limit that was passed, from
 * which the Chinese message is built.
 */
#include "platform/excel/Workbook.h"

#include "platform/excel/WorkbookData.h"
#include "platform/text/Text.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace md::excel {

using detail::SheetData;

namespace {

// Uses the largest unit that divides the size exactly, so the limit is never rounded in a message:
// 1048576 gives 1 MB, 1572864 gives 1536 KB and 1500 stays in bytes.
QString size_text(qint64 bytes) {
    if (bytes >= (qint64(1) << 20) && bytes % (qint64(1) << 20) == 0)
        return QStringLiteral("%1 MB").arg(bytes >> 20);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes >> 10);
    return QStringLiteral("%1 字节").arg(bytes);
}

// Shortens only whole multiples of ten thousand: 2000000 becomes 200万, while 65536 is written out
// in full.
QString count_text(qint64 n) {
    if (n >= 10000 && n % 10000 == 0)
        return QStringLiteral("%1万").arg(n / 10000);
    return QString::number(n);
}

// The numbers come from the limits passed in, so the text follows the configured values. The
// sentence after the switch serves none, where no particular limit is known.
QString limit_message(WorkbookLimit limit, const WorkbookLimits& l) {
    switch (limit) {
    case WorkbookLimit::none:
        break;
    case WorkbookLimit::file_size:
        return QStringLiteral("所选的表格文档超过 %1，无法读取！").arg(size_text(l.file_bytes));
    case WorkbookLimit::unpacked_size:
        return QStringLiteral("所选的表格文档解压后超过 %1，无法读取！").arg(size_text(l.unpacked_bytes));
    case WorkbookLimit::part_size:
        return QStringLiteral("所选的表格文档中有一个部件解压后超过 %1，无法读取！").arg(size_text(l.part_bytes));
    case WorkbookLimit::packed_ratio:
        return QStringLiteral("所选的表格文档中有一个部件解压后是压缩时的 %1 倍以上，不像正常的表格文档，无法读取！")
            .arg(l.packed_ratio);
    case WorkbookLimit::elements:
        return QStringLiteral("所选的表格文档中的 XML 元素超过 %1 个，无法读取！").arg(count_text(l.elements));
    case WorkbookLimit::sheets:
        return QStringLiteral("所选的表格文档的工作表超过 %1 个，无法读取！").arg(count_text(l.sheets));
    case WorkbookLimit::cells:
        return QStringLiteral("所选的表格文档的单元格超过 %1 个，无法读取！").arg(count_text(l.cells));
    case WorkbookLimit::strings:
        return QStringLiteral("所选的表格文档的共享文本超过 %1 条，无法读取！").arg(count_text(l.strings));
    case WorkbookLimit::shared_part:
        return QStringLiteral("所选的表格文档中有多个工作表共用同一份单元格数据，无法读取！");
    case WorkbookLimit::nesting:
        return QStringLiteral("所选的表格文档中的内容嵌套超过 %1 层，无法读取！").arg(l.nesting);
    case WorkbookLimit::format_code:
        return QStringLiteral("所选的表格文档中有数字格式的代码超过 %1 个字符，无法读取！").arg(l.format_code_chars);
    case WorkbookLimit::text_run:
        return QStringLiteral("所选的表格文档中有一段连续的文字超过 %1，无法读取！").arg(size_text(l.text_run_bytes));
    }
    return QStringLiteral("所选的表格文档过大，无法读取！");
}

}  // namespace

// limit and limits matter only for too_large; the other errors have fixed texts, and none gives a
// null string.
QString workbook_error_message(WorkbookError error, WorkbookLimit limit, const WorkbookLimits& limits) {
    switch (error) {
    case WorkbookError::none:
        return QString();
    case WorkbookError::missing:
        return QStringLiteral("找不到所选的表格文档，请重新选择！");
    case WorkbookError::unreadable:
        return QStringLiteral("无法读取所选的表格文档，请检查是否有读取该文件的权限！");
    case WorkbookError::damaged:
        return QStringLiteral("所选的表格文档已损坏或不完整，无法读取！");
    case WorkbookError::encrypted:
        return QStringLiteral("所选的表格文档设有打开密码，请先在表格程序中取消密码后再导入！");
    case WorkbookError::too_large:
        return limit_message(limit, limits);
    case WorkbookError::unknown_format:
        return QStringLiteral("所选文件不是可识别的表格文档，只能读取 .xls 和 .xlsx 格式的文档！");
    case WorkbookError::cancelled:
        return QStringLiteral("已取消读取表格文档。");
    }
    return QString();
}

// Reads the letters as base 26 with digits 1 to 26 and no zero: AB is 1 * 26 + 2 = 28. Lower case
// is accepted. Returns 0, which is no valid column, for empty text, other characters or a column
// past the maximum. The cap of three letters keeps n at 18278 or less, so it cannot overflow.
int column_number(const QString& letters) {
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (const QChar ch : letters) {
        const char16_t c = ch.toUpper().unicode();
        if (c < u'A' || c > u'Z')
            return 0;
        n = n * 26 + (c - u'A' + 1);
    }
    return n <= detail::kMaxColumns ? n : 0;
}

QString column_letters(int column) {
    if (column < 1 || column > detail::kMaxColumns)
        return QString();
    QString s;
    while (column > 0) {
        // The 1 is subtracted because the digits run from 1 to 26. For 28, rest is 1 (B) and
        // column becomes 1, which gives A, so AB; 26 gives Z and ends there instead of carrying.
        const int rest = (column - 1) % 26;
        s.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return s;
}

QString cell_text(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::Double:
        return md::text::number_text(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime d = value.toDateTime();
        const bool has_time = d.time() != QTime(0, 0);
        // Tested before the date-only case, so midnight on this day is also shown as a time. The
        // text is made with date and time, and what follows the first space is kept.
        if (d.date() == QDate(1899, 12, 30))   // a time of day without a date
            return md::text::date_text(d, false).section(QLatin1Char(' '), 1);
        return md::text::date_text(d, !has_time);
    }
    default:
        return value.toString();
    }
}

namespace detail {

namespace {
// Counted in UTF-16 units, so a full block takes about 2 MB.
constexpr qsizetype kStringBlock = 1 << 20;
}

// Packs many strings into large blocks, which avoids one allocation per string. A string never
// spans two blocks: with 1048570 units used, one of 10 units starts a new block. A string longer
// than a block gets one of its own, reserved at its size.
void SharedStrings::append(QStringView s) {
    if (blocks_.isEmpty() || blocks_.last().size() + s.size() > kStringBlock) {
        blocks_.append(QString());
        blocks_.last().reserve(qMax(kStringBlock, s.size()));
    }
    QString& block = blocks_.last();
    // The offset is the block's size before the text is added, so this must come before the append
    // below.
    items_.append({quint32(blocks_.size() - 1), quint32(block.size()), quint32(s.size())});
    block += s;
}

// Indexes come from the file's cells, so one outside the table gives a null string instead of a
// bad access.
QString SharedStrings::at(qsizetype i) const {
    if (i < 0 || i >= items_.size())
        return QString();
    const Item& it = items_[i];
    return blocks_[it.block].mid(it.offset, it.length);
}

// Entries are added in call order and not looked up here, so a cell may be set twice; finish
// settles which one stays. Numbers have to arrive as double: an int falls to the default case and
// is stored as text.
void SheetData::set(int row, int column, const QVariant& value) {
    // Runs before the type is checked, so a cell without a value is still passed to extend
    // although no entry is stored for it.
    extend(row, column);
    Entry e{key(row, column), {}, Kind::number};
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return;
    case QMetaType::Double:
        e.payload.number = value.toDouble();
        break;
    case QMetaType::Bool:
        e.kind = Kind::boolean;
        e.payload.number = value.toBool() ? 1 : 0;
        break;
    case QMetaType::QDateTime: {
        const QDateTime d = value.toDateTime();
        set_date(row, column, d.date(), d.time());
        return;
    }
    default:
        e.kind = Kind::text;
        // The index is taken before the text is added, so it points at the new last element.
        e.payload.index = quint32(texts_.size());
        texts_ << value.toString();
        break;
    }
    append(e);
}

// Must run after the last cell is set and before value, whose binary search needs ascending,
// unique keys. Does nothing when the cells are already marked sorted.
void SheetData::finish() {
    if (sorted_)
        return;
    std::stable_sort(cells_.begin(), cells_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    // of cells given twice, the last (stable sort keeps their order)
    qsizetype out = 0;
    // Compacts in place: an entry is skipped when the next has the same key. Keys 3, 5, 5 keep the
    // 3 and the second 5. out never passes i, so no unread entry is overwritten.
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        if (i + 1 < cells_.size() && cells_[i + 1].key == cells_[i].key)
            continue;
        cells_[out++] = cells_[i];
    }
    cells_.resize(out);
    sorted_ = true;
}

QVariant SheetData::value(int row, int column) const {
    const quint64 k = key(row, column);
    const auto it = std::lower_bound(cells_.cbegin(), cells_.cend(), k, [](const Entry& e, quint64 k) { return e.key < k; });
    // lower_bound stops at the first key not below k, which may belong to a later cell, so
    // equality is checked too. An absent cell gives an invalid QVariant, unlike a cell with empty
    // text.
    if (it == cells_.cend() || it->key != k)
        return QVariant();
    switch (it->kind) {
    case Kind::number:
        return it->payload.number;
    case Kind::boolean:
        return it->payload.number != 0;
    case Kind::date:
        // msecs counts from the start of Julian day 0, with 86400000 to a day. 211813531200000
        // splits into day 2451545, which is 2000-01-01, and 43200000 ms, which is 12:00.
        return QDateTime(QDate::fromJulianDay(it->payload.msecs / 86400000),
                         QTime::fromMSecsSinceStartOfDay(int(it->payload.msecs % 86400000)));
    case Kind::text:
        return texts_.value(it->payload.index);
    case Kind::shared_text:
        // These texts belong to a table outside the sheet; without one the cell reads as a null
        // string.
        return shared ? shared->at(it->payload.index) : QString();
    }
    return QVariant();
}

}  // namespace detail

QString Sheet::name() const { return d_ ? d_->name : QString(); }

UsedRange Sheet::used_range() const { return d_ ? d_->range : UsedRange{}; }

QVariant Sheet::value(int row, int column) const {
    // Rows and columns count from 1. The range is checked before a key is built, so numbers
    // outside the sheet never reach the search.
    if (!d_ || row < 1 || column < 1 || row > detail::kMaxRows || column > detail::kMaxColumns)
        return QVariant();
    return d_->value(row, column);
}

bool Sheet::is_formula_without_value(int row, int column) const {
    if (!d_ || row < 1 || column < 1 || row > detail::kMaxRows || column > detail::kMaxColumns)
        return false;
    return d_->uncomputed.contains(SheetData::key(row, column));
}

QList<UsedRange> Sheet::merged_blocks() const { return d_ ? d_->merged : QList<UsedRange>{}; }

// sheets holds data for callers only after a successful open. limits is the one member that close
// leaves alone, so it carries over from one file to the next.
struct Workbook::Impl {
    QList<SheetData> sheets;
    WorkbookError error = WorkbookError::none;
    WorkbookLimit exceeded = WorkbookLimit::none;
    WorkbookLimits limits;
    Format format = Format::none;
    bool open = false;
};

Workbook::Workbook(const WorkbookLimits& limits) : d_(std::make_unique<Impl>()) { d_->limits = limits; }

Workbook::~Workbook() = default;

namespace {

// Signatures that choose the reader: a ZIP archive, a ZIP archive with no entries, and an OLE
// compound file. The lengths are given explicitly, so the bytes are taken by count and not up to a
// terminator.
const QByteArray kZipMagic("PK\x03\x04", 4);
const QByteArray kEmptyZipMagic("PK\x05\x06", 4);
const QByteArray kOleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}  // namespace

// Every failure after close goes through fail, so sheets read before the error are dropped and
// is_open stays false. The format is judged by content, so a wrong file extension does no harm.
bool Workbook::open(const QString& path, const ReadControl& control) {
    close();
    detail::ReadContext ctx(d_->limits, control);
    auto fail = [this, &ctx](WorkbookError e) {
        d_->sheets.clear();
        d_->error = e;
        // exceeded is copied only for too_large, so a limit noted in ctx never accompanies another
        // error.
        d_->exceeded = e == WorkbookError::too_large ? ctx.exceeded : WorkbookLimit::none;
        d_->format = Format::none;
        return false;
    };
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || fi.isDir())
        return fail(WorkbookError::missing);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(WorkbookError::unreadable);
    // peek leaves the position at the start, so readAll below still returns the whole file. A file
    // shorter than a signature fails the match and is reported as unknown_format.
    const QByteArray head = file.peek(8);
    if (!head.startsWith(kZipMagic) && !head.startsWith(kEmptyZipMagic) && !head.startsWith(kOleMagic))
        return fail(WorkbookError::unknown_format);
    if (file.size() > d_->limits.file_bytes)   // the whole file is read into memory
        return fail(ctx.refuse(WorkbookLimit::file_size));
    if (ctx.cancelled())
        return fail(WorkbookError::cancelled);
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading breaks off, so the error state is what tells a
    // partial read from a full one.
    if (file.error() != QFileDevice::NoError)
        return fail(WorkbookError::unreadable);
    file.close();

    WorkbookError e = WorkbookError::none;
    if (bytes.startsWith(kOleMagic)) {
        d_->format = Format::xls;
        e = detail::read_xls(bytes, d_->sheets, ctx);
    } else {
        d_->format = Format::xlsx;
        e = detail::read_xlsx(bytes, d_->sheets, ctx);
    }
    // A cancel may come too late for the reader to notice; its complete result is then discarded
    // as well.
    if (e == WorkbookError::none && ctx.cancelled())
        e = WorkbookError::cancelled;
    if (e != WorkbookError::none)
        return fail(e);
    ctx.finish();
    d_->error = WorkbookError::none;
    d_->open = true;
    return true;
}

void Workbook::close() {
    d_->sheets.clear();
    d_->error = WorkbookError::none;
    d_->exceeded = WorkbookLimit::none;
    d_->format = Format::none;
    d_->open = false;
}

bool Workbook::is_open() const { return d_->open; }

WorkbookError Workbook::error() const { return d_->error; }

WorkbookLimit Workbook::exceeded_limit() const { return d_->exceeded; }

QString Workbook::error_message() const { return workbook_error_message(d_->error, d_->exceeded, d_->limits); }

const WorkbookLimits& Workbook::limits() const { return d_->limits; }

// Read when open builds its context, so new limits apply from the next open; sheets already loaded
// stay as they are.
void Workbook::set_limits(const WorkbookLimits& limits) { d_->limits = limits; }

Workbook::Format Workbook::format() const { return d_->format; }

int Workbook::sheet_count() const { return int(d_->sheets.size()); }

QStringList Workbook::sheet_names() const {
    QStringList names;
    for (const SheetData& s : d_->sheets)
        names << s.name;
    return names;
}

// Ignores case and returns the first match. The -1 for an unknown name can be passed on to sheet,
// which answers with an empty Sheet.
int Workbook::sheet_index(const QString& name) const {
    for (int i = 0; i < d_->sheets.size(); ++i)
        if (d_->sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The Sheet points into this workbook's list and owns nothing, so it must not be used after the
// workbook is closed, reopened or destroyed.
Sheet Workbook::sheet(int index) const {
    if (index < 0 || index >= d_->sheets.size())
        return Sheet(nullptr);
    return Sheet(&d_->sheets[index]);
}

}  // namespace md::excel
