/*
 * Turns a click on a ribbon button or pop-up menu item of the member list into the checks and the
 * window behind it. The table from launchers() describes the entries, and run() takes one of them:
 * it either hands over to the entry's handler or does the rights test, the member test and, for a
 * record book, the batch confirmation itself. Work that passes goes to list.launch() as a
 * callback, which calls one of the thin wrappers at the end or a registered action. Parameters
 * travel mostly through app() and reg(), so the current member, the selected numbers, the editor
 * mode and the import settings have to be set before the callback runs.
 */
#include "register/MemberListActions.h"
#include "register/MemberDetailsWindow.h"
#include "register/MemberEditWindow.h"
#include "register/MemberPrintouts.h"
#include "register/MemberStatusActions.h"
#include "register/RegisterState.h"
#include "core/ActionRegistry.h"
#include "core/DossierLocationOptionsWindow.h"
#include "core/ExcelExport.h"
#include "core/MemberCategoryOptionsWindow.h"
#include "core/MemberIdentityOptionsWindow.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberColumnConfigWindow.h"
#include "register/MemberListWindow.h"
#include "register/MemberSelection.h"
#include "core/AppState.h"
#include "core/Rights.h"

#include <optional>

// The member list's launch table and the launchers with steps of their own. Windows of the later
// subsystems run the action of the launcher's name, filled by their subsystem at start-up.

namespace md::list_actions {

// Passes the guard's right, name and message to rights_test, and the kind picks the variant. A
// guard left at its defaults, as the {} rows of the table are, has kind None and passes without a
// test.
bool allowed(const Guard& g, QWidget* parent) {
    const QString name = QString::fromUtf8(g.name), message = QString::fromUtf8(g.message);
    switch (g.kind) {
    case Guard::None: return true;
    case Guard::Standard: return rights_test(g.right, name, RightsVariant::Standard, message, parent);
    case Guard::WithoutGlobal: return rights_test(g.right, name, RightsVariant::WithoutGlobal, message, parent);
    }
    // Reached only with a kind outside the enum; such a guard refuses instead of letting the user
    // through.
    return false;
}

namespace {

constexpr const char* kNoMember = "当前没有数据被选择，不能操作此项！";
constexpr const char* kNoRight = "你不具备此操作权限，请联系管理员授权！";

// The message stays empty, so a refusal is built from the name. A guard with wording of its own is
// written out in full, as the two rows using kNoRight are.
constexpr Guard standard(RightIndex right, const char* name) { return {Guard::Standard, right, name, ""}; }

// A record book's button: the right, the text naming its batch, its two windows.
Launcher book(int page, const char* button, const char* caption, RightIndex right, const char* right_name,
              const char* batch_name, const char* record, const char* batch, const char* record_action,
              const char* batch_action) {
    // The null handler and the non-empty batch_action are what send the row down the record book
    // path of run(). Missing is left empty because that path makes its member test only after the
    // ticks are collected.
    return {page, nullptr, button, caption, standard(right, right_name), "", record, record_action, batch_name, batch, batch_action};
}

// A window for the current member.
Launcher single(int page, const char* button, const char* caption, const Guard& guard, const char* missing,
                const char* target, const char* action) {
    // The batch fields keep their empty defaults, so run() takes the one-window path and shows the
    // missing text when no member is current.
    return {page, nullptr, button, caption, guard, missing, target, action};
}

// A window that needs no member: a summary, an export, a tool.
Launcher window(int page, const char* control, const char* caption, const Guard& guard, const char* target,
              const char* action) {
    // With missing empty, run() skips the member test and opens the target even when nothing is
    // selected.
    return {page, nullptr, control, caption, guard, "", target, action};
}

// A launcher with steps of its own.
Launcher own(int page, const char* control, const char* caption, void (*handler)(MemberListWindow&)) {
    // The guard keeps kind None and run() returns before testing it, so a handler has to make its
    // own rights test, member checks and confirmations.
    Launcher l{page, handler, control, caption};
    return l;
}


// ---- the launchers with steps of their own ---------------------------------------------------

const QString kTable = QStringLiteral("党员信息表");

void say(MemberListWindow& list, const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), &list); }

