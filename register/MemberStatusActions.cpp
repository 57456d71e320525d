/*
 * Carries out the status changes and removals started from the member list, in two layers. The
 * write_ functions run the SQL on a given connection and report through their result alone, while
 * the functions taking `list` call them on the shared connection and turn a failure into a message
 * box. Writes that span several statements go through one transaction helper, so a half-finished
 * removal is never kept. The last part builds and fills the form used by the death windows.
 */
#include "register/MemberStatusActions.h"
#include "core/AppState.h"
#include "forms/DateBox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/ui/MessageBox.h"
#include "register/DeathDetailsWindow.h"
#include "register/DeathRegistrationWindow.h"
#include "register/MemberRecord.h"
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>

namespace md {

namespace {

const QString kNumberColumn = QStringLiteral("党员编号");
const QString kTransferTable = QStringLiteral("党员转出记录表");

const QString kDeleteFailed = QStringLiteral("执行数据删除失败！");

void inform(QWidget* parent, const QString& text) {
    ui::message_box(text, ui::Buttons::Ok, QString(), parent);
}

// The list held in the application state wins; member_record_tables_list() serves only while that
// one is empty.
QStringList listed_member_tables() {
    return app().member_record_tables.isEmpty() ? member_record_tables_list() : app().member_record_tables;
}

bool has_member_column(const QString& table) {
    return Schema::instance().has_column(table, kNumberColumn);
}

// Runs `writes` in one transaction; false, with nothing kept, when any of it failed.
bool all_or_nothing(Connection& c, const std::function<bool()>& writes) {
    // The && chain sets the order: `writes` does not run unless the transaction began, and
    // commit() is not reached unless `writes` returned true.
    Transaction t(c);
    return t.ok() && writes() && t.commit();
}

Connection* shared() { return app().shared_connection; }

}  // namespace

QStringList member_record_tables_present() {
    QStringList out;
    for (const QString& t : listed_member_tables())
        if (has_member_column(t)) out << t;
    return out;
}

// ---- writes ---------------------------------------------------------------------------------

int write_death_revocation(Connection& c, const QString& number) {
    // An empty number gives 0, not -1, so revoke_death_registration returns false without showing
    // its failure message.
    if (number.isEmpty())
        return 0;
    // 亡故时间 stays as it was.
    if (!c.execute(QStringLiteral("UPDATE 党员信息表 SET 在册状态 = ?, 亡故原因 = ? WHERE 党员编号 = ?"),
                   {QStringLiteral("在册"), QStringLiteral(""), number}))
        return -1;
    return int(c.rows_affected());
}

int write_transfer_revocation(Connection& c, const QString& number) {
    if (number.isEmpty())
        return 0;
    // Starts at -1 and is filled from inside the lambda, which captures it by reference.
    int changed = -1;
    const bool ok = all_or_nothing(c, [&] {
        if (!c.execute(QStringLiteral("UPDATE 党员信息表 SET 在册状态 = ? WHERE 党员编号 = ?"),
                       {QStringLiteral("在册"), number}))
            return false;
        // Read before the DELETE below, so that the result counts member rows and not removed
        // transfer records.
        changed = int(c.rows_affected());
        // A schema without the transfer table has nothing to delete, which counts as success.
        return !has_member_column(kTransferTable) ||
               c.execute(QStringLiteral("DELETE FROM 党员转出记录表 WHERE 党员编号 = ?"), {number});
    });
    // The count is given out only after the commit; if the DELETE or the commit fails, an update
    // of 1 row is still reported as -1.
    return ok ? changed : -1;
}

bool write_member_deletion(Connection& c, const QStringList& numbers) {
    // The names are joined into the SQL because a ? placeholder can stand for a value but not for
    // a table. Only listed tables that the schema shows with a 党员编号 column get this far, so the
    // WHERE clause always finds its column.
    const QStringList tables = member_record_tables_present();
    // One transaction covers the whole list: with three numbers, a failure on the third also
    // brings back the first two.
    return all_or_nothing(c, [&] {
        for (const QString& number : numbers) {
            if (number.isEmpty()) continue;
            for (const QString& t : tables)
                if (!c.execute(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE 党员编号 = ?"), {number}))
                    return false;
            if (!c.execute(QStringLiteral("DELETE FROM 党员信息表 WHERE 党员编号 = ?"), {number})) return false;
        }
        return true;
    });
}

bool write_member_wipe(Connection& c) {
    const QStringList tables = member_record_tables_present();
    return all_or_nothing(c, [&] {
        // These statements have no WHERE clause, so rows whose number matches no member go as
        // well.
        for (const QString& t : tables)
            if (!c.execute(QStringLiteral("DELETE FROM ") + t)) return false;
        return c.execute(QStringLiteral("DELETE FROM 党员信息表"));
    });
}

// ---- windows and changes --------------------------------------------------------------------

void open_death_registration(QWidget* list, const QString& number) {
    DeathRegistrationWindow w(number, list);
    w.exec();
}

void open_death_details(QWidget* list, const QString& number) {
    DeathDetailsWindow w(number, list);
    w.exec();
}

bool revoke_death_registration(QWidget* list, const QString& number) {
    // A missing connection is mapped to -1 and so shares the failure message. A result of 0, where
    // no row matched, returns false silently, and 1 returns true.
    const int changed = shared() ? write_death_revocation(*shared(), number) : -1;
    if (changed < 0) inform(list, QStringLiteral("撤销亡故登记失败！"));
    return changed > 0;
}

bool revoke_transfer_out(QWidget* list, const QString& number) {
    const int changed = shared() ? write_transfer_revocation(*shared(), number) : -1;
    if (changed < 0) inform(list, QStringLiteral("撤销转出失败！"));
    return changed > 0;
}

bool delete_members_with_records(QWidget* list, const QStringList& numbers) {
    if (shared() && write_member_deletion(*shared(), numbers)) return true;
    inform(list, kDeleteFailed);
    return false;
}

bool delete_current_member_row(QWidget* list, const QString& number) {
    if (number.isEmpty())
        return false;
    // A single statement needs no transaction of its own, unlike the deletion that also clears the
    // per-member tables.
    if (shared() && shared()->execute(QStringLiteral("DELETE FROM 党员信息表 WHERE 党员编号 = ?"), {number}))
        return true;
    inform(list, kDeleteFailed);
    return false;
}

bool wipe_member_data(QWidget* list) {
    if (shared() && write_member_wipe(*shared())) return true;
    inform(list, QStringLiteral("党员数据清除失败！"));
    return false;
}

// ---- the death windows' form ----------------------------------------------------------------

DeathForm build_death_form(QDialog* window, bool editable) {
    DeathForm f;
    // Creates a box under `window` with the object name it can be looked up by; adding it to a
    // form layout later places it on screen.
    auto box = [window](const char* name, bool read_only) {
        auto* e = new QLineEdit(window);
        e->setObjectName(QString::fromUtf8(name));
        e->setReadOnly(read_only);
        return e;
    };
    auto* group = new QGroupBox(QStringLiteral("基本信息"), window);
    group->setObjectName(QStringLiteral("分组框1"));
    f.number = box("编辑框_党员编号", true);
    f.name = box("编辑框_姓名", true);
    f.identity = box("编辑框_当前身份", true);
    auto* basic = new QFormLayout(group);
    basic->addRow(QStringLiteral("编号"), f.number);
    basic->addRow(QStringLiteral("姓名"), f.name);
    basic->addRow(QStringLiteral("当前身份"), f.identity);

    f.death_date_pair = new forms::DateBoxPair(QStringLiteral("亡故时间"), window,
                                               editable ? forms::DateEntry::Typeable : forms::DateEntry::ReadOnly,
                                               forms::DateTextStyle::Hyphen);
    // Both pointers refer to controls inside the pair, kept in the form for direct access; the
    // form itself owns none of its widgets.
    f.death_date = f.death_date_pair->box();
    f.date_box = f.death_date_pair->picker();
    // The entry mode passed above governs the pair, and the picker is switched here as well, so a
    // read-only form offers no way to choose a date.
    f.date_box->setEnabled(editable);
    f.death_cause = box("编辑框_亡故原因", !editable);
    auto* death = new QFormLayout;
    death->addRow(QStringLiteral("亡故时间"), f.death_date_pair);
    death->addRow(QStringLiteral("亡故原因"), f.death_cause);

    // Constructed on the window, this becomes its top-level layout, and the group and the death
    // rows nest in it. The caller appends its buttons below them through f.layout.
    f.layout = new QVBoxLayout(window);
    f.layout->addWidget(group);
    f.layout->addLayout(death);
    window->resize(380, 240);
    return f;
}

void load_death_form(DeathForm& f, Recordset& rs, const QString& number, bool with_death) {
    // When no row is found the other boxes keep their present text, yet the number is still shown
    // at the end.
    if (open_member_row(rs, number)) {
        f.name->setText(rs.text("姓名"));
        f.identity->setText(rs.text("当前身份"));
        if (with_death) {
            // NULL is passed on as an empty QVariant, so that the pair receives no value rather
            // than a converted date.
            f.death_date_pair->show_stored(rs.is_null("亡故时间") ? QVariant() : QVariant(rs.datetime_value("亡故时间")));
            f.death_cause->setText(rs.text("亡故原因"));
        }
    }
    rs.close();
    f.number->setText(number);
}

}  // namespace md
