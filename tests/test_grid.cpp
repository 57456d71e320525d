// links: md_core
#include "core/GridFill.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "tests/support/TestSupport.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using md::ui::Grid;

namespace {

// Five typed columns both backends report by their declared types: text 202, integer 3,
// double 5, date 7, logical 11.
bool make_fixture(md::Connection& c) {
    // The kind decides the CREATE TABLE text alone. The inserts below are shared, so both variants
    // must keep the same five columns in the same order.
    const bool pg = c.kind() == md::DbKind::Postgres;
    const QString ddl = pg ? QStringLiteral("CREATE TABLE grid_fixture (名称 text, 数量 integer, 金额 double precision, "
                                            "日期 timestamp, 是否 boolean)")
                           : QStringLiteral("CREATE TABLE grid_fixture (名称 TEXT, 数量 INTEGER, 金额 REAL, "
                                            "日期 DATETIME, 是否 BOOLEAN)");
    // The dates straddle the display limit: 1899-12-30 must come out blank, 1900-01-01 is the
    // first day shown, and the third has a time of day. fill_layout relies on the numbers too, so
    // a changed row means changed totals there.
    const QList<QVariantList> rows{
        {QStringLiteral("甲"), 1, 2.5, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), true},
        {QStringLiteral("乙"), 2, 10.25, QDateTime(QDate(1900, 1, 1), QTime(0, 0)), false},
        {QStringLiteral("丙"), 3, 0.0, QDateTime(QDate(2016, 1, 5), QTime(8, 3, 9)), true}};
    bool ok = c.execute(ddl);
    // ok short-circuits the remaining inserts after a failure, so last_error() below still belongs
    // to the statement that failed.
    for (const QVariantList& r : rows)
        ok = ok && c.execute(QStringLiteral("INSERT INTO grid_fixture VALUES (?, ?, ?, ?, ?)"), r);
    if (!ok)
        qWarning() << c.last_error();
    return ok;
}

// What the view does for the user: a tick through the model, and the flags it draws by (view
// row r is grid row r + 1).
void user_tick(Grid& grid, int view_row, int column) {
    // This goes through setData because Grid::set_check does not raise check_changed. View row 1
    // here is grid row 2, since the header is no row of the model.
    QAbstractItemModel* m = grid.table()->model();
    m->setData(m->index(view_row, column), Qt::Checked, Qt::CheckStateRole);
}

// Takes a view row like user_tick, so the flags of grid cell (2, 2) are asked for with view row 1.
Qt::ItemFlags view_flags(const Grid& grid, int view_row, int column) {
    const QAbstractItemModel* m = grid.table()->model();
    return m->flags(m->index(view_row, column));
}

// One column of each stored kind, in four rows; row 3 holds NULL everywhere. 收入 of the ledger
// is a decimal, as every amount of the program.
bool make_kinds_fixture(md::Connection& c) {
    const bool pg = c.kind() == md::DbKind::Postgres;
    const QString ddl = pg ? QStringLiteral("CREATE TABLE cell_kinds (行 integer, 名称 text, 数量 bigint, 金额 double precision, "
                                            "日期 timestamp, 是否 boolean, 数据 bytea)")
                           : QStringLiteral("CREATE TABLE cell_kinds (行 INTEGER, 名称 TEXT, 数量 INTEGER, 金额 REAL, 日期 DATETIME, "
                                            "是否 BOOLEAN, 数据 BLOB)");
    // Row 2 has an empty text and empty bytes, which must be told apart from the NULLs of row 3.
    // Row 4 has an integer too big for 32 bits, a date that shows blank although it is not NULL,
    // and a lone byte that is not valid UTF-8.
    const QList<QVariantList> rows{
        {1, QStringLiteral("甲"), 1, 2.5, QDateTime(QDate(2016, 1, 5), QTime(0, 0)), true, QByteArray("xyz")},
        {2, QString(""), -12, 10.25, QDateTime(QDate(2016, 1, 5), QTime(8, 3, 9)), false, QByteArray("")},
        {3, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {4, QStringLiteral("张三丰 Ω"), qlonglong(1234567890123LL), 0.1, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), true, QByteArray("\xe5")}};
    bool ok = c.execute(ddl);
    for (const QVariantList& r : rows)
        ok = ok && c.execute(QStringLiteral("INSERT INTO cell_kinds VALUES (?, ?, ?, ?, ?, ?, ?)"), r);
    // These go into a table that make_kinds_fixture does not create, so the test database must
    // already have it. CW1 to CW4 sort in this order by 财务编号, and the third amount is NULL like
    // row 3 above.
    const QList<QVariantList> amounts{{QStringLiteral("CW1"), 1234.5}, {QStringLiteral("CW2"), 0.1}, {QStringLiteral("CW3"), QVariant()},
                                      {QStringLiteral("CW4"), -20.0}};
    for (const QVariantList& a : amounts)
        ok = ok && c.execute(QStringLiteral("INSERT INTO 财务信息表 (财务编号, 收入) VALUES (?, ?)"), a);
    if (!ok)
        qWarning() << c.last_error();
    return ok;
}

// Sorting by 数量, which is 1, 2, 3 in the fixture, makes the grid row of a record equal to its 数量.
// The checks by row number in fill_layout depend on that.
const QString kFixtureQuery = QStringLiteral("select 名称,数量,金额,日期,是否 from grid_fixture order by 数量");

}  // namespace

