// links: md_core
#include "core/ExcelExport.h"
#include "core/ExportProgressWindow.h"
#include "core/GridFill.h"
#include "platform/db/Recordset.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using md::ui::Grid;

namespace {

// Uses the unzip program, which must be on the path. If it does not start, takes longer than 30
// seconds or does not find the member, the result is empty or cut short, and the sheet checks fail
// on missing cells.
QByteArray unzip_member(const QString& file, const QString& member) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// Worksheet 1 of an .xlsx as its cells: value text, cell type and whether it has borders
// and the text number format.
struct Cell { QString value; QString type; bool border = false; bool text_format = false; };

// The constructor reads strings, styles and cells in that order, because a cell refers to the
// first two by number. After that the object is only looked up by references such as C7.
class Sheet {
public:
    explicit Sheet(const QString& file) {
        // A shared string may be split into several t runs, which are joined into one text. Its
        // position in this list is the number that cells use, so an empty string must be added as
        // well.
        QStringList strings;
        QXmlStreamReader ss(unzip_member(file, QStringLiteral("xl/sharedStrings.xml")));
        QString cur;
        while (!ss.atEnd()) {
            ss.readNext();
            if (ss.isStartElement() && ss.name() == u"si")
                cur.clear();
            else if (ss.isStartElement() && ss.name() == u"t")
                cur += ss.readElementText();
            else if (ss.isEndElement() && ss.name() == u"si")
                strings << cur;
        }
        // Styles: which cell formats have borders and the text format.
        QList<int> border_ids, fmt_ids;
        // Two steps lead from a cell to its border: the style number picks an entry of border_ids,
        // and that entry picks one of border_thin. With style 2 and border_ids[2] = 1,
        // border_thin[1] decides.
        QList<bool> border_thin;
        QXmlStreamReader st(unzip_member(file, QStringLiteral("xl/styles.xml")));
        // The flags limit the reading to the right lists. xf elements also occur in cellStyleXfs,
        // but a cell's style number counts those in cellXfs alone; one extra entry would shift all
        // the formats.
        bool in_xfs = false, in_borders = false;
        while (!st.atEnd()) {
            st.readNext();
            if (st.isStartElement() && st.name() == u"cellXfs") in_xfs = true;
            if (st.isEndElement() && st.name() == u"cellXfs") in_xfs = false;
            if (st.isStartElement() && st.name() == u"borders") in_borders = true;
            if (st.isEndElement() && st.name() == u"borders") in_borders = false;
            if (in_borders && st.isStartElement() && st.name() == u"border") border_thin << false;
            // The left edge stands for the whole border; the other three sides are not looked at.
            if (in_borders && st.isStartElement() && st.name() == u"left" &&
                st.attributes().value(QLatin1String("style")) == u"thin")
                border_thin.last() = true;
            if (in_xfs && st.isStartElement() && st.name() == u"xf") {
                border_ids << st.attributes().value(QLatin1String("borderId")).toInt();
                fmt_ids << st.attributes().value(QLatin1String("numFmtId")).toInt();
            }
        }
        QXmlStreamReader x(unzip_member(file, QStringLiteral("xl/worksheets/sheet1.xml")));
        QString ref;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"c") {
                ref = x.attributes().value(QLatin1String("r")).toString();
                Cell c;
                c.type = x.attributes().value(QLatin1String("t")).toString();
                // A cell without an s attribute gives 0 here, the first format, which is also its
                // meaning in the file format.
                const int s = x.attributes().value(QLatin1String("s")).toInt();
                if (s < border_ids.size()) {
                    c.border = border_ids[s] < border_thin.size() && border_thin[border_ids[s]];
                    // 49 is the built-in number format for text.
                    c.text_format = fmt_ids[s] == 49;
                }
                // The cell is stored as soon as it starts, so one that has a format but no value
                // still counts as present. Its v element comes later and finds it again through
                // ref.
                cells_.insert(ref, c);
            } else if (x.isStartElement() && x.name() == u"v") {
                QString v = x.readElementText();
                // For type s the v element holds an index and not the text. An index beyond the
                // list gives an empty string.
                if (cells_[ref].type == u"s")
                    v = strings.value(v.toInt());
                cells_[ref].value = v;
            }
        }
    }
    bool has(const QString& ref) const { return cells_.contains(ref); }
    // A missing cell and an empty one both give an empty text here; has tells them apart.
    QString value(const QString& ref) const { return cells_.value(ref).value; }
    Cell cell(const QString& ref) const { return cells_.value(ref); }
    // Rows that hold at least one cell.
    QSet<int> rows() const {
        // Takes the column letters off each reference, so AD3 adds 3; the set keeps a row once
        // however many cells it has.
        QSet<int> r;
        for (auto it = cells_.begin(); it != cells_.end(); ++it) {
            QString digits = it.key();
            digits.remove(QRegularExpression(QStringLiteral("^[A-Z]+")));
            r.insert(digits.toInt());
        }
        return r;
    }
