/*
 * Builds the modal progress dialog and turns counts into a percentage; its cancel button only
 * raises a flag for the copying code to poll, so pressing it does not close the window.
 */
#include "core/BackupProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

BackupProgressWindow::BackupProgressWindow(QWidget* parent)
    : QDialog(parent), bar_(new QProgressBar(this)), cancel_(new QPushButton(QStringLiteral("取消"), this)) {
    setObjectName(QStringLiteral("BackupProgressWindow"));
    setWindowTitle(QStringLiteral("数据备份"));
    setWindowModality(Qt::ApplicationModal);
    auto* label = new QLabel(QStringLiteral("正在备份数据，请稍候……"), this);
    label->setObjectName(QStringLiteral("标签1"));
    bar_->setObjectName(QStringLiteral("进度条1"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    cancel_->setObjectName(QStringLiteral("按钮_取消"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(label);
    lay->addWidget(bar_);
    lay->addWidget(cancel_, 0, Qt::AlignRight);
    resize(360, 120);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

// The 64-bit product is formed before the division, so 3 of 8 shows 37; a total of zero shows 0
// instead of being divided by.
void BackupProgressWindow::set_progress(qint64 done, qint64 total) { bar_->setValue(total > 0 ? int(100 * done / total) : 0); }

}  // namespace md
