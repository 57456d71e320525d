// The record-book library through real book windows on both backends: the pattern every book
// follows, numbering, checked writes, batches and dates.
#include "books1/AppraisalBatchWindow.h"
#include "books1/AppraisalBook.h"
#include "books1/AppraisalRecordWindow.h"
#include "books1/DemocraticAppraisalRecordWindow.h"
#include "books1/InspectionBatchWindow.h"
#include "books1/InspectionBook.h"
#include "books1/InspectionRecordWindow.h"
#include "books1/PoliticalReviewRecordWindow.h"
#include "books1/ResumeRecordWindow.h"
#include "books1/RewardPenaltyRecordWindow.h"
#include "books1/TransferOutRecordWindow.h"
#include "books2/AidRecordWindow.h"
#include "books2/AttendanceRecordWindow.h"
#include "books2/CondolenceVisitRecordWindow.h"
#include "books2/DisciplineRecordWindow.h"
#include "books2/InterviewRecordWindow.h"
#include "books2/TrainingRecordWindow.h"
#include "core/AppState.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "recordbook/BookForm.h"
#include "recordbook/BookStore.h"
#include "register/RegisterState.h"
#include "tests/support/Modal.h"
#include "tests/test_books1_support.h"
#include "tests/support/SampleRows.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

using namespace md;
using md::test::child;
using md::test::click;

