#include "core/DatabaseConnect.h"
#include "platform/ui/MessageBox.h"
#include "core/Settings.h"
#include "platform/crypto/Crypto.h"
#include "platform/ini/RunDir.h"
#include <QDir>
#include <QFileInfo>

namespace md {

ConnectionKind connection_kind(const QString& kind_text) {
    if (kind_text == kKindSqlServer) return ConnectionKind::SqlServer;
    if (kind_text == kKindLocal) return ConnectionKind::Local;
    return ConnectionKind::Network;
}

QString local_database_path() { return run_path(QStringLiteral("data/dy.db")); }

QString network_database_path(const QString& folder_text) {
    // The box names a shared folder mounted on this machine; backslashes read as '/'.
    QString folder = folder_text;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    // Only a mounted folder named by its full path; a relative text would depend on where the
    // program happened to be started.
    if (!folder.startsWith(QLatin1Char('/'))) return QString();
    return folder + QStringLiteral("/dy.db");
}

bool open_postgres_database(Connection& conn, const QString& address, const QString& database,
                            const QString& user, const QString& password) {
    QString host = address;
    int port = 0;
    const int slash = address.indexOf(QLatin1Char('\\'));
    if (slash >= 0) {
        host = address.left(slash);
        bool numeric = false;
        const int p = address.mid(slash + 1).toInt(&numeric);
        if (numeric && p > 0 && p < 65536) port = p;
    }
    return conn.open_postgres(host, port, database, user, password);
}

QString initial_admin_password_hash() {
    return crypto::hash_password(settings::initial_admin_password());
}

namespace {
bool open_database(Connection& conn, bool use_sql_server, const DatabaseSettings& s, bool create_local_if_missing);
}

bool connect_database(Connection& conn, bool use_sql_server, const DatabaseSettings& s,
                      bool create_local_if_missing) {
    if (!open_database(conn, use_sql_server, s, create_local_if_missing)) return false;
    const SchemaUpgrade r = conn.upgrade_schema();
    if (r == SchemaUpgrade::Current || r == SchemaUpgrade::Upgraded) return true;
    conn.close();
    return false;
}

void report_connect_failure(const Connection& conn, const QString& usual, QWidget* parent) {
    ui::message_box(conn.schema_too_new() ? kNewerDatabaseText : usual, ui::Buttons::Ok, QString(), parent);
}

namespace {
bool open_database(Connection& conn, bool use_sql_server, const DatabaseSettings& s, bool create_local_if_missing) {
    if (use_sql_server)
        return open_postgres_database(conn, s.database_address, kCatalogName, s.sql_user_name, s.sql_password);
    // Only the run directory's own file is ever created; a network path must already hold one.
    const bool create = create_local_if_missing &&
                        QFileInfo(s.database_address) == QFileInfo(local_database_path());
    // An empty file is made into a new database too, so it needs admin's first password as well.
    if (create && (!QFileInfo::exists(s.database_address) || QFileInfo(s.database_address).size() == 0)) {
        QDir().mkpath(QFileInfo(s.database_address).absolutePath());
        Connection::set_initial_admin_password_hash(initial_admin_password_hash());
    }
    return conn.open_local_file(s.database_address, settings::jet_database_password(), create);
}
}  // namespace

}  // namespace md
