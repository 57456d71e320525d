#include "orglife/EditorParts.h"

#include "core/OrgPicker.h"
#include "forms/Widgets.h"
#include "register/OrgUnit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace md::orglife {

BranchPicker make_branch_picker(QWidget* parent, Recordset& rs) {
    BranchPicker b;
    b.label = forms::make_label(QStringLiteral("标签_所属党组织"), QStringLiteral("所属党组织"), parent, true);
    b.box = forms::make_box(QStringLiteral("编辑框_所属党组织"), parent, 0, true);
    b.button = forms::make_button(QStringLiteral("按钮_选择组织"), QStringLiteral("选择"), parent);
    b.tree = new QTreeWidget(parent);
    b.tree->setObjectName(QStringLiteral("树型框1"));
    b.picker = new OrgPicker(b.box, b.button, b.tree, rs, [](const QTreeWidgetItem* it) { return org_path(it); }, parent);
    return b;
}

}  // namespace md::orglife

#include "forms/EditButtonBar.h"
#include <QHBoxLayout>

namespace md::orglife {

forms::EditButtonBar* add_activity_edit_bar(QWidget* window, QBoxLayout* layout) {
    forms::EditBarConfig config;
    config.with_delete = false;
    auto* bar = new forms::EditButtonBar(config, window);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bar->add_buttons_to(buttons);
    buttons->addStretch();
    layout->addLayout(buttons);
    return bar;
}

void open_activity_editor(forms::EditButtonBar* bar, bool adding, const std::function<void()>& load) {
    if (adding) {
        bar->modify_button()->hide();
        bar->begin_add();
    } else {
        bar->new_button()->hide();
        if (load) load();
        bar->begin_modify();
    }
}

}  // namespace md::orglife
