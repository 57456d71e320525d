// The Excel imports on both backends, through their windows: the cell import into the member
// table and the dues table, the check pass that refuses a bad cell with nothing written, the key
// numbering and its retry, hostile workbooks, the update and new-rows imports, and the rights of
// their entries.
#include "app/Registration.h"
#include "core/ActionRegistry.h"
#include "core/AppState.h"
#include "exchange/ExcelCellImportWindow.h"
#include "exchange/ExcelNewRecordsImportWindow.h"
#include "exchange/ExcelUpdateImportWindow.h"
#include "exchange/ImportEngine.h"
#include "exchange/ImportHelpWindow.h"
#include "exchange/SheetRange.h"
#include "forms/RefillCombo.h"
#include "platform/db/Recordset.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberListWindow.h"
#include "register/MemberRecord.h"
#include "register/MemberStatusActions.h"
#include "register/RegisterState.h"
#include "tests/support/ImportSheets.h"
#include "tests/support/Modal.h"
#include "tests/support/SampleRows.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include "finance/Money.h"
#include "platform/db/Schema.h"
#include "tests/support/WorkbookFiles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace md;
using namespace md::exchange;
using md::test::child;
using md::test::items_of;
using md::test::move_item;
using md::test::write_book;
using md::ui::Answer;

namespace {

// These names go straight into SQL text and are also what the table combo is set to, so they must
// match the schema letter for letter.
const QString kMembers = QStringLiteral("党员信息表");
const QString kDues = QStringLiteral("党费记录表");
// The message that closes an import that went through. Tests of a refused or failed import compare
// against it to prove that it did not appear.
const QString kDone = QStringLiteral("导入完毕！");

// The parentheses matter: u("x") calls this function and gives a QString decoded from UTF-8, while
// u"x" without them is a char16_t literal.
QString u(const char* s) { return QString::fromUtf8(s); }

// Midnight of the day, for use as a date cell. The stored text comes back without a time:
// day(1980, 1, 3) is read from the table as 1980-1-3.
QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Reads one column as texts in the given order. A query that fails gives the single entry
// <failed>, so that it cannot pass for an empty table, and a null is told apart from an empty
// text. The three names are pasted into the SQL unquoted, so pass fixed schema names and not data.
QStringList column_values(Connection& c, const QString& table, const QString& column, const QString& order) {
    Recordset rs(&c);
    QStringList out;
    if (!rs.open(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(column, table, order)))
        return {QStringLiteral("<failed>")};
    for (; !rs.eof(); rs.move_next())
        out << (rs.is_null(0) ? QStringLiteral("<null>") : rs.text(0));
    return out;
}

// Fills just the number and the name; the other columns are left to the table. Returns false when
// the insert fails, so wrap the call in QVERIFY.
bool add_member(Connection& c, const QString& number, const QString& name = QStringLiteral("某人")) {
    return c.execute(QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名) VALUES (?, ?)"), {number, name});
}

// The cell import window on a workbook, its lists read.
struct CellImport {
    ExcelCellImportWindow w;
    // The path, the header row (counted from 1) and the table are set before the two buttons are
    // clicked, because the clicks read them. A problem found while reading lands in the harness as
    // a message: a test that counts messages afterwards must check or clear them first.
    CellImport(const QString& path, const QString& table, int header_row = 1) {
        child<QLineEdit>(&w, "编辑框_EXCEL文档")->setText(path);
        child<QLineEdit>(&w, "编辑框_EXCEL列名所在行号")->setText(QString::number(header_row));
        child<forms::RefillCombo>(&w, "组合框_数据接收表")->set_shown_text(table);
        click("按钮_读入接收字段");
        click("按钮_读入源字段");
    }
    void click(const char* name) { child<QPushButton>(&w, name)->click(); }
    // Chosen fields are matched by their position in the two lists, so one call adds one entry to
    // both sides. A source name that the list refuses, as list_tools shows for a name contained in
    // one already chosen, would leave the two sides out of step.
    void pair(const QString& source, const QString& target) {
        move_item(&w, "列表框_可导出字段", source, "按钮_导出字段选择");
        move_item(&w, "列表框_可接收字段", target, "按钮_接收字段选择");
    }
};

// What a test stands on. The members are built in this order and destroyed in reverse, so the
// message harness and the folder go before the database. Declare the fixture before the window
// under test: the window is then destroyed while the connection still exists.
struct Fixture {
    test::TestHome home;
    test::SharedDatabase db;
    ui::TestHarness harness;
    QTemporaryDir dir;
    // The login comes in the body, when the database member is already built. As admin, the tests
    // are not stopped by a rights check.
    explicit Fixture(const QString& backend) : db(backend) { test::log_in_as(QStringLiteral("admin")); }
    // The tests pass MD_REQUIRE_DB before they first use this. The reference is good for as long
    // as the fixture lives.
    Connection& c() { return db.db.conn(); }
    QString file(const QString& name) const { return dir.filePath(name); }
    qint64 rows(const QString& table) { return test::row_count(c(), table); }
};

// The six digits a member number begins with. An import started from the window numbers by the
// current date, so the expected numbers have to be built from the clock as well. In May 2016 this
// gives 201605, and the seventh number of that month is 2016050007.
QString this_month_prefix() { return QDate::currentDate().toString(QStringLiteral("yyyyMM")); }

}  // namespace

// Qt Test finds the data of a test by the suffix _data, wherever that function stands in the
// class. The tests that take a backend run once for each one listed by the support code; those on
// the window alone use sqlite. Tests build a fixture of their own and compare absolute row counts,
// so they rely on tables that start empty.
class TestExchangeImport : public QObject {
    Q_OBJECT

private slots:
    // Runs once, ahead of the first test. It must not move into the fixture: registering a name a
    // second time logs a warning, which the entries test treats as a failure.
    void initTestCase() { md::register_all_windows(); }

    // ---- the cell import ----

