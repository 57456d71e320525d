/*
 * Checks how record numbers are built, read back from stored rows and handed out under contention,
 * and how search patterns and date texts are formed. The numbering tests climb in steps: pure text
 * functions first, then a scheme reading the greatest number out of a table, then insertion that
 * draws a number and retries on collision, and last eight threads saving through the application's
 * own save routines. Database tests run once per available backend against a TestDatabase, and
 * rows come from data slots that Qt Test pairs with the tests by name. The concurrent test takes
 * its save routines from a map keyed by kind, so a new kind of numbered row needs just an entry
 * there.
 */
#include "core/RecordCodes.h"
#include "books1/AppraisalBook.h"
#include "books1/InspectionBook.h"
#include "books2/SocialRelationBook.h"
#include "dues/DuesLedger.h"
#include "exchange/ImportEngine.h"
#include "orglife/OrgLifeData.h"
#include "recordbook/BookStore.h"
#include "register/MemberRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlDialect.h"
#include "tests/support/TestSupport.h"

#include <QSet>
#include <QtTest>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using md::CodePeriod;
using md::RecordNumberScheme;

class TestCodes : public QObject {
    Q_OBJECT
private slots:
    void next_code_data();
    void next_code();
    void scheme_rule_data();
    void scheme_rule();
    void stored_codes_by_number_data();
    void stored_codes_by_number();
    // Only the backend differs between the runs, so the shared helper supplies the rows. The test
    // reads them through a column named backend.
    void stored_codes_with_period_data() { md::test::add_backend_rows(); }
    void stored_codes_with_period();
    void insert_retries_on_collision_data() { md::test::add_backend_rows(); }
    void insert_retries_on_collision();
    void concurrent_saves_never_share_a_number_data();
    void concurrent_saves_never_share_a_number();
    void like_escape_texts();
    void like_search_data();
    void like_search();
    void date_texts();
};

// The column last holds the greatest number in use, so the code carries last + 1. Width is a
// minimum: 12 at width 4 gives 0013, while 9999 gives 10000 with five digits.
void TestCodes::next_code_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<QString>("code");
    QTest::newRow("continues") << "HD2024" << 4 << qint64(12) << "HD20240013";
    QTest::newRow("outgrows width, never cut") << "HD2024" << 4 << qint64(9999) << "HD202410000";
    QTest::newRow("first") << "HD2024" << 4 << qint64(0) << "HD20240001";
    QTest::newRow("S9") << "S" << 2 << qint64(9) << "S10";
    QTest::newRow("YH999") << "YH" << 3 << qint64(999) << "YH1000";
    QTest::newRow("no prefix") << "" << 3 << qint64(41) << "042";
    // A width below the digit count, even a negative one, must neither cut the number nor fail: 4
    // becomes plain 5 behind the X.
    QTest::newRow("negative width adds no zeros") << "X" << -2 << qint64(4) << "X5";
}

void TestCodes::next_code() {
    QFETCH(QString, prefix);
    QFETCH(int, width);
    QFETCH(qint64, last);
    QFETCH(QString, code);
    QCOMPARE(md::make_next_code(prefix, width, last), code);
}

