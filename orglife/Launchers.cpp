#include "orglife/Launchers.h"

#include "core/ActionRegistry.h"
#include "orglife/OrgLifeWindow.h"
#include "orglife/OtherActivityListWindow.h"

#include <QWidget>

namespace md::orglife {

void register_windows() {
    actions::register_action(QStringLiteral("open_org_life"), [](QWidget* shell) {
        OrgLifeWindow w(shell);
        w.exec();
    });
    actions::register_action(QStringLiteral("open_other_activities"), [](QWidget* shell) {
        // One list per shell: a second 活动管理 brings the open one to the front.
        if (shell)
            if (auto* open = shell->findChild<OtherActivityListWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
                open->show();
                open->raise();
                open->activateWindow();
                return;
            }
        auto* w = new OtherActivityListWindow(shell);
        w->show();
    });
}

}  // namespace md::orglife
