// The member editor driven through its controls on both backends: a new member and the next one,
// the modify save that writes only what changed, the required fields, the pickers, the derived
// fields, the photo, the number collision and the openers' rights.
#include "core/AppState.h"
#include "core/DossierLocationOptionsWindow.h"
#include "core/MemberCategoryOptionsWindow.h"
#include "core/MemberIdentityOptionsWindow.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PictureBox.h"
#include "register/MemberEditWindow.h"
#include "register/MemberRecord.h"
#include "register/RegisterState.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace md;
using md::test::child;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Two tests walk this list. derived_and_typed_values looks up a 日期框_ and a 编辑框_ control for each
// name, and new_members_in_a_row expects the column to be null after a save with no dates entered.
// A name added here therefore needs both controls and a column.
const char* const kDateColumns[] = {
    "出生日期", "入学时间", "毕业时间", "参加工作时间", "到当前单位时间", "行政任职日期", "专技任职日期",
    "党内任职日期", "申请入党时间", "成为积极分子时间", "成为发展对象时间", "支部大会通过时间",
    "上级组织批准时间", "入党时间", "转正时间", "转入时间", "转出时间"};

// A fresh database reached through the program-wide connection, with the option lists the
// editor offers and an organisation of three levels.
struct EditDb : test::SharedDatabase {
    // Leaves early when the backend did not open, before any option row is inserted. That is why
    // the tests put MD_REQUIRE_DB directly after constructing the fixture. The current member
    // number is cleared first so that no number from an earlier test reaches open_window.
    explicit EditDb(const QString& backend) : SharedDatabase(backend) {
        test::log_in_as(QStringLiteral("admin"));
        app().current_member_number.clear();
        QObject::connect(&member_events(), &MemberEvents::members_changed, &events_, [this] { ++refreshes; });
        if (!db.ok()) return;
        Connection& c = db.conn();
        const char* identities[][2] = {{"S01", "入党申请人"}, {"S02", "预备党员"}, {"S03", "正式党员"}};
        for (auto& i : identities)
            test::must(c.execute(u("insert into 党员身份选项表 (身份编号, 身份名称) values (?, ?)"), {u(i[0]), u(i[1])}), c);
        // Stored out of code order: the list follows the codes.
        const char* categories[][2] = {{"S02", "流动党员"}, {"S01", "退休党员"}, {"S03", "困难党员"}};
        for (auto& k : categories)
            test::must(c.execute(u("insert into 党员类别表 (类别编号, 类别名称) values (?, ?)"), {u(k[0]), u(k[1])}), c);
        for (const char* d : {"社区", "街道", "单位"})
            test::must(c.execute(u("insert into 档案所在选项表 (档案所在) values (?)"), {u(d)}), c);
        // The child 第一支部 is inserted before its ancestors, so a tree that relied on parents
        // arriving first would lose it. TreeCode spells the ids from the root down: 0>1>2>3 is 市委,
        // then 机关党委, then 第一支部.
        const struct { int id, parent; const char* name; const char* code; } units[] = {
            {3, 2, "第一支部", "0>1>2>3"}, {1, 0, "市委", "0>1"}, {2, 1, "机关党委", "0>1>2"}, {4, 0, "区委", "0>4"}};
        for (auto& n : units)
            test::must(c.execute(u("insert into 组织机构信息表 (本ID, 父ID, 机构名称, TreeCode) values (?, ?, ?, ?)"),
                      {n.id, n.parent, u(n.name), u(n.code)}), c);
    }
    QObject events_;   // ends the connection with the fixture
    // Reads the row afresh from the database, so the tests compare what was stored and not what
    // the window holds. For a number that open_member_row does not find, the record comes back as
    // constructed and nothing is reported here.
    MemberRecord row(const QString& number) {
        MemberRecord m;
        Recordset rs(&db.conn());
        if (open_member_row(rs, number)) m.load(rs);
        return m;
    }
    qint64 count() { return db.conn().scalar(u("select count(*) from 党员信息表")).toLongLong(); }
    // A stored member to edit, with values the window must show and keep.
    void add_member(const QString& number) {
        // Several values contradict what the editor would derive from their neighbours. If the
        // window recalculated while loading, or saved what it had recalculated, the comparisons in
        // modify_writes_what_changed would show it. A failed QVERIFY in here returns from this
        // helper only.
        MemberRecord m;
        m.set(u("党员编号"), number);
        m.set(u("姓名"), u("张三"));
        m.set(u("当前身份"), u("正式党员"));
        m.set(u("身份证号"), u("110101198507041234"));   // would derive 男 and 1985年07月04日
        m.set(u("性别"), u("女"));
        m.set(u("出生日期"), QDate(1986, 2, 3));
        m.set(u("入党时间"), QDate(2010, 7, 1));
        m.set(u("转出时间"), QDate(2015, 1, 1));
        m.set(u("技术职称"), u("工程师"));
        m.set(u("备注"), u("旧备注"));
        m.set(u("籍贯"), u("北京"));
        m.set(u("党费计算基数"), 3000.0);
        m.set(u("党费缴纳比例"), 1.0);
        // Base 3000 at a rate of 1 percent would give 30, so 99 can only come from the stored
        // column.
        m.set(u("每月应缴党费"), 99.0);   // not base × rate: the stored value is shown
        m.set(u("自定义排序号"), 7);
        m.set(u("是否党务工作者"), u("否"));
        // These bytes are no decodable picture, so they come back equal only if the window hands
        // on the stored bytes themselves and not a re-encoded image.
        m.set(u("照片"), QByteArray("stored photo"));
        QVERIFY(!insert_member(db.conn(), m).isEmpty());
        // The zero date of the old date type, as an old database holds it.
        QVERIFY(db.conn().execute(u("update 党员信息表 set 毕业时间 = ? where 党员编号 = ?"),
                                  {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), number}));
    }
    // Counts members_changed since the fixture was built. Rows written directly by the tests do
    // not raise it: after add_member and one save the expected count is 1.
    int refreshes = 0;
};

