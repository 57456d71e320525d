// The member list driven through its controls on both backends: filters, tabs, paging, the
// current member and side panel, column sets, launchers with their rights tests, the pop-up
// menus, and the column configuration window.
#include "app/Registration.h"
#include "core/AppState.h"
#include "core/HelpWindow.h"
#include "platform/db/Recordset.h"
#include "platform/excel/Workbook.h"
#include "platform/db/Schema.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberColumnConfigWindow.h"
#include "register/MemberListWindow.h"
#include "register/MemberQuery.h"
#include "register/MemberSelection.h"
#include "register/RegisterState.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <functional>
#include <memory>

using namespace md;
using md::test::child;

namespace {

// A plain aggregate, so the sample lists below can be written as brace lists in field order. An
// empty status stands for 在册 and an invalid birth date is stored as NULL; both are settled in
// ListDb::add, not here.
struct Member {
    // org holds the unit's path as the names joined from the top without a separator: 第一小组 under
    // 一支部 is written 一支部第一小组. The unit filters are compared with this text.
    QString number, name, identity, status, org, categories;
    QDateTime birth;
};

// A fresh database reached through the program-wide connection, in a private run directory.
struct ListDb : test::SharedDatabase {
    // app() is program-wide and outlives the database of one test, so the current member and the
    // ticked numbers of the test before are cleared here. Each test then starts as admin with no
    // listed rights, until it logs in as somebody else.
    explicit ListDb(const QString& backend) : SharedDatabase(backend) {
        app().current_member_number.clear();
        app().selected_member_numbers.clear();
        login(QStringLiteral("admin"), {});
    }

    // Static, so a test can change the user halfway through while its windows stay open.
    static void login(const QString& name, std::initializer_list<RightIndex> rights) { test::log_in_as(name, rights); }
    // Stores one member with a fixed 自定义排序号 of 10. As that value is equal for everybody, the
    // default order falls through to 党员编号. Phone and identity number are made from the member
    // number, M02 giving 电话M02 and IDM02, which is what the side panel test looks for.
    bool add(const Member& m) {
        return db.conn().execute(
            QStringLiteral("insert into 党员信息表 (党员编号,姓名,当前身份,在册状态,所属党组织,党员类别,出生日期,联系电话,"
                           "身份证号,自定义排序号) values (?,?,?,?,?,?,?,?,?,10)"),
            {m.number, m.name, m.identity, m.status.isEmpty() ? QStringLiteral("在册") : m.status, m.org, m.categories,
             m.birth.isValid() ? QVariant(m.birth) : QVariant(), QStringLiteral("电话") + m.number,
             QStringLiteral("ID") + m.number});
    }
    // Fills an option table with codes S01, S02 and so on. The two-digit padding keeps the text
    // order of the codes equal to the order of the names, also past nine: S10 follows S09. Table
    // and column names are put into the text because SQL cannot bind identifiers; the values are
    // bound. Stops at the first insert that fails.
    bool options(const QString& table, const QString& code_col, const QString& name_col, const QStringList& names) {
        for (int i = 0; i < names.size(); ++i)
            if (!db.conn().execute(QStringLiteral("insert into %1 (%2,%3) values (?,?)").arg(table, code_col, name_col),
                                   {QStringLiteral("S%1").arg(i + 1, 2, 10, QLatin1Char('0')), names[i]}))
                return false;
        return true;
    }
    // A parent of 0 makes a top-level unit. A null tree_code, as from QString(), is stored as SQL
    // NULL; organisation_subtree needs such a unit.
    bool unit(int id, int parent, const QString& name, const QString& tree_code) {
        return db.conn().execute(QStringLiteral("insert into 组织机构信息表 (本ID,父ID,机构名称,TreeCode) values (?,?,?,?)"),
                                 {id, parent, name, tree_code.isNull() ? QVariant() : QVariant(tree_code)});
    }
    // A member, so it is built after the SharedDatabase base and before the constructor body runs,
    // and goes away before the base does. The export test also takes its file paths from it.
    test::TestHome home;
};

// Eleven identities, so that the fixed tabs 7, 8 and 10 exist; the last tab is 全部党员.
const QStringList kIdentities = {QStringLiteral("入党申请人"), QStringLiteral("入党积极分子"), QStringLiteral("发展对象"),
                                 QStringLiteral("预备党员"), QStringLiteral("正式党员"), QStringLiteral("类六"),
                                 QStringLiteral("类七"), QStringLiteral("转出党员"), QStringLiteral("类九"),
                                 QStringLiteral("亡故人员"), QStringLiteral("全部党员")};

// The hour defaults to midnight. A later hour matters for date ranges: M02 is born on 1990-1-1 at
// 18:00, so a range that stopped at the start of its end day would miss that member.
QDateTime day(int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

// Fills the options, the units and seven members that most tests share. The && chain stops at the
// first failure, so one QVERIFY on the result is enough for the caller.
bool fill_sample(ListDb& d) {
    bool ok = d.options(QStringLiteral("党员身份选项表"), QStringLiteral("身份编号"), QStringLiteral("身份名称"), kIdentities) &&
              d.options(QStringLiteral("党员类别表"), QStringLiteral("类别编号"), QStringLiteral("类别名称"),
                        {QStringLiteral("老党员"), QStringLiteral("流动党员"), QStringLiteral("困难党员")}) &&
              d.unit(1, 0, QStringLiteral("一支部"), QStringLiteral("0>1")) &&
              d.unit(2, 1, QStringLiteral("第一小组"), QStringLiteral("0>1>2")) &&
              d.unit(3, 0, QStringLiteral("二支部"), QStringLiteral("0>3"));
    // The rows are chosen against each other. M04 is the one member off the register. 50%达标 and
    // 5000分 differ only if the % of a keyword is taken literally. Li Lei carries the case and the
    // blank tests. M05, M06 and M07 have no birth date, which gives the sort tests equal, empty
    // values.
    const QList<Member> members = {
        {"M01", "张三", "正式党员", "在册", "一支部", "老党员\\流动党员", day(1980, 5, 1)},
        {"M02", "李四", "预备党员", "在册", "一支部第一小组", "流动党员", day(1990, 1, 1, 18)},
        {"M03", "王五", "入党积极分子", "在册", "二支部", "", day(2000, 3, 3)},
        {"M04", "赵六", "正式党员", "转出", "二支部", "", day(1975, 6, 6)},
        {"M05", "50%达标", "正式党员", "在册", "二支部", "", QDateTime()},
        {"M06", "5000分", "预备党员", "在册", "二支部", "", QDateTime()},
        {"M07", "Li Lei", "正式党员", "在册", "二支部", "", QDateTime()},
    };
    // Once ok is false, the && skips the remaining inserts.
    for (const Member& m : members) ok = ok && d.add(m);
    return ok;
}

// Reads the member numbers of the page on show. Row 0 is the header, and columns 0 and 1 are 选择
// and 序号, so the number is in column 2. This holds for every column set, because
// member_display_column_list puts 党员编号 first.
QStringList shown_numbers(MemberListWindow& w) {
    QStringList out;
    ui::Grid* g = w.member_grid();
    for (int r = 1; r < g->rows(); ++r) out << g->cell_text(r, 2);
    return out;
}

// The captions of the grid, including the two leading columns and the hidden key at the end, since
// a column of width 0 still counts.
QStringList header(MemberListWindow& w) {
    QStringList out;
    for (int c = 0; c < w.member_grid()->columns(); ++c) out << w.member_grid()->header_text(c);
    return out;
}

// A failed QVERIFY2 records the failure but returns from this helper alone; the calling test runs
// on. The name is the button's object name in UTF-8, not its caption.
void click(QWidget* w, const char* name) {
    auto* b = child<QPushButton>(w, name);
    QVERIFY2(b, name);
    b->click();
}

// The windows the launchers really opened, by class name and in order: modal ones are closed
// again at once, modeless ones when they are taken.
class Opened {
public:
    // Looks for new windows first, then counts the names not yet taken. After a take(), a size of
    // 0 therefore proves that the launcher opened exactly one window.
    int size() {
        collect();
        return int(names_.size());
    }
    // The next window opened; empty when none did.
    QString take() {
        // Takes names in the order they were recorded, so a test that expects several windows has
        // to ask for them in that order.
        collect();
        return names_.isEmpty() ? QString() : names_.takeFirst();
    }
private:
    // Drops the namespace: md::MemberEditWindow becomes MemberEditWindow, the form the tests
    // compare with.
    static QString name(const QObject* o) { return QString::fromLatin1(o->metaObject()->className()).section(QStringLiteral("::"), -1); }
    // Gathers windows from two sources: the modal ones that closer_ has closed, and the modeless
    // ones still there, which are closed here. It can be called repeatedly, since seen_ and taken_
    // keep a window from being counted twice.
    void collect() {
        // Lets pending events run first, so that a window whose opening was posted to the event
        // loop is there to be found.
        QCoreApplication::processEvents();
        // closed() keeps growing, so seen_ remembers how far it has been copied. With three names
        // listed and two seen, only the third is added.
        for (const QStringList closed = closer_.closed(); seen_ < closed.size(); ++seen_)
            names_ << closed[seen_].section(QStringLiteral("::"), -1);
        // Modeless windows, on their own or placed inside the list.
        QList<QWidget*> shown;
        // A window placed inside the member list is no top-level widget, so the direct children of
        // a list are candidates as well, while the list itself is not. Pop-up menus are top-level
        // too and are left out.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<MemberListWindow*>(top)) shown += top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            else if (top->isVisible() && !qobject_cast<QMenu*>(top)) shown << top;
        }
        // The class name must end in Window, which leaves out the ordinary controls of the list.
        // An embedded child is tested with isVisibleTo its parent, because the list in these tests
        // is not shown and isVisible would be false for everything inside it.
        for (QWidget* w : shown)
            if (!taken_.contains(w) && name(w).endsWith(QStringLiteral("Window")) && (w->isWindow() || w->isVisibleTo(w->parentWidget()))) {
                // The name is read before close(), since a window may be set to delete itself on
                // closing.
                names_ << name(w);
                taken_.insert(w);
                w->close();
            }
    }
    // Closes modal windows for as long as the Opened object lives. A test that wants to handle a
    // dialog itself has to destroy the Opened first, as menus does.
    test::CloseModalDialogs closer_;
    // The pointers are compared and not followed, so it does no harm that a window in the set may
    // be gone already.
    QSet<QWidget*> taken_;
    qsizetype seen_ = 0;
    QStringList names_;
};

int member_rows(ListDb& d) { return d.db.conn().scalar(QStringLiteral("select count(*) from 党员信息表")).toInt(); }
// Reads the state straight from the table, so a test sees what was stored and not what the grid
// still shows.
QString register_state(ListDb& d, const QString& number) {
    return d.db.conn().scalar(QStringLiteral("select 在册状态 from 党员信息表 where 党员编号=?"), {number}).toString();
}

QTabBar* tabs(QWidget* w) { return child<QTabBar>(w, "高级选择夹1"); }

QString page_text(QWidget* w) { return child<QLabel>(w, "透明标签_数据页面提示")->text(); }

// The item is found by its object name within the named menu. Both menus belong to the same
// window, so the menu has to be named too.
QAction* menu_item(QWidget* w, const char* menu, const char* item) {
    return child<QMenu>(w, menu)->findChild<QAction*>(QString::fromUtf8(item));
}

// Searches all levels and gives the first exact match, or null when there is none. It suits the
// sample data, where captions are unique; where two units share a name, the item has to be picked
// by its id, as in organisation_subtree.
QTreeWidgetItem* tree_item(QWidget* w, const QString& caption) {
    const auto found = child<QTreeWidget>(w, "树型框1")->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

// Most tests follow one pattern: open a ListDb, fill it, create a TestHarness that takes the
// message boxes, and only then build the window. The window queries the database while it is being
// built, so the data must be there before it.
class MemberListTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once, before the other slots. Both steps change program-wide state: the
    // window registry the launchers use, and the schema that must hold the prepayment table before
    // dues_launchers opens its database.
    void initTestCase() {
        register_all_windows();
        // The dues tables come with the dues subsystem; until then the prepayment rules are tried
        // on a table of the same shape.
        if (!Schema::instance().table(QStringLiteral("党费预交信息表")))
            QVERIFY(Schema::add_tables(QStringLiteral("table 党费预交信息表\n  ID autonumber\n  党员编号 text(50)\n"
                                                      "  缴费状态 text(20)\n")));
    }

    void column_lists_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("columns");
        // Asked for through the function itself, so the first row shows only that an empty text
        // and a null one give the same list. Its length is pinned separately, at 15, in the test
        // body.
        const QStringList fallback = member_display_column_list(QString());
        QTest::newRow("missing key: the default list") << "" << fallback;
        // Two rules show here: 党员ID is added at the end even when it was not saved, and 党员编号
        // stands first.
        QTest::newRow("saved set gets the hidden key") << "党员编号,姓名" << QStringList{"党员编号", "姓名", "党员ID"};
        QTest::newRow("number alone") << "党员编号" << QStringList{"党员编号", "党员ID"};
        // The second 姓名 is dropped and the first keeps its place. 年龄 and 党龄 are computed items and
        // are accepted beside real columns.
        QTest::newRow("brackets, computed items, duplicates")
            << "[党员编号],[姓名],年龄,姓名,党龄" << QStringList{"党员编号", "姓名", "年龄", "党龄", "党员ID"};
        // The text is split at commas, so 姓名;drop table x is a single unknown name and goes as a
        // whole: 姓名 is not in the result. Since column names end up in the SQL text, a name that
        // is not known must not get through.
        QTest::newRow("unknown names and the photo are left out")
            << "党员编号,姓名;drop table x,照片,性别" << QStringList{"党员编号", "性别", "党员ID"};
        // The saved order is kept for everything but the number, which comes first wherever it was
        // saved.
        QTest::newRow("number moved to the front") << "姓名,党员编号" << QStringList{"党员编号", "姓名", "党员ID"};
    }
    void column_lists() {
        QFETCH(QString, stored);
        QFETCH(QStringList, columns);
        QCOMPARE(member_display_column_list(stored), columns);
        QCOMPARE(member_display_column_list(QString()).size(), 15);
    }

