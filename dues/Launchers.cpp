#include "dues/Launchers.h"
#include "core/ActionRegistry.h"

namespace md::dues {

void register_windows() {}

}  // namespace md::dues