// QtTest finds its tests among the private slots. A slot ending in _data runs before the test it
// is named after and supplies the rows that QFETCH reads there, so the column names and types in
// such a pair must match.
class TestGrid : public QObject {
    Q_OBJECT
private slots:
    void fill_layout_data();
    void fill_layout();
    void fill_empty_data() { md::test::add_backend_rows(); }
    void fill_empty();
    void totals_column_shared_with_label();
    void typed_cells_data();
    void typed_cells();
    void stored_cells_data();
    void stored_cells();
    void utf8_texts_data();
    void utf8_texts();
    void totals_currency_data();
    void totals_currency();
    void encrypted_column_masked_data() { md::test::add_backend_rows(); }
    void encrypted_column_masked();
    void size_columns_data();
    void size_columns();
    void currency_text_to_number_data();
    void currency_text_to_number();
    void report_field_types();
    void grid_row_zero_is_header();
    void grid_signals();
    void grid_read_only_and_colours();
    void refill_keeps_view_of_same_shape_data();
    void refill_keeps_view_of_same_shape();
};

void TestGrid::fill_layout_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("serial");
    for (const QString& b : md::test::backends())
        for (int k = 0; k < 4; ++k)
            QTest::newRow(qPrintable(QStringLiteral("%1 check=%2 serial=%3").arg(b).arg(k & 1).arg(k >> 1)))
                << b << bool(k & 1) << bool(k >> 1);
}

void TestGrid::fill_layout() {
    QFETCH(QString, backend);
    QFETCH(bool, check);
    QFETCH(bool, serial);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    QVERIFY(make_fixture(db.conn()));
    md::Recordset rs(&db.conn());
    QVERIFY(rs.open(kFixtureQuery));

    Grid grid;
    // The width matters: the expected 600 / 5 near the end of this test is derived from it.
    grid.resize(600, 300);
    QSignalSpy cursor(&grid, &Grid::cursor_changed);
    md::fill_grid_from_recordset(grid, {QStringLiteral("数量"), QStringLiteral("金额")}, rs, check, serial);
    // The fill reads the recordset to its end, so a caller that wants the records again has to
    // reopen it, as stored_cells does.
    QVERIFY(rs.eof());
    QCOMPARE(cursor.count(), 0);   // a refill runs no row handler

    // Index of the first field's column: 0 with neither extra column, 1 with one, 2 with both. The
    // field positions below are counted from it.
    const int base = int(check) + int(serial);
    // Five rows are the header, three records and the totals row.
    QCOMPARE(grid.rows(), 5);
    QCOMPARE(grid.columns(), 5 + base);
    if (check) {
        QCOMPARE(grid.header_text(0), QStringLiteral("选择"));
        QCOMPARE(grid.column_kind(0), Grid::CheckBoxColumn);
        QVERIFY(!grid.is_checked(1, 0));
    }
    if (serial) {
        // The serial column stands behind the tick column when there is one. It counts records
        // from 1, so the number equals the grid row.
        const int sc = check ? 1 : 0;
        QCOMPARE(grid.header_text(sc), QStringLiteral("序号"));
        QCOMPARE(grid.cell_text(1, sc), QStringLiteral("1"));
        QCOMPARE(grid.cell_text(3, sc), QStringLiteral("3"));
    }
    const QStringList names{"名称", "数量", "金额", "日期", "是否"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(grid.header_text(base + i), names[i]);
    QCOMPARE(grid.cell_text(2, base), QStringLiteral("乙"));
    QCOMPARE(grid.cell_text(2, base + 1), QStringLiteral("2"));
    // The cell must keep a number behind its text, not just the characters "2".
    QCOMPARE(grid.cell_value(2, base + 1).toDouble(), 2.0);
    QCOMPARE(grid.cell_text(2, base + 2), QStringLiteral("10.25"));
    // Dates: 1899 and earlier blank, 1900 on shown.
    QCOMPARE(grid.cell_text(1, base + 3), QString());
    QCOMPARE(grid.cell_text(2, base + 3), QStringLiteral("1900年1月1日"));
    QCOMPARE(grid.cell_text(3, base + 3), QStringLiteral("2016年1月5日 8:03:09"));
    // Logical field: a check-box column.
    QCOMPARE(grid.column_kind(base + 4), Grid::CheckBoxColumn);
    QVERIFY(grid.is_checked(1, base + 4));
    QVERIFY(!grid.is_checked(2, base + 4));
    QCOMPARE(grid.cell_text(3, base + 4), QStringLiteral("1"));

    // Totals row.
    QCOMPARE(grid.cell_text(4, check ? 1 : 0), QStringLiteral("合计"));
    // The sums are 1 + 2 + 3 = 6 and 2.5 + 10.25 + 0.0 = 12.75. The label above can share a row
    // with them because its column, 序号 or 名称, is not one of the two totalled.
    QCOMPARE(grid.cell_text(4, base + 1), QStringLiteral("6"));
    QCOMPARE(grid.cell_text(4, base + 2), QStringLiteral("12.75"));

    // Widths and editability.
    if (check) {
        // Width 50 belongs to the first column after the ticks, or to column 0 without ticks,
        // whether it holds 序号 or 名称.
        QCOMPARE(grid.column_width(0), 30);
        QCOMPARE(grid.column_width(1), 50);
    } else {
        QCOMPARE(grid.column_width(0), 50);
    }
    // The share is the grid width over the number of fields, not of grid columns: 600 / 5 = 120
    // even when both extra columns bring the grid to seven.
    QCOMPARE(grid.column_width(base + 2), 600 / 5);
    // Column 0 stays editable whatever it holds, also when it is 序号 or 名称; the columns after it
    // are read-only.
    QVERIFY(!grid.is_read_only(1, 0));
    for (int c = 1; c < grid.columns(); ++c)
        QVERIFY(grid.is_read_only(2, c));
}

void TestGrid::fill_empty() {
    QFETCH(QString, backend);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    QVERIFY(make_fixture(db.conn()));
    Grid grid;
    md::Recordset rs(&db.conn());
    // The fixture's quantities end at 3, so no record matches, yet the opened recordset still
    // knows its two fields. That is why the grid gets four columns: tick, serial and two fields.
    QVERIFY(rs.open(QStringLiteral("select 名称,数量 from grid_fixture where 数量 > 100")));
    md::fill_grid_from_recordset(grid, {QStringLiteral("数量")}, rs, true, true);
    QCOMPARE(grid.rows(), 2);   // header and a blank totals row
    QCOMPARE(grid.columns(), 4);
    // Without records the totals row is made but gets no label.
    for (int c = 0; c < 4; ++c)
        QVERIFY(grid.cell_text(1, c) != QStringLiteral("合计"));

    QVERIFY(rs.open(QStringLiteral("select 名称,数量 from grid_fixture where 数量 > 100")));
    md::fill_grid_from_recordset(grid, {}, rs, false, false);
    // With no column to total there is no totals row either, so just the header is left. The
    // earlier four columns and two rows must not survive this second fill.
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.header_text(0), QStringLiteral("名称"));

    // A recordset that never opened has no fields: nothing divides by the field count.
    md::Recordset closed(&db.conn());
    // The failed open is part of the setup: it leaves a recordset with zero fields. The fill must
    // then still give the tick column, a header and the blank totals row.
    QVERIFY(!closed.open(QStringLiteral("select nothing from no_such_table")));
    md::fill_grid_from_recordset(grid, {QStringLiteral("数量")}, closed, true, false);
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.columns(), 1);
}

