#pragma once
// Named actions that the shell's menus and picture buttons and the member list's launchers run.
// Each subsystem fills the ones whose windows it owns from its register_windows() at start-up, so
// the lower layers open later subsystems' windows without including their headers. The caller
// applies the entry's rights test and checks first; an action nobody filled does nothing.
#include <QString>
#include <functional>

class QWidget;

namespace md::actions {

using Action = std::function<void(QWidget* parent)>;

// Fills (or replaces) the action `id`, named after the launcher it serves ("open_dues_payment").
void register_action(const QString& id, Action action);
bool has_action(const QString& id);
// Runs the action `id` with `parent` as the parent of what it opens; false when none is filled.
bool run_action(const QString& id, QWidget* parent);

}  // namespace md::actions
