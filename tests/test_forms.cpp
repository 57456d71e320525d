// links: md_forms
// The shared window layer: the date-box pair, the refilling combo, the edit-state button bar,
// field reading and writing by kind, and the required-field test, on both backends where they
// touch the database.
#include "core/AppState.h"
#include "forms/DateBox.h"
#include "forms/EditButtonBar.h"
#include "forms/RecordFields.h"
#include "forms/RefillCombo.h"
#include "forms/RequiredFields.h"
#include "forms/Widgets.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace md;
using namespace md::forms;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// One column of every kind the forms read and write.
const char* const kTestTable =
    "table 表单测试表\n"
    "  记录编号  text(10)\n"
    "  党员编号  text(50)\n"
    "  考察人    text(50)\n"
    "  考察日期  datetime\n"
    "  登记时刻  datetime\n"
    "  得分      double\n"
    "  次数      integer\n"
    "  备注      memo\n"
    "  附件      bytes\n"
    "table 表单选项表\n"
    "  ID autonumber\n"
    "  类别 text(50)\n";

struct FormsDb : test::SharedDatabase {
    explicit FormsDb(const QString& backend) : SharedDatabase(backend) {}
    bool add(const char* number, const char* inspector) {
        return db.conn().execute(u("insert into 表单测试表 (记录编号, 考察人) values (?, ?)"), {u(number), u(inspector)});
    }
};

QStringList items_of(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// The controls of a small record edit group over 表单测试表, bound by kind.
struct EditGroup {
    QWidget window;
    QLineEdit* number = make_column_box(u("表单测试表"), u("记录编号"), &window);
    QLineEdit* inspector = make_column_box(u("表单测试表"), u("考察人"), &window);
    DateBoxPair* day = new DateBoxPair(u("考察日期"), &window);
    DateBoxPair* moment = new DateBoxPair(u("登记时刻"), &window);
    QLineEdit* score = make_column_box(u("表单测试表"), u("得分"), &window);
    QLineEdit* count = make_column_box(u("表单测试表"), u("次数"), &window);
    QPlainTextEdit* memo = make_memo(u("编辑框_备注"), &window);
    PictureField* picture = new PictureField(&window);
    RecordFields fields;
    EditGroup() {
        const struct { const char* column; QWidget* control; bool with_time; } binds[] = {
            {"记录编号", number, false}, {"考察人", inspector, false}, {"考察日期", day, false},
            {"登记时刻", moment, true}, {"得分", score, false}, {"次数", count, false},
            {"备注", memo, false}, {"附件", picture, false}};
        for (const auto& b : binds)
            QVERIFY(fields.bind_column(u("表单测试表"), u(b.column), b.control, QString(), b.with_time));
    }
};

}  // namespace

class FormsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(Schema::add_tables(u(kTestTable), &error), qPrintable(error));
    }

    // ---- the date-box pair ----

    void date_text_read_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");   // DateRead::Status
        QTest::addColumn<QDateTime>("value");
        const int empty = int(DateRead::Status::Empty), date = int(DateRead::Status::Date),
                  bad = int(DateRead::Status::Unreadable);
        const QDateTime d(QDate(2016, 1, 5), QTime(0, 0));
        QTest::newRow("empty box is no date") << "" << empty << QDateTime();
        QTest::newRow("hyphen") << "2016-1-5" << date << d;
        QTest::newRow("padded") << "2016-01-05" << date << d;
        QTest::newRow("platform text") << "2016年1月5日" << date << d;
        QTest::newRow("slashes") << "2016/1/5" << date << d;
        QTest::newRow("time dropped") << "2016-1-5 8:30:00" << date << d;
        QTest::newRow("impossible day") << "2016年2月30日" << bad << QDateTime();
        QTest::newRow("words") << "去年" << bad << QDateTime();
        QTest::newRow("a blank") << " " << bad << QDateTime();
        QTest::newRow("zero date of the old type") << "1899-12-30" << bad << QDateTime();
        QTest::newRow("empty date of the platform") << "100-1-1" << bad << QDateTime();
        QTest::newRow("first year shown") << "1900-1-1" << date << QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    }
    void date_text_read() {
        QFETCH(QString, text);
        QFETCH(int, status);
        QFETCH(QDateTime, value);
        const DateRead r = read_date_text(text);
        QCOMPARE(int(r.status), status);
        QCOMPARE(r.value, value);
        QCOMPARE(r.stored().isNull(), status != int(DateRead::Status::Date));
        QCOMPARE(unreadable_date_message(u("考察日期")), u("考察日期 格式不对！"));
    }

    void date_shown_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("hyphen");
        QTest::newRow("NULL") << QVariant() << "" << "";
        QTest::newRow("zero date") << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << "" << "";
        QTest::newRow("year 100") << QVariant(QDateTime(QDate(100, 1, 1), QTime(0, 0))) << "" << "";
        QTest::newRow("year 1899") << QVariant(QDate(1899, 6, 1)) << "" << "";
        QTest::newRow("a date") << QVariant(QDateTime(QDate(2016, 1, 5), QTime(0, 0))) << "2016年1月5日" << "2016-1-5";
        QTest::newRow("a date text") << QVariant(u("2016-01-05")) << "2016年1月5日" << "2016-1-5";
        QTest::newRow("1900") << QVariant(QDate(1900, 1, 1)) << "1900年1月1日" << "1900-1-1";
    }
    void date_shown() {
        QFETCH(QVariant, stored);
        QTEST(shown_date_text(stored), "chinese");
        QTEST(shown_date_text(stored, DateTextStyle::Hyphen), "hyphen");
        DateBoxPair pair(u("考察日期"));
        pair.set_text(u("旧"));
        pair.show_stored(stored);
        QTEST(pair.text(), "chinese");
    }

    void date_pair_picks() {
        QWidget window;
        DateBoxPair pair(u("考察日期"), &window, DateEntry::ReadOnly);
        QCOMPARE(pair.box()->objectName(), u("编辑框_考察日期"));
        QCOMPARE(pair.picker()->objectName(), u("日期框_考察日期"));
        QVERIFY(pair.box()->isReadOnly());
        QSignalSpy picked(&pair, &DateBoxPair::date_picked);
        pair.picker()->setDate(QDate(2016, 1, 5));
        QCOMPARE(pair.text(), u("2016年1月5日"));
        QCOMPARE(picked.count(), 1);
        // Choosing the day the picker already shows still writes it into an emptied box.
        pair.clear();
        QVERIFY(pair.is_empty());
        QVERIFY(pair.read().empty());
        emit pair.picker()->calendarWidget()->clicked(QDate(2016, 1, 5));
        QCOMPARE(pair.text(), u("2016年1月5日"));
        QCOMPARE(pair.read().value, QDateTime(QDate(2016, 1, 5), QTime(0, 0)));
        // Showing a stored date moves the picker without counting as a pick.
        pair.show_stored(QDateTime(QDate(2010, 7, 1), QTime(0, 0)));
        QCOMPARE(pair.picker()->date(), QDate(2010, 7, 1));
        QCOMPARE(picked.count(), 2);
        pair.set_locked(true);
        QVERIFY(!pair.box()->isEnabled());
        QVERIFY(!pair.picker()->isEnabled());

        DateBoxPair typed(u("亡故时间"), &window, DateEntry::Typeable, DateTextStyle::Hyphen);
        QVERIFY(!typed.box()->isReadOnly());
        typed.picker()->setDate(QDate(2020, 2, 29));
        QCOMPARE(typed.text(), u("2020-2-29"));
        typed.set_text(u("2020-2-30"));
        QVERIFY(!typed.read().ok());
    }

    // ---- the refilling combo ----

    void combo_used_values_data() { test::add_backend_rows(); }
    void combo_used_values() {
        QFETCH(QString, backend);
        FormsDb b(backend);
        MD_REQUIRE_DB(b.db);
        for (auto [n, who] : {std::pair{"KC1", "王五"}, {"KC2", "李四"}, {"KC3", "王五"}, {"KC4", ""}, {"KC5", "Zhang"},
                              {"KC6", "apple"}})
            QVERIFY(b.add(n, who));
        QVERIFY(b.db.conn().execute(u("insert into 表单测试表 (记录编号) values ('KC7')")));   // NULL

        RefillCombo combo(u("组合框_考察人"), ComboSource::used_values(u("表单测试表"), u("考察人")), nullptr);
        QCOMPARE(combo.count(), 0);   // filled at the drop-down, not before
        combo.setEditText(u("新来的"));
        combo.showPopup();
        combo.hidePopup();
        // Distinct, no empty value, in one text order on both backends.
        QCOMPARE(items_of(&combo), (QStringList{u("Zhang"), u("apple"), u("李四"), u("王五")}));
        QCOMPARE(combo.currentText(), u("新来的"));

        // A value stored meanwhile is offered at the next drop-down; a picked text stays after it.
        QVERIFY(b.add("KC8", "赵六"));
        combo.setCurrentIndex(2);
        combo.showPopup();
        combo.hidePopup();
        QCOMPARE(combo.count(), 5);
        QCOMPARE(combo.currentText(), u("李四"));

        ComboSource with_empty = ComboSource::used_values(u("表单测试表"), u("考察人")).with_first_empty_item();
        QCOMPARE(combo_items(with_empty).value(0), QString());
        QCOMPARE(combo_items(with_empty).size(), 6);
    }

    void combo_option_table_data() { test::add_backend_rows(); }
    void combo_option_table() {
        QFETCH(QString, backend);
        FormsDb b(backend);
        MD_REQUIRE_DB(b.db);
        for (const char* k : {"谈心", "函询", "考核", "函询"})
            QVERIFY(b.db.conn().execute(u("insert into 表单选项表 (类别) values (?)"), {u(k)}));
        bool ok = false;
        QCOMPARE(combo_items(ComboSource::option_table(u("表单选项表"), u("类别")), nullptr, &ok),
                 (QStringList{u("谈心"), u("函询"), u("考核"), u("函询")}));   // the table's order
        QVERIFY(ok);
        QStringList sorted{u("谈心"), u("函询"), u("考核"), u("函询")};
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(combo_items(ComboSource::option_table(u("表单选项表"), u("类别"), true)), sorted);

        // A read-only box beside the combo gets the pick.
        QWidget window;
        QLineEdit box(&window);
        RefillCombo combo(u("组合框_类别"), ComboSource::option_table(u("表单选项表"), u("类别")), &window, false);
        combo.set_target_box(&box);
        combo.set_shown_text(u("以前的类别"));
        QCOMPARE(combo.shown_text(), u("以前的类别"));
        combo.showPopup();
        combo.hidePopup();
        QCOMPARE(combo.count(), 4);
        QCOMPARE(combo.shown_text(), u("以前的类别"));   // kept, though no item
        QSignalSpy picked(&combo, &RefillCombo::item_picked);
        emit combo.activated(2);
        QCOMPARE(box.text(), u("考核"));
        QCOMPARE(picked.count(), 1);

        // Names the schema does not know never reach SQL: an empty list.
        for (auto [t, c] : {std::pair{"表单选项表", "无此列"}, {"无此表", "类别"},
                            {"表单选项表", "类别 from 表单选项表; delete from 表单选项表; select 类别"}}) {
            QCOMPARE(combo_items(ComboSource::option_table(u(t), u(c)), nullptr, &ok), QStringList());
            QVERIFY(!ok);
            QCOMPARE(combo_items(ComboSource::used_values(u(t), u(c)), nullptr, &ok), QStringList());
            QVERIFY(!ok);
        }
        QCOMPARE(b.db.conn().scalar(u("select count(*) from 表单选项表")).toInt(), 4);
    }

    void combo_fixed_and_generated() {
        RefillCombo fixed(u("组合框_显示条件"), ComboSource::fixed({u("全部显示"), u("正式党员")}), nullptr, false);
        QCOMPARE(fixed.count(), 2);   // there before any drop-down
        fixed.set_shown_text(u("正式党员"));
        QCOMPARE(fixed.currentIndex(), 1);
        int calls = 0;
        RefillCombo years(u("组合框_起始年"), ComboSource::generated([&] {
                              ++calls;
                              return QStringList{u("2015年"), u("2016年")};
                          }),
                          nullptr);
        years.setEditText(u("2016年"));
        years.showPopup();
        years.hidePopup();
        years.showPopup();
        years.hidePopup();
        QCOMPARE(calls, 2);
        QCOMPARE(years.count(), 2);
        QCOMPARE(years.currentText(), u("2016年"));
    }
};

QTEST_MAIN(FormsTest)
#include "test_forms.moc"