// Tests only that the current number is not empty, not that its row is still stored. It shows the
// message itself, so a caller just returns on false.
bool need_current_member(MemberListWindow& list, const char* message = kNoMember) {
    if (!app().current_member_number.isEmpty()) return true;
    say(list, QString::fromUtf8(message));
    return false;
}

// A column of current_member_number's row; nullopt when there is no such member.
std::optional<QString> current_member_text(const QString& column) {
    // The column name is put into the SQL text, since a column cannot be a bound parameter, and it
    // gets there only after the schema has confirmed it. The member number is bound. No
    // connection, an unknown column and a failed query give nullopt just as a missing row does.
    Connection* c = app().shared_connection;
    if (!c || !Schema::instance().has_column(kTable, column)) return std::nullopt;
    Recordset rs(c);   // 记录集1
    std::optional<QString> out;
    if (rs.open(QStringLiteral("select 党员编号,%1 from 党员信息表 where 党员编号=?").arg(column), {app().current_member_number}) &&
        !rs.eof())
        out = rs.text(column);
    rs.close();
    return out;
}

// A missing row or failed read becomes an empty text, which differs from 亡故, so it is refused with
// the same message as a living member.
bool current_member_is_deceased(MemberListWindow& list) {
    if (current_member_text(QStringLiteral("在册状态")).value_or(QString()) == QStringLiteral("亡故")) return true;
    say(list, QStringLiteral("当前选中人员在册状态不是【亡故】！"));
    return false;
}

// Shared by registration, details and revocation, so one right covers all three death launchers.
constexpr Guard kDeathGuard = standard(right_death_registration, "亡故人员管理");

void add_member(MemberListWindow& list) {
    if (!allowed(standard(right_member_add, "添加党员"), &list)) return;
    // Set before the launch because the editor's mode is read program-wide; the same mode goes to
    // open_member_edit as an argument, and the two must agree.
    reg().member_editor_mode = 1;
    list.launch(QStringLiteral("MemberEditWindow"), [&list] { open_member_edit(&list, 1); });
}

void modify_member(MemberListWindow& list) {
    // The tests run left to right and stop at the first failure, so a user without the right gets
    // the refusal alone and not the no-member message as well.
    if (!allowed(standard(right_member_modify, "修改党员"), &list) || !need_current_member(list)) return;
    reg().member_editor_mode = 0;
    list.launch(QStringLiteral("MemberEditWindow"), [&list] { open_member_edit(&list, 0); });
}

// The two member sheets: the ticked members, else the current one; several are printed straight
// away after a confirmation.
void print_sheets(MemberListWindow& list, const QString& target, void (*print)(QWidget*, const QString&, bool)) {
    // A current member is required even when rows are ticked; the ticks decide only who is
    // printed.
    if (!need_current_member(list)) return;
    collect_checked_members_or_current(*list.member_grid());
    // A copy, so the loop below prints the members chosen at this moment even if the shared list
    // is changed while the sheets run.
    const QStringList chosen = app().selected_member_numbers;
    if (chosen.size() == 1) {
        // The callback borrows chosen and print by reference, and both end with this function, so
        // it must have run by the time launch returns. The true asks for a preview.
        list.launch(target, [&] { print(&list, chosen.first(), true); });
        return;
    }
    // With three members chosen the question names 3, and a yes prints three sheets one after
    // another with preview off. A no leaves without printing.
    if (!ui::confirm(QStringLiteral("当前选择人数超过1人，将执行自动批量打印。批量打印将将直接打印输出，不会显示打印预览。"
                                    "现在确定要打印当前选择的") +
                         QString::number(chosen.size()) + QStringLiteral("个人员的个人信息表么？"),
                     QString(), &list))
        return;
    list.launch(target, [&] {
        for (const QString& number : chosen) print(&list, number, false);
    });
}

void print_personal_info(MemberListWindow& list) {
    print_sheets(list, QStringLiteral("personal_info_sheet"), print_personal_info_sheet);
}

void print_info_collection(MemberListWindow& list) {
    print_sheets(list, QStringLiteral("info_collection_sheet"), print_info_collection_sheet);
}

