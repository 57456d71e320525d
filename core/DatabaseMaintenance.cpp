/*
 * Copies, backs up, empties and compacts the program's database, and runs the menu commands that
 * start these jobs. Rows move table by table through copy_table, which the server backup here and
 * the import window share; it opens no transaction itself, so the caller must hold one to undo a
 * half-done copy. The lower functions show nothing and hand back a result with an optional error
 * text. The menu commands turn that result into message boxes and work on the one connection in
 * app().shared_connection, which may be null or closed and is checked before use.
 */
#include "core/DatabaseMaintenance.h"
#include "core/AppState.h"
#include "core/BackupProgressWindow.h"
#include "core/DatabaseConnect.h"
#include "core/DatabaseImportWindow.h"
#include "core/HelpWindow.h"
#include "core/Rights.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlText.h"
#include "platform/ini/RunDir.h"
#include "platform/ui/Background.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <filesystem>
#include <optional>

namespace md {

namespace {

// Callers that don't want the reason pass a null `error`, so every message goes through this
// check.
void set_error(QString* error, const QString& text) {
    if (error) *error = text;
}

QString sql_name(DbKind kind, const QString& name) { return db::quote_identifier(name, kind); }

// Two existing files are compared by canonical path, so a symbolic link and its target count as
// the same. canonicalFilePath is empty for a missing file, hence the fallback to cleaned absolute
// paths: /a/x/../b.db equals /a/b.db. An empty path equals nothing, not even another empty one.
bool same_file(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// The value of source column `i` as a parameter for a target column of `kind`; NULL stays NULL.
QVariant read_value(const Recordset& rs, int i, ColumnKind kind) {
    // Tested before the switch, because a typed getter has no way to tell a stored NULL from 0 or
    // an empty text.
    if (rs.is_null(i)) return QVariant();
    switch (kind) {
    case ColumnKind::AutoNumber:
    case ColumnKind::Integer:
    case ColumnKind::SmallInt:
    case ColumnKind::BigInt: return QVariant(rs.int64_value(i));
    case ColumnKind::Double:
    case ColumnKind::Currency:
    case ColumnKind::Decimal: return QVariant(rs.real_value(i));
    case ColumnKind::DateTime: return QVariant(rs.datetime_value(i));
    case ColumnKind::Logical: return QVariant(rs.bool_value(i));
    case ColumnKind::Bytes: return QVariant(rs.bytes_value(i));
    case ColumnKind::Text:
    // Both text kinds leave the switch and share the return below it.
    case ColumnKind::Memo: break;
    }
    return QVariant(rs.text(i));
}

bool is_server(const Connection& c) { return c.kind() == DbKind::Postgres; }

}  // namespace

// Uses the list held in the application state, or the built-in one while that is empty. The order
// of the list is kept, and the import relies on it: its queries and its tables are walked by the
// same index.
QStringList maintained_table_names() {
    const QStringList listed = app().all_table_names.isEmpty() ? all_table_names_list() : app().all_table_names;
    QStringList out;
    // Later subsystems add their tables to the schema; a listed table that is not there yet is
    // left alone.
    for (const QString& t : listed)
        if (Schema::instance().table(t)) out << t;
    return out;
}

// Month and day are not padded: 5 March 2024 gives a name ending in 2024年3月5日.db.
QString default_backup_file_name(const QDate& day) {
    return QStringLiteral("澜舟数据备份") + QString::number(day.year()) + QStringLiteral("年") +
           QString::number(day.month()) + QStringLiteral("月") + QString::number(day.day()) +
           QStringLiteral("日.db");
}

// Adds the rows of one table to the same table of another database, or with in_place overwrites
// the rows already there. It deletes nothing beforehand and may return false with part of the rows
// written, so callers clear the target first where needed and roll back on failure.
bool copy_table(Connection& from, Connection& to, const SchemaTable& table, const TableCopyOptions& options,
                QString* error) {
    // The source's columns, read from an empty result so that nothing large is fetched twice.
    Recordset probe(&from);
    // WHERE 1=0 matches no row but still yields the column names. A failure to open is taken as a
    // missing table.
    if (!probe.open(QStringLiteral("SELECT * FROM ") + sql_name(from.kind(), table.name) + QStringLiteral(" WHERE 1=0"))) {
        set_error(error, QStringLiteral("source table missing: ") + table.name);
        return false;
    }
    const QStringList source_fields = probe.field_names();
    probe.close();

    const QString key = table.key_column();
    QList<const SchemaColumn*> cols;
    for (const SchemaColumn& c : table.columns) {
        if (c.hidden) continue;                             // the target numbers its own hidden keys
        if (options.in_place && c.name == key) continue;    // rows keep their place
        // Names are compared without case, since the two engines may report the same column in
        // different case. A column the source lacks is left out of the copy, so an insert gives it
        // the target's default.
        bool found = false;
        for (const QString& f : source_fields) found |= f.compare(c.name, Qt::CaseInsensitive) == 0;
        if (found) cols << &c;
    }

    QString select;
    for (const SchemaColumn* c : cols) {
        if (!select.isEmpty()) select += QStringLiteral(", ");
        select += sql_name(from.kind(), c->name);
    }
    // Keeps the statement valid when no column is shared; the branches below return before such a
    // query is run.
    if (select.isEmpty()) select = QStringLiteral("1");
    const QString src_table = sql_name(from.kind(), table.name);
    // Key order keeps rows in the order they were stored; a source without our key is read as it is.
    const bool keyed = !key.isEmpty() && [&] {
        for (const QString& f : source_fields)
            if (f.compare(key, Qt::CaseInsensitive) == 0) return true;
        return false;
    }();
    const QString order = keyed ? QStringLiteral(" ORDER BY ") + sql_name(from.kind(), key) : QString();
    const QString sql = QStringLiteral("SELECT ") + select + QStringLiteral(" FROM ") + src_table + order;
    // The count serves twice: as the total for the progress, and at the end as the check that no
    // row was lost. COUNT always returns a row, so an invalid value means the query failed, not
    // that the table is empty.
    const QVariant counted = from.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + src_table);
    if (!counted.isValid()) {
        set_error(error, QStringLiteral("cannot read ") + table.name + QStringLiteral(": ") + from.last_error());
        return false;
    }
    const qint64 total = counted.toLongLong();
    // Without a callback the copy simply goes on; a callback that returns false stops it.
    auto progress = [&](qint64 done) { return !options.progress || options.progress(done, total); };
    // Asked once before any row is written, so a cancel that came earlier leaves this table
    // untouched.
    if (!progress(0)) {
        set_error(error, QStringLiteral("stopped"));
        return false;
    }

