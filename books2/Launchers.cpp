#include "books2/Launchers.h"
#include "core/ActionRegistry.h"

namespace md::books2 {

void register_windows() {}

}  // namespace md::books2
