#pragma once
// Records the date and cause of a member's death and sets 在册状态 to "亡故". The member comes
// from the opener.
#include "platform/db/Recordset.h"
#include "register/MemberStatusActions.h"
#include <QDate>
#include <QDialog>

namespace md {

class DeathRegistrationWindow : public QDialog {
    Q_OBJECT
public:
    explicit DeathRegistrationWindow(const QString& member_number, QWidget* parent = nullptr);

    void on_created();
    void on_date_picked(const QDate& day);
    void on_save_clicked();

private:
    QString number_;
    Recordset recordset_;   // 记录集1
    DeathForm form_;
};

}  // namespace md
