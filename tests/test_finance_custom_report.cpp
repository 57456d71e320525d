// The custom detail report over the member list's current members, on both backends: the field
// picker, the column widths, and the printed register read back from its PDF.
#include "app/Registration.h"
#include "core/ActionRegistry.h"
#include "finance/CustomDetailReportWindow.h"
#include "forms/MemberFieldPicker.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberListWindow.h"
#include "register/RegisterState.h"
#include "tests/support/Modal.h"
#include "tests/test_finance_fixture.h"
#include "tests/support/SharedDatabase.h"
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QtTest>

using namespace md;
using md::test::child;
using md::test::pdf_text;

namespace {


// Texts run from top to bottom, so one comparison checks both the content and the order of a list.
QStringList texts(QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

// Selects by exact text. Without a match, value(0) yields a null item and the list is left with no
// current row, so the text has to be in the list before a button acts on it.
void pick(QListWidget* l, const QString& text) { l->setCurrentItem(l->findItems(text, Qt::MatchExactly).value(0)); }

// Construction order matters: the base opens the database, then the home member is built, and the
// login in the constructor body runs last, with both in place.
struct ReportDb : test::SharedDatabase {
    explicit ReportDb(const QString& backend) : SharedDatabase(backend) { test::log_in_as(QStringLiteral("admin")); }
    // Stores one member who is 在册 and joined on 2005-07-01; the tests vary the rest. The order
    // argument goes to 自定义排序号, which decides the row order in the list and in the print. A failed
    // insert comes back as false, so callers wrap the call in QVERIFY.
    bool member(const QString& number, const QString& name, const QString& identity, const QDateTime& birth, int order,
                const QString& org = QStringLiteral("一支部")) {
        return db.conn().execute(QStringLiteral("insert into 党员信息表 (党员编号,姓名,当前身份,在册状态,所属党组织,出生日期,入党时间,自定义排序号) "
                                                "values (?,?,?,'在册',?,?,?,?)"),
                                 {number, name, identity, org, birth, QDateTime(QDate(2005, 7, 1), QTime(0, 0)), order});
    }
    test::TestHome home;
};

}  // namespace

// Three independent checks, from the inside out: the width plan as a plain function, the field
// picker inside its window, and the whole path from member list to PDF. The first needs no
// database, the second uses sqlite alone, the third runs once per backend row.
class FinanceCustomReportTest : public QObject {
    Q_OBJECT
private slots:
    void widths_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QList<double>>("widths");
        QTest::newRow("性别 民族") << QStringList{"性别", "民族"} << QList<double>{0.9, 2};
        // The three fields without a fixed width share what is left equally: 27 cm less 2 for 姓名
        // leaves 25, so each gets 25/3.
        QTest::newRow("姓名 and three free") << QStringList{"姓名", "学历", "QQ号码", "工作单位"}
                                           << QList<double>{2, 25.0 / 3, 25.0 / 3, 25.0 / 3};
        // Fixed widths count against the 27 cm by their whole part: 2.2 takes 2 and 0.9 takes 0,
        // so 27 - 2 - 0 - 2 leaves 23 for 备注. The row can therefore add up to more than 27 cm,
        // here 28.3.
        QTest::newRow("dates and ages") << QStringList{"出生日期", "年龄", "入党时间", "备注"} << QList<double>{2.2, 0.9, 2.2, 23};
        // Nothing left: the free field gets 1 cm and the grid shrinks to the page.
        QTest::newRow("budget spent") << QStringList{"现居住地", "身份证号", "联系电话", "姓名", "民族", "编号", "籍贯", "出生日期",
                                                     "入党时间", "入学时间", "毕业时间", "成为积极分子时间", "工作单位"}
                                      << QList<double>{5, 3.5, 2.5, 2, 2, 2.2, 1.5, 2.2, 2.2, 2.2, 2.2, 2.2, 1};
    }
    void widths() {
        QFETCH(QStringList, fields);
        QFETCH(QList<double>, widths);
        const QList<finance::CustomReportColumn> plan = finance::plan_custom_report_columns(fields);
        // The size is compared first because the loop below indexes widths by the plan's
        // positions.
        QCOMPARE(plan.size(), widths.size());
        // 25/3 has no exact double, hence the relative comparison; it suits these rows because no
        // expected width is zero.
        for (int i = 0; i < plan.size(); ++i) QVERIFY2(qFuzzyCompare(plan[i].width_cm, widths[i]), qPrintable(plan[i].name));
    }

