// The appointment book on both backends: attachment names that stay inside data/rzfj, uploads
// kept in the database and opened from another run directory, the optional approval date, the
// launcher, and the rows going with their member.
#include "app/Registration.h"
#include "books2/AppointmentRecordWindow.h"
#include "core/AppState.h"
#include "core/AttachmentStore.h"
#include "core/DocumentFiles.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "recordbook/BookForm.h"
#include "register/MemberListWindow.h"
#include "register/MemberStatusActions.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace md;
using md::test::child;

namespace {

const QString kYear = QString::number(QDate::currentDate().year());
const QString kOutside = QStringLiteral("批文附件路径必须位于\\data\\rzfj\\文件夹内！");

struct Db : test::SharedDatabase {
    explicit Db(const QString& backend) : SharedDatabase(backend) {
        ok = db.conn().execute(QStringLiteral("insert into 党员信息表 (党员编号, 姓名, 当前身份, 在册状态) values ('M1', '张三', '正式党员', '在册'), "
                                              "('M2', '李四', '正式党员', '在册')"));
    }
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

QString box(QWidget* w, const char* name) {
    auto* e = child<QLineEdit>(w, name);
    return e ? e->text() : QStringLiteral("<no box>");
}

void set_box(QWidget* w, const char* name, const QString& text) { child<QLineEdit>(w, name)->setText(text); }

void pick_day(QWidget* w, const char* name, const QDate& day) {
    auto* d = child<QDateEdit>(w, name);
    QVERIFY2(d, name);
    emit d->calendarWidget()->clicked(day);
}

// The required fields of a post.
void fill_post(QWidget* w) {
    pick_day(w, "日期框_起始时间", QDate(2016, 1, 1));
    pick_day(w, "日期框_截止时间", QDate(2018, 1, 1));
    set_box(w, "编辑框_所任职务", QStringLiteral("书记"));
}

// 新增 with the document number 5号, then `file` chosen and uploaded under the proposed number.
void upload_while_adding(ui::TestHarness& h, QWidget* w, const QString& file) {
    click(w, "按钮_新增");
    set_box(w, "编辑框_批文字号", QStringLiteral("5号"));
    h.queue_file_names({file});
    click(w, "按钮_选择");
    click(w, "按钮_上传");
}

bool write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

}  // namespace

class Books2AppointmentTest : public QObject {
    Q_OBJECT
private slots:
    void init() { app().current_member_number.clear(); }

