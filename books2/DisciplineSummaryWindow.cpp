/*
 * Sets up the per-member count of discipline rows by passing its table, time column, captions and
 * report kind to the shared count summary settings.
 */
#include "books2/DisciplineSummaryWindow.h"
#include "books2/CountSummary.h"

namespace md {

DisciplineSummaryWindow::DisciplineSummaryWindow(QWidget* parent)
    : SummaryWindow(books2::count_summary_settings({"DisciplineSummaryWindow", "党员违纪汇总管理", "违纪记录表", "违纪时间", "违纪次数", "违纪汇总明细表",
                                                    ReportKind::discipline_summary}),
                    parent) {}

}  // namespace md
