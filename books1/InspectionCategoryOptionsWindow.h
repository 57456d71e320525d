#pragma once
// The inspection categories offered by the inspection windows.
#include "core/ListOptionEditor.h"

namespace md {

class InspectionCategoryOptionsWindow : public ListOptionEditor {
    Q_OBJECT
public:
    explicit InspectionCategoryOptionsWindow(QWidget* parent = nullptr);
};

}  // namespace md
