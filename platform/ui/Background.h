#pragma once
// Long work (a whole-database copy) runs on a worker thread while the window's thread serves
// its event loop: the progress window stays drawn and its 取消 answers at once.
#include <functional>

namespace md::ui {

// Runs `work` on a worker thread and the event loop here until it has finished, calling `tick`
// about every 50 ms (to show progress). `work` must not touch widgets, and nothing else may use
// what it uses meanwhile (a modal window keeps the user out). Returns what `work` returned.
bool run_serving_events(const std::function<bool()>& work, const std::function<void()>& tick = {});

}  // namespace md::ui
