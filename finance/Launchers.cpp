#include "finance/Launchers.h"
#include "core/ActionRegistry.h"
#include "finance/FinanceLedgerWindow.h"

namespace md::finance {

void register_windows() {
    // The shell applies the 党建财务管理 test before it runs this.
    md::actions::register_action(QStringLiteral("open_finance_ledger"), [](QWidget* parent) {
        FinanceLedgerWindow w(parent);
        w.exec();
    });
}

}  // namespace md::finance
