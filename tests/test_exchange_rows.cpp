// The two row imports on both backends through their windows: the range checks, the values as
// the imports read them, the update by a condition column and the new rows with their numbers
// and log, each written whole or not at all; and the rights of the import entries.
#include "app/Registration.h"
#include "core/AppState.h"
#include "core/MainShellWindow.h"
#include "exchange/ExcelNewRecordsImportWindow.h"
#include "exchange/ExcelUpdateImportWindow.h"
#include "exchange/ImportEngine.h"
#include "exchange/SheetRange.h"
#include "forms/RefillCombo.h"
#include "platform/db/Recordset.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberListWindow.h"
#include "register/RegisterState.h"
#include "tests/support/ImportSheets.h"
#include "tests/support/Modal.h"
#include "tests/support/SampleRows.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace md;
using namespace md::exchange;
using md::test::child;
using md::test::items_of;
using md::test::move_item;
using md::test::write_book;

namespace {

// The SQL built here, the registration setting and the target table box compare against this one
// name, so it must equal the table's name exactly.
const QString kMembers = QStringLiteral("党员信息表");

QString u(const char* s) { return QString::fromUtf8(s); }

// Reads one column as text, one entry per row, in 党员ID order unless told otherwise. NULL becomes
// "<null>" so that it differs from an empty string, and a query that can't open gives the single
// entry "<failed>", which a comparison shows instead of passing it off as an empty table. Both
// names are pasted into the SQL, so pass plain column names only.
QStringList column_values(Connection& c, const QString& column, const QString& order = QStringLiteral("党员ID")) {
    Recordset rs(&c);
    QStringList out;
    if (!rs.open(QStringLiteral("SELECT %1 FROM 党员信息表 ORDER BY %2").arg(column, order)))
        return {QStringLiteral("<failed>")};
    for (; !rs.eof(); rs.move_next())
        out << (rs.is_null(0) ? QStringLiteral("<null>") : rs.text(0));
    return out;
}

// Only these three columns are set; an omitted order is bound as NULL. The tests add members in
// the order in which they later expect them back by 党员ID.
bool add_member(Connection& c, const QString& number, const QString& name, const QVariant& order = QVariant()) {
    return c.execute(QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名, 自定义排序号) VALUES (?, ?, ?)"), {number, name, order});
}

// The arguments run start column, start row, end column, end row, with the sheet name last because
// it has a default. The positions stay strings, so a test can also enter values the window must
// refuse, such as an empty column or row 0.
void set_range(QWidget* w, const QString& path, const QString& sc, const QString& sr, const QString& ec, const QString& er,
               const QString& sheet = QStringLiteral("Sheet1")) {
    child<QLineEdit>(w, "编辑框_EXCEL文档")->setText(path);
    child<QLineEdit>(w, "编辑框_工作表名称")->setText(sheet);
    child<QLineEdit>(w, "编辑框_起始列")->setText(sc);
    child<QLineEdit>(w, "编辑框_起始行")->setText(sr);
    child<QLineEdit>(w, "编辑框_终止列")->setText(ec);
    child<QLineEdit>(w, "编辑框_终止行")->setText(er);
}

void click(QWidget* w, const char* name) { child<QPushButton>(w, name)->click(); }

// Chooses one sheet column and one table field. The window matches the two chosen lists by
// position, so both must grow together: the nth call makes the nth pair. The items must already be
// listed, which is why the tests press both read buttons first.
void pair(QWidget* w, const QString& source, const QString& target) {
    move_item(w, "列表框_可导出字段", source, "按钮_导出字段选择");
    move_item(w, "列表框_可接收字段", target, "按钮_接收字段选择");
}

// Members are built in this order and destroyed in reverse, so the test home exists before the
// database opens and outlives it. The constructor body runs after that and sets the login and the
// import registration, which the windows built later in a test rely on. The expected lists count
// on the member table being empty at this point.
struct Fixture {
    test::TestHome home;
    test::SharedDatabase db;
    ui::TestHarness harness;
    QTemporaryDir dir;
    explicit Fixture(const QString& backend) : db(backend) {
        test::log_in_as(QStringLiteral("admin"));
        // These settings steer both windows: the new rows window shows the table name as its
        // target, the key field becomes the default condition of the update and the required first
        // target of new rows, and the excluded 党员ID is not offered for receiving.
        reg().target_table_name = kMembers;
        reg().import_key_field = QStringLiteral("党员编号");
        reg().import_excluded_fields = {QStringLiteral("党员ID")};
    }
    Connection& c() { return db.db.conn(); }
    QString file(const QString& name) const { return dir.filePath(name); }
};

// The sheet most cases use: 党员编号, 姓名 (with a blank), 联系电话 (a number), 入党日期.
QString member_sheet(Fixture& f, const QVariant& third_date = QVariant()) {
    const QString path = f.file(QStringLiteral("rows.xlsx"));
    // The rows carry the expectations of update_import: the blank in 张 三 is dropped on reading,
    // 12.50 arrives as 12.5, the empty date of M2 clears a stored one, and M9 belongs to no member
    // and counts as not found.
    write_book(path, {{u("党员编号"), u("姓名"), u("联系电话"), u("入党日期")},
                      {u("M1"), u("张 三"), 12.50, QDateTime(QDate(2001, 7, 1), QTime(0, 0))},
                      {u("M2"), u("李四"), 13.0, QVariant()},
                      {u("M9"), u("王五"), 14.0, third_date}});
    return path;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the test of the same name. A test that needs both databases therefore takes the backend as a
// column and builds its own Fixture from it.
class TestExchangeRows : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, so the registration is complete before a
    // test builds a window.
    void initTestCase() { md::register_all_windows(); }

    // The range boxes are checked in order before the workbook is read.
    void range_checks_data() {
        QTest::addColumn<QStringList>("boxes");   // sheet, start col, start row, end col, end row
        // An empty message marks the case that must be accepted; the others expect exactly this
        // one text.
        QTest::addColumn<QString>("message");
        QTest::newRow("start after end") << QStringList{u("Sheet1"), u("A"), u("3"), u("D"), u("2")}
                                         << u("数据起始行 和 终止行 均必须大于 1 ，并且 起始行号 不能大于 终止行号！");
        QTest::newRow("row 0") << QStringList{u("Sheet1"), u("A"), u("0"), u("D"), u("2")}
                               << u("数据起始行 和 终止行 均必须大于 1 ，并且 起始行号 不能大于 终止行号！");
        // Column letters are taken in upper case only: "a" gets the same refusal as an empty start
        // column, while the sheet name in the last case may differ in case.
        QTest::newRow("lower-case column") << QStringList{u("Sheet1"), u("a"), u("1"), u("D"), u("4")}
                                           << u("输入的数据 起始列 不符合要求！");
        QTest::newRow("empty start column") << QStringList{u("Sheet1"), u(""), u("1"), u("D"), u("4")}
                                            << u("输入的数据 起始列 不符合要求！");
        QTest::newRow("empty end column") << QStringList{u("Sheet1"), u("A"), u("1"), u(""), u("4")}
                                          << u("输入的 数据 终止列 不符合要求！");
        QTest::newRow("no sheet name") << QStringList{u(""), u("A"), u("1"), u("D"), u("4")}
                                       << u("请输入EXCEL工作表名称。具体见EXCEL 表格下方的选项卡，默认是 sheet1、sheet2 等，如果被自定义修改过，请以自定义的名称为准。");
        // The name is valid as input but absent from the workbook, so this check can only speak
        // once the file has been opened; the message quotes the name as typed.
        QTest::newRow("wrong sheet name") << QStringList{u("表二"), u("A"), u("1"), u("D"), u("4")}
                                          << u("EXCEL文档中没有名为“表二”的工作表，请以表格下方选项卡上的名称为准！");
        QTest::newRow("row 1 and any case of the sheet name") << QStringList{u("SHEET1"), u("A"), u("1"), u("D"), u("4")}
                                                              << QString();
    }
    void range_checks() {
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        Fixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f.db.db);
        const QString path = member_sheet(f);
        ExcelUpdateImportWindow w;
        // The data keeps the sheet name first and set_range takes it last, hence the shifted
        // indexes.
        set_range(&w, path, boxes[1], boxes[2], boxes[3], boxes[4], boxes[0]);
        click(&w, "按钮_读入表列");
        if (message.isEmpty()) {
            QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
            // Row 1 of the range is the heading row: its cells become the columns on offer, and
            // the first of them is preselected as the source of the condition.
            QCOMPARE(items_of(&w, "列表框_可导出字段"), (QStringList{u("党员编号"), u("姓名"), u("联系电话"), u("入党日期")}));
            QCOMPARE(child<QComboBox>(&w, "组合框_条件供值列")->currentText(), u("党员编号"));
        } else {
            QCOMPARE(f.harness.message_texts(), QStringList{message});
        }
        // Without a workbook the first check speaks, whatever the boxes hold.
        ExcelUpdateImportWindow empty;
        // The harness collects messages across windows. Without clearing, the text from the first
        // window would still be in the list compared below.
        f.harness.clear();
        set_range(&empty, QString(), boxes[1], boxes[2], boxes[3], boxes[4], boxes[0]);
        click(&empty, "按钮_读入表列");
        QCOMPARE(f.harness.message_texts(), QStringList{u("请选择要导入的 EXCEL文档！")});
    }

