// Other activities on both backends: the list window (newest first, summary and photo strip of
// the pick, deletes that keep the photos) and the edit window with its photo strip; and the two
// variants of the photo editing strip side by side.
#include "orglife/ActivityPhotoWindow.h"
#include "orglife/OtherActivityEditWindow.h"
#include "orglife/OtherActivityListWindow.h"
#include "orglife/PhotoEditStrip.h"
#include "orglife/PhotoStrip.h"
#include "orglife/PhotoViewerWindow.h"
#include "platform/ui/Grid.h"
#include "tests/test_orglife_fixture.h"

#include <QDateEdit>
#include <QLabel>

using namespace md;
using namespace md::orglife;
using namespace orglife_test;
using md::ui::Answer;

namespace {
// Expected numbers are built from today's year because the edit window proposes numbers in the
// current one: in 2031 this gives HD2031, and a first activity HD20310001.
QString year_prefix() { return QStringLiteral("HD") + QDate::currentDate().toString(QStringLiteral("yyyy")); }

// Runs `act` in the edit window the list's button opens, then closes it.
void with_editor(OtherActivityListWindow& w, const char* button, const std::function<void(OtherActivityEditWindow*)>& act) {
    // Without this flag an editor that never opens would skip each check inside `act`, and the
    // test would pass having tested nothing.
    bool ran = false;
    test::when_shown<OtherActivityEditWindow>([&](OtherActivityEditWindow* e) {
        ran = true;
        act(e);
        e->close();
    });
    click(&w, button);
    QVERIFY(ran);
}
}  // namespace

// Each test slot takes the backend name from its `_data` partner and builds its own Fixture on it,
// so no test relies on rows that another one stored.
class OrgLifeActivitiesTest : public QObject {
    Q_OBJECT
private slots:
    void list_window_data() { test::add_backend_rows(); }
    void list_window();
    void empty_list_data() { test::add_backend_rows(); }
    void empty_list();
    void edit_window_add_data() { test::add_backend_rows(); }
    void edit_window_add();
    void edit_window_modify_data() { test::add_backend_rows(); }
    void edit_window_modify();
    void strip_variants_data();
    void strip_variants();
};

