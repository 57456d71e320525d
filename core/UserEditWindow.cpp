/*
 * Edits one user with login name, password, position and rights, either as a new record or as a
 * change to a given one. The check boxes for the rights come from one table and are indexed in
 * kRights order, and another window can build and fill the same boxes for display. A save checks
 * the name, hashes the password, writes the record, locks the inputs and then emits saved(). A new
 * user's number is only a proposal until the insert succeeds, because another workstation may take
 * it first.
 */
#include "core/UserEditWindow.h"
#include "core/ListOptionEditor.h"
#include "core/RecordCodes.h"
#include "platform/crypto/Crypto.h"
#include "platform/db/Schema.h"
#include "platform/ui/MessageBox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

namespace {

const QString kUserTable = QStringLiteral("用户权限信息表");

// The three frames of rights, each with its check boxes in display order.
struct RightFrame { const char* caption; const char* columns; int per_row; };
// Each column of kRights has to stand here exactly once (8 + 23 + 6 = 37): a missing one would
// leave a null box, which show_rights and store dereference. The first frame has no caption of its
// own and takes the one the caller passes.
const RightFrame kRightFrames[] = {
    {nullptr, "指派管理人,系统初始化,使用单位设置,数据备份,数据恢复,全局管理,系统设置,用户管理", 4},
    {"党员信息管理权限",
     "党员经济状况管理,帮扶管理,慰问管理,谈话管理,政审管理,考察管理,奖惩管理,考评管理,培训管理,任职管理,"
     "违纪管理,考勤管理,亡故管理,社会关系管理,简历管理,转出登记,党员信息管理,组织调整,导出党员,导入党员,"
     "删除党员,添加党员,修改党员",
     4},
    {"财务管理权限", "党员缴费记录管理,党建财务管理,收费统计,缴费标准设置,缴费登记,缴费预置", 3},
};

// Turns a column name from the frame table into its position in kRights, or -1 for a name that is
// not there.
int right_index(const QString& column) {
    for (int i = 0; i < kRightCount; ++i)
        if (column == QString::fromUtf8(kRights[i].column)) return i;
    return -1;
}

QString right_column(int i) { return QString::fromUtf8(kRights[i].column); }

// Takes two grid columns, the label in `col` and its box in the next, so neighbouring pairs start
// at columns 0 and 2.
QLineEdit* labelled_box(QGridLayout* grid, int row, int col, const char* label, const char* name, QWidget* parent) {
    grid->addWidget(new QLabel(QString::fromUtf8(label), parent), row, col);
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    grid->addWidget(box, row, col + 1);
    return box;
}

}  // namespace

RightCheckBoxes build_right_check_boxes(QWidget* parent, const QString& system_frame_caption) {
    RightCheckBoxes r;
    r.frame = new QGroupBox(QStringLiteral("权限设置"), parent);
    r.frame->setObjectName(QStringLiteral("分组框_权限设置"));
    auto* outer = new QVBoxLayout(r.frame);
    for (const RightFrame& f : kRightFrames) {
        auto* frame = new QGroupBox(f.caption ? QString::fromUtf8(f.caption) : system_frame_caption, r.frame);
        auto* grid = new QGridLayout(frame);
        const QStringList columns = QString::fromUtf8(f.columns).split(QLatin1Char(','));
        for (int k = 0; k < columns.size(); ++k) {
            const int i = right_index(columns[k]);
            // In debug builds this stops at a name that is unknown to kRights or listed twice.
            Q_ASSERT(i >= 0 && !r.boxes[i]);
            auto* box = new QCheckBox(columns[k], frame);
            box->setObjectName(QStringLiteral("选择框_") + columns[k]);
            // Fills row by row: with four boxes per row, k = 5 lands in row 1, column 1.
            grid->addWidget(box, k / f.per_row, k % f.per_row);
            // Stored under the kRights index rather than the display position, so the frames can
            // be rearranged without changing what is read or saved.
            r.boxes[i] = box;
        }
        outer->addWidget(frame);
    }
    return r;
}

// Column names cannot be bound as SQL parameters and store() joins them into its statement, so
// they are first compared with the schema.
bool right_columns_known() {
    const Schema& s = Schema::instance();
    for (int i = 0; i < kRightCount; ++i)
        if (!s.has_column(kUserTable, right_column(i))) return false;
    return true;
}

// Each box is set either way, so no tick is left over from the user shown before. A non-null `rs`
// must still be open here.
void show_rights(const RightCheckBoxes& rights, const Recordset* rs) {
    for (int i = 0; i < kRightCount; ++i)
        rights.boxes[i]->setChecked(rs && !rs->eof() && rs->bool_value(right_column(i)));
}

