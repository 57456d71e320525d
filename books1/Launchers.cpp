#include "books1/Launchers.h"
#include "books1/AppraisalBatchWindow.h"
#include "books1/AppraisalRecordWindow.h"
#include "books1/AppraisalSummaryWindow.h"
#include "books1/DemocraticAppraisalRecordWindow.h"
#include "books1/InspectionBatchWindow.h"
#include "books1/InspectionRecordWindow.h"
#include "books1/PoliticalReviewRecordWindow.h"
#include "books1/ResumeRecordWindow.h"
#include "books1/RewardPenaltyBatchWindow.h"
#include "books1/RewardPenaltyRecordWindow.h"
#include "books1/RewardPenaltySummaryWindow.h"
#include "books1/TransferOutBatchWindow.h"
#include "books1/TransferOutRecordWindow.h"
#include "core/ActionRegistry.h"
#include "core/AppState.h"

namespace md::books1 {

namespace {
// The record window for the member the list chose, the batch window for the ticked members.
template <class Window>
void register_record(const char* id) {
    actions::register_action(QString::fromUtf8(id), [](QWidget* parent) {
        Window w(app().current_member_number, parent);
        w.exec();
    });
}
template <class Window>
void register_batch(const char* id) {
    actions::register_action(QString::fromUtf8(id), [](QWidget* parent) {
        Window w(app().selected_member_numbers, parent);
        w.exec();
    });
}
template <class Window>
void register_summary(const char* id) {
    actions::register_action(QString::fromUtf8(id), [](QWidget* parent) {
        Window w(parent);
        w.exec();
    });
}
}  // namespace

void register_windows() {
    register_record<AppraisalRecordWindow>("open_appraisal_record");
    register_batch<AppraisalBatchWindow>("open_appraisal_batch");
    register_record<ResumeRecordWindow>("open_resume_record");
    register_record<InspectionRecordWindow>("open_inspection_record");
    register_batch<InspectionBatchWindow>("open_inspection_batch");
    register_record<RewardPenaltyRecordWindow>("open_reward_penalty_record");
    register_batch<RewardPenaltyBatchWindow>("open_reward_penalty_batch");
    register_record<PoliticalReviewRecordWindow>("open_political_review_record");
    register_record<TransferOutRecordWindow>("open_transfer_out_record");
    register_batch<TransferOutBatchWindow>("open_transfer_out_batch");
    register_record<DemocraticAppraisalRecordWindow>("open_democratic_appraisal_record");
    register_summary<AppraisalSummaryWindow>("open_appraisal_summary");
    register_summary<RewardPenaltySummaryWindow>("open_reward_penalty_summary");
}

}  // namespace md::books1