// Follows one list window through picking, paging, viewing and deleting. The steps depend on each
// other: the cursor move to the second row also decides which activity the later delete hits.
void OrgLifeActivitiesTest::list_window() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    // Three different colours give three different byte arrays, so comparing bytes tells which
    // photo is on show.
    const QByteArray a1 = picture_bytes(qRgb(255, 0, 0), "JPG"), a2 = picture_bytes(qRgb(0, 255, 0), "JPG"),
                     b1 = picture_bytes(qRgb(0, 0, 255), "JPG");
    // The insert order 0009, 0010, 2015 differs from the expected order, so the row checks can't
    // pass on insertion order. Sorted by number descending it becomes HD20160010, HD20160009,
    // HD20150123.
    QVERIFY(f.activity("HD20160009", "九", "九的摘要"));
    QVERIFY(f.activity("HD20160010", "十", "十的摘要"));
    QVERIFY(f.activity("HD20150123", "去年"));
    QVERIFY(f.photo(QStringLiteral("HD20160010"), QStringLiteral("HD2016001001"), QStringLiteral("十一"), a1));
    QVERIFY(f.photo(QStringLiteral("HD20160010"), QStringLiteral("HD2016001002"), QStringLiteral("十二"), a2));
    QVERIFY(f.photo(QStringLiteral("HD20160009"), QStringLiteral("HD2016000901"), QStringLiteral("九一"), b1));
    OtherActivityListWindow w(nullptr);
    w.show();
    // Newest first by number, the first row picked at once.
    QCOMPARE(w.grid()->cell_text(1, 1), QStringLiteral("HD20160010"));
    QCOMPARE(w.grid()->cell_text(2, 1), QStringLiteral("HD20160009"));
    QCOMPARE(w.grid()->cell_text(3, 1), QStringLiteral("HD20150123"));
    QCOMPARE(w.picked_number(), QStringLiteral("HD20160010"));
    QCOMPARE(text_of(&w, "编辑框_内容摘要"), QStringLiteral("十的摘要"));
    PhotoStrip* s = w.photo_strip();
    QCOMPARE(s->shown_bytes(), a1);
    QCOMPARE(child<QLabel>(&w, "透明标签_图片说明")->text(), QStringLiteral("十一"));
    QVERIFY(enabled(&w, "按钮_下一张"));
    // A with two photos, then B with one: B's photo, 下一张 disabled, 全屏查看 shows B's.
    click(&w, "按钮_下一张");
    QCOMPARE(s->shown_bytes(), a2);
    // The strip stands on the second photo of HD20160010 at this moment. Moving to an activity
    // with one photo must drop both that position and the old photo, otherwise a2 or an enabled
    // paging button would remain.
    w.grid()->set_cursor(2, 1);
    QCOMPARE(s->photo_count(), 1);
    QCOMPARE(s->shown_bytes(), b1);
    QVERIFY(!enabled(&w, "按钮_下一张"));
    QVERIFY(!enabled(&w, "按钮_上一张"));
    // Filled only from inside the viewer. If the viewer never opens it stays empty and the
    // comparison with b1 fails.
    QByteArray viewed;
    test::when_shown<PhotoViewerWindow>([&](PhotoViewerWindow* v) {
        viewed = v->photo_bytes();
        v->close();
    });
    click(&w, "按钮_全屏查看");
    QCOMPARE(viewed, b1);

    // Delete: the question, the row gone, its photos kept, the list reloaded on the newest.
    f.harness.queue_answers({Answer::Cancel});
    // The queued Cancel answers the question, so all three activities must still be there.
    click(&w, "超级按钮_删除活动");
    QCOMPARE(f.count("活动信息表"), 3);
    f.harness.clear();
    // No answer is queued now and the delete goes through. It hits HD20160009, the row under the
    // cursor, and leaves two activities.
    click(&w, "超级按钮_删除活动");
    QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("确定要删除当前选中的 活动记录 么？")});
    QCOMPARE(f.count("活动信息表"), 2);
    // Includes the photo of the deleted HD20160009: removing an activity doesn't remove its
    // pictures.
    QCOMPARE(f.count("活动图片表"), 3);
    // Row 0 is the header, so two remaining activities make three rows.
    QCOMPARE(w.grid()->rows(), 3);
    QCOMPARE(w.picked_number(), QStringLiteral("HD20160010"));
    // A delete that finds its row gone says so.
    QVERIFY(f.c().execute(QStringLiteral("delete from 活动信息表 where 记录编号 = 'HD20160010'")));
    f.harness.clear();
    // The grid still shows HD20160010 although its row has just been deleted directly in the
    // database. The question is therefore asked first, and only the delete itself finds out that
    // nothing is there.
    click(&w, "超级按钮_删除活动");
    QCOMPARE(f.harness.message_texts(),
             (QStringList{QStringLiteral("确定要删除当前选中的 活动记录 么？"), QStringLiteral("删除失败！")}));
    // The list is reloaded after the failed delete too: the header and HD20150123 are left.
    QCOMPARE(w.grid()->rows(), 2);
}

// With no activities the grid has its header row alone, the strip's buttons are off, and modify
// and delete each answer with a message of their own.
void OrgLifeActivitiesTest::empty_list() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    OtherActivityListWindow w(nullptr);
    QCOMPARE(w.grid()->rows(), 1);
    QCOMPARE(text_of(&w, "编辑框_内容摘要"), QString());
    for (const char* b : {"按钮_上一张", "按钮_下一张", "按钮_全屏查看"}) QVERIFY(!enabled(&w, b));
    click(&w, "超级按钮_修改活动");
    QCOMPARE(f.harness.last_message(), QStringLiteral("当前没有活动信息可修改！"));
    click(&w, "超级按钮_删除活动");
    QCOMPARE(f.harness.last_message(), QStringLiteral("当前没有活动信息可删除！"));
}

