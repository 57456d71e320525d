#include "core/LoginWindow.h"
#include "core/Settings.h"
#include "core/ShapedWindow.h"
#include "core/Startup.h"
#include "platform/crypto/Crypto.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include "platform/ui/MessageBox.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace md {

static QString main_ini() { return run_path(QStringLiteral("main.ini")); }

QString remembered_login_name() {
    return settings::read_sealed(main_ini(), QStringLiteral("LOGIN"), QStringLiteral("username"));
}

LoginWindow::LoginWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LoginWindow"));
    setWindowTitle(QStringLiteral("用户登录"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    set_shape_picture(this, login_window_picture(QSize(460, 300)), Qt::white);

    title_ = new QLabel(QStringLiteral("澜峰"), this);
    title_->setObjectName(QStringLiteral("透明标签_软件名称"));
    title_->setStyleSheet(QStringLiteral("color:white;font-size:24px;font-weight:bold;"));
    title_->setGeometry(84, 26, 340, 36);
    unit_ = new QLabel(QStringLiteral("透明标签"), this);
    unit_->setObjectName(QStringLiteral("透明标签_单位"));
    unit_->setStyleSheet(QStringLiteral("color:#fde7c0;font-size:14px;"));
    unit_->setGeometry(84, 66, 340, 24);

    auto* name_label = new QLabel(QStringLiteral("用户名称"), this);
    name_label->setObjectName(QStringLiteral("标签1"));
    name_label->setGeometry(70, 148, 70, 28);
    users_ = new PopUpComboBox(this);
    users_->setObjectName(QStringLiteral("组合框_用户名称"));
    users_->setEditable(true);
    users_->setEditText(QStringLiteral("admin"));
    users_->setGeometry(146, 148, 230, 28);
    // The name box lies over the combo, 16 pixels narrower, so only the drop-down button shows.
    name_ = new QLineEdit(QStringLiteral("admin"), this);
    name_->setObjectName(QStringLiteral("编辑框_用户名称"));
    name_->setGeometry(146, 148, 230 - 16, 28);
    name_->raise();

    auto* pw_label = new QLabel(QStringLiteral("用户密码"), this);
    pw_label->setObjectName(QStringLiteral("标签2"));
    pw_label->setGeometry(70, 188, 70, 28);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("编辑框_用户密码"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setGeometry(146, 188, 230, 28);
    password_->installEventFilter(this);

    login_ = new QPushButton(QStringLiteral("登录"), this);
    login_->setObjectName(QStringLiteral("按钮_登录"));
    login_->setGeometry(146, 234, 108, 32);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setObjectName(QStringLiteral("按钮_取消"));
    cancel_->setGeometry(268, 234, 108, 32);
    style_picture_button(login_, QColor(0xb7, 0x1c, 0x1c));
    style_picture_button(cancel_, QColor(0x75, 0x75, 0x75));
    // Enter in the name box must do nothing: no default button.
    for (QPushButton* b : {login_, cancel_}) { b->setAutoDefault(false); b->setDefault(false); }

    connect(users_, &PopUpComboBox::will_pop_up, this, [this] { on_user_list_will_pop_up(); });
    connect(users_, qOverload<int>(&QComboBox::activated), this, [this](int i) { on_user_item_selected(i); });
    connect(users_, &PopUpComboBox::list_closed, this, [this] { on_user_list_closed(); });
    connect(login_, &QPushButton::clicked, this, [this] { on_login_clicked(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { on_cancel_clicked(); });
    on_created();
}

void LoginWindow::on_created() {
    unit_->setText(app().startup.user_unit_name);
    title_->setText(QStringLiteral("澜岳 V3.73"));
    users_->clear();
    name_->setText(remembered_login_name());
    rs_.bind(app().shared_connection);
}

void LoginWindow::on_user_list_will_pop_up() {
    users_->clear();
    users_->addItem(QStringLiteral("admin"));
    QStringList entries;
    if (rs_.open(QStringLiteral("select 用户编号,用户名称 from 用户权限信息表 order by 用户编号"))) {
        const int n = rs_.record_count();
        rs_.move_first();
        for (int i = 0; i < n; ++i, rs_.move_next())
            entries << rs_.text("用户编号") + QLatin1Char('|') + rs_.text("用户名称");
    }
    rs_.close();
    for (const QString& e : entries) users_->addItem(e.mid(e.indexOf(QLatin1Char('|')) + 1));
}

void LoginWindow::on_user_item_selected(int index) {
    if (index >= 0) name_->setText(users_->itemText(index));
}

void LoginWindow::on_user_list_closed() {
    if (users_->currentText().isEmpty()) users_->setEditText(QStringLiteral("admin"));
}

void LoginWindow::on_login_clicked() {
    const QString name = name_->text();
    const QString password = password_->text();
    if (name.isEmpty()) {
        ui::message_box(QStringLiteral("请输入用户名称！"), ui::Buttons::Ok, {}, this);
        return;
    }
    if (password.isEmpty()) {
        ui::message_box(QStringLiteral("请输入用户密码！"), ui::Buttons::Ok, {}, this);
        return;
    }
    AppState& a = app();
    LoggedInUser u = a.user;
    if (name != QLatin1String("admin")) {
        // The names are unique; the order only makes "the first row" one and the same row anywhere.
        if (!rs_.open(QStringLiteral("select * from 用户权限信息表 where 用户名称 = ? order by 用户编号"), {name}) ||
            rs_.record_count() == 0) {
            rs_.close();
            ui::message_box(QStringLiteral("你输入的用户不存在，请重新输入！"), ui::Buttons::Ok, {}, this);
            return;
        }
        rs_.move_first();
        if (!crypto::verify_password(password, rs_.text("用户密码"))) {
            rs_.close();
            ui::message_box(QStringLiteral("密码不正确，请重新输入！"), ui::Buttons::Ok, {}, this);
            return;
        }
        u.current_user_number = rs_.text("用户编号");
        u.current_user_real_name = rs_.text("真实姓名");
        u.current_user_department = rs_.text("所在部门");
        for (int i = 0; i < kRightCount; ++i) u.rights[i] = rs_.bool_value(QString::fromUtf8(kRights[i].column));
        rs_.close();
        u.current_user_name = name;
    } else {
        QString stored;
        // The admin row is the one named admin, as the password change finds it.
        if (rs_.open(QStringLiteral("select * from 管理员信息表 where 用户名称 = ?"), {QStringLiteral("admin")}) &&
            rs_.record_count() > 0) {
            rs_.move_first();
            stored = rs_.text("用户密码");
        }
        rs_.close();
        if (!crypto::verify_password(password, stored)) {
            ui::message_box(QStringLiteral("密码不正确，请重新输入！"), ui::Buttons::Ok, {}, this);
            return;
        }
        u.current_user_number = QStringLiteral("GL0001");
        u.current_user_name = QStringLiteral("admin");
    }
    u.login_time = QDateTime::currentDateTime();
    a.user = u;
    settings::write_sealed(main_ini(), QStringLiteral("LOGIN"), QStringLiteral("username"), name);
    logged_in_ = true;
    accept();
}

void LoginWindow::on_cancel_clicked() {
    if (!ui::confirm(QStringLiteral("确定要取消登录吗？"), {}, this)) return;
    request_exit(0);
    done(QDialog::Rejected);
}

void LoginWindow::on_hot_key() {
    if (!ui::confirm(QStringLiteral("确定要取消登录么？！"), QStringLiteral("提示："), this)) return;
    request_exit(0);
    done(QDialog::Rejected);
}

bool LoginWindow::eventFilter(QObject* o, QEvent* e) {
    if (o == password_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            on_login_clicked();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void LoginWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) { on_hot_key(); return; }
    // Neither Esc nor Enter outside the password box closes or logs in.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) { e->accept(); return; }
    QDialog::keyPressEvent(e);
}

void LoginWindow::reject() {
    // Only a login or the program's end closes this window.
    if (exit_requested()) QDialog::reject();
}

void LoginWindow::closeEvent(QCloseEvent* e) {
    if (logged_in_ || exit_requested()) { e->accept(); return; }
    e->ignore();
    on_hot_key();   // the window manager's close (Alt+F4) asks the hot key's question
}

}  // namespace md
