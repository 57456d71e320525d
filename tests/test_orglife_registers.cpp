// The thematic education register and the document register on both backends, through their
// named controls: numbering by value, keyword searches taken literally, failed saves and deletes
// reported, the place and issuer pick lists, and the document copies kept inside data/wjfj/.
#include "orglife/DocumentEditWindow.h"
#include "orglife/DocumentListWindow.h"
#include "orglife/OrgLifeData.h"
#include "orglife/ThematicEducationEditWindow.h"
#include "orglife/ThematicEducationListWindow.h"
#include "forms/RefillCombo.h"
#include "platform/ini/RunDir.h"
#include "platform/ui/Grid.h"
#include "tests/test_orglife_fixture.h"

#include <QScopeGuard>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>
#include <unistd.h>

using namespace md;
using namespace md::orglife;
using namespace orglife_test;
using md::ui::Answer;

namespace {

// The edit windows propose numbers for today's year, so expected numbers are built from the clock
// too. numbering() passes a fixed date instead.
QString year() { return QDate::currentDate().toString(QStringLiteral("yyyy")); }

// A null situation is stored as SQL NULL, not as empty text. The empty-keyword search depends on
// that difference.
bool thematic(Fixture& f, const char* number, const char* place, const char* content, const char* situation) {
    return f.c().execute(QStringLiteral("insert into 专题教育记录表 (记录编号, 活动地点, 教育内容, 开展情况) values (?, ?, ?, ?)"),
                         {QString::fromUtf8(number), QString::fromUtf8(place), QString::fromUtf8(content),
                          situation ? QVariant(QString::fromUtf8(situation)) : QVariant()});
}

// Leaving out stored gives a registration without a path, which open_file() expects to be reported
// as never uploaded. The 文件字号 is the same for each row.
bool document(Fixture& f, const char* number, const char* kind, const char* title, const QString& stored = QString()) {
    return f.c().execute(QStringLiteral("insert into 文件信息表 (登记编号, 文件字号, 文件名称, 保存路径, 登记类别) values (?, ?, ?, ?, ?)"),
                         {QString::fromUtf8(number), QStringLiteral("字号"), QString::fromUtf8(title), stored,
                          QString::fromUtf8(kind)});
}

// Row 0 is the header and rows() counts it, so the data starts at row 1 and a grid with two
// records has three rows.
QStringList column(ui::Grid* g, int c) {
    QStringList out;
    for (int r = 1; r < g->rows(); ++r) out << g->cell_text(r, c);
    return out;
}

QByteArray read_all(const QString& path) {
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

// QtTest runs the private slots in the order declared and pairs each test with the slot of the
// same name ending in _data, running the test once per row. A test with no such partner runs once.
class OrgLifeRegistersTest : public QObject {
    Q_OBJECT
private slots:
    void numbering_data();
    void numbering();
    void thematic_keywords_data();
    void thematic_keywords();
    void thematic_editing_data() { test::add_backend_rows(); }
    void thematic_editing();
    void document_keywords_data() { test::add_backend_rows(); }
    void document_keywords();
    void stored_names_data();
    void stored_names();
    void stored_paths_checked();
    void document_copies_data() { test::add_backend_rows(); }
    void document_copies();
    void document_numbers_data() { test::add_backend_rows(); }
    void document_numbers();
    void open_file_data() { test::add_backend_rows(); }
    void open_file();
    void laid_out_columns_data();
    void laid_out_columns();
};

// Builds each combination of backend, number prefix and case, so both registers are held to the
// same five numbering rules.
void OrgLifeRegistersTest::numbering_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("expected");
    struct Case { const char* name; QStringList stored; const char* expected; };
    // Numbers are given without their prefix. As text 20169999 sorts after 201610000, because 9
    // beats 1 at the fifth character; a text maximum would propose 10000 a second time. By value
    // 10000 is the highest and 10001 follows. The serial is padded to four digits but may grow to
    // five, and last year's 0042 does not count for 2016.
    const QList<Case> cases = {
        {"empty year", {}, "20160001"},
        {"after last year", {"20150042"}, "20160001"},
        {"after 0009", {"20160009", "20160002"}, "20160010"},
        {"past 9999 by value", {"20169999", "20169998"}, "201610000"},
        {"after 10000", {"201610000", "20169999"}, "201610001"},
    };
    for (const QString& b : test::backends())
        for (const char* kind : {"ZT", "WJ"})
            for (const Case& c : cases) {
                // The prefix goes on both the stored and the expected numbers: for WJ, a stored
                // WJ20160009 leads to WJ20160010.
                QStringList stored;
                for (const QString& s : c.stored) stored << QString::fromUtf8(kind) + s;
                QTest::newRow(qPrintable(QStringLiteral("%1: %2 %3").arg(b, QString::fromUtf8(kind), QString::fromUtf8(c.name))))
                    << b << QString::fromUtf8(kind) << stored << QString::fromUtf8(kind) + QString::fromUtf8(c.expected);
            }
}

// Asks the numbering scheme directly, with no window involved, after storing the given numbers in
// the table that belongs to the prefix.
void OrgLifeRegistersTest::numbering() {
    QFETCH(QString, backend);
    QFETCH(QString, kind);
    QFETCH(QStringList, stored);
    QFETCH(QString, expected);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    const bool zt = kind == QLatin1String("ZT");
    const QString table = zt ? QStringLiteral("专题教育记录表") : QStringLiteral("文件信息表");
    const QString col = zt ? QStringLiteral("记录编号") : QStringLiteral("登记编号");
    const RecordNumberScheme s = zt ? thematic_numbering() : document_numbering();
    // Only the number column is filled. Table and column names are put into the text because they
    // cannot be bound, while the number itself is bound.
    for (const QString& n : stored) QVERIFY(f.c().execute(QStringLiteral("insert into %1 (%2) values (?)").arg(table, col), {n}));
    // The fixed June 2016 date makes the expected numbers independent of the day the test runs.
    QCOMPARE(s.next_stored_code(f.c(), table, col, QDate(2016, 6, 1)), expected);
}

void OrgLifeRegistersTest::thematic_keywords_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("expected");
    for (const QString& b : test::backends()) {
        auto row = [&](const char* name, const char* field, const char* keyword, QStringList expected) {
            QTest::newRow(qPrintable(b + QStringLiteral(": ") + QString::fromUtf8(name)))
                << b << QString::fromUtf8(field) << QString::fromUtf8(keyword) << expected;
        };
        // Read as a wildcard, 50% would also find the row holding "50x 完成". Taken literally it
        // finds only "完成 50%".
        row("percent", "开展情况", "50%", {"ZT20160001"});
        row("underscore", "开展情况", "a_b", {"ZT20160003"});
        // The apostrophe would end a string literal if the keyword were pasted into the SQL as it
        // is. The next row finds the same record in lower case, so letter case must not matter on
        // either backend.
        row("quote", "教育内容", "O'Brien", {"ZT20160002"});
        row("case", "教育内容", "o'brien", {"ZT20160002"});
        // ZT20160002 was stored with a NULL 开展情况 and drops out, while the three rows with text
        // stay.
        row("empty keyword: rows holding a value", "开展情况", "", {"ZT20160001", "ZT20160003", "ZT20160010"});
        row("place", "活动地点", "礼堂", {"ZT20160002", "ZT20160003"});
    }
}