// The period travels as an int and is cast back in the test, so the enum needs no handling as a
// test data type.
void TestCodes::scheme_rule_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("last_code");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("code");
    const QDate d2025(2025, 3, 7);
    // The full prefix for this day is HD2025. HD20240057 does not start with it, so its 57 is
    // ignored and counting starts again at 0001.
    QTest::newRow("year change restarts") << int(CodePeriod::Year) << "HD" << 4 << "HD20240057" << d2025 << "HD20250001";
    QTest::newRow("same year continues") << int(CodePeriod::Year) << "HD" << 4 << "HD20250057" << d2025 << "HD20250058";
    QTest::newRow("empty last code") << int(CodePeriod::Year) << "HD" << 4 << "" << d2025 << "HD20250001";
    QTest::newRow("month change") << int(CodePeriod::YearMonth) << "JC" << 3 << "JC202502031" << d2025 << "JC202503001";
    QTest::newRow("same month") << int(CodePeriod::YearMonth) << "JC" << 3 << "JC202503031" << d2025 << "JC202503032";
    // With no prefix the code is digits throughout, so the number can be found only by position:
    // 2025030709 splits into the day 20250307 and the number 09, giving 10.
    QTest::newRow("day") << int(CodePeriod::Day) << "" << 2 << "2025030709" << d2025 << "2025030710";
    QTest::newRow("no period") << int(CodePeriod::None) << "S" << 2 << "S07" << d2025 << "S08";
    QTest::newRow("width overflow") << int(CodePeriod::None) << "S" << 2 << "S99" << d2025 << "S100";
    // The stored number may already be longer than the width. Reading just the last two digits of
    // S100 would give 0 and produce S01 again; the whole rest after the prefix has to be read.
    QTest::newRow("past the width") << int(CodePeriod::None) << "S" << 2 << "S100" << d2025 << "S101";
    QTest::newRow("other prefix restarts") << int(CodePeriod::None) << "S" << 2 << "DJ07" << d2025 << "S01";
}

void TestCodes::scheme_rule() {
    QFETCH(int, period);
    QFETCH(QString, prefix);
    QFETCH(int, width);
    QFETCH(QString, last_code);
    QFETCH(QDate, today);
    QFETCH(QString, code);
    RecordNumberScheme s{prefix, CodePeriod(period), width};
    QCOMPARE(s.next_after(last_code, today), code);
}

// Each backend gets the same cases, because the greatest number is found by a query and must not
// depend on how a database compares text. The gap row shows that free numbers are not reused: S01,
// S02, S07 lead to S08, not S03.
void TestCodes::stored_codes_by_number_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("next");
    for (const QString& b : md::test::backends()) {
        QTest::newRow(qPrintable(b + " empty")) << b << QStringList{} << "S01";
        QTest::newRow(qPrintable(b + " S09")) << b << QStringList{"S01", "S09"} << "S10";
        QTest::newRow(qPrintable(b + " gap")) << b << QStringList{"S01", "S02", "S07"} << "S08";
        QTest::newRow(qPrintable(b + " S99 then S100")) << b << QStringList{"S98", "S99"} << "S100";
        // As text S99 sorts above S100, so taking the greatest text would offer S100 a second
        // time. Comparing 99 and 100 as numbers gives S101.
        QTest::newRow(qPrintable(b + " S100 then S101")) << b << QStringList{"S99", "S100"} << "S101";
        // Other prefixes, lower case and non-digit rests do not count.
        QTest::newRow(qPrintable(b + " foreign codes")) << b << QStringList{"S03", "SX90", "s50", "S4a", "DJ77"} << "S04";
    }
}

void TestCodes::stored_codes_by_number() {
    QFETCH(QString, backend);
    QFETCH(QStringList, stored);
    QFETCH(QString, next);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    for (const QString& code : stored)
        QVERIFY(db.conn().execute(QStringLiteral("INSERT INTO 党员身份选项表 (身份编号, 身份名称) VALUES (?, ?)"),
                                  {code, QStringLiteral("名") + code}));
    RecordNumberScheme s{QStringLiteral("S"), CodePeriod::None, 2};
    // The stored codes go in through plain SQL, so the result depends on the table's content alone
    // and not on a counter kept by earlier draws.
    QCOMPARE(s.next_stored_code(db.conn(), QStringLiteral("党员身份选项表"), QStringLiteral("身份编号")), next);
    // Names outside the schema never reach SQL.
    QCOMPARE(s.next_stored_code(db.conn(), QStringLiteral("党员身份选项表"), QStringLiteral("身份编号 OR 1=1")), QString());
    // An unknown table gives -1 rather than 0. Zero is what leads to number 1, so a failure
    // reported as zero would look like an empty table.
    QCOMPARE(s.greatest_stored_number(db.conn(), QStringLiteral("无此表"), QStringLiteral("身份编号"), QDate::currentDate()),
             qint64(-1));
}

