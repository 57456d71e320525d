// The meeting and education editors, the organisation picker and the activity photos on both
// backends: numbering by value past deleted rows and their photos, refusals in order, saves that
// report what happened, the time boxes, and photos stored byte for byte.
#include "core/OrgPicker.h"
#include "orglife/ActivityPhotoWindow.h"
#include "orglife/EducationActivityEditWindow.h"
#include "orglife/MeetingEditWindow.h"
#include "orglife/OrgLifeData.h"
#include "orglife/PhotoEditStrip.h"
#include "platform/ui/Grid.h"
#include "platform/ui/PictureBox.h"
#include "tests/test_orglife_fixture.h"

#include <QDateEdit>
#include <QLabel>

using namespace md;
using namespace md::orglife;
using namespace orglife_test;

namespace {

// Fixed so that the expected numbers can be written out: January 2016 gives H201601 and J201601,
// the year gives HD2016. The editor windows number from the current date, so tests that go through
// them build their expectations with today_prefix instead.
const QDate kDay(2016, 1, 15);

// Maps the short kind used in the data rows to its table, column and number scheme. Anything other
// than H or J falls through to the other activities, which is how the HD rows get there.
ActivityNumbering numbering_of(const QString& kind) {
    if (kind == QLatin1String("H")) return meeting_numbering();
    if (kind == QLatin1String("J")) return education_numbering();
    return other_activity_numbering();
}

// Stores a row of the kind's table under `number`.
bool store(Fixture& f, const QString& kind, const QString& number) {
    // Table and column names cannot be bound as parameters, so they are put into the text; only
    // the number is bound. The row carries nothing but its number.
    const ActivityNumbering n = numbering_of(kind);
    return f.c().execute(QStringLiteral("insert into %1 (%2) values (?)").arg(n.table, n.column), {number});
}

// The windows are given no day of their own, so tests append 001, 002 and so on to this prefix to
// get the number a window should show.
QString today_prefix(const QString& kind) { return numbering_of(kind).scheme.full_prefix(QDate::currentDate()); }

// Sets the three things a meeting save insists on: branch, place and topic. The picker must
// already hold a unit captioned B, so store the units before the window is opened. Category and
// day stay as the window has them.
void fill_meeting(QWidget* e, const char* topic) {
    pick_org(e, QStringLiteral("B"));
    set_text(e, "编辑框_会议地点", QStringLiteral("会议室"));
    set_text(e, "编辑框_会议主题", QString::fromUtf8(topic));
}

}  // namespace

// Qt Test runs each private slot once per row of the slot with the same name plus _data, so the
// two names must be kept in step. Every test reads a backend column and builds its own Fixture
// from it, so no test leans on rows left by an earlier one.
class OrgLifeEditorsTest : public QObject {
    Q_OBJECT
private slots:
    void numbering_data();
    void numbering();
    void photo_numbering_data();
    void photo_numbering();
    void meeting_add_data() { test::add_backend_rows(); }
    void meeting_add();
    void meeting_modify_data() { test::add_backend_rows(); }
    void meeting_modify();
    void numbers_under_concurrency_data() { test::add_backend_rows(); }
    void numbers_under_concurrency();
    void education_times_data();
    void education_times();
    void education_modify_data() { test::add_backend_rows(); }
    void education_modify();
    void org_picker_data() { test::add_backend_rows(); }
    void org_picker();
    void activity_photos_data() { test::add_backend_rows(); }
    void activity_photos();
    void photo_files_refused_data() { test::add_backend_rows(); }
    void photo_files_refused();
};

void OrgLifeEditorsTest::numbering_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("photo_activities");
    QTest::addColumn<QString>("expected");
    // The stored list goes into the kind's own table. The photos list names activities that exist
    // only through a photo row, as if the activity itself had been deleted.
    struct Case { const char* name; const char* kind; QStringList stored; QStringList photos; const char* expected; };
    // The rows beyond the padded width are what rule out comparing as text. H2016011000 sorts
    // before H201601999 because 1 is less than 9, so a text maximum would find 999 and propose
    // 1000 a second time; by value the next is 1001. H and J count per month from three digits, HD
    // per year from four, and the digits grow when they run out.
    const QList<Case> cases = {
        {"H empty month", "H", {}, {}, "H201601001"},
        {"H after last December", "H", {"H201512017"}, {}, "H201601001"},
        {"H after 009", "H", {"H201601009", "H201601002"}, {}, "H201601010"},
        {"H past 999 by value", "H", {"H201601999", "H201601998"}, {}, "H2016011000"},
        {"H after 1000", "H", {"H2016011000", "H201601999"}, {}, "H2016011001"},
        {"H past a deleted meeting's photos", "H", {"H201601003"}, {"H201601004"}, "H201601005"},
        {"H ignores other kinds", "H", {}, {"HD20160007", "J201601009"}, "H201601001"},
        {"J empty month", "J", {}, {}, "J201601001"},
        {"J after last December", "J", {"J201512017"}, {}, "J201601001"},
        {"J after 009", "J", {"J201601009"}, {}, "J201601010"},
        {"J past 999", "J", {"J201601999"}, {}, "J2016011000"},
        {"J past photos", "J", {"J201601001"}, {"J201601002"}, "J201601003"},
        {"HD empty year", "HD", {}, {}, "HD20160001"},
        {"HD after last year", "HD", {"HD20150123"}, {}, "HD20160001"},
        {"HD after 0009", "HD", {"HD20160009"}, {}, "HD20160010"},
        {"HD past 9999", "HD", {"HD20169999"}, {}, "HD201610000"},
        {"HD after 10000", "HD", {"HD201610000", "HD20169999"}, {}, "HD201610001"},
        {"HD past photos", "HD", {"HD20160002"}, {"HD20160007"}, "HD20160008"},
    };
    // Every case is run on every backend. The backend goes into the row name so that names stay
    // distinct and a failure shows which database it came from.
    for (const QString& b : test::backends())
        for (const Case& c : cases)
            QTest::newRow(qPrintable(b + QStringLiteral(": ") + QString::fromUtf8(c.name)))
                << b << QString::fromUtf8(c.kind) << c.stored << c.photos << QString::fromUtf8(c.expected);
}

