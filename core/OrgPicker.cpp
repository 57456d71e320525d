/*
 * Toggles an organisation tree under a text box and turns a picked item into the box's text. The
 * button's caption doubles as the open/closed state, so it must change together with the tree's
 * visibility. Each opening reads the units again.
 */
#include "core/OrgPicker.h"

#include "core/OrgTree.h"
#include "platform/db/Recordset.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace md {

namespace {
const QString kChoose = QStringLiteral("选择");
const QString kClose = QStringLiteral("关闭");
}  // namespace

void fill_org_picker_tree(QTreeWidget* tree, Recordset& rs) {
    // load_org_tree sets the current item after its own blocker has ended; this one keeps that
    // silent too.
    const QSignalBlocker block(tree);
    load_org_tree(tree, rs, QStringLiteral("无"));
    tree->expandAll();
}

OrgPicker::OrgPicker(QLineEdit* box, QPushButton* button, QTreeWidget* tree, Recordset& rs, PathOf path_of,
                     QObject* parent)
    : QObject(parent), box_(box), button_(button), tree_(tree), rs_(rs), path_of_(std::move(path_of)) {
    button_->setText(kChoose);
    tree_->setHeaderHidden(true);
    tree_->hide();
    connect(button_, &QPushButton::clicked, this, [this] { on_choose_clicked(); });
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { on_item_picked(it); });
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* it) { on_item_picked(it); });
}

// Tests the explicit hide, so an open tree counts as open even while its window is not shown.
bool OrgPicker::is_open() const { return !tree_->isHidden(); }

void OrgPicker::on_choose_clicked() {
    if (button_->text() != kChoose) {
        close_tree();
        return;
    }
    const QRect r = box_->geometry();
    // QRect::bottom() is top + height - 1: a box at y 10, 24 high, gives 33, so the tree starts at
    // 36, two pixels below it.
    tree_->setGeometry(r.left(), r.bottom() + 1 + 2, r.width(), 80);
    tree_->show();
    tree_->raise();
    button_->setText(kClose);
    fill_org_picker_tree(tree_, rs_);
}

void OrgPicker::on_item_picked(QTreeWidgetItem* item) {
    if (!item) return;
    const QString path = path_of_ ? path_of_(item) : item->text(0);
    box_->setText(path);
    // Closed before the signal, so receivers already find is_open() false.
    close_tree();
    emit picked(path);
}

void OrgPicker::close_tree() {
    tree_->hide();
    button_->setText(kChoose);
}

}  // namespace md
