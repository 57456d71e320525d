#include "platform/ini/RunDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace md {

namespace {

QString executable_folder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (early start-up, static helpers) ask the kernel.
    QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QString target = exe.symLinkTarget();
    if (!target.isEmpty())
        return QFileInfo(target).absolutePath();
    return QDir::currentPath();
}

QString slashes(QString rel) {
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return rel;
}

}  // namespace

QString run_directory() {
    const QString home = qEnvironmentVariable("MEMBERDESK_HOME");
    QString dir = home.isEmpty() ? executable_folder() : home;
    dir = QDir::cleanPath(QDir(dir).absolutePath());
    return dir;
}

QString run_path(const QString& rel) {
    QString r = slashes(rel);
    while (r.startsWith(QLatin1Char('/')))
        r.remove(0, 1);
    const QString base = run_directory();
    return r.isEmpty() ? base : base + QLatin1Char('/') + r;
}

bool path_stays_inside(const QString& folder, const QString& rel) {
    const QString r = slashes(rel);
    if (r.trimmed().isEmpty())
        return false;
    if (r.startsWith(QLatin1Char('/')))
        return false;
    // "C:..." is a path with a drive letter, never a name inside the folder.
    if (r.size() >= 2 && r.at(1) == QLatin1Char(':'))
        return false;
    if (r.contains(QChar(0)))
        return false;
    const QStringList parts = r.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        if (p == QLatin1String(".."))
            return false;
    }
    const QString base = QDir::cleanPath(run_path(folder));
    const QString full = QDir::cleanPath(base + QLatin1Char('/') + r);
    return full.startsWith(base + QLatin1Char('/'));
}

namespace {

QStringList files_under(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    return files;
}

void copy_if_missing(const QString& from, const QString& to, bool owner_only) {
    if (QFileInfo::exists(to)) return;
    QDir().mkpath(QFileInfo(to).absolutePath());
    if (!QFile::copy(from, to)) return;
    QFile::setPermissions(to, owner_only ? QFile::ReadOwner | QFile::WriteOwner
                                         : QFile::permissions(to) | QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

QStringList complete_run_directory(const QString& defaults) {
    const QDir from(defaults);
    const QDir to(run_directory());
    const bool same = QFileInfo(from.absolutePath()).canonicalFilePath() == QFileInfo(to.absolutePath()).canonicalFilePath();
    for (const char* d : {"data", "image", "tmp"}) to.mkpath(QString::fromLatin1(d));
    QStringList missing;
    for (const QString folder : {QStringLiteral("ini"), QStringLiteral("report"), QStringLiteral("help")}) {
        if (!same)
            for (const QString& f : files_under(from.filePath(folder)))
                copy_if_missing(from.filePath(folder) + u'/' + f, to.filePath(folder) + u'/' + f, folder == u"ini");
        if (files_under(to.filePath(folder)).isEmpty()) missing << folder + u'/';
    }
    for (const QString file : {QStringLiteral("sqldb.db"), QStringLiteral("excel导入说明.txt")}) {
        if (!same && QFileInfo(from.filePath(file)).isFile()) copy_if_missing(from.filePath(file), to.filePath(file), false);
        if (!QFileInfo(to.filePath(file)).isFile()) missing << file;
    }
    return missing;
}

}  // namespace md
