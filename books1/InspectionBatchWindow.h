#pragma once
// 批量考察记录: one inspection for every ticked member.
#include "recordbook/BookBatchWindow.h"

namespace md {

class InspectionBatchWindow : public BookBatchWindow {
    Q_OBJECT
public:
    InspectionBatchWindow(const QStringList& members, QWidget* parent = nullptr);
};

}  // namespace md