void TestCodes::stored_codes_with_period() {
    QFETCH(QString, backend);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    // The last two codes begin with RC2025 but go on with _99 and %1, which are no digits. They
    // must not count, and as they hold LIKE wildcards they also show that such characters in
    // stored codes do no harm to the query.
    const QStringList codes{"RC20240057", "RC20250003", "RC20250012", "RC2025_99", "RC2025%1"};
    for (const QString& code : codes)
        QVERIFY(db.conn().execute(QStringLiteral("INSERT INTO 日程表 (编号, 日期) VALUES (?, ?)"),
                                  {code, code.mid(2, 4)}));
    RecordNumberScheme s{QStringLiteral("RC"), CodePeriod::Year, 4};
    // For 2025 the numbers 3 and 12 count, so the next is 0013; the 57 of 2024 belongs to another
    // period. For 2026 no code matches and the number starts at 0001.
    QCOMPARE(s.next_stored_code(db.conn(), QStringLiteral("日程表"), QStringLiteral("编号"), QDate(2025, 6, 1)),
             QStringLiteral("RC20250013"));
    QCOMPARE(s.next_stored_code(db.conn(), QStringLiteral("日程表"), QStringLiteral("编号"), QDate(2026, 1, 1)),
             QStringLiteral("RC20260001"));
    // A filter narrows the rows the number comes from.
    QCOMPARE(s.next_stored_code(db.conn(), QStringLiteral("日程表"), QStringLiteral("编号"), QDate(2025, 6, 1),
                                QStringLiteral("编号 <> ?"), {QStringLiteral("RC20250012")}),
             QStringLiteral("RC20250004"));
}

// The insert callback reports success as a bool, and insert_with_next_code must tell a taken code,
// which is worth another draw, from any other failure. The counter calls shows how many attempts
// were made.
void TestCodes::insert_retries_on_collision() {
    QFETCH(QString, backend);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    md::Connection& c = db.conn();
    RecordNumberScheme s{QStringLiteral("S"), CodePeriod::None, 2};
    const QString insert_sql = QStringLiteral("INSERT INTO 党员类别表 (类别编号, 类别名称) VALUES (?, ?)");
    int calls = 0;
    // The collision needs a second connection that writes while the first has its transaction
    // open, so this part runs on Postgres alone. The checks after the block run on every backend.
    if (db.kind() == md::DbKind::Postgres) {
        // A writer that takes no numbering lock (another workstation on its own connection)
        // stores the same code between our draw and our insert, once: the next code is tried.
        md::Connection other;
        QVERIFY(other.open_postgres_conninfo(md::test::TestDatabase::pg_conninfo(db.location())));
        // On the first call the other connection stores the drawn code before ours tries it, so
        // our insert is refused. Later calls skip that step and succeed. The same lambda serves
        // again below once calls is set back to 0.
        auto insert = [&](const QString& code) {
            if (++calls == 1 && !other.execute(insert_sql, {code, QStringLiteral("别处")}))
                return false;
            return c.execute(insert_sql, {code, QStringLiteral("本机")});
        };
        // The table is empty, so S01 is drawn first and lost to the other connection. The second
        // draw must see that row and give S02.
        QCOMPARE(md::insert_with_next_code(c, s, QStringLiteral("党员类别表"), QStringLiteral("类别编号"), insert),
                 QStringLiteral("S02"));
        QCOMPARE(calls, 2);
        md::Recordset rs(&c);
        QVERIFY(rs.open(QStringLiteral("select 类别编号, 类别名称 from 党员类别表 order by 类别编号")));
        QCOMPARE(rs.record_count(), 2);
        QCOMPARE(rs.text(1), QStringLiteral("别处"));
        rs.move_next();
        QCOMPARE(rs.text(0), QStringLiteral("S02"));
        QCOMPARE(rs.text(1), QStringLiteral("本机"));
        rs.close();

        // Inside the caller's transaction: the refused insert must not spoil the transaction.
        calls = 0;
        // Postgres refuses further statements in a transaction after one fails, until a rollback
        // to a savepoint. The retry therefore has to undo the refused insert alone and keep K1,
        // which the caller stored earlier in the same transaction.
        md::Transaction outer(c);
        QVERIFY(c.execute(QStringLiteral("INSERT INTO 党员类别表 (类别编号, 类别名称) VALUES ('K1', '同一事务')")));
        // K1 lacks the S prefix and does not count. S03 is drawn and taken by the other
        // connection, so S04 is the code returned.
        QCOMPARE(md::insert_with_next_code(c, s, QStringLiteral("党员类别表"), QStringLiteral("类别编号"), insert),
                 QStringLiteral("S04"));
        QVERIFY(outer.commit());
        // Five rows: S01 and S02 from the first round, then K1, S03 from the other connection and
        // S04. A lost K1 or a leftover of the refused attempt would change the count.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM 党员类别表")).toInt(), 5);
    }

    // The draw and the insert are one transaction: a failed insert leaves nothing of its own.
    calls = 0;
    // The first statement stores a row and the second fails because its table does not exist,
    // which leaves a half-done save for insert_with_next_code to roll back.
    auto half = [&](const QString& code) {
        ++calls;
        return c.execute(insert_sql, {code, QStringLiteral("半截")}) && c.execute(QStringLiteral("INSERT INTO 无此表 VALUES (1)"));
    };
    QCOMPARE(md::insert_with_next_code(c, s, QStringLiteral("党员类别表"), QStringLiteral("类别编号"), half), QString());
    QCOMPARE(calls, 1);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM 党员类别表 WHERE 类别名称 = ?"), {QStringLiteral("半截")}).toInt(), 0);

    // A failure that is no collision is not retried.
    calls = 0;
    // Nothing is written before the failure here, so this shows the retry decision by itself.
    // Repeating such an error would repeat the same failure.
    auto failing = [&](const QString&) { ++calls; return c.execute(QStringLiteral("INSERT INTO 无此表 VALUES (1)")); };
    QCOMPARE(md::insert_with_next_code(c, s, QStringLiteral("党员类别表"), QStringLiteral("类别编号"), failing), QString());
    QCOMPARE(calls, 1);
    // Both failed calls must have closed the transactions they opened. A depth above 0 would leave
    // later work on this connection inside a transaction that nobody commits.
    QCOMPARE(c.transaction_depth(), 0);
}

