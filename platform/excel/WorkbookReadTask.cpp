/*
 * Runs Workbook::open() on a pool thread and turns its progress and result into signals of this
 * object. The owner sets cancel_ and the reading thread polls it through ReadControl.
 */
#include "platform/excel/WorkbookReadTask.h"

#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>

namespace md::excel {

WorkbookReadTask::WorkbookReadTask(Workbook& workbook, QObject* parent) : QObject(parent), workbook_(workbook) {
    connect(&watcher_, &QFutureWatcher<bool>::finished, this, [this] { emit finished(watcher_.result()); });
}

WorkbookReadTask::~WorkbookReadTask() {
    cancel_ = true;
    // Disconnected before the wait, so that no finished() comes from a task being destroyed. The
    // wait is needed because the reading thread still uses workbook_ and cancel_.
    watcher_.disconnect(this);
    watcher_.waitForFinished();
}

bool WorkbookReadTask::start(const QString& path) {
    if (is_running())
        return false;
    cancel_ = false;
    ReadControl control;
    control.cancel = &cancel_;
    // Queued to this object: a report still on its way when the task is gone is dropped with it.
    control.progress = [this](int percent) {
        QMetaObject::invokeMethod(this, [this, percent] { emit progress(percent); }, Qt::QueuedConnection);
    };
    watcher_.setFuture(QtConcurrent::run([this, path, control] { return workbook_.open(path, control); }));
    return true;
}

void WorkbookReadTask::cancel() { cancel_ = true; }

bool WorkbookReadTask::is_running() const { return watcher_.isRunning(); }

}  // namespace md::excel
