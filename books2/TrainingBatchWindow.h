#pragma once
// 批量培训登记: the same course for every ticked member, stored as given.
#include "recordbook/BookBatchWindow.h"

namespace md {

class TrainingBatchWindow : public BookBatchWindow {
    Q_OBJECT
public:
    explicit TrainingBatchWindow(const QStringList& members, QWidget* parent = nullptr);
};

}  // namespace md
