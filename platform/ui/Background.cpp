/*
 * A nested event loop covers work moved to a worker thread; pumping waiting events covers loops
 * that stay.
 */
#include "platform/ui/Background.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <thread>

namespace md::ui {

bool run_serving_events(const std::function<bool()>& work, const std::function<void()>& tick) {
    std::atomic<bool> done{false};
    bool result = false;
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (tick) tick();
        if (done) loop.quit();
    });
    timer.start();
    std::thread worker([&] {
        result = work();
        done = true;
        // Queued, so that it also ends a loop that has not started yet.
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    // result is a plain bool, so it may be read only after this join.
    worker.join();
    // Work done within 50 ms may end before any timer tick; this one still reports it.
    if (tick) tick();
    return result;
}

void EventPacer::serve() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Restarted afterwards, so time spent in handlers does not count towards the next 50 ms.
    clock_.restart();
}

}  // namespace md::ui
