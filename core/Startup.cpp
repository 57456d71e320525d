/*
 * Takes the program from launch to a logged-in state and fills AppState with the settings the
 * shell needs. run_startup_sequence shows the connection window, checks that a connection and a
 * user came out of it, and then runs the loaders. These read the database through one shared
 * recordset or ini/sysdata.ini. Call init_static_variables before the sequence, since it clears
 * the table lists and the exit flag that the sequence sets or tests.
 */
#include "core/Startup.h"
#include "core/AppState.h"
#include "core/DatabaseConnectionWindow.h"
#include "core/ReportObjects.h"
#include "platform/ui/MessageBox.h"
#include "platform/ini/Ini.h"
#include "platform/report/ReportObject.h"
#include "platform/ini/RunDir.h"
#include "platform/text/Text.h"
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace md {

namespace {
bool g_exit_requested = false;
// Makes release_static_variables run once; init_static_variables arms it again.
bool g_released = false;
bool g_main_loop = false;
}

void set_main_loop_running(bool running) { g_main_loop = running; }

bool exit_requested() { return g_exit_requested; }

// The flag is set in both cases, but `code` has an effect only while the main loop runs.
void request_exit(int code) {
    g_exit_requested = true;
    // Before the main loop runs, the window that asked closes itself and start-up sees the flag;
    // exit() then would only make every later loop return at once.
    if (g_main_loop) QCoreApplication::exit(code);
}

void init_static_variables() {
    AppState& a = app();
    a.selected_member_numbers.clear();
    a.all_table_names.clear();
    a.import_table_names.clear();
    a.member_record_tables.clear();
    a.startup.schedule_reminders.clear();
    init_report_objects();
    g_exit_requested = false;
    g_released = false;
}

void release_static_variables() {
    if (g_released) return;
    g_released = true;
    release_report_objects();
    AppState& a = app();
    a.selected_member_numbers.clear();
    a.startup.schedule_reminders.clear();
}

// Dereferences without a test, so the shared recordset must exist before any loader runs. The
// loaders take turns with this one object, which is why they close it before the next query, even
// after a failed open.
static Recordset& rs() { return *app().shared_recordset; }

// If the query fails or the table is empty, the name already held in AppState stays.
void load_unit_name() {
    Recordset& r = rs();
    if (r.open(QStringLiteral("select * from 用户单位信息")) && r.record_count() > 0) {
        r.move_first();
        app().startup.user_unit_name = r.text("单位名称");
    }
    r.close();
}

void load_custom_status_text() {
    Recordset& r = rs();
    if (r.open(QStringLiteral("select * from 自定义状态栏信息表")) && r.record_count() > 0) {
        r.move_first();
        app().startup.custom_status_text = r.text("信息内容");
    }
    r.close();
}

void load_schedule_reminders() { load_schedule_reminders(QDate::currentDate()); }

void load_schedule_reminders(const QDate& today) {
    // The list is rebuilt from empty, so a repeated call does not add entries twice. Today's
    // entries come before tomorrow's, and the number in brackets starts again at 1 for each day.
    QStringList& out = app().startup.schedule_reminders;
    out.clear();
    for (const QDate& day : {today, today.addDays(1)}) {
        // 日期 is text in the no-leading-zero form; a zero-padded entry deliberately does not match.
        const QString key = text::date_text(day);
        Recordset& r = rs();
        // By number: a day's 100th entry (…100) comes after its 99th.
        if (r.open(QStringLiteral("select * from 日程表 where 日期 = ? order by length(编号), 编号"), {key})) {
            const int n = r.record_count();
            r.move_first();
            for (int i = 1; i <= n; ++i, r.move_next()) {
                out << r.text("日期") + QStringLiteral(" ") + r.text("起始时间") + QStringLiteral("至") +
                           r.text("截止时间") + QStringLiteral("(") + QString::number(i) + QStringLiteral(")：") +
                           r.text("日程内容");
            }
        }
        r.close();
    }
}

static QString sysdata_ini() { return run_path(QStringLiteral("ini/sysdata.ini")); }

// Switches count as on for the value 1 and off for any other. The autosign keys are read in print
// mode 3 alone; in other modes those fields keep what they held.
void load_print_settings() {
    StartupSettings& s = app().startup;
    const QString f = sysdata_ini();
    s.print_mode = ini::read_int(f, QStringLiteral("printmode"), QStringLiteral("modevalue"));
    s.print_preview = ini::read_int(f, QStringLiteral("previewmode"), QStringLiteral("isview")) == 1;
    if (s.print_mode == 3) {
        s.auto_sign_cg = ini::read_int(f, QStringLiteral("autosign"), QStringLiteral("cg")) == 1;
        s.auto_sign_jz = ini::read_int(f, QStringLiteral("autosign"), QStringLiteral("jz")) == 1;
        s.auto_sign_sj = ini::read_int(f, QStringLiteral("autosign"), QStringLiteral("sj")) == 1;
    }
}

// The seal file lives in image/; a stored path that would leave it is not followed.
QString seal_file_path(const QString& stored_path) {
    QString rel = stored_path;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/'))) rel.remove(0, 1);
    // The prefix test is case-sensitive and runs after the slashes are normalised: "\image\a.png"
    // becomes "image/a.png" and passes, while "a.png" or "Image/a.png" gives an empty path.
    const QString prefix = QStringLiteral("image/");
    if (!rel.startsWith(prefix) || !path_stays_inside(QStringLiteral("image"), rel.mid(prefix.size())))
        return QString();
    return run_path(rel);
}

void load_receipt_and_unit_settings() {
    StartupSettings& s = app().startup;
    Recordset& r = rs();
    if (r.open(QStringLiteral("select * from 票据基础信息表 order by _key")) && r.record_count() > 0) {
        r.move_first();
        s.receipt_title = r.text("票据标题");
        s.receipt_footer = r.text("票据落款");
    }
    r.close();

    QString unit_name, stored_path;
    QByteArray seal;
    if (r.open(QStringLiteral("select * from 用户单位信息")) && r.record_count() > 0) {
        r.move_first();
        unit_name = r.text("单位名称");
        seal = r.bytes_value("公章图片");
        stored_path = r.text("公章路径");
    }
    r.close();
    // Assigned even when no row was read, so unlike load_unit_name this can reset the name to
    // empty.
    s.user_unit_name = unit_name;
    s.stamp_picture_path = seal_file_path(stored_path);
    if (s.stamp_picture_path.isEmpty()) return;
    // The picture bytes from the database are written out only if the file is absent; an existing
    // file is left as it is.
    if (!QFileInfo::exists(s.stamp_picture_path)) write_private_file(s.stamp_picture_path, seal);
}

void load_dues_review_setting() {
    app().startup.dues_review_enabled =
        ini::read_int(sysdata_ini(), QStringLiteral("fuhe"), QStringLiteral("isfuhe")) == 1;
}

bool run_startup_sequence(QWidget* shell) {
    AppState& a = app();
    // Prints run on the program's connection, whatever database it is open on.
    ReportObject::set_program_connection(a.shared_connection);
    a.all_table_names = all_table_names_list();
    a.import_table_names = import_table_names_list();
    a.member_record_tables = member_record_tables_list();

    {
        DatabaseConnectionWindow w(shell);
        w.exec();   // opens the login window itself after a successful connection
    }
    if (exit_requested()) return false;
    if (!a.shared_connection || !a.shared_connection->is_open()) return false;

    // SQL Server takes dates in quotes, the other database kind between # signs.
    a.startup.date_literal_delimiter = a.db.is_sql_server ? QStringLiteral("'") : QStringLiteral("#");
    // Binding has to precede the loaders, because they all query through this recordset.
    a.shared_recordset->bind(a.shared_connection);
    load_unit_name();
    // An open connection alone is not enough: without a user name the sequence stops before the
    // remaining settings are loaded.
    if (a.user.current_user_name.isEmpty()) {
        ui::message_box(QStringLiteral("当前系统可能遭到非法登录，不能继续运行！"));
        request_exit(0);
        return false;
    }
    load_custom_status_text();
    load_schedule_reminders();
    load_print_settings();
    load_receipt_and_unit_settings();
    load_dues_review_setting();
    return true;
}

}  // namespace md