void OrgLifeEditorsTest::numbering() {
    QFETCH(QString, backend);
    QFETCH(QString, kind);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, photo_activities);
    QFETCH(QString, expected);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    for (const QString& s : stored) QVERIFY(store(f, kind, s));
    // The photo's own number is the activity number plus 01, which keeps photo numbers distinct
    // between activities while the numbering looks at the activity they belong to.
    for (const QString& a : photo_activities) QVERIFY(f.photo(a, a + QStringLiteral("01"), QString(), QByteArray("x")));
    // Asking for the next number reserves nothing: the insert below is expected to arrive at the
    // same one.
    QCOMPARE(next_activity_number(f.c(), numbering_of(kind), kDay), expected);
    // The insert takes that number and says so.
    const ActivityNumbering n = numbering_of(kind);
    // The callback is handed a candidate number and reports whether its insert worked. The value
    // returned is the number the row was stored under, so callers must show that one and not an
    // earlier proposal.
    const QString got = insert_with_next_activity_number(f.c(), n, [&](const QString& number) {
        return f.c().execute(QStringLiteral("insert into %1 (%2) values (?)").arg(n.table, n.column), {number});
    }, kDay);
    QCOMPARE(got, expected);
}

void OrgLifeEditorsTest::photo_numbering_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("activity");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("expected");
    // A photo number is the activity number followed by a counter of at least two digits. After 99
    // it widens, so J201601001 with 99 stored gives J201601001100. As text that sorts before
    // J20160100199, and the row holding both checks that 101 still follows.
    for (const QString& b : test::backends()) {
        QTest::newRow(qPrintable(b + QStringLiteral(": first"))) << b << QStringLiteral("H201601001") << QStringList{}
                                                                 << QStringLiteral("H20160100101");
        QTest::newRow(qPrintable(b + QStringLiteral(": after 01 and 03")))
            << b << QStringLiteral("H201601001") << QStringList{"H20160100101", "H20160100103"} << QStringLiteral("H20160100104");
        QTest::newRow(qPrintable(b + QStringLiteral(": past 99")))
            << b << QStringLiteral("J201601001") << QStringList{"J20160100199", "J20160100198"} << QStringLiteral("J201601001100");
        QTest::newRow(qPrintable(b + QStringLiteral(": after 100")))
            << b << QStringLiteral("J201601001") << QStringList{"J201601001100", "J20160100199"} << QStringLiteral("J201601001101");
        QTest::newRow(qPrintable(b + QStringLiteral(": other activities' photos do not count")))
            << b << QStringLiteral("HD20160001") << QStringList{} << QStringLiteral("HD2016000101");
        QTest::newRow(qPrintable(b + QStringLiteral(": empty activity number"))) << b << QString() << QStringList{}
                                                                                 << QStringLiteral("01");
    }
}

void OrgLifeEditorsTest::photo_numbering() {
    QFETCH(QString, backend);
    QFETCH(QString, activity);
    QFETCH(QStringList, stored);
    QFETCH(QString, expected);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    for (const QString& s : stored) QVERIFY(f.photo(activity, s, QString(), QByteArray("x")));
    // Another activity's photos with greater numbers.
    QVERIFY(f.photo(QStringLiteral("H201601002"), QStringLiteral("H20160100277"), QString(), QByteArray("x")));
    // The counter continues from the greatest number of this activity alone. With 01 and 03 stored
    // the answer is 04: the gap at 02 is not filled, and the 77 of the other activity does not
    // lead to 78.
    QCOMPARE(next_photo_number(f.c(), activity), expected);
}

