// The organisational-life register window on both backends, through its named controls: the one
// query of every tab and mode (unit path, keyword, date range, order), the date-type refusals,
// deletes, exports, the photo strip of the picked row, and the shell's entries.
#include "app/Registration.h"
#include "core/MainShellWindow.h"
#include "orglife/ActivityPhotoWindow.h"
#include "orglife/EducationActivityEditWindow.h"
#include "orglife/MeetingEditWindow.h"
#include "orglife/OrgLifeData.h"
#include "orglife/OrgLifeWindow.h"
#include "orglife/OtherActivityListWindow.h"
#include "orglife/PhotoStrip.h"
#include "orglife/PhotoViewerWindow.h"
#include "platform/db/Schema.h"
#include "platform/ui/Grid.h"
#include "tests/support/LookAlikeUnits.h"
#include "tests/test_orglife_fixture.h"

#include <QScopeGuard>

#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

using namespace md;
using namespace md::orglife;
using namespace orglife_test;
using md::ui::Answer;

namespace {

// Units A, B under A (path AB) and X; meetings and education rows on both sides of January
// 2016's ends, in this insertion (ID) order.
void fill_register(Fixture& f) {
    QVERIFY(f.unit(1, 0, "A"));
    // The path of B is AB, the two names joined. The rows below store paths, while the tree shows
    // only the names.
    QVERIFY(f.unit(2, 1, "B"));
    QVERIFY(f.unit(3, 0, "X"));
    // Rows get their IDs in insertion order, which is not the order of the numbers: H201512001
    // comes fourth. Sorting by ID and sorting by number therefore give different lists.
    QVERIFY(f.meeting("H201601001", "支部大会", "A", QDate(2016, 1, 1), "学习甲", "会议室", "甲的摘要"));
    // On the last day of January, so a range must include its end day. The topic also holds a real
    // percent sign.
    QVERIFY(f.meeting("H201601002", "支部大会", "AB", QDate(2016, 1, 31), "学习乙 50%", "礼堂"));
    // One day past the range, and the topic holds a real underscore.
    QVERIFY(f.meeting("H201602001", "支部大会", "AB", QDate(2016, 2, 1), "a_b 讨论"));
    QVERIFY(f.meeting("H201512001", "支部大会", "X", QDate(2015, 12, 31), "O'Brien 来访"));
    QVERIFY(f.meeting("H201601003", "支委会议", "A", QDate(2016, 1, 15), "学习丙"));
    QVERIFY(f.meeting("H201601004", "党小组会", "X", QDate(2016, 1, 20), "学习丁"));
    // A decoy for the keyword tests: read as wildcards, a_b would match axb and 50% would match
    // 50x.
    QVERIFY(f.meeting("H201601005", "支部大会", "X", QDate(2016, 1, 10), "axb 50x"));
    // Begins on 31 January at 23:00 and ends on 1 February at 01:00, so it is in January by 开始时间
    // and outside by 截止时间.
    QVERIFY(f.education("J201601001", "党课", "A", QDateTime(QDate(2016, 1, 31), QTime(23, 0)),
                        QDateTime(QDate(2016, 2, 1), QTime(1, 0)), "党课一", "党课一的内容"));
    // Begins at midnight on 1 February, the first moment after the range.
    QVERIFY(f.education("J201602001", "党课", "AB", QDateTime(QDate(2016, 2, 1), QTime(0, 0)),
                        QDateTime(QDate(2016, 2, 1), QTime(2, 0)), "党课二"));
    QVERIFY(f.education("J201601002", "专题教育", "X", QDateTime(QDate(2016, 1, 5), QTime(8, 0)),
                        QDateTime(QDate(2016, 1, 5), QTime(10, 0)), "专题一"));
}

// The numbers (column 3) the grid lists, in order.
QStringList listed(OrgLifeWindow& w) {
    QStringList out;
    // Row 0 is the header, so an empty list still has rows() equal to 1. The number column is
    // hidden by a width of 0, but its text can be read.
    for (int r = 1; r < w.grid()->rows(); ++r) out << w.grid()->cell_text(r, 3);
    return out;
}

void pick_unit(OrgLifeWindow& w, const QString& caption) {
    auto* tree = child<QTreeWidget>(&w, "树型框1");
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!found.isEmpty(), qPrintable(caption));
    // Changing the current item makes the window query again with the options in force, so the
    // order of the calls in a test matters.
    tree->setCurrentItem(found.first());
}

// Tabs 0 to 2 list the three kinds of meeting, 3 the party lessons and 4 the thematic education.
void show_tab(OrgLifeWindow& w, int tab) { child<QTabBar>(&w, "高级选择夹1")->setCurrentIndex(tab); }

}  // namespace

class OrgLifeTest : public QObject {
    Q_OBJECT
private slots:
    void query_table_data();
    void query_table();
    void keywords_literal_data();
    void keywords_literal();
    void date_type_refusals_data() { test::add_backend_rows(); }
    void date_type_refusals();
    void tabs_and_pages_data() { test::add_backend_rows(); }
    void tabs_and_pages();
    void delete_and_pick_data() { test::add_backend_rows(); }
    void delete_and_pick();
    void exports_data() { test::add_backend_rows(); }
    void exports();
    void photo_strip_data() { test::add_backend_rows(); }
    void photo_strip();
    void summary_and_empty_table_data() { test::add_backend_rows(); }
    void summary_and_empty_table();
    void column_widths();
    // Declared apart from its test below; Qt Test finds the data function by name, not by
    // position.
    void statement_checks_columns_data() { test::add_backend_rows(); }
    void unit_subtree_data() { test::add_look_alike_rows(); }
    void unit_subtree();
    void statement_checks_columns();
    void older_database_gains_tables_data() { test::add_backend_rows(); }
    void older_database_gains_tables();
    void editors_from_register_data() { test::add_backend_rows(); }
    void editors_from_register();
    void shell_entries_data() { test::add_backend_rows(); }
    void shell_entries();
};

