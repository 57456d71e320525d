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

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QtTest>

using namespace md;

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
        {
            Transaction tx(conn);
            for (int i = 0; i < 6000; ++i)
                QVERIFY(conn.execute(QStringLiteral("insert into 档案所在选项表 (档案所在) values (?)"),
                                     {QStringLiteral("某某档案室").repeated(4) + QString::number(i)}));
            QVERIFY(tx.commit());
        }
        QVERIFY(conn.execute(QStringLiteral("delete from 档案所在选项表")));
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
};

QTEST_MAIN(NetworkKindTest)
#include "test_network_kind.moc"
