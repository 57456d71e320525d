// The member list's dues launchers opening the real windows on both backends: the standard and
// the prepayment for the ticked members, the batch payment for ticked members with an open
// prepayment or else the single payment of the current member, and the side panel's months.
#include "app/Registration.h"
#include "dues/DuesBatchPaymentWindow.h"
#include "dues/DuesPaymentWindow.h"
#include "dues/DuesPresetWindow.h"
#include "dues/DuesStandardWindow.h"
#include "platform/ui/Grid.h"
#include "register/MemberListWindow.h"
#include "tests/test_dues_fixture.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

using namespace md;
using md::test::child;

namespace {

const QString kA = QStringLiteral("2016010001"), kB = QStringLiteral("2016010002"), kC = QStringLiteral("2016010003");

bool add_members(test::DuesFixture& f) {
    return f.add_member(kA, QStringLiteral("甲"), 10) && f.add_member(kB, QStringLiteral("乙"), 20) &&
           f.add_member(kC, QStringLiteral("丙"), 30);
}

// The grid row of a member (the number is in column 2), or -1.
int row_of(ui::Grid* g, const QString& number) {
    for (int r = 1; r < g->rows(); ++r)
        if (g->cell_text(r, 2) == number) return r;
    return -1;
}

struct ListFixture {
    explicit ListFixture(test::DuesFixture& f) : f(f) {
        child<QTabBar>(&list, "高级选择夹1")->setCurrentIndex(0);
    }
    void tick(const QString& number) { list.member_grid()->set_check(row_of(list.member_grid(), number), 0, true); }
    void make_current(const QString& number) { list.member_grid()->set_cursor(row_of(list.member_grid(), number), 3); }
    void click(const char* name) { child<QPushButton>(&list, name)->click(); }
    test::DuesFixture& f;
    MemberListWindow list;
};

}  // namespace

class TestDuesLaunchers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { register_all_windows(); }

    // Standard and prepayment for the ticked members, from the list's buttons.
    void prepare_ticked_members_data() { test::add_backend_rows(); }
    void prepare_ticked_members() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_members(f));
        ListFixture l(f);
        QVERIFY(row_of(l.list.member_grid(), kC) > 0);
        l.tick(kA);
        l.tick(kC);
        test::when_shown<DuesStandardWindow>([](DuesStandardWindow* w) {
            child<QLineEdit>(w, "编辑框_计算基数")->setText(QStringLiteral("3000"));
            child<QLineEdit>(w, "编辑框_缴纳比例")->setText(QStringLiteral("0.5"));
            child<QPushButton>(w, "按钮_确定")->click();
        });
        l.click("超级按钮_缴费标准");
        QCOMPARE(f.value(QStringLiteral("SELECT 每月应缴党费 FROM 党员信息表 WHERE 党员编号=?"), {kA}).toDouble(), 15.0);
        QCOMPARE(f.value(QStringLiteral("SELECT 每月应缴党费 FROM 党员信息表 WHERE 党员编号=?"), {kB}).toDouble(), 20.0);
        QCOMPARE(f.value(QStringLiteral("SELECT 每月应缴党费 FROM 党员信息表 WHERE 党员编号=?"), {kC}).toDouble(), 15.0);

        test::when_shown<DuesPresetWindow>([](DuesPresetWindow* w) { child<QPushButton>(w, "按钮_批量生成党费预交")->click(); });
        l.click("超级按钮_缴费预置1");
        QCOMPARE(f.harness.message_texts().last(), QStringLiteral("党费预交表生成完成。"));
        QCOMPARE(f.count(QStringLiteral("党费预交信息表")), 2);
        QCOMPARE(f.value(QStringLiteral("SELECT 应缴党费 FROM 党费预交信息表 WHERE 党员编号=?"), {kC}).toDouble(), 60.0);
    }

    // Two ticked members with open prepayments: the batch with both; nobody ticked: the single
    // payment of the current member. The side panel then lists its months in stored order.
    void payment_launcher_data() { test::add_backend_rows(); }
    void payment_launcher() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(add_members(f));
        QVERIFY(f.add_prepayment(kA, QStringLiteral("2016年9月"), QStringLiteral("2016年11月"), 10));
        QVERIFY(f.add_prepayment(kB, QStringLiteral("2016年1月"), QStringLiteral("2016年3月"), 20));
        QVERIFY(f.add_prepayment(kC, QStringLiteral("2016年1月"), QStringLiteral("2016年3月"), 30, QStringLiteral("已缴费")));
        ListFixture l(f);
        l.tick(kA);
        l.tick(kB);
        l.tick(kC);
        QString batch_count;
        test::when_shown<DuesBatchPaymentWindow>([&](DuesBatchPaymentWindow* w) {
            batch_count = child<QLineEdit>(w, "编辑框_缴费人数")->text() + QLatin1Char('/') + child<QLineEdit>(w, "编辑框_缴费总金额")->text();
            w->reject();
        });
        l.click("超级按钮_缴费登记");
        QCOMPARE(batch_count, QStringLiteral("2/90"));

        for (const QString& n : {kA, kB, kC}) l.list.member_grid()->set_check(row_of(l.list.member_grid(), n), 0, false);
        l.make_current(kA);
        QString single;
        test::when_shown<DuesPaymentWindow>([&](DuesPaymentWindow* w) {
            single = child<QLineEdit>(w, "编辑框_党员编号")->text();
            child<QPushButton>(w, "按钮_保存缴费记录")->click();
            w->reject();
        });
        l.click("超级按钮_缴费登记1");
        QCOMPARE(single, kA);
        QCOMPARE(f.count(QStringLiteral("收费明细表"), QStringLiteral("人员编号=?"), {kA}), 3);

        // The list shows the months in the order they were stored, not in text order.
        l.make_current(kB);
        l.make_current(kA);
        ui::Grid* side = child<ui::Grid>(&l.list, "高级表格_历史缴费状态");
        QStringList months;
        for (int r = 1; r < side->rows(); ++r) months << side->cell_text(r, 1);
        QCOMPARE(months.mid(0, 3), (QStringList{QStringLiteral("2016年9月"), QStringLiteral("2016年10月"), QStringLiteral("2016年11月")}));
    }
};

QTEST_MAIN(TestDuesLaunchers)
#include "test_dues_launchers.moc"
