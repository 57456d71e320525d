#pragma once
// 批量被谈话记录: the same talk for every ticked member.
#include "recordbook/BookBatchWindow.h"

namespace md {

class InterviewBatchWindow : public BookBatchWindow {
    Q_OBJECT
public:
    explicit InterviewBatchWindow(const QStringList& members, QWidget* parent = nullptr);
};

}  // namespace md
