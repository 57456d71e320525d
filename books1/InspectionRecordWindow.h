#pragma once
// 考察记录: one member's inspections.
#include "recordbook/BookRecordWindow.h"

namespace md {

class InspectionRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    InspectionRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
