/*
 * Lets the user enter a new organisation unit or change an existing one, choose its parent from a
 * tree and copy its approval document into the attachment folder. The mode, the loaded row and the
 * chosen parent are kept in org_state(), while the other values stay in the edit boxes until
 * saving. Since the constructor ends by filling the form, org_editor_mode and selected_org_id must
 * be set before the dialog is built. Saving checks the boxes, hands an OrgUnit to save_org_unit
 * and turns its result into a message; on success the form is locked, the state points at the
 * stored unit and `saved` is emitted.
 */
#include "register/OrgUnitEditWindow.h"

#include "core/AppState.h"
#include "core/DatabaseMaintenance.h"
#include "core/ListOptionEditor.h"
#include "core/OrgTree.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "register/OrgStructureWindow.h"
#include "register/OrgUnit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace md {

namespace {

// The caption of choose_ doubles as the chooser's open or closed state: on_choose_parent_clicked
// compares it with this text. The caption given to the button in the constructor must therefore
// stay equal to this one.
const QString kChoose = QStringLiteral("选择");
const QString kClose = QStringLiteral("关闭");
const QString kSaveFailed = QStringLiteral("信息保存失败！");

}  // namespace

OrgUnitEditWindow::OrgUnitEditWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OrgUnitEditWindow"));
    setWindowTitle(QStringLiteral("机构信息编辑"));
    resize(640, 560);

    auto* layout = new QVBoxLayout(this);
    auto* hint = new QPlainTextEdit(this);
    hint->setObjectName(QStringLiteral("编辑框1"));
    hint->setReadOnly(true);
    hint->setPlainText(QStringLiteral(
        "提示：一般以软件使用部门（党组织）为最高机构。例如：使用单位是某某镇党委，则该党委作为机构名称应最先录入，"
        "且上级机构选择“无”。然后录入该党委下属支部时，再选择该党委作为上级机构。"));
    hint->setMaximumHeight(64);
    layout->addWidget(hint);

    auto* grid = new QGridLayout;
    parent_box_ = org_labelled_box(grid, 0, "上级机构", "编辑框_上级机构", this);
    // Read-only, because the save uses org_parent_id and not this text; a typed name would no
    // longer match the id behind it.
    parent_box_->setReadOnly(true);
    choose_ = named_button("按钮_选择", "选择", this);
    grid->addWidget(choose_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("提示：双击树形框内的项目即可选择 上级机构"), this), 0, 3);
    id_ = org_labelled_box(grid, 1, "机构ID", "编辑框_机构ID", this);
    name_ = org_labelled_box(grid, 2, "机构名称", "编辑框_机构名称", this);
    leader_ = org_labelled_box(grid, 3, "负责人", "编辑框_负责人", this);
    phone_ = org_labelled_box(grid, 4, "联系电话", "编辑框_联系电话", this);
    approval_date_ = org_labelled_box(grid, 5, "成立批复时间", "编辑框_成立批复时间", this);
    date_picker_ = new QDateEdit(this);
    date_picker_->setObjectName(QStringLiteral("日期框_成立批复时间"));
    date_picker_->setCalendarPopup(true);
    date_picker_->setDisplayFormat(QStringLiteral("yyyy-M-d"));
    grid->addWidget(date_picker_, 5, 2);
    approval_department_ = org_labelled_box(grid, 6, "批复部门", "编辑框_批复部门", this);
    approval_number_ = org_labelled_box(grid, 7, "批复文号", "编辑框_批复文号", this);
    document_path_ = org_labelled_box(grid, 8, "批文附件路径", "编辑框_批文路径", this);
    upload_file_ = org_labelled_box(grid, 9, "拟上传文件", "编辑框_拟上传文件", this);
    upload_file_->setReadOnly(true);
    choose_file_ = named_button("按钮_选择文件", "选择文件", this);
    upload_ = named_button("按钮_上传文件", "上传文件", this);
    grid->addWidget(choose_file_, 9, 2);
    grid->addWidget(upload_, 9, 3);
    grid->addWidget(new QLabel(QStringLiteral("如果多个机构共用一份文件，只需其中一个执行上传，其余复制附件路径保存即可"), this),
                    10, 0, 1, 4);
    layout->addLayout(grid);

    auto* sync_row = new QHBoxLayout;
    sync_ = new QCheckBox(QStringLiteral("同步更新党员所属党组织信息"), this);
    sync_->setObjectName(QStringLiteral("选择框_同步更新"));
    sync_hint_ = new QLabel(QStringLiteral("（如果上级机构或机构名称有改动，建议选中此项）"), this);
    sync_hint_->setObjectName(QStringLiteral("标签_同步提示"));
    sync_row->addWidget(sync_);
    sync_row->addWidget(sync_hint_);
    sync_row->addStretch();
    layout->addLayout(sync_row);

    auto* buttons = new QHBoxLayout;
    new_ = named_button("按钮_新增", "新增", this);
    modify_ = named_button("按钮_修改", "修改", this);
    save_ = named_button("按钮_保存", "保存", this);
    QPushButton* help = named_button("按钮_查看帮助", "查看帮助", this);
    buttons->addStretch();
    for (QPushButton* b : {new_, modify_, save_, help}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    // The chooser floats over the form below 编辑框_上级机构 while it is open.
    chooser_ = new QTreeWidget(this);
    // The tree is in no layout, so the geometry set when it opens isn't overridden by the form's
    // layout.
    chooser_->setObjectName(QStringLiteral("树型框1"));
    chooser_->setHeaderHidden(true);
    chooser_->hide();

    connect(choose_, &QPushButton::clicked, this, [this] { on_choose_parent_clicked(); });
    connect(chooser_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { on_parent_tree_double_clicked(item); });
    connect(date_picker_, &QDateEdit::dateChanged, this, [this](const QDate& d) { on_date_changed(d); });
    connect(choose_file_, &QPushButton::clicked, this, [this] { on_choose_file_clicked(); });
    connect(upload_, &QPushButton::clicked, this, [this] { on_upload_clicked(); });
    connect(new_, &QPushButton::clicked, this, [this] { on_new_clicked(); });
    connect(modify_, &QPushButton::clicked, this, [this] { on_modify_clicked(); });
    connect(save_, &QPushButton::clicked, this, [this] { on_save_clicked(); });
    connect(help, &QPushButton::clicked, this, [this] { on_help_clicked(); });

    // Has to come last: it fills and hides widgets created above.
    on_created();
}

