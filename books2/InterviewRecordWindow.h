#pragma once
// 被谈话记录管理: the talks held with one member, and the export of everyone's.
#include "recordbook/BookRecordWindow.h"

namespace md {

class InterviewRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    explicit InterviewRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
