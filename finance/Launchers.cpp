#include "finance/Launchers.h"
#include "core/ActionRegistry.h"

namespace md::finance {

void register_windows() {}

}  // namespace md::finance
