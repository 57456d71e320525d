#include "books1/Launchers.h"
#include "core/ActionRegistry.h"

namespace md::books1 {

void register_windows() {}

}  // namespace md::books1
