#pragma once
// 批量党员考评记录: one appraisal for every ticked member.
#include "recordbook/BookBatchWindow.h"

namespace md {

class AppraisalBatchWindow : public BookBatchWindow {
    Q_OBJECT
public:
    AppraisalBatchWindow(const QStringList& members, QWidget* parent = nullptr);
};

}  // namespace md