// Each case runs on each backend and must give the same numbers in the same order on both.
void OrgLifeTest::query_table_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("mode");   // 0 all, 1 keyword, 2 range, 3 range and keyword
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("date_type");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("expected");
    // The unit is the caption in the tree and not the path: "B" picks the unit whose path is AB.
    struct Case {
        const char* name; int tab; int mode; const char* unit; const char* sort; bool desc; const char* date_type;
        const char* keyword; QStringList expected;
    };
    const QString all = QStringLiteral("所有机构");
    // Topics sort by character code: 乙 (U+4E59) comes before 甲 (U+7532). Descending in A therefore
    // gives H201601001 and then H201601002, and ascending gives the reverse.
    const QList<Case> cases = {
        {"meetings, all units, by ID", 0, 0, "所有机构", "会议ID", false, "会议日期", "",
         {"H201601001", "H201601002", "H201602001", "H201512001", "H201601005"}},
        {"meetings, all units, by ID descending", 0, 0, "所有机构", "会议ID", true, "会议日期", "",
         {"H201601005", "H201512001", "H201602001", "H201601002", "H201601001"}},
        {"unit A takes its sub-unit AB", 0, 0, "A", "会议ID", false, "会议日期", "",
         {"H201601001", "H201601002", "H201602001"}},
        {"unit AB alone", 0, 0, "B", "会议ID", false, "会议日期", "", {"H201601002", "H201602001"}},
        {"January holds both end days", 0, 2, "所有机构", "会议ID", false, "会议日期", "",
         {"H201601001", "H201601002", "H201601005"}},
        {"range in A by topic descending", 0, 2, "A", "会议主题", true, "会议日期", "", {"H201601001", "H201601002"}},
        {"range and keyword", 0, 3, "所有机构", "会议主题", false, "会议日期", "学习", {"H201601002", "H201601001"}},
        {"committee meetings", 1, 0, "所有机构", "会议ID", false, "会议日期", "", {"H201601003"}},
        {"group meetings in X", 2, 0, "X", "会议ID", false, "会议日期", "", {"H201601004"}},
        {"group meetings in A", 2, 0, "A", "会议ID", false, "会议日期", "", {}},
        {"party lessons", 3, 0, "所有机构", "教育ID", false, "开始时间", "", {"J201601001", "J201602001"}},
        {"party lessons by start, 23:00 of the end day in", 3, 2, "所有机构", "教育ID", false, "开始时间", "",
         {"J201601001"}},
        {"party lessons by end: none end in January", 3, 2, "所有机构", "教育ID", true, "截止时间", "", {}},
        {"party lessons in AB by topic descending", 3, 0, "B", "教育主题", true, "开始时间", "", {"J201602001"}},
        {"thematic education", 4, 0, "所有机构", "教育ID", false, "开始时间", "", {"J201601002"}},
        {"thematic education in A", 4, 0, "A", "教育ID", false, "开始时间", "", {}},
        {"keyword on a lesson's topic", 3, 1, "所有机构", "教育ID", false, "开始时间", "党课二", {"J201602001"}},
    };
    // The names are converted with fromUtf8 because the cases hold narrow literals with Chinese
    // text.
    for (const QString& b : test::backends())
        for (const Case& c : cases)
            QTest::newRow(qPrintable(b + QStringLiteral(": ") + QString::fromUtf8(c.name)))
                << b << c.tab << c.mode << QString::fromUtf8(c.unit) << QString::fromUtf8(c.sort) << c.desc
                << QString::fromUtf8(c.date_type) << QString::fromUtf8(c.keyword) << c.expected;
    Q_UNUSED(all);
}

// Fills in every control for every mode and then clicks the one button, so a mode that used a box
// it should ignore would list the wrong rows.
void OrgLifeTest::query_table() {
    QFETCH(QString, backend);
    QFETCH(int, tab);
    QFETCH(int, mode);
    QFETCH(QString, unit);
    QFETCH(QString, sort);
    QFETCH(bool, descending);
    QFETCH(QString, date_type);
    QFETCH(QString, keyword);
    QFETCH(QStringList, expected);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    fill_register(f);
    OrgLifeWindow w;
    w.show();
    // The tab comes first, because a tab change refills the boxes for the sort and query columns;
    // a choice made earlier could be lost.
    show_tab(w, tab);
    pick_unit(w, unit);
    choose(&w, "组合框_排序字段", sort);
    choose(&w, "组合框_排序方式", descending ? QStringLiteral("倒序") : QStringLiteral("正序"));
    choose(&w, "组合框_日期类型", date_type);
    // Meetings and education rows keep their topic in different columns, and a tab offers only its
    // own kind's columns.
    choose(&w, "组合框_查询字段", tab <= 2 ? QStringLiteral("会议主题") : QStringLiteral("教育主题"));
    set_text(&w, "编辑框_关键词", keyword);
    // The dates are filled in for all modes. Mode 0 must ignore them: unit A lists H201602001 of 1
    // February as well.
    set_text(&w, "编辑框_起始日期", QStringLiteral("2016-1-1"));
    // The two boxes use different notations, and both have to be read as dates.
    set_text(&w, "编辑框_终止日期", QStringLiteral("2016年1月31日"));
    // The index is the mode number, so the order of the buttons must follow the values of the
    // query mode.
    const char* buttons[] = {"按钮_清除查询状态", "按钮_关键词查询", "按钮_时段查询", "按钮_时段和关键词组合查询"};
    click(&w, buttons[mode]);
    QCOMPARE(f.harness.message_texts(), QStringList());
    QCOMPARE(int(w.query_mode()), mode);
    // The order counts too, since the lists are compared element by element.
    QCOMPARE(listed(w), expected);
    // The label counts the data rows without the header, so a case with no hits shows 0.
    QCOMPARE(child<QLabel>(&w, "透明标签_底部记录数显示")->text(),
             QStringLiteral("当前记录数：") + QString::number(expected.size()));
    // The mode holds for the re-query a unit pick makes.
    pick_unit(w, QStringLiteral("所有机构"));
    // Had the pick fallen back to listing everything, the mode would be 0 here.
    QCOMPARE(int(w.query_mode()), mode);
}