void OrgLifeRegistersTest::thematic_keywords() {
    QFETCH(QString, backend);
    QFETCH(QString, field);
    QFETCH(QString, keyword);
    QFETCH(QStringList, expected);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    // The highest number goes in first, so a list shown in insertion order would fail the
    // comparison below.
    QVERIFY(thematic(f, "ZT20160010", "会议室", "第十", "50x 完成"));
    QVERIFY(thematic(f, "ZT20160001", "会议室", "第一", "完成 50%"));
    QVERIFY(thematic(f, "ZT20160002", "礼堂", "O'Brien 讲座", nullptr));
    QVERIFY(thematic(f, "ZT20160003", "礼堂", "第三", "a_b 完成"));
    // The window is neither shown nor told to load: its rows are there once it is constructed, so
    // the data must be stored before this line.
    ThematicEducationListWindow w;
    // By number whatever the order stored.
    QCOMPARE(column(w.grid(), 1), (QStringList{"ZT20160001", "ZT20160002", "ZT20160003", "ZT20160010"}));
    QCOMPARE(w.grid()->header_text(1), QStringLiteral("记录编号"));
    QCOMPARE(w.grid()->columns(), 8);
    choose(&w, "组合框_查询字段", field);
    set_text(&w, "编辑框_关键词", keyword);
    click(&w, "按钮_关键词查询");
    QCOMPARE(column(w.grid(), 1), expected);
    // A search that finds its rows must not raise any message box, an error box included.
    QCOMPARE(f.harness.message_texts(), QStringList());
}

