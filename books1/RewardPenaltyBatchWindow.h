#pragma once
// 批量奖惩记录: one reward or penalty for every ticked member.
#include "recordbook/BookBatchWindow.h"

namespace md {

class RewardPenaltyBatchWindow : public BookBatchWindow {
    Q_OBJECT
public:
    RewardPenaltyBatchWindow(const QStringList& members, QWidget* parent = nullptr);
};

}  // namespace md
