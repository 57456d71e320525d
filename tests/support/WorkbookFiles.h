/*
 * Builds spreadsheet test input in memory and leaves the disk to write_file and write_zip. The
 * .xlsx side works on a Parts list: hand_made_parts gives a base package, replace_part and
 * package_with swap parts in it, and write_zip packs the result. The .xls side concatenates
 * records: the cell helpers feed a sheet's records, biff_stream joins the sheets into a workbook
 * stream with computed offsets, and compound_file wraps that stream in sectors. Sizes are worked
 * out before the bytes they describe are written, so a change to a record's layout must be matched
 * wherever its length is added up.
 */
#pragma once
// Workbook files made byte by byte for the tests of the readers: zip packages of given parts, a
// hand-made .xlsx with what our writer does not produce, and OLE compound files holding BIFF8
// workbooks for the .xls reader.
#include "platform/excel/XlsBytes.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <zip.h>

#include <algorithm>
#include <cstring>

namespace md::test {

using Parts = QList<QPair<QString, QByteArray>>;

// An existing file is truncated first. A short write counts as failure, as does a file that cannot
// be opened.
inline bool write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened and an empty file both give an empty array, so a test that needs
// the difference has to check that the file exists.
inline QByteArray read_file(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A zip package made of the given parts, as they are.
inline bool write_zip(const QString& path, const Parts& parts) {
    int err = 0;
    // ZIP_TRUNCATE drops the entries of an archive already at this path, so the package holds the
    // given parts alone.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za)
        return false;
    for (const auto& [name, data] : parts) {
        // The final 0 leaves the bytes with the caller: libzip keeps the pointer and reads the
        // data in zip_close. The loop must therefore bind the parts by reference, because a copy
        // made per pass would be gone by then.
        zip_source_t* src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
        // A successful zip_file_add takes over the source; after a failure it is still ours to
        // free, and freeing a null source does nothing. A part name given twice fails here, since
        // overwriting is not asked for.
        if (!src || zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(src);
            zip_discard(za);
            return false;
        }
    }
    // The archive is written at this point, so this result tells whether the file was really made.
    return zip_close(za) == 0;
}

// ---- a hand-made .xlsx for what our writer does not produce ----

inline const char* const kRelsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

inline Parts hand_made_parts() {
    const QByteArray rel_ns(kRelsNs);
    Parts p;
    p << qMakePair(QStringLiteral("[Content_Types].xml"),
                   QByteArray("<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                              "content-types\"/>"));
    p << qMakePair(QStringLiteral("_rels/.rels"),
                   QByteArray("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/"
                              "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"") +
                       rel_ns + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    // The chart sheet is listed first although its sheetId and relationship id are the higher
    // ones, so list order, sheetId and r:id all disagree. With date1904 set, day 0 is 1 January
    // 1904, which is the value of the first cell of row 2 in the data sheet.
    p << qMakePair(QStringLiteral("xl/workbook.xml"),
                   QByteArray("<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/"
                              "spreadsheetml/2006/main\" xmlns:r=\"") +
                       rel_ns +
                       "\"><workbookPr date1904=\"1\"/><sheets>"
                       "<sheet name=\"图表\" sheetId=\"2\" r:id=\"rId2\"/>"
                       "<sheet name=\"数据\" sheetId=\"1\" r:id=\"rId1\"/>"
                       "</sheets></workbook>");
    // Targets come in two forms: "/xl/worksheets/data.xml" counts from the package root, the
    // others from the xl folder. The external hyperlink has no part in the package.
    p << qMakePair(QStringLiteral("xl/_rels/workbook.xml.rels"),
                   QByteArray("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/"
                              "package/2006/relationships\">"
                              "<Relationship Id=\"rId1\" Type=\"") +
                       rel_ns + "/worksheet\" Target=\"/xl/worksheets/data.xml\"/><Relationship Id=\"rId2\" Type=\"" +
                       rel_ns + "/chartsheet\" Target=\"chartsheets/sheet1.xml\"/><Relationship Id=\"rId3\" Type=\"" +
                       rel_ns + "/styles\" Target=\"styles.xml\"/><Relationship Id=\"rId4\" Type=\"" + rel_ns +
                       "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId5\" Type=\"" + rel_ns +
                       "/hyperlink\" Target=\"http://example.invalid/\" TargetMode=\"External\"/>"
                       "</Relationships>");
    // A cell's s attribute is a 0-based index into cellXfs: 1 is the custom date, 2 a number with
    // a quoted suffix (3 shows as 3天), 3 the built-in date 14, 4 elapsed hours (1.5 days shows as
    // 36:00), 5 the format with a colour and a negative section, 6 text.
    p << qMakePair(QStringLiteral("xl/styles.xml"),
                   QByteArray("<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/"
                              "spreadsheetml/2006/main\"><numFmts count=\"4\">"
                              "<numFmt numFmtId=\"164\" formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/>"
                              "<numFmt numFmtId=\"165\" formatCode=\"0&quot;天&quot;\"/>"
                              "<numFmt numFmtId=\"166\" formatCode=\"[h]:mm\"/>"
                              "<numFmt numFmtId=\"167\" formatCode=\"[Red]0.00;\\-0.00\"/>"
                              "</numFmts>"
                              // style formats are not cell formats: they must not shift the indexes
                              "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
                              "<cellXfs count=\"7\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>"
                              "<xf numFmtId=\"14\"/><xf numFmtId=\"166\"/><xf numFmtId=\"167\"/><xf numFmtId=\"49\"/>"
                              "</cellXfs></styleSheet>"));
    // Cells refer to these by position. Item 1 is split into two runs that join to 红色, with a
    // phonetic hint that is not part of the text; item 2 holds the escape for a carriage return;
    // item 3 has two spaces in front and one behind.
    p << qMakePair(QStringLiteral("xl/sharedStrings.xml"),
                   QByteArray("<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                              "2006/main\" count=\"4\" uniqueCount=\"4\">"
                              "<si><t>甲</t></si>"
                              "<si><r><rPr><b/></rPr><t>红</t></r><r><t>色</t></r><rPh sb=\"0\" eb=\"1\"><t>hong</t></rPh></si>"
                              "<si><t>a_x000D_b</t></si>"
                              "<si><t xml:space=\"preserve\">  两头空格 </t></si>"
                              "</sst>"));
    p << qMakePair(QStringLiteral("xl/chartsheets/sheet1.xml"), QByteArray("<chartsheet/>"));
    // The dimension claims A1:Z99, while the cells with a value or style end at H2. Row 2 has
    // eight cells without addresses, A2 to H2 by counting, and the last has a style but no value.
    p << qMakePair(QStringLiteral("xl/worksheets/data.xml"),
                   QByteArray("<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/"
                              "spreadsheetml/2006/main\"><dimension ref=\"A1:Z99\"/><sheetData>"
                              "<row r=\"1\">"
                              "<c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                              "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"inlineStr\"><is><t>内联</t></is></c>"
                              "<c r=\"E1\" t=\"str\"><f>A1&amp;\"x\"</f><v>甲x</v></c>"
                              "<c r=\"F1\" t=\"e\"><v>#DIV/0!</v></c><c r=\"G1\" t=\"b\"><v>0</v></c>"
                              "</row>"
                              // cells without addresses follow one another
                              "<row r=\"2\"><c s=\"1\"><v>0</v></c><c s=\"2\"><v>3</v></c><c s=\"4\"><v>1.5</v></c>"
                              "<c><f>1+1</f><v>2</v></c><c t=\"d\"><v>2016-01-05T08:00:00</v></c>"
                              "<c s=\"5\"><v>-1.5</v></c><c s=\"6\" t=\"s\"><v>3</v></c><c s=\"3\"/></row>"
                              // a cell without value or format of its own is no part of the used range
                              "<row r=\"5\"><c r=\"B5\"/></row>"
                              "</sheetData></worksheet>"));
    return p;
}

// Works on its own copy, so the caller's list is unchanged. The name must match exactly: an
// unknown name replaces nothing and adds nothing.
inline Parts replace_part(Parts parts, const QString& name, const QByteArray& data) {
    for (auto& part : parts)
        if (part.first == name)
            part.second = data;
    return parts;
}

// The hand-made package with `sheet_xml` as its worksheet and, when given, `strings_xml` as its
// shared strings.
inline Parts package_with(const QByteArray& sheet_xml, const QByteArray& strings_xml = QByteArray()) {
    Parts p = replace_part(hand_made_parts(), QStringLiteral("xl/worksheets/data.xml"), sheet_xml);
    // The test is for null, not empty: a default QByteArray() keeps the hand-made strings, while
    // QByteArray("") puts in an empty part.
    return strings_xml.isNull() ? p : replace_part(p, QStringLiteral("xl/sharedStrings.xml"), strings_xml);
}

// ---- small files of shapes that once stalled the reader ----

// One custom number format of `code_chars` characters and `xfs` cell formats using it.
inline Parts long_format_parts(int code_chars, int xfs) {
    // One repeat more than the division gives makes sure there is enough to cut. For 10
    // characters, 10 / 3 + 1 = 4 repeats make 12, cut to "[0][0][0][", so the code may end inside
    // a bracket.
    const QByteArray code = QByteArray("[0]").repeated(code_chars / 3 + 1).left(code_chars);
    return replace_part(hand_made_parts(), QStringLiteral("xl/styles.xml"),
                        "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"" + code +
                            "\"/></numFmts><cellXfs>" + QByteArray("<xf numFmtId=\"164\"/>").repeated(xfs) +
                            "</cellXfs></styleSheet>");
}

// A sheet of one cell after an XML comment of `bytes` bytes, with a '<' every `break_every`
// bytes (0: none).
inline Parts long_comment_parts(qint64 bytes, int break_every) {
    // With break_every 4 the piece is "aaa<". A '<' is legal inside an XML comment, and no piece
    // contains "--", so the comment stays well-formed.
    QByteArray piece = break_every > 0 ? QByteArray(break_every - 1, 'a') + '<' : QByteArray(4096, 'a');
    // Only whole pieces are used, so the length is rounded down: 10000 bytes without breaks give
    // two pieces of 4096, that is 8192.
    const QByteArray comment = "<!--" + piece.repeated(int(bytes / piece.size())) + "-->";
    return replace_part(hand_made_parts(), QStringLiteral("xl/worksheets/data.xml"),
                        "<worksheet>" + comment +
                            "<sheetData><row r=\"1\"><c r=\"A1\"><v>7</v></c></row></sheetData></worksheet>");
}

// One shared string of `chars` characters, given to `cells` cells of column A.
inline Parts long_string_parts(int chars, int cells) {
    // The text is stored once and every cell points to item 0, so a small part stands for chars x
    // cells characters once the cells are expanded.
    QByteArray sheet("<worksheet><sheetData>");
    for (int r = 1; r <= cells; ++r)
        sheet += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" t=\"s\"><v>0</v></c></row>";
    sheet += "</sheetData></worksheet>";
    return package_with(sheet, "<sst><si><t>" + QByteArray(chars, 'x') + "</t></si></sst>");
}

// A sheet of `rows` rows of `columns` numbers.
inline QByteArray number_sheet_xml(int rows, int columns) {
    QByteArray x("<worksheet><sheetData>");
    for (int r = 1; r <= rows; ++r) {
        x += "<row r=\"" + QByteArray::number(r) + "\">";
        // The cells carry no address, so their column follows from their position. The value tells
        // where it came from: row 2, fourth cell is 2 * 100 + 3 = 203, unambiguous up to 100
        // columns.
        for (int c = 0; c < columns; ++c)
            x += "<c><v>" + QByteArray::number(r * 100 + c) + "</v></c>";
        x += "</row>";
    }
    return x + "</sheetData></worksheet>";
}

// A workbook of `count` worksheets, each its own part, or all of them one part.
inline Parts many_sheets(int count, bool one_part, const QByteArray& sheet_xml) {
    // The package has only the workbook, its relationships and the sheets: no content types, root
    // relationships, styles or shared strings.
    const QByteArray rel_ns(kRelsNs);
    QByteArray book("<workbook xmlns:r=\"" + rel_ns + "\"><sheets>");
    QByteArray rels("<Relationships>");
    Parts p;
    for (int i = 1; i <= count; ++i) {
        const QByteArray n = QByteArray::number(i);
        book += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        const QByteArray target = "worksheets/sheet" + (one_part ? QByteArray("1") : n) + ".xml";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel_ns + "/worksheet\" Target=\"" + target + "\"/>";
        // With one_part every relationship names sheet1.xml, so the part is added once; a second
        // entry of that name would make write_zip fail.
        if (!one_part || i == 1)
            p << qMakePair(QString::fromLatin1("xl/" + target), sheet_xml);
    }
    p << qMakePair(QStringLiteral("xl/workbook.xml"), book + "</sheets></workbook>");
    p << qMakePair(QStringLiteral("xl/_rels/workbook.xml.rels"), rels + "</Relationships>");
    return p;
}

// ---- an OLE compound file and a BIFF8 workbook for the .xls reader ----

using md::excel::detail::put16;
using md::excel::detail::put32;
// Copies the bytes in the machine's own order, so it relies on a little-endian host, as the file
// format is little-endian.
inline void put_double(QByteArray& b, double v) {
    char raw[8];
    std::memcpy(raw, &v, 8);
    b.append(raw, 8);
}
// Writes UTF-16 code units with no length or terminator. A character outside the basic plane takes
// two units, which agrees with QString::size(), the count callers write in front.
inline void put_utf16(QByteArray& b, const QString& s) {
    for (const QChar c : s)
        put16(b, c.unicode());
}

// Reserved sector numbers: unused, end of chain, and a sector that holds the FAT itself. kFree
// also serves as "no entry" in the directory's links.
inline constexpr quint32 kFree = 0xFFFFFFFFu, kEnd = 0xFFFFFFFEu, kFatSector = 0xFFFFFFFDu;

// Version 3 (512-byte sectors), as the spreadsheet programs write them. With `mini`, streams
// under 4096 bytes live in the mini stream; otherwise every stream is padded to 4096 bytes so
// that it lives in ordinary sectors. Sectors: FAT, directory, mini FAT, mini stream, streams.
inline QByteArray compound_file(Parts streams, bool mini = false) {
    constexpr int ss = 512, mss = 64;
    // Directory order in a compound file is by name length first, then by upper-cased name. The
    // entries are later linked through right siblings alone, which is a valid tree only if each
    // name is greater than the one before.
    std::sort(streams.begin(), streams.end(), [](const auto& a, const auto& b) {
        return a.first.size() != b.first.size() ? a.first.size() < b.first.size()
                                                 : a.first.toUpper() < b.first.toUpper();
    });
    // The directory is a single sector of four 128-byte entries, and the root takes one of them.
    Q_ASSERT(streams.size() <= 3);
    QByteArray container;
    QList<quint32> mini_fat, starts(streams.size()), sizes;
    QList<bool> in_mini;
    for (int i = 0; i < streams.size(); ++i) {
        auto& s = streams[i];
        const bool small = mini && s.second.size() < 4096;
        in_mini << small;
        // The header sets the cutoff at 4096, and a reader looks for anything shorter in the mini
        // stream. The padding therefore becomes part of the stream: the size recorded below is
        // 4096, not the original length.
        if (!small && s.second.size() < 4096)
            s.second.append(QByteArray(4096 - s.second.size(), '\0'));
        sizes << quint32(s.second.size());
        if (!small)
            continue;
        // A stream of 100 bytes takes 2 mini sectors, so the container grows by 128 bytes. As the
        // first stream it starts at mini sector 0 and adds the entries 1 and kEnd.
        const int n = int((s.second.size() + mss - 1) / mss);
        starts[i] = quint32(mini_fat.size());
        for (int i = 0; i < n; ++i)
            mini_fat << (i + 1 < n ? quint32(mini_fat.size() + 1) : kEnd);
        container += s.second;
        container.append(QByteArray(n * mss - s.second.size(), '\0'));
    }
    // One mini FAT sector has 128 entries, so the small streams together may take up to 128 * 64 =
    // 8192 bytes.
    Q_ASSERT(mini_fat.size() <= ss / 4);
    // Sectors 0 and 1 are given to the FAT and the directory beforehand, so fat.size() is always
    // the number of the next sector to hand out.
    QList<quint32> fat{kFatSector, kEnd};
    QByteArray body;
    // Appends data as consecutive sectors and returns the first. As the first call, 1000 bytes
    // return 2, add the FAT entries 3 and kEnd, and grow the body by 1024 bytes. FAT and body must
    // grow together, or the sector numbers stop matching file positions.
    auto add_chain = [&](const QByteArray& data) {
        const quint32 first = quint32(fat.size());
        const int n = int((data.size() + ss - 1) / ss);
        for (int i = 0; i < n; ++i)
            fat << (i + 1 < n ? quint32(fat.size() + 1) : kEnd);
        body += data;
        body.append(QByteArray(n * ss - data.size(), '\0'));
        return first;
    };
    quint32 mini_fat_sector = kEnd, container_start = kEnd;
    if (!mini_fat.isEmpty()) {
        QByteArray mf;
        for (int i = 0; i < ss / 4; ++i)
            put32(mf, i < mini_fat.size() ? mini_fat[i] : kFree);
        mini_fat_sector = add_chain(mf);
        container_start = add_chain(container);
    }
    // From here starts mixes two numberings: mini sectors for the small streams, ordinary sectors
    // for the rest. The recorded size tells a reader which one applies.
    for (int i = 0; i < streams.size(); ++i)
        if (!in_mini[i])
            starts[i] = add_chain(streams[i].second);
    // One FAT sector describes 128 sectors. Two are taken already, which leaves 126 * 512 = 64512
    // bytes for the streams and the mini stream with its table.
    Q_ASSERT(fat.size() <= ss / 4);
    while (fat.size() < ss / 4)
        fat << kFree;

    QByteArray dir;
    // Each entry must come to exactly 128 bytes. The name field is 64 bytes including a
    // terminator, so a name has at most 31 units; the length counts bytes with the terminator, 18
    // for "Workbook".
    auto entry = [&dir](const QString& name, int type, quint32 right, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        put_utf16(e, name);
        e.append(QByteArray(64 - e.size(), '\0'));
        put16(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
        e.append(char(type));
        e.append(char(1));   // black
        put32(e, kFree);
        put32(e, right);
        put32(e, child);
        e.append(QByteArray(36, '\0'));   // class id, state, times
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        dir += e;
    };
    // The root's start and size describe the mini stream container, not a stream of its own. Its
    // child is entry 1, the head of the sibling chain.
    entry(QStringLiteral("Root Entry"), 5, kFree, streams.isEmpty() ? kFree : 1, container_start,
          quint32(container.size()));
    // Stream i is directory entry i + 1, so its right neighbour is i + 2.
    for (int i = 0; i < streams.size(); ++i)
        entry(streams[i].first, 2, i + 1 < streams.size() ? quint32(i + 2) : kFree, kFree, starts[i], sizes[i]);
    while (dir.size() < ss)
        entry(QString(), 0, kFree, kFree, 0, 0);

    // The header must fill 512 bytes: 76 bytes of fields and 109 FAT sector slots of 4 bytes.
    // Sector n then begins at (n + 1) * 512.
    QByteArray h("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    h.append(QByteArray(16, '\0'));
    put16(h, 0x003E);
    put16(h, 3);
    put16(h, 0xFFFE);
    // Sector sizes as powers of two, 2^9 = 512 and 2^6 = 64 on the next line; they have to agree
    // with ss and mss.
    put16(h, 9);
    put16(h, 6);
    h.append(QByteArray(6, '\0'));
    put32(h, 0);      // directory sectors (none counted in version 3)
    put32(h, 1);      // FAT sectors
    put32(h, 1);      // first directory sector
    put32(h, 0);
    put32(h, 4096);   // mini stream cutoff
    put32(h, mini_fat_sector);
    put32(h, mini_fat.isEmpty() ? 0 : 1);
    put32(h, kEnd);
    put32(h, 0);
    put32(h, 0);   // the FAT is sector 0
    for (int i = 1; i < 109; ++i)
        put32(h, kFree);
    QByteArray fat_bytes;
    for (const quint32 v : fat)
        put32(fat_bytes, v);
    // The order is fixed by the numbering: FAT as sector 0, directory as sector 1, then the body
    // from sector 2.
    return h + fat_bytes + dir + body;
}

// The length field has 16 bits and nothing here splits long data into CONTINUE records, so callers
// keep the data short.
inline QByteArray record(quint16 type, const QByteArray& data) {
    QByteArray r;
    put16(r, type);
    put16(r, quint16(data.size()));
    return r + data;
}
// The kind is 0x0005 for the workbook globals and 0x0010 for a worksheet. The record takes 20
// bytes with its header.
inline QByteArray bof(quint16 kind) {
    QByteArray d;
    put16(d, 0x0600);
    put16(d, kind);
    put16(d, 0x0DBB);
    put16(d, 0x07CC);
    put32(d, 0);
    put32(d, 0x06);
    return record(0x0809, d);
}
inline QByteArray eof_record() { return record(0x000A, {}); }
// The 6 bytes that begin each cell record: 0-based row and column, then an index into the XF
// records biff_stream writes.
inline QByteArray cell_head(int row, int col, int xf) {
    QByteArray d;
    put16(d, quint16(row));
    put16(d, quint16(col));
    put16(d, quint16(xf));
    return d;
}
inline QByteArray number_cell(int row, int col, int xf, double v) {
    QByteArray d = cell_head(row, col, xf);
    put_double(d, v);
    return record(0x0203, d);
}
inline QByteArray rk_cell(int row, int col, int xf, int v) {
    QByteArray d = cell_head(row, col, xf);
    // The value 35 is stored as 35 * 4 + 2 = 142. Two bits go to flags, so v must fit in 30 signed
    // bits.
    put32(d, (quint32(v) << 2) | 2);   // an integer, not divided by 100
    return record(0x027E, d);
}
inline QByteArray sst_cell(int row, int col, int xf, int index) {
    QByteArray d = cell_head(row, col, xf);
    put32(d, quint32(index));
    return record(0x00FD, d);
}
inline QByteArray label_cell(int row, int col, int xf, const QString& s) {
    QByteArray d = cell_head(row, col, xf);
    put16(d, quint16(s.size()));
    // Flag 1 says that the characters are 16-bit, which is what put_utf16 writes.
    d.append(char(1));
    put_utf16(d, s);
    return record(0x0204, d);
}
// A formula cell with the result it had when saved: a number, a text (in the STRING record
// after it), a boolean or an error code (as a quint8 in a QVariant of type UChar).
inline QByteArray formula_cell(int row, int col, int xf, const QVariant& result) {
    QByteArray d = cell_head(row, col, xf);
    QByteArray tail;
    // The type of the QVariant chooses the form, so a number must be passed as a double; an int
    // would fall into the last branch and be written as an error code.
    switch (result.typeId()) {
    case QMetaType::Double:
        put_double(d, result.toDouble());
        break;
    case QMetaType::QString: {
        // The result field is 8 bytes. 0xFFFF at its end marks it as no number, and the first byte
        // gives the kind: 0 for text, 1 for a boolean, 2 for an error. True becomes 01 00 01 00 00
        // 00 FF FF.
        d.append(QByteArray("\0\0\0\0\0\0\xFF\xFF", 8));
        QByteArray text;
        put16(text, quint16(result.toString().size()));
        text.append(char(1));
        put_utf16(text, result.toString());
        tail = record(0x0207, text);
        break;
    }
    default: {
        const bool is_bool = result.typeId() == QMetaType::Bool;
        d.append(char(is_bool ? 1 : 2));
        d.append('\0');
        d.append(char(is_bool ? int(result.toBool()) : int(result.value<uchar>())));
        d.append(QByteArray("\0\0\0\xFF\xFF", 5));
        break;
    }
    }
    put16(d, 0);      // flags
    put32(d, 0);      // chn
    put16(d, 3);      // the formula's tokens: a number 1 (not read)
    d.append(QByteArray("\x1E\x01\x00", 3));
    // A text result is found in the record right after the formula, so the two are returned
    // joined; for other results the tail is empty.
    return record(0x0006, d) + tail;
}
// Rows and columns 0-based; `last_row` and `last_col` inclusive.
inline QByteArray dimensions(int first_row, int last_row, int first_col, int last_col) {
    // The record stores the end one past the last row and column: dimensions(0, 2, 0, 2) writes 0,
    // 3, 0, 3.
    QByteArray d;
    put32(d, quint32(first_row));
    put32(d, quint32(last_row + 1));
    put16(d, quint16(first_col));
    put16(d, quint16(last_col + 1));
    put16(d, 0);
    return record(0x0200, d);
}

struct XlsSheet {
    QString name;
    // Without BOF and EOF, which biff_stream adds around them.
    QByteArray records;   // DIMENSIONS and cells
};

struct XlsOptions {
    // Adds the record that announces encryption; the other records are still written in plain
    // form.
    bool password = false;
    bool mini_stream = false;
    QByteArray first_sheet_extra;   // records added to the first sheet
    QByteArray trailing;            // bytes after the last substream
    // Added to the offset recorded for the first sheet only. The sheet itself does not move, so
    // any other value than 0 makes the record point away from its BOF.
    int first_sheet_offset_shift = 0;
};

// Cell formats: 0 General, 1 a date (built-in 14), 2 a date and time (built-in 22).
// The workbook stream alone.
inline QByteArray biff_stream(const QList<XlsSheet>& sheets, const QStringList& sst, const XlsOptions& o) {
    QByteArray head = bof(0x0005);
    if (o.password) {
        QByteArray d;
        put16(d, 1);   // RC4
        put16(d, 1);
        put16(d, 1);
        d.append(QByteArray(48, '\x5A'));
        head += record(0x002F, d);
    }
    QByteArray cp;
    put16(cp, 1200);
    head += record(0x0042, cp);
    // Zero selects the 1900 date system, in which 42374 is 5 January 2016.
    head += record(0x0022, QByteArray(2, '\0'));
    // The order of this list defines the xf numbers given to the cell helpers. Only built-in
    // formats are used, so no FORMAT records are needed.
    for (const int fmt : {0, 14, 22}) {
        QByteArray xf;
        put16(xf, 0);
        put16(xf, quint16(fmt));
        put16(xf, 0x0001);
        xf.append(QByteArray(14, '\0'));
        head += record(0x00E0, xf);
    }
    QByteArray strings;
    put32(strings, quint32(sst.size()));
    put32(strings, quint32(sst.size()));
    for (const QString& s : sst) {
        put16(strings, quint16(s.size()));
        strings.append(char(1));
        put_utf16(strings, s);
    }
    QByteArray tail = record(0x00FC, strings) + eof_record();

    QList<QByteArray> bodies;
    int bound_size = 0;
    for (int i = 0; i < sheets.size(); ++i) {
        bodies << bof(0x0010) + sheets[i].records + (i == 0 ? o.first_sheet_extra : QByteArray()) + eof_record();
        // The size of a sheet record before it is written: 4 bytes of header, 8 fixed bytes and 2
        // per name character, 16 for a two-character name. It must equal what the next loop
        // writes, or every sheet offset is wrong.
        bound_size += 4 + 8 + 2 * int(sheets[i].name.size());
    }
    // Offsets count from the start of the workbook stream, and the first sheet comes right after
    // the globals' EOF.
    quint32 offset = quint32(head.size() + bound_size + tail.size());
    QByteArray bound;
    for (int i = 0; i < sheets.size(); ++i) {
        QByteArray d;
        put32(d, offset + (i == 0 ? o.first_sheet_offset_shift : 0));
        put16(d, 0);
        d.append(char(sheets[i].name.size()));
        d.append(char(1));
        put_utf16(d, sheets[i].name);
        bound += record(0x0085, d);
        offset += quint32(bodies[i].size());
    }
    QByteArray stream = head + bound + tail;
    for (const QByteArray& b : bodies)
        stream += b;
    return stream + o.trailing;
}

// `sheets` sheet records all naming one substream of `rows` x `columns` blank cells.
inline QByteArray shared_substream_stream(int sheets, int rows, int columns) {
    QByteArray head = bof(0x0005) + eof_record();
    QByteArray body = bof(0x0010) + dimensions(0, rows - 1, 0, columns - 1) + eof_record();
    QByteArray bound;
    // Names are three digits, hence 2 * 3. That holds up to 1000 sheets, as number 1000 would need
    // a fourth digit.
    const int bound_size = sheets * (4 + 8 + 2 * 3);
    for (int i = 0; i < sheets; ++i) {
        QByteArray d;
        // The same offset for every sheet: for two sheets 20 + 36 + 4 = 60, where the single
        // substream begins.
        put32(d, quint32(bof(0x0005).size() + bound_size + eof_record().size()));
        put16(d, 0);
        d.append(char(3));
        d.append(char(1));
        put_utf16(d, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
        bound += record(0x0085, d);
    }
    // The sheet records go between the globals' BOF and EOF, which the offset above already allows
    // for.
    head.insert(bof(0x0005).size(), bound);
    return head + body;
}

inline QByteArray biff_workbook(const QList<XlsSheet>& sheets, const QStringList& sst, const XlsOptions& o) {
    return compound_file({qMakePair(QStringLiteral("Workbook"), biff_stream(sheets, sst, o))}, o.mini_stream);
}

// The sample .xls: a sheet of names, dates and numbers from shared strings, labels, numbers and
// RK values, and a second sheet with one text away from A1.
inline QStringList sample_xls_strings() {
    // The sst_cell calls below use these by position: 0 and 1 are headings, 2 is the name.
    return {QStringLiteral("姓名"), QStringLiteral("入党日期"), QStringLiteral("张三")};
}
inline QList<XlsSheet> sample_xls_sheets() {
    // The range is three by three, with no cell in its last corner, row 2 and column 2. 42374 with
    // format 1 is 5 January 2016, and 42374.5 with format 2 is noon on that day.
    XlsSheet first{QStringLiteral("名单"),
                   dimensions(0, 2, 0, 2) + sst_cell(0, 0, 0, 0) + sst_cell(0, 1, 0, 1) +
                       label_cell(0, 2, 0, QStringLiteral("年龄")) + sst_cell(1, 0, 0, 2) +
                       number_cell(1, 1, 1, 42374) + rk_cell(1, 2, 0, 35) + number_cell(2, 0, 0, 12.5) +
                       number_cell(2, 1, 2, 42374.5)};
    // The range covers C3:D4, but only D4 has a cell.
    XlsSheet second{QStringLiteral("Sheet2"), dimensions(2, 3, 2, 3) + label_cell(3, 3, 0, QStringLiteral("x"))};
    return {first, second};
}
inline QByteArray sample_xls(const XlsOptions& o = {}) {
    return biff_workbook(sample_xls_sheets(), sample_xls_strings(), o);
}

}  // namespace md::test