    // The picker as a user drives it: moves that refuse duplicates, order, 全选 keeping the
    // earlier picks, 清空, the captions.
    void picker_sequence() {
        test::SharedDatabase b(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // The tab name and the display columns are set before the window is built: its default
        // title (正式党员 plus 名册) and its initial chosen fields come from them.
        reg().current_tab_name = QStringLiteral("正式党员");
        reg().member_display_columns = QStringLiteral("党员编号,姓名,党员ID");
        finance::CustomDetailReportWindow w;
        auto* chosen = child<QListWidget>(&w, "列表框_自定义导出字段");
        auto* available = child<QListWidget>(&w, "列表框_数据表字段");
        QCOMPARE(child<QLineEdit>(&w, "编辑框_报表名称")->text(), QStringLiteral("正式党员名册"));
        QCOMPARE(texts(chosen), QStringList({"党员编号", "姓名", "党员ID"}));
        QVERIFY(!texts(available).contains("照片") && !texts(available).contains("姓名"));
        QCOMPARE(child<QGroupBox>(&w, "分组框6")->title(), QStringLiteral("要输出打印的字段(3)"));
        // Remembered instead of hard-coded, so the later counts hold however many fields the table
        // offers.
        const int offered = available->count();
        QCOMPARE(child<QGroupBox>(&w, "分组框5")->title(), QStringLiteral("可选字段(%1)").arg(offered));

        pick(available, "性别");
        child<QPushButton>(&w, "按钮_右移")->click();
        QCOMPARE(texts(chosen).last(), QStringLiteral("性别"));
        // The moved field lands at the end, row 3 after three earlier picks, and stays current
        // there, which is what lets the 上移 clicks below act on it.
        QCOMPARE(chosen->currentRow(), 3);
        QCOMPARE(available->currentRow(), 0);
        QCOMPARE(child<QGroupBox>(&w, "分组框6")->title(), QStringLiteral("自定义导出字段(4)"));
        // Two steps take 性别 from row 3 to row 1; the second click works because the selection
        // follows the moved item.
        child<QPushButton>(&w, "按钮_上移")->click();
        child<QPushButton>(&w, "按钮_上移")->click();
        QCOMPARE(texts(chosen), QStringList({"党员编号", "性别", "姓名", "党员ID"}));
        chosen->setCurrentRow(0);
        // 上移 on the first row changes nothing, so 左移 still finds 党员编号 current and returns it to
        // the end of the available list.
        child<QPushButton>(&w, "按钮_上移")->click();
        child<QPushButton>(&w, "按钮_左移")->click();
        QCOMPARE(texts(chosen), QStringList({"性别", "姓名", "党员ID"}));
        QCOMPARE(texts(available).last(), QStringLiteral("党员编号"));
        child<QPushButton>(&w, "按钮_全选")->click();
        QCOMPARE(texts(chosen).mid(0, 3), QStringList({"性别", "姓名", "党员ID"}));
        // One field went right and one came back, so the lists held 3 and offered fields again
        // before 全选 joined them.
        QCOMPARE(chosen->count(), offered + 3);
        QCOMPARE(available->count(), 0);
        QCOMPARE(child<QGroupBox>(&w, "分组框5")->title(), QStringLiteral("数据表字段(0)"));
        child<QPushButton>(&w, "按钮_清空")->click();
        QCOMPARE(chosen->count(), 0);
        QCOMPARE(available->count(), offered + 3);
        child<QPushButton>(&w, "按钮_生成明细表")->click();
        QCOMPARE(h.message_texts(), QStringList{"请加入要导出的字段！"});
    }

    // From the member list with a filter and 附加汇总 on: every shown member once, in the list's
    // order, computed ages as of the day given, dates as yyyy/MM/dd, the unit and the title.
    void printed_register_data() { test::add_backend_rows(); }
    void printed_register() {
        ReportDb b(test::current_backend());
        MD_REQUIRE_DB(b.db);
        ui::TestHarness h;
        // The identities of a real register, so that 正式党员 is a tab of its own.
        const QStringList identities{"入党申请人", "入党积极分子", "发展对象", "预备党员", "正式党员", "类六", "类七", "转出党员", "类九", "亡故人员", "全部党员"};
        // Numbers are padded to two digits, S01 to S11, so sorting them as text keeps the order of
        // the array.
        for (int i = 0; i < identities.size(); ++i)
            QVERIFY(b.db.conn().execute("insert into 党员身份选项表 (身份编号,身份名称) values (?,?)",
                                        {QStringLiteral("S%1").arg(i + 1, 2, 10, QLatin1Char('0')), identities[i]}));
        // The sort numbers deliberately disagree with the insertion order: the list has to run 李四
        // (1), 张三 (3), 赵六 (4). 王五 (2) falls between them but is a 预备党员 and must be filtered out.
        QVERIFY(b.member("M01", "张三", "正式党员", QDateTime(QDate(1980, 12, 31), QTime(0, 0)), 3));
        QVERIFY(b.member("M02", "李四", "正式党员", QDateTime(QDate(1990, 1, 1), QTime(0, 0)), 1));
        QVERIFY(b.member("M03", "王五", "预备党员", QDateTime(QDate(1999, 6, 1), QTime(0, 0)), 2));
        QVERIFY(b.member("M04", "赵六", "正式党员", QDateTime(QDate(1970, 3, 3), QTime(0, 0)), 4, "二支部"));
        app().startup.user_unit_name = QStringLiteral("红星街道党委");
        register_all_windows();
        MemberListWindow list;
        auto* bar = child<QTabBar>(&list, "高级选择夹1");
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == QStringLiteral("正式党员")) bar->setCurrentIndex(i);
        // Clicked after the tab is chosen, so the statement checked next carries both the filter
        // and the summary.
        child<QCheckBox>(&list, "选择框_附加汇总")->click();
        // The summary's sub-queries put a " from" before the list's own.
        QVERIFY(reg().member_list_sql.indexOf(" from") < reg().member_list_sql.indexOf(reg().member_list_from));

        {
            // 打印表单 of the member list opens the window.
            test::CloseModalDialogs closer;
            // The closer has to exist before the click, because a modal window would otherwise
            // hold the test here.
            child<QAbstractButton>(&list, "超级按钮_打印表单")->click();
            QCOMPARE(closer.closed(), QStringList{"md::finance::CustomDetailReportWindow"});
        }
        const QString pdf = b.home.file("tmp/mxbb.pdf");
        QDir().mkpath(QFileInfo(pdf).path());
        // Sends the previewed print to a file, so that its text can be read back.
        h.on_print_preview = [&](QPrinter* p) { p->setOutputFileName(pdf); };
        // The fixed day keeps the expected ages independent of the date of the run.
        finance::CustomDetailReportWindow w(nullptr, QDate(2021, 1, 1));
        // The order given here is the column order that the row pattern below expects, after the
        // running number.
        w.picker()->set_chosen({"姓名", "年龄", "出生日期", "党员编号"});
        child<QLineEdit>(&w, "编辑框_报表名称")->setText("正式党员花名册");
        child<QPushButton>(&w, "按钮_生成明细表")->click();
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(h.previews, 1);
        const QString t = pdf_text(pdf);
        QVERIFY2(t.contains("正式党员花名册") && t.contains("红星街道党委"), qPrintable(t));
        // Completed years: born 31 December 1980, 40 on 1 January 2021 — not 41.
        const QRegularExpression rows("1\\s+李四\\s+31\\s+1990/01/01\\s+M02[\\s\\S]*2\\s+张三\\s+40\\s+1980/12/31\\s+M01[\\s\\S]*3\\s+赵六\\s+50\\s+1970/03/03\\s+M04");
        QVERIFY2(rows.match(t).hasMatch(), qPrintable(t));
        QCOMPARE(t.count("张三"), 1);
        QVERIFY(!t.contains("王五"));

        // With the budget spent the grid still fits the page: its last column prints.
        w.picker()->set_chosen({"现居住地", "身份证号", "联系电话", "姓名", "民族", "籍贯", "出生日期", "入党时间", "入学时间",
                                "毕业时间", "成为积极分子时间", "申请入党时间", "党员编号"});
        child<QPushButton>(&w, "按钮_生成明细表")->click();
        // The second print reuses the same file name, so the count shows that a new preview ran
        // before the PDF is read again.
        QCOMPARE(h.previews, 2);
        const QString wide = pdf_text(pdf);
        QVERIFY2(wide.contains("M04") && wide.contains("1970/03/03"), qPrintable(wide));
    }
};

QTEST_MAIN(FinanceCustomReportTest)
#include "test_finance_custom_report.moc"
