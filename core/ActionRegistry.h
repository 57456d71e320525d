#pragma once
// Named actions that the shell's menus and picture buttons and the member list's launchers run.
// Each subsystem fills the ones whose windows it owns from its register_windows() at start-up, so
// the lower layers open later subsystems' windows without including their headers. The caller
// applies the entry's rights test and checks first.
//
// Contract:
// - A name is filled once: a second registration is refused and logged, and the first stays, so
//   two subsystems can never silently take the same entry.
// - Running a name nobody filled tells the user (a Chinese message over `parent`) and logs the
//   name, so an entry never does nothing without a word.
#include <QString>
#include <functional>

class QWidget;

namespace md::actions {

using Action = std::function<void(QWidget* parent)>;

// Fills the action `id`, named after the launcher it serves ("open_dues_payment"); false (and
// nothing changed) when `id` is filled already or `action` is empty.
bool register_action(const QString& id, Action action);
bool has_action(const QString& id);
// Runs the action `id` with `parent` as the parent of what it opens; false when none is filled.
bool run_action(const QString& id, QWidget* parent);

// The message a missing action shows.
extern const QString kMissingActionMessage;

}  // namespace md::actions