void TestGrid::totals_column_shared_with_label() {
    // Tick column without serial column: "合计" lands in field 1's column, and a total of that
    // same column replaces it.
    Grid grid;
    // fill_grid_totals_row writes into the last existing row and adds none, so the caller has to
    // provide it: header, two data rows, and row 3 for the totals.
    grid.set_rows(4);
    grid.set_columns(2);
    grid.set_text(0, 0, QStringLiteral("选择"));
    grid.set_column_kind(0, Grid::CheckBoxColumn);
    grid.set_text(0, 1, QStringLiteral("数量"));
    grid.set_number(1, 1, 4);
    grid.set_number(2, 1, 5);
    md::fill_grid_totals_row(grid, {}, true);
    QCOMPARE(grid.cell_text(3, 1), QStringLiteral("合计"));
    // The label is written first and the sum second, so 4 + 5 = 9 wins in the shared cell.
    md::fill_grid_totals_row(grid, {QStringLiteral("数量")}, true);
    QCOMPARE(grid.cell_text(3, 1), QStringLiteral("9"));
    // A name that matches no header adds nothing.
    md::fill_grid_totals_row(grid, {QStringLiteral("无此列")}, true);
    // The 9 of the call before is gone: the label is written again on each call, and no sum
    // follows it this time.
    QCOMPARE(grid.cell_text(3, 1), QStringLiteral("合计"));
}

void TestGrid::typed_cells_data() {
    QTest::addColumn<int>("ado");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checked");
    QTest::newRow("text 202") << 202 << QVariant(QStringLiteral("张三")) << QStringLiteral("张三") << false;
    QTest::newRow("long text 203 shown") << 203 << QVariant(QStringLiteral("很长的备注")) << QStringLiteral("很长的备注") << false;
    QTest::newRow("small integer 2 shown") << 2 << QVariant(7) << QStringLiteral("7") << false;
    QTest::newRow("integer 3") << 3 << QVariant(-12) << QStringLiteral("-12") << false;
    QTest::newRow("bigint 20") << 20 << QVariant(qlonglong(1234567890123LL)) << QStringLiteral("1234567890123") << false;
    QTest::newRow("single 4") << 4 << QVariant(1.5) << QStringLiteral("1.5") << false;
    QTest::newRow("numeric 131 no trailing zeros") << 131 << QVariant(2.50) << QStringLiteral("2.5") << false;
    QTest::newRow("currency 6") << 6 << QVariant(1234.5) << QStringLiteral("￥1,234.50") << false;
    // A NULL amount still shows a formatted zero, while the NULL date further down shows nothing.
    QTest::newRow("currency null") << 6 << QVariant() << QStringLiteral("￥0.00") << false;
    QTest::newRow("date 1899-12-30 blank") << 7 << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << QString() << false;
    // The limit is midnight of 1900-01-01, so one minute earlier is still blank and the next row,
    // at 0:00, is shown.
    QTest::newRow("date 1899-12-31 23:59 blank") << 7 << QVariant(QDateTime(QDate(1899, 12, 31), QTime(23, 59))) << QString() << false;
    QTest::newRow("date 1900-01-01") << 7 << QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0))) << QStringLiteral("1900年1月1日") << false;
    QTest::newRow("stamp 135") << 135 << QVariant(QDateTime(QDate(2024, 12, 31), QTime(0, 0))) << QStringLiteral("2024年12月31日") << false;
    QTest::newRow("empty date") << 7 << QVariant() << QString() << false;
    QTest::newRow("logical true") << 11 << QVariant(true) << QStringLiteral("1") << true;
    QTest::newRow("bytes 205 empty") << 205 << QVariant(QByteArray("xyz")) << QString() << false;
}

