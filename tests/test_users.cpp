// User management, the user editor and the password change, driven through their controls on
// both backends.
#include "core/AppState.h"
#include "core/PasswordChangeWindow.h"
#include "core/UserEditWindow.h"
#include "core/UserManagementWindow.h"
#include "platform/crypto/Crypto.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Modal.h"
#include "tests/support/TestSupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace md;
using md::test::child;

namespace {

// A fresh database reached through the program-wide connection, with "admin" logged in.
struct Session {
    // Windows take no connection argument in these tests; they find the database through app(), so
    // the pointer has to be set before the first window is built. Assigning a new LoggedInUser
    // first drops whatever an earlier test left in the global state, such as the "zhang" login of
    // the password change.
    explicit Session(const QString& backend) : db(backend) {
        app().shared_connection = &db.conn();
        app().db.is_sql_server = db.kind() == DbKind::Postgres;
        app().user = LoggedInUser{};
        app().user.current_user_name = QStringLiteral("admin");
    }
    // The body runs before the member db is destroyed, so the program-wide pointer is cleared
    // while the connection still exists and never outlives it. Windows must therefore be declared
    // after the Session, which makes them go first.
    ~Session() { app().shared_connection = nullptr; }
    // Reads through the connection that the constructor published, so a check sees what the window
    // under test has just written.
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db.conn().scalar(sql, params); }
    // Writes the row directly, without the editor, hashing the password first so that
    // crypto::verify_password accepts it later. QVERIFY2 leaves only this helper when it fails:
    // the failure is recorded, but the calling test goes on.
    void add_user(const QString& number, const QString& name, const QString& password = QStringLiteral("pw")) {
        QVERIFY2(db.conn().execute(QStringLiteral("insert into 用户权限信息表 (用户编号, 用户名称, 用户密码) values (?, ?, ?)"),
                                   {number, name, crypto::hash_password(password)}),
                 qPrintable(db.conn().last_error()));
    }
    QString stored_password(const QString& number) {
        return value(QStringLiteral("select 用户密码 from 用户权限信息表 where 用户编号 = ?"), {number}).toString();
    }
    test::TestDatabase db;
};

QLineEdit* box(QWidget* w, const char* name) { return child<QLineEdit>(w, name); }
// QPushButton::click does nothing on a disabled button. Connected slots run before it returns, so
// the result can be checked on the next line.
void click(QWidget* w, const char* name) { child<QPushButton>(w, name)->click(); }

// Number, position and rights are left alone: the editor supplies the number and each test sets
// the others when it needs them.
void fill_user(UserEditWindow* w, const QString& name, const QString& password) {
    box(w, "编辑框_用户名称")->setText(name);
    box(w, "编辑框_用户密码")->setText(password);
    box(w, "编辑框_真实姓名")->setText(QStringLiteral("张三"));
    box(w, "编辑框_所在部门")->setText(QStringLiteral("组织部"));
}

}  // namespace

