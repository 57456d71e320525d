// links: md_register md_core
// The member table and its reference list, the member row type, member numbering and the
// member value rules.
#include "platform/db/Connection.h"
#include "core/AppState.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "register/MemberRecord.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

using namespace md;

namespace {

// Every column of 党员信息表 with its kind: i integer, t text, r real, d date, b bytes.
const char* const kExpectedColumns[][2] = {
    {"党员ID", "i"}, {"党员编号", "t"}, {"党员证编号", "t"}, {"自定义排序号", "i"}, {"姓名", "t"}, {"身份证号", "t"},
    {"性别", "t"}, {"出生日期", "d"}, {"民族", "t"}, {"籍贯", "t"}, {"现居住地", "t"}, {"户口所在地派出所", "t"},
    {"联系电话", "t"}, {"备用电话", "t"}, {"QQ号码", "t"}, {"微信账号", "t"}, {"微博账号", "t"}, {"电子邮箱", "t"},
    {"最后学历", "t"}, {"最后学位", "t"}, {"毕业学校", "t"}, {"入学时间", "d"}, {"毕业时间", "d"}, {"教育类别", "t"},
    {"参加工作时间", "d"}, {"到当前单位时间", "d"}, {"工作单位", "t"}, {"工作岗位", "t"}, {"行政职务", "t"},
    {"行政任职日期", "d"}, {"技术职称", "t"}, {"专技任职日期", "d"}, {"党内职务", "t"}, {"党内任职日期", "d"},
    {"党务工作内容", "t"}, {"申请入党时间", "d"}, {"成为积极分子时间", "d"}, {"成为发展对象时间", "d"},
    {"支部大会通过时间", "d"}, {"上级组织批准时间", "d"}, {"入党时间", "d"}, {"转正时间", "d"}, {"入党介绍人1", "t"},
    {"入党介绍人2", "t"}, {"入党时所在支部", "t"}, {"所属党组织", "t"}, {"转出时间", "d"}, {"转出党组织名称", "t"},
    {"转入党组织名称", "t"}, {"当前身份", "t"}, {"经济状况", "t"}, {"党员类别", "t"}, {"转入时间", "d"},
    {"登记时间", "d"}, {"档案所在", "t"}, {"亡故时间", "d"}, {"亡故原因", "t"}, {"在册状态", "t"}, {"月固定收入", "r"},
    {"党费计算基数", "r"}, {"党费缴纳比例", "r"}, {"每月应缴党费", "r"}, {"家庭年人均收入", "r"}, {"家庭状况说明", "t"},
    {"是否党务工作者", "t"}, {"备注", "t"}, {"照片", "b"},
};

// Gives the names alone, in table order. Both the recordset's field names and a loaded record's
// columns are compared with this list, so the order of kExpectedColumns matters as much as its
// content.
QStringList expected_columns() {
    QStringList out;
    for (const auto& col : kExpectedColumns)
        out << QString::fromUtf8(col[0]);
    return out;
}

// Inserts straight through SQL rather than through insert_member(), so the number is stored
// exactly as given or refused. The fixed name 甲 marks these rows when a later test lists what was
// stored.
bool add_number(Connection& c, const QString& number) {
    return c.execute(QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名) VALUES (?, ?)"), {number, QStringLiteral("甲")});
}

// Builds a date with an optional time; without one the result is midnight, which is also what a
// stored Date column is expected to read back as.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

}  // namespace

