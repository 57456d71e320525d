// links: md_platform_report md_platform_db md_platform_ui md_platform_text md_platform_ini
// The report engine: templates, parameters, boxes, detail grids on both backends, paging, PDF.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportObject.h"
#include "platform/report/ReportRender.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace md;

namespace {

// Drives the report engine from a template file to a finished PDF, then reads the PDF back with
// the command-line tools pdfinfo, pdftotext, pdfimages and pdffonts, so the checks see what a
// reader of the page would see. The print tests set up a temporary home folder, a database with
// sample rows and a message harness, and then load a template, give it a query and export, in that
// order. The harness collects message boxes, so a clean run is one with no messages and a failed
// run is one with exactly one. Template names and value formats are checked without a database,
// and formats without a report object.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // Up to 60 seconds are allowed. A tool that cannot start leaves the output empty, which
    // pdf_page_count turns into -1 and pdf_pages into an empty list.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdf_page_count(const QString& pdf) {
    // pdfinfo prints a line such as "Pages:   12", and the first group takes the 12. No match
    // gives -1, so a missing or unreadable PDF differs from any real count.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Qt's PDF text layer names each glyph by the lowest code point the font maps to it, so an
// ideograph that shares its glyph with a radical (一 and ⼀) reads back as the radical.
QString unify_radicals(QString s) {
    // Built on the first call and kept for the rest of the run, since it asks the font about some
    // twenty thousand characters. The delay also matters: QFont needs the application object that
    // QTEST_MAIN makes, which does not exist yet when globals are initialised.
    static const QHash<char16_t, char16_t> map = [] {
        const QRawFont raw = QRawFont::fromFont(QFont(QStringLiteral("Noto Sans CJK SC")));
        QHash<quint32, char16_t> ideograph;
        for (char16_t c = 0x4E00; c <= 0x9FFF; ++c) {
            const QList<quint32> g = raw.glyphIndexesForString(QString(QChar(c)));
            // Glyph 0 means the font has no such character, so it must not become a key, or
            // unrelated missing characters would be joined. When two ideographs share a glyph, the
            // lower code point is kept.
            if (!g.isEmpty() && g[0] && !ideograph.contains(g[0])) ideograph.insert(g[0], c);
        }
        QHash<char16_t, char16_t> m;
        // This range holds the two radical blocks. If U+2F00 draws with the same glyph as U+4E00,
        // the map gets the pair 2F00 to 4E00. Radicals with a glyph of their own get no entry and
        // stay as they are.
        for (char16_t c = 0x2E80; c <= 0x2FDF; ++c) {
            const QList<quint32> g = raw.glyphIndexesForString(QString(QChar(c)));
            if (!g.isEmpty() && ideograph.contains(g[0])) m.insert(c, ideograph.value(g[0]));
        }
        return m;
    }();
    // The loop writes through a reference into s, which was taken by value, so the caller's string
    // is not touched.
    for (QChar& ch : s)
        if (const auto it = map.find(ch.unicode()); it != map.end()) ch = QChar(*it);
    return s;
}

// The text of each page, in reading order.
QStringList pdf_pages(const QString& pdf) {
    QStringList pages;
    const int n = pdf_page_count(pdf);
    // One pdftotext call per page, with first and last page both i, keeps the pages apart. The
    // final "-" sends the text to standard output, where run picks it up, and -layout keeps the
    // cells of a row on one line. A count of -1 skips the loop.
    for (int i = 1; i <= n; ++i)
        pages << unify_radicals(run(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(i),
                                     QStringLiteral("-l"), QString::number(i), pdf, QStringLiteral("-")}));
    return pages;
}

