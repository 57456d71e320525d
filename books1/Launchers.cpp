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
#include "recordbook/BookActions.h"

namespace md::books1 {

void register_windows() {
    register_record_action<AppraisalRecordWindow>("open_appraisal_record");
    register_batch_action<AppraisalBatchWindow>("open_appraisal_batch");
    register_record_action<ResumeRecordWindow>("open_resume_record");
    register_record_action<InspectionRecordWindow>("open_inspection_record");
    register_batch_action<InspectionBatchWindow>("open_inspection_batch");
    register_record_action<RewardPenaltyRecordWindow>("open_reward_penalty_record");
    register_batch_action<RewardPenaltyBatchWindow>("open_reward_penalty_batch");
    register_record_action<PoliticalReviewRecordWindow>("open_political_review_record");
    register_record_action<TransferOutRecordWindow>("open_transfer_out_record");
    register_batch_action<TransferOutBatchWindow>("open_transfer_out_batch");
    register_record_action<DemocraticAppraisalRecordWindow>("open_democratic_appraisal_record");
    register_summary_action<AppraisalSummaryWindow>("open_appraisal_summary");
    register_summary_action<RewardPenaltySummaryWindow>("open_reward_penalty_summary");
}

}  // namespace md::books1
