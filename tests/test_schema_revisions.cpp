// Schema revisions: a database made by an earlier build gains what later revisions add, keeps its
// rows, and records where it stands; a database of a later build is refused; a revision that
// cannot apply leaves the database as it was. On both backends.
#include "core/AppState.h"
#include "core/DatabaseConnect.h"
#include "core/DatabaseMaintenance.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/ProgramDatabase.h"
#include "tests/support/TestSupport.h"
#include <QtTest>

using namespace md;

namespace {

const char* kRevision1 =
    "table 甲表\n"
    "  编号 text(10) unique\n"
    "  名称 text(20)\n"
    "  seed 编号='A1' 名称='初始'\n";

// The same file one build later: a new table with its seed row, a column, an index and a seed
// row added to the first table.
const char* kRevision2 =
    "revision 2\n"
    "table 乙表\n"
    "  代码 text(10)\n"
    "  index 代码\n"
    "  seed 代码='B1'\n"
    "alter 甲表\n"
    "  备注 text(20) default '无'\n"
    "  index 名称\n"
    "  seed 编号='A2' 名称='新增'\n";

// A revision that cannot apply on a database whose 甲表 holds two equal names.
const char* kRevision2Unique =
    "revision 2\n"
    "table 乙表\n"
    "  代码 text(10)\n"
    "alter 甲表\n"
    "  unique 名称\n";

Schema schema_of(const QString& text)
{
    const Schema s = Schema::from_files({{QStringLiteral("t"), text}});
    if (!s.error().isEmpty()) qWarning("%s", qPrintable(s.error()));
    return s;
}

QStringList column(Connection& c, const QString& sql)
{
    QStringList out;
    Recordset rs(&c);
    if (!rs.open(sql)) return {QStringLiteral("<failed>")};
    for (; !rs.eof(); rs.move_next()) out << rs.text(0);
    return out;
}

int revision_of(Connection& c, const QString& part)
{
    return c.scalar(QStringLiteral("select 版本 from 数据库结构版本 where 模块 = ?"), {part}).toInt();
}

}  // namespace

class SchemaRevisionsTest : public QObject {
    Q_OBJECT
private slots:
    void upgrade_adds_a_later_revision_data() { test::add_backend_rows(); }
    void upgrade_adds_a_later_revision() {
        test::TestDatabase db(test::current_backend(), false);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        const Schema v1 = schema_of(QString::fromUtf8(kRevision1));
        const Schema v2 = schema_of(QString::fromUtf8(kRevision1) + QString::fromUtf8(kRevision2));
        QCOMPARE(v2.latest_revisions().value(QStringLiteral("t")), 2);

        QCOMPARE(c.upgrade_schema(v1), SchemaUpgrade::Upgraded);
        QVERIFY(c.execute(QStringLiteral("insert into 甲表 (编号, 名称) values ('A9', '旧行')")));
        QVERIFY(!c.table_exists(QStringLiteral("乙表")));
        QCOMPARE(revision_of(c, QStringLiteral("t")), 1);

        QCOMPARE(c.upgrade_schema(v2), SchemaUpgrade::Upgraded);
        QCOMPARE(column(c, QStringLiteral("select 编号 from 甲表 order by 编号")), (QStringList{"A1", "A2", "A9"}));
        QCOMPARE(column(c, QStringLiteral("select 备注 from 甲表 order by 编号")), (QStringList{"无", "无", "无"}));
        QCOMPARE(column(c, QStringLiteral("select 代码 from 乙表")), QStringList{"B1"});
        QCOMPARE(revision_of(c, QStringLiteral("t")), 2);

        // Opening it again changes nothing: no second seed row.
        QCOMPARE(c.upgrade_schema(v2), SchemaUpgrade::Current);
        QCOMPARE(column(c, QStringLiteral("select 代码 from 乙表")), QStringList{"B1"});
        QCOMPARE(column(c, QStringLiteral("select count(*) from 甲表")), QStringList{"3"});

        // The earlier build meets the later database and leaves it alone.
        QCOMPARE(c.upgrade_schema(v1), SchemaUpgrade::Newer);
        QVERIFY(c.schema_too_new());
        QCOMPARE(revision_of(c, QStringLiteral("t")), 2);
    }

    // A database from before revisions were counted: its tables stand with their seed rows.
    void tables_of_an_uncounted_build_keep_their_rows_data() { test::add_backend_rows(); }
    void tables_of_an_uncounted_build_keep_their_rows() {
        test::TestDatabase db(test::current_backend(), false);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        const Schema v1 = schema_of(QString::fromUtf8(kRevision1));
        for (const QString& ddl : Schema::table_ddl(*v1.table(QStringLiteral("甲表")), c.kind())) QVERIFY(c.execute(ddl));
        QVERIFY(c.execute(QStringLiteral("insert into 甲表 (编号, 名称) values ('A1', '初始')")));
        const Schema v2 = schema_of(QString::fromUtf8(kRevision1) + QString::fromUtf8(kRevision2));
        QCOMPARE(c.upgrade_schema(v2), SchemaUpgrade::Upgraded);
        QCOMPARE(column(c, QStringLiteral("select 编号 from 甲表 order by 编号")), (QStringList{"A1", "A2"}));
        QCOMPARE(revision_of(c, QStringLiteral("t")), 2);
    }

