// links: md_platform_ini md_platform_text
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace md;

namespace {

// Opened without QIODevice::Text, so the bytes land on disk as given, on Windows too; the line-end
// and encoding tests depend on that. A failed open returns from put alone: the failure is
// recorded, but the calling test runs on.
void put(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A file that can't be opened and an empty file both give an empty array, so checks that a file is
// absent use QFile::exists instead.
QByteArray get(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// All test functions share the one temporary folder in dir_, so each test works on file names of
// its own. A name used twice would let one test see what another wrote, and none.ini has to stay
// uncreated for missing_reads_empty to mean anything.
class TestIni : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString file(const QString& name) const { return dir_.filePath(name); }

private slots:
    // Three kinds of absence read alike: no file, no such section and no such key. Text comes back
    // empty and numbers as 0, without an error to the caller.
    void missing_reads_empty() {
        const QString missing = file(QStringLiteral("none.ini"));
        QCOMPARE(ini::read(missing, QStringLiteral("数据库"), QStringLiteral("数据库连接方式")), QString());
        QCOMPARE(ini::read_int(missing, QStringLiteral("数据库"), QStringLiteral("x")), 0);
        const QString f = file(QStringLiteral("some.ini"));
        put(f, "[A]\nk=1\n");
        QCOMPARE(ini::read(f, QStringLiteral("B"), QStringLiteral("k")), QString());
        QCOMPARE(ini::read(f, QStringLiteral("A"), QStringLiteral("other")), QString());
        QCOMPARE(ini::read_int(f, QStringLiteral("A"), QStringLiteral("other")), 0);
    }

    void reads_the_forms_people_write() {
        const QString f = file(QStringLiteral("forms.ini"));
        // The sample starts with a UTF-8 byte order mark directly before a comment, and uses CRLF
        // throughout. A reader that kept the mark or the carriage return would return values with
        // stray characters.
        put(f, "\xEF\xBB\xBF; comment\r\n[数据库]\r\n数据库连接方式 = 1\r\n网络数据库地址=\\\\server\\共享\\data,2\r\n"
               "# another comment\r\n空值=\r\n[表单配置]\r\n姓名=80px\r\n数据库连接方式=9\r\n");
        // The spaces around the equals sign belong to neither key nor value: "数据库连接方式 = 1" gives
        // "1".
        QCOMPARE(ini::read(f, QStringLiteral("数据库"), QStringLiteral("数据库连接方式")), QStringLiteral("1"));
        // Backslashes and commas are plain text here. A reader with escape sequences or comma
        // lists, as QSettings has for its INI format, would change this network path or split it
        // before the 2.
        QCOMPARE(ini::read(f, QStringLiteral("数据库"), QStringLiteral("网络数据库地址")),
                 QStringLiteral("\\\\server\\共享\\data,2"));
        // A key with nothing after the equals sign can't be told from a missing key, since both
        // compare equal to an empty string.
        QCOMPARE(ini::read(f, QStringLiteral("数据库"), QStringLiteral("空值")), QString());
        // read_int takes the leading digits and drops the unit, so "80px" gives 80 rather than the
        // 0 of a missing key.
        QCOMPARE(ini::read_int(f, QStringLiteral("表单配置"), QStringLiteral("姓名")), 80);
        // The same key in another section is another value.
        QCOMPARE(ini::read(f, QStringLiteral("表单配置"), QStringLiteral("数据库连接方式")), QStringLiteral("9"));
        // Comments are no keys.
        QCOMPARE(ini::read(f, QStringLiteral("数据库"), QStringLiteral("# another comment")), QString());
    }

    void write_creates_folder_and_file() {
        const QString f = file(QStringLiteral("new/sub/main.ini"));
        // Neither new nor new/sub exists yet, so write has to make both. The value holds an equals
        // sign of its own, which works only if the reader splits at the first one: "用户名=a=b,c\d"
        // gives the value "a=b,c\d".
        QVERIFY(ini::write(f, QStringLiteral("LOGIN"), QStringLiteral("用户名"), QStringLiteral("a=b,c\\d")));
        QCOMPARE(ini::read(f, QStringLiteral("LOGIN"), QStringLiteral("用户名")), QStringLiteral("a=b,c\\d"));
        // Names stay readable in the file (no escaping of Chinese).
        QVERIFY(QString::fromUtf8(get(f)).contains(QStringLiteral("用户名=a=b,c\\d")));
    }

    void rewrite_keeps_everything_else() {
        const QString f = file(QStringLiteral("keep.ini"));
        const QByteArray before = "; 设置\n[数据库]\n数据库连接方式 = 1\nSQL数据库用户名=sa\n\n[党员管理界面表单项目]\n全部党员=姓名,性别\n";
        put(f, before);
        // The three writes cover the three cases: an existing key, a new key in an existing
        // section, and a new section. The first replaces only the value and keeps the spaces
        // around the equals sign; the second goes after the section's last entry but before the
        // blank line that ends it; the third is appended after a blank line.
        QVERIFY(ini::write(f, QStringLiteral("数据库"), QStringLiteral("数据库连接方式"), QStringLiteral("2")));
        QVERIFY(ini::write(f, QStringLiteral("数据库"), QStringLiteral("SQL数据库实例名称"), QStringLiteral("5432")));
        QVERIFY(ini::write(f, QStringLiteral("新节"), QStringLiteral("键"), QStringLiteral("值")));
        QCOMPARE(QString::fromUtf8(get(f)),
                 QStringLiteral("; 设置\n[数据库]\n数据库连接方式 = 2\nSQL数据库用户名=sa\nSQL数据库实例名称=5432\n\n"
                                "[党员管理界面表单项目]\n全部党员=姓名,性别\n\n[新节]\n键=值\n"));
    }

    void rewrite_keeps_windows_line_ends() {
        const QString f = file(QStringLiteral("crlf.ini"));
        put(f, "[A]\r\nk=1\r\n");
        QVERIFY(ini::write(f, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2")));
        // Compared as raw bytes, because a rewrite that turned CRLF into LF would still read back
        // as 2 through ini::read.
        QCOMPARE(get(f), QByteArray("[A]\r\nk=2\r\n"));
    }

    void write_refuses_what_would_plant_other_keys() {
        const QString f = file(QStringLiteral("refuse.ini"));
        put(f, "[A]\nk=1\n");
        // Written out as it stands, this value would end the line after k=2 and start a section B
        // with the key x.
        QVERIFY(!ini::write(f, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2\n[B]\nx=1")));
        // A key with an equals sign would be read back under another name: "a=b=1" is the key a
        // with the value "b=1".
        QVERIFY(!ini::write(f, QStringLiteral("A"), QStringLiteral("a=b"), QStringLiteral("1")));
        QVERIFY(!ini::write(f, QStringLiteral("A]\n[B"), QStringLiteral("k"), QStringLiteral("1")));
        QVERIFY(!ini::write(f, QStringLiteral("A"), QString(), QStringLiteral("1")));
        // A refusal must come before the file is touched: after four refused writes its bytes are
        // the same as at the start.
        QCOMPARE(get(f), QByteArray("[A]\nk=1\n"));
    }

    void old_gbk_file_keeps_its_entries() {
        const QString f = file(QStringLiteral("gbk.ini"));
        put(f, QByteArray("[\xca\xfd\xbe\xdd\xbf\xe2]\nk=\xd5\xc5\xc8\xfd\n"));  // [数据库] k=张三 in GBK
        QCOMPARE(ini::read(f, QStringLiteral("数据库"), QStringLiteral("k")), QStringLiteral("张三"));
        // Adding one key rewrites the whole file as UTF-8. The old entries have to be decoded from
        // GBK first, or k would be damaged by a write that only concerns n.
        QVERIFY(ini::write(f, QStringLiteral("数据库"), QStringLiteral("n"), QStringLiteral("1")));
        QCOMPARE(QString::fromUtf8(get(f)), QStringLiteral("[数据库]\nk=张三\nn=1\n"));
    }

    void failed_write_reports_failure() {
        // A folder where the file should be: nothing can be written.
        const QString f = file(QStringLiteral("adir.ini"));
        // mkpath makes a folder with the file's own name, which can't be opened as a file for
        // writing.
        QVERIFY(QDir().mkpath(f));
        QVERIFY(!ini::write(f, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1")));
    }

    void run_directory_and_paths() {
        // qgetenv gives a null array when the variable isn't set, which the end of the test uses
        // to decide whether there is a value to put back.
        const QByteArray old = qgetenv("MEMBERDESK_HOME");
        qputenv("MEMBERDESK_HOME", dir_.path().toUtf8());
        QCOMPARE(run_directory(), dir_.path());
        // Paths in the old style, with backslashes and a leading one, are taken as relative to the
        // run directory: "\ini\sys.ini" becomes "/ini/sys.ini" below it, with a single slash at
        // the join.
        QCOMPARE(run_path(QStringLiteral("\\ini\\sys.ini")), dir_.path() + QStringLiteral("/ini/sys.ini"));
        QCOMPARE(run_path(QStringLiteral("data/dy.db")), dir_.path() + QStringLiteral("/data/dy.db"));
        qunsetenv("MEMBERDESK_HOME");
        // Without the variable, the run directory is the folder of the program itself.
        QCOMPARE(run_directory(), QCoreApplication::applicationDirPath());
        if (!old.isNull())
            qputenv("MEMBERDESK_HOME", old);
    }

    // A run directory gets the shipped files it lacks from the defaults and keeps its own; what
    // the defaults lack as well is named.
    void complete_run_directory_data() {
        QTest::addColumn<QStringList>("home_files");      // already there, with the text "mine"
        QTest::addColumn<QStringList>("defaults_lack");
        QTest::addColumn<bool>("home_is_defaults");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("empty home") << QStringList() << QStringList() << false << QStringList();
        // help/own.html puts a help folder in the home before the call, yet help/intro.html is
        // still expected afterwards. Files are therefore completed one by one, and an existing
        // folder doesn't count as complete.
        QTest::newRow("partial home keeps its files")
            << QStringList{"ini/sys.ini", "report/a.json", "help/own.html"} << QStringList() << false << QStringList();
        // The missing list names a folder with a trailing slash and a single file by its name.
        // help/intro.html is the only file in help, so leaving it out leaves the defaults with no
        // such folder and "help/" is reported.
        QTest::newRow("defaults lack some")
            << QStringList{"ini/sys.ini"} << QStringList{"help/intro.html", "sqldb.db"} << false
            << QStringList{"help/", "sqldb.db"};
        QTest::newRow("home is the defaults") << QStringList() << QStringList() << true << QStringList();
        QTest::newRow("home is incomplete defaults")
            << QStringList() << QStringList{"report/a.json", "excel导入说明.txt"} << true
            << QStringList{"report/", "excel导入说明.txt"};
    }
    void complete_run_directory() {
        QFETCH(QStringList, home_files);
        QFETCH(QStringList, defaults_lack);
        QFETCH(bool, home_is_defaults);
        QTemporaryDir defaults, home;
        // Each default file holds its own relative path as its text, so a copy can be told from a
        // file with the text "mine" and from a copy of the wrong file.
        const QStringList shipped{"ini/sys.ini", "ini/security.ini", "report/a.json", "help/intro.html", "sqldb.db",
                                  "excel导入说明.txt"};
        for (const QString& f : shipped) {
            if (defaults_lack.contains(f)) continue;
            QDir().mkpath(QFileInfo(defaults.filePath(f)).absolutePath());
            put(defaults.filePath(f), f.toUtf8());
        }
        const QString run = home_is_defaults ? defaults.path() : home.path();
        for (const QString& f : home_files) {
            QDir().mkpath(QFileInfo(run + u'/' + f).absolutePath());
            put(run + u'/' + f, "mine");
        }
        const QByteArray old = qgetenv("MEMBERDESK_HOME");
        // The variable is changed only around the call and restored before the first check,
        // because a failing check returns at once and would leave the temporary path set for later
        // tests.
        qputenv("MEMBERDESK_HOME", QFile::encodeName(run));
        const QStringList missing = md::complete_run_directory(defaults.path());
        if (old.isNull()) qunsetenv("MEMBERDESK_HOME"); else qputenv("MEMBERDESK_HOME", old);
        QTEST(missing, "missing");
        // Each file has one of three outcomes: the home's own text survives, a default is there
        // with its own text, or a file that neither side had is still absent rather than created
        // empty.
        for (const QString& f : shipped + home_files) {
            const QString path = run + u'/' + f;
            if (home_files.contains(f)) QCOMPARE(get(path), QByteArray("mine"));
            else if (!defaults_lack.contains(f)) QCOMPARE(get(path), f.toUtf8());
            else QVERIFY(!QFile::exists(path));
        }
        // These three working folders are expected in every row, although the defaults here
        // contain none of them.
        for (const char* d : {"data", "image", "tmp"}) QVERIFY(QFileInfo(run + u'/' + QLatin1String(d)).isDir());
        // Checked only where the call itself had to bring the file in. A file already standing in
        // the home or in the defaults was written by put, with whatever permissions that gave it.
        if (!home_is_defaults && !home_files.contains(QStringLiteral("ini/security.ini")))
            QCOMPARE(QFile::permissions(run + QStringLiteral("/ini/security.ini")) &
                         (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                     QFile::Permissions());
    }

    void path_stays_inside_data() {
        QTest::addColumn<QString>("rel");
        QTest::addColumn<bool>("inside");
        QTest::newRow("plain") << "a.jpg" << true;
        QTest::newRow("sub folder") << "2016\\a.doc" << true;
        QTest::newRow("chinese") << "党员照片.jpg" << true;
        // Only a whole path segment of two dots leads upwards; dots within a name are ordinary
        // characters.
        QTest::newRow("dots in a name") << "a..b.jpg" << true;
        QTest::newRow("parent") << "../sys.ini" << false;
        QTest::newRow("parent backslash") << "..\\..\\main.ini" << false;
        // The steps are counted along the path: x goes one down, the first ".." returns to the
        // folder and the second leaves it, so a check of the start alone would miss this.
        QTest::newRow("parent inside") << "x/../../y" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("absolute backslash") << "\\etc\\passwd" << false;
        QTest::newRow("drive") << "C:\\Windows\\a.jpg" << false;
        // A drive letter without a slash is refused too, since Windows resolves c:a.jpg against
        // the current folder of that drive.
        QTest::newRow("drive relative") << "c:a.jpg" << false;
        QTest::newRow("empty") << "" << false;
        // The folder itself isn't a place for a file, so "." and the empty path count as not
        // inside.
        QTest::newRow("folder itself") << "." << false;
    }
    void path_stays_inside() {
        QFETCH(QString, rel);
        QFETCH(bool, inside);
        QCOMPARE(md::path_stays_inside(QStringLiteral("image"), rel), inside);
    }

    // A link placed inside a folder leads nowhere: neither a linked sub-folder nor a link (also a
    // dangling one) as the file itself. A folder that is itself a link stays usable.
    void links_do_not_lead_out_data() {
        QTest::addColumn<QString>("rel");
        QTest::addColumn<bool>("inside");
        QTest::newRow("plain file") << "a.jpg" << true;
        QTest::newRow("new sub folder") << "new/a.jpg" << true;
        QTest::newRow("linked folder") << "out/a.jpg" << false;
        QTest::newRow("link to a file") << "link.jpg" << false;
        QTest::newRow("dangling link") << "dangling.jpg" << false;
        QTest::newRow("link to a file inside") << "inner.jpg" << false;
    }
    void links_do_not_lead_out() {
        QFETCH(QString, rel);
        QFETCH(bool, inside);
        QTemporaryDir home, outside;
        qputenv("MEMBERDESK_HOME", QFile::encodeName(home.path()));
        // A guard rather than a last line, since a failing check or the early return for the
        // refused rows would skip a plain reset.
        const auto restore = qScopeGuard([] { qunsetenv("MEMBERDESK_HOME"); });
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("real/image")));
        // image is itself a link to real/image, so every row also goes through a linked base
        // folder.
        QVERIFY(QFile::link(home.filePath(QStringLiteral("real/image")), home.filePath(QStringLiteral("image"))));
        put(outside.filePath(QStringLiteral("victim.jpg")), "kept");
        put(home.filePath(QStringLiteral("image/a.jpg")), "ours");
        QVERIFY(QFile::link(outside.path(), home.filePath(QStringLiteral("image/out"))));
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("victim.jpg")), home.filePath(QStringLiteral("image/link.jpg"))));
        // none.jpg is never created, so writing through this link would create it outside; its
        // absence is checked further down.
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("none.jpg")), home.filePath(QStringLiteral("image/dangling.jpg"))));
        QVERIFY(QFile::link(home.filePath(QStringLiteral("image/a.jpg")), home.filePath(QStringLiteral("image/inner.jpg"))));
        QCOMPARE(md::path_stays_inside(QStringLiteral("image"), rel), inside);
        // Written where it stays inside, for the owner alone; a link is never written through.
        const QString target = run_path(QStringLiteral("image/") + rel);
        // For out/a.jpg the link is the parent folder and not the target, so neither branch writes
        // and only path_stays_inside is tested in that row.
        if (inside) QVERIFY(md::write_private_file(target, "new"));
        else if (QFileInfo(target).isSymLink()) QVERIFY(!md::write_private_file(target, "new"));
        QCOMPARE(get(outside.filePath(QStringLiteral("victim.jpg"))), QByteArray("kept"));
        QVERIFY(!QFile::exists(outside.filePath(QStringLiteral("none.jpg"))));
        // Besides the plain row, this covers inner.jpg: a write through that link would replace
        // the text of a.jpg, so "ours" has to remain.
        QCOMPARE(get(home.filePath(QStringLiteral("image/a.jpg"))), QByteArray(rel == u"a.jpg" ? "new" : "ours"));
        if (!inside) return;
        QCOMPARE(get(target), QByteArray("new"));
        // Qt reports the current user's rights in separate User flags beside the Owner flags. They
        // are masked out, and what is left must be exactly read and write for the owner.
        QCOMPARE(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
        // The parent folder must be closed to others as well, both for new, which the write
        // creates, and for image, which was already there.
        QCOMPARE(QFile::permissions(QFileInfo(target).absolutePath()) & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
                 QFile::Permissions());
    }
};

QTEST_MAIN(TestIni)
#include "test_ini.moc"
