#pragma once
// The dossier locations offered by the member windows.
#include "core/ListOptionEditor.h"

namespace md {

class DossierLocationOptionsWindow : public ListOptionEditor {
    Q_OBJECT
public:
    explicit DossierLocationOptionsWindow(QWidget* parent = nullptr);
};

}  // namespace md
