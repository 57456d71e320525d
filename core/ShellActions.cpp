/*
 * Forwards the shell's menu entries and picture buttons to the code that does the work, by one of
 * three routes. Commands call a function of the enclosing namespace md, windows compiled in here
 * are run through open_modal, and the remaining entries are looked up by name through run_action.
 * No state is kept between calls; the shell widget is passed along as the one argument.
 */
#include "core/ShellActions.h"
#include "core/AboutWindow.h"
#include "core/DatabaseMaintenance.h"
#include "core/DossierLocationOptionsWindow.h"
#include "core/MemberCategoryOptionsWindow.h"
#include "core/MemberIdentityOptionsWindow.h"
#include "core/PasswordChangeWindow.h"
#include "core/StatusBarTextWindow.h"
#include "core/UnitSettingsWindow.h"
#include "core/UserManagementWindow.h"
#include "core/ActionRegistry.h"

namespace md::actions {

namespace {
// The window object lives on the stack for the length of exec(), so every opening builds a fresh
// one and nothing is left behind when it closes. The result of exec() is dropped, so a window must
// carry out its own changes.
template <class Window>
void open_modal(QWidget* shell) {
    Window w(shell);
    w.exec();
}
}  // namespace

// The md:: prefix is required: inside md::actions the bare name would find this same function
// first and it would call itself without end. The same holds for the other forwarders that share
// their target's name.
void back_up_database(QWidget* shell) { md::back_up_database(shell); }
void restore_database(QWidget* shell) { md::restore_database(shell); }
// The text is the lookup key, and the compiler cannot check it: renaming an action means changing
// it here and where it is registered.
void import_from_excel(QWidget* shell) { run_action(QStringLiteral("import_from_excel"), shell); }
void initialise_system(QWidget* shell) { md::initialise_system(shell); }
void change_password(QWidget* shell) { open_modal<PasswordChangeWindow>(shell); }
void reconnect_database(QWidget* shell) { md::reconnect_database(shell); }
void compact_database(QWidget* shell) { md::compact_local_database(shell); }
void exit_program(QWidget* shell) { md::confirm_exit(shell); }

void open_user_management(QWidget* shell) { open_modal<UserManagementWindow>(shell); }
void open_unit_settings(QWidget* shell) { open_modal<UnitSettingsWindow>(shell); }
void open_org_structure(QWidget* shell) { run_action(QStringLiteral("open_org_structure"), shell); }
void open_dossier_location_options(QWidget* shell) { open_modal<DossierLocationOptionsWindow>(shell); }
void open_status_bar_text(QWidget* shell) { open_modal<StatusBarTextWindow>(shell); }
void open_receipt_mode(QWidget* shell) { run_action(QStringLiteral("open_receipt_mode"), shell); }
void open_receipt_base_info(QWidget* shell) { run_action(QStringLiteral("open_receipt_base_info"), shell); }
void open_dues_review_setting(QWidget* shell) { run_action(QStringLiteral("open_dues_review_setting"), shell); }
void open_member_identity_options(QWidget* shell) { open_modal<MemberIdentityOptionsWindow>(shell); }
void open_member_category_options(QWidget* shell) { open_modal<MemberCategoryOptionsWindow>(shell); }

void open_finance_ledger(QWidget* shell) { run_action(QStringLiteral("open_finance_ledger"), shell); }
void open_document_list(QWidget* shell) { run_action(QStringLiteral("open_document_list"), shell); }
void open_thematic_education(QWidget* shell) { run_action(QStringLiteral("open_thematic_education"), shell); }
void open_schedule(QWidget* shell) { run_action(QStringLiteral("open_schedule"), shell); }
void open_other_activities(QWidget* shell) { run_action(QStringLiteral("open_other_activities"), shell); }

void open_about(QWidget* shell) { open_modal<AboutWindow>(shell); }
void open_help(QWidget* shell) { md::open_help_file(shell); }

void open_member_list(QWidget* shell) { run_action(QStringLiteral("open_member_list"), shell); }
void open_dues_statistics(QWidget* shell) { run_action(QStringLiteral("open_dues_statistics"), shell); }
void open_org_life(QWidget* shell) { run_action(QStringLiteral("open_org_life"), shell); }

}  // namespace md::actions
