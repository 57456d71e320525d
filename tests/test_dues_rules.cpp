// The dues tables and the rules every dues window shares: period texts, month counts and lists,
// half-years and quarters, month row numbers, the ledger and batch numbers of a month under
// concurrent workstations, and the prepayment status.
#include "dues/DuesLedger.h"
#include "dues/DuesPeriods.h"
#include "platform/db/Schema.h"
#include "tests/test_dues_fixture.h"
#include <QtTest>

using namespace md;
using namespace md::dues;

namespace {

// Returns the result of the INSERT, so a number already stored or too long for its column comes
// back as false. The numbering helpers take that false as a failed attempt. The period is fixed
// because these tests look at the number; the member can be changed to tell whose row was stored.
bool insert_ledger(Connection& c, const QString& number, const QString& member = QStringLiteral("1")) {
    return c.execute(QStringLiteral("INSERT INTO 收费登记表 (总账编号, 人员编号, 起始年月, 截止年月) VALUES (?, ?, '2016年1月', '2016年1月')"),
                     {number, member});
}

// The batch counterpart of insert_ledger, with the same meaning of its result.
bool insert_batch(Connection& c, const QString& number) {
    return c.execute(QStringLiteral("INSERT INTO 机构汇总缴费信息表 (记录号, 交款人) VALUES (?, '李四')"), {number});
}

}  // namespace

