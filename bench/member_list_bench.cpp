// The member list on a register of 100,000 members in 300 units, against the same statements run
// directly through the backends' own C APIs: the window's paging until it has drawn (an
// organisation filter, a keyword, sort fields both ways), its count query, and its last page
// against its first.
#include "core/AppState.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "register/MemberListWindow.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include "tests/support/DirectHandles.h"
#include "bench/BenchKit.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/ui/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <libpq-fe.h>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace md;

namespace {

constexpr int kMembers = 100000;
constexpr int kTopUnits = 10;
constexpr int kUnitsPerTop = 30;   // the top unit and 29 below it: 300 units
constexpr int kPageSize = 50;
constexpr int kPagesPerSort = 3;
// A page and a count are list actions (at most 2.0× the raw statement); the last page may cost
// at most 1.3× the first.
constexpr double kActionTarget = 2.0;
constexpr double kLastPageTarget = 1.3;

const char* const kSurnames = "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程";
const char* const kGiven = "明华建国伟芳娟秀英敏静丽强磊军洋勇艳杰娜涛超霞平刚桂兰斌红玉峰辉鹏飞宇浩然欣怡子轩梓涵";

QString unit_name(int id) {
    return id <= kTopUnits ? QStringLiteral("第%1党委").arg(id) : QStringLiteral("第%1支部").arg(id);
}
int parent_of(int id) { return id <= kTopUnits ? 0 : (id - kTopUnits - 1) / (kUnitsPerTop - 1) + 1; }
QString unit_path(int id) { return parent_of(id) ? unit_name(parent_of(id)) + unit_name(id) : unit_name(id); }

bool fill_register(Connection& c) {
    Transaction tx(c);
    if (!tx.ok()) return false;
    for (int id = 1; id <= kTopUnits * kUnitsPerTop; ++id)
        if (!c.execute(QStringLiteral("insert into 组织机构信息表 (本ID,父ID,机构名称,TreeCode) values (?,?,?,?)"),
                       {id, parent_of(id), unit_name(id), QString()}))
            return false;
    const QStringList identities{QStringLiteral("正式党员"), QStringLiteral("正式党员"), QStringLiteral("正式党员"),
                                 QStringLiteral("预备党员"), QStringLiteral("入党积极分子"), QStringLiteral("入党申请人")};
    for (int i = 0; i < identities.size(); ++i)
        if (!c.execute(QStringLiteral("insert into 党员身份选项表 (身份编号,身份名称) values (?,?)"),
                       {QStringLiteral("S%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                        QStringList{"正式党员", "预备党员", "入党积极分子", "入党申请人", "发展对象", "全部党员"}[i]}))
            return false;
    // The members in one statement over the numbers 0 .. kMembers - 1, each value computed from
    // the number: names, identities, states, units and dates spread over the register, some
    // dates missing.
    const bool pg = c.kind() == DbKind::Postgres;
    auto padded = [&](const QString& expr, int width) {
        return pg ? QStringLiteral("lpad(CAST(%1 AS text), %2, '0')").arg(expr).arg(width)
                  : QStringLiteral("substr('%1' || (%2), -%3)").arg(QString(width, QLatin1Char('0')), expr).arg(width);
    };
    auto date = [&](int salt) {
        const QString days = QStringLiteral("((i * 37 + %1) % 25000)").arg(salt * 101);
        const QString day = pg ? QStringLiteral("TIMESTAMP '1950-01-01 00:00:00' + %1 * INTERVAL '1 day'").arg(days)
                               : QStringLiteral("datetime('1950-01-01', '+' || %1 || ' days')").arg(days);
        return QStringLiteral("CASE WHEN (i + %1) % 11 = 0 THEN NULL ELSE %2 END").arg(salt).arg(day);
    };
    const int surnames = int(QString::fromUtf8(kSurnames).size()), given = int(QString::fromUtf8(kGiven).size());
    const QStringList values = {
        QStringLiteral("'2024' || ") + padded(QStringLiteral("i + 1"), 6),
        QStringLiteral("substr('%1', i %% %2 + 1, 1) || substr('%3', (i / 7) %% %4 + 1, 1) || substr('%3', (i / 331) %% %4 + 1, 1)")
            .arg(QString::fromUtf8(kSurnames)).arg(surnames).arg(QString::fromUtf8(kGiven)).arg(given)
            .replace(QStringLiteral("%%"), QStringLiteral("%")),
        QStringLiteral("CASE WHEN i % 3 <> 0 THEN '男' ELSE '女' END"),
        date(1),
        QStringLiteral("CASE i % 6 WHEN 2 THEN '预备党员' WHEN 3 THEN '入党积极分子' WHEN 5 THEN '入党申请人' ELSE '正式党员' END"),
        QStringLiteral("CASE WHEN i % 20 = 0 THEN '转出' WHEN i % 33 = 0 THEN '亡故' ELSE '在册' END"),
        // A few members belong to the committees themselves.
        QStringLiteral("CASE WHEN i % 31 = 0 THEN '第' || (1 + i % %1) || '党委' ELSE '第' || ((i % %2) / %3 + 1) || '党委第' || "
                       "(%4 + i % %2) || '支部' END")
            .arg(kTopUnits).arg(kTopUnits * (kUnitsPerTop - 1)).arg(kUnitsPerTop - 1).arg(kTopUnits + 1),
        QStringLiteral("'某某单位' || (i % 500)"),
        QStringLiteral("'138' || ") + padded(QStringLiteral("i"), 8),
        QStringLiteral("'Z' || (%1 - i)").arg(kMembers),
        QStringLiteral("CASE i % 4 WHEN 0 THEN '本科' WHEN 1 THEN '专科' WHEN 2 THEN '研究生' ELSE '高中' END"),
        QStringLiteral("CASE i % 3 WHEN 0 THEN '学士' WHEN 1 THEN '无' ELSE '硕士' END"),
        date(2), date(3), date(4), date(5), date(6), date(7), date(8), date(9),
        QStringLiteral("10"),
    };
    const QString columns = QStringLiteral("党员编号,姓名,性别,出生日期,当前身份,在册状态,所属党组织,工作单位,联系电话,党员证编号,"
                                           "最后学历,最后学位,参加工作时间,入党时间,申请入党时间,成为积极分子时间,成为发展对象时间,"
                                           "支部大会通过时间,上级组织批准时间,转正时间,自定义排序号");
    if (!c.execute(QStringLiteral("INSERT INTO 党员信息表 (%1) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < %2) SELECT %3 FROM n")
                       .arg(columns).arg(kMembers - 1).arg(values.join(QLatin1Char(',')))))
        return false;
    return tx.commit();
}

// ---- the same statement, directly ------------------------------------------------------------

struct Direct : test::DirectHandles {
    using DirectHandles::DirectHandles;
    // Runs `sql` with text parameters and reads every value of every row as text; the rows read.
    int run(const QString& sql, const QVariantList& params) {
        int rows = 0;
        if (lite) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(lite, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) return -1;
            QList<QByteArray> keep;
            for (int i = 0; i < params.size(); ++i) {
                keep << params[i].toString().toUtf8();
                sqlite3_bind_text(st, i + 1, keep.last().constData(), int(keep.last().size()), SQLITE_STATIC);
            }
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int col = 0; col < sqlite3_column_count(st); ++col)
                    (void)QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)));
                ++rows;
            }
            sqlite3_finalize(st);
            return rows;
        }
        QString text = sql;
        for (int n = 1, at = 0; (at = int(text.indexOf(QLatin1Char('?'), at))) >= 0; ++n)
            text.replace(at, 1, QLatin1Char('$') + QString::number(n));
        QList<QByteArray> keep;
        QVector<const char*> values;
        for (const QVariant& p : params) keep << p.toString().toUtf8();
        for (const QByteArray& b : keep) values << b.constData();
        PGresult* r = PQexecParams(pg, text.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr,
                                   nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "direct: %s\n", PQresultErrorMessage(r));
            PQclear(r);
            return -1;
        }
        rows = PQntuples(r);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < PQnfields(r); ++col) (void)QString::fromUtf8(PQgetvalue(r, row, col));
        PQclear(r);
        return rows;
    }
};