namespace {

// The windows number by the current day, so expected numbers are built with the clock's year. The
// numbering test passes a fixed day instead and does not use this.
const QString kYear = QString::number(QDate::currentDate().year());

// A shared database with three registered members and two appraisal items. A constructor cannot
// return a result, so the outcome of the inserts is gathered in `ok`, which pattern() checks
// before it goes on.
struct BookDb : test::SharedDatabase {
    explicit BookDb(const QString& backend) : SharedDatabase(backend) {
        for (const char* m : {"M1", "M2", "M3"})
            ok = ok && db.conn().execute(QStringLiteral("insert into 党员信息表 (党员编号, 姓名, 当前身份) values (?, ?, '正式党员')"),
                                         {QString::fromUtf8(m), QStringLiteral("姓名") + QString::fromUtf8(m)});
        // 德 and 能 are the items the tests later choose in 组合框_考评项目; fill() fails on a combo that
        // is not editable and lacks the value.
        ok = ok && db.conn().execute(QStringLiteral("insert into 党员考评项目表 (考评项目) values ('德'), ('能')"));
    }
    // Returns the first column of the result as text, row by row, so one comparison covers both
    // the values and the number of rows.
    QStringList column(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        Recordset rs(&db.conn());
        // A failed query gives a marker that no expected list contains. An empty list would look
        // like a query that found nothing.
        if (!rs.open(sql, params)) return {QStringLiteral("<query failed>")};
        for (; !rs.eof(); rs.move_next()) out << rs.text(0);
        return out;
    }
    // Stores a record with nothing but its number and member, behind the back of any open window.
    // The table name is put into the text because an identifier cannot be bound; the values are
    // bound.
    bool add(const QString& table, const QString& no, const QString& member) {
        return db.conn().execute(QStringLiteral("insert into %1 (记录编号, 党员编号) values (?, ?)").arg(table), {no, member});
    }
    // Initialised before the constructor's body runs, so the body can add to it with &&. After a
    // first failure the remaining inserts are skipped.
    bool ok = true;
};

// A missing box yields a text with its name instead of a null dereference, so the failed
// comparison says which box was not found.
QString box(QWidget* w, const QString& name) {
    auto* e = w->findChild<QLineEdit*>(name);
    return e ? e->text() : QStringLiteral("<no box %1>").arg(name);
}

// Fills a control the way a user does: a box typed into, a date picked, a combo item chosen after
// its list dropped down.
void fill(QWidget* w, const QString& name, const QString& value) {
    // The beginning of the control's name decides its kind, and with it the form `value` must
    // have. A name with neither of the two prefixes is taken for a line edit.
    if (name.startsWith(QStringLiteral("日期框_"))) {
        auto* d = w->findChild<QDateEdit*>(name);
        // These checks return from fill() only. The test is marked as failed, but the caller goes
        // on with its next statement.
        QVERIFY2(d, qPrintable(name));
        // The calendar's signal is emitted because setDate() would not count as a click. The text
        // must be ISO with padding, such as "2026-01-05"; dates for line edits are passed just as
        // a user types them.
        emit d->calendarWidget()->clicked(QDate::fromString(value, Qt::ISODate));
    } else if (name.startsWith(QStringLiteral("组合框_"))) {
        auto* c = w->findChild<QComboBox*>(name);
        QVERIFY2(c, qPrintable(name));
        // The list is opened before the value is searched, so a window that fills its combo on
        // opening has had its chance by then.
        c->showPopup();
        c->hidePopup();
        const int i = c->findText(value);
        // An editable combo accepts a value that is not in its list. It is typed in, and no
        // activation signal follows, since no item was chosen.
        if (i < 0 && c->isEditable()) {
            c->setEditText(value);
            return;
        }
        QVERIFY2(i >= 0, qPrintable(name + QLatin1Char('=') + value));
        c->setCurrentIndex(i);
        // Setting the index from code emits neither of these signals; Qt sends them only for a
        // choice by the user. They are emitted by hand so that handlers connected to them run.
        emit c->activated(i);
        emit c->textActivated(c->itemText(i));
    } else {
        auto* e = w->findChild<QLineEdit*>(name);
        QVERIFY2(e, qPrintable(name));
        e->setText(value);
    }
}

using Fill = QList<QPair<QString, QString>>;

// Describes one book for the shared tests. The entries in books() are initialised by position, so
// a new field belongs at the end with a default; placed further up it would shift the values
// behind it.
struct Book {
    QString table;
    QString prefix;
    // Makes the book's window for a member number. The pointer is plain and belongs to the caller,
    // which the tests put into a unique_ptr.
    std::function<BookRecordWindow*(const QString&)> record;
    Fill required;                 // enough to pass the save's checks
    // `stored` differs from the filled text where the save brings it into another form: "3次" typed
    // as a count is stored as 3, and "2016/1/5" as 2016-1-5.
    QString column, stored;        // a column the fill writes, and its stored text
    QString modify_box, modified;  // a box changed by 修改, and the value it stores
    // Given apart from the box, as the names do not always match: 编辑框_考勤备注 writes the column 备注.
    QString modify_column;
    QString first_no;              // the first number; prefix + year + 0001 when empty
    // The names of the number and member columns in most of the tables; the democratic appraisal
    // replaces both.
    QString key = QStringLiteral("记录编号");
    QString member = QStringLiteral("党员编号");
    int no_column = 1;             // grid column of the number
};

// The keys must match the names in pattern_data and the lookups in the other tests. value() on an
// unknown key gives a Book whose `record` is empty, and calling that throws
// std::bad_function_call.
QHash<QString, Book> books() {
    QHash<QString, Book> out;
    // 能 is the second of the two seeded items, so finding it stored shows that the choice was
    // taken and not simply the first item.
    out.insert(QStringLiteral("appraisal"),
               {QStringLiteral("党员考评记录表"), QStringLiteral("KP"),
                [](const QString& m) { return new AppraisalRecordWindow(m); },
                {{QStringLiteral("日期框_考评起始日期"), QStringLiteral("2026-01-01")},
                 {QStringLiteral("日期框_考评截止日期"), QStringLiteral("2026-12-31")},
                 {QStringLiteral("组合框_考评项目"), QStringLiteral("能")},
                 {QStringLiteral("编辑框_考评得分"), QStringLiteral("95.5")}},
                QStringLiteral("考评项目"), QStringLiteral("能"),
                QStringLiteral("编辑框_考评结果"), QStringLiteral("优秀"), QStringLiteral("考评结果")});
    // The column checked here, 起始年月, is not among the filled boxes: 2016年1月 comes from the window
    // itself when 新增 is clicked.
    out.insert(QStringLiteral("resume"),
               {QStringLiteral("党员简历表"), QStringLiteral("JL"),
                [](const QString& m) { return new ResumeRecordWindow(m); },
                {{QStringLiteral("编辑框_所在单位"), QStringLiteral("某厂")}},
                QStringLiteral("起始年月"), QStringLiteral("2016年1月"),
                QStringLiteral("编辑框_证明人"), QStringLiteral("王五"), QStringLiteral("证明人")});
    // Here the date is typed into a line edit, and the stored value must read back as the same
    // unpadded "2026-3-5".
    out.insert(QStringLiteral("inspection"),
               {QStringLiteral("党员考察记录表"), QStringLiteral("KC"),
                [](const QString& m) { return new InspectionRecordWindow(m); },
                {{QStringLiteral("编辑框_考察日期"), QStringLiteral("2026-3-5")},
                 {QStringLiteral("编辑框_考察人"), QStringLiteral("李四")},
                 {QStringLiteral("编辑框_考察类别"), QStringLiteral("谈话")},
                 {QStringLiteral("编辑框_考察内容"), QStringLiteral("表现")},
                 {QStringLiteral("编辑框_考察意见"), QStringLiteral("合格")}},
                QStringLiteral("考察日期"), QStringLiteral("2026-3-5"),
                QStringLiteral("编辑框_备注"), QStringLiteral("无"), QStringLiteral("备注")});
    // The column is called 类型 although the combo is 组合框_奖惩类型, so this row also covers a control
    // and a column with different names.
    out.insert(QStringLiteral("rewards"),
               {QStringLiteral("党员奖惩记录表"), QStringLiteral("JC"),
                [](const QString& m) { return new RewardPenaltyRecordWindow(m); },
                {{QStringLiteral("日期框_奖惩日期"), QStringLiteral("2026-05-04")},
                 {QStringLiteral("组合框_奖惩类型"), QStringLiteral("惩罚")},
                 {QStringLiteral("编辑框_实施单位"), QStringLiteral("党委")},
                 {QStringLiteral("编辑框_奖惩内容"), QStringLiteral("警告")},
                 {QStringLiteral("编辑框_奖惩原因"), QStringLiteral("迟到")}},
                QStringLiteral("类型"), QStringLiteral("惩罚"),
                QStringLiteral("编辑框_备注"), QStringLiteral("已改"), QStringLiteral("备注")});
    // 政审单位 is both filled at first and changed later, 某街道 to 某镇, so 修改 has to replace a text and
    // not just fill an empty column.
    out.insert(QStringLiteral("political review"),
               {QStringLiteral("党员政审对象信息表"), QStringLiteral("ZS"),
                [](const QString& m) { return new PoliticalReviewRecordWindow(m); },
                {{QStringLiteral("编辑框_政审对象"), QStringLiteral("王父")},
                 {QStringLiteral("组合框_与被考察人关系"), QStringLiteral("父子")},
                 {QStringLiteral("组合框_性别"), QStringLiteral("男")},
                 {QStringLiteral("组合框_民族"), QStringLiteral("汉族")},
                 {QStringLiteral("编辑框_出生日期"), QStringLiteral("1960-2-3")},
                 {QStringLiteral("组合框_文化程度"), QStringLiteral("本科")},
                 {QStringLiteral("编辑框_现居住地"), QStringLiteral("北京")},
                 {QStringLiteral("编辑框_政审单位"), QStringLiteral("某街道")}},
                QStringLiteral("出生日期"), QStringLiteral("1960-2-3"),
                QStringLiteral("编辑框_政审单位"), QStringLiteral("某镇"), QStringLiteral("政审单位")});
    // Kept in a variable because `no_column` lies behind fields that hold their defaults and is
    // set by name afterwards.
    Book transfer{QStringLiteral("党员转出记录表"), QStringLiteral("ZC"),
                  [](const QString& m) { return new TransferOutRecordWindow(m); },
                  {{QStringLiteral("编辑框_转出时间"), QStringLiteral("2026-4-1")},
                   {QStringLiteral("编辑框_接收组织名称"), QStringLiteral("乙支部")},
                   {QStringLiteral("编辑框_转出组织名称"), QStringLiteral("甲支部")}},
                  QStringLiteral("接收组织名称"), QStringLiteral("乙支部"),
                  QStringLiteral("编辑框_备注"), QStringLiteral("随迁"), QStringLiteral("备注")};
    // This grid has the record number one column further right than the others.
    transfer.no_column = 2;
    out.insert(QStringLiteral("transfer out"), transfer);
    // The date is picked as 2026-06-30 and reads back without padding as 2026-6-30.
    Book democratic{QStringLiteral("党员民主评议记录表"), QStringLiteral("PY"),
                    [](const QString& m) { return new DemocraticAppraisalRecordWindow(m); },
                    {{QStringLiteral("日期框_评议日期"), QStringLiteral("2026-06-30")},
                     {QStringLiteral("编辑框_评议内容"), QStringLiteral("表现良好")}},
                    QStringLiteral("评议日期"), QStringLiteral("2026-6-30"),
                    QStringLiteral("编辑框_评议结果"), QStringLiteral("优秀"), QStringLiteral("评议结果")};
    // This book numbers by member, without a year and with three digits: M2, PY and 001. The value
    // therefore holds only for a window opened on M2, as pattern() does.
    democratic.first_no = QStringLiteral("M2PY001");
    democratic.key = QStringLiteral("评议编号");
    democratic.member = QStringLiteral("评议对象");
    out.insert(QStringLiteral("democratic appraisal"), democratic);
    // The second books.
    out.insert(QStringLiteral("attendance"),
               {QStringLiteral("考勤记录表"), QStringLiteral("KQ"),
                [](const QString& m) { return new AttendanceRecordWindow(m); },
                {{QStringLiteral("日期框_考勤时间"), QStringLiteral("2026-01-05")},
                 {QStringLiteral("组合框_考勤类型"), QStringLiteral("早退")},
                 {QStringLiteral("编辑框_考勤次数"), QStringLiteral("3次")}},
                QStringLiteral("次数"), QStringLiteral("3"),
                QStringLiteral("编辑框_考勤备注"), QStringLiteral("已改"), QStringLiteral("备注")});
    // The slashes of the typed date must not reach the database: 2016/1/5 is read back as
    // 2016-1-5.
    out.insert(QStringLiteral("visits"),
               {QStringLiteral("党员慰问记录表"), QStringLiteral("WW"),
                [](const QString& m) { return new CondolenceVisitRecordWindow(m); },
                {{QStringLiteral("编辑框_慰问日期"), QStringLiteral("2016/1/5")},
                 {QStringLiteral("编辑框_慰问原因"), QStringLiteral("生病")},
                 {QStringLiteral("编辑框_执行慰问人"), QStringLiteral("王五")}},
                QStringLiteral("慰问日期"), QStringLiteral("2016-1-5"),
                QStringLiteral("编辑框_慰问礼品"), QStringLiteral("水果"), QStringLiteral("慰问礼品")});
    out.insert(QStringLiteral("discipline"),
               {QStringLiteral("违纪记录表"), QStringLiteral("WJ"),
                [](const QString& m) { return new DisciplineRecordWindow(m); },
                {{QStringLiteral("日期框_违纪时间"), QStringLiteral("2026-02-01")},
                 {QStringLiteral("编辑框_违纪内容"), QStringLiteral("迟到")}},
                QStringLiteral("违纪内容"), QStringLiteral("迟到"),
                QStringLiteral("编辑框_施罚单位"), QStringLiteral("党委"), QStringLiteral("施罚单位")});
    out.insert(QStringLiteral("aid"),
               {QStringLiteral("帮扶记录表"), QStringLiteral("BF"),
                [](const QString& m) { return new AidRecordWindow(m); },
                {{QStringLiteral("日期框_起始时间"), QStringLiteral("2026-01-01")},
                 {QStringLiteral("日期框_截止时间"), QStringLiteral("2026-06-30")},
                 {QStringLiteral("编辑框_帮扶内容"), QStringLiteral("辅导")},
                 {QStringLiteral("编辑框_帮扶对象姓名"), QStringLiteral("小明")}},
                QStringLiteral("帮扶对象姓名"), QStringLiteral("小明"),
                QStringLiteral("编辑框_当前状态"), QStringLiteral("已结束"), QStringLiteral("当前状态")});
    // Start and end are the same day, which the save must accept as a valid period.
    out.insert(QStringLiteral("training"),
               {QStringLiteral("培训记录表"), QStringLiteral("PX"),
                [](const QString& m) { return new TrainingRecordWindow(m); },
                {{QStringLiteral("日期框_起始时间"), QStringLiteral("2026-03-01")},
                 {QStringLiteral("日期框_截止时间"), QStringLiteral("2026-03-01")},
                 {QStringLiteral("编辑框_培训内容"), QStringLiteral("党课")},
                 {QStringLiteral("编辑框_培训学时"), QStringLiteral("12")}},
                QStringLiteral("培训学时"), QStringLiteral("12"),
                QStringLiteral("编辑框_培训地点"), QStringLiteral("党校"), QStringLiteral("培训地点")});
    out.insert(QStringLiteral("interview"),
               {QStringLiteral("被谈话记录表"), QStringLiteral("TH"),
                [](const QString& m) { return new InterviewRecordWindow(m); },
                {{QStringLiteral("日期框_谈话时间"), QStringLiteral("2026-04-01")},
                 {QStringLiteral("编辑框_谈话内容"), QStringLiteral("谈心")},
                 {QStringLiteral("编辑框_谈话人"), QStringLiteral("书记")}},
                QStringLiteral("谈话人"), QStringLiteral("书记"),
                QStringLiteral("编辑框_谈话人职务"), QStringLiteral("支部书记"), QStringLiteral("谈话人职务")});
    return out;
}

// The least a stored appraisal needs in the numbering test. The keys are column names, because the
// values go to the store without a window and its boxes in between.
QVariantMap appraisal_values() {
    return {{QStringLiteral("考评项目"), QStringLiteral("德")}, {QStringLiteral("考评得分"), 90.0}};
}

}  // namespace

