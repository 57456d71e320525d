#pragma once
// Member status changes and removal, started from the member list: death registration and its
// revocation, revoking a transfer out, deleting members with their records and wiping all member
// data. `list` is the member list; every window and box shown is its child.
#include <QString>
#include <QStringList>

class QDateEdit;
class QDialog;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace md {

namespace forms {
class DateBoxPair;
}

class Connection;
class Recordset;

// The two death windows, modal, for the member `number` (the list's current member).
void open_death_registration(QWidget* list, const QString& number);
void open_death_details(QWidget* list, const QString& number);

// The changes, on app().shared_connection, after the member list's rights tests, checks and
// confirmations. Each reports its own failure to `list` and returns whether the change was made;
// refreshing the list is the caller's. An empty member number changes nothing (it would match
// rows stored without a number).
// 在册状态 back to "在册" and 亡故原因 emptied (亡故时间 kept); true when the member's row changed.
bool revoke_death_registration(QWidget* list, const QString& number);
// 在册状态 back to "在册" and the member's transfer-out records deleted; true when the row changed.
bool revoke_transfer_out(QWidget* list, const QString& number);
// Each member of `numbers` (empty numbers passed over) with its rows of the per-member tables.
bool delete_members_with_records(QWidget* list, const QStringList& numbers);
// The 党员信息表 row of the member `number` alone; its records stay.
bool delete_current_member_row(QWidget* list, const QString& number);
// Every member and every row of the per-member tables.
bool wipe_member_data(QWidget* list);

// The same writes on any connection, all or nothing, without messages. The revocations give the
// number of member rows changed (0 for an empty number), -1 on failure.
int write_death_revocation(Connection& c, const QString& number);
int write_transfer_revocation(Connection& c, const QString& number);
bool write_member_deletion(Connection& c, const QStringList& numbers);
bool write_member_wipe(Connection& c);
// The per-member tables deleted with a member that the schema holds, in list order.
QStringList member_record_tables_present();

// The controls both death windows share: the basic data group 分组框1 with the three read-only
// boxes, the date and cause of death, and the date-box pair.
struct DeathForm {
    QLineEdit* number = nullptr;     // 编辑框_党员编号
    QLineEdit* name = nullptr;       // 编辑框_姓名
    QLineEdit* identity = nullptr;   // 编辑框_当前身份
    forms::DateBoxPair* death_date_pair = nullptr;
    QLineEdit* death_date = nullptr;   // 编辑框_亡故时间
    QLineEdit* death_cause = nullptr;  // 编辑框_亡故原因
    QDateEdit* date_box = nullptr;     // 日期框_亡故时间
    QVBoxLayout* layout = nullptr;     // the window's layout, for the caller's buttons
};
// Builds the form into `window`; the date and cause boxes are editable when `editable`.
DeathForm build_death_form(QDialog* window, bool editable);
// Opens `rs` on the member's row and fills number, name and identity; with `with_death` also the
// stored date (the platform's date text; empty for an empty date) and cause. Closes `rs`.
void load_death_form(DeathForm& f, Recordset& rs, const QString& number, bool with_death);

}  // namespace md
