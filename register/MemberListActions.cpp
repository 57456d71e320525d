#include "register/MemberListActions.h"
#include "register/MemberDetailsWindow.h"
#include "register/MemberEditWindow.h"
#include "register/MemberPrintouts.h"
#include "register/MemberStatusActions.h"
#include "register/RegisterState.h"
#include "core/ActionRegistry.h"
#include "core/AppState.h"

// The member list's launchers: the list has applied the rights test and its checks already.
// Windows of the later subsystems run the action of the launcher's name, filled by their
// subsystem at start-up.

namespace md::list_actions {

void open_member_edit(QWidget* list, int mode) {
    exec_member_editor(list, mode, mode == 1 ? QString() : app().current_member_number);
}
void open_member_details(QWidget* list) {
    MemberDetailsWindow w(app().current_member_number, list);
    w.exec();
}
void print_personal_info_sheet(QWidget* list, const QString& number, bool preview) {
    md::print_personal_info_sheet(number, preview, list);
}
void print_info_collection_sheet(QWidget* list, const QString& number, bool preview) {
    md::print_info_collection_sheet(number, preview, list);
}
void print_basic_situation_sheet(QWidget* list, const QString& number) { md::print_basic_situation_sheet(number, list); }
void print_member_cards(QWidget* list) { md::print_member_cards(list); }
void open_death_registration(QWidget* list) { md::open_death_registration(list, app().current_member_number); }
void open_death_details(QWidget* list) { md::open_death_details(list, app().current_member_number); }
bool revoke_death_registration(QWidget* list) { return md::revoke_death_registration(list, app().current_member_number); }
bool revoke_transfer_out(QWidget* list) { return md::revoke_transfer_out(list, app().current_member_number); }
bool delete_members(QWidget* list, const QStringList& numbers) { return delete_members_with_records(list, numbers); }
bool delete_current_member_row(QWidget* list) { return md::delete_current_member_row(list, app().current_member_number); }
bool wipe_member_data(QWidget* list) { return md::wipe_member_data(list); }
void open_reward_penalty_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_reward_penalty_record"), list); }
void open_reward_penalty_batch(QWidget* list) { md::actions::run_action(QStringLiteral("open_reward_penalty_batch"), list); }
void open_appraisal_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_appraisal_record"), list); }
void open_appraisal_batch(QWidget* list) { md::actions::run_action(QStringLiteral("open_appraisal_batch"), list); }
void open_aid_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_aid_record"), list); }
void open_aid_batch(QWidget* list) { md::actions::run_action(QStringLiteral("open_aid_batch"), list); }
void open_training_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_training_record"), list); }
void open_training_batch(QWidget* list) { md::actions::run_action(QStringLiteral("open_training_batch"), list); }
void open_interview_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_interview_record"), list); }
void open_interview_batch(QWidget* list) { md::actions::run_action(QStringLiteral("open_interview_batch"), list); }
void open_inspection_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_inspection_record"), list); }
void open_inspection_batch(QWidget* list) { md::actions::run_action(QStringLiteral("open_inspection_batch"), list); }
void open_transfer_out_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_transfer_out_record"), list); }
void open_transfer_out_batch(QWidget* list) { md::actions::run_action(QStringLiteral("open_transfer_out_batch"), list); }
void open_condolence_visit_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_condolence_visit_record"), list); }
void open_condolence_visit_batch(QWidget* list) { md::actions::run_action(QStringLiteral("open_condolence_visit_batch"), list); }
void open_discipline_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_discipline_record"), list); }
void open_discipline_batch(QWidget* list) { md::actions::run_action(QStringLiteral("open_discipline_batch"), list); }
void open_attendance_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_attendance_record"), list); }
void open_attendance_batch(QWidget* list) { md::actions::run_action(QStringLiteral("open_attendance_batch"), list); }
void open_abroad_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_abroad_record"), list); }
void open_mobility_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_mobility_record"), list); }
void open_democratic_appraisal_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_democratic_appraisal_record"), list); }
void open_family_status(QWidget* list) { md::actions::run_action(QStringLiteral("open_family_status"), list); }
void open_social_relation_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_social_relation_record"), list); }
void open_resume_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_resume_record"), list); }
void open_political_review_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_political_review_record"), list); }
void open_appointment_record(QWidget* list) { md::actions::run_action(QStringLiteral("open_appointment_record"), list); }
void open_attendance_summary(QWidget* list) { md::actions::run_action(QStringLiteral("open_attendance_summary"), list); }
void open_discipline_summary(QWidget* list) { md::actions::run_action(QStringLiteral("open_discipline_summary"), list); }
void open_aid_summary(QWidget* list) { md::actions::run_action(QStringLiteral("open_aid_summary"), list); }
void open_appraisal_summary(QWidget* list) { md::actions::run_action(QStringLiteral("open_appraisal_summary"), list); }
void open_reward_penalty_summary(QWidget* list) { md::actions::run_action(QStringLiteral("open_reward_penalty_summary"), list); }
void open_condolence_visit_summary(QWidget* list) { md::actions::run_action(QStringLiteral("open_condolence_visit_summary"), list); }
void open_dues_batch_payment(QWidget* list) { md::actions::run_action(QStringLiteral("open_dues_batch_payment"), list); }
void open_dues_payment(QWidget* list) { md::actions::run_action(QStringLiteral("open_dues_payment"), list); }
void open_member_dues_history(QWidget* list) { md::actions::run_action(QStringLiteral("open_member_dues_history"), list); }
void open_dues_standard(QWidget* list) { md::actions::run_action(QStringLiteral("open_dues_standard"), list); }
void open_dues_preset(QWidget* list) { md::actions::run_action(QStringLiteral("open_dues_preset"), list); }
void open_dues_statistics(QWidget* list) { md::actions::run_action(QStringLiteral("open_dues_statistics"), list); }
void open_excel_new_records_import(QWidget* list, const QString& key_field, const QStringList& excluded_fields)
{
    reg().import_key_field = key_field;
    reg().import_excluded_fields = excluded_fields;
    md::actions::run_action(QStringLiteral("open_excel_new_records_import"), list);
}
void open_excel_cell_import(QWidget* list) { md::actions::run_action(QStringLiteral("open_excel_cell_import"), list); }
void open_excel_update_import(QWidget* list) { md::actions::run_action(QStringLiteral("open_excel_update_import"), list); }
void open_table_export(QWidget* list) { md::actions::run_action(QStringLiteral("open_table_export"), list); }
void open_custom_export(QWidget* list) { md::actions::run_action(QStringLiteral("open_custom_export"), list); }
void open_custom_detail_report(QWidget* list) { md::actions::run_action(QStringLiteral("open_custom_detail_report"), list); }
void open_member_composition_statistics(QWidget* list) { md::actions::run_action(QStringLiteral("open_member_composition_statistics"), list); }
void open_duplicate_check(QWidget* list) { md::actions::run_action(QStringLiteral("open_duplicate_check"), list); }
void open_batch_field_change(QWidget* list) { md::actions::run_action(QStringLiteral("open_batch_field_change"), list); }

}  // namespace md::list_actions
