/*
 * Function-local statics give the whole program one register state and one event source, built on
 * first use.
 */
#include "register/RegisterState.h"

namespace md {

RegisterState& reg() {
    static RegisterState state;
    return state;
}

MemberEvents& member_events() {
    static MemberEvents events;
    return events;
}

void refresh_member_list() { emit member_events().members_changed(); }

void run_member_query() { emit member_events().members_requery(); }

}  // namespace md