// Each database test opens its own TestDatabase for the backend named in its data row and expects
// the member table to start empty. The number sequences below depend on that: the first number
// drawn for May 2024 has to be 2024050001.
class TestMemberRecord : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the test functions, so the extra tables are in the schema
    // before a TestDatabase is opened. If a check in here fails, Qt Test runs none of the tests.
    void initTestCase() {
        // Tables of later subsystems that name members, as far as they are not built yet: a
        // per-member table, a dues table that names a member by 人员编号, and a table no list
        // knows that names one by 党员编号.
        const std::pair<const char*, const char*> tables[] = {
            {"帮扶记录表", "table 帮扶记录表\n  ID autonumber\n  党员编号 text(50)\n"},
            {"收费明细表", "table 收费明细表\n  ID autonumber\n  人员编号 text(50)\n"},
            {"测试附记表", "table 测试附记表\n  ID autonumber\n  党员编号 text(50)\n"},
        };
        // A table the schema already holds is left as it is; the short definition is added just
        // for a name that is absent.
        for (const auto& [name, text] : tables)
            if (!Schema::instance().table(QString::fromUtf8(name))) QVERIFY(Schema::add_tables(QString::fromUtf8(text)));
    }
    void member_record_tables_match_the_schema();
    void kept_rows_keep_their_number_data() { test::add_backend_rows(); }
    void kept_rows_keep_their_number();
    void table_columns_kinds_and_defaults_data() { test::add_backend_rows(); }
    void table_columns_kinds_and_defaults();
    void ethnic_list_seeded_data() { test::add_backend_rows(); }
    void ethnic_list_seeded();
    void round_trip_data() { test::add_backend_rows(); }
    void round_trip();
    void next_number_data();
    void next_number();
    void collision_takes_the_next_number_data() { test::add_backend_rows(); }
    void collision_takes_the_next_number();
    void empty_dates_data();
    void empty_dates();
    void monthly_dues_data();
    void monthly_dues();
    void id_number_facts_data();
    void id_number_facts();
    void categories_and_identity();
};

// Checks the table from three sides: the columns the database reports, the column facts the
// register code keeps, and the defaults and constraints that apply to a row inserted by plain SQL.
void TestMemberRecord::table_columns_kinds_and_defaults() {
    QFETCH(QString, backend);
    test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    // Declared after db, so it is destroyed before the database whose connection it points to.
    Recordset rs(&db.conn());
    QVERIFY(rs.open(QStringLiteral("select * from 党员信息表")));
    const QStringList expected = expected_columns();
    // List equality covers order as well: a column that is missing, added or moved fails here.
    QCOMPARE(rs.field_names(), expected);
    // The first 66 of the 67 names, that is all but the last one, 照片. A column added to the table
    // before 照片 changes this count too.
    QCOMPARE(member_standard_columns(), expected.mid(0, 66));
    for (const auto& col : kExpectedColumns) {
        const QString name = QString::fromUtf8(col[0]);
        const int type = rs.field_type(name);
        // Text has no case of its own and falls to the default, where both the short and the long
        // text type pass. The list above therefore does not tell the two apart.
        switch (col[1][0]) {
        case 'i': QCOMPARE(type, int(AdoType::Integer)); break;
        case 'r': QCOMPARE(type, int(AdoType::Double)); break;
        case 'd': QCOMPARE(type, int(AdoType::Date)); break;
        case 'b': QCOMPARE(type, int(AdoType::LongVarBinary)); break;
        default:
            QVERIFY2(type == AdoType::VarWChar || type == AdoType::LongVarWChar, qPrintable(name));
        }
        QVERIFY2(member_column_kind(name).has_value(), qPrintable(name));
    }
    rs.close();
    // The opposite check: a name that is not a column of the table yields no kind, instead of some
    // default kind.
    QVERIFY(!member_column_kind(QStringLiteral("成为预备党员时间")));

    // A row made elsewhere (an import) gets the register's defaults and an autonumber key.
    QVERIFY(add_number(db.conn(), QStringLiteral("2024050001")));
    // The insert gave just number and name, so the values read below for the other columns come
    // from the table definition.
    QVERIFY(open_member_row(rs, QStringLiteral("2024050001")));
    QCOMPARE(rs.text(QStringLiteral("在册状态")), QStringLiteral("在册"));
    QCOMPARE(rs.text(QStringLiteral("经济状况")), QStringLiteral("正常"));
    QVERIFY(rs.int_value(QStringLiteral("党员ID")) > 0);
    rs.close();
    // A number without a row makes open_member_row() return false. The recordset is closed
    // afterwards in this case too, before it goes out of use.
    QVERIFY(!open_member_row(rs, QStringLiteral("2024050002")));
    rs.close();
    // 党员编号 is required and unique.
    QVERIFY(!add_number(db.conn(), QStringLiteral("2024050001")));
    QVERIFY(!db.conn().execute(QStringLiteral("INSERT INTO 党员信息表 (姓名) VALUES ('乙')")));
}

