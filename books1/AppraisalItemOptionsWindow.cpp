#include "books1/AppraisalItemOptionsWindow.h"

namespace md {

static ListOptionConfig window_config() {
    ListOptionConfig c;
    c.window_name = QStringLiteral("AppraisalItemOptionsWindow");
    c.caption = QStringLiteral("考评项目设置");
    c.table = QStringLiteral("党员考评项目表");
    c.column = QStringLiteral("考评项目");
    c.variant = ListOptionConfig::Variant::AddSave;
    return c;
}

AppraisalItemOptionsWindow::AppraisalItemOptionsWindow(QWidget* parent) : ListOptionEditor(window_config(), parent) {}

}  // namespace md
