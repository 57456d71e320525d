#pragma once
// Fills the actions whose windows this subsystem owns (core/ActionRegistry.h). Called once by the
// program's start-up.
namespace md::books2 {
void register_windows();
}
