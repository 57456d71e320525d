/*
 * Reads named streams out of an OLE compound file and builds a small one around a single stream.
 * load() comes first: it gathers the FAT, then follows it to the directory and the mini FAT, each
 * step needing the one before. stream() then looks a name up in the directory and joins the
 * stream's sectors by the table its size calls for. Ids and offsets from the file are checked
 * before they are used, and each chain has a step limit.
 */
#include "platform/excel/XlsCompoundFile.h"

#include "platform/excel/XlsBytes.h"

namespace md::excel::detail {

namespace {

constexpr quint32 kFree = 0xFFFFFFFFu;
constexpr quint32 kEndOfChain = 0xFFFFFFFEu;
constexpr quint32 kFatSector = 0xFFFFFFFDu;
constexpr quint32 kLastSectorId = 0xFFFFFFFAu;   // ids above it are markers
constexpr qint64 kMiniSectorSize = 64;
// Passed as the size when a chain is to be followed to its end marker, as for the directory, whose
// length load() does not take from the header.
constexpr quint64 kWholeChain = ~quint64(0);

const QByteArray kMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

}  // namespace

bool CompoundFile::load(const QByteArray& file) {
    file_ = file;
    fat_.clear();
    mini_fat_.clear();
    entries_.clear();
    // The 6 is the mini sector size as a power of two, 2^6 = 64, which kMiniSectorSize takes for
    // granted.
    if (file_.size() < 512 || !file_.startsWith(kMagic) || le16(file_, 0x1C) != 0xFFFE || le16(file_, 0x20) != 6)
        return false;
    const int shift = le16(file_, 0x1E);
    if (shift != 9 && shift != 12)
        return false;
    sector_size_ = qint64(1) << shift;
    // Rounds up, so a short last sector counts: with 512-byte sectors a file of 1536 bytes has 2
    // after the header, one of 1537 bytes has 3.
    sector_count_ = (file_.size() - 1) / sector_size_;   // the header stands in the first sector's place
    mini_cutoff_ = le32(file_, 0x38);

    // The FAT's sectors: the first 109 ids in the header, further ones in a chain of DIFAT sectors.
    const quint32 fat_sectors = le32(file_, 0x2C);
    if (qint64(fat_sectors) > sector_count_)
        return false;
    QList<quint32> ids;
    for (int i = 0; i < 109 && quint32(ids.size()) < fat_sectors; ++i)
        ids << le32(file_, 0x4C + 4 * i);
    // The last id of a DIFAT sector links to the next one, so a 512-byte sector holds 127 FAT ids
    // and the link.
    const qint64 per_difat = sector_size_ / 4 - 1;
    quint32 difat = le32(file_, 0x44);
    for (qint64 steps = 0; quint32(ids.size()) < fat_sectors; ++steps) {
        // Sector 0 starts one sector into the file, hence the + 1. It is added in 64 bits, as a
        // marker id would wrap around in 32.
        const qint64 at = (qint64(difat) + 1) * sector_size_;
        if (difat > kLastSectorId || at + sector_size_ > file_.size() || steps > sector_count_)
            return false;
        for (qint64 i = 0; i < per_difat && quint32(ids.size()) < fat_sectors; ++i)
            ids << le32(file_, at + 4 * i);
        difat = le32(file_, at + 4 * per_difat);
    }
    for (const quint32 id : ids) {
        const qint64 at = (qint64(id) + 1) * sector_size_;
        if (id > kLastSectorId || at + sector_size_ > file_.size())
            return false;
        for (qint64 i = 0; i < sector_size_ / 4; ++i)
            fat_ << le32(file_, at + 4 * i);
    }

    QByteArray dir;
    if (!regular_chain(le32(file_, 0x30), kWholeChain, dir))
        return false;
    for (qint64 at = 0; at + 128 <= dir.size(); at += 128) {
        const int type = quint8(dir[at + 0x42]);
        const int bytes = le16(dir, at + 0x40);
        if (type > 5 || bytes > 64 || bytes % 2 != 0)
            return false;
        if (type != 1 && type != 2 && type != 5)
            continue;
        Entry e;
        e.type = type;
        // The byte count includes the closing null, which is left off: 22 bytes are 11 units, of
        // which 10 make the name. A count of 0 gives an empty name.
        for (int i = 0; i + 1 < bytes / 2; ++i)
            e.name += QChar(char16_t(le16(dir, at + 2 * i)));
        e.start = le32(dir, at + 0x74);
        // Version 3 files may leave garbage in the high half of the size.
        e.size = sector_size_ == 512 ? le32(dir, at + 0x78) : le64(dir, at + 0x78);
        entries_ << e;
    }
    // stream() relies on this: it takes the mini stream's start and size from the first entry.
    if (entries_.isEmpty() || entries_.first().type != 5)   // the root entry comes first
        return false;
    return table_chain(le32(file_, 0x3C), mini_fat_);
}

bool CompoundFile::regular_chain(quint32 start, quint64 size, QByteArray& out) const {
    out.clear();
    const bool whole = size == kWholeChain;
    // Refused before anything is gathered, so a made-up size cannot make the output grow past the
    // file.
    if (!whole && size > quint64(file_.size()))
        return false;
    quint32 s = start;
    // A chain longer than the file has sectors runs in a loop.
    for (qint64 steps = 0; whole ? s != kEndOfChain : quint64(out.size()) < size; ++steps) {
        const qint64 at = (qint64(s) + 1) * sector_size_;
        if (s > kLastSectorId || s >= quint32(fat_.size()) || steps > sector_count_ || at >= file_.size())
            return false;
        out += file_.mid(at, sector_size_);   // the file's last sector may be short
        s = fat_[s];
    }
    // Whole sectors were added, so the tail goes: 5000 bytes in 512-byte sectors come as 10
    // sectors, 5120 bytes. A size of 0 reads no sector and leaves the start id unlooked at.
    if (!whole)
        out.truncate(qsizetype(size));
    return true;
}

bool CompoundFile::table_chain(quint32 start, QList<quint32>& table) const {
    table.clear();
    // Either marker means there is no table, which is no error: the file may have no small
    // streams.
    if (start == kEndOfChain || start == kFree)
        return true;
    QByteArray bytes;
    if (!regular_chain(start, kWholeChain, bytes))
        return false;
    for (qint64 at = 0; at + 4 <= bytes.size(); at += 4)
        table << le32(bytes, at);
    return true;
}

// Goes through the entries in directory order without using their tree links, so the first match
// wins, whichever storage it belongs to.
const CompoundFile::Entry* CompoundFile::find(const QString& name) const {
    for (const Entry& e : entries_)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

bool CompoundFile::has_stream(const QString& name) const {
    const Entry* e = find(name);
    return e && e->type == 2;
}

bool CompoundFile::stream(const QString& name, QByteArray& out) const {
    out.clear();
    const Entry* e = find(name);
    if (!e || e->type != 2)
        return false;
    // With a cutoff of 4096, a stream of 4096 bytes is read through the FAT and one of 4095
    // through the mini FAT.
    if (e->size >= mini_cutoff_)
        return regular_chain(e->start, e->size, out);
    // Small streams live in 64-byte sectors of the mini stream, which the root entry holds.
    QByteArray mini;
    if (!regular_chain(entries_.first().start, entries_.first().size, mini))
        return false;
    quint32 s = e->start;
    for (qint64 steps = 0; quint64(out.size()) < e->size; ++steps) {
        // No + 1 here: the mini stream has no header in front of its sectors. A stream of 100
        // bytes takes two of them, 128 bytes, and is cut back below.
        const qint64 at = qint64(s) * kMiniSectorSize;
        if (s > kLastSectorId || s >= quint32(mini_fat_.size()) || steps > mini_fat_.size() || at >= mini.size())
            return false;
        out += mini.mid(at, kMiniSectorSize);
        s = mini_fat_[s];
    }
    out.truncate(qsizetype(e->size));
    return true;
}

QByteArray CompoundFile::build(const QString& name, const QByteArray& data) {
    // Version 4 (4096-byte sectors); the stream is padded to the mini stream cutoff so that it
    // lives in ordinary sectors. Sectors: FAT, directory, the stream.
    constexpr qint64 ss = 4096;
    constexpr qint64 per_fat = ss / 4;
    QByteArray body = data;
    if (body.size() < 4096)
        body.append(QByteArray(4096 - body.size(), '\0'));
    const qint64 data_sectors = (body.size() + ss - 1) / ss;
    qint64 fat_sectors = 1;
    // The FAT needs an entry for its own sectors too, so adding one can call for more. One sector
    // has 1024 entries, enough for itself, the directory and 1022 data sectors; with 1023 it takes
    // two.
    while (fat_sectors * per_fat < fat_sectors + 1 + data_sectors)
        ++fat_sectors;
    // The header has room for 109 FAT ids and no DIFAT chain is written. A name of 31 characters
    // and its null fill the 64-byte field. Past either limit the result is empty.
    if (fat_sectors > 109 || name.size() > 31)
        return QByteArray();
    const quint32 dir_sector = quint32(fat_sectors);
    const quint32 first_data = dir_sector + 1;

    QByteArray out("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(QByteArray(16, '\0'));
    put16(out, 0x003E);
    put16(out, 4);
    put16(out, 0xFFFE);
    put16(out, 12);
    put16(out, 6);
    out.append(QByteArray(6, '\0'));
    put32(out, 1);   // directory sectors
    put32(out, quint32(fat_sectors));
    put32(out, dir_sector);
    put32(out, 0);
    put32(out, 4096);   // mini stream cutoff
    put32(out, kEndOfChain);
    put32(out, 0);
    put32(out, kEndOfChain);   // no DIFAT sectors
    put32(out, 0);
    for (int i = 0; i < 109; ++i)
        put32(out, i < fat_sectors ? quint32(i) : kFree);
    // The header's fields end at 512 bytes; the padding puts sector 0 at 4096, where a reader
    // looks for it.
    out.append(QByteArray(ss - out.size(), '\0'));

    // Data sectors lie one after another, so each entry names the next and the last ends the
    // chain. Entries past the data stay free.
    for (qint64 i = 0; i < fat_sectors * per_fat; ++i) {
        quint32 v = kFree;
        if (i < fat_sectors)
            v = kFatSector;
        else if (i == dir_sector)
            v = kEndOfChain;
        else if (i >= first_data && i < first_data + data_sectors)
            v = i + 1 < first_data + data_sectors ? quint32(i + 1) : kEndOfChain;
        put32(out, v);
    }

    auto entry = [&out](const QString& entry_name, int type, quint32 child, quint32 start, quint64 size) {
        const qint64 at = out.size();
        for (const QChar c : entry_name)
            put16(out, c.unicode());
        out.append(QByteArray(64 - (out.size() - at), '\0'));
        put16(out, entry_name.isEmpty() ? 0 : quint16((entry_name.size() + 1) * 2));
        out.append(char(type));
        out.append(char(1));   // black
        put32(out, kFree);     // left and right siblings
        put32(out, kFree);
        put32(out, child);
        out.append(QByteArray(36, '\0'));   // class id, state bits, times
        put32(out, start);
        put32(out, quint32(size & 0xFFFFFFFFu));
        put32(out, quint32(size >> 32));
    };
    // The root's child is entry 1, the stream. It has no mini stream, hence the end marker and
    // size 0. Empty entries then fill the sector's 32 places.
    entry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    entry(name, 2, kFree, first_data, quint64(body.size()));
    for (qint64 i = 2; i < ss / 128; ++i)
        entry(QString(), 0, kFree, 0, 0);

    out += body;
    out.append(QByteArray(data_sectors * ss - body.size(), '\0'));
    return out;
}

}  // namespace md::excel::detail
