#include "books2/AidSummaryWindow.h"
#include "books2/CountSummary.h"

namespace md {

AidSummaryWindow::AidSummaryWindow(QWidget* parent)
    : SummaryWindow(books2::count_summary_settings({"AidSummaryWindow", "党员帮扶汇总管理", "帮扶记录表", "起始时间", "帮扶次数", "帮扶汇总明细表",
                                                    ReportKind::aid_summary}),
                    parent) {}

}  // namespace md