// A keyword is searched as plain text. Each row uses a character that means something special in
// SQL or in a LIKE pattern.
void OrgLifeTest::keywords_literal_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("expected");
    for (const QString& b : test::backends()) {
        // As a wildcard the percent sign would also match "axb 50x", so H201601005 would be listed
        // too.
        QTest::newRow(qPrintable(b + QStringLiteral(": percent"))) << b << QStringLiteral("50%") << QStringList{"H201601002"};
        // The underscore would stand for any one character, and "axb 50x" would match again.
        QTest::newRow(qPrintable(b + QStringLiteral(": underscore"))) << b << QStringLiteral("a_b") << QStringList{"H201602001"};
        // Placed into the statement text unescaped, the quote would end the string early and break
        // the query.
        QTest::newRow(qPrintable(b + QStringLiteral(": quote"))) << b << QStringLiteral("O'Brien") << QStringList{"H201512001"};
        // Both backends have to ignore the case of Latin letters.
        QTest::newRow(qPrintable(b + QStringLiteral(": case"))) << b << QStringLiteral("o'brien") << QStringList{"H201512001"};
        // In some dialects a bracket opens a character set. No topic contains "[a", so the list is
        // empty and no error is shown.
        QTest::newRow(qPrintable(b + QStringLiteral(": bracket"))) << b << QStringLiteral("[a") << QStringList{};
        // A lone backslash could act as an escape character; here it is only a text that no topic
        // contains.
        QTest::newRow(qPrintable(b + QStringLiteral(": backslash"))) << b << QStringLiteral("\\") << QStringList{};
    }
}

void OrgLifeTest::keywords_literal() {
    QFETCH(QString, backend);
    QFETCH(QString, keyword);
    QFETCH(QStringList, expected);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    fill_register(f);
    OrgLifeWindow w;
    // No tab is chosen, so the search runs over the first tab, the branch meetings.
    choose(&w, "组合框_查询字段", QStringLiteral("会议主题"));
    set_text(&w, "编辑框_关键词", keyword);
    click(&w, "按钮_关键词查询");
    QCOMPARE(listed(w), expected);
    // An empty list alone could also come from a failed query; the missing message rules that out.
    QCOMPARE(f.harness.message_texts(), QStringList());
}

// One long sequence on one window: every step uses what the previous ones left in the boxes, so
// steps cannot be reordered freely.
void OrgLifeTest::date_type_refusals() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    fill_register(f);
    OrgLifeWindow w;
    const QString meetings_only = QStringLiteral("三会只能以【会议日期】作时间范围检索字段！");
    const QString education_only = QStringLiteral("教育活动只能以【开始时间】或【截止时间】作时间范围检索字段！");

    // The refusals come in the given order, and leave the mode and the grid as they were.
    click(&w, "按钮_时段和关键词组合查询");
    // The date boxes are empty as well, but the missing keyword is reported first.
    QCOMPARE(f.harness.last_message(), QStringLiteral("请输入要查询的关键词！"));
    set_text(&w, "编辑框_关键词", QStringLiteral("学习"));
    choose(&w, "组合框_日期类型", QStringLiteral("开始时间"));
    click(&w, "按钮_时段查询");
    // The dates are still empty here, so the date type is checked before them.
    QCOMPARE(f.harness.last_message(), meetings_only);
    click(&w, "按钮_时段和关键词组合查询");
    QCOMPARE(f.harness.last_message(), meetings_only);
    choose(&w, "组合框_日期类型", QStringLiteral("会议日期"));
    click(&w, "按钮_时段查询");
    QCOMPARE(f.harness.last_message(), QStringLiteral("请选择好起始日期、截止日期！"));
    set_text(&w, "编辑框_起始日期", QStringLiteral("2016-1-1"));
    set_text(&w, "编辑框_终止日期", QStringLiteral("不是日期"));
    click(&w, "按钮_时段查询");
    QCOMPARE(f.harness.last_message(), QStringLiteral("日期格式不正确，请重新选择日期！"));
    // None of the refused clicks changed the mode, and the grid still shows all five branch
    // meetings.
    QCOMPARE(int(w.query_mode()), 0);
    QCOMPARE(listed(w).size(), 5);

    show_tab(w, tab_party_lesson);
    choose(&w, "组合框_日期类型", QStringLiteral("会议日期"));
    f.harness.clear();
    click(&w, "按钮_时段查询");
    // The end box still holds 不是日期 and only the wrong type is reported, so the order of the checks
    // is the same for the lessons.
    QCOMPARE(f.harness.message_texts(), QStringList{education_only});

    // A range on 会议日期 in force when the tab turns to the lessons: the lessons' refusal, and
    // the tab listed whole in mode 0.
    show_tab(w, tab_branch_meeting);
    set_text(&w, "编辑框_终止日期", QStringLiteral("2016-1-31"));
    click(&w, "按钮_时段查询");
    QCOMPARE(int(w.query_mode()), 2);
    // The meetings of 1, 10 and 31 January.
    QCOMPARE(listed(w).size(), 3);
    // A re-query in force takes the boxes as they stand now, not as they stood at the click.
    auto* direction = child<QComboBox>(&w, "组合框_排序方式");
    // One day more takes in H201602001, which makes four rows.
    set_text(&w, "编辑框_终止日期", QStringLiteral("2016-2-1"));
    // QComboBox emits activated only for a choice by the user, so the test emits it. The index is
    // unchanged; the only effect is the new query.
    emit direction->activated(direction->currentIndex());
    QCOMPARE(int(w.query_mode()), 2);
    QCOMPARE(listed(w).size(), 4);
    set_text(&w, "编辑框_终止日期", QStringLiteral("2016-1-31"));
    emit direction->activated(direction->currentIndex());
    QCOMPARE(listed(w).size(), 3);
    // Cleared so that the list below holds only what the tab change itself reports.
    f.harness.clear();
    show_tab(w, tab_party_lesson);
    QCOMPARE(f.harness.message_texts(), QStringList{education_only});
    // The range cannot be applied to lessons, so it is dropped and not kept for later.
    QCOMPARE(int(w.query_mode()), 0);
    QCOMPARE(listed(w), (QStringList{"J201601001", "J201602001"}));
    // And a range on 开始时间 met by a meeting tab.
    choose(&w, "组合框_日期类型", QStringLiteral("开始时间"));
    click(&w, "按钮_时段查询");
    // The January dates are still in the boxes, so this range on 开始时间 is accepted.
    QCOMPARE(int(w.query_mode()), 2);
    f.harness.clear();
    show_tab(w, tab_group_meeting);
    QCOMPARE(f.harness.message_texts(), QStringList{meetings_only});
    // The group meetings hold one row in all, and it is listed although the range was refused.
    QCOMPARE(listed(w), QStringList{"H201601004"});
}

