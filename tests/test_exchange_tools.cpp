// The member tools on both backends through their windows: the table and custom exports read
// back from their workbooks, the batch field change (converted first, all or nothing), and the
// duplicate check with its edit, delete and export by the row's own key.
#include "app/Registration.h"
#include "core/AppState.h"
#include "exchange/BatchFieldChangeHelpWindow.h"
#include "exchange/BatchFieldChangeWindow.h"
#include "exchange/CustomExportWindow.h"
#include "exchange/DateTimeText.h"
#include "exchange/DuplicateCheckWindow.h"
#include "exchange/TableExportWindow.h"
#include "forms/RefillCombo.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/excel/Workbook.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberListWindow.h"
#include "register/RegisterState.h"
#include "tests/support/ImportSheets.h"
#include "tests/support/Modal.h"
#include "tests/support/SampleRows.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WorkbookRows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace md;
using namespace md::exchange;
using md::test::child;
using md::test::move_item;
using md::ui::Answer;

namespace {

// Literals reach Qt as UTF-8 through this helper, so Chinese table names, SQL and captions compare
// equal to the program's own strings.
QString u(const char* s) { return QString::fromUtf8(s); }

// A per-member table of the fixed list that the schema does not define yet, and one it will
// never hold in these tests.
// A listed per-member table with record numbers: its rows are exported with the member's name.
QString fixture_table() {
    // The lambda runs once per process and its answer is kept. It takes the first listed table
    // that has 记录编号 and is also offered for export; an empty name means that none qualifies, which
    // initTestCase turns into a failure before any test uses it.
    static const QString name = [] {
        for (const QString& t : member_record_tables_list())
            if (Schema::instance().has_column(t, QStringLiteral("记录编号")) && all_table_names_list().contains(t))
                return t;
        return QString();
    }();
    return name;
}

// The birth date 1990-01-01 and the joining date 2015-07-01 are fixed, and later tests work out
// ages and compare stored dates from them. Leaving out id_number stores NULL, which the duplicate
// check treats differently from a text.
bool add_member(Connection& c, const QString& number, const QVariant& name, const QString& identity = u("正式党员"),
                const QVariant& id_number = QVariant()) {
    return c.execute(u("INSERT INTO 党员信息表 (党员编号, 姓名, 当前身份, 身份证号, 出生日期, 入党时间) VALUES (?, ?, ?, ?, ?, ?)"),
                     {number, name, identity, id_number, QDateTime(QDate(1990, 1, 1), QTime(0, 0)),
                      QDateTime(QDate(2015, 7, 1), QTime(0, 0))});
}

// Returns the first column of the result, one text per row. The markers keep three outcomes apart:
// a query that fails gives "<failed>" instead of an empty list, and a NULL gives "<null>" instead
// of an empty text.
QStringList values(Connection& c, const QString& sql) {
    Recordset rs(&c);
    QStringList out;
    if (!rs.open(sql))
        return {u("<failed>")};
    for (; !rs.eof(); rs.move_next())
        out << (rs.is_null(0) ? u("<null>") : rs.text(0));
    return out;
}

// The rows of the first sheet of a workbook, as texts.
struct Fixture {
    // Members are built in this order and destroyed in reverse, so the home exists before the
    // database is opened and outlives it. The constructor body logs in as admin once all of them
    // are ready. Tests declare their windows after the fixture, so the windows go first.
    test::TestHome home;
    test::SharedDatabase db;
    ui::TestHarness harness;
    QTemporaryDir dir;
    explicit Fixture(const QString& backend) : db(backend) { test::log_in_as(QStringLiteral("admin")); }
    Connection& c() { return db.db.conn(); }
    QString file(const QString& name) const { return dir.filePath(name); }
};

// Whole years completed by today. On 2024-05-31 the date 2015-07-01 first gives 9; adding 9 years
// lands on 2024-07-01, which is still ahead, so the result is 8.
int years_since(const QDate& d) {
    const QDate today = QDate::currentDate();
    int y = today.year() - d.year();
    if (today < d.addYears(y))
        --y;
    return y;
}

// Rows that fail one member's update, for an all-or-nothing write.
bool refuse_update_of(Connection& c, const QString& number) {
    // PostgreSQL needs a function and a trigger that calls it, while SQLite holds the condition
    // and the RAISE in the trigger itself. The number is joined into the SQL text because a
    // trigger definition takes no bound values, so it must not contain a quote.
    if (c.kind() == DbKind::Postgres)
        return c.execute(u("CREATE OR REPLACE FUNCTION md_refuse() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN IF NEW.党员编号 = '") + number + u("' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$")) &&
               c.execute(u("CREATE TRIGGER md_refuse BEFORE UPDATE ON 党员信息表 FOR EACH ROW EXECUTE FUNCTION md_refuse()"));
    return c.execute(u("CREATE TRIGGER md_refuse BEFORE UPDATE ON 党员信息表 WHEN NEW.党员编号 = '") + number +
                     u("' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
}

// Picks `name` in a refilling combo as the user does.
void pick(forms::RefillCombo* combo, const QString& name) {
    // The refill comes first so that findText searches the current items. Qt emits textActivated
    // only for a user's choice, not for setCurrentIndex, so the signal is sent by hand; without it
    // the window would not react.
    combo->refill();
    combo->setCurrentIndex(combo->findText(name));
    emit combo->textActivated(name);
}

}  // namespace

// Tests that touch SQL run once per backend through their _data slot, and every test that needs a
// database builds its own Fixture. The two tests of rights run on SQLite alone, as they compare
// messages and not stored rows.
class TestExchangeTools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QString t = fixture_table();
        QVERIFY(!t.isEmpty());
        md::register_all_windows();
    }

