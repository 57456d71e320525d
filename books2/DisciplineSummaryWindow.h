#pragma once
// 党员违纪汇总管理: the members on the register with discipline rows, their number of rows and a 合计 row.
#include "recordbook/SummaryWindow.h"

namespace md {

class DisciplineSummaryWindow : public SummaryWindow {
    Q_OBJECT
public:
    explicit DisciplineSummaryWindow(QWidget* parent = nullptr);
};

}  // namespace md