void OrgLifeEditorsTest::meeting_add() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    QVERIFY(f.unit(1, 0, "A"));
    // B sits below A, so picking B must give the path AB, which is what the saved row is checked
    // for further down.
    QVERIFY(f.unit(2, 1, "B"));
    // A first argument of 1 with no id and no number opens the window for a new meeting; the
    // modify tests pass 0 with the row's id and number.
    MeetingEditWindow e(1, QString(), QString());
    // A child of a window that was never shown reports itself as not visible, so without this the
    // check on the modify button below would pass whatever its state.
    e.show();
    const QString first = today_prefix(QStringLiteral("H")) + QStringLiteral("001");
    QCOMPARE(text_of(&e, "编辑框_会议编号"), first);
    QVERIFY(!child<QWidget>(&e, "按钮_修改")->isVisible());
    QVERIFY(e.editing());
    QVERIFY(child<QLineEdit>(&e, "编辑框_会议地点")->maxLength() == 255);

    // The refusals in order; nothing written.
    set_text(&e, "编辑框_会议主题", QStringLiteral("学习"));
    // Branch and place are both missing here, and the branch is the one reported. Once it is
    // picked, the place alone is enough for the second message, which speaks of topic and place
    // together.
    click(&e, "按钮_保存");
    QCOMPARE(f.harness.last_message(), QStringLiteral("必须注明开展会议的支部！"));
    pick_org(&e, QStringLiteral("B"));
    click(&e, "按钮_保存");
    QCOMPARE(f.harness.last_message(), QStringLiteral("会议主题和地点必须填写！"));
    QCOMPARE(f.count("组织生活会记录表"), 0);
    // A refused save must leave what was typed in place.
    QCOMPARE(text_of(&e, "编辑框_会议主题"), QStringLiteral("学习"));

    choose(&e, "组合框_会议类别", QStringLiteral("党小组会"));
    // A day other than today shows that the box's value is stored, not the date of the save.
    child<QDateEdit>(&e, "日期框_会议日期")->setDate(QDate(2016, 1, 5));
    set_text(&e, "编辑框_会议地点", QStringLiteral("会议室"));
    set_text(&e, "编辑框_会议摘要", QStringLiteral("摘要"));
    // Clearing the log lets the next comparison cover the whole list of messages, so an extra
    // message would fail the test as well as a wrong one.
    f.harness.clear();
    click(&e, "按钮_保存");
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("保存数据成功！")});
    QVERIFY(!e.editing());
    QVERIFY(!enabled(&e, "按钮_保存"));
    Recordset rs(&f.c());
    QVERIFY(rs.open(QStringLiteral("select * from 组织生活会记录表")));
    QCOMPARE(rs.record_count(), 1);
    QCOMPARE(rs.text("会议编号"), first);
    QCOMPARE(rs.text("会议类别"), QStringLiteral("党小组会"));
    QCOMPARE(rs.text("开展支部"), QStringLiteral("AB"));
    // The column holds a date and time; a meeting's day is stored as midnight.
    QCOMPARE(rs.datetime_value("会议日期"), QDateTime(QDate(2016, 1, 5), QTime(0, 0)));
    QCOMPARE(rs.text("会议摘要"), QStringLiteral("摘要"));
    rs.close();

    // 新增 proposes the next number, empties the free texts, keeps the category and the branch.
    click(&e, "按钮_新增");
    // The first meeting is still stored as 001, so the proposal moves on by one.
    QCOMPARE(text_of(&e, "编辑框_会议编号"), today_prefix(QStringLiteral("H")) + QStringLiteral("002"));
    QCOMPARE(text_of(&e, "编辑框_会议主题"), QString());
    QCOMPARE(text_of(&e, "编辑框_所属党组织"), QStringLiteral("AB"));
    QCOMPARE(child<QComboBox>(&e, "组合框_会议类别")->currentText(), QStringLiteral("党小组会"));

    // The newest meeting deleted with its photos left behind: its number is not given again.
    QVERIFY(f.photo(first.left(first.size() - 3) + QStringLiteral("002"), QStringLiteral("p"), QString(), "x"));
    // With the table empty, its rows alone would lead back to 001. Only the photo left under 002
    // keeps the count up.
    QVERIFY(f.c().execute(QStringLiteral("delete from 组织生活会记录表")));
    fill_meeting(&e, "第三次");
    click(&e, "按钮_保存");
    QCOMPARE(f.harness.last_message(), QStringLiteral("保存数据成功！"));
    // The box still showed 002 from the moment 新增 was clicked. The save works the number out
    // again, steps past the photo's 002 and puts the stored 003 into the box.
    QCOMPARE(text_of(&e, "编辑框_会议编号"), today_prefix(QStringLiteral("H")) + QStringLiteral("003"));
}