void TestMemberRecord::ethnic_list_seeded() {
    QFETCH(QString, backend);
    test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    Recordset rs(&db.conn());
    QVERIFY(rs.open(QStringLiteral("select * from 全国民族列表 ORDER BY ID")));
    QCOMPARE(rs.field_names(), (QStringList{"ID", "民族名称"}));
    QCOMPARE(rs.field_type(0), int(AdoType::Integer));
    QCOMPARE(rs.field_type(1), int(AdoType::VarWChar));
    QCOMPARE(rs.record_count(), 56);
    QStringList names;
    // IDs must run from 1 without a gap in the order read; together with the row count above this
    // fixes them as 1 to 56.
    for (int id = 1; !rs.eof(); rs.move_next(), ++id) {
        QCOMPARE(rs.int_value(0), id);
        names << rs.text(1);
    }
    QCOMPARE(names.first(), QStringLiteral("汉族"));
    QCOMPARE(names.mid(1, 4), (QStringList{"蒙古族", "回族", "藏族", "维吾尔族"}));
    QCOMPARE(names.last(), QStringLiteral("基诺族"));
    // A set drops duplicates, so a size of 56 proves that no name occurs twice.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 56);
    for (const QString& n : names)
        QVERIFY2(n.endsWith(QStringLiteral("族")), qPrintable(n));
}