// Follows one record through adding, refused saves, a good save, a change and a save after its row
// is gone, then tests deleting and exporting from the list. The list stays in keyword mode during
// the editor's part.
void OrgLifeRegistersTest::thematic_editing() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    QVERIFY(thematic(f, "ZT20150042", "礼堂", "去年", "完成"));
    QVERIFY(thematic(f, "ZT20150043", "礼堂", "去年二", "完成"));
    QVERIFY(thematic(f, "ZT20150044", "会议室", "去年三", "未完"));
    ThematicEducationListWindow w;
    w.show();
    // The keyword mode holds for the reloads after saves.
    choose(&w, "组合框_查询字段", QStringLiteral("开展情况"));
    set_text(&w, "编辑框_关键词", QStringLiteral("完成"));
    click(&w, "按钮_关键词查询");
    // Two of the three rows hold 完成, and the header makes three.
    QCOMPARE(w.grid()->rows(), 3);
    bool ran = false;
    // The callback has to be registered before the button is clicked, since the click does not
    // return while the modal editor is open. The checks inside therefore run during that click.
    test::when_shown<ThematicEducationEditWindow>([&](ThematicEducationEditWindow* e) {
        // A failing check returns from the lambda at once. Without this guard the editor would
        // stay open and the click that opened it would never return.
        const auto closer = qScopeGuard([e] { e->close(); });
        ran = true;
        // The stored rows belong to 2015, so this year's numbers start at 0001.
        const QString first = QStringLiteral("ZT") + year() + QStringLiteral("0001");
        QCOMPARE(text_of(e, "编辑框_记录编号"), first);
        // The place combo offers each stored place once.
        auto* places = child<forms::RefillCombo>(e, "组合框_活动地点");
        // refill() is called directly because no popup is opened here. 礼堂 is stored twice and must
        // appear once.
        places->refill();
        QStringList items;
        for (int i = 0; i < places->count(); ++i) items << places->itemText(i);
        QCOMPARE(items, (QStringList{"会议室", "礼堂"}));
        places->setCurrentIndex(1);
        // Setting the index in code does not emit textActivated, which Qt keeps for a user's
        // choice. Emitting it by hand lets the editor copy the place into its text box.
        emit places->textActivated(places->itemText(1));
        QCOMPARE(text_of(e, "编辑框_活动地点"), QStringLiteral("礼堂"));
        // The place is filled in but 教育内容 is still empty, so this save must stop at the required
        // field.
        click(e, "按钮_保存");
        QCOMPARE(f.harness.last_message(), QStringLiteral("教育内容必须填写！"));
        set_text(e, "编辑框_教育内容", QStringLiteral("新的专题"));
        set_text(e, "编辑框_开展情况", QStringLiteral("已完成"));
        // Text that is not a date must be refused before anything is written, which is why the
        // count below is still 3.
        set_text(e, "编辑框_开始时间", QStringLiteral("三月"));
        f.harness.clear();
        click(e, "按钮_保存");
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("日期格式不正确，请重新选择日期！")});
        QCOMPARE(f.count("专题教育记录表"), 3);
        set_text(e, "编辑框_开始时间", QStringLiteral("2016-3-1"));
        f.harness.clear();
        click(e, "按钮_保存");
        QCOMPARE(f.harness.message_texts(), QStringList());
        QVERIFY(!e->editing());
        // The list behind reloaded in keyword mode.
        QCOMPARE(w.grid()->rows(), 4);
        // 修改 reopens the saved record; deleted meanwhile, its save fails and the edit stays.
        click(e, "按钮_修改");
        set_text(e, "编辑框_其他说明", QStringLiteral("备注"));
        click(e, "按钮_保存");
        // Read from the database rather than the window, under the first number, to prove that the
        // second save changed the same row.
        QCOMPARE(f.scalar(QStringLiteral("select 其他说明 from 专题教育记录表 where 记录编号 = ?"), {first}).toString(),
                 QStringLiteral("备注"));
        // The row is removed behind the editor's back. The next save then has no row to update,
        // and that must count as a failure, not as a quiet success.
        QVERIFY(f.c().execute(QStringLiteral("delete from 专题教育记录表 where 记录编号 = ?"), {first}));
        click(e, "按钮_修改");
        f.harness.clear();
        click(e, "按钮_保存");
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("保存数据失败！")});
        QVERIFY(e->editing());
        e->close();
    });
    click(&w, "按钮_添加专题");
    // Catches the case where no editor appeared, in which the checks in the lambda would have been
    // passed over without a failure.
    QVERIFY(ran);
    const QVariant start = f.scalar(QStringLiteral("select 截止时间 from 专题教育记录表 where 记录编号 = 'ZT20150042'"));
    // This row was stored without a 截止时间, and the work in the editor must leave it null.
    QVERIFY(start.isNull());

    // Delete, then 修改专题 has no pick.
    w.load_list();
    // Row 1 is the first data row. The list is sorted by number, so it holds the lowest one,
    // ZT20150042.
    w.grid()->set_cursor(1, 1);
    QCOMPARE(w.picked_number(), QStringLiteral("ZT20150042"));
    f.harness.clear();
    click(&w, "按钮_删除专题");
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("确定要删除所选中的记录么？")});
    // The record added in the editor was already deleted there, so three rows were left and this
    // delete brings them to two.
    QCOMPARE(f.count("专题教育记录表"), 2);
    click(&w, "按钮_修改专题");
    QCOMPARE(f.harness.last_message(), QStringLiteral("请先选中要修改的文件"));
    click(&w, "按钮_删除专题");
    QCOMPARE(f.harness.last_message(), QStringLiteral("请先选中要删除的文件"));
    // A stale delete says so and keeps the pick.
    w.grid()->set_cursor(1, 1);
    // The grid still shows the rows that this statement removes, so the pick points to a record
    // that no longer exists.
    QVERIFY(f.c().execute(QStringLiteral("delete from 专题教育记录表")));
    f.harness.clear();
    click(&w, "按钮_删除专题");
    QCOMPARE(f.harness.last_message(), QStringLiteral("删除失败！"));
    QVERIFY(!w.picked_number().isEmpty());
    // Export without a rights test.
    test::log_in_as(QStringLiteral("张三"));
    const QString out = f.home.file(QStringLiteral("专题.xlsx"));
    // The file name must be queued before the click, because the export asks for it while the
    // click is running.
    f.harness.queue_file_names({out});
    click(&w, "按钮_导出到EXCEL");
    QVERIFY(QFile::exists(out));
}

