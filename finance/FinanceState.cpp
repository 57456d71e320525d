/*
 * Creates each state on first use and then returns that same object.
 */
#include "finance/FinanceState.h"

namespace md::finance {

LedgerState& ledger_state() {
    static LedgerState s;
    return s;
}

StatisticsState& statistics_state() {
    static StatisticsState s;
    return s;
}

}  // namespace md::finance