// Goes through three stages on one row: a full record is inserted and read back, then some columns
// are changed through store(), then a query of two columns is loaded. The later stages rely on the
// row and on the values still held in m from the first.
void TestMemberRecord::round_trip() {
    QFETCH(QString, backend);
    test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    Connection& c = db.conn();

    // Every column gets a value of its kind; a few get the values that need care.
    MemberRecord m;
    // Taken from the register's own column list, so a column added there is filled and compared
    // without a change to the loops. The comparison with expected_columns() further down keeps
    // that list and the table in step.
    const QList<MemberColumn>& cols = member_columns();
    for (int i = 0; i < cols.size(); ++i) {
        const MemberColumn& col = cols[i];
        // Most values depend on the column's index or name, so two columns swapped on the way
        // would show. The text carries a quote, a backslash and a percent sign, which would do
        // harm if spliced into SQL. Days stay at 28 or below and are valid in every month: i = 40
        // gives 2000-05-13. The time is not midnight, so losing it can be seen. The bytes contain
        // zeros, hence the explicit length.
        switch (col.kind) {
        case MemberValueKind::Integer: m.set(col.name, i * 7); break;
        case MemberValueKind::Real: m.set(col.name, i + 0.1725); break;
        case MemberValueKind::Text: m.set(col.name, col.name + QStringLiteral("·值'\\%")); break;
        case MemberValueKind::Date:
        case MemberValueKind::DateTime: m.set(col.name, at(1990 + i % 30, 1 + i % 12, 1 + i % 28, 13, 45, 9)); break;
        case MemberValueKind::Bytes: m.set(col.name, QByteArray("\x89PNG\0\xff\x00z", 8)); break;
        }
    }
    m.set(QStringLiteral("党员ID"), 999999);                  // assigned by the database, never written
    m.set(QStringLiteral("党员编号"), QStringLiteral("2024050007"));
    m.set(QStringLiteral("备注"), QString(""));               // an emptied box stores an empty text
    m.set_null(QStringLiteral("亡故原因"));                   // never given: no value
    m.set_null(QStringLiteral("亡故时间"));
    m.set(QStringLiteral("转出时间"), QStringLiteral(""));     // an empty date box: no value
    // Dates may be set as text. This form and the dashed one on the next line are both expected
    // back as 年月日 text without leading zeros.
    m.set(QStringLiteral("入党时间"), QStringLiteral("2016年1月5日"));
    m.set(QStringLiteral("转正时间"), QStringLiteral("2017-2-6"));
    // An integer column takes the leading number of a text: 12 is expected back below.
    m.set(QStringLiteral("自定义排序号"), QStringLiteral("12abc"));
    m.set(QStringLiteral("每月应缴党费"), 6.1725);
    // set() reports a name that is not a column by returning false.
    QVERIFY(!m.set(QStringLiteral("成为预备党员时间"), QDate(2020, 1, 1)));
    // The result is the number actually stored. The table is empty here, so the record keeps its
    // own number; the day would matter only if a new one had to be drawn.
    QCOMPARE(insert_member(c, m, QDate(2024, 5, 20)), QStringLiteral("2024050007"));

    Recordset rs(&c);
    QVERIFY(open_member_row(rs, QStringLiteral("2024050007")));
    MemberRecord back;
    QVERIFY(back.load(rs));
    rs.close();
    QCOMPARE(back.columns(), expected_columns());
    QVERIFY(back.integer(QStringLiteral("党员ID")) > 0);
    // Shows that the 999999 set above was ignored and the key came from the database.
    QVERIFY(back.integer(QStringLiteral("党员ID")) != 999999);
    for (const MemberColumn& col : cols) {
        if (col.name == QStringLiteral("党员ID"))
            continue;
        // The expected value is read from m after conversion, so a date set as text is compared as
        // a date and an empty one as no value.
        const QVariant want = m.value(col.name), got = back.value(col.name);
        switch (col.kind) {
        case MemberValueKind::Date:
            // A day: the time of day is not stored.
            QCOMPARE(got.isNull(), want.isNull());
            if (!want.isNull())
                QCOMPARE(got.toDateTime(), QDateTime(want.toDateTime().date(), QTime(0, 0)));
            break;
        // Reals are compared with a tolerance, since a product such as i + 0.1725 need not be an
        // exact binary fraction.
        case MemberValueKind::Real: QVERIFY2(qAbs(got.toDouble() - want.toDouble()) < 1e-9, qPrintable(col.name)); break;
        default:
            QVERIFY2(got == want, qPrintable(col.name + QLatin1String(": ") + got.toString()));
        }
    }
    // 登记时间 is the counterpart to the Date columns: its time of day must survive, and the next
    // check makes sure that the time compared was not midnight on both sides.
    QCOMPARE(back.date(QStringLiteral("登记时间")), m.date(QStringLiteral("登记时间")));   // keeps its time
    QVERIFY(back.date(QStringLiteral("登记时间")).time() != QTime(0, 0));
    // An empty and a null QString compare equal in Qt, so this line alone cannot tell an emptied
    // box from a missing value. The isNull() check after it does.
    QCOMPARE(back.text(QStringLiteral("备注")), QString());
    QVERIFY(!back.value(QStringLiteral("备注")).isNull());
    QVERIFY(back.value(QStringLiteral("亡故原因")).isNull());
    QVERIFY(back.value(QStringLiteral("转出时间")).isNull());
    QCOMPARE(back.text(QStringLiteral("入党时间")), QStringLiteral("2016年1月5日"));
    QCOMPARE(back.text(QStringLiteral("转正时间")), QStringLiteral("2017年2月6日"));
    QCOMPARE(back.integer(QStringLiteral("自定义排序号")), 12);
    QCOMPARE(back.text(QStringLiteral("每月应缴党费")), QStringLiteral("6.1725"));

    // Changed columns alone are written; the others stay as stored. A zero date read back counts
    // as empty; a date emptied in the editor goes as no value.
    QVERIFY(c.execute(QStringLiteral("UPDATE 党员信息表 SET 出生日期 = ? WHERE 党员编号 = ?"),
                      {at(1899, 12, 30), QStringLiteral("2024050007")}));
    // This record holds just the columns set on it. 备注 is set as well but left out of the list
    // given to store(), so its stored empty text has to remain.
    MemberRecord change;
    change.set(QStringLiteral("姓名"), QStringLiteral("新名"));
    change.set(QStringLiteral("入党时间"), QStringLiteral(""));
    // An empty byte array clears the picture: the column reads back as no value.
    change.set(QStringLiteral("照片"), QByteArray());
    change.set(QStringLiteral("备注"), QStringLiteral("不写"));
    QVERIFY(open_member_row(rs, QStringLiteral("2024050007")));
    // store() puts the named columns into the open row, and update() must follow before the
    // recordset is closed and the row read again.
    QVERIFY(change.store(rs, {QStringLiteral("姓名"), QStringLiteral("入党时间"), QStringLiteral("照片")}));
    QVERIFY(rs.update());
    rs.close();
    QVERIFY(open_member_row(rs, QStringLiteral("2024050007")));
    MemberRecord after;
    QVERIFY(after.load(rs));
    rs.close();
    QCOMPARE(after.text(QStringLiteral("姓名")), QStringLiteral("新名"));
    QVERIFY(after.value(QStringLiteral("入党时间")).isNull());
    QVERIFY(after.value(QStringLiteral("照片")).isNull());
    QCOMPARE(after.text(QStringLiteral("备注")), QString());
    // The zero date stays in the record as a raw value; it is date() and text() that treat it as
    // empty. Loading a row therefore does not alter what was stored.
    QCOMPARE(after.value(QStringLiteral("出生日期")).toDateTime(), at(1899, 12, 30));
    QVERIFY(!after.date(QStringLiteral("出生日期")).isValid());
    QCOMPARE(after.text(QStringLiteral("出生日期")), QString());
    QCOMPARE(after.value(QStringLiteral("籍贯")), m.value(QStringLiteral("籍贯")));

    // A query of some columns loads those alone.
    QVERIFY(rs.open(QStringLiteral("select 党员编号, 姓名 from 党员信息表")));
    MemberRecord some;
    QVERIFY(some.load(rs));
    rs.close();
    QCOMPARE(some.columns(), (QStringList{"党员编号", "姓名"}));
    // The recordset is closed by now, and load() has to report that instead of succeeding with
    // nothing.
    QVERIFY(!some.load(rs));
}