// Two rows are 收文 and two are 发文, one kind per tab, so each result shows both the tab's filter and
// the keyword's.
void OrgLifeRegistersTest::document_keywords() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    QVERIFY(document(f, "WJ20160002", "收文", "关于50%的通知"));
    QVERIFY(document(f, "WJ20160001", "收文", "a_b 通知"));
    QVERIFY(document(f, "WJ20160003", "发文", "O'Brien 的通知"));
    QVERIFY(document(f, "WJ20160004", "发文", "axb 50x"));
    DocumentListWindow w;
    QCOMPARE(column(w.grid(), 1), (QStringList{"WJ20160001", "WJ20160002"}));
    child<QTabBar>(&w, "高级选择夹1")->setCurrentIndex(1);
    QCOMPARE(column(w.grid(), 1), (QStringList{"WJ20160003", "WJ20160004"}));
    // All three searches run on the 发文 tab. There 50% must find nothing, although "axb 50x" would
    // match if the percent sign were a wildcard, and o'brien must match in spite of its case. Each
    // search replaces the one before it.
    const QList<QPair<QString, QStringList>> cases = {
        {QStringLiteral("50%"), {}}, {QStringLiteral("o'brien"), {"WJ20160003"}}, {QStringLiteral("通知"), {"WJ20160003"}}};
    for (const auto& [keyword, expected] : cases) {
        set_text(&w, "编辑框_关键词", keyword);
        click(&w, "按钮_关键词查询");
        QCOMPARE(column(w.grid(), 1), expected);
    }
    // The keyword then filters the other tab too.
    set_text(&w, "编辑框_关键词", QStringLiteral("a_b"));
    click(&w, "按钮_关键词查询");
    // Here "axb 50x" would match if the underscore stood for any character.
    QCOMPARE(column(w.grid(), 1), QStringList());
    // Changing the tab is enough to run the query again with the keyword kept. Only "a_b 通知" is
    // left of the two 收文 rows.
    child<QTabBar>(&w, "高级选择夹1")->setCurrentIndex(0);
    QCOMPARE(column(w.grid(), 1), QStringList{"WJ20160001"});
    set_text(&w, "编辑框_关键词", QStringLiteral("50%"));
    click(&w, "按钮_关键词查询");
    QCOMPARE(column(w.grid(), 1), QStringList{"WJ20160002"});
    // The search moves from the title to the number. 0001 occurs inside WJ20160001, so a part of
    // the number is enough.
    choose(&w, "组合框_查询字段", QStringLiteral("登记编号"));
    set_text(&w, "编辑框_关键词", QStringLiteral("0001"));
    click(&w, "按钮_关键词查询");
    QCOMPARE(column(w.grid(), 1), QStringList{"WJ20160001"});
    QCOMPARE(w.query_mode(), 1);
    QCOMPARE(f.harness.message_texts(), QStringList());
}

