// The .xls reader. libfreexl reads the cells, but it trusts the file's structure: a damaged
// file can make it read or free memory it should not. So the workbook stream is taken out of
// the compound file here, its records are checked, and libfreexl is given a sound compound file
// of our own making that holds just that stream, and only once its sheets, cells and strings are
// known to be within the limits: libfreexl sets aside memory for all of them up front.
#include "platform/excel/WorkbookData.h"
#include "platform/excel/XlsBiffCheck.h"
#include "platform/excel/XlsCompoundFile.h"
#include "platform/excel/XlsFormulas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <freexl.h>

namespace md::excel::detail {

namespace {

struct FreexlHandle {
    const void* h = nullptr;
    ~FreexlHandle() { freexl_close(h); }   // also after a failed open, as libfreexl asks
};

// libfreexl gives dates and times as texts: "2016-01-05", "2016-01-05 08:03:09", "08:03:09".
QVariant date_value(const char* text, unsigned char type) {
    const QString s = QString::fromLatin1(text).trimmed();
    if (type == FREEXL_CELL_TIME) {
        const QTime t = QTime::fromString(s, Qt::ISODate);
        return t.isValid() ? QVariant(QDateTime(QDate(1899, 12, 30), t)) : QVariant(s);
    }
    QDateTime d = QDateTime::fromString(QString(s).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    return d.isValid() ? QVariant(QDateTime(d.date(), d.time())) : QVariant(s);
}

}  // namespace

WorkbookError read_xls(const QByteArray& file, QList<SheetData>& sheets, ReadContext& ctx) {
    sheets.clear();
    CompoundFile cf;
    if (!cf.load(file))
        return WorkbookError::damaged;
    // An .xlsx protected with a password is an OLE file holding the encrypted package.
    if (cf.has_stream(QStringLiteral("EncryptedPackage")))
        return WorkbookError::encrypted;
    const QString stream_name = cf.has_stream(QStringLiteral("Workbook")) ? QStringLiteral("Workbook")
                                : cf.has_stream(QStringLiteral("Book"))   ? QStringLiteral("Book")
                                                                          : QString();
    if (stream_name.isEmpty())
        return WorkbookError::unknown_format;   // some other OLE document
    QByteArray biff;
    if (!cf.stream(stream_name, biff))
        return WorkbookError::damaged;
    BiffFacts facts;
    biff = checked_biff_stream(biff, &facts);
    if (biff.isEmpty())
        return WorkbookError::damaged;
    if (facts.sheets > ctx.limits.sheets)
        return ctx.refuse(WorkbookLimit::sheets);
    if (facts.shared_substream)
        return ctx.refuse(WorkbookLimit::shared_part);
    if (facts.strings > ctx.limits.strings)
        return ctx.refuse(WorkbookLimit::strings);
    if (facts.cells > ctx.limits.cells)
        return ctx.refuse(WorkbookLimit::cells);
    if (ctx.cancelled())
        return WorkbookError::cancelled;
    ctx.set_work(facts.cells);
    const QHash<QString, SheetExtras> extras = biff_sheet_extras(biff);
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/memberdesk-XXXXXX.xls"));   // private to the user
    {
        const QByteArray rebuilt = CompoundFile::build(stream_name, biff);
        biff.clear();   // libfreexl reads the copy into memory of its own
        if (rebuilt.isEmpty())
            return WorkbookError::damaged;
        if (!copy.open() || copy.write(rebuilt) != rebuilt.size() || !copy.flush())
            return WorkbookError::unreadable;
    }

    FreexlHandle x;
    const bool opened = freexl_open(QFile::encodeName(copy.fileName()).constData(), &x.h) == FREEXL_OK && x.h;
    // Gone from the folder at once: the open handle keeps it readable, and a read that is killed
    // leaves nothing behind.
    copy.remove();
    if (!opened)
        return WorkbookError::damaged;
    unsigned int info = 0;
    if (freexl_get_info(x.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return WorkbookError::encrypted;
    unsigned int count = 0;
    if (freexl_get_info(x.h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return WorkbookError::damaged;
    for (unsigned int s = 0; s < count; ++s) {
        SheetData sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(x.h, quint16(s), &name) != FREEXL_OK ||
            freexl_select_active_worksheet(x.h, quint16(s)) != FREEXL_OK)
            return WorkbookError::damaged;
        sheet.name = QString::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(x.h, &rows, &columns) != FREEXL_OK)
            return WorkbookError::damaged;
        rows = qMin(rows, unsigned(kMaxRows));
        for (unsigned int r = 0; r < rows; ++r) {
            if (ctx.cancelled())
                return WorkbookError::cancelled;
            // The checked stream's dimensions bound these; a sheet larger than them would be
            // libfreexl going its own way.
            for (unsigned short c = 0; c < columns; ++c) {
                if (WorkbookError e = ctx.count_cell(); e != WorkbookError::none)
                    return e;
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(x.h, r, c, &cell) != FREEXL_OK)
                    return WorkbookError::damaged;
                QVariant value;
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    value = double(cell.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    value = cell.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    value = QString::fromUtf8(cell.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    value = date_value(cell.value.text_value, cell.type);
                    break;
                default:
                    break;
                }
                if (value.isValid())
                    sheet.set(int(r) + 1, int(c) + 1, value);
            }
            ctx.add_work(columns);
        }
        const SheetExtras more = extras.value(sheet.name);
        for (const FormulaValue& f : more.formulas)
            if (f.value.isValid() && f.row <= int(rows) && f.column <= int(columns))
                sheet.set(f.row, f.column, f.value);
        for (const UsedRange& block : more.merged)
            sheet.add_merged_block(block);
        sheet.finish();
        // The sheet's own dimensions (formatted empty cells included) bound the range; the
        // first row and column are those of the first value, libfreexl tells no more.
        if (rows > 0 && columns > 0) {
            if (sheet.range.is_empty())
                sheet.range = {1, 1, 1, 1};
            sheet.range.last_row = int(rows);
            sheet.range.last_column = int(columns);
        }
        sheets << std::move(sheet);
    }
    return WorkbookError::none;
}

}  // namespace md::excel::detail
