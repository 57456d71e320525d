#include "core/AttachmentStore.h"

#include "core/DocumentFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ini/RunDir.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace md {

namespace {
// Owner-only and never through a link: approval documents are the members' personal papers.
bool write_file(const QString& path, const QByteArray& bytes) { return write_private_file(path, bytes); }

std::optional<QByteArray> read_file(const QString& path) {
    QFile in(path);
    if (!QFileInfo(path).isFile() || !in.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

// The stored path as one key, whichever separators it was written with.
QString key_of(const QString& stored_path) {
    QString k = stored_path;
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return k;
}
// The bytes kept under `key` into `bytes` (nullopt when none are); false when the query failed.
bool stored_bytes(Connection& c, const QString& key, std::optional<QByteArray>& bytes) {
    bytes.reset();
    Recordset rs(&c);
    if (!rs.open(QStringLiteral("select 文件内容 from 附件文件表 where 附件路径 = ?"), {key})) return false;
    if (!rs.eof() && !rs.is_null(0)) bytes = rs.bytes_value(0);
    return true;
}

// `bytes` kept under `key`, replacing what was kept there.
bool put_bytes(Connection& c, const QString& key, const QByteArray& bytes) {
    const QVariantList row{QVariant(bytes), QDateTime::currentDateTime(), key};
    if (!c.execute(QStringLiteral("update 附件文件表 set 文件内容 = ?, 上传时间 = ? where 附件路径 = ?"), row)) return false;
    return c.rows_affected() > 0 ||
           c.execute(QStringLiteral("insert into 附件文件表 (文件内容, 上传时间, 附件路径) values (?, ?, ?)"), row);
}
}  // namespace

AttachmentStore::AttachmentStore(Connection& c, const QString& folder) : c_(c), folder_(folder) {}

bool AttachmentStore::inside(const QString& stored_path) const { return !document_file(folder_, stored_path).isEmpty(); }

bool AttachmentStore::upload(const QString& source, const QString& stored_path) {
    const QString target = document_file(folder_, stored_path);
    if (target.isEmpty()) return false;
    const std::optional<QByteArray> bytes = read_file(source);
    if (!bytes) return false;
    const std::optional<QByteArray> before = read_file(target);
    Transaction t(c_);
    if (!t.ok()) return false;
    if (!put_bytes(c_, key_of(stored_path), *bytes)) return false;
    if (!write_file(target, *bytes)) return false;
    if (t.commit()) return true;
    // The database kept the earlier bytes: so does the folder.
    if (before) write_file(target, *before);
    else QFile::remove(target);
    return false;
}

bool AttachmentStore::move(const QString& from, const QString& to, bool keep_from) {
    const QString source = document_file(folder_, from), target = document_file(folder_, to);
    if (source.isEmpty() || target.isEmpty()) return false;
    std::optional<QByteArray> bytes;
    if (!stored_bytes(c_, key_of(from), bytes)) return false;
    const bool in_database = bytes.has_value();
    if (!in_database) bytes = read_file(source);
    if (!bytes) return true;
    Transaction t(c_);
    if (!t.ok() || !put_bytes(c_, key_of(to), *bytes) ||
        (!keep_from && !c_.execute(QStringLiteral("delete from 附件文件表 where 附件路径 = ?"), {key_of(from)})))
        return false;
    if (!write_file(target, *bytes) || !t.commit()) {
        QFile::remove(target);
        return false;
    }
    // Should the caller roll back, the database still holds the bytes under `from` and the
    // folder's copy is made again from them when opened; a file only the folder held stays.
    if (!keep_from && in_database) QFile::remove(source);
    return true;
}

QString AttachmentStore::local_copy(const QString& stored_path) {
    const QString target = document_file(folder_, stored_path);
    if (target.isEmpty()) return {};
    std::optional<QByteArray> bytes;
    if (stored_bytes(c_, key_of(stored_path), bytes) && bytes) {
        if (read_file(target) != *bytes && !write_file(target, *bytes)) return {};
        return target;
    }
    return QFileInfo(target).isFile() ? target : QString();
}

}  // namespace md
