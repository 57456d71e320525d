#include "core/ShellActions.h"
#include "core/AboutWindow.h"
#include "core/StatusBarTextWindow.h"
#include "core/UnitSettingsWindow.h"

namespace md::actions {

void back_up_database(QWidget*) {}
void restore_database(QWidget*) {}
void import_from_excel(QWidget*) {}
void initialise_system(QWidget*) {}
void change_password(QWidget*) {}
void reconnect_database(QWidget*) {}
void compact_database(QWidget*) {}
void exit_program(QWidget*) {}

void open_user_management(QWidget*) {}

void open_unit_settings(QWidget* shell) {
    UnitSettingsWindow w(shell);
    w.exec();
}

void open_org_structure(QWidget*) {}
void open_dossier_location_options(QWidget*) {}

void open_status_bar_text(QWidget* shell) {
    StatusBarTextWindow w(shell);
    w.exec();
}

void open_receipt_mode(QWidget*) {}
void open_receipt_base_info(QWidget*) {}
void open_dues_review_setting(QWidget*) {}
void open_member_identity_options(QWidget*) {}
void open_member_category_options(QWidget*) {}

void open_finance_ledger(QWidget*) {}
void open_document_list(QWidget*) {}
void open_thematic_education(QWidget*) {}
void open_schedule(QWidget*) {}
void open_other_activities(QWidget*) {}

void open_about(QWidget* shell) {
    AboutWindow w(shell);
    w.exec();
}

void open_help(QWidget*) {}

void open_member_list(QWidget*) {}
void open_dues_statistics(QWidget*) {}
void open_org_life(QWidget*) {}

}  // namespace md::actions