private:
    QHash<QString, Cell> cells_;
};

// A grid as the member list has it: 选择, 序号, 党员编号, 姓名, 是否 (logical) and 5 data rows.
void member_grid(Grid& grid) {
    grid.set_rows(6);
    grid.set_columns(5);
    const QStringList headers{"选择", "序号", "党员编号", "姓名", "是否"};
    for (int c = 0; c < headers.size(); ++c)
        grid.set_text(0, c, headers[c]);
    grid.set_column_kind(0, Grid::CheckBoxColumn);
    grid.set_column_kind(4, Grid::CheckBoxColumn);
    for (int r = 1; r <= 5; ++r) {
        // Rows 2 and 5 are ticked, while the logical column is true in rows 1, 3 and 5. Only row 5
        // has both, so an export that mixes up the two tick columns shows up in the checks.
        grid.set_check(r, 0, r == 2 || r == 5);
        grid.set_text(r, 1, QString::number(r));
        grid.set_text(r, 2, QStringLiteral("00%1").arg(r));
        grid.set_text(r, 3, QStringLiteral("人%1").arg(r));
        grid.set_check(r, 4, r % 2 == 1);
    }
}

}  // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so every run starts with an empty folder. The
    // checks that list the whole folder depend on this.
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }
    void whole_grid();
    void checked_rows();
    void wide_grid_columns_by_index();
    void recordset_export_data() { md::test::add_backend_rows(); }
    void recordset_export();
    void export_button_flow();
    void unwritable_folder_leaves_nothing();
    void replaces_existing_file();
    void progress_window();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestExport::whole_grid() {
    Grid grid;
    member_grid(grid);
    QProgressBar cells, rows;
    // The workbook is written without a window; the two bars are optional and must both stand at
    // 100 when the export is done.
    QVERIFY(md::write_grid_workbook(grid, path("g.xlsx"), &cells, &rows));
    QCOMPARE(rows.value(), 100);
    QCOMPARE(cells.value(), 100);
    Sheet s(path("g.xlsx"));
    // Header in sheet row 2, row 1 empty.
    QVERIFY(!s.rows().contains(1));
    QCOMPARE(s.value("C2"), QStringLiteral("党员编号"));
    QCOMPARE(s.value("B2"), QStringLiteral("序号"));
    // Tick columns carry their value; the header keeps its caption.
    QCOMPARE(s.value("A2"), QStringLiteral("选择"));
    // Type b is a boolean cell, so a tick is stored as a logical value and not as the text 1. Grid
    // row r lands in sheet row r + 2, which puts grid row 2 in A4.
    QCOMPARE(s.cell("A4").type, QStringLiteral("b"));
    QCOMPARE(s.value("A4"), QStringLiteral("1"));   // grid row 2 ticked
    QCOMPARE(s.value("A3"), QStringLiteral("0"));
    QCOMPARE(s.value("E3"), QStringLiteral("1"));   // logical column, grid row 1
    // Member numbers keep their leading zeros: text, in the text format, with borders.
    QCOMPARE(s.value("C7"), QStringLiteral("005"));
    QCOMPARE(s.cell("C7").type, QStringLiteral("s"));
    QVERIFY(s.cell("C7").text_format);
    QVERIFY(s.cell("C7").border);
    QVERIFY(s.cell("C2").border);
    QCOMPARE(s.rows(), (QSet<int>{2, 3, 4, 5, 6, 7}));
}

