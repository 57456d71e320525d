#pragma once
// 违纪记录管理: one member's breaches of discipline.
#include "recordbook/BookRecordWindow.h"

namespace md {

class DisciplineRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    explicit DisciplineRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
