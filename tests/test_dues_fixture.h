/*
 * Gives each dues test its own run directory, database, fixed time and logged-in user, and puts
 * the process-wide state back when the test ends. A test builds a DuesFixture, stores its starting
 * rows through the add_ helpers, drives a window, and then reads the outcome through count(),
 * value() or the text of a preview PDF. Previews are diverted into numbered files, which
 * pdf_text() turns into comparable text. The fixture has to outlive the windows that use its
 * connection.
 */
#pragma once
// What the dues tests share: a private run directory and a fresh database reached as the
// program's own, the dues clock set, a message harness, and helpers that store members,
// prepayments and payments and make one chosen row fail.
#include "core/AppState.h"
#include "core/ReportObjects.h"
#include "dues/DuesPeriods.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QWidget>

namespace md::test {

// Waits at most 30 seconds and hands back standard output only. A tool that cannot be started
// gives an empty string and no error, so it shows up as a failed text comparison in the test.
inline QString run_tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
// Compatibility forms folded (the embedded font maps some characters to radicals), so compare
// with folded(expected).
inline QString folded(const QString& s) {
    // Folding also changes ordinary expected text: the full-width colon in "NO：" becomes ":", so
    // an unfolded expectation would not be found.
    QString out = s.normalized(QString::NormalizationForm_KC);
    out.replace(QChar(0x2EC6), QStringLiteral("角"));   // a supplement radical NFKC leaves alone
    return out;
}
inline QString pdf_text(const QString& pdf) {
    return folded(run_tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
}
// Pictures in the file (pdfimages -list has two header lines).
inline int pdf_images(const QString& pdf) {
    // If the tool gives no output the result is -2, which cannot be confused with a PDF that has
    // no pictures.
    return int(run_tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   .size()) -
           2;
}

struct DuesFixture {
    // The default clock decides the year and month inside the numbers the tests expect, such as
    // ZZ201604 followed by the serial.
    explicit DuesFixture(const QString& backend, const QDateTime& clock = QDateTime(QDate(2016, 4, 10), QTime(9, 30, 0)))
        : db(backend) {
        // The application state is global to the process, so whatever an earlier test left there
        // is cleared first. Tests that need other settings have to make them after the fixture is
        // built.
        app().startup = StartupSettings{};
        app().current_member_number.clear();
        app().selected_member_numbers.clear();
        log_in_as(QStringLiteral("admin"));
        set_clock(clock);
        ReportObject::set_program_connection(&conn());
        init_report_objects();
        QDir().mkpath(home.file(QStringLiteral("tmp")));
        // An output file name makes QPrinter write a PDF. The name is taken before the counter
        // goes up, so the first preview is preview0.pdf and last_preview_pdf() subtracts 1. Before
        // any preview it names a file that does not exist.
        harness.on_print_preview = [this](QPrinter* p) {
            p->setOutputFileName(preview_pdf());
            ++previews_written;
        };
    }
    ~DuesFixture() {
        // The report objects go while the connection is still open: the members, and with them the
        // database, are destroyed only after this body.
        release_report_objects();
        ReportObject::set_program_connection(nullptr);
        dues::set_clock({});
        app().user = LoggedInUser{};
        app().startup = StartupSettings{};
    }
    void set_clock(const QDateTime& t) {
        // The time is captured by value and stands still, so a stored 发生时间 can be compared
        // exactly.
        dues::set_clock([t] { return t; });
    }
    Connection& conn() { return db.db.conn(); }
    bool ok() const { return db.db.ok(); }
    QString error() const { return db.db.error(); }
    QString preview_pdf() const { return home.file(QStringLiteral("tmp/preview%1.pdf").arg(previews_written)); }
    QString last_preview_pdf() const { return home.file(QStringLiteral("tmp/preview%1.pdf").arg(previews_written - 1)); }

    bool add_member(const QString& number, const QString& name, double monthly = 0,
                    const QString& org = QStringLiteral("某某党委/第一支部"), const QString& state = QStringLiteral("正式党员")) {
        return conn().execute(QStringLiteral("INSERT INTO 党员信息表 (党员编号, 姓名, 当前身份, 在册状态, 每月应缴党费, 所属党组织) "
                                             "VALUES (?, ?, ?, '在册', ?, ?)"),
                              {number, name, state, monthly, org});
    }
    bool add_prepayment(const QString& member, const QString& start, const QString& end, double monthly,
                        const QString& state = QStringLiteral("待缴费")) {
        // Both ends count: 1月 to 3月 is 3 months, and at 10 a month 应缴党费 becomes 30.
        const int n = int(dues::build_month_list(start, end).size());
        return conn().execute(QStringLiteral("INSERT INTO 党费预交信息表 (党员编号, 起始年月, 截止年月, 缴费月数, 月缴标准, 应缴党费, 缴费状态) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {member, start, end, n, monthly, monthly * n, state});
    }
    // A ledger row with its month rows (the whole period paid at `monthly`).
    bool add_payment(const QString& ledger, const QString& member, const QString& start, const QString& end, double monthly,
                     const QString& receiver = QStringLiteral("admin")) {
        const QStringList months = dues::build_month_list(start, end);
        // A fixed time ahead of the default clock, so seeded payments can be told from those a
        // window stores. 汇总缴费记录号 is not set, which marks the row as no batch payment.
        const QDateTime t(QDate(2016, 4, 1), QTime(8, 0, 0));
        if (!conn().execute(QStringLiteral("INSERT INTO 收费登记表 (总账编号, 人员编号, 发生时间, 起始年月, 截止年月, 缴费月数, 月缴金额, 合计金额, 收款人) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {ledger, member, t, start, end, int(months.size()), monthly, monthly * months.size(), receiver}))
            return false;
        // Positions start at 1. Nothing is wrapped in a transaction here, so a failure halfway
        // leaves the earlier rows in place; callers check the result with QVERIFY.
        for (int j = 0; j < months.size(); ++j)
            if (!add_month(ledger, member, months[j], monthly, j + 1, receiver)) return false;
        return true;
    }
    bool add_month(const QString& ledger, const QString& member, const QString& month, double amount, int position = 1,
                   const QString& receiver = QStringLiteral("admin")) {
        // Year, half year and quarter are derived from the month by the program's own functions.
        // The amount is stored as both due and paid.
        return conn().execute(QStringLiteral("INSERT INTO 收费明细表 (明细编号, 总账编号, 人员编号, 发生时间, 年度, 半年, 季度, 缴费年月, 应缴金额, 实缴金额, 收款人) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {dues::detail_number(ledger, position), ledger, member, QDateTime(QDate(2016, 4, 1), QTime(8, 0, 0)),
                               dues::year_part(month), dues::half_year_text(month), dues::quarter_text(month), month, amount,
                               amount, receiver});
    }
    int count(const QString& table, const QString& where = QString(), const QVariantList& params = {}) {
        // Table and condition are pasted in as SQL text; only `params` are bound.
        return conn()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                    params)
            .toInt();
    }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return conn().scalar(sql, params); }
    QString prepayment_state(const QString& member) {
        return value(QStringLiteral("SELECT 缴费状态 FROM 党费预交信息表 WHERE 党员编号=?"), {member}).toString();
    }
    // Every later INSERT or UPDATE of `table` whose `column` equals `v` fails, on either backend.
    bool refuse_rows(const QString& table, const QString& column, const QString& v) {
        // Shared by all fixtures of the process, so several refusals in one database never collide
        // on a name.
        static int serial = 0;
        const QString name = QStringLiteral("md_refuse_%1").arg(++serial);
        QString quoted = v;
        // A trigger definition cannot hold bound parameters, so the value is written into the SQL
        // with its quotes doubled.
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        // An SQLite trigger answers to one kind of statement, hence one for INSERT and one for
        // UPDATE. ABORT undoes the failing statement but leaves the transaction open, so the code
        // under test has to roll back by itself.
        if (db.db.kind() == DbKind::Sqlite) {
            for (const char* op : {"INSERT", "UPDATE"})
                if (!conn().execute(QStringLiteral("CREATE TRIGGER %1_%2 BEFORE %2 ON %3 WHEN NEW.%4 = '%5' BEGIN "
                                                   "SELECT RAISE(ABORT, 'refused'); END")
                                        .arg(name, QString::fromLatin1(op), table, column, quoted)))
                    return false;
            return true;
        }
        // PostgreSQL wants the body in a function, and one trigger can cover both statements.
        // RETURN NEW lets other rows through; returning NULL from a BEFORE trigger would drop them
        // silently.
        return conn().execute(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF NEW.%2 = '%3' THEN "
                                             "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                                  .arg(name, column, quoted)) &&
               conn().execute(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT OR UPDATE ON %2 FOR EACH ROW EXECUTE FUNCTION %1()")
                                  .arg(name, table));
    }

    // Members are destroyed in reverse order, so the database is closed before the directory goes.
    TestHome home;   // first: the run directory
    SharedDatabase db;
    ui::TestHarness harness;
    QWidget parent;
    int previews_written = 0;
};

}  // namespace md::test
