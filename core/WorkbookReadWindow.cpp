/*
 * Runs one workbook read behind a modal progress dialog. read() builds the window on the stack,
 * starts the task and waits in exec() until the task's finished signal stores the result in ok_
 * and closes the dialog. Cancelling merely asks the task to stop, so a cancelled read leaves
 * through that same signal.
 */
#include "core/WorkbookReadWindow.h"

#include "platform/excel/WorkbookReadTask.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

WorkbookReadWindow::WorkbookReadWindow(excel::Workbook& workbook, QWidget* parent)
    : QDialog(parent), task_(new excel::WorkbookReadTask(workbook, this)), label_(new QLabel(this)),
      bar_(new QProgressBar(this)), cancel_(new QPushButton(this)) {
    setObjectName(QStringLiteral("WorkbookReadWindow"));
    setWindowTitle(QStringLiteral("读取表格文档"));
    setModal(true);
    label_->setObjectName(QStringLiteral("标签_提示"));
    label_->setText(QStringLiteral("正在读取表格文档，请稍候...."));
    bar_->setObjectName(QStringLiteral("进度条1"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    cancel_->setObjectName(QStringLiteral("按钮_取消"));
    cancel_->setText(QStringLiteral("取消"));
    cancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(label_);
    lay->addWidget(bar_);
    lay->addLayout(buttons);
    resize(360, 120);
    connect(task_, &excel::WorkbookReadTask::progress, bar_, &QProgressBar::setValue);
    // done() goes round the reject() override, which could take a failed end for another request
    // to cancel.
    connect(task_, &excel::WorkbookReadTask::finished, this, [this](bool ok) {
        ok_ = ok;
        done(ok ? Accepted : Rejected);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { on_cancel_clicked(); });
}

bool WorkbookReadWindow::read(excel::Workbook& workbook, const QString& path, QWidget* parent) {
    WorkbookReadWindow w(workbook, parent);
    // A read that does not start returns here, before the window is shown.
    if (!w.task_->start(path))
        return false;
    // The end of the read comes through the event loop that exec() runs, however soon it ends.
    w.exec();
    return w.ok_;
}

void WorkbookReadWindow::on_cancel_clicked() {
    // Esc can still come here again through reject(), which repeats the cancel() call.
    cancel_->setEnabled(false);
    label_->setText(QStringLiteral("正在取消读取，请稍候...."));
    task_->cancel();
}

void WorkbookReadWindow::reject() {
    // Only the task's end closes the window, so the workbook is never left being read.
    if (task_->is_running())
        on_cancel_clicked();
    else
        QDialog::reject();
}

}  // namespace md