void OrgLifeEditorsTest::meeting_modify() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    QVERIFY(f.meeting("H201601001", "支部大会", "A", QDate(2016, 1, 5), "旧主题", "旧地点", "旧摘要"));
    // The database gives out this id, so it has to be read back. There is one meeting in the
    // table, so the query needs no condition.
    const QString id = f.scalar(QStringLiteral("select 会议ID from 组织生活会记录表")).toString();
    {
        MeetingEditWindow e(0, id, QStringLiteral("H201601001"));
        QVERIFY(!child<QWidget>(&e, "按钮_新增")->isVisible() || child<QWidget>(&e, "按钮_新增")->isHidden());
        QCOMPARE(text_of(&e, "编辑框_会议编号"), QStringLiteral("H201601001"));
        QCOMPARE(text_of(&e, "编辑框_会议主题"), QStringLiteral("旧主题"));
        QCOMPARE(text_of(&e, "编辑框_所属党组织"), QStringLiteral("A"));
        QCOMPARE(child<QDateEdit>(&e, "日期框_会议日期")->date(), QDate(2016, 1, 5));
        choose(&e, "组合框_会议类别", QStringLiteral("支委会议"));
        set_text(&e, "编辑框_会议主题", QStringLiteral("新主题"));
        click(&e, "按钮_保存");
        QCOMPARE(f.harness.last_message(), QStringLiteral("保存数据成功！"));
        // 修改 and 保存 change the same row again.
        click(&e, "按钮_修改");
        // Changing only the remarks in the second round shows that the window still points at its
        // row after a save. The single row counted below proves that both saves updated and
        // neither inserted.
        set_text(&e, "编辑框_会议备注", QStringLiteral("备注"));
        click(&e, "按钮_保存");
        QCOMPARE(f.harness.last_message(), QStringLiteral("保存数据成功！"));
    }
    Recordset rs(&f.c());
    QVERIFY(rs.open(QStringLiteral("select * from 组织生活会记录表")));
    QCOMPARE(rs.record_count(), 1);
    QCOMPARE(rs.text("会议编号"), QStringLiteral("H201601001"));
    QCOMPARE(rs.text("会议类别"), QStringLiteral("支委会议"));
    QCOMPARE(rs.text("会议主题"), QStringLiteral("新主题"));
    QCOMPARE(rs.text("会议备注"), QStringLiteral("备注"));
    rs.close();

    // Deleted before its save: a failure, and the edit state with every value stays.
    MeetingEditWindow e(0, id, QStringLiteral("H201601001"));
    set_text(&e, "编辑框_会议主题", QStringLiteral("晚到的修改"));
    // The window has already loaded its values, so the save meets a row that no longer exists. An
    // update that touches no row has to count as a failure, and must not put the meeting back.
    QVERIFY(f.c().execute(QStringLiteral("delete from 组织生活会记录表")));
    f.harness.clear();
    click(&e, "按钮_保存");
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("保存数据失败！")});
    QVERIFY(e.editing());
    QCOMPARE(text_of(&e, "编辑框_会议主题"), QStringLiteral("晚到的修改"));
    QCOMPARE(f.count("组织生活会记录表"), 0);

    // A day stored NULL shows none, not today, and a save keeps it NULL.
    QVERIFY(f.meeting("H201601002", "支部大会", "A", QDate(2016, 1, 5), "无日", "地点"));
    // The table was emptied above, so this touches just the meeting stored on the line before.
    QVERIFY(f.c().execute(QStringLiteral("update 组织生活会记录表 set 会议日期 = NULL")));
    const QString id2 = f.scalar(QStringLiteral("select 会议ID from 组织生活会记录表")).toString();
    {
        MeetingEditWindow n(0, id2, QStringLiteral("H201601002"));
        auto* day = child<QDateEdit>(&n, "日期框_会议日期");
        // QDateEdit cannot hold an empty date, so its minimum date stands for no day. Qt shows the
        // special value text at the minimum, and treats an empty special text as none set, hence a
        // blank one and the trimmed() below.
        QCOMPARE(day->date(), day->minimumDate());
        QCOMPARE(day->text().trimmed(), QString());
        f.harness.clear();
        click(&n, "按钮_保存");
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("保存数据成功！")});
    }
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from 组织生活会记录表 where 会议日期 is null")).toInt(), 1);
}

void OrgLifeEditorsTest::numbers_under_concurrency() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    QVERIFY(f.unit(1, 0, "A"));
    QVERIFY(f.unit(2, 1, "B"));
    // A second connection to the same database plays the other workstation.
    auto other = f.other();
    QVERIFY(other);
    // The window must be opened before the other connection inserts; opened afterwards it would
    // propose 002 at once and the clash would never arise.
    MeetingEditWindow e(1, QString(), QString());
    const QString proposed = text_of(&e, "编辑框_会议编号");
    // Another workstation stores the proposed number first.
    QVERIFY(other->execute(QStringLiteral("insert into 组织生活会记录表 (会议编号, 会议主题) values (?, '别处')"), {proposed}));
    fill_meeting(&e, "本机");
    click(&e, "按钮_保存");
    QCOMPARE(f.harness.last_message(), QStringLiteral("保存数据成功！"));
    // The box is read again after the save because the number may have changed: 001 was taken, so
    // the window must now show 002, the number its row really has.
    const QString stored = text_of(&e, "编辑框_会议编号");
    QCOMPARE(stored, today_prefix(QStringLiteral("H")) + QStringLiteral("002"));
    // Looking the topic up by that number proves that the row under 002 is this window's, and the
    // count of two that the other workstation's row was not overwritten.
    QCOMPARE(f.scalar(QStringLiteral("select 会议主题 from 组织生活会记录表 where 会议编号 = ?"), {stored}).toString(),
             QStringLiteral("本机"));
    QCOMPARE(f.count("组织生活会记录表"), 2);
    // The same for a party lesson.
    EducationActivityEditWindow l(1, QString(), QStringLiteral("党课"));
    // Reads the proposal straight from the window and stores it through the other connection, so
    // the lesson's save also finds its number taken.
    QVERIFY(other->execute(QStringLiteral("insert into 教育活动记录表 (活动编号) values (?)"), {text_of(&l, "编辑框_活动编号")}));
    pick_org(&l, QStringLiteral("A"));
    set_text(&l, "编辑框_活动地点", QStringLiteral("党校"));
    set_text(&l, "编辑框_教育主题", QStringLiteral("党课"));
    click(&l, "按钮_保存");
    QCOMPARE(f.harness.last_message(), QStringLiteral("保存数据成功！"));
    QCOMPARE(text_of(&l, "编辑框_活动编号"), today_prefix(QStringLiteral("J")) + QStringLiteral("002"));
}

