/*
 * Shows the organisation tree beside the read-only details of the picked unit and starts adding,
 * changing and deleting units. Picking an item writes its id to org_state().selected_org_id and
 * loads its details, and deletion later works on that shared id. After a save or a deletion the
 * tree is read anew and a fitting unit is picked again, which brings the details up to date
 * through the same selection handler. The recordset rs_ serves both the tree and the details, so
 * it must be bound before either is read.
 */
#include "register/OrgStructureWindow.h"

#include "core/AppState.h"
#include "core/DatabaseMaintenance.h"
#include "core/ListOptionEditor.h"
#include "core/OrgTree.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "register/OrgUnit.h"
#include "register/OrgUnitEditWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace md {

namespace {

const QString kHasSubUnits = QStringLiteral("当前选中项目存在子项目，删除它之前请选删除其子项目！");
const QString kDeleteFailed = QStringLiteral("机构删除失败！");

}  // namespace

// Adds one label and box pair at `row`, in columns 0 and 1, and returns the box so the caller can
// keep it. Both texts are read as UTF-8.
QLineEdit* org_labelled_box(QGridLayout* grid, int row, const char* label, const char* name, QWidget* parent) {
    grid->addWidget(new QLabel(QString::fromUtf8(label), parent), row, 0);
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    grid->addWidget(box, row, 1);
    return box;
}

OrgStructureWindow::OrgStructureWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OrgStructureWindow"));
    setWindowTitle(QStringLiteral("组织机构管理"));
    resize(760, 520);

    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("组织机构列表"), this));
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("树型框1"));
    tree_->setHeaderHidden(true);
    left->addWidget(tree_, 1);
    auto* edit_buttons = new QHBoxLayout;
    QPushButton* add = named_button("按钮_添加", "添加", this);
    QPushButton* modify = named_button("按钮_修改", "修改", this);
    QPushButton* remove = named_button("按钮_删除", "删除", this);
    for (QPushButton* b : {add, modify, remove}) edit_buttons->addWidget(b);
    left->addLayout(edit_buttons);
    layout->addLayout(left, 1);

    auto* details = new QGroupBox(QStringLiteral("机构详情"), this);
    auto* grid = new QGridLayout(details);
    name_ = org_labelled_box(grid, 0, "机构名称", "编辑框_机构名称", details);
    leader_ = org_labelled_box(grid, 1, "负责人", "编辑框_负责人", details);
    phone_ = org_labelled_box(grid, 2, "联系电话", "编辑框_联系电话", details);
    approval_date_ = org_labelled_box(grid, 3, "成立批复时间", "编辑框_成立批复时间", details);
    approval_department_ = org_labelled_box(grid, 4, "批复部门", "编辑框_批复部门", details);
    approval_number_ = org_labelled_box(grid, 5, "批复文号", "编辑框_批复文号", details);
    document_path_ = org_labelled_box(grid, 6, "批文路径", "编辑框_批文路径", details);
    // The boxes only display; changes to a unit go through the editor window.
    for (QLineEdit* e : {name_, leader_, phone_, approval_date_, approval_department_, approval_number_, document_path_})
        e->setReadOnly(true);
    auto* detail_buttons = new QHBoxLayout;
    QPushButton* open_document = named_button("按钮_打开批文", "打开批文", details);
    QPushButton* help = named_button("按钮_查看帮助", "查看帮助", details);
    detail_buttons->addStretch();
    detail_buttons->addWidget(open_document);
    detail_buttons->addWidget(help);
    // Row 7 follows the seven boxes in rows 0 to 6 and spans both columns; the stretch on row 8
    // takes the spare height and keeps the rows together at the top.
    grid->addLayout(detail_buttons, 7, 0, 1, 2);
    grid->setRowStretch(8, 1);
    layout->addWidget(details, 1);

    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { on_tree_item_selected(); });
    connect(add, &QPushButton::clicked, this, [this] { on_add_clicked(); });
    connect(modify, &QPushButton::clicked, this, [this] { on_modify_clicked(); });
    connect(remove, &QPushButton::clicked, this, [this] { on_delete_clicked(); });
    connect(open_document, &QPushButton::clicked, this, [this] { on_open_document_clicked(); });
    connect(help, &QPushButton::clicked, this, [this] { on_help_clicked(); });

    // Comes last because filling the tree can fire currentItemChanged, whose handler writes to the
    // detail boxes created above.
    on_created();
}

void OrgStructureWindow::on_created() {
    rs_.bind(app().shared_connection);
    refill_tree();
}

// `keep_id` is the unit to pick after reloading, and 0 asks for none. An id that is no longer in
// the tree leaves the selection as the loading left it.
void OrgStructureWindow::refill_tree(int keep_id) {
    load_org_tree(tree_, rs_, QString());
    if (keep_id != 0) {
        for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
            if (org_item_id(*it) == keep_id) {
                // Making the item current emits currentItemChanged when the current item changes,
                // and that updates the shared id and the details without a further call.
                tree_->setCurrentItem(*it);
                tree_->scrollToItem(*it);
                break;
            }
        }
    }
    // An empty tree picks nothing, so the details of a unit that is gone must go too.
    if (!tree_->currentItem())
        on_tree_item_selected();
}

