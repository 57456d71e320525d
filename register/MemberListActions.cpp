#include "register/MemberListActions.h"
#include "register/MemberDetailsWindow.h"
#include "register/MemberEditWindow.h"
#include "register/MemberPrintouts.h"
#include "register/MemberStatusActions.h"

// The member list's launchers: the list has applied the rights test and its checks already.
// Windows of the later subsystems are opened here once they exist.

namespace md::list_actions {

void open_member_edit(QWidget* list, int mode) { exec_member_editor(list, mode); }
void open_member_details(QWidget* list) {
    MemberDetailsWindow w(list);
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
void open_death_registration(QWidget* list) { md::open_death_registration(list); }
void open_death_details(QWidget* list) { md::open_death_details(list); }
bool revoke_death_registration(QWidget* list) { return md::revoke_death_registration(list); }
bool revoke_transfer_out(QWidget* list) { return md::revoke_transfer_out(list); }
bool delete_members(QWidget* list, const QStringList& numbers) { return delete_members_with_records(list, numbers); }
bool delete_current_member_row(QWidget* list) { return md::delete_current_member_row(list); }
bool wipe_member_data(QWidget* list) { return md::wipe_member_data(list); }
void open_reward_penalty_record(QWidget*) {}
void open_reward_penalty_batch(QWidget*) {}
void open_appraisal_record(QWidget*) {}
void open_appraisal_batch(QWidget*) {}
void open_aid_record(QWidget*) {}
void open_aid_batch(QWidget*) {}
void open_training_record(QWidget*) {}
void open_training_batch(QWidget*) {}
void open_interview_record(QWidget*) {}
void open_interview_batch(QWidget*) {}
void open_inspection_record(QWidget*) {}
void open_inspection_batch(QWidget*) {}
void open_transfer_out_record(QWidget*) {}
void open_transfer_out_batch(QWidget*) {}
void open_condolence_visit_record(QWidget*) {}
void open_condolence_visit_batch(QWidget*) {}
void open_discipline_record(QWidget*) {}
void open_discipline_batch(QWidget*) {}
void open_attendance_record(QWidget*) {}
void open_attendance_batch(QWidget*) {}
void open_abroad_record(QWidget*) {}
void open_mobility_record(QWidget*) {}
void open_democratic_appraisal_record(QWidget*) {}
void open_family_status(QWidget*) {}
void open_social_relation_record(QWidget*) {}
void open_resume_record(QWidget*) {}
void open_political_review_record(QWidget*) {}
void open_appointment_record(QWidget*) {}
void open_attendance_summary(QWidget*) {}
void open_discipline_summary(QWidget*) {}
void open_aid_summary(QWidget*) {}
void open_appraisal_summary(QWidget*) {}
void open_reward_penalty_summary(QWidget*) {}
void open_condolence_visit_summary(QWidget*) {}
void open_dues_batch_payment(QWidget*) {}
void open_dues_payment(QWidget*) {}
void open_member_dues_history(QWidget*) {}
void open_dues_standard(QWidget*) {}
void open_dues_preset(QWidget*) {}
void open_dues_statistics(QWidget*) {}
void open_excel_new_records_import(QWidget*, const QString&, const QStringList&) {}
void open_excel_cell_import(QWidget*) {}
void open_excel_update_import(QWidget*) {}
void open_table_export(QWidget*) {}
void open_custom_export(QWidget*) {}
void open_custom_detail_report(QWidget*) {}
void open_member_composition_statistics(QWidget*) {}
void open_duplicate_check(QWidget*) {}
void open_batch_field_change(QWidget*) {}

}  // namespace md::list_actions
