#pragma once
// The program's composition root: every subsystem fills its actions here, before the shell opens.
// Runs once; later calls do nothing.
namespace md {
void register_all_windows();
}
