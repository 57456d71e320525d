#pragma once
// Organisation units whose names contain one another, for the tests of every window that filters
// by unit: 机关, 市委机关 and 机关党委 at the top, a 一支部 under 机关 and another under 市委机关.
#include "core/OrgTree.h"
#include "platform/db/Connection.h"
#include "tests/support/TestSupport.h"
#include <QHash>
#include <QList>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QString>
#include <QStringList>

namespace md::test {

struct LookAlikeUnit {
    int id;
    int parent;
    const char* name;
    const char* path;
};

inline const QList<LookAlikeUnit>& look_alike_units() {
    static const QList<LookAlikeUnit> units{{1, 0, "机关", "机关"},
                                            {2, 0, "市委机关", "市委机关"},
                                            {3, 1, "一支部", "机关一支部"},
                                            {4, 2, "一支部", "市委机关一支部"},
                                            {5, 0, "机关党委", "机关党委"}};
    return units;
}

inline QStringList look_alike_paths() {
    QStringList out;
    for (const LookAlikeUnit& u : look_alike_units()) out << QString::fromUtf8(u.path);
    return out;
}

// The paths of the unit `id` and of its sub-units, sorted: what a filter by that unit shows.
inline QStringList look_alike_subtree(int id) {
    static const QHash<int, QStringList> expected{{1, {"机关", "机关一支部"}},
                                                  {2, {"市委机关", "市委机关一支部"}},
                                                  {3, {"机关一支部"}},
                                                  {4, {"市委机关一支部"}},
                                                  {5, {"机关党委"}}};
    return expected.value(id);
}

inline bool add_look_alike_units(Connection& c) {
    for (const LookAlikeUnit& u : look_alike_units()) {
        const QString code = u.parent ? QStringLiteral("0>%1>%2").arg(u.parent).arg(u.id) : QStringLiteral("0>%1").arg(u.id);
        if (!c.execute(QStringLiteral("insert into 组织机构信息表 (本ID, 父ID, 机构名称, TreeCode) values (?, ?, ?, ?)"),
                       {u.id, u.parent, QString::fromUtf8(u.name), code}))
            return false;
    }
    return true;
}

// The QTest columns "backend" and "unit" (a 本ID): every unit on every backend.
inline void add_look_alike_rows() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("unit");
    for (const QString& b : backends())
        for (const LookAlikeUnit& u : look_alike_units())
            QTest::newRow(qPrintable(b + QLatin1Char(' ') + QString::fromUtf8(u.path))) << b << u.id;
}

// The item of the unit `id` in a tree load_org_tree filled.
inline QTreeWidgetItem* unit_item(QTreeWidget* tree, int id) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (org_item_id(*it) == id) return *it;
    return nullptr;
}

}  // namespace md::test
