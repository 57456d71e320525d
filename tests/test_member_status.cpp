// links: md_register md_core
// Member status changes and removal on both backends: death registration and its revocation,
// revoking a transfer out, deleting members with their records, wiping member data, and the
// member list's refusals of users without the right.
#include "core/AppState.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/ui/MessageBox.h"
#include "register/DeathDetailsWindow.h"
#include "register/DeathRegistrationWindow.h"
#include "register/MemberListActions.h"
#include "register/MemberListWindow.h"
#include "register/MemberRecord.h"
#include "register/MemberStatusActions.h"
#include "register/RegisterState.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <map>

using namespace md;
using md::test::child;
using md::ui::Answer;

namespace {

// Fixture::add_member spells the same table name inside its SQL instead of using this constant, so
// a rename has to reach both places.
const QString kMembers = QStringLiteral("党员信息表");
// Left out of the test schema while the program's schema does not hold it: a listed table the
// database lacks is passed over.
const QString kAbsentListedTable = QStringLiteral("党员任职记录表");
// Tables that link rows to a member under another column and keep them when it is removed.
const std::map<QString, QString> kKeptTables = {
    {QStringLiteral("党员流动信息表"), QStringLiteral("流动党员号")},
    {QStringLiteral("党员出境信息表"), QStringLiteral("出境党员")},
    {QStringLiteral("党员民主评议记录表"), QStringLiteral("评议对象")},
    {QStringLiteral("收费登记表"), QStringLiteral("人员编号")},
    {QStringLiteral("收费明细表"), QStringLiteral("人员编号")},
};

// The per-member tables this test needs that the program's schema does not define yet.
QString missing_tables_text() {
    QString text;
    auto add = [&](const QString& table, const QString& link) {
        // A table the program's schema already defines is passed over, so the text holds only new
        // definitions and shrinks by itself as the schema grows. When every table is defined the
        // text stays empty.
        if (Schema::instance().table(table)) return;
        // One block per table, closed by a blank line. For 收费登记表 linked by 人员编号 it reads "table
        // 收费登记表", then "ID autonumber", "人员编号 text(50)" and "内容 text(50)" on indented lines.
        text += QStringLiteral("table %1\n  ID autonumber\n  %2 text(50)\n  内容 text(50)\n\n").arg(table, link);
    };
    // Listed tables all link by 党员编号, while the kept tables below bring their own link column from
    // the map.
    for (const QString& t : member_record_tables_list())
        if (t != kAbsentListedTable) add(t, QStringLiteral("党员编号"));
    for (const auto& [table, link] : kKeptTables) add(table, link);
    return text;
}

// Inserts a row of `table` linked to `number`, giving any other column that needs a value one.
bool insert_linked(Connection& c, const QString& table, const QString& link, const QString& number) {
    // Static, so the numbering runs on across calls, tables and test rows. That keeps generated
    // values from repeating in a unique column when several members get rows in the same table.
    static int serial = 0;
    Recordset rs(&c);
    // The condition matches nothing: the recordset opens empty, with just the table's columns,
    // ready for the new row.
    if (!rs.open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0")) || !rs.add_new())
        return false;
    rs.set_text(link, number);
    // The table has to be in the schema by now, because the lookup result is used without a null
    // check. initTestCase sees to that for the tables this test adds.
    for (const SchemaColumn& col : Schema::instance().table(table)->columns) {
        if (col.hidden || col.kind == ColumnKind::AutoNumber || col.name == link) continue;
        // Columns that may stay empty, or that have a default, are left alone. Only a not-null or
        // unique column without a default gets a made-up value.
        if (!(col.not_null || col.unique) || !col.default_value.isEmpty()) continue;
        ++serial;
        switch (col.kind) {
        case ColumnKind::Text: case ColumnKind::Memo: rs.set_text(col.name, QStringLiteral("R%1").arg(serial)); break;
        // Each serial is a different day at midnight: serial 2 gives 2020-1-3. A text column with
        // serial 2 would get "R2".
        case ColumnKind::DateTime: rs.set_datetime(col.name, QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addDays(serial)); break;
        case ColumnKind::Logical: rs.set_bool(col.name, false); break;
        case ColumnKind::Bytes: rs.set_bytes(col.name, QByteArray("x")); break;
        default: rs.set_int(col.name, serial); break;
        }
    }
    return rs.update();
}

// Closes every modal dialog that opens while it lives, counting them.
struct DialogGuard {
    DialogGuard() {
        // The timer also fires inside the nested event loop of a dialog's exec(), so a click that
        // opens a dialog gets control back instead of hanging the test. The lambda holds this,
        // which is fine because the timer is a member and stops with the guard.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                    ++closed;
                    d->reject();
                }
        });
        timer.start(20);
    }
    QTimer timer;
    int closed = 0;
};

