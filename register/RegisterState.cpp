#include "register/RegisterState.h"

namespace md {

namespace {
std::function<void()> g_refresh;
std::function<void()> g_run_query;
}

RegisterState& reg() {
    static RegisterState state;
    return state;
}

void refresh_member_list() {
    if (g_refresh) g_refresh();
}

void run_member_query() {
    if (g_run_query) g_run_query();
}

void set_member_list_refreshers(std::function<void()> refresh, std::function<void()> run_query) {
    g_refresh = std::move(refresh);
    g_run_query = std::move(run_query);
}

}  // namespace md