    // ---- table export ----

    void table_export_data() { test::add_backend_rows(); }
    void table_export() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        QVERIFY(add_member(f.c(), u("M1"), u("张三")));
        const QString records = fixture_table();
        // No member has the number GONE, so R2 is the orphan that the export must drop. On failure
        // the database's own error is printed, because the table name is chosen at run time.
        QVERIFY2(f.c().execute(u("INSERT INTO %1 (记录编号, 党员编号) VALUES ('R1', 'M1'), ('R2', 'GONE')").arg(records)),
                 qPrintable(records + u(": ") + f.c().last_error()));
        TableExportWindow w;
        // The file name has to be queued before the click, since the save dialog is answered from
        // the queue while the click is handled. The path carries the table name, so one export is
        // never read back as another's result.
        auto run = [&](const QString& table) {
            const QString path = f.file(table + u(".xlsx"));
            f.harness.queue_file_names({path});
            child<forms::RefillCombo>(&w, "组合框_数据表")->set_shown_text(table);
            child<QPushButton>(&w, "按钮_确定")->click();
            return test::workbook_rows(path);
        };
        // The member table: 党员编号 first, then 党员ID and the others in table order, no photo.
        QList<QStringList> rows = run(u("党员信息表"));
        // A failed QVERIFY leaves the test at once, so this line also guards the indexing of
        // rows[0] and rows[1] below.
        QVERIFY(rows.size() == 2);
        QCOMPARE(rows[0].mid(0, 3), (QStringList{u("党员编号"), u("党员ID"), u("党员证编号")}));
        QVERIFY(!rows[0].contains(u("照片")));
        QCOMPARE(rows[1][0], u("M1"));
        // A member table: 姓名 first, the orphan row left out.
        rows = run(records);
        // 姓名 first, then the table's own columns; the row of a member no longer stored is left out.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value(0), u("姓名"));
        // Which table is exported depends on the schema, so the columns are looked up by caption
        // and not by a fixed position. An index above 0 says both that the column was found and
        // that it stands after 姓名.
        const int no = int(rows[0].indexOf(u("记录编号"))), member = int(rows[0].indexOf(u("党员编号")));
        QVERIFY(no > 0 && member > 0);
        QCOMPARE(rows[1].value(0), u("张三"));
        QCOMPARE(rows[1].value(no), u("R1"));
        QCOMPARE(rows[1].value(member), u("M1"));
        // A table without 党员编号: whole.
        QVERIFY(f.c().execute(u("INSERT INTO 组织机构信息表 (本ID, 父ID, 机构名称, TreeCode) VALUES (1, 0, '一支部', '0-1')")));
        rows = run(u("组织机构信息表"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0], u("ID"));
        QVERIFY(rows[1].contains(u("一支部")));
        // A listed table not in the database: a message, no file.
        QString absent;
        // Asks the open database itself, not the schema description, for a listed table that it
        // lacks. Should all of them exist, the check after the loop fails instead of letting the
        // refusal go untested.
        for (const QString& t : all_table_names_list())
            if (!f.c().table_exists(t)) {
                absent = t;
                break;
            }
        QVERIFY(!absent.isEmpty());
        // Earlier exports left dialogs and messages in the harness, so it is cleared before
        // counting. A file name is queued although no dialog should open: if one did, it would
        // show up in file_dialogs and absent.xlsx would be written.
        f.harness.clear();
        f.harness.queue_file_names({f.file(u("absent.xlsx"))});
        child<forms::RefillCombo>(&w, "组合框_数据表")->set_shown_text(absent);
        child<QPushButton>(&w, "按钮_确定")->click();
        QCOMPARE(f.harness.message_texts().size(), 1);
        QVERIFY(f.harness.file_dialogs.isEmpty());
        QVERIFY(!QFile::exists(f.file(u("absent.xlsx"))));
        // An empty choice.
        f.harness.clear();
        child<forms::RefillCombo>(&w, "组合框_数据表")->set_shown_text(QString());
        child<QPushButton>(&w, "按钮_确定")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{u("请选择要导出的数据表！")});
    }

    // ---- custom export ----

    void custom_export_data() { test::add_backend_rows(); }
    void custom_export() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        // The options are stored with 02 ahead of 01, so finding 正式党员 first further down proves
        // sorting by 身份编号 and not insertion order.
        QVERIFY(f.c().execute(u("INSERT INTO 党员身份选项表 (身份编号, 身份名称) VALUES ('02', '预备党员'), ('01', '正式党员')")));
        QVERIFY(add_member(f.c(), u("M1"), u("预备甲"), u("预备党员")));
        QVERIFY(add_member(f.c(), u("M2"), u("正式乙")));
        QVERIFY(add_member(f.c(), u("M3"), u("预备50%丙"), u("预备党员")));
        // M4 contains 50 but no percent sign. If the keyword 50% were used as a pattern, its %
        // would match anything and M4 would be exported along with M3.
        QVERIFY(add_member(f.c(), u("M4"), u("预备50丁"), u("预备党员")));
        CustomExportWindow w;
        // The available group counts its fields when filled, at creation and by 清空.
        auto* available_group = child<QGroupBox>(&w, "分组框5");
        // The number of fields on offer is taken from the list and not written here, so the schema
        // can grow without breaking the test.
        const int offered = child<QListWidget>(&w, "列表框_数据表字段")->count();
        QCOMPARE(available_group->title(), QStringLiteral("数据表字段(%1)").arg(offered));
        // Moving a field out first gives 清空 something to put back; the title must then show the
        // full count again.
        move_item(&w, "列表框_数据表字段", u("姓名"), "按钮_右移");
        child<QPushButton>(&w, "按钮_清空")->click();
        QCOMPARE(available_group->title(), QStringLiteral("数据表字段(%1)").arg(offered));
        auto* identity = child<QComboBox>(&w, "组合框_拟导出类别");
        // Two identities are stored, yet the combo has three items and 正式党员 stands at index 1, so
        // one entry comes ahead of the stored ones.
        QCOMPARE(identity->count(), 3);
        QCOMPARE(identity->itemText(1), u("正式党员"));   // 身份编号 order
        // 清空 has just emptied the chosen fields, so this click must be refused before any file is
        // asked for.
        f.harness.clear();
        child<QPushButton>(&w, "按钮_导出到EXCEL")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{u("请加入要导出的字段！")});
        for (const char* field : {"姓名", "年龄", "党龄"})
            move_item(&w, "列表框_数据表字段", u(field), "按钮_右移");
        identity->setCurrentText(u("预备党员"));
        const QString path = f.file(u("custom.xlsx"));
        f.harness.clear();
        f.harness.queue_file_names({path});
        child<QPushButton>(&w, "按钮_导出到EXCEL")->click();
        // The expected ages are worked out on the day of the run, because the exported ones change
        // with the date too.
        const QString age = QString::number(years_since(QDate(1990, 1, 1)));
        const QString party = QString::number(years_since(QDate(2015, 7, 1)));
        QList<QStringList> rows = test::workbook_rows(path);
        // The header plus M1, M3 and M4; M2 is 正式党员 and falls outside the chosen identity.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], (QStringList{u("姓名"), u("年龄"), u("党龄")}));
        QStringList names;
        for (const QStringList& r : rows.mid(1)) {
            names << r[0];
            QCOMPARE(r.mid(1), (QStringList{age, party}));
        }
        // The order of the exported members is not part of this check, so the names are sorted
        // first. Sorting goes by code unit: % comes before 丁, and the digit 5 before 甲, which
        // gives the expected list.
        names.sort();
        QCOMPARE(names, (QStringList{u("预备50%丙"), u("预备50丁"), u("预备甲")}));
        // A keyword ending in % is searched literally; a ticked box without a keyword is refused.
        child<QCheckBox>(&w, "选择框_附加")->setChecked(true);
        f.harness.clear();
        child<QPushButton>(&w, "按钮_导出到EXCEL")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{u("你选择了附加查询条件，请输入查询关键词！")});
        child<QLineEdit>(&w, "编辑框_关键词")->setText(u("50%"));
        const QString narrowed = f.file(u("narrowed.xlsx"));
        // The three fields and the identity are still set from the first export, so the keyword
        // only narrows that selection: from M1, M3 and M4 down to M3.
        f.harness.queue_file_names({narrowed});
        child<QPushButton>(&w, "按钮_导出到EXCEL")->click();
        rows = test::workbook_rows(narrowed);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1][0], u("预备50%丙"));
        // The search column offers no dates, times, number or photo.
        const QStringList searchable = custom_export_search_fields();
        QVERIFY(searchable.contains(u("姓名")) && !searchable.contains(u("党员编号")) && !searchable.contains(u("出生日期")) &&
                !searchable.contains(u("入党时间")) && !searchable.contains(u("照片")) && !searchable.contains(u("自定义排序号")));
    }

    // ---- batch field change ----

    void date_forms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");   // invalid: refused
        const QDateTime full(QDate(1973, 11, 15), QTime(12, 30, 25));
        const QDateTime day(QDate(1973, 11, 15), QTime(0, 0));
        const char* forms[] = {"1973年11月15日12时30分25秒", "1973/11/15 12:30:25", "1973/11/15/12/30/25", "1973/11/15/12:30:25",
                               "1973-11-15-12-30-25", "1973-11-15-12:30:25", "1973.11.15 12:30:25", "19731115123025"};
        // Runs parallel to forms: entry i is the date part of forms[i], so both arrays must keep
        // the same length and order, and the loop bound of 8 must follow them. Repeated dates are
        // expected here.
        const char* dates[] = {"1973年11月15日", "1973/11/15", "1973/11/15", "1973/11/15", "1973-11-15", "1973-11-15", "1973.11.15", "19731115"};
        for (int i = 0; i < 8; ++i) {
            QTest::newRow(forms[i]) << u(forms[i]) << full;
            // A text without a time must become midnight of that day. The position is put into the
            // row name because 1973/11/15 occurs three times and the rows would otherwise share
            // one name.
            QTest::newRow(qPrintable(QStringLiteral("%1 without time (%2)").arg(u(dates[i])).arg(i + 1))) << u(dates[i]) << day;
        }
        QTest::newRow("program form") << u("1973-11-15 12:30:25") << full;
        QTest::newRow("no leading zeros") << u("2016-1-5") << QDateTime(QDate(2016, 1, 5), QTime(0, 0));
        // The digits have the right shape but name no day of the calendar, so the parser must
        // check the date and not just the pattern.
        QTest::newRow("30 February") << u("1973/2/30") << QDateTime();
        QTest::newRow("24:61") << u("1973/11/15 24:61:00") << QDateTime();
        QTest::newRow("month 13") << u("1990-13-45") << QDateTime();
        QTest::newRow("letters") << u("昨天") << QDateTime();
    }
    void date_forms() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // A refused text comes back as an invalid QDateTime, which compares equal to the
        // default-constructed value in the refusal rows.
        QCOMPARE(parse_date_time_text(text), expected);
    }

    void batch_change_data() { test::add_backend_rows(); }
    void batch_change() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        for (const char* n : {"M1", "M2", "M3"})
            QVERIFY(add_member(f.c(), u(n), u(n)));
        // M2 is left out on purpose: its values must stay untouched in all the checks below, which
        // shows that the update is limited to the picked numbers.
        const QStringList picked{u("M1"), u("M3")};
        BatchFieldChangeWindow w(picked);
        QVERIFY(!batch_change_fields().contains(u("党员ID")));
        QVERIFY(!batch_change_fields().contains(u("党员编号")) && !batch_change_fields().contains(u("照片")));
        auto* field = child<forms::RefillCombo>(&w, "组合框_拟修改字段");
        auto pick_field = [&](const QString& name) { pick(field, name); };
        auto* value = child<QLineEdit>(&w, "编辑框_字段值");
        auto apply = [&] { child<QPushButton>(&w, "按钮_确定")->click(); };

        // A date in one of the help's forms; the confirmation names the count and the column.
        pick_field(u("出生日期"));
        // No answer is queued for the confirmation, and the write below still happens, so the
        // harness lets an unanswered question pass as agreed.
        value->setText(u("1973年11月15日"));
        f.harness.clear();
        apply();
        QCOMPARE(f.harness.message_texts(), QStringList{u("即将修改所选2名党员的【出生日期】，此操作不能撤销，确定要修改么？")});
        // Date texts are read back without leading zeros or a midnight time, so the unpicked M2
        // shows 1990-1-1.
        QCOMPARE(values(f.c(), u("SELECT 出生日期 FROM 党员信息表 ORDER BY 党员编号")), (QStringList{u("1973-11-15"), u("1990-1-1"), u("1973-11-15")}));
        // An unreadable date: a message, nothing written.
        value->setText(u("1973/2/30"));
        f.harness.clear();
        apply();
        QCOMPARE(f.harness.messages.size(), 1);
        QVERIFY(f.harness.last_message().contains(u("操作说明")));
        QCOMPARE(values(f.c(), u("SELECT 出生日期 FROM 党员信息表 ORDER BY 党员编号")), (QStringList{u("1973-11-15"), u("1990-1-1"), u("1973-11-15")}));
        // Empty: the question; Cancel writes nothing, OK writes no value for a date.
        value->clear();
        f.harness.clear();
        f.harness.queue_answers({Answer::Cancel});
        apply();
        QCOMPARE(f.harness.message_texts(), QStringList{u("当前字段值为空，确定要将当前所选人员对应的字段值全部设置为空么？")});
        QCOMPARE(values(f.c(), u("SELECT 出生日期 FROM 党员信息表 ORDER BY 党员编号")).first(), u("1973-11-15"));
        // Two questions follow each other here: the one about the empty value and then the usual
        // confirmation. Each needs its own OK, in this order.
        f.harness.queue_answers({Answer::Ok, Answer::Ok});
        apply();
        QCOMPARE(values(f.c(), u("SELECT 出生日期 FROM 党员信息表 ORDER BY 党员编号")), (QStringList{u("<null>"), u("1990-1-1"), u("<null>")}));
        // A pick list makes the box read-only and empties it; the picked item goes into it, and
        // a value outside the list is refused.
        value->setText(u("随便写的"));
        pick_field(u("在册状态"));
        QVERIFY(value->text().isEmpty());
        {
            QVariant v;
            QString why;
            // The conversion is called directly, without the window. It returns whether the text
            // is accepted, and fills v with the value to store or why with the reason shown to the
            // user, which here lists the permitted states.
            QVERIFY(!batch_change_value(u("在册状态"), u("随便写的"), v, why));
            QVERIFY(why.contains(u("在册、转出、亡故")));
            QVERIFY(batch_change_value(u("在册状态"), u("亡故"), v, why));
            QCOMPARE(v.toString(), u("亡故"));
        }
        auto* list = child<QComboBox>(&w, "组合框_字段值");
        // The window is never shown, so isVisible would be false for each of its children.
        // isHidden tells whether the control itself was hidden.
        QVERIFY(!list->isHidden() && value->isReadOnly());
        QCOMPARE(list->count(), 3);
        emit list->textActivated(u("转出"));
        QCOMPARE(value->text(), u("转出"));
        // One member refused by the database: every member stays as before.
        QVERIFY(refuse_update_of(f.c(), u("M3")));
        f.harness.clear();
        apply();
        QCOMPARE(f.harness.last_message(), u("修改失败，所选党员的【在册状态】均未修改！"));
        // add_member does not set 在册状态, so 在册 is what the table gives a new row, and all three
        // members must still have it.
        QCOMPARE(values(f.c(), u("SELECT 在册状态 FROM 党员信息表 ORDER BY 党员编号")), QStringList(3, u("在册")));

        // The help window: its size, place and thirteen lines.
        child<QPushButton>(&w, "按钮_操作说明")->click();
        // The help window is found among the children of the change window, so its owner is tested
        // together with its geometry.
        auto* help = w.findChild<BatchFieldChangeHelpWindow*>();
        QVERIFY(help);
        QCOMPARE(help->geometry(), QRect(50, 50, 503, 417));
        QCOMPARE(BatchFieldChangeHelpWindow::help_text().count(u("\r\n")), 13);
    }

    // The organisation value: a deep unit's path, or 无.
    void batch_org_value_data() { test::add_backend_rows(); }
    void batch_org_value() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        QVERIFY(add_member(f.c(), u("M1"), u("甲")));
        // The child row comes before its parent in the table.
        QVERIFY(f.c().execute(u("INSERT INTO 组织机构信息表 (本ID, 父ID, 机构名称, TreeCode) VALUES "
                                "(3, 2, '第一党小组', '0-1-2-3'), (2, 1, '一支部', '0-1-2'), (1, 0, '党委', '0-1')")));
        BatchFieldChangeWindow w({u("M1")});
        auto* field = child<forms::RefillCombo>(&w, "组合框_拟修改字段");
        pick(field, u("所属党组织"));
        auto* choose = child<QPushButton>(&w, "按钮_选择");
        // For this field the value can come only from the tree: the button appears and the box no
        // longer takes typing.
        QVERIFY(!choose->isHidden() && child<QLineEdit>(&w, "编辑框_字段值")->isReadOnly());
        choose->click();
        auto* tree = child<QTreeWidget>(&w, "树型框1");
        // The unit sits on the third level. Without MatchRecursive, findItems looks through the
        // top-level items only and would find nothing.
        const auto deep = tree->findItems(u("第一党小组"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(deep.size(), 1);
        emit tree->itemClicked(deep.first(), 0);
        // The path joins the names from the root down with no separator: 党委, 一支部 and 第一党小组.
        // Getting it right requires the tree to have linked the child to a parent that is stored
        // after it.
        QCOMPARE(child<QLineEdit>(&w, "编辑框_字段值")->text(), u("党委一支部第一党小组"));
        QVERIFY(tree->isHidden());
        QCOMPARE(choose->text(), u("选择"));
        choose->click();
        // The first top-level item stands for no organisation and puts the word 无 into the box.
        // The query below shows that this word is stored as text and not as NULL.
        emit tree->itemClicked(tree->topLevelItem(0), 0);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_字段值")->text(), u("无"));
        child<QPushButton>(&w, "按钮_确定")->click();
        QCOMPARE(values(f.c(), u("SELECT 所属党组织 FROM 党员信息表")), QStringList{u("无")});
    }

    // The pop-up item tests 修改党员 like the button.
    void batch_menu_item_rights() {
        Fixture f(u("sqlite"));
        MD_REQUIRE_DB(f.db.db);
        MemberListWindow list;
        // The list is built while the fixture's admin is logged in, and the user changes only
        // afterwards. The refusal thus shows that the right is tested when the item is triggered
        // and not when the menu is made.
        test::log_in_as(u("张三"), {right_member_add});
        QAction* item = nullptr;
        // The action is looked up by its caption, so a change of the menu text must be made here
        // as well.
        for (QAction* a : list.findChildren<QAction*>())
            if (a->text() == u("批量修改党员信息字段值"))
                item = a;
        QVERIFY(item);
        f.harness.clear();
        item->trigger();
        QCOMPARE(f.harness.message_texts(), QStringList{u("你不具备修改党员的权限，请联系管理员授权！")});
    }

    // ---- duplicate check ----

    void duplicate_check_data() { test::add_backend_rows(); }
    void duplicate_check() {
        QFETCH(QString, backend);
        Fixture f(backend);
        MD_REQUIRE_DB(f.db.db);
        QVERIFY(add_member(f.c(), u("A1"), u("张三"), u("正式党员"), u("")));
        QVERIFY(add_member(f.c(), u("A2"), u("张三"), u("正式党员"), u("")));
        QVERIFY(add_member(f.c(), u("A3"), u("张三"), u("正式党员"), u("110")));
        QVERIFY(add_member(f.c(), u("B1"), u("李四"), u("正式党员"), QVariant()));
        QVERIFY(add_member(f.c(), u("B2"), u("李四"), u("正式党员"), QVariant()));
        // 王五 is the control: both his name and his number are unique, so C1 must appear in neither
        // listing.
        QVERIFY(add_member(f.c(), u("C1"), u("王五"), u("正式党员"), u("111")));
        DuplicateCheckWindow w;
        auto* grid = child<ui::Grid>(&w, "高级表格1");
        // Row 0 holds the captions, so reading starts at row 1; column 2 is 党员编号.
        auto listed = [&] {
            QStringList out;
            for (int r = 1; r < grid->rows(); ++r)
                out << grid->cell_text(r, 2);
            return out;
        };
        // 身份证号: the two empty texts share a value; NULLs are never listed.
        QCOMPARE(listed(), (QStringList{u("A1"), u("A2")}));
        QCOMPARE(grid->cell_text(0, 0), u("选择"));
        // The last column has no width: the grid carries a value there that the user does not see.
        QCOMPARE(grid->column_width(grid->columns() - 1), 0);
        auto* field = child<QComboBox>(&w, "组合框_检测字段");
        field->setCurrentText(u("姓名"));
        // setCurrentText does not emit activated, so the signal that starts the new check is sent
        // by hand. By 姓名 the three 张三 and the two 李四 are listed, and the NULL numbers of B1 and B2
        // no longer matter.
        emit field->activated(field->currentIndex());
        QCOMPARE(listed(), (QStringList{u("A1"), u("A2"), u("A3"), u("B1"), u("B2")}));
        // Nothing picked, or the header row: the message.
        f.harness.clear();
        child<QPushButton>(&w, "按钮_删除数据")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{u("当前可能没有数据被选择或没有数据可操作!")});
        // The cursor and the click signal are set together, as a real click would do.
        grid->set_cursor(0, 2);
        emit grid->cell_clicked(0, 2);
        f.harness.clear();
        child<QPushButton>(&w, "按钮_删除数据")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{u("当前可能没有数据被选择或没有数据可操作!")});
        // Deleting one of two same-name members keeps the other.
        grid->set_cursor(4, 2);
        emit grid->cell_clicked(4, 2);
        QCOMPARE(app().current_member_number, u("B1"));
        f.harness.clear();
        child<QPushButton>(&w, "按钮_删除数据")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{u("确定删除当前数据？")});
        // The check runs again after the delete. B2 is still stored, as the query shows, but no
        // longer shares its name and so drops out of the list.
        QCOMPARE(listed(), (QStringList{u("A1"), u("A2"), u("A3")}));
        QCOMPARE(values(f.c(), u("SELECT 党员编号 FROM 党员信息表 WHERE 姓名 = '李四'")), QStringList{u("B2")});
        // A second delete without a new pick.
        f.harness.clear();
        // The delete must forget the pick. Otherwise a repeated click could act on whatever row
        // has moved into that place.
        child<QPushButton>(&w, "按钮_删除数据")->click();
        QCOMPARE(f.harness.message_texts(), QStringList{u("当前可能没有数据被选择或没有数据可操作!")});
        // 修改数据 opens the member editor on the picked row's member, then checks again.
        grid->set_cursor(2, 2);
        emit grid->cell_clicked(2, 2);
        {
            // The editor is modal, so the click does not return until it is closed; the closer
            // does that and records the class name. The inner scope ends its work before the rest
            // of the test.
            test::CloseModalDialogs closer;
            f.harness.clear();
            child<QPushButton>(&w, "按钮_修改数据")->click();
            QCOMPARE(closer.closed(), QStringList{u("md::MemberEditWindow")});
        }
        QCOMPARE(app().current_member_number, u("A2"));
        QCOMPARE(listed(), (QStringList{u("A1"), u("A2"), u("A3")}));
        // The export leaves the key column out.
        const QString path = f.file(u("dup.xlsx"));
        f.harness.queue_file_names({path});
        child<QPushButton>(&w, "按钮_导出表单")->click();
        const QList<QStringList> rows = test::workbook_rows(path);
        // Without this line an empty workbook would pass, as the loop below would find no key
        // column in it.
        QVERIFY(!rows.isEmpty());
        bool has_key = false;
        for (const QStringList& r : rows)
            has_key = has_key || r.contains(u("党员ID"));
        QVERIFY(!has_key);
    }

    // 修改数据 tests 修改党员, 删除数据 删除党员, 导出表单 导出党员.
    void duplicate_rights_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("modify") << u("按钮_修改数据") << int(right_member_modify) << u("你不具备修改党员的权限，请联系管理员授权！");
        QTest::newRow("delete") << u("按钮_删除数据") << int(right_member_delete) << u("你不具备删除党员的权限，请联系管理员授权！");
        QTest::newRow("export") << u("按钮_导出表单") << int(right_member_export) << u("你不具备导出党员的权限，请联系管理员授权！");
    }
    void duplicate_rights() {
        QFETCH(QString, button);
        QFETCH(int, right);
        QFETCH(QString, refusal);
        Fixture f(u("sqlite"));
        MD_REQUIRE_DB(f.db.db);
        DuplicateCheckWindow w;
        struct Case { QString user; QList<RightIndex> rights; bool allowed; };
        // Four ways to the same button: the admin name without any right set, the global right,
        // the exact right the button needs, and an unrelated right, which is the one to be
        // refused.
        const QList<Case> cases = {{u("admin"), {}, true},
                                   {u("张三"), {right_global_admin}, true},
                                   {u("张三"), {RightIndex(right)}, true},
                                   {u("张三"), {right_member_add}, false}};
        for (const Case& c : cases) {
            // The user is built anew for each case so that rights from the case before do not
            // carry over. The window stays the same, so the rights must be read on each click.
            app().user = LoggedInUser{};
            app().user.current_user_name = c.user;
            for (RightIndex r : c.rights) app().user.rights[r] = true;
            f.harness.clear();
            f.harness.queue_file_names({QString()});   // an export's file dialog is cancelled
            child<QPushButton>(&w, qPrintable(button))->click();
            // The database is empty and no row is picked, so an allowed click may still end in
            // some other message. Only the absence of the refusal is checked, while a refused
            // click must show the refusal and nothing else.
            if (c.allowed)
                QVERIFY(!f.harness.message_texts().contains(refusal));
            else
                QCOMPARE(f.harness.message_texts(), QStringList{refusal});
        }
    }
};

// QTEST_MAIN sets up the application object that widgets need. The moc file is included below it
// because the Q_OBJECT class lives in this source file and not in a header.
QTEST_MAIN(TestExchangeTools)
#include "test_exchange_tools.moc"
