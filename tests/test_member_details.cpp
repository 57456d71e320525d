// links: md_register md_core
// The member details window and the member printouts on both backends: what the window shows,
// the four sheets rendered to PDF with the member's fields, their texts and their launch rules.
#include "core/AppState.h"
#include "core/ReportObjects.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberDetailsWindow.h"
#include "register/MemberPrintouts.h"
#include "register/RegisterState.h"
#include "tests/support/ProgramDatabase.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

using namespace md;

namespace {

// The record-book tables the sheets read, where the program's schema does not hold them yet.
const char* const kBookTables[][2] = {
    {"党员简历表", "记录编号 text(50)\n党员编号 text(50)\n起始年月 text(50)\n截止年月 text(50)\n所在单位 text(255)\n"
                 "经历内容 text(255)\n证明人 text(50)"},
    {"党员奖惩记录表", "记录编号 text(50)\n党员编号 text(50)\n时间 datetime\n类型 text(10)\n实施单位 text(255)\n"
                     "原因 text(255)\n内容 text(255)\n备注 memo"},
    {"党员流动信息表", "流动ID autonumber\n流动记录号 text(50)\n流动党员号 text(50)\n流出日期 datetime\n外出流向 text(255)\n"
                     "外出类型 text(50)\n外出原因 text(255)\n流入地或单位 text(255)\n与党组织联系情况 text(255)\n失联日期 datetime"},
    {"党员民主评议记录表", "评议ID autonumber\n评议编号 text(50)\n评议对象 text(50)\n评议日期 datetime\n评议内容 memo\n"
                         "评议结果 text(50)"},
    {"党员出境信息表", "出境ID autonumber\n记录号 text(50)\n出境党员 text(50)\n出境日期 datetime\n出境原因 text(255)\n"
                     "党籍处理方式 text(50)\n回归日期 datetime\n备注 memo"},
};

// A date column's value at midnight, so no time of day can slip into the shown texts.
QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Makes a small red picture in memory. The buffer writes straight into bytes, which holds the
// finished PNG once save() returns; the sheet test later compares the exported photo with these
// same bytes.
QByteArray png_photo() {
    QImage img(60, 80, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// Builds one parameterised INSERT from the map. keys() and values() of a QVariantMap both follow
// the key order, so each value meets its own column. Two columns, for example, give "(?, ?)". A
// failure is logged with the driver's text and returned as false.
bool insert(Connection& c, const QString& table, const QVariantMap& row) {
    QStringList marks(row.size(), QStringLiteral("?"));
    const bool ok = c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(table, row.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                              row.values());
    if (!ok) qWarning() << c.last_error();
    return ok;
}

// The two members used throughout: the first has nearly every field filled, the second leaves most
// of them unset to test the empty cases.
const QString kFull = QStringLiteral("2016030001");
const QString kSparse = QStringLiteral("2016030002");

// A member with every shown field, dates that count as empty, a photo and record-book rows, and
// a member with little more than a name.
bool add_members(Connection& c) {
    // 入学时间 lies in the year 100 and 专技任职日期 is 1899-12-30; both must come out as blank. 现居住地 is the
    // column that the window and the personal sheet show under the name 家庭住址.
    QVariantMap full{
        {"党员编号", kFull}, {"姓名", "王建国"}, {"身份证号", "110101198507041234"}, {"性别", "男"},
        {"出生日期", day(1985, 7, 4)}, {"民族", "汉族"}, {"籍贯", "山东济南"}, {"现居住地", "北京市东城区和平里"},
        {"户口所在地派出所", "和平里派出所"}, {"当前身份", "正式党员"}, {"经济状况", "正常"}, {"最后学历", "本科"},
        {"最后学位", "学士"}, {"毕业学校", "山东大学"}, {"入学时间", day(100, 1, 1)}, {"毕业时间", day(2007, 7, 1)},
        {"教育类别", "全日制普通"}, {"参加工作时间", day(2007, 8, 15)}, {"到当前单位时间", day(2010, 3, 1)},
        {"工作单位", "市供电公司"}, {"工作岗位", "调度员"}, {"行政职务", "主任科员"}, {"行政任职日期", day(2015, 1, 9)},
        {"技术职称", "工程师"}, {"专技任职日期", day(1899, 12, 30)}, {"是否党务工作者", "是"}, {"党内职务", "支部委员"},
        {"党内任职日期", day(2016, 2, 1)}, {"党务工作内容", "组织委员"}, {"申请入党时间", day(2005, 3, 1)},
        {"成为积极分子时间", day(2005, 9, 1)}, {"成为发展对象时间", day(2006, 3, 1)},
        {"支部大会通过时间", day(2006, 6, 20)}, {"上级组织批准时间", day(2006, 6, 28)}, {"入党时间", day(2006, 7, 1)},
        {"转正时间", day(2007, 7, 1)}, {"转入时间", day(2010, 3, 5)}, {"党员类别", "在职\\流动"},
        {"入党介绍人1", "李红"}, {"入党介绍人2", "赵刚"}, {"入党时所在支部", "山东大学电气学院支部"},
        {"档案所在", "单位人事处"}, {"所属党组织", "市供电公司党委第一支部"}, {"转出党组织名称", "原单位党支部"},
        {"转入党组织名称", "第一支部"}, {"联系电话", "13800138000"}, {"备用电话", "010-64001234"},
        {"QQ号码", "123456"}, {"微信账号", "wjg1985"}, {"微博账号", "weibo_wjg"}, {"电子邮箱", "wjg@example.com"},
        {"备注", "优秀党员"}, {"自定义排序号", 7}, {"在册状态", "在册"}, {"照片", png_photo()}};
    // No dates, no photo and only the first of the two introducers. The missing second one shows
    // later as a trailing space in the joined text.
    QVariantMap sparse{{"党员编号", kSparse}, {"姓名", "刘晓"}, {"是否党务工作者", "否"}, {"入党介绍人1", "周强"},
                       {"所属党组织", "市供电公司党委第二支部"}, {"在册状态", "在册"}};
    return insert(c, QStringLiteral("党员信息表"), full) && insert(c, QStringLiteral("党员信息表"), sparse);
}

// The rows are chosen in contrasts. The full member has a reward but no penalty and the sparse one
// the reverse. Mobility and appraisal have an older and a newer row each, so a sheet that picks
// the wrong one is noticed. The two workplaces have 3 and 20 characters, one shorter and one
// longer than their column.
bool add_book_rows(Connection& c) {
    const QString resume = QStringLiteral("党员简历表"), rp = QStringLiteral("党员奖惩记录表");
    return insert(c, resume, {{"记录编号", "JL20160001"}, {"党员编号", kFull}, {"起始年月", "2003年9月"},
                              {"截止年月", "2007年7月"}, {"所在单位", "山东大"}, {"经历内容", "求学"}, {"证明人", "陈老师"}}) &&
           insert(c, resume, {{"记录编号", "JL20160002"}, {"党员编号", kFull}, {"起始年月", "2007年8月"},
                              {"截止年月", "2016年3月"}, {"所在单位", QStringLiteral("国").repeated(20)},
                              {"经历内容", "调度"}, {"证明人", "孙主任"}}) &&
           insert(c, rp, {{"记录编号", "JC20160001"}, {"党员编号", kFull}, {"时间", day(2016, 3, 8)}, {"类型", "奖励"},
                          {"实施单位", "市委"}, {"原因", "抢修"}, {"内容", "记功"}}) &&
           insert(c, rp, {{"记录编号", "JC20160002"}, {"党员编号", kSparse}, {"时间", day(2015, 11, 2)}, {"类型", "惩罚"},
                          {"实施单位", "支部"}, {"原因", "缺席"}, {"内容", "批评"}}) &&
           insert(c, QStringLiteral("党员流动信息表"),
                  {{"流动记录号", "LD20160001"}, {"流动党员号", kFull}, {"流出日期", day(2012, 1, 2)}, {"外出流向", "上海"}}) &&
           insert(c, QStringLiteral("党员流动信息表"),
                  {{"流动记录号", "LD20160002"}, {"流动党员号", kFull}, {"流出日期", day(2019, 3, 5)}, {"外出流向", "深圳"},
                   {"失联日期", day(2020, 6, 1)}}) &&
           insert(c, QStringLiteral("党员民主评议记录表"),
                  {{"评议编号", kFull + "PY001"}, {"评议对象", kFull}, {"评议日期", day(2015, 12, 1)}, {"评议结果", "合格"}}) &&
           insert(c, QStringLiteral("党员民主评议记录表"),
                  {{"评议编号", kFull + "PY002"}, {"评议对象", kFull}, {"评议日期", day(2016, 12, 1)}, {"评议结果", "优秀"}}) &&
           insert(c, QStringLiteral("党员出境信息表"),
                  {{"记录号", "CJ20160001"}, {"出境党员", kFull}, {"出境日期", day(2014, 5, 6)}, {"出境原因", "探亲"}});
}

// Runs a command line tool for at most 60 seconds and returns what it wrote to standard output. A
// tool that cannot start gives an empty string, so the checks for expected text then fail.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text; compatibility forms (the radicals the text layer names some ideographs by)
// are folded back.
QString pdf_text(const QString& pdf) {
    // The layout option keeps columns side by side as printed, and the final dash sends the text
    // to standard output.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC);
}

int pdf_images(const QString& pdf) {
    // The listing starts with two heading lines, which are taken off: three lines mean one image.
    // Without any output the result is -2, which matches no expected count.
    return int(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;
}

// A missing edit box gives a marker and not an empty text, so a renamed or lost box cannot pass
// where an empty value is expected.
QString box(QWidget& w, const QString& column) {
    auto* e = w.findChild<QLineEdit*>(QStringLiteral("编辑框_") + column);
    return e ? e->text() : QStringLiteral("<missing>");
}

QString param(ReportObject& r, const char* name) { return r.parameter_by_name(QString::fromUtf8(name)).value().toString(); }

// Program database with the members and their book rows, prints on its connection.
struct Fixture {
    // Points the report objects at this database before the rows go in. The chain stops at the
    // first failure, so ok is true only if the database opened and every row was inserted; the
    // tests check it first.
    explicit Fixture(const QString& backend) : db(backend) {
        ReportObject::set_program_connection(&db.conn());
        ok = db.ok() && add_members(db.conn()) && add_book_rows(db.conn());
    }
    // The destructor body runs before the members are destroyed, so the reports let go of the
    // connection while db still exists.
    ~Fixture() { ReportObject::set_program_connection(nullptr); }
    QString file(const QString& rel) const { return db.home().file(rel); }
    test::ProgramDatabase db;
    bool ok = false;
};

}  // namespace

// The slots with a backend table run once for each backend and build their own Fixture, so no rows
// pass from one run to the next. The report objects and the added tables are shared:
// initTestCase() sets them up once, before the first Fixture is made.
class TestMemberDetails : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void details_window_data() { test::add_backend_rows(); }
    void details_window();
    void personal_info_sheet_data() { test::add_backend_rows(); }
    void personal_info_sheet();
    void info_collection_sheet_data() { test::add_backend_rows(); }
    void info_collection_sheet();
    void basic_situation_sheet_data() { test::add_backend_rows(); }
    void basic_situation_sheet();
    void member_cards_data() { test::add_backend_rows(); }
    void member_cards();
    void sheets_printed_or_previewed();
    void pad_right_to_width_data();
    void pad_right_to_width();
    void card_sql_data();
    void card_sql();
};

void TestMemberDetails::initTestCase() {
    for (const auto& t : kBookTables) {
        // A table the schema already holds keeps its own definition; the one given here is just a
        // stand-by.
        if (Schema::instance().table(QString::fromUtf8(t[0]))) continue;
        // Turns an entry into the schema's text form: a line with the table name, then each column
        // on a line of its own, indented by two spaces.
        QString text = QStringLiteral("table ") + QString::fromUtf8(t[0]) + QLatin1Char('\n');
        for (const QString& line : QString::fromUtf8(t[1]).split(QLatin1Char('\n'))) text += QStringLiteral("  ") + line + QLatin1Char('\n');
        QString error;
        QVERIFY2(Schema::add_tables(text, &error), qPrintable(error));
    }
    // Done before the first test because the sheet tests fetch their report by kind through
    // report_object().
    init_report_objects();
}

void TestMemberDetails::details_window() {
    Fixture f(test::current_backend());
    QVERIFY2(f.ok, qPrintable(f.db.error()));
    ui::TestHarness harness;

    app().current_member_number = kFull;
    {
        // The window lives in its own block, so it is gone before the next member's window is
        // built.
        MemberDetailsWindow w(app().current_member_number);
        QCOMPARE(w.windowTitle(), QStringLiteral("人员信息详情"));
        // Pairs of box name and expected text. Dates appear without leading zeros, so 1985-07-04
        // reads 1985-7-4.
        const QList<QPair<QString, QString>> shown = {
            {"党员编号", kFull}, {"姓名", "王建国"}, {"身份证号", "110101198507041234"}, {"出生日期", "1985-7-4"},
            {"家庭住址", "北京市东城区和平里"}, {"当前身份", "正式党员"}, {"经济状况", "正常"}, {"毕业时间", "2007-7-1"},
            {"工作单位", "市供电公司"}, {"行政任职日期", "2015-1-9"}, {"党务工作内容", "组织委员"},
            {"入党时间", "2006-7-1"}, {"转入时间", "2010-3-5"}, {"党员类别", "在职\\流动"}, {"入党介绍人2", "赵刚"},
            {"所属党组织", "市供电公司党委第一支部"}, {"QQ号码", "123456"}, {"电子邮箱", "wjg@example.com"},
            {"自定义排序号", "7"},
            // The empty date (year 100) and the zero date (1899) show nothing.
            {"入学时间", ""}, {"专技任职日期", ""}};
        for (const auto& [column, text] : shown) QCOMPARE(box(w, column), text);
        // This is a window for looking only: no edit box in it may accept typing.
        for (QLineEdit* e : w.findChildren<QLineEdit*>()) QVERIFY(e->isReadOnly());
        QCOMPARE(w.findChild<QPlainTextEdit*>(QStringLiteral("编辑框_备注"))->toPlainText(), QStringLiteral("优秀党员"));
        QVERIFY(w.findChild<QCheckBox*>(QStringLiteral("选择框_是否党务工作者"))->isChecked());
        QVERIFY(!w.findChild<QLabel*>(QStringLiteral("图片框_照片"))->pixmap().isNull());
        QCOMPARE(w.findChild<QGroupBox*>(QStringLiteral("分组框4"))->title(),
                 QStringLiteral("党员信息（选择当前身份后才能操作此栏）"));
    }
    // The window shows the member it is handed, whichever the list holds as current.
    {
        // The current member is still the full one here, so a window that read the program state
        // and not its argument would show 王建国.
        MemberDetailsWindow w(kSparse);
        QCOMPARE(box(w, "姓名"), QStringLiteral("刘晓"));
        QCOMPARE(box(w, "入党时间"), QString());
        QCOMPARE(box(w, "出生日期"), QString());
        // An unset number appears as 0, while unset dates and texts stay empty.
        QCOMPARE(box(w, "自定义排序号"), QStringLiteral("0"));
        QVERIFY(!w.findChild<QCheckBox*>(QStringLiteral("选择框_是否党务工作者"))->isChecked());
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("图片框_照片"))->pixmap().isNull());
    }
    // A number without a row: the number stands, everything else is empty.
    app().current_member_number = QStringLiteral("2099010001");
    {
        MemberDetailsWindow w(app().current_member_number);
        QCOMPARE(box(w, "党员编号"), QStringLiteral("2099010001"));
        QCOMPARE(box(w, "姓名"), QString());
        QCOMPARE(box(w, "家庭住址"), QString());
    }
    // None of the three windows may bring up a message, not even the one whose number has no row.
    QVERIFY(harness.messages.isEmpty());
}

