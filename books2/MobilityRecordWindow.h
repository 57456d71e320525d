#pragma once
// 流动管理: one member's periods away from the home branch.
#include "recordbook/BookRecordWindow.h"

namespace md {

class MobilityRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    explicit MobilityRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
