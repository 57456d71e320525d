// The receipt prints read back from the preview PDF: the ticket templates by print mode with
// their prefixed boxes and both callers' detail queries, and the A4 receipt's three copies with
// their amounts and seals, on both backends.
#include "dues/Receipts.h"
#include "tests/test_dues_fixture.h"
#include <QImage>
#include <QtTest>

using namespace md;
using namespace md::dues;

namespace {

// The tests store this ledger number and print it, so a stored payment and the receipt that looks
// it up must agree on it.
const QString kLedger = QStringLiteral("ZZ2016040001");

// Fixes every argument but the detail query, so the rows of ticket() differ by query, print mode
// and backend alone. The list {kLedger} supplies the value for the query's single placeholder, and
// the last argument is the number for the receipt itself. ticket() looks for these same texts
// behind their printed prefixes, so a change here must be made there too.
bool print_ticket(const QString& query) {
    return print_ticket_receipt(QStringLiteral("2016年3月至2016年4月"), QStringLiteral("2016-4-8 9:30:0"), QStringLiteral("张三"),
                                QStringLiteral("李会计"), query, {kLedger}, kLedger);
}

// Reads the name back from the report object of that kind, so it tells which template a print
// chose when it is called after that print.
QString template_of(ReportKind kind) { return report_object(kind)->template_name(); }

}  // namespace