    // Columns are typed by all their cells; an empty name is F<n>; the sort is stable with empty
    // values first.
    void sheet_range() {
        Fixture f(QStringLiteral("sqlite"));
        const QString path = f.file(QStringLiteral("r.xlsx"));
        // Row 1 holds the headings. The second one is empty to get a made-up name, the third
        // column mixes numbers with text, and key b occurs twice so that the sort has a tie to
        // keep in order.
        QVERIFY(write_book(path, {{u("键"), QVariant(), u("混合")},
                                  {u("b"), 2.0, 1.0},
                                  {QVariant(), 1.0, u("文字")},
                                  {u("a"), 3.0, 2.5},
                                  {u("b"), QVariant(), QVariant()}}));
        excel::Workbook book;
        QVERIFY(book.open(path));
        // The sheet index counts from 0, but columns and rows count from 1: columns 1 to 3, rows 1
        // to 1000.
        SheetRange r = read_sheet_range(book.sheet(0), 1, 1, 3, 1000);
        QCOMPARE(r.names, (QStringList{u("键"), u("F2"), u("混合")}));
        // One text cell is enough to make 混合 a text column, while the empty cell in F2 does not
        // stop that column from being numeric.
        QCOMPARE(r.numeric, (QList<bool>{false, true, false}));
        QCOMPARE(r.rows.size(), 4);   // not to row 1000
        // value_text takes a data row and a column, both from 0 and without the heading row, so
        // (2, 2) is sheet row 4, column C.
        QCOMPARE(r.value_text(2, 2), u("2.5"));
        QCOMPARE(r.value_text(1, 2), u("文字"));
        r.sort_rows(0);
        // sheet_rows keeps the row number in the sheet for each sorted row, which lets later
        // messages name the right row. By 键 the order is empty (3), a (4), then the two b rows 2
        // and 5 as they stood.
        QCOMPARE(r.sheet_rows, (QList<int>{3, 4, 2, 5}));
        r.sort_rows(1);
        // The second sort starts from the order left by the first. F2 is empty in row 5 and holds
        // 1, 2 and 3 in rows 3, 2 and 4.
        QCOMPARE(r.sheet_rows, (QList<int>{5, 3, 2, 4}));
    }

