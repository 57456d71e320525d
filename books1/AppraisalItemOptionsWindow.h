#pragma once
// The appraisal items offered by the appraisal windows.
#include "core/ListOptionEditor.h"

namespace md {

class AppraisalItemOptionsWindow : public ListOptionEditor {
    Q_OBJECT
public:
    explicit AppraisalItemOptionsWindow(QWidget* parent = nullptr);
};

}  // namespace md
