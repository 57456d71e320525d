#include "books1/InspectionCategoryOptionsWindow.h"

namespace md {

static ListOptionConfig window_config() {
    ListOptionConfig c;
    c.window_name = QStringLiteral("InspectionCategoryOptionsWindow");
    c.caption = QStringLiteral("考察类别设置");
    c.table = QStringLiteral("考察类别表");
    c.column = QStringLiteral("考察类别");
    c.variant = ListOptionConfig::Variant::AddSave;
    return c;
}

InspectionCategoryOptionsWindow::InspectionCategoryOptionsWindow(QWidget* parent) : ListOptionEditor(window_config(), parent) {}

}  // namespace md