namespace {

// One numbered save of a kind on a workstation's connection: the codes it stored, none when it failed.
using NumberedSave = std::function<QStringList(md::Connection& c, int station)>;

// The table and column must be the ones that save writes to, because the test counts their rows
// and compares the result with the codes returned.
struct NumberedKind {
    QString table, column;
    NumberedSave save;
};

// An empty code means a failed save. Turning it into an empty list keeps it out of the collected
// codes and lets the caller test every kind with isEmpty.
QStringList one(const QString& code) { return code.isEmpty() ? QStringList() : QStringList{code}; }

QStringList book_save(md::Connection& c, const md::BookSetup& setup, const QString& member, const QVariantMap& values) {
    md::BookStore store(setup, c);
    return one(store.insert(member, QString(), values));
}

// The lambdas live on in the returned map after this function ends, so they take the text u by
// value. The inner callbacks may capture by reference, as they are used while the save that made
// them is still running.
QHash<QString, NumberedKind> numbered_kinds() {
    using md::Connection;
    const QString u = QStringLiteral("站");
    QHash<QString, NumberedKind> k;
    k.insert(QStringLiteral("codes"), {QStringLiteral("党员类别表"), QStringLiteral("类别编号"), [u](Connection& c, int t) {
        const RecordNumberScheme s{QStringLiteral("HD"), CodePeriod::Year, 4};
        return one(md::insert_with_next_code(c, s, QStringLiteral("党员类别表"), QStringLiteral("类别编号"), [&](const QString& code) {
            return c.execute(QStringLiteral("INSERT INTO 党员类别表 (类别编号, 类别名称) VALUES (?, ?)"), {code, u + QString::number(t)});
        }));
    }});
    k.insert(QStringLiteral("members"), {QStringLiteral("党员信息表"), QStringLiteral("党员编号"), [u](Connection& c, int t) {
        md::MemberRecord m;
        m.set(QStringLiteral("姓名"), u + QString::number(t));
        return one(md::insert_member(c, m));
    }});
    // Each thread writes for a member of its own, M0 to M7, yet the numbers must still differ
    // across the whole table.
    k.insert(QStringLiteral("book by year"), {QStringLiteral("党员考评记录表"), QStringLiteral("记录编号"), [](Connection& c, int t) {
        return book_save(c, md::appraisal_book(), QStringLiteral("M%1").arg(t), {{QStringLiteral("考评项目"), QStringLiteral("德")}});
    }});
    // Here all threads write for the same member M1, so they compete within one member's records
    // as well.
    k.insert(QStringLiteral("book by member"), {QStringLiteral("社会关系信息表"), QStringLiteral("记录编号"), [](Connection& c, int) {
        return book_save(c, md::social_relation_book(), QStringLiteral("M1"), {});
    }});
    // One save stores two members' records and returns their numbers through the out parameter.
    // The list is used only on success, so numbers from a failed batch are not counted as stored.
    k.insert(QStringLiteral("book batch"), {QStringLiteral("党员考察记录表"), QStringLiteral("记录编号"), [](Connection& c, int t) {
        const md::BookSetup setup = md::inspection_book();
        md::BookStore store(setup, c);
        QStringList numbers;
        return store.insert_batch({QStringLiteral("A%1").arg(t), QStringLiteral("B%1").arg(t)}, {}, &numbers) ? numbers : QStringList();
    }});
    k.insert(QStringLiteral("dues"), {QStringLiteral("收费登记表"), QStringLiteral("总账编号"), [](Connection& c, int t) {
        return one(md::dues::insert_with_ledger_number(c, [&](const QString& number) {
            return c.execute(QStringLiteral("INSERT INTO 收费登记表 (总账编号, 人员编号) VALUES (?, ?)"), {number, QStringLiteral("M%1").arg(t)});
        }).number);
    }});
    k.insert(QStringLiteral("finance"), {QStringLiteral("财务信息表"), QStringLiteral("财务编号"), [u](Connection& c, int t) {
        const RecordNumberScheme s{QStringLiteral("CW"), CodePeriod::Year, 4};
        return one(md::insert_with_next_code(c, s, QStringLiteral("财务信息表"), QStringLiteral("财务编号"), [&](const QString& code) {
            return c.execute(QStringLiteral("INSERT INTO 财务信息表 (财务编号, 收支摘要) VALUES (?, ?)"), {code, u + QString::number(t)});
        }));
    }});
    k.insert(QStringLiteral("org life"), {QStringLiteral("组织生活会记录表"), QStringLiteral("会议编号"), [u](Connection& c, int t) {
        return one(md::orglife::insert_with_next_activity_number(c, md::orglife::meeting_numbering(), [&](const QString& no) {
            return c.execute(QStringLiteral("INSERT INTO 组织生活会记录表 (会议编号, 会议主题) VALUES (?, ?)"), {no, u + QString::number(t)});
        }));
    }});
    k.insert(QStringLiteral("schedule"), {QStringLiteral("日程表"), QStringLiteral("编号"), [](Connection& c, int) {
        // The day is read once and used for both the number and the row's date. Two separate reads
        // could fall on either side of midnight and give a code of one day to a row of the next.
        const QDate day = QDate::currentDate();
        return one(md::insert_with_next_code(c, md::orglife::schedule_numbering(), QStringLiteral("日程表"), QStringLiteral("编号"),
                                             [&](const QString& code) {
            return c.execute(QStringLiteral("INSERT INTO 日程表 (编号, 日期) VALUES (?, ?)"), {code, md::orglife::schedule_day_key(day)});
        }, day));
    }});
    // The plan holds ten rows without keys, so a single save has to draw ten numbers. With 8
    // threads and 50 saves that makes 4000 keys in one table.
    k.insert(QStringLiteral("imports"), {QStringLiteral("财务信息表"), QStringLiteral("财务编号"), [u](Connection& c, int t) {
        md::exchange::ImportPlan plan;
        plan.table = QStringLiteral("财务信息表");
        plan.columns = {QStringLiteral("收支摘要")};
        plan.generate_keys = true;
        plan.key_column = QStringLiteral("财务编号");
        for (int r = 0; r < 10; ++r) plan.rows << md::exchange::ImportRow{r + 2, {u + QString::number(t)}};
        const md::exchange::WriteResult w = md::exchange::write_import_plan(c, plan);
        return w.ok ? w.keys : QStringList();
    }});
    return k;
}

}  // namespace

