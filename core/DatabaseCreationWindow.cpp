/*
 * Shows a frameless notice window whose read-only box collects lines of text. Each append lets the
 * window repaint, so a long job on the same thread can report as it goes, and log returns
 * everything gathered.
 */
#include "core/DatabaseCreationWindow.h"
#include "core/ShapedWindow.h"
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace md {

DatabaseCreationWindow::DatabaseCreationWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("DatabaseCreationWindow"));
    set_shape_picture(this, small_notice_picture(QSize(520, 360)));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(14, 14, 14, 14);
    auto* label = new QLabel(QStringLiteral("数据库创建中，请等待...."), this);
    label->setObjectName(QStringLiteral("标签1"));
    l->addWidget(label);
    status_ = new QPlainTextEdit(this);
    status_->setObjectName(QStringLiteral("编辑框_状态"));
    status_->setReadOnly(true);
    l->addWidget(status_);
}

void DatabaseCreationWindow::append(const QString& text) {
    status_->appendPlainText(text);
    // Paints the new line now; user input stays queued, so no click is handled in the middle of
    // the job.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString DatabaseCreationWindow::log() const { return status_->toPlainText(); }

}  // namespace md
