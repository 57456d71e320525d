/*
 * Sets up the shared list editor for one column of 经费类别表: window_config() supplies the names,
 * captions and BrowseEdit variant, and the constructor passes them to ListOptionEditor, adding no
 * behaviour of its own.
 */
#include "finance/FundCategoryOptionsWindow.h"

namespace md::finance {

static ListOptionConfig window_config() {
    ListOptionConfig c;
    c.window_name = QStringLiteral("FundCategoryOptionsWindow");
    c.caption = QStringLiteral("经费类别设置");
    c.table = QStringLiteral("经费类别表");
    c.column = QStringLiteral("经费类别");
    c.group_caption = QStringLiteral("经费类别");
    c.variant = ListOptionConfig::Variant::BrowseEdit;
    return c;
}

FundCategoryOptionsWindow::FundCategoryOptionsWindow(QWidget* parent) : ListOptionEditor(window_config(), parent) {}

}  // namespace md::finance