// Rows carry only the kind's name, and the test looks up the entry again. The names are sorted
// because a QHash has no fixed order and the rows should run in the same order each time.
void TestCodes::concurrent_saves_never_share_a_number_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("kind");
    QStringList kinds = numbered_kinds().keys();
    kinds.sort();
    for (const QString& b : md::test::backends())
        for (const QString& kind : kinds) QTest::newRow(qPrintable(b + QLatin1Char(' ') + kind)) << b << kind;
}

// Eight workstations, each on its own connection, save at once: every save succeeds and no
// number is handed out twice, for every kind of numbered row.
void TestCodes::concurrent_saves_never_share_a_number() {
    QFETCH(QString, backend);
    QFETCH(QString, kind);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    const NumberedKind k = numbered_kinds().value(kind);
    constexpr int kThreads = 8, kSaves = 50;
    // Both vectors get their full size before a thread starts, and each thread touches only the
    // slot of its own index, so they need no lock.
    std::vector<QStringList> stored(kThreads);
    std::vector<QString> problems(kThreads);
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    for (int t = 0; t < kThreads; ++t) {
        // The index t is copied because the loop variable changes while the thread runs. Failures
        // are kept as text, since a QVERIFY in here would return from the lambda only and not end
        // the test.
        threads.emplace_back([&, t] {
            md::Connection c;
            const bool open = db.open_second(c);
            // The count goes up even when opening failed. Otherwise the other threads would wait
            // for this one forever.
            ++ready;
            while (ready < kThreads) std::this_thread::yield();   // start together
            if (!open) {
                problems[size_t(t)] = QStringLiteral("open: ") + c.last_error();
                return;
            }
            for (int i = 0; i < kSaves; ++i) {
                const QStringList codes = k.save(c, t);
                if (codes.isEmpty()) {
                    problems[size_t(t)] = QStringLiteral("save %1 failed: %2").arg(i).arg(c.last_error());
                    return;
                }
                stored[size_t(t)] << codes;
            }
        });
    }
    // Joining comes before any check: the results are complete only then, and a failing check
    // returns from the test, which would destroy running threads and end the program.
    for (std::thread& th : threads) th.join();
    QSet<QString> all;
    int total = 0;
    for (int t = 0; t < kThreads; ++t) {
        QVERIFY2(problems[size_t(t)].isEmpty(), qPrintable(problems[size_t(t)]));
        total += int(stored[size_t(t)].size());
        for (const QString& code : stored[size_t(t)]) all.insert(code);
    }
    // At least 400 codes are expected; batches and imports return more than one code per save, so
    // this is a lower bound.
    QVERIFY(total >= kThreads * kSaves);
    // The set drops duplicates, so equal sizes mean no code was returned twice. The two queries
    // below compare the table itself with the codes: no row missing or extra, and no number
    // repeated.
    QCOMPARE(int(all.size()), total);
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(k.table)).toInt(), total);
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM %2").arg(k.column, k.table)).toInt(), total);
    // Eight threads with 50 saves of one code each make 400 numbers. Starting from an empty table
    // without gaps, the last one is 0400.
    if (kind == QStringLiteral("codes"))
        QVERIFY(all.contains(RecordNumberScheme{QStringLiteral("HD"), CodePeriod::Year, 4}.full_prefix(QDate::currentDate()) +
                             QStringLiteral("0400")));
}

