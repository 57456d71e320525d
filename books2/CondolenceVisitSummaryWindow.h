#pragma once
// 慰问情况汇总管理: one row per visit of a member still on 党员信息表 (whatever the member's 在册状态),
// the visit date as a yyyy-mm-dd text.
#include "recordbook/SummaryWindow.h"

namespace md {

class CondolenceVisitSummaryWindow : public SummaryWindow {
    Q_OBJECT
public:
    explicit CondolenceVisitSummaryWindow(QWidget* parent = nullptr);
};

// Keyword and identity on the member (B), the range on the visit date (A); by 记录编号.
std::optional<SummaryQuery> build_visit_summary(const SummaryInput& in, Connection& c);

}  // namespace md
