#include "books2/KinshipTermOptionsWindow.h"

namespace md {

static ListOptionConfig window_config() {
    ListOptionConfig c;
    c.window_name = QStringLiteral("KinshipTermOptionsWindow");
    c.caption = QStringLiteral("称谓设置");
    c.table = QStringLiteral("社会关系称谓表");
    c.column = QStringLiteral("称谓");
    c.group_caption = QStringLiteral("称谓设置");
    // 修改 without a picked term would let the next 保存 drop the typed term.
    c.modify_needs_pick = true;
    return c;
}

KinshipTermOptionsWindow::KinshipTermOptionsWindow(QWidget* parent) : ListOptionEditor(window_config(), parent) {}

}  // namespace md