void TestExport::checked_rows() {
    Grid grid;
    member_grid(grid);
    QVERIFY(md::write_checked_rows_workbook(grid, path("c.xlsx")));
    Sheet s(path("c.xlsx"));
    // Here the header stands in sheet row 1, not in row 2 as in the export of the whole grid, and
    // grid row r goes to sheet row r + 1.
    QCOMPARE(s.value("A1"), QStringLiteral("选择"));
    QCOMPARE(s.value("D1"), QStringLiteral("姓名"));
    QVERIFY(!s.cell("A1").border);   // the header row has no borders
    QVERIFY(s.cell("A1").text_format);
    // Grid rows 2 and 5 in sheet rows 3 and 6; 2, 4 and 5 stay empty.
    QCOMPARE(s.rows(), (QSet<int>{1, 3, 6}));
    QCOMPARE(s.value("D3"), QStringLiteral("人2"));
    QCOMPARE(s.value("D6"), QStringLiteral("人5"));
    QCOMPARE(s.value("A3"), QStringLiteral("1"));
    QCOMPARE(s.value("E6"), QStringLiteral("1"));
    QCOMPARE(s.value("E3"), QStringLiteral("0"));
    QVERIFY(s.cell("D6").border);
}

void TestExport::wide_grid_columns_by_index() {
    // 30 columns end at AD; past CZ (104) nothing is lost.
    for (int columns : {30, 110}) {
        Grid grid;
        grid.set_rows(2);
        grid.set_columns(columns);
        for (int c = 0; c < columns; ++c) {
            grid.set_text(0, c, QStringLiteral("列%1").arg(c + 1));
            grid.set_text(1, c, QString::number(c + 1));
        }
        const QString file = path(QStringLiteral("w%1.xlsx").arg(columns));
        QVERIFY(md::write_grid_workbook(grid, file));
        Sheet s(file);
        if (columns == 30) {
            // Column 27 is the first with two letters, AA, and column 30 is AD. AE must be
            // missing, so nothing is written past the last column.
            QCOMPARE(s.value("AA2"), QStringLiteral("列27"));
            QCOMPARE(s.value("AD3"), QStringLiteral("30"));
            QVERIFY(!s.has("AE2"));
        } else {
            // CZ is 3 × 26 + 26 = 104 and DF is 4 × 26 + 6 = 110, so this grid runs past the
            // change from C to D in the first letter.
            QCOMPARE(s.value("CZ2"), QStringLiteral("列104"));
            QCOMPARE(s.value("DF3"), QStringLiteral("110"));
        }
    }
}

