#include "shell/common/cPathFinder.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString cleanFolder(const QString& path)
{
    return QDir::cleanPath(path); // also drops a trailing separator
}

// The base folder the environment names, or "" when none is absolute (relative values are invalid).
QString baseFolder(bool useGlobal)
{
    if (useGlobal) {
        const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
        for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            if (QDir::isAbsolutePath(dir))
                return cleanFolder(dir);
        }
        return QStringLiteral("/usr/local/share");
    }
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(dataHome))
        return cleanFolder(dataHome);
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return cleanFolder(home + QStringLiteral("/.local/share"));
    return QString();
}

} // namespace

AppDataError::AppDataError(quint32 number, const QString& description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
{
}

QString AppDataError::source() const
{
    return QStringLiteral("cPathFinder.AppData");
}

QString cPathFinder::AppData(bool useGlobal) const
{
    const QString folder = baseFolder(useGlobal);
    if (folder.isEmpty())
        throw AppDataError(AppDataError::InvalidFolderId, QStringLiteral("An invalid folder ID was specified"));
    // Asked for with the create flag: a missing folder is made, one that cannot be made does not exist.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw AppDataError(AppDataError::FolderDoesNotExist, QStringLiteral("The folder does not exist"));
    if (!QFileInfo(folder).isDir())
        throw AppDataError(AppDataError::FolderDoesNotExist, QStringLiteral("The folder does not exist"));
    return folder;
}
