#pragma once
// The program-wide state every window reads: connection handles, the connection choice, the
// logged-in user, the settings loaded at start-up, the fixed table lists and the report objects.
// One instance each, on the one UI thread.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlDialect.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace md {

class ReportObject;

// The 37 rights in the order the login loads them; `column` is the column of 用户权限信息表.
struct RightInfo { const char* column; const char* flag; };
constexpr int kRightCount = 37;
extern const std::array<RightInfo, kRightCount> kRights;
enum RightIndex {
    right_system_settings, right_user_management, right_data_backup, right_data_restore,
    right_system_initialise, right_unit_settings, right_global_admin, right_member_management,
    right_member_add, right_member_modify, right_member_delete, right_member_import,
    right_member_export, right_org_adjust, right_transfer_out, right_attendance, right_discipline,
    right_appointment, right_training, right_appraisal, right_rewards_penalties, right_inspection,
    right_political_review, right_interview, right_resume, right_social_relations,
    right_death_registration, right_condolence_visit, right_aid, right_family_economy,
    right_assign_manager, right_dues_standard, right_dues_statistics, right_dues_preset,
    right_dues_registration, right_finance, right_dues_history
};

struct LoggedInUser {
    QString current_user_name;
    QString current_user_number;
    QString current_user_real_name;
    QString current_user_department;
    QDateTime login_time;
    std::array<bool, kRightCount> rights{};
    bool has(RightIndex r) const { return rights[r]; }
    bool is_admin() const { return current_user_name == QLatin1String("admin"); }
};

struct DatabaseSettings {
    bool is_sql_server = false;
    QString database_address;
    QString sql_server_address;
    QString sql_instance_name;
    QString sql_user_name;
    QString sql_password;   // memory only
    QString run_mode;
};

struct StartupSettings {
    QString date_literal_delimiter;
    QString user_unit_name;
    QString custom_status_text;
    QStringList schedule_reminders;
    int print_mode = 0;
    bool print_preview = false;
    bool auto_sign_cg = false, auto_sign_jz = false, auto_sign_sj = false;
    QString receipt_title;
    QString receipt_footer;
    QString stamp_picture_path;
    bool dues_review_enabled = false;
};

struct AppState {
    Connection* shared_connection = nullptr;
    Recordset* shared_recordset = nullptr;
    DatabaseSettings db;
    StartupSettings startup;
    LoggedInUser user;

    QStringList all_table_names;
    QStringList import_table_names;
    QStringList member_record_tables;

    // Values passed between windows.
    QString current_member_number;
    QStringList selected_member_numbers;
    int option_editor_add_mode = 0;

    SqlDialect dialect() const { SqlDialect d; d.kind = db.is_sql_server ? DbKind::Postgres : DbKind::Sqlite; return d; }
};

AppState& app();

// The fixed table lists in their given order.
QStringList all_table_names_list();
QStringList import_table_names_list();
QStringList member_record_tables_list();

}  // namespace md
