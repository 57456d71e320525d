#pragma once
// The report objects made empty at start-up, one per printing routine, released at exit.
namespace md {

class ReportObject;

enum class ReportKind {
    personal_info, info_collection, dues_statistics, a4_receipt, ticket_receipt, appraisal_book,
    appraisal_summary, reward_summary, transfer_letter, political_review_letter, aid_summary,
    discipline_summary, attendance_summary, visit_summary, finance_month, custom_detail, count
};

void init_report_objects();
void release_report_objects();
// The object of one printing routine; null before init or after release.
ReportObject* report_object(ReportKind kind);
int report_object_count();   // how many exist now

}  // namespace md