    // The count rounds up: 10 members in pages of 5 fill 2 pages, an eleventh needs a third. No
    // members give 0 pages. A page size of 0 must not divide by zero; 3 members then count as 3
    // pages.
    void page_counts() {
        QCOMPARE(member_page_count(0, 5), 0);
        QCOMPARE(member_page_count(10, 5), 2);
        QCOMPARE(member_page_count(11, 5), 3);
        QCOMPARE(member_page_count(3, 0), 3);
    }

    // The member query without a window: what each input finds, in the order of its pages, with
    // the count and the query handed to the reports agreeing.
    void member_query_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("expected");   // the page's members, in order
        QTest::addColumn<int>("total");
        for (const QString& b : test::backends()) {
            // A total of -1 means that the expected rows are the whole result. The paged rows at
            // the end pass 6 themselves, as their page shows two of six members.
            auto row = [&](const char* s, const QStringList& e, int total = -1) {
                // The backend goes into the row name, so a failing row tells which database it ran
                // on and can be started alone.
                QTest::newRow(qPrintable(b + QLatin1Char(':') + QString::fromUtf8(s)))
                    << b << QString::fromUtf8(s) << e << (total < 0 ? int(e.size()) : total);
            };
            row("default: on the register by number", {"M01", "M02", "M03", "M05", "M06", "M07"});
            row("全部", {"M01", "M02", "M03", "M04", "M05", "M06", "M07"});
            // The tab works together with the default register state: M02 and M06 are the 预备党员 in
            // 在册.
            row("identity tab", {"M02", "M06"});
            // Both 正式党员 and 预备党员 count. M03 is an 入党积极分子 and drops out by identity, M04 by
            // register state.
            row("party-member tab", {"M01", "M02", "M05", "M06", "M07"});
            // M01 carries two categories in one text, 老党员\流动党员, and must be found by either of
            // them.
            row("category tab contains", {"M01", "M02"});
            row("keyword is literal", {"M05"});
            row("keyword ignores case", {"M07"});
            // A field the query does not know finds nobody. Dropping the condition instead would
            // show everybody, as if the search had matched.
            row("keyword field that is no column", {});
            row("date range includes the whole end day", {"M02"});
            // The same rule for dates: a range without a valid end gives an empty result, not an
            // open range.
            row("date range unreadable", {});
            row("date range and keyword", {"M01"});
            row("unit and its sub-units", {"M01", "M02"});
            row("path without a unit id", {"M03", "M05", "M06", "M07"});
            // The three members without a date come first and are ordered by number among
            // themselves, then 1980, 1990 and 2000.
            row("ascending: empty dates first", {"M05", "M06", "M07", "M01", "M02", "M03"});
            // The exact reverse of the ascending row, the ties included: M07, M06, M05. The second
            // sort key has to follow the direction, or pages read from the end would not match
            // those read from the front.
            row("descending: empty dates last", {"M03", "M02", "M01", "M07", "M06", "M05"});
            // The field falls back to 党员编号 but the chosen direction stays, hence M07 first.
            row("unknown sort field: by number", {"M07", "M06", "M05", "M03", "M02", "M01"});
            // Six members in pages of 4: the first page has M01, M02, M03 and M05, leaving M06 and
            // M07.
            row("second page", {"M06", "M07"}, 6);
            // In ascending order the first page is M05, M06, M07, M01, so the cut lies between two
            // dated members.
            row("last page by birth date", {"M02", "M03"}, 6);
            // In descending order the first page is M03, M02, M01, M07, so the cut falls among the
            // empty dates, where the second key alone decides who goes on which page.
            row("last page by birth date, descending", {"M06", "M05"}, 6);
        }
    }
    // Runs one scenario four ways: the page from the front, the count, the same page with the
    // total known, and the unpaged list for the reports. They share one parameter list, so a
    // condition added to one statement and not to the others shows up here.
    void member_query() {
        QFETCH(QString, backend);
        QFETCH(QString, scenario);
        QFETCH(QStringList, expected);
        QFETCH(int, total);
        ListDb d(backend);
        MD_REQUIRE_DB(d.db);
        QVERIFY(fill_sample(d));
        MemberQueryInput in;
        // Large enough for the seven members to fit on one page; the paging scenarios set their
        // own size of 4.
        in.page_size = 100;
        in.sort_field = QStringLiteral("党员编号");
        // The keys repeat the row names of member_query_data letter for letter. The lambdas hold a
        // reference to in and change it when called, not when the map is built.
        const std::map<QString, std::function<void()>> set = {
            {"default: on the register by number", [] {}},
            {"全部", [&] { in.register_status = QStringLiteral("全部"); }},
            {"identity tab", [&] { in.tab = MemberTab::Class; in.tab_caption = QStringLiteral("预备党员"); }},
            {"party-member tab", [&] { in.tab = MemberTab::PartyMembers; }},
            {"category tab contains", [&] {
                 in.tab = MemberTab::Class;
                 // The same tab kind serves both classifications; this flag decides whether the
                 // caption is matched against the categories or the identity.
                 in.by_category = true;
                 in.tab_caption = QStringLiteral("流动党员");
             }},
            {"keyword is literal", [&] {
                 in.mode = MemberQueryMode::Keyword;
                 in.keyword_field = QStringLiteral("姓名");
                 // Read as a wildcard, the % would also find M06, 5000分.
                 in.keyword = QStringLiteral("50%");
             }},
            {"keyword ignores case", [&] {
                 in.mode = MemberQueryMode::Keyword;
                 in.keyword_field = QStringLiteral("姓名");
                 in.keyword = QStringLiteral("li LEI");
             }},
            {"keyword field that is no column", [&] {
                 in.mode = MemberQueryMode::Keyword;
                 in.keyword_field = QStringLiteral("家庭住址");
                 in.keyword = QStringLiteral("x");
             }},
            {"date range includes the whole end day", [&] {
                 in.mode = MemberQueryMode::DateRange;
                 in.date_field = QStringLiteral("出生日期");
                 // Start and end are the same day, so the range has to reach past the end's
                 // midnight to include 18:00.
                 in.start = in.end = QDate(1990, 1, 1);
             }},
            {"date range unreadable", [&] {
                 in.mode = MemberQueryMode::DateRange;
                 in.date_field = QStringLiteral("出生日期");
                 // The end is left as a default QDate, which is invalid, like a date text that
                 // could not be read.
                 in.start = QDate(1900, 1, 1);
             }},
            {"date range and keyword", [&] {
                 in.mode = MemberQueryMode::DateRangeAndKeyword;
                 in.date_field = QStringLiteral("出生日期");
                 in.start = QDate(1970, 1, 1);
                 in.end = QDate(2001, 1, 1);
                 in.keyword_field = QStringLiteral("姓名");
                 // The range alone would also admit M02 and M03; the keyword narrows it to 张三,
                 // which shows that both conditions apply together.
                 in.keyword = QStringLiteral("张");
             }},
            {"unit and its sub-units", [&] { in.all_units = false; in.org_id = 1; }},
            {"path without a unit id", [&] { in.all_units = false; in.org_path = QStringLiteral("二支部"); }},
            {"ascending: empty dates first", [&] { in.sort_field = QStringLiteral("出生日期"); }},
            {"descending: empty dates last", [&] {
                 in.sort_field = QStringLiteral("出生日期");
                 in.ascending = false;
             }},
            {"unknown sort field: by number", [&] {
                 // A sort field cannot be bound as a parameter, so it has to be matched against
                 // known names before it enters the statement.
                 in.sort_field = QStringLiteral("姓名;drop table 党员信息表");
                 in.ascending = false;
             }},
            {"second page", [&] { in.page_size = 4; in.page = 2; }},
            {"last page by birth date", [&] {
                 in.sort_field = QStringLiteral("出生日期");
                 in.page_size = 4;
                 in.page = 2;
             }},
            {"last page by birth date, descending", [&] {
                 in.sort_field = QStringLiteral("出生日期");
                 in.ascending = false;
                 in.page_size = 4;
                 in.page = 2;
             }},
        };
        // at() throws for a name missing from the map, so a row without a scenario cannot pass
        // unnoticed.
        set.at(scenario)();
        const MemberQuery q = build_member_query(in, &d.db.conn());
        // Pages count from 1: page 2 with a size of 4 starts at offset 4.
        QCOMPARE(q.page.offset, (in.page - 1) * in.page_size);
        Recordset rs(&d.db.conn());
        QVERIFY2(rs.open(q.page.sql, q.params), qPrintable(q.page.sql));
        QStringList shown;
        for (; !rs.eof(); rs.move_next()) shown << rs.text(QStringLiteral("党员编号"));
        rs.close();
        QCOMPARE(shown, expected);
        QCOMPARE(d.db.conn().scalar(q.count_sql, q.params).toInt(), total);
        // Knowing the total, a page in the latter half is read from the end: the same rows, the
        // same columns, in the same order.
        const MemberPage from_end = member_page(in, q, in.page, total);
        // The offset still counts from the front, however the rows are fetched, so the 序号 shown to
        // the user does not depend on the reading direction.
        QCOMPARE(from_end.offset, q.page.offset);
        QVERIFY2(rs.open(from_end.sql, q.params), qPrintable(from_end.sql));
        QStringList fields;
        for (int f = 0; f < rs.field_count(); ++f) fields << rs.field_name(f);
        QCOMPARE(fields.first(), QStringLiteral("序号"));
        // After 序号 come exactly the display columns. A helper column needed to read from the end
        // must not leak into the result, as the grid takes its columns from it.
        QCOMPARE(fields.mid(1), in.columns.isEmpty() ? member_display_column_list(QString()) : in.columns);
        shown.clear();
        for (; !rs.eof(); rs.move_next()) shown << rs.text(QStringLiteral("党员编号"));
        rs.close();
        QCOMPARE(shown, expected);
        // The list query has the same filter but no page, so with a page size of 4 it still
        // returns all six.
        QVERIFY2(rs.open(q.list_sql, q.params), qPrintable(q.list_sql));
        QCOMPARE(rs.record_count(), total);
        // Every value reaches the statements bound, never as text.
        for (const QString& typed : {in.keyword, in.tab_caption, in.org_path})
            if (!typed.isEmpty()) QVERIFY(!q.page.sql.contains(typed) && !q.list_sql.contains(typed));
    }

    // The default columns, the computed items and the count columns of the reports.
    void member_query_columns() {
        // Tests the generated text itself. No rows are needed, and the queries are built with a
        // null connection, which build_member_query accepts.
        ListDb d(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(d.db);
        MemberQueryInput in;
        QCOMPARE(build_member_query(in, nullptr).select_list, member_display_column_list(QString()).join(QLatin1Char(',')));
        in.columns = member_display_column_list(QStringLiteral("党员编号,年龄"));
        // Asks for the count columns of one kind, here rewards and penalties.
        in.summary_kind = QStringLiteral("奖惩汇总");
        const MemberQuery q = build_member_query(in, nullptr);
        // 年龄 is no stored column: it turns into a function call on 出生日期 and gets its name back
        // through AS, so that the reader finds it like any other field.
        QVERIFY(q.select_list.startsWith(QStringLiteral("党员编号,md_years_between(出生日期, ")));
        QVERIFY(q.select_list.endsWith(QStringLiteral(" AS 年龄,党员ID")));
        // The counts are subqueries run for each row, so the page on screen does without them and
        // the reports' query alone has them.
        QVERIFY(!q.page.sql.contains(QStringLiteral("获奖次数")));
        QVERIFY(q.list_sql.contains(QStringLiteral("and 类型='奖励' ) as 获奖次数")));
        QVERIFY(q.list_sql.contains(QStringLiteral("and 类型='惩罚' ) as 受罚次数")));
        QVERIFY(q.list_sql.endsWith(QStringLiteral(" from 党员信息表 where 党员ID>0 AND 在册状态=? ORDER BY 自定义排序号,党员编号 ASC")));
        // The last occurrence is taken, so that what is compared is the outer from with its filter
        // and order, and not text from an earlier subquery.
        QCOMPARE(q.list_from, q.list_sql.mid(q.list_sql.lastIndexOf(QStringLiteral(" from 党员信息表"))));
        QCOMPARE(q.count_sql, QStringLiteral("select count(*) from 党员信息表 WHERE 在册状态=?"));
        QCOMPARE(q.params, QVariantList{QStringLiteral("在册")});
    }

    // The expected numbers are sorted, as filters sorts what it finds: these rows test who is
    // found and not in which order.
    void filters_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("expected");
        for (const QString& b : test::backends()) {
            auto row = [&](const char* s, const QStringList& e) {
                QTest::newRow(qPrintable(b + QLatin1Char(':') + QString::fromUtf8(s))) << b << QString::fromUtf8(s) << e;
            };
            row("所有, 在册", {"M01", "M02", "M03", "M05", "M06", "M07"});
            row("所有, 全部", {"M01", "M02", "M03", "M04", "M05", "M06", "M07"});
            row("tab 预备党员", {"M02", "M06"});
            row("last tab: party members", {"M01", "M02", "M05", "M06", "M07"});
            row("category tab 老党员", {"M01"});
            row("category tab 流动党员", {"M01", "M02"});
            row("keyword 50% is literal", {"M05"});
            row("keyword ignores case", {"M07"});
            row("keyword of a blank", {"M07"});
            row("date range includes the whole end day", {"M02"});
            row("date range and keyword", {"M01"});
            row("unit 一支部", {"M01", "M02"});
            row("sub-unit path", {"M02"});
            row("root item: every unit", {"M01", "M02", "M03", "M05", "M06", "M07"});
            row("field that is no column", {});
            row("cleared query", {"M01", "M02", "M03", "M05", "M06", "M07"});
        }
    }
    // The same rules as member_query, now driven through the controls: what is typed, clicked or
    // picked has to reach the query, and the result has to reach the grid, the count and the query
    // for the reports.
    void filters() {
        QFETCH(QString, backend);
        QFETCH(QString, scenario);
        QFETCH(QStringList, expected);
        ListDb d(backend);
        MD_REQUIRE_DB(d.db);
        QVERIFY(fill_sample(d));
        ui::TestHarness h;
        MemberListWindow w;
        // One tab for everybody and one for each of the eleven identities.
        QCOMPARE(tabs(&w)->count(), 12);
        QCOMPARE(tabs(&w)->currentIndex(), 7);
        // Set before the tab change, because the query that follows it reads this box. With the
        // default of 5, the six members on the register would not fit on one page.
        child<QLineEdit>(&w, "编辑框_每页记录数")->setText(QStringLiteral("100"));
        tabs(&w)->setCurrentIndex(0);

        // Only fills the boxes; the caller clicks the search button, so the same helper serves the
        // plain and the combined search.
        auto keyword = [&](const char* field, const QString& text) {
            child<QComboBox>(&w, "组合框_查询字段")->setCurrentText(QString::fromUtf8(field));
            child<QLineEdit>(&w, "编辑框_关键词")->setText(text);
        };
        // Takes the dates as typed text. The caller below uses both 1990-1-1 and 1990年1月1日, and
        // either form has to be understood.
        auto dates = [&](const char* from, const char* to) {
            child<QLineEdit>(&w, "编辑框_起始日期")->setText(QString::fromUtf8(from));
            child<QLineEdit>(&w, "编辑框_终止日期")->setText(QString::fromUtf8(to));
        };
        const std::map<QString, std::function<void()>> act = {
            {"所有, 在册", [] {}},
            {"所有, 全部", [&] { child<QComboBox>(&w, "组合框_在册状态")->setCurrentText(QStringLiteral("全部")); }},
            {"tab 预备党员", [&] { tabs(&w)->setCurrentIndex(4); }},
            {"last tab: party members", [&] { tabs(&w)->setCurrentIndex(11); }},
            {"category tab 老党员", [&] {
                 // Changing the classification builds the tabs anew: one for everybody and three
                 // categories make 4. Indexes from before the change no longer mean the same tab.
                 child<QComboBox>(&w, "组合框_分类方式")->setCurrentText(QStringLiteral("党员类别"));
                 QCOMPARE(tabs(&w)->count(), 4);
                 tabs(&w)->setCurrentIndex(1);
             }},
            {"category tab 流动党员", [&] {
                 child<QComboBox>(&w, "组合框_分类方式")->setCurrentText(QStringLiteral("党员类别"));
                 tabs(&w)->setCurrentIndex(2);
             }},
            {"keyword 50% is literal", [&] { keyword("姓名", QStringLiteral("50%")); click(&w, "按钮_关键词查询"); }},
            {"keyword ignores case", [&] { keyword("姓名", QStringLiteral("li lei")); click(&w, "按钮_关键词查询"); }},
            {"keyword of a blank", [&] { keyword("姓名", QStringLiteral(" ")); click(&w, "按钮_关键词查询"); }},
            {"date range includes the whole end day", [&] { dates("1990-1-1", "1990年1月1日"); click(&w, "按钮_时段查询"); }},
            {"date range and keyword", [&] {
                 dates("1970-1-1", "2001-1-1");
                 keyword("姓名", QStringLiteral("张"));
                 click(&w, "按钮_时段和关键词组合查询");
             }},
            {"unit 一支部", [&] { child<QTreeWidget>(&w, "树型框1")->setCurrentItem(tree_item(&w, QStringLiteral("一支部"))); }},
            {"sub-unit path", [&] { child<QTreeWidget>(&w, "树型框1")->setCurrentItem(tree_item(&w, QStringLiteral("第一小组"))); }},
            {"root item: every unit", [&] {
                 // A unit is picked first, so that the root item has a filter to lift. Choosing it
                 // straight away would give the same rows even if it did nothing.
                 child<QTreeWidget>(&w, "树型框1")->setCurrentItem(tree_item(&w, QStringLiteral("第一小组")));
                 child<QTreeWidget>(&w, "树型框1")->setCurrentItem(tree_item(&w, QStringLiteral("所有机构")));
             }},
            {"field that is no column", [&] { keyword("家庭住址", QStringLiteral("x")); click(&w, "按钮_关键词查询"); }},
            {"cleared query", [&] {
                 // Likewise narrows the list to 张三 before the reset, so the six members afterwards
                 // come from the reset.
                 keyword("姓名", QStringLiteral("张"));
                 click(&w, "按钮_关键词查询");
                 click(&w, "按钮_清除查询状态");
             }},
        };
        act.at(scenario)();
        // None of the scenarios may raise a message, not even those that find nobody.
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QStringList shown = shown_numbers(w);
        shown.sort();
        QCOMPARE(shown, expected);
        QCOMPARE(w.total_count(), int(expected.size()));

        // The query handed to the reports finds the same members with its own parameters.
        Recordset rs(&d.db.conn());
        // Statement and parameters in reg() belong together and are replaced together; a new
        // statement with the parameters of an older query would fail or find others.
        QVERIFY2(rs.open(reg().member_list_sql, reg().member_list_params), qPrintable(reg().member_list_sql));
        QCOMPARE(rs.record_count(), int(expected.size()));
    }

    // The organisation filter lists the unit and its sub-units by their paths from the unit
    // table: 机关 is not 市委机关, though one path contains the other, and a unit stored with no
    // TreeCode or one sorting before its parent's still has its sub-units.
    void organisation_subtree_data() { test::add_backend_rows(); }
    // Builds two units called 机关: number 2 below 市委 with the path 市委机关, and number 3 on the top
    // level with the path 机关. A filter by partial text would mix them up.
    void organisation_subtree() {
        ListDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        // Unit 4 is inserted before its parent 3, has a TreeCode that sorts before it, and the
        // parent's own TreeCode is NULL. Parentage therefore has to come from 父ID.
        QVERIFY(d.unit(1, 0, QStringLiteral("市委"), QStringLiteral("0>1")) &&
                d.unit(2, 1, QStringLiteral("机关"), QStringLiteral("0>1>2")) &&
                d.unit(4, 3, QStringLiteral("一支部"), QStringLiteral("0>0>4")) &&
                d.unit(3, 0, QStringLiteral("机关"), QString()));
        // A5 belongs to a path that no unit in the table has, although it contains 机关一支部. It must
        // appear for the whole organisation and for no single unit.
        const QList<Member> members = {
            {"A1", "甲", "正式党员", "在册", "市委机关", "", QDateTime()},
            {"A2", "乙", "正式党员", "在册", "机关", "", QDateTime()},
            {"A3", "丙", "正式党员", "在册", "机关一支部", "", QDateTime()},
            {"A4", "丁", "正式党员", "在册", "市委", "", QDateTime()},
            {"A5", "戊", "正式党员", "在册", "某机关一支部", "", QDateTime()},
        };
        for (const Member& m : members) QVERIFY(d.add(m));
        ui::TestHarness h;
        MemberListWindow w;
        tabs(&w)->setCurrentIndex(0);
        auto* tree = child<QTreeWidget>(&w, "树型框1");
        // Finds the item by the unit id kept in its user role, as the caption 机关 occurs twice,
        // then selects it and returns the members sorted.
        auto pick = [&](int id) {
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->data(0, Qt::UserRole).toInt() == id) {
                    tree->setCurrentItem(*it);
                    QStringList shown = shown_numbers(w);
                    shown.sort();
                    return shown;
                }
            // A text that equals no expected list, so a missing item makes the comparison fail and
            // says why.
            return QStringList{"no such item"};
        };
        // Unit 3 finds its own member A2 and A3 of its sub-unit, but not A1 of 市委机关 nor A5 of
        // 某机关一支部.
        QCOMPARE(pick(3), (QStringList{"A2", "A3"}));
        QCOMPARE(pick(1), (QStringList{"A1", "A4"}));
        QCOMPARE(pick(2), QStringList{"A1"});
        QCOMPARE(pick(4), QStringList{"A3"});
        // The count follows the last pick, unit 4 with its single member.
        QCOMPARE(w.total_count(), 1);
        // The root item has the id 0 and lifts the filter, so A5 is back.
        QCOMPARE(pick(0), (QStringList{"A1", "A2", "A3", "A4", "A5"}));
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        // The query handed to the reports filters the same way.
        pick(3);
        Recordset rs(&d.db.conn());
        QVERIFY(rs.open(reg().member_list_sql, reg().member_list_params));
        QCOMPARE(rs.record_count(), 2);
    }

    // The list's filters and sort fields have their indexes on both backends (a database made
    // new and one brought up from the first revision alike get them from the schema), and the
    // pages use them for their order.
    void list_indexes_data() { test::add_backend_rows(); }
    void list_indexes() {
        ListDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        // The two backends keep their indexes in different catalogues, but both statements take
        // the table name and a name pattern in the same order, so the calls below serve either.
        const QString sql = d.db.kind() == DbKind::Postgres
                                ? QStringLiteral("select count(*) from pg_indexes where tablename = ? and indexname like ?")
                                : QStringLiteral("select count(*) from sqlite_master where type = 'index' and tbl_name = ? "
                                                 "and name like ?");
        // 16 on single columns, 14 on 在册状态 with a sort field and the row key.
        QCOMPARE(d.db.conn().scalar(sql, {QStringLiteral("党员信息表"), QStringLiteral("ix_%")}).toInt(), 30);
        for (const char* column : {"在册状态", "当前身份", "所属党组织", "出生日期", "转正时间", "党员证编号"})
            QCOMPARE(d.db.conn().scalar(sql, {QStringLiteral("党员信息表"), QStringLiteral("ix_党员信息表_") + QString::fromUtf8(column)})
                         .toInt(),
                     1);

        // The pages of the members on the register walk an index in their order, both ways and
        // from either end: no sort step in the plan.
        const bool pg = d.db.kind() == DbKind::Postgres;
        // On a small table Postgres may find a scan with a sort cheaper than the index. This
        // setting makes it avoid sorts where another plan exists, so a sort still in the plan
        // means that no index gives the order. It concerns this connection.
        if (pg) QVERIFY(d.db.conn().execute(QStringLiteral("SET enable_sort = off")));
        // Three fields, two directions and two pages make twelve plans for a backend.
        for (const char* field : {"党员编号", "出生日期", "转正时间"})
            for (const bool ascending : {true, false})
                for (const int page : {1, 3}) {
                    MemberQueryInput in;
                    in.sort_field = QString::fromUtf8(field);
                    in.ascending = ascending;
                    const MemberQuery q = build_member_query(in, &d.db.conn());
                    // The total is set to exactly three pages, so page 1 is read from the front
                    // and page 3, the last, from the end.
                    const MemberPage p = member_page(in, q, page, 3 * in.page_size);
                    Recordset rs(&d.db.conn());
                    // The plan is asked for with the same parameters as the query itself, since
                    // the statement keeps its placeholders.
                    QVERIFY(rs.open((pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + p.sql, q.params));
                    QStringList plan;
                    // Postgres returns the plan as one text column. SQLite returns id, parent, an
                    // unused value and the description, which is in column 3.
                    for (; !rs.eof(); rs.move_next()) plan << rs.text(pg ? 0 : 3);
                    const QString text = plan.join(QLatin1Char('\n'));
                    // The index must begin with 在册状态 and go on with the sort field: the filter
                    // fixes the first part, and the second then supplies the order.
                    QVERIFY2(text.contains(QStringLiteral("ix_党员信息表_在册状态_") + in.sort_field), qPrintable(text));
                    // SQLite reports a sort as TEMP B-TREE. This is asked of page 1 only; for the
                    // page read from the end the use of the index is enough.
                    if (page == 1) QVERIFY2(!text.contains(pg ? QStringLiteral("Sort ") : QStringLiteral("TEMP B-TREE")), qPrintable(text));
                }
    }

    void query_messages_data() { test::add_backend_rows(); }
    // Incomplete input is refused with a message and leaves the query mode at 0, so the list goes
    // on showing what it showed.
    void query_messages() {
        ListDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        MemberListWindow w;
        click(&w, "按钮_关键词查询");
        QCOMPARE(h.last_message(), QStringLiteral("请输入要查询的关键词！"));
        click(&w, "按钮_时段查询");
        QCOMPARE(h.last_message(), QStringLiteral("请选择好起始日期、截止日期！"));
        child<QLineEdit>(&w, "编辑框_关键词")->setText(QStringLiteral("张"));
        // A start date alone does not do: the combined search wants both ends, even with a keyword
        // filled in.
        child<QLineEdit>(&w, "编辑框_起始日期")->setText(QStringLiteral("2020-1-1"));
        click(&w, "按钮_时段和关键词组合查询");
        QCOMPARE(h.last_message(), QStringLiteral("请选择好起始日期、截止日期！"));
        QCOMPARE(w.query_mode(), 0);
        // A picked day fills its box.
        child<QDateEdit>(&w, "日期框_终止日期")->setDate(QDate(2016, 1, 5));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_终止日期")->text(), QStringLiteral("2016-1-5"));
        // The start of 2020-1-1 lies after this end. The search is accepted all the same: the mode
        // changes to 2 and the number of messages stays at three.
        click(&w, "按钮_时段查询");
        QCOMPARE(w.query_mode(), 2);
        QCOMPARE(h.messages.size(), 3);
    }

    void paging_data() { test::add_backend_rows(); }
    // Eleven members in the default pages of 5 give pages of 5, 5 and 1, so there is a full first
    // page, a middle one and a short last one.
    void paging() {
        ListDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        // The padding makes the text order of the numbers the numeric one, P02 before P10. The
        // empty status is stored as 在册, and the birth date is left out on purpose for the sort
        // further down.
        for (int i = 1; i <= 11; ++i)
            QVERIFY(d.add({QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("人%1").arg(i),
                           QStringLiteral("正式党员"), QString(), QString(), QString(), QDateTime()}));
        ui::TestHarness h;
        MemberListWindow w;
        QCOMPARE(w.total_count(), 11);
        QCOMPARE(w.page_count(), 3);
        QCOMPARE(page_text(&w), QStringLiteral("全部【11】条数据，共【3】页，当前第【1】页 "));
        QCOMPARE(shown_numbers(w), (QStringList{"P01", "P02", "P03", "P04", "P05"}));
        QCOMPARE(w.member_grid()->cell_text(1, 1), QStringLiteral("1"));

        // Ticks a row on page 1, to see below that the tick does not come along to page 2.
        w.member_grid()->set_check(2, 0, true);
        click(&w, "下一页按钮");
        QCOMPARE(shown_numbers(w), (QStringList{"P06", "P07", "P08", "P09", "P10"}));
        // 序号 runs on over the pages: the first row of page 2 is offset 5 plus 1.
        QCOMPARE(w.member_grid()->cell_text(1, 1), QStringLiteral("6"));
        QCOMPARE(collect_checked_members(*w.member_grid()), 0);   // ticks go with the page
        click(&w, "最后一页按钮");
        QCOMPARE(shown_numbers(w), QStringList{"P11"});
        // A step past either end gives a message and leaves the page where it was.
        click(&w, "下一页按钮");
        QCOMPARE(h.last_message(), QStringLiteral("已是最后一页！"));
        QCOMPARE(w.current_page(), 3);
        click(&w, "第一页按钮");
        click(&w, "上一页按钮");
        QCOMPARE(h.last_message(), QStringLiteral("已是第一页！"));
        QCOMPARE(w.current_page(), 1);

        // A change of the order queries again at once, without a button.
        child<QComboBox>(&w, "组合框_排序方式")->setCurrentText(QStringLiteral("倒序"));
        QCOMPARE(shown_numbers(w).first(), QStringLiteral("P11"));

        // Equal sort values (no birth dates at all) still give pages that never overlap.
        child<QComboBox>(&w, "组合框_排序字段")->setCurrentText(QStringLiteral("出生日期"));
        QStringList seen;
        for (int p = 0; p < 3; ++p) {
            seen += shown_numbers(w);
            // Goes forward twice for three pages; a third click would only bring up the last-page
            // message.
            if (p < 2) click(&w, "下一页按钮");
        }
        // The three pages hold 5 + 5 + 1 = 11 rows. If one member appeared on two pages, another
        // would be missing and fewer than 11 distinct numbers would remain.
        seen.removeDuplicates();
        QCOMPARE(seen.size(), 11);

        // A page size that is no positive number is refused and the default used.
        child<QLineEdit>(&w, "编辑框_每页记录数")->setText(QStringLiteral("0"));
        click(&w, "按钮_刷新");   // a refresh keeps the counts of the last query
        QCOMPARE(w.page_size(), 5);
        click(&w, "按钮_清除查询状态");
        QCOMPARE(h.last_message(), QStringLiteral("每页显示记录数必须是大于0的整数！"));
        QCOMPARE(w.page_size(), 5);
        // The box is corrected along with the value, so it does not go on showing a size that is
        // not in use.
        QCOMPARE(child<QLineEdit>(&w, "编辑框_每页记录数")->text(), QStringLiteral("5"));

        // A page is fetched whole, so its size has a ceiling: a larger one is refused with a
        // message and the ceiling used; it is not saved either.
        child<QLineEdit>(&w, "编辑框_每页记录数")->setText(QStringLiteral("100000"));
        click(&w, "按钮_清除查询状态");
        QCOMPARE(h.last_message(), QStringLiteral("每页显示记录数不能超过1000条！"));
        QCOMPARE(w.page_size(), kMaxMemberPageSize);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_每页记录数")->text(), QStringLiteral("1000"));
        // With the ceiling of 1000 the eleven members fit on one page.
        QCOMPARE(w.page_count(), 1);
        // One above the ceiling. Saving applies the same test as querying: this message is the
        // only one, and no success message follows.
        child<QLineEdit>(&w, "编辑框_每页记录数")->setText(QStringLiteral("1001"));
        h.clear();
        click(&w, "按钮_保存每页记录数设置");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("每页显示记录数不能超过1000条！")});
        // The key is still missing from the file, so the refused size has not been written.
        QCOMPARE(ini::read(run_path(QStringLiteral("ini/sys.ini")), QStringLiteral("数据显示配置"), QStringLiteral("每页显示记录数")),
                 QString());

        // The saved page size is written, and a new window opens with it.
        child<QLineEdit>(&w, "编辑框_每页记录数")->setText(QStringLiteral("20"));
        click(&w, "按钮_保存每页记录数设置");
        QCOMPARE(h.last_message(), QStringLiteral("【成功】每页显示记录数配置保存成功！"));
        QCOMPARE(ini::read(run_path(QStringLiteral("ini/sys.ini")), QStringLiteral("数据显示配置"), QStringLiteral("每页显示记录数")),
                 QStringLiteral("20"));
        // A second list beside the first: it reads the size from the file as it opens, not from
        // the box of the other window.
        MemberListWindow again;
        QCOMPARE(child<QLineEdit>(&again, "编辑框_每页记录数")->text(), QStringLiteral("20"));
        QCOMPARE(again.page_size(), 20);
        QCOMPARE(again.page_count(), 1);
        child<QLineEdit>(&again, "编辑框_每页记录数")->setText(QStringLiteral("5"));

        // Nothing found: 0 pages, the current page 1, and 0 after 最后一页.
        child<QLineEdit>(&again, "编辑框_关键词")->setText(QStringLiteral("不存在"));
        click(&again, "按钮_关键词查询");
        QCOMPARE(page_text(&again), QStringLiteral("全部【0】条数据，共【0】页，当前第【1】页 "));
        // Only the header row is left in the grid.
        QCOMPARE(again.member_grid()->rows(), 1);
        click(&again, "最后一页按钮");
        QCOMPARE(page_text(&again), QStringLiteral("全部【0】条数据，共【0】页，当前第【0】页 "));
    }

    void current_member_and_side_panel_data() { test::add_backend_rows(); }
    void current_member_and_side_panel() {
        // The windows the launchers open close again at once: this test is about which one opens.
        ListDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        QVERIFY(fill_sample(d));
        // A small picture made in memory, so the test needs no image file. The buffer writes into
        // png, which is then stored as the photo.
        QImage image(12, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(image.save(&buffer, "PNG"));
        // M02 alone gets a photo, so moving to M01 has to empty the picture and moving back has to
        // fill it.
        QVERIFY(d.db.conn().execute(QStringLiteral("update 党员信息表 set 照片=? where 党员编号='M02'"), {png}));
        ui::TestHarness h;
        MemberListWindow w;
        tabs(&w)->setCurrentIndex(0);
        ui::Grid* g = w.member_grid();
        auto* photo = child<QLabel>(&w, "图片框_照片");
        // After loading, the cursor is on the header row, which means that there is no current
        // member.
        QCOMPARE(g->cursor_row(), 0);
        QCOMPARE(app().current_member_number, QString());
        // Moving the cursor is what makes a member current: it sets the number in app() and fills
        // the side panel. Row 2 is M02, as the list is in order of number.
        g->set_cursor(2, 3);
        QCOMPARE(app().current_member_number, QStringLiteral("M02"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_电话")->text(), QStringLiteral("电话M02"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_身份证号")->text(), QStringLiteral("IDM02"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_所属党组织")->text(), QStringLiteral("一支部第一小组"));
        QVERIFY(!photo->pixmap().isNull());
        // M01 has no photo; without clearing the label, the picture of M02 would stay beside the
        // data of M01.
        g->set_cursor(1, 2);
        QVERIFY(photo->pixmap().isNull());
        QCOMPARE(child<QLineEdit>(&w, "编辑框_电话")->text(), QStringLiteral("电话M01"));
        g->set_cursor(2, 2);
        // The row of the current member has its own colours, given here in the order blue, green,
        // red. Row 1, current a moment ago, must have its ordinary background again.
        QCOMPARE(g->back_colour(2, 1), ui::Grid::from_bgr(0xFF8800));
        QCOMPARE(g->text_colour(2, 2), ui::Grid::from_bgr(0x00FFFF));
        QCOMPARE(g->back_colour(1, 1), ui::Grid::from_bgr(0xC0C0C0));
        auto* dues = child<ui::Grid>(&w, "高级表格_历史缴费状态");
        QCOMPARE(dues->rows(), 2);
        QCOMPARE(dues->header_text(0), QStringLiteral("序号"));
        QCOMPARE(dues->header_text(3), QStringLiteral("实缴"));

        // The status filter keeps the current member; a refresh keeps it; a tab change clears it.
        child<QComboBox>(&w, "组合框_在册状态")->setCurrentText(QStringLiteral("全部"));
        QCOMPARE(app().current_member_number, QStringLiteral("M02"));
        click(&w, "按钮_刷新");
        QCOMPARE(app().current_member_number, QStringLiteral("M02"));
        // The change of tab clears the current member and empties the dues grid to 0 rows, its
        // header included.
        tabs(&w)->setCurrentIndex(4);
        QCOMPARE(app().current_member_number, QString());
        QCOMPARE(reg().current_tab_name, QStringLiteral("预备党员"));
        QCOMPARE(dues->rows(), 0);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_电话")->text(), QStringLiteral("电话M02"));   // the boxes keep their texts

        // Double click: the details of the current member, never from the header row.
        Opened launched;
        // There is no current member after the tab change, so a double click opens nothing even on
        // a data row.
        w.on_row_double_click(1);
        QCOMPARE(launched.size(), 0);
        // Makes M02, the first row of this tab, the current member; the header row still opens
        // nothing, and row 1 then opens the details.
        g->set_cursor(1, 2);
        w.on_row_double_click(0);
        QCOMPARE(launched.size(), 0);
        w.on_row_double_click(1);
        QCOMPARE(launched.take(), QStringLiteral("MemberDetailsWindow"));
        QCOMPARE(launched.size(), 0);

        // Tick and untick all.
        click(&w, "按钮_执行全选");
        // The tab shows two members, and collecting the ticks also writes their numbers to
        // app().selected_member_numbers.
        QCOMPARE(collect_checked_members(*g), 2);
        QCOMPARE(app().selected_member_numbers, (QStringList{"M02", "M06"}));
        // Of the two arguments tried here, 3 leaves the ticks alone and 0 removes them.
        w.on_grid_untick_all_event(3);
        QCOMPARE(collect_checked_members(*g), 2);
        w.on_grid_untick_all_event(0);
        // Collecting with nothing ticked empties the list in app(), so the numbers of an earlier
        // choice do not linger there.
        QCOMPARE(collect_checked_members(*g), 0);
        QVERIFY(app().selected_member_numbers.isEmpty());
        QVERIFY(h.messages.isEmpty());
    }

    void column_sets_data() { test::add_backend_rows(); }
    void column_sets() {
        ListDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        QVERIFY(fill_sample(d));
        const QString sys = run_path(QStringLiteral("ini/sys.ini"));
        // The key is the caption of the tab. It is written before the window is made, and without
        // 党员ID, which the list has to add by itself.
        QVERIFY(ini::write(sys, QStringLiteral("党员管理界面表单项目"), QStringLiteral("正式党员"), QStringLiteral("党员编号,姓名,年龄")));
        ui::TestHarness h;
        MemberListWindow w;
        tabs(&w)->setCurrentIndex(0);
        QCOMPARE(header(w).size(), 17);   // 选择, 序号 and the 15 default columns
        QCOMPARE(header(w).mid(0, 4), (QStringList{"选择", "序号", "党员编号", "姓名"}));
        // The key column is in the grid, because the code needs it, but has the width 0, so the
        // user does not see it.
        QCOMPARE(w.member_grid()->column_width(16), 0);

        // 正式党员 is the fifth identity, hence tab 5. Its saved set replaces the 15 default columns.
        tabs(&w)->setCurrentIndex(5);
        QCOMPARE(header(w), (QStringList{"选择", "序号", "党员编号", "姓名", "年龄", "党员ID"}));
        QCOMPARE(w.member_grid()->column_width(5), 0);
        // The position in the list starts at 0 and the grid's data rows at 1.
        const int age_row = shown_numbers(w).indexOf(QStringLiteral("M01")) + 1;
        const QDate today = QDate::currentDate();
        // The age is the difference of the years, less one before the birthday on 1 May: for
        // someone born in 1980 it is 43 on 30 April 2024 and 44 the next day. Computing it from
        // today keeps the test true in later years.
        const int age = today.year() - 1980 - (today < QDate(today.year(), 5, 1) ? 1 : 0);
        QCOMPARE(w.member_grid()->cell_text(age_row, 4), QString::number(age));
        QCOMPARE(reg().member_display_columns, QStringLiteral("党员编号,姓名,年龄,党员ID"));

        // Column widths: saved under the tab's caption, loaded again after a change.
        w.member_grid()->set_column_width(3, 123);
        menu_item(&w, "右键菜单", "保存当前表单列宽")->trigger();
        QCOMPARE(h.last_message(), QStringLiteral("【成功】表单自定义列宽保存成功！"));
        const QString widths = ini::read(run_path(QStringLiteral("ini/tableset.ini")), QStringLiteral("表单配置"),
                                         QStringLiteral("正式党员"));
        // One width for each of the six columns, joined with a bar. The hidden key keeps its place
        // with a 0 at the end, so position 3 is 姓名 both here and in the grid.
        QCOMPARE(widths.split(QLatin1Char('|')).size(), 6);
        QCOMPARE(widths.split(QLatin1Char('|')).at(3), QStringLiteral("123"));
        QVERIFY(widths.endsWith(QStringLiteral("|0")));
        // Changed after saving, so that the 123 found below must come from the file.
        w.member_grid()->set_column_width(3, 40);
        menu_item(&w, "右键菜单", "载入自定义表单列宽")->trigger();
        QCOMPARE(w.member_grid()->column_width(3), 123);
        click(&w, "下一页按钮");   // every page load applies them
        // Tab 0 has other columns and rebuilds the grid; back on tab 5 the saved widths must be in
        // force again.
        tabs(&w)->setCurrentIndex(0);
        tabs(&w)->setCurrentIndex(5);
        QCOMPARE(w.member_grid()->column_width(3), 123);

        // Column names keep their spelling on both backends.
        QVERIFY(ini::write(sys, QStringLiteral("党员管理界面表单项目"), QStringLiteral("预备党员"), QStringLiteral("党员编号,QQ号码")));
        tabs(&w)->setCurrentIndex(4);
        QCOMPARE(header(w), (QStringList{"选择", "序号", "党员编号", "QQ号码", "党员ID"}));
        tabs(&w)->setCurrentIndex(5);

        // The summary columns reach the query handed to the reports, not the grid.
        child<QCheckBox>(&w, "选择框_附加汇总")->click();
        QVERIFY(reg().member_list_sql.contains(QStringLiteral("as 参训次数")));
        QCOMPARE(header(w).size(), 6);
    }

    void column_config_window_data() { test::add_backend_rows(); }
    // The window edits the column set of one tab at a time by moving items between the list on
    // offer and the chosen list. The test follows the set from the lists into the settings file
    // and from there to the header of the open member list.
    void column_config_window() {
        ListDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        QVERIFY(fill_sample(d));
        ui::TestHarness h;
        MemberListWindow list;
        // The list is on the tab that is going to be edited, so the effect of saving can be read
        // from its header.
        tabs(&list)->setCurrentIndex(5);
        MemberColumnConfigWindow w(&list);
        auto* chooser = child<QComboBox>(&w, "组合框_选项卡名称");
        // The chooser offers the same twelve names as the tabs.
        QCOMPARE(chooser->count(), 12);
        chooser->setCurrentText(QStringLiteral("正式党员"));
        auto* group = child<QGroupBox>(&w, "分组框6");
        QCOMPARE(group->title(), QStringLiteral("表单显示项目(0)"));
        // No set is saved for this tab yet, so nothing is chosen, although the list itself falls
        // back to its default columns.
        QVERIFY(w.chosen_items().isEmpty());
        QStringList offered = w.offered_items();
        // 65 table columns and 4 computed items. 党员编号 is not on offer, as it belongs to every set
        // anyway.
        QCOMPARE(offered.size(), 65 + 4);
        QVERIFY(!offered.contains(QStringLiteral("党员编号")));
        QCOMPARE(offered.first(), QStringLiteral("党员ID"));
        QCOMPARE(offered.mid(offered.size() - 4), (QStringList{"年龄", "党龄", "成积极分子月份数", "成预备党员年数"}));

        auto* offer = child<QListWidget>(&w, "列表框_待选择项目");
        // Selects an item on offer and moves it over. An item joins the end of the chosen list, so
        // the order of the calls is the order of the columns.
        auto pick = [&](const char* name) {
            offer->setCurrentItem(offer->findItems(QString::fromUtf8(name), Qt::MatchExactly).value(0));
            click(&w, "按钮_右移");
        };
        pick("姓名");
        pick("性别");
        pick("年龄");
        QCOMPARE(w.chosen_items(), (QStringList{"姓名", "性别", "年龄"}));
        QCOMPARE(group->title(), QStringLiteral("表单显示项目(3)"));
        QVERIFY(!w.offered_items().contains(QStringLiteral("姓名")));
        // 年龄 was added last and is selected, so it moves above 性别. The selection goes with it,
        // which is why the next clicks move the same item.
        click(&w, "按钮_上移");   // the last chosen item is selected after a move
        QCOMPARE(w.chosen_items(), (QStringList{"姓名", "年龄", "性别"}));
        click(&w, "按钮_下移");
        click(&w, "按钮_下移");   // already last: nothing
        QCOMPARE(w.chosen_items(), (QStringList{"姓名", "性别", "年龄"}));
        // The first item cannot go higher, so the order stays.
        child<QListWidget>(&w, "列表框_表单显示项目")->setCurrentRow(0);
        click(&w, "按钮_上移");
        QCOMPARE(w.chosen_items().first(), QStringLiteral("姓名"));
        child<QListWidget>(&w, "列表框_表单显示项目")->setCurrentRow(1);
        click(&w, "按钮_左移");
        QCOMPARE(w.chosen_items(), (QStringList{"姓名", "年龄"}));
        // An item taken out goes to the end of the list on offer, not back to its former place.
        QCOMPARE(w.offered_items().last(), QStringLiteral("性别"));

        click(&w, "按钮_保存配置");
        QCOMPARE(h.last_message(), QStringLiteral("正式党员表单显示项目保存完毕！党员管理界面刷新后可显示新配置效果！"));
        // 党员编号 is written in front although the chosen list does not have it.
        QCOMPARE(ini::read(run_path(QStringLiteral("ini/sys.ini")), QStringLiteral("党员管理界面表单项目"), QStringLiteral("正式党员")),
                 QStringLiteral("党员编号,姓名,年龄"));
        // Saving refreshes the open list at once; 党员ID is added on loading and is not in the file.
        QCOMPARE(header(list), (QStringList{"选择", "序号", "党员编号", "姓名", "年龄", "党员ID"}));

        // Another tab reloads both lists; coming back shows what was saved.
        chooser->setCurrentText(QStringLiteral("预备党员"));
        QVERIFY(w.chosen_items().isEmpty());
        chooser->setCurrentText(QStringLiteral("正式党员"));
        QCOMPARE(w.chosen_items(), (QStringList{"姓名", "年龄"}));

        // 全选 keeps the items chosen already, in front, and adds every item on offer.
        click(&w, "按钮_全选");
        // The two chosen already and the 67 still on offer make 69.
        QCOMPARE(w.chosen_items().size(), 69);
        QCOMPARE(w.chosen_items().mid(0, 2), (QStringList{"姓名", "年龄"}));
        QCOMPARE(w.chosen_items().count(QStringLiteral("姓名")), 1);
        QVERIFY(w.offered_items().isEmpty());
        QCOMPARE(child<QGroupBox>(&w, "分组框6")->title(), QStringLiteral("表单显示项目(69)"));
        click(&w, "按钮_清空");
        QVERIFY(w.chosen_items().isEmpty());
        QCOMPARE(w.offered_items().size(), 69);
        QCOMPARE(group->title(), QStringLiteral("表单显示项目(0)"));
        // An empty choice is saved as 党员编号 alone. This is not the same as having no entry: a
        // missing key gives the 15 default columns, this one gives the number and the hidden key.
        click(&w, "按钮_保存配置");
        QCOMPARE(ini::read(run_path(QStringLiteral("ini/sys.ini")), QStringLiteral("党员管理界面表单项目"), QStringLiteral("正式党员")),
                 QStringLiteral("党员编号"));
        QCOMPARE(header(list), (QStringList{"选择", "序号", "党员编号", "党员ID"}));
    }

    // Each launcher's rights test: who passes, and the refusal others get.
    void rights_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QString>("refusal");   // empty: the launcher goes on to `target`
        QTest::addColumn<QString>("target");
        // Most refusals share this wording; each row fills in the name of the right. The plain
        // second text names no right.
        const QString standard = QStringLiteral("你不具备%1的权限，请联系管理员授权！");
        const QString generic = QStringLiteral("你不具备此操作权限，请联系管理员授权！");
        // Captures by value nothing it needs and simply converts the UTF-8 literals; a name with a
        // slash is taken apart later, in rights.
        auto row = [&](const char* tag, const char* button, const char* user, QList<int> rights, const QString& refusal,
                       const char* target) {
            QTest::newRow(tag) << QString::fromUtf8(button) << QString::fromUtf8(user) << rights << refusal
                               << QString::fromUtf8(target);
        };
        const int g = right_global_admin;
        row("record book, admin", "超级按钮_奖惩记录", "admin", {}, "", "RewardPenaltyRecordWindow");
        row("record book, global", "超级按钮_考勤记录", "张三", {g}, "", "AttendanceRecordWindow");
        row("record book, own right", "超级按钮_转出登记", "张三", {right_transfer_out}, "", "TransferOutRecordWindow");
        // The right for 帮扶 does not open the 慰问 records, though the two are close.
        row("record book, refused", "超级按钮_慰问记录", "张三", {right_aid}, standard.arg("慰问管理"), "");
        // The training right is enough for the records of stays abroad.
        row("abroad, training right", "超级按钮_出境管理", "张三", {right_training}, "", "AbroadRecordWindow");
        row("mobility, refused", "超级按钮_流动管理", "张三", {right_member_add}, generic, "");
        row("democratic appraisal, global", "超级按钮_民主评议", "张三", {g}, "", "DemocraticAppraisalRecordWindow");
        // Holding the appraisal right is not enough here, and the refusal is the plain text that
        // names no right.
        row("democratic appraisal, refused", "超级按钮_民主评议", "张三", {right_appraisal}, generic, "");
        row("family status", "超级按钮_当前家庭状况", "张三", {}, standard.arg("党员经济状况管理"), "");
        row("appointment", "超级按钮_任职记录", "张三", {right_appointment}, "", "AppointmentRecordWindow");
        row("summary, refused", "超级按钮_违纪汇总", "张三", {}, standard.arg("违纪管理"), "");
        row("summary, own right", "超级按钮_帮扶汇总", "张三", {right_aid}, "", "AidSummaryWindow");
        // An exception to the global right: the column sets ask for the system settings right
        // itself, which the last two rows repeat for the menu item.
        row("column sets: global is not enough", "超级按钮_表单项目配置", "张三", {g}, standard.arg("系统设置"), "");
        // Standard and preset are separate rights: the first does not open the second. The names
        // with and without the trailing 1 are two buttons for the same task.
        row("dues preset, refused", "超级按钮_缴费预置1", "张三", {right_dues_standard}, standard.arg("缴费预置管理"), "");
        row("dues preset, own right", "超级按钮_缴费预置", "张三", {right_dues_preset}, "", "DuesPresetWindow");
        row("dues standard", "超级按钮_缴费标准1", "张三", {right_dues_standard}, "", "DuesStandardWindow");
        row("dues statistics, refused", "超级按钮_党费统计", "张三", {}, standard.arg("收费统计"), "");
        row("dues statistics", "超级按钮_党费统计", "张三", {g}, "", "DuesStatisticsWindow");
        row("dues history, refused", "超级按钮_缴费历史", "张三", {}, standard.arg("党员缴费记录管理"), "");
        // Exporting does not include importing.
        row("import, refused", "超级按钮_记录集从EXCEL导入新记录", "张三", {right_member_export}, standard.arg("导入党员"), "");
        row("import", "超级按钮_单元格读取从EXCEL导入新记录", "张三", {right_member_import}, "", "ExcelCellImportWindow");
        row("update import, refused", "超级按钮_记录集从EXCEL导入修改", "张三", {}, standard.arg("导入党员"), "");
        row("update import", "超级按钮_记录集从EXCEL导入修改", "张三", {right_member_import}, "", "ExcelUpdateImportWindow");
        row("table export, refused", "超级按钮_数据表完整导出", "张三", {}, standard.arg("导出党员"), "");
        // These two launchers ask for no right, so a user with none gets in.
        row("statistics: no test", "超级按钮_统计分析", "张三", {}, "", "MemberCompositionStatisticsWindow");
        row("custom report: no test", "超级按钮_打印表单", "张三", {}, "", "CustomDetailReportWindow");
        row("batch change, refused", "超级按钮_批量修改", "张三", {right_member_add}, standard.arg("修改党员"), "");
        row("add member", "超级按钮_新增人员", "张三", {right_member_add}, "", "MemberEditWindow");
        row("modify member, refused", "超级按钮_修改人员", "张三", {right_member_add}, standard.arg("修改党员"), "");
        row("modify member", "超级按钮_修改人员", "张三", {g}, "", "MemberEditWindow");
        row("death registration, refused", "超级按钮_亡故登记", "张三", {}, standard.arg("亡故人员管理"), "");
        row("death registration", "超级按钮_亡故登记", "张三", {right_death_registration}, "", "DeathRegistrationWindow");
        row("delete, refused", "超级按钮_删除人员", "张三", {right_member_modify}, standard.arg("删除党员"), "");
        // The strictest case: the global right is refused as well, and the test goes by the user
        // name admin.
        row("wipe, global refused", "超级按钮_清空党员数据", "张三", {g},
            QStringLiteral("此操作涉及数据安全，只有admin用户可以执行此操作！"), "");
        // Opens no window; the body recognises this target and counts the members instead.
        row("wipe, admin", "超级按钮_清空党员数据", "admin", {}, "", "rows gone");
        // Menu items ("menu/item") that open the same windows apply the same tests.
        row("menu appraisal summary, refused", "党员管理操作/考评汇总管理", "张三", {right_aid}, standard.arg("考评管理"), "");
        row("menu reward summary, own right", "党员管理操作/党员奖惩汇总管理", "张三", {right_rewards_penalties}, "",
            "RewardPenaltySummaryWindow");
        row("menu condolence summary, refused", "党员管理操作/慰问汇总管理", "张三", {}, standard.arg("慰问管理"), "");
        row("menu condolence summary, global", "党员管理操作/慰问汇总管理", "张三", {g}, "", "CondolenceVisitSummaryWindow");
        row("menu batch change, refused", "党员管理操作/批量修改党员信息字段值", "张三", {right_member_add},
            standard.arg("修改党员"), "");
        row("menu column sets: global is not enough", "右键菜单/配置表单显示项目", "张三", {g}, standard.arg("系统设置"), "");
        row("menu column sets, own right", "右键菜单/配置表单显示项目", "张三", {right_system_settings}, "",
            "MemberColumnConfigWindow");
    }
    // Clicks one launcher as one user. Either the expected window opens and nothing else does, or
    // the refusal is the one message and no window opens.
    void rights() {
        // The windows the launchers open close again at once: this test is about which one opens.
        QFETCH(QString, button);
        QFETCH(QString, user);
        QFETCH(QList<int>, rights);
        QFETCH(QString, refusal);
        QFETCH(QString, target);
        ListDb d(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(d.db);
        QVERIFY(fill_sample(d));
        ui::TestHarness h;
        MemberListWindow w;
        // The login comes after the window is built, so the rights have to be tested at the moment
        // of the click and not when the list opens.
        test::log_in_as(user, rights);
        // Set directly, so that launchers working on one member get past that test and the outcome
        // depends on the rights.
        app().current_member_number = QStringLiteral("M01");
        Opened launched;
        // A slash marks a menu item, 右键菜单/配置表单显示项目 for example; a name without one is a button.
        if (const QStringList menu = button.split(QLatin1Char('/')); menu.size() == 2)
            menu_item(&w, menu[0].toUtf8().constData(), menu[1].toUtf8().constData())->trigger();
        else
            click(&w, button.toUtf8().constData());
        if (refusal.isEmpty()) {
            // Other messages, such as a confirmation, are allowed; only one that speaks of 权限
            // counts as a refusal.
            QVERIFY2(!h.message_texts().join(QString()).contains(QStringLiteral("权限")), qPrintable(h.last_message()));
            if (target == u"rows gone") QCOMPARE(member_rows(d), 0);
            else QCOMPARE(launched.take(), target);
            QCOMPARE(launched.size(), 0);
        } else {
            // The refusal stands alone, so the right is tested before any question is put to the
            // user.
            QCOMPARE(h.message_texts(), QStringList{refusal});
            QCOMPARE(launched.size(), 0);
        }
    }

    void record_book_choice_data() { test::add_backend_rows(); }
    // Which window a record launcher opens depends on the ticks and the current member: no choice
    // gives a message, one member the record window, several the batch window. The steps build on
    // each other, so their order matters.
    void record_book_choice() {
        // The windows the launchers open close again at once: this test is about which one opens.
        ListDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        QVERIFY(fill_sample(d));
        ui::TestHarness h;
        MemberListWindow w;
        tabs(&w)->setCurrentIndex(0);
        Opened launched;
        ui::Grid* g = w.member_grid();

        // Nothing ticked, no current member.
        click(&w, "超级按钮_考勤记录");
        QCOMPARE(h.last_message(), QStringLiteral("当前没有数据被选择，不能操作此项！"));
        QCOMPARE(launched.size(), 0);
        // Nothing ticked, a current member: its record window, no question.
        g->set_cursor(3, 2);
        click(&w, "超级按钮_考勤记录");
        QCOMPARE(launched.take(), QStringLiteral("AttendanceRecordWindow"));
        QCOMPARE(app().selected_member_numbers, QStringList{g->cell_text(3, 2)});
        // One ticked row while another member is current: the ticked one becomes current.
        g->set_check(1, 0, true);
        click(&w, "超级按钮_培训记录");
        QCOMPARE(launched.take(), QStringLiteral("TrainingRecordWindow"));
        QCOMPARE(app().current_member_number, g->cell_text(1, 2));
        // Two ticked: the batch window after the confirmation; Cancel opens nothing.
        g->set_check(4, 0, true);
        h.clear();
        // The queued answer serves one question. The second click finds the queue empty, and the
        // question is then answered so that the action goes on.
        h.queue_answers({ui::Answer::Cancel});
        click(&w, "超级按钮_奖惩记录");
        QCOMPARE(h.last_message(), QStringLiteral("即将进入批量登记奖惩记录界面，请确保要对所选全部人员作相同的操作！现在请确认是否要进行批量操作？"));
        QCOMPARE(launched.size(), 0);
        click(&w, "超级按钮_奖惩记录");
        QCOMPARE(launched.take(), QStringLiteral("RewardPenaltyBatchWindow"));
        QCOMPARE(app().selected_member_numbers, (QStringList{g->cell_text(1, 2), g->cell_text(4, 2)}));

        // Single-member windows and the batch change need their own kind of choice.
        app().current_member_number.clear();
        h.clear();
        click(&w, "超级按钮_民主评议");
        QCOMPARE(h.last_message(), QStringLiteral("请先选择数据！"));
        click(&w, "超级按钮_修改人员");
        QCOMPARE(h.last_message(), QStringLiteral("当前没有数据被选择，不能操作此项！"));
        click(&w, "超级按钮_打印党员情况表");
        QCOMPARE(h.last_message(), QStringLiteral("没有人员被选择！"));
        click(&w, "超级按钮_打印个人信息");
        QCOMPARE(h.last_message(), QStringLiteral("当前没有数据被选择，不能操作此项！"));
        // The batch window refreshed the list on closing, so the ticks are made again.
        g->set_check(1, 0, true);
        g->set_check(4, 0, true);
        // Unlike the single-member windows, the batch change goes by the ticks: two were set just
        // before.
        click(&w, "超级按钮_批量修改");
        QCOMPARE(launched.take(), QStringLiteral("BatchFieldChangeWindow"));
        click(&w, "按钮_清除全选");
        // The menu item asks for at least one tick, with a text of its own.
        menu_item(&w, "党员管理操作", "批量修改党员信息字段值")->trigger();
        QCOMPARE(h.last_message(), QStringLiteral("请至少选择一项！"));
        QCOMPARE(launched.size(), 0);

        // Two sheets to print: the confirmation names the count.
        g->set_cursor(1, 2);
        g->set_check(1, 0, true);
        g->set_check(2, 0, true);
        h.clear();
        click(&w, "超级按钮_打印信息采集表");
        QVERIFY(!h.messages.isEmpty());
        // The first message must be the confirmation with the count; what follows it comes from
        // the printing.
        QVERIFY(h.messages.first().text.contains(QStringLiteral("现在确定要打印当前选择的2个人员的个人信息表么？")));
        // Printed straight away, one sheet each: without a printer here, each print says so.
        QCOMPARE(h.message_texts().mid(1), QStringList(2, QStringLiteral("打印失败，请检查打印机是否可用！")));
        QCOMPARE(h.previews, 0);

        // Deleting with neither a tick nor a current member deletes nothing.
        click(&w, "按钮_清除全选");
        app().current_member_number.clear();
        h.clear();
        click(&w, "超级按钮_删除人员");
        // The question is asked first and the choice tested after it, so both texts appear, in
        // this order.
        QCOMPARE(h.message_texts(), (QStringList{"确定要删除当前选择的数据么？", "当前没有数据被选择，不能操作此项！"}));
        QCOMPARE(launched.size(), 0);
    }

    void dues_launchers_data() { test::add_backend_rows(); }
    void dues_launchers() {
        // The windows the launchers open close again at once: this test is about which one opens.
        ListDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        QVERIFY(fill_sample(d));
        Connection& c = d.db.conn();
        // Adds one prepayment row with the given state; 未缴费 is the state that counts as open.
        auto prepay = [&](const char* number, const char* state) {
            return c.execute(QStringLiteral("insert into 党费预交信息表 (党员编号,缴费状态) values (?,?)"),
                             {QString::fromUtf8(number), QString::fromUtf8(state)});
        };
        QVERIFY(prepay("M01", "未缴费"));
        QVERIFY(prepay("M02", "已缴费"));
        QVERIFY(prepay("M06", "未缴费"));
        // A paid prepayment and none at all give the same answer: nothing is open.
        QVERIFY(has_open_prepayment(QStringLiteral("M01")));
        QVERIFY(!has_open_prepayment(QStringLiteral("M02")));
        QVERIFY(!has_open_prepayment(QStringLiteral("M03")));

        ui::TestHarness h;
        MemberListWindow w;
        tabs(&w)->setCurrentIndex(0);
        Opened launched;
        ui::Grid* g = w.member_grid();
        const QStringList shown = shown_numbers(w);
        // Works on the order read just above, so it is valid while the list keeps that order.
        auto row_of = [&](const char* n) { return int(shown.indexOf(QString::fromUtf8(n))) + 1; };

        // Ticked members with an open prepayment: the batch payment for them alone.
        g->set_check(row_of("M02"), 0, true);
        g->set_check(row_of("M06"), 0, true);
        g->set_check(row_of("M01"), 0, true);
        click(&w, "超级按钮_缴费登记");
        QCOMPARE(launched.take(), QStringLiteral("DuesBatchPaymentWindow"));
        QStringList open = app().selected_member_numbers;
        // Sorted because the test does not depend on the order in which the numbers are collected.
        open.sort();
        QCOMPARE(open, (QStringList{"M01", "M06"}));
        // None of the ticked has one: the current member decides.
        click(&w, "按钮_清除全选");
        g->set_check(row_of("M02"), 0, true);
        g->set_cursor(row_of("M01"), 2);
        // M02 is ticked but has nothing open, so the current member M01 is used and gets the
        // single payment window. The second button, with a 1 in its name, behaves like the first.
        click(&w, "超级按钮_缴费登记1");
        QCOMPARE(launched.take(), QStringLiteral("DuesPaymentWindow"));
        // M03 has no prepayment, and the ticked M02 has none open, so neither way leads to a
        // payment.
        g->set_cursor(row_of("M03"), 2);
        click(&w, "超级按钮_缴费登记");
        QVERIFY(h.last_message().startsWith(QStringLiteral("当前所选党员还没有进行过缴费预置")));
        QCOMPARE(launched.size(), 0);

        // Dues history only for party members.
        click(&w, "超级按钮_缴费历史");
        QCOMPARE(h.last_message(), QStringLiteral("当前所选人员不是预备党员或正式党员，不能执行此操作！"));
        g->set_cursor(row_of("M02"), 2);
        click(&w, "超级按钮_缴费历史1");
        QCOMPARE(launched.take(), QStringLiteral("MemberDuesHistoryWindow"));

        // Clearing prepayments: the ticked members only, after the question.
        h.clear();
        h.queue_answers({ui::Answer::Cancel});
        // Cancelled: the three rows added above must still be there.
        menu_item(&w, "右键菜单", "清除缴费预置信息")->trigger();
        QCOMPARE(h.last_message(), QStringLiteral("确定要清楚当前所选人员的缴费预置信息么？"));
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from 党费预交信息表")).toInt(), 3);
        // Goes through without a queued answer. The row of the ticked M02 is removed although it
        // is marked as paid, and the other two stay, M01's among them.
        menu_item(&w, "右键菜单", "清除缴费预置信息")->trigger();
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from 党费预交信息表 where 党员编号='M02'")).toInt(), 0);
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from 党费预交信息表")).toInt(), 2);
        // Nothing ticked, no current member: one empty number, nothing deleted.
        click(&w, "按钮_清除全选");
        app().current_member_number.clear();
        menu_item(&w, "右键菜单", "清除缴费预置信息")->trigger();
        QCOMPARE(app().selected_member_numbers, QStringList{QString()});
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from 党费预交信息表")).toInt(), 2);
        // The pop-up item applies the 缴费标准设置 test.
        ListDb::login(QStringLiteral("张三"), {right_dues_preset});
        h.clear();
        menu_item(&w, "党员管理操作", "党费缴纳标准管理")->trigger();
        QCOMPARE(h.message_texts(), QStringList{"你不具备缴费标准设置的权限，请联系管理员授权！"});
        menu_item(&w, "右键菜单", "清除缴费预置信息")->trigger();
        QCOMPARE(h.messages.size(), 2);   // the question: the test passed
        // The summary items of the menu apply their buttons' tests.
        h.clear();
        menu_item(&w, "党员管理操作", "考勤汇总管理")->trigger();
        QCOMPARE(h.message_texts(), QStringList{"你不具备考勤管理的权限，请联系管理员授权！"});
        // Nothing was opened by the refused item; the same item opens its window once the user has
        // the attendance right.
        QCOMPARE(launched.take(), QString());
        ListDb::login(QStringLiteral("张三"), {right_attendance});
        menu_item(&w, "党员管理操作", "考勤汇总管理")->trigger();
        QCOMPARE(launched.take(), QStringLiteral("AttendanceSummaryWindow"));
    }

    // Writes two workbooks and reads them back: the page on show, and the ticked members. The
    // chosen file names come from the harness instead of a dialog.
    void exports() {
        ListDb d(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(d.db);
        QVERIFY(fill_sample(d));
        ui::TestHarness h;
        MemberListWindow w;
        tabs(&w)->setCurrentIndex(0);
        const QString whole = d.home.file(QStringLiteral("tmp/whole.xlsx")), ticked = d.home.file(QStringLiteral("tmp/ticked.xlsx"));
        // Handed out in this order, so the first export must be the one of the page.
        h.queue_file_names({whole, ticked});
        click(&w, "超级按钮_导出到EXCEL");
        excel::Workbook book;
        QVERIFY(book.open(whole));
        // The header is in row 2 and the default page has 5 of the 6 members, so the last row is
        // 7.
        QCOMPARE(book.sheet(0).used_range().last_row, 2 + 5);   // the page on show, under its header
        // Sheet cells count from 1 and grid columns from 0, so grid column 2 with the number is
        // column 3 here.
        QCOMPARE(book.sheet(0).text(2, 3), QStringLiteral("党员编号"));
        QCOMPARE(book.sheet(0).text(3, 3), QStringLiteral("M01"));
        // Nothing ticked: the current member is chosen, the sheet holds the header only.
        w.member_grid()->set_cursor(1, 2);
        click(&w, "超级按钮_导出所选");
        QCOMPARE(app().selected_member_numbers, QStringList{"M01"});
        QVERIFY(book.open(ticked));
        QCOMPARE(book.sheet(0).used_range().last_row, 1);
        // Both files are opened for the user once they are written.
        QCOMPARE(h.opened_files, (QStringList{whole, ticked}));
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        ListDb::login(QStringLiteral("张三"), {right_member_import});
        click(&w, "超级按钮_导出到EXCEL");
        QCOMPARE(h.last_message(), QStringLiteral("你不具备导出党员的权限，请联系管理员授权！"));
        // Still two: the right is tested before a file name is asked for.
        QCOMPARE(h.file_dialogs.size(), 2);
    }

    void menus_data() { test::add_backend_rows(); }
    void menus() {
        ListDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        QVERIFY(fill_sample(d));
        ui::TestHarness h;
        MemberListWindow w;
        // Asks for the action's own visible flag, which the right click sets, so the answer holds
        // after the menu has been hidden again.
        auto visible = [&](const char* item) { return menu_item(&w, "右键菜单", item)->isVisible(); };
        QStringList items;
        for (QAction* a : child<QMenu>(&w, "右键菜单")->actions()) items << a->text();
        QCOMPARE(items, (QStringList{"打印党员证卡", "删除当前数据", "清除缴费预置信息", "撤销转出", "撤销亡故登记", "查看亡故详情",
                                     "保存当前表单列宽", "载入自定义表单列宽", "配置表单显示项目", "系统操作帮助"}));
        // With the eleven sample identities, tab 8 is 转出党员 and tab 10 is 亡故人员. The undo items
        // belong to these tabs and must be hidden on tab 0.
        for (int tab : {0, 8, 10}) {
            tabs(&w)->setCurrentIndex(tab);
            // The visibility is worked out here, for the tab that is open. The menu is then
            // hidden, so that it does not stay up for the next round.
            w.on_grid_right_click(w.mapToGlobal(QPoint(10, 10)));
            child<QMenu>(&w, "右键菜单")->hide();
            QVERIFY(visible("删除当前数据"));
            QCOMPARE(visible("撤销转出"), tab == 8);
            QCOMPARE(visible("撤销亡故登记"), tab == 10);
            QCOMPARE(visible("查看亡故详情"), tab == 10);
        }
        items.clear();
        for (QAction* a : child<QMenu>(&w, "党员管理操作")->actions()) items << a->text();
        QCOMPARE(items, (QStringList{"考勤汇总管理", "党员奖惩汇总管理", "党费缴纳标准管理", "慰问汇总管理", "考评汇总管理",
                                     "党员当前身份类别管理", "党员类别选项管理", "党员档案所在选项管理", "批量修改党员信息字段值"}));

        // The death launchers test the member's state; the windows they open close again at once.
        auto opened = std::make_unique<Opened>();
        Opened& launched = *opened;
        tabs(&w)->setCurrentIndex(0);
        w.member_grid()->set_cursor(1, 2);
        click(&w, "超级按钮_亡故详情");
        QCOMPARE(h.last_message(), QStringLiteral("当前选中人员在册状态不是【亡故】！"));
        click(&w, "超级按钮_亡故撤销");
        QCOMPARE(h.last_message(), QStringLiteral("当前选中人员在册状态不是【亡故】！"));
        QCOMPARE(launched.size(), 0);
        // Changed in the table behind the window's back: the launcher must read the state from the
        // database, because the grid still shows the old one.
        QVERIFY(d.db.conn().execute(QStringLiteral("update 党员信息表 set 在册状态='亡故' where 党员编号=?"),
                                    {app().current_member_number}));
        click(&w, "超级按钮_亡故详情");
        QCOMPARE(launched.take(), QStringLiteral("DeathDetailsWindow"));
        h.queue_answers({ui::Answer::Cancel});
        click(&w, "超级按钮_亡故撤销");
        QCOMPARE(h.last_message(), QStringLiteral("确定要撤销当前选中人员的亡故登记么？"));
        QCOMPARE(launched.size(), 0);
        // The queue is empty, so the question is answered with consent, and the member is back on
        // the register.
        click(&w, "超级按钮_亡故撤销");
        QCOMPARE(register_state(d, app().current_member_number), QStringLiteral("在册"));
        QCOMPARE(launched.size(), 0);
        // The member is 在册 at this point, and the question is asked all the same.
        menu_item(&w, "右键菜单", "撤销转出")->trigger();
        QCOMPARE(h.last_message(), QStringLiteral("确定要撤销当前选中人员的转出状态么？"));
        QVERIFY(d.db.conn().execute(QStringLiteral("update 党员信息表 set 在册状态='转出' where 党员编号=?"),
                                    {app().current_member_number}));
        menu_item(&w, "右键菜单", "撤销转出")->trigger();
        QCOMPARE(register_state(d, app().current_member_number), QStringLiteral("在册"));
        QCOMPARE(launched.size(), 0);
        // With no current member it is refused before the question: a row stored without a
        // number keeps its state.
        QVERIFY(d.add({"", "无编号", "正式党员", "转出", "", "", QDateTime()}));
        h.clear();
        app().current_member_number.clear();
        menu_item(&w, "右键菜单", "撤销转出")->trigger();
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("请先选择数据！")});
        QCOMPARE(launched.size(), 0);
        QCOMPARE(d.db.conn().scalar(QStringLiteral("select 在册状态 from 党员信息表 where 党员编号=''")).toString(),
                 QStringLiteral("转出"));

        // Ends the automatic closing. The help window must stay open long enough to be looked at,
        // and the dialogs after it are closed by their own handlers.
        opened.reset();

        // 系统操作帮助: the help window at the member list's page.
        menu_item(&w, "右键菜单", "系统操作帮助")->trigger();
        HelpWindow* help = nullptr;
        // The help window is not a child of the list, so it is looked for among the top-level
        // windows. The inner h is the window found and hides the harness for the length of the
        // loop.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<HelpWindow*>(top); h && h->isVisible()) help = h;
        QVERIFY2(help, qPrintable(h.last_message()));
        QVERIFY2(h.last_message() != QStringLiteral("帮助文档不存在或无法打开！"), qPrintable(run_path("help/members.html")));
        QCOMPARE(help->browser()->source().fileName(), QStringLiteral("members.html"));
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("党员管理")));
        help->close();

        // The option editors open modal from the pop-up menu.
        bool closed = false;
        // The handler is set up before the trigger, because a modal dialog does not let trigger()
        // return until it is closed; reject() in the handler does that.
        test::when_shown<QDialog>([&](QDialog* dlg) {
            closed = dlg->objectName() == QStringLiteral("MemberCategoryOptionsWindow");
            dlg->reject();
        });
        menu_item(&w, "党员管理操作", "党员类别选项管理")->trigger();
        QVERIFY(closed);
        // Set back, so that the second dialog has to prove itself.
        closed = false;
        test::when_shown<MemberColumnConfigWindow>([&](MemberColumnConfigWindow* dlg) {
            closed = true;
            dlg->reject();
        });
        menu_item(&w, "右键菜单", "配置表单显示项目")->trigger();
        QVERIFY(closed);
    }

    void refreshers_data() { test::add_backend_rows(); }
    // Tests the free functions other windows call after a change. They act on the list that is
    // open, given by MemberListWindow::current(), and have to cope with there being none.
    void refreshers() {
        ListDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        QVERIFY(fill_sample(d));
        ui::TestHarness h;
        {
            // The inner block ends the life of the window, so that the calls after it run without
            // a list.
            MemberListWindow w;
            tabs(&w)->setCurrentIndex(0);
            QCOMPARE(MemberListWindow::current(), &w);
            QCOMPARE(w.total_count(), 6);
            // A refresh (as after a member is saved) counts again and keeps the page.
            child<QLineEdit>(&w, "编辑框_每页记录数")->setText(QStringLiteral("5"));
            // A new query reads the page size from the box: six members in pages of 5 make 2
            // pages.
            md::run_member_query();
            QCOMPARE(w.page_count(), 2);
            child<QPushButton>(&w, "下一页按钮")->click();
            QVERIFY(d.add({"M08", "新人", "正式党员", "在册", "", "", QDateTime()}));
            QVERIFY(d.add({"M09", "新人二", "正式党员", "在册", "", "", QDateTime()}));
            // Eight members now: the first page holds M01, M02, M03, M05 and M06, as M04 is off
            // the register, and the second page stays on show with the new members in it.
            md::refresh_member_list();
            QCOMPARE(w.total_count(), 8);
            QCOMPARE(page_text(&w), QStringLiteral("全部【8】条数据，共【2】页，当前第【2】页 "));
            QCOMPARE(shown_numbers(w), (QStringList{"M07", "M08", "M09"}));
            // Rows gone: a page that no longer exists becomes the last one.
            QVERIFY(d.db.conn().execute(QStringLiteral("delete from 党员信息表 where 党员编号 in ('M06','M07','M08','M09')")));
            md::refresh_member_list();
            QCOMPARE(page_text(&w), QStringLiteral("全部【4】条数据，共【1】页，当前第【1】页 "));
            md::run_member_query();
            QCOMPARE(w.total_count(), 4);
            QCOMPARE(w.current_page(), 1);
            // A new option row becomes a tab when the tabs are built again.
            QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员身份选项表 (身份编号,身份名称) values ('S99','新身份')")));
            const int before = tabs(&w)->count();
            w.build_tabs();
            QCOMPARE(tabs(&w)->currentIndex(), 0);
            QCOMPARE(tabs(&w)->count(), before + 1);
            QCOMPARE(tabs(&w)->tabText(before), QStringLiteral("新身份"));
        }
        // The window must withdraw itself when it is destroyed, or the two calls below would work
        // on a dead object.
        QCOMPARE(MemberListWindow::current(), nullptr);
        md::refresh_member_list();   // no list open: nothing happens
        md::run_member_query();
    }
};

// Makes the application object that widgets need before one can be built, then runs the slots. The
// moc file is included after the class because Q_OBJECT is used in a source file here.
QTEST_MAIN(MemberListTest)
#include "test_member_list.moc"
