#include "core/Settings.h"
#include "platform/crypto/Crypto.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include <QFile>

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

bool make_owner_only(const QString& file) {
    return QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

bool write_sealed(const QString& file, const QString& section, const QString& key, const QString& plain) {
    const QString value = plain.isEmpty() ? QString() : crypto::encrypt_text(plain.toUtf8(), login_key_text());
    if (!plain.isEmpty() && value.isEmpty()) return false;
    // The file may exist with wider rights from before: narrow them before the secret goes in.
    if (QFile::exists(file)) make_owner_only(file);
    if (!ini::write(file, section, key, value)) return false;
    return make_owner_only(file);
}

QString read_sealed(const QString& file, const QString& section, const QString& key) {
    const QString stored = ini::read(file, section, key);
    QByteArray plain;
    if (stored.isEmpty() || !crypto::decrypt_text(stored, login_key_text(), plain)) return QString();
    return QString::fromUtf8(plain);
}

}  // namespace md::settings
