// The same answer on both backends: keyword folding, the finance statistics' wildcard keyword,
// 党龄 without 入党时间 and the summary print of a query that could not be built.
#include "core/RecordCodes.h"
#include "dues/DuesStatisticsQuery.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlDialect.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/MessageBox.h"
#include "recordbook/SummaryPrints.h"
#include "tests/support/SharedDatabase.h"
#include "tests/test_books1_support.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace md;

namespace {

struct Parity : test::SharedDatabase {
    using SharedDatabase::SharedDatabase;
    Connection& c() { return db.conn(); }
    SqlDialect dialect() const {
        SqlDialect d;
        d.kind = db.kind();
        return d;
    }
    // The first column of every row of `sql`, joined with "|".
    QString column(const QString& sql, const QVariantList& params = {}) {
        Recordset rs(&c());
        if (!rs.open(sql, params)) return QStringLiteral("<failed>");
        QStringList out;
        for (; !rs.eof(); rs.move_next()) out << rs.text(0);
        return out.join(QLatin1Char('|'));
    }
};

using ParityCase = std::function<QString(Parity&)>;

// Stores each of `values` as a row of table.column (keyed by `key`), then gives for each word the
// values a LIKE on the column finds with pattern(word), in stored order.
QString found_by(Parity& p, const QString& table, const QString& key, const QString& column,
                 std::initializer_list<const char*> values, std::initializer_list<const char*> words,
                 QString (*pattern)(const QString&)) {
    int n = 0;
    for (const char* v : values)
        if (!p.c().execute(QStringLiteral("insert into %1 (%2, %3) values (?, ?)").arg(table, key, column),
                           {QStringLiteral("K%1").arg(++n, 3, 10, QLatin1Char('0')), QString::fromUtf8(v)}))
            return QStringLiteral("<insert>");
    QStringList out;
    for (const char* word : words)
        out << QString::fromUtf8(word) + QLatin1Char('=') +
                   p.column(QStringLiteral("select %1 from %2 where ").arg(column, table) + p.dialect().like(column) +
                                QStringLiteral(" order by ") + key,
                            {pattern(QString::fromUtf8(word))});
    return out.join(QLatin1Char(' '));
}

// Member names found by each keyword, as every keyword filter matches them.
QString keyword_fold(Parity& p) {
    return found_by(p, QStringLiteral("党员信息表"), QStringLiteral("党员编号"), QStringLiteral("姓名"),
                    {"Σ", "σ", "ς", "İ", "i", "I"}, {"σ", "Σ", "ς", "i", "İ"}, like_contains_pattern);
}

// 财务统计's keyword: % and _ are wildcards, a backslash stands for itself.
QString finance_keyword(Parity& p) {
    return found_by(p, QStringLiteral("财务信息表"), QStringLiteral("财务编号"), QStringLiteral("收支摘要"),
                    {"a\\b", "aXb", "a_b", "5%", "50"}, {"a\\b", "a_b", "5%", "\\"}, like_wildcard_pattern);
}

// Tab 2 of the dues statistics: 党龄 of a member with and without 入党时间.
QString party_age(Parity& p) {
    for (const auto& [number, joined] : {std::pair{"M1", QVariant(QDateTime(QDate(2010, 7, 1), QTime(0, 0)))}, std::pair{"M2", QVariant()}})
        if (!p.c().execute(QStringLiteral("insert into 党员信息表 (党员编号, 姓名, 入党时间) values (?, ?, ?)"),
                           {QString::fromUtf8(number), QString::fromUtf8(number), joined}) ||
            !p.c().execute(QStringLiteral("insert into 党费预交信息表 (党员编号, 起始年月, 截止年月, 缴费状态) values (?, '2017年1月', '2017年6月', '待缴费')"),
                           {QString::fromUtf8(number)}))
            return QStringLiteral("<insert>");
    const dues::Statement st = dues::statistics_statement(dues::StatisticsTab::Open, dues::DuesQueryState{},
                                                          dues::StatisticsChoice{}, p.dialect(), 2017, p.c());
    Recordset rs(&p.c());
    if (!st.ok() || !rs.open(st.sql, st.params)) return QStringLiteral("<failed>");
    QStringList out;
    for (; !rs.eof(); rs.move_next()) out << rs.text("党员编号") + QLatin1Char(':') + rs.text("党龄");
    return out.join(QLatin1Char('|'));
}

// A summary whose query could not be built: its title, no rows and no message.
QString unbuilt_summary_print(Parity& p) {
    QTemporaryDir tmp;
    ui::TestHarness h;
    const QString pdf = tmp.filePath(QStringLiteral("s.pdf"));
    h.on_print_preview = [pdf](QPrinter* printer) { printer->setOutputFileName(pdf); };
    ReportObject report;
    const bool shown = print_summary_detail(report, QStringLiteral("奖惩汇总明细表"), SummaryQuery{}, {}, p.c(), nullptr, false);
    return QStringLiteral("shown=%1 previews=%2 messages=%3 title=%4")
        .arg(shown)
        .arg(h.previews)
        .arg(h.message_texts().join(QLatin1Char('|')))
        .arg(test::pdf_text(pdf).contains(QStringLiteral("奖惩汇总明细表")));
}

const QHash<QString, ParityCase>& parity_cases() {
    static const QHash<QString, ParityCase> cases{{QStringLiteral("keyword fold"), keyword_fold},
                                                  {QStringLiteral("finance keyword"), finance_keyword},
                                                  {QStringLiteral("party age"), party_age},
                                                  {QStringLiteral("unbuilt summary print"), unbuilt_summary_print}};
    return cases;
}

}  // namespace

class TestBackendParity : public QObject {
    Q_OBJECT
    test::TestHome home_;   // the report templates
private slots:
    void same_answer_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("keyword fold") << "keyword fold" << QString::fromUtf8("σ=Σ|σ Σ=Σ|σ ς=ς i=İ|i|I İ=İ|i|I");
        QTest::newRow("finance keyword") << "finance keyword" << QString::fromUtf8("a\\b=a\\b a_b=a\\b|aXb|a_b 5%=5%|50 \\=a\\b");
        QTest::newRow("party age") << "party age" << QString::fromUtf8("M1:7|M2:");
        QTest::newRow("unbuilt summary print") << "unbuilt summary print" << QString::fromUtf8("shown=1 previews=1 messages= title=1");
    }
    // Each case on every backend: every backend gives the expected answer, so all give the same.
    void same_answer() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        for (const QString& backend : test::backends()) {
            Parity p(backend);
            QVERIFY2(p.db.ok(), qPrintable(p.db.error()));
            QCOMPARE(parity_cases().value(name)(p), expected);
        }
    }
};

QTEST_MAIN(TestBackendParity)
#include "test_backend_parity.moc"
