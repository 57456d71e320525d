#include "platform/ini/RunDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// The canonical form of `path` as far as it exists, with the missing rest appended as written.
QString canonical_as_far_as_exists(const QString& path) {
    QString head = QDir::cleanPath(path), tail;
    while (!QFileInfo::exists(head)) {
        const qsizetype slash = head.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) return QDir::cleanPath(path);
        tail = head.mid(slash) + tail;
        head = head.left(slash);
    }
    return QFileInfo(head).canonicalFilePath() + tail;
}

// Makes the missing folders of `dir` for their owner alone and narrows `dir` itself to 0700.
bool make_private_folder(const QString& dir) {
    QStringList missing;
    QString d = QDir::cleanPath(dir);
    while (!QFileInfo::exists(d)) {
        missing.prepend(d);
        const qsizetype slash = d.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) return false;
        d = d.left(slash);
    }
    for (const QString& m : std::as_const(missing))
        if (::mkdir(QFile::encodeName(m).constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    const QByteArray name = QFile::encodeName(dir);
    if (::stat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (st.st_uid == ::geteuid() && (st.st_mode & 077)) ::chmod(name.constData(), 0700);
    return true;
}

// Writes what `fill` writes into a new file beside `path` (created exclusively, never through a
// link, mode 0600), then puts it in the place of `path`.
bool write_private(const QString& path, const std::function<bool(int fd)>& fill) {
    const QFileInfo target(path);
    if (target.isSymLink() || (target.exists() && !target.isFile())) return false;
    const QString dir = target.absolutePath();
    if (!make_private_folder(dir)) return false;
    // A short name of its own: the target's name may already use the whole 255 bytes a name may have.
    QByteArray temp = QFile::encodeName(dir + QStringLiteral("/.md-write.XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0 && fill(fd) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) ::unlink(temp.constData());
    return ok;
}

bool write_all(int fd, const char* p, qint64 n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, size_t(n));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= w;
    }
    return true;
}

}  // namespace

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
    if (!full.startsWith(base + QLatin1Char('/')))
        return false;
    // A link inside the folder could lead anywhere: the target's folder must really lie inside
    // the folder (which itself may be a link the user made), and the target must be no link.
    if (QFileInfo(full).isSymLink())
        return false;
    const QString real_base = canonical_as_far_as_exists(base);
    const QString real_parent = canonical_as_far_as_exists(QFileInfo(full).absolutePath());
    return real_parent == real_base || real_parent.startsWith(real_base + QLatin1Char('/'));
}

bool write_private_file(const QString& path, const QByteArray& bytes) {
    return write_private(path, [&bytes](int fd) { return write_all(fd, bytes.constData(), bytes.size()); });
}

bool copy_private_file(const QString& source, const QString& path) {
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly)) return false;
    return write_private(path, [&in](int fd) {
        char buf[64 * 1024];
        for (;;) {
            const qint64 n = in.read(buf, sizeof buf);
            if (n < 0) return false;
            if (n == 0) return true;
            if (!write_all(fd, buf, n)) return false;
        }
    });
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
