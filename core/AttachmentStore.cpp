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
    const QString key = key_of(stored_path);
    const QVariantList row{QVariant(*bytes), QDateTime::currentDateTime(), key};
    if (!c_.execute(QStringLiteral("update 附件文件表 set 文件内容 = ?, 上传时间 = ? where 附件路径 = ?"), row)) return false;
    if (c_.rows_affected() == 0 &&
        !c_.execute(QStringLiteral("insert into 附件文件表 (文件内容, 上传时间, 附件路径) values (?, ?, ?)"), row))
        return false;
    if (!write_file(target, *bytes)) return false;
    if (t.commit()) return true;
    // The database kept the earlier bytes: so does the folder.
    if (before) write_file(target, *before);
    else QFile::remove(target);
    return false;
}

QString AttachmentStore::local_copy(const QString& stored_path) {
    const QString target = document_file(folder_, stored_path);
    if (target.isEmpty()) return {};
    Recordset rs(&c_);
    if (rs.open(QStringLiteral("select 文件内容 from 附件文件表 where 附件路径 = ?"), {key_of(stored_path)}) && !rs.eof() && !rs.is_null(0)) {
        const QByteArray bytes = rs.bytes_value(0);
        if (read_file(target) != bytes && !write_file(target, bytes)) return {};
        return target;
    }
    return QFileInfo(target).isFile() ? target : QString();
}

}  // namespace md
