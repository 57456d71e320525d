#pragma once
// 批量违纪记录: the same entry for every ticked member.
#include "recordbook/BookBatchWindow.h"

namespace md {

class DisciplineBatchWindow : public BookBatchWindow {
    Q_OBJECT
public:
    explicit DisciplineBatchWindow(const QStringList& members, QWidget* parent = nullptr);
};

}  // namespace md