// Crosses every case with every backend, so each rule is checked on each database.
void TestMemberRecord::next_number_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("number");
    const QDate may(2024, 5, 20);
    struct Case {
        const char* name;
        QStringList stored;
        QDate day;
        const char* number;
    };
    // A number is the year and month followed by a counter of at least four digits, and the next
    // one is the highest counter of that month plus one. With 2024050040 and 2024050041 stored,
    // May gives 2024050042. As text, 20240510000 sorts before 2024059999, so the counters have to
    // be compared as numbers: 10000 leads to 10001. 20240599 also begins with 202405 but has just
    // two digits after it and does not count.
    const Case cases[] = {
        {"empty table", {}, may, "2024050001"},
        {"same month continues", {"2024050040", "2024050041", "2024040099"}, may, "2024050042"},
        {"new month restarts", {"2024040041"}, may, "2024050001"},
        {"January pads the month", {"2023120017"}, QDate(2024, 1, 2), "2024010001"},
        {"past 9999 in full", {"2024059999"}, may, "20240510000"},
        {"by value, not text order", {"2024059999", "20240510000", "2024059998"}, may, "20240510001"},
        {"a later month stored later", {"2024050007", "2024060003"}, may, "2024050008"},
        {"year-form numbers do not count", {"20240512", "20240599"}, may, "2024050001"},
        {"year-form beside month-form", {"2024050003", "20240599"}, may, "2024050004"},
        {"other forms ignored", {"2024050002x", "X2024050009", "2024"}, may, "2024050001"},
    };
    // The backend's name goes into the row's tag, so that the same case on two backends stays
    // distinguishable in the results.
    for (const QString& b : test::backends())
        for (const Case& k : cases)
            QTest::newRow(qPrintable(b + QLatin1Char(' ') + QLatin1String(k.name)))
                << b << k.stored << k.day << QString::fromLatin1(k.number);
}

void TestMemberRecord::next_number() {
    QFETCH(QString, backend);
    QFETCH(QStringList, stored);
    QFETCH(QDate, day);
    QFETCH(QString, number);
    test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    for (const QString& n : stored)
        QVERIFY(add_number(db.conn(), n));
    Recordset rs(&db.conn());
    // One call goes through a Recordset and the next through the Connection; both overloads must
    // give the same number.
    QCOMPARE(next_member_number(rs, day), number);
    // Asking again changes nothing: the number is drawn, not taken.
    QCOMPARE(next_member_number(db.conn(), day), number);
}