// One long editor session in which each step builds on the one before. Number 0001 is taken by
// someone else, 0002 and 0003 are stored by the window, and 0004 is proposed but never saved.
void OrgLifeActivitiesTest::edit_window_add() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    const QByteArray jpg = picture_bytes(qRgb(9, 9, 9), "JPG");
    const QString jpg_path = f.write_file(QStringLiteral("活动.jpg"), jpg);
    // A second connection to the same database plays the other workstation, so its insert happens
    // without the edit window knowing.
    auto other = f.other();
    QVERIFY(other);
    OtherActivityListWindow list(nullptr);
    with_editor(list, "超级按钮_新增活动", [&](OtherActivityEditWindow* e) {
        const QString first = year_prefix() + QStringLiteral("0001");
        QCOMPARE(text_of(e, "编辑框_记录编号"), first);
        QCOMPARE(child<QPushButton>(e, "按钮_加入保存")->text(), QStringLiteral("加入图片"));
        QVERIFY(child<QWidget>(e, "按钮_修改")->isHidden());
        // No photo before the activity is stored.
        click(e, "按钮_添加图片");
        QCOMPARE(f.harness.last_message(), QStringLiteral("请先保存活动记录信息！"));
        QVERIFY(!e->strip()->editing());
        // A text that is no date is refused; nothing is written.
        set_text(e, "编辑框_开展时间", QStringLiteral("下周"));
        // Clearing first means that message_texts() afterwards holds the messages of this one
        // click and nothing older.
        f.harness.clear();
        click(e, "按钮_保存");
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("日期格式不正确，请重新选择日期！")});
        QCOMPARE(f.count("活动信息表"), 0);
        // The refused text stays in the box, so the user can correct it instead of typing it
        // again.
        QCOMPARE(text_of(e, "编辑框_开展时间"), QStringLiteral("下周"));
        // Every box empty: a row of its number alone, no date; another workstation took the
        // proposed number meanwhile, so the next one is stored and shown.
        QVERIFY(other->execute(QStringLiteral("insert into 活动信息表 (记录编号, 活动名称) values (?, '别处')"), {first}));
        set_text(e, "编辑框_开展时间", QString());
        f.harness.clear();
        click(e, "按钮_保存");
        // The change from 0001 to 0002 happens silently; the user sees it only in the number box.
        QCOMPARE(f.harness.message_texts(), QStringList());
        const QString stored = year_prefix() + QStringLiteral("0002");
        QCOMPARE(text_of(e, "编辑框_记录编号"), stored);
        QCOMPARE(e->saved_number(), stored);
        Recordset rs(&f.c());
        QVERIFY(rs.open(QStringLiteral("select * from 活动信息表 where 记录编号 = ?"), {stored}));
        QCOMPARE(rs.record_count(), 1);
        // An empty date box must be stored as NULL, while the empty name reads back as an empty
        // text.
        QVERIFY(rs.is_null("开展时间"));
        QCOMPARE(rs.text("活动名称"), QString());
        rs.close();
        QVERIFY(!enabled(e, "按钮_保存"));
        // Photos now take the activity's number.
        click(e, "按钮_添加图片");
        QVERIFY(e->strip()->editing());
        // A photo number is its activity's number plus two digits, so the first photo of
        // HD20310002 would be HD2031000201. This is why the activity has to be stored first, under
        // its final number.
        QCOMPARE(text_of(e, "编辑框_图片编号"), stored + QStringLiteral("01"));
        // The file name must be queued before the click, because the click asks for a file and
        // takes the queued one as the answer.
        f.harness.queue_file_names({jpg_path});
        click(e, "按钮_选择图片");
        set_text(e, "编辑框_图片说明", QStringLiteral("现场"));
        click(e, "按钮_加入保存");
        QVERIFY(!e->strip()->editing());
        QCOMPARE(f.scalar(QStringLiteral("select 图片数据 from 活动图片表 where 活动编号 = ?"), {stored}).toByteArray(), jpg);
        // 新增 proposes the next number and keeps the texts as a starting point.
        set_text(e, "编辑框_活动名称", QStringLiteral("不该留"));
        // Shows that a photo is picked before 新增, so the empty pick checked afterwards is a real
        // change.
        QCOMPARE(e->strip()->picked_photo_no(), stored + QStringLiteral("01"));
        click(e, "按钮_新增");
        QCOMPARE(text_of(e, "编辑框_记录编号"), year_prefix() + QStringLiteral("0003"));
        // The stored activity's photos are not the new one's.
        QVERIFY(child<ui::Grid>(e->strip(), "高级表格1")->rows() <= 1);
        QVERIFY(e->strip()->picked_photo_no().isEmpty());
        QVERIFY(text_of(e, "编辑框_图片说明").isEmpty());
        f.harness.clear();
        // With the pick cleared, the strip must refuse. A leftover pick would let the user change
        // a photo of the activity stored before.
        click(e, "按钮_修改图片");
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("当前没有信息可修改！")});
        set_text(e, "编辑框_活动名称", QStringLiteral("植树"));
        set_text(e, "编辑框_主办者", QStringLiteral("团支部"));
        // Setting the date picker fills the text box, and the text has no leading zeros:
        // 2016-03-12 becomes 2016年3月12日.
        child<QDateEdit>(e, "日期框_开展时间")->setDate(QDate(2016, 3, 12));
        QCOMPARE(text_of(e, "编辑框_开展时间"), QStringLiteral("2016年3月12日"));
        // Stores 0003, which makes 0004 the next proposal. The texts carried over are those just
        // saved.
        click(e, "按钮_保存");
        click(e, "按钮_新增");
        QCOMPARE(text_of(e, "编辑框_活动名称"), QStringLiteral("植树"));
        QCOMPARE(text_of(e, "编辑框_主办者"), QStringLiteral("团支部"));
        QCOMPARE(text_of(e, "编辑框_记录编号"), year_prefix() + QStringLiteral("0004"));
    });
    QCOMPARE(f.scalar(QStringLiteral("select 开展时间 from 活动信息表 where 活动名称 = '植树'")).toDateTime().date(),
             QDate(2016, 3, 12));
    // The list reloads after the editor closes, newest first.
    QCOMPARE(list.grid()->rows(), 4);
    // 0004 was only proposed, so the newest stored number is 0003. The four rows are the header,
    // the other workstation's 0001, and 0002 and 0003.
    QCOMPARE(list.picked_number(), year_prefix() + QStringLiteral("0003"));
}