// The tab bar and the ribbon pages drive each other. Tabs 0 to 2 belong to page 0, tab 3 to page 1
// and tab 4 to page 2.
void OrgLifeTest::tabs_and_pages() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    fill_register(f);
    OrgLifeWindow w;
    auto* pages = child<QTabWidget>(&w, "高级选择夹2");
    auto* tabs = child<QTabBar>(&w, "高级选择夹1");
    auto* fields = child<QComboBox>(&w, "组合框_查询字段");
    auto* sorts = child<QComboBox>(&w, "组合框_排序字段");
    QCOMPARE(pages->currentIndex(), 0);
    // The boxes are filled when the window opens, without a tab change.
    QCOMPARE(fields->itemText(0), QStringLiteral("会议地点"));
    tabs->setCurrentIndex(tab_thematic);
    QCOMPARE(pages->currentIndex(), 2);
    QCOMPARE(fields->count(), 5);
    // The sort box has to change together with the tab, because a meeting column does not exist in
    // the education table.
    QCOMPARE(sorts->itemText(0), QStringLiteral("教育ID"));
    // The other direction: turning the page selects the first tab of that page and refills the
    // boxes.
    pages->setCurrentIndex(0);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(sorts->itemText(0), QStringLiteral("会议ID"));
    // Starts from the last meeting tab, to show that coming back to page 0 lands on tab 0 and not
    // on the tab left earlier.
    tabs->setCurrentIndex(tab_group_meeting);
    pages->setCurrentIndex(1);
    QCOMPARE(tabs->currentIndex(), int(tab_party_lesson));
    pages->setCurrentIndex(0);
    QCOMPARE(tabs->currentIndex(), 0);
    // 开展情况, which the lessons offer as a query column, is a column of their table.
    show_tab(w, tab_party_lesson);
    choose(&w, "组合框_查询字段", QStringLiteral("开展情况"));
    // Written straight to the table, since fill_register leaves this column unset for the row.
    QVERIFY(f.c().execute(QStringLiteral("update 教育活动记录表 set 开展情况 = '按期完成' where 活动编号 = 'J201602001'")));
    set_text(&w, "编辑框_关键词", QStringLiteral("按期"));
    click(&w, "按钮_关键词查询");
    QCOMPARE(listed(w), QStringList{"J201602001"});
    // Column widths: the ID and number columns hidden.
    QCOMPARE(w.grid()->column_width(2), 0);
    // The number stays in the grid at width 0, because the pick and the tests read it from there.
    QCOMPARE(w.grid()->column_width(3), 0);
    QCOMPARE(w.grid()->column_width(4), 120);
}

// Follows the pick through refusal, cancel, deletion and a change of tab. The pick is held by the
// window, and the list is not queried again after a deletion.
void OrgLifeTest::delete_and_pick() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    fill_register(f);
    OrgLifeWindow w;
    w.show();
    // A new window has rows but no pick, so the button is refused before any question.
    click(&w, "超级按钮_删除会议");
    QCOMPARE(f.harness.last_message(), QStringLiteral("没有数据被选择，不能执行此操作！"));
    // The header row is no pick.
    w.on_row_picked(0);
    QCOMPARE(w.picked_id(), QString());
    // Row 2 is the second meeting, as row 0 is the header.
    w.grid()->set_cursor(2, 4);
    QCOMPARE(w.picked_no(), QStringLiteral("H201601002"));
    // Cancel deletes nothing.
    f.harness.queue_answers({Answer::Cancel});
    click(&w, "超级按钮_删除会议");
    QCOMPARE(f.count("组织生活会记录表"), 7);
    // Gives the meeting a photo, so that the deletion below can show what happens to it.
    QVERIFY(f.photo(QStringLiteral("H201601002"), QStringLiteral("H20160100201"), QStringLiteral("照片"),
                    picture_bytes(qRgb(200, 0, 0))));
    f.harness.clear();
    click(&w, "超级按钮_删除会议");
    // No answer is queued now and the question is accepted. It comes first and the result second.
    QCOMPARE(f.harness.message_texts(),
             (QStringList{QStringLiteral("确定要删除当前选择的数据？"), QStringLiteral("删除成功！")}));
    QCOMPARE(f.count("组织生活会记录表"), 6);
    // The photo row remains after its meeting is deleted; the two tables are not cleared together.
    QCOMPARE(f.count("活动图片表"), 1);
    // The row stays in view and the pick stays: a second delete finds no row.
    QCOMPARE(listed(w).at(1), QStringLiteral("H201601002"));
    QCOMPARE(w.picked_no(), QStringLiteral("H201601002"));
    f.harness.clear();
    click(&w, "超级按钮_删除会议");
    // The row is still on screen but gone from the table. A deletion that removes nothing must be
    // reported as a failure, not as a success.
    QCOMPARE(f.harness.last_message(), QStringLiteral("删除失败！"));
    QCOMPARE(f.count("组织生活会记录表"), 6);
    // A tab change clears the pick.
    show_tab(w, tab_party_lesson);
    // The pick was H201601002, which the lessons do not have; keeping it would aim the button at a
    // row of another kind.
    click(&w, "超级按钮_删除党课");
    QCOMPARE(f.harness.last_message(), QStringLiteral("没有数据被选择，不能执行此操作！"));
    // Row 1 of the lessons in ID order is J201601001.
    w.grid()->set_cursor(1, 4);
    f.harness.clear();
    click(&w, "超级按钮_删除党课");
    QCOMPARE(f.harness.last_message(), QStringLiteral("删除成功！"));
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from 教育活动记录表 where 活动编号 = 'J201601001'")).toInt(), 0);
}