void print_basic_situation(MemberListWindow& list) {
    // Works on the current member alone; ticked rows are not collected here.
    if (!need_current_member(list, "没有人员被选择！")) return;
    list.launch(QStringLiteral("basic_situation_sheet"),
                [&list] { print_basic_situation_sheet(&list, app().current_member_number); });
}

void death_registration(MemberListWindow& list) {
    if (!allowed(kDeathGuard, &list) || !need_current_member(list)) return;
    list.launch(QStringLiteral("DeathRegistrationWindow"), [&list] { open_death_registration(&list); });
}

void delete_chosen(MemberListWindow& list) {
    if (!allowed(standard(right_member_delete, "删除党员"), &list)) return;
    if (!ui::confirm(QStringLiteral("确定要删除当前选择的数据么？"), QString(), &list)) return;
    // Collected after the confirmation, so the rows deleted are those ticked, or the current one,
    // once the question has been answered.
    collect_checked_members_or_current(*list.member_grid());
    QStringList numbers = app().selected_member_numbers;
    // A null QString equals an empty one in Qt, so this drops both kinds. A selection of "" and
    // "A01" becomes "A01" alone, and a selection of only "" ends in the message below.
    numbers.removeAll(QString());
    if (numbers.isEmpty()) {
        // Never run the deletions with an empty member number.
        say(list, QString::fromUtf8(kNoMember));
        return;
    }
    list.launch(QStringLiteral("delete_members"), [&] { delete_members(&list, numbers); });
    // Runs whether or not the deletion succeeded, since its result is not looked at here; the grid
    // then shows what the table really holds.
    list.run_member_query(list.current_tab_index());
}

void wipe_all(MemberListWindow& list) {
    // Tests for the admin user and not for a grantable right, so no entry in the rights table
    // opens this operation to others.
    if (!admin_only_test(&list, QStringLiteral("此操作涉及数据安全，只有admin用户可以执行此操作！"))) return;
    if (!ui::confirm(QStringLiteral("数据清空后不能恢复，确定要执行此操作？？？"), QString(), &list)) return;
    list.launch(QStringLiteral("wipe_member_data"), [&list] {
        // The list is reloaded only when the wipe reports success; a failure is reported by the
        // wipe itself.
        if (list_actions::wipe_member_data(&list)) list.refresh_member_list();
    });
}

void dues_registration(MemberListWindow& list) {
    if (!allowed(standard(right_dues_registration, "缴费登记"), &list)) return;
    // Ticked members with an open prepayment come first, and a single one is enough for the batch
    // window. Only when there are none is the current member tried, with the single payment
    // window; if that one has no open prepayment either, the message asks for a new preset.
    if (collect_checked_members_with_open_prepayment(*list.member_grid()) > 0) {
        list.launch(QStringLiteral("DuesBatchPaymentWindow"), [&list] { open_dues_batch_payment(&list); });
    } else if (has_open_prepayment(app().current_member_number)) {
        list.launch(QStringLiteral("DuesPaymentWindow"), [&list] { open_dues_payment(&list); });
    } else {
        say(list, QStringLiteral("当前所选党员还没有进行过缴费预置或已经缴纳过费用，不能再作收费登记！如果要收取新的时段的党费，"
                                 "请重新进行缴费预置！"));
    }
}

void dues_history(MemberListWindow& list) {
    if (!allowed(standard(right_dues_history, "党员缴费记录管理"), &list) || !need_current_member(list)) return;
    // A substring test, so both 预备党员 and 正式党员 pass. An unreadable or empty identity does not
    // contain 党员 and is refused.
    if (!current_member_text(QStringLiteral("当前身份")).value_or(QString()).contains(QStringLiteral("党员"))) {
        say(list, QStringLiteral("当前所选人员不是预备党员或正式党员，不能执行此操作！"));
        return;
    }
    list.launch(QStringLiteral("MemberDuesHistoryWindow"), [&list] { open_member_dues_history(&list); });
}

