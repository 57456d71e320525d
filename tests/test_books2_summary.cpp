// The summaries of the second record books on both backends over one fixture: attendance sums
// per type, visit rows, discipline and aid counts; their modes, identity filter, prints (read
// back from PDF) and exports.
#include "books2/AidSummaryWindow.h"
#include "books2/AttendanceSummaryWindow.h"
#include "books2/CondolenceVisitSummaryWindow.h"
#include "books2/DisciplineSummaryWindow.h"
#include "core/AppState.h"
#include "forms/RefillCombo.h"
#include "platform/excel/Workbook.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using namespace md;
using md::test::child;

namespace {

// With no time given this is midnight, the first second of the day, which a range starting on that
// day must include.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, min, s)); }
// A range that ends on this day must still include the value. Comparing with midnight of the end
// date would lose it.
QDateTime last_second(int y, int m, int d) { return at(y, m, d, 23, 59, 59); }

// Thirty characters, chosen by the print test as a reason that does not fit on one line of its
// cell.
const QString kLongReason = QStringLiteral("因病住院需要多次治疗并给予生活补助以及心理疏导和家庭走访慰问");

// Four members in 党员ID order: M1 on the register, M2 transferred out, M3 without rows, M4 a
// probationary member; and rows of a member no longer on 党员信息表 (GONE). Rows sit on the first
// second and the last second of the days around the ranges.
struct Fixture : test::SharedDatabase {
    // The inserts are joined with &&, so the first failure stops the rest and leaves ok false. The
    // expected rows in modes_data() are worked out from these values by hand; a change here has to
    // be carried through to them and to the print and export checks.
    explicit Fixture(const QString& backend) : SharedDatabase(backend) {
        const QVariant none;
        // The address of M1 serves the search by 家庭住址. The name of M4 has an underscore, which is
        // a wildcard in an SQL LIKE pattern, and M4 has neither a sex nor a birth date, so blank
        // cells are covered as well.
        ok = member("M1", "张三", "男", "在册", "正式党员", at(1985, 3, 1), "一厂", "北京路1号") &&
             member("M2", "李四", "女", "转出", "正式党员", at(1990, 1, 1), "一厂", "") &&
             member("M3", "王五", "男", "在册", "正式党员", at(1980, 1, 1), "一厂", "") &&
             member("M4", "赵_六", "", "在册", "预备党员", none, "二厂", "") &&
             attendance("KQ1", "M1", at(2026, 1, 10), "迟到", 1) && attendance("KQ2", "M1", last_second(2026, 1, 31), "迟到", 2) &&
             attendance("KQ3", "M1", at(2026, 2, 1), "病假", 3) && attendance("KQ4", "M2", at(2026, 1, 15), "缺旷", 1) &&
             attendance("KQ5", "M4", last_second(2025, 12, 31), "事假", 4) && attendance("KQ6", "M4", at(2026, 1, 1), "公假", 1) &&
             attendance("KQ7", "GONE", at(2026, 1, 10), "迟到", 9) &&
             visit("WW20260001", "M2", at(2026, 1, 5), "春节") && visit("WW20260002", "M1", last_second(2026, 1, 31), "生病") &&
             visit("WW20260003", "GONE", at(2026, 1, 10), "春节") && visit("WW20260004", "M1", last_second(2025, 12, 31), "春节") &&
             visit("WW20260005", "M4", at(2026, 1, 1), kLongReason) &&
             dated("违纪记录表", "违纪时间", "WJ1", "M1", last_second(2026, 1, 31)) && dated("违纪记录表", "违纪时间", "WJ2", "M1", at(2025, 6, 1)) &&
             dated("违纪记录表", "违纪时间", "WJ3", "M2", at(2026, 1, 5)) && dated("违纪记录表", "违纪时间", "WJ4", "M4", at(2026, 3, 1)) &&
             dated("违纪记录表", "违纪时间", "WJ5", "GONE", at(2026, 1, 5)) &&
             dated("帮扶记录表", "起始时间", "BF1", "M1", last_second(2026, 1, 31)) && dated("帮扶记录表", "起始时间", "BF2", "M1", at(2025, 6, 1)) &&
             dated("帮扶记录表", "起始时间", "BF3", "M2", at(2026, 1, 5)) && dated("帮扶记录表", "起始时间", "BF4", "M4", at(2026, 3, 1));
        // Every member gets an organisation, so the case that uses 所属党组织 as a date item is not
        // empty merely because the field is.
        ok = ok && db.conn().execute(QStringLiteral("update 党员信息表 set 所属党组织 = '一支部'"));
    }
    bool member(const char* no, const char* name, const char* sex, const char* status, const char* identity, const QVariant& birth,
                const char* unit, const char* address) {
        return db.conn().execute(QStringLiteral("insert into 党员信息表 (党员编号,姓名,性别,在册状态,当前身份,出生日期,工作单位,现居住地) "
                                                "values (?,?,?,?,?,?,?,?)"),
                                 {QString::fromUtf8(no), QString::fromUtf8(name), QString::fromUtf8(sex), QString::fromUtf8(status),
                                  QString::fromUtf8(identity), birth, QString::fromUtf8(unit), QString::fromUtf8(address)});
    }
    // The last value is the 次数 of the row. The summary adds these up instead of counting rows: the
    // two 迟到 rows of M1 hold 1 and 2 and give 3.
    bool attendance(const char* no, const char* m, const QDateTime& when, const char* type, int n) {
        return db.conn().execute(QStringLiteral("insert into 考勤记录表 (记录编号,党员编号,考勤时间,考勤类型,次数) values (?,?,?,?,?)"),
                                 {QString::fromUtf8(no), QString::fromUtf8(m), when, QString::fromUtf8(type), n});
    }
    bool visit(const char* no, const char* m, const QDateTime& when, const QString& reason) {
        return db.conn().execute(QStringLiteral("insert into 党员慰问记录表 (记录编号,党员编号,慰问日期,慰问原因,执行慰问人,慰问礼品) "
                                                "values (?,?,?,?,'王书记','水果')"),
                                 {QString::fromUtf8(no), QString::fromUtf8(m), when, reason});
    }
    // Serves both the discipline and the aid table, which differ here only in the table name and
    // the date column. Names cannot be bound as parameters, so they are put into the text, while
    // the values stay bound.
    bool dated(const char* table, const char* column, const char* no, const char* m, const QDateTime& when) {
        return db.conn().execute(QStringLiteral("insert into %1 (记录编号,党员编号,%2) values (?,?,?)").arg(QString::fromUtf8(table), QString::fromUtf8(column)),
                                 {QString::fromUtf8(no), QString::fromUtf8(m), when});
    }
    bool ok = true;
    test::TestHome home;
};

void click(QWidget* w, const char* name) {
    auto* b = child<QPushButton>(w, name);
    QVERIFY2(b, name);
    b->click();
}

// Chooses an item the way a user would: the index is set, then the signals that Qt sends only for
// a user's choice are emitted. For the identity combo this alone starts the filter, with no button
// to follow.
void pick(QWidget* w, const char* combo, const QString& text) {
    auto* c = child<forms::RefillCombo>(w, combo);
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
    emit c->activated(i);
    emit c->textActivated(c->itemText(i));
}

void set_box(QWidget* w, const char* name, const QString& text) { child<QLineEdit>(w, name)->setText(text); }

QStringList header(ui::Grid& g) {
    QStringList out;
    for (int c = 0; c < g.columns(); ++c) out << g.header_text(c);
    return out;
}

// The cells of a data row at `columns`, joined by "|".
QString cells(ui::Grid& g, int r, const QList<int>& columns) {
    QStringList out;
    for (int c : columns) out << g.cell_text(r, c);
    return out.join(QLatin1Char('|'));
}

QString count_label(QWidget* w) { return child<QLabel>(w, "透明标签1")->text(); }

// Runs pdftotext, which must be installed, and reads the page text from its standard output. The
// NFKC step turns compatibility forms of characters, which a PDF's fonts can yield, into the
// ordinary ones, so that searches for Chinese words match. If the program cannot be started the
// text is empty and the checks for expected words fail.
QString pdf_text(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// Prints into a file and returns its text. The old file is removed first, so a print that writes
// nothing cannot pass on an earlier result, and the preview count must rise by exactly one.
// Otherwise the returned marker carries the messages that were shown.
QString print_text(QWidget* w, ui::TestHarness& h, const QString& pdf) {
    QFile::remove(pdf);
    // The path is captured by value because the callback stays in the harness after this function
    // has returned.
    h.on_print_preview = [pdf](QPrinter* p) { p->setOutputFileName(pdf); };
    const int before = h.previews;
    click(w, "按钮_打印当前表单");
    if (h.previews != before + 1) return QStringLiteral("<no preview: %1>").arg(h.message_texts().join('|'));
    return pdf_text(pdf);
}

// What the shared test body needs to know about a window: how to create it, its full header row,
// and which columns to compare. The caller owns the window that make returns.
struct Shape {
    std::function<SummaryWindow*()> make;
    QStringList header;
    QList<int> key;   // the columns a case compares
};

// The key columns decide how the expected strings read. For attendance they are the number and the
// six sums, so "M1|||3||3|" means 迟到 3 and 病假 3, with the other four types blank.
QHash<QString, Shape> shapes() {
    return {{QStringLiteral("attendance"),
             {[] { return new AttendanceSummaryWindow; },
              {"序号", "编号", "姓名", "性别", "工作单位", "当前身份", "缺旷次数", "早退次数", "迟到次数", "事假次数", "病假次数", "公假次数"},
              {1, 6, 7, 8, 9, 10, 11}}},
            {QStringLiteral("visits"),
             {[] { return new CondolenceVisitSummaryWindow; },
              {"序号", "编号", "姓名", "性别", "工作单位", "当前身份", "慰问日期", "慰问原因", "执行慰问人", "慰问礼品", "备注"},
              {1, 2, 6}}},
            {QStringLiteral("discipline"),
             {[] { return new DisciplineSummaryWindow; },
              {"序号", "编号", "姓名", "性别", "出生日期", "年龄", "民族", "工作单位", "当前身份", "违纪次数"},
              {1, 9}}},
            {QStringLiteral("aid"),
             {[] { return new AidSummaryWindow; },
              {"序号", "编号", "姓名", "性别", "出生日期", "年龄", "民族", "工作单位", "当前身份", "帮扶次数"},
              {1, 9}}}};
}

}  // namespace

class Books2SummaryTest : public QObject {
    Q_OBJECT
private slots:
    void modes_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");   // "" / keyword / range / both / identity
        QTest::addColumn<QString>("item");  // the query field, the date item (none: the first text) or the identity
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("rows");
        for (const QString& b : test::backends()) {
            auto row = [&](const char* window, const char* tag) -> QTestData& {
                return QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(window) + QLatin1Char(':') + QLatin1String(tag)))
                       << b << QString::fromUtf8(window);
            };
            // Sums per type in the summary's order; no rows of a type: empty; 转出, no rows and
            // a member gone are never listed.
            row("attendance", "all") << "" << "" << "" << "" << "" << QStringList{"M1|||3||3|", "M4||||4||1"};
            row("attendance", "identity") << "identity" << "预备党员" << "" << "" << "" << QStringList{"M4||||4||1"};
            // The underscore must be matched as a plain character. As a wildcard it would match
            // any name of at least one character and bring in M1 too.
            row("attendance", "keyword underscore") << "keyword" << "姓名" << "_" << "" << "" << QStringList{"M4||||4||1"};
            row("attendance", "家庭住址 reads 现居住地") << "keyword" << "家庭住址" << "北京" << "" << "" << QStringList{"M1|||3||3|"};
            // The range narrows the sums and the members: the first and the last second count.
            row("attendance", "range, whole end day") << "range" << "" << "" << "2026-1-1" << "2026-1-31"
                                                      << QStringList{"M1|||3|||", "M4||||||1"};
            // Only the row at midnight on 1 February falls into this range, so M1 shows 病假 3
            // without the January 迟到, and M4 disappears altogether.
            row("attendance", "range without a member's rows") << "range" << "" << "" << "2026-2-1" << "2026-2-28"
                                                               << QStringList{"M1|||||3|"};
            // M4 has 事假 in the last second of 2025 and 公假 at midnight on 1 January. Only the
            // second is inside the range, so the 事假 cell is blank here.
            row("attendance", "range and keyword") << "both" << "姓名" << "赵" << "2026-1-1" << "2026-1-31" << QStringList{"M4||||||1"};
            // One row per visit, 转出 included, a member gone left out, by number.
            row("visits", "all") << "" << "" << "" << "" << ""
                                 << QStringList{"M2|李四|2026-01-05", "M1|张三|2026-01-31", "M1|张三|2025-12-31", "M4|赵_六|2026-01-01"};
            // Rows come by record number, not by date: WW20260002 of January stands before
            // WW20260004 of the December before.
            row("visits", "keyword") << "keyword" << "姓名" << "张" << "" << "" << QStringList{"M1|张三|2026-01-31", "M1|张三|2025-12-31"};
            // The two dates are written in different styles, and both have to be understood.
            row("visits", "range") << "range" << "" << "" << "2026年1月1日" << "2026-1-31"
                                   << QStringList{"M2|李四|2026-01-05", "M1|张三|2026-01-31", "M4|赵_六|2026-01-01"};
            row("visits", "identity") << "identity" << "预备党员" << "" << "" << "" << QStringList{"M4|赵_六|2026-01-01"};
            // The one visit of 李四 was on 5 January and the range starts on the 6th, so the keyword
            // matches but the date does not.
            row("visits", "range and keyword") << "both" << "姓名" << "李" << "2026-1-6" << "2026-1-31" << QStringList{};
            for (const char* book : {"discipline", "aid"}) {
                // Counts over all rows, on the register only; 合计 not counted.
                row(book, "all") << "" << "" << "" << "" << "" << QStringList{"M1|2", "M4|1"};
                // The date range only decides who is listed. M1 has one January row and one from
                // 2025, and the count still shows 2.
                row(book, "发生日期 selects, counts stay whole") << "range" << "发生日期" << "" << "2026-1-1" << "2026-1-31"
                                                                  << QStringList{"M1|2"};
                // With no date item picked the range applies to the birth date. M1, born in 1985,
                // is listed; M3 was born within the range too but has no rows to count, and M4 has
                // no birth date.
                row(book, "出生日期 until a pick") << "range" << "" << "" << "1980-1-1" << "1989-12-31" << QStringList{"M1|2"};
                row(book, "所属党组织 is no date") << "range" << "所属党组织" << "" << "1900-1-1" << "2100-1-1" << QStringList{};
                // The fixture fills in no 入党时间, so even this wide range finds nobody.
                row(book, "成为预备党员时间 reads 入党时间") << "range" << "成为预备党员时间" << "" << "1900-1-1" << "2100-1-1"
                                                            << QStringList{};
                row(book, "identity") << "identity" << "预备党员" << "" << "" << "" << QStringList{"M4|1"};
                // A single quote must be searched for as text: no rows are found, and no error
                // message may appear.
                row(book, "keyword quote") << "keyword" << "姓名" << "'" << "" << "" << QStringList{};
            }
        }
    }
    void modes() {
        QFETCH(QString, backend);
        QFETCH(QString, window);
        QFETCH(QString, how);
        QFETCH(QString, item);
        QFETCH(QString, keyword);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, rows);
        Fixture d(backend);
        MD_REQUIRE_DB(d.db);
        QVERIFY(d.ok);
        ui::TestHarness h;
        const Shape s = shapes().value(window);
        std::unique_ptr<SummaryWindow> w(s.make());
        if (how == "keyword" || how == "both") {
            pick(w.get(), "组合框_查询字段", item);
            set_box(w.get(), "编辑框_关键词", keyword);
        }
        if (how == "range" || how == "both") {
            // For "both" the item names the query field and has already been used above, so the
            // date item stays at its first text.
            if (how == "range" && !item.isEmpty()) pick(w.get(), "组合框_日期类别", item);
            set_box(w.get(), "编辑框_起始日期", start);
            set_box(w.get(), "编辑框_终止日期", end);
        }
        if (how == "keyword") click(w.get(), "按钮_关键词查询");
        if (how == "range") click(w.get(), "按钮_时段查询");
        if (how == "both") click(w.get(), "按钮_时段和关键词组合查询");
        if (how == "identity") pick(w.get(), "组合框_显示条件", item);
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        // The header is compared only where rows are expected.
        if (!rows.isEmpty()) QCOMPARE(header(w->grid()), s.header);
        // The count summaries keep a last row for 合计; it says so only under data rows.
        const bool totals = window == "discipline" || window == "aid";
        QStringList shown;
        // Row 0 is the header. For the count summaries the last row is left out as well, since it
        // is kept for the total and is no data row.
        for (int r = 1; r < w->grid().rows() - (totals ? 1 : 0); ++r) shown << cells(w->grid(), r, s.key);
        QCOMPARE(shown, rows);
        QCOMPARE(count_label(w.get()), QStringLiteral("当前显示记录数：%1").arg(rows.size()));
        // With no data the last row stays blank instead of saying 合计.
        if (totals && w->grid().rows() > 1) {
            const int last = w->grid().rows() - 1;
            QCOMPARE(w->grid().cell_text(last, 0), rows.isEmpty() ? QString() : QStringLiteral("合计"));
        }
        // The expected total is added up from the expected rows: "M1|2" and "M4|1" give 3, which
        // must stand in the count column of the last row.
        if (totals && !rows.isEmpty()) {
            const int last = w->grid().rows() - 1;
            int sum = 0;
            for (const QString& r : rows) sum += r.section('|', 1).toInt();
            QCOMPARE(w->grid().cell_text(last, 9), QString::number(sum));
        }
    }

    void window_details_data() { test::add_backend_rows(); }
    // 年龄 in whole years (empty without a birth date), the date item's first text, the visit
    // columns beside the date, the refusal of an empty range.
    void window_details() {
        Fixture d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        DisciplineSummaryWindow w;
        QCOMPARE(child<forms::RefillCombo>(&w, "组合框_日期类别")->shown_text(), QStringLiteral("出生日期"));
        const QDate today = QDate::currentDate();
        // The birthday of M1 is 1 March 1985, so one year is taken off before that day. On 28
        // February 2026 the age is 40, and on 1 March it is 41.
        const int age = today.year() - 1985 - (today < QDate(today.year(), 3, 1) ? 1 : 0);
        QCOMPARE(w.grid().cell_text(1, 5), QString::number(age));
        QCOMPARE(w.grid().cell_text(2, 5), QString());
        click(&w, "按钮_时段查询");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("请选择起始日期和终止日期！")});
        h.clear();
        // One valid date is not enough: an end date that cannot be read brings the same refusal as
        // two empty boxes. The mode must stay at All, so a refused query does not count as a
        // range.
        set_box(&w, "编辑框_起始日期", QStringLiteral("2026-1-1"));
        set_box(&w, "编辑框_终止日期", QStringLiteral("不是日期"));
        click(&w, "按钮_时段查询");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("请选择起始日期和终止日期！")});
        QCOMPARE(w.summary_mode(), SummaryMode::All);

        CondolenceVisitSummaryWindow v;
        // The fourth row is the visit of M4, because the one for GONE is left out. The empty place
        // after the name is the missing sex, and the bar at the end stands before an empty 备注.
        QCOMPARE(cells(v.grid(), 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                 QStringLiteral("M4|赵_六||二厂|预备党员|2026-01-01|%1|王书记|水果|").arg(kLongReason));
        AttendanceSummaryWindow a;
        QCOMPARE(child<forms::RefillCombo>(&a, "组合框_日期类别")->shown_text(), QStringLiteral("考勤时间"));
        // The three rows are the header, M1 and M4.
        QCOMPARE(a.grid().rows(), 3);   // no 合计 row
    }

    void prints_and_exports_data() { test::add_backend_rows(); }
    // Each print shows the database in use: the attendance sums on kqhzb, the visits with a
    // wrapped reason, the count print titled 违纪次数 without 受罚次数. Exports keep 序号 and 合计.
    void prints_and_exports() {
        Fixture d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        QVERIFY(d.ok);
        ui::TestHarness h;
        QTemporaryDir tmp;
        {
            AttendanceSummaryWindow w;
            const QString text = print_text(&w, h, tmp.filePath(QStringLiteral("kq.pdf")));
            QVERIFY2(text.contains(QStringLiteral("考勤汇总明细表")) && text.contains(QStringLiteral("缺旷次数")), qPrintable(text));
            // 李四 is transferred out, so the print has to leave her out just as the grid does,
            // although she has an attendance row.
            QVERIFY2(text.contains(QStringLiteral("张三")) && text.contains(QStringLiteral("赵_六")) && !text.contains(QStringLiteral("李四")),
                     qPrintable(text));
            const QString xlsx = tmp.filePath(QStringLiteral("kq.xlsx"));
            // The file name is queued before the click, ready for the moment the export asks where
            // to save.
            h.queue_file_names({xlsx});
            click(&w, "按钮_导出到EXCEL");
            excel::Workbook book;
            QVERIFY2(book.open(xlsx), qPrintable(h.message_texts().join('|')));
            const excel::Sheet sheet = book.sheet(0);
            // The headers stand in row 2 of the sheet and the data start in row 3. Sheet columns
            // count from 1 and grid columns from 0, so 迟到次数 is column 9 here and 8 in the grid.
            QCOMPARE(sheet.text(2, 1), QStringLiteral("序号"));
            QCOMPARE(sheet.text(2, 9), QStringLiteral("迟到次数"));
            QCOMPARE(sheet.text(3, 2), QStringLiteral("M1"));
            QCOMPARE(sheet.text(3, 9), QStringLiteral("3"));
        }
        {
            CondolenceVisitSummaryWindow w;
            const QString text = print_text(&w, h, tmp.filePath(QStringLiteral("ww.pdf")));
            // Setting this variable keeps a copy of the print for looking at by eye. QFile::copy()
            // does not overwrite, so an earlier copy stays until it is removed.
            if (qEnvironmentVariableIsSet("MD_KEEP_PRINTS")) QFile::copy(tmp.filePath(QStringLiteral("ww.pdf")), QStringLiteral("/tmp/ww.pdf"));
            QVERIFY2(text.contains(QStringLiteral("慰问汇总明细表")) && text.contains(QStringLiteral("2026-01-05")), qPrintable(text));
            // The long reason is there, over more than one line of its cell.
            QVERIFY2(text.contains(kLongReason.left(6)) && text.contains(kLongReason.right(3)), qPrintable(text));
            // The beginning and the end of the reason were both found, but the unbroken text must
            // not be. That shows it was wrapped and not cut off.
            QVERIFY2(!text.contains(kLongReason), qPrintable(text));
        }
        {
            DisciplineSummaryWindow w;
            const QString text = print_text(&w, h, tmp.filePath(QStringLiteral("wj.pdf")));
            QVERIFY2(text.contains(QStringLiteral("违纪汇总明细表")) && text.contains(QStringLiteral("违纪次数")), qPrintable(text));
            // The total row belongs to the grid and the export; the print leaves it out.
            QVERIFY2(!text.contains(QStringLiteral("受罚次数")) && !text.contains(QStringLiteral("合计")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("张三")) && !text.contains(QStringLiteral("李四")), qPrintable(text));
            const QString xlsx = tmp.filePath(QStringLiteral("wj.xlsx"));
            h.queue_file_names({xlsx});
            click(&w, "按钮_导出到EXCEL");
            excel::Workbook book;
            QVERIFY2(book.open(xlsx), qPrintable(h.message_texts().join('|')));
            const excel::Sheet sheet = book.sheet(0);
            // The headers are in row 2, M1 and M4 in rows 3 and 4, so the total stands in row 5.
            // Its value is 2 + 1 = 3.
            QCOMPARE(sheet.text(5, 1), QStringLiteral("合计"));
            QCOMPARE(sheet.text(5, 10), QStringLiteral("3"));
        }
        {
            AidSummaryWindow w;
            const QString text = print_text(&w, h, tmp.filePath(QStringLiteral("bf.pdf")));
            QVERIFY2(text.contains(QStringLiteral("帮扶汇总明细表")) && text.contains(QStringLiteral("帮扶次数")), qPrintable(text));
        }
        // One preview for each of the four windows. The exports in between must not have opened
        // any.
        QCOMPARE(h.previews, 4);
    }
};

QTEST_MAIN(Books2SummaryTest)
#include "test_books2_summary.moc"
