#pragma once
// 奖惩管理: one member's rewards and penalties.
#include "recordbook/BookRecordWindow.h"

namespace md {

class RewardPenaltyRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    RewardPenaltyRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
