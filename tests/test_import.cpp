// Backup and restore of whole databases through 数据备份 and the import window, on both backends.
// links: md_core md_platform md_test_support
#include "core/AppState.h"
#include "core/DatabaseConnect.h"
#include "core/DatabaseImportWindow.h"
#include "core/DatabaseMaintenance.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Modal.h"
#include "tests/support/ProgramDatabase.h"
#include "tests/support/SampleRows.h"
#include "tests/support/TestSupport.h"
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <sqlite3.h>

using namespace md;
using md::test::child;

namespace {

const QString kImportFailed = QStringLiteral("数据导入失败，程序中的数据未作任何改动！");
const QString kSourceFailed = QStringLiteral("连接源数据库时出现问题，请确认源数据库是否正常！");
const QString kNotOurs = QStringLiteral("所选数据库不是本软件的数据库，请选择本软件此前所备份的数据库！");

QStringList listed_tables() { return maintained_table_names(); }

QStringList unlisted_tables() {
    QStringList out;
    for (const QString& t : test::all_schema_tables())
        if (!listed_tables().contains(t)) out << t;
    return out;
}

bool is_home_table(const QString& t) { return t.startsWith(QStringLiteral("首页")); }

// Runs the import window on `file` as the user would: 选择, then 执行导入, confirmed.
QString run_import(ui::TestHarness& h, const QString& file, bool* accepted = nullptr) {
    h.clear();
    DatabaseImportWindow w;
    if (!w.connected()) return QStringLiteral("<not connected>");
    h.queue_file_names({file});
    child<QPushButton>(&w, "按钮_选择")->click();
    if (child<QLineEdit>(&w, "编辑框_源数据库")->text() != file) return QStringLiteral("<file not taken>");
    child<QPushButton>(&w, "按钮_执行导入")->click();
    if (accepted) *accepted = w.result() == QDialog::Accepted;
    return h.last_message();
}

// The program's local database and a new file of ours with the schema, to be shaped into an
// import source.
struct NewSource {
    NewSource() : p(QStringLiteral("sqlite")), file(p.home().file(QStringLiteral("source.db"))) {
        if (!p.ok()) why = p.error();
        else if (!s.open_local_file(file, settings::jet_database_password(), true)) why = s.last_error();
    }
    bool ok() const { return why.isEmpty(); }
    QString error() const { return why; }
    test::ProgramDatabase p;
    ui::TestHarness h;
    QString file, why;
    Connection s;
};

QString back_up(ui::TestHarness& h, const QString& file) {
    h.clear();
    h.queue_file_names({file});
    back_up_database();
    return h.last_message();
}

// The program's database with rows in every table, and a backup of it made through 数据备份.
struct BackedUp {
    explicit BackedUp(const QString& backend) : p(backend) {
        if (!p.ok()) { why = p.error(); return; }
        why = test::add_sample_rows(p.conn());
        before = test::snapshot(p.conn(), test::all_schema_tables());
        file = p.home().file(QStringLiteral("备份.db"));
        if (why.isEmpty() && back_up(h, file) != QStringLiteral("数据备份完成！")) why = h.last_message();
    }
    bool ok() const { return why.isEmpty(); }
    QString error() const { return why; }
    test::ProgramDatabase p;
    ui::TestHarness h;
    QHash<QString, QStringList> before;
    QString file, why;
};

// Changes the program's data so that a restore has something to undo: listed tables lose their
// first row and gain others (the 首页 tables, restored in place, get changed texts); the tables
// outside the list gain rows.
void change_data(Connection& c) {
    for (const QString& name : listed_tables()) {
        const SchemaTable* t = Schema::instance().table(name);
        if (is_home_table(name)) {
            for (const SchemaColumn& col : t->columns)
                if (col.kind == ColumnKind::Text && !col.unique && !col.primary && !col.hidden) {
                    QVERIFY2(c.execute(QStringLiteral("UPDATE ") + db::quote_identifier(name, c.kind()) + QStringLiteral(" SET ") +
                                           db::quote_identifier(col.name, c.kind()) + QStringLiteral(" = 'changed'")),
                             qPrintable(c.last_error()));
                    break;
                }
            continue;
        }
        const QString key = t->key_column();
        QVERIFY2(c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = (SELECT MIN(%2) FROM %1)")
                               .arg(db::quote_identifier(name, c.kind()), db::quote_identifier(key, c.kind()))),
                 qPrintable(c.last_error()));
        QCOMPARE(test::add_sample_rows(c, *t, 2, 2), QString());
    }
    for (const QString& name : unlisted_tables())
        QCOMPARE(test::add_sample_rows(c, *Schema::instance().table(name), 3, 1), QString());
}

}  // namespace

class ImportTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        init_static_variables();
        app().all_table_names = all_table_names_list();
        app().user = LoggedInUser{};
        app().user.current_user_name = QStringLiteral("admin");
    }

    void round_trip_data() { test::add_backend_rows(); }
    void round_trip() {
        QFETCH(QString, backend);
        BackedUp b(backend);
        MD_REQUIRE_DB(b);
        test::ProgramDatabase& p = b.p;
        ui::TestHarness& h = b.h;
        const auto& before = b.before;
        const QString& file = b.file;
        QCOMPARE(h.file_dialogs.size(), 1);
        {
            // The backup is a file of ours holding every table as it was, also from the server.
            QFile raw(file);
            QVERIFY(raw.open(QIODevice::ReadOnly));
            QVERIFY(!raw.read(16).startsWith("SQLite format 3"));
            Connection copy;
            QVERIFY2(copy.open_local_file(file, settings::jet_database_password()), qPrintable(copy.last_error()));
            QCOMPARE(test::snapshot(copy, test::all_schema_tables()), before);
        }

        change_data(p.conn());
        const auto unlisted_after_change = test::snapshot(p.conn(), unlisted_tables());
        bool accepted = false;
        QCOMPARE(run_import(h, file, &accepted), QStringLiteral("数据导入完成！"));
        QVERIFY(accepted);
        for (const QString& t : listed_tables()) QCOMPARE(test::table_rows(p.conn(), t), before.value(t));
        QCOMPARE(test::snapshot(p.conn(), unlisted_tables()), unlisted_after_change);

        // The same backup read back into a new database of the same kind, and into a local one.
        QStringList targets{backend};
        if (backend != u"sqlite") targets << QStringLiteral("sqlite");
        for (const QString& kind : targets) {
            test::TestDatabase fresh(kind);
            MD_REQUIRE_DB(fresh);
            app().shared_connection = &fresh.conn();
            QCOMPARE(run_import(h, file), QStringLiteral("数据导入完成！"));
            for (const QString& t : listed_tables()) {
                if (is_home_table(t)) continue;   // overwritten in place: rows of the new database only
                QCOMPARE(test::table_rows(fresh.conn(), t), before.value(t));
                // Rows added afterwards get fresh numbers past the copied keys.
                QCOMPARE(test::add_sample_rows(fresh.conn(), *Schema::instance().table(t), 4, 1), QString());
            }
        }
        app().shared_connection = &p.conn();
    }

    void refused_sources_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("message");
        for (const QString& b : test::backends()) {
            QTest::newRow(qPrintable(b + " text file")) << b << "text" << kSourceFailed;
            QTest::newRow(qPrintable(b + " wrong password")) << b << "password" << kSourceFailed;
            QTest::newRow(qPrintable(b + " missing file")) << b << "missing" << kSourceFailed;
            QTest::newRow(qPrintable(b + " not our tables")) << b << "tables" << kNotOurs;
        }
        QTest::newRow("sqlite the file in use") << "sqlite" << "self"
                                                << QStringLiteral("所选数据库就是程序正在使用的数据库，无需导入！");
    }
    void refused_sources() {
        QFETCH(QString, backend);
        QFETCH(QString, source);
        QFETCH(QString, message);
        test::ProgramDatabase p(backend);
        MD_REQUIRE_DB(p);
        ui::TestHarness h;
        QCOMPARE(test::add_sample_rows(p.conn()), QString());
        const auto before = test::snapshot(p.conn(), test::all_schema_tables());

        QString file = p.home().file(QStringLiteral("source.db"));
        if (source == u"text") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("这不是数据库\n");
        } else if (source == u"password" || source == u"tables") {
            Connection s;
            const QString key = source == u"password" ? QStringLiteral("another-key") : settings::jet_database_password();
            QVERIFY2(s.open_local_file(file, key, true), qPrintable(s.last_error()));
            QCOMPARE(test::add_sample_rows(s, 9), QString());
            if (source == u"tables") QVERIFY(s.execute(QStringLiteral("DROP TABLE 管理员信息表")));
        } else if (source == u"self") {
            file = local_database_path();
        }
        QCOMPARE(run_import(h, file), message);
        QCOMPARE(test::snapshot(p.conn(), test::all_schema_tables()), before);
    }

    // A backup made before a table existed restores the rest; that table is empty afterwards.
    void older_backup_without_a_table_data() { test::add_backend_rows(); }
    void older_backup_without_a_table() {
        QFETCH(QString, backend);
        test::ProgramDatabase p(backend);
        MD_REQUIRE_DB(p);
        ui::TestHarness h;
        QCOMPARE(test::add_sample_rows(p.conn()), QString());
        const QString file = p.home().file(QStringLiteral("older.db"));
        QStringList kept;
        {
            Connection s;
            QVERIFY2(s.open_local_file(file, settings::jet_database_password(), true), qPrintable(s.last_error()));
            QCOMPARE(test::add_sample_rows(s, 9), QString());
            QVERIFY(s.execute(QStringLiteral("DROP TABLE 组织机构信息表")));
            for (const QString& t : listed_tables())
                if (t != QStringLiteral("组织机构信息表") && !is_home_table(t)) kept << t;
        }
        Connection s;
        QVERIFY(s.open_local_file(file, settings::jet_database_password()));
        const auto source_rows = test::snapshot(s, kept);
        s.close();
        QCOMPARE(run_import(h, file), QStringLiteral("数据导入完成！"));
        QCOMPARE(test::snapshot(p.conn(), kept), source_rows);
        QCOMPARE(p.conn().scalar(QStringLiteral("select count(*) from 组织机构信息表")).toInt(), 0);
    }

    // A backup written by an earlier build (SQLCipher 3's format) restores; the file itself is
    // only read, never rewritten.
    void backup_of_an_earlier_build_data() { test::add_backend_rows(); }
    void backup_of_an_earlier_build() {
        QFETCH(QString, backend);
        BackedUp b(backend);
        MD_REQUIRE_DB(b);
        const QString old_file = b.p.home().file(QStringLiteral("旧备份.db"));
        {
            // The same backup re-encoded with SQLCipher 3's settings by the engine itself.
            sqlite3* raw = nullptr;
            const QByteArray key = settings::jet_database_password().toUtf8();
            QCOMPARE(sqlite3_open(b.file.toUtf8().constData(), &raw), SQLITE_OK);
            sqlite3_key(raw, key.constData(), int(key.size()));
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw, "ATTACH DATABASE ? AS old KEY ?", -1, &st, nullptr);
            const QByteArray target = old_file.toUtf8();
            sqlite3_bind_text(st, 1, target.constData(), int(target.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            QCOMPARE(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
            QCOMPARE(sqlite3_exec(raw, "PRAGMA old.cipher_compatibility = 3; SELECT sqlcipher_export('old'); DETACH DATABASE old",
                                  nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
        }
        QFile f(old_file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();
        {
            // Not readable with the current format's settings alone.
            sqlite3* raw = nullptr;
            const QByteArray key = settings::jet_database_password().toUtf8();
            sqlite3_open_v2(old_file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_key(raw, key.constData(), int(key.size()));
            QVERIFY(sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK);
            sqlite3_close(raw);
        }

        change_data(b.p.conn());
        QCOMPARE(run_import(b.h, old_file), QStringLiteral("数据导入完成！"));
        for (const QString& t : listed_tables()) QCOMPARE(test::table_rows(b.p.conn(), t), b.before.value(t));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }

    // A write that fails half way, a cancelled confirmation, or 取消 (or closing the window)
    // while the tables are copied leaves the program's data as it was.
    void unfinished_import_changes_nothing_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("how");
        for (const QString& b : test::backends()) {
            QTest::newRow(qPrintable(b + " failing write")) << b << "failing";
            QTest::newRow(qPrintable(b + " cancelled")) << b << "confirmation";
            QTest::newRow(qPrintable(b + " 取消 during the copy")) << b << "button";
            QTest::newRow(qPrintable(b + " closed during the copy")) << b << "closed";
        }
    }
    void unfinished_import_changes_nothing() {
        QFETCH(QString, backend);
        QFETCH(QString, how);
        const bool cancelled = how == u"confirmation";
        BackedUp b(backend);
        MD_REQUIRE_DB(b);
        Connection& c = b.p.conn();
        change_data(c);
        // A table late in the list: the tables before it were already emptied and refilled.
        QVERIFY(listed_tables().indexOf(QStringLiteral("组织机构信息表")) > 3);
        if (how == u"failing")
            QVERIFY2(test::add_failing_trigger(c, QStringLiteral("组织机构信息表"), QStringLiteral("INSERT")),
                     qPrintable(c.last_error()));
        const auto before = test::snapshot(c, test::all_schema_tables());

        DatabaseImportWindow w;
        child<QLineEdit>(&w, "编辑框_源数据库")->setText(b.file);
        b.h.clear();
        if (cancelled) b.h.queue_answers({ui::Answer::Cancel});
        // The user presses 取消 a moment after the copy began (at the fifth turn of the event loop
        // since), while its thread copies a backup that holds 30,000 more members.
        if (how == u"button" || how == u"closed") {
            Connection s;
            QVERIFY(s.open_local_file(b.file, settings::jet_database_password()));
            QVERIFY(s.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
                                             "INSERT INTO 党员信息表 (党员编号, 姓名) SELECT 'X' || CAST(i AS TEXT), '党员' FROM n")));
        }
        int served = 0;
        QTimer user;
        user.setInterval(0);
        QObject::connect(&user, &QTimer::timeout, [&] {
            // 取消 is there once the copy has begun (the source is opened and checked first).
            if (!child<QPushButton>(&w, "按钮_取消")->isEnabled() || ++served < 5) return;
            user.stop();
            if (how == u"button") child<QPushButton>(&w, "按钮_取消")->click();
            else w.reject();
        });
        if (how == u"button" || how == u"closed") user.start();
        child<QPushButton>(&w, "按钮_执行导入")->click();
        QStringList shown{QStringLiteral("此操作会替换掉程序中的数据，为防万一，建议先备份程序数据。现确定要执行此操作么？")};
        if (how == u"failing") shown << kImportFailed;
        if (how == u"button" || how == u"closed") {
            QCOMPARE(served, 5);
            shown << QStringLiteral("数据导入已取消，程序中的数据未作任何改动！");
        }
        QCOMPARE(b.h.message_texts(), shown);
        QVERIFY(w.result() != QDialog::Accepted);
        QCOMPARE(child<QProgressBar>(&w, "进度条1")->value(), 0);
        QCOMPARE(test::snapshot(c, test::all_schema_tables()), before);
        QCOMPARE(c.transaction_depth(), 0);
    }

    // 首页 tables are overwritten row by row in key order; rows beyond the shorter side stay as they were.
    void home_tables_in_place_data() {
        QTest::addColumn<int>("source_rows");
        QTest::addColumn<int>("target_rows");
        QTest::newRow("3 over 5") << 3 << 5;
        QTest::newRow("5 over 3") << 5 << 3;
    }
    void home_tables_in_place() {
        QFETCH(int, source_rows);
        QFETCH(int, target_rows);
        QString table;
        for (const QString& t : listed_tables())
            if (is_home_table(t)) { table = t; break; }
        // Until the 首页 tables are in the schema, a table of that kind is copied directly.
        const Schema own = Schema::parse(QStringLiteral("table 首页测试表\n  ID autonumber\n  项目 text(50)\n  顺序 integer\n"));
        const SchemaTable* st = table.isEmpty() ? own.table(QStringLiteral("首页测试表")) : Schema::instance().table(table);
        QVERIFY(st);
        NewSource n;
        MD_REQUIRE_DB(n);
        auto& [p, h, file, why, s] = n;
        for (Connection* c : {&s, &p.conn()}) {
            if (table.isEmpty())
                for (const QString& ddl : Schema::table_ddl(*st, c->kind())) QVERIFY(c->execute(ddl));
            QVERIFY(c->execute(QStringLiteral("DELETE FROM ") + st->name));
        }
        QCOMPARE(test::add_sample_rows(s, *st, 7, source_rows), QString());
        const QStringList source = test::table_rows(s, st);
        QCOMPARE(test::add_sample_rows(p.conn(), *st, 8, target_rows), QString());
        const QStringList target = test::table_rows(p.conn(), st);

        if (table.isEmpty()) {
            TableCopyOptions in_place;
            in_place.in_place = true;
            QVERIFY(copy_table(s, p.conn(), *st, in_place));
        } else {
            s.close();
            QCOMPARE(run_import(h, file), QStringLiteral("数据导入完成！"));
        }
        // Compare without the key column, which keeps the target's values.
        const int key = [&] {
            int i = 0;
            for (const SchemaColumn& c : st->columns) {
                if (c.hidden) continue;
                if (c.name == st->key_column()) return i;
                ++i;
            }
            return -1;
        }();
        auto without_key = [key](QStringList rows) {
            for (QString& r : rows) {
                QStringList cells = r.split(QLatin1Char('|'));
                if (key >= 0) cells.removeAt(key);
                r = cells.join(QLatin1Char('|'));
            }
            return rows;
        };
        QStringList expected = without_key(target);
        const QStringList src = without_key(source);
        for (int i = 0; i < qMin(source_rows, target_rows); ++i) expected[i] = src[i];
        QCOMPARE(without_key(test::table_rows(p.conn(), st)), expected);
    }

    // Columns are matched by name: a source column the target lacks is ignored, a target column
    // the source lacks gets its default.
    void columns_matched_by_name() {
        NewSource n;
        MD_REQUIRE_DB(n);
        auto& [p, h, file, why, s] = n;
        QVERIFY(s.execute(QStringLiteral("DROP TABLE 党员类别表")));
        QVERIFY(s.execute(QStringLiteral("CREATE TABLE 党员类别表 (额外列 text, 类别编号 text)")));
        QVERIFY(s.execute(QStringLiteral("INSERT INTO 党员类别表 VALUES ('x', 'B02'), ('y', 'A01')")));
        s.close();
        QCOMPARE(test::add_sample_rows(p.conn()), QString());
        QCOMPARE(run_import(h, file), QStringLiteral("数据导入完成！"));
        QCOMPARE(test::table_rows(p.conn(), QStringLiteral("党员类别表")),
                 QStringList({QStringLiteral("\"B02\"|NULL"), QStringLiteral("\"A01\"|NULL")}));
    }

    void window_state() {
        test::ProgramDatabase p(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(p);
        ui::TestHarness h;
        for (int round = 0; round < 2; ++round) {
            DatabaseImportWindow w;
            QVERIFY(w.connected());
            QCOMPARE(w.windowTitle(), QStringLiteral("数据导入"));
            QStringList queries = w.import_queries();
            QCOMPARE(queries.size(), listed_tables().size());
            queries.removeDuplicates();
            QCOMPARE(queries.size(), listed_tables().size());
            QCOMPARE(queries.first(), QStringLiteral("select * from ") + listed_tables().first());
        }
        QVERIFY(h.messages.isEmpty());

        // The program's database gone and not to be reached: the window refuses to open.
        p.conn().close();
        app().db.database_address = p.home().file(QStringLiteral("nowhere/dy.db"));
        DatabaseImportWindow w;
        QVERIFY(!w.connected());
        QCOMPARE(h.last_message(), QStringLiteral("数据库连接失败！请检查数据库配置信息。"));
        QCOMPARE(w.exec(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(ImportTest)
#include "test_import.moc"
