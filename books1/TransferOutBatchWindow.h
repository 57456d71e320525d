#pragma once
// 批量转出登记: one transfer for every ticked member.
#include "recordbook/BookBatchWindow.h"

namespace md {

class TransferOutBatchWindow : public BookBatchWindow {
    Q_OBJECT
public:
    TransferOutBatchWindow(const QStringList& members, QWidget* parent = nullptr);
};

}  // namespace md
