/*
 * Registers every subsystem's windows, then runs the program and returns its result.
 */
#include "app/Registration.h"
#include "core/Startup.h"

int main(int argc, char** argv)
{
    md::register_all_windows();
    return md::program_main(argc, argv);
}