void dues_standard(MemberListWindow& list) {
    if (!allowed(standard(right_dues_standard, "缴费标准设置"), &list)) return;
    // Fills app().selected_member_numbers, which the window works on, with the ticked members or
    // else the current one.
    collect_checked_members_or_current(*list.member_grid());
    list.launch(QStringLiteral("DuesStandardWindow"), [&list] { open_dues_standard(&list); });
}

void dues_preset(MemberListWindow& list) {
    if (!allowed(kPresetGuard, &list)) return;
    // The condition on the monthly dues is only put to the user as a question; nothing in this
    // function checks the amounts.
    if (!ui::confirm(QStringLiteral("执行此操作前，请确保每一个预备党员或正式党员的 每月应缴党费 均大于0！ 现在是否继续进行缴费预置？"),
                     QString(), &list))
        return;
    collect_checked_members_or_current(*list.member_grid());
    list.launch(QStringLiteral("DuesPresetWindow"), [&list] {
        open_dues_preset(&list);
        // The reload belongs inside the callback, after the window call, so that the list picks up
        // what was preset. It happens even if the user closed the window without presetting
        // anything.
        list.refresh_member_list();
    });
}

void new_records_import(MemberListWindow& list) {
    if (!allowed(standard(right_member_import, "导入党员"), &list)) return;
    // The import window takes its destination from this program-wide value, so it has to be set
    // before the launch. 党员编号 is passed as the key field and 党员ID as the field to leave out.
    reg().target_table_name = kTable;
    list.launch(QStringLiteral("ExcelNewRecordsImportWindow"), [&list] {
        open_excel_new_records_import(&list, QStringLiteral("党员编号"), {QStringLiteral("党员ID")});
    });
}

void update_import(MemberListWindow& list) {
    if (!allowed(standard(right_member_import, "导入党员"), &list)) return;
    list.launch(QStringLiteral("ExcelUpdateImportWindow"), [&list] {
        open_excel_update_import(&list);
        // Re-runs the query of the tab that is open after the import, so updated values appear
        // without the user changing tabs.
        list.run_member_query(list.current_tab_index());
    });
}

void export_grid(MemberListWindow& list) {
    if (!allowed(standard(right_member_export, "导出党员"), &list)) return;
    list.launch(QStringLiteral("ExportProgressWindow"), [&list] { export_grid_to_excel(*list.member_grid(), kTable, &list); });
}

void export_selected(MemberListWindow& list) {
    collect_checked_members_or_current(*list.member_grid());
    list.launch(QStringLiteral("ExportProgressWindow"),
                [&list] { export_checked_rows_to_excel(*list.member_grid(), kTable, &list); });
}

void batch_change(MemberListWindow& list) {
    if (!allowed(standard(right_member_modify, "修改党员"), &list)) return;
    // Unlike the other collectors here, this one does not fall back to the current member: with no
    // row ticked the count is 0 and the change is refused, so a merely highlighted row is not
    // changed by accident.
    if (collect_checked_members(*list.member_grid()) == 0) {
        say(list, QStringLiteral("请至少选择一项！"));
        return;
    }
    list.launch(QStringLiteral("BatchFieldChangeWindow"), [&list] { open_batch_field_change(&list); });
}

// Window must be constructible from the member list as its parent. The dialog is built inside the
// callback and destroyed as soon as exec returns, so nothing keeps a pointer to it.
template <class Window>
void open_modal(MemberListWindow& list, const QString& target) {
    list.launch(target, [&list] {
        Window w(&list);
        w.exec();
    });
}

void identity_options(MemberListWindow& list) {
    open_modal<MemberIdentityOptionsWindow>(list, QStringLiteral("MemberIdentityOptionsWindow"));
}

void category_options(MemberListWindow& list) {
    open_modal<MemberCategoryOptionsWindow>(list, QStringLiteral("MemberCategoryOptionsWindow"));
}

void dossier_options(MemberListWindow& list) {
    open_modal<DossierLocationOptionsWindow>(list, QStringLiteral("DossierLocationOptionsWindow"));
}

}  // namespace