void OrgLifeActivitiesTest::edit_window_modify() {
    QFETCH(QString, backend);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    QVERIFY(f.activity("HD20160001", "旧名", "旧摘要"));
    // A bystander row: it must come through the changes to HD20160001 untouched.
    QVERIFY(f.activity("HD20160002", "别的"));
    QVERIFY(f.photo(QStringLiteral("HD20160001"), QStringLiteral("HD2016000101"), QStringLiteral("旧说明"),
                    picture_bytes(qRgb(1, 1, 1))));
    OtherActivityListWindow list(nullptr);
    // The newest activity is on row 1, so HD20160001 is on row 2. The list already has its rows
    // here without having been shown.
    list.grid()->set_cursor(2, 1);
    QCOMPARE(list.picked_number(), QStringLiteral("HD20160001"));
    with_editor(list, "超级按钮_修改活动", [&](OtherActivityEditWindow* e) {
        QVERIFY(child<QWidget>(e, "按钮_新增")->isHidden());
        QCOMPARE(child<QPushButton>(e, "按钮_加入保存")->text(), QStringLiteral("保存图片"));
        QCOMPARE(text_of(e, "编辑框_记录编号"), QStringLiteral("HD20160001"));
        QCOMPARE(text_of(e, "编辑框_开展时间"), QStringLiteral("2016年1月5日"));
        QCOMPARE(text_of(e, "编辑框_活动名称"), QStringLiteral("旧名"));
        QCOMPARE(e->strip()->picked_photo_no(), QStringLiteral("HD2016000101"));
        // The photo's caption changes without a file, and the picture stays as stored.
        const QByteArray before =
            f.scalar(QStringLiteral("select 图片数据 from 活动图片表 where 图片编号 = 'HD2016000101'")).toByteArray();
        click(e, "按钮_修改图片");
        set_text(e, "编辑框_图片说明", QStringLiteral("新说明"));
        click(e, "按钮_加入保存");
        QVERIFY(!e->strip()->editing());
        QCOMPARE(f.scalar(QStringLiteral("select 图片说明 from 活动图片表 where 图片编号 = 'HD2016000101'")).toString(),
                 QStringLiteral("新说明"));
        QCOMPARE(f.scalar(QStringLiteral("select 图片数据 from 活动图片表 where 图片编号 = 'HD2016000101'")).toByteArray(),
                 before);
        set_text(e, "编辑框_活动名称", QStringLiteral("新名"));
        click(e, "按钮_保存");
        // Saving ends the edit state, so 修改 has to be clicked before the next change.
        QVERIFY(!e->editing());
        // Deleted meanwhile: the change is refused, the edit state stays.
        click(e, "按钮_修改");
        QVERIFY(f.c().execute(QStringLiteral("delete from 活动信息表 where 记录编号 = 'HD20160001'")));
        f.harness.clear();
        click(e, "按钮_保存");
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("保存数据失败！")});
        QVERIFY(e->editing());
    });
    // An update that reached more than its own row would show up here as a changed name.
    QCOMPARE(f.scalar(QStringLiteral("select 活动名称 from 活动信息表 where 记录编号 = 'HD20160002'")).toString(),
             QStringLiteral("别的"));
    // Only the bystander is left: the refused save must not insert the deleted activity again.
    QCOMPARE(f.count("活动信息表"), 1);
}