// The expected name is number, reference and title joined by hyphens, plus the extension of the
// chosen file. Only the part after the last dot counts, so report.final.docx gives .docx.
void OrgLifeRegistersTest::stored_names_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the example") << "WJ20160003" << "办〔2016〕3号" << "通知" << "/home/u/report.final.docx"
                                 << "WJ20160003-办〔2016〕3号-通知.docx";
    // Both kinds of slash become underscores, so c/d turns into c_d and the result stays one file
    // name instead of a path.
    QTest::newRow("separators in each part") << "WJ/1" << "a\\b" << "c/d" << "/x/y.pdf" << "WJ_1-a_b-c_d.pdf";
    // Dots are kept. Once the separators are replaced, ".." is only part of a longer name and no
    // longer leads to a parent folder.
    QTest::newRow("dots in each part") << ".." << "../.." << "..\\x" << "/x/y.txt" << "..-.._..-.._x.txt";
    QTest::newRow("no extension") << "WJ1" << "字" << "名" << "/tmp/README" << "WJ1-字-名";
    // The dot belongs to the folder a.b, not to the file, so no extension is added.
    QTest::newRow("dotted folder, extensionless file") << "WJ1" << "字" << "名" << "/tmp/a.b/README" << "WJ1-字-名";
    // Each character is replaced one for one, the tab included: in the title the closing quote, ?,
    // * and tab after d become four underscores.
    QTest::newRow("reserved characters") << "WJ<1>" << "a:b|c" << "\"d\"?*\t" << "/tmp/f.doc" << "WJ_1_-a_b_c-_d____.doc";
}

// Takes a name through all three forms: the bare file name, the stored path with backslashes, and
// the real path below the run directory. No database is needed, only a private run directory.
void OrgLifeRegistersTest::stored_names() {
    QFETCH(QString, number);
    QFETCH(QString, reference);
    QFETCH(QString, title);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    test::TestHome home;
    const QString name = document_file_name(number, reference, title, chosen);
    QCOMPARE(name, expected);
    const QString stored = document_stored_path(name);
    QCOMPARE(stored, QStringLiteral("\\data\\wjfj\\") + expected);
    const QString path = document_file_path(stored);
    // Whatever the parts contained, the file must lie directly in data/wjfj. This matters most for
    // the rows made of dots and slashes.
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(home.path()).absoluteFilePath(QStringLiteral("data/wjfj")));
}

void OrgLifeRegistersTest::stored_paths_checked() {
    test::TestHome home;
    // An over-long title: one name of at most 255 bytes, its extension kept.
    const QString name = document_file_name(QStringLiteral("WJ20160001"), QStringLiteral("字号"), QString(300, QChar(0x6587)),
                                            QStringLiteral("/tmp/x.docx"));
    // The limit is in UTF-8 bytes, not characters. The title character takes three, so 300 of them
    // make 900. The leading "WJ20160001-字号-" takes 18 and .docx takes 5, which leaves 232 bytes,
    // or 77 whole characters. The lower bound of 240 makes sure the title is not cut more than it
    // needs.
    QVERIFY(name.toUtf8().size() <= 255);
    QVERIFY(name.toUtf8().size() > 240);
    QVERIFY(name.endsWith(QStringLiteral(".docx")));
    QVERIFY(!document_file_path(document_stored_path(name)).isEmpty());
    // An empty result means the stored path is refused. Accepted is one plain file name directly
    // below data/wjfj, so a step upwards, another folder, an absolute path, a subfolder and a
    // missing name all fail.
    for (const char* bad : {"\\data\\wjfj\\..\\dy.db", "\\data\\other\\x.doc", "/etc/passwd", "\\data\\wjfj\\", "..\\x",
                            "\\data\\wjfj\\a\\b.doc", "\\data\\wjfj\\.."})
        QVERIFY2(document_file_path(QString::fromUtf8(bad)).isEmpty(), bad);
    // A stored path written with forward slashes is accepted just like one with backslashes.
    QCOMPARE(document_file_path(QStringLiteral("/data/wjfj/a.doc")), run_path(QStringLiteral("data/wjfj/a.doc")));
}

