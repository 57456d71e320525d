#include "core/DatabaseConnect.h"
#include "core/Settings.h"
#include "platform/crypto/Crypto.h"
#include "platform/db/Recordset.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include "platform/ui/MessageBox.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>
#include <atomic>

namespace md {

namespace {

// The local kind's database and the settings file holding its key are for their owner only,
// also when an earlier build made them readable by others.
void keep_private(const QString& path) {
    if (QFileInfo::exists(path)) QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The server connection's timeouts: [服务器连接] in ini/sys.ini, each key optional.
void apply_server_timeouts() {
    const QString ini_path = run_path(QStringLiteral("ini/sys.ini"));
    ServerTimeouts t;
    auto read = [&](const char* key, int& value) {
        bool ok = false;
        const int v = ini::read(ini_path, QStringLiteral("服务器连接"), QString::fromUtf8(key)).trimmed().toInt(&ok);
        if (ok && v >= 0) value = v;
    };
    read("连接超时秒数", t.connect_seconds);
    read("语句超时秒数", t.statement_seconds);
    read("保活空闲秒数", t.keepalive_idle_seconds);
    Connection::set_server_timeouts(t);
}

// A broken server connection is told to the user once the action that met it has finished.
void install_connection_trouble_message() {
    static std::atomic<bool> pending{false};
    Connection::set_connection_trouble_handler([](ConnectionTrouble what) {
        if (!qApp || pending.exchange(true)) return;
        const QString text = what == ConnectionTrouble::ReconnectFailed
                                 ? QStringLiteral("与数据库服务器的连接已断开，且无法重新连接！请检查网络和数据库服务器，然后重新连接数据库。")
                                 : QStringLiteral("与数据库服务器的连接曾经中断，刚才的操作没有保存，请重新操作！");
        QMetaObject::invokeMethod(qApp, [text] {
            pending = false;
            ui::message_box(text, ui::Buttons::Ok, QString(), nullptr);
        }, Qt::QueuedConnection);
    });
}

// A statement the server has not answered for a moment shows the busy cursor until it ends, in
// every window: the window cannot repaint meanwhile, but the pointer tells that it waits.
void install_statement_wait_cursor() {
    Connection::set_statement_wait_handler([](bool waiting) {
        auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!gui || QThread::currentThread() != gui->thread()) return;
        if (waiting) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else QGuiApplication::restoreOverrideCursor();
    });
}

}  // namespace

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
    apply_server_timeouts();
    install_connection_trouble_message();
    install_statement_wait_cursor();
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

bool make_user_names_unique(Connection& conn, QStringList* renamed) {
    if (!conn.table_exists(QStringLiteral("用户权限信息表"))) return true;
    Recordset rs(&conn);
    if (!rs.open(QStringLiteral("SELECT 用户编号, 用户名称 FROM 用户权限信息表 WHERE 用户名称 IN "
                                "(SELECT 用户名称 FROM 用户权限信息表 GROUP BY 用户名称 HAVING COUNT(*) > 1) "
                                "ORDER BY 用户名称, 用户编号")))
        return false;
    struct Rename { QString number, old_name, new_name; };
    QList<Rename> renames;
    QString previous;
    bool first = true;
    for (; !rs.eof(); rs.move_next()) {
        const QString name = rs.text(1);
        if (first || name != previous) {
            previous = name;   // the first of a name keeps it, as the login found that one
        } else {
            renames.append({rs.text(0), name, name + QStringLiteral("（") + rs.text(0) + QStringLiteral("）")});
        }
        first = false;
    }
    rs.close();
    if (renames.isEmpty()) return true;
    Transaction tx(conn);
    if (!tx.ok()) return false;
    for (const Rename& r : renames)
        if (!conn.execute(QStringLiteral("UPDATE 用户权限信息表 SET 用户名称 = ? WHERE 用户编号 = ?"), {r.new_name, r.number}))
            return false;
    if (!tx.commit()) return false;
    if (renamed)
        for (const Rename& r : renames) renamed->append(r.old_name + QStringLiteral(" → ") + r.new_name);
    return true;
}

namespace {
// Users renamed by the last connection, until the user has been told.
QStringList& renamed_users() {
    static QStringList names;
    return names;
}
}  // namespace

bool prepare_database(Connection& conn) {
    // A later build's database is refused before anything in it is changed.
    if (conn.holds_newer_schema()) {
        conn.close();
        return false;
    }
    // An old database may hold two users of one name, which the unique name would refuse.
    QStringList renamed;
    make_user_names_unique(conn, &renamed);
    const SchemaUpgrade r = conn.upgrade_schema();
    if (r == SchemaUpgrade::Current || r == SchemaUpgrade::Upgraded) {
        renamed_users() += renamed;
        return true;
    }
    conn.close();
    return false;
}

bool connect_database(Connection& conn, bool use_sql_server, const DatabaseSettings& s,
                      bool create_local_if_missing) {
    return open_database(conn, use_sql_server, s, create_local_if_missing) && prepare_database(conn);
}

void tell_renamed_users(QWidget* parent) {
    if (renamed_users().isEmpty()) return;
    const QString text = QStringLiteral("数据库中有重名的用户，以下用户已改名，请通知他们以新的用户名称登录：\n")
                         + renamed_users().join(QLatin1Char('\n'));
    renamed_users().clear();
    ui::message_box(text, ui::Buttons::Ok, QString(), parent);
}

void report_connect_failure(const Connection& conn, const QString& usual, QWidget* parent) {
    ui::message_box(conn.schema_too_new() ? kNewerDatabaseText : usual, ui::Buttons::Ok, QString(), parent);
}

namespace {
bool open_database(Connection& conn, bool use_sql_server, const DatabaseSettings& s, bool create_local_if_missing) {
    if (use_sql_server) {
        return open_postgres_database(conn, s.database_address, kCatalogName, s.sql_user_name, s.sql_password);
    }
    // Only the run directory's own file is ever created; a network path must already hold one.
    const bool own = QFileInfo(s.database_address) == QFileInfo(local_database_path());
    const bool create = create_local_if_missing && own;
    // An empty file is made into a new database too, so it needs admin's first password as well.
    if (create && (!QFileInfo::exists(s.database_address) || QFileInfo(s.database_address).size() == 0)) {
        QDir().mkpath(QFileInfo(s.database_address).absolutePath());
        Connection::set_initial_admin_password_hash(initial_admin_password_hash());
    }
    if (own) {
        keep_private(local_database_path());
        keep_private(run_path(QStringLiteral("ini/security.ini")));
    }
    return conn.open_local_file(s.database_address, settings::jet_database_password(), create,
                                own ? LocalFileUse::Own : LocalFileUse::Shared);
}
}  // namespace

}  // namespace md