void TestGrid::typed_cells() {
    QFETCH(int, ado);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(bool, checked);
    Grid grid;
    grid.set_rows(2);
    grid.set_columns(1);
    // No column kind is set here. A true is_checked therefore has to come from set_grid_cell
    // itself, which makes the cell a tick for type 11, with "1" as its text.
    md::set_grid_cell(grid, 1, 0, ado, value);
    QCOMPARE(grid.cell_text(1, 0), text);
    QCOMPARE(grid.is_checked(1, 0), checked);
}

void TestGrid::stored_cells_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("nulls_empty");
    QTest::addColumn<QStringList>("texts");
    // column is the expression selected from cell_kinds. A null pointer selects 收入 from the ledger
    // table instead, because that decimal amount is not part of cell_kinds.
    struct Case {
        const char* name;
        const char* column;
        bool nulls_empty;
        QStringList texts;
    };
    // The texts follow rows 1 to 4, with NULL in the third. nulls_empty changes that text for
    // numbers and money, from "0" to "". NULL texts and dates are empty either way, and a NULL
    // logical shows "0" either way. The computed columns pass NULL on: NULL || '号' is NULL, not
    // "号". For the big integer, 1234567890123 * 0.5 = 617283945061.5.
    const QList<Case> cases{
        {"text", "名称", false, {"甲", "", "", "张三丰 Ω"}},
        {"computed text", "名称 || '号'", true, {"甲号", "号", "", "张三丰 Ω号"}},
        {"integer", "数量", false, {"1", "-12", "0", "1234567890123"}},
        {"integer, NULL empty", "数量", true, {"1", "-12", "", "1234567890123"}},
        {"real", "金额", false, {"2.5", "10.25", "0", "0.1"}},
        {"real, NULL empty", "金额", true, {"2.5", "10.25", "", "0.1"}},
        {"computed number", "数量 * 0.5", true, {"0.5", "-6", "", "617283945061.5"}},
        {"date with and without time", "日期", false, {"2016年1月5日", "2016年1月5日 8:03:09", "", ""}},
        {"date, NULL empty", "日期", true, {"2016年1月5日", "2016年1月5日 8:03:09", "", ""}},
        {"logical", "是否", false, {"1", "0", "0", "1"}},
        {"logical, NULL empty", "是否", true, {"1", "0", "0", "1"}},
        {"bytes", "数据", false, {"", "", "", ""}},
        {"money", nullptr, false, {"1234.5", "0.1", "0", "-20"}},
        {"money, NULL empty", nullptr, true, {"1234.5", "0.1", "", "-20"}},
    };
    for (const QString& b : md::test::backends())
        for (const Case& k : cases)
            QTest::newRow(qPrintable(b + u' ' + QString::fromUtf8(k.name)))
                << b
                << (k.column ? QStringLiteral("select %1 from cell_kinds order by 行").arg(QString::fromUtf8(k.column))
                             : QStringLiteral("select 收入 from 财务信息表 order by 财务编号"))
                << k.nulls_empty << k.texts;
}

// The fill takes most cells straight from their stored form: each shows exactly what the typed
// reads give (a value object per cell, written by set_grid_cell), numbers stay numbers.
void TestGrid::stored_cells() {
    QFETCH(QString, backend);
    QFETCH(QString, query);
    QFETCH(bool, nulls_empty);
    QFETCH(QStringList, texts);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    QVERIFY(make_kinds_fixture(db.conn()));
    md::Recordset rs(&db.conn());
    QVERIFY(rs.open(query));
    Grid grid;
    md::GridFillOptions options;
    options.nulls_empty = nulls_empty;
    md::fill_grid_from_recordset(grid, {}, rs, options);
    // No totals are asked for, so the grid has one row per record plus the header.
    QCOMPARE(grid.rows(), int(texts.size()) + 1);

    // The first fill has used up the recordset. The second pass needs it from the first record
    // again to read the same values through value().
    QVERIFY(rs.open(query));
    Grid typed;
    typed.set_rows(grid.rows());
    typed.set_columns(1);
    // The fill gives a logical column the check-box kind, which set_grid_cell does not do for a
    // column. Copying it here puts both grids under the same conditions before is_check_cell is
    // compared.
    if (grid.column_kind(0) == Grid::CheckBoxColumn)
        typed.set_column_kind(0, Grid::CheckBoxColumn);
    // Records start at grid row 1, under the header, hence texts[r - 1] for the expected text.
    for (int r = 1; !rs.eof(); ++r, rs.move_next()) {
        // With nulls_empty a NULL is left unwritten in the reference grid, so the filled cell must
        // equal one that was never touched.
        if (!nulls_empty || !rs.is_null(0))
            md::set_grid_cell(typed, r, 0, rs.field_type(0), rs.value(0));
        QCOMPARE(grid.cell_text(r, 0), texts[r - 1]);
        QCOMPARE(grid.cell_text(r, 0), typed.cell_text(r, 0));
        // Comparing values as well as texts catches a number stored as characters, which would
        // look the same on screen.
        QCOMPARE(grid.cell_value(r, 0), typed.cell_value(r, 0));
        QCOMPARE(grid.is_check_cell(r, 0), typed.is_check_cell(r, 0));
    }
}