// Row 7 becomes R0007. The fixed width makes text order equal to number order up to 9999, which
// the "order by 编号" clauses and the comparisons with a bound code rely on.
QString row_code(int i) { return QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0')); }

// Every tenth row carries a remark long enough to wrap into a tall row.
QString remark(int i) {
    // Row 20 ends in END0020, so a test can find the end of a wrapped remark and match it with its
    // code R0020. Other rows get a short text and stay low.
    if (i % 10) return QStringLiteral("按时缴纳");
    return QStringLiteral("党员教育管理工作情况说明，").repeated(12) + QStringLiteral("完 END%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Creates the table and fills it with rows numbered from 1, returning false at the first statement
// that fails. The inserts share one transaction, and only the commit at the end makes the fixture
// count as ready.
bool make_fixture(Connection& c, int rows) {
    if (!c.execute(QStringLiteral("CREATE TABLE 样例明细 (编号 varchar(20), 姓名 varchar(50), 金额 double precision, "
                                  "日期 timestamp, 备注 text)")))
        return false;
    Transaction tx(c);
    // The values follow from i so that tests can predict them. Month runs 1 to 12 and day 1 to 28,
    // so each date exists; row 1 gets 2016-02-02. The amount is i * 10.5, so row 100 holds 1050.
    for (int i = 1; i <= rows; ++i)
        if (!c.execute(QStringLiteral("INSERT INTO 样例明细 (编号, 姓名, 金额, 日期, 备注) VALUES (?, ?, ?, ?, ?)"),
                       {row_code(i), QStringLiteral("党员%1").arg(i, 3, 10, QLatin1Char('0')), i * 10.5,
                        QDateTime(QDate(2016, 1 + i % 12, 1 + i % 28), QTime(0, 0)), remark(i)}))
            return false;
    return tx.commit();
}

// Creates the parent folders first and replaces an existing file. It returns void because QVERIFY
// leaves the function with a plain return on failure.
void write_file(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A run directory with the sample templates the tests print; they are fixtures of the tests, not
// part of the product's report folder.
struct SampleHome : test::TestHome {
    // MD_SOURCE_DIR must name the source tree. The report folder is made before the loop because
    // QFile::copy does not create folders, and file names are kept so that templates load by their
    // own names.
    SampleHome() {
        const QDir fixtures(qEnvironmentVariable("MD_SOURCE_DIR") + QStringLiteral("/tests/fixtures/report"));
        QDir().mkpath(file(QStringLiteral("report")));
        for (const QString& name : fixtures.entryList(QDir::Files))
            QFile::copy(fixtures.filePath(name), file(QStringLiteral("report/") + name));
    }
};

}  // namespace

// QtTest runs the private slots in turn and calls a slot once per row of the slot with the same
// name plus _data. Each test builds its own home and harness, so no files or messages pass from
// one to the next. The tests fed by add_backend_rows take their database from current_backend();
// the other database tests use sqlite.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    void list_on_pages_data() { test::add_backend_rows(); }
    void list_on_pages();
    void preview_paints_the_report();
    void columns_built_at_run_time_data() { test::add_backend_rows(); }
    void columns_built_at_run_time();
    void cards_from_a_free_detail_band();
    void groups_with_subtotals();
    void errors_data();
    void errors();
    void template_names_data();
    void template_names();
    void value_formats_data();
    void value_formats();
};

// Prints 200 rows with tall ones among them and checks paging, run-time text, parameters, totals,
// picture and fonts on the resulting PDF, then loads the template again for a filtered query.
void TestReport::list_on_pages() {
    SampleHome home;
    test::TestDatabase db(test::current_backend());
    MD_REQUIRE_DB(db);
    QVERIFY(make_fixture(db.conn(), 200));
    ui::TestHarness harness;

    QDir().mkpath(home.file(QStringLiteral("image")));
    QDir().mkpath(home.file(QStringLiteral("tmp")));
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(QColor(200, 40, 40));
    QVERIFY(photo.save(home.file(QStringLiteral("image/p1.png"))));

    ReportObject r(&db.conn());
    QVERIFY(r.load_template(QStringLiteral("sample_list.grf")));
    QVERIFY(r.parameter_by_name(QStringLiteral("填报单位")).set_value(QStringLiteral("第一党支部")));
    // The name is given with backslashes and an .rtf ending, though the engine reads an .html part
    // from the report folder, as the "missing letter part" row of errors_data shows.
    QVERIFY(r.control_by_name(QStringLiteral("说明")).load_file(QStringLiteral("\\report\\sample_letter.rtf")));
    QVERIFY(r.control_by_name(QStringLiteral("照片")).set_picture_file(home.file(QStringLiteral("image/p1.png"))));
    QVERIFY(r.control_by_name(QStringLiteral("报表标题")).set_text(QStringLiteral("党员明细[#填报单位#]")));
    // The connection string names no usable provider. The export must still succeed with rows from
    // db.conn(), where the sample table lives.
    r.detail_grid().set_connection_string(QStringLiteral("Provider=ignored"));
    QVERIFY(r.detail_grid().set_query(QStringLiteral("select 编号, 姓名, 金额, 日期, 备注 from 样例明细 order by 编号")));
    const QString pdf = home.file(QStringLiteral("tmp/list.pdf"));
    QVERIFY(r.export_pdf(pdf));
    QCOMPARE(harness.messages.size(), 0);

    const QStringList pages = pdf_pages(pdf);
    // Several pages are needed, or the checks on repeated headers and unsplit rows would prove
    // little.
    QVERIFY2(pages.size() > 3, qPrintable(QString::number(pages.size())));
    QCOMPARE(r.last_page_count(), pages.size());

    QStringList codes;
    for (int p = 0; p < pages.size(); ++p) {
        const QString& text = pages[p];
        // Page numbers know the page count; the column header repeats on every page.
        QVERIFY2(text.contains(QStringLiteral("第%1页/共%2页").arg(p + 1).arg(pages.size())), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("金额（元）")), 1);
        QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("\\bR\\d{4}\\b")).globalMatch(text);
        while (it.hasNext()) codes << it.next().captured();
        // A tall row never splits: its start and its end lie on the same page.
        QRegularExpressionMatchIterator ends = QRegularExpression(QStringLiteral("END(\\d{4})")).globalMatch(text);
        // END0010 on a page demands R0010 on the same page. The loop after it checks the other
        // direction, from the code of a tall row to its end mark, so a split is caught from either
        // side.
        while (ends.hasNext())
            QVERIFY2(text.contains(QStringLiteral("R") + ends.next().captured(1)), qPrintable(text));
        for (int i = 10; i <= 200; i += 10)
            if (text.contains(row_code(i)))
                QVERIFY2(text.contains(QStringLiteral("END%1").arg(i, 4, 10, QLatin1Char('0'))), qPrintable(text));
    }
    QStringList expected;
    for (int i = 1; i <= 200; ++i) expected << row_code(i);
    // Comparing the whole list in page order catches a row that was lost, printed twice or moved
    // at a page break.
    QCOMPARE(codes, expected);

    const QString first = pages.first();
    // Text set at run time is shown as it is; template text fills its placeholders.
    QVERIFY(first.contains(QStringLiteral("党员明细[#填报单位#]")));
    QVERIFY(first.contains(QStringLiteral("填报单位：第一党支部")));
    QVERIFY(first.contains(QStringLiteral("（全部）")));
    // The letter part's parameter is filled.
    QVERIFY2(first.contains(QStringLiteral("致第一党支部")), qPrintable(first));
    // The one "[#" left belongs to the title set at run time. A second would mean that a
    // placeholder of the template or the letter was not filled.
    QCOMPARE(first.count(QStringLiteral("[#")), 1);
    // Declared field kind and format: the timestamp of row 1 as 2016-02-02.
    QVERIFY(first.contains(QStringLiteral("2016-02-02")));
    // This is row 100, 100 * 10.5 with grouping. Its page depends on the layout, so the pages are
    // searched together.
    QVERIFY(pages.join(QString()).contains(QStringLiteral("1,050.00")));
    // Totals: the grid's totals row and the report footer's sum and count.
    const QString last = pages.last();
    QVERIFY(last.contains(QStringLiteral("合计")));
    // The sum is 10.5 * (1 + ... + 200) = 10.5 * 20100 = 211,050.
    QVERIFY(last.contains(QStringLiteral("211,050.00")));
    QVERIFY(last.contains(QStringLiteral("￥211,050.00")));
    QVERIFY(QRegularExpression(QStringLiteral("记录数：\\s*200")).match(last).hasMatch());

    // The photo is on the first page, and every font is embedded.
    QVERIFY(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral("-f"), QStringLiteral("1"),
                                              QStringLiteral("-l"), QStringLiteral("1"), pdf})
                .contains(QStringLiteral("image")));
    // pdffonts prints two heading lines, which mid(2) drops. The check that something remains
    // matters, because the loop over an empty list would pass without testing a font.
    const QStringList fonts = run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString& f : fonts) QVERIFY2(f.contains(QStringLiteral(" yes ")), qPrintable(f));

    // The same report with a bound parameter: only the rows it selects.
    QVERIFY(r.load_template(QStringLiteral("sample_list")));
    QVERIFY(r.detail_grid().set_query(QStringLiteral("select 编号, 姓名, 金额, 日期, 备注 from 样例明细 where 编号 > ? order by 编号"),
                                      {row_code(195)}));
    QVERIFY(r.export_pdf(pdf));
    const QStringList few = pdf_pages(pdf);
    // Codes above R0195 are the five rows R0196 to R0200, which fit on one page even though row
    // 200 is tall. The bound itself is excluded.
    QCOMPARE(few.size(), 1);
    QVERIFY(few[0].contains(row_code(196)) && few[0].contains(row_code(200)) && !few[0].contains(row_code(195)));
}

