/*
 * Registers the actions that open five windows from a shell widget: four run modally and are
 * destroyed on return, while the activity list is shown without blocking and reused as long as it
 * remains a direct child of the shell.
 */
#include "orglife/Launchers.h"

#include "core/ActionRegistry.h"
#include "orglife/DocumentListWindow.h"
#include "orglife/OrgLifeWindow.h"
#include "orglife/OtherActivityListWindow.h"
#include "orglife/ScheduleWindow.h"
#include "orglife/ThematicEducationListWindow.h"

#include <QWidget>

namespace md::orglife {

namespace {
template <class W>
void open_modal(QWidget* shell) {
    // A stack object suffices because exec() returns only after the dialog has ended.
    W w(shell);
    w.exec();
}
}  // namespace

void register_windows() {
    actions::register_action(QStringLiteral("open_org_life"), open_modal<OrgLifeWindow>);
    actions::register_action(QStringLiteral("open_thematic_education"), open_modal<ThematicEducationListWindow>);
    actions::register_action(QStringLiteral("open_schedule"), open_modal<ScheduleWindow>);
    actions::register_action(QStringLiteral("open_document_list"), open_modal<DocumentListWindow>);
    actions::register_action(QStringLiteral("open_other_activities"), [](QWidget* shell) {
        // One list per shell: a second 活动管理 brings the open one to the front.
        if (shell)
            if (auto* open = shell->findChild<OtherActivityListWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
                // A list that was closed but not destroyed is still found as a child, so show() is
                // needed before raising it.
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
