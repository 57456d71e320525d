#include "core/PhotoFile.h"
#include "platform/ini/RunDir.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace md {

QString write_photo_file(const QString& folder, const QString& number, const QByteArray& photo) {
    const QString name = number + QStringLiteral(".jpg");
    if (number.isEmpty() || !path_stays_inside(folder, name)) return QString();
    const QString path = run_path(folder + QLatin1Char('/') + name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(photo) != photo.size()) {
        f.close();
        QFile::remove(path);
        return QString();
    }
    return path;
}

}  // namespace md
