/*
 * Hands the command line to md::program_main and returns its result as the exit code.
 */
#include "core/Startup.h"

int main(int argc, char** argv) { return md::program_main(argc, argv); }
