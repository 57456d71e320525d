#pragma once
// 家庭成员及社会关系管理: one member's family members and social relations.
#include "recordbook/BookRecordWindow.h"

namespace md {

class SocialRelationRecordWindow : public BookRecordWindow {
    Q_OBJECT
public:
    explicit SocialRelationRecordWindow(const QString& member, QWidget* parent = nullptr);
};

}  // namespace md