// Follows insert_member() when the number it is given has been taken since it was drawn: it stores
// the member under the next free number, returns that number and writes it back into the record.
void TestMemberRecord::collision_takes_the_next_number() {
    QFETCH(QString, backend);
    test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    Connection& c = db.conn();
    const QDate may(2024, 5, 20);

    // Another workstation stores the number this one drew while its member was being typed.
    MemberRecord m;
    m.set(QStringLiteral("姓名"), QStringLiteral("本机"));
    // Drawing reserves nothing, which is why the plain insert two lines below can take the same
    // number.
    m.set(QStringLiteral("党员编号"), next_member_number(c, may));
    QCOMPARE(m.number(), QStringLiteral("2024050001"));
    QVERIFY(add_number(c, QStringLiteral("2024050001")));
    QCOMPARE(insert_member(c, m, may), QStringLiteral("2024050002"));
    QCOMPARE(m.number(), QStringLiteral("2024050002"));

    // The same inside a caller's transaction: the refused insert must not spoil it.
    {
        // Inside the transaction 2024050003 is drawn and then taken, so the batch member gets
        // 2024050004. The record without a number follows with 2024050005, which shows that the
        // connection still works after the clash.
        Transaction t(c);
        QVERIFY(t.ok());
        MemberRecord n;
        n.set(QStringLiteral("姓名"), QStringLiteral("批量"));
        n.set(QStringLiteral("党员编号"), next_member_number(c, may));
        QVERIFY(add_number(c, n.number()));
        QCOMPARE(insert_member(c, n, may), QStringLiteral("2024050004"));
        // Without a drawn number one is drawn at insert.
        MemberRecord o;
        o.set(QStringLiteral("姓名"), QStringLiteral("导入"));
        QCOMPARE(insert_member(c, o, may), QStringLiteral("2024050005"));
        QVERIFY(t.commit());
    }
    // A number drawn in the last month stays when it is still free.
    MemberRecord late;
    // The day passed in is in May, yet the April number is kept: a new number is drawn when the
    // given one is taken, not because the month differs.
    late.set(QStringLiteral("党员编号"), QStringLiteral("2024040031"));
    QCOMPARE(insert_member(c, late, may), QStringLiteral("2024040031"));

    Recordset rs(&c);
    QVERIFY(rs.open(QStringLiteral("select 党员编号, 姓名 from 党员信息表 order by 党员编号")));
    QStringList rows;
    for (; !rs.eof(); rs.move_next())
        rows << rs.text(0) + QLatin1Char(' ') + rs.text(1);
    rs.close();
    // The first entry ends in a space because that member was stored without a name. The two rows
    // named 甲 are the ones that took the drawn numbers.
    QCOMPARE(rows, (QStringList{"2024040031 ", "2024050001 甲", "2024050002 本机", "2024050003 甲",
                                "2024050004 批量", "2024050005 导入"}));

    // A failed insert stores nothing and says so.
    c.close();
    // With the connection closed the insert returns an empty string, and the record keeps the
    // number it had, so a caller can tell failure by the result alone.
    MemberRecord lost;
    lost.set(QStringLiteral("党员编号"), QStringLiteral("2024050009"));
    QCOMPARE(insert_member(c, lost, may), QString());
    QCOMPARE(lost.number(), QStringLiteral("2024050009"));
}

// Every table of the schema that names a member by 党员编号 is one of the per-member tables that
// a removal clears, and every name on that list that the schema holds has the column; the
// numbering looks at all of them and at the tables that name a member under other columns.
void TestMemberRecord::member_record_tables_match_the_schema() {
    const Schema& schema = Schema::instance();
    const QStringList listed = member_record_tables_list();
    // A fixed count: adding a table to the list or dropping one from it has to be matched here.
    QCOMPARE(listed.size(), 16);
    // Names skipped in the first loop, so that a table added for the tests need not be on the
    // removal list.
    const QStringList fixtures = schema.untracked_tables();
    for (const SchemaTable* t : schema.tables()) {
        if (t->name == member_table() || fixtures.contains(t->name) || !t->column(QStringLiteral("党员编号"))) continue;
        QVERIFY2(listed.contains(t->name),
                 qPrintable(t->name + QStringLiteral(" names members by 党员编号 but is not in member_record_tables")));
    }
    // A listed table that the schema does not hold is passed over; the column is required just of
    // those it does hold.
    for (const QString& name : listed)
        if (schema.table(name)) QVERIFY2(schema.has_column(name, QStringLiteral("党员编号")), qPrintable(name));
    // Pairs of table and column. Unlike the first loop, the one below leaves out no table, so even
    // 测试附记表 from initTestCase() must be covered, as must the member table itself.
    const auto columns = member_number_columns();
    for (const SchemaTable* t : schema.tables())
        for (const char* col : {"党员编号", "人员编号", "流动党员号", "出境党员", "评议对象"})
            if (t->column(QString::fromUtf8(col)))
                QVERIFY2(columns.contains({t->name, QString::fromUtf8(col)}), qPrintable(t->name));
}

