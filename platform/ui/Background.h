#pragma once
// Long work (a whole-database copy) runs on a worker thread while the window's thread serves
// its event loop: the progress window stays drawn and its 取消 answers at once.
#include <QElapsedTimer>
#include <functional>

namespace md::ui {

// Runs `work` on a worker thread and the event loop here until it has finished, calling `tick`
// about every 50 ms (to show progress). `work` must not touch widgets, and nothing else may use
// what it uses meanwhile (a modal window keeps the user out). Returns what `work` returned.
bool run_serving_events(const std::function<bool()>& work, const std::function<void()>& tick = {});

// For a long loop that must stay on the window's thread (filling a large grid): step() after
// each piece serves, about every 50 ms, the events waiting other than the user's input, so that
// other windows are drawn and timers run while no click or key reaches the half-done work.
class EventPacer {
public:
    EventPacer() { clock_.start(); }
    void step() {
        if (++count_ % 256 == 0 && clock_.elapsed() >= 50) serve();
    }

private:
    void serve();
    QElapsedTimer clock_;
    int count_ = 0;
};

}  // namespace md::ui
