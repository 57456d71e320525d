#include "core/MainShellWindow.h"
#include "core/Startup.h"
#include "platform/ini/RunDir.h"
#include "platform/ui/MessageBox.h"
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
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

bool prepare_run_directory(const QString& defaults, QWidget* parent) {
    const QStringList missing = complete_run_directory(defaults);
    if (missing.isEmpty()) return true;
    ui::message_box(QStringLiteral("运行目录 ") + run_directory() + QStringLiteral(" 中缺少以下文件，程序所在的文件夹中也没有：\n") +
                        missing.join(u'\n') + QStringLiteral("\n帮助、打印、创建服务器数据库等功能将不能正常使用，请重新安装程序。"),
                    ui::Buttons::Ok, QString(), parent);
    return false;
}

int program_main(int argc, char** argv) {
    QApplication app(argc, argv);
    set_up_application();
    // The build lays out a complete run directory beside the program; one named by
    // MEMBERDESK_HOME gets what it lacks from there.
    prepare_run_directory(QCoreApplication::applicationDirPath());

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
