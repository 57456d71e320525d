// The second record books through their real windows on both backends: batches, the books' own
// input rules, pick lists, the interview export, the launchers and what the register does with
// the books' tables.
#include "app/Registration.h"
#include "books2/AidBatchWindow.h"
#include "books2/AidRecordWindow.h"
#include "books2/AttendanceBatchWindow.h"
#include "books2/AttendanceRecordWindow.h"
#include "books2/CondolenceVisitBatchWindow.h"
#include "books2/CondolenceVisitRecordWindow.h"
#include "books2/DisciplineBatchWindow.h"
#include "books2/DisciplineRecordWindow.h"
#include "books2/InterviewBatchWindow.h"
#include "books2/InterviewRecordWindow.h"
#include "books2/TrainingBatchWindow.h"
#include "books2/TrainingRecordWindow.h"
#include "core/ActionRegistry.h"
#include "core/AppState.h"
#include "platform/excel/Workbook.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "recordbook/BookForm.h"
#include "register/MemberListWindow.h"
#include "register/MemberStatusActions.h"
#include "register/RegisterState.h"
#include "tests/support/Modal.h"
#include "tests/support/SampleRows.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using namespace md;
using md::test::child;

namespace {

// Read once when the program starts. The batch test builds both its seeded number and the expected
// ones from it, so the windows have to number their rows with this same calendar year.
const QString kYear = QString::number(QDate::currentDate().year());

// Adds three register members, M1 to M3, named 姓名M1 and so on, to the shared database. The ok flag
// has its initializer applied before the constructor body runs, although it is declared last.
struct Db : test::SharedDatabase {
    explicit Db(const QString& backend) : SharedDatabase(backend) {
        // The inserts run before the caller's MD_REQUIRE_DB check, so a failure is only collected
        // in ok. The && stops further inserts after the first failure.
        for (const char* m : {"M1", "M2", "M3"})
            ok = ok && db.conn().execute(QStringLiteral("insert into 党员信息表 (党员编号, 姓名, 当前身份, 在册状态) values (?, ?, '正式党员', '在册')"),
                                         {QString::fromUtf8(m), QStringLiteral("姓名") + QString::fromUtf8(m)});
    }
    // Returns the first column of each row as text. A query that cannot be opened yields one
    // marker string instead of an empty list, so a comparison with an expected empty result still
    // fails.
    QStringList column(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        Recordset rs(&db.conn());
        if (!rs.open(sql, params)) return {QStringLiteral("<query failed>")};
        for (; !rs.eof(); rs.move_next()) out << rs.text(0);
        return out;
    }
    // A BEFORE INSERT trigger that refuses the rows of `member`.
    bool refuse_member(const QString& table, const QString& member) {
        // PostgreSQL needs a function for the trigger to call. RETURN NEW lets the rows of other
        // members through. The function may be replaced, but the trigger name is fixed, so call
        // this once per table at most.
        if (db.kind() == DbKind::Postgres)
            return db.conn().execute(QStringLiteral("CREATE OR REPLACE FUNCTION md_refuse() RETURNS trigger LANGUAGE plpgsql AS "
                                                    "$$ BEGIN IF NEW.党员编号 = '%1' THEN RAISE EXCEPTION 'injected'; END IF; RETURN NEW; END $$")
                                         .arg(member)) &&
                   db.conn().execute(QStringLiteral("CREATE TRIGGER md_refuse BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION md_refuse()").arg(table));
        // SQLite carries the condition in the trigger itself. RAISE(ABORT) fails only the
        // offending statement and leaves the transaction open, so undoing the earlier rows of a
        // batch remains the window's job.
        return db.conn().execute(QStringLiteral("CREATE TRIGGER md_refuse BEFORE INSERT ON %1 WHEN NEW.党员编号 = '%2' "
                                                "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                                     .arg(table, member));
    }
    bool ok = true;
};

// QVERIFY2 in a helper returns from the helper only: the failure is recorded, but the calling test
// runs on. QPushButton::click() does nothing on a disabled button, so the window must already be
// in a state that allows the press.
void click(QWidget* w, const char* name) {
    auto* b = child<QPushButton>(w, name);
    QVERIFY2(b, name);
    b->click();
}

// Never asserts. A missing box comes back as a marker text, which then shows up as the actual
// value in the caller's QCOMPARE.
QString box(QWidget* w, const QString& name) {
    auto* e = w->findChild<QLineEdit*>(name);
    return e ? e->text() : QStringLiteral("<no box %1>").arg(name);
}

// A missing control counts as disabled. A negated check therefore proves something only together
// with a positive check of the same name, as the attendance test does before and after 按钮_新增.
bool enabled(QWidget* w, const QString& name) {
    auto* c = w->findChild<QWidget*>(name);
    return c && c->isEnabled();
}

// As a user fills a control: a box typed into, a day picked, a combo item chosen.
void fill(QWidget* w, const QString& name, const QString& value) {
    // The name's prefix selects the kind of control. Date values must be ISO text such as
    // 2026-01-05; everything that is neither a date nor a combo is looked up as a line edit.
    if (name.startsWith(QStringLiteral("日期框_"))) {
        auto* d = w->findChild<QDateEdit*>(name);
        QVERIFY2(d, qPrintable(name));
        // The day arrives through the popup calendar's clicked signal rather than setDate, so code
        // that listens for a user's pick runs as well.
        emit d->calendarWidget()->clicked(QDate::fromString(value, Qt::ISODate));
    } else if (name.startsWith(QStringLiteral("组合框_"))) {
        auto* c = w->findChild<QComboBox*>(name);
        QVERIFY2(c, qPrintable(name));
        // Opening and closing the drop-down gives a combo that refills on opening the chance to do
        // so. The index must be looked up afterwards, because a refill can move or add items.
        c->showPopup();
        c->hidePopup();
        const int i = c->findText(value);
        QVERIFY2(i >= 0, qPrintable(name + QLatin1Char('=') + value));
        // setCurrentIndex alone emits neither activated nor textActivated, and no change signal if
        // the item is already current. Emitting both by hand lets a pick of the item already on
        // show count as a pick, which the attendance test relies on for 迟到.
        c->setCurrentIndex(i);
        emit c->activated(i);
        emit c->textActivated(c->itemText(i));
    } else {
        auto* e = w->findChild<QLineEdit*>(name);
        QVERIFY2(e, qPrintable(name));
        e->setText(value);
    }
}

// Opens the drop-down first for the same reason as fill, so the list is what a user would see at
// that moment. A missing combo gives a marker item and not an empty list.
QStringList combo_items(QWidget* w, const QString& name) {
    auto* c = w->findChild<QComboBox*>(name);
    if (!c) return {QStringLiteral("<no combo>")};
    c->showPopup();
    c->hidePopup();
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

using Fill = QList<QPair<QString, QString>>;

// What the shared batch test needs to know about one book. make returns a new window that the
// caller owns; fill is a list, so the controls are filled in the written order.
struct BatchBook {
    QString table, prefix;
    std::function<BookBatchWindow*(const QStringList&)> make;
    Fill fill;
    QString column, stored;   // a column every row gets, as stored
    QString done;             // the completion text
    bool refresh = true;      // closing tells the member list
};

// Shared by four of the six books. Visits and training spell out their own completion text in the
// table below.
const QString kDone = QStringLiteral("批量保存完成！如要修改已录入的信息，请进入单人记录管理界面。");

// The keys must match kBooks. QHash::value on an unknown key returns a default BatchBook whose
// make is empty, and calling that throws.
QHash<QString, BatchBook> batch_books() {
    QHash<QString, BatchBook> out;
    // The remark carries an apostrophe and a percent sign and must come back unchanged, which
    // fails if the text is pasted unquoted into the SQL.
    out.insert(QStringLiteral("attendance"),
               {QStringLiteral("考勤记录表"), QStringLiteral("KQ"), [](const QStringList& m) { return new AttendanceBatchWindow(m); },
                {{QStringLiteral("日期框_考勤时间"), QStringLiteral("2026-01-05")}, {QStringLiteral("组合框_考勤类型"), QStringLiteral("病假")},
                 {QStringLiteral("编辑框_考勤次数"), QStringLiteral("2")}, {QStringLiteral("编辑框_考勤备注"), QStringLiteral("O'Neil 50%")}},
                QStringLiteral("备注"), QStringLiteral("O'Neil 50%"), kDone});
    // The date is typed in the long Chinese form and read back as 2016-1-5, so it passes through a
    // real date on its way to the table. This is the one book with refresh set to false.
    out.insert(QStringLiteral("visits"),
               {QStringLiteral("党员慰问记录表"), QStringLiteral("WW"), [](const QStringList& m) { return new CondolenceVisitBatchWindow(m); },
                {{QStringLiteral("编辑框_慰问日期"), QStringLiteral("2016年1月5日")}, {QStringLiteral("编辑框_慰问原因"), QStringLiteral("春节")},
                 {QStringLiteral("编辑框_执行慰问人"), QStringLiteral("王五")}},
                QStringLiteral("慰问日期"), QStringLiteral("2016-1-5"),
                QStringLiteral("批量保存完成！如要修改已录入的信息，请选择一条数据进入慰问记录管理。"), false});
    out.insert(QStringLiteral("discipline"),
               {QStringLiteral("违纪记录表"), QStringLiteral("WJ"), [](const QStringList& m) { return new DisciplineBatchWindow(m); },
                {{QStringLiteral("日期框_违纪时间"), QStringLiteral("2026-02-01")}, {QStringLiteral("编辑框_违纪内容"), QStringLiteral("缺会")},
                 {QStringLiteral("编辑框_施罚单位"), QStringLiteral("党委")}},
                QStringLiteral("施罚单位"), QStringLiteral("党委"), kDone});
    // The category is chosen in the combo and not typed, so finding 学生 in the rows shows that a
    // pick reaches the stored value. The record window test covers the opposite case, where
    // nothing is picked.
    out.insert(QStringLiteral("aid"),
               {QStringLiteral("帮扶记录表"), QStringLiteral("BF"), [](const QStringList& m) { return new AidBatchWindow(m); },
                {{QStringLiteral("日期框_起始时间"), QStringLiteral("2026-01-01")}, {QStringLiteral("日期框_截止时间"), QStringLiteral("2026-06-30")},
                 {QStringLiteral("编辑框_帮扶内容"), QStringLiteral("辅导")}, {QStringLiteral("编辑框_帮扶对象姓名"), QStringLiteral("小明")},
                 {QStringLiteral("组合框_帮扶对象类别"), QStringLiteral("学生")}},
                QStringLiteral("帮扶对象类别"), QStringLiteral("学生"), kDone});
    out.insert(QStringLiteral("training"),
               {QStringLiteral("培训记录表"), QStringLiteral("PX"), [](const QStringList& m) { return new TrainingBatchWindow(m); },
                {{QStringLiteral("日期框_起始时间"), QStringLiteral("2026-03-01")}, {QStringLiteral("日期框_截止时间"), QStringLiteral("2026-03-02")},
                 {QStringLiteral("编辑框_培训内容"), QStringLiteral("党课")}, {QStringLiteral("编辑框_培训学时"), QStringLiteral("8")}},
                QStringLiteral("培训学时"), QStringLiteral("8"),
                QStringLiteral("批量保存完成！如要修改已录入的信息，请选择一条数据进入培训记录管理。")});
    out.insert(QStringLiteral("interview"),
               {QStringLiteral("被谈话记录表"), QStringLiteral("TH"), [](const QStringList& m) { return new InterviewBatchWindow(m); },
                {{QStringLiteral("日期框_谈话时间"), QStringLiteral("2026-04-01")}, {QStringLiteral("编辑框_谈话内容"), QStringLiteral("谈心")},
                 {QStringLiteral("编辑框_谈话人"), QStringLiteral("书记")}},
                QStringLiteral("谈话人"), QStringLiteral("书记"), kDone});
    return out;
}

// Fixes the order of the data rows, which iterating the QHash would not do.
const char* const kBooks[] = {"attendance", "visits", "discipline", "aid", "training", "interview"};

}  // namespace

// Each test opens its own Db, and the row counts below rely on the book tables being empty at that
// point. Slots ending in _data supply the rows for the slot of the same name without the ending.
class Books2Test : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row of each test, so the member and the ticked members
    // set by one test do not reach the next. The logged-in user is not reset here.
    void init() {
        app().current_member_number.clear();
        app().selected_member_numbers.clear();
    }

    void batch_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("book");
        // One row for each pair of backend and book, tagged with both names joined by a colon, so
        // a single combination can be run by its tag.
        for (const QString& b : test::backends())
            for (const char* book : kBooks) QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(book))) << b << QString::fromUtf8(book);
    }
    // Three members after …0004: 0005-0007 in list order, the same values, the book's text after
    // the commit, the member list told on closing (not by the visits); then a refused row of the
    // last member leaves nothing of the batch and keeps the window open.
    void batch() {
        QFETCH(QString, backend);
        QFETCH(QString, book);
        Db d(backend);
        MD_REQUIRE_DB(d.db);
        QVERIFY(d.ok);
        const BatchBook b = batch_books().value(book);
        ui::TestHarness h;
        QSignalSpy changed(&member_events(), &MemberEvents::members_changed);
        // Seeds the number that the batch has to continue from: after 0004 the next one is 0005.
        // M9 is not among the fixture's members, which lets the later queries leave this row out
        // by its member number.
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into %1 (记录编号, 党员编号) values (?, 'M9')").arg(b.table),
                                    {b.prefix + kYear + QStringLiteral("0004")}));
        {
            // The members are deliberately not in sorted order, so the later comparison can tell
            // list order from register order. The pointer's scope ends before the second count of
            // the signal.
            std::unique_ptr<BookBatchWindow> w(b.make({QStringLiteral("M3"), QStringLiteral("M1"), QStringLiteral("M2")}));
            w->show();
            // Nothing has been filled in yet, so this save must be refused. The same window is
            // then filled and saved, which also shows that a refusal leaves it usable.
            click(w.get(), "按钮_保存");
            QCOMPARE(h.message_texts(), QStringList{QStringLiteral("标红的信息必须录入，请录入后再保存！")});
            for (const auto& [name, value] : b.fill) fill(w.get(), name, value);
            h.clear();
            click(w.get(), "按钮_保存");
            QCOMPARE(h.message_texts(), QStringList{b.done});
            QVERIFY(!w->isVisible());
            // Counted once here, after the window has closed itself, and again after it is
            // destroyed, so a second notification from the destructor would be noticed.
            QCOMPARE(changed.size(), b.refresh ? 1 : 0);
        }
        QCOMPARE(changed.size(), b.refresh ? 1 : 0);
        const QString where = QStringLiteral(" from %1 where 党员编号 <> 'M9' order by 记录编号").arg(b.table);
        QStringList numbers;
        // The sequence is padded to four digits: with prefix KQ and the year 2026, i = 5 gives
        // KQ20260005.
        for (int i = 5; i <= 7; ++i) numbers << QStringLiteral("%1%2%3").arg(b.prefix, kYear).arg(i, 4, 10, QLatin1Char('0'));
        QCOMPARE(d.column(QStringLiteral("select 记录编号") + where), numbers);
        QCOMPARE(d.column(QStringLiteral("select 党员编号") + where), QStringList({"M3", "M1", "M2"}));
        QCOMPARE(d.column(QStringLiteral("select %1").arg(b.column) + where), QStringList(3, b.stored));

        // Empties the table, the seeded row included, so that the later count of zero can only
        // mean that the batch left nothing behind.
        QVERIFY(d.db.conn().execute(QStringLiteral("delete from %1").arg(b.table)));
        // M3 stands last in the second batch, so the rows of M1 and M2 are accepted before the
        // refusal. Only undoing the whole batch brings the count back to zero.
        QVERIFY(d.refuse_member(b.table, QStringLiteral("M3")));
        changed.clear();
        h.clear();
        {
            std::unique_ptr<BookBatchWindow> w(b.make({QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3")}));
            w->show();
            for (const auto& [name, value] : b.fill) fill(w.get(), name, value);
            click(w.get(), "按钮_保存");
            QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据保存失败！")});
            QVERIFY(w->isVisible());
            QCOMPARE(test::row_count(d.db.conn(), b.table), 0);
            w->close();
        }
        // The notification belongs to closing and not to a successful save: the books that refresh
        // the list send it here too, although nothing was stored.
        QCOMPARE(changed.size(), b.refresh ? 1 : 0);
    }

    // The stored column is ISO text with leading zeros because the test parses it with
    // Qt::ISODate; it is not the text the database returns.
    void visit_dates_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");   // empty: refused
        for (const QString& b : test::backends()) {
            auto row = [&](const char* tag, const char* typed, const char* stored) {
                QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(tag))) << b << QString::fromUtf8(typed) << QString::fromUtf8(stored);
            };
            row("chinese", "2016年1月5日", "2016-01-05");
            row("hyphens", "2016-1-5", "2016-01-05");
            row("slashes", "2016/1/5", "2016-01-05");
            row("no such month", "2016-13-5", "");
            row("no date at all", "去年", "");
        }
    }
    // The typeable visit date in both windows: read, or refused with nothing written.
    void visit_dates() {
        QFETCH(QString, backend);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Db d(backend);
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        const QString refused = QStringLiteral("慰问日期 格式不对！");
        // One row comes from this window and two from the batch below, which gives the count of
        // three when the date is accepted.
        CondolenceVisitRecordWindow w(QStringLiteral("M1"));
        click(&w, "按钮_新增");
        fill(&w, QStringLiteral("编辑框_慰问日期"), typed);
        fill(&w, QStringLiteral("编辑框_慰问原因"), QStringLiteral("生病"));
        fill(&w, QStringLiteral("编辑框_执行慰问人"), QStringLiteral("王五"));
        click(&w, "按钮_保存");
        CondolenceVisitBatchWindow batch({QStringLiteral("M2"), QStringLiteral("M3")});
        // The batch window has to be shown, because its later isVisible check would mean nothing
        // otherwise. The record window is never shown and is judged by its edit state instead.
        batch.show();
        fill(&batch, QStringLiteral("编辑框_慰问日期"), typed);
        fill(&batch, QStringLiteral("编辑框_慰问原因"), QStringLiteral("生病"));
        fill(&batch, QStringLiteral("编辑框_执行慰问人"), QStringLiteral("王五"));
        click(&batch, "按钮_保存");
        const QStringList days = d.column(QStringLiteral("select 慰问日期 from 党员慰问记录表 order by 记录编号"));
        if (stored.isEmpty()) {
            // The same text twice, once from each window. The windows stay open for a correction:
            // the record window is still in its edit state and the batch is still visible.
            QCOMPARE(h.message_texts(), QStringList({refused, refused}));
            QVERIFY(w.in_edit_state());
            QVERIFY(batch.isVisible());
            QCOMPARE(days, QStringList{});
        } else {
            QCOMPARE(h.message_texts().size(), 1);   // the batch's completion only
            // The date is bound as a midnight QDateTime, so the rows are matched by value on both
            // backends and not by how each one writes a date as text.
            QCOMPARE(d.column(QStringLiteral("select count(*) from 党员慰问记录表 where 慰问日期 = ?"),
                              {QDateTime(QDate::fromString(stored, Qt::ISODate), QTime(0, 0))}),
                     QStringList{"3"});
            // Moving the grid cursor loads the saved record into the boxes. The date then appears
            // in the long Chinese form, also where hyphens or slashes were typed.
            w.grid().set_cursor(1, 2);
            QCOMPARE(box(&w, QStringLiteral("编辑框_慰问日期")), QStringLiteral("2016年1月5日"));
        }
    }

    void training_input_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("record_refusal");   // empty: saved, and shown back as `hours`
        QTest::addColumn<QString>("batch_refusal");
        const QString order = QStringLiteral("起始时间必须小于截止时间！");
        const QString whole = QStringLiteral("培训学时必须填写整数！");
        for (const QString& b : test::backends()) {
            // Starts a row with its tag and backend and returns it, so each line below supplies
            // the other five columns. They must follow the order of the addColumn calls.
            auto row = [&](const char* tag) -> QTestData& { return QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(tag))) << b; };
            row("whole hours, equal days") << "2026-03-01" << "2026-03-01" << "12" << "" << "";
            // Equal days are accepted by both windows, so the record window refuses only a start
            // later than the end. The row after this one has that case, which the batch window
            // stores.
            row("start after end: the batch stores it") << "2026-03-02" << "2026-03-01" << "12" << order << "";
            row("a year apart, by date not text") << "2025-12-31" << "2026-01-01" << "3" << "" << "";
            row("a fraction") << "2026-03-01" << "2026-03-05" << "1.5" << whole << whole;
            row("words") << "2026-03-01" << "2026-03-05" << "两小时" << whole << whole;
        }
    }
    // The training book's checks: the record window's date order, whole hours in both windows.
    void training_input() {
        QFETCH(QString, backend);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, hours);
        QFETCH(QString, record_refusal);
        QFETCH(QString, batch_refusal);
        Db d(backend);
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        // Serves both windows because their controls have the same names.
        auto fill_all = [&](QWidget* w) {
            fill(w, QStringLiteral("日期框_起始时间"), start);
            fill(w, QStringLiteral("日期框_截止时间"), end);
            fill(w, QStringLiteral("编辑框_培训内容"), QStringLiteral("党课"));
            fill(w, QStringLiteral("编辑框_培训学时"), hours);
        };
        TrainingRecordWindow w(QStringLiteral("M1"));
        click(&w, "按钮_新增");
        fill_all(&w);
        click(&w, "按钮_保存");
        if (record_refusal.isEmpty()) {
            QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
            w.grid().set_cursor(1, 2);
            QCOMPARE(box(&w, QStringLiteral("编辑框_培训学时")), hours);
        } else {
            QCOMPARE(h.message_texts(), QStringList{record_refusal});
            QVERIFY(w.in_edit_state());
        }
        // Only the record window has run so far, so the table holds its single row, or none after
        // a refusal.
        QCOMPARE(test::row_count(d.db.conn(), QStringLiteral("培训记录表")), record_refusal.isEmpty() ? 1 : 0);
        h.clear();
        TrainingBatchWindow batch({QStringLiteral("M2")});
        batch.show();
        fill_all(&batch);
        click(&batch, "按钮_保存");
        if (batch_refusal.isEmpty()) {
            QCOMPARE(h.message_texts(), QStringList{QStringLiteral("批量保存完成！如要修改已录入的信息，请选择一条数据进入培训记录管理。")});
            // Restricted to M2, because the row that the record window saved for M1 may be in the
            // same table.
            QCOMPARE(d.column(QStringLiteral("select 培训学时 from 培训记录表 where 党员编号 = 'M2'")), QStringList{hours});
        } else {
            QCOMPARE(h.message_texts(), QStringList{batch_refusal});
            QCOMPARE(d.column(QStringLiteral("select count(*) from 培训记录表 where 党员编号 = 'M2'")), QStringList{"0"});
        }
    }

    void attendance_rules_data() { test::add_backend_rows(); }
    // The type combo's first text is only shown; picking the item it shows fills the box; the
    // combo is locked with the fields; the count is the text's leading number; the time is kept
    // whole; V1: 删除 stays enabled while editing.
    void attendance_rules() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        AttendanceRecordWindow w(QStringLiteral("M1"));
        QVERIFY(!enabled(&w, QStringLiteral("组合框_考勤类型")));
        click(&w, "按钮_新增");
        QVERIFY(enabled(&w, QStringLiteral("组合框_考勤类型")));
        QVERIFY(enabled(&w, QStringLiteral("按钮_删除")));
        QCOMPARE(child<QComboBox>(&w, "组合框_考勤类型")->currentText(), QStringLiteral("迟到"));
        // The combo shows 迟到 while the box behind it is empty. The save goes by the box, so the
        // first attempt below is refused for a missing type although the screen shows one.
        QCOMPARE(box(&w, QStringLiteral("编辑框_考勤类型")), QString());
        QCOMPARE(combo_items(&w, QStringLiteral("组合框_考勤类型")),
                 QStringList({"迟到", "早退", "缺旷", "病假", "公假", "事假"}));
        fill(&w, QStringLiteral("日期框_考勤时间"), QStringLiteral("2026-05-04"));
        // This text satisfies the required-field check but does not start with a digit, so the
        // count is stored as 0.
        fill(&w, QStringLiteral("编辑框_考勤次数"), QStringLiteral("三次"));
        click(&w, "按钮_保存");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("标红的信息必须录入，请录入后再保存！")});
        h.clear();
        // Picks the item that is already current. The index does not change, so the box can fill
        // only from the activation signals that fill sends.
        fill(&w, QStringLiteral("组合框_考勤类型"), QStringLiteral("迟到"));
        QCOMPARE(box(&w, QStringLiteral("编辑框_考勤类型")), QStringLiteral("迟到"));
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(d.column(QStringLiteral("select 考勤类型 from 考勤记录表")), QStringList{"迟到"});
        QCOMPARE(d.column(QStringLiteral("select 次数 from 考勤记录表")), QStringList{"0"});
        QCOMPARE(d.column(QStringLiteral("select count(*) from 考勤记录表 where 考勤时间 = ?"), {QDateTime(QDate(2026, 5, 4), QTime(0, 0))}),
                 QStringList{"1"});
        // A successful save returns the window to its view state, and the combo is locked again as
        // it was before 按钮_新增.
        QVERIFY(!enabled(&w, QStringLiteral("组合框_考勤类型")));
    }

    void aid_and_discipline_rules_data() { test::add_backend_rows(); }
    // V2: 删除 only in the view state. The aid combos' first texts never reach their boxes; an end
    // before the start is stored; the discipline units are offered to every member's window.
    void aid_and_discipline_rules() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        {
            AidRecordWindow w(QStringLiteral("M1"));
            QVERIFY(enabled(&w, QStringLiteral("按钮_删除")));
            click(&w, "按钮_新增");
            QVERIFY(!enabled(&w, QStringLiteral("按钮_删除")));
            QCOMPARE(child<QComboBox>(&w, "组合框_帮扶对象类别")->currentText(), QStringLiteral("党员"));
            QCOMPARE(child<QComboBox>(&w, "组合框_当前状态")->currentText(), QStringLiteral("进行中"));
            QVERIFY(!child<QLineEdit>(&w, "编辑框_帮扶对象类别")->isReadOnly());
            // The dates are in reverse order on purpose. Unlike the training record window, this
            // one saves them without a message, and the query below finds the row with its end
            // before its start.
            fill(&w, QStringLiteral("日期框_起始时间"), QStringLiteral("2026-06-30"));
            fill(&w, QStringLiteral("日期框_截止时间"), QStringLiteral("2026-01-01"));
            fill(&w, QStringLiteral("编辑框_帮扶内容"), QStringLiteral("辅导"));
            fill(&w, QStringLiteral("编辑框_帮扶对象姓名"), QStringLiteral("小明"));
            click(&w, "按钮_保存");
            QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
            QVERIFY(enabled(&w, QStringLiteral("按钮_删除")));
            // In SQL, joining with NULL gives NULL. A result of exactly one bar therefore shows
            // that both columns hold empty text, not NULL and not the combos' first items.
            QCOMPARE(d.column(QStringLiteral("select 帮扶对象类别 || '|' || 当前状态 from 帮扶记录表")), QStringList{"|"});
            QCOMPARE(d.column(QStringLiteral("select count(*) from 帮扶记录表 where 截止时间 < 起始时间")), QStringList{"1"});
        }
        {
            DisciplineRecordWindow a(QStringLiteral("M1"));
            // The list is built from units already saved, so it is empty while the table has no
            // rows.
            QCOMPARE(combo_items(&a, QStringLiteral("组合框_施罚单位")), QStringList{});
            click(&a, "按钮_新增");
            fill(&a, QStringLiteral("日期框_违纪时间"), QStringLiteral("2026-02-01"));
            fill(&a, QStringLiteral("编辑框_违纪内容"), QStringLiteral("缺会"));
            fill(&a, QStringLiteral("编辑框_施罚单位"), QStringLiteral("二支部"));
            click(&a, "按钮_保存");
            // The open window's combo refills at its next drop-down.
            QCOMPARE(combo_items(&a, QStringLiteral("组合框_施罚单位")), QStringList{"二支部"});
            // The second window is for another member, yet it offers the unit just saved for M1.
            // Window a is still open at this point.
            DisciplineRecordWindow b(QStringLiteral("M2"));
            click(&b, "按钮_新增");
            fill(&b, QStringLiteral("组合框_施罚单位"), QStringLiteral("二支部"));
            QCOMPARE(box(&b, QStringLiteral("编辑框_施罚单位")), QStringLiteral("二支部"));
            fill(&b, QStringLiteral("编辑框_施罚单位"), QStringLiteral("党委"));   // still typeable
            QCOMPARE(box(&b, QStringLiteral("编辑框_施罚单位")), QStringLiteral("党委"));
        }
        // The whole test runs without one message, which also covers the discipline save above.
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
    }

    void interview_export_data() { test::add_backend_rows(); }
    // Every member's interviews with the member's name first, by number, a date cell; a member
    // gone from the register is left out; an empty table gives the header alone; in both states.
    void interview_export() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        QTemporaryDir tmp;
        const QStringList headers{"被谈话人", "谈话人", "谈话人职务", "谈话时间", "谈话地点", "谈话内容", "其他说明"};
        // The window belongs to M1 and is opened before any interview exists. The later export
        // still contains the rows of M2, so it reads the table when the button is clicked and is
        // not limited to the window's member.
        InterviewRecordWindow w(QStringLiteral("M1"));
        QVERIFY(enabled(&w, QStringLiteral("按钮_导出谈话记录")));
        const QString empty = tmp.filePath(QStringLiteral("empty.xlsx"));
        // The file name has to be queued before the click, because the export asks for it while
        // the click is being handled.
        h.queue_file_names({empty});
        click(&w, "按钮_导出谈话记录");
        {
            excel::Workbook book;
            QVERIFY2(book.open(empty), qPrintable(h.message_texts().join('|')));
            const excel::Sheet sheet = book.sheet(0);
            QStringList row1;
            // Cells are counted from 1, while sheets are counted from 0. An empty cell in row 2
            // then shows that the header stands alone.
            for (int c = 1; c <= 7; ++c) row1 << sheet.text(1, c);
            QCOMPARE(row1, headers);
            QCOMPARE(sheet.text(2, 1), QString());
        }
        auto add = [&](const char* no, const char* member, const char* who) {
            return d.db.conn().execute(QStringLiteral("insert into 被谈话记录表 (记录编号,党员编号,谈话时间,谈话人,谈话内容) values (?,?,?,?,'谈心')"),
                                       {QString::fromUtf8(no), QString::fromUtf8(member), QDateTime(QDate(2016, 1, 5), QTime(0, 0)),
                                        QString::fromUtf8(who)});
        };
        // Number 0002 is inserted before 0001, so finding M1 in row 2 and M2 in row 3 proves the
        // sorting by number. GONE has no register entry, which leaves row 4 empty.
        QVERIFY(add("TH20160002", "M2", "李书记") && add("TH20160001", "M1", "王书记") && add("TH20160003", "GONE", "赵书记"));
        click(&w, "按钮_新增");
        QVERIFY(enabled(&w, QStringLiteral("按钮_导出谈话记录")));
        const QString full = tmp.filePath(QStringLiteral("full.xlsx"));
        h.queue_file_names({full});
        click(&w, "按钮_导出谈话记录");
        excel::Workbook book;
        QVERIFY2(book.open(full), qPrintable(h.message_texts().join('|')));
        const excel::Sheet sheet = book.sheet(0);
        QCOMPARE(sheet.text(2, 1), QStringLiteral("姓名M1"));
        QCOMPARE(sheet.text(2, 2), QStringLiteral("王书记"));
        QCOMPARE(sheet.text(3, 1), QStringLiteral("姓名M2"));
        QCOMPARE(sheet.text(4, 1), QString());
        const QVariant when = sheet.value(2, 4);
        // The type is checked before the value, because QVariant::toDate would also convert ISO
        // text and so hide a cell written as a string.
        QVERIFY2(when.metaType().id() == QMetaType::QDateTime || when.metaType().id() == QMetaType::QDate, qPrintable(when.toString()));
        QCOMPARE(when.toDate(), QDate(2016, 1, 5));
        // A file that cannot be written: a message, no file.
        h.clear();
        const QString bad = tmp.filePath(QStringLiteral("no/such/folder/x.xlsx"));
        h.queue_file_names({bad});
        click(&w, "按钮_导出谈话记录");
        QVERIFY(!QFile::exists(bad));
        QVERIFY(!h.messages.isEmpty());
    }

    void launchers_data() { test::add_backend_rows(); }
    // Each action opens its window for the current member or the ticked members.
    void launchers() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        register_all_windows();
        // The current member is not among the ticked ones, so a record window opened for the
        // ticked members, or a batch window opened for the current one, would be noticed.
        app().current_member_number = QStringLiteral("M2");
        app().selected_member_numbers = {QStringLiteral("M1"), QStringLiteral("M3")};
        const QList<QPair<const char*, const char*>> cases{
            {"open_attendance_record", "AttendanceRecordWindow"},     {"open_attendance_batch", "AttendanceBatchWindow"},
            {"open_attendance_summary", "AttendanceSummaryWindow"},   {"open_condolence_visit_record", "CondolenceVisitRecordWindow"},
            {"open_condolence_visit_batch", "CondolenceVisitBatchWindow"},
            {"open_condolence_visit_summary", "CondolenceVisitSummaryWindow"},
            {"open_discipline_record", "DisciplineRecordWindow"},     {"open_discipline_batch", "DisciplineBatchWindow"},
            {"open_discipline_summary", "DisciplineSummaryWindow"},   {"open_aid_record", "AidRecordWindow"},
            {"open_aid_batch", "AidBatchWindow"},                     {"open_aid_summary", "AidSummaryWindow"},
            {"open_training_record", "TrainingRecordWindow"},         {"open_training_batch", "TrainingBatchWindow"},
            {"open_interview_record", "InterviewRecordWindow"},       {"open_interview_batch", "InterviewBatchWindow"}};
        for (const auto& [id, window] : cases) {
            QString seen_class, seen_member;
            QStringList seen_members;
            // Must be set up before run_action, because the window is inspected and rejected while
            // the action is still running. The captured values are compared after it returns.
            test::when_shown<QDialog>([&](QDialog* dlg) {
                // className gives the qualified name, for example md::AidRecordWindow; the last
                // section after the colons is AidRecordWindow.
                seen_class = QString::fromLatin1(dlg->metaObject()->className()).section(QStringLiteral("::"), -1);
                // qobject_cast gives null for a window of another kind, so the summary windows
                // leave both values empty. The checks below go by the class name's ending for that
                // reason.
                if (auto* r = qobject_cast<BookRecordWindow*>(dlg)) seen_member = r->member();
                if (auto* b = qobject_cast<BookBatchWindow*>(dlg)) seen_members = b->members();
                dlg->reject();
            });
            QVERIFY2(actions::run_action(QString::fromUtf8(id), nullptr), id);
            QCOMPARE(seen_class, QString::fromUtf8(window));
            if (seen_class.endsWith(QStringLiteral("RecordWindow"))) QCOMPARE(seen_member, QStringLiteral("M2"));
            if (seen_class.endsWith(QStringLiteral("BatchWindow"))) QCOMPARE(seen_members, app().selected_member_numbers);
        }
    }

    // Access can come from the user name alone, from the global right or from the six book rights
    // together. The last row has a right that belongs to none of these books.
    void member_list_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("admin") << "admin" << QList<int>{} << true;
        QTest::newRow("global") << "张三" << QList<int>{right_global_admin} << true;
        QTest::newRow("the right") << "张三" << QList<int>{right_attendance, right_condolence_visit, right_discipline, right_aid,
                                                           right_training, right_interview} << true;
        QTest::newRow("none") << "张三" << QList<int>{right_resume} << false;
    }
    // From the member list's buttons to the real windows, by the user's rights.
    void member_list() {
        QFETCH(QString, user);
        QFETCH(QList<int>, rights);
        QFETCH(bool, opens);
        // The rows vary the user and not the backend, so this test runs on SQLite only.
        Db d(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(d.db);
        register_all_windows();
        ui::TestHarness h;
        test::log_in_as(user, rights);
        // Has to exist before the first click, since it closes the windows that the buttons open
        // and records their class names.
        test::CloseModalDialogs closer;
        MemberListWindow w;
        app().current_member_number = QStringLiteral("M1");
        const QList<QPair<const char*, const char*>> buttons{
            {"超级按钮_考勤记录", "AttendanceRecordWindow"}, {"超级按钮_考勤汇总", "AttendanceSummaryWindow"},
            {"超级按钮_慰问记录", "CondolenceVisitRecordWindow"}, {"超级按钮_慰问汇总", "CondolenceVisitSummaryWindow"},
            {"超级按钮_违纪记录", "DisciplineRecordWindow"}, {"超级按钮_违纪汇总", "DisciplineSummaryWindow"},
            {"超级按钮_帮扶记录", "AidRecordWindow"}, {"超级按钮_帮扶汇总", "AidSummaryWindow"},
            {"超级按钮_培训记录", "TrainingRecordWindow"}, {"超级按钮_被谈话记录", "InterviewRecordWindow"}};
        QStringList expected;
        for (const auto& [button, window] : buttons) {
            click(&w, button);
            // Built in button order, so the comparison checks the order as well as the classes.
            // Without the rights the list stays empty, which means no window may open at all.
            if (opens) expected << QStringLiteral("md::") + QString::fromUtf8(window);
        }
        QCOMPARE(closer.closed(), expected);
        if (opens) {
            QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        } else {
            // Each refused button gives exactly one message, ten in all.
            QCOMPARE(h.messages.size(), buttons.size());
            QVERIFY(h.message_texts().contains(QStringLiteral("你不具备考勤管理的权限，请联系管理员授权！")));
            QVERIFY(h.message_texts().contains(QStringLiteral("你不具备谈话管理的权限，请联系管理员授权！")));
        }
        // init() does not reset the user, so the login is undone here to keep the rights out of
        // the tests that follow.
        app().user = LoggedInUser{};
    }

    void register_uses_the_tables_data() { test::add_backend_rows(); }
    // A deleted member leaves no rows in the six tables, other members keep theirs; the list's
    // additional summary 考勤汇总 sums this table.
    void register_uses_the_tables() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        // Filled by hand, since this test does not call register_all_windows. It is set before the
        // member list and the deletion are used.
        app().member_record_tables = member_record_tables_list();
        const QStringList tables{"考勤记录表", "党员慰问记录表", "违纪记录表", "帮扶记录表", "培训记录表", "被谈话记录表"};
        for (const QString& t : tables)
            for (const char* m : {"M1", "M2"})
                QVERIFY2(d.db.conn().execute(QStringLiteral("insert into %1 (记录编号, 党员编号) values (?, ?)").arg(t),
                                             {QStringLiteral("X") + QString::fromUtf8(m), QString::fromUtf8(m)}),
                         qPrintable(t));
        // Without a where clause this gives the rows of both M1 and M2 a count of 2. The extra row
        // below adds 5 for M2, so the sums to expect are 2 and 7.
        QVERIFY(d.db.conn().execute(QStringLiteral("update 考勤记录表 set 考勤类型 = '缺旷', 次数 = 2")));
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 考勤记录表 (记录编号, 党员编号, 考勤类型, 次数) values ('X3', 'M2', '缺旷', 5)")));

        ui::TestHarness h;
        MemberListWindow list;
        auto* kind = child<QComboBox>(&list, "组合框_汇总类别");
        // The kind of summary is chosen first and the box ticked afterwards; the list's SQL is
        // read only after both, when it must contain the summed column.
        kind->setCurrentIndex(kind->findText(QStringLiteral("考勤汇总")));
        child<QCheckBox>(&list, "选择框_附加汇总")->click();
        const QString sql = reg().member_list_sql;
        QVERIFY2(sql.contains(QStringLiteral("缺旷次数")), qPrintable(sql));
        Recordset rs(&d.db.conn());
        // The SQL has placeholders, so it must be opened with the parameters kept beside it. On
        // failure the last 300 characters of the statement are printed.
        QVERIFY2(rs.open(sql, reg().member_list_params), qPrintable(sql.right(300)));
        QMap<QString, QString> sums;
        for (; !rs.eof(); rs.move_next()) sums.insert(rs.text(QStringLiteral("党员编号")), rs.text(QStringLiteral("缺旷次数")));
        QCOMPARE(sums.value(QStringLiteral("M1")), QStringLiteral("2"));
        QCOMPARE(sums.value(QStringLiteral("M2")), QStringLiteral("7"));

        QVERIFY(write_member_deletion(d.db.conn(), {QStringLiteral("M1")}));
        for (const QString& t : tables) {
            QCOMPARE(d.column(QStringLiteral("select count(*) from %1 where 党员编号 = 'M1'").arg(t)), QStringList{"0"});
            // Compared with zero and not with a fixed count, because M2 has two attendance rows
            // and one row in each other table. A failed query also fails here, since its marker
            // text converts to 0.
            QVERIFY(d.column(QStringLiteral("select count(*) from %1 where 党员编号 = 'M2'").arg(t)).value(0).toInt() > 0);
        }
    }
};

// Generates main with the application object the widgets need. The .moc include after it is
// required because a Q_OBJECT class is defined in this source file; without it the class's
// meta-object code would be missing at link time.
QTEST_MAIN(Books2Test)
#include "test_books2.moc"