void TestExport::recordset_export() {
    QFETCH(QString, backend);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    md::Connection& c = db.conn();
    const bool pg = db.kind() == md::DbKind::Postgres;
    QVERIFY(c.execute(pg ? QStringLiteral("CREATE TABLE rs_fixture (姓名 text, 年龄 integer, 金额 double precision, "
                                          "日期 timestamp, 是否 boolean, 联系电话 bigint)")
                         : QStringLiteral("CREATE TABLE rs_fixture (姓名 TEXT, 年龄 INTEGER, 金额 REAL, 日期 DATETIME, "
                                          "是否 BOOLEAN, 联系电话 INTEGER)")));
    const QString ins = QStringLiteral("INSERT INTO rs_fixture VALUES (?, ?, ?, ?, ?, ?)");
    // 1899-12-30 is the zero point of spreadsheet date numbers and serves as the empty date, so
    // its cell must stay blank. The ages 30, 41 and 5 are stored out of order, and the query sorts
    // them.
    QVERIFY(c.execute(ins, {QStringLiteral("甲"), 30, 12.5, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), true,
                            qlonglong(13800138000LL)}));
    QVERIFY(c.execute(ins, {QStringLiteral("0012"), 41, 0.25, QDateTime(QDate(1900, 1, 1), QTime(0, 0)), false,
                            qlonglong(1)}));
    QVERIFY(c.execute(ins, {QStringLiteral("丙"), 5, 3.0, QVariant(), false, qlonglong(2)}));
    md::Recordset rs(&c);
    QVERIFY(rs.open(QStringLiteral("select 姓名,年龄,金额,日期,是否,联系电话 from rs_fixture order by 年龄")));
    rs.move_last();   // the export starts from the first record wherever the recordset stands
    QVERIFY(md::write_recordset_workbook(rs, path("r.xlsx")));
    // The export leaves the recordset after its last record but still open, so closing it or
    // moving back is up to the caller.
    QVERIFY(rs.eof());
    QVERIFY(rs.is_open());
    Sheet s(path("r.xlsx"));
    QCOMPARE(s.value("A1"), QStringLiteral("姓名"));
    QCOMPARE(s.value("F1"), QStringLiteral("联系电话"));
    QVERIFY(s.cell("A1").border);
    // The reverse of the checked-rows header, which has the text format and no borders.
    QVERIFY(!s.cell("A1").text_format);
    // Row 2 = age 5, row 3 = age 30, row 4 = age 41.
    QCOMPARE(s.value("A4"), QStringLiteral("0012"));
    QVERIFY(s.cell("A4").text_format);
    QCOMPARE(s.value("B3"), QStringLiteral("30"));
    QCOMPARE(s.cell("B3").type, QString());   // a number
    // Compared as a number, because the text form of a decimal in the file may differ.
    QCOMPARE(s.value("C4").toDouble(), 0.25);
    QCOMPARE(s.value("D3"), QString());   // 1899-12-30 stays empty
    QVERIFY(s.cell("D3").border);
    QCOMPARE(s.value("D2"), QString());   // NULL: the empty date
    // Counting days from 1899-12-30 would give 2. The spreadsheet calendar has a 29 February 1900
    // that never existed, so dates before March 1900 are one lower.
    QCOMPARE(s.value("D4"), QStringLiteral("1"));   // 1900-01-01 is serial day 1
    QCOMPARE(s.cell("E3").type, QStringLiteral("b"));
    QCOMPARE(s.value("E3"), QStringLiteral("1"));
    // Phone numbers are texts even from a numeric column.
    QCOMPARE(s.value("F3"), QStringLiteral("13800138000"));
    QCOMPARE(s.cell("F3").type, QStringLiteral("s"));

    // No records: the field names only.
    QVERIFY(rs.open(QStringLiteral("select 姓名,年龄 from rs_fixture where 年龄 > 100")));
    // The same recordset is opened again with a query that finds nothing; the field names must
    // then come from the query and not from a record.
    QVERIFY(md::write_recordset_workbook(rs, path("r0.xlsx")));
    Sheet e(path("r0.xlsx"));
    QCOMPARE(e.rows(), (QSet<int>{1}));
    QCOMPARE(e.value("B1"), QStringLiteral("年龄"));
}

