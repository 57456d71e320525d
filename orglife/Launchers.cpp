#include "orglife/Launchers.h"
#include "core/ActionRegistry.h"

namespace md::orglife {

void register_windows() {}

}  // namespace md::orglife