    void attachment_names_data() {
        QTest::addColumn<QString>("file");      // below the temporary folder
        QTest::addColumn<QString>("document");  // 批文字号
        QTest::addColumn<QString>("name");      // after \data\rzfj\ and the record number
        QTest::newRow("several dots") << "scan/report.final.docx" << "组发〔2016〕5号" << "组发〔2016〕5号.docx";
        QTest::newRow("no dot") << "scan/批复" << "5号" << "5号";
        QTest::newRow("a dotted folder") << "v1.2/批复" << "5号" << "5号";
        QTest::newRow("climbing out") << "scan/x.pdf" << "../../x" << ".._.._x.pdf";
        QTest::newRow("characters no name holds") << "scan/x.pdf" << "a/b\\c:d*?\"<>|" << "a_b_c_d______.pdf";
        // 10 bytes of number, 4 of extension: 80 characters of 3 bytes fit in 255.
        QTest::newRow("a name over 255 bytes shortened") << "scan/x.pdf" << QStringLiteral("长").repeated(100)
                                                         << QStringLiteral("长").repeated(80) + QStringLiteral(".pdf");
    }
    // 选择文件 names the attachment from the boxes as they stand; 上传文件 copies it inside the
    // folder; 批文字号 itself is stored as typed.
    void attachment_names() {
        QFETCH(QString, file);
        QFETCH(QString, document);
        QFETCH(QString, name);
        Db d(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(d.db);
        test::TestHome home;
        QTemporaryDir tmp;
        const QString source = tmp.filePath(file);
        QVERIFY(write(source, "PDF-1"));
        ui::TestHarness h;
        AppointmentRecordWindow w(QStringLiteral("M1"));
        click(&w, "按钮_新增");
        const QString no = QStringLiteral("ZW") + kYear + QStringLiteral("0001");
        set_box(&w, "编辑框_批文字号", document);
        h.queue_file_names({source});
        click(&w, "按钮_选择");
        QCOMPARE(box(&w, "编辑框_拟上传文件"), source);
        const QString stored = QStringLiteral("\\data\\rzfj\\") + no + name;
        QCOMPARE(box(&w, "编辑框_批文附件"), stored);
        const QString target = document_file(QStringLiteral("data/rzfj"), stored);
        QVERIFY2(!target.isEmpty(), qPrintable(stored));
        QCOMPARE(QFileInfo(target).absolutePath(), QDir(home.path()).filePath(QStringLiteral("data/rzfj")));
        click(&w, "按钮_上传");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("上传成功！")});
        QCOMPARE(read(target), QByteArray("PDF-1"));
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(target) & others, QFile::Permissions());
        QCOMPARE(QFile::permissions(QFileInfo(target).absolutePath()) & others, QFile::Permissions());
        QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).contains(QStringLiteral("x")), false);
        h.clear();
        fill_post(&w);
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(d.column(QStringLiteral("select 批文字号 from 党员任职记录表")), QStringList{document});
        QCOMPARE(d.column(QStringLiteral("select 批文附件 from 党员任职记录表")), QStringList{stored});
    }

    void upload_needs_the_edited_row_data() { test::add_backend_rows(); }
    // 上传 stores the file only for the row the number box holds: not under a number another
    // workstation stored meanwhile, nor under a row picked while adding; a stored row takes it.
    void upload_needs_the_edited_row() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        test::TestHome home;
        QTemporaryDir tmp;
        const QString source = tmp.filePath(QStringLiteral("批复.pdf"));
        QVERIFY(write(source, "PDF-1"));
        const QString refused = QStringLiteral("批文附件不是当前记录编号的附件，请重新选择文件后再上传！");
        const QString mine = QStringLiteral("ZW") + kYear + QStringLiteral("0001"), theirs = QStringLiteral("ZW") + kYear + QStringLiteral("0002");
        ui::TestHarness h;
        AppointmentRecordWindow w(QStringLiteral("M1"));
        click(&w, "按钮_新增");
        QCOMPARE(box(&w, "编辑框_记录编号"), mine);
        h.queue_file_names({source});
        click(&w, "按钮_选择");
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员任职记录表 (记录编号, 党员编号, 所任职务) values (?, 'M2', '委员')"), {mine}));
        click(&w, "按钮_上传");
        QCOMPARE(h.message_texts(), QStringList{refused});
        // A row of this member picked while adding.
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员任职记录表 (记录编号, 党员编号, 所任职务) values (?, 'M1', '书记')"), {theirs}));
        w.book_load_grid();
        click(&w, "按钮_新增");
        w.grid().set_cursor(1, 2);
        QCOMPARE(box(&w, "编辑框_记录编号"), theirs);
        h.queue_file_names({source});
        click(&w, "按钮_选择");
        h.clear();
        click(&w, "按钮_上传");
        QCOMPARE(h.message_texts(), QStringList{refused});
        QCOMPARE(d.column(QStringLiteral("select count(*) from 附件文件表")), QStringList{"0"});
        // The same row picked in the view state: its own number, its own file.
        h.clear();
        w.book_lock_fields();
        w.grid().set_cursor(1, 2);
        h.queue_file_names({source});
        click(&w, "按钮_选择");
        click(&w, "按钮_上传");
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("上传成功！")});
        QCOMPARE(d.column(QStringLiteral("select count(*) from 附件文件表")), QStringList{"1"});
    }

    void attachment_follows_the_stored_number_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("their_name");   // the other row's file name: number then 批文字号
        QTest::addColumn<bool>("saves");
        const QString proposed = QStringLiteral("ZW") + kYear + QStringLiteral("0001"), saved = QStringLiteral("ZW") + kYear + QStringLiteral("0002");
        for (const QString& b : test::backends()) {
            QTest::newRow(qPrintable(b + QStringLiteral(" naming the same file"))) << b << proposed + QStringLiteral("5号.pdf") << true;
            QTest::newRow(qPrintable(b + QStringLiteral(" naming another file"))) << b << proposed + QStringLiteral("6号.pdf") << true;
            // A path named after a number its row did not get.
            QTest::newRow(qPrintable(b + QStringLiteral(" holding the stored number's name"))) << b << saved + QStringLiteral("5号.pdf") << false;
        }
    }
    // Another workstation stores the proposed number between 上传 and 保存: the row saved under the
    // next number gets a file of that number with the uploaded bytes (taken from the proposed name,
    // or copied when the other row names that file too), owner-only; the other row's own upload
    // later leaves it alone. When another row holds that name already, the save fails, stores
    // nothing and leaves no file under the name.
    void attachment_follows_the_stored_number() {
        QFETCH(QString, their_name);
        QFETCH(bool, saves);
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        test::TestHome home;
        QTemporaryDir tmp;
        const QString mine = tmp.filePath(QStringLiteral("批复.pdf")), theirs = tmp.filePath(QStringLiteral("他人批复.pdf"));
        QVERIFY(write(mine, "MINE") && write(theirs, "THEIRS"));
        const QString proposed = QStringLiteral("ZW") + kYear + QStringLiteral("0001"), saved = QStringLiteral("ZW") + kYear + QStringLiteral("0002");
        const QString folder = QStringLiteral("\\data\\rzfj\\");
        const QString uploaded = folder + proposed + QStringLiteral("5号.pdf"), my_path = folder + saved + QStringLiteral("5号.pdf");
        const QString their_path = folder + their_name;
        ui::TestHarness h;
        AppointmentRecordWindow w(QStringLiteral("M1"));
        upload_while_adding(h, &w, mine);
        QCOMPARE(box(&w, "编辑框_批文附件"), uploaded);
        QCOMPARE(h.message_texts(), QStringList{QStringLiteral("上传成功！")});
        Connection other;
        QVERIFY(d.db.open_second(other));
        QVERIFY(other.execute(QStringLiteral("insert into 党员任职记录表 (记录编号, 党员编号, 所任职务, 批文附件) values (?, 'M2', '委员', ?)"),
                              {proposed, their_path}));
        h.clear();
        fill_post(&w);
        click(&w, "按钮_保存");
        const QString my_file = document_file(QStringLiteral("data/rzfj"), my_path);
        if (!saves) {
            QCOMPARE(h.message_texts(), QStringList{QStringLiteral("数据保存失败！")});
            QCOMPARE(d.column(QStringLiteral("select 记录编号 from 党员任职记录表")), QStringList{proposed});
            QCOMPARE(d.column(QStringLiteral("select 附件路径 from 附件文件表")), QStringList{uploaded});
            QVERIFY(!QFile::exists(my_file));
            QVERIFY(child<QWidget>(&w, "按钮_保存")->isEnabled());
            return;
        }
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(box(&w, "编辑框_记录编号"), saved);
        QCOMPARE(box(&w, "编辑框_批文附件"), my_path);
        QCOMPARE(d.column(QStringLiteral("select 批文附件 from 党员任职记录表 order by 记录编号")), QStringList({their_path, my_path}));
        QCOMPARE(read(my_file), QByteArray("MINE"));
        QCOMPARE(QFile::permissions(my_file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Nothing is left under the proposed name unless the other row names it.
        const bool shared = their_path == uploaded;
        QCOMPARE(QFile::exists(document_file(QStringLiteral("data/rzfj"), uploaded)), shared);
        QCOMPARE(d.column(QStringLiteral("select count(*) from 附件文件表 where 附件路径 = ?"), {uploaded}),
                 QStringList{shared ? QStringLiteral("1") : QStringLiteral("0")});

        QVERIFY(AttachmentStore(other, QStringLiteral("data/rzfj")).upload(theirs, their_path));
        other.close();
        AttachmentStore store(d.db.conn(), QStringLiteral("data/rzfj"));
        QCOMPARE(read(store.local_copy(their_path)), QByteArray("THEIRS"));
        QCOMPARE(read(store.local_copy(my_path)), QByteArray("MINE"));
        h.clear();
        click(&w, "按钮_打开文件");
        QCOMPARE(h.opened_files, QStringList{my_file});
    }

    void stored_name_follows_on_modify_data() { test::add_backend_rows(); }
    // A stored path not named after its row's number (made with an empty number box) takes the
    // number at the next 保存, with the file only the folder held.
    void stored_name_follows_on_modify() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        test::TestHome home;
        const QString old_path = QStringLiteral("\\data\\rzfj\\5号.pdf"), new_path = QStringLiteral("\\data\\rzfj\\ZW201600015号.pdf");
        QVERIFY(write(document_file(QStringLiteral("data/rzfj"), old_path), "OLD"));
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员任职记录表 (记录编号, 党员编号, 所任职务, 批文字号, 批文附件) values ('ZW20160001', 'M1', '书记', '5号', ?)"),
                                    {old_path}));
        ui::TestHarness h;
        AppointmentRecordWindow w(QStringLiteral("M1"));
        w.grid().set_cursor(1, 2);
        click(&w, "按钮_修改");
        fill_post(&w);
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(box(&w, "编辑框_批文附件"), new_path);
        QCOMPARE(d.column(QStringLiteral("select 批文附件 from 党员任职记录表")), QStringList{new_path});
        QCOMPARE(d.column(QStringLiteral("select 附件路径 from 附件文件表")), QStringList{new_path});
        QCOMPARE(read(document_file(QStringLiteral("data/rzfj"), new_path)), QByteArray("OLD"));
    }

    void paths_leaving_the_folder_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("up and out") << "\\data\\rzfj\\..\\..\\x.pdf";
        QTest::newRow("another folder") << "\\data\\jgfj\\x.pdf";
        QTest::newRow("a drive") << "C:\\x.pdf";
        QTest::newRow("absolute") << "/etc/passwd";
        QTest::newRow("the folder itself") << "\\data\\rzfj\\";
    }
    // A stored or edited 批文附件 that leaves data/rzfj is refused by both buttons; nothing is read
    // or written there.
    void paths_leaving_the_folder() {
        QFETCH(QString, stored);
        Db d(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(d.db);
        test::TestHome home;
        QTemporaryDir tmp;
        QVERIFY(write(tmp.filePath(QStringLiteral("a.pdf")), "A"));
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员任职记录表 (记录编号, 党员编号, 所任职务, 批文附件) values ('ZW20160001', 'M1', '书记', ?)"),
                                    {stored}));
        ui::TestHarness h;
        AppointmentRecordWindow w(QStringLiteral("M1"));
        w.grid().set_cursor(1, 2);
        QCOMPARE(box(&w, "编辑框_批文附件"), stored);
        set_box(&w, "编辑框_拟上传文件", tmp.filePath(QStringLiteral("a.pdf")));
        click(&w, "按钮_上传");
        click(&w, "按钮_打开文件");
        QCOMPARE(h.message_texts(), QStringList({kOutside, kOutside}));
        QCOMPARE(h.opened_files, QStringList{});
        QCOMPARE(d.column(QStringLiteral("select count(*) from 附件文件表")), QStringList{"0"});
    }

    void shared_attachment_data() { test::add_backend_rows(); }
    // Uploaded in one run directory, opened from another on the same database with the same
    // bytes; a second upload replaces the first; an unreadable source and a missing file say so.
    void shared_attachment() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        QTemporaryDir tmp;
        const QString first = tmp.filePath(QStringLiteral("批复.pdf")), second = tmp.filePath(QStringLiteral("新批复.pdf"));
        QVERIFY(write(first, "first bytes") && write(second, "second, longer bytes"));
        const QString stored = QStringLiteral("\\data\\rzfj\\ZW20160001批复.pdf");
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员任职记录表 (记录编号, 党员编号, 所任职务, 批文附件) values ('ZW20160001', 'M1', '书记', ?)"),
                                    {stored}));
        ui::TestHarness h;
        {
            test::TestHome here;
            AppointmentRecordWindow w(QStringLiteral("M1"));
            w.grid().set_cursor(1, 2);
            click(&w, "按钮_打开文件");
            QCOMPARE(h.message_texts(), QStringList{QStringLiteral("附件文件不存在，请先上传文件！")});
            h.clear();
            set_box(&w, "编辑框_拟上传文件", tmp.filePath(QStringLiteral("没有这个文件.pdf")));
            click(&w, "按钮_上传");
            QCOMPARE(h.message_texts(), QStringList{QStringLiteral("上传失败！")});
            h.clear();
            set_box(&w, "编辑框_拟上传文件", first);
            click(&w, "按钮_上传");
            set_box(&w, "编辑框_拟上传文件", second);
            click(&w, "按钮_上传");
            QCOMPARE(h.message_texts(), QStringList(2, QStringLiteral("上传成功！")));
            QCOMPARE(read(QDir(here.path()).filePath(QStringLiteral("data/rzfj/ZW20160001批复.pdf"))), QByteArray("second, longer bytes"));
        }
        QCOMPARE(d.column(QStringLiteral("select count(*) from 附件文件表")), QStringList{"1"});
        h.clear();
        test::TestHome there;
        QVERIFY(!QFile::exists(QDir(there.path()).filePath(QStringLiteral("data/rzfj/ZW20160001批复.pdf"))));
        AppointmentRecordWindow w(QStringLiteral("M1"));
        w.grid().set_cursor(1, 2);
        click(&w, "按钮_打开文件");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        const QString opened = QDir(there.path()).filePath(QStringLiteral("data/rzfj/ZW20160001批复.pdf"));
        QCOMPARE(h.opened_files, QStringList{opened});
        QCOMPARE(read(opened), QByteArray("second, longer bytes"));
        // An empty box does nothing.
        h.clear();
        click(&w, "按钮_新增");
        click(&w, "按钮_打开文件");
        QCOMPARE(h.messages.size(), 0);
        QCOMPARE(h.opened_files, QStringList{});
    }

    void approval_date_data() { test::add_backend_rows(); }
    // No 批复时间: NULL, a blank cell, an empty box, and NULL again after a second save; the
    // approving unit's combo stays usable in the view state.
    void approval_date() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        ui::TestHarness h;
        AppointmentRecordWindow w(QStringLiteral("M1"));
        QVERIFY(child<QWidget>(&w, "组合框_批复单位")->isEnabled());
        QVERIFY(child<QWidget>(&w, "按钮_选择")->isEnabled());
        click(&w, "按钮_新增");
        pick_day(&w, "日期框_起始时间", QDate(2016, 1, 1));
        pick_day(&w, "日期框_截止时间", QDate(2015, 1, 1));   // no date order
        set_box(&w, "编辑框_所任职务", QStringLiteral("委员"));
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(d.column(QStringLiteral("select 批复时间 from 党员任职记录表")), QStringList{"NULL"});
        QCOMPARE(w.grid().cell_text(1, 6), QString());
        w.grid().set_cursor(1, 2);
        QCOMPARE(box(&w, "编辑框_批复时间"), QString());
        click(&w, "按钮_修改");
        set_box(&w, "编辑框_其他说明", QStringLiteral("改"));
        click(&w, "按钮_保存");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(d.column(QStringLiteral("select 批复时间 from 党员任职记录表")), QStringList{"NULL"});
    }

    void launcher_and_deletion_data() { test::add_backend_rows(); }
    // 任职管理 opens the window for the current member; a deleted member's posts go with it.
    void launcher_and_deletion() {
        Db d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        register_all_windows();
        ui::TestHarness h;
        app().user = LoggedInUser{};
        app().user.current_user_name = QStringLiteral("张三");
        app().user.rights[right_appointment] = true;
        {
            test::CloseModalDialogs closer;
            MemberListWindow list;
            app().current_member_number = QStringLiteral("M1");
            click(&list, "超级按钮_任职记录");
            QCOMPARE(closer.closed(), QStringList{"md::AppointmentRecordWindow"});
        }
        app().user = LoggedInUser{};
        app().member_record_tables = member_record_tables_list();
        QVERIFY(d.db.conn().execute(QStringLiteral("insert into 党员任职记录表 (记录编号, 党员编号) values ('ZW1', 'M1'), ('ZW2', 'M2')")));
        QVERIFY(write_member_deletion(d.db.conn(), {QStringLiteral("M1")}));
        QCOMPARE(d.column(QStringLiteral("select 记录编号 from 党员任职记录表")), QStringList{"ZW2"});
    }
};

QTEST_MAIN(Books2AppointmentTest)
#include "test_books2_appointment.moc"
