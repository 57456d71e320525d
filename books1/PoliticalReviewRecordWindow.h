#pragma once
// 政审管理: the relatives under political review of one member, and their request letters.
#include "recordbook/BookRecordWindow.h"

namespace md {

class PoliticalReviewRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    PoliticalReviewRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