void OrgLifeTest::exports() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    fill_register(f);
    // This selection belongs to the member list. The check at the end shows that ticking rows here
    // does not write to it.
    app().selected_member_numbers = QStringList{QStringLiteral("M001")};
    OrgLifeWindow w;
    w.show();
    test::log_in_as(QStringLiteral("张三"));
    // Nothing is ticked either, but both buttons report the missing right, so the right is checked
    // before the selection.
    for (const char* b : {"超级按钮_导出到EXCEL2", "超级按钮_导出所选2"}) {
        f.harness.clear();
        click(&w, b);
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("你不具备导出党员的权限，请联系管理员授权！")});
    }
    // With the export right the same click gets as far as the empty selection.
    test::log_in_as(QStringLiteral("李四"), {right_member_export});
    f.harness.clear();
    click(&w, "超级按钮_导出所选2");
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("请至少选择一项！")});
    click(&w, "按钮_执行全选");
    const QString ticked = f.home.file(QStringLiteral("ticked.xlsx"));
    // Stands in for the user's answer to the file dialog.
    f.harness.queue_file_names({ticked});
    click(&w, "超级按钮_导出所选2");
    QVERIFY(QFile::exists(ticked));
    click(&w, "按钮_清除全选");
    f.harness.clear();
    click(&w, "超级按钮_导出所选2");
    // Clearing has to empty the selection itself; otherwise the rows ticked before would be
    // exported again.
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("请至少选择一项！")});
    // The administrator right alone is enough, without the export right being listed.
    test::log_in_as(QStringLiteral("王五"), {right_global_admin});
    const QString whole = f.home.file(QStringLiteral("whole.xlsx"));
    f.harness.queue_file_names({whole});
    // The whole list needs no ticks; they were cleared above.
    click(&w, "超级按钮_导出到EXCEL2");
    QVERIFY(QFile::exists(whole));
    // The member list's selection is not this window's.
    QCOMPARE(app().selected_member_numbers, QStringList{QStringLiteral("M001")});
}

// Walks the strip over a row with three photos, a row with one and a row with none. Each new pick
// must replace the photos, the caption and the state of the buttons.
void OrgLifeTest::photo_strip() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    fill_register(f);
    // Each colour is a different byte string, so the bytes show which photo is up. Green is used
    // for two meetings; their captions tell them apart.
    const QByteArray red = picture_bytes(qRgb(255, 0, 0)), green = picture_bytes(qRgb(0, 255, 0)),
                     blue = picture_bytes(qRgb(0, 0, 255), "JPG");
    // Stored out of order: the strip goes by 图片编号.
    QVERIFY(f.photo(QStringLiteral("H201601001"), QStringLiteral("H20160100103"), QStringLiteral("三"), blue));
    QVERIFY(f.photo(QStringLiteral("H201601001"), QStringLiteral("H20160100101"), QStringLiteral("一"), red));
    QVERIFY(f.photo(QStringLiteral("H201601001"), QStringLiteral("H20160100102"), QStringLiteral("二"), green));
    QVERIFY(f.photo(QStringLiteral("H201601002"), QStringLiteral("H20160100201"), QStringLiteral("乙一"), green));
    OrgLifeWindow w;
    w.show();
    PhotoStrip* s = w.photo_strip();
    auto* caption = child<QLabel>(&w, "透明标签_图片说明");
    auto* picture = child<QLabel>(s, "图片框1");
    // Nothing picked yet: nothing to show.
    for (const char* b : {"按钮_上一张", "按钮_下一张", "按钮_全屏查看"}) QVERIFY(!enabled(&w, b));

    w.grid()->set_cursor(1, 4);
    QCOMPARE(s->photo_count(), 3);
    QCOMPARE(caption->text(), QStringLiteral("一"));
    // Red was stored second but has the lowest number, 01. The bytes are compared as stored, so
    // the strip must not encode them again.
    QCOMPARE(s->shown_bytes(), red);
    QVERIFY(!picture->pixmap().isNull());
    QVERIFY(!enabled(&w, "按钮_上一张"));
    QVERIFY(enabled(&w, "按钮_下一张"));
    click(&w, "按钮_下一张");
    // photo_index counts from 1: the first photo is 1, and one step leads to 2.
    QCOMPARE(s->photo_index(), 2);
    click(&w, "按钮_下一张");
    QCOMPARE(s->photo_index(), 3);
    QCOMPARE(s->shown_bytes(), blue);
    // Reaching the last photo does not disable the button yet. Only the next click, which finds
    // nothing further, does so and leaves the index at 3.
    QVERIFY(enabled(&w, "按钮_下一张"));
    click(&w, "按钮_下一张");
    QVERIFY(!enabled(&w, "按钮_下一张"));
    QCOMPARE(s->photo_index(), 3);
    QCOMPARE(caption->text(), QStringLiteral("三"));
    click(&w, "按钮_上一张");
    QCOMPARE(s->photo_index(), 2);
    QCOMPARE(caption->text(), QStringLiteral("二"));
    // Stepping back has to enable 下一张 again, or the last photo could not be reached a second time.
    QVERIFY(enabled(&w, "按钮_下一张"));
    // 全屏查看 shows a copy of the photo at the index.
    QByteArray viewed;
    // Set up before the click, as the viewer appears during it. The bytes are copied out so they
    // can be compared after the viewer is gone.
    test::when_shown<PhotoViewerWindow>([&](PhotoViewerWindow* v) {
        // A failed QCOMPARE returns from the callback early; the guard closes the viewer in that
        // case too.
        const auto closer = qScopeGuard([v] { v->close(); });
        viewed = v->photo_bytes();
        QCOMPARE(v->windowTitle(), QStringLiteral("全屏查看图片"));
        v->close();
    });
    click(&w, "按钮_全屏查看");
    // Green is the second photo, where the step back stopped.
    QCOMPARE(viewed, green);

    // Row B with one photo: B's photo, 下一张 disabled.
    w.grid()->set_cursor(2, 4);
    // The index was 2 before this pick. Kept as it was, it would point past the only photo of this
    // meeting.
    QCOMPARE(s->photo_count(), 1);
    QCOMPARE(s->shown_bytes(), green);
    QCOMPARE(caption->text(), QStringLiteral("乙一"));
    // With a single photo the button is disabled at once, without the extra click that three
    // photos need.
    QVERIFY(!enabled(&w, "按钮_下一张"));
    QVERIFY(!enabled(&w, "按钮_上一张"));
    QVERIFY(enabled(&w, "按钮_全屏查看"));
    // A row without photos: everything disabled, the box empty.
    w.grid()->set_cursor(3, 4);
    // H201602001 has no photos, and the picture of the previous row must not stay up.
    QCOMPARE(s->photo_count(), 0);
    QVERIFY(picture->pixmap().isNull());
    QCOMPARE(caption->text(), QString());
    for (const char* b : {"按钮_上一张", "按钮_下一张", "按钮_全屏查看"}) QVERIFY(!enabled(&w, b));
}

