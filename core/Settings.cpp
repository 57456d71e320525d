#include "core/Settings.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"

namespace md::settings {

// A missing key falls back to the value the program has always used, so an old run directory
// without security.ini keeps opening its data.
static QString security_value(const char* key, const char* fallback) {
    const QString v = ini::read(run_path(QStringLiteral("ini/security.ini")), QStringLiteral("安全"),
                                QString::fromUtf8(key));
    return v.isEmpty() ? QString::fromUtf8(fallback) : v;
}

QString jet_database_password() { return security_value("jet_database_password", "57263348"); }
QString login_key_text() { return security_value("login_key_text", "kvmrta8346"); }
QString initial_admin_password() { return security_value("初始管理员密码", "admin"); }

}  // namespace md::settings