void TestGrid::utf8_texts_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QByteArray("ZB2016001");
    QTest::newRow("chinese") << QByteArray("张三丰 2016年1月5日");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("leading byte order mark dropped") << QByteArray("\xef\xbb\xbf甲");
    QTest::newRow("inner byte order mark kept") << QByteArray("a\xef\xbb\xbf甲");
    QTest::newRow("only a byte order mark") << QByteArray("\xef\xbb\xbf");
    // The literal is split because a hex escape takes in as many hex digits as follow: written in
    // one piece, \xfe and b would be read as the single escape \xfeb.
    QTest::newRow("invalid bytes") << QByteArray("a\xff\xfe" "b");
    // 0xe5 opens a three-byte sequence, and just two of its bytes are there.
    QTest::newRow("cut sequence") << QByteArray("甲\xe5\xb9");
    QTest::newRow("four-byte letter") << QByteArray("\xf0\x9f\x98\x80x");
}

// UTF-8 decoded into the grid reads as QString::fromUtf8 reads it, whatever the cell held before.
void TestGrid::utf8_texts() {
    QFETCH(QByteArray, bytes);
    // The expected text comes from Qt's own decoder instead of a literal, so invalid input must
    // get the same replacement characters as there.
    const QString expected = QString::fromUtf8(bytes);
    Grid grid;
    grid.set_rows(3);
    grid.set_columns(1);
    grid.set_text_utf8(0, 0, bytes.constData(), bytes.size());
    QCOMPARE(grid.header_text(0), expected);
    // The old contents are a null string, a long text and a single letter, and row 2 holds a
    // number. A decoder that reuses the cell's storage must leave no tail of a longer text and no
    // trace of 12.5.
    for (const QString& before : {QString(), QStringLiteral("很长很长很长很长的旧文字"), QStringLiteral("x")}) {
        grid.set_text(1, 0, before);
        grid.set_number(2, 0, 12.5);
        grid.set_text_utf8(1, 0, bytes.constData(), bytes.size());
        grid.set_text_utf8(2, 0, bytes.constData(), bytes.size());
        QCOMPARE(grid.cell_text(1, 0), expected);
        QCOMPARE(grid.cell_text(2, 0), expected);
        // An empty result must read back as an invalid QVariant, not as an empty string. This also
        // covers the input that is nothing but a byte order mark.
        QCOMPARE(grid.cell_value(2, 0), expected.isEmpty() ? QVariant() : QVariant(expected));
    }
}

void TestGrid::totals_currency_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("total");
    QTest::newRow("all currency") << QStringList{"￥1,000.50", "￥2.25"} << QStringLiteral("￥1,002.75");
    // The last cell decides the format of the total. 1000.50 + 3 shows as the plain 1003.5 because
    // "3" has no currency sign, while the row above ends in a currency text and gets ￥1,002.75.
    QTest::newRow("last not currency: a number") << QStringList{"￥1,000.50", "3"} << QStringLiteral("1003.5");
    QTest::newRow("negative amounts") << QStringList{"-￥5.00", "￥2.00"} << QStringLiteral("-￥3.00");
    // "abc" adds 0 but "4x" adds its leading 4, so the total is 4.
    QTest::newRow("texts count 0") << QStringList{"abc", "4x"} << QStringLiteral("4");
}

void TestGrid::totals_currency() {
    QFETCH(QStringList, cells);
    QFETCH(QString, total);
    Grid grid;
    // Two rows more than the cells: the header and the last row, where the total goes.
    grid.set_rows(int(cells.size()) + 2);
    grid.set_columns(2);
    grid.set_text(0, 0, QStringLiteral("序号"));
    grid.set_text(0, 1, QStringLiteral("金额"));
    // The amounts are set as texts, so the total has to be parsed from what the cells show, with
    // signs, group commas and ￥.
    for (int i = 0; i < cells.size(); ++i)
        grid.set_text(i + 1, 1, cells[i]);
    md::fill_grid_totals_row(grid, {QStringLiteral("金额")}, false);
    const int last = grid.rows() - 1;
    QCOMPARE(grid.cell_text(last, 0), QStringLiteral("合计"));
    QCOMPARE(grid.cell_text(last, 1), total);
}

void TestGrid::encrypted_column_masked() {
    QFETCH(QString, backend);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    QVERIFY(db.conn().execute(QStringLiteral("INSERT INTO 用户权限信息表 (用户编号, 用户名称, 用户密码) VALUES (?, ?, ?)"),
                              {QStringLiteral("YH001"), QStringLiteral("张三"), QStringLiteral("$argon2id$v=19$secret")}));
    // The second user has no password text. The mask must leave that cell blank, so that a missing
    // value can be told from a hidden one.
    QVERIFY(db.conn().execute(QStringLiteral("INSERT INTO 用户权限信息表 (用户编号, 用户名称, 用户密码) VALUES (?, ?, ?)"),
                              {QStringLiteral("YH002"), QStringLiteral("李四"), QString()}));
    md::Recordset rs(&db.conn());
    QVERIFY(rs.open(QStringLiteral("select 用户编号,用户名称,用户密码 from 用户权限信息表 order by 用户编号")));
    Grid grid;
    // One extra column comes first, so the three fields are in columns 1 to 3 and 用户密码 is column
    // 3.
    md::fill_grid_from_recordset(grid, {}, rs, false, {QStringLiteral("用户密码")}, true);
    QCOMPARE(grid.cell_text(1, 2), QStringLiteral("张三"));
    // The mask is six stars although the stored text is much longer, so its length does not show.
    QCOMPARE(grid.cell_text(1, 3), QStringLiteral("******"));
    QCOMPARE(grid.cell_text(2, 3), QString());
}

