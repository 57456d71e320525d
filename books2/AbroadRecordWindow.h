#pragma once
// 党员出国出境管理: one member's stays abroad.
#include "recordbook/BookRecordWindow.h"

namespace md {

class AbroadRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    explicit AbroadRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
