// links: md_platform_db md_platform_text
// The database layer on both backends: typed values, writes through recordsets, searches,
// transactions, and the local file's encryption, compaction and backup.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/SqlText.h"
#include "platform/text/Text.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <thread>

using namespace md;
using md::test::TestDatabase;

namespace {

// Extra tables that the tests write to. The first has a column of each kind under test; its unique
// 编号 is what later tests use to provoke a refused insert, and its two defaults are read back by
// typed_round_trip. The second declares no key, so its rows must be found without a visible one.
const char* const kTestTables = R"(
table 测试类型表
  ID       autonumber
  编号     text(20) unique
  名称     text(50)
  备注     memo
  数量     integer
  金额     currency
  比例     double
  日期     datetime
  有效     logical default false
  数据     bytes
  状态     text(10) default '在册'

table 测试无键表
  甲       text(20)
  乙       integer
)";

// Escapes LIKE wildcards for a search that finds the text itself.
QString escaped(const QString& s)
{
    QString out;
    for (QChar c : s) {
        // The backslash is escaped too, because it is the escape character itself: a_b becomes
        // a\_b, 50% becomes 50\%, and a single backslash becomes two. One pass over the input
        // means that an added backslash is not escaped again.
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

// Hashes the whole content, so that equal values before and after a step show that the step left
// the bytes alone. A file that cannot be opened gives an empty array.
QByteArray file_hash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

int count_rows(Connection& c, const QString& table)
{
    // The name goes into the statement as it stands, so it has to be one that needs no quoting.
    return c.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

}  // namespace

// Runs the database layer against real databases. Slots with a _data partner run once per row,
// mostly one row per backend, and open their own TestDatabase; the local file tests work in a
// temporary directory instead. Many tests compare exact row counts, so they depend on starting
// with empty test tables. Timeouts and handlers set on Connection are static and outlive a test,
// which is why the tests that change them put them back through scope guards.
class TestDb : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this before the first test. The tables have to be in the schema by then, because
    // databases created afterwards are built from it; compaction_keeps_every_row, for one, finds
    // 测试类型表 in a file it has just created.
    void initTestCase()
    {
        QString err;
        QVERIFY2(Schema::add_tables(QString::fromUtf8(kTestTables), &err), qPrintable(err));
    }

    void typed_round_trip_data() { md::test::add_backend_rows(); }
    void typed_round_trip()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        // 1899-12-30 is day zero in the OLE way of counting dates, and 1850 lies well before it. A
        // layer that treats zero as "no date", or mishandles negative day numbers, would lose one
        // of these two.
        const QDateTime early(QDate(1850, 6, 1), QTime(10, 20, 30));
        const QDateTime before1900(QDate(1899, 12, 30), QTime(0, 0));
        // The length keeps the leading NUL from ending the data. The literal spells nine bytes, so
        // ten takes in its terminating NUL as well: the value begins and ends with a NUL, and
        // neither may be cut off.
        const QByteArray bytes("\x00\x01\xff\x7fpng\r\n", 10);

        Recordset rs(&db.conn());
        // The condition is never true, so the recordset knows the columns but holds no rows: a
        // common way to open one just for adding.
        QVERIFY(rs.open(QStringLiteral("select * from 测试类型表 where 1 = 0")));
        QVERIFY(rs.add_new());
        QVERIFY(rs.set_text("编号", QStringLiteral("A1")));
        QVERIFY(rs.set_text("名称", QStringLiteral("张三 O'Neil")));
        QVERIFY(rs.set_text("备注", QStringLiteral("多行\n备注")));
        QVERIFY(rs.set_int("数量", -42));
        QVERIFY(rs.set_real("金额", 1234.5));
        QVERIFY(rs.set_real("比例", 0.1));
        QVERIFY(rs.set_datetime("日期", early));
        QVERIFY(rs.set_bool("有效", true));
        QVERIFY(rs.set_bytes("数据", bytes));
        QVERIFY2(rs.update(), qPrintable(rs.last_error()));
        // The stored row shows what the database assigned.
        QVERIFY(rs.int_value("ID") > 0);
        QCOMPARE(rs.text("状态"), QStringLiteral("在册"));
        // The new row counts in the open recordset, although the query's own condition would not
        // select it.
        QCOMPARE(rs.record_count(), 1);

        QVERIFY(rs.add_new());
        QVERIFY(rs.set_text("编号", QStringLiteral("A2")));
        QVERIFY(rs.set_datetime("日期", before1900, true));
        QVERIFY(rs.update());
        QVERIFY(rs.add_new());
        QVERIFY(rs.set_text("编号", QStringLiteral("A3")));   // everything else NULL or default
        QVERIFY(rs.update());
        rs.close();

        // Opened again so that the values come from the database and not from what the recordset
        // kept while writing. The order makes the rows A1, A2, A3.
        QVERIFY(rs.open(QStringLiteral("select * from 测试类型表 order by 编号")));
        QCOMPARE(rs.record_count(), 3);
        QCOMPARE(rs.text("名称"), QStringLiteral("张三 O'Neil"));
        QCOMPARE(rs.text("备注"), QStringLiteral("多行\n备注"));
        QCOMPARE(rs.int_value("数量"), -42);
        QCOMPARE(rs.real_value("金额"), 1234.5);
        QCOMPARE(rs.real_value("比例"), 0.1);
        QCOMPARE(rs.datetime_value("日期"), early);
        QCOMPARE(rs.bool_value("有效"), true);
        QCOMPARE(rs.bytes_value("数据"), bytes);
        QCOMPARE(rs.value("数量").toLongLong(), -42);
        // The texts a list shows of them.
        QCOMPARE(rs.text("日期"), QStringLiteral("1850-6-1 10:20:30"));
        QCOMPARE(rs.text("数量"), QStringLiteral("-42"));
        QCOMPARE(rs.text("金额"), QStringLiteral("1234.5"));
        QCOMPARE(rs.text("比例"), QStringLiteral("0.1"));

        QVERIFY(rs.move_next());
        QCOMPARE(rs.datetime_value("日期"), before1900);
        // Midnight counts as a date without a time, so the text ends after the day.
        QCOMPARE(rs.text("日期"), QStringLiteral("1899-12-30"));
        // 有效 was not set for A2, so this is the column's declared default.
        QCOMPARE(rs.bool_value("有效"), false);

        QVERIFY(rs.move_next());
        // Holds some text beforehand, so a call that returns true without touching its argument
        // would show. For a NULL column get_text succeeds and hands back the empty text.
        QString t = QStringLiteral("x");
        QVERIFY(rs.get_text("名称", t));
        QCOMPARE(t, QString());
        QVERIFY(rs.is_null("日期"));
        // A NULL date also reads successfully, but as a special empty date whose text starts with
        // year 100. The recordset's own text() gives an empty string for it, so the two ways of
        // making a text from a NULL date differ.
        QDateTime d;
        QVERIFY(rs.get_datetime("日期", d));
        QVERIFY(md::text::is_empty_date(d));
        QVERIFY(md::text::date_text(d).startsWith(QStringLiteral("100")));
        QCOMPARE(rs.text("日期"), QString());
        QCOMPARE(rs.int_value("数量"), 0);
        QCOMPARE(rs.real_value("金额"), 0.0);
        QCOMPARE(rs.bytes_value("数据"), QByteArray());
        QVERIFY(!rs.move_next());
        QVERIFY(rs.eof());
        // Absent fields read as false with the empty value.
        QVERIFY(!rs.get_text("没有这列", t));
        QCOMPARE(rs.field_index(QStringLiteral("没有这列")), -1);
    }

    void parameters_of_every_kind_data() { md::test::add_backend_rows(); }
    void parameters_of_every_kind()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        const QDateTime when(QDate(2016, 1, 5), QTime(8, 0, 0));
        // A bool goes into an integer and into a logical column alike; '?' inside quotes is text.
        QVERIFY2(c.execute(QStringLiteral("insert into 测试类型表 (编号, 名称, 数量, 有效, 金额, 日期, 数据) values (?, '问?', ?, ?, ?, ?, ?)"),
                           {QStringLiteral("P1"), true, true, 2.25, when, QByteArray("ab")}),
                 qPrintable(c.last_error()));
        QCOMPARE(c.rows_affected(), 1);
        // An invalid QVariant is stored as NULL, and a plain QDate as a date that the same QDate
        // finds again in the query further down.
        QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号, 名称, 日期) values (?, ?, ?)"),
                          {QStringLiteral("P2"), QVariant(), QDate(2016, 1, 5)}));
        Recordset rs(&c);
        QVERIFY(rs.open(QStringLiteral("select 名称, 数量, 有效, 金额, 日期, 数据 from 测试类型表 where 编号 = ?"), {QStringLiteral("P1")}));
        QCOMPARE(rs.record_count(), 1);
        QCOMPARE(rs.text("名称"), QStringLiteral("问?"));
        // The bool true went into an integer column and reads back as 1.
        QCOMPARE(rs.int_value("数量"), 1);
        QCOMPARE(rs.bool_value("有效"), true);
        QCOMPARE(rs.real_value("金额"), 2.25);
        QCOMPARE(rs.datetime_value("日期"), when);
        QCOMPARE(rs.bytes_value("数据"), QByteArray("ab"));
        // Parameters match stored values of their kind.
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from 测试类型表 where 有效 = ? and 日期 = ?"), {true, when}).toInt(), 1);
        QCOMPARE(c.scalar(QStringLiteral("select 编号 from 测试类型表 where 日期 = ? and 名称 is null"), {QDate(2016, 1, 5)}).toString(),
                 QStringLiteral("P2"));
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from 测试类型表 where 数量 = ?"), {1}).toInt(), 1);
        // No matching row gives an invalid QVariant, which a caller can tell apart from a found
        // value.
        QVERIFY(!c.scalar(QStringLiteral("select 编号 from 测试类型表 where 编号 = ?"), {QStringLiteral("none")}).isValid());
        // A failed statement reports false and keeps its reason for the developer.
        QVERIFY(!c.execute(QStringLiteral("insert into 测试类型表 (编号) values (?)"), {QStringLiteral("P1")}));
        QVERIFY(!c.last_error().isEmpty());
    }

    void pending_row_stored_by_next_add_or_move_data() { md::test::add_backend_rows(); }
    void pending_row_stored_by_next_add_or_move()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Recordset rs(&db.conn());
        // From here on the recordset carries at most one unsaved row at a time. The test follows
        // what becomes of it at the next add_new, at a move, at cancel_update, at close and when
        // storing fails.
        QVERIFY(rs.open(QStringLiteral("select * from 测试类型表")));
        QVERIFY(rs.add_new());
        rs.set_text("编号", QStringLiteral("N1"));
        QVERIFY(rs.has_pending());
        QVERIFY(rs.add_new());   // stores N1
        rs.set_text("编号", QStringLiteral("N2"));
        rs.move_next();          // stores N2
        QVERIFY(!rs.has_pending());
        QCOMPARE(count_rows(db.conn(), QStringLiteral("测试类型表")), 2);
        // A changed current row is stored by the next move as well.
        QVERIFY(rs.move_first());
        // The query has no order, so the test doesn't assume which row comes first; it remembers
        // the code and looks up that row afterwards.
        const QString first = rs.text("编号");
        QVERIFY(rs.set_text("名称", QStringLiteral("改过")));
        rs.move_next();
        // Asked through the connection, past the recordset, to prove that the change has reached
        // the table.
        QCOMPARE(db.conn().scalar(QStringLiteral("select 名称 from 测试类型表 where 编号 = ?"), {first}).toString(),
                 QStringLiteral("改过"));
        // A row never stored goes away with cancel_update and with close.
        QVERIFY(rs.add_new());
        rs.set_text("编号", QStringLiteral("N3"));
        // N3 would have been a valid row, so the count of 2 below shows that it was really
        // discarded and not merely refused.
        QVERIFY(rs.cancel_update());
        rs.close();
        QCOMPARE(count_rows(db.conn(), QStringLiteral("测试类型表")), 2);
        // A failed store is reported, not passed over.
        QVERIFY(rs.open(QStringLiteral("select * from 测试类型表")));
        QVERIFY(rs.add_new());
        rs.set_text("编号", QStringLiteral("N1"));
        QVERIFY(!rs.update());
        QVERIFY(rs.has_pending());   // kept, so that it can be corrected
        QVERIFY(rs.set_text("编号", QStringLiteral("N4")));
        QVERIFY(rs.update());
        QCOMPARE(count_rows(db.conn(), QStringLiteral("测试类型表")), 3);
        // At a move a row that cannot be stored is dropped and the move reports it.
        QVERIFY(rs.add_new());
        rs.set_text("编号", QStringLiteral("N1"));
        // Here a move differs from update(): update() kept the refused row for correction, while
        // the move drops it and returns false. With nothing pending the next move_first()
        // succeeds, and the table still holds N1, N2 and N4.
        QVERIFY(!rs.move_first());
        QVERIFY(!rs.has_pending());
        QVERIFY(rs.move_first());
        QCOMPARE(count_rows(db.conn(), QStringLiteral("测试类型表")), 3);
    }

    void failed_open_gives_no_rows_data() { md::test::add_backend_rows(); }
    void failed_open_gives_no_rows()
    {
        TestDatabase db(md::test::current_backend());
        MD_REQUIRE_DB(db);
        Recordset rs(&db.conn());
        QVERIFY(rs.open(QStringLiteral("select * from 测试类型表")));
        // The recordset held a good result before this call. The failure has to clear it, or a
        // caller who overlooks the return value would go on reading the previous table's columns
        // and rows.
        QVERIFY(!rs.open(QStringLiteral("select * from 没有的表")));
        QCOMPARE(rs.record_count(), 0);
        QCOMPARE(rs.field_count(), 0);
        QVERIFY(rs.eof());
        QVERIFY(!rs.last_error().isEmpty());
        // Without an open result there are no columns to fill, so adding a row is refused.
        QVERIFY(!rs.add_new());
        // A recordset without a connection fails in the same quiet way: false and no rows.
        Recordset unbound;
        QVERIFY(!unbound.open(QStringLiteral("select 1")));
        QCOMPARE(unbound.record_count(), 0);
    }

    void type_codes_and_names_data() { md::test::add_backend_rows(); }
    void type_codes_and_names()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        QVERIFY(db.conn().execute(QStringLiteral("insert into 测试类型表 (编号, 比例, 日期) values ('T', 1.5, ?)"), {QDateTime::currentDateTime()}));
        Recordset rs(&db.conn());
        QVERIFY(rs.open(QStringLiteral("select * from 测试类型表")));
        // Follows the column order of 测试类型表 as declared at the top, since "select *" is compared
        // position by position. A column added to that table needs an entry here.
        const QList<QPair<QString, int>> want = {
            {"ID", AdoType::Integer},    {"编号", AdoType::VarWChar}, {"名称", AdoType::VarWChar},
            {"备注", AdoType::LongVarWChar}, {"数量", AdoType::Integer}, {"金额", AdoType::Currency},
            {"比例", AdoType::Double},   {"日期", AdoType::Date},     {"有效", AdoType::Boolean},
            {"数据", AdoType::LongVarBinary}, {"状态", AdoType::VarWChar}};
        QCOMPARE(rs.field_count(), want.size());
        for (int i = 0; i < want.size(); ++i) {
            QCOMPARE(rs.field_name(i), want[i].first);   // the schema's spelling, also on the server
            QCOMPARE(rs.field_type(i), want[i].second);
        }
        QCOMPARE(rs.field_index(QStringLiteral("id")), 0);   // names compare case-insensitively
        // Computed columns: one rule on both backends.
        QVERIFY(rs.open(QStringLiteral("select count(*) as RowCount, max(日期) as LastDate, sum(比例) as Total, "
                                       "'文字' as Label, md_year(max(日期)) as TheYear from 测试类型表")));
        // PostgreSQL folds unquoted names to lower case, so getting RowCount back with its
        // capitals takes extra work there.
        QCOMPARE(rs.field_names(), (QStringList{"RowCount", "LastDate", "Total", "Label", "TheYear"}));
        QCOMPARE(rs.field_type("RowCount"), AdoType::Integer);
        QCOMPARE(rs.field_type("LastDate"), AdoType::Date);
        QCOMPARE(rs.field_type("Total"), AdoType::Double);
        QCOMPARE(rs.field_type("Label"), AdoType::VarWChar);
        QCOMPARE(rs.field_type("TheYear"), AdoType::Integer);
        QCOMPARE(rs.int_value("TheYear"), QDate::currentDate().year());
        // The hidden key of a table without one is not shown.
        QVERIFY(rs.open(QStringLiteral("select * from 档案所在选项表")));
        // The table does have a further column serving as its key, but "select *" must not list
        // it.
        QCOMPARE(rs.field_names(), QStringList{QStringLiteral("档案所在")});
    }

    void like_finds_wildcards_literally_data() { md::test::add_backend_rows(); }
    void like_finds_wildcards_literally()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        // Some of the names are decoys. 5000元 would be found for "50%" if the percent sign acted
        // as a wildcard, and axb for "a_b" if the underscore did. The upper-case entries check
        // that case is ignored, for Cyrillic as well, where SQLite's built-in LIKE folds only
        // ASCII letters.
        const QStringList names = {"增长50%以上", "5000元", "a_b", "axb", "A_B组", "路径\\目录", "ПРИВЕТ"};
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(db.conn().execute(QStringLiteral("insert into 测试类型表 (编号, 名称) values (?, ?)"), {QString::number(i), names[i]}));
        // The dialect supplies the comparison text for the backend in use; the search word itself
        // is still passed as a bound value.
        const SqlDialect dialect{db.kind()};
        auto search = [&](const QString& word) {
            Recordset rs(&db.conn());
            // The word is escaped first and wrapped in percent signs afterwards, so only the outer
            // two act as wildcards. For "50%" the pattern becomes %50\%%.
            if (!rs.open(QStringLiteral("select 名称 from 测试类型表 where ") + dialect.like(QStringLiteral("名称")) + QStringLiteral(" order by 编号"),
                         {QStringLiteral("%") + escaped(word) + QStringLiteral("%")}))
                return QStringList{QStringLiteral("failed: ") + rs.last_error()};
            // A failed query returns its error as the only list entry, so the comparison in the
            // caller prints the reason instead of an empty list.
            QStringList found;
            for (; !rs.eof(); rs.move_next()) found << rs.text(0);
            return found;
        };
        QCOMPARE(search(QStringLiteral("50%")), QStringList{QStringLiteral("增长50%以上")});
        // Both names contain the underscore and differ in case; they come in the order of their
        // codes, 2 and 4.
        QCOMPARE(search(QStringLiteral("a_b")), (QStringList{"a_b", "A_B组"}));
        QCOMPARE(search(QStringLiteral("\\")), QStringList{QStringLiteral("路径\\目录")});
        QCOMPARE(search(QStringLiteral("привет")), QStringList{QStringLiteral("ПРИВЕТ")});
        // As a wildcard the underscore would match every one of the seven names; taken literally
        // it leaves two.
        QCOMPARE(search(QStringLiteral("_")), (QStringList{"a_b", "A_B组"}));
    }

    void date_range_includes_the_whole_end_day_data() { md::test::add_backend_rows(); }
    void date_range_includes_the_whole_end_day()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        // The entries get the codes 0 to 3 and stand on both sides of each edge of 5 January: one
        // second before it, its first moment, its last second, and the first moment of the next
        // day. The ranges below must find exactly codes 1 and 2.
        const QList<QDateTime> times = {QDateTime(QDate(2016, 1, 4), QTime(23, 59, 59)), QDateTime(QDate(2016, 1, 5), QTime(0, 0)),
                                        QDateTime(QDate(2016, 1, 5), QTime(23, 59, 59)), QDateTime(QDate(2016, 1, 6), QTime(0, 0))};
        for (int i = 0; i < times.size(); ++i)
            QVERIFY(db.conn().execute(QStringLiteral("insert into 测试类型表 (编号, 日期) values (?, ?)"), {QString::number(i), times[i]}));
        const SqlDialect dialect{db.kind()};
        // The half-open form: the end is the following day, itself excluded. It holds whatever the
        // precision of the stored times.
        QCOMPARE(db.conn().scalar(QStringLiteral("select count(*) from 测试类型表 where 日期 >= ? and 日期 < ?"),
                                  {QDate(2016, 1, 5), QDate(2016, 1, 6)}).toInt(), 2);
        // The closed form names the last second of the day as its end. It finds the same two rows
        // because these times are whole seconds.
        QCOMPARE(db.conn().scalar(QStringLiteral("select count(*) from 测试类型表 where 日期 between ? and ?"),
                                  {QDateTime(QDate(2016, 1, 5), QTime(0, 0)), QDateTime(QDate(2016, 1, 5), QTime(23, 59, 59))}).toInt(), 2);
        // The same range with dates written into the statement, so the literals have to compare
        // like stored values and bound ones.
        QCOMPARE(db.conn().scalar(QStringLiteral("select count(*) from 测试类型表 where 日期 >= ") + dialect.date_literal(QDate(2016, 1, 5))
                                  + QStringLiteral(" and 日期 <= ") + dialect.date_literal(QDateTime(QDate(2016, 1, 5), QTime(23, 59, 59)))).toInt(), 2);
        // Ordered by time, not by text.
        QCOMPARE(db.conn().scalar(QStringLiteral("select 编号 from 测试类型表 order by 日期 desc") + dialect.limit(1)).toString(), QStringLiteral("3"));
    }

    void date_functions_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QDateTime>("a");
        QTest::addColumn<QDateTime>("b");
        QTest::addColumn<QVariant>("want");
        const QDateTime birth(QDate(1980, 3, 15), QTime(10, 0));
        for (const QString& be : md::test::backends()) {
            // Builds one row per backend and case. Functions with one argument leave b empty, and
            // an invalid want stands for an expected NULL.
            auto row = [&](const char* name, const char* expr, QDateTime a, QDateTime b, QVariant want) {
                QTest::newRow(qPrintable(be + QLatin1Char(' ') + QLatin1String(name))) << be << QString::fromLatin1(expr) << a << b << want;
            };
            row("year", "md_year(?)", birth, {}, 1980);
            row("month", "md_month(?)", birth, {}, 3);
            row("day", "md_day(?)", birth, {}, 15);
            row("date text", "md_date_text(?)", QDateTime(QDate(2016, 1, 5), QTime(8, 0)), {}, QStringLiteral("2016-1-5"));
            row("date text of null", "md_date_text(?)", QDateTime(), {}, QString());
            // Whole years are counted up to the last birthday passed: on 14 March 2016 the 36th is
            // still a day away, so the result is 35.
            row("years day before birthday", "md_years_between(?, ?)", birth, QDateTime(QDate(2016, 3, 14), QTime(23, 0)), 35);
            // The birth time is 10:00 and this moment is midnight, yet the year counts as
            // complete: the day decides, not the hour.
            row("years on birthday", "md_years_between(?, ?)", birth, QDateTime(QDate(2016, 3, 15), QTime(0, 0)), 36);
            // The same two moments the other way round give the same size with a minus sign. A
            // caller that passes its arguments in the wrong order gets a negative age.
            row("years backwards", "md_years_between(?, ?)", QDateTime(QDate(2016, 3, 15), QTime(0, 0)), birth, -36);
            // 28 February isn't taken as the anniversary of 29 February, so no year is complete
            // yet.
            row("years from 29 Feb", "md_years_between(?, ?)", QDateTime(QDate(2000, 2, 29), QTime(0, 0)), QDateTime(QDate(2001, 2, 28), QTime(0, 0)), 0);
            // Day 29 hasn't reached day 31, so the month is not whole, even though it is the last
            // day of February.
            row("months short", "md_months_between(?, ?)", QDateTime(QDate(2016, 1, 31), QTime(0, 0)), QDateTime(QDate(2016, 2, 29), QTime(0, 0)), 0);
            // Across the turn of the year: one year is 12 months, February minus November is -9,
            // which makes 3. The day of the month is equal, so the last month counts in full.
            row("months whole", "md_months_between(?, ?)", QDateTime(QDate(2015, 11, 5), QTime(0, 0)), QDateTime(QDate(2016, 2, 5), QTime(0, 0)), 3);
            // A missing date gives NULL and not 0, so an unknown age isn't mistaken for a
            // newborn's.
            row("years of null", "md_years_between(?, ?)", QDateTime(), birth, QVariant());
        }
    }
    void date_functions()
    {
        QFETCH(QString, backend);
        QFETCH(QString, expr);
        QFETCH(QDateTime, a);
        QFETCH(QDateTime, b);
        QFETCH(QVariant, want);
        TestDatabase db(backend, false);
        MD_REQUIRE_DB(db);
        // On PostgreSQL the md_ functions must exist in the database before the expression can use
        // them, so their definitions are run first.
        if (db.kind() == DbKind::Postgres)
            for (const QString& f : Schema::postgres_function_ddl()) QVERIFY(db.conn().execute(f));
        // An invalid QDateTime stands for NULL and is bound as such.
        QVariantList params{a.isValid() ? QVariant(a) : QVariant()};
        // The second value is added only for an expression with two placeholders, so that the
        // number of values fits the statement.
        if (expr.count(u'?') == 2) params << b;
        const QVariant got = db.conn().scalar(QStringLiteral("select ") + expr, params);
        // Ends the test with the database's message when a value was expected and none came.
        // Without this the comparison below would report just a wrong result, not the reason.
        QVERIFY2(db.conn().last_error().isEmpty() || got.isValid() || !want.isValid(), qPrintable(db.conn().last_error()));
        // A NULL may arrive as an invalid variant or as a valid one holding null; either is
        // accepted.
        if (!want.isValid()) QVERIFY(!got.isValid() || got.isNull());
        else if (want.typeId() == QMetaType::QString) QCOMPARE(got.toString(), want.toString());
        else QCOMPARE(got.toInt(), want.toInt());
    }

    // A statement that calls our functions may still run in the server's parallel workers.
    void server_functions_are_parallel_safe()
    {
        if (!md::test::backends().contains(QStringLiteral("postgres"))) QSKIP("no test server");
        TestDatabase db(QStringLiteral("postgres"));
        MD_REQUIRE_DB(db);
        // The backslash makes the underscore a literal one, so only names beginning with md_ count
        // and not, say, names beginning with "mdx".
        const QString ours = QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname LIKE 'md\\_%'");
        // Ties the catalogue to the list of definitions: each entry must have created one
        // function. The next line then finds any that isn't marked parallel safe ('s'), so a
        // function added to the list needs that mark too.
        QCOMPARE(db.conn().scalar(ours).toInt(), Schema::postgres_function_ddl().size());
        QCOMPARE(db.conn().scalar(ours + QStringLiteral(" AND proparallel <> 's'")).toInt(), 0);
    }

    void update_and_delete_through_recordset_data() { md::test::add_backend_rows(); }
    void update_and_delete_through_recordset()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        for (const char* k : {"K1", "K2", "K3"})
            QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号, 名称) values (?, ?)"), {QString::fromLatin1(k), QStringLiteral("旧")}));
        Recordset rs(&c);
        // By key: change one column of the current row.
        QVERIFY(rs.open(QStringLiteral("select * from 测试类型表 where 编号 = ?"), {QStringLiteral("K2")}));
        QVERIFY(rs.set_text("名称", QStringLiteral("新")));
        QVERIFY(rs.set_text("数量", QStringLiteral("12abc")));   // a number text reads as its leading number
        QVERIFY2(rs.update(), qPrintable(rs.last_error()));
        QCOMPARE(rs.text("名称"), QStringLiteral("新"));
        QCOMPARE(rs.int_value("数量"), 12);
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from 测试类型表 where 名称 = ?"), {QStringLiteral("新")}).toInt(), 1);
        // A query without the key finds the row by its values; only the first equal row changes.
        QVERIFY(rs.open(QStringLiteral("select 名称 from 测试类型表 where 名称 = ?"), {QStringLiteral("旧")}));
        QCOMPARE(rs.record_count(), 2);
        QVERIFY(rs.set_text(0, QStringLiteral("改")));
        QVERIFY2(rs.update(), qPrintable(rs.last_error()));
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from 测试类型表 where 名称 = ?"), {QStringLiteral("旧")}).toInt(), 1);
        // Deleting the current row, also of a table whose key is hidden.
        // The deleted row stays current, reading nothing, until a move reaches the next one.
        QVERIFY(rs.open(QStringLiteral("select * from 测试类型表 order by 编号")));
        QVERIFY(rs.delete_current());
        // Nothing is pending after the delete, and update() then succeeds without doing anything.
        QVERIFY(rs.update());
        // The count drops at once although the position stays on the deleted row, so
        // record_count() and eof() mustn't be combined to work out the position.
        QCOMPARE(rs.record_count(), 2);
        QVERIFY(!rs.eof());
        QString gone;
        QVERIFY(!rs.get_text("编号", gone));
        QVERIFY(!rs.set_text("名称", QStringLiteral("不存")));
        QVERIFY(!rs.delete_current());   // no second delete of the same row
        QVERIFY(rs.move_next());
        QCOMPARE(rs.text("编号"), QStringLiteral("K2"));
        QCOMPARE(count_rows(c, QStringLiteral("测试类型表")), 2);
        // The usual loop shape: delete where needed, then move on; no row is skipped.
        QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号, 名称) values (?, ?)"), {QStringLiteral("K4"), QStringLiteral("改")}));
        QVERIFY(rs.open(QStringLiteral("select * from 测试类型表 order by 编号")));
        QStringList seen;
        // The move in the loop header is correct just because a deleted row remains current. If
        // deleting moved on by itself, the loop would skip K3.
        for (; !rs.eof(); rs.move_next()) {
            seen << rs.text("编号");
            QVERIFY(rs.delete_current());
        }
        QCOMPARE(seen, (QStringList{QStringLiteral("K2"), QStringLiteral("K3"), QStringLiteral("K4")}));
        QCOMPARE(rs.record_count(), 0);
        QCOMPARE(count_rows(c, QStringLiteral("测试类型表")), 0);
        for (int i = 0; i < 2; ++i)
            QVERIFY(c.execute(QStringLiteral("insert into 测试无键表 (甲, 乙) values (?, ?)"), {QStringLiteral("同"), i}));
        // Both rows show the same 甲 and differ only in 乙, which this query leaves out. Exactly one
        // may go, and the remaining 1 in 乙 shows which one it was.
        QVERIFY(rs.open(QStringLiteral("select 甲 from 测试无键表 where 甲 = ?"), {QStringLiteral("同")}));
        QVERIFY(rs.delete_current());
        QCOMPARE(count_rows(c, QStringLiteral("测试无键表")), 1);
        QCOMPARE(c.scalar(QStringLiteral("select 乙 from 测试无键表")).toInt(), 1);   // the first row went
        // A computed column cannot be written.
        QVERIFY(rs.open(QStringLiteral("select 甲, 乙 + 1 as 加一 from 测试无键表")));
        // There is no stored column behind the expression, so the write is refused right when the
        // value is set.
        QVERIFY(!rs.set_int("加一", 5));
    }

    void explicit_autonumbers_are_followed_data() { md::test::add_backend_rows(); }
    void explicit_autonumbers_are_followed()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (ID, 编号) values (?, ?)"), {50, QStringLiteral("E1")}));
        // A PostgreSQL sequence doesn't notice a number that an insert supplied itself. Without
        // this call the server would go on from its own counter; with it the next row gets 51.
        QVERIFY(c.sync_autonumber(QStringLiteral("测试类型表")));
        Recordset rs(&c);
        QVERIFY(rs.open(QStringLiteral("select * from 测试类型表 where 1 = 0")));
        rs.add_new();
        rs.set_text("编号", QStringLiteral("E2"));
        QVERIFY2(rs.update(), qPrintable(rs.last_error()));
        QCOMPARE(rs.int_value("ID"), 51);
        rs.add_new();   // a copied key through the recordset moves the numbering on by itself
        // Setting ID by hand through the recordset needs no sync call: after 80 the next row gets
        // 81.
        rs.set_int("ID", 80);
        rs.set_text("编号", QStringLiteral("E3"));
        QVERIFY(rs.update());
        rs.add_new();
        rs.set_text("编号", QStringLiteral("E4"));
        QVERIFY2(rs.update(), qPrintable(rs.last_error()));
        QCOMPARE(rs.int_value("ID"), 81);
    }

    void transaction_rolled_back_leaves_nothing_data() { md::test::add_backend_rows(); }
    void transaction_rolled_back_leaves_nothing()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        {
            // Never committed, so its destructor rolls everything back at the end of this block:
            // R1 from a statement, R2 from the recordset and R3 from the nested transaction.
            Transaction tx(c);
            QVERIFY(tx.ok());
            QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('R1')")));
            Recordset rs(&c);
            QVERIFY(rs.open(QStringLiteral("select * from 测试类型表 where 1 = 0")));
            rs.add_new();
            rs.set_text("编号", QStringLiteral("R2"));
            QVERIFY(rs.update());
            Transaction inner(c);
            QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('R3')")));
            // Committing the inner transaction only closes its own level, taking the depth from 2
            // to 1. R3 still depends on the outer one and disappears with it.
            QVERIFY(inner.commit());
            QCOMPARE(c.transaction_depth(), 1);
        }
        QCOMPARE(c.transaction_depth(), 0);
        QCOMPARE(count_rows(c, QStringLiteral("测试类型表")), 0);
        // An inner failure rolled back alone lets the outer work go on (a retried code).
        {
            Transaction tx(c);
            QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('S1')")));
            {
                // Going out of scope uncommitted undoes just this level. PostgreSQL refuses every
                // further statement after an error until there has been a rollback, so without
                // this inner level S2 could not be stored and the outer commit would fail.
                Transaction retry(c);
                QVERIFY(!c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('S1')")));
            }
            QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('S2')")));
            QVERIFY(tx.commit());
        }
        QCOMPARE(count_rows(c, QStringLiteral("测试类型表")), 2);
    }

    // A text longer than its column is refused by both kinds of database alike.
    void over_long_text_refused_on_both_data() { md::test::add_backend_rows(); }
    void over_long_text_refused_on_both()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        // Taken from the schema, so the test still fits when the column is widened or narrowed.
        const int n = Schema::instance().table(QStringLiteral("用户权限信息表"))->column(QStringLiteral("用户编号"))->length;
        const QString sql = QStringLiteral("insert into 用户权限信息表 (用户编号) values (?)");
        // Each of these characters takes three bytes in UTF-8, so n of them fit only if the length
        // counts characters rather than bytes.
        QVERIFY(db.conn().execute(sql, {QString(n, QChar(0x515A))}));
        // One plain letter too many is refused. SQLite by itself doesn't enforce a declared text
        // length, so the schema has to provide for that.
        QVERIFY(!db.conn().execute(sql, {QString(n + 1, QLatin1Char('Y'))}));
    }

    void new_database_has_schema_and_seeds_data() { md::test::add_backend_rows(); }
    void new_database_has_schema_and_seeds()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        // Goes through the whole schema, including the test tables added in initTestCase, and
        // names the missing table on failure.
        for (const QString& t : Schema::instance().table_names()) QVERIFY2(db.conn().table_exists(t), qPrintable(t));
        QVERIFY(db.conn().table_exists(QStringLiteral("组织机构信息表")));
        QVERIFY(!db.conn().table_exists(QStringLiteral("没有的表")));
        QCOMPARE(db.conn().scalar(QStringLiteral("select 用户名称 from 管理员信息表")).toString(), QStringLiteral("admin"));
        // The seed rows are counted so that the second create_schema() below can be shown not to
        // double them.
        QCOMPARE(count_rows(db.conn(), QStringLiteral("管理员信息表")), 1);
        QCOMPARE(count_rows(db.conn(), QStringLiteral("用户单位信息")), 1);
        QCOMPARE(count_rows(db.conn(), QStringLiteral("自定义状态栏信息表")), 1);
        QCOMPARE(count_rows(db.conn(), QStringLiteral("票据基础信息表")), 0);
        // Running it again adds nothing.
        QVERIFY(db.conn().create_schema());
        QCOMPARE(count_rows(db.conn(), QStringLiteral("管理员信息表")), 1);
    }

    void test_home_is_a_private_run_directory()
    {
        // The value from before, compared again after the inner block: TestHome points the
        // variable at its own directory while it lives and puts the old value back when destroyed.
        const QByteArray before = qgetenv("MEMBERDESK_HOME");
        {
            md::test::TestHome home;
            QCOMPARE(qEnvironmentVariable("MEMBERDESK_HOME"), home.path());
            QVERIFY(QFileInfo(home.file(QStringLiteral("ini"))).isDir());
            QVERIFY(QFileInfo(home.file(QStringLiteral("data"))).isDir());
            // The directory for the data exists but the database file in it does not, so a test
            // starts without one.
            QVERIFY(!QFile::exists(home.file(QStringLiteral("data/dy.db"))));
            // Only a run that names a template finds a prepared sqldb.db here; without the
            // variable there is nothing to check.
            if (!qEnvironmentVariableIsEmpty("MD_RUN_TEMPLATE")) QVERIFY(QFile::exists(home.file(QStringLiteral("sqldb.db"))));
        }
        QCOMPARE(qgetenv("MEMBERDESK_HOME"), before);
    }

    // ---- the local file ---------------------------------------------------------------------

    void local_file_is_encrypted_and_keyed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dy.db"));
        Connection c;
        // Creating a file has to be asked for by the third argument. Without it a mistyped path
        // fails instead of silently starting an empty database.
        QVERIFY(!c.open_local_file(path, QStringLiteral("57263348")));   // missing, not created
        QVERIFY(!QFile::exists(path));
        QVERIFY(!c.open_local_file(path, QString(), true));             // never a plain file
        QVERIFY(!QFile::exists(path));
        QVERIFY2(c.open_local_file(path, QStringLiteral("57263348"), true), qPrintable(c.last_error()));
        QVERIFY(c.execute(QStringLiteral("insert into 档案所在选项表 (档案所在) values ('本单位')")));
        // Closed before looking at the bytes on disk, so that the content is complete.
        c.close();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // An unencrypted SQLite file starts with this text, so its absence shows that even the
        // header is encrypted.
        QVERIFY(!f.read(16).startsWith("SQLite format 3"));
        f.close();

        const QByteArray before = file_hash(path);
        Connection wrong;
        // Asks for creation as well: on a file that exists, the flag must not lead to replacing it
        // when the key doesn't fit. The hash below confirms that no byte changed.
        QVERIFY(!wrong.open_local_file(path, QStringLiteral("wrong"), true));
        QVERIFY(!wrong.is_open());
        QCOMPARE(file_hash(path), before);
        // A file that is not ours fails as well, untouched.
        const QString foreign = dir.filePath(QStringLiteral("foreign.db"));
        QFile ff(foreign);
        QVERIFY(ff.open(QIODevice::WriteOnly));
        ff.write(QByteArray(4096, 'x'));
        ff.close();
        const QByteArray foreign_hash = file_hash(foreign);
        QVERIFY(!wrong.open_local_file(foreign, QStringLiteral("57263348")));
        QCOMPARE(file_hash(foreign), foreign_hash);
        // An empty file is no database: refused, or made into one on request.
        const QString empty = dir.filePath(QStringLiteral("empty.db"));
        // The temporary QFile creates the file and closes it again at the end of the statement,
        // leaving zero bytes.
        QVERIFY(QFile(empty).open(QIODevice::WriteOnly));
        // SQLite itself takes an empty file for a new database, so this refusal has to be made on
        // purpose. The size check shows that nothing was written during the attempt.
        QVERIFY(!wrong.open_local_file(empty, QStringLiteral("57263348")));
        QCOMPARE(QFileInfo(empty).size(), 0);
        QVERIFY(wrong.open_local_file(empty, QStringLiteral("57263348"), true));
        QVERIFY(wrong.table_exists(QStringLiteral("管理员信息表")));
        wrong.close();

        // Recordsets stay bound across close and reopen.
        Recordset rs(&c);
        QVERIFY(c.open_local_file(path, QStringLiteral("57263348")));
        QVERIFY(rs.open(QStringLiteral("select * from 档案所在选项表")));
        c.close();
        QVERIFY(!rs.open(QStringLiteral("select * from 档案所在选项表")));
        QVERIFY(c.open_local_file(path, QStringLiteral("57263348")));
        QVERIFY(rs.open(QStringLiteral("select * from 档案所在选项表")));
        QCOMPARE(rs.text(0), QStringLiteral("本单位"));
    }

    void compaction_keeps_every_row()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dy.db")), tmp = dir.filePath(QStringLiteral("tmp.db"));
        Connection c;
        QVERIFY(c.open_local_file(path, QStringLiteral("k1"), true));
        {
            // The transaction keeps the 300 inserts from being committed to disk one at a time.
            // They receive the IDs 1 to 300, with the code always one less than the ID.
            Transaction tx(c);
            for (int i = 0; i < 300; ++i)
                QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号, 数据) values (?, ?)"), {QString::number(i), QByteArray(500, char(i))}));
            QVERIFY(tx.commit());
        }
        // Leaves ten of the 300 rows. SQLite normally keeps freed pages inside the file, so the
        // space only comes back through compacting.
        QVERIFY(c.execute(QStringLiteral("delete from 测试类型表 where ID > 10")));
        const qint64 size_before = QFileInfo(path).size();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY2(c.compact(tmp), qPrintable(c.last_error()));
        // QFile::permissions also reports the rights of the current user, which are masked out
        // here. The rest must be the owner's read and write, as set before: the compacted file
        // keeps the old one's permissions.
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(c.is_open());
        // The temporary file is used up by the compaction and must not stay behind.
        QVERIFY(!QFile::exists(tmp));
        QVERIFY(QFileInfo(path).size() < size_before);
        QCOMPARE(count_rows(c, QStringLiteral("测试类型表")), 10);
        // Code 3 was filled with 500 bytes of value 3, so a row that got mixed up or cut while
        // copying would show.
        QCOMPARE(c.scalar(QStringLiteral("select 数据 from 测试类型表 where 编号 = '3'")).toByteArray(), QByteArray(500, char(3)));
        // Autonumbers go on after the highest ever given.
        QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('new')")));
        // The highest ID left is 10, but 300 had been given out, so the next is 301. Taking the
        // maximum plus one would give 11 and use the number of a deleted row again.
        QCOMPARE(c.scalar(QStringLiteral("select ID from 测试类型表 where 编号 = 'new'")).toInt(), 301);
        c.close();
        Connection again;
        QVERIFY(again.open_local_file(path, QStringLiteral("k1")));
        QCOMPARE(count_rows(again, QStringLiteral("测试类型表")), 11);
        // Inside a transaction it refuses and leaves the file alone.
        Transaction tx(again);
        QVERIFY(!again.compact(tmp));
    }

    // A file written with SQLCipher 3's settings (what earlier builds made): the program's own
    // file opens and is migrated once; a shared-folder file and a backup being read stay as
    // they are; a wrong key still fails and changes nothing.
    void sqlcipher3_file_opens_and_migrates()
    {
        QTemporaryDir dir;
        // Makes an old-format file with the raw engine, because Connection creates files in the
        // current format. The key comes first, then the compatibility setting, and both must
        // precede the first access to the content. An empty path reports failure.
        auto write_v3 = [&](const QString& name) {
            const QString path = dir.filePath(name);
            sqlite3* raw = nullptr;
            bool ok = sqlite3_open(path.toUtf8().constData(), &raw) == SQLITE_OK && sqlite3_key(raw, "k3", 2) == SQLITE_OK &&
                      sqlite3_exec(raw, "PRAGMA cipher_compatibility = 3;"
                                        "CREATE TABLE 政治面貌选项表 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 政治面貌 TEXT);"
                                        "INSERT INTO 政治面貌选项表 (政治面貌) VALUES ('中共党员');",
                                   nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(raw);
            return ok ? path : QString();
        };
        // Which format the file is in now, read with the raw engine.
        auto opens_as = [](const QString& path, bool v3) {
            sqlite3* raw = nullptr;
            sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_key(raw, "k3", 2);
            if (v3) sqlite3_exec(raw, "PRAGMA cipher_compatibility = 3", nullptr, nullptr, nullptr);
            const bool ok = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(raw);
            return ok;
        };
        const QString own = write_v3(QStringLiteral("own.db"));
        QVERIFY(!own.isEmpty());
        // Checked both ways, so that the later checks are known to tell the two formats apart.
        QVERIFY(opens_as(own, true) && !opens_as(own, false));

        const QByteArray v3_hash = file_hash(own);
        Connection wrong;
        // Trying the old format must not turn a wrong key into a migration; the hash stays the
        // same.
        QVERIFY(!wrong.open_local_file(own, QStringLiteral("k4")));
        QCOMPARE(file_hash(own), v3_hash);

        Connection c;
        // Opened for normal use, the file is converted on the way. The row written in the old
        // format must be readable, and a new one must go in beside it.
        QVERIFY2(c.open_local_file(own, QStringLiteral("k3")), qPrintable(c.last_error()));
        QCOMPARE(c.scalar(QStringLiteral("select 政治面貌 from 政治面貌选项表")).toString(), QStringLiteral("中共党员"));
        QVERIFY(c.execute(QStringLiteral("insert into 政治面貌选项表 (政治面貌) values (?)"), {QStringLiteral("群众")}));
        c.close();
        QVERIFY(opens_as(own, false));   // migrated: the current format from now on
        QVERIFY(c.open_local_file(own, QStringLiteral("k3")));
        QCOMPARE(count_rows(c, QStringLiteral("政治面貌选项表")), 2);
        c.close();

        // Shared folder: read and written in the old format, which older builds still open.
        const QString shared = write_v3(QStringLiteral("shared.db"));
        QVERIFY2(c.open_local_file(shared, QStringLiteral("k3"), false, LocalFileUse::Shared), qPrintable(c.last_error()));
        QVERIFY(c.execute(QStringLiteral("insert into 政治面貌选项表 (政治面貌) values (?)"), {QStringLiteral("群众")}));
        // Compacting builds the file anew, so this is a point where the format could change
        // unnoticed. The check after closing shows that it is still the old one.
        QVERIFY2(c.compact(dir.filePath(QStringLiteral("tmp.db"))), qPrintable(c.last_error()));
        QCOMPARE(count_rows(c, QStringLiteral("政治面貌选项表")), 2);
        // A backup of it is written in the current format.
        QVERIFY2(c.backup_to(dir.filePath(QStringLiteral("copy.db")), QStringLiteral("k3")), qPrintable(c.last_error()));
        c.close();
        QVERIFY(opens_as(shared, true) && !opens_as(shared, false));
        // The copy opens in the current format although its source is still in the old one.
        QVERIFY(opens_as(dir.filePath(QStringLiteral("copy.db")), false));

        // A backup chosen for restore is read without being rewritten.
        const QString backup = write_v3(QStringLiteral("backup.db"));
        const QByteArray backup_hash = file_hash(backup);
        // This use allows reading only: the insert below is refused and the hash is the same after
        // closing, so neither opening nor reading migrated the file.
        QVERIFY2(c.open_local_file(backup, QStringLiteral("k3"), false, LocalFileUse::ReadOnlyCopy), qPrintable(c.last_error()));
        QCOMPARE(count_rows(c, QStringLiteral("政治面貌选项表")), 1);
        QVERIFY(!c.execute(QStringLiteral("insert into 政治面貌选项表 (政治面貌) values (?)"), {QStringLiteral("群众")}));
        c.close();
        QCOMPARE(file_hash(backup), backup_hash);
    }

    // Another workstation is writing the shared file: opening waits for it instead of failing
    // at the key check with "database is locked".
    void open_waits_for_a_writer()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dy.db"));
        Connection writer;
        QVERIFY(writer.open_local_file(path, QStringLiteral("k1"), true));
        // Takes SQLite's exclusive lock, so nobody else can read the file until the COMMIT.
        QVERIFY(writer.execute(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(writer.execute(QStringLiteral("insert into 政治面貌选项表 (政治面貌) values (?)"), {QStringLiteral("群众")}));
        bool opened = false;
        QString why;
        // Stands in for the other workstation with its own connection in its own thread. It writes
        // opened and why, which the test reads only after join(), so they need no lock.
        std::thread other([&] {
            Connection c;
            opened = c.open_local_file(path, QStringLiteral("k1"), false, LocalFileUse::Shared);
            why = c.last_error();
        });
        // Holds the lock long enough for the other thread to run into it. An open that gives up at
        // once would have failed by the time of the COMMIT.
        QThread::msleep(600);
        QVERIFY(writer.execute(QStringLiteral("COMMIT")));
        other.join();
        QVERIFY2(opened, qPrintable(why));
    }

    // Database files are made readable by their owner only.
    void new_files_are_private()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dy.db")), copy = dir.filePath(QStringLiteral("备份.db"));
        Connection c;
        QVERIFY(c.open_local_file(path, QStringLiteral("k1"), true));
        // The copy, like the compacted file after it, is a new file of its own, so each of these
        // steps must set the permissions again.
        QVERIFY(c.backup_to(copy, QStringLiteral("k1")));
        QVERIFY(c.compact(dir.filePath(QStringLiteral("tmp.db"))));
        const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
        for (const QString& f : {path, copy}) {
            // The owner's and the current user's read and write bits are taken out; any bit that
            // remains, for the group, for others or for execution, is an error.
            const QFile::Permissions p = QFileInfo(f).permissions();
            QVERIFY2((p & ~(owner | QFile::ReadUser | QFile::WriteUser)) == 0, qPrintable(f));
        }
    }

    // A transaction in which a statement failed never reports that it was stored.
    void commit_fails_after_a_failed_statement_data() { md::test::add_backend_rows(); }
    void commit_fails_after_a_failed_statement()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        // Stored outside a transaction, so D1 is already there and serves as the duplicate in each
        // part below.
        QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('D1')")));
        {
            Transaction tx(c);
            QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('D2')")));
            QVERIFY(!c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('D1')")));   // duplicate
            // PostgreSQL answers a COMMIT after an error with a rollback and reports no error, so
            // the connection has to remember the failure itself. D2 was accepted and is still
            // gone, which leaves one row.
            QVERIFY(!tx.commit());
        }
        QCOMPARE(c.transaction_depth(), 0);
        QCOMPARE(count_rows(c, QStringLiteral("测试类型表")), 1);
        // The same through a recordset's write and with the bare calls.
        QVERIFY(c.begin());
        Recordset rs(&c);
        QVERIFY(rs.open(QStringLiteral("select * from 测试类型表 where 1 = 0")));
        rs.add_new();
        rs.set_text("编号", QStringLiteral("D1"));
        QVERIFY(!rs.update());
        // A refused row stays pending, so it is dropped here before the transaction ends.
        rs.cancel_update();
        QVERIFY(!c.commit());
        // The failed commit doesn't replace the rollback: with the bare calls the caller still has
        // to make it, and the depth is 0 afterwards.
        QVERIFY(c.rollback());
        QCOMPARE(c.transaction_depth(), 0);
        // A nested level that failed and was rolled back spoils nothing; committed, it does.
        {
            Transaction tx(c);
            QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('D3')")));
            Transaction inner(c);
            QVERIFY(!c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('D1')")));
            // The inner level fails to commit and is undone as far as its own beginning. The outer
            // one had no failed statement of its own, so its commit stores D3 and the table holds
            // two rows.
            QVERIFY(!inner.commit());
            QVERIFY(tx.commit());
        }
        QCOMPARE(count_rows(c, QStringLiteral("测试类型表")), 2);
        // Afterwards, work goes on as usual.
        Transaction tx(c);
        QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('D4')")));
        QVERIFY(tx.commit());
        QCOMPARE(count_rows(c, QStringLiteral("测试类型表")), 3);
    }

    // NUL characters never reach either database: stored texts lose them alike, and a keyword
    // holding one does not turn into a match of every row.
    void nul_characters_removed_alike_data() { md::test::add_backend_rows(); }
    void nul_characters_removed_alike()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        const QChar nul(u'\0');
        // PostgreSQL cannot hold a NUL in a text, so the character is removed before the value is
        // bound, and for SQLite as well to keep both alike.
        QVERIFY2(c.execute(QStringLiteral("insert into 测试类型表 (编号, 名称) values (?, ?)"),
                           {QStringLiteral("N1"), QStringLiteral("王") + nul + QStringLiteral("建国")}), qPrintable(c.last_error()));
        QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号, 名称) values (?, ?)"), {QStringLiteral("N2"), QStringLiteral("李红")}));
        QCOMPARE(c.scalar(QStringLiteral("select 名称 from 测试类型表 where 编号 = ?"), {QStringLiteral("N1")}).toString(), QStringLiteral("王建国"));
        const QString like = QStringLiteral("select count(*) from 测试类型表 where 名称 like ? escape '\\'");
        // If the text were cut at the NUL, the pattern would shrink to a lone percent sign and
        // match both rows. The count of 0 shows that only the character itself is removed.
        QCOMPARE(c.scalar(like, {QStringLiteral("%") + nul + QStringLiteral("无此人%")}).toInt(), 0);
        // With the NUL gone the pattern reads %建国% and finds N1, whose stored name lost its own
        // NUL.
        QCOMPARE(c.scalar(like, {QStringLiteral("%建") + nul + QStringLiteral("国%")}).toInt(), 1);
        // Binary data keeps every byte.
        const QByteArray bytes("a\0b", 3);
        QVERIFY(c.execute(QStringLiteral("update 测试类型表 set 数据 = ? where 编号 = 'N2'"), {bytes}));
        QCOMPARE(c.scalar(QStringLiteral("select 数据 from 测试类型表 where 编号 = 'N2'")).toByteArray(), bytes);
    }

    // Every failed statement is logged once in memberdesk.db, with the statement and the
    // backend's message, and never with the values bound to it.
    void failed_statements_logged_once_without_values_data() { md::test::add_backend_rows(); }
    void failed_statements_logged_once_without_values()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        const QString secret = QStringLiteral("S3cret-口令-4711");
        // Stored first so that the next insert collides on exactly this value. PostgreSQL's detail
        // text for a duplicate key quotes the value, which makes this the hardest case for keeping
        // it out of the log.
        QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号) values (?)"), {secret}));
        // Static because Qt takes a plain function as its message handler, and a lambda that
        // captures can't be one. It therefore outlives the run and is emptied for each backend.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& ctx, const QString& m) {
            if (ctx.category && QByteArray(ctx.category) == "memberdesk.db") logged << m;
        });
        // Puts the old handler back even when a failing check leaves the function early.
        const auto restore = qScopeGuard([old] { qInstallMessageHandler(old); });
        QVERIFY(!c.execute(QStringLiteral("insert into 测试类型表 (编号, 数量) values (?, ?)"), {secret, 1}));
        QCOMPARE(logged.size(), 1);
        QVERIFY(logged[0].contains(QStringLiteral("insert into 测试类型表 (编号, 数量) values (?, ?)")));
        QVERIFY2(!logged[0].contains(QStringLiteral("S3cret")), qPrintable(logged[0]));
        // The statement alone has 40 characters, so a longer entry than 60 must contain at least
        // 21 more.
        QVERIFY(logged[0].size() > 60);   // the backend's message is there too
        // A recordset's failed open is logged the same way.
        Recordset rs(&c);
        QVERIFY(!rs.open(QStringLiteral("select * from 无此表 where 编号 = ?"), {secret}));
        QCOMPARE(logged.size(), 2);
        QVERIFY(logged[1].contains(QStringLiteral("无此表")) && !logged[1].contains(QStringLiteral("S3cret")));
    }

    // Rows streamed from one backend into another keep every value: texts with the characters
    // COPY escapes, bytes of every kind, dates, truth values, numbers and NULLs.
    void rows_copied_between_backends_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Every pairing, including a backend with itself: two available backends make four rows.
        for (const QString& a : md::test::backends())
            for (const QString& b : md::test::backends()) QTest::newRow(qPrintable(a + " to " + b)) << a << b;
    }
    void rows_copied_between_backends()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        TestDatabase source(from), target(to);
        MD_REQUIRE_DB(source);
        MD_REQUIRE_DB(target);
        Connection& s = source.conn();
        const QString insert = QStringLiteral("insert into 测试类型表 (编号, 名称, 备注, 数量, 金额, 比例, 日期, 有效, 数据) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Holds what COPY treats specially: backslash, tab, line feed, carriage return and \N, its
        // mark for NULL. Read back unescaped, such a text would split into extra columns or turn
        // into NULL. The bytes include a NUL, hence the explicit length.
        QVERIFY2(s.execute(insert, {QStringLiteral("C1"), QStringLiteral("王\\建\t国"), QStringLiteral("第一行\n第二行\r\\N 'x'"), -7, 12.34, 0.1,
                                    QDateTime(QDate(2016, 1, 5), QTime(8, 30, 15)), true, QByteArray("\0\\\t\n\xff", 5)}),
                 qPrintable(s.last_error()));
        // The counterpart with as little as possible: no texts, numbers, date or bytes, so NULLs
        // have to travel as NULLs.
        QVERIFY(s.execute(insert, {QStringLiteral("C2"), QString(), QString(), QVariant(), QVariant(), QVariant(), QVariant(), false, QVariant()}));
        // Together with C1 and C2 this makes 600 rows with varied values. i / 3.0 mostly has no
        // exact decimal form, so rounding on the way would show.
        for (int i = 3; i <= 600; ++i)
            QVERIFY(s.execute(insert, {QStringLiteral("C%1").arg(i), QStringLiteral("党员%1").arg(i), QStringLiteral("备注"), i, i * 0.5, i / 3.0,
                                       QDateTime(QDate(2000, 1, 1).addDays(i), QTime(0, 0)), i % 2 == 0, QByteArray::number(i)}));
        const SchemaTable* t = Schema::instance().table(QStringLiteral("测试类型表"));
        QList<CopyColumn> cols;
        QStringList names;
        // One loop fills both lists, which keeps the copy's columns and the select's columns in
        // the same order. ID is among them, so the keys are copied rather than given out anew.
        for (const SchemaColumn& c : t->columns) {
            cols.append({c.name, c.kind, c.ado_type()});
            names << db::quote_identifier(c.name, s.kind());
        }
        // Turns the table into comparable texts. NULL is written out as a word so that it differs
        // from an empty text, and bytes become hex because they need not be readable text.
        auto rows = [&](Connection& c) {
            QStringList out;
            Recordset rs(&c);
            if (!rs.open(QStringLiteral("select * from 测试类型表 order by ID"))) return QStringList{c.last_error()};
            for (; !rs.eof(); rs.move_next()) {
                QStringList cells;
                for (int i = 0; i < rs.field_count(); ++i)
                    cells << (rs.is_null(i) ? QStringLiteral("NULL") : rs.field_type(i) == AdoType::LongVarBinary ? QString::fromLatin1(rs.bytes_value(i).toHex()) : rs.text(i));
                out << cells.join(u'|');
            }
            return out;
        };
        const QString select = QStringLiteral("select ") + names.join(u',') + QStringLiteral(" from 测试类型表 order by ID");
        QString error;
        qint64 copied = 0, seen = 0;
        // The callback receives the number of rows so far and returns whether to go on. Its last
        // call has to report the full 600, the same as the final count.
        QVERIFY2(copy_rows(s, select, target.conn(), t->name, cols, [&](qint64 n) { seen = n; return true; }, &error, &copied), qPrintable(error));
        QCOMPARE(copied, 600);
        QCOMPARE(seen, 600);
        QCOMPARE(rows(target.conn()), rows(s));

        // A copy stopped by its caller fails, and both connections go on working.
        QVERIFY(target.conn().execute(QStringLiteral("delete from 测试类型表")));
        // The caller says stop at its first call. The source must still answer queries afterwards
        // and the target must still accept a statement, so neither may be left in the middle of
        // the copy.
        QVERIFY(!copy_rows(s, select, target.conn(), t->name, cols, [](qint64) { return false; }, &error));
        QCOMPARE(count_rows(s, QStringLiteral("测试类型表")), 600);
        QVERIFY(target.conn().execute(QStringLiteral("delete from 测试类型表")));
        // A row the target refuses (a duplicate code) fails the copy.
        QVERIFY(target.conn().execute(QStringLiteral("insert into 测试类型表 (编号) values ('C300')")));
        // C300 already exists in the target, so the copy has to fail well after it began. The
        // empty callback means that no progress is wanted. The query after it shows that the
        // target connection is usable again.
        QVERIFY(!copy_rows(s, select, target.conn(), t->name, cols, {}, &error));
        QVERIFY(target.conn().scalar(QStringLiteral("select count(*) from 测试类型表")).isValid());
    }

    // A long statement calls the progress hook, which may stop it; no statement runs from
    // inside the hook.
    void progress_hook_stops_a_long_statement_data() { md::test::add_backend_rows(); }
    void progress_hook_stops_a_long_statement()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        int calls = 0;
        bool nested = true;
        // The third call returns false and so ends the statement, which is why exactly three calls
        // are expected. The statement tried from inside must be refused; nested starts as true so
        // that a hook that never ran would be noticed.
        c.set_progress_hook([&] {
            ++calls;
            nested = c.execute(QStringLiteral("select 1"));
            return calls < 3;
        });
        QElapsedTimer clock;
        clock.start();
        // Each of these would run far longer than the ten seconds allowed below: the server sleeps
        // for 20 seconds, SQLite counts to two billion. A quick return can thus only come from the
        // hook.
        const QString long_one = db.kind() == DbKind::Postgres
            ? QStringLiteral("select pg_sleep(20)")
            : QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000000000) select count(*) from n");
        QVERIFY(!c.execute(long_one));
        QCOMPARE(calls, 3);
        QVERIFY(!nested);
        QVERIFY(clock.elapsed() < 10000);
        // The hook refers to local variables, and its count has reached three, so it would stop
        // any further statement that lasts long enough to call it.
        c.set_progress_hook({});
        QVERIFY2(c.execute(QStringLiteral("select 1")), qPrintable(c.last_error()));
    }

    // The engine's bound-value limit is known, and lowering it is obeyed by the engine.
    void bound_value_limit_data() { md::test::add_backend_rows(); }
    void bound_value_limit()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        MD_REQUIRE_DB(db);
        Connection& c = db.conn();
        QVERIFY(c.max_bound_values() >= 32766);
        c.lower_max_bound_values(10);
        QCOMPARE(c.max_bound_values(), 10);
        // Eleven values against a limit of ten: SQLite itself refuses the statement. For the
        // server only the reported number is checked.
        if (db.kind() == DbKind::Sqlite) {
            QVariantList many;
            for (int i = 0; i < 11; ++i) many << i;
            QVERIFY(!c.scalar(QStringLiteral("select count(*) from 测试类型表 where ID in (?,?,?,?,?,?,?,?,?,?,?)"), many).isValid());
        }
    }

    // A server that takes the connection but never answers is given up after the connect
    // timeout, by either way of connecting.
    void silent_server_is_given_up()
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(listener >= 0);
        const auto close_listener = qScopeGuard([listener] { ::close(listener); });
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port was left at zero, so the system picks a free one; getsockname() below reads
        // which it was.
        QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        QCOMPARE(::listen(listener, 4), 0);   // the handshake completes; nothing is ever read
        socklen_t len = sizeof addr;
        QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
        const int port = ntohs(addr.sin_port);
        // The timeouts apply to the whole program, so they are restored for the tests that come
        // later.
        const ServerTimeouts saved = Connection::server_timeouts();
        const auto restore = qScopeGuard([saved] { Connection::set_server_timeouts(saved); });
        ServerTimeouts t = saved;
        t.connect_seconds = 2;
        Connection::set_server_timeouts(t);
        QElapsedTimer waited;
        waited.start();
        Connection c;
        QVERIFY(!c.open_postgres(QStringLiteral("127.0.0.1"), port, QStringLiteral("x"), QStringLiteral("u"), QStringLiteral("p")));
        QVERIFY(!c.open_postgres_conninfo(QStringLiteral("host=127.0.0.1 port=%1 dbname=x user=u password=p").arg(port)));
        // Two attempts of two seconds each come to about four; the bound leaves room for a slow
        // machine but not for an endless wait.
        QVERIFY2(waited.elapsed() < 9000, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(!c.is_open());
    }

    // The server connection: a statement that runs too long fails as any failed statement;
    // a connection that was cut is made again and the statement run once more, unless a
    // transaction was open (its work is lost: commit fails, the program is told).
    void server_connection_recovers()
    {
        if (!md::test::backends().contains(QStringLiteral("postgres"))) QSKIP("no test server");
        const ServerTimeouts saved = Connection::server_timeouts();
        QList<ConnectionTrouble> troubles;
        Connection::set_connection_trouble_handler([&](ConnectionTrouble t) { troubles << t; });
        // Declared after troubles and therefore run before that list is destroyed, so the handler
        // never refers to a list that is gone.
        const auto restore = qScopeGuard([saved] {
            Connection::set_server_timeouts(saved);
            Connection::set_connection_trouble_handler({});
        });
        ServerTimeouts t = saved;
        // Two limits work together: the server cancels a statement after one second, and the
        // program waits one more for an answer before it gives the connection up.
        t.statement_seconds = 1;
        t.answer_grace_seconds = 1;
        Connection::set_server_timeouts(t);
        TestDatabase db(QStringLiteral("postgres"));
        MD_REQUIRE_DB(db);
        Connection c;
        QVERIFY(c.open_postgres_conninfo(TestDatabase::pg_conninfo(db.location())));
        // The server is well and cancels the statement itself, so this is an ordinary error: the
        // connection stays and answers the next query.
        QVERIFY(!c.execute(QStringLiteral("select pg_sleep(3)")));
        QVERIFY(c.last_error().contains(QStringLiteral("statement timeout")));
        QCOMPARE(c.scalar(QStringLiteral("select 1")).toInt(), 1);

        // A second session on the same database, used to end the session of c from outside and to
        // look at the table independently.
        Connection admin;
        QVERIFY(admin.open_postgres_conninfo(TestDatabase::pg_conninfo(db.location())));
        // Asks c for its server process and has admin end it. The short pause lets the process
        // disappear, so that c meets a dead connection at its next statement.
        auto cut = [&] {
            const QVariant pid = c.scalar(QStringLiteral("select pg_backend_pid()"));
            QVERIFY(pid.isValid());
            QVERIFY(admin.scalar(QStringLiteral("select pg_terminate_backend(?)"), {pid}).toBool());
            QThread::msleep(100);
        };
        // Outside a transaction: connected again, the statement runs.
        cut();
        QVERIFY2(c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('C1')")), qPrintable(c.last_error()));
        // Exactly one row: the statement was repeated on the new connection without being stored
        // twice.
        QCOMPARE(count_rows(admin, QStringLiteral("测试类型表")), 1);
        // A cut that could be repaired without losing work is not reported.
        QVERIFY(troubles.isEmpty());
        // Inside one: that work is gone, nothing more of it runs, commit says so.
        {
            Transaction tx(c);
            QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('C2')")));
            cut();
            QVERIFY(!c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('C3')")));
            // By now a new connection might be possible, but C4 would then run outside the lost
            // transaction and be stored alone. So everything up to the end of the transaction is
            // refused.
            QVERIFY(!c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('C4')")));
            QVERIFY(!tx.commit());
        }
        // One report for the whole event, although two statements and the commit failed.
        QCOMPARE(troubles, QList<ConnectionTrouble>{ConnectionTrouble::TransactionLost});
        QCOMPARE(c.transaction_depth(), 0);
        QCOMPARE(count_rows(c, QStringLiteral("测试类型表")), 1);
        // A frozen server process: the statement fails after the limit instead of hanging, the
        // connection is made anew, and a transaction's work counts as lost.
        const qint64 frozen = c.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
        // Stopping the process needs a server on this machine and the right to signal it. Where
        // that isn't so, the part is left out with a warning.
        if (::kill(pid_t(frozen), SIGSTOP) == 0) {
            QElapsedTimer waited;
            waited.start();
            QVERIFY(!c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('F1')")));
            ::kill(pid_t(frozen), SIGCONT);
            // About two seconds are expected, one for the statement and one of grace. The frozen
            // process cannot cancel anything itself, so the limit has to work on this side.
            QVERIFY(waited.elapsed() < 8000);
            QVERIFY2(c.last_error().contains(QStringLiteral("did not answer")), qPrintable(c.last_error()));
            QCOMPARE(c.scalar(QStringLiteral("select 1")).toInt(), 1);
            // Another process number proves that the stuck connection was given up and not waited
            // for.
            QVERIFY(c.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong() != frozen);
            troubles.clear();
            {
                Transaction tx(c);
                QVERIFY(c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('F2')")));
                // Asked inside the transaction, so it is the very process that holds the work of
                // F2.
                const qint64 pid = c.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
                QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
                QVERIFY(!c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('F3')")));
                ::kill(pid_t(pid), SIGCONT);
                QVERIFY(!tx.commit());
            }
            QCOMPARE(troubles, QList<ConnectionTrouble>{ConnectionTrouble::TransactionLost});
            // (F1 may be stored: the thawed server ran it; it is never sent twice.)
            QCOMPARE(c.scalar(QStringLiteral("select count(*) from 测试类型表 where 编号 in ('F2', 'F3')")).toInt(), 0);
        } else {
            qWarning("the test server's processes cannot be stopped from here: the frozen server is not tried");
        }

        // The server refuses new connections: the statement fails and the program is told; once
        // the server takes connections again, the next statement reconnects.
        const QString name = db::quote_identifier(db.location(), DbKind::Postgres);
        admin.close();
        // PostgreSQL doesn't let a session forbid connections to the database it is in, so admin
        // moves to another one first.
        QVERIFY(admin.open_postgres_conninfo(TestDatabase::pg_conninfo(QStringLiteral("postgres"))));
        QVERIFY(admin.execute(QStringLiteral("alter database ") + name + QStringLiteral(" allow_connections false")));
        cut();
        // The old session is cut and a new one is refused, so reconnecting fails and the handler
        // hears of it.
        QVERIFY(!c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('C5')")));
        QCOMPARE(troubles.last(), ConnectionTrouble::ReconnectFailed);
        // Allowed again before the next statement, which then reconnects by itself. C5 isn't made
        // up for later: only C1 and C6 are in the table.
        QVERIFY(admin.execute(QStringLiteral("alter database ") + name + QStringLiteral(" allow_connections true")));
        QVERIFY2(c.execute(QStringLiteral("insert into 测试类型表 (编号) values ('C6')")), qPrintable(c.last_error()));
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from 测试类型表 where 编号 in ('C1', 'C6')")).toInt(), 2);
    }

    // A server stopped under an open transaction: that work is gone and the transaction's end
    // fails, but nothing stays wedged: once the server is back, the next statement and the next
    // transaction run without a reconnection by hand.
    void stopped_server_leaves_no_wedge()
    {
        if (!test::PrivateServer::available()) {
            // In a CI run missing server programs are an error, so that the test can't drop out
            // there unnoticed; elsewhere it is skipped.
            if (qEnvironmentVariableIsSet("CI")) QFAIL("no PostgreSQL server programs");
            QSKIP("no PostgreSQL server programs");
        }
        // A server of its own, because this test stops it, which the shared test server's other
        // users would not survive.
        test::PrivateServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        QList<ConnectionTrouble> troubles;
        Connection::set_connection_trouble_handler([&](ConnectionTrouble t) { troubles << t; });
        const auto restore = qScopeGuard([] { Connection::set_connection_trouble_handler({}); });
        Connection c;
        QVERIFY2(c.open_postgres_conninfo(server.conninfo()), qPrintable(c.last_error()));
        QVERIFY(c.execute(QStringLiteral("create table 行 (n integer)")));
        {
            Transaction tx(c);
            QVERIFY(tx.ok());
            QVERIFY(c.execute(QStringLiteral("insert into 行 values (1)")));
            QVERIFY2(server.stop(), qPrintable(server.error()));
            QVERIFY(!c.execute(QStringLiteral("insert into 行 values (2)")));
            QVERIFY(!tx.commit());
        }
        QCOMPARE(c.transaction_depth(), 0);
        // value(0) gives a default instead of reading past the end when nothing was reported, so
        // the comparison can fail cleanly.
        QCOMPARE(troubles.value(0), ConnectionTrouble::ReconnectFailed);
        QVERIFY(!c.execute(QStringLiteral("insert into 行 values (3)")));   // still down
        QVERIFY2(server.start(), qPrintable(server.error()));
        // No call to open in between: the statement itself finds the connection gone and makes a
        // new one.
        QVERIFY2(c.execute(QStringLiteral("insert into 行 values (4)")), qPrintable(c.last_error()));
        {
            Transaction tx(c);
            QVERIFY2(tx.ok(), qPrintable(c.last_error()));
            QVERIFY(c.execute(QStringLiteral("insert into 行 values (5)")));
            QVERIFY2(tx.commit(), qPrintable(c.last_error()));
        }
        // Row 1 went down with its transaction, 2 and 3 were refused while the server was down, so
        // just 4 and 5 remain. Sorting inside the aggregate fixes the order of the text.
        QCOMPARE(c.scalar(QStringLiteral("select string_agg(n::text, ',' order by n) from 行")).toString(), QStringLiteral("4,5"));
    }

    // A statement the server has not answered for a moment tells the program that it waits, and
    // that the wait is over; a quick one tells nothing.
    void slow_statement_is_announced()
    {
        if (!md::test::backends().contains(QStringLiteral("postgres"))) QSKIP("no test server");
        QList<bool> told;
        Connection::set_statement_wait_handler([&](bool waiting) { told << waiting; });
        const auto restore = qScopeGuard([] { Connection::set_statement_wait_handler({}); });
        TestDatabase db(QStringLiteral("postgres"));
        MD_REQUIRE_DB(db);
        QCOMPARE(db.conn().scalar(QStringLiteral("select 1")).toInt(), 1);
        QVERIFY(told.isEmpty());
        // Long enough to pass the delay after which a wait is announced, while the quick query
        // above stayed under it and left the list empty.
        QVERIFY(db.conn().execute(QStringLiteral("select pg_sleep(0.8)")));
        // Exactly one pair, begun and ended. A program that shows a waiting sign relies on the
        // false to take it away again.
        QCOMPARE(told, (QList<bool>{true, false}));
        // Also confirms that the tests before this one have put back the limits they lowered.
        QCOMPARE(Connection::server_timeouts().statement_seconds, 30);
    }

    void backup_opens_with_its_key()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dy.db")), copy = dir.filePath(QStringLiteral("备份.db"));
        Connection c;
        QVERIFY(c.open_local_file(path, QStringLiteral("k1"), true));
        QVERIFY(c.execute(QStringLiteral("insert into 政治面貌选项表 (政治面貌) values (?)"), {QStringLiteral("中共党员")}));
        // The copy gets a key of its own, different from that of the open database.
        QVERIFY2(c.backup_to(copy, QStringLiteral("k2")), qPrintable(c.last_error()));
        QVERIFY(!c.backup_to(path, QStringLiteral("k1")));   // never over the open file
        // Added after the backup, so it tells the copy's state from the original's: one row there,
        // two here.
        QVERIFY(c.execute(QStringLiteral("insert into 政治面貌选项表 (政治面貌) values (?)"), {QStringLiteral("群众")}));
        Connection b;
        QVERIFY(!b.open_local_file(copy, QStringLiteral("k1")));
        QVERIFY2(b.open_local_file(copy, QStringLiteral("k2")), qPrintable(b.last_error()));
        QCOMPARE(count_rows(b, QStringLiteral("政治面貌选项表")), 1);
        QCOMPARE(b.scalar(QStringLiteral("select 政治面貌 from 政治面貌选项表")).toString(), QStringLiteral("中共党员"));
        // The seeded tables are in the copy too, so the whole database was written and not just
        // the table changed here.
        QCOMPARE(count_rows(b, QStringLiteral("管理员信息表")), 1);
        // Closed before the file is replaced, so that the check below reads the new content
        // through a fresh connection.
        b.close();
        // A second backup replaces the first one.
        QVERIFY(c.backup_to(copy, QStringLiteral("k2")));
        QVERIFY(b.open_local_file(copy, QStringLiteral("k2")));
        QCOMPARE(count_rows(b, QStringLiteral("政治面貌选项表")), 2);
    }
};

// Runs without a GUI application object, so these tests need no display.
QTEST_GUILESS_MAIN(TestDb)
#include "test_db.moc"