// A fresh database reached through the program-wide connection, a member list standing in as
// the parent of every box, and counters for its two refreshers.
struct Fixture : test::SharedDatabase {
    // app() outlives a single test row, so the table list, the current member and the selection
    // are set afresh here. The login is admin with no listed rights; rights_refused logs in
    // someone else afterwards.
    explicit Fixture(const QString& backend) : SharedDatabase(backend) {
        app().member_record_tables = member_record_tables_list();
        app().current_member_number.clear();
        app().selected_member_numbers.clear();
        login(QStringLiteral("admin"), {});
        // events_ is the context object of both connections. It is declared last and so destroyed
        // first, which drops the lambdas before the counters they write to go away.
        QObject::connect(&member_events(), &MemberEvents::members_changed, &events_, [this] { ++refreshes; });
        QObject::connect(&member_events(), &MemberEvents::members_requery, &events_, [this] { ++queries; });
    }
    ~Fixture() {
        // Puts an empty user back, so that the login of one test row does not carry over into
        // whatever runs next.
        app().user = LoggedInUser{};
    }
    static void login(const QString& name, std::initializer_list<RightIndex> rights) { test::log_in_as(name, rights); }

    // The steps are chained with &&, so the row is written only when every column was accepted.
    // The number may be empty, which some tests use to store a member without one. Death and
    // transfer columns stay unset.
    bool add_member(const QString& number, const QString& state, const QString& name = QStringLiteral("张三")) {
        Recordset rs(&db.conn());
        return rs.open(QStringLiteral("SELECT * FROM 党员信息表 WHERE 1 = 0")) && rs.add_new() &&
               rs.set_text("党员编号", number) && rs.set_text("姓名", name) &&
               rs.set_text("当前身份", QStringLiteral("正式党员")) && rs.set_text("在册状态", state) && rs.update();
    }
    // Members on the register, each with one row in every per-member and every kept table.
    bool add_members_with_records(const QStringList& numbers) {
        for (const QString& n : numbers)
            if (!add_member(n, QStringLiteral("在册")) || !add_records(n)) return false;
        return true;
    }
    // A deceased member, died 2016-1-5 of "病故".
    bool add_deceased(const QString& number, const QString& name = QStringLiteral("张三")) {
        return add_member(number, QStringLiteral("亡故"), name) &&
               set_member(number, QStringLiteral("亡故时间"), QDateTime(QDate(2016, 1, 5), QTime(0, 0))) &&
               set_member(number, QStringLiteral("亡故原因"), QStringLiteral("病故"));
    }
    bool set_member(const QString& number, const QString& column, const QVariant& v) {
        // Returns false when no such member exists. An empty number is a valid argument here:
        // member_from_the_opener uses it to reach the member stored without a number, so turning
        // empty numbers away is left to the actions under test.
        Recordset rs(&db.conn());
        return open_member_row(rs, number) && rs.set_value(column, v) && rs.update();
    }
    QString member_text(const QString& number, const QString& column) {
        Recordset rs(&db.conn());
        // The marker keeps a member that is gone apart from one whose column is empty. Without it,
        // a check that a column is empty would also pass on a deleted member.
        return open_member_row(rs, number) ? rs.text(column) : QStringLiteral("<no row>");
    }
    // One row in each per-member table and in each kept table.
    bool add_records(const QString& number) {
        // Adds exactly one row per table, which is why the tests can compare listed_rows and
        // kept_rows with the plain number of tables.
        for (const QString& t : member_record_tables_present())
            if (!insert_linked(db.conn(), t, QStringLiteral("党员编号"), number)) return false;
        for (const auto& [table, link] : kKeptTables)
            if (!insert_linked(db.conn(), table, link, number)) return false;
        return true;
    }
    int rows(const QString& table, const QString& link, const QString& number) {
        // Table and column names cannot be bound as parameters, so they are joined into the text,
        // while the number is bound. An empty number therefore counts the rows that hold an empty
        // link.
        return db.conn()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + link +
                        QStringLiteral(" = ?"),
                    {number})
            .toInt();
    }
    int listed_rows(const QString& number) {
        int n = 0;
        // Sums over the tables, so a member with full records gives the number of present tables
        // and a removed one gives 0. A total in between means that only some tables were emptied.
        for (const QString& t : member_record_tables_present()) n += rows(t, QStringLiteral("党员编号"), number);
        return n;
    }
    int kept_rows(const QString& number) {
        int n = 0;
        for (const auto& [table, link] : kKeptTables) n += rows(table, link, number);
        return n;
    }
    int member_rows(const QString& number) { return rows(kMembers, QStringLiteral("党员编号"), number); }
    // Every count and the status columns of `numbers`, to show that nothing changed.
    QStringList snapshot(const QStringList& numbers) {
        // Builds lines such as "党员信息表=2" and "A.在册状态=在册", so two snapshots compare as plain lists
        // and a mismatch shows which entry differs. Counts cover whole tables, so a row lost by a
        // member outside `numbers` is noticed too.
        QStringList out;
        const QStringList tables = member_record_tables_present() << kMembers;
        for (const QString& t : tables)
            out << t + QLatin1Char('=') + db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toString();
        for (const auto& [table, link] : kKeptTables)
            out << table + QLatin1Char('=') + db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toString();
        for (const QString& n : numbers)
            for (const char* c : {"在册状态", "亡故时间", "亡故原因", "转出时间"})
                out << n + QLatin1Char('.') + QString::fromUtf8(c) + QLatin1Char('=') + member_text(n, QString::fromUtf8(c));
        return out;
    }

    ui::TestHarness harness;
    QWidget list;
    int refreshes = 0;
    int queries = 0;
    QObject events_;   // ends the connections with the fixture
};

