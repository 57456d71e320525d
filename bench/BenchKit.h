#pragma once
// What every benchmark shares: timing a side fairly (best of several runs, each at least 50 ms),
// letting a window finish what the user waits for (queued work and painting), measuring the
// longest stretch the event loop was held during an action, and printing the one result line.
#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace md::bench {

// Seconds of one call of `f`, repeated until at least `min_seconds` have passed so that short
// actions are not lost in timer noise; the result is the time of one call.
inline double seconds_per_call(const std::function<void()>& f, double min_seconds = 0.05) {
    QElapsedTimer t;
    t.start();
    int calls = 0;
    do {
        f();
        ++calls;
    } while (double(t.nsecsElapsed()) / 1e9 < min_seconds);
    return double(t.nsecsElapsed()) / 1e9 / calls;
}

// The best of `runs` timings of `f`; `prepare` runs untimed before each.
inline double best_seconds(const std::function<void()>& f, int runs = 3, const std::function<void()>& prepare = {}) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        if (prepare) prepare();
        best = std::min(best, seconds_per_call(f));
    }
    return best;
}

// Runs the event loop until nothing is pending, so that queued work and the painting it asked for
// (charts, grids laid out after show, the regions an action changed) count as part of the action.
// Only what Qt itself repaints is drawn: a forced repaint of the whole window would time painting
// no user waits for. `w` is shown and painted once if it has never been.
inline void settle(QWidget* w = nullptr) {
    if (w && !w->isVisible()) w->show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents(QEventLoop::AllEvents);
}

// The longest time the event loop went without serving a 1 ms timer while `action` ran: how long
// the window was frozen at its worst. The action should return to the event loop (or call
// processEvents) whenever it shows progress.
inline double longest_event_loop_gap(const std::function<void()>& action) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed(), worst = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    tick.start();
    action();
    const qint64 now = clock.nsecsElapsed();
    worst = std::max(worst, now - last);
    return double(worst) / 1e9;
}

inline void print_line(const QString& name, double ratio, double target, double ours_s = -1, double direct_s = -1) {
    if (ours_s >= 0 && direct_s >= 0)
        std::printf("bench %s: ratio %.2f (target %.1f)  [ours %.3fs, direct %.3fs]\n", qPrintable(name), ratio, target,
                    ours_s, direct_s);
    else
        std::printf("bench %s: ratio %.2f (target %.1f)\n", qPrintable(name), ratio, target);
    std::fflush(stdout);
}

// Times both sides (best of `runs`, each at least 50 ms) and prints the line.
inline double compare(const QString& name, double target, const std::function<void()>& ours,
                      const std::function<void()>& direct, int runs = 3, const std::function<void()>& prepare = {}) {
    const double d = best_seconds(direct, runs, prepare);
    const double o = best_seconds(ours, runs, prepare);
    const double ratio = d > 0 ? o / d : 0;
    print_line(name, ratio, target, o, d);
    return ratio;
}

// A gap line: the longest freeze during the action against the 200 ms a window may hold the
// event loop without showing progress.
inline void print_gap(const QString& name, double gap_seconds) {
    std::printf("bench %s_gap: ratio %.2f (target 1.0)  [longest gap %.3fs of 0.200s]\n", qPrintable(name),
                gap_seconds / 0.2, gap_seconds);
    std::fflush(stdout);
}

}  // namespace md::bench
