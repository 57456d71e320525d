#pragma once
// 任职记录管理: the posts one member has held, with their approval documents.
#include "recordbook/BookRecordWindow.h"

namespace md {

class AppointmentRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    explicit AppointmentRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
