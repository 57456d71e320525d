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

// The parent of the timers when_shown starts, so that a test can cancel what did not happen.
inline QObject& pending_actions() {
    static QObject holder;
    return holder;
}
// Stops every when_shown action still waiting (call it from a test's cleanup()): a dialog that
// never opened must not leave a timer that acts on a later test's window.
inline void cancel_pending_actions() { qDeleteAll(pending_actions().findChildren<QTimer*>(Qt::FindDirectChildrenOnly)); }

// Runs `act` once on the first visible top-level widget of type T (polling the event loop).
template <class T>
void when_shown(std::function<void(T*)> act, int timeout_ms = 10000) {
    auto* timer = new QTimer(&pending_actions());
    QObject::connect(timer, &QTimer::timeout, [timer, act, timeout_ms]() {
        const int elapsed = timer->property("elapsed").toInt() + 10;
        timer->setProperty("elapsed", elapsed);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (T* t = qobject_cast<T*>(w); t && t->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(t);
                return;
            }
        }
        if (elapsed > timeout_ms) { timer->stop(); timer->deleteLater(); }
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