// Mode 1 opens the editor for a new member, mode 0 for modifying one. The number is read from the
// application state at the moment of the call, so a test sets current_member_number before
// calling. The unique_ptr lets a test close the window early with reset().
std::unique_ptr<MemberEditWindow> open_window(int mode) {
    return std::make_unique<MemberEditWindow>(mode, app().current_member_number);
}

// Controls are found by object name, a prefix for the kind of control followed by the column name.
// The temporary std::string lives until the full expression ends, so the pointer from c_str() is
// valid throughout the lookup.
QLineEdit* edit(QWidget* w, const char* column) { return child<QLineEdit>(w, (std::string("编辑框_") + column).c_str()); }
QComboBox* combo(QWidget* w, const char* column) { return child<QComboBox>(w, (std::string("组合框_") + column).c_str()); }
QPushButton* button(QWidget* w, const char* name) { return child<QPushButton>(w, name); }

// The leading part of a newly drawn member number. In January 2016 it is 201601, which makes the
// first number of that month 2016010001.
QString period() { return QDate::currentDate().toString(u("yyyyMM")); }

// A picture file of `size` pixels in one colour; pictures of one size make files of one length.
QString picture_file(const QTemporaryDir& dir, const char* name, QColor colour, QSize size = {4, 4}) {
    // The format is given to save() explicitly, so the content is BMP whatever extension the name
    // carries. BMP as written here is uncompressed, which keeps the length independent of the
    // colour; the same-size photo check depends on that.
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = dir.filePath(u(name));
    img.save(path, "BMP");
    return path;
}

