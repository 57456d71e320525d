#include "platform/excel/XlsBiffCheck.h"

#include "platform/excel/XlsBytes.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace md::excel::detail {

namespace {

constexpr qint64 kMaxRecord = 8224;

class Stream {
public:
    explicit Stream(const QByteArray& s) : s_(s) {}
    qint64 size() const { return s_.size(); }
    quint8 u8(qint64 at) const { return le8(s_, at); }
    quint16 u16(qint64 at) const { return le16(s_, at); }
    quint32 u32(qint64 at) const { return le32(s_, at); }

    // A string at `at` inside the record body [body, body + len): a count of `count_bytes`,
    // in BIFF8 a flags byte (bit 0: two bytes a character), then the characters.
    bool string_fits(qint64 body, qint64 len, qint64 at, int count_bytes, bool biff8) const {
        if (at + count_bytes + (biff8 ? 1 : 0) > len)
            return false;
        const qint64 chars = count_bytes == 1 ? u8(body + at) : u16(body + at);
        const qint64 width = biff8 && (u8(body + at + count_bytes) & 1) ? 2 : 1;
        return at + count_bytes + (biff8 ? 1 : 0) + chars * width <= len;
    }

private:
    const QByteArray& s_;
};

// The shared string table runs on into the CONTINUE records after it; a string's characters
// may break at a record boundary, where a new flags byte gives their width again.
class SstCursor {
public:
    SstCursor(const Stream& s, QList<QPair<qint64, qint64>> segments) : s_(s), segs_(std::move(segments)) {}

    bool bytes(qint64 n, quint32* value = nullptr) {
        quint32 v = 0;
        for (qint64 k = 0; k < n; ++k) {
            if (!next_segment_if_done())
                return false;
            if (value && k < 4)
                v |= quint32(s_.u8(segs_[i_].first + pos_)) << (8 * k);
            ++pos_;
        }
        if (value)
            *value = v;
        return true;
    }
    bool chars(qint64 count, bool wide) {
        while (count > 0) {
            if (pos_ >= segs_[i_].second) {
                if (++i_ >= segs_.size())
                    return false;
                pos_ = 0;
                quint32 flags = 0;
                if (!bytes(1, &flags))
                    return false;
                wide = flags & 1;
                continue;
            }
            const qint64 width = wide ? 2 : 1;
            const qint64 fit = (segs_[i_].second - pos_) / width;
            if (fit == 0)
                return false;   // half a character
            const qint64 k = qMin(fit, count);
            pos_ += k * width;
            count -= k;
        }
        return true;
    }

private:
    bool next_segment_if_done() {
        while (pos_ >= segs_[i_].second) {
            if (++i_ >= segs_.size())
                return false;
            pos_ = 0;
        }
        return true;
    }
    const Stream& s_;
    QList<QPair<qint64, qint64>> segs_;   // body offset and length of each record
    qsizetype i_ = 0;
    qint64 pos_ = 0;
};

bool sst_sound(const Stream& s, const QList<QPair<qint64, qint64>>& segments) {
    if (segments.first().second < 8)
        return false;
    const quint32 unique = s.u32(segments.first().first + 4);
    SstCursor c(s, segments);
    quint32 skip = 0;
    if (!c.bytes(8))
        return false;
    for (quint32 n = 0; n < unique; ++n) {
        quint32 count = 0, flags = 0, runs = 0, ext = 0;
        if (!c.bytes(2, &count) || !c.bytes(1, &flags))
            return false;
        if ((flags & 0x08) && !c.bytes(2, &runs))
            return false;
        if ((flags & 0x04) && !c.bytes(4, &ext))
            return false;
        if (!c.chars(count, flags & 1) || !c.bytes(qint64(runs) * 4) || !c.bytes(ext, &skip))
            return false;
    }
    return true;
}

bool record_sound(const Stream& s, quint16 type, qint64 body, qint64 len, bool biff8) {
    switch (type) {
    case kBoundSheet:   // offset (4), state and kind (2), name
        return s.string_fits(body, len, 6, 1, biff8);
    case kLabel:
    case kRString:   // row, column, format (6), text
        return s.string_fits(body, len, 6, 2, biff8);
    case kFormat:   // format index (2), code
        return s.string_fits(body, len, 2, biff8 ? 2 : 1, biff8);
    case kString:
        return s.string_fits(body, len, 0, 2, biff8);
    case kDimensions: {   // first row, last row + 1, first column, last column + 1
        if (len < (biff8 ? 14 : 10))
            return false;
        const quint32 rows_from = biff8 ? s.u32(body) : s.u16(body);
        const quint32 rows_to = biff8 ? s.u32(body + 4) : s.u16(body + 2);
        const int at = biff8 ? 8 : 4;
        return rows_from <= rows_to && rows_to <= 65536 && s.u16(body + at) <= s.u16(body + at + 2) &&
               s.u16(body + at + 2) <= 256;
    }
    case kMulRk:
    case kMulBlank: {   // row, first column, one item per column, last column
        const qint64 item = type == kMulRk ? 6 : 2;
        if (len < 6 || (len - 6) % item != 0)
            return false;
        const int first = s.u16(body + 2), last = s.u16(body + len - 2);
        return last >= first && qint64(last - first + 1) == (len - 6) / item;
    }
    default:
        return true;
    }
}

}  // namespace