void OrgLifeEditorsTest::education_times_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QStringList>("start");   // hour, minute, second boxes
    QTest::addColumn<QString>("stored");      // hh:mm:ss, empty when refused
    struct Case { const char* name; QStringList boxes; const char* stored; };
    // The boxes take free text, so the save has to check it. Single digits are accepted and 8, 5,
    // 0 becomes 08:05:00, while 24:00:00 is refused and not carried over to midnight of the next
    // day.
    const QList<Case> cases = {
        {"defaults", {"08", "00", "00"}, "08:00:00"},
        {"typed without zeros", {"8", "5", "0"}, "08:05:00"},
        {"last second of the day", {"23", "59", "59"}, "23:59:59"},
        {"hour 24", {"24", "00", "00"}, ""},
        {"minute 60", {"8", "60", "00"}, ""},
        {"second 60", {"8", "0", "60"}, ""},
        {"letters", {"a", "00", "00"}, ""},
        {"empty hour", {"", "00", "00"}, ""},
        {"sign", {"-1", "00", "00"}, ""},
    };
    for (const QString& b : test::backends())
        for (const Case& c : cases)
            QTest::newRow(qPrintable(b + QStringLiteral(": ") + QString::fromUtf8(c.name)))
                << b << c.boxes << QString::fromUtf8(c.stored);
}

void OrgLifeEditorsTest::education_times() {
    QFETCH(QString, backend);
    QFETCH(QStringList, start);
    QFETCH(QString, stored);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    QVERIFY(f.unit(1, 0, "A"));
    // The third argument is the category for a new activity; it is compared with the stored row at
    // the end.
    EducationActivityEditWindow e(1, QString(), QStringLiteral("专题教育"));
    pick_org(&e, QStringLiteral("A"));
    set_text(&e, "编辑框_活动地点", QStringLiteral("党校"));
    set_text(&e, "编辑框_教育主题", QStringLiteral("主题"));
    child<QDateEdit>(&e, "日期框_开始日期")->setDate(QDate(2016, 1, 5));
    // Only the day of the end is set here; its time boxes keep their defaults, expected as
    // 10:00:00 below. The 23:59:59 row therefore starts later than it ends and is still expected
    // to save.
    child<QDateEdit>(&e, "日期框_截止日期")->setDate(QDate(2016, 1, 5));
    set_text(&e, "编辑框_起始时", start.at(0));
    set_text(&e, "编辑框_起始分", start.at(1));
    set_text(&e, "编辑框_起始秒", start.at(2));
    click(&e, "按钮_保存");
    // A refused time gives one failure message, writes no row, and leaves the window editing with
    // the hour exactly as typed.
    if (stored.isEmpty()) {
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("保存数据失败！")});
        QCOMPARE(f.count("教育活动记录表"), 0);
        QVERIFY(e.editing());
        QCOMPARE(text_of(&e, "编辑框_起始时"), start.at(0));
        return;
    }
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("保存数据成功！")});
    Recordset rs(&f.c());
    QVERIFY(rs.open(QStringLiteral("select * from 教育活动记录表")));
    QCOMPARE(rs.datetime_value("开始时间"), QDateTime(QDate(2016, 1, 5), QTime::fromString(stored, QStringLiteral("HH:mm:ss"))));
    QCOMPARE(rs.datetime_value("截止时间"), QDateTime(QDate(2016, 1, 5), QTime(10, 0)));
    QCOMPARE(rs.text("教育类别"), QStringLiteral("专题教育"));
}