// The photo tests compare with these raw bytes because the editor stores the chosen file as it is.
// A file that cannot be opened yields an empty array.
QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Without MatchRecursive only top-level items would be searched, and 第一支部 sits on the third level.
// The result is null when nothing matches, so the caller checks it before use.
QTreeWidgetItem* find_item(QTreeWidget* tree, const QString& text) {
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. The slots with
// add_backend_rows run on every backend, while the ones that name sqlite run there alone. In each
// slot the fixture is declared before the window, so the window is destroyed while the database
// still exists.
class MemberEditTest : public QObject {
    Q_OBJECT
private slots:
    void new_members_in_a_row_data() { test::add_backend_rows(); }
    // Walks one window through its whole cycle: new member, save, next new member, save, modify,
    // save, close. The second half depends on what the first save left in the controls, so the
    // order of the steps matters.
    void new_members_in_a_row() {
        QFETCH(QString, backend);
        EditDb b(backend);
        MD_REQUIRE_DB(b.db);
        // Collects the message texts and answers file dialogs from a queue, so no click in the
        // test waits for a person.
        ui::TestHarness h;
        QTemporaryDir dir;
        const QString photo = picture_file(dir, "p.bmp", Qt::red);

        auto w = open_window(1);
        QCOMPARE(w->windowTitle(), u("人员信息编辑"));
        // The register is empty, so the running part of the number starts at 0001.
        QCOMPARE(edit(w.get(), "党员编号")->text(), period() + u("0001"));
        QVERIFY(edit(w.get(), "党员编号")->isReadOnly());
        // A new member can only be saved at this point. 新增 and 修改 become available once the save
        // has ended the editing state.
        QVERIFY(!button(w.get(), "按钮_新增人员")->isEnabled());
        QVERIFY(!button(w.get(), "按钮_修改人员")->isEnabled());
        QVERIFY(button(w.get(), "按钮_保存人员")->isEnabled());
        QCOMPARE(combo(w.get(), "在册状态")->currentText(), u("在册"));
        QCOMPARE(combo(w.get(), "经济状况")->currentText(), u("正常"));
        QCOMPARE(edit(w.get(), "自定义排序号")->text(), u("10"));
        // The combo box shows the first option at once, but it is only a picker: the 档案所在 edit box
        // beside it holds the value that is saved. Nothing is picked in this test, so the stored
        // text is expected to be empty further down.
        QCOMPARE(combo(w.get(), "档案所在")->currentText(), u("社区"));
        QCOMPARE(combo(w.get(), "当前身份")->count(), 3);
        // The three identities are offered but none is preselected, so the user has to choose one
        // before the save goes through.
        QCOMPARE(combo(w.get(), "当前身份")->currentText(), QString());

        edit(w.get(), "姓名")->setText(u("李四"));
        combo(w.get(), "当前身份")->setEditText(u("预备党员"));
        // Positions 7 to 14 read 19850704 and the 17th digit is 2, which is even. Birth date and
        // sex are never entered in this test, yet 1985-07-04 and 女 are expected in the row.
        edit(w.get(), "身份证号")->setText(u("110101198507041224"));
        // One date goes in through the date picker and the next is typed in the short form
        // 2014-3-9. Both routes must end as real dates in the row.
        child<QDateEdit>(w.get(), "日期框_入党时间")->setDate(QDate(2016, 1, 5));
        QCOMPARE(edit(w.get(), "入党时间")->text(), u("2016年1月5日"));
        edit(w.get(), "申请入党时间")->setText(u("2014-3-9"));
        edit(w.get(), "党费计算基数")->setText(u("1234.5"));
        edit(w.get(), "党费缴纳比例")->setText(u("0.5"));
        edit(w.get(), "月固定收入")->setText(u("5000"));
        edit(w.get(), "备注")->setText(u(" "));
        child<QCheckBox>(w.get(), "选择框_是否党务工作者")->setChecked(true);
        // The queue has to be filled before the click, because the file dialog is asked and
        // answered inside it.
        h.queue_file_names({photo});
        button(w.get(), "按钮_加入照片")->click();
        QVERIFY(!child<QLabel>(w.get(), "图片框_照片")->pixmap().isNull());

        button(w.get(), "按钮_保存人员")->click();
        // Passing the last message makes a refused save show its reason in the test log.
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(b.refreshes, 1);
        // The mode is program-wide state. A successful save of a new member puts it back to 0, and
        // the window's fields lock until 修改 or 新增 is pressed.
        QCOMPARE(reg().member_editor_mode, 0);
        QVERIFY(!button(w.get(), "按钮_保存人员")->isEnabled());
        QVERIFY(!edit(w.get(), "姓名")->isEnabled());
        QVERIFY(button(w.get(), "按钮_新增人员")->isEnabled());
        QVERIFY(button(w.get(), "按钮_修改人员")->isEnabled());
        // The pickers stay usable whatever the state.
        QVERIFY(button(w.get(), "按钮_选择组织")->isEnabled());

        const MemberRecord m = b.row(period() + u("0001"));
        QCOMPARE(m.text(u("姓名")), u("李四"));
        QCOMPARE(m.text(u("当前身份")), u("预备党员"));
        QCOMPARE(m.text(u("性别")), u("女"));
        QCOMPARE(m.date(u("出生日期")).date(), QDate(1985, 7, 4));
        QCOMPARE(m.date(u("入党时间")), QDateTime(QDate(2016, 1, 5), QTime(0, 0)));
        QCOMPARE(m.date(u("申请入党时间")).date(), QDate(2014, 3, 9));
        // Empty date boxes are stored as null, unlike empty text boxes, which are stored as empty
        // text.
        QVERIFY(m.value(u("转出时间")).isNull());
        QVERIFY(m.value(u("毕业时间")).isNull());
        // 1234.5 × 0.5 / 100 = 6.1725. The rate is a percentage and the dues are not rounded to
        // two decimals.
        QCOMPARE(m.real(u("每月应缴党费")), 6.1725);
        QCOMPARE(m.real(u("月固定收入")), 5000.0);
        QCOMPARE(m.integer(u("自定义排序号")), 10);
        // The single blank comes back unchanged, so texts are not trimmed on the way to the
        // database.
        QCOMPARE(m.text(u("备注")), u(" "));
        QCOMPARE(m.value(u("籍贯")).isNull(), false);   // an empty box stores the empty text
        QCOMPARE(m.text(u("籍贯")), QString());
        QCOMPARE(m.text(u("经济状况")), u("正常"));
        QCOMPARE(m.text(u("在册状态")), u("在册"));
        QCOMPARE(m.text(u("是否党务工作者")), u("是"));
        QCOMPARE(m.text(u("档案所在")), QString());
        QCOMPARE(m.photo(), file_bytes(photo));
        const QDateTime registered = m.value(u("登记时间")).toDateTime();
        // The registration time is set by the save itself. Two minutes in either direction allow
        // for a slow run.
        QVERIFY(qAbs(registered.secsTo(QDateTime::currentDateTime())) < 120);

        // The next member: a new number, the fields empty, photo, status and sort number kept.
        combo(w.get(), "在册状态")->setEditText(u("转出"));   // disabled, but kept as it is
        button(w.get(), "按钮_新增人员")->click();
        QCOMPARE(reg().member_editor_mode, 1);
        QCOMPARE(edit(w.get(), "党员编号")->text(), period() + u("0002"));
        for (const char* c : {"姓名", "身份证号", "入党时间", "出生日期", "党费计算基数", "每月应缴党费", "备注"})
            QVERIFY2(edit(w.get(), c)->text().isEmpty(), c);
        QCOMPARE(combo(w.get(), "当前身份")->currentText(), QString());
        QCOMPARE(combo(w.get(), "性别")->currentText(), QString());
        QCOMPARE(combo(w.get(), "经济状况")->currentText(), u("正常"));
        QCOMPARE(combo(w.get(), "在册状态")->currentText(), u("转出"));
        QCOMPARE(edit(w.get(), "自定义排序号")->text(), u("10"));
        QVERIFY(!child<QCheckBox>(w.get(), "选择框_是否党务工作者")->isChecked());
        // The photo carries over to the next member, and the second save stores it again although
        // no file was chosen for that member.
        QCOMPARE(w->photo_bytes(), file_bytes(photo));
        edit(w.get(), "姓名")->setText(u("王五"));
        combo(w.get(), "当前身份")->setEditText(u("入党申请人"));
        button(w.get(), "按钮_保存人员")->click();
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        const MemberRecord second = b.row(period() + u("0002"));
        QCOMPARE(second.text(u("姓名")), u("王五"));
        QCOMPARE(second.text(u("在册状态")), u("转出"));
        QCOMPARE(second.text(u("是否党务工作者")), u("否"));
        QCOMPARE(second.photo(), file_bytes(photo));
        // Dates have two controls per column. A date left over from the first member in either of
        // them would turn up here as a value that is not null.
        for (const char* c : kDateColumns) QVERIFY2(second.value(u(c)).isNull(), c);

        // 修改 after the save changes that member in place.
        button(w.get(), "按钮_修改人员")->click();
        QVERIFY(edit(w.get(), "姓名")->isEnabled());
        QVERIFY(!button(w.get(), "按钮_新增人员")->isEnabled());
        edit(w.get(), "籍贯")->setText(u("天津"));
        button(w.get(), "按钮_保存人员")->click();
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        // Still two rows: the save after 修改 updated the member under its number and did not insert
        // a third.
        QCOMPARE(b.count(), 2);
        QCOMPARE(b.row(period() + u("0002")).text(u("籍贯")), u("天津"));
        QCOMPARE(b.row(period() + u("0002")).text(u("姓名")), u("王五"));

        w.reset();
        QCOMPARE(reg().member_editor_mode, 0);
    }

    void save_refused_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("message");   // empty: saved
        QTest::addColumn<QString>("sort");      // 自定义排序号 as typed
        const QString red = u("标红的信息必须填写才能保存！");
        const QString joined = u("当前所编辑处理的人员为党员身份，需填写入党时间！");
        for (const QString& b : test::backends()) {
            // Prefixes the row name with the backend, which keeps names unique across backends,
            // and fills the first column. It returns QTestData by reference because the class
            // cannot be copied and the caller streams the remaining columns into it.
            auto row = [&](const char* tag) -> QTestData& {
                return QTest::newRow(qPrintable(b + QLatin1Char(':') + u(tag))) << b;
            };
            row("no name") << "" << "入党申请人" << "" << red << QString();
            row("no identity") << "赵六" << "" << "" << red << QString();
            // A blank passes as a name because the text is not trimmed before the check.
            row("a blank is a name") << " " << "入党申请人" << "" << QString() << QString();
            // The joining date is demanded for 预备党员 and 正式党员. An 入党申请人 is saved without one, as
            // the other rows show.
            row("probationary without joining date") << "赵六" << "预备党员" << "" << joined << QString();
            row("full member without joining date") << "赵六" << "正式党员" << "" << joined << QString();
            row("full member with joining date") << "赵六" << "正式党员" << "2016-1-5" << QString() << QString();
            // 2016 is a leap year, so February has 29 days and the 30th does not exist. The text
            // has the accepted form, so what fails is the calendar check.
            row("joining date that is no date") << "赵六" << "正式党员" << "2016年2月30日"
                                                << u("“入党时间”填写的不是有效日期，请按“2016年1月5日”或“2016-1-5”的形式填写！") << QString();
            // A signed 32-bit integer ends at 2147483647. 3000000000 lies above it and must be
            // refused with a message; the next row stores exactly the limit.
            row("sort number the column cannot hold") << "赵六" << "入党申请人" << "" << u("【自定义排序号】的值超出该字段的数值范围，不能保存！")
                                                    << u("3000000000");
            row("greatest sort number") << "赵六" << "入党申请人" << "" << QString() << u("2147483647");
        }
    }
    void save_refused() {
        QFETCH(QString, backend);
        QFETCH(QString, message);
        EditDb b(backend);
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        auto w = open_window(1);
        QFETCH(QString, name);
        QFETCH(QString, identity);
        QFETCH(QString, joined);
        QFETCH(QString, sort);
        edit(w.get(), "姓名")->setText(name);
        // Set for every row, so the default sort number of 10 is replaced even where the case is
        // about another field.
        edit(w.get(), "自定义排序号")->setText(sort);
        combo(w.get(), "当前身份")->setEditText(identity);
        edit(w.get(), "入党时间")->setText(joined);
        button(w.get(), "按钮_保存人员")->click();
        if (message.isEmpty()) {
            QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
            QCOMPARE(b.count(), 1);
            return;
        }
        // Comparing the whole list also proves that a refusal shows exactly one message. After it
        // the window must be as before the click: no row, no refresh, still mode 1 and still
        // editable, so the user can correct the entry and save again.
        QCOMPARE(h.message_texts(), QStringList{message});
        QCOMPARE(b.count(), 0);
        QCOMPARE(b.refreshes, 0);
        QCOMPARE(reg().member_editor_mode, 1);
        QVERIFY(button(w.get(), "按钮_保存人员")->isEnabled());
        QVERIFY(edit(w.get(), "姓名")->isEnabled());
    }

    void modify_writes_what_changed_data() { test::add_backend_rows(); }
    // The method behind this test is to alter the row behind the open window's back and then save.
    // A column that keeps the outside value was not written; a column that shows the window's
    // value was.
    void modify_writes_what_changed() {
        QFETCH(QString, backend);
        EditDb b(backend);
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        QTemporaryDir dir;
        const QString number = u("2015010001");
        b.add_member(number);
        app().current_member_number = number;

        auto w = open_window(0);
        // When the editor is opened to modify, 新增 is hidden altogether, whereas in the new-member
        // mode it is visible but disabled.
        QVERIFY(button(w.get(), "按钮_新增人员")->isHidden());
        QVERIFY(button(w.get(), "按钮_保存人员")->isEnabled());
        QVERIFY(!button(w.get(), "按钮_修改人员")->isEnabled());
        QCOMPARE(edit(w.get(), "党员编号")->text(), number);
        QCOMPARE(edit(w.get(), "姓名")->text(), u("张三"));
        // Stored values win over what the identity number and the dues inputs derive.
        QCOMPARE(combo(w.get(), "性别")->currentText(), u("女"));
        QCOMPARE(edit(w.get(), "出生日期")->text(), u("1986年2月3日"));
        QCOMPARE(edit(w.get(), "每月应缴党费")->text(), u("99"));
        QCOMPARE(edit(w.get(), "党费缴纳比例")->text(), u("1"));
        QCOMPARE(edit(w.get(), "转出时间")->text(), u("2015年1月1日"));
        QCOMPARE(edit(w.get(), "毕业时间")->text(), QString());   // 1899 counts as empty
        QCOMPARE(edit(w.get(), "自定义排序号")->text(), u("7"));
        QCOMPARE(w->photo_bytes(), QByteArray("stored photo"));

        // Columns the user leaves alone are not written: a change made elsewhere meanwhile stays.
        QVERIFY(b.db.conn().execute(u("update 党员信息表 set 籍贯 = ?, 党费缴纳比例 = ?, 是否党务工作者 = ?, 照片 = ? where 党员编号 = ?"),
                                    {u("外部"), 7.0, u("是"), QByteArray("elsewhere"), number}));
        edit(w.get(), "备注")->clear();
        edit(w.get(), "转出时间")->clear();
        // The stored rate was 1, and a difference of 0.00000001 does not count as a change. The
        // row therefore keeps the 7.0 written from outside, while a strict comparison would have
        // overwritten it.
        edit(w.get(), "党费缴纳比例")->setText(u("1.00000001"));
        edit(w.get(), "技术职称")->setText(u("高级工程师"));
        button(w.get(), "按钮_保存人员")->click();
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(b.refreshes, 1);
        MemberRecord m = b.row(number);
        QCOMPARE(m.text(u("备注")), QString());
        // Clearing a text box is a change and stores an empty text, not null.
        QVERIFY(!m.value(u("备注")).isNull());
        // An emptied date box removes the stored date; a date left alone stays as stored, also
        // the zero date that shows as an empty box.
        QVERIFY(m.value(u("转出时间")).isNull());
        QCOMPARE(m.date(u("出生日期")).date(), QDate(1986, 2, 3));
        // Read straight from the column and not through MemberRecord, so the stored date itself is
        // compared, not how the editor presents it.
        QCOMPARE(b.db.conn().scalar(u("select 毕业时间 from 党员信息表 where 党员编号 = ?"), {number}).toDateTime().date(),
                 QDate(1899, 12, 30));
        QCOMPARE(m.text(u("技术职称")), u("高级工程师"));
        QCOMPARE(m.text(u("籍贯")), u("外部"));
        QCOMPARE(m.real(u("党费缴纳比例")), 7.0);
        QCOMPARE(m.photo(), QByteArray("elsewhere"));
        // The outside update had set 是, and the unticked box overwrites it. This column is the
        // exception to writing only what changed.
        QCOMPARE(m.text(u("是否党务工作者")), u("否"));   // written on every save
        QCOMPARE(m.text(u("性别")), u("女"));
        QVERIFY(m.value(u("登记时间")).isNull());   // never written by a modify save

        // A second save compares against what the first one stored.
        button(w.get(), "按钮_修改人员")->click();
        // The box still shows 高级工程师 from the first save. If the second save compared it with the
        // 工程师 loaded at the start, it would look changed and overwrite 外部职称.
        QVERIFY(b.db.conn().execute(u("update 党员信息表 set 技术职称 = ? where 党员编号 = ?"), {u("外部职称"), number}));
        edit(w.get(), "党费缴纳比例")->setText(u("1.5"));
        const QString same_size_a = picture_file(dir, "a.bmp", Qt::blue);
        const QString same_size_b = picture_file(dir, "b.bmp", Qt::green);
        // Guards the premise of the following steps: with equal lengths, a comparison by size
        // alone could not tell the two photos apart.
        QCOMPARE(file_bytes(same_size_a).size(), file_bytes(same_size_b).size());
        h.queue_file_names({same_size_a});
        button(w.get(), "按钮_加入照片")->click();
        button(w.get(), "按钮_保存人员")->click();
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        m = b.row(number);
        QCOMPARE(m.real(u("党费缴纳比例")), 1.5);
        QCOMPARE(m.text(u("技术职称")), u("外部职称"));
        QCOMPARE(m.photo(), file_bytes(same_size_a));

        // Another file of the same size is a change; the same file again is none.
        button(w.get(), "按钮_修改人员")->click();
        h.queue_file_names({same_size_b});
        button(w.get(), "按钮_加入照片")->click();
        button(w.get(), "按钮_保存人员")->click();
        QCOMPARE(b.row(number).photo(), file_bytes(same_size_b));
        // The window last stored same_size_b. Choosing that file again is no change, so the bytes
        // put into the row from outside must survive the save.
        QVERIFY(b.db.conn().execute(u("update 党员信息表 set 照片 = ? where 党员编号 = ?"), {QByteArray("elsewhere"), number}));
        button(w.get(), "按钮_修改人员")->click();
        h.queue_file_names({same_size_b});
        button(w.get(), "按钮_加入照片")->click();
        button(w.get(), "按钮_保存人员")->click();
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(b.row(number).photo(), QByteArray("elsewhere"));
        QCOMPARE(b.count(), 1);
    }

    // The editor works on the member its opener hands it, whatever the list makes current later.
    void member_from_the_opener_data() { test::add_backend_rows(); }
    void member_from_the_opener() {
        QFETCH(QString, backend);
        EditDb b(backend);
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        b.add_member(u("2015010001"));
        b.add_member(u("2015010002"));
        app().current_member_number = u("2015010002");
        // The number is passed in directly and differs from the current member. Before the save
        // the current number is even moved to one that has no row, so a save that went by the
        // current member could not reach 2015010001.
        MemberEditWindow w(0, u("2015010001"));
        QCOMPARE(w.member_number(), u("2015010001"));
        QCOMPARE(reg().member_editor_mode, 0);
        app().current_member_number = u("2015010003");
        edit(&w, "技术职称")->setText(u("交接"));
        button(&w, "按钮_保存人员")->click();
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(b.row(u("2015010001")).text(u("技术职称")), u("交接"));
        QCOMPARE(b.row(u("2015010002")).text(u("技术职称")), u("工程师"));
    }

    void missing_member_reported_data() { test::add_backend_rows(); }
    void missing_member_reported() {
        QFETCH(QString, backend);
        EditDb b(backend);
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        const QString number = u("2015010001");
        b.add_member(number);
        app().current_member_number = number;
        auto w = open_window(0);
        // Deleted at another workstation while the window was open: the save says so, keeps
        // what was typed and stays in the editing state.
        QVERIFY(b.db.conn().execute(u("delete from 党员信息表 where 党员编号 = ?"), {number}));
        edit(w.get(), "技术职称")->setText(u("新职称"));
        button(w.get(), "按钮_保存人员")->click();
        // An update that finds no row must not pass for a success. No refresh is sent either,
        // since the register did not change.
        QCOMPARE(h.message_texts(), QStringList{u("当前编辑的人员已不存在（可能已被删除），信息未能保存！")});
        QCOMPARE(b.count(), 0);
        QCOMPARE(b.refreshes, 0);
        QVERIFY(button(w.get(), "按钮_保存人员")->isEnabled());
        QCOMPARE(edit(w.get(), "技术职称")->text(), u("新职称"));
        w.reset();

        // Opening on a member that is gone says so and offers nothing to save.
        h.clear();
        w = open_window(0);
        QCOMPARE(h.message_texts(), QStringList{u("未找到要修改的人员信息，该人员可能已被删除！")});
        QVERIFY(!button(w.get(), "按钮_保存人员")->isEnabled());
    }

    void number_collision_retried_data() { test::add_backend_rows(); }
    void number_collision_retried() {
        QFETCH(QString, backend);
        EditDb b(backend);
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        auto w = open_window(1);
        // The number shown is drawn when the window opens but is not reserved, so another insert
        // can take it before the save.
        const QString drawn = edit(w.get(), "党员编号")->text();
        QCOMPARE(drawn, period() + u("0001"));
        // Another workstation stores the same number first.
        MemberRecord other;
        other.set(u("党员编号"), drawn);
        other.set(u("姓名"), u("别处"));
        // insert_member returns the number the row was stored under, which here is the one asked
        // for because it was still free.
        QCOMPARE(insert_member(b.db.conn(), other), drawn);
        edit(w.get(), "姓名")->setText(u("本处"));
        combo(w.get(), "当前身份")->setEditText(u("入党申请人"));
        button(w.get(), "按钮_保存人员")->click();
        // The collision is resolved without a message. The save draws the next number and the box
        // is updated to it; otherwise the modify step below would change the other workstation's
        // member.
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(edit(w.get(), "党员编号")->text(), period() + u("0002"));
        QCOMPARE(b.row(drawn).text(u("姓名")), u("别处"));
        QCOMPARE(b.row(period() + u("0002")).text(u("姓名")), u("本处"));
        // 修改 then 保存 goes to the row under the number actually stored.
        button(w.get(), "按钮_修改人员")->click();
        edit(w.get(), "姓名")->setText(u("本处改"));
        button(w.get(), "按钮_保存人员")->click();
        QCOMPARE(b.row(period() + u("0002")).text(u("姓名")), u("本处改"));
        QCOMPARE(b.row(drawn).text(u("姓名")), u("别处"));
    }

    void id_number_fills_birth_and_sex_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("sex");
        // One character short of a full number, so nothing is derived and both fields keep their
        // earlier content.
        QTest::newRow("17 characters") << "11010119850704123" << "旧" << "旧";
        // The box cuts the text to 110101198507041234. Its 17th digit is 3, which is odd and gives
        // 男.
        QTest::newRow("19 characters are cut to 18") << "1101011985070412345" << "1985年07月04日" << "男";
        QTest::newRow("digits as typed") << "110101198507041224" << "1985年07月04日" << "女";
        // The parts read 1700, 13 and 99. The result is 1900, month 1 and day 1, so a part out of
        // range is replaced and does not stop the derivation.
        QTest::newRow("out of range") << "110101170013991234" << "1900年01月01日" << "男";
        // A letter in the 17th place is not refused but handled like an even digit, which gives 女.
        QTest::newRow("letter at 17") << "1101011985070412X4" << "1985年07月04日" << "女";
        // Only a real day is derived: the box keeps what it held.
        QTest::newRow("no such day") << "110101198502311234" << "旧" << "男";
        // 1900 is divisible by 100 but not by 400 and so is no leap year. 2000 in the next row is
        // one.
        QTest::newRow("no 29 February") << "110101190002291224" << "旧" << "女";
        QTest::newRow("29 February of a leap year") << "110101200002291224" << "2000年02月29日" << "女";
    }
    void id_number_fills_birth_and_sex() {
        EditDb b(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(b.db);
        auto w = open_window(1);
        // Both fields start with a marker text. It tells a field that was left alone from one that
        // was emptied.
        edit(w.get(), "出生日期")->setText(u("旧"));
        combo(w.get(), "性别")->setEditText(u("旧"));
        QFETCH(QString, id);
        edit(w.get(), "身份证号")->setText(id);
        QCOMPARE(edit(w.get(), "身份证号")->maxLength(), 18);
        // The derived date pads month and day to two digits, as in 07月04日, unlike the date
        // pickers, which write 7月4日.
        QTEST(edit(w.get(), "出生日期")->text(), "birth");
        QTEST(combo(w.get(), "性别")->currentText(), "sex");
    }

    void derived_and_typed_values() {
        EditDb b(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(b.db);
        auto w = open_window(1);
        // Dues are base × rate / 100: 3000 × 0.5 / 100 = 15. With the base emptied the result is
        // shown as 0 and the box is not left blank.
        const struct { const char* base; const char* rate; const char* dues; } dues[] = {
            {"3000", "0.5", "15"}, {"1234.5", "0.5", "6.1725"}, {"", "0.5", "0"}};
        for (const auto& d : dues) {
            edit(w.get(), "党费计算基数")->setText(u(d.base));
            edit(w.get(), "党费缴纳比例")->setText(u(d.rate));
            QCOMPARE(edit(w.get(), "每月应缴党费")->text(), u(d.dues));
        }
        // Every date box fills its edit box with the day as the register writes it.
        QDate day(2016, 1, 5);
        for (const char* c : kDateColumns) {
            auto* box = child<QDateEdit>(w.get(), (std::string("日期框_") + c).c_str());
            QVERIFY2(box, c);
            // Moves on a day before each use, from 6 January 2016 onwards. Every column gets a
            // different date, so a picker wired to the wrong edit box would be noticed.
            day = day.addDays(1);
            box->setDate(day);
            QCOMPARE(edit(w.get(), c)->text(), day.toString(u("yyyy年M月d日")));
        }
        // The number boxes take numbers only.
        QLineEdit* base = edit(w.get(), "党费计算基数");
        base->clear();
        // Typed as key presses because setText bypasses a validator. The letters are dropped and
        // the point is accepted.
        QTest::keyClicks(base, u("12a.5x"));
        QCOMPARE(base->text(), u("12.5"));
        QLineEdit* sort = edit(w.get(), "自定义排序号");
        sort->clear();
        // The sort number is a whole number, so the point is dropped and the digits run together
        // to 35.
        QTest::keyClicks(sort, u("3.5"));
        QCOMPARE(sort->text(), u("35"));
        // A text box takes no more than its column holds.
        QCOMPARE(edit(w.get(), "姓名")->maxLength(), 50);
    }

    void organisation_chooser_data() { test::add_backend_rows(); }
    void organisation_chooser() {
        QFETCH(QString, backend);
        EditDb b(backend);
        MD_REQUIRE_DB(b.db);
        auto w = open_window(1);
        w->resize(1100, 800);
        // The window has to be shown: isVisible() is false for children of a hidden window, and
        // the positions compared below exist only after the layout has run.
        w->show();
        QPushButton* choose = button(w.get(), "按钮_选择组织");
        auto* tree = child<QTreeWidget>(w.get(), "树型框1");
        QLineEdit* org = edit(w.get(), "所属党组织");
        QVERIFY(org->isReadOnly());
        QVERIFY(tree->isHidden());

        // The path joins the names from the root down to the picked item without a separator. 无 is
        // an entry of the tree itself and does not come from the organisation table.
        const struct { const char* item; const char* path; } picks[] = {
            {"第一支部", "市委机关党委第一支部"}, {"市委", "市委"}, {"区委", "区委"}, {"无", "无"}};
        for (const auto& p : picks) {
            choose->click();
            QCOMPARE(choose->text(), u("关闭"));
            QVERIFY(tree->isVisible());
            QCOMPARE(tree->topLevelItemCount(), 3);   // 无, 市委, 区委: rebuilt, not added to
            QCOMPARE(tree->topLevelItem(0)->text(0), u("无"));
            QCOMPARE(tree->width(), org->width());
            QCOMPARE(tree->height(), 80);
            // Both corners are mapped to window coordinates, so the comparison holds whatever the
            // parent widgets are. The tree opens two pixels below the edit box.
            QCOMPARE(tree->mapTo(w.get(), QPoint(0, 0)), org->mapTo(w.get(), QPoint(0, org->height() + 2)));
            QTreeWidgetItem* item = find_item(tree, u(p.item));
            QVERIFY2(item, p.item);
            // The signal is emitted directly in place of a mouse click, so the test does not
            // depend on the item being expanded or scrolled into view.
            emit tree->itemClicked(item, 0);
            QCOMPARE(org->text(), u(p.path));
            QVERIFY(tree->isHidden());
            QCOMPARE(choose->text(), u("选择"));
        }
        // The second click only closes the tree.
        choose->click();
        choose->click();
        QVERIFY(tree->isHidden());
        QCOMPARE(choose->text(), u("选择"));
        QCOMPARE(org->text(), u("无"));
    }

    void category_panel() {
        EditDb b(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(b.db);
        auto w = open_window(1);
        w->resize(1100, 800);
        w->show();
        QPushButton* choose = button(w.get(), "按钮_选择党员类别");
        auto* panel = child<QFrame>(w.get(), "外形框_党员类别");
        auto* list = child<QListWidget>(w.get(), "选择列表框_党员类别");
        QLineEdit* categories = edit(w.get(), "党员类别");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), u("退休党员"));   // by code
        QVERIFY(panel->isHidden());

        choose->click();
        QCOMPARE(choose->text(), u("关闭"));
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->width(), categories->width());
        // The panel touches the lower edge of the box, without the gap the organisation tree
        // leaves.
        QCOMPARE(panel->mapTo(w.get(), QPoint(0, 0)), categories->mapTo(w.get(), QPoint(0, categories->height())));
        list->item(0)->setCheckState(Qt::Checked);
        list->item(2)->setCheckState(Qt::Checked);
        button(w.get(), "按钮_确定选择党员类别")->click();
        // The ticked names are joined by a backslash in list order, S01 before S03. The unticked
        // S02 between them leaves no empty part.
        QCOMPARE(categories->text(), u("退休党员\\困难党员"));
        QVERIFY(panel->isHidden());
        QCOMPARE(choose->text(), u("选择"));

        // The ticks stay from the last use; none ticked empties the box.
        choose->click();
        QCOMPARE(list->item(2)->checkState(), Qt::Checked);
        list->item(0)->setCheckState(Qt::Unchecked);
        button(w.get(), "按钮_确定选择党员类别")->click();
        QCOMPARE(categories->text(), u("困难党员"));
        choose->click();
        list->item(2)->setCheckState(Qt::Unchecked);
        button(w.get(), "按钮_确定选择党员类别")->click();
        QCOMPARE(categories->text(), QString());
        // Opening and closing with the same button leaves the panel hidden; the choice is taken
        // over by the confirm button.
        choose->click();
        choose->click();
        QVERIFY(panel->isHidden());
    }

    void option_lists_data() { test::add_backend_rows(); }
    void option_lists() {
        QFETCH(QString, backend);
        EditDb b(backend);
        MD_REQUIRE_DB(b.db);
        auto w = open_window(1);
        // 档案所在: the list comes from its table at every drop-down; picking fills the edit box.
        QComboBox* dossier = combo(w.get(), "档案所在");
        // Opening the drop-down is what triggers the query, so the test opens and closes it to get
        // the list filled.
        dossier->showPopup();
        dossier->hidePopup();
        QCOMPARE(dossier->count(), 3);
        QCOMPARE(dossier->currentText(), u("社区"));
        QVERIFY(b.db.conn().execute(u("insert into 档案所在选项表 (档案所在) values (?)"), {u("人才中心")}));
        dossier->showPopup();
        dossier->hidePopup();
        QCOMPARE(dossier->itemText(3), u("人才中心"));
        dossier->setCurrentIndex(1);
        // setCurrentIndex does not emit textActivated, which Qt reserves for a choice made by the
        // user. The test emits it to stand for that choice.
        emit dossier->textActivated(dossier->currentText());
        QCOMPARE(edit(w.get(), "档案所在")->text(), u("街道"));
        // 民族: the national list in its order; the text shown stays.
        QComboBox* ethnic = combo(w.get(), "民族");
        // The text is set before the drop-down fills the list, to prove that filling does not
        // replace it with the first entry.
        ethnic->setEditText(u("汉族"));
        ethnic->showPopup();
        ethnic->hidePopup();
        QCOMPARE(ethnic->count(), 56);
        QCOMPARE(ethnic->itemText(1), u("蒙古族"));
        QCOMPARE(ethnic->currentText(), u("汉族"));
    }

    void option_windows_open() {
        EditDb b(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(b.db);
        auto w = open_window(1);
        const int before = combo(w.get(), "当前身份")->count();
        bool shown = false;
        // The handler has to be in place before the click, because the option window runs modally
        // and the click does not return until reject() closes it.
        test::when_shown<MemberCategoryOptionsWindow>([&](MemberCategoryOptionsWindow* d) { shown = true; d->reject(); });
        button(w.get(), "按钮_党员类别设置")->click();
        QVERIFY(shown);
        shown = false;
        test::when_shown<DossierLocationOptionsWindow>([&](DossierLocationOptionsWindow* d) { shown = true; d->reject(); });
        button(w.get(), "按钮_档案所在选项管理")->click();
        QVERIFY(shown);
        shown = false;
        test::when_shown<MemberIdentityOptionsWindow>([&](MemberIdentityOptionsWindow* d) {
            shown = true;
            // Adds a fourth identity while the option window is open. Without this change in the
            // table, the unchanged count at the end would prove nothing.
            test::must(app().shared_connection->execute(u("insert into 党员身份选项表 (身份编号, 身份名称) values ('S04', '积极分子')")), *app().shared_connection);
            d->reject();
        });
        button(w.get(), "按钮_当前身份选项管理")->click();
        QVERIFY(shown);
        // Nothing is refilled afterwards.
        QCOMPARE(combo(w.get(), "当前身份")->count(), before);
    }

    void photo_choice() {
        EditDb b(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        QTemporaryDir dir;
        auto w = open_window(1);
        // The content is BMP under a .png name and is still accepted, so the choice does not
        // depend on the extension matching the format.
        const QString good = picture_file(dir, "good.png", Qt::red);
        h.queue_file_names({good});
        button(w.get(), "按钮_加入照片")->click();
        QCOMPARE(w->photo_bytes(), file_bytes(good));
        // Cancelled dialog: nothing happens.
        h.queue_file_names({QString()});
        button(w.get(), "按钮_加入照片")->click();
        QCOMPARE(w->photo_bytes(), file_bytes(good));
        QVERIFY(h.messages.isEmpty());
        // A file that is no picture is refused and the photo stays.
        QFile junk(dir.filePath(u("junk.jpg")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();
        h.queue_file_names({junk.fileName()});
        button(w.get(), "按钮_加入照片")->click();
        QCOMPARE(h.message_texts(), QStringList{u("所选文件不是可用的图片，请选择JPG、BMP或PNG格式的照片！")});
        QCOMPARE(w->photo_bytes(), file_bytes(good));
        // A photo above the limit of every stored picture is refused as well.
        QFile large(dir.filePath(u("large.png")));
        QVERIFY(large.open(QIODevice::WriteOnly));
        // A real picture comes first and the padding brings the file above the limit by the length
        // of that picture. The refusal is therefore due to the size, as the message confirms, and
        // not to unreadable content.
        large.write(file_bytes(good) + QByteArray(int(ui::kMaxPictureBytes), '\0'));
        large.close();
        h.clear();
        h.queue_file_names({large.fileName()});
        button(w.get(), "按钮_加入照片")->click();
        QCOMPARE(h.message_texts(), QStringList{u("图片文件不能超过20MB！")});
        QCOMPARE(w->photo_bytes(), file_bytes(good));
    }

    void openers_test_rights() {
        EditDb b(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        b.add_member(u("2015010001"));
        // The fixture logs in as admin. Under this name both openers refuse, and the rights are
        // then granted one at a time.
        app().user.current_user_name = QStringLiteral("clerk");
        bool opened = false;
        // Closes the window again should one appear, so a wrongly opened editor fails the test at
        // the check below and does not block it in a modal loop.
        auto never = [&](MemberEditWindow* d) { opened = true; d->reject(); };

        test::when_shown<MemberEditWindow>(never, 300);
        QVERIFY(!open_new_member_editor());
        QCOMPARE(h.message_texts(), QStringList{u("你不具备添加党员的权限，请联系管理员授权！")});
        h.clear();
        app().current_member_number = u("2015010001");
        QVERIFY(!open_current_member_editor());
        QCOMPARE(h.message_texts(), QStringList{u("你不具备修改党员的权限，请联系管理员授权！")});
        // Waits longer than the 300 given to when_shown, so a window that appears late is still
        // noticed and the handler is no longer waiting when the next one is set.
        QTest::qWait(400);
        QVERIFY(!opened);

        // The global administrator right opens both; modifying needs a current member.
        h.clear();
        app().user.rights[right_global_admin] = true;
        app().current_member_number.clear();
        // With the right granted, the refusal now comes from the missing selection and carries a
        // different message.
        QVERIFY(!open_current_member_editor());
        QCOMPARE(h.message_texts(), QStringList{u("当前没有数据被选择，不能操作此项！")});
        app().current_member_number = u("2015010001");
        QString shown_name;
        bool new_hidden = false;
        // The controls are read inside the handler because the editor exists only while the opener
        // is running.
        test::when_shown<MemberEditWindow>([&](MemberEditWindow* d) {
            shown_name = edit(d, "姓名")->text();
            new_hidden = button(d, "按钮_新增人员")->isHidden();
            d->reject();
        });
        // True although the window was closed with reject(): the result says that the editor was
        // opened, not that anything was saved.
        QVERIFY(open_current_member_editor());
        QCOMPARE(shown_name, u("张三"));
        QVERIFY(new_hidden);
        QCOMPARE(reg().member_editor_mode, 0);

        app().user.rights[right_global_admin] = false;
        // With the global right taken away again, the right to add members is enough on its own to
        // open the editor for a new one.
        app().user.rights[right_member_add] = true;
        QString drawn;
        test::when_shown<MemberEditWindow>([&](MemberEditWindow* d) {
            drawn = edit(d, "党员编号")->text();
            d->reject();
        });
        QVERIFY(open_new_member_editor());
        // The stored 2015010001 belongs to another month, so the numbering for the current month
        // starts at 0001.
        QCOMPARE(drawn, period() + u("0001"));
        // The editor was closed while still in mode 1, without a save, so it is the closing that
        // puts the shared mode back to 0.
        QCOMPARE(reg().member_editor_mode, 0);
        QCOMPARE(b.count(), 1);   // closing saves nothing
    }
};

// Supplies main() with an application object. The test class is declared in a .cpp file, so its
// moc output has to be included after it for the slots to be found.
QTEST_MAIN(MemberEditTest)
#include "test_member_edit.moc"
