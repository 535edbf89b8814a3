/*
 * Finds the installation folder. An environment override wins. Otherwise the executable's folder
 * is checked for notes.reg or ticker.reg, then its ../share/dayvane, and the executable's folder
 * is the fallback.
 */
#include "shell/platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramFolder {

namespace {

    bool holdsDefaultSettings(const QString& folder)
    {
        return QFileInfo(folder + QStringLiteral("/notes.reg")).isFile()
            || QFileInfo(folder + QStringLiteral("/ticker.reg")).isFile();
    }

} // namespace

QString path()
{
    const QString overridden = qEnvironmentVariable("DAYVANE_PROGRAM_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    return installationFolder(executableFolder());
}

QString executableFolder()
{
    // The start-up decides about duplicates before any application object exists.
    if (QCoreApplication::instance() != nullptr)
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    // Before an application object exists, the folder is /proc/self/exe's resolved path without
    // its last part, so /usr/bin/dayvane gives /usr/bin; an unresolvable link gives an empty
    // string.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString installationFolder(const QString& executableFolder)
{
    const QString beside = QDir::cleanPath(executableFolder);
    if (beside.isEmpty() || holdsDefaultSettings(beside))
        return beside;
    // The usual Linux layout: programs in <prefix>/bin, their data in <prefix>/share/<name>.
    const QString shared = QDir::cleanPath(beside + QStringLiteral("/../share/dayvane"));
    // From /usr/bin the candidate is /usr/share/dayvane; an empty executable folder has already
    // returned above.
    if (holdsDefaultSettings(shared))
        return shared;
    return beside;
}

} // namespace ProgramFolder