void TestReport::preview_paints_the_report() {
    SampleHome home;
    test::TestDatabase db(QStringLiteral("sqlite"));
    MD_REQUIRE_DB(db);
    QVERIFY(make_fixture(db.conn(), 30));
    ui::TestHarness harness;
    QDir().mkpath(home.file(QStringLiteral("tmp")));
    const QString pdf = home.file(QStringLiteral("tmp/preview.pdf"));
    // Called with the printer while the preview runs. Giving it a file name makes the preview
    // paint into a PDF that the same helpers can read.
    harness.on_print_preview = [&](QPrinter* p) { p->setOutputFileName(pdf); };

    // A report object made before the program connected uses the program's connection.
    ReportObject r;
    ReportObject::set_program_connection(&db.conn());
    QVERIFY(r.load_template(QStringLiteral("sample_list.grf")));
    QVERIFY(r.detail_grid().set_query(QStringLiteral("select * from 样例明细 order by 编号")));
    QVERIFY(r.print_preview());
    QCOMPARE(harness.previews, 1);
    QCOMPARE(harness.messages.size(), 0);
    const QStringList pages = pdf_pages(pdf);
    QVERIFY(!pages.isEmpty());
    QVERIFY(pages.join(QString()).contains(row_code(30)));

    // A cancelled print dialog prints nothing and says nothing.
    harness.print_dialog_result = false;
    QVERIFY(!r.print(true));
    QVERIFY2(harness.messages.isEmpty(), qPrintable(harness.last_message()));
    // The program connection is a static setting and outlasts this slot, while db does not, so it
    // is cleared before db goes away.
    ReportObject::set_program_connection(nullptr);
}