// Each database test builds its own DuesFixture and so starts from its own data. The expected
// numbers with 201604 rest on the fixture's clock standing in April 2016 until a test moves it.
class TestDuesRules : public QObject {
    Q_OBJECT
private slots:
    void periods_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // The count takes in both end months and is not clamped, so a reversed period gives zero
        // or less. Callers cannot take it for the length of the list.
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("months");
        // Two months of 2016, all twelve of 2017 and two of 2018 make the 16 that the row expects.
        QStringList across;
        across << QStringLiteral("2016年11月") << QStringLiteral("2016年12月");
        for (int m = 1; m <= 12; ++m) across << year_month_text(2017, m);
        across << QStringLiteral("2018年1月") << QStringLiteral("2018年2月");
        QTest::newRow("across two year ends") << QStringLiteral("2016年11月") << QStringLiteral("2018年2月") << 16 << across;
        QTest::newRow("one month") << QStringLiteral("2016年3月") << QStringLiteral("2016年3月") << 1
                                   << QStringList{QStringLiteral("2016年3月")};
        // The count is (2016 - 2017) * 12 + 8 - 5 + 1 = -8, while the list still runs from month 5
        // to month 8 of the end year. Count and list therefore disagree for such a period, and
        // this row pins both results.
        QTest::newRow("start year after end year") << QStringLiteral("2017年5月") << QStringLiteral("2016年8月") << -8
                                                   << QStringList{QStringLiteral("2016年5月"), QStringLiteral("2016年6月"),
                                                                  QStringLiteral("2016年7月"), QStringLiteral("2016年8月")};
        // Within one year the count is 3 - 9 + 1 = -5 and the list is empty.
        QTest::newRow("start month after end month") << QStringLiteral("2016年9月") << QStringLiteral("2016年3月") << -5 << QStringList{};
        // The year step adds 12: 12 + 1 - 12 + 1 = 2.
        QTest::newRow("december to january") << QStringLiteral("2016年12月") << QStringLiteral("2017年1月") << 2
                                             << QStringList{QStringLiteral("2016年12月"), QStringLiteral("2017年1月")};
    }
    void periods() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, count);
        QFETCH(QStringList, months);
        // The four parts are cut from the same texts the windows work with, so this checks
        // year_part and month_part along with the calculation.
        QCOMPARE(month_count(year_part(start), month_part(start), year_part(end), month_part(end)), count);
        QCOMPARE(build_month_list(year_part(start), month_part(start), year_part(end), month_part(end)), months);
    }

    // Months 6 and 7 lie on either side of the half-year boundary, and 1 and 12 are the ends of
    // the year. Between them the four rows reach each half and each quarter once or twice.
    void month_texts_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("half");
        QTest::addColumn<QString>("quarter");
        QTest::newRow("1") << QStringLiteral("2016年1月") << QStringLiteral("2016年上半年") << QStringLiteral("2016年第一季度");
        QTest::newRow("6") << QStringLiteral("2016年6月") << QStringLiteral("2016年上半年") << QStringLiteral("2016年第二季度");
        QTest::newRow("7") << QStringLiteral("2016年7月") << QStringLiteral("2016年下半年") << QStringLiteral("2016年第三季度");
        QTest::newRow("12") << QStringLiteral("2016年12月") << QStringLiteral("2016年下半年") << QStringLiteral("2016年第四季度");
    }
    void month_texts() {
        QFETCH(QString, month);
        QFETCH(QString, half);
        QFETCH(QString, quarter);
        QCOMPARE(half_year_text(month), half);
        QCOMPARE(quarter_text(month), quarter);
        // The year part keeps its 年, so it can be joined with a month text without adding
        // anything.
        QCOMPARE(year_part(month), QStringLiteral("2016年"));
    }

    // A detail number is the ledger number, MX and the position in two digits. The padding keeps
    // text order equal to number order: MX09 sorts before MX12, where MX9 would not.
    void detail_numbers() {
        QStringList numbers;
        for (int j = 1; j <= 12; ++j) numbers << detail_number(QStringLiteral("ZZ2016040001"), j);
        QCOMPARE(numbers.first(), QStringLiteral("ZZ2016040001MX01"));
        QCOMPARE(numbers.last(), QStringLiteral("ZZ2016040001MX12"));
        QCOMPARE(detail_number(QStringLiteral("ZZ2016040001"), 9), QStringLiteral("ZZ2016040001MX09"));
    }

    // Numbers follow the greatest of the month by value and restart in the next month.
    void numbers_by_month_data() { test::add_backend_rows(); }
    void numbers_by_month() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        // The helper draws a number and hands it to the callback, which has to store it and report
        // whether that worked. The number that was finally stored comes back in the result.
        auto ledger = [&] { return insert_with_ledger_number(f.conn(), [&](const QString& n) { return insert_ledger(f.conn(), n); }); };
        auto batch = [&] { return insert_with_batch_number(f.conn(), [&](const QString& n) { return insert_batch(f.conn(), n); }); };
        // Asking for the next number does not use it up: the insert that follows still gets 0001.
        QCOMPARE(next_ledger_number(f.conn()), QStringLiteral("ZZ2016040001"));
        QCOMPARE(ledger().number, QStringLiteral("ZZ2016040001"));
        QCOMPARE(ledger().number, QStringLiteral("ZZ2016040002"));
        // Batches count on their own, so the two ledger numbers already given do not move the
        // first batch past 0001.
        QCOMPARE(batch().number, QStringLiteral("HZ2016040001"));
        QCOMPARE(batch().number, QStringLiteral("HZ2016040002"));
        // An older month's greater sequence does not count.
        QVERIFY(insert_ledger(f.conn(), QStringLiteral("ZZ2016030057")));
        QCOMPARE(ledger().number, QStringLiteral("ZZ2016040003"));
        // A deleted payment's number is never given again: its receipt may be in the payer's hands.
        QVERIFY(f.conn().execute(QStringLiteral("DELETE FROM 收费登记表 WHERE 总账编号 = 'ZZ2016040003'")));
        // The greatest April row left in the table is 0002, yet 0004 is expected. The number must
        // therefore be remembered somewhere other than in the remaining rows.
        QCOMPARE(next_ledger_number(f.conn()), QStringLiteral("ZZ2016040004"));
        QCOMPARE(ledger().number, QStringLiteral("ZZ2016040004"));
        // Moving the clock into May changes the month part of the number, and both sequences start
        // again at 0001.
        f.set_clock(QDateTime(QDate(2016, 5, 2), QTime(8, 0)));
        QCOMPARE(ledger().number, QStringLiteral("ZZ2016050001"));
        QCOMPARE(batch().number, QStringLiteral("HZ2016050001"));
        // The five rows are 0001, 0002 and 0004 of April, 0057 of March and 0001 of May; 0003 was
        // deleted.
        QCOMPARE(f.count(QStringLiteral("收费登记表")), 5);
    }

    // Another workstation stores the drawn number between the draw and the insert: the next one is
    // taken, inside the caller's transaction. On the server only: the local file keeps other
    // writers out while a number is drawn and stored.
    void number_taken_meanwhile_data() {
        QTest::addColumn<QString>("backend");
        if (test::backends().contains(QStringLiteral("postgres"))) QTest::newRow("postgres") << QStringLiteral("postgres");
    }
    void number_taken_meanwhile() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        // A second connection to the same database plays the other workstation. What it stores
        // lies outside the transactions of the first connection.
        Connection other;
        QVERIFY(f.db.db.open_second(other));
        QVERIFY(insert_ledger(f.conn(), QStringLiteral("ZZ2016040001")));
        int attempts = 0;
        // With 0001 stored, the first attempt draws 0002. The other connection stores that number
        // first, so the insert here fails on the key and returns false. The helper then calls
        // again with 0003, which goes in at the second attempt.
        const StoredNumber got = insert_with_ledger_number(f.conn(), [&](const QString& n) {
            if (++attempts == 1 && !insert_ledger(other, n, QStringLiteral("2"))) return false;
            return insert_ledger(f.conn(), n);
        });
        QCOMPARE(int(got.outcome), int(NumberOutcome::Stored));
        QCOMPARE(got.number, QStringLiteral("ZZ2016040003"));
        // Row 0002 must still belong to member 2: the retry may not overwrite the other
        // workstation's payment.
        QCOMPARE(f.value(QStringLiteral("SELECT 人员编号 FROM 收费登记表 WHERE 总账编号='ZZ2016040002'")).toString(), QStringLiteral("2"));
        QCOMPARE(attempts, 2);

        // The same inside an open transaction.
        {
            // PostgreSQL refuses further statements in a transaction after one has failed, until
            // there is a rollback to a savepoint or of the whole. The failed insert must therefore
            // be undone by itself, or neither the retry nor the commit below could succeed.
            Transaction tx(f.conn());
            attempts = 0;
            const StoredNumber b = insert_with_batch_number(f.conn(), [&](const QString& n) {
                if (++attempts == 1 && !insert_batch(other, n)) return false;
                return insert_batch(f.conn(), n);
            });
            // The other connection took HZ2016040001, so the second attempt stores 0002.
            QCOMPARE(b.number, QStringLiteral("HZ2016040002"));
            QVERIFY(tx.commit());
            // Two rows: one from the other connection and one from the committed transaction.
            QCOMPARE(f.count(QStringLiteral("机构汇总缴费信息表")), 2);
        }
    }

    // The 10000th number of a month would not fit its column: refused, nothing written.
    void month_full_data() { test::add_backend_rows(); }
    void month_full() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        // A lower number beside 9999 shows that the greatest one decides, not the number of rows
        // or a gap left between them.
        QVERIFY(insert_ledger(f.conn(), QStringLiteral("ZZ2016040017")));
        QVERIFY(insert_ledger(f.conn(), QStringLiteral("ZZ2016049999")));
        QVERIFY(insert_batch(f.conn(), QStringLiteral("HZ2016049999")));
        // Counts the callback's runs. It must stay at 0, because a full month has to be noticed
        // before the caller is asked to store anything.
        int calls = 0;
        const StoredNumber a = insert_with_ledger_number(f.conn(), [&](const QString& n) { ++calls; return insert_ledger(f.conn(), n); });
        const StoredNumber b = insert_with_batch_number(f.conn(), [&](const QString& n) { ++calls; return insert_batch(f.conn(), n); });
        QCOMPARE(int(a.outcome), int(NumberOutcome::MonthFull));
        QCOMPARE(int(b.outcome), int(NumberOutcome::MonthFull));
        QCOMPARE(calls, 0);
        QCOMPARE(f.count(QStringLiteral("收费登记表")), 2);
        QCOMPARE(f.count(QStringLiteral("机构汇总缴费信息表")), 1);
        // Asked directly, a full month gives an empty text instead of a number, so a caller has to
        // check for that before showing or using it.
        QCOMPARE(next_ledger_number(f.conn()), QString());
    }

    // A database made before the dues tables existed gains them, with their keys.
    void tables_added_to_an_older_database_data() { test::add_backend_rows(); }
    void tables_added_to_an_older_database() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        const QStringList tables{QStringLiteral("党费预交信息表"), QStringLiteral("收费登记表"), QStringLiteral("收费明细表"),
                                 QStringLiteral("机构汇总缴费信息表")};
        // As a build without the dues tables left it: neither the tables nor their revision.
        for (const QString& t : tables) QVERIFY(f.conn().execute(QStringLiteral("DROP TABLE ") + t));
        // The revision row has to go together with the tables. If it stayed, the database would
        // still be recorded as having the dues tables, which is not the state being tested.
        QVERIFY(f.conn().execute(QStringLiteral("DELETE FROM 数据库结构版本 WHERE 模块='dues'")));
        QVERIFY(!f.conn().table_exists(tables.first()));
        // Runs on a database that already holds its other tables, so it must add what is missing
        // without failing on what is there.
        QVERIFY(f.conn().create_schema());
        for (const QString& t : tables) QVERIFY2(f.conn().table_exists(t), qPrintable(t));
        // The next two lines show the key: the same member and month are refused a second time
        // even under another ledger number. This is what keeps a month from being charged twice.
        QVERIFY(f.add_month(QStringLiteral("ZZ2016040001"), QStringLiteral("1"), QStringLiteral("2016年3月"), 10));
        QVERIFY(!f.add_month(QStringLiteral("ZZ2016040002"), QStringLiteral("1"), QStringLiteral("2016年3月"), 10));
        // A member can have one prepayment. The second is refused although its period does not
        // overlap the first.
        QVERIFY(f.add_prepayment(QStringLiteral("1"), QStringLiteral("2016年3月"), QStringLiteral("2016年4月"), 10));
        QVERIFY(!f.add_prepayment(QStringLiteral("1"), QStringLiteral("2016年5月"), QStringLiteral("2016年6月"), 10));
        QVERIFY(insert_ledger(f.conn(), QStringLiteral("ZZ2016040001")));
        QVERIFY(!insert_ledger(f.conn(), QStringLiteral("ZZ2016040001")));
        // Longer than its column: refused on both backends.
        QVERIFY(!insert_ledger(f.conn(), QStringLiteral("ZZ20160410000")));
    }

    // The scalar functions the dues statistics order and print by, alike on both backends.
    void scalar_functions_data() { test::add_backend_rows(); }
    void scalar_functions() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        QVERIFY(f.add_month(QStringLiteral("ZZ2016040001"), QStringLiteral("1"), QStringLiteral("2016年3月"), 10));
        QVERIFY(f.add_month(QStringLiteral("ZZ2016040001"), QStringLiteral("1"), QStringLiteral("2016年12月"), 10, 2));
        QVERIFY(f.add_month(QStringLiteral("ZZ2016040001"), QStringLiteral("1"), QStringLiteral("2016年上半年"), 10, 3));
        // Stores neither month nor time, to see what the functions make of missing values.
        QVERIFY(f.conn().execute(QStringLiteral("INSERT INTO 收费明细表 (总账编号) VALUES ('ZZ2016040002')")));
        Recordset rs(&f.conn());
        // The expected list follows the order of insertion, which ORDER BY ID provides.
        QVERIFY(rs.open(QStringLiteral("SELECT md_month_index(缴费年月), md_date_padded(发生时间) FROM 收费明细表 ORDER BY ID")));
        QStringList got;
        for (; !rs.eof(); rs.move_next()) got << rs.text(0) + QLatin1Char('/') + rs.text(1);
        // The index is year * 12 + month: 2016 * 12 + 3 = 24195 and 2016 * 12 + 12 = 24204, so
        // December sorts after March, which it would not do as text. A half-year text and a
        // missing month both give 0. Dates come out with two-digit month and day, and a missing
        // one as empty text.
        QCOMPARE(got, (QStringList{QStringLiteral("24195/2016-04-01"), QStringLiteral("24204/2016-04-01"), QStringLiteral("0/2016-04-01"),
                                   QStringLiteral("0/")}));
    }

    void prepayment_status_data() { test::add_backend_rows(); }
    void prepayment_status() {
        QFETCH(QString, backend);
        test::DuesFixture f(backend);
        MD_REQUIRE_DB(f);
        // Members 1 and 2 start with different states but both have every month from 3月 to 8月
        // paid. Member 2's payment runs on to 9月, so a period that reaches past the prepayment
        // must count as well.
        QVERIFY(f.add_prepayment(QStringLiteral("1"), QStringLiteral("2016年3月"), QStringLiteral("2016年8月"), 10));
        QVERIFY(f.add_prepayment(QStringLiteral("2"), QStringLiteral("2016年3月"), QStringLiteral("2016年8月"), 10, QStringLiteral("已缴费")));
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016040001"), QStringLiteral("1"), QStringLiteral("2016年3月"), QStringLiteral("2016年8月"), 10));
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016040002"), QStringLiteral("2"), QStringLiteral("2016年3月"), QStringLiteral("2016年9月"), 10));
        // Member 3 paid 3月..5月 on its own; member 4 has a ledger row of exactly the period that
        // charged only 6月 (a batch after a part payment that was then deleted).
        QVERIFY(f.add_prepayment(QStringLiteral("3"), QStringLiteral("2016年3月"), QStringLiteral("2016年8月"), 10, QStringLiteral("已缴费")));
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016040003"), QStringLiteral("3"), QStringLiteral("2016年3月"), QStringLiteral("2016年5月"), 10));
        QVERIFY(f.add_prepayment(QStringLiteral("4"), QStringLiteral("2016年3月"), QStringLiteral("2016年8月"), 10, QStringLiteral("已缴费")));
        QVERIFY(f.add_payment(QStringLiteral("ZZ2016040004"), QStringLiteral("4"), QStringLiteral("2016年6月"), QStringLiteral("2016年6月"), 10));
        // Changes the ledger row's period and leaves the month details alone. If the status were
        // judged by the ledger's period, member 4 would wrongly count as paid.
        QVERIFY(f.conn().execute(QStringLiteral("UPDATE 收费登记表 SET 起始年月='2016年3月', 截止年月='2016年8月' WHERE 总账编号='ZZ2016040004'")));
        // By the prepayment's own months: every month of 3月..8月 paid, or not.
        for (const char* m : {"1", "2", "3", "4"}) QVERIFY(update_prepayment_status(f.conn(), QString::fromLatin1(m)));
        QCOMPARE(f.prepayment_state(QStringLiteral("1")), QStringLiteral("已缴费"));
        QCOMPARE(f.prepayment_state(QStringLiteral("2")), QStringLiteral("已缴费"));
        QCOMPARE(f.prepayment_state(QStringLiteral("3")), QStringLiteral("待缴费"));
        QCOMPARE(f.prepayment_state(QStringLiteral("4")), QStringLiteral("待缴费"));
        // Without a prepayment there is nothing to settle.
        QVERIFY(update_prepayment_status(f.conn(), QStringLiteral("5")));
        // Starts as false, so the check below passes only if paid_months sets it.
        bool ok = false;
        // The result holds those of the asked months that are paid: 2月 lies before member 1's
        // payment and drops out, 3月 stays.
        QCOMPARE(paid_months(f.conn(), QStringLiteral("1"), {QStringLiteral("2016年2月"), QStringLiteral("2016年3月")}, &ok),
                 QStringList{QStringLiteral("2016年3月")});
        QVERIFY(ok);
    }
};

QTEST_MAIN(TestDuesRules)
#include "test_dues_rules.moc"
