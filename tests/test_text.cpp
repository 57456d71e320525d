// links: md_platform_text
#include "platform/text/Text.h"

#include <QTest>

using namespace md::text;

// Pins down the text functions for numbers, dates, GBK positions and money amounts with tables of
// input and expected output. The functions under test are plain calls without shared state, so the
// tests can run in any order; QtTest pairs each test with the data function that has its name plus
// _data. Dates have a special empty value in the year 100, which parsing returns for unreadable
// text and which must be told apart from an invalid QDateTime.
class TestText : public QObject {
    Q_OBJECT
private slots:
    // Reads as far as the text looks like a number and ignores the rest; with no number at the
    // start the result is 0, not an error. A comma ends the number, so "1,234" gives 1.
    void parse_leading_number_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("whole");
        QTest::addColumn<double>("real");
        QTest::newRow("plain") << "12" << qint64(12) << 12.0;
        QTest::newRow("trailing letters") << "12abc" << qint64(12) << 12.0;
        QTest::newRow("empty") << "" << qint64(0) << 0.0;
        QTest::newRow("letters only") << "abc" << qint64(0) << 0.0;
        // The whole number is the fraction cut toward zero: -3.5 gives -3, where a floor would
        // give -4.
        QTest::newRow("blank, sign, fraction") << " -3.5x" << qint64(-3) << -3.5;
        QTest::newRow("plus") << "+7元" << qint64(7) << 7.0;
        QTest::newRow("leading zeros of a code") << "0012" << qint64(12) << 12.0;
        QTest::newRow("dot first") << ".5" << qint64(0) << 0.5;
        QTest::newRow("comma stops") << "1,234" << qint64(1) << 1.0;
        // The two functions part here: the whole number stops at the letter e and gives 1, the
        // real one reads the exponent and gives 1000.
        QTest::newRow("exponent") << "1e3" << qint64(1) << 1000.0;
        QTest::newRow("lone sign") << "-" << qint64(0) << 0.0;
        QTest::newRow("chinese first") << "月12" << qint64(0) << 0.0;
        // A value beyond the range of qint64 stops at its maximum instead of wrapping round to a
        // wrong number.
        QTest::newRow("huge") << "99999999999999999999" << std::numeric_limits<qint64>::max() << 1e20;
    }
    void parse_leading_number() {
        QFETCH(QString, text);
        QFETCH(qint64, whole);
        QFETCH(double, real);
        QCOMPARE(parse_int(text), whole);
        // QCOMPARE on doubles accepts a tiny relative difference, so these checks are about the
        // value and not about its last bit.
        QCOMPARE(parse_real(text), real);
    }

    // The tolerance lies between the tested steps: 5e-8 apart counts as equal, 2e-7 does not. The
    // positive test follows the same idea, so 1e-7 still counts as zero and an amount left over by
    // binary arithmetic is not taken for a real one.
    void real_comparison() {
        QVERIFY(real_equal(0.1 + 0.2, 0.3));
        QVERIFY(real_equal(1.0, 1.0 + 5e-8));
        QVERIFY(!real_equal(1.0, 1.0 + 2e-7));
        QVERIFY(!real_positive(1e-7));
        QVERIFY(!real_positive(0));
        QVERIFY(!real_positive(-1));
        QVERIFY(real_positive(2e-7));
    }

    void rounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("expected");
        QTest::newRow("half up") << 2.5 << 0 << 3.0;
        // Halves go away from zero, so a negative amount rounds as the mirror image of the
        // positive one.
        QTest::newRow("half away from zero") << -2.5 << 0 << -3.0;
        // The double nearest to 2.675 is slightly below it, and rounding it as it stands would
        // give 2.67. The expected 2.68 requires the noise to be evened out before the half is
        // judged; 1.005 is the same case.
        QTest::newRow("binary noise 2.675") << 2.675 << 2 << 2.68;
        QTest::newRow("binary noise 1.005") << 1.005 << 2 << 1.01;
        QTest::newRow("negative noise") << -1.005 << 2 << -1.01;
        QTest::newRow("below half") << 1.234 << 2 << 1.23;
        // Negative places round to the left of the point: -1 to tens and -2 to hundreds, so 1249
        // goes down to 1200 and 1250 up to 1300.
        QTest::newRow("tens") << 15.0 << -1 << 20.0;
        QTest::newRow("hundreds") << 1249.0 << -2 << 1200.0;
        QTest::newRow("hundreds half") << 1250.0 << -2 << 1300.0;
        QTest::newRow("zero") << 0.0 << 2 << 0.0;
    }
    void rounding() {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(double, expected);
        QCOMPARE(round_places(value, places), expected);
    }

    // Gives the short decimal form without an exponent, even for 1e20. Zeros are dropped after the
    // point alone: 3500.5 loses nothing, and -120 keeps its zero.
    void number_texts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 2.0 << "2";
        QTest::newRow("half") << 1.5 << "1.5";
        QTest::newRow("quarter") << 0.25 << "0.25";
        QTest::newRow("income") << 3500.0 << "3500";
        QTest::newRow("income half") << 3500.5 << "3500.5";
        // The sum is really 0.30000000000000004, so printing all digits of the double would fail
        // here.
        QTest::newRow("sum noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("negative") << -12.5 << "-12.5";
        QTest::newRow("negative whole") << -120.0 << "-120";
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero is a value of its own in floating point and must not show its sign.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("large") << 12345678901234.0 << "12345678901234";
        QTest::newRow("beyond exponent form") << 1e20 << "100000000000000000000";
    }
    void number_texts() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(number_text(value), text);
    }

    void date_text_bounds_data() {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<bool>("date_only");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("no leading zeros") << QDateTime(QDate(2016, 1, 5), QTime(8, 3, 9)) << false << "2016-1-5 8:3:9" << "2016年1月5日";
        QTest::newRow("date only") << QDateTime(QDate(2016, 12, 31), QTime(23, 59, 59)) << true << "2016-12-31" << "2016年12月31日";
        QTest::newRow("two-digit parts") << QDateTime(QDate(2016, 10, 10), QTime(10, 10, 10)) << false << "2016-10-10 10:10:10" << "2016年10月10日";
        QTest::newRow("midnight with time") << QDateTime(QDate(2016, 2, 29), QTime(0, 0)) << false << "2016-2-29 0:0:0" << "2016年2月29日";
        // An ordinary date for these functions in spite of the row's name; the empty date used by
        // parse_date() lies in the year 100.
        QTest::newRow("empty-date year") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << true << "1899-12-30" << "1899年12月30日";
        QTest::newRow("year 1") << QDateTime(QDate(1, 1, 1), QTime(0, 0)) << true << "1-1-1" << "1年1月1日";
        QTest::newRow("year 9999") << QDateTime(QDate(9999, 12, 31), QTime(10, 20, 30)) << false << "9999-12-31 10:20:30" << "9999年12月31日";
        // An invalid value gives an empty text in both forms, so a list cell stays blank.
        QTest::newRow("invalid") << QDateTime() << false << "" << "";
    }
    // The texts a list writes for every date cell, at the ends of the years a date can hold.
    void date_text_bounds() {
        QFETCH(QDateTime, value);
        QFETCH(bool, date_only);
        QTEST(date_text(value, date_only), "text");
        QTEST(date_text_cn(value.date()), "chinese");
    }

    // Lengths and positions count GBK bytes, one for an ASCII character and two for a Chinese one,
    // and positions start at 1. "党员编号" is 8 long, and 4 bytes from position 3 are the second and
    // third characters.
    void gbk_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("mid");
        QTest::newRow("ascii") << "LD20160001" << 10 << 7 << 4 << "0001";
        QTest::newRow("month without its 月") << "12月" << 4 << 1 << 2 << "12";
        QTest::newRow("chinese whole") << "党员编号" << 8 << 3 << 4 << "员编";
        // Three bytes cover the first character and half of the second. The half is dropped, so
        // the result can be shorter than the count asked for.
        QTest::newRow("cut half a character at the end") << "党员编号" << 8 << 1 << 3 << "党";
        // Bytes 2 to 5 hold the end of the first character, the whole second and the start of the
        // third; only the whole one is returned.
        QTest::newRow("start inside a character") << "党员编号" << 8 << 2 << 4 << "员";
        QTest::newRow("mixed") << "a党b" << 4 << 2 << 3 << "党b";
        // A count that runs past the end is cut to what is there, and a start past the end gives
        // an empty text.
        QTest::newRow("past the end") << "abc" << 3 << 3 << 10 << "c";
        QTest::newRow("start beyond") << "abc" << 3 << 9 << 2 << "";
        // A count of -1 means up to the end. The two Chinese characters fill bytes 1 to 4, so the
        // point is at 5.
        QTest::newRow("to the end") << "照片.jpg" << 8 << 5 << -1 << ".jpg";
        QTest::newRow("empty") << "" << 0 << 1 << 2 << "";
    }
    void gbk() {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(QString, mid);
        QCOMPARE(gbk_length(text), length);
        QCOMPARE(gbk_mid(text, start, count), mid);
    }

    void gbk_find_and_ends() {
        // The extension of a stored file: from the last "." to the end.
        const QString path = QStringLiteral("文件.备份.docx");
        const int dot = gbk_find_last(path, QStringLiteral("."));
        // Counted in bytes: 4 for two characters, the first point at 5, 4 more for two characters,
        // the second point at 10.
        QCOMPARE(dot, 10);
        // The + 1 is due to positions starting at 1: the length is 14, and 14 - 10 + 1 = 5 bytes
        // make up ".docx".
        QCOMPARE(gbk_mid(path, dot, gbk_length(path) - dot + 1), QStringLiteral(".docx"));
        QCOMPARE(gbk_find(path, QStringLiteral(".")), 5);
        QCOMPARE(gbk_find_last(path, QStringLiteral("/")), -1);
        // An empty search text counts as not found, so callers have a single value, -1, to test
        // for.
        QCOMPARE(gbk_find_last(path, QString()), -1);
        QCOMPARE(gbk_left(QStringLiteral("LD2016党0001"), 6), QStringLiteral("LD2016"));
        QCOMPARE(gbk_right(QStringLiteral("LD2016党0001"), 4), QStringLiteral("0001"));
        // Asking for more than the text holds returns all of it without padding.
        QCOMPARE(gbk_right(QStringLiteral("ab"), 5), QStringLiteral("ab"));
        QCOMPARE(gbk_left(QStringLiteral("ab"), 0), QString());
    }

    void date_texts() {
        const QDateTime t(QDate(2016, 1, 5), QTime(8, 0, 0));
        // Without the second argument the time is left out; passing false adds it. The padded form
        // below has the same default.
        QCOMPARE(date_text(t), QStringLiteral("2016-1-5"));
        QCOMPARE(date_text(t, false), QStringLiteral("2016-1-5 8:0:0"));
        QCOMPARE(date_text(QDate(2016, 12, 25)), QStringLiteral("2016-12-25"));
        QCOMPARE(date_text_cn(QDate(2016, 1, 5)), QStringLiteral("2016年1月5日"));
        QCOMPARE(date_text_padded(t), QStringLiteral("2016-01-05"));
        QCOMPARE(date_text_padded(QDateTime(QDate(2016, 1, 5), QTime(18, 7, 9)), false),
                 QStringLiteral("2016-01-05 18:07:09"));
        // The empty date is a valid date in the year 100 and does produce a text, unlike the
        // invalid QDateTime on the next line. Code that shows dates has to ask is_empty_date()
        // first if a blank is wanted.
        QVERIFY(date_text(empty_date()).startsWith(QStringLiteral("100")));
        QCOMPARE(date_text(QDateTime()), QString());
    }

    void parse_dates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime day(QDate(2016, 1, 5), QTime(0, 0, 0));
        const QDateTime eight(QDate(2016, 1, 5), QTime(8, 0, 0));
        QTest::newRow("no leading zeros") << "2016-1-5" << day;
        QTest::newRow("zero padded") << "2016-01-05" << day;
        QTest::newRow("chinese") << "2016年1月5日" << day;
        QTest::newRow("slashes") << "2016/1/5" << day;
        QTest::newRow("time no zeros") << "2016-1-5 8:0:0" << eight;
        QTest::newRow("time padded") << "2016-01-05 08:00:00" << eight;
        // Seconds may be missing and then count as zero.
        QTest::newRow("hour and minute") << "2016-1-5 8:00" << eight;
        QTest::newRow("chinese with time") << "2016年1月5日 8:0:0" << eight;
        QTest::newRow("blanks around") << "  2016-1-5  " << day;
        QTest::newRow("end of month") << "2015-1-31" << QDateTime(QDate(2015, 1, 31), QTime(0, 0));
        QTest::newRow("empty") << "" << empty_date();
        QTest::newRow("words") << "明天" << empty_date();
        // A day that does not exist is refused; it is not carried over into March.
        QTest::newRow("no such day") << "2015-2-30" << empty_date();
        QTest::newRow("no such month") << "2015-13-1" << empty_date();
        QTest::newRow("no such hour") << "2016-1-5 25:0:0" << empty_date();
        // Unlike parse_int(), which ignores what follows the number, a date with anything left
        // over is refused as a whole.
        QTest::newRow("trailing words") << "2016-1-5 abc" << empty_date();
        // The text of the empty date reads back as the empty date, so a value written out and read
        // again stays empty.
        QTest::newRow("empty date's own text") << "100-1-1" << empty_date();
    }
    void parse_dates() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const QDateTime got = parse_date(text);
        QCOMPARE(got, expected);
        // The expected year decides, so is_empty_date() is checked in both directions: true for
        // the refused texts and false for the dates that were read.
        QCOMPARE(is_empty_date(got), expected.date().year() == 100);
    }

    void parse_date_reads_what_date_text_writes() {
        // The sample has no milliseconds because none of the written forms carries them. The
        // Chinese form has no time either, so its result is compared by date.
        const QDateTime t(QDate(1999, 12, 31), QTime(23, 59, 58));
        QCOMPARE(parse_date(date_text(t, false)), t);
        QCOMPARE(parse_date(date_text_padded(t, false)), t);
        QCOMPARE(parse_date(date_text_cn(t.date())).date(), t.date());
    }

    void capital_amount_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // 整 closes an amount that has neither 角 nor 分. Amounts below one yuan leave the yuan part
        // out altogether, except for zero itself.
        QTest::newRow("0") << 0.0 << "零元整";
        QTest::newRow("0.05") << 0.05 << "伍分";
        QTest::newRow("0.5") << 0.5 << "伍角";
        QTest::newRow("0.55") << 0.55 << "伍角伍分";
        QTest::newRow("1") << 1.0 << "壹元整";
        // A 零 marks the empty 角 place between yuan and fen, whereas 100.5 needs none because 角
        // follows directly.
        QTest::newRow("1.05") << 1.05 << "壹元零伍分";
        QTest::newRow("10") << 10.0 << "壹拾元整";
        QTest::newRow("50") << 50.0 << "伍拾元整";
        QTest::newRow("100") << 100.0 << "壹佰元整";
        QTest::newRow("100.5") << 100.5 << "壹佰元伍角";
        QTest::newRow("123.45") << 123.45 << "壹佰贰拾叁元肆角伍分";
        QTest::newRow("1001") << 1001.0 << "壹仟零壹元整";
        // A gap inside a group of four digits is bridged by one 零, and ten is written 壹拾 with its
        // leading one.
        QTest::newRow("1010") << 1010.0 << "壹仟零壹拾元整";
        QTest::newRow("10000") << 10000.0 << "壹万元整";
        QTest::newRow("10001") << 10001.0 << "壹万零壹元整";
        // 10100 splits into 1 and 0100. The lower group starts with a zero, so 零 is put before it;
        // in 11000 the group is 1000 and nothing is inserted.
        QTest::newRow("10100") << 10100.0 << "壹万零壹佰元整";
        QTest::newRow("11000") << 11000.0 << "壹万壹仟元整";
        QTest::newRow("100000.01") << 100000.01 << "壹拾万元零壹分";
        QTest::newRow("100100") << 100100.0 << "壹拾万零壹佰元整";
        QTest::newRow("1234567.89") << 1234567.89 << "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分";
        // The groups are 1000 and 1000. The zeros at the end of the upper group call for no 零,
        // since the lower one fills its first place.
        QTest::newRow("10001000") << 10001000.0 << "壹仟万壹仟元整";
        QTest::newRow("100000000") << 100000000.0 << "壹亿元整";
        QTest::newRow("100010000") << 100010000.0 << "壹亿零壹万元整";
        // The middle group is empty and loses its 万 as well; however many zeros lie between, a
        // single 零 stands for them.
        QTest::newRow("100000001") << 100000001.0 << "壹亿零壹元整";
        // The amount is rounded to the fen first: 2.675 becomes 2.68, and 0.004 in the next row
        // becomes zero and reads like it.
        QTest::newRow("rounds to the fen") << 2.675 << "贰元陆角捌分";
        QTest::newRow("below half a fen") << 0.004 << "零元整";
        QTest::newRow("negative") << -12.5 << "负壹拾贰元伍角";
    }
    void capital_amount() {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(to_capital_amount(amount), text);
    }

    // Two decimals and a comma after each three digits, rounded by the same half-up rule as
    // round_places(). A minus sign stands before the currency sign.
    void currency_texts_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands") << 1234.5 << "￥1,234.50";
        QTest::newRow("zero") << 0.0 << "￥0.00";
        QTest::newRow("small") << 0.05 << "￥0.05";
        QTest::newRow("millions") << 1234567.891 << "￥1,234,567.89";
        QTest::newRow("negative") << -1234.5 << "-￥1,234.50";
        QTest::newRow("rounds half up") << 2.675 << "￥2.68";
        // The sign has to be decided after rounding: -0.001 rounds to zero and must not come out
        // as a negative zero amount.
        QTest::newRow("tiny negative is zero") << -0.001 << "￥0.00";
    }
    void currency_texts() {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(currency_text(amount), text);
    }
};

QTEST_MAIN(TestText)
#include "test_text.moc"
