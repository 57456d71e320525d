// The report engine against a plain QPainter loop doing the same work, side by side: a
// 10,000-row detail list read from the database and drawn as a ruled grid on A4 PDF pages.
#include "bench/BenchKit.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace md;

namespace {

// Both sides read these same rows; the plain loop fits 40 of them on its first page, below the
// title, and 42 on each later one, which makes 239 pages.
constexpr int kRows = 10000;
constexpr double kTarget = 1.5;

// Five columns, fixed-height rows, the column header on every page, a page number below.
const char* const kTemplate = R"({
  "page": { "size": "A4", "margins": [15, 12, 15, 12] },
  "report_header": { "height": 12, "items": [
    { "type": "text", "rect": [0, 0, 180, 10], "text": "性能测试明细表", "font": { "size": 16, "bold": true },
      "align": "center" } ] },
  "detail_grid": { "title_height": 8, "row_height": 6, "columns": [
    { "name": "编号", "width_cm": 3 },
    { "name": "姓名", "width_cm": 3 },
    { "name": "金额", "width_cm": 3, "align": "right", "format": "#,##0.00" },
    { "name": "单位", "width_cm": 4 },
    { "name": "备注", "width_cm": 5 } ] },
  "page_footer": { "height": 8, "items": [
    { "type": "text", "rect": [0, 2, 180, 6], "text": "第[#页码#]页/共[#总页数#]页", "align": "center" } ] }
})";

// The index into this list is also the index of the field in kQuery and of the width in kWidths,
// so the three have to keep the same order and length.
const QStringList kColumns = {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("金额"),
                              QStringLiteral("单位"), QStringLiteral("备注")};
// The widths add up to 180 mm, which is A4's 210 mm less the two 15 mm side margins. They repeat
// the template's width_cm values, so a change has to be made in both.
const double kWidths[] = {30, 30, 30, 40, 50};   // mm
const char* const kQuery = "select 编号, 姓名, 金额, 单位, 备注 from 性能测试明细 order by 编号";

// Returns the shortest run in milliseconds, since the fastest one is least disturbed by other load
// on the machine. The first failing run ends it with -1, which main tests before it divides.
double best_of(int runs, const std::function<bool()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!work()) return -1;
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