    const DbKind tk = to.kind();
    const QString dst_table = sql_name(tk, table.name);

    // Pairs rows by position, not by key: the first source row overwrites the target row with the
    // lowest key, the second the next one. The target's keys and its number of rows stay as they
    // are.
    if (options.in_place) {
        if (key.isEmpty() || cols.isEmpty()) return true;
        Recordset src(&from);
        if (!src.open(sql)) {
            set_error(error, QStringLiteral("cannot read ") + table.name + QStringLiteral(": ") + from.last_error());
            return false;
        }
        Recordset keys(&to);
        if (!keys.open(QStringLiteral("SELECT ") + sql_name(tk, key) + QStringLiteral(" FROM ") + dst_table +
                       QStringLiteral(" ORDER BY ") + sql_name(tk, key))) {
            set_error(error, to.last_error());
            return false;
        }
        // All keys are collected and the recordset closed before the first UPDATE, so the table is
        // not being read while it changes.
        QList<QVariant> target_keys;
        for (bool more = keys.record_count() > 0; more && !keys.eof(); more = keys.move_next())
            target_keys << keys.value(0);
        keys.close();
        QString sets;
        for (const SchemaColumn* c : cols) {
            if (!sets.isEmpty()) sets += QStringLiteral(", ");
            sets += sql_name(tk, c->name) + QStringLiteral(" = ?");
        }
        const QString update = QStringLiteral("UPDATE ") + dst_table + QStringLiteral(" SET ") + sets +
                               QStringLiteral(" WHERE ") + sql_name(tk, key) + QStringLiteral(" = ?");
        // The shorter side decides. With 5 source rows and 3 target keys, 3 rows are overwritten
        // and 2 source rows are dropped; with 2 source rows and 3 keys, the third target row keeps
        // its old content.
        const int n = qMin(src.record_count(), int(target_keys.size()));
        for (int r = 0; r < n; ++r, src.move_next()) {
            QVariantList params;
            for (int i = 0; i < cols.size(); ++i) params << read_value(src, i, cols[i]->kind);
            // The key goes last, because its placeholder in WHERE follows all those in SET.
            params << target_keys[r];
            if (!to.execute(update, params)) {
                set_error(error, to.last_error());
                return false;
            }
        }
        if (!progress(n)) {
            set_error(error, QStringLiteral("stopped"));
            return false;
        }
        return true;
    }

