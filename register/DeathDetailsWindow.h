#pragma once
// Shows the current member's recorded date and cause of death, read-only.
#include "platform/db/Recordset.h"
#include "register/MemberStatusActions.h"
#include <QDialog>

namespace md {

class DeathDetailsWindow : public QDialog {
    Q_OBJECT
public:
    explicit DeathDetailsWindow(QWidget* parent = nullptr);

    void on_created();

private:
    Recordset recordset_;   // 记录集1
    DeathForm form_;
};

}  // namespace md
