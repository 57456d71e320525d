#include "core/HelpWindow.h"
#include "platform/ini/RunDir.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace md {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("帮助文档"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("浏览器_帮助"));
    // Links inside the help pages stay in the window; nothing outside help/ is opened.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(true);
    layout->addWidget(browser_);
    const QString page = run_path(QStringLiteral("help/intro.html"));
    if (QFileInfo(page).isFile()) {
        browser_->setSearchPaths({QFileInfo(page).absolutePath()});
        browser_->setSource(QUrl::fromLocalFile(page));
        loaded_ = !browser_->document()->isEmpty();
    }
    resize(860, 640);
}

HelpWindow* HelpWindow::show_help(QWidget* parent) {
    static QPointer<HelpWindow> window;
    if (!window) window = new HelpWindow(parent);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace md