// Qt Test calls each slot once for every row its matching _data slot adds, here at least one per
// backend. Each run builds its own Session on a fresh database, which is why the numbers can start
// from YH001 every time.
class UsersTest : public QObject {
    Q_OBJECT
private slots:
    void numbers_and_list_data() { test::add_backend_rows(); }
    void numbers_and_list() {
        Session s(test::current_backend());
        MD_REQUIRE_DB(s.db);
        ui::TestHarness h;
        UserManagementWindow m;
        auto* list = child<QListWidget>(&m, "列表框1");
        // With no users there is no selection either, and the selected number has to come back
        // empty.
        QCOMPARE(list->count(), 0);
        QCOMPARE(m.selected_user_number(), QString());

        // 添加 opens the editor in add mode; its save refreshes the list below it.
        auto in_editor = [](UserEditWindow* e) {
            // The table is still empty, so the first number offered is YH001. Nothing has been
            // saved when this is checked.
            QCOMPARE(box(e, "编辑框_用户编号")->text(), QStringLiteral("YH001"));
            fill_user(e, QStringLiteral("zhang"), QStringLiteral("pw1"));
            child<QComboBox>(e, "组合框_用户职位")->setCurrentIndex(0);
            click(e, "按钮_保存");
            // A successful save disables the button, so a second click cannot store the same user
            // again; 按钮_新增 is what starts the next record.
            QVERIFY(!child<QPushButton>(e, "按钮_保存")->isEnabled());
            // The next number; the inputs empty except name and department.
            click(e, "按钮_新增");
            // YH001 is now stored, so the editor moves on to YH002. That record is only begun,
            // never saved, and the list below must still count one user.
            QCOMPARE(box(e, "编辑框_用户编号")->text(), QStringLiteral("YH002"));
            QCOMPARE(box(e, "编辑框_用户名称")->text(), QString());
            QCOMPARE(box(e, "编辑框_用户职位")->text(), QString());
            QCOMPARE(box(e, "编辑框_真实姓名")->text(), QStringLiteral("张三"));
        };
        // Registered before the click because the editor appears during it. The checks sit in a
        // separate lambda on purpose: a failing QCOMPARE returns from in_editor only, so close()
        // is still reached and the editor does not stay open.
        test::when_shown<UserEditWindow>([&](UserEditWindow* e) {
            in_editor(e);
            e->close();
        });
        click(&m, "按钮_添加");
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        QCOMPARE(list->count(), 1);
        // An item reads number-name(position); the position comes from index 0 of the combo box
        // chosen in the editor.
        QCOMPARE(list->item(0)->text(), QStringLiteral("YH001-zhang(支部书记)"));
        QCOMPARE(box(&m, "编辑框_真实姓名")->text(), QStringLiteral("张三"));

        // Numbers continue by value past YH999, and each item keeps its own number.
        s.add_user(QStringLiteral("YH999"), QStringLiteral("li"));
        // YH1000 is the case that tells value from text. Compared as text it sorts before YH999,
        // since '1' comes before '9', and the highest number would seem to be 999, giving YH1000 a
        // second time. By value the order is 1, 999, 1000 and the next is 1001.
        s.add_user(QStringLiteral("YH1000"), QStringLiteral("wang"));
        // The two rows were inserted behind the window's back, so it has to be told to reload.
        // Afterwards the last item is the selected one.
        m.refresh_user_list();
        QCOMPARE(m.selected_user_number(), QStringLiteral("YH1000"));
        list->setCurrentRow(1);
        QCOMPARE(m.selected_user_number(), QStringLiteral("YH999"));
        {
            // Add mode is given no number and works it out from the stored users while it is
            // constructed.
            UserEditWindow e(UserEditWindow::AddMode, QString());
            QCOMPARE(box(&e, "编辑框_用户编号")->text(), QStringLiteral("YH1001"));
        }

        // 删除 asks, removes the chosen user only and selects the last one.
        list->setCurrentRow(1);
        // One answer is queued, for the first deletion only. The second click below finds the
        // queue empty and gets the harness's own answer, which the later checks need to be a
        // confirmation.
        h.queue_answers({ui::Answer::Cancel});
        click(&m, "按钮_删除");
        QCOMPARE(h.last_message(), QStringLiteral("确定要删除当前选中的用户么？"));
        QCOMPARE(list->count(), 3);
        // Chosen again so that the second deletion does not depend on what the cancelled one left
        // selected. Row 1 is YH999, between YH001 and YH1000.
        list->setCurrentRow(1);
        click(&m, "按钮_删除");
        QCOMPARE(s.value(QStringLiteral("select count(*) from 用户权限信息表 where 用户编号 = 'YH999'")).toInt(), 0);
        QCOMPARE(list->count(), 2);
        QCOMPARE(m.selected_user_number(), QStringLiteral("YH1000"));
    }

