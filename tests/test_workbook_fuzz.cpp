// links: md_platform_excel
// Mutated workbooks, made from sound seeds by a fixed-seed generator: each is read in a child
// process under a memory limit and an alarm, so that a crash, a runaway allocation or a hang
// fails the test naming the case instead of taking the test program with it.
#include "platform/excel/Workbook.h"
#include "platform/excel/XlsxWriter.h"
#include "tests/support/WorkbookFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. The second test
// is nested because a compiler without __has_feature could not parse the call in the same
// condition.
#define MD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MD_ASAN 1
#endif
#endif

using namespace md::excel;
using namespace md::test;

namespace {

constexpr int kSecondsPerCase = 10;
// The cast comes before the shift, so the arithmetic is 64-bit. The value is used twice: as the
// address space the child may add, and doubled as the bound on its peak resident memory.
constexpr qint64 kMemoryPerCase = qint64(1) << 30;   // above what the child had when it began

// The parts of a zip package, as they are stored.
Parts read_zip(const QString& path) {
    Parts parts;
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    // An archive that cannot be opened gives an empty list rather than an error, so callers have
    // to check the size of what they get.
    if (!za)
        return parts;
    for (zip_int64_t i = 0, n = zip_get_num_entries(za, 0); i < n; ++i) {
        zip_stat_t st;
        // The stat comes first because its size decides the buffer below; an entry failing either
        // call is left out.
        zip_file_t* f = zip_stat_index(za, zip_uint64_t(i), 0, &st) == 0 ? zip_fopen_index(za, zip_uint64_t(i), 0) : nullptr;
        if (!f)
            continue;
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        // Data goes into an uninitialized buffer, so an entry is kept only if the whole stated
        // size was read. A short read would leave garbage at its end.
        const zip_int64_t got = zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        if (got == zip_int64_t(st.size))
            parts << qMakePair(QString::fromUtf8(st.name), data);
    }
    // Discarding closes the archive without writing anything back, which is all a read-only one
    // needs.
    zip_discard(za);
    return parts;
}

// Damages byte arrays in place. All choices come from one generator, so the same seed and the same
// calls on the same input repeat the same damage. Adding or removing a single draw changes every
// later case.
class Mutator {
public:
    explicit Mutator(quint32 seed) : rng_(seed) {}

    // Gives 0 to n - 1. For n of zero or less it gives 0 without drawing, so callers that index
    // with the result must rule out empty data themselves.
    int below(int n) { return n <= 0 ? 0 : int(rng_.bounded(quint32(n))); }

    // Byte-level damage of the kinds a disk, a transfer or a careless tool does, and the
    // values that trip length and count fields.
    void bytes(QByteArray& b) {
        // With no bytes, below() would still give index 0, and the writes below would land outside
        // the array.
        if (b.isEmpty())
            return;
        switch (below(7)) {
        case 0:
            for (int k = 0, n = 1 + below(8); k < n; ++k)
                b[below(int(b.size()))] = char(below(256));
            break;
        case 1: {
            static const quint32 values[] = {0, 1, 0x7F, 0x80, 0xFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF};
            const quint32 v = values[below(int(std::size(values)))];
            const int at = below(int(b.size()));
            // Written low byte first over 2 or 4 bytes, stopping at the end of the array. For
            // example 0xFFFF at width 4 becomes FF FF 00 00, while 0x10000 at width 2 becomes 00
            // 00.
            for (int k = 0, w = below(2) ? 2 : 4; k < w && at + k < b.size(); ++k)
                b[at + k] = char((v >> (8 * k)) & 0xFF);
            break;
        }
        case 2:
            // The new length is at most size - 1, so at least one byte goes. It may be 0, and then
            // later rounds on the same array return at once.
            b.truncate(below(int(b.size())));
            break;
        case 3: {
            const int at = below(int(b.size()));
            // The count lies between 1 and the smaller of 64 and what is left. At the last byte
            // the remainder is 1, below(1) is 0, and exactly one byte is removed.
            b.remove(at, 1 + below(qMin(64, int(b.size()) - at)));
            break;
        }
        case 4: {   // a piece repeated: lengths and counts no longer agree, or grow large
            const int at = below(int(b.size()));
            const QByteArray piece = b.mid(at, 1 + below(48));
            // Half the time 1 to 4 copies are inserted, otherwise 1 to 2000. With a piece of at
            // most 48 bytes, one call can add up to 96,000 bytes.
            b.insert(below(int(b.size())), piece.repeated(1 + below(below(2) ? 4 : 2000)));
            break;
        }
        case 5:
            b[below(int(b.size()))] = char(below(2) ? 0x00 : 0xFF);
            break;
        default: {
            const int from = below(int(b.size())), to = below(int(b.size()));
            const QByteArray piece = b.mid(from, 1 + below(32));
            // Overwrites as many bytes as it copies, so what follows keeps its offset. Where the
            // piece reaches past the end, the array grows by the excess.
            b.replace(to, piece.size(), piece);
            break;
        }
        }
    }

