#include "core/PoliticalStatusOptionsWindow.h"

namespace md {

static ListOptionConfig window_config() {
    ListOptionConfig c;
    c.window_name = QStringLiteral("PoliticalStatusOptionsWindow");
    c.caption = QStringLiteral("政治面貌选项设置");
    c.table = QStringLiteral("政治面貌选项表");
    c.column = QStringLiteral("政治面貌");
    return c;
}

PoliticalStatusOptionsWindow::PoliticalStatusOptionsWindow(QWidget* parent) : ListOptionEditor(window_config(), parent) {}

}  // namespace md