// The application's shared recordset when there is one, otherwise the dialog's own. Each read
// reopens it, so values must be copied out before the next read, as read_org_unit does.
Recordset& OrgUnitEditWindow::recordset() {
    return app().shared_recordset ? *app().shared_recordset : own_rs_;
}

void OrgUnitEditWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

void OrgUnitEditWindow::on_created() {
    recordset().bind(app().shared_connection);
    if (org_state().org_editor_mode == 1) {
        // A new unit has no old path that members could carry, so the offer to update them is
        // hidden; on_save_clicked treats a hidden box as not ticked.
        sync_->hide();
        sync_hint_->hide();
        on_new_clicked();
    } else {
        sync_->show();
        sync_hint_->show();
        new_->hide();
        load_unit();
        set_editing(true);
    }
}

// Fills the form from the unit selected_org_id. If that unit is gone, the boxes stay blank apart
// from the number, and the empty parent box already makes the save stop with a message.
void OrgUnitEditWindow::load_unit() {
    OrgEditorState& st = org_state();
    OrgUnit unit;
    Recordset& rs = recordset();
    // A unit that is gone leaves no row to write to: the save then fails instead of landing
    // on another row.
    st.org_row_id = read_org_unit(rs, st.selected_org_id, unit) ? unit.row_id : 0;
    st.org_parent_id = unit.parent_id;
    st.org_parent_tree_code = QStringLiteral("0");
    QString parent_caption;
    if (unit.parent_id != 0) {
        OrgUnit parent;
        // If the parent's row is missing, the caption stays empty although org_parent_id is set,
        // so the user has to choose a parent again before saving.
        if (read_org_unit(rs, unit.parent_id, parent)) {
            parent_caption = parent.name;
            st.org_parent_tree_code = parent.tree_code;
        }
    } else if (st.org_row_id != 0) {
        // A top-level unit shows 无 and not an empty box, because on_save_clicked reads an empty
        // box as "no choice made yet".
        parent_caption = QStringLiteral("无");
    }
    parent_box_->setText(parent_caption);
    id_->setText(QString::number(st.selected_org_id));
    name_->setText(unit.name);
    leader_->setText(unit.leader);
    phone_->setText(unit.phone);
    show_date(unit.approval_date);
    approval_department_->setText(unit.approval_department);
    approval_number_->setText(unit.approval_number);
    document_path_->setText(unit.document_path);
    upload_file_->clear();
}

