#include "app/Registration.h"
#include "books1/Launchers.h"
#include "books2/Launchers.h"
#include "dues/Launchers.h"
#include "exchange/Launchers.h"
#include "finance/Launchers.h"
#include "orglife/Launchers.h"
#include "register/Launchers.h"

namespace md {

void register_all_windows()
{
    // Once: a second pass would only have every name refused.
    static bool done = false;
    if (done) return;
    done = true;
    member_register::register_windows();
    dues::register_windows();
    books1::register_windows();
    books2::register_windows();
    orglife::register_windows();
    finance::register_windows();
    exchange::register_windows();
}

}  // namespace md
