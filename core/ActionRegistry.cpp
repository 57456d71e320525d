#include "core/ActionRegistry.h"

#include <QHash>

namespace md::actions {

namespace {
QHash<QString, Action>& table()
{
    static QHash<QString, Action> t;
    return t;
}
}  // namespace

void register_action(const QString& id, Action action) { table().insert(id, std::move(action)); }

bool has_action(const QString& id) { return static_cast<bool>(table().value(id)); }

bool run_action(const QString& id, QWidget* parent)
{
    // Copied out so that an action may re-register actions while it runs.
    const Action a = table().value(id);
    if (!a) return false;
    a(parent);
    return true;
}

}  // namespace md::actions
