#include "shell/platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramFolder {

QString path()
{
    const QString overridden = qEnvironmentVariable("DAYVANE_PROGRAM_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    return executableFolder();
}

QString executableFolder()
{
    // The start-up decides about duplicates before any application object exists.
    if (QCoreApplication::instance() != nullptr)
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

} // namespace ProgramFolder
