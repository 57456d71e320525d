#pragma once
// The windows and operations the member list starts but does not build itself. The list runs
// each launcher's rights test, member checks and confirmations first, sets the program-wide
// values the window reads (current_member_number, selected_member_numbers, target_table_name,
// member_editor_mode), then calls one of these. `list` is the member list, as the parent of a
// window opened from it. Windows open modal unless said otherwise.
#include <QString>
#include <QStringList>

class QWidget;

namespace md::list_actions {

// Member editor: member_editor_mode is set (1 new, 0 edit current_member_number).
void open_member_edit(QWidget* list, int mode);
// Member details of current_member_number (double click on a member row).
void open_member_details(QWidget* list);

// Printouts. The two sheets for one member, with preview or printed straight away; the basic
// situation sheet of one member; the member cards over reg().member_list_sql.
void print_personal_info_sheet(QWidget* list, const QString& member_number, bool preview);
void print_info_collection_sheet(QWidget* list, const QString& member_number, bool preview);
void print_basic_situation_sheet(QWidget* list, const QString& member_number);
void print_member_cards(QWidget* list);

// Status changes and removal. The rights tests, member checks and confirmations have run.
void open_death_registration(QWidget* list);   // current_member_number
void open_death_details(QWidget* list);        // current_member_number
// Back to 在册 for current_member_number; true when the row changed (the list then refreshes).
bool revoke_death_registration(QWidget* list);
bool revoke_transfer_out(QWidget* list);
// Deletes each member of `numbers` with its rows of the per-member tables (never an empty
// number); the list then re-queries from page 1. True when the deletion was stored.
bool delete_members(QWidget* list, const QStringList& numbers);
// Deletes the 党员信息表 row of current_member_number alone; true when it is gone (the list
// then re-runs its tab, which clears the current member). Reports its own failure.
bool delete_current_member_row(QWidget* list);
// Every member and every row of the per-member tables (admin only, confirmed); true when done
// (the list then refreshes). Reports its own failure.
bool wipe_member_data(QWidget* list);

// Record books: the record window for current_member_number, or the batch window for
// selected_member_numbers (two or more). The windows refresh the list themselves on closing.
void open_reward_penalty_record(QWidget* list);      // RewardPenaltyRecordWindow
void open_reward_penalty_batch(QWidget* list);       // RewardPenaltyBatchWindow
void open_appraisal_record(QWidget* list);           // AppraisalRecordWindow
void open_appraisal_batch(QWidget* list);            // AppraisalBatchWindow
void open_aid_record(QWidget* list);                 // AidRecordWindow
void open_aid_batch(QWidget* list);                  // AidBatchWindow
void open_training_record(QWidget* list);            // TrainingRecordWindow
void open_training_batch(QWidget* list);             // TrainingBatchWindow
void open_interview_record(QWidget* list);           // InterviewRecordWindow
void open_interview_batch(QWidget* list);            // InterviewBatchWindow
void open_inspection_record(QWidget* list);          // InspectionRecordWindow
void open_inspection_batch(QWidget* list);           // InspectionBatchWindow
void open_transfer_out_record(QWidget* list);        // TransferOutRecordWindow
void open_transfer_out_batch(QWidget* list);         // TransferOutBatchWindow
void open_condolence_visit_record(QWidget* list);    // CondolenceVisitRecordWindow
void open_condolence_visit_batch(QWidget* list);     // CondolenceVisitBatchWindow
void open_discipline_record(QWidget* list);          // DisciplineRecordWindow
void open_discipline_batch(QWidget* list);           // DisciplineBatchWindow
void open_attendance_record(QWidget* list);          // AttendanceRecordWindow
void open_attendance_batch(QWidget* list);           // AttendanceBatchWindow

// Single-member windows for current_member_number.
void open_abroad_record(QWidget* list);              // AbroadRecordWindow
void open_mobility_record(QWidget* list);            // MobilityRecordWindow
void open_democratic_appraisal_record(QWidget* list);// DemocraticAppraisalRecordWindow
void open_family_status(QWidget* list);              // FamilyStatusWindow
void open_social_relation_record(QWidget* list);     // SocialRelationRecordWindow
void open_resume_record(QWidget* list);              // ResumeRecordWindow
void open_political_review_record(QWidget* list);    // PoliticalReviewRecordWindow
void open_appointment_record(QWidget* list);         // AppointmentRecordWindow

// Summary windows (no input).
void open_attendance_summary(QWidget* list);         // AttendanceSummaryWindow
void open_discipline_summary(QWidget* list);         // DisciplineSummaryWindow
void open_aid_summary(QWidget* list);                // AidSummaryWindow
void open_appraisal_summary(QWidget* list);          // AppraisalSummaryWindow
void open_reward_penalty_summary(QWidget* list);     // RewardPenaltySummaryWindow
void open_condolence_visit_summary(QWidget* list);   // CondolenceVisitSummaryWindow

// Dues.
void open_dues_batch_payment(QWidget* list);   // DuesBatchPaymentWindow, selected_member_numbers
void open_dues_payment(QWidget* list);         // DuesPaymentWindow, current_member_number
void open_member_dues_history(QWidget* list);  // MemberDuesHistoryWindow, current_member_number
void open_dues_standard(QWidget* list);        // DuesStandardWindow, selected_member_numbers
void open_dues_preset(QWidget* list);          // DuesPresetWindow, selected_member_numbers; the list refreshes after
void open_dues_statistics(QWidget* list);      // DuesStatisticsWindow, modeless

// Data exchange and tools.
// ExcelNewRecordsImportWindow on reg().target_table_name, with the import's key field and the
// fields it leaves out.
void open_excel_new_records_import(QWidget* list, const QString& key_field, const QStringList& excluded_fields);
void open_excel_cell_import(QWidget* list);            // ExcelCellImportWindow
void open_excel_update_import(QWidget* list);          // ExcelUpdateImportWindow; the list re-queries after
void open_table_export(QWidget* list);                 // TableExportWindow
void open_custom_export(QWidget* list);                // CustomExportWindow
void open_custom_detail_report(QWidget* list);         // CustomDetailReportWindow (reads reg())
void open_member_composition_statistics(QWidget* list);// MemberCompositionStatisticsWindow
void open_duplicate_check(QWidget* list);              // DuplicateCheckWindow
void open_batch_field_change(QWidget* list);           // BatchFieldChangeWindow, selected_member_numbers

}  // namespace md::list_actions
