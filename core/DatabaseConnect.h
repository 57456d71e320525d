#pragma once
// Opening the program's database: the local encrypted file, a file in a shared folder, or the
// PostgreSQL database direzideva.
#include "core/AppState.h"
#include <QString>

namespace md {

inline const QString kKindSqlServer = QStringLiteral("SQL数据库【兼容单机和联网】");
inline const QString kKindLocal = QStringLiteral("本地MDB数据库【单机】");
inline const QString kCatalogName = QStringLiteral("direzideva");

enum class ConnectionKind { SqlServer, Local, Network };
// The kind text of the connection window's combo, compared exactly.
ConnectionKind connection_kind(const QString& kind_text);

// The local file of the run directory (data/dy.db) and the network form (<folder>/dy.db).
QString local_database_path();
QString network_database_path(const QString& folder_text);

// The hash a new database's admin row starts with (from the setting 初始管理员密码).
QString initial_admin_password_hash();

// Opens `conn` on the database named by the settings. Neither closes a previous connection nor
// shows anything. The local kinds use the setting jet_database_password; a missing local file of
// the run directory is created with the schema (create_local_if_missing).
bool connect_database(Connection& conn, bool use_sql_server, const DatabaseSettings& s,
                      bool create_local_if_missing = false);
inline bool connect_database(Connection& conn, bool use_sql_server) {
    return connect_database(conn, use_sql_server, app().db);
}
// "instance" is the port when it is a number, else the default port; the address may carry it
// after a backslash (server\instance).
bool open_postgres_database(Connection& conn, const QString& address, const QString& database,
                            const QString& user, const QString& password);

}  // namespace md
