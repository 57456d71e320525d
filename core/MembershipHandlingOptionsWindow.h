#pragma once
// The ways of handling party membership offered by the stays-abroad book.
#include "core/GridOptionEditor.h"

namespace md {

class MembershipHandlingOptionsWindow : public GridOptionEditor {
    Q_OBJECT
public:
    explicit MembershipHandlingOptionsWindow(QWidget* parent = nullptr);
};

}  // namespace md
