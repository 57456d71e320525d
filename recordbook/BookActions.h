#pragma once
// The named actions of a subsystem's book windows (core/ActionRegistry.h). The member list
// applies its rights test, member checks and confirmation before it runs them.
//
//   register_record_action<AppraisalRecordWindow>("open_appraisal_record");   // current member
//   register_batch_action<AppraisalBatchWindow>("open_appraisal_batch");      // ticked members
//   register_summary_action<AppraisalSummaryWindow>("open_appraisal_summary");
#include "core/ActionRegistry.h"
#include "core/AppState.h"

namespace md {

template <class Window>
void register_record_action(const char* id) {
    actions::register_action(QString::fromUtf8(id), [](QWidget* parent) {
        Window w(app().current_member_number, parent);
        w.exec();
    });
}

template <class Window>
void register_batch_action(const char* id) {
    actions::register_action(QString::fromUtf8(id), [](QWidget* parent) {
        Window w(app().selected_member_numbers, parent);
        w.exec();
    });
}

template <class Window>
void register_summary_action(const char* id) {
    actions::register_action(QString::fromUtf8(id), [](QWidget* parent) {
        Window w(parent);
        w.exec();
    });
}

}  // namespace md