void OrgLifeTest::summary_and_empty_table() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    {
        // This window lives in a block of its own, so it is destroyed before the tables are filled
        // and the next one starts from the new rows.
        OrgLifeWindow w;
        // Only the header row is left.
        QCOMPARE(w.grid()->rows(), 1);
        QCOMPARE(child<QLabel>(&w, "透明标签_底部记录数显示")->text(), QStringLiteral("当前记录数：0"));
        click(&w, "超级按钮_导出所选2");
        QCOMPARE(f.harness.last_message(), QStringLiteral("请至少选择一项！"));
    }
    fill_register(f);
    OrgLifeWindow w;
    w.grid()->set_cursor(1, 4);
    QCOMPARE(text_of(&w, "超级编辑框_内容摘要"), QStringLiteral("甲的摘要"));
    show_tab(w, tab_party_lesson);
    // The summary stays until the next pick.
    QCOMPARE(text_of(&w, "超级编辑框_内容摘要"), QStringLiteral("甲的摘要"));
    // Row 1 was also the row picked on the meeting tab. The pick has to count again, although the
    // row number is the same.
    w.grid()->set_cursor(1, 4);
    QCOMPARE(text_of(&w, "超级编辑框_内容摘要"), QStringLiteral("党课一的内容"));
    // Collapsing and expanding the side panels.
    auto* left = child<QPushButton>(&w, "按钮_左缩进");
    auto* panel = child<QWidget>(&w, "分组框_左侧面板");
    const int open_x = panel->x();
    left->click();
    QCOMPARE(left->text(), QStringLiteral(">>"));
    // The panel slides out to the left until only a strip as wide as the button remains: with a
    // button 20 wide, x becomes -180.
    QCOMPARE(panel->x(), left->width() - 200);
    left->click();
    QCOMPARE(left->text(), QStringLiteral("<<"));
    // Expanding must restore the exact position, so that repeated clicks do not make the panel
    // drift.
    QCOMPARE(panel->x(), open_x);
    auto* right = child<QPushButton>(&w, "按钮_右缩进");
    auto* middle = child<QWidget>(&w, "分组框_中间主信息区");
    const int open_width = middle->width();
    right->click();
    QCOMPARE(right->text(), QStringLiteral("<<"));
    // The space freed on the right goes to the middle area, and closing it again gives the old
    // width back.
    QVERIFY(middle->width() > open_width);
    right->click();
    QCOMPARE(middle->width(), open_width);
}

// Works on header names and a grid width alone, so it needs neither a window nor a database.
void OrgLifeTest::column_widths() {
    const QStringList meetings{"选择", "序号", "会议ID", "会议编号", "会议日期", "会议地点", "会议主题", "会议主持", "参会人员"};
    // The fixed columns take 30 + 30 + 0 + 0 + 120 + 60 = 240. That leaves 620 of 860, of which
    // the three flexible columns get 200 each.
    QCOMPARE(org_life_column_widths(meetings, 860), (QVector<int>{30, 30, 0, 0, 120, 200, 200, 60, 200}));
    const QStringList education{"选择", "序号", "教育ID", "活动编号", "开始时间", "截止时间", "教育主题", "活动地点", "授课人"};
    // Two time columns make the fixed part 300, which leaves 621 of 921. The flexible columns
    // still get whole pixels, 200 each.
    QCOMPARE(org_life_column_widths(education, 921), (QVector<int>{30, 30, 0, 0, 120, 120, 200, 200, 200}));
    // A grid narrower than its fixed columns keeps the others in view.
    QCOMPARE(org_life_column_widths(meetings, 100).at(5), 20);
}

// A unit lists its own meetings and its sub-units', never those of a unit whose name contains
// its own.
void OrgLifeTest::unit_subtree() {
    QFETCH(QString, backend);
    QFETCH(int, unit);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    QVERIFY(test::add_look_alike_units(f.c()));
    // One meeting per unit, with the unit's path as its number as well, so the numbers found are
    // directly the paths of the units included.
    for (const QString& path : test::look_alike_paths()) {
        // constData points into this array, so it has to be a named variable that lives through
        // the call.
        const QByteArray p = path.toUtf8();
        QVERIFY(f.meeting(p.constData(), "支部大会", p.constData(), QDate(2016, 3, 1), "学习"));
    }
    OrgLifeQuery q;
    q.sort_field = QStringLiteral("会议ID");
    // The unit's own path comes first in its subtree list; a path sorts before the longer ones
    // that begin with it.
    q.org_path = test::look_alike_subtree(unit).first();
    // The path and the unit number are both set for the unit being queried.
    q.org_id = unit;
    Statement s;
    QVERIFY(build_org_life_statement(f.c(), q, s));
    Recordset rs(&f.c());
    QVERIFY(rs.open(s.sql, s.params));
    QStringList shown;
    // Column 1 of the result is the meeting number; the grid shows it in column 3, after its own
    // two leading columns.
    for (; !rs.eof(); rs.move_next()) shown << rs.text(1);
    // The query orders by ID, that is by insertion, so the result is sorted before it is compared
    // as a set of paths.
    shown.sort();
    QCOMPARE(shown, test::look_alike_subtree(unit));
}

