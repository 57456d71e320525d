#pragma once
// What the member register's windows pass to each other: the member list's current query, tab and
// columns, the editor's mode, and the member list's refreshers, which other windows call when
// they changed members.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace md {

struct RegisterState {
    QString member_list_sql;          // the member list's full query of the current tab
    QVariantList member_list_params;  // the values bound to its `?` placeholders, in order
    QString current_tab_name;         // caption of the member list's current tab
    QString member_display_columns;   // display column list of the current tab
    QString target_table_name = QStringLiteral("党员信息表");
    int member_editor_mode = 1;       // 1 new member, 0 edit current_member_number
};

RegisterState& reg();

// The member list's refreshers; they do nothing while no member list is open.
void refresh_member_list();   // same page, filters and counts
void run_member_query();      // recount, page 1
// The open member list installs its refreshers here (and clears them when it closes).
void set_member_list_refreshers(std::function<void()> refresh, std::function<void()> run_query);

}  // namespace md
