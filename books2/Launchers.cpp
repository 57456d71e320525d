/*
 * Ties action names to the windows of this subsystem. Three helper templates cover three ways to
 * build a window: record actions suit constructors that take one member number, batch actions
 * those that take a list of members, and summary actions those that need only a parent. A menu
 * entry or button later runs the action by its name.
 */
#include "books2/Launchers.h"
#include "books2/AbroadRecordWindow.h"
#include "books2/AidBatchWindow.h"
#include "books2/AidRecordWindow.h"
#include "books2/AidSummaryWindow.h"
#include "books2/AppointmentRecordWindow.h"
#include "books2/AttendanceBatchWindow.h"
#include "books2/AttendanceRecordWindow.h"
#include "books2/AttendanceSummaryWindow.h"
#include "books2/CondolenceVisitBatchWindow.h"
#include "books2/CondolenceVisitRecordWindow.h"
#include "books2/CondolenceVisitSummaryWindow.h"
#include "books2/DisciplineBatchWindow.h"
#include "books2/DisciplineRecordWindow.h"
#include "books2/DisciplineSummaryWindow.h"
#include "books2/FamilyStatusWindow.h"
#include "books2/InterviewBatchWindow.h"
#include "books2/InterviewRecordWindow.h"
#include "books2/MobilityRecordWindow.h"
#include "books2/SocialRelationRecordWindow.h"
#include "books2/TrainingBatchWindow.h"
#include "books2/TrainingRecordWindow.h"
#include "recordbook/BookActions.h"

namespace md::books2 {

// Meant to run once: the registry refuses a name that is already filled, so a second run would
// only log warnings. The names are plain strings which the compiler can't check against the
// callers; a misspelt one shows up only when run_action() reports it as not registered.
void register_windows() {
    register_record_action<AttendanceRecordWindow>("open_attendance_record");
    register_batch_action<AttendanceBatchWindow>("open_attendance_batch");
    register_summary_action<AttendanceSummaryWindow>("open_attendance_summary");
    register_record_action<CondolenceVisitRecordWindow>("open_condolence_visit_record");
    register_batch_action<CondolenceVisitBatchWindow>("open_condolence_visit_batch");
    register_summary_action<CondolenceVisitSummaryWindow>("open_condolence_visit_summary");
    register_record_action<DisciplineRecordWindow>("open_discipline_record");
    register_batch_action<DisciplineBatchWindow>("open_discipline_batch");
    register_summary_action<DisciplineSummaryWindow>("open_discipline_summary");
    register_record_action<AidRecordWindow>("open_aid_record");
    register_batch_action<AidBatchWindow>("open_aid_batch");
    register_summary_action<AidSummaryWindow>("open_aid_summary");
    // Training and interviews have a record and a batch window but no summary.
    register_record_action<TrainingRecordWindow>("open_training_record");
    register_batch_action<TrainingBatchWindow>("open_training_batch");
    register_record_action<InterviewRecordWindow>("open_interview_record");
    register_batch_action<InterviewBatchWindow>("open_interview_batch");
    // From here on there are record windows only. FamilyStatusWindow is a plain QDialog, not a
    // BookRecordWindow, and fits because its constructor also takes a member and a parent.
    register_record_action<FamilyStatusWindow>("open_family_status");
    register_record_action<SocialRelationRecordWindow>("open_social_relation_record");
    register_record_action<AppointmentRecordWindow>("open_appointment_record");
    register_record_action<MobilityRecordWindow>("open_mobility_record");
    register_record_action<AbroadRecordWindow>("open_abroad_record");
}

}  // namespace md::books2