void TestReport::columns_built_at_run_time() {
    SampleHome home;
    test::TestDatabase db(test::current_backend());
    MD_REQUIRE_DB(db);
    QVERIFY(make_fixture(db.conn(), 12));
    ui::TestHarness harness;

    // The way the summary prints build their columns: from the statement's own fields.
    QDir().mkpath(home.file(QStringLiteral("tmp")));
    const QString sql = QStringLiteral("select 编号, 姓名, 金额 from 样例明细 where 编号 <= ? order by 编号");
    ReportObject r(&db.conn());
    QVERIFY(r.load_template(QStringLiteral("sample_list")));
    ReportDetailGrid g = r.detail_grid();
    // Dropping the template's columns makes the numbers used below depend only on the order of the
    // add_column calls.
    QVERIFY(g.remove_all_columns());
    QCOMPARE(g.column_count(), 0);
    QVERIFY(g.add_field(QStringLiteral("序号"), ReportFieldInteger));
    // A row-number column prints the position of the row and needs no such field in the query. It
    // becomes column 1.
    QVERIFY(g.add_column(QStringLiteral("序号"), QStringLiteral("序号"), QStringLiteral("序号"), 1.2).set_row_number(true));
    Recordset rs(&db.conn());
    QVERIFY(rs.open(sql, {row_code(3)}));
    // The recordset is opened only for its field names; the grid runs the statement itself later.
    // The loop adds 编号, 姓名 and 金额 as columns 2, 3 and 4, and the currency kind gives the amount
    // its ￥ and two decimals.
    for (int i = 0; i < rs.field_count(); ++i) {
        const QString n = rs.field_name(i);
        QVERIFY(g.add_column(n, n, n, 2.2).is_valid());
        QVERIFY(g.add_field(n, n == QStringLiteral("金额") ? ReportFieldCurrency : ReportFieldText));
    }
    rs.close();
    QVERIFY(g.column(QStringLiteral("编号")).set_width_cm(4));
    QVERIFY(g.column(3).set_visible(false));                      // 姓名
    // Column numbers start at 1, and a hidden column keeps its number, so 4 is still 金额 after
    // column 3 was hidden.
    QVERIFY(g.column(4).set_content_font_size(8));
    QVERIFY(g.column(4).set_title(QStringLiteral("缴费金额")));
    // No field of the query has this name. The column must still print its title, and must not
    // raise a message.
    QVERIFY(g.add_column(QStringLiteral("空列"), QStringLiteral("备用"), QStringLiteral("没有的字段"), 2).is_valid());
    QVERIFY(g.set_query(sql, {row_code(3)}));
    const QString pdf = home.file(QStringLiteral("tmp/columns.pdf"));
    QVERIFY(r.export_pdf(pdf));
    QCOMPARE(harness.messages.size(), 0);

    const QString text = pdf_pages(pdf).join(QString());
    QVERIFY(text.contains(QStringLiteral("缴费金额")) && text.contains(QStringLiteral("备用")));
    QVERIFY(!text.contains(QStringLiteral("姓名")) && !text.contains(QStringLiteral("党员001")));
    QVERIFY(text.contains(QStringLiteral("￥10.50")) && text.contains(QStringLiteral("￥31.50")));
    QVERIFY(text.contains(row_code(3)) && !text.contains(row_code(4)));
    // The third row shows its row number just before its code. The \s+ bridges the gap that
    // -layout leaves between the cells.
    QVERIFY(QRegularExpression(QStringLiteral("\\b3\\s+R0003")).match(text).hasMatch());
}

