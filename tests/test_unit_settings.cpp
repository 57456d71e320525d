// The unit's own data and the status-bar text, saved and read back on both backends.
#include "core/AppState.h"
#include "core/MainShellWindow.h"
#include "core/StatusBarTextWindow.h"
#include "core/UnitSettingsWindow.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace md;
using md::test::child;

namespace {

// A fresh database reached through the program-wide connection, a private run directory and
// the shell whose title and status bar the windows refresh.
struct Fixture : test::SharedDatabase {
    // app() is shared by the whole program, so startup data and user left by an earlier test row
    // are cleared before admin is set as the current user.
    explicit Fixture(const QString& backend) : SharedDatabase(backend) {
        app().startup = StartupSettings{};
        app().user = LoggedInUser{};
        app().user.current_user_name = QStringLiteral("admin");
    }
    // A table name cannot be bound as an SQL parameter, so it is joined into the statement.
    // Callers pass fixed names only.
    int count(const QString& table) { return db.conn().scalar(QStringLiteral("select count(*) from ") + table).toInt(); }
    // Reads one column of the first row. The query has no order, so the result is definite only
    // for a table with a single row. A failed open or an empty table gives an invalid QVariant,
    // which converts to an empty string or empty bytes.
    QVariant first(const QString& table, const QString& column) {
        Recordset rs(&db.conn());
        if (!rs.open(QStringLiteral("select * from ") + table) || rs.record_count() == 0) return {};
        rs.move_first();
        // The seal picture is binary and is read as raw bytes, so that it can be compared byte for
        // byte; other columns are read as text.
        return column == QStringLiteral("公章图片") ? QVariant(rs.bytes_value(column)) : QVariant(rs.text(column));
    }
    QString seal_file(const QString& name) const { return home.file(QStringLiteral("image/") + name); }

