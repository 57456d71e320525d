#pragma once
// 批量帮扶记录: the same aid entry for every ticked member.
#include "recordbook/BookBatchWindow.h"

namespace md {

class AidBatchWindow : public BookBatchWindow {
    Q_OBJECT
public:
    explicit AidBatchWindow(const QStringList& members, QWidget* parent = nullptr);
};

}  // namespace md
