// links: md_forms
// The shared window layer: the date-box pair, the refilling combo, the edit-state button bar,
// field reading and writing by kind, and the required-field test, on both backends where they
// touch the database.
#include "core/AppState.h"
#include "forms/DateBox.h"
#include "forms/EditButtonBar.h"
#include "forms/FieldForm.h"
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
#include <QGroupBox>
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
        // Only two columns are given, so the others stay NULL. The values go in as parameters,
        // which keeps them out of the SQL text.
        return db.conn().execute(u("insert into 表单测试表 (记录编号, 考察人) values (?, ?)"), {u(number), u(inspector)});
    }
};

// Finds a control by its object name at any depth, for controls that are looked up by name instead
// of through a getter.
bool child_exists(QWidget* w, const char* name) { return w->findChild<QWidget*>(u(name)) != nullptr; }

QStringList items_of(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// The controls of a small record edit group over 表单测试表, bound by kind.
struct EditGroup {
    // Declared first because the members below take its address as their parent while they are
    // built. As Qt children they belong to it and are deleted with it, so a test just puts an
    // EditGroup on the stack.
    QWidget window;
    QLineEdit* number = make_column_box(u("表单测试表"), u("记录编号"), &window);
    QLineEdit* inspector = make_column_box(u("表单测试表"), u("考察人"), &window);
    DateBoxPair* day = new DateBoxPair(u("考察日期"), &window);
    DateBoxPair* moment = new DateBoxPair(u("登记时刻"), &window);
    QLineEdit* score = make_column_box(u("表单测试表"), u("得分"), &window);
    QLineEdit* count = make_column_box(u("表单测试表"), u("次数"), &window);
    QPlainTextEdit* memo = make_memo(u("编辑框_备注"), &window);
    PictureField* picture = new PictureField(&window);
    // Declared after the controls it points to, so it goes away before the window deletes them.
    RecordFields fields;
    EditGroup() {
        // The column type datetime does not tell a date from a date with a time, so the flag does:
        // only 登记时刻 keeps its time. The other kinds follow from the schema.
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
        // Binding a column and filling a combo both look the names up in the schema, so the test
        // tables must be known there before the first test runs.
        QVERIFY2(Schema::add_tables(u(kTestTable), &error), qPrintable(error));
    }

    // ---- the date-box pair ----

    void date_text_read_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");   // DateRead::Status
        QTest::addColumn<QDateTime>("value");
        // The states travel as int, a type Qt Test can already store in a data column and print on
        // a failure.
        const int empty = int(DateRead::Status::Empty), date = int(DateRead::Status::Date),
                  bad = int(DateRead::Status::Unreadable);
        const QDateTime d(QDate(2016, 1, 5), QTime(0, 0));
        // Empty and Unreadable are kept apart: an empty box is a valid answer meaning no date,
        // while a single blank further down counts as text that can't be read.
        QTest::newRow("empty box is no date") << "" << empty << QDateTime();
        QTest::newRow("hyphen") << "2016-1-5" << date << d;
        QTest::newRow("padded") << "2016-01-05" << date << d;
        QTest::newRow("platform text") << "2016年1月5日" << date << d;
        QTest::newRow("slashes") << "2016/1/5" << date << d;
        QTest::newRow("time dropped") << "2016-1-5 8:30:00" << date << d;
        // A text of the right form is not enough; the day has to exist in the calendar, and it is
        // not moved on to 1 March.
        QTest::newRow("impossible day") << "2016年2月30日" << bad << QDateTime();
        QTest::newRow("words") << "去年" << bad << QDateTime();
        QTest::newRow("a blank") << " " << bad << QDateTime();
        // The two values that stand for no date are refused when typed, like anything before 1900;
        // 1900-1-1 is the first day accepted.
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
        // stored() is null for an empty box and for an unreadable one alike, so a caller has to
        // look at the status first, or a mistyped date would be saved as no date.
        QCOMPARE(r.stored().isNull(), status != int(DateRead::Status::Date));
        QCOMPARE(unreadable_date_message(u("考察日期")), u("考察日期 格式不对！"));
    }

    void date_shown_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("hyphen");
        QTest::newRow("NULL") << QVariant() << "" << "";
        // Stored values before 1900 are shown as an empty box, just like NULL, so the user never
        // sees a placeholder date.
        QTest::newRow("zero date") << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << "" << "";
        QTest::newRow("year 100") << QVariant(QDateTime(QDate(100, 1, 1), QTime(0, 0))) << "" << "";
        QTest::newRow("year 1899") << QVariant(QDate(1899, 6, 1)) << "" << "";
        QTest::newRow("a date") << QVariant(QDateTime(QDate(2016, 1, 5), QTime(0, 0))) << "2016年1月5日" << "2016-1-5";
        // A stored text is accepted too and is parsed before it is shown, so its padding
        // disappears.
        QTest::newRow("a date text") << QVariant(u("2016-01-05")) << "2016年1月5日" << "2016-1-5";
        QTest::newRow("1900") << QVariant(QDate(1900, 1, 1)) << "1900年1月1日" << "1900-1-1";
    }
    void date_shown() {
        QFETCH(QVariant, stored);
        QTEST(shown_date_text(stored), "chinese");
        QTEST(shown_date_text(stored, DateTextStyle::Hyphen), "hyphen");
        DateBoxPair pair(u("考察日期"));
        // The box starts with an old text, so the rows that show nothing prove that show_stored
        // empties it and does not merely skip them.
        pair.set_text(u("旧"));
        pair.show_stored(stored);
        QTEST(pair.text(), "chinese");
    }

    void date_pair_picks() {
        QWidget window;
        // ReadOnly closes the box to typing, but the picker still writes into it.
        DateBoxPair pair(u("考察日期"), &window, DateEntry::ReadOnly);
        QCOMPARE(pair.box()->objectName(), u("编辑框_考察日期"));
        QCOMPARE(pair.picker()->objectName(), u("日期框_考察日期"));
        QVERIFY(pair.box()->isReadOnly());
        QSignalSpy picked(&pair, &DateBoxPair::date_picked);
        // A change of the picker's date counts as a pick: it writes the text in the pair's style
        // and emits date_picked once.
        pair.picker()->setDate(QDate(2016, 1, 5));
        QCOMPARE(pair.text(), u("2016年1月5日"));
        QCOMPARE(picked.count(), 1);
        // Choosing the day the picker already shows still writes it into an emptied box.
        pair.clear();
        QVERIFY(pair.is_empty());
        QVERIFY(pair.read().empty());
        // QDateEdit reports only a changed date, so picking the same day again would go unnoticed;
        // the pair therefore listens to the calendar's click as well, and the test emits that.
        emit pair.picker()->calendarWidget()->clicked(QDate(2016, 1, 5));
        QCOMPARE(pair.text(), u("2016年1月5日"));
        QCOMPARE(pair.read().value, QDateTime(QDate(2016, 1, 5), QTime(0, 0)));
        // Showing a stored date moves the picker without counting as a pick.
        pair.show_stored(QDateTime(QDate(2010, 7, 1), QTime(0, 0)));
        QCOMPARE(pair.picker()->date(), QDate(2010, 7, 1));
        // The two picks above and nothing more: had show_stored counted, a window loading a record
        // would look as if the user had edited it.
        QCOMPARE(picked.count(), 2);
        pair.set_locked(true);
        QVERIFY(!pair.box()->isEnabled());
        QVERIFY(!pair.picker()->isEnabled());

        DateBoxPair typed(u("亡故时间"), &window, DateEntry::Typeable, DateTextStyle::Hyphen);
        QVERIFY(!typed.box()->isReadOnly());
        typed.picker()->setDate(QDate(2020, 2, 29));
        QCOMPARE(typed.text(), u("2020-2-29"));
        // set_text puts in whatever it is given; the impossible day is only noticed by read().
        typed.set_text(u("2020-2-30"));
        QVERIFY(!typed.read().ok());
    }

    // ---- the refilling combo ----

    void combo_used_values_data() { test::add_backend_rows(); }
    void combo_used_values() {
        QFETCH(QString, backend);
        FormsDb b(backend);
        MD_REQUIRE_DB(b.db);
        // 王五 appears twice, KC4 has an empty text and KC7 below has NULL, so four distinct values
        // remain from seven rows.
        for (auto [n, who] : {std::pair{"KC1", "王五"}, {"KC2", "李四"}, {"KC3", "王五"}, {"KC4", ""}, {"KC5", "Zhang"},
                              {"KC6", "apple"}})
            QVERIFY(b.add(n, who));
        QVERIFY(b.db.conn().execute(u("insert into 表单测试表 (记录编号) values ('KC7')")));   // NULL

        RefillCombo combo(u("组合框_考察人"), ComboSource::used_values(u("表单测试表"), u("考察人")), nullptr);
        QCOMPARE(combo.count(), 0);   // filled at the drop-down, not before
        // A text that is no item of the list; refilling must not replace it with one.
        combo.setEditText(u("新来的"));
        combo.showPopup();
        combo.hidePopup();
        // Distinct, no empty value, in one text order on both backends.
        QCOMPARE(items_of(&combo), (QStringList{u("Zhang"), u("apple"), u("李四"), u("王五")}));
        QCOMPARE(combo.currentText(), u("新来的"));
        // Created after the first fill, so it counts only what happens from here on.
        QSignalSpy changes(&combo, &QComboBox::currentTextChanged);

        // A value stored meanwhile is offered at the next drop-down; a picked text stays after it.
        QVERIFY(b.add("KC8", "赵六"));
        // Index 2 is 李四 in the list as filled so far. The refill clears and rebuilds the items,
        // yet has to find this text again without reporting a change.
        combo.setCurrentIndex(2);
        combo.showPopup();
        combo.hidePopup();
        QCOMPARE(combo.count(), 5);
        QCOMPARE(combo.currentText(), u("李四"));
        // If the refill emitted a change as well, a window listening to it would reload for a
        // choice nobody made.
        QCOMPARE(changes.count(), 1);   // the pick, not the refill

        ComboSource with_empty = ComboSource::used_values(u("表单测试表"), u("考察人")).with_first_empty_item();
        QCOMPARE(combo_items(with_empty).value(0), QString());
        // The five distinct names plus the empty item in front.
        QCOMPARE(combo_items(with_empty).size(), 6);
    }

    void combo_option_table_data() { test::add_backend_rows(); }
    void combo_option_table() {
        QFETCH(QString, backend);
        FormsDb b(backend);
        MD_REQUIRE_DB(b.db);
        // 函询 is stored twice on purpose: an option table is shown as it stands, duplicates
        // included, unlike the used values of a column.
        for (const char* k : {"谈心", "函询", "考核", "函询"})
            QVERIFY(b.db.conn().execute(u("insert into 表单选项表 (类别) values (?)"), {u(k)}));
        bool ok = false;
        QCOMPARE(combo_items(ComboSource::option_table(u("表单选项表"), u("类别")), nullptr, &ok),
                 (QStringList{u("谈心"), u("函询"), u("考核"), u("函询")}));   // the table's order
        QVERIFY(ok);
        QStringList sorted{u("谈心"), u("函询"), u("考核"), u("函询")};
        std::sort(sorted.begin(), sorted.end());
        // The third argument asks for sorting; the expected list is sorted by QString's own
        // comparison, so the result has to follow character codes on both backends.
        QCOMPARE(combo_items(ComboSource::option_table(u("表单选项表"), u("类别"), true)), sorted);

        // A read-only box beside the combo gets the pick.
        QWidget window;
        QLineEdit box(&window);
        RefillCombo combo(u("组合框_类别"), ComboSource::option_table(u("表单选项表"), u("类别")), &window, false);
        // With a target box the combo serves only for choosing: shown_text and set_shown_text work
        // on the box, which can hold a text that is no item.
        combo.set_target_box(&box);
        combo.set_shown_text(u("以前的类别"));
        QCOMPARE(combo.shown_text(), u("以前的类别"));
        combo.showPopup();
        combo.hidePopup();
        QCOMPARE(combo.count(), 4);
        QCOMPARE(combo.shown_text(), u("以前的类别"));   // kept, though no item
        QSignalSpy picked(&combo, &RefillCombo::item_picked);
        combo.setCurrentIndex(2);
        // setCurrentIndex does not emit textActivated, since Qt sends that only for a user's
        // choice; the test sends it to stand in for the click.
        emit combo.textActivated(combo.itemText(2));
        QCOMPARE(box.text(), u("考核"));
        QCOMPARE(picked.count(), 1);

        // Names the schema does not know never reach SQL: an empty list.
        for (auto [t, c] : {std::pair{"表单选项表", "无此列"}, {"无此表", "类别"},
                            {"表单选项表", "类别 from 表单选项表; delete from 表单选项表; select 类别"}}) {
            QCOMPARE(combo_items(ComboSource::option_table(u(t), u(c)), nullptr, &ok), QStringList());
            // ok tells a refused name from a table that is merely empty, as both give an empty
            // list. It is still true from the query above, so the call has to set it.
            QVERIFY(!ok);
            QCOMPARE(combo_items(ComboSource::used_values(u(t), u(c)), nullptr, &ok), QStringList());
            QVERIFY(!ok);
        }
        // The third pair carries a delete statement inside the column name; all four rows still
        // being there shows that it never ran.
        QCOMPARE(b.db.conn().scalar(u("select count(*) from 表单选项表")).toInt(), 4);
    }

    void combo_fixed_and_generated() {
        RefillCombo fixed(u("组合框_显示条件"), ComboSource::fixed({u("全部显示"), u("正式党员")}), nullptr, false);
        QCOMPARE(fixed.count(), 2);   // there before any drop-down
        fixed.set_shown_text(u("正式党员"));
        QCOMPARE(fixed.currentIndex(), 1);
        int calls = 0;
        // The generator runs at each drop-down and not at construction, so the two drop-downs
        // below give exactly two calls. A list that depends on the current data is thus never
        // older than its last opening.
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
        // The refill keeps the text even though the items were replaced twice.
        QCOMPARE(years.currentText(), u("2016年"));

        // A list closing on an empty text puts the combo's closed-empty text in, then tells.
        RefillCombo months(u("组合框_截止月份"), ComboSource::fixed({u("1月"), u("2月")}), nullptr);
        // Given as a function, so the text can be worked out when the list closes and not when the
        // combo is set up.
        months.set_closed_empty_text([] { return u("2月"); });
        QString at_close;
        // The slot reads the text at the moment of the signal. It would still be empty if
        // list_closed came before the text is put in.
        QObject::connect(&months, &PopUpComboBox::list_closed, &months, [&] { at_close = months.currentText(); });
        months.setEditText(QString());
        months.showPopup();
        months.hidePopup();
        QCOMPARE(at_close, u("2月"));
        months.setEditText(u("1月"));
        months.showPopup();
        months.hidePopup();
        // A text already there is left alone; only an empty one is replaced.
        QCOMPARE(at_close, u("1月"));
    }

    // ---- fields by kind ----

    void fields_written_by_kind_data() { test::add_backend_rows(); }
    void fields_written_by_kind() {
        QFETCH(QString, backend);
        FormsDb b(backend);
        MD_REQUIRE_DB(b.db);
        EditGroup g;
        // The limit comes from the column, text(10), so the box can't take more than the table
        // holds.
        QCOMPARE(g.number->maxLength(), 10);
        QCOMPARE(g.fields.binding(u("登记时刻"))->kind, FieldKind::DateTime);
        QCOMPARE(g.fields.binding(u("备注"))->kind, FieldKind::Memo);
        QCOMPARE(g.fields.binding(u("附件"))->kind, FieldKind::Picture);
        // A column the schema does not know is refused at binding, before it could reach a record.
        QVERIFY(!g.fields.bind_column(u("表单测试表"), u("无此列"), g.number));

        // The texts carry what users really type: "12.5分" must be read as 12.5 and "3次" as 3, by
        // the number at the front.
        g.number->setText(u("KC20160001"));
        g.inspector->clear();
        g.day->set_text(u("2016-1-5"));
        g.moment->set_text(u("2016-1-5 8:30:15"));
        g.score->setText(u("12.5分"));
        g.count->setText(u("3次"));
        g.memo->setPlainText(u("第一行\n第二行"));
        g.picture->set_bytes(QByteArray("bytes"));
        QVariantHash values;
        // Saving has two halves: read() collects all values from the controls and can still
        // refuse, and only then is a record opened and written. A bad input thus never leaves a
        // half-filled record.
        QVERIFY(g.fields.read(values));
        Recordset rs(&b.db.conn());
        QVERIFY(rs.open(u("select * from 表单测试表")));
        QVERIFY(rs.add_new());
        // write() only sets the fields of the new record; update() stores them.
        QVERIFY(g.fields.write(rs, values));
        QVERIFY(rs.update());
        rs.close();

        QVERIFY(rs.open(u("select * from 表单测试表 where 记录编号 = ?"), {u("KC20160001")}));
        QVERIFY(!rs.is_null("考察人"));   // an empty box stores the empty text
        QCOMPARE(rs.text("考察人"), QString());
        QCOMPARE(rs.datetime_value("考察日期"), QDateTime(QDate(2016, 1, 5), QTime(0, 0)));
        QCOMPARE(rs.datetime_value("登记时刻"), QDateTime(QDate(2016, 1, 5), QTime(8, 30, 15)));
        QCOMPARE(rs.real_value("得分"), 12.5);
        QCOMPARE(rs.int64_value("次数"), 3);
        QCOMPARE(rs.text("备注"), u("第一行\n第二行"));
        QCOMPARE(rs.bytes_value("附件"), QByteArray("bytes"));

        // Shown again: numbers without trailing zeros, the time only where the kind has one.
        EditGroup shown;
        // show_row fills the controls and also remembers the values as the state to compare with,
        // which changed() uses below.
        QVERIFY(shown.fields.show_row(rs));
        rs.close();
        QCOMPARE(shown.day->text(), u("2016年1月5日"));
        // The hour is shown without a leading zero, and typing "2016-1-5 8:30:15" above led to the
        // same text as showing the stored value.
        QCOMPARE(shown.moment->text(), u("2016年1月5日 8:30:15"));
        QCOMPARE(shown.score->text(), u("12.5"));
        QCOMPARE(shown.count->text(), u("3"));
        QCOMPARE(shown.memo->toPlainText(), u("第一行\n第二行"));
        QCOMPARE(shown.picture->bytes(), QByteArray("bytes"));
        values.clear();
        QVERIFY(shown.fields.read(values));
        // Reading back what was just shown must give no change. Any loss on the way through the
        // texts, say in the real number or the time, would make an untouched record look edited.
        QCOMPARE(shown.fields.changed(values), QStringList());

        // An empty date box and no picture store NULL; an empty number box stores 0.
        EditGroup empty;
        empty.number->setText(u("KC20160002"));
        values.clear();
        // Empty date boxes do not stop the read; only unreadable ones do.
        QVERIFY(empty.fields.read(values));
        QVERIFY(rs.open(u("select * from 表单测试表")));
        QVERIFY(rs.add_new());
        QVERIFY(empty.fields.write(rs, values));
        QVERIFY(rs.update());
        rs.close();
        QVERIFY(rs.open(u("select * from 表单测试表 where 记录编号 = ?"), {u("KC20160002")}));
        // A date and a picture have no empty value of their own, so NULL is stored, whereas the
        // number column gets a real 0.
        QVERIFY(rs.is_null("考察日期"));
        QVERIFY(rs.is_null("登记时刻"));
        QVERIFY(rs.is_null("附件"));
        QVERIFY(!rs.is_null("得分"));
        QCOMPARE(rs.real_value("得分"), 0.0);
        rs.close();
    }

    void modify_writes_changed_fields_only_data() { test::add_backend_rows(); }
    void modify_writes_changed_fields_only() {
        QFETCH(QString, backend);
        FormsDb b(backend);
        MD_REQUIRE_DB(b.db);
        Connection& c = b.db.conn();
        // The record holds a zero date in 登记时刻, to see whether saving other fields would overwrite
        // it.
        QVERIFY(c.execute(u("insert into 表单测试表 (记录编号, 考察人, 考察日期, 登记时刻, 得分, 次数, 备注) "
                            "values (?, ?, ?, ?, ?, ?, ?)"),
                          {u("KC1"), u("王五"), QDateTime(QDate(2016, 1, 5), QTime(0, 0)),
                           QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 1.0, 2, u("旧")}));
        EditGroup g;
        Recordset rs(&c);
        QVERIFY(rs.open(u("select * from 表单测试表 where 记录编号 = ?"), {u("KC1")}));
        // The values shown here are the baseline for changed(), not what the table holds at the
        // time of saving.
        QVERIFY(g.fields.show_row(rs));
        rs.close();
        QCOMPARE(g.moment->text(), QString());   // the zero date shows as no date

        // Another workstation changes two columns meanwhile; this window changes others.
        QVERIFY(c.execute(u("update 表单测试表 set 次数 = 9, 备注 = '别处' where 记录编号 = 'KC1'")));
        g.inspector->setText(u("李四"));
        g.score->setText(u("1.00000001"));   // the same real
        g.day->clear();                      // an emptied date is a change: no date
        QVariantHash values;
        QVERIFY(g.fields.read(values));
        const QStringList changed = g.fields.changed(values);
        // 登记时刻 is missing from the list although its box is empty and the table holds a value:
        // shown empty and read empty is no change. 得分 is missing as well, because the difference
        // is too small to count.
        QCOMPARE(changed, (QStringList{u("考察人"), u("考察日期")}));
        QVERIFY(rs.open(u("select * from 表单测试表 where 记录编号 = ?"), {u("KC1")}));
        // Only the named columns are set. Writing all values would put the old 2 and 旧 back over
        // the other workstation's 9 and 别处.
        QVERIFY(g.fields.write_columns(rs, values, changed));
        QVERIFY(rs.update());
        rs.close();
        // Makes the written values the new baseline. Without it the next save would report the
        // same two columns again and could overwrite someone else's later change.
        g.fields.remember_written(values, changed);
        QVERIFY(g.fields.changed(values).isEmpty());

        QVERIFY(rs.open(u("select * from 表单测试表 where 记录编号 = ?"), {u("KC1")}));
        QCOMPARE(rs.text("考察人"), u("李四"));
        QVERIFY(rs.is_null("考察日期"));
        QCOMPARE(rs.int64_value("次数"), 9);
        QCOMPARE(rs.text("备注"), u("别处"));
        QCOMPARE(rs.real_value("得分"), 1.0);
        QCOMPARE(rs.datetime_value("登记时刻").date(), QDate(1899, 12, 30));   // left as stored
        rs.close();
    }

    void unreadable_date_stops_the_read() {
        EditGroup g;
        // The column is now bound twice. The constructor's binding comes first and has no label of
        // its own, so it is the one reported and the message names the column, not 考察时间.
        g.fields.bind(u("考察日期"), FieldKind::Date, g.day, u("考察时间"));   // a second binding, labelled
        g.day->set_text(u("2016年2月30日"));
        QVariantHash values;
        const FieldBinding* bad = nullptr;
        // The second argument receives the binding that failed, so a window can name the field in
        // its message.
        QVERIFY(!g.fields.read(values, &bad));
        QVERIFY(bad);
        QCOMPARE(bad->column, u("考察日期"));
        QCOMPARE(unreadable_date_message(bad->label), u("考察日期 格式不对！"));
        // Starts as true so that the call has to clear it. A null value alone could also mean an
        // empty date.
        bool ok = true;
        QVERIFY(g.fields.value(u("考察日期"), &ok).isNull());
        QVERIFY(!ok);
    }

    // ---- the button bar ----

    void button_bar_policies_data() {
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("grid_too");
        QTest::addColumn<bool>("delete_while_editing");
        // Under EditButtons 新增 and 修改 go grey during an edit while 删除 stays usable; under
        // AllButtons 删除 goes grey as well. The third row adds a grid that must be locked for as
        // long as the edit lasts.
        QTest::newRow("new and modify disable themselves") << int(ButtonPolicy::EditButtons) << false << true;
        QTest::newRow("locking enables every button") << int(ButtonPolicy::AllButtons) << false << false;
        QTest::newRow("grid disabled while editing") << int(ButtonPolicy::EditButtons) << true << true;
    }
    void button_bar_policies() {
        QFETCH(int, policy);
        QFETCH(bool, grid_too);
        QFETCH(bool, delete_while_editing);
        ui::TestHarness h;
        QWidget window;
        EditBarConfig config;
        config.policy = ButtonPolicy(policy);
        EditButtonBar bar(config, &window);
        QLineEdit* number = make_box(u("编辑框_记录编号"), &window, 0, true);
        QLineEdit* item = make_box(u("编辑框_考评项目"), &window);
        DateBoxPair* day = new DateBoxPair(u("考评起始日期"), &window);
        QLineEdit* kept = make_box(u("编辑框_在册状态"), &window);
        QWidget grid(&window);
        // The lock set and the clear set are separate: number is cleared by 新增 but never unlocked,
        // as it is in no lock set.
        bar.set_lock_set({item, day, kept});
        bar.add_to_clear_set(item);
        bar.add_to_clear_set(day);
        bar.add_to_clear_set(number);
        // This field is not emptied by 新增 but set to the given text.
        bar.add_to_clear_set(kept, u("在册"));
        // 修改 looks at this box to decide whether a record is shown; while it is empty the click is
        // refused.
        bar.set_key_box(number);
        if (grid_too) bar.add_disabled_while_editing(&grid);
        QSignalSpy added(&bar, &EditButtonBar::add_begun), saves(&bar, &EditButtonBar::save_requested),
            deletes(&bar, &EditButtonBar::delete_requested);

        // Checks the whole View state at once, and is called again after the refusal, the save and
        // the delete. A failing check leaves only the lambda, but Qt Test still records it.
        auto check_view = [&] {
            QCOMPARE(bar.state(), EditState::View);
            QVERIFY(!item->isEnabled() && !day->isEnabled() && !bar.save_button()->isEnabled());
            QVERIFY(bar.new_button()->isEnabled() && bar.modify_button()->isEnabled());
            QVERIFY(bar.delete_button()->isEnabled());
            QVERIFY(grid.isEnabled());
        };
        check_view();
        QCOMPARE(bar.new_button()->objectName(), u("按钮_新增"));
        QVERIFY(!bar.save_button()->autoDefault());

        // 修改 with nothing shown is refused.
        bar.modify_button()->click();
        QCOMPARE(h.message_texts(), QStringList{u("当前没有数据可修改，请点【新增】按钮添加新数据！")});
        check_view();

        // These stand for the record shown before, so that the clearing by 新增 can be seen.
        item->setText(u("旧项目"));
        day->set_text(u("2016年1月5日"));
        kept->setText(u("转出"));
        bar.new_button()->click();
        QCOMPARE(added.count(), 1);
        QCOMPARE(bar.state(), EditState::Add);
        QCOMPARE(bar.new_mode(), 1);
        QVERIFY(item->text().isEmpty() && day->is_empty());
        QCOMPARE(kept->text(), u("在册"));
        QVERIFY(item->isEnabled() && day->isEnabled() && bar.save_button()->isEnabled());
        QVERIFY(!bar.new_button()->isEnabled() && !bar.modify_button()->isEnabled());
        QCOMPARE(bar.delete_button()->isEnabled(), delete_while_editing);
        QCOMPARE(grid.isEnabled(), !grid_too);

        // 保存 only asks; the state stays until the window says it saved.
        bar.save_button()->click();
        QCOMPARE(saves.count(), 1);
        QCOMPARE(bar.state(), EditState::Add);
        // Fills the key box, which 新增 has cleared; without it the 修改 click below would be refused.
        number->setText(u("KP20160001"));
        bar.saved();
        check_view();
        QCOMPARE(bar.new_mode(), 1);   // kept after the save

        bar.modify_button()->click();
        QCOMPARE(bar.state(), EditState::Modify);
        QCOMPARE(bar.new_mode(), 0);
        QCOMPARE(item->text(), QString());   // 修改 keeps what the fields show
        bar.saved();

        // 删除 asks every time; Cancel changes nothing.
        h.queue_answers({ui::Answer::Cancel, ui::Answer::Ok});
        bar.delete_button()->click();
        QCOMPARE(deletes.count(), 0);
        bar.delete_button()->click();
        QCOMPARE(deletes.count(), 1);
        // mid(1) skips the refusal from the first 修改 click, which is still in the list.
        QCOMPARE(h.message_texts().mid(1), (QStringList{u("确定要删除当前选中的数据么？"), u("确定要删除当前选中的数据么？")}));
        check_view();
    }

    void button_bar_settings() {
        ui::TestHarness h;
        QWidget window;
        EditBarConfig config;
        config.new_name = u("按钮_新增人员");
        config.with_delete = false;
        // An empty refusal text switches the test for a shown record off, so no key box is needed
        // here.
        config.modify_refusal.clear();
        config.modify_enabled_at_start = false;
        EditButtonBar bar(config, &window);
        // With with_delete off there is no button at all and the getter gives null, so callers
        // have to test it.
        QVERIFY(!bar.delete_button());
        QVERIFY(child_exists(&window, "按钮_新增人员"));
        QVERIFY(!bar.modify_button()->isEnabled());   // until the first save
        // Called directly, because the disabled button would ignore a click.
        QVERIFY(bar.begin_modify());                  // no refusal test
        QVERIFY(h.messages.isEmpty());
        bar.saved();
        QVERIFY(bar.modify_button()->isEnabled());
    }

    // ---- required fields ----

    void required_fields_in_order() {
        ui::TestHarness h;
        QWidget window;
        QLabel* start_label = make_label(u("标签_考评起始日期"), u("考评起始日期"), &window);
        QLabel* plain = make_label(u("标签_备注"), u("备注"), &window);
        DateBoxPair* start = new DateBoxPair(u("考评起始日期"), &window);
        QLineEdit* end = make_box(u("编辑框_考评截止日期"), &window);
        RefillCombo* item = new RefillCombo(u("组合框_考评项目"), ComboSource::fixed({u("甲")}), &window, false);
        RequiredFields required;
        // Passing the label marks it as required; fields added without one, as below, are checked
        // all the same. The order of these calls is the order in which first_empty looks.
        required.add(start, start_label);
        required.add(end);
        required.add(item);
        QVERIFY(is_marked_required(start_label));
        QVERIFY(!is_marked_required(plain));
        // All three are empty, so the first one added is given. The test works for a date pair, a
        // plain box and a combo alike.
        QCOMPARE(required.first_empty(), static_cast<QWidget*>(start));
        // One message for the whole group, however many fields are empty.
        QVERIFY(!required.check(&window));
        QCOMPARE(h.message_texts(), QStringList{u("标红的信息必须录入，请录入后再保存！")});
        start->set_text(u("2016年1月5日"));
        end->setText(u(" "));   // a blank is an entry
        QCOMPARE(required.first_empty(), static_cast<QWidget*>(item));
        item->set_shown_text(u("甲"));
        QVERIFY(required.check(&window));
        // Still the one message from the first check: a check that passes shows none.
        QCOMPARE(h.messages.size(), 1);
        item->set_shown_text(QString());
        required.set_message(u("标红的信息必须填写才能保存！"));
        QVERIFY(!required.check(&window));
        QCOMPARE(h.last_message(), u("标红的信息必须填写才能保存！"));
    }

    // ---- an edit group from field settings ----

    void field_form_data() { test::add_backend_rows(); }
    void field_form() {
        QFETCH(QString, backend);
        FormsDb b(backend);
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // The only name in the column, so the combo has exactly one item to offer later.
        QVERIFY(b.add("KC1", "王五"));
        QWidget window;
        auto* group = make_group(u("分组框2"), QString(), &window);
        FieldForm form(u("表单测试表"), group, 2);
        FieldSpec number = box_field(u("记录编号"));
        // Makes the box read-only, for a number that is assigned and not typed.
        number.typeable = false;
        FieldSpec moment = date_field(u("登记时刻"), false, true);
        // The kind is raised from a plain date, so that the time typed below is stored and not
        // dropped.
        moment.kind = FieldKind::DateTime;
        FieldSpec memo = box_field(u("备注"));
        memo.control = FieldControl::Memo;
        memo.wide = true;
        FieldSpec score = box_field(u("得分"));
        score.label = u("考察得分");
        // Marks the label only: the list of required controls checked below does not contain 得分.
        // The date and the combo get both from their true argument.
        score.red = true;
        score.clear_text = u("0");
        FieldSpec note = box_field(u("说明"));
        // The sign "-" leaves the field without a column, so it is missing from columns() and
        // neither read nor written.
        note.column = u("-");
        // Keeps the box out of the lock set, but not out of the clear set.
        note.locked = false;
        // The order here carries over to the columns of the bindings and to the required controls.
        form.add_all({number, date_field(u("考察日期"), true),
                      combo_field(u("考察人"), ComboSource::used_values(u("表单测试表"), u("考察人")), true), moment,
                      score, memo, note});

        // Names, labels, the box beside the combo, the lengths of the columns.
        QVERIFY(form.box(u("记录编号"))->isReadOnly());
        QCOMPARE(form.box(u("记录编号"))->maxLength(), 10);
        // For a date field, box() gives the pair's own text box, so callers can treat it like the
        // others.
        QCOMPARE(form.box(u("考察日期")), form.date_pair(u("考察日期"))->box());
        QVERIFY(form.box(u("考察日期"))->isReadOnly());
        QVERIFY(!form.box(u("登记时刻"))->isReadOnly());
        QCOMPARE(form.combo(u("考察人"))->objectName(), u("组合框_考察人"));
        QVERIFY(form.box(u("考察人"))->isReadOnly());
        QCOMPARE(form.label(u("得分"))->text(), u("考察得分"));
        QCOMPARE(form.label(u("得分"))->objectName(), u("标签_得分"));
        for (const char* red : {"考察日期", "考察人", "得分"}) QVERIFY2(is_marked_required(form.label(u(red))), red);
        QVERIFY(!is_marked_required(form.label(u("记录编号"))));
        QCOMPARE(form.fields().columns(), (QStringList{u("记录编号"), u("考察日期"), u("考察人"), u("登记时刻"), u("得分"), u("备注")}));
        // The binding takes the changed label, so a message about this field uses the words the
        // user sees.
        QCOMPARE(form.fields().binding(u("得分"))->label, u("考察得分"));
        QCOMPARE(form.required().controls(),
                 (QList<QWidget*>{form.value_control(u("考察日期")), form.value_control(u("考察人"))}));

        // The combo fills its box; the bar locks, unlocks and clears what the form hands it.
        form.combo(u("考察人"))->showPopup();
        form.combo(u("考察人"))->hidePopup();
        QCOMPARE(items_of(form.combo(u("考察人"))), QStringList{u("王五")});
        // The value lives in the read-only box; the combo only hands its choice over, and the
        // signal stands in for the user's click.
        emit form.combo(u("考察人"))->textActivated(u("王五"));
        QCOMPARE(form.box(u("考察人"))->text(), u("王五"));
        EditButtonBar bar(EditBarConfig{}, group);
        // The bar is in its View state, so the fields are locked as soon as they are attached.
        form.attach(bar);
        QVERIFY(!form.combo(u("考察人"))->isEnabled());
        QVERIFY(!form.date_pair(u("考察日期"))->picker()->isEnabled());
        QVERIFY(form.box(u("说明"))->isEnabled());   // not in the lock set
        // Gives the unlocked box a text, to see that 新增 clears it even though it was never locked.
        form.box(u("说明"))->setText(u("留着"));
        bar.new_button()->click();
        QVERIFY(form.combo(u("考察人"))->isEnabled() && form.value_control(u("备注"))->isEnabled());
        QCOMPARE(form.box(u("考察人"))->text(), QString());
        QCOMPARE(form.box(u("得分"))->text(), u("0"));
        QCOMPARE(form.box(u("说明"))->text(), QString());   // cleared all the same

        // 新增 has just cleared the date and the name, so the check fails and shows the one message
        // expected at the end.
        QVERIFY(!form.required().check(&window));
        form.date_pair(u("考察日期"))->set_date(QDate(2016, 1, 5));
        // 李四 is not among the combo's items; what counts for the check and the save is the text in
        // the box.
        form.box(u("考察人"))->setText(u("李四"));
        form.box(u("记录编号"))->setText(u("KC2"));
        form.box(u("登记时刻"))->setText(u("2016-1-5 9:15:00"));
        QVERIFY(form.required().check(&window));
        QVariantHash values;
        QVERIFY(form.fields().read(values));
        Recordset rs(&b.db.conn());
        // The && keeps add_new from running on a recordset that did not open.
        QVERIFY(rs.open(u("select * from 表单测试表")) && rs.add_new());
        QVERIFY(form.fields().write(rs, values) && rs.update());
        rs.close();
        QVERIFY(rs.open(u("select * from 表单测试表 where 记录编号 = ?"), {u("KC2")}));
        QCOMPARE(rs.text("考察人"), u("李四"));
        QCOMPARE(rs.datetime_value("考察日期"), QDateTime(QDate(2016, 1, 5), QTime(0, 0)));
        QCOMPARE(rs.datetime_value("登记时刻"), QDateTime(QDate(2016, 1, 5), QTime(9, 15)));
        // The list is complete, so binding, saving and the second check of the required fields
        // brought up no message.
        QCOMPARE(h.message_texts(), QStringList{default_required_message()});
    }
};

QTEST_MAIN(FormsTest)
#include "test_forms.moc"