void death_details(MemberListWindow& list) {
    // The right, the selection and the stored status are tested in that order; the status test
    // needs a database read for the current number, so it comes last.
    if (!allowed(kDeathGuard, &list) || !need_current_member(list) || !current_member_is_deceased(list)) return;
    list.launch(QStringLiteral("DeathDetailsWindow"), [&list] { open_death_details(&list); });
}

void revoke_death(MemberListWindow& list) {
    if (!allowed(kDeathGuard, &list) || !need_current_member(list) || !current_member_is_deceased(list)) return;
    // Only the tests are made here; the list's own handler carries on from this point.
    list.on_revoke_death_selected();
}

void configure_columns(MemberListWindow& list) {
    // The one guard here of kind WithoutGlobal, so the right is tested through that variant of
    // rights_test and not the standard one.
    if (!allowed({Guard::WithoutGlobal, right_system_settings, "系统设置", ""}, &list)) return;
    open_modal<MemberColumnConfigWindow>(list, QStringLiteral("MemberColumnConfigWindow"));
}

void run(MemberListWindow& list, const Launcher& l) {
    // A handler takes over completely: the guard, missing and action fields of its row are not
    // looked at.
    if (l.handler) {
        l.handler(list);
        return;
    }
    const QString action = QString::fromUtf8(l.action);
    // Builds the callback for a named action. The id is captured by value because the QString it
    // comes from may be a temporary, as with the batch action below; the list is held by
    // reference.
    auto open = [&list](const QString& id) { return [&list, id] { actions::run_action(id, &list); }; };
    if (!allowed(l.guard, &list)) return;
    // An empty batch_action marks a row with one window. For 考勤汇总 missing is empty too, so the
    // window opens at once; for 简历管理 a current member is demanded first.
    if (!*l.batch_action) {
        if (*l.missing && !need_current_member(list, l.missing)) return;
        list.launch(QString::fromUtf8(l.target), open(action));
        return;
    }
    // A record book: the ticked members, else the current one.
    collect_checked_members_or_current(*list.member_grid());
    const QStringList& chosen = app().selected_member_numbers;
    if (chosen.size() == 1) {
        // A single ticked row becomes the current member, replacing the highlighted one, because
        // the one-member window works on current_member_number. The test after it stops an empty
        // number from reaching the window.
        app().current_member_number = chosen.first();
        if (need_current_member(list)) list.launch(QString::fromUtf8(l.target), open(action));
        return;
    }
    if (!ui::confirm(QStringLiteral("即将进入批量") + QString::fromUtf8(l.batch_name) +
                         QStringLiteral("界面，请确保要对所选全部人员作相同的操作！现在请确认是否要进行批量操作？"),
                     QString(), &list))
        return;
    // With two members ticked, 奖惩记录 gets here after the confirmation, launches
    // RewardPenaltyBatchWindow and runs open_reward_penalty_batch. The current member is left as
    // it was.
    list.launch(QString::fromUtf8(l.batch_target), open(QString::fromUtf8(l.batch_action)));
}

