/*
 * Holds the program's shared state and its fixed lists of rights and tables. app() hands out the
 * single AppState, from which windows take such things as the database connection and the start-up
 * settings. The table lists are comma-separated texts that split_names() cuts up anew on each
 * call, so a caller may change the list it gets.
 */
#include "core/AppState.h"

namespace md {

// Each entry pairs the Chinese name of a right with its identifier. kRightCount fixes the size: an
// entry too many does not compile, but one too few compiles and leaves an empty entry at the end.
const std::array<RightInfo, kRightCount> kRights = {{
    {"系统设置", "right_system_settings"},     {"用户管理", "right_user_management"},
    {"数据备份", "right_data_backup"},         {"数据恢复", "right_data_restore"},
    {"系统初始化", "right_system_initialise"}, {"使用单位设置", "right_unit_settings"},
    {"全局管理", "right_global_admin"},        {"党员信息管理", "right_member_management"},
    {"添加党员", "right_member_add"},          {"修改党员", "right_member_modify"},
    {"删除党员", "right_member_delete"},       {"导入党员", "right_member_import"},
    {"导出党员", "right_member_export"},       {"组织调整", "right_org_adjust"},
    {"转出登记", "right_transfer_out"},        {"考勤管理", "right_attendance"},
    {"违纪管理", "right_discipline"},          {"任职管理", "right_appointment"},
    {"培训管理", "right_training"},            {"考评管理", "right_appraisal"},
    {"奖惩管理", "right_rewards_penalties"},   {"考察管理", "right_inspection"},
    {"政审管理", "right_political_review"},    {"谈话管理", "right_interview"},
    {"简历管理", "right_resume"},              {"社会关系管理", "right_social_relations"},
    {"亡故管理", "right_death_registration"},  {"慰问管理", "right_condolence_visit"},
    {"帮扶管理", "right_aid"},                 {"党员经济状况管理", "right_family_economy"},
    {"指派管理人", "right_assign_manager"},    {"缴费标准设置", "right_dues_standard"},
    {"收费统计", "right_dues_statistics"},     {"缴费预置", "right_dues_preset"},
    {"缴费登记", "right_dues_registration"},   {"党建财务管理", "right_finance"},
    {"党员缴费记录管理", "right_dues_history"},
}};

AppState& app() {
    // Built on the first call and kept until the program ends. Callers get a reference, so a
    // change made through it is seen by all of them.
    static AppState state;
    return state;
}

// Nothing is trimmed: "A,B" gives A and B, but "A, B" would give a second name that starts with a
// space, and a comma at the end would add an empty name.
static QStringList split_names(const char* names) {
    return QString::fromUtf8(names).split(QLatin1Char(','));
}

// The compiler joins the string pieces, so each line but the last must end with a comma; without
// it the last name of one line and the first of the next become one.
QStringList all_table_names_list() {
    return split_names(
        "帮扶记录表,被谈话记录表,财务信息表,档案所在选项表,收费登记表,收费明细表,党费预交信息表,"
        "党员发展流程记录表,党员身份选项表,党员简历表,党员奖惩记录表,党员考察记录表,党员考评记录表,"
        "党员考评项目表,党员类别表,党员慰问记录表,党员信息表,党员政审对象信息表,党员转出记录表,"
        "党员民主评议记录表,活动信息表,活动图片表,经费类别表,考察类别表,考勤记录表,培训记录表,"
        "培养人及介绍人信息表,社会关系称谓表,社会关系信息表,违纪记录表,文件信息表,用户单位信息,"
        "用户权限表,政治面貌选项表,专题教育记录表,组织机构信息表,首页表单显示项目配置表,"
        "首页党务人员表单配置表,首页发展对象表单配置表,首页积极分子表单配置表,首页困难人员表单配置表,"
        "首页拟入党发展对象表单配置表,首页拟转正预备党员表单配置表,首页全部党员表单配置表,"
        "首页全部人员表单配置表,首页入党申请人表单配置表,首页亡故人员表单配置表,首页预备党员表单配置表,"
        "首页正式党员表单配置表,首页转出党员表单配置表,组织生活会记录表,教育活动记录表");
}

// Spelled out separately, not taken from the full list, so a new table must be added to each list
// it belongs in.
QStringList import_table_names_list() {
    return split_names(
        "帮扶记录表,被谈话记录表,财务信息表,党费记录表,党员简历表,党员奖惩记录表,党员考察记录表,"
        "党员考评记录表,党员慰问记录表,党员信息表,党员政审对象信息表,党员转出记录表,经费类别表,"
        "考勤记录表,培训记录表,社会关系称谓表,社会关系信息表,违纪记录表,文件信息表,专题教育记录表");
}

// 党员信息表 is left out, so work that goes through this list does not touch the member's own row.
QStringList member_record_tables_list() {
    return split_names(
        "帮扶记录表,被谈话记录表,党费记录表,党费预交信息表,党员简历表,党员奖惩记录表,党员考察记录表,"
        "党员考评记录表,党员任职记录表,党员慰问记录表,党员政审对象信息表,党员转出记录表,考勤记录表,"
        "培训记录表,社会关系信息表,违纪记录表");
}

}  // namespace md
