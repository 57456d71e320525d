#pragma once
// 个人考勤记录管理: one member's attendance events.
#include "recordbook/BookRecordWindow.h"

namespace md {

class AttendanceRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    explicit AttendanceRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
