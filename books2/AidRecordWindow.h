#pragma once
// 帮扶记录管理: the aid one member gives.
#include "recordbook/BookRecordWindow.h"

namespace md {

class AidRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    explicit AidRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
