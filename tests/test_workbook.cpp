// links: md_platform_excel
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookData.h"
#include "platform/excel/XlsBytes.h"
#include "platform/excel/XlsxWriter.h"
#include "tests/support/WorkbookFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

#include <cstring>

using namespace md::excel;
using namespace md::test;

namespace {

// A text cell whose length runs past its record.
QByteArray overlong_label() {
    // The text claims 500 characters, but only one follows. A reader that trusted the count would
    // run far past the end of the record, so the file has to be refused as damaged.
    QByteArray d = cell_head(2, 2, 0);
    put16(d, 500);
    d.append(char(1));
    put_utf16(d, QStringLiteral("x"));
    return record(0x0204, d);
}

// A chart inside a sheet: a nested substream with dimensions of its own.
QByteArray embedded_chart() { return bof(0x0020) + dimensions(0, 3, 0, 1) + eof_record(); }

// Arguments left out mean midnight, which is how the reader returns a date that has no time.
QDateTime dt(int y, int m, int d, int h = 0, int min = 0, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, min, s)); }

}  // namespace

// The tests share one temporary folder. initTestCase fills it with written.xlsx, hand.xlsx and
// sample.xls, which several tests and _data slots read back, so those three must not be changed.
// Other files in it are scratch files, overwritten from row to row.
class TestWorkbook : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Our writer's workbook: texts (shared), numbers, dates, booleans, gaps, several sheets.
    bool make_written_workbook(const QString& file) {
        // The writer counts rows and columns from 0, the reader from 1: what is written at (1, 0)
        // here is read back as value(2, 1). Cells go to the sheet added last.
        XlsxWriter w;
        if (!w.open(file) || !w.add_sheet(QStringLiteral("党员名单")))
            return false;
        const QStringList header{QStringLiteral("姓名"), QStringLiteral("入党日期"), QStringLiteral("年龄"),
                                 QStringLiteral("党员"), QStringLiteral("备注"), QStringLiteral("编号")};
        for (int c = 0; c < header.size(); ++c)
            w.write_text(0, c, header[c], CellFormat::text());
        w.write_text(1, 0, QStringLiteral("张三"));
        w.write_date(1, 1, dt(2016, 1, 5));
        w.write_number(1, 2, 35);
        w.write_bool(1, 3, true);
        // A number stored as text, so that its leading zeros have to survive the round trip.
        w.write_text(1, 5, QStringLiteral("0012"), CellFormat::text());
        w.write_text(2, 0, QStringLiteral("李四"));
        w.write_date(2, 1, dt(2001, 7, 1, 8, 3, 9));
        w.write_number(2, 2, 12.5, CellFormat::text());   // a number in a text-formatted cell stays a number
        w.write_bool(2, 3, false);
        // The same text as in the row above. Both cells must come back with it, although shared
        // strings let the file hold it once.
        w.write_text(2, 4, QStringLiteral("张三"));
        // 0.75 of a day with a time format: it is read back as 18:00 on the day that serial 0
        // stands for.
        w.write_number(2, 5, 0.75, {QStringLiteral("h:mm")});
        w.write_blank(4, 6, CellFormat::general());   // G5: only a border, still in the used range
        // Indexes 5 to 39 are rows 6 to 40 for the reader, which sets the last used row. Each
        // value is the index times 1.25, so row 7 holds 6 * 1.25 = 7.5.
        for (int r = 5; r < 40; ++r)   // enough rows that the sheet's part is well compressed
            w.write_number(r, 0, r * 1.25);
        if (!w.add_sheet(QStringLiteral("Sheet2")))
            return false;
        // Indexes (2, 2) and (3, 3) are C3 and D4, so the used range of this sheet starts away
        // from A1.
        w.write_text(2, 2, QStringLiteral("x"));
        w.write_number(3, 3, 7);
        // The last sheet gets no cells at all, for the empty used range. close() runs only if the
        // sheet could be added, and its result counts as part of the success.
        return w.add_sheet(QStringLiteral("空表")) && w.close();
    }

