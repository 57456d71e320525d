#pragma once
// 转出管理: one member's transfers out; the member list is refreshed when it closes.
#include "recordbook/BookRecordWindow.h"

namespace md {

class TransferOutRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    TransferOutRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
