#include "register/DeathRegistrationWindow.h"
#include "core/AppState.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberRecord.h"
#include "register/RegisterState.h"
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

DeathRegistrationWindow::DeathRegistrationWindow(QWidget* parent) : QDialog(parent) {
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

    // Typing into the date box and picking a day in its calendar (even the day it already shows)
    // both count as a pick.
    connect(form_.date_box, &QDateEdit::dateChanged, this, &DeathRegistrationWindow::on_date_picked);
    if (QCalendarWidget* cal = form_.date_box->calendarWidget())
        connect(cal, &QCalendarWidget::clicked, this, &DeathRegistrationWindow::on_date_picked);

    recordset_.bind(app().shared_connection);
    on_created();
}

void DeathRegistrationWindow::on_created() {
    load_death_form(form_, recordset_, app().current_member_number, false);
}

void DeathRegistrationWindow::on_date_picked(const QDate& day) {
    form_.death_date->setText(text::date_text(day));
}

void DeathRegistrationWindow::on_save_clicked() {
    const QString date_text = form_.death_date->text();
    const QString cause = form_.death_cause->text();
    if (date_text.isEmpty() || cause.isEmpty()) {
        ui::message_box(QStringLiteral("为确保慎重准确，亡故时间、原因等必须填写！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    // The box is editable: a typed text that is no date would store the empty date.
    const QDateTime day = text::parse_date(date_text);
    if (text::is_empty_date(day)) {
        ui::message_box(QStringLiteral("亡故时间不是有效的日期，请重新输入！"), ui::Buttons::Ok, QString(), this);
        return;
    }

    Recordset& r = recordset_;
    const bool ok = open_member_row(r, app().current_member_number) &&
                    r.set_datetime("亡故时间", day, true) && r.set_text("亡故原因", cause) &&
                    r.set_text("在册状态", QStringLiteral("亡故")) && r.update();
    if (!ok) r.cancel_update();
    r.close();
    if (!ok) {
        ui::message_box(QStringLiteral("数据保存失败！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    refresh_member_list();
    accept();
}

}  // namespace md