void TestGrid::size_columns_data() {
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("widths");
    // The flexible columns share what is left of 800 after the fixed widths and a margin of 20: 30
    // + 30 + 75 + 80 = 215, and (800 - 215 - 20) / 2 = 282 after integer division.
    QTest::newRow("example") << QStringList{"选择", "序号", "编号", "姓名", "工作单位", "备注"}
                             << QList<int>{30, 30, 75, 80, 282, 282};
    // 职称 and 职务 in one header: 80, counted twice (160 to the sum, 2 to the count).
    QTest::newRow("both title words") << QStringList{"选择", "职称职务", "备注", "地址"}
                                      << QList<int>{30, 80, 590, 590};
    // A header takes a fixed width when it contains the word, as 现任职务 does with 职务. The fixed ones
    // add up to 80 + 80 + 100 + 70 + 30 = 360, which leaves 420 for 说明.
    QTest::newRow("contains rules") << QStringList{"现任职务", "专业职称", "出生日期", "当前身份", "年龄", "说明"}
                                    << QList<int>{80, 80, 100, 70, 30, 800 - 360 - 20};
    // The double count leaves no divisor while a flexible column remains: it takes the rest.
    QTest::newRow("no divisor left") << QStringList{"职称职务", "备注"} << QList<int>{80, 800 - 160 - 20};
    // Fixed widths wider than the grid: the others keep a usable width instead of vanishing.
    QTest::newRow("negative share") << QStringList{"出生日期", "出生日期", "出生日期", "出生日期", "出生日期", "出生日期",
                                                   "出生日期", "出生日期", "出生日期", "备注"}
                                    << QList<int>{100, 100, 100, 100, 100, 100, 100, 100, 100, 20};
}

void TestGrid::size_columns() {
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, widths);
    Grid grid;
    // The size must be set before size_grid_columns, which works out the shares from the grid's
    // width at that moment.
    grid.resize(800, 400);
    grid.set_rows(1);
    grid.set_columns(int(headers.size()));
    for (int c = 0; c < headers.size(); ++c)
        grid.set_text(0, c, headers[c]);
    md::size_grid_columns(grid);
    for (int c = 0; c < headers.size(); ++c)
        QCOMPARE(grid.column_width(c), widths[c]);
}

void TestGrid::currency_text_to_number_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("currency") << QStringLiteral("￥1,234.50") << 1234.5;
    QTest::newRow("groups") << QStringLiteral("12,000") << 12000.0;
    QTest::newRow("no digits") << QStringLiteral("abc") << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("negative") << QStringLiteral("-￥1,000.25") << -1000.25;
    // Feeds the output of currency_text back in, so the formatter and the parser have to agree on
    // sign, grouping and decimals.
    QTest::newRow("round trip") << md::text::currency_text(98765432.1) << 98765432.1;
}

void TestGrid::currency_text_to_number() {
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE compares doubles with a relative tolerance, so the round trip need not match to the
    // last bit. An expected 0.0 gets no such leeway.
    QCOMPARE(md::currency_text_to_number(text), value);
}

void TestGrid::report_field_types() {
    // Pairs of type code and expected report kind. Several codes share a kind, such as 7 and 135
    // for dates, and the code 0 gets the same kind as the text codes 200, 202 and 203.
    const QList<QPair<int, int>> cases{{202, 1}, {135, 6}, {129, 7}, {0, 1}, {2, 2}, {20, 2}, {21, 2}, {131, 3},
                                       {4, 3}, {6, 4}, {11, 5}, {7, 6}, {205, 7}, {200, 1}, {203, 1}};
    // The message carries the type code, since a failure inside the loop would otherwise not say
    // which pair broke.
    for (const auto& [ado, kind] : cases)
        QVERIFY2(md::ado_type_to_report_field_type(ado) == kind, qPrintable(QString::number(ado)));
}

void TestGrid::grid_row_zero_is_header() {
    Grid grid;
    grid.set_rows(3);
    grid.set_columns(2);
    grid.set_text(0, 1, QStringLiteral("姓名"));
    grid.set_text(1, 1, QStringLiteral("甲"));
    grid.set_text(2, 1, QStringLiteral("乙"));
    // The grid counts its header as row 0 and the model does not, so three grid rows are two model
    // rows.
    QCOMPARE(grid.table()->model()->rowCount(), 2);
    QCOMPARE(grid.table()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("姓名"));
    QCOMPARE(grid.column_of(QStringLiteral("姓名")), 1);
    QCOMPARE(grid.column_of(QStringLiteral("无")), -1);
    // Outside the grid: ignored and empty.
    grid.set_text(5, 5, QStringLiteral("x"));
    QCOMPARE(grid.cell_text(5, 5), QString());
    // add_row returns the index of the new row: with rows 0 to 2 present, that is 3.
    QCOMPARE(grid.add_row(), 3);
    grid.set_text(3, 1, QStringLiteral("丙"));
    // The rows below move up, so 乙 goes from 2 to 1 and 丙 from 3 to 2. Row numbers kept across a
    // removal are no longer valid.
    grid.remove_row(1);
    QCOMPARE(grid.rows(), 3);
    QCOMPARE(grid.cell_text(1, 1), QStringLiteral("乙"));
    QCOMPARE(grid.cell_text(2, 1), QStringLiteral("丙"));
    grid.remove_row(0);   // the header stays
    QCOMPARE(grid.rows(), 3);
    // Width 0 hides the column instead of squeezing it, and column_width still reads 0 afterwards.
    grid.set_column_width(0, 0);
    QCOMPARE(grid.column_width(0), 0);
    QVERIFY(grid.table()->isColumnHidden(0));
    // Unlike remove_row(0), reset drops the header too, leaving zero rows and columns.
    grid.reset();
    QCOMPARE(grid.rows(), 0);
    QCOMPARE(grid.columns(), 0);
}

