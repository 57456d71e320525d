/*
 * Shows an editable death form and writes the date, the cause and the status "亡故" to the member's
 * row in one update. The constructor binds the recordset before on_created loads the current
 * values through it. Saving checks the texts first, then the date, and touches the database after
 * both have passed.
 */
#include "register/DeathRegistrationWindow.h"
#include "core/AppState.h"
#include "forms/DateBox.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberRecord.h"
#include "register/RegisterState.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

DeathRegistrationWindow::DeathRegistrationWindow(const QString& member_number, QWidget* parent)
    : QDialog(parent), number_(member_number) {
    setObjectName(QStringLiteral("DeathRegistrationWindow"));
    setWindowTitle(QStringLiteral("亡故登记"));
    form_ = build_death_form(this, true);

    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("按钮_保存"));
    connect(save, &QPushButton::clicked, this, &DeathRegistrationWindow::on_save_clicked);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(save);
    form_.layout->addLayout(row);

    // The pair writes every pick (typed into the date box, or a day of its calendar) into the box.
    connect(form_.death_date_pair, &forms::DateBoxPair::date_picked, this, &DeathRegistrationWindow::on_date_picked);

    recordset_.bind(app().shared_connection);
    on_created();
}

void DeathRegistrationWindow::on_created() {
    load_death_form(form_, recordset_, number_, false);
}

void DeathRegistrationWindow::on_date_picked(const QDate& day) { form_.death_date_pair->set_date(day); }

void DeathRegistrationWindow::on_save_clicked() {
    const QString date_text = form_.death_date->text();
    const QString cause = form_.death_cause->text();
    if (date_text.isEmpty() || cause.isEmpty()) {
        ui::message_box(QStringLiteral("为确保慎重准确，亡故时间、原因等必须填写！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    // The box is editable: a typed text that is no date would store the empty date.
    const forms::DateRead day = form_.death_date_pair->read();
    if (!day.ok()) {
        ui::message_box(QStringLiteral("亡故时间不是有效的日期，请重新输入！"), ui::Buttons::Ok, QString(), this);
        return;
    }

    Recordset& r = recordset_;
    // The && chain stops at the first step that fails, and the pending edit is then cancelled, so
    // the status is not changed without its date and cause. The recordset is closed on either
    // outcome.
    const bool ok = open_member_row(r, number_) &&
                    r.set_datetime("亡故时间", day.value, true) && r.set_text("亡故原因", cause) &&
                    r.set_text("在册状态", QStringLiteral("亡故")) && r.update();
    if (!ok) r.cancel_update();
    r.close();
    if (!ok) {
        // The dialog stays open with the entered texts, so the user can try again; the list is
        // refreshed and the dialog accepted after a successful update.
        ui::message_box(QStringLiteral("数据保存失败！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    refresh_member_list();
    accept();
}

}  // namespace md