// Follows uploads through two registrations made in one editor. Each must own its copy, so later
// uploads for the second may not touch the first.
void OrgLifeRegistersTest::document_copies() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    // The sources lie in the run directory itself, outside data/wjfj, so they do not add to the
    // file count at the end.
    const QString first_file = f.write_file(QStringLiteral("first.final.docx"), "first");
    const QString second_file = f.write_file(QStringLiteral("second.docx"), "second");
    const QString again_file = f.write_file(QStringLiteral("again.docx"), "again");
    DocumentListWindow w;
    bool ran = false;
    // Registered before the click on 按钮_添加文件, which returns only after the editor closes.
    test::when_shown<DocumentEditWindow>([&](DocumentEditWindow* e) {
        const auto closer = qScopeGuard([e] { e->close(); });
        ran = true;
        const QString n1 = QStringLiteral("WJ") + year() + QStringLiteral("0001");
        QCOMPARE(text_of(e, "编辑框_登记编号"), n1);
        click(e, "按钮_上传文件");
        QCOMPARE(f.harness.last_message(), QStringLiteral("请先选择要上传的文件！"));
        set_text(e, "编辑框_文件字号", QStringLiteral("办〔2016〕3号"));
        set_text(e, "编辑框_文件名称", QStringLiteral("通知"));
        f.harness.queue_file_names({first_file});
        // Choosing a file already works out the stored path from the boxes, so the number,
        // reference and title have to be in place before this click. The copy is checked only
        // after the upload.
        click(e, "按钮_选择文件");
        const QString stored1 = QStringLiteral("\\data\\wjfj\\") + n1 + QStringLiteral("-办〔2016〕3号-通知.docx");
        QCOMPARE(text_of(e, "编辑框_保存路径"), stored1);
        f.harness.clear();
        click(e, "按钮_上传文件");
        // Uploading copies the file but does not save the registration, which is why the message
        // asks for a save.
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("上传成功，请保存所登记的信息！")});
        const QString copy1 = document_file_path(stored1);
        QCOMPARE(read_all(copy1), QByteArray("first"));
        click(e, "按钮_保存");
        QCOMPARE(f.scalar(QStringLiteral("select 保存路径 from 文件信息表 where 登记编号 = ?"), {n1}).toString(), stored1);
        // 新增 forgets the previous target: the next upload makes the new registration's own copy.
        click(e, "按钮_新增");
        QCOMPARE(text_of(e, "编辑框_保存路径"), QString());
        QVERIFY(e->stored_path().isEmpty());
        set_text(e, "编辑框_文件字号", QStringLiteral("办4号"));
        set_text(e, "编辑框_文件名称", QStringLiteral("通报"));
        click(e, "按钮_上传文件");   // the file chosen before, under the new boxes' name
        const QString n2 = QStringLiteral("WJ") + year() + QStringLiteral("0002");
        const QString stored2 = QStringLiteral("\\data\\wjfj\\") + n2 + QStringLiteral("-办4号-通报.docx");
        // No file was chosen again, so the path must have been worked out at upload from the new
        // number and boxes.
        QCOMPARE(text_of(e, "编辑框_保存路径"), stored2);
        QCOMPARE(read_all(copy1), QByteArray("first"));
        // Both registrations were uploaded from the same source file, so the second copy has the
        // same bytes under another name.
        QCOMPARE(read_all(document_file_path(stored2)), QByteArray("first"));
        // A re-upload replaces its own copy.
        f.harness.queue_file_names({second_file});
        click(e, "按钮_选择文件");
        click(e, "按钮_上传文件");
        // The name has not changed, so the new bytes land on the same path. The first
        // registration's copy must still hold the old ones.
        QCOMPARE(read_all(document_file_path(stored2)), QByteArray("second"));
        QCOMPARE(read_all(copy1), QByteArray("first"));
        click(e, "按钮_保存");
        // A copy that cannot be written keeps the old one.
        QFile::setPermissions(again_file, QFileDevice::Permissions());
        f.harness.clear();
        f.harness.queue_file_names({again_file});
        click(e, "按钮_选择文件");
        click(e, "按钮_上传文件");
        // Root can read a file whatever its permission bits say, so for root the upload succeeds
        // and the failure message is not expected.
        if (::geteuid() != 0) QCOMPARE(f.harness.last_message(), QStringLiteral("文件上传失败！"));
        // Permissions are given back before the comparison. An ordinary user must still find
        // "second" in the copy, while root finds "again".
        QFile::setPermissions(again_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(read_all(document_file_path(stored2)), ::geteuid() != 0 ? QByteArray("second") : QByteArray("again"));
        e->close();
    });
    click(&w, "按钮_添加文件");
    QVERIFY(ran);
    // The header and the two registrations saved in the editor.
    QCOMPARE(w.grid()->rows(), 3);
    // Deleting a registration keeps its copy.
    w.grid()->set_cursor(1, 1);
    click(&w, "按钮_删除文件");
    QCOMPARE(f.count("文件信息表"), 1);
    // The row is gone but both copies are still there. The count also shows that the failed upload
    // left no extra visible file behind.
    QCOMPARE(QDir(run_path(QStringLiteral("data/wjfj"))).entryList(QDir::Files).size(), 2);
}

