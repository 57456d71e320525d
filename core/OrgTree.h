#pragma once
// The organisation tree of the filter panes and the organisation windows.
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace md {

class Recordset;

// The role under which a tree item keeps its unit's 本ID (0 for the root item).
constexpr int kOrgIdRole = Qt::UserRole;

// Clears `tree` and fills it with the units of 组织机构信息表 in TreeCode order: a unit goes
// under every item already in the tree whose 本ID is its 父ID, otherwise (父ID 0, parent not
// found) at the top level. A non-empty root_caption adds a top-level item with 本ID 0 first,
// beside the top units. `rs` (bound to the connection) is opened and closed here. Item 0 is made
// current and expanded at the end, so the callers' item-selected handling runs for it.
void load_org_tree(QTreeWidget* tree, Recordset& rs, const QString& root_caption);

// The 本ID kept with an item (0 for none).
int org_item_id(const QTreeWidgetItem* item);

}  // namespace md