const QList<Launcher>& launchers() {
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. The rows hold bare char pointers, which works because the texts are literals. Row
    // order is layout order, and controls repeated on the dues page carry a 1 at the end to keep
    // their object names distinct.
    static const QList<Launcher> rows = {
        // 主页: the member itself and the dues.
        own(0, "超级按钮_新增人员", "新增人员", add_member),
        own(0, "超级按钮_修改人员", "修改人员", modify_member),
        own(0, "超级按钮_删除人员", "删除人员", delete_chosen),
        own(0, "超级按钮_亡故登记", "亡故登记", death_registration),
        own(0, "超级按钮_亡故详情", "亡故详情", death_details),
        own(0, "超级按钮_亡故撤销", "亡故撤销", revoke_death),
        own(0, "超级按钮_缴费登记", "缴费登记", dues_registration),
        own(0, "超级按钮_缴费历史", "缴费历史", dues_history),
        own(0, "超级按钮_缴费标准", "缴费标准设置", dues_standard),
        own(0, "超级按钮_缴费预置", "缴费预置", dues_preset),
        own(0, "超级按钮_清空党员数据", "清空党员数据", wipe_all),
        // The record books.
        book(1, "超级按钮_奖惩记录", "奖惩记录", right_rewards_penalties, "奖惩管理", "登记奖惩记录", "RewardPenaltyRecordWindow",
             "RewardPenaltyBatchWindow", "open_reward_penalty_record", "open_reward_penalty_batch"),
        book(4, "超级按钮_考评记录", "考评记录", right_appraisal, "考评管理", "考评记录", "AppraisalRecordWindow",
             "AppraisalBatchWindow", "open_appraisal_record", "open_appraisal_batch"),
        book(5, "超级按钮_帮扶记录", "帮扶记录", right_aid, "帮扶管理", "帮扶记录", "AidRecordWindow", "AidBatchWindow",
             "open_aid_record", "open_aid_batch"),
        book(1, "超级按钮_培训记录", "培训记录", right_training, "培训管理", "登记培训记录", "TrainingRecordWindow",
             "TrainingBatchWindow", "open_training_record", "open_training_batch"),
        book(1, "超级按钮_被谈话记录", "被谈话记录", right_interview, "谈话管理", "被谈话记录", "InterviewRecordWindow",
             "InterviewBatchWindow", "open_interview_record", "open_interview_batch"),
        book(1, "超级按钮_考察记录", "考察记录", right_inspection, "考察管理", "考察记录", "InspectionRecordWindow",
             "InspectionBatchWindow", "open_inspection_record", "open_inspection_batch"),
        book(9, "超级按钮_转出登记", "转出登记", right_transfer_out, "转出登记", "转出登记", "TransferOutRecordWindow",
             "TransferOutBatchWindow", "open_transfer_out_record", "open_transfer_out_batch"),
        book(5, "超级按钮_慰问记录", "受慰问记录", right_condolence_visit, "慰问管理", "慰问记录", "CondolenceVisitRecordWindow",
             "CondolenceVisitBatchWindow", "open_condolence_visit_record", "open_condolence_visit_batch"),
        book(1, "超级按钮_违纪记录", "违纪记录", right_discipline, "违纪管理", "违纪记录", "DisciplineRecordWindow",
             "DisciplineBatchWindow", "open_discipline_record", "open_discipline_batch"),
        book(1, "超级按钮_考勤记录", "考勤记录", right_attendance, "考勤管理", "考勤记录", "AttendanceRecordWindow",
             "AttendanceBatchWindow", "open_attendance_record", "open_attendance_batch"),
        // 表现: the summaries of the conduct books.
        window(1, "超级按钮_考勤汇总", "考勤汇总", standard(right_attendance, "考勤管理"), "AttendanceSummaryWindow",
             "open_attendance_summary"),
        window(1, "超级按钮_违纪汇总", "违纪汇总", standard(right_discipline, "违纪管理"), "DisciplineSummaryWindow",
             "open_discipline_summary"),
        window(1, "超级按钮_奖惩汇总", "奖惩汇总", standard(right_rewards_penalties, "奖惩管理"), "RewardPenaltySummaryWindow",
             "open_reward_penalty_summary"),
        // 出境, 流动.
        single(2, "超级按钮_出境管理", "出境管理", {Guard::Standard, right_training, "", kNoRight}, kNoMember,
               "AbroadRecordWindow", "open_abroad_record"),
        single(3, "超级按钮_流动管理", "流动管理", {Guard::Standard, right_training, "", kNoRight}, kNoMember,
               "MobilityRecordWindow", "open_mobility_record"),
        // 评价.
        single(4, "超级按钮_民主评议", "民主评议", {Guard::Standard, right_global_admin, "", kNoRight}, "请先选择数据！",
               "DemocraticAppraisalRecordWindow", "open_democratic_appraisal_record"),
        single(4, "超级按钮_政审管理", "政审管理", standard(right_political_review, "政审管理"), kNoMember,
               "PoliticalReviewRecordWindow", "open_political_review_record"),
        single(4, "超级按钮_简历管理", "简历管理", standard(right_resume, "简历管理"), kNoMember, "ResumeRecordWindow",
               "open_resume_record"),
        single(4, "超级按钮_任职记录", "任职记录", standard(right_appointment, "任职管理"), kNoMember,
               "AppointmentRecordWindow", "open_appointment_record"),
        window(4, "超级按钮_考评汇总", "考评汇总", standard(right_appraisal, "考评管理"), "AppraisalSummaryWindow",
             "open_appraisal_summary"),
        // 帮扶.
        single(5, "超级按钮_当前家庭状况", "当前家庭状况", standard(right_family_economy, "党员经济状况管理"), kNoMember,
               "FamilyStatusWindow", "open_family_status"),
        single(5, "超级按钮_社会关系", "社会关系", standard(right_social_relations, "社会关系管理"), kNoMember,
               "SocialRelationRecordWindow", "open_social_relation_record"),
        window(5, "超级按钮_帮扶汇总", "帮扶汇总", standard(right_aid, "帮扶管理"), "AidSummaryWindow", "open_aid_summary"),
        window(5, "超级按钮_慰问汇总", "慰问汇总", standard(right_condolence_visit, "慰问管理"), "CondolenceVisitSummaryWindow",
             "open_condolence_visit_summary"),
        // 数据: imports, exports and tools.
        own(6, "超级按钮_记录集从EXCEL导入新记录", "记录集读取新导入", new_records_import),
        window(6, "超级按钮_单元格读取从EXCEL导入新记录", "单元格读取新导入", standard(right_member_import, "导入党员"),
             "ExcelCellImportWindow", "open_excel_cell_import"),
        own(6, "超级按钮_记录集从EXCEL导入修改", "记录集导入修改", update_import),
        window(6, "超级按钮_数据表完整导出", "数据表导出", standard(right_member_export, "导出党员"), "TableExportWindow",
             "open_table_export"),
        window(6, "超级按钮_自定义导出", "自定义字段导出", standard(right_member_export, "导出党员"), "CustomExportWindow",
             "open_custom_export"),
        own(6, "超级按钮_导出到EXCEL", "表单到EXCEL", export_grid),
        own(6, "超级按钮_导出所选", "导出所选数据", export_selected),
        own(6, "超级按钮_批量修改", "批量修改", batch_change),
        window(6, "超级按钮_统计分析", "统计分析", {}, "MemberCompositionStatisticsWindow", "open_member_composition_statistics"),
        window(6, "超级按钮_重复数据检测", "重复数据检测", {}, "DuplicateCheckWindow", "open_duplicate_check"),
        // 打印.
        own(7, "超级按钮_打印个人信息", "打印个人信息", print_personal_info),
        own(7, "超级按钮_打印信息采集表", "打印信息采集表", print_info_collection),
        own(7, "超级按钮_打印党员情况表", "打印党员情况表", print_basic_situation),
        window(7, "超级按钮_打印表单", "打印表单", {}, "CustomDetailReportWindow", "open_custom_detail_report"),
        // 党费: the same dues launchers as on the first page, and the statistics.
        own(8, "超级按钮_缴费登记1", "缴费登记", dues_registration),
        own(8, "超级按钮_缴费历史1", "缴费历史", dues_history),
        own(8, "超级按钮_缴费标准1", "缴费标准设置", dues_standard),
        own(8, "超级按钮_缴费预置1", "缴费预置", dues_preset),
        window(8, "超级按钮_党费统计", "党费统计", standard(right_dues_statistics, "收费统计"), "DuesStatisticsWindow",
             "open_dues_statistics"),
        // 其他.
        own(9, "超级按钮_表单项目配置", "表单项目配置", configure_columns),
        // The pop-up menu opens the same windows as the buttons, so it applies their rights tests.
        window(kProgramMenu, "考勤汇总管理", "考勤汇总管理", standard(right_attendance, "考勤管理"), "AttendanceSummaryWindow",
             "open_attendance_summary"),
        window(kProgramMenu, "党员奖惩汇总管理", "党员奖惩汇总管理", standard(right_rewards_penalties, "奖惩管理"),
             "RewardPenaltySummaryWindow", "open_reward_penalty_summary"),
        own(kProgramMenu, "党费缴纳标准管理", "党费缴纳标准管理", dues_standard),
        window(kProgramMenu, "慰问汇总管理", "慰问汇总管理", standard(right_condolence_visit, "慰问管理"),
             "CondolenceVisitSummaryWindow", "open_condolence_visit_summary"),
        window(kProgramMenu, "考评汇总管理", "考评汇总管理", standard(right_appraisal, "考评管理"), "AppraisalSummaryWindow",
             "open_appraisal_summary"),
        own(kProgramMenu, "党员当前身份类别管理", "党员当前身份类别管理", identity_options),
        own(kProgramMenu, "党员类别选项管理", "党员类别选项管理", category_options),
        own(kProgramMenu, "党员档案所在选项管理", "党员档案所在选项管理", dossier_options),
        own(kProgramMenu, "批量修改党员信息字段值", "批量修改党员信息字段值", batch_change),
    };
    return rows;
}

