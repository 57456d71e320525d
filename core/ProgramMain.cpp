#include "core/MainShellWindow.h"
#include "core/Startup.h"
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <cstdlib>

namespace md {

static void release_at_exit() { release_static_variables(); }

void set_application_names() {
    QApplication::setApplicationName(QStringLiteral("memberdesk"));
    // An empty display name, not an unset one: an unset one falls back to the application name.
    QGuiApplication::setApplicationDisplayName(QString());
}

int program_main(int argc, char** argv) {
    QApplication app(argc, argv);
    set_application_names();
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    QApplication::setFont(font);

    init_static_variables();
    std::atexit(release_at_exit);
    int code = 0;
    {
        MainShellWindow shell;
        if (shell.on_created()) {
            shell.show_at_start();
            set_main_loop_running(true);
            code = QApplication::exec();
            set_main_loop_running(false);
        }
    }
    release_static_variables();
    return code;
}

}  // namespace md
