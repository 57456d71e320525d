#include "core/MainShellWindow.h"
#include "core/Startup.h"
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <cstdlib>

namespace md {

static void release_at_exit() { release_static_variables(); }

int program_main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("memberdesk"));
    QApplication::setApplicationDisplayName(QStringLiteral("澜岳"));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    QApplication::setFont(font);

    init_static_variables();
    std::atexit(release_at_exit);
    int code = 0;
    {
        MainShellWindow shell;
        if (shell.on_created()) {
            shell.show();
            set_main_loop_running(true);
            code = QApplication::exec();
            set_main_loop_running(false);
        }
    }
    release_static_variables();
    return code;
}

}  // namespace md
