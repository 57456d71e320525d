#pragma once
// Acting on a modal dialog from inside its exec(): the test schedules the action first, then
// clicks the button that opens the dialog.
#include <QApplication>
#include <QDialog>
#include <QStringList>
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

namespace md::test {

// While it lives, every modal dialog that opens is closed again at once (rejected), so a test of
// a launcher sees that the window opened without waiting inside it.
class CloseModalDialogs {
public:
    CloseModalDialogs() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal()) {
                    closed_ << QString::fromLatin1(d->metaObject()->className());
                    d->reject();
                }
        });
        timer_.start(10);
    }
    QStringList closed() const { return closed_; }
private:
    QTimer timer_;
    QStringList closed_;
};

}  // namespace md::test