void TestGrid::grid_signals() {
    Grid grid;
    grid.resize(400, 300);
    grid.set_rows(3);
    grid.set_columns(2);
    grid.set_text(0, 0, QStringLiteral("选择"));
    grid.set_column_kind(0, Grid::CheckBoxColumn);
    grid.set_check(1, 0, false);
    grid.set_check(2, 0, false);
    // The spies are created after the setup, so their counts start with the calls below.
    QSignalSpy cursor(&grid, &Grid::cursor_changed);
    QSignalSpy checked(&grid, &Grid::check_changed);
    QSignalSpy tick_all(&grid, &Grid::tick_all_requested);
    QSignalSpy untick_all(&grid, &Grid::untick_all_requested);

    grid.set_cursor(2, 1);
    QCOMPARE(grid.cursor_row(), 2);
    QCOMPARE(cursor.count(), 1);
    QCOMPARE(cursor.last().at(0).toInt(), 2);
    // Moving to the header changes the cursor but raises no signal: cursor.count() is still 1 at
    // the end of this test.
    grid.set_cursor(0, 1);   // the header row as cursor row
    QCOMPARE(grid.cursor_row(), 0);
    QCOMPARE(grid.cursor_column(), 1);

    // A user's tick (through the model, as the view does) reaches check_changed once;
    // set_check from code does not.
    user_tick(grid, 1, 0);
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.last().at(0).toInt(), 2);
    QCOMPARE(checked.last().at(2).toBool(), true);
    QVERIFY(grid.is_checked(2, 0));
    grid.set_check(1, 0, true);
    QCOMPARE(checked.count(), 1);

    // Emitting sectionClicked stands in for a mouse click on the header. Rows 1 and 2 are both
    // ticked by now, so the grid asks for unticking; a single unticked row turns the next click
    // into a request to tick.
    emit grid.table()->horizontalHeader()->sectionClicked(0);
    QCOMPARE(untick_all.count(), 1);   // every row ticked
    grid.set_check(1, 0, false);
    emit grid.table()->horizontalHeader()->sectionClicked(0);
    QCOMPARE(tick_all.count(), 1);
    emit grid.table()->horizontalHeader()->sectionClicked(1);   // not a check column
    QCOMPARE(tick_all.count() + untick_all.count(), 2);

    {
        // The guard lasts until the closing brace. The cursor move and the tick inside it must
        // leave both counts at 1, and refilling() has to be false again once it is destroyed.
        Grid::RefillGuard guard(grid);
        QVERIFY(grid.refilling());
        grid.set_cursor(1, 1);
        user_tick(grid, 0, 0);
    }
    QVERIFY(!grid.refilling());
    QCOMPARE(cursor.count(), 1);
    QCOMPARE(checked.count(), 1);
}

