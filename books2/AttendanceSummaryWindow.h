#pragma once
// 考勤汇总管理: the members on the register with attendance rows and, per type, the sum of their
// occurrences; the date range narrows both the sums and the members.
#include "recordbook/SummaryWindow.h"

namespace md {

class AttendanceSummaryWindow : public SummaryWindow {
    Q_OBJECT
public:
    explicit AttendanceSummaryWindow(QWidget* parent = nullptr);
};

// The per-type sums in the summary's order (缺旷, 早退, 迟到, 事假, 病假, 公假); a type without rows
// has no value. Ordered by 党员ID.
std::optional<SummaryQuery> build_attendance_summary(const SummaryInput& in, Connection& c);

}  // namespace md