// Two rows for each backend, one for each window that holds the strip. The two flags carry the
// difference in behaviour: whether changing a photo demands a newly chosen file, and whether that
// file replaces the stored picture.
void OrgLifeActivitiesTest::strip_variants_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("file_label");
    QTest::addColumn<QString>("save_caption");
    QTest::addColumn<QString>("modify_refusal");
    QTest::addColumn<bool>("change_needs_file");
    QTest::addColumn<bool>("change_writes_picture");
    QTest::addColumn<QString>("filter");
    for (const QString& b : test::backends()) {
        QTest::newRow(qPrintable(b + QStringLiteral(": activity photos")))
            << b << QStringLiteral("photos") << QStringLiteral("选择图片") << QStringLiteral("保存图片")
            << QStringLiteral("当前没有选中图片，不能执行修改操作！") << true << true
            << QStringLiteral("图片文件 (*.jpg *.png *.bmp)");
        QTest::newRow(qPrintable(b + QStringLiteral(": other activity, modify mode")))
            << b << QStringLiteral("other") << QStringLiteral("拟加图片") << QStringLiteral("保存图片")
            << QStringLiteral("当前没有信息可修改！") << false << false << QStringLiteral("JPG图片 (*.jpg)");
    }
}

// Runs the same clicks on the strip in either window and takes the expected differences from the
// data row. Both variants must agree again when a photo is added.
void OrgLifeActivitiesTest::strip_variants() {
    QFETCH(QString, backend);
    QFETCH(QString, window);
    QFETCH(QString, file_label);
    QFETCH(QString, save_caption);
    QFETCH(QString, modify_refusal);
    QFETCH(bool, change_needs_file);
    QFETCH(bool, change_writes_picture);
    QFETCH(QString, filter);
    Fixture f(backend);
    MD_REQUIRE_DB(f.db);
    const QByteArray stored = picture_bytes(qRgb(5, 5, 5)), chosen = picture_bytes(qRgb(250, 250, 250), "JPG");
    const QString chosen_path = f.write_file(QStringLiteral("新.jpg"), chosen);
    QVERIFY(f.activity("HD20160001", "甲"));
    // Both windows are held through their common base QDialog, so everything below reaches the
    // strip and its controls by lookup and not through the window's own type.
    std::unique_ptr<QDialog> w;
    if (window == QLatin1String("photos")) w = std::make_unique<ActivityPhotoWindow>(QStringLiteral("HD20160001"));
    else w = std::make_unique<OtherActivityEditWindow>(0, QStringLiteral("HD20160001"));
    auto* strip = w->findChild<PhotoEditStrip*>();
    QVERIFY(strip);
    QCOMPARE(strip->variant().file_label, file_label);
    QCOMPARE(strip->variant().file_filter, filter);
    QCOMPARE(child<QPushButton>(w.get(), "按钮_加入保存")->text(), save_caption);
    // The label is searched by its text among all labels of the strip; one match is enough.
    bool label_found = false;
    for (QLabel* l : strip->findChildren<QLabel*>()) label_found |= l->text() == file_label;
    QVERIFY(label_found);
    // Modify with no photo.
    click(w.get(), "按钮_修改图片");
    QCOMPARE(f.harness.last_message(), modify_refusal);
    // A photo to change, picked on reload.
    QVERIFY(f.photo(QStringLiteral("HD20160001"), QStringLiteral("HD2016000101"), QStringLiteral("旧"), stored));
    // The photo was inserted behind the window's back, so the strip must reload before it can show
    // and pick it.
    strip->load_photo_list();
    QCOMPARE(strip->picture_bytes(), stored);
    click(w.get(), "按钮_修改图片");
    set_text(w.get(), "编辑框_图片说明", QStringLiteral("新"));
    f.harness.clear();
    click(w.get(), "按钮_加入保存");
    const QString caption_sql = QStringLiteral("select 图片说明 from 活动图片表 where 图片编号 = 'HD2016000101'");
    // Saves a new caption without choosing a file. One variant refuses and keeps the old caption,
    // the other stores the new one.
    if (change_needs_file) {
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("请选持要加入的图片！")});
        QCOMPARE(f.scalar(caption_sql).toString(), QStringLiteral("旧"));
    } else {
        QCOMPARE(f.harness.message_texts(), QStringList());
        QCOMPARE(f.scalar(caption_sql).toString(), QStringLiteral("新"));
        // The successful save ended the edit state, so it is entered again. After the refusal the
        // strip is still editing, and so both branches reach the next step in the same state.
        click(w.get(), "按钮_修改图片");
    }
    // A change with a chosen file: the picture is stored only where the variant says so.
    f.harness.queue_file_names({chosen_path});
    click(w.get(), "按钮_选择图片");
    set_text(w.get(), "编辑框_图片说明", QStringLiteral("再改"));
    click(w.get(), "按钮_加入保存");
    // The caption changes in both variants, even where the chosen picture is ignored.
    QCOMPARE(f.scalar(caption_sql).toString(), QStringLiteral("再改"));
    QCOMPARE(f.scalar(QStringLiteral("select 图片数据 from 活动图片表 where 图片编号 = 'HD2016000101'")).toByteArray(),
             change_writes_picture ? chosen : stored);
    // Adding writes the four columns in both, the bytes as read.
    click(w.get(), "按钮_添加图片");
    // The stored photo ends in 01, so the new one is proposed with 02.
    QCOMPARE(text_of(w.get(), "编辑框_图片编号"), QStringLiteral("HD2016000102"));
    f.harness.queue_file_names({chosen_path});
    click(w.get(), "按钮_选择图片");
    set_text(w.get(), "编辑框_图片说明", QStringLiteral("第二张"));
    click(w.get(), "按钮_加入保存");
    Recordset rs(&f.c());
    QVERIFY(rs.open(QStringLiteral("select * from 活动图片表 where 图片编号 = 'HD2016000102'")));
    QCOMPARE(rs.record_count(), 1);
    QCOMPARE(rs.text("活动编号"), QStringLiteral("HD20160001"));
    QCOMPARE(rs.text("图片说明"), QStringLiteral("第二张"));
    QCOMPARE(rs.bytes_value("图片数据"), chosen);
    // The source path isn't recorded; NULL and empty text both count as no path.
    QVERIFY(rs.is_null("图片路径") || rs.text("图片路径").isEmpty());
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// below, after the class definition.
QTEST_MAIN(OrgLifeActivitiesTest)
#include "test_orglife_activities.moc"
