#include "core/QueryBusyWindow.h"

#include "platform/db/Connection.h"
#include "platform/ui/Background.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

namespace {

constexpr qint64 kShowAfterMs = 100;

// Holds back what the user does to any window but the busy one (clicks, keys, closing), so that
// no other statement reaches the connection while the worker uses it.
class InputHold : public QObject {
public:
    explicit InputHold(const QWidget* open) : open_(open) { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* target, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::Shortcut:
        case QEvent::Wheel: case QEvent::Close: case QEvent::ContextMenu: {
            auto* w = qobject_cast<QWidget*>(target);
            return !(w && (w == open_ || open_->isAncestorOf(w)));
        }
        default:
            return false;
        }
    }

private:
    const QWidget* open_;
};

}  // namespace

QueryBusyWindow::QueryBusyWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("QueryBusyWindow"));
    setWindowTitle(QStringLiteral("数据查询"));
    setWindowModality(Qt::ApplicationModal);
    auto* label = new QLabel(QStringLiteral("正在查询，请稍候……"), this);
    label->setObjectName(QStringLiteral("标签1"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("按钮_取消"));
    cancel->setAutoDefault(false);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(label);
    lay->addWidget(cancel, 0, Qt::AlignRight);
    resize(300, 100);
    connect(cancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

BusyQuery run_busy_query(Connection& conn, const std::function<bool()>& work, QWidget* parent) {
    QueryBusyWindow busy(parent);
    const InputHold hold(&busy);
    QElapsedTimer clock;
    clock.start();
    std::atomic<bool> finished{false};
    conn.set_progress_hook([&busy] { return !busy.cancelled(); });
    const bool ok = ui::run_serving_events(
        [&] {
            const bool r = work();
            finished = true;
            return r;
        },
        [&] {
            if (!finished && !busy.isVisible() && !busy.cancelled() && clock.elapsed() >= kShowAfterMs) busy.show();
        });
    conn.set_progress_hook({});
    // 取消 counts even when the work ended meanwhile: the user asked for what was there before.
    if (busy.cancelled()) return BusyQuery::Cancelled;
    return ok ? BusyQuery::Done : BusyQuery::Failed;
}

}  // namespace md
