#pragma once
// The member categories, a free classification beside the identity.
#include "core/GridOptionEditor.h"

namespace md {

class MemberCategoryOptionsWindow : public GridOptionEditor {
    Q_OBJECT
public:
    explicit MemberCategoryOptionsWindow(QWidget* parent = nullptr);
};

}  // namespace md
