#pragma once
// What each entry of the main shell opens: one function per menu item and picture button. The
// shell applies the entry's rights test first and then calls the function; the functions open
// the window or run the command and test nothing themselves, except where a command's own
// algorithm carries its test (backup, restore, initialisation keep theirs). The entries whose
// windows belong to a later layer run the action of the same name (core/ActionRegistry.h).
class QWidget;

namespace md::actions {

// 系统功能
void back_up_database(QWidget* shell);          // 数据备份
void restore_database(QWidget* shell);          // 数据导入恢复
void import_from_excel(QWidget* shell);         // 从EXCEL导入数据
void initialise_system(QWidget* shell);         // 系统初始化
void change_password(QWidget* shell);           // 登录密码修改
void reconnect_database(QWidget* shell);        // 重新连接数据库
void compact_database(QWidget* shell);          // 压缩数据库
void exit_program(QWidget* shell);              // 退出系统

// 系统设置
void open_user_management(QWidget* shell);      // 用户管理
void open_unit_settings(QWidget* shell);        // 用户单位设置
void open_org_structure(QWidget* shell);        // 组织机构管理
void open_dossier_location_options(QWidget* shell);   // 档案所在选项设置
void open_status_bar_text(QWidget* shell);      // 状态栏设置
void open_receipt_mode(QWidget* shell);         // 票据模式类型设置
void open_receipt_base_info(QWidget* shell);    // 票据基础信息设置
void open_dues_review_setting(QWidget* shell);  // 党费复核流程设置
void open_member_identity_options(QWidget* shell);    // 党员当前身份设置
void open_member_category_options(QWidget* shell);    // 党员类别设置

// 附加功能
void open_finance_ledger(QWidget* shell);       // 财务管理 and 图形按钮3
void open_document_list(QWidget* shell);        // 文档管理
void open_thematic_education(QWidget* shell);   // 专题教育管理
void open_schedule(QWidget* shell);             // 日程管理
void open_other_activities(QWidget* shell);     // 活动管理 (modeless, a child of the shell)

// 系统帮助
void open_about(QWidget* shell);                // 关于软件
void open_help(QWidget* shell);                 // 帮助文档

// Picture buttons
void open_member_list(QWidget* shell);          // 图形按钮1 (modeless, docked in the shell)
void open_dues_statistics(QWidget* shell);      // 图形按钮2 (modeless)
void open_org_life(QWidget* shell);             // 图形按钮4

}  // namespace md::actions
