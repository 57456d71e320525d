// Reading back the program's own table export of a register of 100,000 members (党员信息表, every
// column: about 7 million cells), beside a bare streaming pass over the same file (libzip and
// QXmlStreamReader walking every part, doing nothing else); and the peak memory of the read,
// measured in a fresh process of this program.
#include "core/ExcelExport.h"
#include "exchange/TableExportWindow.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/excel/Workbook.h"
#include "tests/support/TestSupport.h"
#include "bench/BenchKit.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <zip.h>

#include <cstring>

using namespace md;

namespace {

constexpr int kMembers = 100000;
constexpr double kTarget = 2.0;
constexpr double kMemoryTargetMb = 1024;
const QString kTable = QStringLiteral("党员信息表");

// Every shown column of the register filled by the database itself, member by member.
bool seed_register(Connection& c) {
    const SchemaTable* t = Schema::instance().table(kTable);
    if (!t)
        return false;
    QStringList names, values;
    for (const SchemaColumn& col : t->columns) {
        if (col.hidden || col.kind == ColumnKind::AutoNumber || col.kind == ColumnKind::Bytes)
            continue;
        QString v;
        switch (col.kind) {
        case ColumnKind::Text:
        case ColumnKind::Memo:
            v = col.name == QStringLiteral("党员编号") ? QStringLiteral("'M' || CAST(100000 + i AS TEXT)")
                                                       : QStringLiteral("SUBSTR('%1' || CAST(i AS TEXT), 1, %2)")
                                                             .arg(col.name)
                                                             .arg(col.length > 0 ? col.length : 40);
            break;
        case ColumnKind::DateTime:
            v = QStringLiteral("'2016-01-05 00:00:00'");
            break;
        case ColumnKind::Logical:
            v = QStringLiteral("i % 2");
            break;
        case ColumnKind::Double:
        case ColumnKind::Currency:
        case ColumnKind::Decimal:
            v = QStringLiteral("i * 0.5");
            break;
        default:
            v = QStringLiteral("i % 30000");
            break;
        }
        names << col.name;
        values << v;
    }
    Transaction tx(c);
    return tx.ok() &&
           c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                    "INSERT INTO %2 (%3) SELECT %4 FROM n")
                         .arg(kMembers)
                         .arg(kTable, names.join(u','), values.join(u','))) &&
           tx.commit();
}

// Every part of the package unpacked and walked token by token.
bool bare_pass(const QByteArray& file) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(file.constData(), zip_uint64_t(file.size()), 0, &ze);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr;
    zip_error_fini(&ze);
    if (!za)
        return false;
    qint64 tokens = 0;
    for (zip_int64_t i = 0, n = zip_get_num_entries(za, 0); i < n; ++i) {
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!f)
            continue;
        QXmlStreamReader r;
        QByteArray chunk(1 << 16, Qt::Uninitialized);
        for (;;) {
            const zip_int64_t got = zip_fread(f, chunk.data(), zip_uint64_t(chunk.size()));
            if (got <= 0)
                break;
            r.addData(QByteArray(chunk.constData(), qsizetype(got)));
            while (r.readNext() != QXmlStreamReader::Invalid)
                ++tokens;
        }
        zip_fclose(f);
    }
    zip_discard(za);
    return tokens > 0;
}

// The read alone, in this program started afresh: its peak resident memory in MB (the
// high-water mark of the new process image, which exec starts from nothing).
double read_peak_mb(const QString& path) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read"), path});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return -1;
    return p.readAllStandardOutput().trimmed().toDouble() / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) {
        excel::Workbook wb;
        if (!wb.open(QFile::decodeName(argv[2])))
            return 1;
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                std::printf("%s\n", line.mid(6).trimmed().split(' ').value(0).constData());   // kB
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    test::TestDatabase db(QStringLiteral("sqlite"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.xlsx"));
    Recordset rs(&db.conn());
    if (!db.ok() || !seed_register(db.conn()) || !rs.open(exchange::table_export_sql(kTable)) ||
        !write_recordset_workbook(rs, path)) {
        std::printf("bench workbook_read_own_export: no fixture: %s\n", qPrintable(db.conn().last_error()));
        return 0;
    }
    rs.close();
    QFile f(path);
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    // Our side runs in a fresh process of this program, whose high-water mark is then the
    // read's own; starting it takes a few milliseconds of the seconds the read takes.
    double peak = -1;
    const double ours = bench::best_seconds([&] { peak = read_peak_mb(path); }, 1);
    if (peak < 0) {
        std::printf("bench workbook_read_own_export: not read\n");
        return 0;
    }
    const double direct = bench::best_seconds([&] { bare_pass(bytes); }, 1);
    std::printf("workbook_read: the own export of %d members, a %lld MB file\n", kMembers, qint64(bytes.size() >> 20));
    bench::print_line(QStringLiteral("workbook_read_own_export"), ours / direct, kTarget, ours, direct);
    std::printf("bench workbook_read_memory: ratio %.2f (target 1.0)  [peak %.0f MB of %.0f MB]\n", peak / kMemoryTargetMb,
                peak, kMemoryTargetMb);
    return 0;
}