// Separates a number the user typed, which is refused when taken, from an untouched proposal,
// which moves on. The windows are built directly and not run as modal dialogs, so the checks need
// no callback.
void OrgLifeRegistersTest::document_numbers() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    QVERIFY(document(f, "WJ20160007", "收文", "甲"));
    QVERIFY(document(f, "WJ20160008", "发文", "乙"));
    auto other = f.other();
    // Without the second connection the conflicts below could not be staged, and the pointer is
    // used unchecked later on.
    QVERIFY(other);
    {
        // A typed number another row holds is refused on add; nothing written.
        DocumentEditWindow e(1, QString());
        // Changing the box makes the number the user's own choice, so the save may not swap it for
        // another one.
        set_text(&e, "编辑框_登记编号", QStringLiteral("WJ20160007"));
        set_text(&e, "编辑框_文件名称", QStringLiteral("丙"));
        click(&e, "按钮_保存");
        QCOMPARE(f.harness.last_message(), QStringLiteral("该登记编号已经存在，请重新输入！"));
        QVERIFY(e.editing());
        QCOMPARE(f.count("文件信息表"), 2);
        // The row that already held the number must keep its title: a refused add does not
        // overwrite it.
        QCOMPARE(f.scalar(QStringLiteral("select 文件名称 from 文件信息表 where 登记编号 = 'WJ20160007'")).toString(),
                 QStringLiteral("甲"));
    }
    // An untouched proposal another workstation took meanwhile gives way to the next.
    DocumentEditWindow e(1, QString());
    // The proposal is read before the other connection takes it. The window goes on showing a
    // number that was free when it opened.
    const QString proposed = text_of(&e, "编辑框_登记编号");
    QVERIFY(other->execute(QStringLiteral("insert into 文件信息表 (登记编号, 文件名称) values (?, '别处')"), {proposed}));
    set_text(&e, "编辑框_文件名称", QStringLiteral("本机"));
    f.harness.clear();
    click(&e, "按钮_保存");
    QCOMPARE(f.harness.message_texts(), QStringList());
    // The window must report the number it really stored, since the one it showed now belongs to
    // the other row.
    QVERIFY(e.saved_number() != proposed);
    QCOMPARE(f.scalar(QStringLiteral("select 文件名称 from 文件信息表 where 登记编号 = ?"), {e.saved_number()}).toString(),
             QStringLiteral("本机"));
    // 修改 after the add changes the row stored, under its stored number.
    QVERIFY(!child<QWidget>(&e, "按钮_修改")->isHidden());
    // The window is never shown, so isVisible would be false for its children. isHidden and
    // isEnabled still tell what the window itself has set.
    QVERIFY(child<QWidget>(&e, "按钮_修改")->isEnabled());
    click(&e, "按钮_修改");
    set_text(&e, "编辑框_文件名称", QStringLiteral("本机改"));
    click(&e, "按钮_保存");
    QCOMPARE(f.harness.message_texts(), QStringList());
    QCOMPARE(f.scalar(QStringLiteral("select 文件名称 from 文件信息表 where 登记编号 = ?"), {e.saved_number()}).toString(),
             QStringLiteral("本机改"));
    // The change must go to the number stored at the save. Had it used the first proposal, the
    // other workstation's row would have been overwritten.
    QCOMPARE(f.scalar(QStringLiteral("select 文件名称 from 文件信息表 where 登记编号 = ?"), {proposed}).toString(), QStringLiteral("别处"));
    // Renaming onto a taken number is refused; renaming to a free one is keyed on the loaded number.
    DocumentEditWindow m(0, QStringLiteral("WJ20160008"));
    // Opened with 0 and a number, the window loads that row, while the windows above, opened with
    // 1, started a new one.
    QCOMPARE(text_of(&m, "编辑框_文件名称"), QStringLiteral("乙"));
    QCOMPARE(child<QComboBox>(&m, "组合框_登记类别")->currentText(), QStringLiteral("发文"));
    set_text(&m, "编辑框_登记编号", QStringLiteral("WJ20160007"));
    set_text(&m, "编辑框_文件名称", QStringLiteral("改乙"));
    f.harness.clear();
    click(&m, "按钮_保存");
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("该登记编号已经存在，请重新输入！")});
    // The refused rename must leave the other row as it was, and the title typed along with it is
    // not stored there either.
    QCOMPARE(f.scalar(QStringLiteral("select 文件名称 from 文件信息表 where 登记编号 = 'WJ20160007'")).toString(),
             QStringLiteral("甲"));
    // The update has to look for WJ20160008, the number loaded, and not for the one now in the
    // box, which no row has yet.
    set_text(&m, "编辑框_登记编号", QStringLiteral("WJ20169000"));
    click(&m, "按钮_保存");
    QCOMPARE(f.scalar(QStringLiteral("select 文件名称 from 文件信息表 where 登记编号 = 'WJ20169000'")).toString(),
             QStringLiteral("改乙"));
    // The row was renamed, not copied, so nothing remains under the old number.
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from 文件信息表 where 登记编号 = 'WJ20160008'")).toInt(), 0);
    // Gone meanwhile: the change is a failure.
    QVERIFY(f.c().execute(QStringLiteral("delete from 文件信息表 where 登记编号 = 'WJ20169000'")));
    click(&m, "按钮_修改");
    f.harness.clear();
    click(&m, "按钮_保存");
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("保存数据失败！")});
    // The editor stays open for editing after the failed save, so what was typed is not lost.
    QVERIFY(m.editing());
    // The issuer combo offers the stored values.
    QVERIFY(f.c().execute(QStringLiteral("update 文件信息表 set 行文单位 = '县委办'")));
    auto* issuers = child<forms::RefillCombo>(&m, "组合框_行文单位");
    issuers->refill();
    // Three rows are left and all now hold the same issuer, which the combo must list once.
    QCOMPARE(issuers->count(), 1);
    QCOMPARE(issuers->itemText(0), QStringLiteral("县委办"));
}