    void members_from_both_formats_data() {
        // Two formats for each backend, named like sqlite/xls. The test body branches on the flag
        // to build the workbook, and the expectations that follow are shared except for the birth
        // date, which the xls file does not carry.
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("xls");
        for (const QString& b : test::backends()) {
            QTest::newRow(qPrintable(b + QStringLiteral("/xlsx"))) << b << false;
            QTest::newRow(qPrintable(b + QStringLiteral("/xls"))) << b << true;
        }
    }
    // Header row 1 and ten rows give ten members numbered on from the register's own numbers,
    // 在册, with the mapped values stored by kind; two columns of one header: the later wins.
    void members_from_both_formats() {
        QFETCH(QString, backend);
        QFETCH(bool, xls);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        // A number already in use this month. The import has to go on from it, so the first new
        // member gets 0008 and not 0001.
        QVERIFY(add_member(f.c(), this_month_prefix() + QStringLiteral("0007")));
        const QString path = f.file(xls ? QStringLiteral("m.xls") : QStringLiteral("m.xlsx"));
        if (xls) {
            using namespace md::test;
            // Header cells refer to these strings by index, counted from 0. Index 0 is used for
            // column 0 and again for column 3, which makes two columns with the header 姓名.
            QStringList sst = {u("姓名"), u("性别"), u("备注")};
            QByteArray cells = dimensions(0, 10, 0, 3) + sst_cell(0, 0, 0, 0) + sst_cell(0, 1, 0, 1) +
                               sst_cell(0, 2, 0, 2) + sst_cell(0, 3, 0, 0);
            // Rows and columns are counted from 0 here, so r = 1 is the second sheet row. Column 0
            // holds 旧1 and column 3 holds 人1 under the same header, which lets the names stored at
            // the end show which of the two columns was taken.
            for (int r = 1; r <= 10; ++r) {
                cells += label_cell(r, 0, 0, QStringLiteral("旧%1").arg(r));
                cells += label_cell(r, 1, 0, r % 2 ? u("男") : u("女"));
                cells += number_cell(r, 2, 0, 1000 + r);
                cells += label_cell(r, 3, 0, QStringLiteral("人%1").arg(r));
            }
            QVERIFY(write_file(path, biff_workbook({{QStringLiteral("Sheet1"), cells}}, sst, {})));
        } else {
            // The same shape as an xlsx: 姓名 stands in columns A and D. 自定义排序号 is in the sheet but
            // is not paired below, so it plays no part in the import.
            QList<QVariantList> rows = {{u("姓名"), u("性别"), u("出生日期"), u("姓名"), u("自定义排序号")}};
            for (int r = 1; r <= 10; ++r)
                rows << QVariantList{QStringLiteral("旧%1").arg(r), r % 2 ? u("男") : u("女"), day(1980, 1, r),
                                     QStringLiteral("人%1").arg(r), double(r)};
            QVERIFY(write_book(path, rows));
        }
        CellImport imp(path, kMembers);
        QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
        // These columns must not be offered for the member table. 党员编号 is drawn by the import
        // itself here; in the dues table it is offered, because there it says whose row it is.
        QVERIFY(!items_of(&imp.w, "列表框_可接收字段").contains(u("党员ID")));
        QVERIFY(!items_of(&imp.w, "列表框_可接收字段").contains(u("照片")));
        QVERIFY(!items_of(&imp.w, "列表框_可接收字段").contains(u("党员编号")));
        imp.pair(u("姓名"), u("姓名"));
        imp.pair(u("性别"), u("性别"));
        // The dates are in the xlsx variant alone, so the pairing and the check of the stored date
        // are both skipped for xls.
        if (!xls)
            imp.pair(u("出生日期"), u("出生日期"));
        f.harness.clear();
        imp.click("按钮_执行导入");
        // The question with the row count comes first, then the closing message. No on_message
        // handler is set, so the harness's own answer lets the import go ahead.
        QCOMPARE(f.harness.message_texts().size(), 2);
        QVERIFY(f.harness.messages[0].text.contains(u("10行")));
        QCOMPARE(f.harness.last_message(), kDone);
        // The member added at the start and the ten rows of the sheet.
        QCOMPARE(f.rows(kMembers), 11);
        QStringList numbers, names;
        // i is the running number and i - 7 the sheet's counter: 0008 belongs to 人1 and 0017 to
        // 人10.
        for (int i = 8; i <= 17; ++i) {
            numbers << this_month_prefix() + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
            names << QStringLiteral("人%1").arg(i - 7);
        }
        // Ordered by 党员ID, the member added before the import comes first, and mid(1) drops it.
        // What remains is in sheet order, so this also proves that the numbers were handed out
        // from the top row down.
        QCOMPARE(column_values(f.c(), kMembers, u("党员编号"), u("党员ID")).mid(1), numbers);
        QCOMPARE(column_values(f.c(), kMembers, u("姓名"), u("党员ID")).mid(1), names);
        QCOMPARE(column_values(f.c(), kMembers, u("在册状态"), u("党员ID")).mid(1), QStringList(10, u("在册")));
        // Entry 0 is the member added first, so entry 3 is the row with r = 3, whose birth date is
        // day(1980, 1, 3).
        if (!xls)
            QCOMPARE(column_values(f.c(), kMembers, u("出生日期"), u("党员ID")).at(3), u("1980-1-3"));
        QCOMPARE(child<QProgressBar>(&imp.w, "进度条1")->value(), 100);
    }