void TestReport::cards_from_a_free_detail_band() {
    SampleHome home;
    test::TestDatabase db(QStringLiteral("sqlite"));
    MD_REQUIRE_DB(db);
    ui::TestHarness harness;
    QDir().mkpath(home.file(QStringLiteral("tmp")));
    QVERIFY(db.conn().execute(QStringLiteral("CREATE TABLE 样例证卡 (编号 varchar(20), 姓名 varchar(20), 照片 blob)")));
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(QColor(30, 90, 160));
    QByteArray png;
    // The buffer writes straight into png, so the picture is encoded in memory and bound as a blob
    // without a file.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    QVERIFY(img.save(&buf, "PNG"));
    // Card 3 holds a phone's 48-megapixel photo: printed like the others, decoded at its box.
    QByteArray phone;
    {
        // The decoded bitmap takes 8000 * 6000 * 4 = 192,000,000 bytes. The inner block frees it
        // before the report is made, leaving only the JPEG bytes.
        QImage big(8000, 6000, QImage::Format_RGB32);
        big.fill(QColor(160, 90, 30));
        QBuffer out(&phone);
        out.open(QIODevice::WriteOnly);
        QVERIFY(big.save(&out, "JPG"));
    }
    // Row 5 gets an empty picture, row 3 the large JPEG and the other seven the small PNG.
    for (int i = 1; i <= 9; ++i)
        QVERIFY(db.conn().execute(QStringLiteral("INSERT INTO 样例证卡 VALUES (?, ?, ?)"),
                                  {row_code(i), QStringLiteral("卡%1").arg(i), i == 5 ? QByteArray() : i == 3 ? phone : png}));
    // Two cards across, four rows of cards a page.
    write_file(home.file(QStringLiteral("report/样例证卡.json")), R"({
      "page": { "size": [120, 190], "margins": 10 },
      "detail_grid": { "detail": { "height": 40, "columns_across": 2, "items": [
        { "type": "rect", "rect": [1, 1, 48, 38] },
        { "type": "field", "field": "编号", "rect": [3, 3, 25, 6] },
        { "type": "text", "text": "姓名：[#姓名#]", "rect": [3, 12, 25, 6] },
        { "type": "row_number", "rect": [3, 30, 10, 6] },
        { "type": "picture", "field": "照片", "rect": [30, 3, 17, 22] } ] } },
      "page_footer": { "height": 6, "items": [ { "type": "page_number", "rect": [0, 0, 100, 6] } ] }
    })");
    ReportObject r(&db.conn());
    QVERIFY(r.load_template(QStringLiteral("样例证卡.grf")));
    QVERIFY(r.detail_grid().set_query(QStringLiteral("select 编号, 姓名, 照片 from 样例证卡 order by 编号")));
    const QString pdf = home.file(QStringLiteral("tmp/cards.pdf"));
    QVERIFY(r.export_pdf(pdf));
    QCOMPARE(harness.messages.size(), 0);
    const QStringList pages = pdf_pages(pdf);
    // The page is 190 high; less two margins of 10 and the footer of 6, 164 remain, which holds
    // four bands of 40. Two cards across make eight a page, so the ninth starts page 2.
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("姓名：卡8")) && !pages[0].contains(row_code(9)));
    QVERIFY(pages[1].contains(QStringLiteral("姓名：卡9")));
    // Eight photos: the card without one shows an empty box.
    const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // Two heading lines are taken off the listing. Nine cards less the empty one leave eight
    // pictures, and the same PNG drawn on several cards counts each time.
    QCOMPARE(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() - 2, 8);
}

