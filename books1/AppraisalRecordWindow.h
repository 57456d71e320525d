#pragma once
// 党员考评记录: one member's appraisals.
#include "recordbook/BookRecordWindow.h"

namespace md {

class AppraisalRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    AppraisalRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