    // With nothing to copy into, the call succeeds only if the source table has no rows.
    if (cols.isEmpty()) {
        set_error(error, QStringLiteral("no common columns: ") + table.name);
        return total == 0;
    }
    QString why;
    qint64 rows = 0;
    if (!options.attached_source.isEmpty()) {
        // The engine copies the rows itself, as they are stored.
        QString names;
        for (const SchemaColumn* c : cols) names += (names.isEmpty() ? QString() : QStringLiteral(", ")) + sql_name(tk, c->name);
        // The target's connection runs the whole statement, so the column names are quoted for its
        // kind on both sides. Naming the columns on both sides pairs them by name, whatever their
        // order in each file.
        if (!to.execute(QStringLiteral("INSERT INTO ") + dst_table + QStringLiteral(" (") + names + QStringLiteral(") SELECT ") + names +
                        QStringLiteral(" FROM ") + sql_name(tk, options.attached_source) + QLatin1Char('.') + dst_table + order)) {
            set_error(error, table.name + QStringLiteral(": ") + to.last_error());
            return false;
        }
        rows = to.rows_affected();
        // The engine reports no single rows here, so the progress jumps from 0 to the full number;
        // a cancel seen now still makes the copy fail.
        if (!progress(rows)) {
            set_error(error, QStringLiteral("stopped"));
            return false;
        }
    } else {
        QList<CopyColumn> copied;
        for (const SchemaColumn* c : cols) copied.append({c->name, c->kind, c->ado_type()});
        // Streams the result of the SELECT between the connections. `copied` must list the columns
        // in the same order as `cols`, from which that SELECT was built.
        if (!copy_rows(from, sql, to, table.name, copied, progress, &why, &rows)) {
            set_error(error, table.name + QStringLiteral(": ") + why);
            return false;
        }
    }
    // A short copy counts as a failure even though no statement failed: 120 rows counted and 119
    // written returns false, and the caller's transaction is not committed.
    if (rows != total) {
        set_error(error, table.name + QStringLiteral(": the copy does not hold every row"));
        return false;
    }
    return true;
}

// Needed after rows were inserted with their own key values, which does not advance a PostgreSQL
// sequence; the next ordinary insert could then meet a key already in use. Other kinds of database
// return at once.
bool reset_autonumber_sequences(Connection& c, const SchemaTable& table, QString* error) {
    if (!is_server(c)) return true;
    for (const SchemaColumn& col : table.columns) {
        if (col.kind != ColumnKind::AutoNumber) continue;
        const QString name = sql_name(DbKind::Postgres, col.name);
        const QString tname = sql_name(DbKind::Postgres, table.name);
        // The next number handed out follows both the greatest stored value and what the sequence
        // already gave: setval is not undone by a rollback, so it must never move a sequence back.
        const QString sql = QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), GREATEST(COALESCE(MAX(") + name +
                            QStringLiteral("), 0), COALESCE(pg_sequence_last_value(pg_get_serial_sequence(?, ?)::regclass), 0)) + 1, false) FROM ") +
                            tname;
        // pg_get_serial_sequence parses its first argument as an identifier, so the table name is
        // passed quoted, but takes the second literally, so the column name is passed folded and
        // without quotes.
        const QString folded = db::fold_identifier(col.name);
        if (!c.scalar(sql, {tname, folded, tname, folded}).isValid()) {
            set_error(error, c.last_error());
            return false;
        }
    }
    return true;
}

// Writes a complete local database file, encrypted or not as the configured password decides, by
// one of two routes: the engine's own copy for a local source, table by table for a server.
// `progress` is called on the thread that runs this, and its false ends the backup.
bool write_backup_file(Connection& source, const QString& target, QString* error, const CopyProgress& progress) {
    if (!source.is_open()) {
        set_error(error, QStringLiteral("no open database"));
        return false;
    }
    const QString key = settings::jet_database_password();
    if (progress && !progress(0, 1)) {
        set_error(error, QStringLiteral("stopped"));
        return false;
    }
    if (source.kind() == DbKind::Sqlite) {
        // The engine's own copy, written beside the target and renamed into place; it asks
        // `progress` while it runs, so that a cancel stops it at once.
        if (progress) source.set_progress_hook([&] { return progress(0, 1); });
        const bool ok = source.backup_to(target, key);
        // The hook refers to `progress`, which belongs to the caller, so it must be gone before
        // this returns.
        source.set_progress_hook({});
        if (!ok) set_error(error, source.last_error());
        return ok;
    }
    // The server's tables go into a new local file, made beside the target and only then put in
    // its place, so an existing file is never lost to a failed backup.
    const QFileInfo info(target);
    // backup.db is built as .backup.db.part in the same folder. Staying in one folder lets the
    // final rename replace the target in a single step instead of copying across file systems.
    const QString part = info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".part"));
    // Clears a leftover of an interrupted run, so that the new file starts from nothing.
    QFile::remove(part);
    Connection out;
    bool ok = out.open_local_file(part, key, true);
    if (!ok) set_error(error, out.last_error());
    QList<const SchemaTable*> tables;
    for (const SchemaTable* t : Schema::instance().tables())
        if (ok && source.table_exists(t->name)) tables << t;
    const qint64 n = tables.size();
    qint64 done = 0;
    // Progress here counts finished tables, not rows. Both hooks and copy_table ask through this
    // one function, so a cancel is noticed within a long statement as well as between tables.
    auto served = [&] { return !progress || progress(done, n); };
    if (ok) {
        source.set_progress_hook(served);
        out.set_progress_hook(served);
        // Every table is read in one read-only snapshot, so the copy is one moment's state while
        // other workstations go on writing.
        // (Inside a caller's transaction the copy reads in that one.)
        std::optional<Transaction> snapshot;
        if (source.transaction_depth() == 0) {
            snapshot.emplace(source);
            // PostgreSQL accepts the isolation level only before the first query of a transaction,
            // so this must come ahead of every table read.
            ok = snapshot->ok() && source.execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
            if (!ok) set_error(error, source.last_error());
        }
        Transaction tx(out);
        ok = ok && tx.ok();
        TableCopyOptions options;
        // The row counts from copy_table are ignored, as mixing them with the table count would
        // make the bar jump.
        options.progress = [&](qint64, qint64) { return served(); };
        for (const SchemaTable* t : tables) {
            if (!ok) break;
            // The new file starts with the schema's seed rows; the backup holds the server's rows only.
            ok = out.execute(QStringLiteral("DELETE FROM ") + sql_name(DbKind::Sqlite, t->name)) &&
                 copy_table(source, out, *t, options, error);
            ++done;
        }
        if (ok) ok = tx.commit();
        // Fills in a reason only where copy_table or an earlier step left none, so the more exact
        // text survives.
        if (!ok && error && error->isEmpty()) *error = out.last_error();
        if (snapshot) snapshot->rollback();   // it only read
        // The new file holds what the server's snapshot held, table by table.
        ok = ok && out.scalar(QStringLiteral("PRAGMA quick_check")).toString() == u"ok";
        source.set_progress_hook({});
        out.set_progress_hook({});
    }
    // Closed before the rename, so that the file is complete and no longer in use when it takes
    // the target's name.
    out.close();
    if (ok) {
        std::error_code ec;
        std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(target).toStdString(), ec);
        if (ec) {
            ok = false;
            set_error(error, QString::fromStdString(ec.message()));
        }
    }
    // A failure at any step, the rename included, removes the partial file; the target itself was
    // not touched until then.
    if (!ok) QFile::remove(part);
    return ok;
}

