/*
 * Shows one member's family situation from 党员信息表 and writes it back to the same row. The
 * constructor builds the boxes, binds three of them to columns in fields_ and ends with
 * on_created(), which loads the row and enters the view state. The button bar keeps the edit state
 * and emits save_requested; on_save_clicked() then reads the boxes through fields_ and updates the
 * row. Both database steps use the connection stored at construction.
 */
#include "books2/FamilyStatusWindow.h"

#include "core/AppState.h"
#include "forms/EditButtonBar.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"
#include "register/RegisterState.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

namespace {
// The select and the update below spell this table name out themselves, so a renamed table has to
// be changed there too.
const QString kMembers = QStringLiteral("党员信息表");
}  // namespace

// The shared connection is read once, here. It may be null, which is why on_created() and
// on_save_clicked() both test conn_ first.
FamilyStatusWindow::FamilyStatusWindow(const QString& member, QWidget* parent)
    : QDialog(parent), member_(member), conn_(app().shared_connection) {
    setObjectName(QStringLiteral("FamilyStatusWindow"));
    setWindowTitle(QStringLiteral("家庭状况"));
    auto* layout = new QVBoxLayout(this);

    QGroupBox* header = forms::make_group(QStringLiteral("分组框3"), QStringLiteral("基本信息"), this);
    auto* header_row = new QHBoxLayout(header);
    // The header boxes are neither bound in fields_ nor put in the lock set, so 修改 does not
    // concern them and a save does not write them.
    auto header_box = [&](const char* name, const char* caption) {
        header_row->addWidget(forms::make_label(QString(), QString::fromUtf8(caption), header));
        QLineEdit* box = forms::make_box(QString::fromUtf8(name), header, 0, true);
        header_row->addWidget(box);
        return box;
    };
    number_ = header_box("编辑框_党员编号", "编号");
    name_ = header_box("编辑框_姓名", "姓名");
    identity_ = header_box("编辑框_当前身份", "当前身份");
    layout->addWidget(header);

    QGroupBox* edit = forms::make_group(QStringLiteral("分组框1"), QString(), this);
    auto* g = new QGridLayout(edit);
    QLineEdit* economy = forms::make_column_box(kMembers, QStringLiteral("经济状况"), edit);
    QLineEdit* income = forms::make_box(QStringLiteral("编辑框_家庭年人均收入"), edit);
    QLineEdit* note = forms::make_column_box(kMembers, QStringLiteral("家庭状况说明"), edit);
    g->addWidget(forms::make_label(QStringLiteral("标签_经济状况"), QStringLiteral("经济状况"), edit), 0, 0);
    g->addWidget(economy, 0, 1);
    g->addWidget(forms::make_label(QStringLiteral("标签_家庭年人均收入"), QStringLiteral("家庭年人均收入"), edit), 1, 0);
    g->addWidget(income, 1, 1);
    g->addWidget(forms::make_label(QStringLiteral("标签_元"), QStringLiteral("元"), edit), 1, 2);
    g->addWidget(forms::make_label(QStringLiteral("标签_家庭状况说明"), QStringLiteral("家庭状况说明"), edit), 2, 0);
    g->addWidget(note, 2, 1, 1, 2);
    layout->addWidget(edit);
    // The income is a real: shown without trailing zeros, read as its leading number (0 if none).
    fields_.bind_column(kMembers, QStringLiteral("经济状况"), economy);
    fields_.bind_column(kMembers, QStringLiteral("家庭年人均收入"), income);
    fields_.bind_column(kMembers, QStringLiteral("家庭状况说明"), note);

    QGroupBox* buttons = forms::make_group(QStringLiteral("分组框2"), QString(), this);
    auto* row = new QHBoxLayout(buttons);
    forms::EditBarConfig config;
    // The row shown is the member's own row on the register, so a delete here would remove the
    // member, not just the family details.
    config.with_delete = false;
    config.modify_refusal.clear();
    bar_ = new forms::EditButtonBar(config, buttons);
    bar_->add_buttons_to(row);
    bar_->new_button()->hide();   // this form edits the one row it shows
    bar_->set_lock_set({economy, income, note});
    layout->addWidget(buttons);
    connect(bar_, &forms::EditButtonBar::save_requested, this, &FamilyStatusWindow::on_save_clicked);
    // Has to come last: it fills the header boxes and the bound boxes and switches the bar, and
    // all of them must exist by then.
    on_created();
}

void FamilyStatusWindow::on_created() {
    // The number comes from the caller, so it is shown even when the row can't be read; name,
    // identity and the bound boxes are filled only from a row that was found.
    number_->setText(member_);
    Recordset rs(conn_);
    if (conn_ && rs.open(QStringLiteral("select * from 党员信息表 where 党员编号 = ?"), {member_}) && !rs.eof()) {
        name_->setText(rs.text(QStringLiteral("姓名")));
        identity_->setText(rs.text(QStringLiteral("当前身份")));
        fields_.show_row(rs);
    }
    bar_->enter_view();
}

bool FamilyStatusWindow::in_edit_state() const { return bar_->editing(); }

void FamilyStatusWindow::on_save_clicked() {
    QVariantHash v;
    fields_.read(v);
    // An update that matches no row still counts as a successful statement, so rows_affected() has
    // to be tested as well. The values follow the order of the question marks, with member_ last
    // for the where clause.
    const bool ok = conn_ &&
                    conn_->execute(QStringLiteral("update 党员信息表 set 经济状况 = ?, 家庭年人均收入 = ?, 家庭状况说明 = ? where 党员编号 = ?"),
                                   {v.value(QStringLiteral("经济状况")), v.value(QStringLiteral("家庭年人均收入")),
                                    v.value(QStringLiteral("家庭状况说明")), member_}) &&
                    conn_->rows_affected() > 0;
    if (!ok) {
        ui::message_box(QStringLiteral("数据保存失败！"), ui::Buttons::Ok, {}, this);
        return;
    }
    // Reached only after the row was really changed. On a failure the return above skips these
    // steps, so the bar is not told of a save and the typed text stays in the boxes.
    fields_.remember(v);
    bar_->saved();
    refresh_member_list();
}

}  // namespace md
