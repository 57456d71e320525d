#include "core/ShellActions.h"
#include "core/AboutWindow.h"
#include "core/DatabaseMaintenance.h"
#include "core/DossierLocationOptionsWindow.h"
#include "core/MemberCategoryOptionsWindow.h"
#include "core/MemberIdentityOptionsWindow.h"
#include "core/PasswordChangeWindow.h"
#include "core/StatusBarTextWindow.h"
#include "core/UnitSettingsWindow.h"
#include "core/UserManagementWindow.h"
#include "register/MemberListWindow.h"
#include "register/OrgStructureWindow.h"
#include <QDockWidget>
#include <QMainWindow>

namespace md::actions {

namespace {
template <class Window>
void open_modal(QWidget* shell) {
    Window w(shell);
    w.exec();
}
}  // namespace

void back_up_database(QWidget* shell) { md::back_up_database(shell); }
void restore_database(QWidget* shell) { md::restore_database(shell); }
void import_from_excel(QWidget*) {}
void initialise_system(QWidget* shell) { md::initialise_system(shell); }
void change_password(QWidget* shell) { open_modal<PasswordChangeWindow>(shell); }
void reconnect_database(QWidget* shell) { md::reconnect_database(shell); }
void compact_database(QWidget* shell) { md::compact_local_database(shell); }
void exit_program(QWidget* shell) { md::confirm_exit(shell); }

void open_user_management(QWidget* shell) { open_modal<UserManagementWindow>(shell); }
void open_unit_settings(QWidget* shell) { open_modal<UnitSettingsWindow>(shell); }
void open_org_structure(QWidget* shell) { open_modal<OrgStructureWindow>(shell); }
void open_dossier_location_options(QWidget* shell) { open_modal<DossierLocationOptionsWindow>(shell); }
void open_status_bar_text(QWidget* shell) { open_modal<StatusBarTextWindow>(shell); }
void open_receipt_mode(QWidget*) {}
void open_receipt_base_info(QWidget*) {}
void open_dues_review_setting(QWidget*) {}
void open_member_identity_options(QWidget* shell) { open_modal<MemberIdentityOptionsWindow>(shell); }
void open_member_category_options(QWidget* shell) { open_modal<MemberCategoryOptionsWindow>(shell); }

void open_finance_ledger(QWidget*) {}
void open_document_list(QWidget*) {}
void open_thematic_education(QWidget*) {}
void open_schedule(QWidget*) {}
void open_other_activities(QWidget*) {}

void open_about(QWidget* shell) { open_modal<AboutWindow>(shell); }
void open_help(QWidget* shell) { md::open_help_file(shell); }

void open_member_list(QWidget* shell) {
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
    QWidget* central = main->centralWidget();
    if (central) central->hide();
    QObject::connect(dock, &QObject::destroyed, main, [main] {
        if (QWidget* c = main->centralWidget()) c->show();
    });
    main->addDockWidget(Qt::TopDockWidgetArea, dock);
    dock->show();
}
void open_dues_statistics(QWidget*) {}
void open_org_life(QWidget*) {}

}  // namespace md::actions