QByteArray checked_biff_stream(const QByteArray& bytes, BiffFacts* facts) {
    BiffFacts found;
    const Stream s(bytes);
    if (s.size() < 8 || s.u16(0) != kBof || s.u16(2) < 4)
        return QByteArray();
    const bool biff8 = s.u16(4) == 0x0600;
    QByteArray out;
    QHash<qint64, qint64> moved;                  // outermost substreams: old start -> new start
    QList<QPair<qint64, quint32>> sheet_offsets;  // where in `out` each sheet's offset is, and its value
    QList<QPair<qint64, qint64>> sst;             // the table and its continuations
    qint64 complete = 0, out_complete = 0;
    int depth = 0;
    int dimensions = 0;   // of the current sheet: libfreexl takes one
    for (qint64 at = 0; at + 4 <= s.size();) {
        const quint16 type = s.u16(at);
        const qint64 len = s.u16(at + 2);
        const qint64 body = at + 4;
        if (len > kMaxRecord || body + len > s.size())
            break;
        if (depth == 0 && (type != kBof || at != complete))
            break;   // what follows the last substream is not read
        const int before = depth;
        if (type == kBof)
            ++depth;
        else if (type == kEof)
            --depth;
        at = body + len;
        if (qMax(before, depth) > 1)
            continue;   // a chart inside a sheet: a nested substream, no cells of the sheet's
        if (!sst.isEmpty() && type != kContinue) {
            if (!sst_sound(s, sst))
                return QByteArray();
            sst.clear();
        }
        if (type == kSst || (type == kContinue && !sst.isEmpty()))
            sst << qMakePair(body, len);
        else if (!record_sound(s, type, body, len, biff8))
            return QByteArray();
        if (type == kBof && before == 0) {
            moved.insert(body - 4, out.size());
            dimensions = 0;
        }
        if (type == kDimensions && ++dimensions > 1)
            return QByteArray();
        if (type == kDimensions) {
            // counted from A1: libfreexl's grid starts there, whatever the first row and column
            const qint64 rows = biff8 ? qint64(s.u32(body + 4)) : qint64(s.u16(body + 2));
            found.cells += rows * s.u16(body + (biff8 ? 10 : 6));
        }
        if (type == kSst && len >= 8)
            found.strings = s.u32(body + 4);
        if (type == kBoundSheet) {
            sheet_offsets << qMakePair(out.size() + 4, s.u32(body));
            ++found.sheets;
        }
        out += bytes.mid(body - 4, 4 + len);
        if (type == kEof && depth == 0) {
            complete = at;
            out_complete = out.size();
        }
    }
    if (!sst.isEmpty() && !sst_sound(s, sst))
        return QByteArray();
    out.truncate(out_complete);
    QSet<quint32> named;
    for (const auto& [where, old_offset] : sheet_offsets) {
        if (named.contains(old_offset))
            found.shared_substream = true;
        named.insert(old_offset);
        const auto it = moved.constFind(old_offset);
        if (it == moved.cend() || where + 4 > out.size() || *it >= out.size())
            return QByteArray();
        const quint32 v = quint32(*it);
        for (int k = 0; k < 4; ++k)
            out[where + k] = char((v >> (8 * k)) & 0xFF);
    }
    if (facts)
        *facts = found;
    return out;
}

}  // namespace md::excel::detail