// Each test slot runs once per row of its _data partner, on a BookDb of its own. Those with only a
// backend to vary take their rows from add_backend_rows and read it with current_backend(); the
// others fetch it as a column.
class RecordBookTest : public QObject {
    Q_OBJECT
private slots:
    void pattern_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("book");
        // Each backend is crossed with each book. The tag carries both names, so a failure tells
        // which combination broke.
        for (const QString& b : test::backends())
            for (const char* book : {"appraisal", "resume", "inspection", "rewards", "political review", "transfer out",
                                     "democratic appraisal", "attendance", "visits", "discipline", "aid", "training", "interview"})
                QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(book))) << b << QString::fromUtf8(book);
    }
    // Open, 新增, fill, 保存, pick, 修改, 保存, 删除: grid, states and stored row at each step.
    void pattern() {
        QFETCH(QString, backend);
        QFETCH(QString, book);
        BookDb d(backend);
        MD_REQUIRE_DB(d.db);
        QVERIFY(d.ok);
        // Collects the message boxes and answers them. With no answer queued a question counts as
        // confirmed, which is why the deletions below go through.
        ui::TestHarness h;
        const Book b = books().value(book);
        std::unique_ptr<BookRecordWindow> w(b.record(QStringLiteral("M2")));
        // The header comes from the register row that BookDb stored for M2, not from the book's
        // own table.
        QCOMPARE(box(w.get(), QStringLiteral("编辑框_党员编号")), QStringLiteral("M2"));
        QCOMPARE(box(w.get(), QStringLiteral("编辑框_姓名")), QStringLiteral("姓名M2"));
        QCOMPARE(box(w.get(), QStringLiteral("编辑框_当前身份")), QStringLiteral("正式党员"));
        // The heading is row 0 of the grid and is counted, so an empty book has one row and its
        // first record appears in row 1.
        const int empty_rows = book == QLatin1String("appraisal") ? 2 : 1;   // the 合计 row stays
        QCOMPARE(w->grid().rows(), empty_rows);
        QVERIFY(!w->in_edit_state());
        // In the view state 保存 is off and 删除 is on. Clicking 新增 turns this round for 保存 and locks
        // 新增 and 修改 until the record is saved.
        QVERIFY(!child<QPushButton>(w.get(), "按钮_保存")->isEnabled());
        QVERIFY(child<QPushButton>(w.get(), "按钮_删除")->isEnabled());

        click(w.get(), "按钮_新增");
        // For the appraisal in 2026 this gives KP, 2026 and 0001, that is KP20260001.
        const QString no = b.first_no.isEmpty() ? b.prefix + kYear + QStringLiteral("0001") : b.first_no;
        QCOMPARE(box(w.get(), QStringLiteral("编辑框_记录编号")), no);
        QVERIFY(w->in_edit_state());
        QVERIFY(!child<QPushButton>(w.get(), "按钮_新增")->isEnabled());
        QVERIFY(!child<QPushButton>(w.get(), "按钮_修改")->isEnabled());
        for (const auto& [name, value] : b.required) fill(w.get(), name, value);
        click(w.get(), "按钮_保存");
        // Saving is silent when it works. A message here is a refusal, and its text is put into
        // the failure.
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QVERIFY(!w->in_edit_state());
        QVERIFY(child<QPushButton>(w.get(), "按钮_新增")->isEnabled());
        QCOMPARE(w->grid().cell_text(1, b.no_column), no);
        // Found by the number shown in the box, so this proves both that the proposed number was
        // stored and that the row belongs to M2.
        QCOMPARE(d.column(QStringLiteral("select %1 from %2 where %3 = ?").arg(b.member, b.table, b.key), {no}), QStringList{"M2"});
        // The table holds just the one row, so no condition is needed. value(0) gives an empty
        // text if the row is missing, and the comparison then fails.
        QString stored = d.column(QStringLiteral("select %1 from %2").arg(b.column, b.table)).value(0);
        QCOMPARE(stored, b.stored);

        // 修改 right after the save changes the row just added; a pick shows it again.
        click(w.get(), "按钮_修改");
        QVERIFY(w->in_edit_state());
        fill(w.get(), b.modify_box, b.modified);
        click(w.get(), "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(d.column(QStringLiteral("select %1 from %2").arg(b.modify_column, b.table)), QStringList{b.modified});
        // The box is emptied first. Otherwise it would still hold the modified text from the edit,
        // and the check after the pick would pass without anything being read from the row.
        w->form().set_text(b.modify_box, QString());
        w->grid().set_cursor(1, 3);
        QCOMPARE(w->shown_stored_no(), no);
        QCOMPARE(box(w.get(), b.modify_box), b.modified);
        QVERIFY(!w->in_edit_state());

        click(w.get(), "按钮_删除");
        // The question is the only message: a deletion that works is not confirmed by a second
        // box.
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("确定要删除当前选中的数据么？")});
        QCOMPARE(test::row_count(d.db.conn(), b.table), 0);
        QCOMPARE(w->grid().rows(), empty_rows);

        // Where 删除 stays enabled while editing, deleting the row being modified goes back to
        // view: nothing is left to save, and 新增 starts afresh.
        click(w.get(), "按钮_新增");
        for (const auto& [name, value] : b.required) fill(w.get(), name, value);
        click(w.get(), "按钮_保存");
        // The saved row is picked in the grid this time, so 修改 is reached through a pick and not
        // straight after the save as above.
        w->grid().set_cursor(1, 3);
        click(w.get(), "按钮_修改");
        QVERIFY(w->in_edit_state());
        // Whether 删除 stays on while editing depends on the book. It is demanded for attendance and
        // visits; a book that switches it off has nothing more to test here.
        const bool delete_while_editing = child<QPushButton>(w.get(), "按钮_删除")->isEnabled();
        if (book == QLatin1String("attendance") || book == QLatin1String("visits")) QVERIFY(delete_while_editing);
        if (!delete_while_editing) return;
        // The harness keeps its messages until cleared, and the comparison below expects the new
        // question alone.
        h.clear();
        click(w.get(), "按钮_删除");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("确定要删除当前选中的数据么？")});
        QCOMPARE(test::row_count(d.db.conn(), b.table), 0);
        QVERIFY(!w->in_edit_state());
        // With the row gone its number must leave the box as well, so the window no longer points
        // at a record that does not exist.
        QVERIFY(box(w.get(), QStringLiteral("编辑框_记录编号")).isEmpty());
        QVERIFY(child<QPushButton>(w.get(), "按钮_新增")->isEnabled());
        QVERIFY(!child<QPushButton>(w.get(), "按钮_保存")->isEnabled());
    }

    void numbering_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QStringList>("stored");   // number:member
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("next");
        for (const QString& b : test::backends()) {
            // Returns the QTestData of the new row with the backend already in it, so each line
            // below only streams the remaining three columns.
            auto row = [&](const char* tag) -> QTestData& {
                return QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(tag))) << b;
            };
            row("empty") << QStringList{} << "M1" << "KP20260001";
            // The next number is the greatest of the year plus one, 0003 to 0004. The missing 0001
            // and 0002 are not filled in.
            row("same year") << QStringList{"KP20260003:M1"} << "M1" << "KP20260004";
            // The sequence starts again each year: 0009 of 2025 has no influence on 2026.
            row("new year") << QStringList{"KP20250009:M1"} << "M1" << "KP20260001";
            row("members share one sequence") << QStringList{"KP20260001:M1", "KP20260002:M2"} << "M1" << "KP20260003";
            // abc and zz9 are not plain digits and kp is not the prefix KP. None of the three
            // counts, which leaves 0005 as the greatest and 0006 as the next.
            row("imported codes sorting last") << QStringList{"KP20260005:M1", "KP2026abc:M2", "KP2026zz9:M2", "kp20269999:M2"}
                                                << "M1" << "KP20260006";
            // The tail 999 has only three digits but counts with its value, above 5. The next
            // number is 1000, which fills the usual four digits.
            row("by value, not text order") << QStringList{"KP20260005:M1", "KP2026999:M2"} << "M1" << "KP20261000";
            // The four digits are a minimum width, not a limit, so the number grows by one
            // character.
            row("9999 goes on to 10000") << QStringList{"KP20269999:M1"} << "M1" << "KP202610000";
            // As text KP202610000 sorts before KP20269999. A greatest by text would be 9999 and
            // lead to 10000, which is already taken; by value the next is 10001.
            row("10000 is greater than 9999") << QStringList{"KP20269999:M1", "KP202610000:M1"} << "M1" << "KP202610001";
        }
    }
    // Through the store with a fixed day, so the rows do not depend on the clock's year.
    void numbering() {
        QFETCH(QString, backend);
        QFETCH(QStringList, stored);
        QFETCH(QString, member);
        QFETCH(QString, next);
        BookDb d(backend);
        MD_REQUIRE_DB(d.db);
        // "KP20260003:M1" is cut at the colon into the number before it and the member behind it.
        for (const QString& s : stored) QVERIFY(d.add(QStringLiteral("党员考评记录表"), s.section(':', 0, 0), s.section(':', 1)));
        const BookSetup setup = appraisal_book();
        BookStore store(setup, d.db.conn());
        // This day supplies the year 2026 that the expected numbers contain.
        const QDate day(2026, 6, 1);
        // Asking for the next number reserves nothing, so the insert that follows arrives at the
        // same one.
        QCOMPARE(store.next_record_no(member, day), next);
        // A stale proposal (the box of an earlier draw, or a picked row) is not stored twice.
        QCOMPARE(store.insert(member, stored.isEmpty() ? QString() : stored.first().section(':', 0, 0), appraisal_values(), day), next);
    }

    // A whole number the column cannot hold is refused with the field's name on both backends;
    // the greatest it holds is stored.
    void integer_range_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");   // empty: stored
        for (const QString& b : test::backends()) {
            auto row = [&](const char* name, const char* book, const char* box, const char* value, const char* refusal) {
                QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(name)))
                    << b << QString::fromUtf8(book) << QString::fromUtf8(box) << QString::fromUtf8(value) << QString::fromUtf8(refusal);
            };
            // The count would have to fit a signed 32-bit integer, whose greatest value is
            // 2147483647. The refusal names the field 次数, not the box 编辑框_考勤次数.
            row("count too large", "attendance", "编辑框_考勤次数", "3000000000", "【次数】的值超出该字段的数值范围，不能保存！");
            row("hours too large", "training", "编辑框_培训学时", "99999999999", "【培训学时】的值超出该字段的数值范围，不能保存！");
            // The limit itself must still be stored, so a check that refuses the boundary value
            // fails here.
            row("greatest count", "attendance", "编辑框_考勤次数", "2147483647", "");
        }
    }
    void integer_range() {
        QFETCH(QString, backend);
        QFETCH(QString, book);
        // This variable hides the helper function box() for the rest of the test, so box texts
        // cannot be read with it here.
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        BookDb d(backend);
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        const Book b = books().value(book);
        std::unique_ptr<BookRecordWindow> w(b.record(QStringLiteral("M2")));
        click(w.get(), "按钮_新增");
        for (const auto& [name, v] : b.required) fill(w.get(), name, v);
        // Replaces the valid value that the required fill has just put into the same box. With
        // everything else in order, the range is the one possible reason for a refusal.
        fill(w.get(), box, value);
        click(w.get(), "按钮_保存");
        QCOMPARE(h.message_texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        // A refused value must leave no row behind, not even one without the number that did not
        // fit.
        QCOMPARE(test::row_count(d.db.conn(), b.table), refusal.isEmpty() ? 1 : 0);
        // After a refusal the window stays in the edit state so the value can be corrected; after
        // a save it is back in view.
        QCOMPARE(w->in_edit_state(), !refusal.isEmpty());
    }

    void second_workstation_data() { test::add_backend_rows(); }
    // Another connection stores the proposed number before 保存: the save takes the next one and
    // shows it.
    void second_workstation() {
        BookDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        AppraisalRecordWindow w(QStringLiteral("M1"));
        // The number is drawn and shown now, well before it is stored. That gap is what the other
        // connection uses.
        click(&w, "按钮_新增");
        const QString first = QStringLiteral("KP") + kYear + QStringLiteral("0001");
        QCOMPARE(box(&w, QStringLiteral("编辑框_记录编号")), first);
        Connection other;
        QVERIFY(d.db.open_second(other));
        QVERIFY(other.execute(QStringLiteral("insert into 党员考评记录表 (记录编号, 党员编号) values (?, 'M2')"), {first}));
        // Closed before the window saves, so the second connection is no longer open while the
        // first one writes.
        other.close();
        for (const auto& [name, value] : books().value(QStringLiteral("appraisal")).required) fill(&w, name, value);
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        const QString second = QStringLiteral("KP") + kYear + QStringLiteral("0002");
        QCOMPARE(box(&w, QStringLiteral("编辑框_记录编号")), second);
        // Ordered by number, M2 holds 0001 and M1 holds 0002: the other row was neither
        // overwritten nor renumbered.
        QCOMPARE(d.column(QStringLiteral("select 党员编号 from 党员考评记录表 order by 记录编号")), QStringList({"M2", "M1"}));
    }

    void delete_shown_row_data() { test::add_backend_rows(); }
    // Pick A, 新增 + 保存 B, 删除: B goes, A stays. With nothing shown it asks and deletes nothing.
    void delete_shown_row() {
        BookDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        const QString a = QStringLiteral("KP") + kYear + QStringLiteral("0001");
        QVERIFY(d.add(QStringLiteral("党员考评记录表"), a, QStringLiteral("M1")));
        AppraisalRecordWindow w(QStringLiteral("M1"));
        // Nothing has been picked yet, although the grid lists a row. The question appears all the
        // same, and confirming it must not remove that row.
        click(&w, "按钮_删除");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("确定要删除当前选中的数据么？")});
        QCOMPARE(test::row_count(d.db.conn(), QStringLiteral("党员考评记录表")), 1);
        w.grid().set_cursor(1, 2);
        QCOMPARE(box(&w, QStringLiteral("编辑框_记录编号")), a);
        click(&w, "按钮_新增");
        for (const auto& [name, value] : books().value(QStringLiteral("appraisal")).required) fill(&w, name, value);
        click(&w, "按钮_保存");
        h.clear();
        // The last row picked in the grid was A, but the save has made B the shown record. 删除 has
        // to follow what is shown.
        click(&w, "按钮_删除");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("确定要删除当前选中的数据么？")});
        QCOMPARE(d.column(QStringLiteral("select 记录编号 from 党员考评记录表")), QStringList{a});
        // The letters follow the edit group too: it no longer shows the row picked before.
        QVERIFY(w.shown_stored_no() != a);
        // Cancel deletes nothing either.
        h.queue_answers({ui::Answer::Cancel});
        // A row must be shown for this part to mean anything; with nothing shown no row would be
        // deleted whatever the answer.
        w.grid().set_cursor(1, 2);
        click(&w, "按钮_删除");
        QCOMPARE(test::row_count(d.db.conn(), QStringLiteral("党员考评记录表")), 1);
    }

    void refused_writes_data() { test::add_backend_rows(); }
    // A write the database refuses keeps the edit state and values and stores nothing; a modify
    // whose row is gone and a refused delete say so.
    void refused_writes() {
        BookDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        // The trigger makes the database itself refuse the insert, after the window's own checks
        // have passed.
        QVERIFY(test::add_failing_trigger(d.db.conn(), QStringLiteral("党员考评记录表"), QStringLiteral("INSERT")));
        AppraisalRecordWindow w(QStringLiteral("M1"));
        click(&w, "按钮_新增");
        for (const auto& [name, value] : books().value(QStringLiteral("appraisal")).required) fill(&w, name, value);
        click(&w, "按钮_保存");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据保存失败！")});
        QVERIFY(w.in_edit_state());
        // The typed score is still there, so the user can try again without entering it anew.
        QCOMPARE(box(&w, QStringLiteral("编辑框_考评得分")), QStringLiteral("95.5"));
        QCOMPARE(test::row_count(d.db.conn(), QStringLiteral("党员考评记录表")), 0);

        // A changed row deleted meanwhile.
        const QString drop = d.db.kind() == DbKind::Postgres ? QStringLiteral("drop trigger md_fail on 党员考评记录表")
                                                              : QStringLiteral("drop trigger md_fail");
        QVERIFY(d.db.conn().execute(drop));
        h.clear();
        // Nothing is filled in again: the values kept after the refusal must be enough for this
        // second attempt to succeed.
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QVERIFY(d.db.conn().execute(QStringLiteral("delete from 党员考评记录表")));
        // The window still shows the saved record and knows nothing of the deletion, so 修改 is
        // allowed. Only the save finds out that the row is gone.
        click(&w, "按钮_修改");
        click(&w, "按钮_保存");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据保存失败！")});
        QVERIFY(w.in_edit_state());

        QVERIFY(d.add(QStringLiteral("党员考评记录表"), QStringLiteral("KP") + kYear + QStringLiteral("0009"), QStringLiteral("M1")));
        // The row was inserted past the window, so the grid has to be loaded again before it can
        // be picked.
        w.book_load_grid();
        w.grid().set_cursor(1, 2);
        // Added only now, since it would also have blocked the direct delete from the table
        // further up.
        QVERIFY(test::add_failing_trigger(d.db.conn(), QStringLiteral("党员考评记录表"), QStringLiteral("DELETE")));
        h.clear();
        click(&w, "按钮_删除");
        // The order counts: first the question, then the failure. The row must still be there
        // afterwards.
        QCOMPARE(h.message_texts(), QStringList({QStringLiteral("确定要删除当前选中的数据么？"), QStringLiteral("数据删除失败！")}));
        QCOMPARE(test::row_count(d.db.conn(), QStringLiteral("党员考评记录表")), 1);

        // 修改 with nothing shown.
        AppraisalRecordWindow fresh(QStringLiteral("M2"));
        h.clear();
        click(&fresh, "按钮_修改");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("当前没有数据可修改，请点【新增】按钮添加新数据！")});
        QVERIFY(!fresh.in_edit_state());
        // An empty required box.
        click(&fresh, "按钮_新增");
        click(&fresh, "按钮_保存");
        QCOMPARE(h.last_message(), QStringLiteral("标红的信息必须录入，请录入后再保存！"));
        QVERIFY(fresh.in_edit_state());
    }

    void batch_data() { test::add_backend_rows(); }
    // Three members after …0007: 0008-0010 in list order, the completion message after the
    // commit, the list told; a refused third row stores nothing and keeps the window open.
    void batch() {
        BookDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        // The list of members learns of changes through this signal, which every window in this
        // test shares, so the spy is cleared or counted on across the blocks.
        QSignalSpy changed(&member_events(), &MemberEvents::members_changed);
        // M9 is not among the batch's members; its row only sets the start of the sequence at
        // 0007. The queries below leave it out by its member number.
        QVERIFY(d.add(QStringLiteral("党员考察记录表"), QStringLiteral("KC") + kYear + QStringLiteral("0007"), QStringLiteral("M9")));
        {
            // Deliberately not in alphabetical order, so numbering by the given list can be told
            // from numbering by sorted members.
            InspectionBatchWindow w({QStringLiteral("M3"), QStringLiteral("M1"), QStringLiteral("M2")});
            // A batch has no number box, as each member receives a number of its own during the
            // save.
            QVERIFY(!w.findChild<QLineEdit*>(QStringLiteral("编辑框_记录编号")));
            click(&w, "按钮_保存");
            QCOMPARE(h.last_message(), QStringLiteral("标红的信息必须录入，请录入后再保存！"));
            for (const auto& [name, value] : books().value(QStringLiteral("inspection")).required) fill(&w, name, value);
            // 30 February does not exist. The form of the text is right, so the refusal has to
            // come from checking it against the calendar.
            fill(&w, QStringLiteral("编辑框_考察日期"), QStringLiteral("2026-2-30"));
            h.clear();
            click(&w, "按钮_保存");
            QCOMPARE(h.message_texts(), QStringList{QStringLiteral("考察日期 格式不对！")});
            // One row is the one of M9: neither of the two refused saves has stored anything.
            QCOMPARE(test::row_count(d.db.conn(), QStringLiteral("党员考察记录表")), 1);
            fill(&w, QStringLiteral("编辑框_考察日期"), QStringLiteral("2026-3-5"));
            h.clear();
            // A window that was never shown is not visible either, so without this the check that
            // the save has closed it would prove nothing.
            w.show();
            click(&w, "按钮_保存");
            QCOMPARE(h.message_texts(), QStringList{QStringLiteral("批量保存完成！如要修改已录入的信息，请进入单人记录管理界面。")});
            QVERIFY(!w.isVisible());
            QCOMPARE(changed.size(), 1);
        }
        // Still one: destroying the window, which the save has already closed, must not tell the
        // list a second time.
        QCOMPARE(changed.size(), 1);
        QStringList expected;
        // The counter is padded to four digits, so 8 becomes 0008 and 10 becomes 0010.
        for (int i = 8; i <= 10; ++i) expected << QStringLiteral("KC%1%2").arg(kYear).arg(i, 4, 10, QLatin1Char('0'));
        QCOMPARE(d.column(QStringLiteral("select 记录编号 from 党员考察记录表 where 党员编号 <> 'M9' order by 记录编号")).join(','), expected.join(','));
        // Sorted by number, the members must appear in the order in which the window was given
        // them.
        QCOMPARE(d.column(QStringLiteral("select 党员编号 from 党员考察记录表 where 党员编号 <> 'M9' order by 记录编号")),
                 QStringList({"M3", "M1", "M2"}));
        // The one set of values typed in the window is written to each member's row, so a single
        // distinct value remains.
        QCOMPARE(d.column(QStringLiteral("select distinct 考察人 from 党员考察记录表 where 党员编号 <> 'M9'")), QStringList{"李四"});

        // The third member's row refused: nothing of the batch stays.
        QVERIFY(d.db.conn().execute(QStringLiteral("delete from 党员考评记录表")));
        // The trigger refuses M3 alone, so the rows of M1 and M2 are acceptable and must be undone
        // together with it. PostgreSQL needs a function for this; the other backend takes the
        // condition in the trigger.
        if (d.db.kind() == DbKind::Postgres)
            QVERIFY(d.db.conn().execute(QStringLiteral(
                "CREATE OR REPLACE FUNCTION md_fail_m3() RETURNS trigger LANGUAGE plpgsql AS "
                "$$ BEGIN IF NEW.党员编号 = 'M3' THEN RAISE EXCEPTION 'injected'; END IF; RETURN NEW; END $$")) &&
                    d.db.conn().execute(QStringLiteral(
                        "CREATE TRIGGER md_fail_m3 BEFORE INSERT ON 党员考评记录表 FOR EACH ROW EXECUTE FUNCTION md_fail_m3()")));
        else
            QVERIFY(d.db.conn().execute(QStringLiteral(
                "CREATE TRIGGER md_fail_m3 BEFORE INSERT ON 党员考评记录表 WHEN NEW.党员编号 = 'M3' "
                "BEGIN SELECT RAISE(ABORT, 'injected'); END")));
        h.clear();
        changed.clear();
        {
            AppraisalBatchWindow w({QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3")});
            w.show();
            fill(&w, QStringLiteral("日期框_考评起始日期"), QStringLiteral("2026-01-01"));
            fill(&w, QStringLiteral("日期框_考评截止日期"), QStringLiteral("2026-12-31"));
            fill(&w, QStringLiteral("组合框_考评项目"), QStringLiteral("德"));
            QCOMPARE(box(&w, QStringLiteral("编辑框_考评执行日期")), QString());   // nothing pre-filled
            click(&w, "按钮_保存");
            QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据保存失败！")});
            QVERIFY(w.isVisible());
            // The item chosen in the combo is shown in this box, and it must survive the failed
            // save so the batch can be tried again.
            QCOMPARE(box(&w, QStringLiteral("编辑框_考评项目")), QStringLiteral("德"));
            QCOMPARE(test::row_count(d.db.conn(), QStringLiteral("党员考评记录表")), 0);
            // A save that failed has changed nothing, so the list is not told.
            QCOMPARE(changed.size(), 0);
            w.close();   // closing unsaved still tells the list
            QCOMPARE(changed.size(), 1);
        }
        // The close above was the one notification; the destruction of the closed window adds
        // none.
        QCOMPARE(changed.size(), 1);

        // A batch longer than one statement: refused in its last statement, nothing stays; stored,
        // every member numbered in list order, also where the bound-value limit cuts it shorter.
        QStringList many;
        // N000 to N448. These members are not in the register, and a batch has to accept them
        // nevertheless.
        for (int i = 0; i < 449; ++i) many << QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0'));
        // Opens a batch window for the given members, fills it, saves and returns the messages of
        // this save alone, as the harness is cleared just before the click.
        auto save_many = [&](const QStringList& members) {
            AppraisalBatchWindow w(members);
            w.show();
            fill(&w, QStringLiteral("日期框_考评起始日期"), QStringLiteral("2026-01-01"));
            fill(&w, QStringLiteral("日期框_考评截止日期"), QStringLiteral("2026-12-31"));
            fill(&w, QStringLiteral("组合框_考评项目"), QStringLiteral("德"));
            h.clear();
            click(&w, "按钮_保存");
            return h.message_texts();
        };
        // M3 comes last, as the 450th member, and its trigger is still in place. The 449 rows
        // before it must vanish with it, including those of statements that had already succeeded.
        QCOMPARE(save_many(many + QStringList{QStringLiteral("M3")}), QStringList{QStringLiteral("数据保存失败！")});
        QCOMPARE(test::row_count(d.db.conn(), QStringLiteral("党员考评记录表")), 0);
        // 0 leaves the connection's limit as it is and 50 lowers it, which cuts the batch into
        // more statements. The lowered run comes second, because the limit then stays on the
        // connection.
        for (const int limit : {0, 50}) {
            // Emptied before each run, so both start at 0001 and are compared with the same
            // numbers.
            QVERIFY(d.db.conn().execute(QStringLiteral("delete from 党员考评记录表")));
            if (limit) d.db.conn().lower_max_bound_values(limit);
            QCOMPARE(save_many(many), QStringList{QStringLiteral("批量保存完成！如要修改已录入的信息，请进入单人记录管理界面。")});
            QStringList numbers;
            // The numbers run from 0001 to 0449. All have four digits, so the text order of the
            // query below is also the order by value.
            for (int i = 1; i <= many.size(); ++i) numbers << QStringLiteral("KP%1%2").arg(kYear).arg(i, 4, 10, QLatin1Char('0'));
            QCOMPARE(d.column(QStringLiteral("select 记录编号 from 党员考评记录表 order by 记录编号")), numbers);
            QCOMPARE(d.column(QStringLiteral("select 党员编号 from 党员考评记录表 order by 记录编号")), many);
            QCOMPARE(d.column(QStringLiteral("select distinct 考评项目 from 党员考评记录表")), QStringList{QStringLiteral("德")});
        }
    }

    void dates_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("stored");   // ISO text; empty: NULL
        QTest::addColumn<QString>("shown");
        for (const QString& b : test::backends()) {
            auto row = [&](const char* tag) -> QTestData& {
                return QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(tag))) << b;
            };
            // An empty text stands for NULL here and becomes a null QVariant in the test.
            row("NULL") << "" << "";
            // This date and the one in the next row are stored as real values but mean that no
            // date was entered. They must be shown as blank, just like NULL.
            row("zero date 1899-12-30") << "1899-12-30T00:00:00" << "";
            row("empty date year 100") << "0100-01-01T00:00:00" << "";
            // Dates are shown in the long Chinese form without leading zeros, whatever the padding
            // in the row.
            row("a real date") << "2016-01-05T00:00:00" << "2016年1月5日";
        }
    }
    // A stored date through grid and both row-pick rules (appraisal blanks, inspection unchanged).
    void dates() {
        QFETCH(QString, backend);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        BookDb d(backend);
        MD_REQUIRE_DB(d.db);
        // A null QVariant is bound as NULL. The same value goes into both tables, so the two
        // windows are compared on equal data.
        const QVariant v = stored.isEmpty() ? QVariant() : QVariant(QDateTime::fromString(stored, Qt::ISODate));
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员考评记录表 (记录编号, 党员编号, 考评起始日期) values ('KP20160001', 'M1', ?)"), {v}));
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员考察记录表 (记录编号, 党员编号, 考察日期) values ('KC20160001', 'M1', ?)"), {v}));
        AppraisalRecordWindow a(QStringLiteral("M1"));
        // The grid is checked before the pick and the box after it, because the date takes a
        // separate way to each of them.
        QCOMPARE(a.grid().cell_text(1, 3), shown);
        a.grid().set_cursor(1, 2);
        QCOMPARE(box(&a, QStringLiteral("编辑框_考评起始日期")), shown);
        InspectionRecordWindow i(QStringLiteral("M1"));
        QCOMPARE(i.grid().cell_text(1, 2), shown);
        i.grid().set_cursor(1, 2);
        QCOMPARE(box(&i, QStringLiteral("编辑框_考察日期")), shown);
    }

    void empty_date_saves_null_data() { test::add_backend_rows(); }
    // An empty date box stores NULL; the 合计 row picks nothing, shows 0 and leaves 修改 refused.
    void empty_date_saves_null() {
        BookDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        AppraisalRecordWindow w(QStringLiteral("M1"));
        click(&w, "按钮_新增");
        // 新增 enters today's date in the single-record window, unlike in the batch window. It
        // therefore has to be cleared by hand before an empty date can be saved.
        QCOMPARE(box(&w, QStringLiteral("编辑框_考评执行日期")), QDate::currentDate().toString(QStringLiteral("yyyy年M月d日")));
        fill(&w, QStringLiteral("编辑框_考评执行日期"), QString());
        // Typed dates are accepted in the displayed form as well as with hyphens; the end date
        // below uses the latter.
        fill(&w, QStringLiteral("编辑框_考评起始日期"), QStringLiteral("2026年1月1日"));
        fill(&w, QStringLiteral("编辑框_考评截止日期"), QStringLiteral("2026-12-31"));
        fill(&w, QStringLiteral("编辑框_考评项目"), QStringLiteral("德"));
        // A score that is no number is neither refused nor reported: the save succeeds and the
        // column holds 0.
        fill(&w, QStringLiteral("编辑框_考评得分"), QStringLiteral("abc"));
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(d.column(QStringLiteral("select count(*) from 党员考评记录表 where 考评执行日期 is null")), QStringList{"1"});
        QCOMPARE(d.column(QStringLiteral("select 考评得分 from 党员考评记录表")), QStringList{"0"});
        // The heading, the new record and the 合计 row make three, so the total stands in row 2.
        QCOMPARE(w.grid().rows(), 3);
        QCOMPARE(w.grid().cell_text(2, 0), QStringLiteral("合计"));
        // The cursor moves to the total, which is no record. The boxes filled by the save must be
        // emptied by it.
        w.grid().set_cursor(2, 2);
        QCOMPARE(box(&w, QStringLiteral("编辑框_记录编号")), QString());
        QCOMPARE(box(&w, QStringLiteral("编辑框_考评项目")), QString());
        QCOMPARE(box(&w, QStringLiteral("编辑框_考评得分")), QStringLiteral("0"));
        click(&w, "按钮_修改");
        QCOMPARE(h.last_message(), QStringLiteral("当前没有数据可修改，请点【新增】按钮添加新数据！"));
    }

    void grid_off_while_editing_data() { test::add_backend_rows(); }
    // The policy that disables the grid while editing, so no other row is picked meanwhile; a box
    // takes at most what its column holds.
    void grid_off_while_editing() {
        BookDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        // A copy of the inspection book with only the button policy changed, opened in the general
        // window class. The book itself is left as it is for the other tests.
        BookSetup setup = inspection_book();
        setup.buttons = ButtonPolicy::StandardGridOff;
        BookRecordWindow w(setup, QStringLiteral("M1"));
        QVERIFY(w.grid().isEnabled());
        click(&w, "按钮_新增");
        QVERIFY(!w.grid().isEnabled());
        // With this policy 删除 stays on while the grid is off, so the two do not go together.
        QVERIFY(child<QPushButton>(&w, "按钮_删除")->isEnabled());
        QCOMPARE(child<QLineEdit>(&w, "编辑框_考察人")->maxLength(), 50);
        for (const auto& [name, value] : books().value(QStringLiteral("inspection")).required) fill(&w, name, value);
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        // The save must give the grid back, or no further record could be picked.
        QVERIFY(w.grid().isEnabled());
    }

    void member_without_row_data() { test::add_backend_rows(); }
    // A member the register does not hold: empty header, the book still works.
    void member_without_row() {
        BookDb d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        // X9 is not one of the members stored by BookDb, so the lookup for the header finds no
        // row.
        ResumeRecordWindow w(QStringLiteral("X9"));
        QCOMPARE(box(&w, QStringLiteral("编辑框_党员编号")), QStringLiteral("X9"));
        QCOMPARE(box(&w, QStringLiteral("编辑框_姓名")), QString());
        // Nothing is filled in between the two clicks: a résumé can be saved with what 新增 has
        // entered.
        click(&w, "按钮_新增");
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        // The record is stored under the number the window was opened with, so it does not depend
        // on the header having been found.
        QCOMPARE(d.column(QStringLiteral("select 党员编号 from 党员简历表")), QStringList{"X9"});
    }
};

// Creates the application object that the widgets need and runs the slots above.
QTEST_MAIN(RecordBookTest)
#include "test_recordbook.moc"