void TestGrid::grid_read_only_and_colours() {
    Grid grid;
    grid.set_rows(4);
    grid.set_columns(3);
    // The range is first row, first column, last row, last column, with both ends included: here
    // row 2, columns 1 and 2.
    grid.set_read_only(2, 1, 2, 2);
    QVERIFY(grid.is_read_only(2, 1));
    QVERIFY(!grid.is_read_only(1, 1));
    QVERIFY(!grid.is_read_only(3, 2));
    // The tick is set from code on a cell that is already read-only; the lock shows in the flags
    // the view gets.
    grid.set_check(2, 2, true);   // a read-only tick box cannot be changed by the user
    QVERIFY(!(view_flags(grid, 1, 2) & Qt::ItemIsUserCheckable));
    grid.set_read_only(0, 0, 3, 2, false);
    QVERIFY(view_flags(grid, 1, 2) & Qt::ItemIsUserCheckable);

    // 8429696 is 0x80A080, giving 128, 160, 128, which reads the same with red and blue swapped.
    // The next check settles the order: pure red is 255, so red is the low byte.
    QCOMPARE(Grid::from_bgr(8429696), QColor(128, 160, 128));
    QCOMPARE(Grid::to_bgr(QColor(255, 0, 0)), quint32(255));
    // Row 0 gets the last colour and the rows from 1 on get the one before it; the checks below
    // read both back.
    grid.set_colour_scheme(1, 0xFFFFFF, 0xC0C0C0);
    QCOMPARE(grid.back_colour(1, 0), QColor(Qt::white));
    QCOMPARE(grid.back_colour(0, 0), QColor(192, 192, 192));
    // Covers rows 1 to 2 and columns 0 to 1. In 0x008080 the two low bytes are red and green,
    // hence (128, 128, 0). Row 3 lies outside and keeps the white of the scheme.
    grid.set_back_colour(1, 0, 2, 1, 0x008080u);
    grid.set_text_colour(1, 0, 1, 2, 255u);
    QCOMPARE(grid.back_colour(2, 1), QColor(128, 128, 0));
    QCOMPARE(grid.back_colour(3, 1), QColor(Qt::white));
    QCOMPARE(grid.text_colour(1, 2), QColor(255, 0, 0));
    // A cell without a text colour of its own reports an invalid colour, not black.
    QVERIFY(!grid.text_colour(2, 2).isValid());

    // The view draws what the cells hold: texts, numbers without trailing zeros, ticks, colours.
    grid.set_number(3, 0, 2.50);
    grid.set_text(3, 1, QStringLiteral("甲"));
    const QAbstractItemModel* m = grid.table()->model();
    QCOMPARE(m->data(m->index(2, 0)).toString(), QStringLiteral("2.5"));
    QCOMPARE(m->data(m->index(2, 1)).toString(), QStringLiteral("甲"));
    QCOMPARE(m->data(m->index(1, 2), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(m->data(m->index(1, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(128, 128, 0));
    QCOMPARE(m->data(m->index(0, 2), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));

    // A number the user types over reads back as the text typed, not as the old number.
    QVERIFY(m->flags(m->index(2, 0)) & Qt::ItemIsEditable);
    // The model is fetched again because m points to const and setData is not a const call.
    grid.table()->model()->setData(m->index(2, 0), QStringLiteral("七"));
    QCOMPARE(grid.cell_value(3, 0), QVariant(QStringLiteral("七")));
    QCOMPARE(grid.cell_text(3, 0), QStringLiteral("七"));
}

void TestGrid::refill_keeps_view_of_same_shape_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // Expected number of modelReset signals from one refill: 0 if both counts stay at 4 and 3,
    // otherwise 1.
    QTest::addColumn<int>("resets");
    QTest::newRow("same shape") << 4 << 3 << 0;
    QTest::newRow("more rows") << 6 << 3 << 1;
    QTest::newRow("fewer columns") << 4 << 2 << 1;
}

// A refill of the same rows and columns keeps the view (its sections and scroll bars are not
// rebuilt, so only the cells are drawn again), yet leaves it as a reset would: every column
// shown at the default width, no current row, scrolled to the top, the new cells and colours.
void TestGrid::refill_keeps_view_of_same_shape() {
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, resets);
    Grid grid;
    grid.resize(300, 120);
    grid.show();
    grid.set_rows(4);
    grid.set_columns(3);
    for (int r = 1; r < 4; ++r) grid.set_text(r, 0, QStringLiteral("旧%1").arg(r));
    // Read before the widths are changed, so that the test depends on no particular default.
    const int default_width = grid.column_width(0);
    // A column wider than the grid, a hidden one, a cursor on the last row and a view scrolled
    // down are the leftovers the refill has to clear. Without them the checks at the end of the
    // first refill would prove little.
    grid.set_column_width(0, 400);
    grid.set_column_width(1, 0);
    grid.set_cursor(3, 0);
    grid.table()->verticalScrollBar()->setValue(grid.table()->verticalScrollBar()->maximum());
    QSignalSpy reset(grid.table()->model(), &QAbstractItemModel::modelReset);
    {
        // Inside the guard the shape goes from 4 x 3 to nothing and up again in three calls. The
        // view must see at most one reset, so the old and new shapes can be compared only once the
        // refill is over.
        Grid::RefillGuard guard(grid);
        grid.reset();
        grid.set_rows(rows);
        grid.set_columns(columns);
        for (int r = 1; r < rows; ++r) grid.set_text(r, 0, QStringLiteral("新%1").arg(r));
        grid.set_colour_scheme(1, 0xFFFFFF, 0xC0C0C0);
    }
    QCOMPARE(reset.count(), resets);
    const QAbstractItemModel* m = grid.table()->model();
    QCOMPARE(m->rowCount(), rows - 1);
    QCOMPARE(m->columnCount(), columns);
    // The header views keep section counts of their own, so a skipped or missed reset would show
    // up here even when the model is right.
    QCOMPARE(grid.table()->horizontalHeader()->count(), columns);
    QCOMPARE(grid.table()->verticalHeader()->count(), rows - 1);
    QCOMPARE(m->data(m->index(0, 0)).toString(), QStringLiteral("新1"));
    QCOMPARE(grid.cell_text(1, 1), QString());
    QCOMPARE(grid.column_width(0), default_width);
    QVERIFY(!grid.table()->isColumnHidden(1));
    QCOMPARE(grid.cursor_row(), 0);
    QCOMPARE(grid.table()->verticalScrollBar()->value(), 0);
    // Base is the palette colour behind the cells, so the area below the last row has to follow
    // the scheme too.
    QCOMPARE(grid.table()->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(grid.back_colour(0, 0), QColor(192, 192, 192));

    // The same refill again, widths written twice inside it: the view gets each width once,
    // only where it differs, and hears nothing of a header that looks the same.
    QSignalSpy resized(grid.table()->horizontalHeader(), &QHeaderView::sectionResized);
    QSignalSpy header(grid.table()->model(), &QAbstractItemModel::headerDataChanged);
    {
        Grid::RefillGuard guard(grid);
        grid.reset();
        grid.set_rows(rows);
        grid.set_columns(columns);
        grid.set_colour_scheme(1, 0xFFFFFF, 0xC0C0C0);
        grid.set_column_width(0, 90);
        // A width written during the refill reads back at once, although the view is not given it:
        // 90 is replaced by 120 before the guard ends.
        QCOMPARE(grid.column_width(0), 90);
        grid.set_column_width(0, 120);
        grid.set_column_width(1, 0);
    }
    // Passing on each write would also count the step to 90, and a real reset to the default
    // widths could add more signals.
    QCOMPARE(resized.count(), 2);   // column 0 to 120, column 1 hidden
    QCOMPARE(grid.column_width(0), 120);
    QVERIFY(grid.table()->isColumnHidden(1));
    QCOMPARE(header.count(), 0);
    // Unchanged since the first refill, also in the cases that reset once there: this time the
    // shape already matches.
    QCOMPARE(reset.count(), resets);
}

// QTEST_MAIN sets up the application object that widgets need before the first Grid is made. The
// moc file is included below it because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_MAIN(TestGrid)
#include "test_grid.moc"
