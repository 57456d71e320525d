#pragma once
// The windows and operations the member list starts but does not build itself. The list runs
// each launcher's rights test, member checks and confirmations first, sets the program-wide
// values the window reads (current_member_number, selected_member_numbers, target_table_name,
// member_editor_mode), then calls one of these. `list` is the member list, as the parent of a
// window opened from it. Windows open modal unless said otherwise.
#include "core/AppState.h"
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace md {
class MemberListWindow;
}

namespace md::list_actions {

// Who may use a launcher: the right it tests and how, and the name that fills the standard
// refusal or a refusal of its own.
struct Guard {
    enum Kind { None, Standard, WithoutGlobal } kind = None;
    RightIndex right = right_global_admin;
    const char* name = "";      // fills the standard refusal
    const char* message = "";   // replaces it when not empty
};
// Runs the guard's rights test (its refusal shown over `parent`).
bool allowed(const Guard& g, QWidget* parent);

// Where a launcher sits: a page of the ribbon 高级选择夹2 (0 主页 … 9 其他) or the pop-up menu
// 党员管理操作.
constexpr int kProgramMenu = -1;

// One button of the ribbon or item of the pop-up menu, in the order they are laid out. A row
// with an `action` is run by the list alone: the rights test, then (when `missing` is set) a
// current member, then the action, which opens `target`. A record book (`batch_action` set)
// opens `target` for one chosen member and `batch_target` for several, after the confirmation
// that names `batch_name`. A row with a `handler` runs it instead.
struct Launcher {
    int page = 0;
    void (*handler)(MemberListWindow&) = nullptr;   // a launcher with steps of its own
    const char* control = "";   // objectName; the caption of a menu item
    const char* caption = "";
    Guard guard;
    const char* missing = "";   // the message when no member is current; empty: none needed
    const char* target = "";
    const char* action = "";
    const char* batch_name = "";
    const char* batch_target = "";
    const char* batch_action = "";
};
const QList<Launcher>& launchers();
// Runs the launcher `l` of the member list `list`.
void run(MemberListWindow& list, const Launcher& l);

// Launchers the grid's context menu shares with the ribbon.
void death_details(MemberListWindow& list);
void revoke_death(MemberListWindow& list);
void configure_columns(MemberListWindow& list);
// The test of the prepayment launchers.
constexpr Guard kPresetGuard{Guard::Standard, right_dues_preset, "", "你不具备缴费预置管理的权限，请联系管理员授权！"};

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

// Dues.
void open_dues_batch_payment(QWidget* list);   // DuesBatchPaymentWindow, selected_member_numbers
void open_dues_payment(QWidget* list);         // DuesPaymentWindow, current_member_number
void open_member_dues_history(QWidget* list);  // MemberDuesHistoryWindow, current_member_number
void open_dues_standard(QWidget* list);        // DuesStandardWindow, selected_member_numbers
void open_dues_preset(QWidget* list);          // DuesPresetWindow, selected_member_numbers; the list refreshes after

// Data exchange and tools.
// ExcelNewRecordsImportWindow on reg().target_table_name, with the import's key field and the
// fields it leaves out.
void open_excel_new_records_import(QWidget* list, const QString& key_field, const QStringList& excluded_fields);
void open_excel_update_import(QWidget* list);          // ExcelUpdateImportWindow; the list re-queries after
void open_batch_field_change(QWidget* list);           // BatchFieldChangeWindow, selected_member_numbers

}  // namespace md::list_actions
