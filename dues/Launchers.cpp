/*
 * Registers the dues windows under action names, so that a caller can open one by name without
 * knowing its class. All but the statistics window are dialogs built when the action runs,
 * executed modally and then destroyed. The member numbers are read from app() at that moment, not
 * at registration, so a caller sets them before it triggers the action.
 */
#include "dues/Launchers.h"
#include "core/ActionRegistry.h"
#include "core/AppState.h"
#include "dues/DuesBatchPaymentWindow.h"
#include "dues/DuesPaymentWindow.h"
#include "dues/DuesPresetWindow.h"
#include "dues/DuesReviewSettingWindow.h"
#include "dues/DuesStandardWindow.h"
#include "dues/DuesStatisticsWindow.h"
#include "dues/MemberDuesHistoryWindow.h"
#include "dues/ReceiptBaseInfoWindow.h"
#include "dues/ReceiptModeWindow.h"

namespace md::dues {

namespace {
// `parent` goes last to the constructor, so W must take it there: for the history window this
// builds W(number, parent). The dialog lives on the stack until exec returns, and its result is
// dropped.
template <class W, class... Args>
void exec_window(QWidget* parent, Args&&... args) {
    W w(std::forward<Args>(args)..., parent);
    w.exec();
}
}  // namespace

void register_windows() {
    using actions::register_action;
    // The member list's launchers: the list has set the members the window works on.
    register_action(QStringLiteral("open_dues_standard"),
                    [](QWidget* p) { exec_window<DuesStandardWindow>(p, app().selected_member_numbers); });
    register_action(QStringLiteral("open_dues_preset"),
                    [](QWidget* p) { exec_window<DuesPresetWindow>(p, app().selected_member_numbers); });
    register_action(QStringLiteral("open_dues_payment"),
                    [](QWidget* p) { exec_window<DuesPaymentWindow>(p, app().current_member_number); });
    register_action(QStringLiteral("open_dues_batch_payment"),
                    [](QWidget* p) { exec_window<DuesBatchPaymentWindow>(p, app().selected_member_numbers); });
    register_action(QStringLiteral("open_member_dues_history"),
                    [](QWidget* p) { exec_window<MemberDuesHistoryWindow>(p, app().current_member_number); });
    // One statistics window, inside the shell, from the shell's picture button and from the list.
    register_action(QStringLiteral("open_dues_statistics"), [](QWidget* p) {
        // window() climbs from the calling widget to its top-level window, so a button deep inside
        // the shell still hands over the shell itself. Without a widget nothing opens.
        if (p) DuesStatisticsWindow::show_in(p->window());
    });
    // The shell's 系统设置 items.
    register_action(QStringLiteral("open_receipt_mode"), [](QWidget* p) { exec_window<ReceiptModeWindow>(p); });
    register_action(QStringLiteral("open_receipt_base_info"), [](QWidget* p) { exec_window<ReceiptBaseInfoWindow>(p); });
    register_action(QStringLiteral("open_dues_review_setting"),
                    [](QWidget* p) { exec_window<DuesReviewSettingWindow>(p); });
}

}  // namespace md::dues