    // Damage that keeps XML looking like XML, so that it reaches the readers' handling of
    // elements: misplaced, unclosed, nested and repeated markup, odd addresses and values.
    void xml(QByteArray& b) {
        static const char* const snippets[] = {
            "<r>", "</r>", "<si>", "</si>", "<t>", "</t>", "<c>", "</c>", "<row>", "</row>", "<v>", "</v>",
            "<c r=\"XFD1048576\" s=\"1\"/>", "<c r=\"A0\"><v>1</v></c>", "<c r=\"ZZZZ1\"/>", "<row r=\"1048577\">",
            "<c t=\"s\"><v>-1</v></c>", "<c t=\"s\"><v>99999999999</v></c>", "<c t=\"d\"><v>x</v></c>",
            "<c s=\"-5\"><v>1e308</v></c>", "<c s=\"99999\"><v>nan</v></c>", "<is><r><t>", "_x0000_", "_xD800_",
            "&amp;", "&#0;", "&#xFFFF;", "&unknown;", "<!DOCTYPE a [<!ENTITY b \"bbbbbbbb\">]>", "<![CDATA[x]]>",
            "<?pi x?>", "<!-- -->", " r=\"B2\"", " t=\"inlineStr\"", " s=\"3\"", " xmlns:r=\"urn:x\"", "\"", "<", ">",
            "<sheet name=\"x\" r:id=\"rId1\"/>", "<Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"../../../../etc\"/>",
            "<numFmt numFmtId=\"14\" formatCode=\"[h\"/>", "<xf numFmtId=\"-1\"/>",
        };
        // A quarter of the calls do plain byte damage. The rest split evenly between well_formed()
        // and the snippets below. An empty part goes to bytes(), which leaves it empty, so the
        // code below can count on at least one byte.
        if (b.isEmpty() || below(4) == 0) {
            bytes(b);
            return;
        }
        if (below(2) == 0) {
            well_formed(b);
            return;
        }
        const QByteArray s(snippets[below(int(std::size(snippets)))]);
        // The extra 1 lets a snippet land after the last byte as well.
        const int at = below(int(b.size()) + 1);
        // One insertion in three repeats the snippet 1 to 3000 times. An opening tag such as "<r>"
        // then nests up to 3000 levels deep, while a complete element makes a long run of
        // siblings.
        if (below(3) == 0)
            b.insert(at, s.repeated(1 + below(3000)));   // deep or long
        else
            b.insert(at, s);
    }

    // Numbers and cell types changed where they stand: the part stays well-formed XML, and what
    // it says goes to the cells.
    void well_formed(QByteArray& b) {
        static const char* const numbers[] = {"0", "-1", "1048576", "1048577", "16384", "16385", "2147483648",
                                              "99999999999", "1e308", "-0", "4294967295", "65536"};
        static const char* const types[] = {"s", "n", "d", "b", "e", "str", "inlineStr", ""};
        // A try fails when nothing suitable follows the chosen position, and the next one draws a
        // new position. After eight failures the part is left unchanged.
        for (int tries = 0; tries < 8; ++tries) {
            const int at = below(int(b.size()));
            if (below(3) == 0) {
                // The leading space keeps longer attribute names ending in t from matching. The
                // pattern is 4 bytes long, so t + 4 is the first byte of the value, and only the
                // text between the quotes is replaced.
                const qsizetype t = b.indexOf(" t=\"", at);
                if (t < 0)
                    continue;
                const qsizetype end = b.indexOf('"', t + 4);
                if (end < 0)
                    continue;
                b.replace(t + 4, end - t - 4, types[below(int(std::size(types)))]);
                return;
            }
            // Takes the first digit at or after the position and the run it starts. A position
            // inside a number replaces only its tail: landing on the 1 of 2016 and drawing 65536
            // gives 2065536.
            qsizetype d = at;
            while (d < b.size() && !(b[d] >= '0' && b[d] <= '9'))
                ++d;
            qsizetype end = d;
            while (end < b.size() && b[end] >= '0' && b[end] <= '9')
                ++end;
            if (d < b.size()) {
                b.replace(d, end - d, numbers[below(int(std::size(numbers)))]);
                return;
            }
        }
    }

