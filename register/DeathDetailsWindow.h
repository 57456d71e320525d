#pragma once
// Shows a member's recorded date and cause of death, read-only. The member comes from the opener.
#include "platform/db/Recordset.h"
#include "register/MemberStatusActions.h"
#include <QDialog>

namespace md {

class DeathDetailsWindow : public QDialog {
    Q_OBJECT
public:
    explicit DeathDetailsWindow(const QString& member_number, QWidget* parent = nullptr);

    void on_created();

private:
    QString number_;
    Recordset recordset_;   // 记录集1
    DeathForm form_;
};

}  // namespace md
