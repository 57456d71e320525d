#pragma once
// 慰问记录管理: the visits paid to one member.
#include "recordbook/BookRecordWindow.h"

namespace md {

class CondolenceVisitRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    explicit CondolenceVisitRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