    // A record's content changed, its type and length kept, so that it passes the structure
    // checks and reaches what reads the content.
    void record(QByteArray& b) {
        QList<qsizetype> starts;
        // Each record is a 2-byte type, a 2-byte length with the low byte first, then the content.
        // Length bytes 08 02 mean 520, so the next record starts 524 bytes on. The quint8 casts
        // stop a byte of 0x80 or more from turning negative.
        for (qsizetype at = 0; at + 4 <= b.size();) {
            starts << at;
            at += 4 + (quint8(b[at + 2]) | (quint8(b[at + 3]) << 8));
        }
        if (starts.isEmpty())
            return;
        const qsizetype at = starts[below(int(starts.size()))];
        const int len = quint8(b[at + 2]) | (quint8(b[at + 3]) << 8);
        // A record without content has nothing to change, and one whose length runs past the end
        // of the stream, as after earlier byte damage, is left alone. Such a round does nothing.
        if (len == 0 || at + 4 + len > b.size())
            return;
        static const quint32 values[] = {0, 1, 2, 0xFF, 0x100, 0xFFFF, 0x10000, 0xFFFFFFFF, 0x7FFFFFFF, 255, 65535};
        const quint32 v = values[below(int(std::size(values)))];
        const int pos = below(len);
        // Writes 1, 2 or 4 bytes and stops at the end of the content, so the header of the next
        // record is never touched.
        for (int k = 0, w = 1 << below(3); k < w && pos + k < len; ++k)
            b[at + 4 + pos + k] = char((v >> (8 * (k % 4))) & 0xFF);
    }

private:
    QRandomGenerator rng_;
};

// The result of one case; `what` is filled only when ok is false.
struct Outcome {
    bool ok = false;
    QString what;
};

// Opens `path` in a child process and checks what the reader says of it.
Outcome read_in_child(const QString& path, const WorkbookLimits& limits = {}, int seconds = kSecondsPerCase) {
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return {false, QStringLiteral("fork failed")};
    if (pid == 0) {
        // SIGALRM ends the process by default, so the child needs no handler and a hang shows up
        // in the parent as a signal. This counts elapsed time, not processor time.
        alarm(unsigned(seconds));
#ifndef MD_ASAN
        // the sanitizer's shadow memory makes an address-space limit meaningless there
        long pages = 0;
        // The first field of statm is the mapped size in pages. The child inherits the parent's
        // mappings, so the limit has to start from there: 50,000 pages of 4096 bytes would allow
        // about 205 MB plus the 1 GiB. If the file cannot be read, the limit is 1 GiB in total.
        if (FILE* f = fopen("/proc/self/statm", "r")) {
            if (fscanf(f, "%ld", &pages) != 1)
                pages = 0;
            fclose(f);
        }
        const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(kMemoryPerCase);
        const rlimit rl{limit, limit};
        // Beyond this limit allocations fail instead of using up the machine. An uncaught
        // std::bad_alloc then aborts the child, and the parent reports the signal.
        setrlimit(RLIMIT_AS, &rl);
#endif
        Workbook wb(limits);
        int status = 0;
        if (wb.open(path)) {
            for (int s = 0; s < wb.sheet_count(); ++s) {
                const Sheet sheet = wb.sheet(s);
                const UsedRange u = sheet.used_range();
                // Ranges count from 1 and must stay within the 1048576 rows and 16384 columns of
                // an xlsx sheet. Empty ranges are exempt.
                if (!u.is_empty() && (u.first_row < 1 || u.first_row > u.last_row || u.first_column < 1 ||
                                      u.first_column > u.last_column || u.last_row > 1048576 || u.last_column > 16384))
                    status = 3;
                // At most 20000 cells are read per sheet, so a huge range costs little. On a range
                // of full width that is row 1 and the first 3616 cells of row 2. The text is
                // thrown away; what counts is that reading it ends normally.
                int seen = 0;
                for (int r = u.first_row; r <= u.last_row && seen < 20000 && !u.is_empty(); ++r)
                    for (int c = u.first_column; c <= u.last_column && seen < 20000; ++c, ++seen)
                        sheet.text(r, c);
            }
        } else if (wb.error() == WorkbookError::none || wb.sheet_count() != 0 || wb.error_message().isEmpty()) {
            // Reached when open() fails but leaves no error code, no message, or a sheet count
            // other than zero.
            status = 4;
        }
        // Leaves without exit handlers or static destructors, which belong to the test program the
        // child was copied from.
        _exit(status);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child alone; the totals for all children would carry the
    // highest peak of earlier cases along.
    if (wait4(pid, &status, 0, &usage) != pid)
        return {false, QStringLiteral("wait failed")};
    // Comes before the status checks because WEXITSTATUS means something only for a process that
    // exited by itself.
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        return {false, sig == SIGALRM ? QStringLiteral("still reading after %1 s").arg(seconds)
                                      : QStringLiteral("ended by signal %1 (%2)").arg(sig).arg(QString::fromLatin1(strsignal(sig)))};
    }
    if (WEXITSTATUS(status) == 3)
        return {false, QStringLiteral("a used range outside the sheet")};
    if (WEXITSTATUS(status) == 4)
        return {false, QStringLiteral("a failed read without an error, or with sheets left")};
    if (WEXITSTATUS(status) != 0)
        return {false, QStringLiteral("exit status %1 (a sanitizer report?)").arg(WEXITSTATUS(status))};
    // Linux gives ru_maxrss in KiB, hence the factor, and the bound is 2 GiB. With MD_ASAN defined
    // no address-space limit is set, so this check, made after the child has ended, is the only
    // one on memory.
    if (qint64(usage.ru_maxrss) * 1024 > 2 * kMemoryPerCase)
        return {false, QStringLiteral("used %1 MB").arg(usage.ru_maxrss / 1024)};
    return {true, QString()};
}

}  // namespace

