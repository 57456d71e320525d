/*
 * Builds the death form read-only and fills it from the member's row; the recordset must be bound
 * before on_created, which loads the form through it.
 */
#include "register/DeathDetailsWindow.h"
#include "core/AppState.h"
#include <QVBoxLayout>

namespace md {

DeathDetailsWindow::DeathDetailsWindow(const QString& member_number, QWidget* parent)
    : QDialog(parent), number_(member_number) {
    setObjectName(QStringLiteral("DeathDetailsWindow"));
    setWindowTitle(QStringLiteral("亡故详情"));
    form_ = build_death_form(this, false);
    form_.layout->addStretch(1);
    recordset_.bind(app().shared_connection);
    on_created();
}

void DeathDetailsWindow::on_created() {
    load_death_form(form_, recordset_, number_, true);
}

}  // namespace md
