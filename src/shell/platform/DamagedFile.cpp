/*
 * Preserves unreadable file content beside the original. keep first looks for an earlier copy with
 * identical bytes and reuses it; otherwise it writes a new copy through AtomicFile under a name
 * from freeName. moveAside instead renames the original itself to such a name.
 */
#include "shell/platform/DamagedFile.h"

#include "shell/platform/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

QString DamagedFile::freeName(const QString& path, const QDateTime& now)
{
    const QString base = path + u".damaged-"_s + now.toString(u"yyyyMMdd-HHmmss"_s);
    QString candidate = base;
    // A dangling link counts as taken too: nothing must be written through it.
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = base + u'-' + QString::number(n);
    return candidate;
}

DamagedFile::Copy DamagedFile::keep(const QString& path, const QByteArray& bytes, const QDateTime& now)
{
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    const QString prefix = file.fileName() + u".damaged-"_s;
    for (const QString& name : folder.entryList({ prefix + u'*' }, QDir::Files | QDir::Hidden)) {
        QFile old(folder.filePath(name));
        // Comparing sizes first avoids reading copies that cannot match; the Hidden filter lets
        // names that start with a dot be found too.
        if (old.size() == bytes.size() && old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
            return { old.fileName(), false, QString() };
    }
    const QString candidate = freeName(folder.filePath(file.fileName()), now);
    const QString error = AtomicFile::replace(candidate, bytes);
    if (!error.isEmpty())
        return { QString(), false, error };
    return { candidate, true, QString() };
}

QString DamagedFile::moveAside(const QString& path, const QDateTime& now)
{
    const QString target = freeName(path, now);
    // Empty when the rename fails, for example when the source is missing or the folder cannot be
    // written.
    return QFile::rename(path, target) ? target : QString();
}
