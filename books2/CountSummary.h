#pragma once
// The settings the discipline and aid summaries share: the library's count builder over one
// book's rows, a 合计 row over the count, the count print on jchzb.
#include "core/ReportObjects.h"
#include "recordbook/SummaryWindow.h"

namespace md::books2 {

struct CountSummaryBook {
    const char* window_name;
    const char* caption;
    const char* table;         // the book's table
    const char* date_column;   // its date, for the item 发生日期
    const char* count_name;    // 违纪次数, 帮扶次数
    const char* print_title;
    ReportKind report;
};

SummarySpec count_summary_settings(const CountSummaryBook& book);

}  // namespace md::books2