// Counts the paint events of the widget it watches.
struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

template <class T>
T* child(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromUtf8(name));
}

void bench_backend(const QString& backend) {
    test::TestHome home;
    test::SharedDatabase d(backend);
    if (!d.db.ok()) {
        std::printf("bench member_list %s: database not ready: %s\n", qPrintable(backend), qPrintable(d.db.error()));
        return;
    }
    test::log_in_as(QStringLiteral("admin"));
    Connection& c = d.db.conn();
    QElapsedTimer filled;
    filled.start();
    if (!fill_register(c)) {
        std::printf("bench member_list %s: filling failed: %s\n", qPrintable(backend), qPrintable(c.last_error()));
        return;
    }
    if (!c.execute(backend == QLatin1String("postgres") ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE")))
        std::fprintf(stderr, "%s: statistics not gathered: %s\n", qPrintable(backend), qPrintable(c.last_error()));
    std::fprintf(stderr, "%s: %d members stored in %.1f s\n", qPrintable(backend), kMembers, filled.elapsed() / 1000.0);

    Direct direct(d.db);
    // The program's LIKE (case-insensitive for every script), so that the direct statements
    // find the same rows the same way.
    if (direct.lite) register_sqlite_functions(direct.lite);

    MemberListWindow list;
    list.resize(1366, 650);
    list.show();
    child<QTabBar>(&list, "高级选择夹1")->setCurrentIndex(0);
    child<QLineEdit>(&list, "编辑框_每页记录数")->setText(QString::number(kPageSize));
    child<QPushButton>(&list, "按钮_清除查询状态")->click();
    // Each action until drawn: the window's queued painting runs, and the grid's cells are
    // drawn for real (forced, should the window not have asked for it); unchanged parts of the
    // window are not drawn again, as on a real screen.
    QWidget* cells = list.member_grid()->table()->viewport();
    PaintCounter painted;
    cells->installEventFilter(&painted);
    auto click = [&](const char* button) {
        painted.count = 0;
        child<QPushButton>(&list, button)->click();
        bench::settle();
        if (painted.count == 0) cells->repaint();
    };
    auto* sort_field = child<QComboBox>(&list, "组合框_排序字段");
    auto* sort_order = child<QComboBox>(&list, "组合框_排序方式");

    // The last page against the first: the whole register in the order of a date that some
    // members lack, both ways.
    double first_s = 0, last_s = 0;
    for (const char* order : {"正序", "倒序"}) {
        sort_field->setCurrentText(QStringLiteral("出生日期"));
        sort_order->setCurrentText(QString::fromUtf8(order));
        first_s += bench::best_seconds([&] { click("第一页按钮"); });
        last_s += bench::best_seconds([&] { click("最后一页按钮"); });
    }
    std::fprintf(stderr, "  %d members on the register, %d pages: the last %.1f ms, the first %.1f ms\n", list.total_count(),
                 list.page_count(), last_s / 2 * 1000, first_s / 2 * 1000);
    bench::print_line(QStringLiteral("member_list_last_page (%1)").arg(backend), last_s / first_s, kLastPageTarget);

    // Counts: the whole register, one committee's subtree, the subtree and a keyword.
    auto* tree = child<QTreeWidget>(&list, "树型框1");
    auto pick_unit = [&](int id) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == id) tree->setCurrentItem(*it);
    };
    auto keyword = [&](const QString& k) {
        child<QComboBox>(&list, "组合框_查询字段")->setCurrentText(QStringLiteral("姓名"));
        child<QLineEdit>(&list, "编辑框_关键词")->setText(k);
        child<QPushButton>(&list, "按钮_关键词查询")->click();
    };
    struct CountCase { QString name; std::function<void()> set; };
    const QList<CountCase> counts = {
        {QStringLiteral("all on the register"), [&] { pick_unit(0); child<QPushButton>(&list, "按钮_清除查询状态")->click(); }},
        {QStringLiteral("a committee"), [&] { pick_unit(1); }},
        {QStringLiteral("a committee and a keyword"), [&] { keyword(QStringLiteral("明")); }},
    };
    double count_ours = 0, count_direct = 0;
    for (const CountCase& cc : counts) {
        cc.set();
        const QString sql = list.count_sql();
        const QVariantList params = list.filter_params();
        count_direct += bench::best_seconds([&] { direct.run(sql, params); });
        count_ours += bench::best_seconds([&] { list.count_members(); });
        std::fprintf(stderr, "  count %s: %d members\n", qPrintable(cc.name), list.total_count());
    }

    // Pages: the committee and the keyword set above, sort fields both ways, the first pages in
    // turn; each the window's action until it has drawn (下一页 and back by 上一页, two pages),
    // against the two pages' statements run directly.
    double page_ours = 0, page_direct = 0;
    int page_runs = 0;
    for (const char* field : {"党员编号", "姓名", "出生日期", "转正时间"}) {
        for (const char* order : {"正序", "倒序"}) {
            sort_field->setCurrentText(QString::fromUtf8(field));
            sort_order->setCurrentText(QString::fromUtf8(order));
            click("第一页按钮");
            for (int p = 1; p < qMin(kPagesPerSort, list.page_count()); ++p) {
                const QString here = list.page_sql();
                click("下一页按钮");
                const QString next = list.page_sql();
                click("上一页按钮");
                const QVariantList params = list.filter_params();
                page_direct += bench::best_seconds([&] {
                    direct.run(here, params);
                    direct.run(next, params);
                });
                page_ours += bench::best_seconds([&] {
                    click("下一页按钮");
                    click("上一页按钮");
                });
                page_runs += 2;
                click("下一页按钮");
            }
        }
    }
    bench::print_line(QStringLiteral("member_list_page (%1)").arg(backend), page_ours / page_direct, kActionTarget,
                      page_ours / page_runs, page_direct / page_runs);
    bench::print_line(QStringLiteral("member_list_count (%1)").arg(backend), count_ours / count_direct, kActionTarget,
                      count_ours / counts.size(), count_direct / counts.size());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const QString& backend : test::backends()) bench_backend(backend);
    return 0;
}
