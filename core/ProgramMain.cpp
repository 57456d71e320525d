#include "core/MainShellWindow.h"
#include "core/Startup.h"
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>

namespace md {

static void release_at_exit() { release_static_variables(); }

void set_application_names() {
    QApplication::setApplicationName(QStringLiteral("memberdesk"));
    // An empty display name, not an unset one: an unset one falls back to the application name.
    QGuiApplication::setApplicationDisplayName(QString());
}

void set_up_application() {
    set_application_names();
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    QApplication::setFont(font);
    // Qt's own texts (file dialogs, message-box buttons, date pickers) and its month and day
    // names are Chinese whatever the machine's locale, like every text of the program.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    static QTranslator* qt_texts = nullptr;
    if (!qt_texts) {
        qt_texts = new QTranslator(QCoreApplication::instance());
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!qt_texts->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
            !QCoreApplication::installTranslator(qt_texts))
            qWarning("Qt's Chinese texts (qtbase_zh_CN.qm) are missing in %s", qUtf8Printable(folder));
    }
}

int program_main(int argc, char** argv) {
    QApplication app(argc, argv);
    set_up_application();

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
