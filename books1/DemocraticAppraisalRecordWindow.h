#pragma once
// 民主评议记录: one member's democratic appraisals, numbered within the member.
#include "recordbook/BookRecordWindow.h"

namespace md {

class DemocraticAppraisalRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    DemocraticAppraisalRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
