#pragma once
// 经费类别设置: the fund categories the entry editor offers (经费类别表), a browse-edit list editor.
#include "core/ListOptionEditor.h"

namespace md::finance {

class FundCategoryOptionsWindow : public ListOptionEditor {
    Q_OBJECT
public:
    explicit FundCategoryOptionsWindow(QWidget* parent = nullptr);
};

}  // namespace md::finance
