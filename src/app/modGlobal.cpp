#include "app/modGlobal.h"

#include "shell/platform/ProcessLauncher.h"
#include "shell/platform/ProgramFolder.h"
#include "shell/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace modGlobal {

namespace {

    void Complain(const char* message)
    {
        std::fprintf(stderr, "dayvane-companion: %s\n", message);
    }

    [[noreturn]] void EndWithError(const char* message)
    {
        Complain(message);
        // No window, no application object yet: nothing to tear down but the process.
        std::exit(EXIT_FAILURE);
    }

} // namespace

QString CommandText(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' '));
}

StartOutcome Main(const QString& commandText, const MainWindowLoader& loadMainWindow, const Launcher& launch)
{
    // The lookup comes before the command line is looked at. Holding the lock is what makes an instance,
    // so two starts at the same moment cannot both go on.
    auto channel = std::make_unique<InstanceChannel>(MainWindowClass, MainWindowTitle);
    const InstanceChannel::Claim claim = channel->claim();
    const bool found = claim == InstanceChannel::Claim::Busy;

    if (commandText == u"/uninstall"_s) {
        // An uninstaller relies on the answer: a request that did not arrive must not pass for done, unless
        // the instance was already on its way out and let go of the identity meanwhile.
        if (found && !channel->post(WM_SHUTDOWN_REQUEST, 0, 0)
            && channel->claim() != InstanceChannel::Claim::Claimed)
            EndWithError("/uninstall: the running instance could not be reached; it was not asked to end");
        if (claim == InstanceChannel::Claim::Unavailable)
            EndWithError("/uninstall: no private folder for the instance channel; a running instance cannot "
                         "be found");
        return StartOutcome::Ended;
    }
    if (found) {
        // Tells the running instance that the user is looking for it; it opens its menu when it has no
        // tray icon to be found by. The start still ends at once, whatever the answer.
        channel->post(WM_PLAIN_START, 0, 0);
        QCoreApplication::setApplicationName(u"... duplicate instance."_s);
        return StartOutcome::Ended;
    }
    if (claim == InstanceChannel::Claim::Unavailable)
        Complain("no private folder for the instance channel; a second start will not be noticed");
    if (IsFirstRun())
        ImportDefaultSettings(launch ? launch : Launcher(&ProcessLauncher::startDetached));
    loadMainWindow(std::move(channel));
    return StartOutcome::Running;
}

bool IsFirstRun()
{
    return SettingsStore::current().read(Setting::TickerFontName).isEmpty();
}

void ImportDefaultSettings(const Launcher& launch)
{
    // The writer never creates keys: both values only land when the organizer made the Settings key. The
    // marker can stay missing for many starts; a choice the organizer stored meanwhile is kept.
    SettingsStore& store = SettingsStore::current();
    for (const Setting setting : { Setting::DateOrder, Setting::ClockFormat }) {
        if (store.read(setting).isEmpty())
            store.write(setting, 0);
    }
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
