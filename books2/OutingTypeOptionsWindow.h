#pragma once
// 党员外出类型选项管理: the outing types offered by the mobility window (W01, W02, ...).
#include "core/GridOptionEditor.h"

namespace md {

class OutingTypeOptionsWindow : public GridOptionEditor {
    Q_OBJECT
public:
    explicit OutingTypeOptionsWindow(QWidget* parent = nullptr);
};

}  // namespace md
