#pragma once
// The program's start and end: the program-wide objects, the connection and login at start-up,
// the settings loaders, and the exit routine.
class QDate;
class QString;
class QWidget;

namespace md {

void init_static_variables();
void release_static_variables();   // runs once, however the program ends
int program_main(int argc, char** argv);
// The application's names. No display name: the desktop would append it to every caption
// ("澜帆 — 澜岳"), and each window shows exactly its own caption.
void set_application_names();
// Everything the application needs before its first window: the names, the font, and Qt's own
// texts and the default locale in Chinese. Needs the QApplication; a second call only sets the
// names, font and locale again.
void set_up_application();
// Completes the run directory from `defaults` (complete_run_directory, platform/ini/RunDir.h)
// and, when shipped files are still missing, tells the user which; false then.
bool prepare_run_directory(const QString& defaults, QWidget* parent = nullptr);

// The start-up sequence of the main shell window: connection window, login, then every loader.
// Returns false when the program must end (a cancel path or no logged-in user); nothing after
// that may run. The shell refreshes its status bar and title when it returns true.
bool run_startup_sequence(QWidget* shell);

void load_unit_name();
void load_custom_status_text();
void load_schedule_reminders();
void load_schedule_reminders(const QDate& today);
void load_print_settings();
void load_receipt_and_unit_settings();
void load_dues_review_setting();

// The seal file of a stored 公章路径, or an empty text when the path would leave image/.
QString seal_file_path(const QString& stored_path);

// Set by an exit path inside a nested modal loop so that start-up does not go on.
bool exit_requested();
void request_exit(int code = 0);
void set_main_loop_running(bool running);

}  // namespace md