void OrgLifeEditorsTest::education_modify() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    QVERIFY(f.education("J201601001", "党课", "A", QDateTime(QDate(2016, 1, 5), QTime(8, 5, 0)),
                        QDateTime(QDate(2016, 1, 5), QTime(10, 0)), "旧课"));
    {
        // Unlike a meeting, an existing activity is opened by its number. The category is passed
        // empty, and the check for 党课 below shows that the stored one survives the save.
        EducationActivityEditWindow e(0, QStringLiteral("J201601001"), QString());
        // The hours come back as plain numbers.
        QCOMPARE(text_of(&e, "编辑框_起始时"), QStringLiteral("8"));
        // 08:05 comes back as 8 and 5 without zeros, so these same texts must be accepted by the
        // save. The stored start is compared again below to show that the round trip changes
        // nothing.
        QCOMPARE(text_of(&e, "编辑框_起始分"), QStringLiteral("5"));
        QCOMPARE(text_of(&e, "编辑框_截止时"), QStringLiteral("10"));
        QCOMPARE(child<QDateEdit>(&e, "日期框_开始日期")->date(), QDate(2016, 1, 5));
        set_text(&e, "编辑框_教育主题", QStringLiteral("新课"));
        click(&e, "按钮_保存");
        QCOMPARE(f.harness.last_message(), QStringLiteral("保存数据成功！"));
    }
    Recordset rs(&f.c());
    QVERIFY(rs.open(QStringLiteral("select * from 教育活动记录表")));
    QCOMPARE(rs.record_count(), 1);
    QCOMPARE(rs.text("活动编号"), QStringLiteral("J201601001"));
    QCOMPARE(rs.text("教育类别"), QStringLiteral("党课"));
    QCOMPARE(rs.text("教育主题"), QStringLiteral("新课"));
    QCOMPARE(rs.datetime_value("开始时间"), QDateTime(QDate(2016, 1, 5), QTime(8, 5, 0)));
    rs.close();
    // Gone before the save.
    EducationActivityEditWindow e(0, QStringLiteral("J201601001"), QString());
    // Deleted after the window has loaded it, so the update finds no row and must be reported as a
    // failure.
    QVERIFY(f.c().execute(QStringLiteral("delete from 教育活动记录表")));
    f.harness.clear();
    click(&e, "按钮_保存");
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("保存数据失败！")});
    QVERIFY(e.editing());

    // A start stored NULL shows no day and empty boxes, and a save keeps it NULL.
    QVERIFY(f.education("J201601002", "党课", "A", QDateTime(QDate(2016, 1, 5), QTime(8, 0)), QDateTime(QDate(2016, 1, 6), QTime(9, 0)),
                        "无始"));
    QVERIFY(f.c().execute(QStringLiteral("update 教育活动记录表 set 开始时间 = NULL")));
    {
        EducationActivityEditWindow n(0, QStringLiteral("J201601002"), QString());
        // No day together with three empty boxes means no start at all, and such a save succeeds.
        // In education_times an empty hour comes with a day and is refused, so the two cases must
        // be kept apart.
        for (const char* box : {"编辑框_起始时", "编辑框_起始分", "编辑框_起始秒"}) QCOMPARE(text_of(&n, box), QString());
        QCOMPARE(text_of(&n, "编辑框_截止时"), QStringLiteral("9"));
        auto* day = child<QDateEdit>(&n, "日期框_开始日期");
        QCOMPARE(day->date(), day->minimumDate());
        QCOMPARE(day->text().trimmed(), QString());
        f.harness.clear();
        click(&n, "按钮_保存");
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("保存数据成功！")});
    }
    QVERIFY(rs.open(QStringLiteral("select 开始时间, 截止时间 from 教育活动记录表")));
    // Columns are counted from 0 in the order of the select: 0 is the start, 1 the end. The end
    // must come through unchanged while the start stays NULL.
    QVERIFY(rs.is_null(0));
    QCOMPARE(rs.datetime_value(1), QDateTime(QDate(2016, 1, 6), QTime(9, 0)));
    rs.close();
}