// Percent, underscore and the backslash itself get a backslash in front. Brackets and apostrophes
// stay as they are; the apostrophe needs no doubling because the pattern is passed as a bound
// value.
void TestCodes::like_escape_texts() {
    QCOMPARE(md::escape_like_pattern(QStringLiteral("50%_a[b]")), QStringLiteral("50\\%\\_a[b]"));
    QCOMPARE(md::escape_like_pattern(QStringLiteral("a%b%c")), QStringLiteral("a\\%b\\%c"));
    QCOMPARE(md::escape_like_pattern(QStringLiteral("O'Brien")), QStringLiteral("O'Brien"));
    QCOMPARE(md::escape_like_pattern(QStringLiteral("c:\\x")), QStringLiteral("c:\\\\x"));
    QCOMPARE(md::like_contains_pattern(QStringLiteral("_")), QStringLiteral("%\\_%"));
}

// The stored rows include near misses that an unescaped keyword would also find: 500 for 50%, axb
// for a_b. The expected lists leave them out. The abc row demands matching without regard to case
// on each backend.
void TestCodes::like_search_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("found");
    for (const QString& b : md::test::backends()) {
        QTest::newRow(qPrintable(b + " percent")) << b << "50%" << QStringList{"打折50%", "50%%"};
        QTest::newRow(qPrintable(b + " underscore")) << b << "a_b" << QStringList{"a_b"};
        QTest::newRow(qPrintable(b + " brackets")) << b << "[x]" << QStringList{"[x]"};
        QTest::newRow(qPrintable(b + " caret")) << b << "^" << QStringList{"^上"};
        QTest::newRow(qPrintable(b + " backslash")) << b << "\\" << QStringList{"c:\\d"};
        QTest::newRow(qPrintable(b + " apostrophe")) << b << "O'B" << QStringList{"O'Brien"};
        QTest::newRow(qPrintable(b + " case-insensitive")) << b << "abc" << QStringList{"ABC", "xabcx"};
        QTest::newRow(qPrintable(b + " chinese")) << b << "打折" << QStringList{"打折50%"};
    }
}

