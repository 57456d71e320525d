/*
 * Fills a ListOptionConfig with the names, table, column and two switches for the dossier
 * locations and passes it to ListOptionEditor; the class adds no behaviour of its own here.
 */
#include "core/DossierLocationOptionsWindow.h"

namespace md {

static ListOptionConfig window_config() {
    ListOptionConfig c;
    c.window_name = QStringLiteral("DossierLocationOptionsWindow");
    c.caption = QStringLiteral("档案所在选项设置");
    c.table = QStringLiteral("档案所在选项表");
    c.column = QStringLiteral("档案所在");
    c.pick_last_after_refill = true;
    c.modify_needs_pick = true;
    return c;
}

DossierLocationOptionsWindow::DossierLocationOptionsWindow(QWidget* parent) : ListOptionEditor(window_config(), parent) {}

}  // namespace md