void TestReport::groups_with_subtotals() {
    SampleHome home;
    test::TestDatabase db(QStringLiteral("sqlite"));
    MD_REQUIRE_DB(db);
    ui::TestHarness harness;
    QVERIFY(db.conn().execute(QStringLiteral("CREATE TABLE 样例分组 (支部 varchar(20), 姓名 varchar(20), 金额 double precision)")));
    const QList<QPair<QString, int>> branches = {{QStringLiteral("甲支部"), 3}, {QStringLiteral("乙支部"), 1},
                                                  {QStringLiteral("丙支部"), 2}};
    // n runs on across the branches, so the members are 成员1 to 成员6 with amounts 100 to 600.
    int n = 0;
    for (const auto& [branch, count] : branches)
        for (int i = 0; i < count; ++i)
            QVERIFY(db.conn().execute(QStringLiteral("INSERT INTO 样例分组 VALUES (?, ?, ?)"),
                                      {branch, QStringLiteral("成员%1").arg(++n), n * 100.0}));
    write_file(home.file(QStringLiteral("report/样例分组.json")), R"({
      "detail_grid": { "columns": [ { "name": "姓名", "width_cm": 4 },
                                    { "name": "金额", "width_cm": 4, "format": "0.00", "total": "sum" } ],
        "group": { "field": "支部",
          "header": { "height": 7, "items": [ { "type": "text", "text": "支部：[#支部#]", "rect": [0, 1, 80, 6] } ] },
          "footer": { "height": 7, "items": [
            { "type": "text", "text": "[#支部#]小计", "rect": [0, 1, 40, 6] },
            { "type": "field", "field": "金额", "aggregate": "count", "rect": [40, 1, 10, 6] },
            { "type": "field", "field": "金额", "aggregate": "sum", "format": "0.00", "rect": [50, 1, 30, 6] } ] } } }
    })");
    ReportObject r(&db.conn());
    QVERIFY(r.load_template(QStringLiteral("样例分组")));
    // The statement sorts by amount, not by branch. Amounts rise from branch to branch, so the
    // rows of a branch stay together and the groups come out in the order they were inserted.
    QVERIFY(r.detail_grid().set_query(QStringLiteral("select 支部, 姓名, 金额 from 样例分组 order by 金额")));
    const QString pdf = home.file(QStringLiteral("tmp/groups.pdf"));
    QVERIFY(r.export_pdf(pdf));
    QCOMPARE(harness.messages.size(), 0);
    QString text = pdf_pages(pdf).join(QString());
    // Each run of spaces and line breaks becomes one space, so the comparison depends on the order
    // of the texts and not on their spacing.
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    // Count and sum start again in each group: 3 rows and 600, 1 and 400, 2 and 1100. The grid
    // total runs over the groups, 600 + 400 + 1100 = 2100.
    const QString expected = QStringLiteral(
        "支部：甲支部 成员1 100.00 成员2 200.00 成员3 300.00 甲支部小计 3 600.00 "
        "支部：乙支部 成员4 400.00 乙支部小计 1 400.00 "
        "支部：丙支部 成员5 500.00 成员6 600.00 丙支部小计 2 1100.00 合计 2100.00");
    QVERIFY2(text.contains(expected), qPrintable(text));
}

void TestReport::errors_data() {
    // The step number picks the failing action in errors(); the message is the part of the shown
    // text that must appear.
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing template") << 0 << QStringLiteral("找不到报表模板文件 report/没有的模板.json");
    QTest::newRow("damaged template") << 1 << QStringLiteral("报表模板文件 report/损坏.json 已损坏");
    QTest::newRow("wrong item in template") << 2 << QStringLiteral("项目类型“circle”无法识别");
    QTest::newRow("unknown parameter") << 3 << QStringLiteral("没有名为“无此参数”的参数");
    QTest::newRow("unknown box") << 4 << QStringLiteral("没有名为“无此控件”的控件");
    QTest::newRow("box of another kind") << 5 << QStringLiteral("“报表标题”不是图片框");
    QTest::newRow("unknown column") << 6 << QStringLiteral("没有名为“无此列”的列");
    QTest::newRow("column number") << 7 << QStringLiteral("没有第 9 列");
    QTest::newRow("bad statement") << 8 << QStringLiteral("报表数据查询失败");
    QTest::newRow("missing letter part") << 9 << QStringLiteral("找不到报表文字文件 report/没有的信.html");
    QTest::newRow("unwritable output") << 10 << QStringLiteral("写入失败");
}