    // Dues rows name their members; the keys are DF, the year and four digits.
    void dues_rows_with_keys() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        QVERIFY(add_member(f.c(), QStringLiteral("M1")) && add_member(f.c(), QStringLiteral("M2")));
        const QString path = f.file(QStringLiteral("dues.xlsx"));
        // The blank row stands between two filled ones to show that it uses up no key. One closing
        // date is a text and the other a date cell; both must be stored in the same form, as
        // 2016-5-31 and 2016-6-30. The column 编号 is left unpaired, so X and Y do not reach the
        // keys.
        QVERIFY(write_book(path, {{u("编号"), u("党员编号"), u("截止日期")},
                                  {u("X"), u("M1"), u("2016-5-31")},
                                  {QVariant(), QVariant(), QVariant()},
                                  {u("Y"), u("M2"), day(2016, 6, 30)}}));
        CellImport imp(path, kDues);
        // The exact list matters: 记录编号 is missing from it because the import makes that key, and a
        // sheet must not be able to supply one.
        QCOMPARE(items_of(&imp.w, "列表框_可接收字段"), (QStringList{u("党员编号"), u("截止日期")}));
        imp.pair(u("党员编号"), u("党员编号"));
        imp.pair(u("截止日期"), u("截止日期"));
        f.harness.clear();
        imp.click("按钮_执行导入");
        QCOMPARE(f.harness.last_message(), kDone);
        QVERIFY(f.harness.messages[0].text.contains(u("1个空行")));
        // The window numbers by the current date, so the year in the expected keys comes from the
        // clock. key_numbering passes a fixed date instead.
        const QString year = QString::number(QDate::currentDate().year());
        QCOMPARE(column_values(f.c(), kDues, u("记录编号"), u("记录编号")),
                 (QStringList{u("DF") + year + u("0001"), u("DF") + year + u("0002")}));
        QCOMPARE(column_values(f.c(), kDues, u("截止日期"), u("记录编号")), (QStringList{u("2016-5-31"), u("2016-6-30")}));
    }
    void dues_rows_with_keys_data() { test::add_backend_rows(); }

    // The sequence continues from the greatest stored key by value, across years.
    void key_numbering_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("expected");
        for (const QString& b : test::backends()) {
            auto row = [&](const char* name, QStringList stored, QStringList expected) {
                QTest::newRow(qPrintable(b + QStringLiteral("/") + u(name))) << b << stored << expected;
            };
            row("empty", {}, {u("DF20160001"), u("DF20160002")});
            // The year in a stored key does not restart the count. The greatest tail is the 99 of
            // 2014, not the 42 of 2015, so the first key drawn in 2016 ends in 0100.
            row("across years", {u("DF20150042"), u("DF20140099")}, {u("DF20160100"), u("DF20160101")});
            row("given example", {u("DF20150042")}, {u("DF20160043"), u("DF20160044")});
            // Four digits are the least width, not a limit: 9999 is followed by 10000 and the key
            // grows by one character.
            row("past 9999", {u("DF20169999")}, {u("DF201610000"), u("DF201610001")});
            // Sorted as text, DF20169999 comes after DF201610000 and would lead to 10000 again,
            // which is taken. Compared by value, 10000 is the greatest and 10001 follows.
            row("by value", {u("DF201610000"), u("DF20169999")}, {u("DF201610001"), u("DF201610002")});
            // A tail that is not a number and a key with another prefix do not count. If
            // XX20160500 did, the first key would end in 0501.
            row("others ignored", {u("DF2016ABCD"), u("XX20160500")}, {u("DF20160001"), u("DF20160002")});
        }
    }
    void key_numbering() {
        QFETCH(QString, backend);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, expected);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        QVERIFY(add_member(f.c(), QStringLiteral("M1")));
        for (const QString& k : stored)
            QVERIFY(f.c().execute(u("INSERT INTO 党费记录表 (记录编号, 党员编号) VALUES (?, 'M1')"), {k}));
        // The plan is written without the window, since that is the way to choose the date and to
        // get the drawn keys back. The first value of a row is its sheet row, and 2 is the first
        // below the header.
        ImportPlan plan;
        plan.table = kDues;
        plan.columns = {u("党员编号")};
        plan.generate_keys = true;
        plan.key_column = u("记录编号");
        plan.rows = {{2, {u("M1")}}, {3, {u("M1")}}};
        // The date supplies the 2016 in the expected keys, so the result does not depend on the
        // day the test runs.
        const WriteResult r = write_import_plan(f.c(), plan, QDate(2016, 3, 1));
        QVERIFY(r.ok);
        // Keys come back in the order of the plan's rows. The count after it shows that the stored
        // rows are still there beside the two new ones.
        QCOMPARE(r.keys, expected);
        QCOMPARE(f.rows(kDues), stored.size() + 2);
    }

    // The check pass stops at the first value that does not fit, names its place, and writes
    // nothing.
    void check_pass_refuses_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("bad");
        QTest::addColumn<QString>("expected");
        for (const QString& b : test::backends()) {
            auto row = [&](const char* name, const QString& table, const char* header, const char* column, QVariant bad,
                           const QString& expected) {
                QTest::newRow(qPrintable(b + QStringLiteral("/") + u(name))) << b << table << u(header) << u(column) << bad << expected;
            };
            // The place in the text follows from the sheet the test builds: header in row 1, a
            // good value in row 2, the bad one in row 3, and the tested column second, hence B.
            row("bad date", kMembers, "生日", "出生日期", u("1990-13-45"),
                u("第3行B列（表头“生日”）的值“1990-13-45”不能存入【出生日期】：不是可识别的日期。本次导入未写入任何数据。"));
            row("letters for a number", kMembers, "排序", "自定义排序号", u("十二"),
                u("第3行B列（表头“排序”）的值“十二”不能存入【自定义排序号】：不是整数。"));
            row("fraction for a whole number", kMembers, "排序", "自定义排序号", 2.5, u("不是整数"));
            // One character more than the 50 the column takes, to test the limit at its edge.
            row("over-long text", kMembers, "名", "姓名", QString(51, QChar(u'张')), u("长度超过该字段的50个字"));
            // Amounts by the entry editor's rule, the same cents on both backends or refused.
            const QString amounts = u("财务信息表");
            // The shared ending of the amount refusals: at most two decimals and less than a
            // million million.
            const QString not_amount = u("不能存入【收入】：不是金额（最多两位小数，小于一万亿）");
            row("three decimals", amounts, "收入", "收入", 12.345, not_amount);
            // 1.005 lies between two cents. It has to be refused rather than rounded, since a
            // rounded amount could differ from what the sheet shows.
            row("half a cent", amounts, "收入", "收入", 1.005, not_amount);
            // As a number this would be a plain 1000. It is the spelling that is refused, because
            // an exponent is not accepted in an amount given as text.
            row("exponent text", amounts, "收入", "收入", u("1e3"), u("的值“1e3”") + not_amount);
            row("10^15", amounts, "收入", "收入", 1e15, not_amount);
            // The value is a fine text for the column. What fails is the lookup: a dues row must
            // name a member that exists.
            row("unknown member", kDues, "党员编号", "党员编号", u("NOBODY"),
                u("第3行B列（表头“党员编号”）的党员编号“NOBODY”在党员信息表中不存在"));
        }
    }
    void check_pass_refuses() {
        QFETCH(QString, backend);
        QFETCH(QString, table);
        QFETCH(QString, header);
        QFETCH(QString, column);
        QFETCH(QVariant, bad);
        QFETCH(QString, expected);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        QVERIFY(add_member(f.c(), QStringLiteral("M1")));
        const qint64 before = f.rows(table);
        // A value the tested column does accept, so that the bad row is the one possible cause of
        // a refusal. M1 serves as a name and also as a member number, the latter because that
        // member was added above.
        const QVariant good = column == u("出生日期") ? QVariant(day(1990, 1, 1))
                              : column == u("自定义排序号") || column == u("收入") ? QVariant(3.0)
                                                             : QVariant(u("M1"));
        const QString path = f.file(QStringLiteral("bad.xlsx"));
        // Good rows stand before and after the bad one. The good row 2 is what gives the unchanged
        // row count its meaning: had rows been written as they were checked, it would be in the
        // table by the time row 3 fails.
        QVERIFY(write_book(path, {{u("备注"), header}, {u("甲"), good}, {u("乙"), bad}, {u("丙"), good}}));
        CellImport imp(path, table);
        imp.pair(header, column);
        f.harness.clear();
        imp.click("按钮_执行导入");
        // A single message means that the refusal came in place of the confirmation question, not
        // after it.
        QCOMPARE(f.harness.messages.size(), 1);
        QVERIFY2(f.harness.last_message().contains(expected), qPrintable(f.harness.last_message()));
        QCOMPARE(f.rows(table), before);
    }

    // Cells refused whatever their receiving column's kind: by row and column, nothing written.
    void sheet_cell_refusals_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QByteArray>("strings");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        // Leaves the sheet open on purpose: the case adds its own rows, and the row helper below
        // appends the closing tags.
        auto header = [](const char* text) {
            return QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>") + text +
                   "</t></is></c></row>";
        };
        QByteArray many_rows = header("备注");
        // The rows all point at shared string 0, so the file stays small while the import grows
        // large: 1199 rows of 30000 characters are 35,970,000 characters, or 71,940,000 bytes at
        // the two bytes a QString uses, and 64 MB are 67,108,864. A text of 30000 is below the
        // 32767 limit of a cell, so that other refusal does not come first.
        for (int r = 2; r <= 1200; ++r)
            many_rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" t=\"s\"><v>0</v></c></row>";
        const QByteArray long_text = "<sst><si><t>" + QByteArray(30000, 'x') + "</t></si></sst>";
        for (const QString& b : test::backends()) {
            auto row = [&](const char* name, const QByteArray& sheet, const QByteArray& strings, const char* column,
                           const QString& expected) {
                QTest::newRow(qPrintable(b + QStringLiteral("/") + u(name)))
                    << b << sheet + "</sheetData></worksheet>" << strings << u(column) << expected;
            };
            // The cell has a formula element but no value element. Taking it as an empty text
            // would lose data without a word, so it is refused, and the message quotes an empty
            // value.
            row("a formula saved without its value",
                header("姓名") + "<row r=\"2\"><c r=\"A2\" t=\"str\"><f>B2&amp;\"x\"</f></c></row>", QByteArray(), "姓名",
                u("第2行A列（表头“姓名”）的值“”不能存入【姓名】：该单元格是没有保存计算结果的公式，请在表格程序中重新计算并保存文档后再导入。本次导入未写入任何数据。"));
            row("a text longer than a cell holds",
                header("备注") + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c></row>",
                "<sst><si><t>" + QByteArray(40000, 'x') + "</t></si></sst>", "备注",
                u("不能存入【备注】：超过一个单元格最多可容纳的32767个字符。本次导入未写入任何数据。"));
            // A number cell is a double, and at this size neighbouring doubles are 16 apart. The
            // digits ending in 1234 become 1232, which is the value the message quotes. The digits
            // are already lost when the cell is read, so the import cannot repair them.
            row("an ID number stored as a number", header("身份证") + "<row r=\"2\"><c r=\"A2\"><v>110101199001011234</v></c></row>",
                QByteArray(), "身份证号",
                u("第2行A列（表头“身份证”）的值“110101199001011232”不能存入【身份证号】：是15位以上的数字，表格只保存了它的前15位，"
                  "请在表格中将该列设置为文本格式、重新输入后再导入。本次导入未写入任何数据。"));
            row("more text than one import takes", many_rows, long_text, "备注",
                u("本次导入的文字合计超过 64 MB，请将表格分成几个文档分批导入。本次导入未写入任何数据。"));
        }
    }
    void sheet_cell_refusals() {
        QFETCH(QString, backend);
        QFETCH(QByteArray, sheet);
        QFETCH(QByteArray, strings);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        const QString path = f.file(QStringLiteral("cells.xlsx"));
        QVERIFY(test::write_zip(path, test::package_with(sheet, strings)));
        // Reading the headers must succeed although the cells below are unusable: the refusal
        // belongs to the import, where the receiving column is known and can be named.
        CellImport imp(path, kMembers);
        QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
        // Each of these sheets has a single header, so the first entry of the source list is the
        // one to pair.
        imp.pair(items_of(&imp.w, "列表框_可导出字段").value(0), column);
        f.harness.clear();
        imp.click("按钮_执行导入");
        QCOMPARE(f.harness.messages.size(), 1);
        // The end of the message is compared, so the closing sentence that nothing was written is
        // checked too, while the words in front of the quoted part are left free.
        QVERIFY2(f.harness.last_message().endsWith(expected), qPrintable(f.harness.last_message()));
        QCOMPARE(f.rows(kMembers), 0);
    }

    // A merged block gives its value to its first cell; the confirmation counts the mapped
    // cells inside blocks.
    void merged_cells_counted_data() { test::add_backend_rows(); }
    void merged_cells_counted() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        const QString path = f.file(QStringLiteral("merged.xlsx"));
        auto text = [](const char* ref, const char* t) {
            return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + t + "</t></is></c>";
        };
        // B2 holds 男 but lies inside the block A2:B3 without being its first cell, so it counts as
        // empty. Row 3 then has no value in the paired columns and is the one blank row, though C3
        // holds a text. Of the blocks, A2, B2, A3 and B3 are paired cells, which makes the 4 in
        // the message; C3:C4 lies in an unpaired column and A1:A1 is the header.
        QVERIFY(test::write_zip(path, test::package_with("<worksheet><sheetData>"
                                                         "<row r=\"1\">" + text("A1", "姓名") + text("B1", "性别") + text("C1", "备注") + "</row>"
                                                         "<row r=\"2\">" + text("A2", "甲") + text("B2", "男") + text("C2", "一") + "</row>"
                                                         "<row r=\"3\">" + text("C3", "二") + "</row>"
                                                         "<row r=\"4\">" + text("A4", "丙") + text("B4", "女") + "</row>"
                                                         "</sheetData><mergeCells count=\"3\"><mergeCell ref=\"A2:B3\"/>"
                                                         "<mergeCell ref=\"C3:C4\"/><mergeCell ref=\"A1:A1\"/></mergeCells></worksheet>")));
        CellImport imp(path, kMembers);
        imp.pair(u("姓名"), u("姓名"));
        imp.pair(u("性别"), u("性别"));
        f.harness.clear();
        imp.click("按钮_执行导入");
        QCOMPARE(f.harness.message_texts(),
                 (QStringList{u("即将向【党员信息表】导入2行数据（另有1个空行不导入），其中4个单元格位于合并单元格中（合并单元格的值只导入其第一个单元格，其余为空），确定要导入么？"),
                              kDone}));
        // 甲 comes from the first cell of the block and 丙 from row 4. Row 3 left no member behind.
        QCOMPARE(column_values(f.c(), kMembers, u("姓名"), u("党员ID")), (QStringList{u("甲"), u("丙")}));
    }

    // The workbook is read once for reading its columns and importing; a changed file is read
    // again.
    void read_once_data() { test::add_backend_rows(); }
    void read_once() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        // Counts how often the window shown during a read appears, which stands for the number of
        // reads. It returns false so that the events it watches go on to their receivers.
        struct ReadCounter : QObject {
            int reads = 0;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Show && o->objectName() == QLatin1String("WorkbookReadWindow"))
                    ++reads;
                return false;
            }
        } counter;
        // On the application, the filter sees events of all its objects. It has to be in place
        // before the import window is built, because the constructor of CellImport already reads
        // the workbook.
        qApp->installEventFilter(&counter);
        const QString path = f.file(QStringLiteral("once.xlsx"));
        QVERIFY(write_book(path, {{u("姓名")}, {u("甲")}}));
        CellImport imp(path, kMembers);
        imp.pair(u("姓名"), u("姓名"));
        imp.click("按钮_执行导入");
        QCOMPARE(f.harness.last_message(), kDone);
        // The read for the column list and the import share one pass over the file.
        QCOMPARE(counter.reads, 1);
        // The same path with other contents: one more row and other names. The pairing in the
        // window is kept, so the next click can import at once.
        QVERIFY(write_book(path, {{u("姓名")}, {u("乙")}, {u("丙")}}));
        imp.click("按钮_执行导入");
        QCOMPARE(counter.reads, 2);
        // One row from the first version of the file and two from the second.
        QCOMPARE(f.rows(kMembers), 3);
        qApp->removeEventFilter(&counter);
    }

    // Amounts keep their cents on both backends, from number cells and from texts.
    void amounts_keep_cents_data() { test::add_backend_rows(); }
    void amounts_keep_cents() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        const QString path = f.file(QStringLiteral("amounts.xlsx"));
        // The amounts cover a number cell and a text each with two decimals, a value that binary
        // fractions cannot hold exactly (0.3), and a negative text with one decimal.
        QVERIFY(write_book(path, {{u("收支摘要"), u("收入")}, {u("甲"), 12.34}, {u("乙"), u("7.05")}, {u("丙"), 0.3}, {u("丁"), u("-0.5")}}));
        CellImport imp(path, u("财务信息表"));
        imp.pair(u("收支摘要"), u("收支摘要"));
        imp.pair(u("收入"), u("收入"));
        f.harness.clear();
        imp.click("按钮_执行导入");
        QVERIFY2(f.harness.last_message().contains(kDone), qPrintable(f.harness.last_message()));
        Recordset rs(&f.c());
        // Amounts are compared as whole cents, so how a backend prints a decimal does not matter:
        // 7.05 must come back as 705 and -0.5 as -50.
        QVERIFY(rs.open(u("select 收支摘要, ") + finance::cents_sql(u("收入")) + u(" from 财务信息表 order by 收支摘要")));
        QStringList got;
        for (; !rs.eof(); rs.move_next()) got << rs.text(0) + u(":") + rs.text(1);
        // Backends may order Chinese text differently. Sorting again here, by character code,
        // gives one order to compare with.
        got.sort();
        QCOMPARE(got, (QStringList{u("丁:-50"), u("丙:30"), u("乙:705"), u("甲:1234")}));
        // A cell holding the binary sum itself (a workbook written with every digit) is refused.
        const SchemaColumn* income = Schema::instance().table(u("财务信息表"))->column(u("收入"));
        QVERIFY(!convert_for_column(*income, 0.1 + 0.2).ok);
        QCOMPARE(convert_for_column(*income, 0.3).value.toDouble(), 0.3);
    }

    // The positions of 党员编号 and the counts, checked in the given order with their texts.
    void pair_checks_data() {
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("message");
        // 党员编号 is present on the receiving side, so the missing source is the one thing wrong with
        // this pairing apart from the differing names.
        QTest::newRow("no source 党员编号") << QStringList{u("截止日期")} << QStringList{u("党员编号")}
                                         << u("针对当前接收表而言，EXCEL源数据表必须有【党员编号】列而且每一行都要有符合系统中党员编号规范的值。当前拟导出字段中未发现【党员编号】字段，请予补充后再执行导入！");
        QTest::newRow("no target 党员编号") << QStringList{u("党员编号")} << QStringList{u("截止日期")}
                                         << u("针对当前接收表而言，拟接收字段中必须有【党员编号】字段。当前拟接收字段中未发现【党员编号】字段，请从右侧可接收字段中选择加入后再执行导入！");
        // Both sides have three fields and both contain 党员编号, but as the second on the left and
        // the third on the right. Matched by position, dates would end up as member numbers.
        QTest::newRow("positions 2 and 3") << QStringList{u("截止日期"), u("党员编号"), u("备注")}
                                           << QStringList{u("备注"), u("截止日期"), u("党员编号")}
                                           << u("拟导出 与 拟接收的 【党员编号】字段必须处于相同的顺序位置！");
        // 党员编号 is first on both sides, so the earlier checks pass and the difference of two fields
        // against one is what remains to be found.
        QTest::newRow("counts") << QStringList{u("党员编号"), u("截止日期")} << QStringList{u("党员编号")}
                                << u("当前拟导出字段数和拟接收字段数不一致，请确保一致后再执行导入！");
    }
    void pair_checks() {
        QFETCH(QStringList, sources);
        QFETCH(QStringList, targets);
        QFETCH(QString, message);
        Fixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f.db.db);
        // No workbook is named and the lists are filled by hand. That the pairing message still
        // appears, and appears alone, shows that these checks come before the file is read.
        ExcelCellImportWindow w;
        child<forms::RefillCombo>(&w, "组合框_数据接收表")->set_shown_text(kDues);
        child<QListWidget>(&w, "列表框_拟导出字段")->addItems(sources);
        child<QListWidget>(&w, "列表框_拟接收字段")->addItems(targets);
        child<QPushButton>(&w, "按钮_执行导入")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{message});
    }

    // The list tools: the part-of-text test, up and down, take-all and the count captions.
    void list_tools() {
        Fixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f.db.db);
        const QString path = f.file(QStringLiteral("h.xlsx"));
        QVERIFY(write_book(path, {{u("起始时间"), u("时间"), u("姓名"), u("性别")}, {u("a"), u("b"), u("c"), u("d")}}));
        CellImport imp(path, kMembers);
        QCOMPARE(items_of(&imp.w, "列表框_可导出字段"), (QStringList{u("起始时间"), u("时间"), u("姓名"), u("性别")}));
        move_item(&imp.w, "列表框_可导出字段", u("起始时间"), "按钮_导出字段选择");
        // 时间 is part of 起始时间, which is already chosen, so it counts as chosen and stays where it
        // is. The test goes by contained text, not by equal names.
        move_item(&imp.w, "列表框_可导出字段", u("时间"), "按钮_导出字段选择");
        QCOMPARE(items_of(&imp.w, "列表框_拟导出字段"), QStringList{u("起始时间")});
        // The refused field stays current: with 起始时间 gone, 时间 is row 0 of the list.
        QCOMPARE(child<QListWidget>(&imp.w, "列表框_可导出字段")->currentRow(), 0);
        move_item(&imp.w, "列表框_可导出字段", u("性别"), "按钮_导出字段选择");
        QCOMPARE(child<QGroupBox>(&imp.w, "分组框6")->title(), u("拟导出字段(2)"));
        move_item(&imp.w, "列表框_拟导出字段", u("性别"), "按钮_上移导出字段");
        QCOMPARE(items_of(&imp.w, "列表框_拟导出字段"), (QStringList{u("性别"), u("起始时间")}));
        // 性别 is already at the top. Moving up again must change nothing, and the field must stay
        // selected, since the click on the down button below works on it without choosing it anew.
        imp.click("按钮_上移导出字段");
        QCOMPARE(items_of(&imp.w, "列表框_拟导出字段"), (QStringList{u("性别"), u("起始时间")}));
        imp.click("按钮_下移导出字段");
        QCOMPARE(items_of(&imp.w, "列表框_拟导出字段"), (QStringList{u("起始时间"), u("性别")}));
        // A field that is taken back goes to the end of the available list, after 时间 and 姓名.
        move_item(&imp.w, "列表框_拟导出字段", u("性别"), "按钮_导出字段取消");
        QCOMPARE(items_of(&imp.w, "列表框_可导出字段"), (QStringList{u("时间"), u("姓名"), u("性别")}));
        const QStringList offered = items_of(&imp.w, "列表框_可接收字段");
        // Takes the whole list in its present order. The caption of the group must then show the
        // full count, which is taken from the list because it depends on the schema.
        imp.click("按钮_全选接收字段");
        QCOMPARE(items_of(&imp.w, "列表框_拟接收字段"), offered);
        QVERIFY(items_of(&imp.w, "列表框_可接收字段").isEmpty());
        QCOMPARE(child<QGroupBox>(&imp.w, "分组框8")->title(), QStringLiteral("拟接收字段(%1)").arg(offered.size()));
    }

    // The help window shows the shipped text; a listed table the database lacks offers nothing.
    void absent_table_and_help() {
        Fixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f.db.db);
        ExcelCellImportWindow w;
        // The help opens beside the import window without blocking it, so click() returns while it
        // is still visible, and it is found as a child of that window.
        child<QPushButton>(&w, "按钮_操作帮助")->click();
        auto* help = w.findChild<ImportHelpWindow*>();
        QVERIFY(help && help->isVisible() && !help->isModal());
        QVERIFY(child<QPlainTextEdit>(help, "编辑框1")->toPlainText().contains(u("党员编号")));
        // GBK text and a missing file.
        const QString gbk = f.file(QStringLiteral("gbk.txt"));
        // These four bytes are not valid UTF-8, so a text that comes out right proves that the
        // reader turned to GBK.
        QVERIFY(test::write_file(gbk, QByteArray("\xb5\xbc\xc8\xeb")));   // 导入 in GBK
        QCOMPARE(ImportHelpWindow::help_text(gbk), u("导入"));
        // A missing help file gives an empty text and not an error.
        QCOMPARE(ImportHelpWindow::help_text(f.file(QStringLiteral("none.txt"))), QString());

        // Looks for a listed table that this database does not have, so that the test keeps
        // working as the schema grows. When all of them exist there is nothing left to test, and
        // the rest is skipped.
        QString absent;
        for (const QString& t : import_table_names_list())
            if (!f.c().table_exists(t))
                absent = t;
        if (absent.isEmpty())
            QSKIP("every listed table is part of the schema now");
        child<forms::RefillCombo>(&w, "组合框_数据接收表")->set_shown_text(absent);
        child<QPushButton>(&w, "按钮_读入接收字段")->click();
        QCOMPARE(f.harness.message_texts().size(), 1);
        QVERIFY(f.harness.last_message().contains(u("尚未在数据库中建立")));
        QVERIFY(items_of(&w, "列表框_可接收字段").isEmpty());
    }

    // A failed write says so, and nothing stays.
    void failed_write_is_reported() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        const QString path = f.file(QStringLiteral("m.xlsx"));
        QVERIFY(write_book(path, {{u("姓名")}, {u("甲")}, {u("乙")}}));
        // The trigger makes inserts fail while reading still works. The import therefore passes
        // its checks and its question and breaks at the write itself.
        QVERIFY(test::add_failing_trigger(f.c(), kMembers, QStringLiteral("INSERT")));
        CellImport imp(path, kMembers);
        imp.pair(u("姓名"), u("姓名"));
        f.harness.clear();
        imp.click("按钮_执行导入");
        QVERIFY(!f.harness.message_texts().contains(kDone));
        // Beyond the missing closing message, the user must be told that nothing was stored, and
        // the row count confirms it.
        QVERIFY(f.harness.last_message().contains(u("未存入任何数据")));
        QCOMPARE(f.rows(kMembers), 0);
    }
    void failed_write_is_reported_data() { test::add_backend_rows(); }

    // Another workstation stores the next number: all rows still get numbers of their own. With
    // many rows the taken number is met in a later statement of several rows.
    void collision_retries_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("taken");   // the row whose number the other workstation stores
        for (const QString& b : test::backends()) {
            // The row index counts from 0: with 3 rows the second number is taken, and with 450
            // the one in the middle, far enough in to fall into a later statement.
            QTest::newRow(qPrintable(b + QStringLiteral("/3"))) << b << 3 << 1;
            QTest::newRow(qPrintable(b + QStringLiteral("/450"))) << b << 450 << 225;
        }
    }
    void collision_retries() {
        QFETCH(QString, backend);
        QFETCH(int, count);
        QFETCH(int, taken);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        // A connection of its own plays the other workstation, so its insert is not part of the
        // import's transaction.
        Connection other;
        QVERIFY(f.db.db.open_second(other));
        ImportPlan plan;
        plan.table = kMembers;
        plan.columns = {u("姓名")};
        plan.generate_keys = true;
        plan.key_column = u("党员编号");
        for (int i = 0; i < count; ++i)
            plan.rows << ImportRow{i + 2, {QStringLiteral("新%1").arg(i)}};
        const QDate today(2016, 5, 1);
        int calls = 0;
        if (backend == u("sqlite")) {
            // The local file's write lock is held while numbers are drawn: the other workstation
            // stores before the write begins, and the import numbers on after it.
            QVERIFY(add_member(other, QStringLiteral("2016050001"), u("别处")));
        } else {
            // The hook runs between drawing the numbers and storing them, the one moment at which
            // a number can be taken by somebody else. The counter limits this to the first draw;
            // otherwise the retry would meet a taken number as well.
            set_keys_drawn_hook([&](const QStringList& keys) {
                if (calls++ == 0)
                    QVERIFY(add_member(other, keys[taken], u("别处")));
            });
        }
        const WriteResult r = write_import_plan(f.c(), plan, today);
        // The hook refers to local variables, so it is removed before the first check that could
        // leave the function.
        set_keys_drawn_hook({});
        QVERIFY(r.ok);
        QCOMPARE(f.rows(kMembers), count + 1);
        const QStringList numbers = column_values(f.c(), kMembers, u("党员编号"), u("党员编号"));
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), count + 1);
        // The numbers follow the one stored elsewhere, one to a row.
        const int first = backend == u("sqlite") ? 2 : taken + 2;
        QStringList expected;
        for (int i = 0; i < count; ++i)
            expected << QStringLiteral("201605%1").arg(first + i, 4, 10, QLatin1Char('0'));
        // One failed try and one that went through. sqlite is left out because there the number
        // was stored before the write began.
        if (backend != u("sqlite"))
            QCOMPARE(r.attempts, 2);
        QCOMPARE(r.keys, expected);
    }

    // Hostile files end in the reader's message with nothing written; a sound file then imports.
    void hostile_files_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("kind");
        const QStringList kinds = {u("flipped"), u("truncated"), u("strings"), u("xml"), u("entities"), u("html"),
                                   u("csv"), u("pdf"), u("empty"), u("encrypted")};
        for (const QString& b : test::backends())
            for (const QString& k : kinds)
                QTest::newRow(qPrintable(b + QStringLiteral("/") + k)) << b << k;
    }
    void hostile_files() {
        QFETCH(QString, backend);
        QFETCH(QString, kind);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        const QString sound = f.file(QStringLiteral("sound.xlsx"));
        QVERIFY(write_book(sound, {{u("姓名")}, {u("甲")}, {u("乙")}}));
        // The name ends in .xls whatever is in the file. The sound workbook copied here later has
        // xlsx contents, so the reader has to go by the contents and not by the ending.
        const QString path = f.file(QStringLiteral("bad.xls"));
        // The kind empty has no branch below: the bytes stay empty and a file of length 0 is
        // written.
        QByteArray bytes;
        using namespace md::test;
        if (kind == u("flipped")) {
            bytes = read_file(sound);
            // Inverts one byte in seven from byte 40 on, so the file still begins like a package
            // while its contents are damaged.
            for (int i = 40; i < bytes.size(); i += 7)
                bytes[i] = char(~bytes[i]);
        } else if (kind == u("truncated")) {
            bytes = read_file(sound);
            bytes.truncate(bytes.size() / 2);
        } else if (kind == u("strings")) {
            QByteArray sst("<sst>");
            // Two million shared strings for a sheet of two rows and two columns: it is the string
            // table, not the sheet, that is too large.
            sst.reserve(2000000 * 16);
            for (int i = 0; i < 2000000; ++i)
                sst += "<si><t>a</t></si>";
            QVERIFY(write_zip(path, package_with(number_sheet_xml(2, 2), sst + "</sst>")));
        } else if (kind == u("xml")) {
            QVERIFY(write_zip(path, package_with("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></row>")));
        } else if (kind == u("entities")) {
            // The entities expand to 10 × 10 × 10 = 1000 characters, far below what a cell may
            // hold, so length cannot be the reason for the refusal.
            QVERIFY(write_zip(path, package_with("<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\">"
                                                 "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                                 "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                                                 "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&c;</t></is>"
                                                 "</c></row></sheetData></worksheet>")));
        } else if (kind == u("html")) {
            bytes = "<html><body><table><tr><td>姓名</td></tr></table></body></html>";
        } else if (kind == u("csv")) {
            bytes = "姓名,性别\n甲,男\n";
        } else if (kind == u("pdf")) {
            bytes = "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";
        } else if (kind == u("encrypted")) {
            XlsOptions o;
            o.password = true;
            bytes = biff_workbook(sample_xls_sheets(), sample_xls_strings(), o);
        }
        // The branches that write a package have already made the file; the others have just
        // filled the bytes, which are written here.
        if (!QFile::exists(path))
            QVERIFY(write_file(path, bytes));
        const QByteArray hostile = read_file(path);
        const qint64 before = f.rows(kMembers);
        // The workbook turns hostile between reading the columns and the import.
        QVERIFY(write_file(path, read_file(sound)));
        CellImport imp(path, kMembers);
        imp.pair(u("姓名"), u("姓名"));
        // The columns are read and paired from the sound contents, and the file changes after
        // that. The import must notice the change and not go on with what it read before.
        QVERIFY(write_file(path, hostile));
        f.harness.clear();
        imp.click("按钮_执行导入");
        // The reader's message is the sole one: neither the question nor the closing message may
        // follow an unreadable file.
        QCOMPARE(f.harness.messages.size(), 1);
        QVERIFY(!f.harness.last_message().isEmpty() && f.harness.last_message() != kDone);
        QCOMPARE(f.rows(kMembers), before);
        // Reading its columns gives the same kind of message and offers nothing.
        f.harness.clear();
        imp.click("按钮_读入源字段");
        QCOMPARE(f.harness.messages.size(), 1);
        // The columns listed from the earlier read must be gone too, so that nobody pairs fields
        // of a file that can no longer be read.
        QVERIFY(items_of(&imp.w, "列表框_可导出字段").isEmpty());
        QCOMPARE(f.rows(kMembers), before);
        // The sound workbook in the same window imports.
        f.harness.clear();
        child<QLineEdit>(&imp.w, "编辑框_EXCEL文档")->setText(sound);
        imp.click("按钮_读入源字段");
        // Just the source side is chosen again. The receiving 姓名 is still in its list from the
        // pairing above, and choosing it twice would make the counts differ.
        move_item(&imp.w, "列表框_可导出字段", u("姓名"), "按钮_导出字段选择");
        imp.click("按钮_执行导入");
        QCOMPARE(f.harness.last_message(), kDone);
        QCOMPARE(f.rows(kMembers), before + 2);
    }

    // One formatted cell at XFD1048576 stretches the used range: only the real rows import.
    void stretched_sheet() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        const QString path = f.file(QStringLiteral("wide.xlsx"));
        // XFD1048576 is the last cell an xlsx sheet can have. A reader that walked the whole used
        // range would visit 16384 × 1048576 cells, about 17 thousand million, for three rows of
        // content.
        QVERIFY(test::write_zip(path, test::package_with(
                                          "<worksheet><sheetData>"
                                          "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>姓名</t></is></c></row>"
                                          "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>甲</t></is></c></row>"
                                          "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>乙</t></is></c></row>"
                                          "<row r=\"1048576\"><c r=\"XFD1048576\" s=\"1\"/></row>"
                                          "</sheetData></worksheet>")));
        QElapsedTimer t;
        t.start();
        CellImport imp(path, kMembers);
        QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
        imp.pair(u("姓名"), u("姓名"));
        imp.click("按钮_执行导入");
        QCOMPARE(f.harness.last_message(), kDone);
        QCOMPARE(f.rows(kMembers), 2);
        // The clock was started before the columns were read, so the limit covers the reading as
        // well as the import. It is generous, since it is there to catch a walk over the empty
        // range and not to measure speed.
        QVERIFY2(t.elapsed() < 60000, qPrintable(QString::number(t.elapsed())));
    }
    void stretched_sheet_data() { test::add_backend_rows(); }

    // The dues table's rows go with their member.
    void dues_rows_leave_with_member() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        // The list names the tables whose rows belong to a member. The two calls below show by the
        // stored rows that the dues table is cleared along with the member.
        QVERIFY(member_record_tables_list().contains(kDues));
        QVERIFY(add_member(f.c(), u("A")) && add_member(f.c(), u("B")));
        for (const char* k : {"DF1", "DF2", "DF3"})
            QVERIFY(f.c().execute(u("INSERT INTO 党费记录表 (记录编号, 党员编号) VALUES (?, ?)"),
                                  {u(k), u(k) == u("DF3") ? u("B") : u("A")}));
        // DF1 and DF2 belong to A and must go; DF3 belongs to B and must stay, which shows that
        // the deletion is limited to the given number.
        QVERIFY(write_member_deletion(f.c(), {u("A")}));
        QCOMPARE(column_values(f.c(), kDues, u("记录编号"), u("记录编号")), QStringList{u("DF3")});
        // The wipe takes no number and clears what the deletion left, here the row of B.
        QVERIFY(write_member_wipe(f.c()));
        QCOMPARE(f.rows(kDues), 0);
    }
    void dues_rows_leave_with_member_data() { test::add_backend_rows(); }
};

// Supplies main() with the application object that the windows need. The moc file is included
// after it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestExchangeImport)
#include "test_exchange_import.moc"
