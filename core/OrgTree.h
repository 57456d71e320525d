#pragma once
// The organisation units as a tree, built from the parent links (父ID) alone: the tree of the
// filter panes and the organisation windows, the organisation paths and the subtree filter that
// every window filtering by organisation uses.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QTreeWidget;
class QTreeWidgetItem;

namespace md {

class Connection;
class Recordset;

// The role under which a tree item keeps its unit's 本ID (0 for the root item).
constexpr int kOrgIdRole = Qt::UserRole;

// One row of 组织机构信息表, as far as the tree needs it.
struct OrgUnitRow {
    qint64 row_id = 0;   // ID
    int id = 0;          // 本ID
    int parent_id = 0;   // 父ID, 0 for a top-level unit
    QString name;        // 机构名称
    QString tree_code;   // TreeCode as stored
};

// Every unit, read in ID order, and the tree the parent links make. Neither TreeCode nor the
// order the database returns rows in decides anything, so both backends give the same tree.
// A unit is at the top level when its 父ID is 0 or names no unit; in a loop of parent links
// (a unit that names itself or a unit below it) the unit read first is taken as the top.
class OrgUnitTable {
public:
    bool load(Connection& c);
    bool load(Recordset& rs);   // opens and closes rs
    void set_rows(const QList<OrgUnitRow>& rows);

    const QList<OrgUnitRow>& rows() const { return rows_; }
    const OrgUnitRow* find(int id) const;   // the first unit with that 本ID
    const OrgUnitRow* find_row(qint64 row_id) const;
    // The units below `id` (every unit with that 本ID), each after its parent; `id` itself is not
    // among them.
    QList<int> descendants(int id) const;
    // The 机构名称 from the top-level ancestor down to the unit, joined with no separator; empty
    // for an unknown unit.
    QString path(int id) const;
    // The path of the unit and of every unit below it, each once: the members of the unit and
    // its sub-units are those whose 所属党组织 is one of them.
    QStringList subtree_paths(int id) const;
    // The TreeCode the parent links give: 0>3>12.
    QString tree_code(int id) const;

    // The row (an index into rows()) that row `i` hangs under; -1 at the top level.
    int parent_row(int i) const { return parent_.value(i, -1); }

private:
    void link();
    QList<OrgUnitRow> rows_;
    QList<int> parent_;   // per row: index of its parent row, -1 at the top level
};

// Clears `tree` and fills it with the units of 组织机构信息表, each under every item of the unit its
// 父ID names (units sharing a 本ID each get its sub-units), siblings by 本ID. A non-empty
// root_caption adds a top-level item with 本ID 0 first, beside the top units. `rs` (bound to
// the connection) is opened and closed here. Item 0 is made current and expanded at the end, so
// the callers' item-selected handling runs for it.
void load_org_tree(QTreeWidget* tree, Recordset& rs, const QString& root_caption);

// The 本ID kept with an item (0 for none).
int org_item_id(const QTreeWidgetItem* item);
// The organisation path of a tree item: the captions from its top-level ancestor down to the
// item, joined with no separator. A root item such as 所有机构 is a top-level sibling of the
// units, so it never enters a path. On a tree load_org_tree filled it is the unit's path.
QString org_path(const QTreeWidgetItem* item);

// The organisation filter of a query: " AND <column> IN (?, ...)" over the paths of the unit
// `id` and its sub-units, the paths appended to `params`; " AND 1=0" when the unit is unknown.
// `column` is the caller's own column name, never a user's text.
QString org_subtree_condition(Connection& c, int id, const QString& column, QVariantList& params);
// The filter of a free-text column that begins with a unit's path ("某某党委第一支部（代交）"):
// " AND <column> begins with the path of unit `id`", less the texts that begin with the longer
// path of a unit outside its subtree; " AND 1=0" when the unit is unknown.
QString org_prefix_condition(Connection& c, int id, const QString& column, QVariantList& params);

}  // namespace md