// The tables that initialising empties. Those whose names begin with 首页 and the option table
// 党员身份选项表 are left out and keep their rows.
QStringList initialised_table_names() {
    QStringList out;
    for (const QString& t : maintained_table_names())
        if (!t.startsWith(QStringLiteral("首页")) && t != QStringLiteral("党员身份选项表")) out << t;
    return out;
}

// All tables are emptied or none: each early return leaves the transaction uncommitted, which is
// what lets initialise_system tell the user that nothing was changed.
bool empty_initialised_tables(Connection& c, QString* error) {
    Transaction tx(c);
    if (!tx.ok()) {
        set_error(error, c.last_error());
        return false;
    }
    for (const QString& t : initialised_table_names()) {
        if (!c.execute(QStringLiteral("DELETE FROM ") + sql_name(c.kind(), t))) {
            set_error(error, t + QStringLiteral(": ") + c.last_error());
            return false;
        }
    }
    if (!tx.commit()) {
        set_error(error, c.last_error());
        return false;
    }
    return true;
}

// Compacts through the shared connection if that has the file open, otherwise through one of its
// own. A path with no file is not an error and returns Done.
Compaction compact_database_file(QString* error) {
    // The file in use: in the network kind the one in the shared folder, as backup copies it.
    const DatabaseSettings& db = app().db;
    const QString path = db.is_sql_server || db.database_address.isEmpty() ? local_database_path() : db.database_address;
    const QString tmp = QFileInfo(path).absoluteDir().filePath(QStringLiteral("tmp.db"));
    Connection* shared = app().shared_connection;
    Compaction result = Compaction::Done;
    // Keeps a file in use elsewhere apart from a real failure, so that the user can be told to try
    // again later.
    auto failed = [&](const Connection& c) {
        set_error(error, c.last_error());
        result = c.compact_met_busy_file() ? Compaction::Busy : Compaction::Failed;
    };
    if (shared && shared->is_open() && shared->kind() == DbKind::Sqlite && same_file(shared->file_path(), path)) {
        if (!shared->compact(tmp)) failed(*shared);
    } else if (QFileInfo::exists(path)) {
        // A file in a shared folder is compacted in place, as other workstations may have it open.
        Connection own;
        const LocalFileUse use = same_file(path, local_database_path()) ? LocalFileUse::Own : LocalFileUse::Shared;
        if (!own.open_local_file(path, settings::jet_database_password(), false, use) || !own.compact(tmp)) failed(own);
    }
    QFile::remove(tmp);
    // Whatever happened, the program's connection is tried again, as after every compaction.
    if (shared && !shared->is_open()) connect_database(*shared, app().db.is_sql_server);
    return result;
}