// Qt Test runs initTestCase() first and skips the other slots if it fails, so they can rely on the
// seeds being there. The seeds are only read after that; each case damages its own copy.
class TestWorkbookFuzz : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // The first of each pair is a name for failure messages.
    QList<QPair<QString, Parts>> xlsx_seeds_;
    QList<QPair<QString, QByteArray>> xls_streams_;   // workbook streams, put in a container per case
    QList<QPair<QString, QByteArray>> raw_seeds_;     // whole files

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Runs one case; a failing one is kept beside the test's output for a developer to read.
    bool check(const QString& name, const QString& file, const WorkbookLimits& limits = {}, int seconds = kSecondsPerCase) {
        const Outcome o = read_in_child(file, limits, seconds);
        if (!o.ok) {
            const QString kept = QDir::temp().filePath(QStringLiteral("memberdesk-fuzz-") + QFileInfo(file).fileName());
            // QFile::copy does not overwrite, so a file kept by an earlier run has to go first.
            QFile::remove(kept);
            QFile::copy(file, kept);
            qWarning("%s: %s (the file is kept as %s)", qPrintable(name), qPrintable(o.what), qPrintable(kept));
        }
        return o.ok;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString written = path(QStringLiteral("written.xlsx"));
        XlsxWriter w;
        QVERIFY(w.open(written) && w.add_sheet(QStringLiteral("党员名单")));
        // Each row holds text, a date with time, a number, a boolean and digits stored as text, so
        // mutations can reach several cell types. Rows and columns are counted from 0 here.
        for (int r = 0; r < 12; ++r) {
            w.write_text(r, 0, QStringLiteral("张%1").arg(r));
            w.write_date(r, 1, QDateTime(QDate(2016, 1, 1 + r), QTime(8, r)));
            w.write_number(r, 2, r * 1.5);
            w.write_bool(r, 3, r % 2);
            w.write_text(r, 4, QStringLiteral("00%1").arg(r), CellFormat::text());
        }
        QVERIFY(w.add_sheet(QStringLiteral("Sheet2")));
        w.write_text(2, 2, QStringLiteral("x"));
        QVERIFY(w.close());
        xlsx_seeds_ << qMakePair(QStringLiteral("written"), read_zip(written));
        // read_zip() gives an empty list on failure, and mutated_xlsx_parts() indexes into the
        // parts, so a poor seed has to stop the run here.
        QVERIFY(xlsx_seeds_.last().second.size() >= 5);
        xlsx_seeds_ << qMakePair(QStringLiteral("hand-made"), hand_made_parts());
        xlsx_seeds_ << qMakePair(QStringLiteral("three sheets"), many_sheets(3, false, number_sheet_xml(4, 3)));

        xls_streams_ << qMakePair(QStringLiteral("sample"), biff_stream(sample_xls_sheets(), sample_xls_strings(), {}));
        QByteArray chart = bof(0x0020) + dimensions(0, 3, 0, 1) + eof_record();
        xls_streams_ << qMakePair(QStringLiteral("chart inside"),
                                  biff_stream(sample_xls_sheets(), sample_xls_strings(), {.first_sheet_extra = chart}));

        // These names also end the file names in mutated_files(), so the extension has to match
        // the content.
        raw_seeds_ << qMakePair(QStringLiteral("written.xlsx"), read_file(written));
        raw_seeds_ << qMakePair(QStringLiteral("sample.xls"), sample_xls());
        raw_seeds_ << qMakePair(QStringLiteral("sample-mini.xls"), sample_xls({.mini_stream = true}));
        for (const auto& [name, bytes] : raw_seeds_)
            QVERIFY2(!bytes.isEmpty(), qPrintable(name));
    }

    // The seeds themselves read, and so do the hostile files the limits are for, each within
    // the child's time and memory.
    void seeds_and_hostile_files() {
        const QByteArray one_cell("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>");
        QByteArray many_strings("<sst>");
        // Two million strings of 17 bytes each, about 34 MB of XML that a single-cell sheet goes
        // with.
        many_strings += QByteArray("<si><t>a</t></si>").repeated(2000000);
        many_strings += "</sst>";
        // In "nesting" a million tags are opened and never closed. In "stretched" two cells in
        // opposite corners span 1048576 x 16384, about 17 billion positions, so anything sized by
        // the range instead of by the stored cells would run out of memory.
        const QList<QPair<QString, Parts>> hostile{
            {QStringLiteral("nesting"), package_with(one_cell, "<sst><si>" + QByteArray("<r>").repeated(1000000))},
            {QStringLiteral("one-part"), many_sheets(60, true, number_sheet_xml(2000, 20))},
            {QStringLiteral("strings"), package_with(one_cell, many_strings)},
            {QStringLiteral("stretched"), package_with("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                                       "<row r=\"1048576\"><c r=\"XFD1048576\" s=\"1\"/></row>"
                                                       "</sheetData></worksheet>")},
        };
        for (const auto& [name, parts] : hostile) {
            const QString file = path(name + QStringLiteral(".xlsx"));
            QVERIFY(write_zip(file, parts));
            // Passes whether the file is read or refused with an error; a crash, a timeout or too
            // much memory fails it.
            QVERIFY(check(name, file));
        }
        for (const auto& [name, parts] : xlsx_seeds_) {
            const QString file = path(QStringLiteral("seed.xlsx"));
            QVERIFY(write_zip(file, parts));
            QVERIFY(check(name, file));
        }
        for (const auto& [name, bytes] : raw_seeds_) {
            QVERIFY(write_file(path(name), bytes));
            QVERIFY(check(name, path(name)));
        }
        // Shapes that once took minutes: read or refused in a few seconds, even with the ratio
        // of packed to unpacked size let go.
        const QList<QPair<QString, Parts>> stalls{
            {QStringLiteral("long number format"), long_format_parts(100000, 20000)},
            {QStringLiteral("one number format, many cell formats"), long_format_parts(1000, 300000)},
            {QStringLiteral("comment in one run"), long_comment_parts(32 << 20, 0)},
            {QStringLiteral("comment broken by '<'"), long_comment_parts(32 << 20, 1000)},
            {QStringLiteral("long shared string in many cells"), long_string_parts(1000000, 2000)},
        };
        for (const auto& [name, parts] : stalls) {
            const QString file = path(QStringLiteral("stall.xlsx"));
            QVERIFY(write_zip(file, parts));
            // These get 5 seconds, half the usual time, since time is what they are about.
            QVERIFY(check(name, file, {.packed_ratio = 0}, 5));
        }
        const QString shared = path(QStringLiteral("shared.xls"));
        QVERIFY(write_file(shared, compound_file({qMakePair(QStringLiteral("Workbook"), shared_substream_stream(256, 3901, 256))})));
        QVERIFY(check(QStringLiteral("256 sheets on one substream"), shared, {}, 5));
        const QString full = path(QStringLiteral("full.xls"));
        // The sheet consists of a dimensions record alone, so it claims a large area without a
        // cell behind it.
        QVERIFY(write_file(full, biff_workbook({XlsSheet{QStringLiteral("满"), dimensions(0, 65535, 0, 255)}}, {}, {})));
        QVERIFY(check(QStringLiteral("full.xls"), full));
    }

    // Parts of a package mutated as text, the package itself sound.
    void mutated_xlsx_parts() {
        // One generator serves the whole loop, so the damage in a case depends on all cases before
        // it. To repeat case 40, run the loop from 0; starting at 40 gives a different file.
        Mutator m(20161231);
        for (int i = 0; i < 160; ++i) {
            const auto& [seed, parts] = xlsx_seeds_[i % xlsx_seeds_.size()];
            // The mutators work in place, so they get a copy and the seed stays sound for later
            // cases.
            Parts bad = parts;
            // One to three rounds, each choosing its part anew, so the same part can be hit more
            // than once.
            for (int k = 0, n = 1 + m.below(3); k < n; ++k)
                m.xml(bad[m.below(int(bad.size()))].second);
            const QString file = path(QStringLiteral("part-%1.xlsx").arg(i));
            QVERIFY(write_zip(file, bad));
            QVERIFY(check(QStringLiteral("%1, case %2").arg(seed).arg(i), file));
            // Reached only after a pass, since QVERIFY returns from the slot on failure; check()
            // has then already kept a copy elsewhere.
            QFile::remove(file);
        }
    }

    // Workbook streams mutated, then put in a sound container, so that the damage reaches the
    // record checks and libfreexl rather than the container's.
    void mutated_xls_streams() {
        Mutator m(19491001);
        for (int i = 0; i < 120; ++i) {
            const auto& [seed, stream] = xls_streams_[i % xls_streams_.size()];
            QByteArray bad = stream;
            for (int k = 0, n = 1 + m.below(3); k < n; ++k) {
                // One round in three is byte damage, which may shift or break record boundaries. A
                // later record() round then follows whatever lengths it finds.
                if (m.below(3) == 0)
                    m.bytes(bad);
                else
                    m.record(bad);
            }
            // Needed because one repeated piece in bytes() can add up to 96,000 bytes.
            if (bad.size() > 60000)
                bad.truncate(60000);   // what the test's compound file holds
            const QString file = path(QStringLiteral("stream-%1.xls").arg(i));
            // The second argument is drawn after the mutations from the same generator, so it is
            // part of the repeatable sequence.
            QVERIFY(write_file(file, compound_file({qMakePair(QStringLiteral("Workbook"), bad)}, m.below(2))));
            QVERIFY(check(QStringLiteral("%1, case %2").arg(seed).arg(i), file));
            QFile::remove(file);
        }
    }

    // Whole files damaged as bytes: zip headers and directories, compound file headers and
    // allocation tables.
    void mutated_files() {
        Mutator m(20010701);
        for (int i = 0; i < 150; ++i) {
            const auto& [seed, bytes] = raw_seeds_[i % raw_seeds_.size()];
            QByteArray bad = bytes;
            for (int k = 0, n = 1 + m.below(4); k < n; ++k)
                m.bytes(bad);
            // The seed's name goes last so that the file keeps its .xlsx or .xls extension.
            const QString file = path(QStringLiteral("file-%1-%2").arg(i).arg(seed));
            QVERIFY(write_file(file, bad));
            QVERIFY(check(QStringLiteral("%1, case %2").arg(seed).arg(i), file));
            QFile::remove(file);
        }
    }
};

// Because the Q_OBJECT class is declared in a .cpp file, the generated .moc has to be included
// after it, or its meta-object would be missing when linking.
QTEST_MAIN(TestWorkbookFuzz)
#include "test_workbook_fuzz.moc"