    // Members are built in this order after the database base and destroyed in reverse, so the
    // shell is gone before the run directory and the database are. The harness catches message
    // boxes and file dialogs that would otherwise wait for a person. Source pictures live in
    // files, apart from home, so a copy in image/ can only come from the window under test.
    test::TestHome home;
    MainShellWindow shell;
    ui::TestHarness harness;
    QTemporaryDir files;
};

// Draws a red disc on a white square and returns it encoded in the given format. The format is
// chosen here and not by a file name, so a test can pair any content with any extension.
QByteArray picture_bytes(const char* format) {
    QImage img(48, 48, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setBrush(Qt::red);
    p.drawEllipse(4, 4, 40, 40);
    // Painting must end before the image is encoded.
    p.end();
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return out;
}

// The file is closed, and its data flushed, when f goes out of scope, so the returned path can be
// read at once. It stays valid as long as dir lives.
QString write_file(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Fields are found by object name. setText emits textChanged but not textEdited, so code that
// listens only for typing is not triggered.
void set_text(QWidget* w, const char* name, const QString& text) { child<QLineEdit>(w, name)->setText(text); }
QString text_of(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
// click() emits its signal before it returns, so the caller can check the results on the next
// line. On a disabled button it does nothing.
void click(QWidget* w, const char* name) { child<QPushButton>(w, name)->click(); }

}  // namespace

class UnitSettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the function of the same name plus _data. The rows name the
    // backends, and current_backend() picks the one for this run.
    void save_and_reload_data() { test::add_backend_rows(); }
    void save_and_reload() {
        Fixture f(test::current_backend());
        MD_REQUIRE_DB(f.db);
        // Starting from an empty table makes the first save insert its row; the second save
        // further down then has to update that row.
        QVERIFY(f.db.conn().execute(QStringLiteral("delete from 用户单位信息")));
        const QByteArray seal = picture_bytes("JPG");
        const QString seal_path = write_file(f.files, QStringLiteral("seal.jpeg"), seal);

        {
            UnitSettingsWindow w(&f.shell);
            QVERIFY(text_of(&w, "编辑框_单位名称").isEmpty());
            set_text(&w, "编辑框_单位名称", QStringLiteral("中共某某县委组织部"));
            set_text(&w, "编辑框_单位地址", QStringLiteral("某某路1号"));
            set_text(&w, "编辑框_邮政编码", QStringLiteral("100000"));
            set_text(&w, "编辑框_联系电话", QStringLiteral("010-12345678"));
            set_text(&w, "编辑框_传真号码", QStringLiteral("010-87654321"));
            set_text(&w, "编辑框_联系人", QStringLiteral("李四"));
            // The name must be queued before the click, because the file dialog asks for it during
            // the click.
            f.harness.queue_file_names({seal_path});
            click(&w, "按钮_加入公章");
            // Choosing a seal only fills the preview and the path. File and table stay untouched
            // until the save button is pressed.
            QVERIFY(!child<QLabel>(&w, "图片框_图章")->pixmap().isNull());
            // The seal keeps its real extension, and reaches image/ only with the save.
            QCOMPARE(w.current_seal_path(), QStringLiteral("\\image\\dwgz.jpeg"));
            QVERIFY(!QFile::exists(f.seal_file(QStringLiteral("dwgz.jpeg"))));
            QCOMPARE(f.count(QStringLiteral("用户单位信息")), 0);
            click(&w, "按钮_保存信息");
            // The list holds exactly one text, so choosing the seal raised no message of its own.
            QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("已成功保存！")});
        }
        QCOMPARE(f.count(QStringLiteral("用户单位信息")), 1);
        QCOMPARE(f.first(QStringLiteral("用户单位信息"), QStringLiteral("单位名称")).toString(),
                 QStringLiteral("中共某某县委组织部"));
        QCOMPARE(f.first(QStringLiteral("用户单位信息"), QStringLiteral("联系人")).toString(), QStringLiteral("李四"));
        // The table keeps a path relative to the run directory, with a leading backslash and a
        // fixed base name: seal.jpeg becomes \image\dwgz.jpeg.
        QCOMPARE(f.first(QStringLiteral("用户单位信息"), QStringLiteral("公章路径")).toString(),
                 QStringLiteral("\\image\\dwgz.jpeg"));
        // The stored bytes equal the source file, so the seal is kept as it was read and not
        // encoded again, which would alter a JPG.
        QCOMPARE(f.first(QStringLiteral("用户单位信息"), QStringLiteral("公章图片")).toByteArray(), seal);
        QFile copied(f.seal_file(QStringLiteral("dwgz.jpeg")));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), seal);
        // The saved name shows at once.
        QCOMPARE(child<QLabel>(&f.shell, "透明标签1")->text(), QStringLiteral("中共某某县委组织部澜岳"));
        // In memory the path is resolved into the run directory, unlike the relative form in the
        // table.
        QCOMPARE(app().startup.stamp_picture_path, f.seal_file(QStringLiteral("dwgz.jpeg")));

        // Read back; a save without a new seal keeps the stored seal and path, in the same row.
        {
            // A new window has nothing typed into it, so these values show what was loaded from
            // the saved row.
            UnitSettingsWindow w(&f.shell);
            QCOMPARE(text_of(&w, "编辑框_单位名称"), QStringLiteral("中共某某县委组织部"));
            QCOMPARE(text_of(&w, "编辑框_单位地址"), QStringLiteral("某某路1号"));
            QCOMPARE(text_of(&w, "编辑框_邮政编码"), QStringLiteral("100000"));
            QCOMPARE(text_of(&w, "编辑框_联系电话"), QStringLiteral("010-12345678"));
            QCOMPARE(text_of(&w, "编辑框_传真号码"), QStringLiteral("010-87654321"));
            QCOMPARE(text_of(&w, "编辑框_联系人"), QStringLiteral("李四"));
            QVERIFY(!child<QLabel>(&w, "图片框_图章")->pixmap().isNull());
            QCOMPARE(w.current_seal_path(), QStringLiteral("\\image\\dwgz.jpeg"));
            // The copy in image/ is removed between loading and saving. The save must therefore
            // keep the stored picture and path without needing that file.
            QVERIFY(QFile::remove(f.seal_file(QStringLiteral("dwgz.jpeg"))));
            set_text(&w, "编辑框_单位名称", QStringLiteral("中共某某市委"));
            click(&w, "按钮_保存信息");
        }
        // Still one row: the second save changed the existing row instead of adding another.
        QCOMPARE(f.count(QStringLiteral("用户单位信息")), 1);
        QCOMPARE(f.first(QStringLiteral("用户单位信息"), QStringLiteral("单位名称")).toString(), QStringLiteral("中共某某市委"));
        QCOMPARE(f.first(QStringLiteral("用户单位信息"), QStringLiteral("公章图片")).toByteArray(), seal);
        QCOMPARE(f.first(QStringLiteral("用户单位信息"), QStringLiteral("公章路径")).toString(),
                 QStringLiteral("\\image\\dwgz.jpeg"));
        QCOMPARE(child<QLabel>(&f.shell, "透明标签1")->text(), QStringLiteral("中共某某市委澜岳"));
    }

    // A usable extension is kept in lower case, so 公章.JPG is stored as dwgz.jpg. A missing or odd
    // extension is replaced by one that fits the content: BMP data in a file named seal gives
    // .bmp, and JPG data in seal.b-m p gives .jpg.
    void seal_extension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("stored");
        QTest::newRow("jpeg") << "seal.jpeg" << QByteArray("JPG") << "\\image\\dwgz.jpeg";
        QTest::newRow("upper case") << "公章.JPG" << QByteArray("JPG") << "\\image\\dwgz.jpg";
        QTest::newRow("bmp") << "seal.bmp" << QByteArray("BMP") << "\\image\\dwgz.bmp";
        QTest::newRow("no extension") << "seal" << QByteArray("BMP") << "\\image\\dwgz.bmp";
        QTest::newRow("odd extension") << "seal.b-m p" << QByteArray("JPG") << "\\image\\dwgz.jpg";
    }
    void seal_extension() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(QString, stored);
        Fixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f.db);
        const QByteArray bytes = picture_bytes(format.constData());
        UnitSettingsWindow w(&f.shell);
        f.harness.queue_file_names({write_file(f.files, name, bytes)});
        click(&w, "按钮_加入公章");
        QCOMPARE(w.current_seal_path(), stored);
        click(&w, "按钮_保存信息");
        QCOMPARE(f.harness.last_message(), QStringLiteral("已成功保存！"));
        // Turns the stored form into a path under the run directory: mid(1) drops the leading
        // backslash and the others become slashes, so \image\dwgz.jpg is read from image/dwgz.jpg.
        QFile copied(f.home.file(stored.mid(1).replace(QLatin1Char('\\'), QLatin1Char('/'))));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), bytes);
    }

    void refused_seal_changes_nothing() {
        Fixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f.db);
        UnitSettingsWindow w(&f.shell);
        // The name ends in .jpg but the content is plain text, so the refusal has to come from
        // reading the file and not from its extension.
        f.harness.queue_file_names({write_file(f.files, QStringLiteral("seal.jpg"), "not a picture")});
        click(&w, "按钮_加入公章");
        QCOMPARE(f.harness.message_texts(),
                 QStringList{QStringLiteral("所选文件不是可用的图片，请选择BMP或JPG格式的图章图片！")});
        // A refused file leaves neither a path nor a preview behind, so a later save has no new
        // seal to store.
        QVERIFY(w.current_seal_path().isEmpty());
        QVERIFY(child<QLabel>(&w, "图片框_图章")->pixmap().isNull());
        // A cancelled dialog does nothing either.
        f.harness.queue_file_names({QString()});
        click(&w, "按钮_加入公章");
        // The count is still the one message from the refused file, so cancelling is silent.
        QCOMPARE(f.harness.messages.size(), 1);
        // A missing image directory and an empty one both pass; what matters is that no file was
        // put there.
        QVERIFY(!QDir(f.home.file(QStringLiteral("image"))).exists() ||
                QDir(f.home.file(QStringLiteral("image"))).isEmpty());
    }

    // A stored path that leaves image/ is never written to, and the next save clears it.
    void stored_path_outside_image_is_refused() {
        Fixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f.db);
        // From image/ the first .. leads to the run directory and the second to its parent, so
        // evil.jpg would lie outside both.
        QVERIFY(f.db.conn().execute(QStringLiteral("update 用户单位信息 set 公章路径 = ?"),
                                    {QStringLiteral("\\image\\..\\..\\evil.jpg")}));
        UnitSettingsWindow w(&f.shell);
        // The path is already dropped on loading, so the save that follows writes an empty one.
        QVERIFY(w.current_seal_path().isEmpty());
        click(&w, "按钮_保存信息");
        QCOMPARE(f.harness.last_message(), QStringLiteral("已成功保存！"));
        QCOMPARE(f.first(QStringLiteral("用户单位信息"), QStringLiteral("公章路径")).toString(), QString());
        QVERIFY(app().startup.stamp_picture_path.isEmpty());
    }

    void failed_save_says_so() {
        Fixture f(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(f.db);
        // The old name is put in memory and on the label first, so the checks at the end can tell
        // whether a failed save changed either of them.
        app().startup.user_unit_name = QStringLiteral("旧名称");
        f.shell.refresh_title_label();
        // This connection is never opened, so statements on it fail. It replaces the shared one
        // before the window is built, so loading and saving both meet it, and it is declared
        // before the window so that it outlives it.
        Connection closed;
        app().shared_connection = &closed;
        UnitSettingsWindow w(&f.shell);
        set_text(&w, "编辑框_单位名称", QStringLiteral("新名称"));
        f.harness.queue_file_names({write_file(f.files, QStringLiteral("seal.bmp"), picture_bytes("BMP"))});
        click(&w, "按钮_加入公章");
        click(&w, "按钮_保存信息");
        // Only the save reports the failure: building the window and choosing the seal add no
        // message, even without a database.
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("单位信息保存失败，请检查数据库连接后重试！")});
        // After a failed save no seal file may remain in image/, or disk and table would disagree.
        QVERIFY(!QFile::exists(f.seal_file(QStringLiteral("dwgz.bmp"))));
        QCOMPARE(app().startup.user_unit_name, QStringLiteral("旧名称"));
        QCOMPARE(child<QLabel>(&f.shell, "透明标签1")->text(), QStringLiteral("旧名称澜岳"));
        // What was typed is still there to try again.
        QCOMPARE(text_of(&w, "编辑框_单位名称"), QStringLiteral("新名称"));
    }

    void status_text_data() { test::add_backend_rows(); }
    void status_text() {
        Fixture f(test::current_backend());
        MD_REQUIRE_DB(f.db);
        QVERIFY(f.db.conn().execute(QStringLiteral("delete from 自定义状态栏信息表")));
        // The shell was built with the fixture, before the rows were deleted, so its bar is
        // refreshed again here.
        f.shell.refresh_status_bar();
        {
            StatusBarTextWindow w(&f.shell);
            QVERIFY(text_of(&w, "编辑框_状态栏").isEmpty());
            set_text(&w, "编辑框_状态栏", QStringLiteral("欢迎使用"));
            click(&w, "按钮_保存");
            // The bar shows the text at once, while the window is still open.
            QCOMPARE(f.shell.status_texts().value(2), QStringLiteral("欢迎使用"));
            // A successful save is silent here, unlike the one in the unit settings window.
            QVERIFY(f.harness.messages.isEmpty());
            // The second save comes from the same open window. It has to replace the row that the
            // first one wrote, which the count of 1 below confirms.
            set_text(&w, "编辑框_状态栏", QStringLiteral("今日学习"));
            click(&w, "按钮_保存");
        }
        QCOMPARE(f.count(QStringLiteral("自定义状态栏信息表")), 1);
        QCOMPARE(f.first(QStringLiteral("自定义状态栏信息表"), QStringLiteral("信息内容")).toString(),
                 QStringLiteral("今日学习"));
        QCOMPARE(app().startup.custom_status_text, QStringLiteral("今日学习"));
        // A new window shows the last saved text, which was read and not typed.
        StatusBarTextWindow again(&f.shell);
        QCOMPARE(text_of(&again, "编辑框_状态栏"), QStringLiteral("今日学习"));

        // A failed save says so and leaves the bar as it was.
        Connection closed;
        // From here on, windows meet a connection that was never opened. The earlier saves used
        // the working one.
        app().shared_connection = &closed;
        StatusBarTextWindow broken(&f.shell);
        set_text(&broken, "编辑框_状态栏", QStringLiteral("不会显示"));
        click(&broken, "按钮_保存");
        // The one message in the list is the failure, which also shows that the saves before it
        // raised none.
        QCOMPARE(f.harness.message_texts(), QStringList{QStringLiteral("状态栏内容保存失败，请检查数据库连接后重试！")});
        QCOMPARE(f.shell.status_texts().value(2), QStringLiteral("今日学习"));
    }
};

// Supplies main() with a QApplication, which the widgets in these tests need.
QTEST_MAIN(UnitSettingsTest)
#include "test_unit_settings.moc"