UserEditWindow::UserEditWindow(int user_editor_mode, const QString& selected_user_number, QWidget* parent)
    : QDialog(parent), mode_(user_editor_mode), selected_number_(selected_user_number) {
    setObjectName(QStringLiteral("UserEditWindow"));
    setWindowTitle(QStringLiteral("添加修改用户"));

    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    number_ = labelled_box(boxes, 0, 0, "用户编号", "编辑框_用户编号", this);
    number_->setReadOnly(true);
    name_ = labelled_box(boxes, 0, 2, "用户名称", "编辑框_用户名称", this);
    password_ = labelled_box(boxes, 1, 0, "用户密码", "编辑框_用户密码", this);
    password_->setEchoMode(QLineEdit::Password);
    boxes->addWidget(new QLabel(QStringLiteral("用户职位"), this), 1, 2);
    // The position is free text with a list of the usual posts: the combo's own edit box.
    position_combo_ = new QComboBox(this);
    position_combo_->setObjectName(QStringLiteral("组合框_用户职位"));
    // Has to come before lineEdit() below, which returns null for a combo that is not editable.
    position_combo_->setEditable(true);
    position_combo_->setInsertPolicy(QComboBox::NoInsert);
    position_combo_->addItems({QStringLiteral("支部书记"), QStringLiteral("支部副书记"), QStringLiteral("组织委员"),
                               QStringLiteral("组织干事"), QStringLiteral("党委书记"), QStringLiteral("党委副书记"),
                               QStringLiteral("总支书记"), QStringLiteral("总支副书记")});
    position_ = position_combo_->lineEdit();
    position_->setObjectName(QStringLiteral("编辑框_用户职位"));
    // Adding items to an empty combo selects the first one; without this reset a new user would
    // start as 支部书记.
    position_combo_->setCurrentIndex(-1);
    position_->clear();
    boxes->addWidget(position_combo_, 1, 3);
    real_name_ = labelled_box(boxes, 2, 0, "真实姓名", "编辑框_真实姓名", this);
    department_ = labelled_box(boxes, 2, 2, "所在部门", "编辑框_所在部门", this);
    layout->addLayout(boxes);

    rights_ = build_right_check_boxes(this, QStringLiteral("系统权限"));
    layout->addWidget(rights_.frame);

    auto* button_frame = new QGroupBox(this);
    button_frame->setObjectName(QStringLiteral("分组框3"));
    auto* buttons = new QHBoxLayout(button_frame);
    new_ = named_button("按钮_新增", "新增", button_frame);
    modify_ = named_button("按钮_修改", "修改", button_frame);
    save_ = named_button("按钮_保存", "保存", button_frame);
    buttons->addStretch();
    for (QPushButton* b : {new_, modify_, save_}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addWidget(button_frame);

    connect(new_, &QPushButton::clicked, this, [this] { on_new_clicked(); });
    connect(save_, &QPushButton::clicked, this, [this] { on_save_clicked(); });

    // Comes last because it fills the boxes and hides or enables buttons, all of which must exist.
    on_created();
}

void UserEditWindow::on_created() {
    rs_.bind(app().shared_connection);
    if (mode_ == ModifyMode) {
        // 新增 goes; the layout keeps 保存 in the middle of its frame.
        new_->hide();
        load_user();
    } else {
        on_new_clicked();
    }
}

// The number box is filled even when the user no longer exists. In that case the other text boxes
// except the password keep their content and all rights are unticked.
void UserEditWindow::load_user() {
    number_->setText(selected_number_);
    // The stored password is a hash: the box stays empty, and an empty box keeps it.
    password_->clear();
    const bool found = rs_.open(QStringLiteral("select * from 用户权限信息表 where 用户编号 = ?"), {selected_number_}) &&
                       rs_.record_count() > 0;
    if (found) {
        rs_.move_first();
        name_->setText(rs_.text("用户名称"));
        position_->setText(rs_.text("用户职位"));
        real_name_->setText(rs_.text("真实姓名"));
        department_->setText(rs_.text("所在部门"));
    }
    // Reads the current row, so it has to run before close().
    show_rights(rights_, found ? &rs_ : nullptr);
    rs_.close();
}

// Prepares the window for another user. Without a connection the number stays empty, and store()
// then skips its first insert attempt.
void UserEditWindow::on_new_clicked() {
    QString number;
    if (Connection* c = app().shared_connection)
        number = RecordNumberScheme{QStringLiteral("YH"), CodePeriod::None, 3}.next_stored_code(*c, kUserTable,
                                                                                           QStringLiteral("用户编号"));
    unlock_inputs();
    clear_inputs();
    // Set after clear_inputs(), which empties the number box too.
    number_->setText(number);
}

// Switches between two states: while the inputs are open only 保存 can be pressed, and once they are
// locked only the other two buttons can.
void UserEditWindow::set_inputs_enabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{number_, name_, password_, position_combo_}) w->setEnabled(enabled);
    for (QCheckBox* b : rights_.boxes) b->setEnabled(enabled);
    new_->setEnabled(!enabled);
    modify_->setEnabled(!enabled);
    save_->setEnabled(enabled);
}

void UserEditWindow::unlock_inputs() { set_inputs_enabled(true); }

void UserEditWindow::lock_inputs() { set_inputs_enabled(false); }

void UserEditWindow::clear_inputs() {
    number_->clear();
    name_->clear();
    password_->clear();
    position_combo_->setCurrentIndex(-1);
    position_->clear();
    for (QCheckBox* b : rights_.boxes) b->setChecked(false);
}

