#pragma once
// The system menu's database maintenance: backup, restore, initialisation, compaction,
// reconnection, exit and help. The commands work on the program's connection
// (app().shared_connection) and show their messages over `parent`.
#include <QString>
#include <QStringList>
#include <functional>

class QDate;
class QWidget;

namespace md {

class Connection;
struct SchemaTable;

// Menu commands (系统功能 / 系统帮助). Each applies its own rights test first.
void back_up_database(QWidget* parent = nullptr);        // 数据备份 (admin only)
void restore_database(QWidget* parent = nullptr);        // 数据导入恢复: DatabaseImportWindow, modal (admin only)
void initialise_system(QWidget* parent = nullptr);       // 系统初始化
void compact_local_database(QWidget* parent = nullptr);  // 压缩数据库
void reconnect_database(QWidget* parent = nullptr);      // 重新连接数据库
void confirm_exit(QWidget* parent = nullptr);            // 退出系统
void open_help_file(QWidget* parent = nullptr);          // 帮助文档: HelpWindow

// The save dialog's default name: "澜舟数据备份2016年1月5日.db".
QString default_backup_file_name(const QDate& day);

// Writes a backup of the database `source` is open on to `target`, a local file keyed with the
// local file's password: a consistent copy of a local file, or the server's tables streamed into
// a new file with the schema; the copy is checked (quick_check, row counts) before it takes the
// target's place. An existing `target` is replaced only once the new copy is complete.
// `progress(done, total)` (tables) is called about every 50 ms; false from it stops the backup,
// which then leaves no file behind.
using CopyProgress = std::function<bool(qint64 done, qint64 total)>;
bool write_backup_file(Connection& source, const QString& target, QString* error = nullptr,
                       const CopyProgress& progress = {});

// all_table_names (the program's list, or the fixed list before start-up filled it) without the
// names the schema does not hold yet.
QStringList maintained_table_names();
// The tables initialisation empties: all_table_names without the 首页 tables and 党员身份选项表,
// and without the names the schema does not hold.
QStringList initialised_table_names();
// Empties them in one transaction; false (and nothing deleted) on any failure.
bool empty_initialised_tables(Connection& c, QString* error = nullptr);

// Compacts the local file in use: the run directory's own data/dy.db through data/tmp.db, a file
// in a shared folder in place; then tries to open the program's connection again when it is
// closed. On failure the file stays as it was; Busy: another workstation kept the shared file
// busy.
enum class Compaction { Done, Failed, Busy };
Compaction compact_database_file(QString* error = nullptr);

// Copies the rows of `table` from `from` to `to`, columns matched by name (the target's schema
// columns that the source also has), in the key order of the source, streaming them (see
// platform/db/RowCopy.h). in_place: overwrite the target's rows at the same positions (key order)
// instead of adding rows; source rows beyond the target's are not stored. `progress(done, total)`
// (rows) is called at the start, about every 50 ms and at the end; false from it stops the copy.
// Runs no transaction of its own; false on the first failed read or write, or a stop.
// attached_source: the name under which the source file is attached to the target (both local
// files, Connection::attach_file_of): the rows then go across in one INSERT ... SELECT, and a
// cancel stops it through the target's progress hook.
struct TableCopyOptions {
    bool in_place = false;
    CopyProgress progress;
    QString attached_source;
};
bool copy_table(Connection& from, Connection& to, const SchemaTable& table,
                const TableCopyOptions& options = {}, QString* error = nullptr);

// PostgreSQL: moves the autonumber sequences of `table` past its greatest stored values, so that
// rows added after copied keys get fresh numbers. Does nothing on a local file.
bool reset_autonumber_sequences(Connection& c, const SchemaTable& table, QString* error = nullptr);

}  // namespace md