void TestMemberDetails::personal_info_sheet() {
    Fixture f(test::current_backend());
    QVERIFY2(f.ok, qPrintable(f.db.error()));
    ui::TestHarness harness;
    // A reference to the shared report object, which is filled three times in this test. What one
    // member leaves behind could therefore show up for the next.
    ReportObject& r = *report_object(ReportKind::personal_info);

    QVERIFY(fill_personal_info_sheet(r, kFull));
    QCOMPARE(param(r, "参加工作时间"), QStringLiteral("2007-8-15"));
    QCOMPARE(param(r, "家庭住址"), QStringLiteral("北京市东城区和平里"));
    // Three characters are followed by 24 spaces, twenty are not cut.
    const QString sp2 = QStringLiteral("  "), crlf2 = QStringLiteral("\r\n\r\n");
    // The expected text follows from the column widths, with a Chinese character counting as two.
    // The workplace column is 30 wide: 山东大 takes 6 and gets 24 spaces. The experience column is 16
    // wide: 求学 takes 4 and gets 12. The witness comes last and is not padded.
    QCOMPARE(param(r, "主要经历"),
             QStringLiteral("      起止年月            所在单位                  经历内容            证明人") + crlf2 +
                 QStringLiteral("2003年9月至2007年7月") + sp2 + QStringLiteral("山东大") + QString(24, ' ') + sp2 +
                 QStringLiteral("求学") + QString(12, ' ') + sp2 + QStringLiteral("陈老师") + crlf2 +
                 QStringLiteral("2007年8月至2016年3月") + sp2 + QStringLiteral("国").repeated(20) + sp2 +
                 QStringLiteral("调度") + QString(12, ' ') + sp2 + QStringLiteral("孙主任") + crlf2);
    // Here the awarding body is padded to 30 and the reason and the content to 20: 市委 takes 4 and
    // gets 26 spaces, 抢修 takes 4 and gets 16. The month keeps its leading zero.
    QCOMPARE(param(r, "获奖情况"),
             QStringLiteral(" 获奖时间    颁奖单位                        获奖原因              获奖内容") + crlf2 +
                 QStringLiteral("2016年03月") + sp2 + QStringLiteral("市委") + QString(26, ' ') + sp2 +
                 QStringLiteral("抢修") + QString(16, ' ') + sp2 + QStringLiteral("记功") + QString(16, ' ') + crlf2);
    // No penalty rows: the template's own empty value, no header.
    QCOMPARE(param(r, "受罚情况"), QString());

    const QString pdf = f.file("tmp/grxxb.pdf");
    QVERIFY(r.export_pdf(pdf));
    const QString text = pdf_text(pdf);
    for (const char* s : {"个人信息表", "王建国", "110101198507041234", "山东济南", "2006-7-1", "李红", "赵刚", "市供电公司",
                          "调度员", "主任科员", "工程师", "单位人事处", "13800138000", "wjg1985", "weibo_wjg", "陈老师", "记功",
                          "优秀党员"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    // The heading of the penalties must be missing from the printed page as well, not just from
    // the parameter.
    QVERIFY(!text.contains(QStringLiteral("受罚时间")));
    // The photo went to image/ as it was stored and is on the sheet.
    QFile photo(f.file("image/" + kFull + ".jpg"));
    // The name ends in .jpg although the stored picture is a PNG. The bytes are written out
    // unchanged, with no conversion.
    QVERIFY(photo.open(QIODevice::ReadOnly));
    QCOMPARE(photo.readAll(), png_photo());
    QCOMPARE(pdf_images(pdf), 1);

    // The sparse member: penalties only, no photo (an empty file), the reloaded template clears
    // the previous member's texts.
    QVERIFY(fill_personal_info_sheet(r, kSparse));
    QCOMPARE(param(r, "主要经历"), QString());
    QCOMPARE(param(r, "获奖情况"), QString());
    // The mirror image of the full member: the penalty table has its heading and one row, while
    // the résumé and reward texts are empty again.
    QVERIFY(param(r, "受罚情况").startsWith(QStringLiteral(" 受罚时间    实施单位") + QString(24, ' ') + QStringLiteral("受罚原因")));
    QVERIFY(param(r, "受罚情况").contains(QStringLiteral("\r\n\r\n2015年11月  支部")));
    QCOMPARE(QFileInfo(f.file("image/" + kSparse + ".jpg")).size(), 0);
    const QString pdf2 = f.file("tmp/grxxb2.pdf");
    QVERIFY(r.export_pdf(pdf2));
    QCOMPARE(pdf_images(pdf2), 0);
    QVERIFY(pdf_text(pdf2).contains(QStringLiteral("刘晓")));

    // A number that would leave image/ writes no file and prints without a photo.
    QVERIFY(fill_personal_info_sheet(r, QStringLiteral("../evil")));
    QVERIFY(!QFile::exists(f.file("evil.jpg")));
    QVERIFY(harness.messages.isEmpty());
}

void TestMemberDetails::info_collection_sheet() {
    Fixture f(test::current_backend());
    QVERIFY2(f.ok, qPrintable(f.db.error()));
    ui::TestHarness harness;
    ReportObject& r = *report_object(ReportKind::info_collection);

    QVERIFY(fill_info_collection_sheet(r, kFull));
    // Despite the name of the parameter, the day is shown along with the year and month.
    QCOMPARE(param(r, "出生年月"), QStringLiteral("1985-7-4"));
    QCOMPARE(param(r, "入学时间"), QString());   // year 100
    QCOMPARE(param(r, "预备党员转正时间"), QStringLiteral("2007-7-1"));
    // The two introducers are joined by a space. With the second one missing the space stays,
    // which is why the sparse member gives 周强 with a blank behind it.
    QCOMPARE(param(r, "入党介绍人"), QStringLiteral("李红 赵刚"));
    const QString pdf = f.file("tmp/dyxxcjb.pdf");
    QVERIFY(r.export_pdf(pdf));
    const QString text = pdf_text(pdf);
    for (const char* s : {"党员信息采集表", "2016030001", "王建国", "1985-7-4", "和平里派出所", "2006-6-20", "2006-6-28",
                          "山东大学电气学院支部", "原单位党支部", "第一支部", "李红 赵刚"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);

    QVERIFY(fill_info_collection_sheet(r, kSparse));
    QCOMPARE(param(r, "出生年月"), QString());
    QCOMPARE(param(r, "入党介绍人"), QStringLiteral("周强 "));
    QVERIFY(harness.messages.isEmpty());
}

void TestMemberDetails::basic_situation_sheet() {
    Fixture f(test::current_backend());
    QVERIFY2(f.ok, qPrintable(f.db.error()));
    ui::TestHarness harness;

    // The box text is checked on its own first, where spaces and line breaks can be compared
    // exactly; the PDF check further down can only look for single words.
    const QString box_text = basic_situation_reward_penalty_text(f.db.conn(), kFull);
    // This text differs from the personal sheet. The month has no leading zero, the awarding body
    // is padded to 20 (市委 takes 4 and gets 16 spaces), and the penalty heading is present although
    // this member has no penalty.
    QCOMPARE(box_text,
             QStringLiteral(" 获奖时间    颁奖单位                获奖原因              获奖内容\r\n\r\n") +
                 QStringLiteral("2016年3月  市委") + QString(16, ' ') + QStringLiteral("  抢修") + QString(16, ' ') +
                 QStringLiteral("  记功") + QString(16, ' ') + QStringLiteral("\r\n\r\n\r\n") +
                 QStringLiteral(" 受罚时间    实施单位                受罚原因          惩罚内容\r\n\r\n"));

    // This sheet is filled into a local report object, not into one of the shared ones.
    ReportObject r;
    QVERIFY(fill_basic_situation_sheet(r, kFull));
    const QString pdf = f.file("tmp/dyjbqkb.pdf");
    QVERIFY(r.export_pdf(pdf));
    // The sheet is meant to fit one page, even with the reward and penalty box filled.
    QCOMPARE(r.last_page_count(), 1);
    const QString text = pdf_text(pdf);
    // The latest mobility and appraisal rows, the yyyy-mm-dd texts and the box.
    for (const char* s : {"党员基本情况表", "王建国", "1985-07-04", "深圳", "2019-03-05", "2020-06-01", "优秀", "2014-05-06",
                          "探亲", "市供电公司党委第一支部", "获奖时间", "受罚时间", "记功"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    // 上海 belongs to the mobility row of 2012 and 合格 to the appraisal of 2015. Both have a newer
    // row, so neither may be printed.
    QVERIFY(!text.contains(QStringLiteral("上海")));
    QVERIFY(!text.contains(QStringLiteral("合格")));
    QCOMPARE(pdf_images(pdf), 1);

    // A member without any book rows still gets the sheet.
    QVERIFY(fill_basic_situation_sheet(r, kSparse));
    const QString pdf2 = f.file("tmp/dyjbqkb2.pdf");
    QVERIFY(r.export_pdf(pdf2));
    const QString text2 = pdf_text(pdf2);
    // The member's single penalty row does reach the box, while the mobility data of the member
    // printed before is gone from the reused report.
    QVERIFY(text2.contains(QStringLiteral("刘晓")) && text2.contains(QStringLiteral("批评")));
    QVERIFY(!text2.contains(QStringLiteral("深圳")));
    QVERIFY(harness.messages.isEmpty());
}

void TestMemberDetails::member_cards() {
    Fixture f(test::current_backend());
    QVERIFY2(f.ok, qPrintable(f.db.error()));
    // Adds six members, numbered 2016030003 to 2016030008. The odd ones go to the first branch and
    // the even ones to the second, and the sort number is ten times i, so both the filter and the
    // order can be told from the names.
    for (int i = 3; i <= 8; ++i)
        QVERIFY(insert(f.db.conn(), QStringLiteral("党员信息表"),
                       {{"党员编号", QStringLiteral("201603%1").arg(i, 4, 10, QLatin1Char('0'))},
                        {"姓名", QStringLiteral("卡片%1").arg(i)}, {"自定义排序号", i * 10},
                        {"所属党组织", i % 2 ? "市供电公司党委第一支部" : "市供电公司党委第二支部"}}));
    ui::TestHarness harness;
    const QString pdf = f.file("tmp/dyz.pdf");
    // Sends the preview's pages to a PDF file, where their text can be read.
    harness.on_print_preview = [&](QPrinter* p) { p->setOutputFileName(pdf); };

    // The list's query with a count column, a bound filter and its order, across all its pages.
    reg().member_list_sql = QStringLiteral(
        "select  党员编号 ,姓名,(select count(*) from 党员奖惩记录表 b where b.党员编号 = 党员信息表.党员编号) as 奖惩汇总,"
        "所属党组织 from 党员信息表 where 所属党组织 LIKE ? ESCAPE '\\' order by 自定义排序号 desc");
    reg().member_list_params = {QStringLiteral("%第一支部%")};
    QVERIFY(print_member_cards());
    QCOMPARE(harness.previews, 1);
    QVERIFY(harness.messages.isEmpty());
    const QString text = pdf_text(pdf);
    int last = -1;
    // The filter leaves cards 3, 5 and 7 and 王建国, with sort numbers 30, 50, 70 and 7. Descending
    // order puts 王建国 last. Each name must stand further on in the text than the one before; a
    // missing name gives -1 and fails at once.
    for (const char* s : {"卡片7", "卡片5", "卡片3", "王建国"}) {
        const int at = int(text.indexOf(QString::fromUtf8(s)));
        QVERIFY2(at > last, s);
        last = at;
    }
    // pdf_text() folds the full-width colon to a plain one, so the expected text has to go through
    // the same folding before it can match.
    QVERIFY(text.contains(QStringLiteral("编号：2016030007").normalized(QString::NormalizationForm_KC)));
    QVERIFY(!text.contains(QStringLiteral("卡片4")) && !text.contains(QStringLiteral("刘晓")));
    // Of the four printed members just 王建国 has a photo.
    QCOMPARE(pdf_images(pdf), 1);
}

void TestMemberDetails::sheets_printed_or_previewed() {
    Fixture f(QStringLiteral("sqlite"));
    QVERIFY2(f.ok, qPrintable(f.db.error()));
    ui::TestHarness harness;
    QStringList printed;
    QList<bool> photo_while_printing;
    // Takes the place of the printer: it notes the template and the member's name and reports
    // success. Whether the photo file exists has to be asked here, during the print, because it is
    // expected to be gone when the call returns.
    set_direct_print_handler([&](ReportObject& r) {
        printed << r.template_name() + QLatin1Char(':') + param(r, "姓名");
        if (r.template_name() == QStringLiteral("grxxb")) photo_while_printing << QFileInfo::exists(f.file("image/" + kFull + ".jpg"));
        return true;
    });
    // A failed check leaves the function early. The guard removes the handler even then, and
    // before the local lists that it refers to are destroyed.
    const auto reset = qScopeGuard([] { set_direct_print_handler({}); });
    // Without preview: straight to the printer, no preview.
    QVERIFY(print_personal_info_sheet(kFull, false));
    QVERIFY(print_info_collection_sheet(kSparse, false));
    // A number without a row prints the sheet with empty texts.
    QVERIFY(print_info_collection_sheet(QStringLiteral("2099010001"), false));
    // The last entry has nothing after the colon: the sheet for the unknown number was printed
    // with an empty name.
    QCOMPARE(printed, (QStringList{QStringLiteral("grxxb:王建国"), QStringLiteral("dyxxcjb:刘晓"), QStringLiteral("dyxxcjb:")}));
    QCOMPARE(harness.previews, 0);
    // The photo is there for the print and gone once it is done.
    QCOMPARE(photo_while_printing, QList<bool>{true});
    QVERIFY(!QFileInfo::exists(f.file("image/" + kFull + ".jpg")));
    // With preview: the preview opens and nothing goes to the printer.
    QVERIFY(print_personal_info_sheet(kSparse, true));
    // This function takes no preview argument; the count below shows that it opens a preview as
    // well, so the two calls make 2.
    QVERIFY(print_basic_situation_sheet(kFull));
    QCOMPARE(harness.previews, 2);
    // Still the three prints from before, so neither preview also reached the print handler.
    QCOMPARE(printed.size(), 3);
    QVERIFY(harness.messages.isEmpty());
    // No member: the refusal and no print.
    QVERIFY(!print_basic_situation_sheet(QString()));
    QCOMPARE(harness.last_message(), QStringLiteral("没有人员被选择！"));
    QCOMPARE(harness.previews, 2);
}

// Width counts a Chinese character as two and a Latin letter as one. "A市b" is 1 + 2 + 1 = 4 wide
// and gets two spaces to reach 6. Fifteen Chinese characters fill 30 exactly, and twenty take 40
// and are returned whole.
void TestMemberDetails::pad_right_to_width_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three characters") << QStringLiteral("山东大") << 30 << QStringLiteral("山东大") + QString(24, ' ');
    QTest::newRow("mixed") << QStringLiteral("A市b") << 6 << QStringLiteral("A市b  ");
    QTest::newRow("exact") << QStringLiteral("国").repeated(15) << 30 << QStringLiteral("国").repeated(15);
    QTest::newRow("longer, not cut") << QStringLiteral("国").repeated(20) << 30 << QStringLiteral("国").repeated(20);
    QTest::newRow("empty") << QString() << 4 << QStringLiteral("    ");
}

void TestMemberDetails::pad_right_to_width() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    // The md:: is needed: inside this class the plain name means the test slot, which hides the
    // function under test.
    QCOMPARE(md::pad_right_to_width(text, width), expected);
}

void TestMemberDetails::card_sql_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("expected");
    // The fixed select list that every card query begins with. What follows is the list's own text
    // from its outer from onwards, with the filter, the order and the letter case kept.
    const QString cards = QStringLiteral("select 党员编号 as 编号,姓名,所属党组织 as 组织,照片 ");
    QTest::newRow("plain") << QStringLiteral("select  党员编号 ,姓名 from 党员信息表 where 当前身份 = '正式党员' order by 党员ID")
                           << cards + QStringLiteral("from 党员信息表 where 当前身份 = '正式党员' order by 党员ID");
    // The first from stands inside the brackets of the subquery and must be passed over. The
    // second, in capitals, is the right one, so the search ignores case.
    QTest::newRow("count columns") << QStringLiteral("SELECT 党员编号,(select count(*) from 考勤记录表 k where k.党员编号=党员信息表.党员编号) "
                                                     "as 考勤汇总 FROM 党员信息表 WHERE 1=1")
                                   << cards + QStringLiteral("FROM 党员信息表 WHERE 1=1");
    // A from inside a quoted text is not the keyword.
    QTest::newRow("quoted from") << QStringLiteral("select 'a from b' as x, 姓名 from 党员信息表")
                                 << cards + QStringLiteral("from 党员信息表");
    // The word must stand alone: from_x is joined to a Chinese word in front and an underscore
    // behind, and fromage merely starts with the same letters.
    QTest::newRow("column named like the keyword") << QStringLiteral("select 来源from_x, fromage from 党员信息表")
                                                   << cards + QStringLiteral("from 党员信息表");
    // Without an outer from there is nothing to build on, and the result is an empty string.
    QTest::newRow("no from") << QStringLiteral("select 1") << QString();
}

void TestMemberDetails::card_sql() {
    QFETCH(QString, list);
    QFETCH(QString, expected);
    QCOMPARE(member_card_sql(list), expected);
}

QTEST_MAIN(TestMemberDetails)
#include "test_member_details.moc"
