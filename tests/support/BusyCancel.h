#pragma once
// Running an action whose statement never ends: a click on the window before the busy window
// shows (it must be held back), then 取消 once the busy window is visible.
#include "core/QueryBusyWindow.h"
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace md::test {

struct BusyCancel {
    bool held = false;    // the click was sent while the statement ran
    bool shown = false;   // the busy window showed and 取消 was pressed
    QString label;        // the busy window's text
    qint64 elapsed_ms = 0;
};

inline BusyCancel cancel_when_busy(QWidget& window, QAbstractButton* held_click, const std::function<void()>& action) {
    BusyCancel out;
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* busy = window.findChild<QueryBusyWindow*>();
        if (!busy) return;
        if (!out.held) {
            QTest::mouseClick(held_click, Qt::LeftButton);
            out.held = true;
        } else if (busy->isVisible()) {
            out.shown = true;
            user.stop();
            if (auto* l = busy->findChild<QLabel*>(QStringLiteral("标签1"))) out.label = l->text();
            if (auto* b = busy->findChild<QPushButton*>(QStringLiteral("按钮_取消"))) b->click();
        }
    });
    user.start();
    QElapsedTimer clock;
    clock.start();
    action();
    out.elapsed_ms = clock.elapsed();
    return out;
}

}  // namespace md::test
