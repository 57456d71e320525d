/*
 * Walks the BIFF records of a checked stream once, from front to back, and gathers formula results
 * and merged blocks for each sheet name. The records ahead of the sheets fill tables of sheet
 * offsets, cell formats and the date system, and the sheet records after them are read against
 * those tables, so the order of the stream matters. read_xls lays the result over the cells that
 * libfreexl gave.
 */
#include "platform/excel/XlsFormulas.h"

#include "platform/excel/WorkbookData.h"
#include "platform/excel/XlsBytes.h"

#include <QDateTime>

#include <climits>
#include <cmath>
#include <cstring>

namespace md::excel::detail {

namespace {

// A string of `count_bytes` count, in BIFF8 with a flags byte (bit 0: two bytes a character).
// The checked stream holds every such string inside its record.
QString biff_string(const QByteArray& s, qint64 at, int count_bytes, bool biff8) {
    const qint64 chars = count_bytes == 1 ? le8(s, at) : le16(s, at);
    at += count_bytes;
    if (!biff8)
        return QString::fromLatin1(s.constData() + at, qsizetype(chars));
    // The count is in characters, not bytes: a count of 3 with bit 0 set takes 6 bytes.
    const bool wide = le8(s, at) & 1;
    ++at;
    if (!wide)
        return QString::fromLatin1(s.constData() + at, qsizetype(chars));
    QString out(qsizetype(chars), Qt::Uninitialized);
    for (qint64 i = 0; i < chars; ++i)
        out[qsizetype(i)] = QChar(le16(s, at + 2 * i));
    return out;
}

QString error_text(quint8 code) {
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
    }
}

}  // namespace

QHash<QString, SheetExtras> biff_sheet_extras(const QByteArray& s) {
    QHash<QString, SheetExtras> out;
    if (s.size() < 8)
        return out;
    const bool biff8 = le16(s, 4) == 0x0600;
    NumberFormats formats(INT_MAX);
    QList<int> xf_formats;
    // A sheet's outer BOF is recognised by its offset. A substream that no BOUNDSHEET record
    // points to leaves `sheet` null, so its records go to the tables.
    QHash<qint64, QString> sheet_at;   // substream start -> sheet name
    bool date1904 = false;
    SheetExtras* sheet = nullptr;
    int depth = 0;
    qint64 pending_text = -1;   // the formula whose text result the next STRING record holds
    for (qint64 at = 0; at + 4 <= s.size();) {
        const quint16 type = le16(s, at);
        const qint64 len = le16(s, at + 2);
        const qint64 body = at + 4;
        if (body + len > s.size())
            break;
        // Depth rises on BOF records alone. A substream nested in a sheet, such as a chart, goes
        // from 1 to 2 and back, so its EOF does not end the sheet. `out` grows only here, where
        // the pointer into it is replaced.
        if (type == kBof && depth++ == 0) {
            const auto name = sheet_at.constFind(at);
            sheet = name == sheet_at.cend() ? nullptr : &out[*name];
        }
        if (type == kEof && --depth == 0)
            sheet = nullptr;
        // Moved on before the branches below, since each `continue` relies on it.
        at = body + len;
        if (!sheet) {
            if (type == kBoundSheet)
                sheet_at.insert(le32(s, body), biff_string(s, body + 6, 1, biff8));
            else if (type == kDateMode && len >= 2)
                date1904 = le16(s, body) == 1;
            else if (type == kXf && len >= 4)
                xf_formats << le16(s, body + 2);
            else if (type == kFormat && len >= 2)
                formats.add(le16(s, body), biff_string(s, body + 2, biff8 ? 2 : 1, biff8));
            continue;
        }
        // Other records may stand between a formula and its STRING; they leave the index pending.
        if (type == kString && pending_text >= 0) {
            sheet->formulas[pending_text].value = biff_string(s, body, 2, biff8);
            pending_text = -1;
            continue;
        }
        if (type == kMergedCells && len >= 2) {
            // The record's length caps its own count: with 18 bytes, (18 - 2) / 8 allows 2 blocks
            // even if the count says 5.
            for (qint64 i = 0, n = qMin<qint64>(le16(s, body), (len - 2) / 8); i < n; ++i) {
                const qint64 at_block = body + 2 + 8 * i;
                sheet->merged << UsedRange{le16(s, at_block) + 1, le16(s, at_block + 2) + 1, le16(s, at_block + 4) + 1,
                                           le16(s, at_block + 6) + 1};
            }
            continue;
        }
        if (type != kFormula || len < 20)
            continue;
        // A formula still waiting for its text keeps an invalid value, which read_xls passes over.
        pending_text = -1;
        FormulaValue f{le16(s, body) + 1, le16(s, body + 2) + 1, QVariant()};
        const int xf = le16(s, body + 4);
        // These are the top two bytes of the 8-byte result. As a double they would make a NaN, so
        // no finite number is mistaken for a tagged result.
        if (le16(s, body + 12) == 0xFFFF) {
            switch (le8(s, body + 6)) {
            case 0:   // text, in the STRING record that follows
                // The index this formula gets when it is appended below.
                pending_text = sheet->formulas.size();
                break;
            case 1:
                f.value = le8(s, body + 8) != 0;
                break;
            case 2:
                f.value = error_text(le8(s, body + 8));
                break;
            default:   // an empty text
                break;
            }
        } else {
            const quint64 bits = le64(s, body + 6);
            double n = 0;
            std::memcpy(&n, &bits, sizeof n);
            if (!std::isfinite(n))
                continue;
            f.value = n;
            // With a date format, 1.5 becomes 1900-01-01 12:00, or 1904-01-02 12:00 in the 1904
            // system. A negative serial has no date and stays a number.
            if (xf < xf_formats.size() && formats.is_date(xf_formats[xf])) {
                const QDateTime d = serial_to_date(n, date1904);
                if (d.isValid())
                    f.value = d;
            }
        }
        sheet->formulas.append(f);
    }
    return out;
}

}  // namespace md::excel::detail