namespace {

// Done gives no message. The lost connection is tested separately, so one call can show two
// messages: the compaction's result and then the failed reconnection.
void report_compaction(Compaction result, QWidget* parent) {
    const Connection* shared = app().shared_connection;
    if (result == Compaction::Failed)
        ui::message_box(QStringLiteral("数据库压缩失败，数据库文件未作改动！"), ui::Buttons::Ok, QString(), parent);
    if (result == Compaction::Busy)
        ui::message_box(QStringLiteral("其他工作站正在使用该数据库，现在不能压缩，数据库文件未作改动！请稍后再试。"), ui::Buttons::Ok,
                        QString(), parent);
    if (shared && !shared->is_open())
        ui::message_box(QStringLiteral("数据库重新连接失败！"), ui::Buttons::Ok, QString(), parent);
}

}  // namespace

// ---- menu commands ----

void back_up_database(QWidget* parent) {
    if (!rights_test(right_data_backup, QStringLiteral("数据备份"), RightsVariant::WithoutGlobal, QString(), parent)) return;
    if (!admin_only_test(parent, QStringLiteral("只有系统管理员能备份数据！请以admin身份登录系统！"))) return;
    QString file = ui::save_file_name(QStringLiteral("数据备份"), default_backup_file_name(QDate::currentDate()),
                                      QStringLiteral("数据库备份文件 (*.db)"), parent);
    if (file.isEmpty()) return;
    if (QFileInfo(file).suffix().isEmpty()) {
        // The dialog asked about the name as typed; the name with ".db" is asked about here.
        file += QStringLiteral(".db");
        if (QFileInfo::exists(file) &&
            !ui::confirm(QStringLiteral("文件“%1”已经存在，要替换它吗？").arg(QFileInfo(file).fileName()), QString(), parent))
            return;
    }
    Connection* shared = app().shared_connection;
    if (!shared || !shared->is_open()) {
        ui::message_box(QStringLiteral("数据库未连接，无法备份数据！请先重新连接数据库。"), ui::Buttons::Ok, QString(), parent);
        return;
    }
    // Tested before anything is written, as the backup would otherwise replace the database it is
    // reading.
    if (shared->kind() == DbKind::Sqlite && same_file(shared->file_path(), file)) {
        ui::message_box(QStringLiteral("不能备份到程序正在使用的数据库文件，请另选文件名！"), ui::Buttons::Ok, QString(), parent);
        return;
    }
    bool ok = false;
    bool cancelled = false;
    {
        // The copy runs on a worker thread; the window is drawn first and may be cancelled at once.
        BackupProgressWindow progress(parent);
        progress.show();
        QApplication::processEvents();
        // The worker stores these while the window's thread reads them for the bar, hence atomics.
        // The total starts at 1, so the first reading is 0 of 1.
        std::atomic<qint64> done{0}, total{1};
        if (!progress.cancelled())
            ok = ui::run_serving_events(
                [&] {
                    return write_backup_file(*shared, file, nullptr, [&](qint64 d, qint64 t) {
                        done = d;
                        total = t;
                        return !progress.cancelled();
                    });
                },
                [&] { progress.set_progress(done, total); });
        // Read while the progress window still exists; it is destroyed at the end of this block.
        cancelled = progress.cancelled();
    }
    // The result goes before the cancel: if the button was pressed after the file was finished,
    // `ok` is true and the backup is reported as done.
    if (!ok && cancelled)
        ui::message_box(QStringLiteral("数据备份已取消，未写入备份文件。"), ui::Buttons::Ok, QString(), parent);
    else if (ok)
        ui::message_box(QStringLiteral("数据备份完成！"), ui::Buttons::Ok, QString(), parent);
    else
        ui::message_box(QStringLiteral("数据备份失败，请确认所选位置可以写入！"), ui::Buttons::Ok, QString(), parent);
}

