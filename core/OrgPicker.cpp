#include "core/OrgPicker.h"

#include "core/OrgTree.h"
#include "platform/db/Recordset.h"

#include <QLineEdit>
#include <QMultiHash>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace md {

namespace {
const QString kChoose = QStringLiteral("选择");
const QString kClose = QStringLiteral("关闭");

QTreeWidgetItem* make_item(const QString& caption, int id) {
    auto* it = new QTreeWidgetItem(QStringList{caption});
    it->setData(0, kOrgIdRole, id);
    return it;
}
}  // namespace

void fill_org_picker_tree(QTreeWidget* tree, Recordset& rs) {
    const QSignalBlocker block(tree);
    tree->clear();
    QMultiHash<int, QTreeWidgetItem*> by_id;
    QTreeWidgetItem* none = make_item(QStringLiteral("无"), 0);
    tree->addTopLevelItem(none);
    by_id.insert(0, none);
    // The key gives the order the rows were stored in, on both backends.
    if (rs.open(QStringLiteral("select 本ID, 父ID, 机构名称 from 组织机构信息表 order by ID"))) {
        for (; !rs.eof(); rs.move_next()) {
            const int id = rs.int_value("本ID");
            const int parent_id = rs.int_value("父ID");
            const QString name = rs.text("机构名称");
            QList<QTreeWidgetItem*> made;
            if (parent_id == 0) {
                made << make_item(name, id);
                tree->addTopLevelItem(made.first());
            } else {
                // Only items made before this row: a loop in the rows cannot recurse.
                const QList<QTreeWidgetItem*> parents = by_id.values(parent_id);
                for (QTreeWidgetItem* p : parents) {
                    if (p == none) continue;
                    QTreeWidgetItem* c = make_item(name, id);
                    p->addChild(c);
                    made << c;
                }
            }
            for (QTreeWidgetItem* m : made) by_id.insert(id, m);
        }
    }
    rs.close();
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

bool OrgPicker::is_open() const { return !tree_->isHidden(); }

void OrgPicker::on_choose_clicked() {
    if (button_->text() != kChoose) {
        close_tree();
        return;
    }
    const QRect r = box_->geometry();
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
    close_tree();
    emit picked(path);
}

void OrgPicker::close_tree() {
    tree_->hide();
    button_->setText(kChoose);
}

}  // namespace md
