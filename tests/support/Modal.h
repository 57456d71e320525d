#pragma once
// Acting on a modal dialog from inside its exec(): the test schedules the action first, then
// clicks the button that opens the dialog.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace md::test {

// Runs `act` once on the first visible top-level widget of type T (polling the event loop).
template <class T>
void when_shown(std::function<void(T*)> act, int timeout_ms = 10000) {
    auto* timer = new QTimer;
    auto* elapsed = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, act, timeout_ms]() {
        *elapsed += 10;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (T* t = qobject_cast<T*>(w); t && t->isVisible()) {
                timer->stop();
                timer->deleteLater();
                delete elapsed;
                act(t);
                return;
            }
        }
        if (*elapsed > timeout_ms) { timer->stop(); timer->deleteLater(); delete elapsed; }
    });
    timer->start(10);
}

template <class T>
T* child(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromUtf8(name));
}

}  // namespace md::test
