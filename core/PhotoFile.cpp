#include "core/PhotoFile.h"
#include "platform/ini/RunDir.h"
#include <QFile>

namespace md {

namespace {
// The file of the number's photo; empty when it would lie outside the folder.
QString photo_path(const QString& folder, const QString& number) {
    const QString name = number + QStringLiteral(".jpg");
    if (number.isEmpty() || !path_stays_inside(folder, name)) return QString();
    return run_path(folder + QLatin1Char('/') + name);
}
}  // namespace

QString write_photo_file(const QString& folder, const QString& number, const QByteArray& photo) {
    const QString path = photo_path(folder, number);
    if (path.isEmpty()) return QString();
    if (!write_private_file(path, photo)) {
        QFile::remove(path);
        return QString();
    }
    return path;
}

void remove_photo_file(const QString& folder, const QString& number) {
    const QString path = photo_path(folder, number);
    if (!path.isEmpty()) QFile::remove(path);
}

}  // namespace md
