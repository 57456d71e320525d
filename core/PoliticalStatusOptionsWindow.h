#pragma once
// The political statuses offered by the member and social-relation windows.
#include "core/ListOptionEditor.h"

namespace md {

class PoliticalStatusOptionsWindow : public ListOptionEditor {
    Q_OBJECT
public:
    explicit PoliticalStatusOptionsWindow(QWidget* parent = nullptr);
};

}  // namespace md