// Switches between two states: while editing, the fields and 保存 are enabled and 新增 and 修改 are not;
// after a save it is the reverse.
void OrgUnitEditWindow::set_editing(bool editing) {
    editing_ = editing;
    for (QWidget* w : std::initializer_list<QWidget*>{parent_box_, choose_, name_, leader_, phone_, approval_date_,
                                                      date_picker_, approval_department_, approval_number_,
                                                      document_path_, upload_file_, choose_file_, upload_, save_})
        w->setEnabled(editing);
    new_->setEnabled(!editing);
    modify_->setEnabled(!editing);
}

void OrgUnitEditWindow::show_date(const QDate& day) {
    approval_date_->setText(day.isValid() ? text::date_text(day) : QString());
    // Without the blocker setDate would call on_date_changed. For a unit with no approval date the
    // picker falls back to today, and today's date would then land in the box just emptied and be
    // saved with the unit.
    const QSignalBlocker block(date_picker_);
    date_picker_->setDate(day.isValid() ? day : QDate::currentDate());
}

// Also runs from on_created, so it resets the stored state as well as the boxes; a parent left
// over from an earlier edit would otherwise be saved with the new unit.
void OrgUnitEditWindow::on_new_clicked() {
    OrgEditorState& st = org_state();
    st.org_editor_mode = 1;
    st.org_parent_id = 0;
    st.org_parent_tree_code = QStringLiteral("0");
    set_editing(true);
    // The emptied parent box forces a choice. Both "not chosen" and 无 have org_parent_id 0, and
    // only the box's text tells them apart.
    for (QLineEdit* e : {parent_box_, name_, leader_, phone_, approval_date_, approval_department_, approval_number_,
                         upload_file_, document_path_})
        e->clear();
    qint64 next = 1;
    if (Connection* c = app().shared_connection) {
        const QVariant greatest = c->scalar(QStringLiteral("select max(本ID) from 组织机构信息表"));
        // max() over an empty table gives NULL, and the first unit is then offered number 1; with
        // a greatest 本ID of 12 the offer is 13. The number is only a proposal: the user may change
        // it, and save_org_unit checks that it is free.
        if (greatest.isValid() && !greatest.isNull())
            next = greatest.toLongLong() + 1;
    }
    id_->setText(QString::number(next));
    show_date(QDate::currentDate());
}

void OrgUnitEditWindow::on_modify_clicked() {
    org_state().org_editor_mode = 0;
    set_editing(true);
}

void OrgUnitEditWindow::on_choose_parent_clicked() {
    // The chooser is a child of the dialog, so the box's position is converted to the dialog's
    // coordinates. It is worked out on every click, since the window may have been resized in
    // between.
    const QPoint top_left = parent_box_->mapTo(this, QPoint(0, 0));
    chooser_->setGeometry(top_left.x(), top_left.y() + parent_box_->height() + 2, parent_box_->width(), 150);
    if (choose_->text() == kChoose) {
        choose_->setText(kClose);
        // The units in tree order, so that every unit can be chosen whatever its row order.
        load_org_tree(chooser_, recordset(), QStringLiteral("无"));
        chooser_->show();
        chooser_->raise();
    } else {
        // Closing with the button leaves the parent as it was; only a double click on an item
        // changes it.
        chooser_->hide();
        choose_->setText(kChoose);
    }
}

void OrgUnitEditWindow::on_parent_tree_double_clicked(QTreeWidgetItem* item) {
    if (!item)
        return;
    OrgEditorState& st = org_state();
    parent_box_->setText(item->text(0));
    // The caption and the id are taken from the same item and must change together. For an item
    // with id 0 there is no row to read, and the parent's code stays "0".
    st.org_parent_id = org_item_id(item);
    st.org_parent_tree_code = QStringLiteral("0");
    OrgUnit parent;
    if (st.org_parent_id != 0 && read_org_unit(recordset(), st.org_parent_id, parent))
        st.org_parent_tree_code = parent.tree_code;
    chooser_->hide();
    choose_->setText(kChoose);
}

// The text box holds the date that is saved and the picker only helps to fill it, so a picked date
// replaces whatever was typed.
void OrgUnitEditWindow::on_date_changed(const QDate& day) { approval_date_->setText(text::date_text(day)); }

void OrgUnitEditWindow::on_choose_file_clicked() {
    // The document is stored under its number; without one, units would overwrite each other's.
    if (without_spaces(approval_number_->text()).isEmpty()) {
        say(QStringLiteral("请先填写批复文号，再选择文件！"));
        return;
    }
    const QString path = ui::open_file_name(QStringLiteral("选择批文文件"), QString(), QStringLiteral("所有文件 (*)"), this);
    // Cancelling the file dialog leaves the file and path boxes as they were.
    if (path.isEmpty())
        return;
    upload_file_->setText(path);
    // Only fills in the path, replacing one already there; nothing is copied until 上传文件 is
    // clicked.
    document_path_->setText(proposed_document_path(approval_number_->text(), path));
}

