// links: md_core
#include "core/OrgTree.h"
#include "platform/db/Recordset.h"
#include "tests/support/TestSupport.h"

#include <QSignalSpy>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

namespace {

struct Unit { int id; int parent; const char* tree_code; const char* name; };

bool insert_units(md::Connection& c, const QList<Unit>& units) {
    for (const Unit& u : units)
        if (!c.execute(QStringLiteral("INSERT INTO 组织机构信息表 (本ID, 父ID, TreeCode, 机构名称) VALUES (?, ?, ?, ?)"),
                       {u.id, u.parent, u.tree_code ? QVariant(QString::fromUtf8(u.tree_code)) : QVariant(),
                        QString::fromUtf8(u.name)}))
            return false;
    return true;
}

// The tree as text: "caption(id)[children]" per top-level item.
QString shape(const QTreeWidgetItem* it) {
    QString s = it->text(0) + QStringLiteral("(%1)").arg(md::org_item_id(it));
    if (it->childCount() > 0) {
        QStringList kids;
        for (int i = 0; i < it->childCount(); ++i)
            kids << shape(it->child(i));
        s += QLatin1Char('[') + kids.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return s;
}

QStringList shape(const QTreeWidget& t) {
    QStringList out;
    for (int i = 0; i < t.topLevelItemCount(); ++i)
        out << shape(t.topLevelItem(i));
    return out;
}

}  // namespace

class TestOrgTree : public QObject {
    Q_OBJECT
private slots:
    void tree_shape_data() { md::test::add_backend_rows(); }
    void tree_shape();
    void links_decide_data() { md::test::add_backend_rows(); }
    void links_decide();
    void subtree_paths_data() { md::test::add_backend_rows(); }
    void subtree_paths();
    void empty_table_data() { md::test::add_backend_rows(); }
    void empty_table();
};

void TestOrgTree::tree_shape() {
    QFETCH(QString, backend);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    QVERIFY(insert_units(db.conn(), {{10, 0, "0>10", "二支部"},
                                     {2, 1, "0>1>2", "一支部"},
                                     {1, 0, "0>1", "党委"},
                                     {3, 2, "0>1>2>3", "小组"},
                                     {5, 99, "0>99>5", "孤立单位"},     // its parent does not exist
                                     {7, 7, "0>7>7", "自指单位"}}));     // names itself as parent
    QTreeWidget tree;
    md::Recordset rs(&db.conn());
    QSignalSpy current(&tree, &QTreeWidget::currentItemChanged);
    md::load_org_tree(&tree, rs, QStringLiteral("所有机构"));
    QVERIFY(!rs.is_open());
    // The root stands beside the top units; sub-units under their parents; the orphan and the
    // self-parented unit at the top level.
    const QStringList got = shape(tree);
    QCOMPARE(got.value(0), QStringLiteral("所有机构(0)"));
    QCOMPARE(got.value(1), QStringLiteral("党委(1)[一支部(2)[小组(3)]]"));
    QVERIFY(got.contains(QStringLiteral("二支部(10)")));
    QVERIFY(got.contains(QStringLiteral("孤立单位(5)")));
    QVERIFY(got.contains(QStringLiteral("自指单位(7)")));
    QCOMPARE(got.size(), 5);
    QCOMPARE(tree.currentItem(), tree.topLevelItem(0));
    QCOMPARE(current.count(), 1);   // the callers' selection handling runs once, for item 0

    // Without a root caption the first unit is current; a refill replaces everything.
    md::load_org_tree(&tree, rs, QString());
    QCOMPARE(shape(tree).value(0), QStringLiteral("党委(1)[一支部(2)[小组(3)]]"));
    QCOMPARE(tree.topLevelItemCount(), 4);
    QCOMPARE(md::org_item_id(tree.currentItem()), 1);
    QVERIFY(tree.topLevelItem(0)->isExpanded());
}

// Old or imported rows: TreeCodes that sort before the parent's, NULL TreeCodes (first on one
// backend, last on the other), a loop of parents. The tree and every path follow the parent
// links alone, and the tree's paths are the table's.
void TestOrgTree::links_decide() {
    QFETCH(QString, backend);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    QVERIFY(insert_units(db.conn(), {{4, 2, "0>0>4", "小组"},          // before its parent in every order
                                     {2, 1, nullptr, "支部"},
                                     {1, 0, "9>1", "党委"},
                                     {6, 1, nullptr, "二支部"},
                                     {8, 9, "0>8", "甲"},              // 8 and 9 name each other
                                     {9, 8, "0>8>9", "乙"}}));
    QTreeWidget tree;
    md::Recordset rs(&db.conn());
    md::load_org_tree(&tree, rs, QStringLiteral("所有机构"));
    // The loop is cut at the unit read first.
    QCOMPARE(shape(tree), (QStringList{"所有机构(0)", "党委(1)[支部(2)[小组(4)],二支部(6)]", "甲(8)[乙(9)]"}));

    md::OrgUnitTable units;
    QVERIFY(units.load(db.conn()));
    QCOMPARE(units.path(4), QStringLiteral("党委支部小组"));
    QCOMPARE(units.path(9), QStringLiteral("甲乙"));
    QCOMPARE(units.path(8), QStringLiteral("甲"));
    QCOMPARE(units.tree_code(4), QStringLiteral("0>1>2>4"));
    QCOMPARE(units.tree_code(8), QStringLiteral("0>8"));
    QCOMPARE(units.descendants(1), (QList<int>{2, 6, 4}));
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if (const int id = md::org_item_id(*it)) QCOMPARE(md::org_path(*it), units.path(id));
}

void TestOrgTree::subtree_paths() {
    QFETCH(QString, backend);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    QVERIFY(insert_units(db.conn(), {{1, 0, "0>1", "市委"},
                                     {2, 1, "0>1>2", "机关"},
                                     {3, 0, "0>3", "机关"},
                                     {4, 3, "0>3>4", "一支部"},
                                     {5, 4, "0>3>4>5", "小组"}}));
    md::OrgUnitTable units;
    QVERIFY(units.load(db.conn()));
    // 机关 at the top is another unit than 市委机关, though one path contains the other.
    QCOMPARE(units.subtree_paths(3), (QStringList{"机关", "机关一支部", "机关一支部小组"}));
    QCOMPARE(units.subtree_paths(1), (QStringList{"市委", "市委机关"}));
    QCOMPARE(units.subtree_paths(5), QStringList{"机关一支部小组"});
    QVERIFY(units.subtree_paths(77).isEmpty());

    QVariantList params{QStringLiteral("kept")};
    QCOMPARE(md::org_subtree_condition(db.conn(), 4, QStringLiteral("所属党组织"), params),
             QStringLiteral(" AND 所属党组织 IN (?,?)"));
    QCOMPARE(params, (QVariantList{QStringLiteral("kept"), QStringLiteral("机关一支部"), QStringLiteral("机关一支部小组")}));
    params.clear();
    QCOMPARE(md::org_subtree_condition(db.conn(), 77, QStringLiteral("所属党组织"), params), QStringLiteral(" AND 1=0"));
    QVERIFY(params.isEmpty());

    // The members the condition finds, with the paths bound one by one and, for a subtree too
    // large for the engine's bound values, by their common beginning less the other units.
    for (const char* org : {"机关", "机关一支部", "机关一支部小组", "市委机关", "市委", "机关党校", "机关一支部小组_"})
        QVERIFY(db.conn().execute(QStringLiteral("insert into 党员信息表 (党员编号, 所属党组织) values (?, ?)"),
                                  {QString::fromUtf8(org), QString::fromUtf8(org)}));
    QVERIFY(insert_units(db.conn(), {{6, 0, "0>6", "机关党校"}}));
    auto members = [&](int id) {
        QVariantList p;
        const QString cond = md::org_subtree_condition(db.conn(), id, QStringLiteral("所属党组织"), p);
        md::Recordset rs(&db.conn());
        QStringList out;
        if (rs.open(QStringLiteral("select 党员编号 from 党员信息表 where 1=1") + cond + QStringLiteral(" order by 党员编号"), p))
            for (; !rs.eof(); rs.move_next()) out << rs.text(0);
        return out;
    };
    const QStringList by_list = members(3);
    QCOMPARE(by_list, (QStringList{"机关", "机关一支部", "机关一支部小组"}));
    // A subtree too large for the engine's bound values finds the same members, also a text
    // that names no unit but begins like the subtree's paths stays out; so does 机关党校.
    db.conn().lower_max_bound_values(4);
    QCOMPARE(members(3), by_list);
    QCOMPARE(members(4), (QStringList{"机关一支部", "机关一支部小组"}));
    QCOMPARE(members(3), by_list);
}

void TestOrgTree::empty_table() {
    QFETCH(QString, backend);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    QTreeWidget tree;
    md::Recordset rs(&db.conn());
    md::load_org_tree(&tree, rs, QStringLiteral("所有机构"));
    QCOMPARE(shape(tree), QStringList{"所有机构(0)"});
    md::load_org_tree(&tree, rs, QString());
    QCOMPARE(tree.topLevelItemCount(), 0);
    QVERIFY(!tree.currentItem());
}

QTEST_MAIN(TestOrgTree)
#include "test_orgtree.moc"
