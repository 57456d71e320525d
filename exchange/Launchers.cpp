#include "exchange/Launchers.h"
#include "core/ActionRegistry.h"

namespace md::exchange {

void register_windows() {}

}  // namespace md::exchange
