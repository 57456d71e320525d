/*
 * Keeps one map from action names to functions for the whole program. register_action() fills it
 * and run_action() looks a name up and calls its function, with refusals and misses logged.
 */
#include "core/ActionRegistry.h"
#include "platform/ui/MessageBox.h"

#include <QHash>
#include <QtDebug>

namespace md::actions {

const QString kMissingActionMessage = QStringLiteral("此项功能没有加载，不能打开，请与软件维护人员联系！");

namespace {
QHash<QString, Action>& table()
{
    // Created on first use, so it exists whichever file registers first.
    static QHash<QString, Action> t;
    return t;
}
}  // namespace

bool register_action(const QString& id, Action action)
{
    if (!action) {
        qWarning("action %s: registered without a function, refused", qUtf8Printable(id));
        return false;
    }
    if (table().contains(id)) {
        qWarning("action %s: registered a second time, refused (the first stays)", qUtf8Printable(id));
        return false;
    }
    table().insert(id, std::move(action));
    return true;
}

bool has_action(const QString& id) { return table().contains(id); }

bool run_action(const QString& id, QWidget* parent)
{
    // Copied out so that an action may register further actions while it runs.
    const Action a = table().value(id);
    // An unknown name yields an empty function, and register_action() refuses empty ones, so this
    // test is true exactly when the name is not filled.
    if (!a) {
        qWarning("action %s: not registered", qUtf8Printable(id));
        ui::message_box(kMissingActionMessage, ui::Buttons::Ok, QString(), parent);
        return false;
    }
    a(parent);
    return true;
}

}  // namespace md::actions