    // An empty message marks a row whose save must succeed; refusals() derives the expected row
    // count, stored name and button state from that alone.
    void refusals_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString taken = QStringLiteral("当前用户名称在系统中已经存在，请更换用户名称！");
        for (const QString& b : test::backends()) {
            // Starts a row with the backend already streamed in, so each line below supplies the
            // other three columns in order: mode, name, message. The backend in the tag keeps the
            // tags distinct when several backends run.
            auto row = [&](const char* tag) -> QTestData& {
                return QTest::newRow(qPrintable(b + QLatin1Char(':') + QLatin1String(tag))) << b;
            };
            row("empty name") << int(UserEditWindow::AddMode) << QString() << QStringLiteral("用户名称必须填写！");
            row("admin") << int(UserEditWindow::AddMode) << QStringLiteral("admin") << QStringLiteral("admin是系统保留名称，不可再使用！");
            row("admin on rename") << int(UserEditWindow::ModifyMode) << QStringLiteral("admin") << QStringLiteral("admin是系统保留名称，不可再使用！");
            row("duplicate on add") << int(UserEditWindow::AddMode) << QStringLiteral("li") << taken;
            row("duplicate on rename") << int(UserEditWindow::ModifyMode) << QStringLiteral("li") << taken;
            // The duplicate check has to leave out the user being edited, otherwise saving under
            // an unchanged name would be refused.
            row("own name on rename") << int(UserEditWindow::ModifyMode) << QStringLiteral("zhang") << QString();
            // The reserved name is compared with its exact case: "Admin" passes where "admin" is
            // refused in both modes.
            row("Admin is an ordinary name") << int(UserEditWindow::AddMode) << QStringLiteral("Admin") << QString();
        }
    }
    void refusals() {
        QFETCH(QString, backend);
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, message);
        Session s(backend);
        MD_REQUIRE_DB(s.db);
        // zhang is the user that modify mode edits and li is the name already taken, so a rename
        // to "li" collides with another row and a rename to "zhang" only with its own.
        s.add_user(QStringLiteral("YH001"), QStringLiteral("zhang"));
        s.add_user(QStringLiteral("YH002"), QStringLiteral("li"));
        ui::TestHarness h;
        // YH001 is passed in both modes. In add mode it must have no effect: the accepted "Admin"
        // row makes a third user and YH001 is still called zhang.
        UserEditWindow e(mode, QStringLiteral("YH001"));
        box(&e, "编辑框_用户名称")->setText(name);
        click(&e, "按钮_保存");
        QCOMPARE(h.last_message(), message);
        // Only an accepted add changes the count. "Admin" gives 3, while a refusal or the rename
        // to zhang's own name stays at 2.
        const int expected_rows = (mode == UserEditWindow::AddMode && message.isEmpty()) ? 3 : 2;
        QCOMPARE(s.value(QStringLiteral("select count(*) from 用户权限信息表")).toInt(), expected_rows);
        const QString stored_name =
            s.value(QStringLiteral("select 用户名称 from 用户权限信息表 where 用户编号 = 'YH001'")).toString();
        QCOMPARE(stored_name, mode == UserEditWindow::ModifyMode && message.isEmpty() ? name : QStringLiteral("zhang"));
        // A refused save leaves the inputs as typed.
        QCOMPARE(box(&e, "编辑框_用户名称")->text(), name);
        // After a refusal the button stays enabled so the user can correct the input and try
        // again; only a successful save disables it.
        QCOMPARE(child<QPushButton>(&e, "按钮_保存")->isEnabled(), !message.isEmpty());
    }

    void rights_and_password_data() { test::add_backend_rows(); }
    void rights_and_password() {
        Session s(test::current_backend());
        MD_REQUIRE_DB(s.db);
        ui::TestHarness h;
        // Each of these is both a column name and the end of a check box's object name, so "系统设置"
        // leads to 选择框_系统设置 and to the column read back below.
        const QStringList ticked{"系统设置", "全局管理", "指派管理人", "导出党员", "党员缴费记录管理"};
        {
            UserEditWindow e(UserEditWindow::AddMode, QString());
            QList<QCheckBox*> boxes = e.findChildren<QCheckBox*>();
            // One box for each right. A right added to kRights without a box in the editor, or a
            // box without a right, shows up here.
            QCOMPARE(boxes.size(), kRightCount);
            fill_user(&e, QStringLiteral("zhao"), QStringLiteral("secret-1"));
            for (const QString& r : ticked) child<QCheckBox>(&e, qPrintable(QStringLiteral("选择框_") + r))->setChecked(true);
            click(&e, "按钮_保存");
            QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        }
        // Every right column holds exactly what was ticked.
        for (int i = 0; i < kRightCount; ++i) {
            // A column name cannot be a bound parameter, so it is put into the statement text. It
            // comes from the program's own kRights table.
            const QString col = QString::fromUtf8(kRights[i].column);
            const QVariant v = s.value(QStringLiteral("select %1 from 用户权限信息表 where 用户编号 = 'YH001'").arg(col));
            QVERIFY2(v.isValid(), qPrintable(col));
            // Checks both directions: a ticked right must read true, and one left alone must read
            // false, so two boxes wired to each other's columns would be noticed.
            QCOMPARE(v.toBool(), ticked.contains(col));
        }
        // The password is stored as an Argon2id hash, never as itself.
        const QString hash = s.stored_password(QStringLiteral("YH001"));
        QVERIFY(hash.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!hash.contains(QStringLiteral("secret-1")));
        // Argon2 hashes carry their own salt, so hashing the same password again gives another
        // string. The check has to go through verify_password instead of comparing hashes.
        QVERIFY(crypto::verify_password(QStringLiteral("secret-1"), hash));

        // The modify editor shows the rights, not the password; an empty box keeps the hash.
        {
            UserEditWindow e(UserEditWindow::ModifyMode, QStringLiteral("YH001"));
            // The window is never shown, so isVisible() would be false for every control.
            // isHidden() tells whether this button was itself hidden.
            QVERIFY(child<QPushButton>(&e, "按钮_新增")->isHidden());
            QCOMPARE(box(&e, "编辑框_用户密码")->text(), QString());
            QCOMPARE(box(&e, "编辑框_所在部门")->text(), QStringLiteral("组织部"));
            for (int i = 0; i < kRightCount; ++i) {
                const QString col = QString::fromUtf8(kRights[i].column);
                QCOMPARE(child<QCheckBox>(&e, qPrintable(QStringLiteral("选择框_") + col))->isChecked(), ticked.contains(col));
            }
            // Changes one right and leaves the password box empty, which should touch the right's
            // column but not the hash.
            child<QCheckBox>(&e, "选择框_系统设置")->setChecked(false);
            click(&e, "按钮_保存");
            QVERIFY2(h.messages.isEmpty(), qPrintable(h.last_message()));
        }
        // Because of the salt, hashing any password again, even the same one, would change this
        // string. Equality shows that the stored hash was left as it was.
        QCOMPARE(s.stored_password(QStringLiteral("YH001")), hash);
        QCOMPARE(s.value(QStringLiteral("select 系统设置 from 用户权限信息表 where 用户编号 = 'YH001'")).toBool(), false);
        {
            // The other half of the rule: a typed password replaces the hash, so the new one
            // verifies and the old one no longer does.
            UserEditWindow e(UserEditWindow::ModifyMode, QStringLiteral("YH001"));
            box(&e, "编辑框_用户密码")->setText(QStringLiteral("secret-2"));
            click(&e, "按钮_保存");
        }
        QVERIFY(crypto::verify_password(QStringLiteral("secret-2"), s.stored_password(QStringLiteral("YH001"))));
        QVERIFY(!crypto::verify_password(QStringLiteral("secret-1"), s.stored_password(QStringLiteral("YH001"))));

        // Modifying a user that is not there changes nothing and says so.
        {
            // The empty number matches no row, so the update has nothing to change. The editor
            // must report that as a failed save and not insert "nobody" as a new user.
            UserEditWindow e(UserEditWindow::ModifyMode, QString());
            box(&e, "编辑框_用户名称")->setText(QStringLiteral("nobody"));
            click(&e, "按钮_保存");
            QCOMPARE(h.last_message(), QStringLiteral("数据保存失败，检查数据填写是否完全正确！或联系软件开发人员寻求帮助。"));
        }
        QCOMPARE(s.value(QStringLiteral("select count(*) from 用户权限信息表 where 用户名称 = 'nobody'")).toInt(), 0);
    }

    void password_change_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("admin");
        for (const QString& b : test::backends()) {
            QTest::newRow(qPrintable(b + QStringLiteral(":user"))) << b << false;
            QTest::newRow(qPrintable(b + QStringLiteral(":admin"))) << b << true;
        }
    }
    void password_change() {
        QFETCH(QString, backend);
        QFETCH(bool, admin);
        Session s(backend);
        MD_REQUIRE_DB(s.db);
        // The administrator's password lives in a table of its own, found by name; other users are
        // found by number. The test reads back from whichever table the logged-in user belongs to.
        const QString table = admin ? QStringLiteral("管理员信息表") : QStringLiteral("用户权限信息表");
        const QString key = admin ? QStringLiteral("用户名称 = 'admin'") : QStringLiteral("用户编号 = 'YH001'");
        // Added in both runs. When admin changes a password, YH001 is the bystander with the same
        // old password, whose hash must not move.
        s.add_user(QStringLiteral("YH001"), QStringLiteral("zhang"), QStringLiteral("old-pw"));
        if (admin) {
            const QString old_hash = crypto::hash_password(QStringLiteral("old-pw"));
            QVERIFY(s.db.conn().execute(QStringLiteral("update 管理员信息表 set 用户密码 = ? where 用户名称 = 'admin'"), {old_hash}));
            // Update first and insert only if no row matched, so the test works whether or not a
            // fresh database already has an admin row. The count belongs to the last statement, so
            // it is read before anything else runs.
            if (s.db.conn().rows_affected() == 0)
                QVERIFY(s.db.conn().execute(QStringLiteral("insert into 管理员信息表 (用户名称, 用户密码) values ('admin', ?)"), {old_hash}));
        } else {
            // Session logs in "admin"; the user run replaces that before the window is built.
            app().user.current_user_name = QStringLiteral("zhang");
            app().user.current_user_number = QStringLiteral("YH001");
        }
        const QString other_before = admin ? s.stored_password(QStringLiteral("YH001")) : QString();
        ui::TestHarness h;
        PasswordChangeWindow w;
        auto* old_box = box(&w, "编辑框_原密码");
        auto* new_box = box(&w, "编辑框_新密码");
        auto* confirm_box = box(&w, "编辑框_确认新密码");
        // The new password stays locked until the old one has been proved, so nothing can be
        // changed by someone who does not know it.
        QVERIFY(!new_box->isEnabled());
        QVERIFY(!child<QPushButton>(&w, "按钮1")->isEnabled());

        old_box->setText(QStringLiteral("wrong"));
        // The old password is checked when Return is pressed in its box. The key goes straight to
        // the widget, without the window being shown.
        QTest::keyClick(old_box, Qt::Key_Return);
        QCOMPARE(h.last_message(), QStringLiteral("输入的原密码不正确，请重新输入。"));
        QVERIFY(!new_box->isEnabled());
        old_box->setText(QStringLiteral("old-pw"));
        QTest::keyClick(old_box, Qt::Key_Return);
        QVERIFY(new_box->isEnabled() && confirm_box->isEnabled());
        QVERIFY(!child<QWidget>(&w, "标签_新密提示")->isHidden());

        // Drops the message about the wrong password, so the list compared below holds exactly the
        // three messages of the next three clicks.
        h.clear();
        // The three clicks walk through the checks in order: both boxes empty, then new-pw against
        // new-px, then two equal entries, which is the only one that stores anything.
        click(&w, "按钮1");
        new_box->setText(QStringLiteral("new-pw"));
        confirm_box->setText(QStringLiteral("new-px"));
        click(&w, "按钮1");
        confirm_box->setText(QStringLiteral("new-pw"));
        click(&w, "按钮1");
        QCOMPARE(h.message_texts(), QStringList({QStringLiteral("新密码不能为空，请输入！"),
                                                 QStringLiteral("两次输入的新密码不一致，请重新输入！"),
                                                 QStringLiteral("密码修改成功，请牢记新密码！")}));
        const QString stored = s.value(QStringLiteral("select 用户密码 from %1 where %2").arg(table, key)).toString();
        QVERIFY(!stored.contains(QStringLiteral("new-pw")));
        QVERIFY(crypto::verify_password(QStringLiteral("new-pw"), stored));
        QVERIFY(!crypto::verify_password(QStringLiteral("old-pw"), stored));
        // Nobody else's password changed.
        if (admin) QCOMPARE(s.stored_password(QStringLiteral("YH001")), other_before);
    }
};

// Provides a main() with the QApplication that widgets need. The class is declared in a .cpp file,
// so its moc output has to be included after it.
QTEST_MAIN(UsersTest)
#include "test_users.moc"