// A deleted member's number is not handed out again while rows that name it remain: the new
// member would inherit another person's dues and records.
void TestMemberRecord::kept_rows_keep_their_number() {
    QFETCH(QString, backend);
    test::TestDatabase db(backend);
    MD_REQUIRE_DB(db);
    Connection& c = db.conn();
    const QDate may(2024, 5, 20);
    QVERIFY(add_number(c, QStringLiteral("2024050001")));
    QVERIFY(add_number(c, QStringLiteral("2024050002")));
    // The newest member goes with 删除当前数据: its row alone, its dues stay.
    QVERIFY(c.execute(QStringLiteral("INSERT INTO 收费明细表 (人员编号) VALUES ('2024050002')")));
    QVERIFY(c.execute(QStringLiteral("DELETE FROM 党员信息表 WHERE 党员编号 = '2024050002'")));
    // The member table alone would give 2024050002 again, as its highest number is now 2024050001.
    // The dues row still names 2024050002, so the sequence goes on from there.
    QCOMPARE(next_member_number(c, may), QStringLiteral("2024050003"));
    // Rows of a per-member table and of a table no list names count the same way.
    QVERIFY(c.execute(QStringLiteral("INSERT INTO 帮扶记录表 (记录编号, 党员编号) VALUES ('BF20240001', '2024050004')")));
    QCOMPARE(next_member_number(c, may), QStringLiteral("2024050005"));
    QVERIFY(c.execute(QStringLiteral("INSERT INTO 测试附记表 (党员编号) VALUES ('2024050007')")));
    QCOMPARE(next_member_number(c, may), QStringLiteral("2024050008"));
    // Another month's rows do not move this month's sequence.
    QVERIFY(c.execute(QStringLiteral("INSERT INTO 收费明细表 (人员编号) VALUES ('2024040099')")));
    QCOMPARE(next_member_number(c, may), QStringLiteral("2024050008"));

    // A number drawn before those rows appeared is not stored over them.
    MemberRecord m;
    m.set(QStringLiteral("姓名"), QStringLiteral("新人"));
    m.set(QStringLiteral("党员编号"), QStringLiteral("2024050002"));
    // 2024050002 has no member row and the unique key would accept it. insert_member() must still
    // refuse it because of the dues row, and it takes the next number after 2024050007, the
    // highest one in use this month.
    QCOMPARE(insert_member(c, m, may), QStringLiteral("2024050008"));
    QCOMPARE(m.number(), QStringLiteral("2024050008"));
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM 党员信息表 WHERE 党员编号 = '2024050002'")).toInt(), 0);
}

// Each row pairs a stored date with the text shown for it; an empty text means that the date
// counts as not given. The cases sit on both sides of the borders: 1898 and 1900 are shown, while
// 1899 is blank throughout.
void TestMemberRecord::empty_dates_data() {
    QTest::addColumn<QDateTime>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("absent") << QDateTime() << "";
    QTest::newRow("the empty date, year 100") << at(100, 1, 1) << "";
    QTest::newRow("year 1005 begins with 100") << at(1005, 6, 1) << "";
    QTest::newRow("zero date 1899-12-30") << at(1899, 12, 30) << "";
    QTest::newRow("any day of 1899") << at(1899, 3, 4) << "";
    QTest::newRow("1898 is a date") << at(1898, 3, 4) << "1898年3月4日";
    QTest::newRow("1900-1-1") << at(1900, 1, 1) << "1900年1月1日";
    QTest::newRow("no leading zeros, time dropped") << at(2016, 1, 5, 8, 3) << "2016年1月5日";
}

