// The prepayment window generating 1,000 members' prepayments over 12 months on a register of
// 100,000 members with a year paid each, from its button until it has drawn, against the same
// paid test and result as set-based statements on the engine's own handle in one transaction.
#include "bench/dues_bench_support.h"
#include "core/AppState.h"
#include "dues/DuesPresetWindow.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

using namespace md;

namespace {

constexpr int kRegister = 100000;
constexpr int kChosen = 1000;

void run(const QString& backend) {
    test::TestDatabase db(backend);
    if (!bench::database_ready(db, "dues_preset", backend)) return;
    Connection& c = db.conn();
    if (!bench::seed_register(c, kRegister) || !bench::analyze(c)) {
        std::printf("bench dues_preset (%s): seeding failed: %s\n", qPrintable(backend), qPrintable(c.last_error()));
        return;
    }
    app().shared_connection = &c;
    app().db.is_sql_server = backend == QLatin1String("postgres");
    const QStringList chosen = bench::spread_members(kChosen, kRegister);
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QStringLiteral("2017年%1月").arg(m);
    const QString start = months.first(), end = months.last();
    ui::TestHarness harness;
    bool failed = false;   // a write of the plain-SQL side or of the setup between runs

    auto ours = [&] {
        DuesPresetWindow w(chosen);
        w.findChild<QComboBox*>(QStringLiteral("组合框_截止年"))->setCurrentText(QStringLiteral("2017年"));
        w.findChild<QComboBox*>(QStringLiteral("组合框_起始年"))->setCurrentText(QStringLiteral("2017年"));
        w.findChild<QComboBox*>(QStringLiteral("组合框_起始月份"))->setCurrentText(QStringLiteral("1月"));
        w.findChild<QComboBox*>(QStringLiteral("组合框_截止月份"))->setCurrentText(QStringLiteral("12月"));
        w.show();
        w.findChild<QPushButton*>(QStringLiteral("按钮_批量生成党费预交"))->click();
        bench::settle(&w);
    };
    // The same result as set-based statements on the engine's own handle: the paid test over
    // every chosen member (the window refuses when any has paid), then all prepayments replaced in
    // one transaction, each with its state.
    const test::DirectHandles raw(db);
    const QString in_chosen = QStringLiteral(" IN (") + bench::marks(int(chosen.size())) + QLatin1Char(')');
    auto direct = [&] {
        const int paid = bench::raw_exec(raw, QStringLiteral("SELECT DISTINCT 人员编号 FROM 收费明细表 WHERE 人员编号") + in_chosen +
                                                  QStringLiteral(" AND 缴费年月 IN (") + bench::marks(int(months.size())) + QLatin1Char(')'),
                                         chosen + months);
        failed |= paid != 0;
        bool ok = paid == 0 && bench::raw_exec(raw, QStringLiteral("BEGIN")) >= 0;
        ok = ok && bench::raw_exec(raw, QStringLiteral("DELETE FROM 党费预交信息表 WHERE 党员编号") + in_chosen, chosen) >= 0;
        ok = ok && bench::raw_exec(raw,
                                   QStringLiteral("INSERT INTO 党费预交信息表 (党员编号, 起始年月, 截止年月, 缴费月数, 月缴标准, 应缴党费, 缴费状态) "
                                                  "SELECT p.党员编号, ?, ?, 12, COALESCE(p.每月应缴党费, 0), COALESCE(p.每月应缴党费, 0) * 12, "
                                                  "CASE WHEN EXISTS (SELECT 1 FROM 收费登记表 r WHERE r.起始年月 = ? AND r.人员编号 = p.党员编号 "
                                                  "AND r.截止年月 = ?) THEN '已缴费' ELSE '待缴费' END FROM 党员信息表 p WHERE p.党员编号") +
                                       in_chosen,
                                   QStringList{start, end, start, end} + chosen) >= 0;
        failed |= !(ok && bench::raw_exec(raw, QStringLiteral("COMMIT")) >= 0);
    };
    bench::report(QStringLiteral("dues_preset") + (backend == QLatin1String("postgres") ? QStringLiteral(" (postgres)") : QString()),
                  1.5, [] {}, ours, direct);
    if (failed) std::printf("  a statement of the comparison failed: %s\n", qPrintable(c.last_error()));
    if (harness.message_texts().count(QStringLiteral("党费预交表生成完成。")) == 0)
        std::printf("bench dues_preset (%s): the window did not finish: %s\n", qPrintable(backend),
                    qPrintable(harness.message_texts().join(QLatin1Char(' '))));
    app().shared_connection = nullptr;
}

}  // namespace

int main(int argc, char** argv) { return bench::run_on_every_backend(argc, argv, run); }
