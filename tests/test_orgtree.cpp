// links: md_core
#include "core/OrgTree.h"
#include "platform/db/Recordset.h"
#include "tests/support/TestSupport.h"

#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {

struct Unit { int id; int parent; const char* tree_code; const char* name; };

bool insert_units(md::Connection& c, const QList<Unit>& units) {
    for (const Unit& u : units)
        if (!c.execute(QStringLiteral("INSERT INTO 组织机构信息表 (本ID, 父ID, TreeCode, 机构名称) VALUES (?, ?, ?, ?)"),
                       {u.id, u.parent, QString::fromUtf8(u.tree_code), QString::fromUtf8(u.name)}))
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
