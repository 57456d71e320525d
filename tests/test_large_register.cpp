// A register of real size on both backends: 2,000 members in 500 units backed up, restored and
// renamed, with every multi-row write kept within the engine's bound-value limit; the local
// kind's files readable by their owner only.
#include "core/AppState.h"
#include "core/DatabaseConnect.h"
#include "core/DatabaseImportWindow.h"
#include "core/DatabaseMaintenance.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"
#include "register/OrgUnit.h"
#include "tests/support/Modal.h"
#include "tests/support/ProgramDatabase.h"
#include "tests/support/SampleRows.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace md;
using md::test::child;

namespace {

constexpr int kUnits = 500, kMembers = 2000;
// What engines with the smallest limit allow (SQLite before 3.32): the writes must fit it.
constexpr int kSmallLimit = 999;

// Unit kTop at the top, 500 sub-units below it, nested up to five deep; member i belongs to
// unit_of(i) by its path. Returns the error, empty on success.
constexpr int kTop = 10001;
// Members go round the 501 units in turn, the top one included: member 0 is in 10001, member 500
// in 10501 and member 501 in 10001 again. So each unit has three or four members.
int unit_of(int member) { return kTop + member % (kUnits + 1); }

// Everything goes into one transaction that is committed only at the end; the early returns hand
// back the engine's error text before that point.
QString add_register(Connection& c) {
    Transaction tx(c);
    QHash<int, QString> path, code;
    path[kTop] = QStringLiteral("机关");
    code[kTop] = QStringLiteral("0>%1").arg(kTop);
    const QString unit_sql = QStringLiteral("INSERT INTO 组织机构信息表 (本ID, 父ID, 机构名称, TreeCode) VALUES (?, ?, ?, ?)");
    if (!c.execute(unit_sql, {kTop, 0, path[kTop], code[kTop]})) return c.last_error();
    for (int id = kTop + 1; id <= kTop + kUnits; ++id) {
        // The first 100 units hang directly under the top, and each later one under the unit 100
        // ids before it: 10402 is below 10302, 10202, 10102 and 10002. The parent always has the
        // smaller id, so its path and code are already filled in.
        const int parent = id <= kTop + 100 ? kTop : id - 100;
        const QString name = QStringLiteral("支部%1").arg(id);
        // A path is the names from the top down, joined without a separator, such as
        // 机关支部10002支部10102.
        path[id] = path[parent] + name;
        code[id] = code[parent] + QLatin1Char('>') + QString::number(id);
        if (!c.execute(unit_sql, {id, parent, name, code[id]})) return c.last_error();
    }
    const QString member_sql = QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名, 所属党组织) VALUES (?, ?, ?)");
    // The counter is padded to six digits, so member 7 gets 2016000007. Sorting the numbers as
    // text therefore gives the order of i, which renaming_moves_every_path uses to match rows to
    // units.
    for (int i = 0; i < kMembers; ++i)
        if (!c.execute(member_sql, {QStringLiteral("2016%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("党员%1").arg(i),
                                    path[unit_of(i)]}))
            return c.last_error();
    return tx.commit() ? QString() : c.last_error();
}

// Clears the harness first, so the message returned belongs to this backup and not to an earlier
// step.
QString back_up(ui::TestHarness& h, const QString& file) {
    h.clear();
    h.queue_file_names({file});
    back_up_database();
    return h.last_message();
}

// Works through the window as a user would: it enters the source file, then clicks the import
// button. The text for a failed connection equals no message of the program, so the caller's
// comparison fails visibly.
QString restore(ui::TestHarness& h, const QString& file) {
    h.clear();
    DatabaseImportWindow w;
    if (!w.connected()) return QStringLiteral("<not connected>");
    child<QLineEdit>(&w, "编辑框_源数据库")->setText(file);
    child<QPushButton>(&w, "按钮_执行导入")->click();
    return h.last_message();
}

bool owner_only(const QString& path) {
    const QFile::Permissions p = QFileInfo(path).permissions();
    return (p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther)) == 0;
}

}  // namespace

class LargeRegisterTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function and again for each data row, so no state of the
    // previous backend carries over into the next.
    void init() {
        init_static_variables();
        app().all_table_names = all_table_names_list();
        test::log_in_as(QStringLiteral("admin"));
    }

    void backup_and_restore_data() { test::add_backend_rows(); }
    void backup_and_restore() {
        QFETCH(QString, backend);
        test::ProgramDatabase p(backend);
        MD_REQUIRE_DB(p);
        Connection& c = p.conn();
        QCOMPARE(test::add_sample_rows(c), QString());
        QCOMPARE(add_register(c), QString());
        const QStringList tables = test::all_schema_tables();
        // Taken before the backup and the deletes, as the restored rows are compared with it at
        // the end.
        const auto before = test::snapshot(c, tables);
        ui::TestHarness h;
        const QString file = p.home().file(QStringLiteral("备份.db"));
        QCOMPARE(back_up(h, file), QStringLiteral("数据备份完成！"));
        QVERIFY(owner_only(file));

        QVERIFY(c.execute(QStringLiteral("DELETE FROM 党员信息表")));
        // The members all go, but the top unit and units with smaller ids stay. The restore thus
        // meets one emptied table and one that still holds some of the rows in the backup.
        QVERIFY(c.execute(QStringLiteral("DELETE FROM 组织机构信息表 WHERE 本ID > ?"), {kTop}));
        // Lowered only now, just before the restore: 2,000 rows need more than 999 bound values
        // even at one value each, so the import has to split its writes.
        c.lower_max_bound_values(kSmallLimit);
        QCOMPARE(restore(h, file), QStringLiteral("数据导入完成！"));
        // More than kMembers, because the sample rows bring members of their own.
        QVERIFY(test::row_count(c, QStringLiteral("党员信息表")) > kMembers);
        for (const QString& t : {QStringLiteral("党员信息表"), QStringLiteral("组织机构信息表")})
            QCOMPARE(test::table_rows(c, t), before.value(t));
    }

    // Renaming the top unit moves the paths of 500 sub-units and 2,000 members in one save.
    void renaming_moves_every_path_data() { test::add_backend_rows(); }
    void renaming_moves_every_path() {
        QFETCH(QString, backend);
        test::TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        QCOMPARE(add_register(c), QString());
        // Has to come before the save, so that moving 2,000 member paths runs under the small
        // limit.
        c.lower_max_bound_values(kSmallLimit);
        Recordset rs(&c);
        OrgUnit top;
        QVERIFY(read_org_unit(rs, kTop, top));
        top.name = QStringLiteral("市委机关");
        QCOMPARE(int(save_org_unit(c, top, false, true)), int(OrgSaveResult::Saved));
        // Loaded after the save, so the paths computed here already contain the new name and can
        // serve as the expected values.
        OrgUnitTable units;
        QVERIFY(units.load(c));
        int moved = 0;
        QVERIFY(rs.open(QStringLiteral("SELECT 党员编号, 所属党组织 FROM 党员信息表 ORDER BY 党员编号")));
        QCOMPARE(rs.record_count(), kMembers);
        // The row index doubles as the member index, which holds because of the ORDER BY and the
        // count checked just before.
        for (int i = 0; !rs.eof(); rs.move_next(), ++i) {
            QCOMPARE(rs.text(1), units.path(unit_of(i)));
            moved += rs.text(1).startsWith(QStringLiteral("市委机关")) ? 1 : 0;
        }
        QCOMPARE(moved, kMembers);
        // Another top unit renamed to the first one's old name moves its own members only.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO 组织机构信息表 (本ID, 父ID, 机构名称, TreeCode) VALUES (900, 0, '市委', '0>900')")));
        // The name 市委 is also the beginning of 市委机关. A rename that replaced every path starting
        // with the old text would turn the first unit's 市委机关 into 机关机关.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO 党员信息表 (党员编号, 所属党组织) VALUES ('X1', '市委')")));
        OrgUnit other;
        QVERIFY(read_org_unit(rs, 900, other));
        other.name = QStringLiteral("机关");
        QCOMPARE(int(save_org_unit(c, other, false, true)), int(OrgSaveResult::Saved));
        QCOMPARE(c.scalar(QStringLiteral("SELECT 所属党组织 FROM 党员信息表 WHERE 党员编号 = 'X1'")).toString(), QStringLiteral("机关"));
        // Only members directly in the top unit have this exact path: 0, 501, 1002 and 1503. The
        // division rounds up 2000 / 501, here as 2500 / 501 = 4.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM 党员信息表 WHERE 所属党组织 = '市委机关'")).toInt(),
                 (kMembers + kUnits) / (kUnits + 1));
    }

    // The local kind's database and the file holding its key, also when an earlier build left
    // them readable by others.
    void local_files_are_private() {
        test::ProgramDatabase p(QStringLiteral("sqlite"));
        MD_REQUIRE_DB(p);
        QVERIFY(owner_only(local_database_path()));
        // Closed first, so that the loosened permissions are met by a fresh connection: connecting
        // again has to tighten both files, not just create them privately.
        p.conn().close();
        const QString ini = p.home().file(QStringLiteral("ini/security.ini"));
        for (const QString& f : {local_database_path(), ini})
            QVERIFY(QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(connect_database(p.conn(), false, app().db, false));
        QVERIFY(owner_only(local_database_path()));
        QVERIFY(owner_only(ini));
    }
};

QTEST_MAIN(LargeRegisterTest)
#include "test_large_register.moc"