const QString kDeleteFailed = QStringLiteral("执行数据删除失败！");

// One data row per backend for each case that `rows` adds.
template <class F>
void per_backend(F rows) {
    // Callers put the backend name at the front of each row's tag, which keeps the same case
    // distinct between backends.
    for (const QString& b : test::backends()) rows(b);
}

}  // namespace

// Qt Test runs initTestCase once before the other slots, then each test slot once per row of its
// matching _data slot. Every test builds its own Fixture, so the rows do not depend on one
// another's data.
class TestMemberStatus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QString err;
        // This has to come before the first Fixture inserts anything, because insert_linked and
        // the lists of present tables work from tables that are known by then.
        const QString text = missing_tables_text();
        if (!text.isEmpty()) QVERIFY2(Schema::add_tables(text, &err), qPrintable(err));
    }

    // An invalid `picked` means the date is typed into the text box. An empty `refusal` means the
    // save should succeed, and only then is `stored` compared; refused rows leave it invalid.
    void death_registration_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("typed_date");
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QDate>("stored");
        const QString required = QStringLiteral("为确保慎重准确，亡故时间、原因等必须填写！");
        per_backend([&](const QString& b) {
            // newRow returns a reference to an object that cannot be copied, and an auto return
            // type would drop the reference. The lambda returns its address instead, hence the *
            // before each call.
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(b + QLatin1Char('/') + QLatin1String(name))); };
            *row("typed") << b << QStringLiteral("2016-1-5") << QDate() << QStringLiteral("病故") << QString() << QDate(2016, 1, 5);
            *row("typed cn form") << b << QStringLiteral("2016年3月9日") << QDate() << QStringLiteral("意外") << QString() << QDate(2016, 3, 9);
            *row("picked") << b << QString() << QDate(2015, 12, 31) << QStringLiteral("病故") << QString() << QDate(2015, 12, 31);
            *row("no cause") << b << QStringLiteral("2016-1-5") << QDate() << QString() << required << QDate();
            *row("no date") << b << QString() << QDate() << QStringLiteral("病故") << required << QDate();
            *row("not a date") << b << QStringLiteral("去年冬天") << QDate() << QStringLiteral("病故")
                               << QStringLiteral("亡故时间不是有效的日期，请重新输入！") << QDate();
        });
    }
    void death_registration() {
        QFETCH(QString, backend);
        QFETCH(QString, typed_date);
        QFETCH(QDate, picked);
        QFETCH(QString, cause);
        QFETCH(QString, refusal);
        QFETCH(QDate, stored);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db);
        // Any state may be registered as deceased.
        QVERIFY(f.add_member(QStringLiteral("2016010001"), QStringLiteral("转出"), QStringLiteral("王五")));
        // A bystander: the last check of the test shows that the save left this member on the
        // register.
        QVERIFY(f.add_member(QStringLiteral("2016010002"), QStringLiteral("在册")));
        app().current_member_number = QStringLiteral("2016010001");

        QStringList shown;
        QString date_text;
        bool read_only = true, open_after_save = false;
        // The handler has to be in place before the window opens, since the opening call below
        // does not return until the window closes. It writes to the locals above by reference and
        // leaves the checks for afterwards.
        test::when_shown<DeathRegistrationWindow>([&](DeathRegistrationWindow* w) {
            for (const char* n : {"编辑框_党员编号", "编辑框_姓名", "编辑框_当前身份"}) {
                shown << child<QLineEdit>(w, n)->text();
                read_only = read_only && child<QLineEdit>(w, n)->isReadOnly();
            }
            // The picker and the text box are two ways to enter the same date. Reading the text
            // box back shows that a picked 2015-12-31 is copied into it.
            if (picked.isValid()) child<QDateEdit>(w, "日期框_亡故时间")->setDate(picked);
            else child<QLineEdit>(w, "编辑框_亡故时间")->setText(typed_date);
            date_text = child<QLineEdit>(w, "编辑框_亡故时间")->text();
            child<QLineEdit>(w, "编辑框_亡故原因")->setText(cause);
            child<QPushButton>(w, "按钮_保存")->click();
            // click() runs the save before it returns, so visibility right here tells the outcome:
            // hidden after a successful save, still open after a refusal. The open window then has
            // to be rejected, or the call that opened it would not end.
            open_after_save = w->isVisible();
            if (open_after_save) w->reject();
        });
        open_death_registration(&f.list, app().current_member_number);

        QCOMPARE(shown, (QStringList{QStringLiteral("2016010001"), QStringLiteral("王五"), QStringLiteral("正式党员")}));
        QVERIFY(read_only);
        if (picked.isValid()) QCOMPARE(date_text, QStringLiteral("2015-12-31"));
        if (refusal.isEmpty()) {
            QVERIFY(!open_after_save);
            QCOMPARE(f.harness.messages.size(), 0);
            QCOMPARE(f.member_text("2016010001", "在册状态"), QStringLiteral("亡故"));
            QCOMPARE(f.member_text("2016010001", "亡故原因"), cause);
            // Read back as a date and time, not as text, to show that the typed forms end up as
            // midnight of the day: "2016年3月9日" gives 2016-3-9 00:00.
            Recordset rs(&f.db.conn());
            QVERIFY(open_member_row(rs, QStringLiteral("2016010001")));
            QCOMPARE(rs.datetime_value("亡故时间"), QDateTime(stored, QTime(0, 0)));
            QCOMPARE(f.refreshes, 1);
        } else {
            QVERIFY(open_after_save);
            QCOMPARE(f.harness.message_texts(), QStringList{refusal});
            // A refusal must not save part of the form. In the row without a cause the typed date
            // is valid, yet the state stays 转出 and the date column stays empty.
            QCOMPARE(f.member_text("2016010001", "在册状态"), QStringLiteral("转出"));
            QCOMPARE(f.member_text("2016010001", "亡故时间"), QString());
            QCOMPARE(f.refreshes, 0);
        }
        QCOMPARE(f.member_text("2016010002", "在册状态"), QStringLiteral("在册"));
    }

    // A member deleted meanwhile at another workstation: the save says it failed and the window
    // stays open.
    void death_registration_of_a_member_gone_data() { test::add_backend_rows(); }
    void death_registration_of_a_member_gone() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db);
        // This number was never added, which looks to the window like a member deleted before the
        // save.
        app().current_member_number = QStringLiteral("2016010009");
        bool open_after_save = false;
        test::when_shown<DeathRegistrationWindow>([&](DeathRegistrationWindow* w) {
            child<QLineEdit>(w, "编辑框_亡故时间")->setText(QStringLiteral("2016-1-5"));
            child<QLineEdit>(w, "编辑框_亡故原因")->setText(QStringLiteral("病故"));
            child<QPushButton>(w, "按钮_保存")->click();
            open_after_save = w->isVisible();
            w->reject();
        });
        open_death_registration(&f.list, app().current_member_number);
        QVERIFY(open_after_save);
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("数据保存失败！")});
        // The failed save must not bring the member back by inserting a new row.
        QCOMPARE(f.member_rows("2016010009"), 0);
        QCOMPARE(f.refreshes, 0);
    }

    void death_details_data() { test::add_backend_rows(); }
    void death_details() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db);
        QVERIFY(f.add_deceased("A", QStringLiteral("李四")));
        // The zero date of the old date type shows as no date.
        QVERIFY(f.add_member(QStringLiteral("B"), QStringLiteral("亡故"), QStringLiteral("王五")));
        QVERIFY(f.set_member(QStringLiteral("B"), QStringLiteral("亡故时间"), QDateTime(QDate(1899, 12, 30), QTime(0, 0))));

        // Opens the window for one member and returns ten entries: five texts, then five marks
        // that are empty for a read-only box and "editable" otherwise. "no group" or "a button" is
        // appended only if the layout differs, which makes the list longer and fails the
        // comparison.
        const auto details = [&](const QString& number) {
            app().current_member_number = number;
            QStringList shown;
            test::when_shown<DeathDetailsWindow>([&](DeathDetailsWindow* w) {
                const char* const boxes[] = {"编辑框_党员编号", "编辑框_姓名", "编辑框_当前身份", "编辑框_亡故时间", "编辑框_亡故原因"};
                for (const char* n : boxes) shown << child<QLineEdit>(w, n)->text();
                for (const char* n : boxes) shown << (child<QLineEdit>(w, n)->isReadOnly() ? "" : "editable");
                if (!child<QGroupBox>(w, "分组框1")) shown << "no group";
                if (!w->findChildren<QPushButton*>().isEmpty()) shown << "a button";
                w->reject();
            });
            open_death_details(&f.list, app().current_member_number);
            return shown;
        };
        QCOMPARE(details("A"), (QStringList{"A", "李四", "正式党员", "2016-1-5", "病故", "", "", "", "", ""}));
        QCOMPARE(details("B"), (QStringList{"B", "王五", "正式党员", "", "", "", "", "", "", ""}));
        QCOMPARE(f.harness.messages.size(), 0);
    }

    // The windows and changes work on the member their opener hands them, even when the list's
    // current member changes while a window is open; an empty number changes nothing.
    void member_from_the_opener_data() { test::add_backend_rows(); }
    void member_from_the_opener() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db);
        QVERIFY(f.add_member(QStringLiteral("2016010001"), QStringLiteral("在册"), QStringLiteral("王五")));
        QVERIFY(f.add_member(QStringLiteral("2016010002"), QStringLiteral("在册"), QStringLiteral("李四")));
        app().current_member_number = QStringLiteral("2016010001");
        QString shown_name;
        test::when_shown<DeathRegistrationWindow>([&](DeathRegistrationWindow* w) {
            shown_name = child<QLineEdit>(w, "编辑框_姓名")->text();
            // The current member moves to 李四 while the window for 王五 is open. The save must still
            // go to 2016010001, the number the window was opened with.
            app().current_member_number = QStringLiteral("2016010002");
            child<QLineEdit>(w, "编辑框_亡故时间")->setText(QStringLiteral("2016-1-5"));
            child<QLineEdit>(w, "编辑框_亡故原因")->setText(QStringLiteral("病故"));
            child<QPushButton>(w, "按钮_保存")->click();
            if (w->isVisible()) w->reject();
        });
        // This launcher takes only the parent, so the member comes from the current number set
        // above, at the moment of the call.
        list_actions::open_death_registration(&f.list);
        QCOMPARE(shown_name, QStringLiteral("王五"));
        QCOMPARE(f.member_text("2016010001", "在册状态"), QStringLiteral("亡故"));
        QCOMPARE(f.member_text("2016010002", "在册状态"), QStringLiteral("在册"));

        QStringList details;
        test::when_shown<DeathDetailsWindow>([&](DeathDetailsWindow* w) {
            details << child<QLineEdit>(w, "编辑框_党员编号")->text() << child<QLineEdit>(w, "编辑框_亡故原因")->text();
            w->reject();
        });
        // The current member is still 2016010002 here, so seeing 2016010001 in the window shows
        // that the argument decides.
        open_death_details(&f.list, QStringLiteral("2016010001"));
        QCOMPARE(details, (QStringList{QStringLiteral("2016010001"), QStringLiteral("病故")}));

        // A member stored without a number is never matched by an empty one.
        QVERIFY(f.add_deceased(QString()));
        QVERIFY(f.add_member(QStringLiteral("2016010003"), QStringLiteral("转出")));
        // The row now has the state 转出 and still has a cause of death, so each of the three calls
        // below would leave a trace if it matched: a changed state, a cleared cause or a lost row.
        QVERIFY(f.set_member(QString(), QStringLiteral("在册状态"), QStringLiteral("转出")));
        QVERIFY(!revoke_death_registration(&f.list, QString()));
        QVERIFY(!revoke_transfer_out(&f.list, QString()));
        QVERIFY(!delete_current_member_row(&f.list, QString()));
        QCOMPARE(f.member_rows(QString()), 1);
        QCOMPARE(f.member_text(QString(), "在册状态"), QStringLiteral("转出"));
        QCOMPARE(f.member_text(QString(), "亡故原因"), QStringLiteral("病故"));
        // The same action succeeds with a real number, so the refusals above come from the empty
        // number and not from the setup.
        QVERIFY(revoke_transfer_out(&f.list, QStringLiteral("2016010003")));
        QCOMPARE(f.member_text("2016010003", "在册状态"), QStringLiteral("在册"));
        QCOMPARE(f.harness.messages.size(), 0);
    }

    void revoke_death_data() { test::add_backend_rows(); }
    void revoke_death() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db);
        QVERIFY(f.add_deceased("A") && f.add_deceased("B"));
        app().current_member_number = QStringLiteral("A");
        // Revoking puts the state back to 在册 and clears the cause, but keeps the date of death, as
        // the checks below show. B has the same values and must keep them all.
        QVERIFY(revoke_death_registration(&f.list, app().current_member_number));
        QCOMPARE(f.member_text("A", "在册状态"), QStringLiteral("在册"));
        QCOMPARE(f.member_text("A", "亡故原因"), QString());
        QCOMPARE(f.member_text("A", "亡故时间"), QStringLiteral("2016-1-5"));
        QCOMPARE(f.member_text("B", "在册状态"), QStringLiteral("亡故"));
        QCOMPARE(f.member_text("B", "亡故原因"), QStringLiteral("病故"));

        // A member that is gone changes nothing and is no failure to report.
        app().current_member_number = QStringLiteral("Z");
        QVERIFY(!revoke_death_registration(&f.list, app().current_member_number));
        QCOMPARE(f.harness.messages.size(), 0);
    }

    void revoke_transfer_data() { test::add_backend_rows(); }
    void revoke_transfer() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db);
        const QString transfers = QStringLiteral("党员转出记录表"), link = QStringLiteral("党员编号");
        QVERIFY(f.add_member(QStringLiteral("A"), QStringLiteral("转出")));
        QVERIFY(f.set_member(QStringLiteral("A"), QStringLiteral("转出时间"), QDateTime(QDate(2017, 4, 1), QTime(0, 0))));
        QVERIFY(f.add_member(QStringLiteral("B"), QStringLiteral("转出")));
        // A gets two transfer records and B one, so the test shows that all of A's records go and
        // that B's stays.
        for (const char* n : {"A", "A", "B"}) QVERIFY(insert_linked(f.db.conn(), transfers, link, QString::fromUtf8(n)));
        app().current_member_number = QStringLiteral("A");

        // The transfer records are deleted and the state returns to 在册, while 转出时间 keeps its value
        // in the member row.
        QVERIFY(revoke_transfer_out(&f.list, app().current_member_number));
        QCOMPARE(f.member_text("A", "在册状态"), QStringLiteral("在册"));
        QCOMPARE(f.member_text("A", "转出时间"), QStringLiteral("2017-4-1"));
        QCOMPARE(f.rows(transfers, link, "A"), 0);
        QCOMPARE(f.rows(transfers, link, "B"), 1);
        QCOMPARE(f.member_text("B", "在册状态"), QStringLiteral("转出"));

        // The state and the records go together: when the records cannot be deleted the state
        // stays too.
        app().current_member_number = QStringLiteral("B");
        // Without the table the delete statement has to fail. B must then still read 转出, so a
        // state change made earlier in the same action has to be undone.
        QVERIFY(f.db.conn().execute(QStringLiteral("DROP TABLE ") + transfers));
        QVERIFY(!revoke_transfer_out(&f.list, app().current_member_number));
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("撤销转出失败！")});
        QCOMPARE(f.member_text("B", "在册状态"), QStringLiteral("转出"));
    }

    void delete_members_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QStringList>("chosen");
        per_backend([&](const QString& b) {
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(b + QLatin1Char('/') + QLatin1String(name))); };
            *row("three") << b << QStringList{"A", "C", "D"};
            *row("one") << b << QStringList{"B"};
            // An empty number never reaches a statement: it would catch a member stored without one.
            *row("empty number") << b << QStringList{""};
        });
    }
    void delete_members() {
        QFETCH(QString, backend);
        QFETCH(QStringList, chosen);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db);
        const QStringList all{"A", "B", "C", "D", ""};
        QVERIFY(f.add_members_with_records(all));
        // In the row "three" the current member B is not among the chosen A, C and D and must
        // survive: the list passed in decides, not the current member.
        app().current_member_number = QStringLiteral("B");

        QVERIFY(delete_members_with_records(&f.list, chosen));

        QCOMPARE(f.harness.messages.size(), 0);
        const int listed = int(member_record_tables_present().size());
        for (const QString& n : all) {
            // For "three", A, C and D count as gone, while B and the member without a number stay.
            // For "empty number" nobody is gone, although the call still returns true. The kept
            // tables hold their rows in every case.
            const bool gone = !n.isEmpty() && chosen.contains(n);
            QCOMPARE(f.member_rows(n), gone ? 0 : 1);
            QCOMPARE(f.listed_rows(n), gone ? 0 : listed);
            QCOMPARE(f.kept_rows(n), int(kKeptTables.size()));
        }
    }

    void failure_changes_nothing_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("wipe");
        per_backend([&](const QString& b) {
            QTest::newRow(qPrintable(b + QStringLiteral("/delete"))) << b << false;
            QTest::newRow(qPrintable(b + QStringLiteral("/wipe"))) << b << true;
        });
    }
    void failure_changes_nothing() {
        QFETCH(QString, backend);
        QFETCH(bool, wipe);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db);
        QVERIFY(f.add_members_with_records({"A", "B"}));
        // A listed table late in the order that the database has lost: its statement fails after
        // the earlier tables were emptied.
        const QString lost = QStringLiteral("培训记录表");
        const QStringList present = member_record_tables_present();
        // More than half of the listed tables come before the lost one, so there is real work to
        // undo. The check also fails if the table is not listed at all, since indexOf then gives
        // -1.
        QVERIFY(present.indexOf(lost) > present.size() / 2);
        QVERIFY(f.db.conn().execute(QStringLiteral("DROP TABLE ") + lost));
        // Taken after the table was dropped, so that the loss itself does not show up as a
        // difference between the two snapshots.
        const QStringList before = f.snapshot({"A", "B"});

        QVERIFY(!(wipe ? wipe_member_data(&f.list) : delete_members_with_records(&f.list, {"A", "B"})));

        QCOMPARE(f.harness.message_texts(),
                 QStringList{wipe ? QStringLiteral("党员数据清除失败！") : kDeleteFailed});
        QCOMPARE(f.snapshot({"A", "B"}), before);
    }

    void delete_current_row_data() { test::add_backend_rows(); }
    void delete_current_row() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db);
        QVERIFY(f.add_members_with_records({"A", "B"}));
        app().current_member_number = QStringLiteral("A");

        QVERIFY(delete_current_member_row(&f.list, app().current_member_number));
        QCOMPARE(f.member_rows("A"), 0);
        // Unlike delete_members_with_records, this action removes just the member row; the listed
        // records of A remain, one in each table.
        QCOMPARE(f.listed_rows("A"), int(member_record_tables_present().size()));
        QCOMPARE(f.kept_rows("A"), int(kKeptTables.size()));
        QCOMPARE(f.member_rows("B"), 1);
        QCOMPARE(f.harness.messages.size(), 0);
    }

    void wipe_data() { test::add_backend_rows(); }
    void wipe() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db);
        QVERIFY(f.add_members_with_records({"A", "B"}));
        // These two rows make sure the tables are not empty, so an unchanged count really shows
        // that the wipe passed them by.
        QVERIFY(insert_linked(f.db.conn(), QStringLiteral("组织机构信息表"), QStringLiteral("机构名称"), QStringLiteral("第一支部")));
        QVERIFY(insert_linked(f.db.conn(), QStringLiteral("用户权限信息表"), QStringLiteral("用户名称"), QStringLiteral("赵六")));
        const auto count = [&](const QString& t) {
            return f.db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt();
        };
        const QStringList untouched{QStringLiteral("组织机构信息表"), QStringLiteral("用户权限信息表"),
                                    QStringLiteral("管理员信息表"), QStringLiteral("全国民族列表")};
        QList<int> before;
        for (const QString& t : untouched) before << count(t);

        QVERIFY(wipe_member_data(&f.list));

        QCOMPARE(f.harness.messages.size(), 0);
        QCOMPARE(count(kMembers), 0);
        for (const QString& t : member_record_tables_present()) QCOMPARE(count(t), 0);
        // The kept tables still hold both members' rows although the members themselves are gone.
        for (const char* n : {"A", "B"}) QCOMPARE(f.kept_rows(QString::fromUtf8(n)), int(kKeptTables.size()));
        QList<int> after;
        for (const QString& t : untouched) after << count(t);
        QCOMPARE(after, before);
    }

    // The member list refuses each launcher to a user without its right, before any question,
    // window or change.
    void rights_refused_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<int>("right");   // the one right the user holds, -1 for none
        QTest::addColumn<QString>("message");
        const QString death = QStringLiteral("你不具备亡故人员管理的权限，请联系管理员授权！");
        const QString removal = QStringLiteral("你不具备删除党员的权限，请联系管理员授权！");
        const QString admin = QStringLiteral("此操作涉及数据安全，只有admin用户可以执行此操作！");
        per_backend([&](const QString& b) {
            // Adds the whole row itself, with a tag made of backend, launcher and right, such as
            // "超级按钮_亡故登记/-1" after the backend name. The right is part of the tag because each
            // launcher appears twice.
            auto row = [&](const char* launcher, int right, const QString& message) {
                QTest::newRow(qPrintable(b + QLatin1Char('/') + QString::fromUtf8(launcher) + QLatin1Char('/') +
                                         QString::number(right)))
                    << b << QString::fromUtf8(launcher) << right << message;
            };
            for (const char* l : {"超级按钮_亡故登记", "超级按钮_亡故详情", "超级按钮_亡故撤销"}) {
                row(l, -1, death);
                // The second row gives the user a different right, to show that holding some right
                // is not enough; it has to be the launcher's own.
                row(l, right_member_delete, death);
            }
            row("超级按钮_删除人员", -1, removal);
            row("超级按钮_删除人员", right_death_registration, removal);
            // Not even 全局管理 may wipe the member data.
            row("超级按钮_清空党员数据", right_global_admin, admin);
            row("超级按钮_清空党员数据", right_member_delete, admin);
        });
    }
    void rights_refused() {
        QFETCH(QString, backend);
        QFETCH(QString, launcher);
        QFETCH(int, right);
        QFETCH(QString, message);
        test::TestHome home;
        Fixture f(backend);
        MD_REQUIRE_DB(f.db);
        // The member is deceased and has records, so a launcher that got past the refusal would
        // have something to show or change.
        QVERIFY(f.add_deceased("A") && f.add_records("A"));
        // Built while admin is still logged in; the user changes below. The refusal therefore has
        // to follow whoever is logged in when the button is clicked.
        MemberListWindow list;
        app().current_member_number = QStringLiteral("A");
        if (right < 0) Fixture::login(QStringLiteral("赵六"), {});
        else Fixture::login(QStringLiteral("赵六"), {RightIndex(right)});
        const QStringList before = f.snapshot({"A"});
        // Drops earlier messages, so the comparison below sees only what the click caused.
        f.harness.clear();
        QSignalSpy launched(&list, &MemberListWindow::launched);

        // Must exist before the click. If a launcher opened a dialog after all, the guard would
        // close it and the count would fail the test, where otherwise the test would wait forever.
        DialogGuard guard;
        auto* button = list.findChild<QAbstractButton*>(launcher);
        // findChild gives null for an unknown object name, so the test stops here before the
        // pointer is used.
        QVERIFY(button);
        button->click();

        QCOMPARE(f.harness.message_texts(), QStringList{message});
        QCOMPARE(launched.count(), 0);
        QCOMPARE(guard.closed, 0);
        QCOMPARE(f.snapshot({"A"}), before);
    }
};

// Supplies main() with the application object the windows need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestMemberStatus)
#include "test_member_status.moc"
