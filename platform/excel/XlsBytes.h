/*
 * Builds numbers out of single bytes, so neither the machine's byte order nor an odd offset
 * matters. The wider readers and writers are made from the narrower ones.
 */
#pragma once
// Little-endian numbers in the byte layouts of .xls files. Private to platform/excel.
#include <QByteArray>

namespace md::excel::detail {

// Record types of the BIFF workbook stream.
enum : quint16 {
    kBof = 0x0809,
    kEof = 0x000A,
    kBoundSheet = 0x0085,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kLabel = 0x0204,
    kRString = 0x00D6,
    kFormat = 0x041E,
    kString = 0x0207,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
    kDimensions = 0x0200,
    kDateMode = 0x0022,
    kXf = 0x00E0,
    kFormula = 0x0006,
    kMergedCells = 0x00E5,
};

// The range is the caller's to check, here and in the wider readers. The cast keeps a byte such as
// 0xFE at 254; as a signed char it would turn negative and spoil the bits above it.
inline quint8 le8(const QByteArray& b, qint64 at) { return quint8(b[at]); }
inline quint16 le16(const QByteArray& b, qint64 at) { return quint16(le8(b, at) | (le8(b, at + 1) << 8)); }
inline quint32 le32(const QByteArray& b, qint64 at) {
    return quint32(le16(b, at)) | (quint32(le16(b, at + 2)) << 16);
}
inline quint64 le64(const QByteArray& b, qint64 at) {
    return quint64(le32(b, at)) | (quint64(le32(b, at + 4)) << 32);
}

inline void put16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
inline void put32(QByteArray& b, quint32 v) {
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

}  // namespace md::excel::detail