void OrgLifeEditorsTest::org_picker() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    QVERIFY(f.unit(1, 0, "A"));
    QVERIFY(f.unit(2, 1, "B"));
    // unit takes id, parent id and name. Building the tree in one pass over the rows would not
    // find parent 4 yet.
    QVERIFY(f.unit(5, 4, "C"));   // its parent D comes later in the table: still under D
    QVERIFY(f.unit(4, 0, "D"));
    QVERIFY(f.unit(6, 2, "E"));
    QVERIFY(f.unit(7, 9, "F"));   // its parent is missing: at the top level
    MeetingEditWindow e(1, QString(), QString());
    e.show();
    auto* tree = child<QTreeWidget>(&e, "树型框1");
    auto* button = child<QPushButton>(&e, "按钮_选择组织");
    auto* box = child<QLineEdit>(&e, "编辑框_所属党组织");
    // isHidden tells whether the tree itself was hidden, whatever the state of the window around
    // it.
    QVERIFY(tree->isHidden());
    // One button opens and closes the tree, and its caption names what the next click will do.
    button->click();
    QVERIFY(!tree->isHidden());
    QCOMPARE(button->text(), QStringLiteral("关闭"));
    // QRect::bottom() is the last row inside the box, so plus 3 leaves two empty pixels between
    // box and tree.
    QCOMPARE(tree->geometry().top(), box->geometry().bottom() + 3);
    QCOMPARE(tree->geometry().left(), box->geometry().left());
    QCOMPARE(tree->width(), box->width());
    QCOMPARE(tree->height(), 80);
    QStringList tops;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) tops << tree->topLevelItem(i)->text(0);
    // 无 comes first as the choice of no organisation. B, C and E must be missing here because they
    // hang below other units.
    QCOMPARE(tops, (QStringList{"无", "A", "D", "F"}));
    // The search has to be recursive because C is not at the top. Exactly one hit also shows that
    // C was not added a second time as a top-level unit.
    const QList<QTreeWidgetItem*> c = tree->findItems(QStringLiteral("C"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(c.size(), 1);
    QCOMPARE(c.first()->parent()->text(0), QStringLiteral("D"));
    button->click();
    QVERIFY(tree->isHidden());
    QCOMPARE(button->text(), QStringLiteral("选择"));
    // A path is the names from the top unit down, joined without a separator: E under B under A
    // gives ABE. F has no parent to add, and 无 is written as it stands.
    const QList<QPair<QString, QString>> picks = {{"A", "A"}, {"B", "AB"}, {"E", "ABE"}, {"C", "DC"}, {"F", "F"}, {"无", "无"}};
    for (const auto& [caption, path] : picks) {
        pick_org(&e, caption);
        QCOMPARE(box->text(), path);
        QVERIFY(tree->isHidden());
        QCOMPARE(button->text(), QStringLiteral("选择"));
    }
}

void OrgLifeEditorsTest::activity_photos() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    // The tests compare raw file bytes, so a picture decoded and encoded again on its way to the
    // database would fail, above all the JPG, which loses detail each time.
    const QByteArray jpg = picture_bytes(qRgb(10, 20, 30), "JPG"), png = picture_bytes(qRgb(200, 10, 10));
    const QString jpg_path = f.write_file(QStringLiteral("一.jpg"), jpg), png_path = f.write_file(QStringLiteral("二.png"), png);
    {
        // Nothing picked in the register: an empty list, modify refused.
        ActivityPhotoWindow w{QString()};
        QCOMPARE(text_of(&w, "编辑框_活动编号"), QString());
        // rows() counts the heading, so 1 means an empty list and, further down, 3 means two
        // photos.
        QCOMPARE(w.findChild<ui::Grid*>(QStringLiteral("高级表格1"))->rows(), 1);
        click(&w, "按钮_修改图片");
        QCOMPARE(f.harness.last_message(), QStringLiteral("当前没有选中图片，不能执行修改操作！"));
    }
    ActivityPhotoWindow w(QStringLiteral("H201601001"));
    w.show();
    PhotoEditStrip* s = w.strip();
    QVERIFY(!s->editing());
    for (const char* n : {"编辑框_图片编号", "编辑框_拟加图片", "编辑框_图片说明", "按钮_加入保存"}) QVERIFY(!enabled(&w, n));
    click(&w, "按钮_添加图片");
    QVERIFY(s->editing());
    QCOMPARE(text_of(&w, "编辑框_图片编号"), QStringLiteral("H20160100101"));
    f.harness.clear();
    click(&w, "按钮_加入保存");
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("请选持要加入的图片！")});
    QVERIFY(s->editing());
    // The file names have to be queued before the click that asks for one.
    f.harness.queue_file_names({jpg_path});
    click(&w, "按钮_选择图片");
    QCOMPARE(text_of(&w, "编辑框_拟加图片"), jpg_path);
    QVERIFY(!child<QLabel>(s, "图片框1")->pixmap().isNull());
    set_text(&w, "编辑框_图片说明", QStringLiteral("开会"));
    click(&w, "按钮_加入保存");
    QVERIFY(!s->editing());
    QCOMPARE(f.scalar(QStringLiteral("select 图片数据 from 活动图片表 where 图片编号 = 'H20160100101'")).toByteArray(), jpg);
    // The second photo of the activity, then the list picks the first again.
    click(&w, "按钮_添加图片");
    QCOMPARE(text_of(&w, "编辑框_图片编号"), QStringLiteral("H20160100102"));
    f.harness.queue_file_names({png_path});
    click(&w, "按钮_选择图片");
    click(&w, "按钮_加入保存");
    auto* list = w.findChild<ui::Grid*>(QStringLiteral("高级表格1"));
    QCOMPARE(list->rows(), 3);
    QCOMPARE(list->cell_text(1, 1), QStringLiteral("H20160100101"));
    QCOMPARE(list->cell_text(1, 2), QStringLiteral("开会"));
    // The list returns to its first photo after a save, even though the second was the one just
    // added.
    QCOMPARE(s->picked_photo_no(), QStringLiteral("H20160100101"));
    QCOMPARE(s->picture_bytes(), jpg);
    // A caption change keeps the file box's last path and stores the picture shown.
    list->set_cursor(2, 1);
    QCOMPARE(s->picture_bytes(), png);
    click(&w, "按钮_修改图片");
    set_text(&w, "编辑框_图片说明", QStringLiteral("合影"));
    click(&w, "按钮_加入保存");
    QVERIFY(!s->editing());
    QCOMPARE(f.scalar(QStringLiteral("select 图片说明 from 活动图片表 where 图片编号 = 'H20160100102'")).toString(),
             QStringLiteral("合影"));
    QCOMPARE(f.scalar(QStringLiteral("select 图片数据 from 活动图片表 where 图片编号 = 'H20160100102'")).toByteArray(), png);
    // Another workstation stores the proposed photo number first: the save takes the next.
    auto other = f.other();
    QVERIFY(other);
    click(&w, "按钮_添加图片");
    QCOMPARE(text_of(&w, "编辑框_图片编号"), QStringLiteral("H20160100103"));
    // This row has no picture, only the number that the window has already proposed.
    QVERIFY(other->execute(QStringLiteral("insert into 活动图片表 (活动编号, 图片编号) values ('H201601001', 'H20160100103')")));
    f.harness.queue_file_names({png_path});
    click(&w, "按钮_选择图片");
    click(&w, "按钮_加入保存");
    QVERIFY(!s->editing());
    QCOMPARE(f.scalar(QStringLiteral("select 图片数据 from 活动图片表 where 图片编号 = 'H20160100104'")).toByteArray(), png);
    // The heading and four photos, 01 to 04: the reloaded list also shows the one stored by the
    // other workstation.
    QCOMPARE(list->rows(), 5);
    list->set_cursor(2, 1);
    // A change after the activity number was edited finds no row: a failure, the edit stays.
    click(&w, "按钮_修改图片");
    // The change looks for its row by the activity number in the box as well as the photo number.
    // Nothing is stored under this activity, so no row matches and the photo of the real activity
    // must stay as it was.
    set_text(&w, "编辑框_活动编号", QStringLiteral("H209912001"));
    set_text(&w, "编辑框_图片说明", QStringLiteral("不该写"));
    f.harness.clear();
    click(&w, "按钮_加入保存");
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("保存数据失败！")});
    QVERIFY(s->editing());
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from 活动图片表 where 图片说明 = '不该写'")).toInt(), 0);
    QCOMPARE(f.count("活动图片表"), 4);
}

