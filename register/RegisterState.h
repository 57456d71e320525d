#pragma once
// What the member register's windows pass to each other: the member list's current query, tab and
// columns, the editor's mode, and the member list's refreshers, which other windows call when
// they changed members, through member_events().
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QObject>

namespace md {

struct RegisterState {
    QString member_list_sql;          // the member list's full query of the current tab
    QVariantList member_list_params;  // the values bound to its `?` placeholders, in order
    QString member_list_from;         // its " from ..." part: table, filters, ORDER BY (no select list)
    QString current_tab_name;         // caption of the member list's current tab
    QString member_display_columns;   // display column list of the current tab
    QString target_table_name = QStringLiteral("党员信息表");
    int member_editor_mode = 1;       // 1 new member, 0 edit current_member_number
    QString import_key_field;         // the new-rows import: its key field on target_table_name
    QStringList import_excluded_fields;   // and the fields it leaves out
};

RegisterState& reg();

// Announces changes to members; the open member list (and any other view of members) connects
// to it. A window that changed members emits, and needs no member list to be open.
class MemberEvents : public QObject {
    Q_OBJECT
signals:
    void members_changed();   // same page, filters and counts
    void members_requery();   // recount, page 1
};
MemberEvents& member_events();

// The two announcements under the names the windows use.
void refresh_member_list();   // members_changed
void run_member_query();      // members_requery

}  // namespace md
