// The mobility and stays-abroad windows on both backends (one statement a write, the row by its
// shown number), the outing type editor, the combos refilled after their editors, launchers and
// rights, and the rows kept when their member goes.
#include "app/Registration.h"
#include "books2/AbroadRecordWindow.h"
#include "books2/MobilityRecordWindow.h"
#include "books2/OutingTypeOptionsWindow.h"
#include "core/AppState.h"
#include "core/MembershipHandlingOptionsWindow.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberListWindow.h"
#include "register/MemberStatusActions.h"
#include "tests/support/Modal.h"
#include "tests/support/SampleRows.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

using namespace md;
using md::test::child;

namespace {

// Record numbers contain the current year, so the expected ones are built from the clock. In 2026
// the first mobility record would be LD20260001.
const QString kYear = QString::number(QDate::currentDate().year());

// The seeded database for these tests. W02 is inserted before W01 on purpose of the order check:
// the mobility combo must list 务工 before 经商, which proves that it sorts by code and not by the
// order of storage.
struct Db : test::SharedDatabase {
    explicit Db(const QString& backend) : SharedDatabase(backend) {
        for (const char* m : {"M1", "M2"})
            ok = ok && db.conn().execute(QStringLiteral("insert into 党员信息表 (党员编号, 姓名, 当前身份, 在册状态) values (?, ?, '正式党员', '在册')"),
                                         {QString::fromUtf8(m), QStringLiteral("姓名") + QString::fromUtf8(m)});
        ok = ok && db.conn().execute(QStringLiteral("insert into 党员外出类型选项表 (类型号, 类型名) values ('W02', '经商'), ('W01', '务工')")) &&
             db.conn().execute(QStringLiteral("insert into 党籍处理方式选项表 (选项号, 选项名) values ('DJ01', '保留党籍')"));
    }
    // Reads the first column of each row and writes NULL for a null value. The optional date tests
    // depend on this, because an empty text and a null would otherwise look the same. A query that
    // fails gives its own marker.
    QStringList column(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        Recordset rs(&db.conn());
        if (!rs.open(sql, params)) return {QStringLiteral("<query failed>")};
        for (; !rs.eof(); rs.move_next()) out << (rs.is_null(0) ? QStringLiteral("NULL") : rs.text(0));
        return out;
    }
    bool ok = true;
};

void click(QWidget* w, const char* name) {
    auto* b = child<QPushButton>(w, name);
    QVERIFY2(b, name);
    b->click();
}

// Takes the name as a QString because some names are put together at run time, such as the box
// prefix followed by the optional date's name.
QString box(QWidget* w, const QString& name) {
    auto* e = w->findChild<QLineEdit*>(name);
    return e ? e->text() : QStringLiteral("<no box %1>").arg(name);
}

// Chooses the way of entry by the prefix of the widget's name, so one list of names and values can
// fill a whole form. Dates go through the picker, choices through the combo, and everything else
// is set as text. A date's own text box therefore takes the last branch, which is how a test can
// empty a date.
void fill(QWidget* w, const QString& name, const QString& value) {
    if (name.startsWith(QStringLiteral("日期框_"))) {
        auto* d = w->findChild<QDateEdit*>(name);
        QVERIFY2(d, qPrintable(name));
        // Sends the signal a user's click on a day would send, so the handler tied to the calendar
        // runs. The value must be an ISO date such as 2016-01-05, and the date edit must have its
        // calendar popup turned on, since Qt otherwise gives no calendar widget.
        emit d->calendarWidget()->clicked(QDate::fromString(value, Qt::ISODate));
    } else if (name.startsWith(QStringLiteral("组合框_"))) {
        auto* c = w->findChild<QComboBox*>(name);
        QVERIFY2(c, qPrintable(name));
        const int i = c->findText(value);
        QVERIFY2(i >= 0, qPrintable(name + QLatin1Char('=') + value));
        c->setCurrentIndex(i);
        // setCurrentIndex() alone does not count as a user's choice in Qt, so the two signals that
        // report one are sent here.
        emit c->activated(i);
        emit c->textActivated(c->itemText(i));
    } else {
        auto* e = w->findChild<QLineEdit*>(name);
        QVERIFY2(e, qPrintable(name));
        e->setText(value);
    }
}

// Reads the list as it stands, without dropping it down. The combos must therefore have been
// refilled by the time their editor closes, and a stale list fails the check. A missing combo
// gives an empty list.
QStringList items(QWidget* w, const char* combo) {
    auto* c = child<QComboBox>(w, combo);
    QStringList out;
    for (int i = 0; c && i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// Holds what differs between the two books, so that one test body can run for both. The window
// that make returns belongs to the caller, which puts it in a unique_ptr.
struct Book {
    std::function<BookRecordWindow*(const QString&)> make;
    QString table, key, member, prefix;
    // Widget names with the values to enter, together enough for a save to succeed. The combo
    // values must be among the options that Db inserts.
    QList<QPair<QString, QString>> required;
    QString optional;     // the optional date's name (box, picker and column)
    QString text_box, text_column;
    QString modify_refusal;
};

// Describes the two books under the keys used in the data rows. Table, key column, member column
// and number prefix have to match what the window writes, because the test reads the stored rows
// back through them.
QHash<QString, Book> books() {
    return {{QStringLiteral("mobility"),
             {[](const QString& m) { return new MobilityRecordWindow(m); }, QStringLiteral("党员流动信息表"), QStringLiteral("流动记录号"),
              QStringLiteral("流动党员号"), QStringLiteral("LD"),
              {{QStringLiteral("日期框_流出日期"), QStringLiteral("2016-01-05")}, {QStringLiteral("编辑框_外出流向"), QStringLiteral("广东")},
               {QStringLiteral("组合框_外出类型"), QStringLiteral("务工")}, {QStringLiteral("编辑框_外出原因"), QStringLiteral("打工")}},
              QStringLiteral("失联日期"), QStringLiteral("编辑框_活动证号"), QStringLiteral("活动证号码"),
              QStringLiteral("当前没有数据可修改，请点【新增】按钮添加新数据！")}},
            {QStringLiteral("abroad"),
             {[](const QString& m) { return new AbroadRecordWindow(m); }, QStringLiteral("党员出境信息表"), QStringLiteral("记录号"),
              QStringLiteral("出境党员"), QStringLiteral("CJ"),
              {{QStringLiteral("日期框_出境日期"), QStringLiteral("2016-01-05")}, {QStringLiteral("编辑框_出境原因"), QStringLiteral("留学")},
               {QStringLiteral("编辑框_与组织联系情况"), QStringLiteral("邮件")}, {QStringLiteral("组合框_党籍处理方式"), QStringLiteral("保留党籍")}},
              QStringLiteral("回归日期"), QStringLiteral("编辑框_备注"), QStringLiteral("备注"), QStringLiteral("当前没有数据可修改！")}}};
}

}  // namespace

class Books2MobilityTest : public QObject {
    Q_OBJECT
private slots:
    void init() { app().current_member_number.clear(); }

    void statement_window_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("book");
        for (const QString& b : test::backends())
            for (const char* book : {"mobility", "abroad"})
                QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(book))) << b << QString::fromUtf8(book);
    }
    // No optional date: NULL, a blank cell, an empty box; a picked one stored, a cleared one NULL
    // again; an apostrophe as typed; the grid off while editing; refusals with the book's texts.
    void statement_window() {
        QFETCH(QString, backend);
        QFETCH(QString, book);
        Db d(backend);
        MD_REQUIRE_DB(d.db);
        QVERIFY(d.ok);
        const Book b = books().value(book);
        ui::TestHarness h;
        std::unique_ptr<BookRecordWindow> w(b.make(QStringLiteral("M1")));
        // With an empty book there is nothing to modify, and each book refuses in its own words.
        // The refusal of 删除 that follows has the same text for both.
        click(w.get(), "按钮_修改");
        QCOMPARE(h.message_texts(), QStringList{b.modify_refusal});
        h.clear();
        click(w.get(), "按钮_删除");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("没有选择要删除的数据，请选择后再执行此操作！")});
        h.clear();
        click(w.get(), "按钮_新增");
        const QString no = b.prefix + kYear + QStringLiteral("0001");
        QCOMPARE(box(w.get(), QStringLiteral("编辑框_记录编号")), no);
        // The grid is off during editing, so the cursor cannot move to another record while the
        // form holds unsaved values. 删除 stays enabled all the same, and two later steps depend on
        // that.
        QVERIFY(!w->grid().isEnabled());
        QVERIFY(child<QPushButton>(w.get(), "按钮_删除")->isEnabled());
        // A save with empty required boxes is refused but does not end the edit state. The next
        // steps fill the same form and save it without pressing 新增 again.
        click(w.get(), "按钮_保存");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("标红的信息必须录入，请录入后再保存！")});
        h.clear();
        for (const auto& [name, value] : b.required) fill(w.get(), name, value);
        fill(w.get(), b.text_box, QStringLiteral("O'Brien 50%"));
        click(w.get(), "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QVERIFY(w->grid().isEnabled());
        // Only the table and column names are put into the text; the record number stays a bound
        // parameter. Each check below places its own select list in front of this tail.
        const QString by_no = QStringLiteral(" from %1 where %2 = ?").arg(b.table, b.key);
        QCOMPARE(d.column(QStringLiteral("select %1").arg(b.member) + by_no, {no}), QStringList{"M1"});
        // An optional date that was never entered must be stored as NULL, not as an empty text or
        // a default date.
        QCOMPARE(d.column(QStringLiteral("select %1").arg(b.optional) + by_no, {no}), QStringList{"NULL"});
        QCOMPARE(d.column(QStringLiteral("select %1").arg(b.text_column) + by_no, {no}), QStringList{"O'Brien 50%"});
        // The column is counted from the right: the last one for mobility, the third from last for
        // abroad. The header check on the next line confirms the position before any cell is read,
        // so a column added to the grid fails there first.
        const int optional_column = w->grid().columns() - (book == "mobility" ? 1 : 3);
        QCOMPARE(w->grid().header_text(optional_column), b.optional);
        QCOMPARE(w->grid().cell_text(1, optional_column), QString());
        // Moving the cursor loads the stored row back into the form, so the empty box checked next
        // comes from the database.
        w->grid().set_cursor(1, 2);
        QCOMPARE(box(w.get(), QStringLiteral("编辑框_") + b.optional), QString());

        // A date, then the box emptied: the row holds no date again.
        click(w.get(), "按钮_修改");
        fill(w.get(), QStringLiteral("日期框_") + b.optional, QStringLiteral("2017-03-04"));
        click(w.get(), "按钮_保存");
        // The date is compared inside the database with a bound value at midnight. The result is a
        // plain count, so it does not depend on how each backend writes a date as text.
        QCOMPARE(d.column(QStringLiteral("select count(*)") + by_no + QStringLiteral(" and %1 = ?").arg(b.optional),
                          {no, QDateTime(QDate(2017, 3, 4), QTime(0, 0))}),
                 QStringList{"1"});
        // The grid shows the date without leading zeros, so 2017-03-04 reads 2017年3月4日.
        QCOMPARE(w->grid().cell_text(1, optional_column), QStringLiteral("2017年3月4日"));
        click(w.get(), "按钮_修改");
        // The name now has the prefix of a text box, so fill() clears the text instead of going
        // through the calendar.
        fill(w.get(), QStringLiteral("编辑框_") + b.optional, QString());
        click(w.get(), "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(d.column(QStringLiteral("select %1").arg(b.optional) + by_no, {no}), QStringList{"NULL"});

        // 删除 during 新增 addresses a number not stored: nothing goes, nothing is said.
        click(w.get(), "按钮_新增");
        const QString proposed = box(w.get(), QStringLiteral("编辑框_记录编号"));
        // One record is stored, so the proposal is 0002. It exists only in the form until it is
        // saved.
        QCOMPARE(proposed, b.prefix + kYear + QStringLiteral("0002"));
        click(w.get(), "按钮_删除");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("确定要删除当前选中的数据么？")});
        QCOMPARE(test::row_count(d.db.conn(), b.table), 1);
        h.clear();

        // The row deleted by 删除 while it was edited: nothing is left to save, so the window
        // goes back to view and 新增 starts afresh.
        for (const auto& [name, value] : b.required) fill(w.get(), name, value);
        click(w.get(), "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        click(w.get(), "按钮_修改");
        click(w.get(), "按钮_删除");
        QCOMPARE(test::row_count(d.db.conn(), b.table), 1);
        QVERIFY(!w->in_edit_state());
        QVERIFY(!child<QPushButton>(w.get(), "按钮_保存")->isEnabled());
        QVERIFY(child<QPushButton>(w.get(), "按钮_新增")->isEnabled());
        QVERIFY(w->grid().isEnabled());
    }

    void outing_types_data() { test::add_backend_rows(); }
    // Codes continue from the greatest by value and never reuse a deleted lower one; the
    // mobility combo shows a new type as soon as the editor closed, in code order.
    void outing_types() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        MobilityRecordWindow w(QStringLiteral("M1"));
        QCOMPARE(items(&w, "组合框_外出类型"), QStringList({"务工", "经商"}));
        // Inserted behind the window's back, leaving W03 and W04 free. The combo does not know 探亲
        // yet; it must appear together with the new type once the editor has closed.
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员外出类型选项表 (类型号, 类型名) values ('W05', '探亲')")));
        // The number is collected in a list that starts empty, so the comparison also fails if the
        // editor never opened and the callback never ran.
        QStringList proposed;
        test::when_shown<OutingTypeOptionsWindow>([&](OutingTypeOptionsWindow* e) {
            click(e, "按钮_新增");
            proposed << box(e, QStringLiteral("编辑框_类型号"));
            fill(e, QStringLiteral("编辑框_类型名"), QStringLiteral("上学"));
            click(e, "按钮_保存");
            e->reject();
        });
        click(&w, "按钮_外出类型选项设置");
        // The greatest code is W05, so W06 is proposed and the gap at W03 and W04 stays open.
        QCOMPARE(proposed, QStringList{"W06"});
        QCOMPARE(items(&w, "组合框_外出类型"), QStringList({"务工", "经商", "探亲", "上学"}));
        QVERIFY(d.db.conn().execute(QStringLiteral("delete from 党员外出类型选项表 where 类型号 = 'W02'")));
        OutingTypeOptionsWindow e;
        click(&e, "按钮_新增");
        // Removing W02 does not make its code available again: W06 is still the greatest, so W07
        // follows.
        QCOMPARE(box(&e, QStringLiteral("编辑框_类型号")), QStringLiteral("W07"));
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));

        // The first type, and the sequence past two digits.
        QVERIFY(d.db.conn().execute(QStringLiteral("delete from 党员外出类型选项表")));
        // An empty table starts the sequence at W01. Nothing is saved in this window, so the W99
        // inserted next is the only stored type when the following window asks for a code.
        OutingTypeOptionsWindow first;
        click(&first, "按钮_新增");
        QCOMPARE(box(&first, QStringLiteral("编辑框_类型号")), QStringLiteral("W01"));
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员外出类型选项表 (类型号, 类型名) values ('W99', '其他')")));
        OutingTypeOptionsWindow many;
        click(&many, "按钮_新增");
        // After W99 the code grows to three digits. The two digits are a minimum width, not a
        // limit.
        QCOMPARE(box(&many, QStringLiteral("编辑框_类型号")), QStringLiteral("W100"));

        AbroadRecordWindow a(QStringLiteral("M1"));
        QCOMPARE(items(&a, "组合框_党籍处理方式"), QStringList{"保留党籍"});
        // The callback is registered before the click for the same reason as above: the editor is
        // modal, and reject() is what lets the click return. The new option must then be in the
        // combo without a drop-down.
        test::when_shown<MembershipHandlingOptionsWindow>([&](MembershipHandlingOptionsWindow* m) {
            click(m, "按钮_新增");
            fill(m, QStringLiteral("编辑框_类型名"), QStringLiteral("停止党籍"));
            click(m, "按钮_保存");
            m->reject();
        });
        click(&a, "按钮_党籍处理方式选项设置");
        QCOMPARE(items(&a, "组合框_党籍处理方式"), QStringList({"保留党籍", "停止党籍"}));
    }

    void launchers_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("admin") << "admin" << QList<int>{} << true;
        QTest::newRow("global") << "张三" << QList<int>{right_global_admin} << true;
        // One right opens both windows, unlike the family windows, which each ask for their own.
        QTest::newRow("培训管理") << "张三" << QList<int>{right_training} << true;
        QTest::newRow("none") << "张三" << QList<int>{right_social_relations} << false;
    }
    void launchers() {
        QFETCH(QString, user);
        QFETCH(QList<int>, rights);
        QFETCH(bool, opens);
        Db d(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(d.db);
        register_all_windows();
        ui::TestHarness h;
        test::log_in_as(user, rights);
        test::CloseModalDialogs closer;
        MemberListWindow list;
        // The member is set before the first click, so the outcome depends on the rights alone and
        // not on a missing selection.
        app().current_member_number = QStringLiteral("M1");
        click(&list, "超级按钮_流动管理");
        click(&list, "超级按钮_出境管理");
        if (opens) {
            QCOMPARE(closer.closed(), QStringList({"md::MobilityRecordWindow", "md::AbroadRecordWindow"}));
            QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        } else {
            QCOMPARE(closer.closed(), QStringList{});
            // Both launchers refuse with the same general text, so the expected list is that one
            // text twice.
            QCOMPARE(h.message_texts(), QStringList(2, QStringLiteral("你不具备此操作权限，请联系管理员授权！")));
        }
        app().user = LoggedInUser{};
    }

    void rows_outlive_member_data() { test::add_backend_rows(); }
    // Deleting a member must leave these two books alone, in contrast to the social relations,
    // which are deleted with the member. The rows keep the number of the member who is gone, and
    // the check on the member table makes sure that the deletion really took place.
    void rows_outlive_member() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        app().member_record_tables = member_record_tables_list();
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员流动信息表 (流动记录号, 流动党员号) values ('LD1', 'M1')")));
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员出境信息表 (记录号, 出境党员) values ('CJ1', 'M1')")));
        QVERIFY(write_member_deletion(d.db.conn(), {QStringLiteral("M1")}));
        QCOMPARE(d.column(QStringLiteral("select count(*) from 党员信息表 where 党员编号 = 'M1'")), QStringList{"0"});
        QCOMPARE(d.column(QStringLiteral("select 流动党员号 from 党员流动信息表")), QStringList{"M1"});
        QCOMPARE(d.column(QStringLiteral("select 出境党员 from 党员出境信息表")), QStringList{"M1"});
    }
};

QTEST_MAIN(Books2MobilityTest)
#include "test_books2_mobility.moc"
