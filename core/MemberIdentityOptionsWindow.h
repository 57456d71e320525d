#pragma once
// The members' current identities (applicant, activist, probationary, full member...).
#include "core/GridOptionEditor.h"

namespace md {

class MemberIdentityOptionsWindow : public GridOptionEditor {
    Q_OBJECT
public:
    explicit MemberIdentityOptionsWindow(QWidget* parent = nullptr);
};

}  // namespace md