    // The update: values as the imports read them, counted found and not found, one transaction.
    void update_import_data() { test::add_backend_rows(); }
    void update_import() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        QVERIFY(add_member(f.c(), u("M1"), u("旧一")) && add_member(f.c(), u("M2"), u("旧二")));
        // M2 gets a date beforehand so that the empty cell in the sheet has something to clear.
        // Without it the <null> expected at the end would also appear if the import had skipped
        // the cell.
        QVERIFY(f.c().execute(u("UPDATE 党员信息表 SET 入党时间 = ? WHERE 党员编号 = 'M2'"), {QDateTime(QDate(1999, 1, 1), QTime(0, 0))}));
        ExcelUpdateImportWindow w;
        // The range runs to row 10 but the sheet ends at row 4. The rows past its end are not
        // reported as blank rows in the message below.
        set_range(&w, member_sheet(f), u("A"), u("1"), u("D"), u("10"));
        click(&w, "按钮_读入表列");
        click(&w, "按钮_读入接收字段");
        // The key field is the condition that finds the row, so it is not offered as a field to
        // change; 党员ID is left out through the registration's excluded fields.
        QVERIFY(!items_of(&w, "列表框_可接收字段").contains(u("党员编号")));
        QVERIFY(!items_of(&w, "列表框_可接收字段").contains(u("党员ID")));
        QCOMPARE(child<QComboBox>(&w, "组合框_接收条件列")->currentText(), u("党员编号"));
        pair(&w, u("姓名"), u("姓名"));
        pair(&w, u("联系电话"), u("联系电话"));
        pair(&w, u("入党日期"), u("入党时间"));
        QCOMPARE(child<QGroupBox>(&w, "分组框6")->title(), u("拟供值的EXCEL列数(3)"));
        QCOMPARE(child<QGroupBox>(&w, "分组框8")->title(), u("拟修改字段(3)"));
        f.harness.clear();
        click(&w, "按钮_执行导入");
        // M1 and M2 are stored and M9 is not, which gives 2 found and 1 not found. A row without a
        // match is only counted: it adds no member, as the two-entry lists below confirm.
        QCOMPARE(f.harness.message_texts(), QStringList{u("导入完毕！EXCEL中2行在目标表中找到并已修改，1行在目标表中未找到。")});
        QCOMPARE(column_values(f.c(), u("姓名")), (QStringList{u("张三"), u("李四")}));
        // Number cells reach the text field without trailing zeros: 12.50 is stored as 12.5 and
        // 13.0 as 13.
        QCOMPARE(column_values(f.c(), u("联系电话")), (QStringList{u("12.5"), u("13")}));
        QCOMPARE(column_values(f.c(), u("入党时间")), (QStringList{u("2001-7-1"), u("<null>")}));
    }

    // Blank rows inside the range are skipped and counted, as the other imports do.
    void update_skips_blank_rows_data() { test::add_backend_rows(); }
    void update_skips_blank_rows() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        QVERIFY(add_member(f.c(), u("M1"), u("一")) && add_member(f.c(), u("M2"), u("二")));
        const QString path = f.file(QStringLiteral("blank.xlsx"));
        // The empty lists are sheet rows 3 and 5. Only row 3, which has data after it, is expected
        // in the count, although the range includes row 5 as well.
        QVERIFY(write_book(path, {{u("党员编号"), u("入党日期")}, {u("M1"), u("2001-1-1")}, {}, {u("M2"), u("2002-1-1")}, {}}));
        ExcelUpdateImportWindow w;
        set_range(&w, path, u("A"), u("1"), u("B"), u("5"));
        click(&w, "按钮_读入表列");
        click(&w, "按钮_读入接收字段");
        pair(&w, u("入党日期"), u("入党时间"));
        f.harness.clear();
        click(&w, "按钮_执行导入");
        QCOMPARE(f.harness.message_texts(), QStringList{u("导入完毕！EXCEL中2行在目标表中找到并已修改，0行在目标表中未找到，另有1个空行未导入。")});
        QCOMPARE(column_values(f.c(), u("入党时间")), (QStringList{u("2001-1-1"), u("2002-1-1")}));
    }

    // A bad value, an empty or a repeated condition refuses the whole sheet.
    void update_refusals_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QList<QVariantList>>("sheet");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("target");
        for (const QString& b : test::backends()) {
            // Adds one case under the name "backend/case". The target defaults to the date field;
            // only the ID number case names another one.
            auto row = [&](const char* name, QList<QVariantList> sheet, const QString& message,
                           const QString& target = QStringLiteral("入党时间")) {
                QTest::newRow(qPrintable(b + QStringLiteral("/") + u(name))) << b << sheet << message << target;
            };
            // The good row for M1 comes before the bad one, so the case also shows that an
            // acceptable row is not written when a later one is refused. The message locates the
            // cell by sheet row, column letter and heading.
            row("unreadable date", {{u("党员编号"), u("入党日期")}, {u("M1"), u("2001-1-1")}, {u("M2"), u("1990-13-45")}},
                u("第3行B列（表头“入党日期”）的值“1990-13-45”不能存入【入党时间】：不是可识别的日期。本次导入未写入任何数据。"));
            // The row has a date, so it is not a blank row to be skipped; it is data that can't be
            // assigned to a member, and it stops the import.
            row("empty condition", {{u("党员编号"), u("入党日期")}, {u("M1"), u("2001-1-1")}, {QVariant(), u("2001-1-1")}},
                u("第3行的条件供值列【党员编号】为空，无法确定要修改的数据。本次导入未写入任何数据。"));
            row("repeated condition", {{u("党员编号"), u("入党日期")}, {u("M1"), u("2001-1-1")}, {u("M1"), u("2002-1-1")}},
                u("第2行与第3行的条件供值列【党员编号】的值“M1”重复，无法确定要修改的数据。本次导入未写入任何数据。"));
            // The cell is a double, and at this size neighbouring doubles lie 16 apart, so an
            // 18-digit number can't be kept digit for digit: what was entered ending in 1234 is
            // shown ending in 1200. The import refuses it instead of storing a changed number. The
            // heading stays 入党日期 because only the target differs in this case.
            row("an ID number stored as a number", {{u("党员编号"), u("入党日期")}, {u("M1"), 110101199001011234.0}},
                u("第2行B列（表头“入党日期”）的值“110101199001011200”不能存入【身份证号】：是15位以上的数字，表格只保存了它的前15位，"
                  "请在表格中将该列设置为文本格式、重新输入后再导入。本次导入未写入任何数据。"),
                u("身份证号"));
        }
    }
    void update_refusals() {
        QFETCH(QString, backend);
        QFETCH(QList<QVariantList>, sheet);
        QFETCH(QString, message);
        QFETCH(QString, target);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        QVERIFY(add_member(f.c(), u("M1"), u("一")) && add_member(f.c(), u("M2"), u("二")));
        // Read from the database and compared again after the refusal, so the check holds for
        // whichever target field the case uses.
        const QStringList before = column_values(f.c(), target);
        const QString path = f.file(QStringLiteral("u.xlsx"));
        QVERIFY(write_book(path, sheet));
        ExcelUpdateImportWindow w;
        // The range covers three rows for all the cases, though the ID number sheet has only two.
        set_range(&w, path, u("A"), u("1"), u("B"), u("3"));
        click(&w, "按钮_读入表列");
        click(&w, "按钮_读入接收字段");
        pair(&w, u("入党日期"), target);
        f.harness.clear();
        click(&w, "按钮_执行导入");
        QCOMPARE(f.harness.message_texts(), QStringList{message});
        QCOMPARE(column_values(f.c(), target), before);
    }

    // A condition column of another kind than text compares as that kind: a date finds its row
    // on both backends, whichever way the sheet writes it.
    void date_condition_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QVariant>("birth");
        for (const QString& b : test::backends()) {
            // The same day once as text without leading zeros and once as a real date cell; both
            // must match the date stored for M1.
            QTest::newRow(qPrintable(b + QStringLiteral("/text"))) << b << QVariant(u("1990-1-2"));
            QTest::newRow(qPrintable(b + QStringLiteral("/date cell"))) << b << QVariant(QDateTime(QDate(1990, 1, 2), QTime(0, 0)));
        }
    }
    void date_condition() {
        QFETCH(QString, backend);
        QFETCH(QVariant, birth);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        QVERIFY(add_member(f.c(), u("M1"), u("旧")) && add_member(f.c(), u("M2"), u("别人")));
        // Only M1 gets a birth date. M2 keeps NULL there and must not be touched by the update.
        QVERIFY(f.c().execute(u("UPDATE 党员信息表 SET 出生日期 = ? WHERE 党员编号 = 'M1'"), {QDateTime(QDate(1990, 1, 2), QTime(0, 0))}));
        const QString path = f.file(QStringLiteral("d.xlsx"));
        QVERIFY(write_book(path, {{u("生日"), u("姓名")}, {birth, u("新")}}));
        ExcelUpdateImportWindow w;
        set_range(&w, path, u("A"), u("1"), u("B"), u("2"));
        click(&w, "按钮_读入表列");
        click(&w, "按钮_读入接收字段");
        // The condition starts out as 党员编号, so it has to be switched to the date field; the sheet
        // has no number column that could find the member.
        child<QComboBox>(&w, "组合框_接收条件列")->setCurrentText(u("出生日期"));
        child<QComboBox>(&w, "组合框_条件供值列")->setCurrentText(u("生日"));
        pair(&w, u("姓名"), u("姓名"));
        f.harness.clear();
        click(&w, "按钮_执行导入");
        QCOMPARE(f.harness.message_texts(), QStringList{u("导入完毕！EXCEL中1行在目标表中找到并已修改，0行在目标表中未找到。")});
        QCOMPARE(column_values(f.c(), u("姓名")), (QStringList{u("新"), u("别人")}));
    }

    // 整数型 compares the condition as a whole number, 文本型 as the text.
    void condition_kinds_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("name");   // 姓名 of member "12" afterwards; empty: refused
        for (const QString& b : test::backends()) {
            // The stored number is "12". As text "0012" differs from it and the name stays 旧; as a
            // whole number it becomes 12 and matches, so the name turns to 新. "A1" can't be read
            // as a whole number and is refused.
            QTest::newRow(qPrintable(b + QStringLiteral("/text 0012"))) << b << u("文本型") << u("0012") << u("旧");
            QTest::newRow(qPrintable(b + QStringLiteral("/whole 0012"))) << b << u("整数型") << u("0012") << u("新");
            QTest::newRow(qPrintable(b + QStringLiteral("/text 12"))) << b << u("文本型") << u("12") << u("新");
            QTest::newRow(qPrintable(b + QStringLiteral("/whole A1"))) << b << u("整数型") << u("A1") << QString();
        }
    }
    void condition_kinds() {
        QFETCH(QString, backend);
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, name);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        QVERIFY(add_member(f.c(), u("12"), u("旧")));
        const QString path = f.file(QStringLiteral("k.xlsx"));
        QVERIFY(write_book(path, {{u("编号"), u("姓名")}, {value, u("新")}}));
        ExcelUpdateImportWindow w;
        set_range(&w, path, u("A"), u("1"), u("B"), u("2"));
        click(&w, "按钮_读入表列");
        click(&w, "按钮_读入接收字段");
        // Sets how the condition is compared, not the type of the field being written, so it must
        // be chosen before the import is started.
        child<QComboBox>(&w, "组合框_字段类型")->setCurrentText(kind);
        pair(&w, u("姓名"), u("姓名"));
        f.harness.clear();
        click(&w, "按钮_执行导入");
        // A match, a miss and a refusal each produce exactly one message, so the count alone does
        // not tell them apart; the stored name does.
        QCOMPARE(f.harness.messages.size(), 1);
        if (name.isEmpty()) {
            QVERIFY(f.harness.last_message().contains(u("不是整数")));
            QCOMPARE(column_values(f.c(), u("姓名")), QStringList{u("旧")});
        } else {
            QCOMPARE(column_values(f.c(), u("姓名")), QStringList{name});
        }
    }

    // New rows: sorted, numbered on in one run, logged; the first target must be the key field.
    void new_rows_numbered_data() { test::add_backend_rows(); }
    void new_rows_numbered() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        const QString path = f.file(QStringLiteral("n.xlsx"));
        // The values x, y and z must not survive, because the window numbers the rows itself.
        // Sorting by 排序 puts the empty cell first, then 1, then 3, so the names come out as 甲, 乙,
        // 丙. The two dates are written in different styles and both must be understood.
        QVERIFY(write_book(path, {{u("编号"), u("姓名"), u("排序"), u("入党日期")},
                                  {u("x"), u("丙"), 3.0, u("2001-7-1")},
                                  {u("y"), u("甲"), QVariant(), QVariant()},
                                  {u("z"), u("乙"), 1.0, u("2001年7月2日")}}));
        ExcelNewRecordsImportWindow w;
        QCOMPARE(child<QLineEdit>(&w, "编辑框_目标表名")->text(), kMembers);
        set_range(&w, path, u("A"), u("1"), u("D"), u("4"));
        click(&w, "按钮_读入表列");
        click(&w, "按钮_读入接收字段");
        QVERIFY(!items_of(&w, "列表框_可接收字段").contains(u("党员ID")));
        // The sort column need not be imported: 排序 is not paired with a field, yet it decides the
        // order of the new rows and thereby their numbers.
        child<QComboBox>(&w, "组合框_排序列")->setCurrentText(u("排序"));
        // 姓名 is paired first on purpose, so that the key field stands second and the import has to
        // refuse.
        pair(&w, u("姓名"), u("姓名"));
        pair(&w, u("编号"), u("党员编号"));
        f.harness.clear();
        click(&w, "按钮_执行导入");
        QCOMPARE(f.harness.message_texts(), QStringList{u("拟接收字段中第一项必须为 党员编号字段！")});
        QCOMPARE(test::row_count(f.c(), kMembers), 0);
        // Put 党员编号 first.
        move_item(&w, "列表框_拟接收字段", u("党员编号"), "按钮_上移接收字段");
        // The source list must be moved in the same way as the target list. With only one of them
        // changed, 编号 would supply 姓名 and the names would go to 党员编号.
        move_item(&w, "列表框_拟导出字段", u("编号"), "按钮_上移导出字段");
        pair(&w, u("入党日期"), u("入党时间"));
        f.harness.clear();
        click(&w, "按钮_执行导入");
        // A successful import of new rows shows no message box; its outcome is in the log checked
        // below.
        QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
        const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
        // A number is the current year and month followed by a four-digit counter. The table is
        // empty, so the counter starts at 0001 and rises by one per row in sorted order.
        QCOMPARE(column_values(f.c(), u("党员编号")), (QStringList{month + u("0001"), month + u("0002"), month + u("0003")}));
        QCOMPARE(column_values(f.c(), u("姓名")), (QStringList{u("甲"), u("乙"), u("丙")}));
        QCOMPARE(column_values(f.c(), u("入党时间")), (QStringList{u("<null>"), u("2001-7-2"), u("2001-7-1")}));
        // No column of the sheet supplies 在册状态, yet each of the three new rows must end up as 在册.
        QCOMPARE(column_values(f.c(), u("在册状态")), QStringList(3, u("在册")));
        const QStringList log = child<QPlainTextEdit>(&w, "编辑框_状态输出")->toPlainText().split(u'\n');
        // Three rows were imported and the log has four lines. The first belongs to 甲, the first
        // row after sorting, and shows the generated number in place of y and the empty date as an
        // unquoted NULL.
        QCOMPARE(log.size(), 4);
        QVERIFY2(log[0].startsWith(u("语句：INSERT INTO  党员信息表  (党员编号,姓名,入党时间)  VALUES('") + month + u("0001','甲',NULL)")),
                 qPrintable(log[0]));
        QVERIFY(log[0].endsWith(u("  结果：成功")));
    }

    // Without numbering the sheet's keys must be given, unique and new; a failed write stores
    // nothing and says so.
    void new_rows_own_keys_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("message");
        for (const QString& b : test::backends()) {
            auto row = [&](const char* name, QStringList keys, const QString& message) {
                QTest::newRow(qPrintable(b + QStringLiteral("/") + u(name))) << b << keys << message;
            };
            row("new keys", {u("K1"), u("K2")}, QString());
            // The second row still has a name, so it counts as a row with a missing key and not as
            // a blank row.
            row("empty key", {u("K1"), u("")}, u("第3行的编号字段【党员编号】为空。本次导入未写入任何数据。"));
            row("repeated key", {u("K1"), u("K1")}, u("第2行与第3行的编号“K1”重复。本次导入未写入任何数据。"));
            row("stored key", {u("K1"), u("OLD")}, u("第3行的编号“OLD”在目标表中已经存在。本次导入未写入任何数据。"));
            // These keys are the same as in the accepted case and pass the checks; the failure
            // comes from the database while writing.
            row("failed write", {u("K1"), u("K2")}, u("导入失败，本次导入未存入任何数据！"));
        }
    }
    void new_rows_own_keys() {
        QFETCH(QString, backend);
        QFETCH(QStringList, keys);
        QFETCH(QString, message);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        // Gives the "stored key" case something to collide with, and gives the refused cases a row
        // that must remain alone.
        QVERIFY(add_member(f.c(), u("OLD"), u("旧")));
        const QString path = f.file(QStringLiteral("o.xlsx"));
        QVERIFY(write_book(path, {{u("党员编号"), u("姓名")}, {keys[0], u("甲")}, {keys[1], u("乙")}}));
        // The failing case differs from "new keys" in nothing but its name and message, so the
        // test recognises it by the end of its data tag. Renaming that row would leave the trigger
        // out.
        const bool fail = QString::fromUtf8(QTest::currentDataTag()).endsWith(QStringLiteral("failed write"));
        // The trigger refuses only K2. K1 is therefore inserted first, which makes the rollback
        // visible: without it K1 would remain in the table.
        if (fail)
            QVERIFY(test::add_failing_trigger(f.c(), kMembers, QStringLiteral("INSERT"), u("党员编号"), u("K2")));
        ExcelNewRecordsImportWindow w;
        set_range(&w, path, u("A"), u("1"), u("B"), u("3"));
        click(&w, "按钮_读入表列");
        click(&w, "按钮_读入接收字段");
        // Numbering is on unless switched off; with it on, the sheet's keys would be replaced by
        // generated numbers.
        child<QComboBox>(&w, "组合框_是否自动编号")->setCurrentText(u("否"));
        pair(&w, u("党员编号"), u("党员编号"));
        pair(&w, u("姓名"), u("姓名"));
        f.harness.clear();
        click(&w, "按钮_执行导入");
        if (message.isEmpty()) {
            QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
            QCOMPARE(column_values(f.c(), u("党员编号")), (QStringList{u("OLD"), u("K1"), u("K2")}));
            return;
        }
        QCOMPARE(f.harness.message_texts(), QStringList{message});
        QCOMPARE(column_values(f.c(), u("党员编号")), QStringList{u("OLD")});
        if (fail) {
            const QString log = child<QPlainTextEdit>(&w, "编辑框_状态输出")->toPlainText();
            QVERIFY(log.contains(u("结果：失败")));
            QVERIFY(log.contains(u("没有数据被存入")));
            // The row written before the failing one was rolled back with it.
            QVERIFY2(!log.contains(u("结果：成功")), qPrintable(log));
        }
    }

    // The entries of the imports test 导入党员 (the update import too); 全局管理 and admin pass.
    void entry_rights_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("refusal");
        const QString list = u("你不具备导入党员的权限，请联系管理员授权！");
        QTest::newRow("cell import button") << u("超级按钮_单元格读取从EXCEL导入新记录") << u("md::exchange::ExcelCellImportWindow") << list;
        QTest::newRow("new rows button") << u("超级按钮_记录集从EXCEL导入新记录") << u("md::exchange::ExcelNewRecordsImportWindow") << list;
        QTest::newRow("update button") << u("超级按钮_记录集从EXCEL导入修改") << u("md::exchange::ExcelUpdateImportWindow") << list;
        // The menu leads to the same window as the cell import button but refuses with its own
        // wording, so the refusal is a column of the data.
        QTest::newRow("shell menu") << u("从EXCEL导入数据") << u("md::exchange::ExcelCellImportWindow")
                                    << u("你不具备党员信息导入的权限，请联系管理员授权！");
    }
    void entry_rights() {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        QFETCH(QString, refusal);
        Fixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f.db.db);
        // The names of the member list's buttons share this prefix; the remaining entry belongs to
        // the main shell and needs that window as host.
        const bool shell_entry = !entry.startsWith(u("超级按钮"));
        std::unique_ptr<QWidget> host;
        if (shell_entry)
            host = std::make_unique<MainShellWindow>();
        else
            host = std::make_unique<MemberListWindow>();
        // The entry may be a button or a menu action with that object name. Buttons are looked up
        // first, and what is not a button is taken to be an action.
        auto trigger = [&] {
            if (auto* b = host->findChild<QAbstractButton*>(entry))
                b->click();
            else
                host->findChild<QAction*>(entry)->trigger();
        };
        struct Case { QString user; QList<RightIndex> rights; bool allowed; };
        // admin passes by name without a single right. 张三 needs either the global right or the
        // import right; the last case shows that two neighbouring member rights, export and
        // modify, do not open the import.
        const QList<Case> cases = {{u("admin"), {}, true},
                                   {u("张三"), {right_global_admin}, true},
                                   {u("张三"), {right_member_import}, true},
                                   {u("张三"), {right_member_export, right_member_modify}, false}};
        for (const Case& c : cases) {
            // Starts from a blank user so that a right granted in the previous case can't let the
            // next one through.
            app().user = LoggedInUser{};
            app().user.current_user_name = c.user;
            for (RightIndex r : c.rights) app().user.rights[r] = true;
            f.harness.clear();
            // Must exist before the entry is triggered: a modal window runs its own event loop,
            // and the click would not return until something closed it. It also records the class
            // names of the windows it closed, which the checks compare.
            test::CloseModalDialogs closer;
            trigger();
            if (c.allowed) {
                QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
                QVERIFY2(closer.closed().contains(window), qPrintable(closer.closed().join(u',')));
            } else {
                QCOMPARE(f.harness.message_texts(), QStringList{refusal});
                QVERIFY(!closer.closed().contains(window));
            }
        }
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file has to be included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestExchangeRows)
#include "test_exchange_rows.moc"