// Calls the statement builder without a window, so it can be given names that the boxes would not
// offer.
void OrgLifeTest::statement_checks_columns() {
    QFETCH(QString, backend);
    test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    Connection& c = db.conn();
    OrgLifeQuery q;
    q.sort_field = QStringLiteral("会议ID");
    Statement s;
    // The same query with a valid sort column is accepted first, so the refusals below come from
    // the name alone.
    QVERIFY(build_org_life_statement(c, q, s));
    // A name that is not one of the kind's items never reaches the SQL text.
    for (const char* bad : {"会议ID; drop table 活动图片表", "教育ID", "开展支部"}) {
        // Column names cannot be bound as parameters and go into the text, so they are checked
        // against the known items. 教育ID is a real column, but of the other kind.
        q.sort_field = QString::fromUtf8(bad);
        QVERIFY(!build_org_life_statement(c, q, s));
    }
    q.sort_field = QStringLiteral("会议主题");
    q.mode = QueryMode::Keyword;
    q.query_field = QStringLiteral("教育主题");
    // The sort column is valid again, so this refusal comes from the query column, which belongs
    // to the lessons.
    QVERIFY(!build_org_life_statement(c, q, s));
    // From here on the query column is still 教育主题. It does not matter, as a pure range does not
    // use it, and the last build succeeds.
    q.mode = QueryMode::Range;
    q.date_type = QStringLiteral("开始时间");
    QVERIFY(!build_org_life_statement(c, q, s));
    q.date_type = QStringLiteral("会议日期");
    q.start = QDate(2016, 1, 1);
    q.end = QDate(2016, 1, 31);
    QVERIFY(build_org_life_statement(c, q, s));
    // The ID is added as a second key, so rows with the same topic keep a fixed order.
    QVERIFY(s.sql.endsWith(QStringLiteral("ORDER BY 会议主题 ASC, 会议ID ASC")));
    // The end day is widened to its last second. Bound as plain midnight it would leave out
    // everything later on 31 January.
    QCOMPARE(s.params.last().toDateTime(), QDateTime(QDate(2016, 1, 31), QTime(23, 59, 59)));
}

void OrgLifeTest::older_database_gains_tables() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    // A database made before these tables: none of them, no record of their revisions.
    const QStringList tables{"组织生活会记录表", "教育活动记录表", "活动图片表", "活动信息表", "专题教育记录表", "文件信息表"};
    // The names go through the dialect's quoting, because the two backends may quote identifiers
    // differently.
    for (const QString& t : tables) QVERIFY2(f.c().execute(QStringLiteral("DROP TABLE ") + f.app_dialect().quote_identifier(t)), qPrintable(t));
    // With the record left in place the module would count as up to date, and the upgrade would
    // have no reason to create the tables.
    QVERIFY(f.c().execute(QStringLiteral("DELETE FROM ") + f.app_dialect().quote_identifier(Schema::revision_table()) +
                          QStringLiteral(" WHERE ") + f.app_dialect().quote_identifier(QStringLiteral("模块")) +
                          QStringLiteral(" = 'orglife'")));
    // The enums are compared as numbers, so a failure prints both values.
    QCOMPARE(int(f.c().upgrade_schema()), int(SchemaUpgrade::Upgraded));
    for (const QString& t : tables) QVERIFY2(f.c().table_exists(t), qPrintable(t));
    // The numbers are unique there too.
    QVERIFY(f.meeting("H201601001", "支部大会", "A", QDate(2016, 1, 1), "一"));
    // A second row with the same number has to be refused by the database, so the upgrade must
    // create the unique index along with the table.
    QVERIFY(!f.meeting("H201601001", "支部大会", "A", QDate(2016, 1, 1), "二"));
    QVERIFY(f.photo(QStringLiteral("H201601001"), QStringLiteral("H20160100101"), QString(), "x"));
    // For photos it is the pair of activity number and photo number that must be unique: the same
    // pair fails, while the same photo number under another activity is accepted below.
    QVERIFY(!f.photo(QStringLiteral("H201601001"), QStringLiteral("H20160100101"), QString(), "y"));
    QVERIFY(f.photo(QStringLiteral("J201601001"), QStringLiteral("H20160100101"), QString(), "z"));
}