void OrgStructureWindow::on_tree_item_selected() {
    const int id = org_item_id(tree_->currentItem());
    // Stored before the details are read, so the shared id follows the tree even when reading the
    // unit fails.
    org_state().selected_org_id = id;
    show_unit_details(id);
}

void OrgStructureWindow::show_unit_details(int id) {
    OrgUnit unit;
    // With id 0, or when the read fails, a blank unit replaces whatever was filled in so far, and
    // every box is emptied instead of keeping the previous unit's data.
    if (id == 0 || !read_org_unit(rs_, id, unit))
        unit = OrgUnit{};
    name_->setText(unit.name);
    leader_->setText(unit.leader);
    phone_->setText(unit.phone);
    // An invalid date is shown as an empty box and is not handed to the formatter.
    approval_date_->setText(unit.approval_date.isValid() ? text::date_text(unit.approval_date) : QString());
    approval_department_->setText(unit.approval_department);
    approval_number_->setText(unit.approval_number);
    document_path_->setText(unit.document_path);
}

void OrgStructureWindow::open_editor() {
    OrgUnitEditWindow editor(this);
    // The refill runs as soon as the editor emits `saved`, while its exec() is still in progress,
    // and picks the unit whose id the signal carries. The editor is a local object, so the
    // connection ends with it.
    connect(&editor, &OrgUnitEditWindow::saved, this, [this](int id) { refill_tree(id); });
    editor.exec();
}

void OrgStructureWindow::on_add_clicked() {
    // The mode travels through shared state, 1 for adding and 0 for modifying, and has to be set
    // before open_editor() constructs the window.
    org_state().org_editor_mode = 1;
    open_editor();
}

void OrgStructureWindow::on_modify_clicked() {
    // Without a picked unit there is no row to load, and a save must not land on another one.
    if (!tree_->currentItem()) {
        ui::message_box(QStringLiteral("请选中要修改的项目"), ui::Buttons::Ok, QString(), this);
        return;
    }
    org_state().org_editor_mode = 0;
    open_editor();
}

void OrgStructureWindow::on_delete_clicked() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) {
        ui::message_box(QStringLiteral("请选中要删除的项目"), ui::Buttons::Ok, QString(), this);
        return;
    }
    // The tree answers this without a query. check_org_delete() then asks the database, which may
    // hold sub-units or members that the loaded tree does not show.
    if (item->childCount() > 0) {
        ui::message_box(kHasSubUnits, ui::Buttons::Ok, QString(), this);
        return;
    }
    Connection* c = app().shared_connection;
    const int id = org_state().selected_org_id;
    // A missing connection is treated as Failed, and every result except Free returns. Past the
    // switch `c` is therefore not null and can be dereferenced for the deletion.
    switch (c ? check_org_delete(*c, id) : OrgDeleteCheck::Failed) {
    case OrgDeleteCheck::Free: break;
    case OrgDeleteCheck::HasSubUnits: ui::message_box(kHasSubUnits, ui::Buttons::Ok, QString(), this); return;
    case OrgDeleteCheck::HasMembers:
        ui::message_box(QStringLiteral("当前选中机构下还有党员，删除它之前请先调整这些党员的所属党组织！"),
                        ui::Buttons::Ok, QString(), this);
        return;
    case OrgDeleteCheck::Failed: ui::message_box(kDeleteFailed, ui::Buttons::Ok, QString(), this); return;
    }
    if (!ui::confirm(QStringLiteral("确定要删除当前选中的机构么？"), QString(), this))
        return;
    // Read while the item is still in the tree, since the refill loads it anew. Deleting unit 12
    // under unit 5 gives refill_tree(5), so the parent becomes the picked unit.
    const int parent_id = org_item_id(item->parent());
    // On failure the tree is not reloaded, and the unit stays picked for another try.
    if (!delete_org_unit(*c, id)) {
        ui::message_box(kDeleteFailed, ui::Buttons::Ok, QString(), this);
        return;
    }
    refill_tree(parent_id);
}

void OrgStructureWindow::on_open_document_clicked() {
    const QString stored = document_path_->text();
    if (stored.isEmpty())
        return;
    // An empty result means the stored path lies outside the approval folder, so it is refused
    // with its own message before any program is started. A file that is missing or cannot be
    // opened is reported separately below.
    const QString file = approval_document_file(stored);
    if (file.isEmpty()) {
        ui::message_box(outside_approval_folder_text(), ui::Buttons::Ok, QString(), this);
        return;
    }
    if (!ui::open_with_associated_program(file))
        ui::message_box(QStringLiteral("批文文件不存在或无法打开！"), ui::Buttons::Ok, QString(), this);
}

void OrgStructureWindow::on_help_clicked() { open_help_file(this); }

}  // namespace md