// A false result means "free" only when `failed` is false as well: a missing connection or a
// failed query also returns false, and the caller has to look at the flag.
bool UserEditWindow::name_taken(const QString& name, bool& failed) {
    Connection* c = app().shared_connection;
    QString sql = QStringLiteral("select count(*) from 用户权限信息表 where 用户名称 = ?");
    QVariantList params{name};
    // Renaming onto another user's name is refused too: the login would pick either account.
    if (mode_ == ModifyMode) {
        // Leaves out the user being edited, so saving without a new name does not collide with the
        // user's own record.
        sql += QStringLiteral(" and 用户编号 <> ?");
        params << selected_number_;
    }
    const QVariant n = c ? c->scalar(sql, params) : QVariant();
    failed = !n.isValid();
    return !failed && n.toLongLong() > 0;
}

// Writes the boxes as an update or an insert, depending on the mode. An empty hash leaves the
// password column out of the statement, so an existing password stays untouched.
bool UserEditWindow::store(const QString& password_hash) {
    Connection* c = app().shared_connection;
    if (!c || !right_columns_known()) return false;
    // `columns` and `values` are matched by position, so whatever is added to one must be added to
    // the other at the same place.
    QStringList columns{QStringLiteral("用户名称"), QStringLiteral("真实姓名"), QStringLiteral("用户职位"),
                        QStringLiteral("所在部门")};
    QVariantList values{name_->text(), real_name_->text(), position_->text(), department_->text()};
    if (!password_hash.isEmpty()) {
        columns << QStringLiteral("用户密码");
        values << password_hash;
    }
    for (int i = 0; i < kRightCount; ++i) {
        columns << right_column(i);
        values << QVariant(rights_.boxes[i]->isChecked());
    }

    if (mode_ == ModifyMode) {
        QStringList sets;
        for (const QString& col : columns) sets << col + QStringLiteral(" = ?");
        // The number goes last because its placeholder stands in the where clause, after those of
        // the set list.
        values << selected_number_;
        // An update that matches no row succeeds as a statement, so the row count is tested too: a
        // user deleted meanwhile is reported as a failed save.
        return c->execute(QStringLiteral("update 用户权限信息表 set ") + sets.join(QStringLiteral(", ")) +
                              QStringLiteral(" where 用户编号 = ?"),
                          values) &&
               c->rows_affected() > 0;
    }

    // One placeholder for the number plus one per column: with a password that is 4 + 1 + 37 = 42
    // columns and 43 placeholders.
    const QString sql = QStringLiteral("insert into 用户权限信息表 (用户编号, ") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(") values (?") + QStringLiteral(", ?").repeated(columns.size()) +
                        QLatin1Char(')');
    // Both attempts below share this statement and differ only in the number, which is put in
    // front of the other values.
    auto insert = [&](const QString& number) { return c->execute(sql, QVariantList{number} + values); };
    if (!number_->text().isEmpty() && insert(number_->text())) return true;
    // Another workstation stored this number meanwhile: the next free one.
    const QString stored = insert_with_next_code(*c, RecordNumberScheme{QStringLiteral("YH"), CodePeriod::None, 3},
                                                 kUserTable, QStringLiteral("用户编号"), insert);
    if (stored.isEmpty()) return false;
    // Shows the number the user really got, which may differ from the one proposed.
    number_->setText(stored);
    return true;
}

// Checks what needs no database first. A failed name query is not reported on its own but carried
// in `failed` to the common message at the end, and the inputs stay open after each refusal so the
// user can correct them.
void UserEditWindow::on_save_clicked() {
    const QString name = name_->text();
    if (name.isEmpty()) {
        ui::message_box(QStringLiteral("用户名称必须填写！"), ui::Buttons::Ok, {}, this);
        return;
    }
    if (name == QLatin1String("admin")) {
        ui::message_box(QStringLiteral("admin是系统保留名称，不可再使用！"), ui::Buttons::Ok, {}, this);
        return;
    }
    bool failed = false;
    if (name_taken(name, failed)) {
        ui::message_box(QStringLiteral("当前用户名称在系统中已经存在，请更换用户名称！"), ui::Buttons::Ok, {}, this);
        return;
    }
    // A new user always gets a hash (of what was typed); a changed user keeps the stored
    // password while the box is empty.
    QString hash;
    if (!failed && (mode_ == AddMode || !password_->text().isEmpty())) {
        hash = crypto::hash_password(password_->text());
        // An empty hash has to count as a failure here, since store() would take it to mean that
        // the password is not to be written.
        failed = hash.isEmpty();
    }
    // The short circuit keeps store() from running after a failed name query or hash.
    if (failed || !store(hash)) {
        ui::message_box(QStringLiteral("数据保存失败，检查数据填写是否完全正确！或联系软件开发人员寻求帮助。"),
                        ui::Buttons::Ok, {}, this);
        return;
    }
    // Locking first keeps a second click on 保存 from inserting the same new user again; in add mode
    // 新增 opens the inputs for the next one.
    lock_inputs();
    emit saved();
}

}  // namespace md
