// The batch payment window registering 1,000 members × 12 months on a register of 100,000 members
// with a year paid each (their ledger numbers in earlier months, 5,000 this month), from its
// 保存 button until it has drawn, against the same result written by set-based statements on
// the engine's own handle in one transaction.
#include "bench/dues_bench_support.h"
#include "core/AppState.h"
#include "dues/DuesBatchPaymentWindow.h"
#include "dues/DuesPeriods.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace md;

namespace {

constexpr int kRegister = 100000;
constexpr int kChosen = 1000;
// Ledger numbers end in four digits, so the seeded count plus kChosen must stay below 10,000: here
// 5,000 + 1,000 = 6,000. The literal 'ZZ2017065000' in prepare and in the month-row count is this
// value written out, so change them together.
constexpr int kThisMonth = 5000;

// Runs the whole comparison on one backend: seed, hook the window up to the test database, run the
// plain SQL once as a check of its row count, time both sides, then count what is stored. A
// missing database or failed seeding prints a line and returns before anything is timed.
void run(const QString& backend) {
    test::TestDatabase db(backend);
    if (!bench::database_ready(db, "dues_batch_payment", backend)) return;
    Connection& c = db.conn();
    // The fixed clock puts the run in June 2017, which the literal prefixes ZZ201706 and HZ201706
    // below rely on. The plain SQL takes its timestamp from dues::now() too.
    dues::set_clock([] { return QDateTime(QDate(2017, 6, 15), QTime(10, 0)); });
    // With a step of 100000 / 1000 = 100 this gives M100100, M100200 and so on up to M200000.
    const QStringList chosen = bench::spread_members(kChosen, kRegister);
    bool seeded = bench::seed_register(c, kRegister);
    {
        Transaction tx(c);
        // Writes ZZ2017060001 to ZZ2017065000 for members M100001 to M105000. Fifty of these are
        // also chosen members, but the period here is 2016年1月, so the plain SQL's test for an
        // existing 2017 ledger does not exclude them. The loop stops at the first failed insert.
        for (int i = 1; seeded && i <= kThisMonth; ++i)
            seeded = c.execute(QStringLiteral("INSERT INTO 收费登记表 (总账编号, 人员编号, 起始年月, 截止年月) VALUES (?, ?, '2016年1月', '2016年1月')"),
                               {QStringLiteral("ZZ201706%1").arg(i, 4, 10, QLatin1Char('0')), bench::member_number(i)});
        // One open prepayment per chosen member, 12 months at 10 making 120. The plain SQL builds
        // its ledgers from these rows, so a chosen member without one would get no ledger.
        for (const QString& n : chosen)
            seeded = seeded && c.execute(QStringLiteral("INSERT INTO 党费预交信息表 (党员编号, 起始年月, 截止年月, 缴费月数, 月缴标准, 应缴党费, 缴费状态) "
                                                        "VALUES (?, '2017年1月', '2017年12月', 12, 10, 120, '待缴费')"),
                                         {n});
        seeded = seeded && tx.commit();
    }
    seeded = seeded && bench::analyze(c);
    if (!seeded) {
        std::printf("bench dues_batch_payment (%s): seeding failed: %s\n", qPrintable(backend), qPrintable(c.last_error()));
        return;
    }
    // The pointer refers to a connection owned by db, which is local to this call, so it is
    // cleared again at the end.
    app().shared_connection = &c;
    app().db.is_sql_server = backend == QLatin1String("postgres");
    // The same name stands as 收款人 in the plain SQL; both have to change together for the rows to
    // match.
    app().user.current_user_name = QStringLiteral("admin");
    ui::TestHarness harness;
    bool failed = false;   // a write of the plain-SQL side or of the setup between runs

    // Each side starts from the same tables: what the last run registered is taken away.
    auto prepare = [&] {
        Transaction tx(c);
        // Seeded numbers run up to ZZ2017065000 and share one width, so the text comparison keeps
        // them and removes ZZ2017065001 onwards. Using |= runs each statement even after a failure
        // and keeps that failure through later runs.
        failed |= !c.execute(QStringLiteral("DELETE FROM 收费明细表 WHERE 总账编号 > 'ZZ2017065000' AND 总账编号 LIKE 'ZZ201706%'"));
        failed |= !c.execute(QStringLiteral("DELETE FROM 收费登记表 WHERE 总账编号 > 'ZZ2017065000' AND 总账编号 LIKE 'ZZ201706%'"));
        // Seeding puts nothing in this table, so it can be emptied whole. The plain SQL inserts
        // the fixed number HZ2017060001 on each run and needs the earlier row gone.
        failed |= !c.execute(QStringLiteral("DELETE FROM 机构汇总缴费信息表"));
        // No WHERE is needed: the table holds just the chosen members' prepayments, which the
        // previous run marked 已缴费.
        failed |= !c.execute(QStringLiteral("UPDATE 党费预交信息表 SET 缴费状态='待缴费'"));
        failed |= !tx.commit();
    };
    // A new window is built on each call, so its construction and destruction fall inside the
    // timed action along with the click and the drawing.
    auto ours = [&] {
        DuesBatchPaymentWindow w(chosen);
        // 交款人 must be filled before the click, with the same name the plain SQL writes. Widgets
        // are found by object name, so renaming one in the window means changing it here.
        w.findChild<QLineEdit*>(QStringLiteral("编辑框_交款人"))->setText(QStringLiteral("李四"));
        w.show();
        w.findChild<QPushButton*>(QStringLiteral("按钮_保存批量收款"))->click();
        bench::settle(&w);
    };
    // The same result as a careful engineer would write it: a handful of set-based statements on
    // the engine's own handle, the chosen members bound once.
    const test::DirectHandles raw(db);
    const bool server = backend == QLatin1String("postgres");
    const QString in_chosen = QStringLiteral(" IN (") + bench::marks(int(chosen.size())) + QLatin1Char(')');
    // Numbers the new ledgers in member order after the month's greatest one. With base 5000 the
    // first row gives 5001; the SQLite form takes the last four characters of '00005001'.
    const QString pad4 = server ? QStringLiteral("lpad((b.base + row_number() OVER (ORDER BY p.党员编号))::text, 4, '0')")
                                : QStringLiteral("substr('0000' || CAST(b.base + row_number() OVER (ORDER BY p.党员编号) AS TEXT), -4)");
    // The prefix ZZ201706 is eight characters long, so the running number starts at the ninth:
    // ZZ2017065000 gives 5000. A month without ledgers has a null MAX, which becomes 0, and
    // numbering starts at 0001.
    const QString suffix_of = server ? QStringLiteral("COALESCE(substr(MAX(总账编号), 9)::integer, 0)")
                                     : QStringLiteral("COALESCE(CAST(substr(MAX(总账编号), 9) AS INTEGER), 0)");
    const QString start_month = bench::month_of(QStringLiteral("r.起始年月"), server);
    // A month's position within its ledger, not its calendar number: for a ledger starting in
    // March, March gives 01 and December 10. With the January start used here the two agree.
    const QString pad2 = server ? QStringLiteral("lpad((mo.m - %1 + 1)::text, 2, '0')").arg(start_month)
                                : QStringLiteral("substr('0' || CAST(mo.m - %1 + 1 AS TEXT), -2)").arg(start_month);
    // The month stays unpadded, as in 2017年3月, matching the form of the stored 缴费年月 texts.
    const QString month_text = server ? QStringLiteral("'2017年' || mo.m::text || '月'") : QStringLiteral("'2017年' || mo.m || '月'");
    const QStringList year_months = dues::build_month_list(QStringLiteral("2017年1月"), QStringLiteral("2017年12月"));
    // raw_exec returns -1 on failure and 0 for a statement without rows, hence the >= 0 tests.
    // Once ok is false the remaining statements are skipped and failed is set. Values bind by
    // position, so each list must follow its marks: the ledger insert takes the timestamp, 1,000
    // members, then the months.
    auto direct = [&] {
        const QString when = dues::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        bool ok = bench::raw_exec(raw, QStringLiteral("BEGIN")) >= 0;
        // The summary row goes in with zero totals, which the last UPDATE fills once the ledgers
        // exist.
        ok = ok && bench::raw_exec(raw, QStringLiteral("INSERT INTO 机构汇总缴费信息表 (记录号, 发生时间, 交款机构, 交款人, 交款事由, 交款总人数, 交款金额, 收款机构, 收款人, 备注) "
                                                       "VALUES ('HZ2017060001', ?, '党委', '李四', '党费', 0, 0, '', 'admin', '')"),
                                   {when}) >= 0;
        // One ledger for each chosen member with a prepayment, not yet registered for it and with
        // none of its months paid, numbered on from this month's greatest ledger.
        ok = ok && bench::raw_exec(raw,
                                   QStringLiteral("INSERT INTO 收费登记表 (总账编号, 汇总缴费记录号, 人员编号, 发生时间, 起始年月, 截止年月, 缴费月数, 月缴金额, 合计金额, 收款人, 备注) "
                                                  "SELECT 'ZZ201706' || ") + pad4 +
                                       QStringLiteral(", 'HZ2017060001', p.党员编号, ?, p.起始年月, '2017年12月', p.缴费月数, p.月缴标准, p.应缴党费, 'admin', '' "
                                                      "FROM 党费预交信息表 p, (SELECT ") + suffix_of +
                                       QStringLiteral(" AS base FROM 收费登记表 WHERE 总账编号 >= 'ZZ2017060000' AND 总账编号 <= 'ZZ2017069999') b "
                                                      "WHERE p.党员编号") + in_chosen +
                                       QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM 收费登记表 r WHERE r.起始年月 = p.起始年月 AND r.截止年月 = '2017年12月' AND r.人员编号 = p.党员编号) "
                                                      "AND NOT EXISTS (SELECT 1 FROM 收费明细表 d WHERE d.人员编号 = p.党员编号 AND d.缴费年月 IN (") +
                                       bench::marks(int(year_months.size())) + QStringLiteral("))"),
                                   QStringList{when} + chosen + year_months) >= 0;
        // Their months, one row each.
        ok = ok && bench::raw_exec(raw,
                                   QStringLiteral("INSERT INTO 收费明细表 (明细编号, 总账编号, 人员编号, 发生时间, 姓名, 年度, 半年, 季度, 缴费年月, 应缴金额, 实缴金额, 收款人) "
                                                  "SELECT r.总账编号 || 'MX' || ") + pad2 +
                                       QStringLiteral(", r.总账编号, r.人员编号, r.发生时间, m.姓名, '2017年', "
                                                      "CASE WHEN mo.m > 6 THEN '2017年下半年' ELSE '2017年上半年' END, "
                                                      "CASE WHEN mo.m <= 3 THEN '2017年第一季度' WHEN mo.m <= 6 THEN '2017年第二季度' "
                                                      "WHEN mo.m <= 9 THEN '2017年第三季度' ELSE '2017年第四季度' END, ") + month_text +
                                       QStringLiteral(", r.月缴金额, r.月缴金额, 'admin' FROM 收费登记表 r JOIN 党员信息表 m ON m.党员编号 = r.人员编号 "
                                                      "JOIN ") + bench::twelve_months() +
                                       QStringLiteral(" mo ON mo.m >= ") + start_month + QStringLiteral(" WHERE r.汇总缴费记录号 = 'HZ2017060001'")) >= 0;
        // Selecting through the summary number marks just those prepayments that received a ledger
        // in this run.
        ok = ok && bench::raw_exec(raw, QStringLiteral("UPDATE 党费预交信息表 SET 缴费状态 = '已缴费' WHERE 党员编号 IN "
                                                       "(SELECT 人员编号 FROM 收费登记表 WHERE 汇总缴费记录号 = 'HZ2017060001')")) >= 0;
        // For the full set this gives 1,000 people and 1,000 × 120 = 120,000. COALESCE keeps the
        // amount at 0 when no ledger was written.
        ok = ok && bench::raw_exec(raw, QStringLiteral("UPDATE 机构汇总缴费信息表 SET 交款总人数 = (SELECT COUNT(*) FROM 收费登记表 WHERE 汇总缴费记录号 = 'HZ2017060001'), "
                                                       "交款金额 = (SELECT COALESCE(SUM(合计金额), 0) FROM 收费登记表 WHERE 汇总缴费记录号 = 'HZ2017060001') "
                                                       "WHERE 记录号 = 'HZ2017060001'")) >= 0;
        failed |= !(ok && bench::raw_exec(raw, QStringLiteral("COMMIT")) >= 0);
    };
    // Both sides must leave the same rows.
    prepare();
    direct();
    // Each of the 1,000 ledgers covers January to December, so 12,000 month rows are expected
    // above the seeded numbers.
    const int raw_details = c.scalar(QStringLiteral("SELECT COUNT(*) FROM 收费明细表 WHERE 总账编号 > 'ZZ2017065000' AND 总账编号 LIKE 'ZZ201706%'")).toInt();
    if (raw_details != kChosen * 12) std::printf("  the raw side wrote %d month rows\n", raw_details);
    // prepare, ours and direct share one type, so swapping them would still compile. Two runs per
    // side replace the default three.
    bench::report(QStringLiteral("dues_batch_payment") + (backend == QLatin1String("postgres") ? QStringLiteral(" (postgres)") : QString()),
                  1.5, prepare, ours, direct, 2);
    if (failed) std::printf("  a statement of the comparison failed: %s\n", qPrintable(c.last_error()));
    // The seeded ledgers leave 汇总缴费记录号 out, so this counts the ones written since the last
    // prepare. A message raised by the window in any run is also printed, even when the count is
    // right.
    const int stored = c.scalar(QStringLiteral("SELECT COUNT(*) FROM 收费登记表 WHERE 汇总缴费记录号 IS NOT NULL")).toInt();
    if (stored != kChosen || !harness.messages.isEmpty())
        std::printf("bench dues_batch_payment (%s): the window stored %d ledgers: %s\n", qPrintable(backend), stored,
                    qPrintable(harness.message_texts().join(QLatin1Char(' '))));
    app().shared_connection = nullptr;
    dues::set_clock({});
}

}  // namespace

// run is called once per backend with its own database. The exit code is 0 whatever run prints, so
// problems show only in the output.
int main(int argc, char** argv) { return bench::run_on_every_backend(argc, argv, run); }