void TestMemberRecord::empty_dates() {
    QFETCH(QDateTime, stored);
    QFETCH(QString, shown);
    QCOMPARE(member_date_text(stored), shown);
    // Both functions must agree: a date is empty exactly when its text is empty.
    QCOMPARE(is_empty_member_date(stored), shown.isEmpty());
}

// The rate is a percentage: 1234.5 at 0.5 gives 1234.5 × 0.5 / 100 = 6.1725, with no rounding to
// cents. Each text counts by its leading number, so 2000元 at 1abc gives 20, and a text without one
// counts as 0.
void TestMemberRecord::monthly_dues_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("dues");
    QTest::newRow("whole") << "3000" << "0.5" << "15";
    QTest::newRow("no decimals cut") << "1234.5" << "0.5" << "6.1725";
    QTest::newRow("empty base") << "" << "0.5" << "0";
    QTest::newRow("leading number") << "2000元" << "1abc" << "20";
    QTest::newRow("not a number") << "abc" << "2" << "0";
}

void TestMemberRecord::monthly_dues() {
    QFETCH(QString, base);
    QFETCH(QString, rate);
    QFETCH(QString, dues);
    QCOMPARE(monthly_dues_text(base, rate), dues);
}

// Facts are given for 18 characters only. Characters 7 to 14 are the birth date and the 17th gives
// the sex, odd for 男 and even for 女. A part that is out of range or unreadable is replaced on its
// own: 17001399 becomes 1900年01月01日, while 19990032 keeps its year. The day is not checked against
// the month, so 31 February passes.
void TestMemberRecord::id_number_facts_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("sex");
    QTest::newRow("17 characters") << "11010119850704123" << "" << "";
    QTest::newRow("19 characters") << "1101011985070412345" << "" << "";
    QTest::newRow("as typed, zeros kept") << "110101198507041244" << "1985年07月04日" << "女";
    QTest::newRow("odd 17th is 男") << "110101198507041254" << "1985年07月04日" << "男";
    QTest::newRow("out of range") << "110101170013991244" << "1900年01月01日" << "女";
    QTest::newRow("X in 17th counts 0, day not checked") << "1101012000023112X4" << "2000年02月31日" << "女";
    QTest::newRow("month 00, day 32") << "110101199900321218" << "1999年01月01日" << "男";
    QTest::newRow("letters in the year") << "11010119X507041234" << "1900年07月04日" << "男";
}

void TestMemberRecord::id_number_facts() {
    QFETCH(QString, id);
    QFETCH(QString, birth);
    QFETCH(QString, sex);
    const auto f = facts_from_id_number(id);
    // An empty expected birth date stands for no result at all, as for the numbers of 17 and 19
    // characters.
    QCOMPARE(f.has_value(), !birth.isEmpty());
    // Needed before the lines below, since reading an empty optional through -> is undefined.
    if (!f)
        return;
    QCOMPARE(f->birth_date_text, birth);
    QCOMPARE(f->sex, sex);
}

void TestMemberRecord::categories_and_identity() {
    QCOMPARE(join_member_categories({}), QString());
    QCOMPARE(join_member_categories({"流动党员"}), QStringLiteral("流动党员"));
    // The separator is a single backslash, escaped in the literal, and stands between entries
    // only: one category gives no separator and none gives an empty text.
    QCOMPARE(join_member_categories({"甲类", "丙类"}), QStringLiteral("甲类\\丙类"));
    QVERIFY(is_party_member(QStringLiteral("预备党员")));
    QVERIFY(is_party_member(QStringLiteral("正式党员")));
    QVERIFY(!is_party_member(QStringLiteral("入党积极分子")));
    QVERIFY(!is_party_member(QString()));
}

// Runs with a QCoreApplication and so needs no display; a test that creates a widget cannot be
// added here without another main macro.
QTEST_GUILESS_MAIN(TestMemberRecord)
#include "test_member_record.moc"
