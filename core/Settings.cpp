#include "core/Settings.h"
#include "platform/crypto/Crypto.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include <QFile>
#include <QRandomGenerator>

namespace md::settings {

static QString security_ini() { return run_path(QStringLiteral("ini/security.ini")); }

// A missing key falls back to the value the program has always used, so an old run directory
// without security.ini keeps opening its data.
static QString security_value(const char* key, const char* fallback) {
    const QString v = ini::read(security_ini(), QStringLiteral("安全"), QString::fromUtf8(key));
    return v.isEmpty() ? QString::fromUtf8(fallback) : v;
}

// The login key every installation was shipped with.
static const char kShippedLoginKey[] = "kvmrta8346";

QString jet_database_password() { return security_value("jet_database_password", "57263348"); }
QString initial_admin_password() { return security_value("初始管理员密码", "admin"); }

bool make_owner_only(const QString& file) {
    return QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

QString login_key_text() {
    const QString section = QStringLiteral("安全"), key = QStringLiteral("login_key_text");
    const QString v = ini::read(security_ini(), section, key);
    if (!v.isEmpty() && v != QLatin1String(kShippedLoginKey)) return v;
    // The shipped key is the same everywhere, so a seal made with it protects nothing: the first
    // start makes this installation's own. A run directory that cannot be written keeps it.
    QByteArray random(24, Qt::Uninitialized);
    QRandomGenerator::system()->generate(random.begin(), random.end());
    const QString fresh = QString::fromLatin1(random.toBase64(QByteArray::Base64UrlEncoding));
    const QString file = security_ini();
    if (QFile::exists(file)) make_owner_only(file);
    if (ini::write(file, section, key, fresh) && make_owner_only(file) && ini::read(file, section, key) == fresh) return fresh;
    return QString::fromLatin1(kShippedLoginKey);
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
    if (stored.isEmpty()) return QString();
    QByteArray plain;
    const QString own = login_key_text();
    if (crypto::decrypt_text(stored, own, plain)) return QString::fromUtf8(plain);
    // Sealed before this installation had a key of its own: opened once with the shipped key and
    // sealed again with the own one.
    const QString shipped = QString::fromLatin1(kShippedLoginKey);
    if (own == shipped || !crypto::decrypt_text(stored, shipped, plain)) return QString();
    const QString text = QString::fromUtf8(plain);
    write_sealed(file, section, key, text);
    return text;
}

}  // namespace md::settings
