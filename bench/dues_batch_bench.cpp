// The batch payment window registering 1,000 members × 12 months on a register of 100,000 members
// with a year paid each (their ledger numbers in earlier months, 5,000 this month), against the
// same checks and inserts as plain statements in one transaction.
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
constexpr int kThisMonth = 5000;

void run(const QString& backend) {
    test::TestDatabase db(backend);
    if (!bench::database_ready(db, "dues_batch_payment", backend)) return;
    Connection& c = db.conn();
    dues::set_clock([] { return QDateTime(QDate(2017, 6, 15), QTime(10, 0)); });
    const QStringList chosen = bench::spread_members(kChosen, kRegister);
    bool seeded = bench::seed_register(c, kRegister);
    {
        Transaction tx(c);
        for (int i = 1; seeded && i <= kThisMonth; ++i)
            seeded = c.execute(QStringLiteral("INSERT INTO 收费登记表 (总账编号, 人员编号, 起始年月, 截止年月) VALUES (?, ?, '2016年1月', '2016年1月')"),
                               {QStringLiteral("ZZ201706%1").arg(i, 4, 10, QLatin1Char('0')), bench::member_number(i)});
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
    app().shared_connection = &c;
    app().db.is_sql_server = backend == QLatin1String("postgres");
    app().user.current_user_name = QStringLiteral("admin");
    ui::TestHarness harness;
    bool failed = false;   // a write of the plain-SQL side or of the setup between runs

    // Each side starts from the same tables: what the last run registered is taken away.
    auto prepare = [&] {
        Transaction tx(c);
        failed |= !c.execute(QStringLiteral("DELETE FROM 收费明细表 WHERE 总账编号 > 'ZZ2017065000' AND 总账编号 LIKE 'ZZ201706%'"));
        failed |= !c.execute(QStringLiteral("DELETE FROM 收费登记表 WHERE 总账编号 > 'ZZ2017065000' AND 总账编号 LIKE 'ZZ201706%'"));
        failed |= !c.execute(QStringLiteral("DELETE FROM 机构汇总缴费信息表"));
        failed |= !c.execute(QStringLiteral("UPDATE 党费预交信息表 SET 缴费状态='待缴费'"));
        failed |= !tx.commit();
    };
    auto ours = [&] {
        DuesBatchPaymentWindow w(chosen);
        w.findChild<QLineEdit*>(QStringLiteral("编辑框_交款人"))->setText(QStringLiteral("李四"));
        w.findChild<QPushButton*>(QStringLiteral("按钮_保存批量收款"))->click();
    };
    auto direct = [&] {
        const QDateTime when = dues::now();
        Transaction tx(c);
        failed |= !c.execute(QStringLiteral("INSERT INTO 机构汇总缴费信息表 (记录号, 发生时间, 交款机构, 交款人, 交款事由, 交款总人数, 交款金额, 收款机构, 收款人, 备注) "
                                 "VALUES ('HZ2017060001', ?, '党委', '李四', '党费', 0, 0, '', 'admin', '')"),
                  {when});
        int registered = 0;
        double amount = 0;
        for (const QString& n : chosen) {
            const QVariant start = c.scalar(QStringLiteral("SELECT 起始年月 FROM 党费预交信息表 WHERE 党员编号=?"), {n});
            const QString name = c.scalar(QStringLiteral("SELECT 姓名 FROM 党员信息表 WHERE 党员编号=?"), {n}).toString();
            const QStringList months = dues::build_month_list(start.toString(), QStringLiteral("2017年12月"));
            if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM 收费登记表 WHERE 起始年月=? AND 截止年月=? AND 人员编号=?"),
                         {start, QStringLiteral("2017年12月"), n})
                    .toInt() > 0)
                continue;
            QString marks = QStringLiteral("?");
            for (int i = 1; i < months.size(); ++i) marks += QStringLiteral(",?");
            QVariantList p{n};
            for (const QString& m : months) p << m;
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM 收费明细表 WHERE 人员编号=? AND 缴费年月 IN (") + marks + QLatin1Char(')'), p);
            const QString last = c.scalar(QStringLiteral("SELECT 总账编号 FROM 收费登记表 WHERE 总账编号 >= 'ZZ2017060000' AND "
                                                         "总账编号 <= 'ZZ2017069999' ORDER BY 总账编号 DESC LIMIT 1"))
                                     .toString();
            const QString ledger = QStringLiteral("ZZ201706%1").arg(last.right(4).toInt() + 1, 4, 10, QLatin1Char('0'));
            failed |= !c.execute(QStringLiteral("INSERT INTO 收费登记表 (总账编号, 汇总缴费记录号, 人员编号, 发生时间, 起始年月, 截止年月, 缴费月数, 月缴金额, 合计金额, 收款人, 备注) "
                                     "VALUES (?, 'HZ2017060001', ?, ?, ?, '2017年12月', 12, 10, 120, 'admin', '')"),
                      {ledger, n, when, start});
            failed |= !c.execute(QStringLiteral("UPDATE 党费预交信息表 SET 缴费状态='已缴费' WHERE 党员编号=?"), {n});
            for (int j = 0; j < months.size(); ++j)
                failed |= !c.execute(QStringLiteral("INSERT INTO 收费明细表 (明细编号, 总账编号, 人员编号, 发生时间, 姓名, 年度, 半年, 季度, 缴费年月, 应缴金额, 实缴金额, 收款人) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 10, 10, 'admin')"),
                          {dues::detail_number(ledger, j + 1), ledger, n, when, name, dues::year_part(months[j]),
                           dues::half_year_text(months[j]), dues::quarter_text(months[j]), months[j]});
            ++registered;
            amount += 120;
        }
        failed |= !c.execute(QStringLiteral("UPDATE 机构汇总缴费信息表 SET 交款总人数=?, 交款金额=? WHERE 记录号='HZ2017060001'"), {registered, amount});
        failed |= !tx.commit();
    };
    bench::report(QStringLiteral("dues_batch_payment") + (backend == QLatin1String("postgres") ? QStringLiteral(" (postgres)") : QString()),
                  1.5, prepare, ours, direct, 2);
    if (failed) std::printf("  a statement of the comparison failed: %s\n", qPrintable(c.last_error()));
    const int stored = c.scalar(QStringLiteral("SELECT COUNT(*) FROM 收费登记表 WHERE 汇总缴费记录号 IS NOT NULL")).toInt();
    if (stored != kChosen || !harness.messages.isEmpty())
        std::printf("bench dues_batch_payment (%s): the window stored %d ledgers: %s\n", qPrintable(backend), stored,
                    qPrintable(harness.message_texts().join(QLatin1Char(' '))));
    app().shared_connection = nullptr;
    dues::set_clock({});
}

}  // namespace

int main(int argc, char** argv) { return bench::run_on_every_backend(argc, argv, run); }
