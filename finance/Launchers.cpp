#include "finance/Launchers.h"
#include "core/ActionRegistry.h"
#include "finance/CustomDetailReportWindow.h"
#include "finance/FinanceLedgerWindow.h"

namespace md::finance {

void register_windows() {
    // The shell applies the 党建财务管理 test before it runs this.
    md::actions::register_action(QStringLiteral("open_finance_ledger"), [](QWidget* parent) {
        FinanceLedgerWindow w(parent);
        w.exec();
    });
    // From the member list's 打印表单: the members it shows now, read from reg().
    md::actions::register_action(QStringLiteral("open_custom_detail_report"), [](QWidget* parent) {
        CustomDetailReportWindow w(parent);
        w.exec();
    });
}

}  // namespace md::finance