// What a hand-written print would do: read the rows, draw each cell as a box and its text,
// start a new page with the column header when the page is full.
bool plain_loop(Connection& c, const QString& path) {
    Recordset rs(&c);
    // A query that fails returns before the writer and painter exist.
    if (!rs.open(QString::fromUtf8(kQuery))) return false;
    QPdfWriter w(path);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 12),
                                QPageLayout::Millimeter));
    w.setResolution(1200);
    QPainter p(&w);
    // Device units per millimetre: 1200 / 25.4 is about 47.2. All positions below are kept in
    // millimetres and multiplied by this when drawn.
    const double mm = w.logicalDpiX() / 25.4;
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSizeF(10);
    // The same font settings the engine uses, so both sides shape and embed the same glyphs.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    QFont title = font;
    title.setPointSizeF(16);
    title.setBold(true);
    // The writer's height leaves out the margins, so page_h is about 297 - 24 = 273 mm. The last 8
    // mm are kept for the page number, and rows may reach down to about 265.
    const double page_h = w.height() / mm, body = page_h - 8;
    int page = 1;
    double y = 0;
    // Draws at the current y and moves it 8 mm down. It also sets the normal font, which the rows
    // and the footer rely on, because the title font is still active before the first call.
    auto header = [&]() {
        double x = 0;
        p.setFont(font);
        for (int i = 0; i < kColumns.size(); ++i) {
            const QRectF r(x * mm, y * mm, kWidths[i] * mm, 8 * mm);
            p.drawRect(r);
            p.drawText(r, Qt::AlignCenter, kColumns[i]);
            x += kWidths[i];
        }
        y += 8;
    };
    auto footer = [&]() {
        p.drawText(QRectF(0, (page_h - 6) * mm, 180 * mm, 6 * mm), Qt::AlignCenter,
                   QStringLiteral("第%1页").arg(page));
    };
    p.setFont(title);
    p.drawText(QRectF(0, 0, 180 * mm, 10 * mm), Qt::AlignCenter, QStringLiteral("性能测试明细表"));
    y = 12;
    header();
    for (rs.move_first(); !rs.eof(); rs.move_next()) {
        // A row is moved to the next page when its lower edge would pass body. On the first page
        // the rows start at y = 20, so 40 rows end at 260 and the next would need 266.
        if (y + 6 > body) {
            // The footer uses the current page and number, so it has to come before newPage and
            // the increment. The header reads y, so y is reset before it.
            footer();
            w.newPage();
            ++page;
            y = 0;
            header();
        }
        // The row's rules in one call, then each cell's text on one line.
        QLineF rules[2 + 6];
        int n = 0;
        rules[n++] = QLineF(0, y * mm, 180 * mm, y * mm);
        rules[n++] = QLineF(0, (y + 6) * mm, 180 * mm, (y + 6) * mm);
        double x = 0;
        for (int i = 0; i < kColumns.size(); ++i) {
            rules[n++] = QLineF(x * mm, y * mm, x * mm, (y + 6) * mm);
            const QRectF r(x * mm, y * mm, kWidths[i] * mm, 6 * mm);
            // Field 2 is 金额, shown with two decimals (12.5 becomes 12.50) and aligned right; the
            // others are taken as text.
            const QString text = i == 2 ? QString::number(rs.real_value(i), 'f', 2) : rs.text(i);
            p.drawText(r.adjusted(0.8 * mm, 0, -0.8 * mm, 0),
                       (i == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine, text);
            x += kWidths[i];
        }
        rules[n++] = QLineF(180 * mm, y * mm, 180 * mm, (y + 6) * mm);
        p.drawLines(rules, n);
        y += 6;
    }
    // The loop draws a footer only when it changes page, so the last page gets its own here. An
    // empty table still gives one page with title and header.
    footer();
    // Ending the painter completes the document, so that work counts in the measured time.
    return p.end();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    // Set before any report is loaded, so that the home folder is the temporary one. The template,
    // and later both PDFs, are written there and vanish with home.
    qputenv("MEMBERDESK_HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath(QStringLiteral("report"));
    QFile f(home.filePath(QStringLiteral("report/bench_list.json")));
    if (!f.open(QIODevice::WriteOnly) || f.write(kTemplate) < 0) return 1;
    // Closing writes out what QFile still buffers, before the engine reads the template.
    f.close();

    test::TestDatabase db(QStringLiteral("sqlite"));
    if (!db.ok()) {
        std::fprintf(stderr, "database not ready: %s\n", qPrintable(db.error()));
        return 1;
    }
    Connection& c = db.conn();
    test::must(c.execute(QStringLiteral("CREATE TABLE 性能测试明细 (编号 varchar(20), 姓名 varchar(20), 金额 double precision, "
                             "单位 varchar(50), 备注 varchar(100))")), c);
    {
        // One transaction around all the inserts spares SQLite a separate commit for each row.
        Transaction tx(c);
        // Row 1 is DY000001, 党员1, 12.5, 第2党支部. The zero padding makes the text order of 编号 in
        // kQuery the same as the number order.
        for (int i = 1; i <= kRows; ++i)
            test::must(c.execute(QStringLiteral("INSERT INTO 性能测试明细 VALUES (?, ?, ?, ?, ?)"),
                      {QStringLiteral("DY%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("党员%1").arg(i),
                       i * 12.5, QStringLiteral("第%1党支部").arg(i % 17 + 1), QStringLiteral("按时缴纳党费")}), c);
        if (!tx.commit()) return 1;
    }

    ui::TestHarness harness;   // nothing waits for a person
    const QString engine_pdf = home.filePath(QStringLiteral("engine.pdf"));
    const QString plain_pdf = home.filePath(QStringLiteral("plain.pdf"));
    int pages = 0;
    // Each run builds a new report, so loading the template and running the query are timed as
    // well. The template is asked for as bench_list.grf and was stored as bench_list.json, so the
    // two base names have to be kept the same.
    const double engine = best_of(3, [&]() {
        ReportObject r(&c);
        const bool ok = r.load_template(QStringLiteral("bench_list.grf")) &&
                        r.detail_grid().set_query(QString::fromUtf8(kQuery)) && r.export_pdf(engine_pdf);
        pages = r.last_page_count();
        return ok;
    });
    const double plain = best_of(3, [&]() { return plain_loop(c, plain_pdf); });
    // plain is the divisor of the ratio below, so zero is turned away together with the failure
    // value -1.
    if (engine < 0 || plain <= 0) {
        std::fprintf(stderr, "bench report_pdf failed: %s\n", qPrintable(harness.last_message()));
        return 1;
    }
    std::printf("report engine: %.1f ms for %d rows on %d pages; plain QPainter loop: %.1f ms\n", engine, kRows,
                pages, plain);
    // best_of gives milliseconds, and the two times are passed on in seconds. A ratio of 1.5 means
    // that the engine took half as long again as the plain loop.
    bench::print_line(QStringLiteral("report_pdf"), engine / plain, kTarget, engine / 1000, plain / 1000);
    return 0;
}
