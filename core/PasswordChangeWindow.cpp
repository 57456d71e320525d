#include "core/PasswordChangeWindow.h"
#include "platform/crypto/Crypto.h"
#include "platform/ui/MessageBox.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace md {

PasswordChangeWindow::PasswordChangeWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PasswordChangeWindow"));
    setWindowTitle(QStringLiteral("密码修改"));

    auto* layout = new QGridLayout(this);
    auto masked_box = [this, layout](int row, const char* label, const char* name) {
        layout->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromUtf8(name));
        box->setEchoMode(QLineEdit::Password);
        layout->addWidget(box, row, 1);
        return box;
    };
    old_ = masked_box(0, "输入原密码：", "编辑框_原密码");
    auto* hint = new QLabel(QStringLiteral("输入原密码后按回车键，即可解开新密码输入框"), this);
    hint->setObjectName(QStringLiteral("标签3"));
    layout->addWidget(hint, 1, 0, 1, 2);
    new_hint_ = new QLabel(QStringLiteral("请在下方输入新密码，然后点 确定 按钮"), this);
    new_hint_->setObjectName(QStringLiteral("标签_新密提示"));
    new_hint_->hide();
    layout->addWidget(new_hint_, 2, 0, 1, 2);
    new_ = masked_box(3, "输入新密码：", "编辑框_新密码");
    confirm_ = masked_box(4, "确认新密码：", "编辑框_确认新密码");
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    ok_->setObjectName(QStringLiteral("按钮1"));
    ok_->setAutoDefault(false);
    layout->addWidget(ok_, 5, 1, Qt::AlignRight);
    for (QWidget* w : std::initializer_list<QWidget*>{new_, confirm_, ok_}) w->setEnabled(false);

    connect(old_, &QLineEdit::returnPressed, this, [this] { on_old_password_key_pressed(); });
    connect(ok_, &QPushButton::clicked, this, [this] { on_ok_clicked(); });

    on_created();
}

PasswordChangeWindow::OwnRow PasswordChangeWindow::own_row() {
    const LoggedInUser& u = app().user;
    if (u.is_admin()) return {QStringLiteral("管理员信息表"), QStringLiteral("用户名称"), u.current_user_name};
    return {QStringLiteral("用户权限信息表"), QStringLiteral("用户编号"), u.current_user_number};
}

void PasswordChangeWindow::on_created() {
    rs_.bind(app().shared_connection);
    const OwnRow row = own_row();
    if (rs_.open(QStringLiteral("select 用户密码 from ") + row.table + QStringLiteral(" where ") + row.key_column +
                     QStringLiteral(" = ?"),
                 {row.key}) &&
        rs_.record_count() > 0) {
        rs_.move_first();
        stored_password_text_ = rs_.text("用户密码");
    }
    rs_.close();
}

void PasswordChangeWindow::on_old_password_key_pressed() {
    if (!crypto::verify_password(old_->text(), stored_password_text_)) {
        ui::message_box(QStringLiteral("输入的原密码不正确，请重新输入。"), ui::Buttons::Ok, {}, this);
        return;
    }
    new_->setEnabled(true);
    confirm_->setEnabled(true);
    new_hint_->show();
    ok_->setEnabled(true);
}

void PasswordChangeWindow::on_ok_clicked() {
    if (new_->text().isEmpty()) {
        ui::message_box(QStringLiteral("新密码不能为空，请输入！"), ui::Buttons::Ok, {}, this);
        return;
    }
    if (new_->text() != confirm_->text()) {
        ui::message_box(QStringLiteral("两次输入的新密码不一致，请重新输入！"), ui::Buttons::Ok, {}, this);
        return;
    }
    const QString hash = crypto::hash_password(confirm_->text());
    const OwnRow row = own_row();
    Connection* c = app().shared_connection;
    if (hash.isEmpty() || !c ||
        !c->execute(QStringLiteral("update ") + row.table + QStringLiteral(" set 用户密码 = ? where ") + row.key_column +
                        QStringLiteral(" = ?"),
                    {hash, row.key}) ||
        c->rows_affected() < 1) {
        ui::message_box(QStringLiteral("密码修改失败！"), ui::Buttons::Ok, {}, this);
        return;
    }
    stored_password_text_ = hash;
    ui::message_box(QStringLiteral("密码修改成功，请牢记新密码！"), ui::Buttons::Ok, {}, this);
    accept();
}

}  // namespace md