void TestExport::export_button_flow() {
    md::ui::TestHarness h;
    Grid grid;
    member_grid(grid);
    const QString file = path("按钮.xlsx");
    // Cuts the five characters of .xlsx off the path, as if the user had typed the bare name.
    h.queue_file_names({file.left(file.size() - 5)});   // the extension is added
    QVERIFY(md::export_grid_to_excel(grid, QStringLiteral("党员信息表")));
    QVERIFY(QFile::exists(file));
    QCOMPARE(h.opened_files, QStringList{file});
    QCOMPARE(h.file_dialogs.size(), 1);
    QVERIFY(h.messages.isEmpty());
    // Hidden files are listed too, so a temporary file left beside the workbook would be noticed.
    QVERIFY(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).size() == 1);

    // Cancelled dialog: nothing written, nothing shown.
    h.clear();
    // An empty name stands for a dialog that was cancelled.
    h.queue_file_names({QString()});
    QVERIFY(!md::export_checked_rows_to_excel(grid, QStringLiteral("党员信息表")));
    QVERIFY(h.opened_files.isEmpty());
    QVERIFY(h.messages.isEmpty());

    // The name typed without its extension names an existing file: asked first, kept on Cancel.
    h.clear();
    const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // The dialog is given a name that does not exist; the clash arises only once the extension is
    // added. The question must therefore come from the export itself, and Cancel must leave the
    // file byte for byte as it was.
    h.queue_file_names({file.left(file.size() - 5)});
    h.queue_answers({md::ui::Answer::Cancel});
    QVERIFY(!md::export_grid_to_excel(grid, QStringLiteral("党员信息表")));
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.last_message().contains(QStringLiteral("已经存在")));
    { QFile f(file); QVERIFY(f.open(QIODevice::ReadOnly)); QCOMPARE(f.readAll(), before); }
    // Qt creates temporary files readable by their owner alone, so a workbook written by way of
    // one would lack this permission unless it were set.
    QVERIFY(QFileInfo(file).permissions() & QFile::ReadOther);

    // The slash is dropped from the proposed name, because it would otherwise split it into a
    // folder and a file.
    const QString def = md::default_export_path(QStringLiteral("党员/信息表"), QDate(2024, 5, 31));
    QVERIFY(def.endsWith(QStringLiteral("党员信息表_20240531.xlsx")));
}

void TestExport::unwritable_folder_leaves_nothing() {
    md::ui::TestHarness h;
    Grid grid;
    member_grid(grid);
    // A folder that cannot be made: its parent is a file.
    QFile blocker(path("not_a_folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString target = path("not_a_folder/out.xlsx");
    h.queue_file_names({target});
    QVERIFY(!md::export_grid_to_excel(grid, QStringLiteral("党员信息表")));
    QCOMPARE(h.last_message(), md::export_write_failed_text());
    QVERIFY(h.opened_files.isEmpty());
    QVERIFY(!QFile::exists(target));

    // A write that fails after the start (a cell outside the sheet): no file, no leftovers.
    md::excel::XlsxWriter w;
    QVERIFY(w.open(path("late.xlsx")));
    QVERIFY(w.write_text(0, 0, QStringLiteral("a")));
    // A worksheet ends at 1,048,576 rows, so row 2,000,000 is refused. The error sticks: close
    // fails as well, although the first cell was accepted, and late.xlsx must not appear.
    QVERIFY(!w.write_text(2000000, 0, QStringLiteral("b")));
    QVERIFY(!w.close());
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"not_a_folder"});
}

void TestExport::replaces_existing_file() {
    QFile old(path("old.xlsx"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    // These bytes are no zip archive, so the sheet below can be read only if the old contents are
    // replaced completely.
    old.write("old contents");
    old.close();
    Grid grid;
    member_grid(grid);
    QVERIFY(md::write_grid_workbook(grid, path("old.xlsx")));
    QCOMPARE(Sheet(path("old.xlsx")).value("C2"), QStringLiteral("党员编号"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.xlsx"});
}

void TestExport::progress_window() {
    md::ExportProgressWindow w;
    auto* b1 = w.findChild<QProgressBar*>(QStringLiteral("进度条1"));
    auto* b2 = w.findChild<QProgressBar*>(QStringLiteral("进度条2"));
    auto* label = w.findChild<QLabel*>(QStringLiteral("透明标签1"));
    QVERIFY(b1 && b2 && label);
    QCOMPARE(label->text(), QStringLiteral("正在努力导出数据，请稍候哈...."));
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    Grid grid;
    member_grid(grid);
    // The bars are handed over as pointers and filled during the write, and the window itself need
    // not be shown for that.
    QVERIFY(md::write_checked_rows_workbook(grid, path("p.xlsx"), b1, b2));
    QCOMPARE(b1->value(), 100);
    QCOMPARE(b2->value(), 100);
}

// The tests create widgets, so an application object is needed, which QTEST_MAIN provides. The moc
// output is included here because the class is declared in this source file.
QTEST_MAIN(TestExport)
#include "test_export.moc"
