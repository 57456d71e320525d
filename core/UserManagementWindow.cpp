/*
 * Lists the users and shows the selected one's details and rights for reading, while adding and
 * changing are left to the edit window. The selected number is the shared state: the list sets it,
 * and the detail query, the editor and the deletion use it. Each refresh rebuilds the list,
 * selects its last entry and reloads the details, so a stored change appears at once. The window
 * opens only after the administrator test has passed.
 */
#include "core/UserManagementWindow.h"
#include "core/ListOptionEditor.h"
#include "core/Rights.h"
#include "platform/ui/MessageBox.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace md {

UserManagementWindow::UserManagementWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("UserManagementWindow"));
    setWindowTitle(QStringLiteral("用户管理"));

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("用户列表"), this));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("列表框1"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    left->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* const made[] = {named_button("按钮_添加", "添加", this), named_button("按钮_修改", "修改", this),
                                 named_button("按钮_删除", "删除", this)};
    for (QPushButton* b : made) buttons->addWidget(b);
    left->addLayout(buttons);
    layout->addLayout(left);

    // What is shown of the chosen user; nothing reads it back.
    auto* right = new QVBoxLayout;
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("真实姓名"), this), 0, 0);
    real_name_ = new QLineEdit(this);
    real_name_->setObjectName(QStringLiteral("编辑框_真实姓名"));
    boxes->addWidget(real_name_, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("所在部门"), this), 0, 2);
    department_ = new QLineEdit(this);
    department_->setObjectName(QStringLiteral("编辑框_所在部门"));
    boxes->addWidget(department_, 0, 3);
    for (QLineEdit* e : {real_name_, department_}) e->setReadOnly(true);
    right->addLayout(boxes);
    rights_ = build_right_check_boxes(this, QStringLiteral("系统管理权限"));
    // The boxes ignore mouse and keyboard instead of being disabled, so they show the rights
    // without being greyed out and cannot be ticked here.
    for (QCheckBox* b : rights_.boxes) {
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->setFocusPolicy(Qt::NoFocus);
    }
    right->addWidget(rights_.frame);
    layout->addLayout(right, 1);

    // Connected before the first load, which is why refresh_user_list() blocks the list's signals
    // while it fills it.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { on_user_selected(); });
    connect(made[0], &QPushButton::clicked, this, [this] { on_add_clicked(); });
    connect(made[1], &QPushButton::clicked, this, [this] { on_modify_clicked(); });
    connect(made[2], &QPushButton::clicked, this, [this] { on_delete_clicked(); });

    on_created();
}

// Runs the test before the dialog appears; a refusal looks to the caller like a cancelled dialog.
int UserManagementWindow::exec() {
    if (!admin_only_test(parentWidget())) return QDialog::Rejected;
    return QDialog::exec();
}

void UserManagementWindow::on_created() {
    // The size has to be settled before width() and height() are used for centring. With a shell
    // at x = 100 that is 1000 wide and a dialog 600 wide, x becomes 100 + 500 - 300 = 300. Without
    // a parent the window is not moved.
    adjustSize();
    if (QWidget* shell = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect g = shell->geometry();
        move(g.x() + g.width() / 2 - width() / 2, g.y() + g.height() / 2 - height() / 2);
    }
    rs_.bind(app().shared_connection);
    refresh_user_list();
}

void UserManagementWindow::refresh_user_list() {
    {
        // Clearing the list and choosing a row would otherwise trigger a detail query for each
        // change of selection. The block ends with this scope, before the one explicit call below.
        const QSignalBlocker block(list_);
        list_->clear();
        // By number (YH999 before YH1000), so that the last item is the newest user.
        if (rs_.open(QStringLiteral("select 用户编号,用户名称,用户职位 from 用户权限信息表 "
                                    "order by length(用户编号), 用户编号"))) {
            const int n = rs_.record_count();
            rs_.move_first();
            for (int i = 0; i < n; ++i, rs_.move_next()) {
                const QString number = rs_.text("用户编号");
                auto* item = new QListWidgetItem(number + QLatin1Char('-') + rs_.text("用户名称") + QLatin1Char('(') +
                                                 rs_.text("用户职位") + QLatin1Char(')'));
                // The number travels with the item: it may be longer than five characters.
                item->setData(Qt::UserRole, number);
                list_->addItem(item);
            }
        }
        rs_.close();
        // The former selection is not restored: after a change or a deletion the last user is
        // selected as well.
        if (list_->count() > 0) list_->setCurrentRow(list_->count() - 1);
    }
    // Called directly because the signal was blocked. This also covers an empty list, where the
    // details have to be cleared.
    on_user_selected();
}

// Without a current item the number becomes empty, the query is skipped and the details are
// blanked. A user deleted elsewhere since the list was filled gives the same blank details.
void UserManagementWindow::on_user_selected() {
    const QListWidgetItem* item = list_->currentItem();
    selected_number_ = item ? item->data(Qt::UserRole).toString() : QString();
    const bool found = !selected_number_.isEmpty() &&
                       rs_.open(QStringLiteral("select * from 用户权限信息表 where 用户编号 = ?"), {selected_number_}) &&
                       rs_.record_count() > 0;
    if (found) rs_.move_first();
    real_name_->setText(found ? rs_.text("真实姓名") : QString());
    department_->setText(found ? rs_.text("所在部门") : QString());
    // The rights come from the open row, so close() has to wait until they are shown.
    show_rights(rights_, found ? &rs_ : nullptr);
    rs_.close();
}

// The editor keeps its own copy of the number. This matters because a save refreshes the list
// while the editor is still open, and that moves selected_number_ to the last user.
void UserManagementWindow::open_editor(int user_editor_mode) {
    UserEditWindow editor(user_editor_mode, selected_number_, this);
    // In add mode several users can be stored before the editor closes, and the list is rebuilt
    // after each of them.
    connect(&editor, &UserEditWindow::saved, this, [this] { refresh_user_list(); });
    editor.exec();
}

void UserManagementWindow::on_add_clicked() { open_editor(UserEditWindow::AddMode); }

void UserManagementWindow::on_modify_clicked() { open_editor(UserEditWindow::ModifyMode); }

void UserManagementWindow::on_delete_clicked() {
    if (!ui::confirm(QStringLiteral("确定要删除当前选中的用户么？"), {}, this)) return;
    Connection* c = app().shared_connection;
    if (!c || !c->execute(QStringLiteral("delete from 用户权限信息表 where 用户编号 = ?"), {selected_number_}))
        ui::message_box(QStringLiteral("删除失败！"), ui::Buttons::Ok, {}, this);
    // Runs after a failure as well, so the list shows what the table holds and not what the
    // deletion was expected to leave.
    refresh_user_list();
}

}  // namespace md