class TestDuesReceipts : public QObject {
    Q_OBJECT
private slots:
    // Modes 0, 1 and 2 each have a template of their own. Mode 7 is outside that range and must
    // fall back to the template of mode 0, cwpj, rather than fail.
    void ticket_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("template_name");
        // This query returns the table's own column names, while the history query renames the
        // same two columns to 项目 and 金额. Both must fill the ticket alike, so the template cannot
        // depend on one caller's names.
        const QString payment = QStringLiteral("select 缴费年月,实缴金额 from 收费明细表 where 总账编号=? order by ID");
        const QString history = QStringLiteral("SELECT 缴费年月 as 项目,实缴金额 as 金额 FROM 收费明细表 WHERE 总账编号=? ORDER BY ID");
        for (const QString& b : test::backends()) {
            // Returns a pointer because a lambda with a deduced return type would drop the
            // reference from newRow and try to copy the row, which QTestData does not allow.
            auto row = [&](const char* n) { return &QTest::newRow(qPrintable(b + QLatin1Char('/') + QLatin1String(n))); };
            *row("ticket, payment") << b << 0 << payment << QStringLiteral("cwpj");
            *row("half page, history") << b << 1 << history << QStringLiteral("cwpj1");
            *row("third page, payment") << b << 2 << payment << QStringLiteral("cwpj2");
            *row("hand-edited mode") << b << 7 << history << QStringLiteral("cwpj");
        }
    }
    void ticket() {
        QFETCH(QString, backend);
        QFETCH(int, mode);
        QFETCH(QString, query);
        QFETCH(QString, template_name);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.add_payment(kLedger, QStringLiteral("1"), QStringLiteral("2016年3月"), QStringLiteral("2016年4月"), 12.5));
        // A second ledger's payment, in a month the ticket must not show. It proves that the
        // details are filtered by the bound ledger number.
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016040002"), QStringLiteral("2"), QStringLiteral("2016年9月"), QStringLiteral("2016年9月"), 99));
        // The print reads these startup settings, so they have to be set before print_ticket is
        // called. Preview must be on here, since the text is checked in the preview's PDF.
        app().startup.print_mode = mode;
        app().startup.print_preview = true;
        app().startup.receipt_title = QStringLiteral("党费专用收据");
        app().startup.receipt_footer = QStringLiteral("中共某某支部");
        QVERIFY(print_ticket(query));
        QCOMPARE(template_of(ReportKind::ticket_receipt), template_name);
        QVERIFY(f.harness.messages.isEmpty());
        const QString text = test::pdf_text(f.last_preview_pdf());
        // Two months at 12.5 each give the detail amount 12.50 and the total 25.00. The expected
        // strings go through test::folded before they are looked for in the PDF text.
        for (const char* s : {"党费专用收据", "编号：ZZ2016040001", "时段：2016年3月至2016年4月", "交款人：张三", "时间：2016-4-8 9:30:0",
                              "李会计", "收款单位", "中共某某支部", "2016年3月", "2016年4月", "12.50", "25.00"})
            QVERIFY2(text.contains(test::folded(QString::fromUtf8(s))), s);
        QVERIFY(!text.contains(test::folded(QStringLiteral("2016年9月"))));
    }

    // Without the preview switch a ticket goes to the print dialog; the A4 receipt still previews.
    void preview_switch_data() { test::add_backend_rows(); }
    void preview_switch() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.add_payment(kLedger, QStringLiteral("1"), QStringLiteral("2016年3月"), QStringLiteral("2016年4月"), 12.5));
        f.harness.print_dialog_result = false;   // the user cancels the print dialog
        // A cancelled dialog makes the print return false, yet no message may appear, as the check
        // at the end of this test confirms.
        QVERIFY(!print_ticket(QStringLiteral("select 缴费年月,实缴金额 from 收费明细表 where 总账编号=? order by ID")));
        QCOMPARE(f.harness.previews, 0);
        // The template is already in place although nothing was printed.
        QCOMPARE(template_of(ReportKind::ticket_receipt), QStringLiteral("cwpj"));
        QVERIFY(print_a4_receipt(QStringLiteral("党费"), QStringLiteral("2016-4-8"), QStringLiteral("张三"), QStringLiteral("李会计"),
                                 kLedger, 50, QStringLiteral("中共某某支部")));
        QCOMPARE(f.harness.previews, 1);
        QCOMPARE(template_of(ReportKind::a4_receipt), QStringLiteral("dfsj"));
        QVERIFY(f.harness.messages.isEmpty());
    }

    void a4_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("capital");
        QTest::addColumn<QString>("figures");
        // The flags are in the order a4() assigns them: auto_sign_cg, auto_sign_jz, auto_sign_sj.
        QTest::addColumn<QList<bool>>("seals");
        QTest::newRow("50, no seals") << 50.0 << QStringLiteral("伍拾元整") << QStringLiteral("￥50.00") << QList<bool>{false, false, false};
        QTest::newRow("1234.5, stub and payer") << 1234.5 << QStringLiteral("壹仟贰佰叁拾肆元伍角") << QStringLiteral("￥1,234.50")
                                                << QList<bool>{true, false, true};
        QTest::newRow("all three") << 7.0 << QStringLiteral("柒元整") << QStringLiteral("￥7.00") << QList<bool>{true, true, true};
    }
    // No payment is stored here: the expected texts come from the call's arguments and the startup
    // settings.
    void a4() {
        QFETCH(double, amount);
        QFETCH(QString, capital);
        QFETCH(QString, figures);
        QFETCH(QList<bool>, seals);
        test::DuesFixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f);
        const QString seal = f.home.file(QStringLiteral("image/seal.png"));
        // QImage::save does not create directories, so the folder must exist before the picture is
        // saved.
        QDir().mkpath(f.home.file(QStringLiteral("image")));
        QImage picture(80, 80, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(seal));
        StartupSettings& s = app().startup;
        s.stamp_picture_path = seal;
        s.auto_sign_cg = seals[0];
        s.auto_sign_jz = seals[1];
        s.auto_sign_sj = seals[2];
        s.receipt_title = QStringLiteral("党费专用收据");
        QVERIFY(print_a4_receipt(QStringLiteral("2016年3月至2016年4月党费"), QStringLiteral("2016-4-8"), QStringLiteral("张三"),
                                 QStringLiteral("李会计"), kLedger, amount, QStringLiteral("中共某某支部")));
        const QString text = test::pdf_text(f.last_preview_pdf());
        // Exactly three hits means once on each copy, so both a missing text and a doubled one
        // fail. The loop's s hides the settings reference of the same name.
        for (const QString& s : {capital, figures, QStringLiteral("NO：ZZ2016040001"), QStringLiteral("党费专用收据"),
                                 QStringLiteral("2016年3月至2016年4月党费"), QStringLiteral("中共某某支部"), QStringLiteral("李会计"),
                                 QStringLiteral("2016-4-8")})
            QVERIFY2(text.count(test::folded(s)) == 3, qPrintable(s));
        for (const char* copy : {"存根联", "记账联", "收据联"}) QVERIFY(text.contains(test::folded(QString::fromUtf8(copy))));
        // One image is expected for each flag that is set: 0, 2 and 3 for the three rows. An extra
        // picture in the template would upset this count.
        QCOMPARE(test::pdf_images(f.last_preview_pdf()), int(seals.count(true)));
        QCOMPARE(f.harness.previews, 1);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// after it.
QTEST_MAIN(TestDuesReceipts)
#include "test_dues_receipts.moc"