void restore_database(QWidget* parent) {
    if (!rights_test(right_data_restore, QStringLiteral("系统设置"), RightsVariant::WithoutGlobal, QString(), parent)) return;
    if (!admin_only_test(parent)) return;
    // The window connects while it is built; if that failed it has already said so, and exec
    // returns at once.
    DatabaseImportWindow w(parent);
    w.exec();
}

void initialise_system(QWidget* parent) {
    if (!rights_test(right_system_initialise, QStringLiteral("系统初始化"), RightsVariant::WithoutGlobal, QString(), parent)) return;
    if (!ui::confirm(QStringLiteral("此操作将清空当前数据库中的所有数据，如果当前数据库存在有用数据，请先执行备份。现在请三思，确定要继续执行初始化么？"),
                     QString(), parent))
        return;
    Connection* shared = app().shared_connection;
    // The order matters: the emptying runs only once the connection is known to exist and be open.
    if (!shared || !shared->is_open() || !empty_initialised_tables(*shared)) {
        ui::message_box(QStringLiteral("系统初始化失败，数据库中的数据未作任何改动！"), ui::Buttons::Ok, QString(), parent);
        return;
    }
    ui::message_box(QStringLiteral("系统初始化完成！"), ui::Buttons::Ok, QString(), parent);
    // A server database has no local file to compact.
    if (!app().db.is_sql_server) report_compaction(compact_database_file(), parent);
}

void compact_local_database(QWidget* parent) {
    if (app().db.is_sql_server) {
        ui::message_box(QStringLiteral("当前使用的是SQL数据库，由数据库服务器管理存储，无需压缩。"), ui::Buttons::Ok, QString(), parent);
        return;
    }
    report_compaction(compact_database_file(), parent);
}

void reconnect_database(QWidget* parent) {
    Connection* shared = app().shared_connection;
    bool ok = false;
    if (shared) {
        // Closed first even if it still works, so that the new connection is made with the current
        // settings.
        shared->close();
        ok = connect_database(*shared, app().db.is_sql_server);
    }
    // A failed attempt has a connection that can be asked for the reason. Without a shared
    // connection there is none to ask, and the plain message below is shown.
    if (!ok && shared) {
        report_connect_failure(*shared, QStringLiteral("数据库重新连接失败！"), parent);
        return;
    }
    ui::message_box(ok ? QStringLiteral("数据库重新连接成功！") : QStringLiteral("数据库重新连接失败！"), ui::Buttons::Ok,
                    QString(), parent);
    tell_renamed_users(parent);
}

void confirm_exit(QWidget* parent) {
    if (ui::confirm(QStringLiteral("确定要退出系统吗？"), QString(), parent)) request_exit(0);
}

void open_help_file(QWidget* parent) {
    HelpWindow* w = HelpWindow::show_help(parent);
    if (!w->loaded())
        ui::message_box(QStringLiteral("帮助文档不存在或无法打开！"), ui::Buttons::Ok, QString(), parent);
}

}  // namespace md