void TestReport::errors() {
    QFETCH(int, step);
    QFETCH(QString, message);
    SampleHome home;
    test::TestDatabase db(QStringLiteral("sqlite"));
    MD_REQUIRE_DB(db);
    QVERIFY(make_fixture(db.conn(), 5));
    ui::TestHarness harness;
    QDir().mkpath(home.file(QStringLiteral("tmp")));
    // The JSON stops before its closing braces, so it fails to parse. The next file is well-formed
    // and fails only on its item type, which keeps the two kinds of error apart.
    write_file(home.file(QStringLiteral("report/损坏.json")), "{ \"page\": { \"size\": \"A4\" ");
    write_file(home.file(QStringLiteral("report/怪项.json")),
               R"({ "report_header": { "height": 10, "items": [ { "type": "circle", "rect": [0,0,5,5] } ] } })");

    ReportObject r(&db.conn());
    bool ok = true;
    // Steps 0 to 2 fail in the load itself. Later steps need a good template first, so that the
    // failure comes from the action in the second switch.
    switch (step) {
    case 0: ok = r.load_template(QStringLiteral("没有的模板.grf")); break;
    case 1: ok = r.load_template(QStringLiteral("损坏.grf")); break;
    case 2: ok = r.load_template(QStringLiteral("怪项")); break;
    default: QVERIFY(r.load_template(QStringLiteral("sample_list.grf")));
    }
    QVERIFY(r.detail_grid().exists() || step <= 2);
    switch (step) {
    // Looking up an unknown name still returns an object that can be called; the false comes from
    // the setter. That lets callers chain the calls without a check in between.
    case 3: ok = r.parameter_by_name(QStringLiteral("无此参数")).set_value(1); break;
    case 4: ok = r.control_by_name(QStringLiteral("无此控件")).set_text(QStringLiteral("x")); break;
    case 5: ok = r.control_by_name(QStringLiteral("报表标题")).set_picture_file(QStringLiteral("a.png")); break;
    case 6: ok = r.detail_grid().column(QStringLiteral("无此列")).set_width_cm(3); break;
    case 7: ok = r.detail_grid().column(9).set_visible(false); break;
    // set_query accepts the statement here, because it first runs when the report is made.
    case 8: QVERIFY(r.detail_grid().set_query(QStringLiteral("select * from 没有这张表"))); break;
    case 9: ok = r.control_by_name(QStringLiteral("说明")).load_file(QStringLiteral("没有的信.rtf")); break;
    default: break;
    }
    if (step != 8 && step != 10) QVERIFY(!ok);   // those two fail when the report is made
    const QString pdf = step == 10 ? home.file(QStringLiteral("没有的文件夹/out.pdf")) : home.file(QStringLiteral("tmp/out.pdf"));
    QVERIFY(!r.export_pdf(pdf));
    QVERIFY(!QFile::exists(pdf));
    // Whatever comes after the failure, nothing is printed and no second message is shown.
    r.control_by_name(QStringLiteral("也没有")).set_text(QStringLiteral("y"));
    QVERIFY(!r.print_preview());
    QCOMPARE(harness.previews, 0);
    // One message for the whole chain: the first failure is shown, and the failed export, the
    // further unknown box and the refused preview add nothing to it.
    QCOMPARE(harness.messages.size(), 1);
    QVERIFY2(harness.last_message().contains(message), qPrintable(harness.last_message()));
    QVERIFY(harness.last_message().contains(QStringLiteral("不能打印")) || step == 10);

    // A new load starts afresh.
    QVERIFY(r.load_template(QStringLiteral("sample_list")));
    // Loading clears the failure and what was set before it, even the bad statement of step 8, so
    // the same object can print again. The count stays at the one earlier message.
    QVERIFY(r.export_pdf(home.file(QStringLiteral("tmp/again.pdf"))));
    QCOMPARE(harness.messages.size(), 1);
}