// Sets up one registration for each outcome of opening: a file that is there, no path, a path
// outside the folder, and a file that is gone.
void OrgLifeRegistersTest::open_file() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    // QFile does not create folders, so the directory must exist before the copy is opened for
    // writing.
    QDir().mkpath(run_path(QStringLiteral("data/wjfj")));
    QFile copy(run_path(QStringLiteral("data/wjfj/WJ20160001-字号-有.docx")));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write("x");
    // Closing writes the byte to disk before the list tries to open the file.
    copy.close();
    QVERIFY(document(f, "WJ20160001", "收文", "有", QStringLiteral("\\data\\wjfj\\WJ20160001-字号-有.docx")));
    QVERIFY(document(f, "WJ20160002", "收文", "无路径"));
    QVERIFY(document(f, "WJ20160003", "收文", "越界", QStringLiteral("\\data\\wjfj\\..\\dy.db")));
    QVERIFY(document(f, "WJ20160004", "收文", "已删", QStringLiteral("\\data\\wjfj\\gone.docx")));
    DocumentListWindow w;
    auto* open = w.open_menu()->findChild<QAction*>(QStringLiteral("打开文件"));
    QVERIFY(open);
    // Each number is a grid row. All four documents are 收文 and sorted by number, so row 3 is
    // WJ20160003. An empty text means that no message may appear.
    const QList<QPair<int, QString>> cases = {
        {1, QString()},
        {2, QStringLiteral("当前文件没有路径信息，可能没有上传过对应的文件，请执行上传。")},
        {3, QStringLiteral("文件保存路径无效，不能打开！")},
        {4, QStringLiteral("文件打开失败，文件可能已被删除或没有关联的打开程序！")},
    };
    for (const auto& [row, message] : cases) {
        // Clearing must empty the list of opened files as well as the messages, since rows 2 to 4
        // expect nothing opened after row 1 has opened its file.
        f.harness.clear();
        w.grid()->set_cursor(row, 1);
        open->trigger();
        QCOMPARE(f.harness.last_message(), message);
        QCOMPARE(f.harness.opened_files, row == 1 ? QStringList{copy.fileName()} : QStringList{});
    }
}

void OrgLifeRegistersTest::laid_out_columns_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<bool>("documents");
    for (const QString& b : test::backends()) {
        QTest::newRow(qPrintable(b + QStringLiteral(":专题教育管理"))) << b << false;
        QTest::newRow(qPrintable(b + QStringLiteral(":文件管理"))) << b << true;
    }
}

// The list is loaded before the window has its size: once it is shown, the columns share the
// grid's laid-out width, and they follow it when the window grows.
void OrgLifeRegistersTest::laid_out_columns() {
    QFETCH(QString, backend);
    QFETCH(bool, documents);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    // Both tables get a row, so whichever window the data row asks for has something to list.
    QVERIFY(thematic(f, "ZT20160001", "会议室", "第一", "完成"));
    QVERIFY(document(f, "WJ20160001", "收文", "通知"));
    std::unique_ptr<KeywordListWindow> w;
    if (documents) w = std::make_unique<DocumentListWindow>();
    else w = std::make_unique<ThematicEducationListWindow>();
    w->show();
    // The final widths exist only once the window has been laid out on screen, so measuring
    // earlier would test the provisional size.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    ui::Grid* g = w->grid();
    // Accepts the layout when no column is under 30 pixels and the columns together fill at least
    // nine tenths of the viewport without passing the grid's width. With a viewport of 800, the
    // sum must reach 720.
    auto shared_out = [g] {
        int sum = 0, narrowest = 1 << 20;
        for (int c = 0; c < g->columns(); ++c) {
            sum += g->column_width(c);
            narrowest = qMin(narrowest, g->column_width(c));
        }
        return narrowest >= 30 && sum >= g->table()->viewport()->width() * 9 / 10 && sum <= g->width();
    };
    // The condition is tried again while events are processed, because the columns may be resized
    // some time after the window appears.
    QTRY_VERIFY(shared_out());
    // The growth has to be large enough to show. Columns filling a viewport of 800 would reach
    // only 800 of the 900 needed at 1000, so columns that stayed as they were would fail.
    w->resize(w->width() + 200, w->height());
    QTRY_VERIFY(shared_out());
}

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the class with Q_OBJECT is declared in this source file, not in a header.
QTEST_MAIN(OrgLifeRegistersTest)
#include "test_orglife_registers.moc"
