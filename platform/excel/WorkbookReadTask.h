#pragma once
// Reads a workbook in Qt's thread pool, so that the window that asked for it keeps painting
// and can offer to stop. core/WorkbookReadWindow shows it with a progress bar.
#include "platform/excel/Workbook.h"

#include <QFutureWatcher>
#include <QObject>

#include <atomic>

namespace md::excel {

class WorkbookReadTask : public QObject {
    Q_OBJECT
public:
    // `workbook` is read into; leave it alone from start() until finished(). It must outlive
    // the task.
    explicit WorkbookReadTask(Workbook& workbook, QObject* parent = nullptr);
    // Stops a read still running and waits for it.
    ~WorkbookReadTask() override;

    // Starts reading `path`; false while a read is still running.
    bool start(const QString& path);
    // The read stops soon with WorkbookError::cancelled, unless it is about to finish anyway.
    void cancel();
    bool is_running() const;

signals:
    void progress(int percent);   // 0..100, in this object's thread
    void finished(bool ok);       // the workbook is the caller's again

private:
    Workbook& workbook_;
    std::atomic<bool> cancel_{false};
    QFutureWatcher<bool> watcher_;
};

}  // namespace md::excel
