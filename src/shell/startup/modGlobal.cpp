#include "shell/startup/modGlobal.h"

#include "shell/platform/ProcessLauncher.h"
#include "shell/platform/ProgramFolder.h"
#include "shell/registry/Registry.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace modGlobal {

QString CommandText(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' '));
}

StartOutcome Main(const QString& commandText, const MainWindowLoader& loadMainWindow, const Launcher& launch)
{
    // The lookup comes before the command line is looked at. Holding the lock is what makes an instance,
    // so two starts at the same moment cannot both go on.
    auto channel = std::make_unique<InstanceChannel>(MainWindowClass, MainWindowTitle);
    const bool found = channel->claim() == InstanceChannel::Claim::Busy;

    if (commandText == u"/uninstall"_s) {
        if (found)
            channel->post(WM_SHUTDOWN_REQUEST, 0, 0);
        return StartOutcome::Ended;
    }
    if (found) {
        QCoreApplication::setApplicationName(u"... duplicate instance."_s);
        return StartOutcome::Ended;
    }
    if (IsFirstRun())
        ImportDefaultSettings(launch ? launch : Launcher(&ProcessLauncher::startDetached));
    loadMainWindow(std::move(channel));
    return StartOutcome::Running;
}

bool IsFirstRun()
{
    return Registry::ReadRegistryValue(RegistryKeys::Ticker, u"FontName"_s).isEmpty();
}

void ImportDefaultSettings(const Launcher& launch)
{
    // The writer never creates keys: both values only land when the organizer made the Settings key.
    Registry::WriteRegistryValue(RegistryKeys::Settings, u"Int35"_s, u"0"_s, Registry::REG_DWORD);
    Registry::WriteRegistryValue(RegistryKeys::Settings, u"Int36"_s, u"0"_s, Registry::REG_DWORD);
    const QString folder = ProgramFolder::path();
    const QString importer = ImporterPath();
    launch(importer, { u"/S"_s, folder + u"/notes.reg"_s });
    launch(importer, { u"/S"_s, folder + u"/ticker.reg"_s });
}

QString ImporterPath()
{
    const QFileInfo beside(ProgramFolder::executableFolder() + u"/dvreg"_s);
    return beside.isFile() && beside.isExecutable() ? beside.filePath() : u"dvreg"_s;
}

} // namespace modGlobal
