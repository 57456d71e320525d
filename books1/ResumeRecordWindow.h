#pragma once
// 简历管理: the periods of one member's career.
#include "recordbook/BookRecordWindow.h"

namespace md {

class ResumeRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    ResumeRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
