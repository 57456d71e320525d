#pragma once
// 培训记录管理: one member's training courses; a start after the end is refused.
#include "recordbook/BookRecordWindow.h"

namespace md {

class TrainingRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    explicit TrainingRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