void TestCodes::like_search() {
    QFETCH(QString, backend);
    QFETCH(QString, keyword);
    QFETCH(QStringList, found);
    md::test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    const QStringList rows{"打折50%", "500", "50%%", "a_b", "axb", "[x]", "x", "^上", "c:\\d", "cd",
                           "O'Brien", "ABC", "xabcx", "ab"};
    for (const QString& r : rows)
        QVERIFY(db.conn().execute(QStringLiteral("INSERT INTO 档案所在选项表 (档案所在) VALUES (?)"), {r}));
    md::SqlDialect d;
    // The dialect must know the backend before like() builds the condition, since the same keyword
    // has to find the same rows on each of them.
    d.kind = db.kind();
    md::Recordset rs(&db.conn());
    QVERIFY(rs.open(QStringLiteral("select 档案所在 from 档案所在选项表 where ") + d.like(QStringLiteral("档案所在")),
                    {md::like_contains_pattern(keyword)}));
    QStringList got;
    for (; !rs.eof(); rs.move_next())
        got << rs.text(0);
    // The query sets no order, so both lists are sorted here by the same rule before they are
    // compared.
    got.sort();
    found.sort();
    QCOMPARE(got, found);
}

// Month, day, hour, minute and second appear without leading zeros, so these texts do not sort by
// date. The flag true drops the time; with false, midnight is still written out as 0:0:0.
void TestCodes::date_texts() {
    const QDateTime t(QDate(2016, 1, 5), QTime(8, 3, 9));
    QCOMPARE(md::format_date_time(t, true), QStringLiteral("2016-1-5"));
    QCOMPARE(md::format_date_time(t, false), QStringLiteral("2016-1-5 8:3:9"));
    QCOMPARE(md::format_date_time(QDateTime(QDate(2024, 12, 31), QTime(0, 0)), false), QStringLiteral("2024-12-31 0:0:0"));
}

QTEST_MAIN(TestCodes)
#include "test_codes.moc"