// Copies the file but doesn't touch the database: the path reaches the unit's row only with 保存.
void OrgUnitEditWindow::on_upload_clicked() {
    const QString stored = document_path_->text();
    if (!stored.isEmpty() && approval_document_file(stored).isEmpty()) {
        say(outside_approval_folder_text());
        return;
    }
    say(copy_approval_document(upload_file_->text(), stored) ? QStringLiteral("上传成功！") : QStringLiteral("上传失败！"));
}

// The checks run before anything is written, and each refusal returns with the form still open for
// editing, so the user can correct the entry and save again.
void OrgUnitEditWindow::on_save_clicked() {
    OrgEditorState& st = org_state();
    // Only a box never filled is refused here; 无 passes and stores parent 0.
    if (parent_box_->text().isEmpty()) {
        say(QStringLiteral("请设置上级机构！"));
        return;
    }
    const QString name = without_spaces(name_->text());
    if (name.isEmpty()) {
        say(QStringLiteral("请填写机构名称！"));
        return;
    }
    // While the tree is open the choice of parent may be unfinished. isHidden() reflects the
    // explicit hide() and show() calls made on the chooser.
    if (!chooser_->isHidden()) {
        say(QStringLiteral("请先关闭树形选择框！"));
        return;
    }
    // 本ID 0 means "no parent" to the sub-units, and TreeCode repeats the number: digits only.
    int id = 0;
    if (!parse_org_id(id_->text(), id)) {
        say(QStringLiteral("机构ID必须填写正整数！"));
        return;
    }
    QDate approval_date;
    // An empty date is allowed: approval_date stays invalid and is stored as NULL. Text that can't
    // be read as a date is refused, so that it isn't silently dropped.
    if (const QString typed = approval_date_->text().trimmed(); !typed.isEmpty()) {
        const QDateTime parsed = text::parse_date(typed);
        if (text::is_empty_date(parsed)) {
            say(QStringLiteral("请输入正确的成立批复时间！"));
            return;
        }
        approval_date = parsed.date();
    }
    if (!document_path_->text().isEmpty() && approval_document_file(document_path_->text()).isEmpty()) {
        say(outside_approval_folder_text());
        return;
    }

    const bool is_new = st.org_editor_mode == 1;
    OrgUnit unit;
    // For a modification the row is found by its ID and not by 本ID, which the user may have just
    // changed in the form.
    unit.row_id = is_new ? 0 : st.org_row_id;
    unit.id = id;
    unit.parent_id = st.org_parent_id;
    unit.name = name;
    unit.leader = without_spaces(leader_->text());
    unit.phone = without_spaces(phone_->text());
    unit.approval_date = approval_date;
    unit.approval_department = without_spaces(approval_department_->text());
    unit.approval_number = without_spaces(approval_number_->text());
    // Unlike the other texts the path keeps its blanks, since it has to match the name of the
    // file.
    unit.document_path = document_path_->text();
    Connection* c = app().shared_connection;
    const bool sync = !sync_->isHidden() && sync_->isChecked();
    // A missing connection is treated as a failed save. Every outcome except Saved returns here,
    // which leaves the stored state and the editing mode unchanged.
    switch (c ? save_org_unit(*c, unit, is_new, sync) : OrgSaveResult::Failed) {
    case OrgSaveResult::Saved: break;
    case OrgSaveResult::IdTaken: say(QStringLiteral("当前机构ID已被占用，请更换！")); return;
    case OrgSaveResult::ParentIsSelfOrBelow: say(QStringLiteral("不能选择本机构或其下级机构作为上级机构！")); return;
    case OrgSaveResult::ParentMissing: say(QStringLiteral("所选上级机构已不存在，请重新选择！")); return;
    case OrgSaveResult::Failed: say(kSaveFailed); return;
    }
    // The stored unit is now the loaded one, so that 修改 after a new unit changes that unit.
    st.org_row_id = unit.row_id;
    // Follows a changed 本ID: if unit 5 was saved as 8, a later read by selected_org_id must look
    // for 8.
    st.selected_org_id = unit.id;
    set_editing(false);
    // Emitted last, when the state and the buttons already reflect the save, so a slot connected
    // directly sees the finished result.
    emit saved(unit.id);
}

void OrgUnitEditWindow::on_help_clicked() { open_help_file(this); }

}  // namespace md
