// The network kind: a database file in a shared folder mounted on this machine. The connection
// window's hint names that form, and compaction works on the file in use, not on the run
// directory's own file.
#include "core/AppState.h"
#include "core/DatabaseConnect.h"
#include "core/DatabaseConnectionWindow.h"
#include "core/DatabaseMaintenance.h"
#include "core/Settings.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Modal.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QtTest>
#include <sys/stat.h>

using namespace md;

namespace {
// Rows written and deleted again, so that the file has room to give back.
void fill_and_empty(Connection& conn) {
    {
        Transaction tx(conn);
        for (int i = 0; i < 6000; ++i)
            QVERIFY(conn.execute(QStringLiteral("insert into 档案所在选项表 (档案所在) values (?)"),
                                 {QStringLiteral("某某档案室").repeated(4) + QString::number(i)}));
        QVERIFY(tx.commit());
    }
    QVERIFY(conn.execute(QStringLiteral("delete from 档案所在选项表")));
}
}  // namespace

class NetworkKindTest : public QObject {
    Q_OBJECT
private slots:
    void hint_names_a_mounted_folder() {
        test::TestHome home;
        DatabaseConnectionWindow w;
        const QString hint = test::child<QPlainTextEdit>(&w, "编辑框1")->toPlainText();
        QVERIFY2(hint.contains(QStringLiteral("挂载")) && hint.contains(QStringLiteral("完整路径")), qPrintable(hint));
        QVERIFY(!hint.contains(QStringLiteral("主机IP或主机名称\\")));
        // The form it describes is the one that connects.
        QCOMPARE(network_database_path(QStringLiteral("/mnt/共享数据库")), QStringLiteral("/mnt/共享数据库/dy.db"));
    }

    void compaction_works_on_the_file_in_use() {
        test::TestHome home;
        QTemporaryDir share;
        const QString file = network_database_path(share.path());
        app().db = DatabaseSettings{};
        app().db.database_address = file;
        Connection conn;
        app().shared_connection = &conn;
        QVERIFY(conn.open_local_file(file, settings::jet_database_password(), true));
        fill_and_empty(conn);
        const qint64 before = QFileInfo(file).size();

        ui::TestHarness h;
        compact_local_database();
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QVERIFY(QFileInfo(file).size() < before);
        QVERIFY(!QFileInfo::exists(QDir(share.path()).filePath(QStringLiteral("tmp.db"))));
        // The run directory's own file was neither compacted nor made.
        QVERIFY(!QFileInfo::exists(local_database_path()));
        QVERIFY(conn.is_open());
        QCOMPARE(QFileInfo(conn.file_path()), QFileInfo(file));
        app().shared_connection = nullptr;
    }

    // A file in a shared folder is compacted in place while another workstation has it open: that
    // one goes on writing to the same file, and its rows are seen. While it keeps the file busy
    // the compaction is refused with a message and the file stays as it was.
    void shared_file_is_compacted_in_place() {
        test::TestHome home;
        QTemporaryDir share;
        const QString file = network_database_path(share.path());
        app().db = DatabaseSettings{};
        app().db.database_address = file;
        Connection conn, other;
        app().shared_connection = &conn;
        const auto reset = qScopeGuard([] { app().shared_connection = nullptr; });
        QVERIFY(conn.open_local_file(file, settings::jet_database_password(), true));
        conn.close();
        QVERIFY(conn.open_local_file(file, settings::jet_database_password(), false, LocalFileUse::Shared));
        QVERIFY(other.open_local_file(file, settings::jet_database_password(), false, LocalFileUse::Shared));
        fill_and_empty(conn);
        const qint64 before = QFileInfo(file).size();
        struct stat st_before {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st_before), 0);

        ui::TestHarness h;
        compact_local_database();
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QVERIFY(QFileInfo(file).size() < before);
        struct stat st_after {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st_after), 0);
        QCOMPARE(st_after.st_ino, st_before.st_ino);   // the same file, not a copy put in its place
        QVERIFY2(other.execute(QStringLiteral("insert into 档案所在选项表 (档案所在) values ('另一台')")), qPrintable(other.last_error()));
        QCOMPARE(conn.scalar(QStringLiteral("select count(*) from 档案所在选项表")).toInt(), 1);

        QVERIFY(other.begin());   // the other workstation is writing
        QVERIFY(other.execute(QStringLiteral("insert into 档案所在选项表 (档案所在) values ('写入中')")));
        auto hash = [&file] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
        };
        const QByteArray unchanged = hash();
        compact_local_database();
        QCOMPARE(hash(), unchanged);
        QCOMPARE(h.message_texts(),
                 QStringList{QStringLiteral("其他工作站正在使用该数据库，现在不能压缩，数据库文件未作改动！请稍后再试。")});
        QVERIFY(conn.is_open());
        QVERIFY(other.commit());
        QCOMPARE(conn.scalar(QStringLiteral("select count(*) from 档案所在选项表")).toInt(), 2);
    }
};

QTEST_MAIN(NetworkKindTest)
#include "test_network_kind.moc"
