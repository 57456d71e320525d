/*
 * Maps a chosen file to a stored path under a run directory folder, and a stored path back to a
 * file on disk. Stored paths use backslashes and document_file turns them back to '/'.
 * copy_document resolves its target through document_file, so a stored path outside the folder
 * gives an empty target and nothing is copied.
 */
#include "core/DocumentFiles.h"

#include "platform/ini/RunDir.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace md {

QString proposed_document_path(const QString& folder, const QString& name, const QString& chosen_file) {
    // The extension of the file name alone: a dot in a folder name is no extension.
    QString file = chosen_file;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a '/' lastIndexOf gives -1, so mid(0) keeps the whole name.
    file = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? file.mid(dot) : QString();
    QString dir = folder;
    dir.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QLatin1Char('\\') + dir + QLatin1Char('\\') + name + ext;
}

QString file_name_safe(const QString& text) {
    static const QString bad = QStringLiteral("/\\:*?\"<>|");
    QString out = text;
    for (QChar& ch : out)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f || bad.contains(ch)) ch = QLatin1Char('_');
    return out;
}

QString document_file(const QString& folder, const QString& stored_path) {
    QString rel = stored_path;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    // The closing '/' belongs to the prefix: with folder data/rzfj, data/rzfj2/x.pdf is refused,
    // while data/rzfj/x.pdf leaves x.pdf.
    const QString prefix = folder + QLatin1Char('/');
    if (!rel.startsWith(prefix, Qt::CaseInsensitive))
        return {};
    rel = rel.mid(prefix.size());
    if (rel.isEmpty() || !path_stays_inside(folder, rel))
        return {};
    return QDir::cleanPath(run_path(folder) + QLatin1Char('/') + rel);
}

bool copy_document(const QString& source, const QString& folder, const QString& stored_path) {
    const QString target = document_file(folder, stored_path);
    return !target.isEmpty() && copy_private_file(source, target);
}

}  // namespace md
