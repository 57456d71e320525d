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

// The rewards and penalties counted per member (奖励次数 in mode 0, 获奖次数 after a query; 受罚次数).
CountSummarySpec reward_penalty_counts();

}  // namespace md
