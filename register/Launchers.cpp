#include "register/Launchers.h"
#include "core/ActionRegistry.h"
#include "register/MemberListWindow.h"
#include "register/OrgStructureWindow.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QPointer>
#include <memory>

namespace md::member_register {

namespace {

void open_member_list(QWidget* shell)
{
    // The member list works inside the shell: a dock that takes the shell's whole working area
    // while it is open; closing it brings the shell's picture buttons back.
    if (MemberListWindow* open = MemberListWindow::current()) {
        if (QWidget* dock = open->parentWidget()) dock->show();
        open->raise();
        open->activateWindow();
        return;
    }
    auto* main = qobject_cast<QMainWindow*>(shell);
    auto* dock = new QDockWidget(QStringLiteral("党员管理"), shell);
    dock->setObjectName(QStringLiteral("停靠窗口_党员管理"));
    dock->setAttribute(Qt::WA_DeleteOnClose);
    dock->setFeatures(QDockWidget::DockWidgetClosable);
    dock->setWidget(new MemberListWindow(dock));
    if (!main) {
        dock->setFloating(true);
        dock->show();
        return;
    }
    if (QWidget* central = main->centralWidget()) central->hide();
    // The shell's widget destructor announces itself before it deletes the dock; from then on
    // the QMainWindow part is gone and must not be called.
    auto shell_alive = std::make_shared<bool>(true);
    QObject::connect(main, &QObject::destroyed, [shell_alive] { *shell_alive = false; });
    QObject::connect(dock, &QObject::destroyed, main, [main, shell_alive] {
        if (!*shell_alive) return;
        if (QWidget* c = main->centralWidget()) c->show();
    });
    main->addDockWidget(Qt::TopDockWidgetArea, dock);
    dock->show();
}

}  // namespace

void register_windows()
{
    actions::register_action(QStringLiteral("open_member_list"), open_member_list);
    actions::register_action(QStringLiteral("open_org_structure"), [](QWidget* shell) {
        OrgStructureWindow w(shell);
        w.exec();
    });
}

}  // namespace md::member_register