void TestReport::template_names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loads");
    QTest::newRow(".grf name") << QStringLiteral("sample_list.grf") << true;
    QTest::newRow("base name") << QStringLiteral("sample_list") << true;
    QTest::newRow("our name") << QStringLiteral("sample_list.json") << true;
    // Only the base name counts: drive, folders and the ending in either case are dropped, leaving
    // sample_list.
    QTest::newRow("Windows path") << QStringLiteral("C:\\memberdesk\\report\\sample_list.GRF") << true;
    QTest::newRow("leaving the folder") << QStringLiteral("../../report/sample_list.grf") << true;
    QTest::newRow("another folder's file") << QStringLiteral("../ini/sys.ini") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestReport::template_names() {
    QFETCH(QString, name);
    QFETCH(bool, loads);
    SampleHome home;
    ui::TestHarness harness;
    // No connection is given, since loading a template does not need one.
    ReportObject r;
    QCOMPARE(r.load_template(name), loads);
    // A name that does not load shows one message, and that holds for the empty name too.
    QCOMPARE(harness.messages.size(), loads ? 0 : 1);
    if (loads) QCOMPARE(r.template_name(), QStringLiteral("sample_list"));
}

void TestReport::value_formats_data() {
    QTest::addColumn<QVariant>("value");
    // The kind is stored as int, hence the int(...) casts in the rows: QtTest checks that a value
    // has exactly the type of its column.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    using namespace md::report;
    QTest::newRow("thousands") << QVariant(1234.5) << int(KindFloat) << "#,##0.00" << "1,234.50";
    QTest::newRow("currency default") << QVariant(1234.5) << int(KindCurrency) << "" << "￥1,234.50";
    // The sign goes before the prefix, the digits are grouped by three, and .456 rounds to .46.
    QTest::newRow("negative with prefix") << QVariant(-1234567.456) << int(KindFloat) << "￥#,##0.00" << "-￥1,234,567.46";
    // A # after the point prints a digit only when it is needed, so 2.5 does not become 2.50.
    QTest::newRow("optional decimals") << QVariant(2.5) << int(KindFloat) << "0.##" << "2.5";
    QTest::newRow("percent") << QVariant(0.256) << int(KindFloat) << "0.0%" << "25.6%";
    QTest::newRow("float plain") << QVariant(2.50) << int(KindFloat) << "" << "2.5";
    QTest::newRow("integer from text") << QVariant(QStringLiteral("7")) << int(KindInteger) << "" << "7";
    QTest::newRow("integer rounds") << QVariant(6.6) << int(KindInteger) << "" << "7";
    // Text that is no number is printed as it stands rather than as zero or blank.
    QTest::newRow("number kind, no number") << QVariant(QStringLiteral("无")) << int(KindFloat) << "" << "无";
    QTest::newRow("boolean") << QVariant(true) << int(KindBoolean) << "" << "是";
    // The format holds the word for true, a bar and the word for false, so 0 gives 无.
    QTest::newRow("boolean words") << QVariant(0) << int(KindBoolean) << "有|无" << "无";
    QTest::newRow("stored date text") << QVariant(QStringLiteral("2016-01-05 00:00:00")) << int(KindDateTime)
                                      << "yyyy/MM/dd" << "2016/01/05";
    QTest::newRow("date default") << QVariant(QDateTime(QDate(2016, 1, 5), QTime(8, 0))) << int(KindDateTime) << ""
                                  << "2016年1月5日";
    // 1899-12-30 is day zero of OLE dates and stands for no date, so it prints as empty text.
    QTest::newRow("zero date") << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << int(KindDateTime) << ""
                               << "";
    QTest::newRow("no date") << QVariant(QStringLiteral("待定")) << int(KindDateTime) << "" << "待定";
    QTest::newRow("null") << QVariant() << int(KindText) << "" << "";
    // With no declared kind the type of the value decides, and a QDate gets the default date
    // format.
    QTest::newRow("untyped date") << QVariant(QDate(2016, 3, 1)) << int(KindUnknown) << "" << "2016年3月1日";
    QTest::newRow("binary") << QVariant(QByteArray("abc")) << int(KindBinary) << "" << "";
}

void TestReport::value_formats() {
    QFETCH(QVariant, value);
    QFETCH(int, kind);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(report::format_value(value, kind, format), text);
}

// QTEST_MAIN makes the application object that fonts and printing need. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestReport)
#include "test_report.moc"
