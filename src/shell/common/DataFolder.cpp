#include "shell/common/DataFolder.h"

#include "shell/common/cPathFinder.h"

#include <QDir>

namespace {
const QString subFolder = QStringLiteral("/Quillmark/Dayvane Deluxe");
}

QString DataFolder()
{
    QString base;
    try {
        base = cPathFinder().AppData();
    } catch (const AppDataError&) {
        // No usable base folder: keep a path anyway, so file access fails quietly instead of ending
        // the program at start-up.
        const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
        base = QDir::isAbsolutePath(dataHome) ? QDir::cleanPath(dataHome)
                                              : QDir::homePath() + QStringLiteral("/.local/share");
    }
    const QString folder = base + subFolder;
    QDir().mkpath(folder);
    return folder;
}