void OrgLifeEditorsTest::photo_files_refused() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    // The name ends in .jpg but the content is text, so the refusal has to come from trying to
    // read the picture, not from the extension.
    const QString text_file = f.write_file(QStringLiteral("说明.jpg"), QByteArray("not a picture"));
    QByteArray large = picture_bytes(qRgb(1, 2, 3));
    // Zeros after a complete picture leave its beginning readable and push the file over the limit
    // by the picture's own length. The size is then the only reason to refuse it.
    large.append(QByteArray(int(ui::kMaxPictureBytes), '\0'));
    const QString large_file = f.write_file(QStringLiteral("大.png"), large);
    QByteArray huge;   // 54 million pixels in a small file
    {
        // 9000 by 6000 is 54,000,000 pixels, above the limit of 50 million. One bit a pixel in a
        // single colour packs very small, so the file size check does not get in first.
        QImage img(9000, 6000, QImage::Format_Mono);
        img.fill(0);
        QBuffer buf(&huge);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
    }
    const QString huge_file = f.write_file(QStringLiteral("巨幅.png"), huge);
    ActivityPhotoWindow w(QStringLiteral("H201601001"));
    click(&w, "按钮_添加图片");
    const QList<QPair<QString, QString>> cases = {{text_file, QStringLiteral("所选文件不是可以显示的图片！")},
                                                  {large_file, QStringLiteral("图片文件不能超过20MB！")},
                                                  {huge_file, QStringLiteral("图片尺寸过大，不能超过5000万像素！")}};
    // All three picks happen in the same unfinished add. After each refusal the path box and the
    // held bytes must be empty, so that a rejected file cannot be saved later.
    for (const auto& [path, message] : cases) {
        f.harness.clear();
        f.harness.queue_file_names({path});
        click(&w, "按钮_选择图片");
        QCOMPARE(f.harness.message_texts(), QStringList{message});
        QCOMPARE(text_of(&w, "编辑框_拟加图片"), QString());
        QVERIFY(w.strip()->picture_bytes().isEmpty());
    }
    // Nothing was accepted, so the save must behave as if no file had ever been chosen.
    click(&w, "按钮_加入保存");
    QCOMPARE(f.harness.last_message(), QStringLiteral("请选持要加入的图片！"));
    QCOMPARE(f.count("活动图片表"), 0);
    // A phone's 48-megapixel photo is a picture like any other: it shows, and is kept as read.
    click(&w, "按钮_添加图片");
    // 8000 by 6000 is 48,000,000 pixels, just under the limit. At four bytes a pixel it takes 192
    // million bytes once decoded, so any cap on decoding memory must leave room for that.
    const QByteArray phone = picture_bytes(qRgb(200, 30, 30), "JPG", 8000, 6000);
    f.harness.clear();
    f.harness.queue_file_names({f.write_file(QStringLiteral("手机.jpg"), phone)});
    click(&w, "按钮_选择图片");
    // On failure this prints the refusal text the window gave, which says more than a bare false.
    QVERIFY2(f.harness.messages.isEmpty(), qPrintable(f.harness.last_message()));
    QCOMPARE(w.strip()->picture_bytes(), phone);
    QVERIFY(!child<QLabel>(&w, "图片框1")->pixmap().isNull());
}

// Supplies main() with an application object, which the widgets need. The class is declared in a
// .cpp file, so the moc output must be included after it for the slots to be found.
QTEST_MAIN(OrgLifeEditorsTest)
#include "test_orglife_editors.moc"
