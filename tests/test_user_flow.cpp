// Admin makes a user with some rights; the user logs in, is refused what it lacks, changes its
// own password, and then only the new password logs it in.
#include "core/AppState.h"
#include "core/LoginWindow.h"
#include "core/PasswordChangeWindow.h"
#include "core/Rights.h"
#include "core/UserEditWindow.h"
#include "platform/crypto/Crypto.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace md;
using md::test::child;

namespace {
// Sets the whole text at once, replacing what the field held; no key events are sent.
void type(QWidget* w, const char* box, const QString& text) { child<QLineEdit>(w, box)->setText(text); }
void click(QWidget* w, const char* button) { child<QPushButton>(w, button)->click(); }

// Clears the shared user first, so a user from an earlier login cannot pass for this one. After a
// success the shared user stays set when the window is gone, and the rights checks and the
// password change work from it. A refusal raises a message box, so a harness must be alive.
bool log_in(const QString& name, const QString& password) {
    app().user = LoggedInUser{};
    LoginWindow w;
    type(&w, "编辑框_用户名称", name);
    type(&w, "编辑框_用户密码", password);
    click(&w, "按钮_登录");
    return w.logged_in();
}
}  // namespace

class UserFlowTest : public QObject {
    Q_OBJECT
private slots:
    void flow_data() { test::add_backend_rows(); }
    void flow() {
        test::TestHome home;
        test::SharedDatabase s(test::current_backend());
        MD_REQUIRE_DB(s.db);
        // The harness must exist before the first window, or a message box would block the test.
        ui::TestHarness h;

        // Admin is set directly and does not log in; the editor only needs a current user.
        app().user = LoggedInUser{};
        app().user.current_user_name = QStringLiteral("admin");
        {
            UserEditWindow editor(UserEditWindow::AddMode, QString());
            click(&editor, "按钮_新增");
            type(&editor, "编辑框_用户名称", QStringLiteral("李四"));
            type(&editor, "编辑框_用户密码", QStringLiteral("first-pw"));
            type(&editor, "编辑框_真实姓名", QStringLiteral("李四"));
            // This is the only right ticked. Attendance is left as the new form has it, and the
            // check below expects it to be refused.
            child<QCheckBox>(&editor, "选择框_导出党员")->setChecked(true);
            click(&editor, "按钮_保存");
        }
        // Logging in with the typed password shows that the editor stored it in a form the login
        // window accepts.
        QVERIFY2(log_in(QStringLiteral("李四"), QStringLiteral("first-pw")), qPrintable(h.last_message()));
        QVERIFY(rights_test(right_member_export, QStringLiteral("导出党员")));
        // Earlier messages are dropped, so the text compared below can only come from the refused
        // right.
        h.clear();
        // The second argument is the name shown to the user; 考勤管理 appears inside the refusal text.
        QVERIFY(!rights_test(right_attendance, QStringLiteral("考勤管理")));
        QCOMPARE(h.last_message(), QStringLiteral("你不具备考勤管理的权限，请联系管理员授权！"));

        {
            // The window is given no user name; the account is the one that log_in left in the
            // shared state.
            PasswordChangeWindow w;
            type(&w, "编辑框_原密码", QStringLiteral("first-pw"));
            // Return is pressed in the old password field before the new ones are filled, so its
            // handling runs first.
            QTest::keyClick(child<QLineEdit>(&w, "编辑框_原密码"), Qt::Key_Return);
            type(&w, "编辑框_新密码", QStringLiteral("second-pw"));
            type(&w, "编辑框_确认新密码", QStringLiteral("second-pw"));
            click(&w, "按钮1");
            QCOMPARE(h.last_message(), QStringLiteral("密码修改成功，请牢记新密码！"));
        }
        // The old password is tried first and must fail, which shows the change replaced it and
        // did not merely add a second valid one.
        QVERIFY(!log_in(QStringLiteral("李四"), QStringLiteral("first-pw")));
        QCOMPARE(h.last_message(), QStringLiteral("密码不正确，请重新输入！"));
        QVERIFY(log_in(QStringLiteral("李四"), QStringLiteral("second-pw")));
        QCOMPARE(app().user.current_user_name, QStringLiteral("李四"));
    }
};

QTEST_MAIN(UserFlowTest)
#include "test_user_flow.moc"
