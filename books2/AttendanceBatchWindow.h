#pragma once
// 批量考勤记录: the same attendance event for every ticked member.
#include "recordbook/BookBatchWindow.h"

namespace md {

class AttendanceBatchWindow : public BookBatchWindow {
    Q_OBJECT
public:
    explicit AttendanceBatchWindow(const QStringList& members, QWidget* parent = nullptr);
};

}  // namespace md
