#include "core/OrgTree.h"

#include "platform/db/Recordset.h"

#include <QMultiHash>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace md {

namespace {
QTreeWidgetItem* make_item(const QString& caption, int id) {
    auto* it = new QTreeWidgetItem(QStringList{caption});
    it->setData(0, kOrgIdRole, id);
    return it;
}
}  // namespace

int org_item_id(const QTreeWidgetItem* item) { return item ? item->data(0, kOrgIdRole).toInt() : 0; }

void load_org_tree(QTreeWidget* tree, Recordset& rs, const QString& root_caption) {
    if (!tree)
        return;
    {
        const QSignalBlocker block(tree);
        tree->clear();
        // Every item by its 本ID, so that a unit finds all its parents without a walk over the
        // whole tree. Items are only ever added under items made before them, so a loop in the
        // rows (a unit that names itself or a descendant as parent) cannot recurse.
        QMultiHash<int, QTreeWidgetItem*> by_id;
        int count = 0;
        if (!root_caption.isEmpty()) {
            QTreeWidgetItem* root = make_item(root_caption, 0);
            tree->addTopLevelItem(root);
            by_id.insert(0, root);
            ++count;
        }
        if (rs.open(QStringLiteral("select * from 组织机构信息表 order by TreeCode asc"))) {
            for (; !rs.eof(); rs.move_next()) {
                const int id = rs.int_value("本ID");
                const int parent_id = rs.int_value("父ID");
                const QString name = rs.text("机构名称");
                QList<QTreeWidgetItem*> made;
                if (parent_id != 0 && count > 0) {
                    const QList<QTreeWidgetItem*> parents = by_id.values(parent_id);
                    for (QTreeWidgetItem* p : parents) {
                        QTreeWidgetItem* child = make_item(name, id);
                        p->addChild(child);
                        made.append(child);
                    }
                }
                if (made.isEmpty()) {
                    QTreeWidgetItem* top = make_item(name, id);
                    tree->addTopLevelItem(top);
                    made.append(top);
                }
                for (QTreeWidgetItem* m : made)
                    by_id.insert(id, m);
                count += int(made.size());
            }
        }
        rs.close();
    }
    if (tree->topLevelItemCount() > 0) {
        QTreeWidgetItem* first = tree->topLevelItem(0);
        first->setExpanded(true);
        tree->setCurrentItem(first);
    }
}

}  // namespace md