    void a_failing_revision_changes_nothing_data() { test::add_backend_rows(); }
    void a_failing_revision_changes_nothing() {
        test::TestDatabase db(test::current_backend(), false);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        QCOMPARE(c.upgrade_schema(schema_of(QString::fromUtf8(kRevision1))), SchemaUpgrade::Upgraded);
        QVERIFY(c.execute(QStringLiteral("insert into 甲表 (编号, 名称) values ('A9', '初始')")));
        const Schema bad = schema_of(QString::fromUtf8(kRevision1) + QString::fromUtf8(kRevision2Unique));
        QCOMPARE(c.upgrade_schema(bad), SchemaUpgrade::Failed);
        QVERIFY(!c.table_exists(QStringLiteral("乙表")));
        QCOMPARE(revision_of(c, QStringLiteral("t")), 1);
        QCOMPARE(column(c, QStringLiteral("select count(*) from 甲表")), QStringList{"2"});
    }

    // A revision that only alters a table of its own file still counts.
    void an_alter_alone_makes_a_revision_data() { test::add_backend_rows(); }
    void an_alter_alone_makes_a_revision() {
        test::TestDatabase db(test::current_backend(), false);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        QCOMPARE(c.upgrade_schema(schema_of(QString::fromUtf8(kRevision1))), SchemaUpgrade::Upgraded);
        const Schema v2 = schema_of(QString::fromUtf8(kRevision1) + QStringLiteral("revision 2\nalter 甲表\n  unique 名称\n"));
        QCOMPARE(v2.latest_revisions().value(QStringLiteral("t")), 2);
        QCOMPARE(c.upgrade_schema(v2), SchemaUpgrade::Upgraded);
        QCOMPARE(revision_of(c, QStringLiteral("t")), 2);
        QVERIFY(!c.execute(QStringLiteral("insert into 甲表 (编号, 名称) values ('A3', '初始')")));
    }

    void format_errors_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("revision skips a number") << "table 甲\n  a integer\nrevision 3\ntable 乙\n  b integer";
        QTest::newRow("alter in the first revision") << "table 甲\n  a integer\nalter 甲\n  b integer";
        QTest::newRow("alter of an unknown table") << "table 甲\n  a integer\nrevision 2\nalter 丙\n  b integer";
        QTest::newRow("added column twice") << "table 甲\n  a integer\nrevision 2\nalter 甲\n  a integer";
        QTest::newRow("added unique column") << "table 甲\n  a integer\nrevision 2\nalter 甲\n  b integer unique";
    }
    void format_errors() {
        QFETCH(QString, text);
        QVERIFY(!schema_of(text).error().isEmpty());
    }

    // The program's own database: a later build's database is refused with a message, and the
    // server script leaves a new database at the current revision.
    void the_program_refuses_a_later_database_data() { test::add_backend_rows(); }
    void the_program_refuses_a_later_database() {
        test::ProgramDatabase db(test::current_backend());
        QVERIFY2(db.ok(), qPrintable(db.error()));
        Connection& c = db.conn();
        if (!db.is_server()) {
            const QHash<QString, int> latest = Schema::instance().latest_revisions();
            for (auto it = latest.constBegin(); it != latest.constEnd(); ++it)
                QCOMPARE(revision_of(c, it.key()), it.value());
        }
        QVERIFY(c.execute(QStringLiteral("update 数据库结构版本 set 版本 = 版本 + 1 where 模块 = 'core'")));
        if (db.is_server()) return;   // the server fixture does not connect through the settings
        c.close();
        QVERIFY(!connect_database(c, false, app().db, true));
        QVERIFY(c.schema_too_new());
        ui::TestHarness h;
        report_connect_failure(c, QStringLiteral("数据库连接失败"), nullptr);
        QCOMPARE(h.message_texts(), QStringList{kNewerDatabaseText});
    }

    void the_server_script_records_every_revision() {
        const QString script = Schema::instance().postgres_script();
        const QHash<QString, int> latest = Schema::instance().latest_revisions();
        QVERIFY(latest.contains(QStringLiteral("core")));
        for (auto it = latest.constBegin(); it != latest.constEnd(); ++it)
            QVERIFY2(script.contains(QStringLiteral("VALUES ('%1', %2)").arg(it.key()).arg(it.value())), qPrintable(it.key()));
    }
};

QTEST_MAIN(SchemaRevisionsTest)
#include "test_schema_revisions.moc"
