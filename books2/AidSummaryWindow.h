#pragma once
// 党员帮扶汇总管理: the members on the register with aid rows, their number of rows and a 合计 row.
#include "recordbook/SummaryWindow.h"

namespace md {

class AidSummaryWindow : public SummaryWindow {
    Q_OBJECT
public:
    explicit AidSummaryWindow(QWidget* parent = nullptr);
};

}  // namespace md