void open_member_edit(QWidget* list, int mode) {
    // A new member gets an empty number; any mode other than 1 passes the current member's number.
    exec_member_editor(list, mode, mode == 1 ? QString() : app().current_member_number);
}
void open_member_details(QWidget* list) {
    MemberDetailsWindow w(app().current_member_number, list);
    w.exec();
}
void print_personal_info_sheet(QWidget* list, const QString& number, bool preview) {
    // The md:: version takes the same values in another order, with the parent last, so the
    // arguments are rearranged here to fit the signature print_sheets expects.
    md::print_personal_info_sheet(number, preview, list);
}
void print_info_collection_sheet(QWidget* list, const QString& number, bool preview) {
    md::print_info_collection_sheet(number, preview, list);
}
void print_basic_situation_sheet(QWidget* list, const QString& number) { md::print_basic_situation_sheet(number, list); }
// The md:: prefix is needed: inside this namespace the plain name finds this wrapper first, and
// the call would recurse without end. The same holds for the wipe below.
void print_member_cards(QWidget* list) { md::print_member_cards(list); }
// The number is read when the callback runs, not when the button is pressed, so
// current_member_number must not change in between.
void open_death_registration(QWidget* list) { md::open_death_registration(list, app().current_member_number); }
void open_death_details(QWidget* list) { md::open_death_details(list, app().current_member_number); }
bool revoke_death_registration(QWidget* list) { return md::revoke_death_registration(list, app().current_member_number); }
bool revoke_transfer_out(QWidget* list) { return md::revoke_transfer_out(list, app().current_member_number); }
bool delete_members(QWidget* list, const QStringList& numbers) { return delete_members_with_records(list, numbers); }
bool delete_current_member_row(QWidget* list) { return md::delete_current_member_row(list, app().current_member_number); }
bool wipe_member_data(QWidget* list) { return md::wipe_member_data(list); }
// The dues windows are reached by registered action name, which keeps this code free of their
// headers. Only the name and the parent are passed, so the members come from app().
void open_dues_batch_payment(QWidget* list) { md::actions::run_action(QStringLiteral("open_dues_batch_payment"), list); }
void open_dues_payment(QWidget* list) { md::actions::run_action(QStringLiteral("open_dues_payment"), list); }
void open_member_dues_history(QWidget* list) { md::actions::run_action(QStringLiteral("open_member_dues_history"), list); }
void open_dues_standard(QWidget* list) { md::actions::run_action(QStringLiteral("open_dues_standard"), list); }
void open_dues_preset(QWidget* list) { md::actions::run_action(QStringLiteral("open_dues_preset"), list); }
void open_excel_new_records_import(QWidget* list, const QString& key_field, const QStringList& excluded_fields)
{
    // Both values must be stored before the action runs, because run_action has no parameter for
    // them. They stay set afterwards, so each import has to supply its own.
    reg().import_key_field = key_field;
    reg().import_excluded_fields = excluded_fields;
    md::actions::run_action(QStringLiteral("open_excel_new_records_import"), list);
}
void open_excel_update_import(QWidget* list) { md::actions::run_action(QStringLiteral("open_excel_update_import"), list); }
void open_batch_field_change(QWidget* list) { md::actions::run_action(QStringLiteral("open_batch_field_change"), list); }

}  // namespace md::list_actions
