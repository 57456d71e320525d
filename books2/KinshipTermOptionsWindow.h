#pragma once
// 称谓设置: the kinship terms offered by the social relations window.
#include "core/ListOptionEditor.h"

namespace md {

class KinshipTermOptionsWindow : public ListOptionEditor {
    Q_OBJECT
public:
    explicit KinshipTermOptionsWindow(QWidget* parent = nullptr);
};

}  // namespace md