private slots:
    void initTestCase() {
        // When a check in initTestCase fails, Qt Test runs none of the other tests, so they can
        // rely on the three files being there.
        QVERIFY(dir_.isValid());
        QVERIFY(make_written_workbook(path(QStringLiteral("written.xlsx"))));
        QVERIFY(write_zip(path(QStringLiteral("hand.xlsx")), hand_made_parts()));
        QVERIFY(write_file(path(QStringLiteral("sample.xls")), sample_xls()));
    }

    void written_workbook() {
        Workbook wb;
        QVERIFY(wb.open(path(QStringLiteral("written.xlsx"))));
        QVERIFY(wb.is_open());
        QCOMPARE(wb.error(), WorkbookError::none);
        QCOMPARE(wb.format(), Workbook::Format::xlsx);
        QCOMPARE(wb.sheet_names(), (QStringList{QStringLiteral("党员名单"), QStringLiteral("Sheet2"), QStringLiteral("空表")}));
        // Sheet names are looked up without regard to case, and an unknown name gives -1 instead
        // of an error.
        QCOMPARE(wb.sheet_index(QStringLiteral("sheet2")), 1);
        QCOMPARE(wb.sheet_index(QStringLiteral("Sheet9")), -1);

        const Sheet s = wb.sheet(0);
        QCOMPARE(s.name(), QStringLiteral("党员名单"));
        const UsedRange u = s.used_range();
        QCOMPARE(u.first_row, 1);
        QCOMPARE(u.last_row, 40);
        QCOMPARE(u.first_column, 1);
        // The header has only six columns. The seventh comes from the formatted blank in G5 alone,
        // so this fails if formatted cells without a value stop counting towards the range.
        QCOMPARE(u.last_column, 7);
        QCOMPARE(u.row_count(), 40);
        QCOMPARE(u.column_count(), 7);

        QCOMPARE(s.value(1, 2), QVariant(QStringLiteral("入党日期")));
        QCOMPARE(s.value(2, 1), QVariant(QStringLiteral("张三")));
        QCOMPARE(s.value(3, 5), QVariant(QStringLiteral("张三")));   // the same shared string again
        QCOMPARE(s.value(2, 2), QVariant(dt(2016, 1, 5)));
        // The text of a date has no leading zeros, and the time is left out at midnight. Below,
        // 8:03:09 reads "8:3:9".
        QCOMPARE(s.text(2, 2), QStringLiteral("2016-1-5"));
        QCOMPARE(s.value(3, 2), QVariant(dt(2001, 7, 1, 8, 3, 9)));
        QCOMPARE(s.text(3, 2), QStringLiteral("2001-7-1 8:3:9"));
        // QVariant compares numbers across types, so 35 and 35.0 would be equal. The type itself
        // is checked to make sure that a whole number still arrives as a double.
        QCOMPARE(s.value(2, 3).typeId(), int(QMetaType::Double));
        QCOMPARE(s.text(2, 3), QStringLiteral("35"));
        QCOMPARE(s.value(3, 3), QVariant(12.5));
        QCOMPARE(s.value(2, 4), QVariant(true));
        QCOMPARE(s.text(3, 4), QStringLiteral("FALSE"));
        QCOMPARE(s.value(2, 6), QVariant(QStringLiteral("0012")));
        // A serial below 1 has no date part; 0.75 becomes 18:00 on 30 December 1899, and its text
        // shows the time only.
        QCOMPARE(s.value(3, 6), QVariant(dt(1899, 12, 30, 18)));   // a time of day alone
        QCOMPARE(s.text(3, 6), QStringLiteral("18:0:0"));
        QCOMPARE(s.text(7, 1), QStringLiteral("7.5"));
        // empty cells, the formatted blank, and addresses outside the sheet
        for (const auto& [r, c] : {qMakePair(2, 5), qMakePair(5, 7), qMakePair(41, 1), qMakePair(0, 1),
                                   qMakePair(1, 0), qMakePair(-1, -1), qMakePair(1048577, 1)}) {
            // The pairs are a gap in the data, the formatted blank G5, the row after the last,
            // zero and negative indexes, and a row past the 1048576 of an .xlsx sheet. All give an
            // invalid value and an empty text. The message names the pair, since a loop has no row
            // tag.
            QVERIFY2(!s.value(r, c).isValid(), qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
            QCOMPARE(s.text(r, c), QString());
        }

        const UsedRange u2 = wb.sheet(1).used_range();   // data from C3 to D4
        QCOMPARE(u2.first_row, 3);
        QCOMPARE(u2.last_row, 4);
        QCOMPARE(u2.first_column, 3);
        QCOMPARE(u2.last_column, 4);
        QCOMPARE(wb.sheet(1).value(4, 4), QVariant(7.0));
        // An empty sheet has to report a count of 0. The usual last - first + 1 must not make it
        // look like one row.
        QVERIFY(wb.sheet(2).used_range().is_empty());
        QCOMPARE(wb.sheet(2).used_range().row_count(), 0);
        // A sheet index past the end or below zero gives a Sheet without name or values, so
        // callers can ask without checking the index first.
        QVERIFY(wb.sheet(3).name().isEmpty());
        QVERIFY(!wb.sheet(-1).value(1, 1).isValid());

        wb.close();
        QVERIFY(!wb.is_open());
        QCOMPARE(wb.sheet_count(), 0);
    }

    // Rich text, phonetic guides, inline strings, formulas' cached values, the 1904 date
    // system, custom number formats, cells without addresses, chart sheets.
    void hand_made_workbook_data() {
        // Rows and columns count from 1, as the reader takes them. An invalid QVariant as the
        // value means that the cell must read as empty.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("plain shared string") << 1 << 1 << QVariant(QStringLiteral("甲"));
        QTest::newRow("rich text runs, no phonetic") << 1 << 2 << QVariant(QStringLiteral("红色"));
        QTest::newRow("escaped character") << 1 << 3 << QVariant(QStringLiteral("a\rb"));
        QTest::newRow("inline string") << 1 << 4 << QVariant(QStringLiteral("内联"));
        QTest::newRow("formula text result") << 1 << 5 << QVariant(QStringLiteral("甲x"));
        QTest::newRow("error value") << 1 << 6 << QVariant(QStringLiteral("#DIV/0!"));
        QTest::newRow("boolean") << 1 << 7 << QVariant(false);
        // In the 1904 date system day 0 is 1 January 1904. The elapsed hours below lie a day and a
        // half later, at noon on 2 January.
        QTest::newRow("1904 day 0, quoted Chinese date format") << 2 << 1 << QVariant(dt(1904, 1, 1));
        // Letters inside quotes are literal text, so a unit that contains one of the date letters
        // must not turn the number into a date.
        QTest::newRow("quoted unit is no date") << 2 << 2 << QVariant(3.0);
        QTest::newRow("elapsed hours") << 2 << 3 << QVariant(dt(1904, 1, 2, 12));
        QTest::newRow("formula number result") << 2 << 4 << QVariant(2.0);
        QTest::newRow("ISO date cell") << 2 << 5 << QVariant(dt(2016, 1, 5, 8));
        // A colour name in brackets can contain a date letter too, as the d in Red, and must be
        // skipped when the format is judged.
        QTest::newRow("colour section is no date") << 2 << 6 << QVariant(-1.5);
        QTest::newRow("blanks kept") << 2 << 7 << QVariant(QStringLiteral("  两头空格 "));
        // Column 8 has no value but has a format, so it still counts: the test expects 8 as the
        // last column.
        QTest::newRow("formatted empty") << 2 << 8 << QVariant();
        // This cell has neither value nor format. Although it stands in row 5, the used range has
        // to end at row 2.
        QTest::newRow("bare cell") << 5 << 2 << QVariant();
    }
    void hand_made_workbook() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        Workbook wb;
        // The file is opened again for each row, so no row depends on what an earlier one read.
        QVERIFY2(wb.open(path(QStringLiteral("hand.xlsx"))), qPrintable(wb.error_message()));
        QCOMPARE(wb.sheet_names(), QStringList{QStringLiteral("数据")});
        const Sheet s = wb.sheet(0);
        QCOMPARE(s.value(row, column), value);
        const UsedRange u = s.used_range();
        QCOMPARE(u.last_row, 2);
        QCOMPARE(u.last_column, 8);
    }

    // The 1900 system counts a 29 February 1900 that never existed. Serials up to 59 therefore
    // count from 31 December 1899, and those from 61 on from 30 December 1899.
    void serial_dates_data() {
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("date1904");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("day 1") << 1.0 << false << dt(1900, 1, 1);
        QTest::newRow("last day before the false leap day") << 59.0 << false << dt(1900, 2, 28);
        // Serial 60 is the day that did not exist. It falls back to 28 February, the same result
        // as 59, and 61 goes on with 1 March.
        QTest::newRow("the false 29 February") << 60.0 << false << dt(1900, 2, 28);
        QTest::newRow("first day after it") << 61.0 << false << dt(1900, 3, 1);
        // 30 December 1899 plus 42374 days is 5 January 2016. The quarter day in the next row adds
        // six hours.
        QTest::newRow("modern date") << 42374.0 << false << dt(2016, 1, 5);
        QTest::newRow("time of a date") << 42374.25 << false << dt(2016, 1, 5, 6);
        // The fraction is less than ten microseconds short of a full day. Rounding the time to
        // midnight must also carry into the date, giving 6 January instead of midnight at the
        // start of the 5th.
        QTest::newRow("rounds up to midnight") << 42374.9999999999 << false << dt(2016, 1, 6);
        QTest::newRow("time alone") << 0.5 << false << dt(1899, 12, 30, 12);
        // From 1904 to the end of 1914 there are 11 years with three leap days, 11 * 365 + 3 =
        // 4018, so the result is 1 January 1915.
        QTest::newRow("1904 system") << 4018.0 << true << dt(1915, 1, 1);
        QTest::newRow("negative") << -1.0 << false << QDateTime();
        // 2958465 is 31 December 9999, so this is the first serial past the calendar. Like a
        // negative one it gives an invalid QDateTime.
        QTest::newRow("past 9999") << 2958466.0 << false << QDateTime();
    }
    void serial_dates() {
        QFETCH(double, serial);
        QFETCH(bool, date1904);
        QFETCH(QDateTime, expected);
        QCOMPARE(detail::serial_to_date(serial, date1904), expected);
    }

    // The same workbook in the layouts the spreadsheet programs write.
    void xls_workbook_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Each further row changes one thing about the same sample, and all of them have to pass
        // the same checks.
        QTest::newRow("ordinary sectors") << read_file(path(QStringLiteral("sample.xls")));
        QTest::newRow("mini stream") << sample_xls({.mini_stream = true});
        // Bytes after the end of the last substream belong to nothing and must be ignored, not
        // read as further records.
        QTest::newRow("bytes after the last substream") << sample_xls({.trailing = QByteArray(300, '\xEE')});
        // The chart brings dimensions of its own, rows 1 to 4 and columns 1 to 2 counted from 1.
        // The sheet must keep its 3 by 3 range, so the nested substream has to be skipped as a
        // whole. Without such a substream a second dimensions record counts as damage; see
        // open_fails.
        QTest::newRow("chart inside a sheet") << sample_xls({.first_sheet_extra = embedded_chart()});
    }
    void xls_workbook() {
        QFETCH(QByteArray, bytes);
        const QString file = path(QStringLiteral("layout.xls"));
        QVERIFY(write_file(file, bytes));
        Workbook wb;
        QVERIFY2(wb.open(file), qPrintable(wb.error_message()));
        QCOMPARE(wb.format(), Workbook::Format::xls);
        QCOMPARE(wb.sheet_names(), (QStringList{QStringLiteral("名单"), QStringLiteral("Sheet2")}));
        const Sheet s = wb.sheet(0);
        const UsedRange u = s.used_range();
        QCOMPARE(u.first_row, 1);
        QCOMPARE(u.last_row, 3);
        QCOMPARE(u.first_column, 1);
        QCOMPARE(u.last_column, 3);
        QCOMPARE(s.value(1, 1), QVariant(QStringLiteral("姓名")));
        QCOMPARE(s.value(1, 3), QVariant(QStringLiteral("年龄")));
        QCOMPARE(s.value(2, 1), QVariant(QStringLiteral("张三")));
        QCOMPARE(s.value(2, 2), QVariant(dt(2016, 1, 5)));
        QCOMPARE(s.text(2, 3), QStringLiteral("35"));
        // Whole numbers must come back as double here too, so callers need not care which format a
        // file had.
        QCOMPARE(s.value(2, 3).typeId(), int(QMetaType::Double));
        QCOMPARE(s.value(3, 1), QVariant(12.5));
        QCOMPARE(s.value(3, 2), QVariant(dt(2016, 1, 5, 12)));
        QVERIFY(!s.value(3, 3).isValid());
        const UsedRange u2 = wb.sheet(1).used_range();
        // The only cell of this sheet is D4, so first and last are equal in both directions.
        QCOMPARE(u2.first_row, 4);
        QCOMPARE(u2.last_row, 4);
        QCOMPARE(u2.first_column, 4);
        QCOMPARE(u2.last_column, 4);
        QCOMPARE(wb.sheet(1).text(4, 4), QStringLiteral("x"));
    }

    // Formula cells give the value they had when the file was saved, as the .xlsx reader does.
    void xls_formulas_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        // The expected values are the results stored with the formulas; nothing is calculated. The
        // stored 42.0 fits B2, which holds 21.
        QTest::newRow("=B2*2") << 3 << QVariant(42.0);
        // The stored result is 32874. This is the one formula cell built with format 1, and that
        // format is what makes it a date instead of a plain number.
        QTest::newRow("=DATE(1990,1,1) formatted as a date") << 4 << QVariant(dt(1990, 1, 1));
        QTest::newRow("a text formula") << 5 << QVariant(QStringLiteral("张三党员"));
        QTest::newRow("an error") << 6 << QVariant(QStringLiteral("#DIV/0!"));
        QTest::newRow("a boolean") << 7 << QVariant(true);
        QTest::newRow("the plain number beside them") << 2 << QVariant(21.0);
    }
    void xls_formulas() {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        // The builders count from 0, so row index 1 and column indexes 1 to 6 are B2 to G2. The
        // type of the last argument picks the kind of result: a double, a text, a uchar for an
        // error code, or a bool.
        const QByteArray cells = dimensions(0, 1, 0, 6) + label_cell(0, 0, 0, QStringLiteral("公式")) + number_cell(1, 1, 0, 21) +
                                 formula_cell(1, 2, 0, 42.0) + formula_cell(1, 3, 1, 32874.0) +
                                 formula_cell(1, 4, 0, QStringLiteral("张三党员")) +
                                 formula_cell(1, 5, 0, QVariant::fromValue(uchar(0x07))) + formula_cell(1, 6, 0, true);
        const QString file = path(QStringLiteral("formulas.xls"));
        QVERIFY(write_file(file, biff_workbook({XlsSheet{QStringLiteral("计算"), cells}}, {}, {})));
        Workbook wb;
        QVERIFY2(wb.open(file), qPrintable(wb.error_message()));
        // The expected column counts from 1, one more than the index given to formula_cell.
        QCOMPARE(wb.sheet(0).value(2, column), value);
        QCOMPARE(wb.sheet(0).used_range().last_column, 7);
    }

    // A formula saved without its value is told apart from an empty cell; blocks of merged
    // cells are given in both formats, their value in the first cell only.
    void uncomputed_and_merged_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The formula in B1 has no <v>, so it was saved without a result. The second merged block
        // is given as D2:C1, with its corners reversed.
        const QString p = path(QStringLiteral("merged.xlsx"));
        QVERIFY(write_zip(p, package_with("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>5</v></c><c r=\"B1\"><f>A1*2</f></c>"
                                          "</row></sheetData><mergeCells><mergeCell ref=\"A1:A3\"/><mergeCell ref=\"D2:C1\"/>"
                                          "</mergeCells></worksheet>")));
        QTest::newRow("xlsx") << read_file(p);
        QByteArray blocks;
        // The number of blocks, then four values for each: first row, last row, first column, last
        // column, counted from 0. 0, 2, 0, 0 is A1:A3 and 0, 1, 2, 3 is C1:D2, the same two blocks
        // as in the .xlsx row.
        put16(blocks, 2);
        for (const int v : {0, 2, 0, 0, 0, 1, 2, 3})
            put16(blocks, quint16(v));
        QTest::newRow("xls") << biff_workbook({XlsSheet{QStringLiteral("合并"), dimensions(0, 2, 0, 3) + number_cell(0, 0, 0, 5) +
                                                                              formula_cell(0, 1, 0, 10.0) + record(0x00E5, blocks)}},
                                              {}, {});
    }
    void uncomputed_and_merged() {
        QFETCH(QByteArray, bytes);
        // The name gives no hint of the format, so both rows go through detection by content.
        const QString file = path(QStringLiteral("merged.bin"));
        QVERIFY(write_file(file, bytes));
        Workbook wb;
        QVERIFY2(wb.open(file), qPrintable(wb.error_message()));
        const Sheet s = wb.sheet(0);
        QCOMPARE(s.value(1, 1), QVariant(5.0));
        // A2 lies inside the merged block but is not its first cell, so it has no value of its
        // own.
        QVERIFY(!s.value(2, 1).isValid());
        const bool xls = wb.format() == Workbook::Format::xls;
        QCOMPARE(s.is_formula_without_value(1, 2), !xls);   // an .xls formula always keeps its value
        QCOMPARE(s.value(1, 2), xls ? QVariant(10.0) : QVariant());
        QVERIFY(!s.is_formula_without_value(1, 1));
        // B2 is simply empty. It must not be taken for a formula without a value, or the
        // distinction would be lost on callers.
        QVERIFY(!s.is_formula_without_value(2, 2));
        const QList<UsedRange> blocks = s.merged_blocks();
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks[0].first_row, 1);
        QCOMPARE(blocks[0].last_row, 3);
        QCOMPARE(blocks[0].last_column, 1);
        // Both formats have to give C1:D2 with first before last. For the .xlsx file that means
        // putting the reversed corners D2:C1 in order.
        QCOMPARE(blocks[1].first_column, 3);
        QCOMPARE(blocks[1].last_column, 4);
        QCOMPARE(blocks[1].last_row, 2);
    }

    // The reader follows the content, whatever the name says.
    void format_by_content_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("renamed");
        QTest::addColumn<int>("format");
        QTest::newRow("xlsx named .xls") << "written.xlsx" << "really-xlsx.xls" << int(Workbook::Format::xlsx);
        QTest::newRow("xls named .xlsx") << "sample.xls" << "really-xls.xlsx" << int(Workbook::Format::xls);
        QTest::newRow("no extension") << "sample.xls" << "book" << int(Workbook::Format::xls);
    }
    void format_by_content() {
        QFETCH(QString, source);
        QFETCH(QString, renamed);
        QFETCH(int, format);
        // QFile::copy refuses to replace an existing file, so a leftover copy would make the next
        // line fail.
        QFile::remove(path(renamed));
        QVERIFY(QFile::copy(path(source), path(renamed)));
        Workbook wb;
        QVERIFY(wb.open(path(renamed)));
        QCOMPARE(int(wb.format()), format);
        // Both sources hold this text in A2, so one check fits every row.
        QCOMPARE(wb.sheet(0).value(2, 1), QVariant(QStringLiteral("张三")));
    }

    void open_fails_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");   // written as `file` unless empty
        QTest::addColumn<WorkbookError>("error");
        const QByteArray good = read_file(path(QStringLiteral("written.xlsx")));
        QVERIFY(!good.isEmpty());
        QTest::newRow("missing") << "none.xlsx" << QByteArray() << WorkbookError::missing;
        // An empty name makes path() give the temporary folder itself, which exists but is not a
        // file.
        QTest::newRow("a folder") << "" << QByteArray() << WorkbookError::missing;
        // A zip file keeps its directory at the end, so half of the file has lost it.
        QTest::newRow("truncated zip") << "truncated.xlsx" << good.left(good.size() / 2) << WorkbookError::damaged;
        QByteArray corrupted = good;
        const QByteArray sheet_name("xl/worksheets/sheet1.xml");
        // The first place where the name occurs is the entry's local header, followed by the
        // packed data. Skipping 40 more bytes goes past any short extra field and into that data.
        const qsizetype at = corrupted.indexOf(sheet_name) + sheet_name.size() + 40;
        // XOR with a value other than zero changes each of the 16 bytes for certain, which
        // overwriting them with a constant would not.
        for (qsizetype i = at; i < at + 16; ++i)
            corrupted[i] = char(corrupted[i] ^ 0x5A);
        QTest::newRow("corrupted sheet data") << "corrupted.xlsx" << corrupted << WorkbookError::damaged;
        QTest::newRow("text renamed") << "text.xlsx" << QByteArray("姓名,年龄\n张三,35\n") << WorkbookError::unknown_format;
        // QByteArray("") is empty but not null, so open_fails() still writes the file. The null
        // QByteArray() in the first two rows is what leaves the file out.
        QTest::newRow("empty file") << "empty.xls" << QByteArray("") << WorkbookError::unknown_format;
        // An encrypted .xlsx is not a zip but a compound file holding these two streams. It has to
        // be reported as encrypted, not as an unknown document.
        QTest::newRow("encrypted package")
            << "locked.xlsx"
            << compound_file({qMakePair(QStringLiteral("EncryptionInfo"), QByteArray("\x04\x00\x04\x00", 4)),
                              qMakePair(QStringLiteral("EncryptedPackage"), QByteArray(64, '\x33'))})
            << WorkbookError::encrypted;
        QTest::newRow("xls with a password") << "locked.xls" << sample_xls({.password = true}) << WorkbookError::encrypted;
        // A sound compound file without a workbook stream is some other program's document, so it
        // is of unknown format and not damaged.
        QTest::newRow("other OLE document")
            << "letter.xls" << compound_file({qMakePair(QStringLiteral("WordDocument"), QByteArray(64, '\x01'))})
            << WorkbookError::unknown_format;
        // The signature is enough to recognise the kind of file, so the unusable header behind it
        // counts as damage.
        QTest::newRow("OLE magic, broken header")
            << "broken.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\x7F')
            << WorkbookError::damaged;
        const QByteArray xls = sample_xls();
        QTest::newRow("truncated xls") << "truncated.xls" << xls.left(1600) << WorkbookError::damaged;
        QTest::newRow("truncated xls, mini stream")
            << "truncated-mini.xls" << sample_xls({.mini_stream = true}).left(2000) << WorkbookError::damaged;
        QTest::newRow("text longer than its record")
            << "long-text.xls" << sample_xls({.first_sheet_extra = overlong_label()}) << WorkbookError::damaged;
        // Four bytes on is just past the header of the sheet's first record. Reading from there
        // would take the record's contents for a new record, so the offset must be checked to lead
        // to the start of a sheet.
        QTest::newRow("sheet offset off its start")
            << "offset.xls" << sample_xls({.first_sheet_offset_shift = 4}) << WorkbookError::damaged;
        QTest::newRow("second dimensions in a sheet")
            << "dims.xls" << sample_xls({.first_sheet_extra = dimensions(0, 9, 0, 9)}) << WorkbookError::damaged;
    }
    void open_fails() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(WorkbookError, error);
        const QString p = path(file);
        if (!bytes.isNull())
            QVERIFY(write_file(p, bytes));
        Workbook wb;
        // A sound workbook is opened first so that the failed open has something to clear. With a
        // new object the checks for an empty state below would pass anyway.
        QVERIFY(wb.open(path(QStringLiteral("written.xlsx"))));
        QVERIFY(!wb.open(p));
        QCOMPARE(wb.error(), error);
        QVERIFY(!wb.error_message().isEmpty());
        QVERIFY(!wb.is_open());
        QCOMPARE(wb.format(), Workbook::Format::none);
        QCOMPARE(wb.sheet_count(), 0);
        QVERIFY(!wb.sheet(0).value(1, 1).isValid());
        // Compares the file with what was written, so an attempt that altered it would be noticed
        // even though the open failed.
        if (!bytes.isNull())
            QCOMPARE(read_file(p), bytes);   // only ever read
    }

    // Damage anywhere in a file gives false and an error kind or, where it hit nothing that is
    // read, the workbook; never a crash.
    void damage_anywhere_data() {
        QTest::addColumn<QByteArray>("good");
        QTest::newRow("xlsx") << read_file(path(QStringLiteral("written.xlsx")));
        QTest::newRow("hand-made xlsx") << read_file(path(QStringLiteral("hand.xlsx")));
        QTest::newRow("xls") << read_file(path(QStringLiteral("sample.xls")));
        QTest::newRow("xls, mini stream") << sample_xls({.mini_stream = true});
    }
    void damage_anywhere() {
        QFETCH(QByteArray, good);
        QVERIFY(!good.isEmpty());
        const QString p = path(QStringLiteral("damaged.bin"));
        // The fixed seed gives the same 300 variants in every run, so a failure can be repeated.
        QRandomGenerator rng(20160105);
        for (int i = 0; i < 300; ++i) {
            QByteArray bad = good;
            // Of the 300 variants, 75 are cut off and 225 get overwritten bytes. bounded(n) stays
            // below n, so a cut always removes something and may leave nothing at all.
            if (i % 4 == 0) {
                bad.truncate(rng.bounded(int(bad.size())));
            } else {
                // One to six bytes get random values. A value may happen to equal the old one or
                // hit something that is not read, which is why a successful open is accepted too.
                for (int k = 0, n = 1 + rng.bounded(6); k < n; ++k)
                    bad[rng.bounded(int(bad.size()))] = char(rng.bounded(256));
            }
            QVERIFY(write_file(p, bad));
            Workbook wb;
            if (wb.open(p)) {
                for (int sh = 0; sh < wb.sheet_count(); ++sh) {
                    // Asks for the last used cell of every sheet, where a range that does not fit
                    // the cells would lead outside them.
                    const UsedRange u = wb.sheet(sh).used_range();
                    wb.sheet(sh).text(u.last_row, u.last_column);
                }
            } else {
                // A refusal has to name its reason and leave no sheets behind, whatever the damage
                // was.
                QVERIFY(wb.error() != WorkbookError::none);
                QCOMPARE(wb.sheet_count(), 0);
            }
        }
    }

    void too_large() {
        const QString p = path(QStringLiteral("huge.xlsx"));
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("PK\x03\x04", 4);
        // One byte more than the reader's own default allows, so the test follows when that limit
        // is changed. Only the quoted 256 MB below would then need changing.
        QVERIFY(f.resize(Workbook().limits().file_bytes + 1));   // sparse: nothing is written
        f.close();
        Workbook wb;
        QVERIFY(!wb.open(p));
        QCOMPARE(wb.error(), WorkbookError::too_large);
        QCOMPARE(wb.exceeded_limit(), WorkbookLimit::file_size);
        QCOMPARE(wb.error_message(), QStringLiteral("所选的表格文档超过 256 MB，无法读取！"));
        // Removed at once instead of being left, at its full nominal size, until the temporary
        // folder goes.
        QFile::remove(p);
    }

    // Small files that unpack into much more than they are, or ask for more than a register
    // ever holds: each is refused naming the limit it went over.
    void limits() {
        // A case without limits of its own runs against the defaults. The others lower one limit,
        // so that a small file is enough to go over it.
        struct Case {
            const char* name;
            QByteArray bytes;
            WorkbookLimit limit;
            WorkbookLimits limits = {};
        };
        // Every call writes the same scratch file and hands back its bytes, so the next call may
        // overwrite it. A failed write gives an empty array, which the loop reports by the case's
        // name.
        auto xlsx = [this](const Parts& parts) {
            const QString p = path(QStringLiteral("limit.xlsx"));
            return write_zip(p, parts) ? read_file(p) : QByteArray();
        };
        const QByteArray one_cell("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>");
        // The elements are never closed, so the text is malformed as well. The case expects the
        // nesting limit, which means that the depth has to be refused on the way in, before the
        // missing ends are noticed.
        const QByteArray deep_strings = "<sst><si>" + QByteArray("<r>").repeated(300000);
        const QByteArray deep_sheet = "<worksheet><sheetData><row><c t=\"inlineStr\"><is>" + QByteArray("<r>").repeated(300000);
        // Two million identical entries are very large unpacked and tiny packed, so the packed
        // ratio is what gives this file away.
        QByteArray same_strings("<sst>");
        same_strings += QByteArray("<si><t>a</t></si>").repeated(2000000);
        same_strings += "</sst>";
        QByteArray different_strings("<sst>");
        for (int i = 0; i < 2000; ++i)
            different_strings += "<si><t>" + QByteArray::number(i) + "</t></si>";
        different_strings += "</sst>";
        // The table claims twenty million strings and holds one. It is refused for the number it
        // states, before anything could be reserved for it.
        const QByteArray counted_strings("<sst count=\"20000000\" uniqueCount=\"20000000\"><si><t>a</t></si></sst>");
        // 5000 elements against a limit of 1000. None of them is a cell, so counting cells alone
        // would let them through.
        const QByteArray junk = "<worksheet><sheetData>" + QByteArray("<x/>").repeated(5000) + "</sheetData></worksheet>";
        // 2000 cells with a format but no value, against a limit of 1000: blank cells count as
        // cells too.
        const QByteArray blank_sheet = "<worksheet><sheetData><row r=\"1\">" +
                                       QByteArray("<c s=\"1\"/>").repeated(2000) + "</row></sheetData></worksheet>";
        // Three megabytes of blanks after a sound sheet. One such part is over the 2 MB set for
        // part_bytes, and three of them make 9 MB against the 8 MB set for unpacked_bytes.
        const QByteArray spaces = one_cell + QByteArray(3 << 20, ' ');
        // One cell is stored, but the dimensions announce 65536 * 256 = 16,777,216, more than the
        // ten million allowed. The case expects the refusal on the announced size.
        const XlsSheet full{QStringLiteral("满"), dimensions(0, 65535, 0, 255) + number_cell(65535, 255, 0, 1)};
        QList<XlsSheet> xls_sheets;
        for (int i = 0; i < 300; ++i)
            xls_sheets << XlsSheet{QStringLiteral("S%1").arg(i), dimensions(0, 0, 0, 0) + number_cell(0, 0, 0, i)};
        QStringList xls_strings;
        for (int i = 0; i < 200; ++i)
            xls_strings << QStringLiteral("文本%1").arg(i);

        // The expected limit is the one met first. Blanks pack so well that packed_ratio is set to
        // 0, which switches that check off, where a size limit is meant. The 200 strings are
        // refused before the oversized range of the same sheet, and 256 sheets on one substream
        // are within the number of sheets allowed, so sharing is what stops them.
        const QList<Case> cases{
            {"deeply nested text runs", xlsx(package_with(one_cell, deep_strings)), WorkbookLimit::nesting},
            {"deeply nested inline text", xlsx(package_with(deep_sheet)), WorkbookLimit::nesting},
            {"60 sheets on one part", xlsx(many_sheets(60, true, one_cell)), WorkbookLimit::shared_part},
            {"300 sheets", xlsx(many_sheets(300, false, one_cell)), WorkbookLimit::sheets},
            {"two million shared strings packed a thousandfold", xlsx(package_with(one_cell, same_strings)),
             WorkbookLimit::packed_ratio},
            {"more different shared strings than allowed", xlsx(package_with(one_cell, different_strings)),
             WorkbookLimit::strings, {.strings = 1000}},
            {"a shared string table counting twenty million", xlsx(package_with(one_cell, counted_strings)),
             WorkbookLimit::strings},
            {"elements that are no cells", xlsx(package_with(junk)), WorkbookLimit::elements, {.elements = 1000}},
            {"formatted blank cells", xlsx(package_with(blank_sheet)), WorkbookLimit::cells, {.cells = 1000}},
            {"one part unpacks too large", xlsx(package_with(spaces)), WorkbookLimit::part_size,
             {.part_bytes = 2 << 20, .packed_ratio = 0}},
            {"all parts unpack too large", xlsx(many_sheets(3, false, spaces)), WorkbookLimit::unpacked_size,
             {.unpacked_bytes = 8 << 20, .packed_ratio = 0}},
            {"file too large", read_file(path(QStringLiteral("written.xlsx"))), WorkbookLimit::file_size, {.file_bytes = 1024}},
            {"xls sheet of 65536 x 256 cells", biff_workbook({full}, {}, {}), WorkbookLimit::cells},
            {"xls of 300 sheets", biff_workbook(xls_sheets, {}, {}), WorkbookLimit::sheets},
            {"xls shared strings", biff_workbook({full}, xls_strings, {}), WorkbookLimit::strings, {.strings = 100}},
            {"xls cells", sample_xls(), WorkbookLimit::cells, {.cells = 8}},
            {"a number format longer than allowed", xlsx(long_format_parts(100000, 20000)), WorkbookLimit::format_code,
             {.packed_ratio = 0}},
            {"a comment of 4 MB in one run", xlsx(long_comment_parts(4 << 20, 0)), WorkbookLimit::text_run,
             {.packed_ratio = 0}},
            {"xls of 256 sheets on one substream",
             compound_file({qMakePair(QStringLiteral("Workbook"), shared_substream_stream(256, 3901, 256))}),
             WorkbookLimit::shared_part},
        };
        for (const Case& c : cases) {
            // All cases run in one test function without row tags, so the case's name goes into
            // the message.
            QVERIFY2(!c.bytes.isEmpty(), c.name);
            const QString p = path(QStringLiteral("limit.bin"));
            QVERIFY(write_file(p, c.bytes));
            Workbook wb(c.limits);
            QVERIFY2(!wb.open(p), c.name);
            QCOMPARE(wb.error(), WorkbookError::too_large);
            QVERIFY2(wb.exceeded_limit() == c.limit, c.name);
            // The message is built from the limits in force, so it quotes the lowered figure, not
            // the default.
            QCOMPARE(wb.error_message(), workbook_error_message(WorkbookError::too_large, c.limit, c.limits));
            QCOMPARE(wb.sheet_count(), 0);
            // the same limits with room to spare read the sound files among them
            wb.set_limits({});
            // The same object reads a sound file afterwards, so a refused read must leave nothing
            // behind that blocks the next one.
            QVERIFY(wb.open(path(QStringLiteral("written.xlsx"))));
        }
    }

    // Small files whose shape once made the reader take minutes: each part is read in one
    // pass, and a number format used by many cell formats is judged once.
    void hostile_shapes_data() {
        // The value is checked at the row given, always in column 1. For the long text that is row
        // 2000, the last cell that uses it.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariant>("value");
        auto xlsx = [this](const Parts& parts) {
            const QString p = path(QStringLiteral("shape.xlsx"));
            return write_zip(p, parts) ? read_file(p) : QByteArray();
        };
        // At 1000 characters the format stays below the limit of 1024, so the file has to be read.
        // Judging it anew for each of the 300,000 cell formats would mean going over 300 million
        // characters.
        QTest::newRow("one long number format in 300,000 cell formats")
            << xlsx(long_format_parts(1000, 300000)) << 1 << QVariant(QStringLiteral("甲"));
        QTest::newRow("a comment of 16 MB") << xlsx(long_comment_parts(16 << 20, 1000)) << 1 << QVariant(7.0);
        // Copied into each of the 2000 cells, the text would take two thousand million characters,
        // so the cells have to share one string.
        QTest::newRow("a text of a million characters in 2,000 cells")
            << xlsx(long_string_parts(1000000, 2000)) << 2000 << QVariant(QString(1000000, u'x'));
    }
    void hostile_shapes() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, row);
        QFETCH(QVariant, value);
        QVERIFY(!bytes.isEmpty());
        // Shows that the input really is small; the effort would come from its shape and not from
        // its size.
        QVERIFY2(bytes.size() < 64 * 1024, qPrintable(QString::number(bytes.size())));
        const QString p = path(QStringLiteral("shape.bin"));
        QVERIFY(write_file(p, bytes));
        // These files pack far beyond the usual ratio, so that check is switched off to let the
        // reader get to the part being tested.
        Workbook wb({.packed_ratio = 0});
        QVERIFY2(wb.open(p), qPrintable(wb.error_message()));
        QCOMPARE(wb.sheet(0).value(row, 1), value);
    }

    // A sheet past a million cells, as the program's own export of a large register is, reads
    // whole; cells given out of order and twice read as the last given.
    void beyond_a_million_cells() {
        const QString p = path(QStringLiteral("large.xlsx"));
        // 12000 rows of 100 cells make 1.2 million. Each value is the row times 100 plus the
        // column less one: row 12000, column 100 holds 1200099, and row 7, column 1 holds 700.
        QByteArray sheet = number_sheet_xml(12000, 100);
        // Inserted just before the end of the data, so row 3 comes after row 12000 and gives B3 a
        // second time. The later text has to win over the number, and the used range must not be
        // upset by the order.
        sheet.insert(sheet.indexOf("</sheetData>"), "<row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>后写</t></is></c></row>");
        QVERIFY(write_zip(p, package_with(sheet)));
        Workbook wb;
        QVERIFY2(wb.open(p), qPrintable(wb.error_message()));
        const Sheet s = wb.sheet(0);
        QCOMPARE(s.used_range().row_count(), 12000);
        QCOMPARE(s.used_range().column_count(), 100);
        QCOMPARE(s.value(12000, 100), QVariant(1200099.0));
        QCOMPARE(s.value(7, 1), QVariant(700.0));
        QCOMPARE(s.value(3, 2), QVariant(QStringLiteral("后写")));
        QVERIFY(!s.value(12001, 1).isValid());
    }

    void limit_messages_data() {
        // The enum travels as an int and is cast back in the test, so its type needs no
        // registration with Qt.
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("message");
        // 1000万 is ten million. The figures in these rows are the defaults, so changing a default
        // limit has to be followed by a change here.
        QTest::newRow("cells") << int(WorkbookLimit::cells) << "所选的表格文档的单元格超过 1000万 个，无法读取！";
        QTest::newRow("unpacked") << int(WorkbookLimit::unpacked_size) << "所选的表格文档解压后超过 1024 MB，无法读取！";
        QTest::newRow("sheets") << int(WorkbookLimit::sheets) << "所选的表格文档的工作表超过 256 个，无法读取！";
        QTest::newRow("nesting") << int(WorkbookLimit::nesting) << "所选的表格文档中的内容嵌套超过 64 层，无法读取！";
        // Sharing cell data has no number to go over, so this message quotes none.
        QTest::newRow("shared part") << int(WorkbookLimit::shared_part)
                                     << "所选的表格文档中有多个工作表共用同一份单元格数据，无法读取！";
        QTest::newRow("packed ratio") << int(WorkbookLimit::packed_ratio)
                                      << "所选的表格文档中有一个部件解压后是压缩时的 100 倍以上，不像正常的表格文档，无法读取！";
        QTest::newRow("format code") << int(WorkbookLimit::format_code)
                                     << "所选的表格文档中有数字格式的代码超过 1024 个字符，无法读取！";
        QTest::newRow("text run") << int(WorkbookLimit::text_run) << "所选的表格文档中有一段连续的文字超过 1 MB，无法读取！";
        // Without a named limit the message only says that the document is too large.
        QTest::newRow("none named") << int(WorkbookLimit::none) << "所选的表格文档过大，无法读取！";
    }
    void limit_messages() {
        QFETCH(int, limit);
        QFETCH(QString, message);
        // No limits are passed, so the default ones supply the figures.
        QCOMPARE(workbook_error_message(WorkbookError::too_large, WorkbookLimit(limit)), message);
    }

    // A read reports its progress as it goes and stops when it is told to.
    void progress_and_cancel_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "big.xlsx";
        QTest::newRow("xls") << "big.xls";
    }
    void progress_and_cancel() {
        QFETCH(QString, file);
        const QString p = path(file);
        if (file.endsWith(QLatin1String(".xlsx"))) {
            // 3000 * 20 = 60,000 cells, enough for several progress reports in one read.
            QVERIFY(write_zip(p, package_with(number_sheet_xml(3000, 20))));
        } else {
            QByteArray cells = dimensions(0, 99, 0, 19);   // within the test's compound file of 64 KB
            for (int r = 0; r < 100; ++r)
                for (int c = 0; c < 20; ++c)
                    cells += rk_cell(r, c, 0, r);
            QVERIFY(write_file(p, biff_workbook({XlsSheet{QStringLiteral("名单"), cells}}, {}, {})));
        }
        // The callback below refers to this list and the control is used for several reads, so it
        // has to live as long as the control.
        QList<int> seen;
        ReadControl control;
        control.progress = [&seen](int percent) { seen << percent; };
        Workbook wb;
        QVERIFY2(wb.open(p, control), qPrintable(wb.error_message()));
        QVERIFY(seen.size() > 2);
        QCOMPARE(seen.last(), 100);
        // Progress may repeat a value but never go back.
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));

        std::atomic<bool> cancel{false};
        // Emptied so that the count below covers the cancelled read alone.
        seen.clear();
        // The control holds only a pointer to the flag, so the flag has to outlive every read that
        // uses it. It is atomic, so another thread may set it too.
        control.cancel = &cancel;
        control.progress = [&](int percent) {
            seen << percent;
            cancel = true;   // at the first report
        };
        // The same file opened without trouble a moment ago, so only the flag can be the reason
        // for this failure.
        QVERIFY(!wb.open(p, control));
        QCOMPARE(wb.error(), WorkbookError::cancelled);
        QVERIFY(!wb.error_message().isEmpty());
        QCOMPARE(wb.sheet_count(), 0);
        // The flag was set during the first report and no second one followed, so the reader looks
        // at it before it reports again.
        QCOMPARE(seen.size(), 1);
        QVERIFY(seen.first() < 100);

        // The flag is still set from the read before; the assignment makes the precondition plain.
        // A sound file must be refused without regard to its contents.
        cancel = true;   // already cancelled before it starts
        QVERIFY(!wb.open(path(QStringLiteral("written.xlsx")), control));
        QCOMPARE(wb.error(), WorkbookError::cancelled);
    }

    // Faults inside an otherwise sound package.
    void damaged_parts_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<WorkbookError>("error");
        // The path of the one sheet inside the hand-made package. replace_part has to find the
        // part under exactly this name.
        const QString sheet = QStringLiteral("xl/worksheets/data.xml");
        QTest::newRow("sheet XML cut off") << sheet << QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1")
                                           << WorkbookError::damaged;
        // The cell refers to shared string 9, which the package's table does not have. It has to
        // be refused, not read as empty.
        QTest::newRow("shared string index out of range")
            << sheet << QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>9</v></c></row></sheetData></worksheet>")
            << WorkbookError::damaged;
        // The digits stand before the letter, so this is no cell address.
        QTest::newRow("bad cell address")
            << sheet << QByteArray("<worksheet><sheetData><row><c r=\"1A\"><v>1</v></c></row></sheetData></worksheet>")
            << WorkbookError::damaged;
        // XFE is column 16385, one past XFD, the last column of an .xlsx sheet.
        QTest::newRow("column past the last")
            << sheet << QByteArray("<worksheet><sheetData><row><c r=\"XFE1\"><v>1</v></c></row></sheetData></worksheet>")
            << WorkbookError::damaged;
        QTest::newRow("bad shared strings") << QStringLiteral("xl/sharedStrings.xml") << QByteArray("<sst><si><t>x</si>")
                                            << WorkbookError::damaged;
        // The workbook still lists its sheet, but the relationship that leads to the sheet's part
        // is gone.
        QTest::newRow("sheet part missing") << QStringLiteral("xl/_rels/workbook.xml.rels")
                                            << QByteArray("<Relationships/>") << WorkbookError::damaged;
        // The package is in order but its main document is not a workbook, so the answer is
        // unknown format and not damage.
        QTest::newRow("no workbook part")
            << QStringLiteral("_rels/.rels")
            << (QByteArray("<Relationships><Relationship Id=\"rId1\" Type=\"") + kRelsNs +
                "/officeDocument\" Target=\"word/document.xml\"/></Relationships>")
            << WorkbookError::unknown_format;
    }
    void damaged_parts() {
        QFETCH(QString, part);
        QFETCH(QByteArray, data);
        QFETCH(WorkbookError, error);
        const QString p = path(QStringLiteral("part-fault.xlsx"));
        // Starts from the sound parts each time and exchanges one, so the error can only come from
        // that part.
        QVERIFY(write_zip(p, replace_part(hand_made_parts(), part, data)));
        Workbook wb;
        QVERIFY(!wb.open(p));
        QCOMPARE(wb.error(), error);
        QCOMPARE(wb.sheet_count(), 0);
    }

    void column_letters_data() {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("number");
        // 0 as the number means that the letters name no column.
        QTest::newRow("A") << "A" << 1;
        QTest::newRow("z lower case") << "z" << 26;
        QTest::newRow("AA") << "AA" << 27;
        // Letters count in base 26 with A as 1: B and H give 2 * 26 + 8 = 60, and AAA gives 676 +
        // 26 + 1 = 703.
        QTest::newRow("BH") << "BH" << 60;
        QTest::newRow("AAA") << "AAA" << 703;
        // 24 * 676 + 6 * 26 + 4 = 16384, the last column. The next one, XFE, already gives 0.
        QTest::newRow("last column") << "XFD" << 16384;
        QTest::newRow("past the last") << "XFE" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("with a row") << "A1" << 0;
        QTest::newRow("four letters") << "AAAA" << 0;
    }
    void column_letters() {
        QFETCH(QString, letters);
        QFETCH(int, number);
        QCOMPARE(column_number(letters), number);
        // The way back always gives capitals, so "z" returns as "Z". The full name is needed
        // because this test has the same name and would hide the function.
        if (number > 0)
            QCOMPARE(md::excel::column_letters(number), letters.toUpper());
        QVERIFY(md::excel::column_letters(0).isEmpty());
        // One past the last column gives an empty text, just as 0 does.
        QVERIFY(md::excel::column_letters(16385).isEmpty());
    }
};

QTEST_MAIN(TestWorkbook)
#include "test_workbook.moc"
