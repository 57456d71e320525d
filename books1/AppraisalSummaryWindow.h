#pragma once
// 考评汇总管理: the scores of all members by appraisal item, one row per member and 考评执行日期.
#include "recordbook/SummaryWindow.h"

namespace md {

class AppraisalSummaryWindow : public SummaryWindow {
    Q_OBJECT
public:
    explicit AppraisalSummaryWindow(QWidget* parent = nullptr);
};

// The crosstab in two statements: the distinct 考评项目 of the selected rows (in code-point order),
// then per member and date (mode 0: 总分) one SUM(CASE ...) per item, the item bound, its column
// aliased by position and titled by the item. Members without a 党员信息表 row are left out; the
// keyword acts on the member, the range on 考评执行日期.
std::optional<SummaryQuery> build_appraisal_crosstab(const SummaryInput& in, Connection& c);
// Its first statement: the distinct items of the rows the input selects.
std::optional<SummaryQuery> appraisal_items_query(const SummaryInput& in, Connection& c);

}  // namespace md
