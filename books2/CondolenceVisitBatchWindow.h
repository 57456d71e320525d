#pragma once
// 批量慰问记录: the same visit for every ticked member; closing it leaves the member list as it is.
#include "recordbook/BookBatchWindow.h"

namespace md {

class CondolenceVisitBatchWindow : public BookBatchWindow {
    Q_OBJECT
public:
    explicit CondolenceVisitBatchWindow(const QStringList& members, QWidget* parent = nullptr);
};

}  // namespace md