void OrgLifeTest::editors_from_register() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    fill_register(f);
    OrgLifeWindow w;
    w.show();
    // Each editor opens on what the register hands it and closes again.
    auto in = [&](auto* type_tag, const char* button, const std::function<void(QWidget*)>& act) {
        using W = std::remove_pointer_t<decltype(type_tag)>;
        // The same safeguard as any test with a hook needs: if the window does not open, the
        // checks in act do not run, and only this flag shows it.
        bool ran = false;
        test::when_shown<W>([&](W* e) {
            // Closes the editor when the callback ends, also when act stopped early at a failed
            // check.
            const auto closer = qScopeGuard([e] { e->close(); });
            ran = true;
            act(e);
        });
        click(&w, button);
        QVERIFY2(ran, button);
    };
    click(&w, "超级按钮_修改会议");
    QCOMPARE(f.harness.last_message(), QStringLiteral("没有数据被选择，不能执行此操作！"));
    w.grid()->set_cursor(2, 4);
    // The null pointer only carries the window type into the generic lambda and is not
    // dereferenced.
    in(static_cast<MeetingEditWindow*>(nullptr), "超级按钮_修改会议", [&](QWidget* e) {
        QCOMPARE(text_of(e, "编辑框_会议编号"), QStringLiteral("H201601002"));
        QCOMPARE(text_of(e, "编辑框_会议主题"), QStringLiteral("学习乙 50%"));
    });
    in(static_cast<ActivityPhotoWindow*>(nullptr), "按钮_图片管理", [&](QWidget* e) {
        // The photo window gets the number of the same pick; closing the meeting editor did not
        // clear it.
        QCOMPARE(text_of(e, "编辑框_活动编号"), QStringLiteral("H201601002"));
    });
    // A meeting added returns to the grid as it was; a lesson added returns to a fresh query.
    in(static_cast<MeetingEditWindow*>(nullptr), "超级按钮_新增会议", [&](QWidget* e) {
        pick_org(e, QStringLiteral("A"));
        set_text(e, "编辑框_会议地点", QStringLiteral("会议室"));
        set_text(e, "编辑框_会议主题", QStringLiteral("新会议"));
        click(e, "按钮_保存");
    });
    // Eight rows in the table but still five in the grid: the new meeting was saved, and the list
    // was not queried again.
    QCOMPARE(f.count("组织生活会记录表"), 8);
    QCOMPARE(listed(w).size(), 5);
    // The pick survives as well, so the next button still acts on H201601002.
    QCOMPARE(w.picked_no(), QStringLiteral("H201601002"));
    show_tab(w, tab_party_lesson);
    in(static_cast<EducationActivityEditWindow*>(nullptr), "超级按钮_新增党课", [&](QWidget* e) {
        pick_org(e, QStringLiteral("A"));
        set_text(e, "编辑框_活动地点", QStringLiteral("党校"));
        set_text(e, "编辑框_教育主题", QStringLiteral("新党课"));
        click(e, "按钮_保存");
    });
    // Two lessons before and three now, so here the list was queried again after the save.
    QCOMPARE(listed(w).size(), 3);
    // The test does not enter a category anywhere; it comes from the tab the editor was opened on.
    QCOMPARE(f.scalar(QStringLiteral("select 教育类别 from 教育活动记录表 where 教育主题 = '新党课'")).toString(),
             QStringLiteral("党课"));
    show_tab(w, tab_thematic);
    in(static_cast<EducationActivityEditWindow*>(nullptr), "超级按钮_新增专题", [&](QWidget* e) {
        pick_org(e, QStringLiteral("X"));
        set_text(e, "编辑框_活动地点", QStringLiteral("礼堂"));
        set_text(e, "编辑框_教育主题", QStringLiteral("新专题"));
        click(e, "按钮_保存");
    });
    QCOMPARE(listed(w).size(), 2);
    // In ID order the older J201601002 stays in row 1, ahead of the row just added.
    w.grid()->set_cursor(1, 4);
    in(static_cast<EducationActivityEditWindow*>(nullptr), "超级按钮_修改专题", [&](QWidget* e) {
        QCOMPARE(text_of(e, "编辑框_活动编号"), QStringLiteral("J201601002"));
        set_text(e, "编辑框_教育主题", QStringLiteral("改过的专题"));
        click(e, "按钮_保存");
    });
    // Column 6 is the topic of an education row. The grid shows the new text without a further
    // click, so the change was read back.
    QCOMPARE(w.grid()->cell_text(1, 6), QStringLiteral("改过的专题"));
    // Saving a change must keep the category, or the row would move to another tab.
    QCOMPARE(f.scalar(QStringLiteral("select 教育类别 from 教育活动记录表 where 活动编号 = 'J201601002'")).toString(),
             QStringLiteral("专题教育"));
}

// Opens the windows the way a user does, through the shell's button and menu, and checks which
// class appears for each entry.
void OrgLifeTest::shell_entries() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    // Done before the shell is built, so the windows are registered by the time its entries are
    // used.
    register_all_windows();
    MainShellWindow shell;
    shell.resize(1400, 900);
    shell.show();
    // Logged in without any rights listed, and every entry below still opens without a message.
    test::log_in_as(QStringLiteral("张三"));
    {
        // Closes the modal window that the click opens and records its class name. The block ends
        // its work before the menu entries are tried.
        test::CloseModalDialogs closer;
        child<QAbstractButton>(&shell, "图形按钮4")->click();
        QCOMPARE(closer.closed(), QStringList{QStringLiteral("md::orglife::OrgLifeWindow")});
    }
    QCOMPARE(f.harness.message_texts(), QStringList());
    const QList<QPair<QString, QString>> menu_items = {
        {QStringLiteral("专题教育管理"), QStringLiteral("md::orglife::ThematicEducationListWindow")},
        {QStringLiteral("日程管理"), QStringLiteral("md::orglife::ScheduleWindow")},
        {QStringLiteral("文档管理"), QStringLiteral("md::orglife::DocumentListWindow")},
    };
    for (const auto& [caption, window] : menu_items) {
        // A new one for each entry, so the list holds exactly the window that this entry opened.
        test::CloseModalDialogs closer;
        // Menu actions are found by object name, which is the same text as the caption.
        auto* action = shell.findChild<QAction*>(caption);
        QVERIFY2(action, qPrintable(caption));
        action->trigger();
        QCOMPARE(closer.closed(), QStringList{window});
    }
    QCOMPARE(f.harness.message_texts(), QStringList());
    auto* item = shell.findChild<QAction*>(QStringLiteral("活动管理"));
    QVERIFY(item);
    // This list is not modal: the call returns with the window open, so nothing has to close it
    // from outside.
    item->trigger();
    auto lists = shell.findChildren<OtherActivityListWindow*>();
    QCOMPARE(lists.size(), 1);
    OtherActivityListWindow* list = lists.first();
    QVERIFY(list->isVisible());
    QVERIFY(!list->isModal());
    QCOMPARE(list->parentWidget(), &shell);
    // Both points are in screen coordinates, as the list is a window of its own even though the
    // shell is its parent.
    const QPoint centre = shell.mapToGlobal(QPoint(shell.width() / 2, shell.height() / 2));
    // A few pixels are allowed, since halving odd sizes and the window frame shift the centre
    // slightly.
    QVERIFY2((list->frameGeometry().center() - centre).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(list->frameGeometry().center().x()).arg(centre.x())));
    item->trigger();
    // The second trigger brings no second list while the first one is open.
    QCOMPARE(shell.findChildren<OtherActivityListWindow*>().size(), 1);
    list->close();
}

QTEST_MAIN(OrgLifeTest)
#include "test_orglife.moc"
