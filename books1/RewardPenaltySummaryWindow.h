#pragma once
// 奖惩汇总管理: the members on the register with rows in the book and their numbers of rewards and
// penalties.
#include "recordbook/SummaryWindow.h"

namespace md {

class RewardPenaltySummaryWindow : public SummaryWindow {
    Q_OBJECT
public:
    explicit RewardPenaltySummaryWindow(QWidget* parent = nullptr);
};

}  // namespace md
