#pragma once
// Opening the program's database: the local encrypted file, a file in a shared folder, or the
// PostgreSQL database direzideva.
#include "core/AppState.h"
#include <QString>
#include <QStringList>

class QWidget;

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

// Opens `conn` on the database named by the settings and brings it up to this build's schema
// before anything reads it; a database of a later build is closed again (conn.schema_too_new()).
// Neither closes a previous connection nor shows anything. The local kinds use the setting
// jet_database_password; a missing local file of the run directory is created with the schema
// (create_local_if_missing).
bool connect_database(Connection& conn, bool use_sql_server, const DatabaseSettings& s,
                      bool create_local_if_missing = false);
inline bool connect_database(Connection& conn, bool use_sql_server) {
    return connect_database(conn, use_sql_server, app().db);
}
// What connect_database does once the database is open: a database of a later build is closed
// again untouched (conn.schema_too_new()); any other is brought up to this build's schema, old
// duplicate user names renamed first (tell_renamed_users).
bool prepare_database(Connection& conn);
// Gives every user but the first (by 用户编号) of a name shared by several the name followed by
// its number in brackets, so that the unique user name can be added to an old database. Nothing
// else changes; true when nothing needed it or the names were changed. `renamed` gets one
// "old → new" line per renamed user.
bool make_user_names_unique(Connection& conn, QStringList* renamed = nullptr);
// Tells the user which user names the connections so far changed, once.
void tell_renamed_users(QWidget* parent);
// Tells the user why connect_database failed: `usual` unless the database is of a later build.
void report_connect_failure(const Connection& conn, const QString& usual, QWidget* parent);
inline const QString kNewerDatabaseText =
    QStringLiteral("该数据库由更高版本的程序建立，本程序不能打开它，请使用新版本的程序！");

// "instance" is the port when it is a number, else the default port; the address may carry it
// after a backslash (server\instance). Every server connection of the program is opened here: it
// takes the timeouts of ini/sys.ini, and a broken connection or a statement that keeps the
// program waiting is shown to the user.
bool open_postgres_database(Connection& conn, const QString& address, const QString& database,
                            const QString& user, const QString& password);

}  // namespace md
