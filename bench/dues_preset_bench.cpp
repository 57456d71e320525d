// The prepayment window generating 1,000 members' prepayments over 12 months on a register of
// 100,000 members with a year paid each, against the same paid test, deletes and inserts as
// plain statements in one transaction.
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
        w.findChild<QPushButton*>(QStringLiteral("按钮_批量生成党费预交"))->click();
    };
    auto direct = [&] {
        QString marks = QStringLiteral("?");
        for (int i = 1; i < months.size(); ++i) marks += QStringLiteral(",?");
        const QString paid_sql = QStringLiteral("SELECT COUNT(*) FROM 收费明细表 WHERE 人员编号=? AND 缴费年月 IN (") + marks + QLatin1Char(')');
        for (const QString& n : chosen) {
            QVariantList p{n};
            for (const QString& m : months) p << m;
            if (c.scalar(paid_sql, p).toInt() > 0) return;
        }
        Transaction tx(c);
        for (const QString& n : chosen) {
            failed |= !c.execute(QStringLiteral("DELETE FROM 党费预交信息表 WHERE 党员编号=?"), {n});
            const double s = c.scalar(QStringLiteral("SELECT 每月应缴党费 FROM 党员信息表 WHERE 党员编号=?"), {n}).toDouble();
            failed |= !c.execute(QStringLiteral("INSERT INTO 党费预交信息表 (党员编号, 起始年月, 截止年月, 缴费月数, 月缴标准, 应缴党费, 缴费状态) "
                                     "VALUES (?, ?, ?, ?, ?, ?, '待缴费')"),
                      {n, start, end, 12, s, s * 12});
            const int k = c.scalar(QStringLiteral("SELECT COUNT(*) FROM 收费登记表 WHERE 起始年月=? AND 人员编号=? AND 截止年月=?"),
                                   {start, n, end})
                              .toInt();
            failed |= !c.execute(QStringLiteral("UPDATE 党费预交信息表 SET 缴费状态=? WHERE 党员编号=?"),
                      {k > 0 ? QStringLiteral("已缴费") : QStringLiteral("待缴费"), n});
        }
        failed |= !tx.commit();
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
