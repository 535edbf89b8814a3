#include "DayvaneVersion.h"
#include "app/frmMenu.h"
#include "app/modGlobal.h"
#include "notes/ui/StickyNotes.h"
#include "shell/common/DataFolder.h"
#include "shell/link/OrganizerLink.h"
#include "shell/platform/TerminationSignals.h"
#include "shell/settings/SettingsStore.h"
#include "shell/ui/DesktopPlatform.h"
#include "shell/ui/SystemTrayIcon.h"
#include "ticker/ui/frmTicker.h"

#include <QApplication>
#include <cstdio>
#include <memory>

namespace {

const char HelpText[]
    = "usage: dayvane-companion [/uninstall]\n"
      "Starts the Dayvane companion for this user: a tray icon with the schedule ticker and the sticky notes.\n"
      "A second start reaches the running companion instead of starting another.\n"
      "  /uninstall  asks the running companion to end (the organizer's uninstaller does this)\n"
      "  --help      prints this text\n"
      "  --version   prints the version\n";

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // Answered from a terminal before any instance is looked for or any display is opened.
    const QString first = arguments.value(0);
    if (first == QStringLiteral("--version")) {
        std::fputs("dayvane-companion " DV_VERSION "\n", stdout);
        return 0;
    }
    if (first == QStringLiteral("--help") || first == QStringLiteral("-h")) {
        std::fputs(HelpText, stdout);
        return 0;
    }

    // From here on a logout or shutdown (SIGTERM) ends the program through Exit, even while it starts.
    TerminationSignals::catchEarly();

    // The ticker places itself on the screen, which a Wayland client may not do: run through XWayland
    // unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    // The application object (and its display connection) is only made for a real start: a duplicate or
    // an "/uninstall" ends before any window exists.
    std::unique_ptr<QApplication> app;
    std::unique_ptr<DesktopPlatform> platform;
    std::unique_ptr<SystemTrayIcon> tray;
    std::unique_ptr<StickyNotes> notes;
    std::unique_ptr<frmTicker> ticker;
    std::unique_ptr<OrganizerLink> link;
    std::unique_ptr<frmMenu> mainWindow;
    std::unique_ptr<TerminationSignals> termination;
    const auto outcome
        = modGlobal::Main(modGlobal::CommandText(arguments), [&](std::unique_ptr<InstanceChannel> channel) {
              app = std::make_unique<QApplication>(argc, argv);
              termination = std::make_unique<TerminationSignals>();
              // Only Exit ends the program, never a closed window.
              app->setQuitOnLastWindowClosed(false);
              platform = std::make_unique<DesktopPlatform>();
              tray = std::make_unique<SystemTrayIcon>();
              SettingsStore& store = SettingsStore::current();
              mainWindow = std::make_unique<frmMenu>(std::move(channel), store, platform->services(), *tray);
              // A logout, a shutdown or a terminal that goes ends the program as Exit does, saving first.
              QObject::connect(termination.get(), &TerminationSignals::terminationRequested, mainWindow.get(),
                  &frmMenu::requestExit);
              QObject::connect(app.get(), &QCoreApplication::aboutToQuit, mainWindow.get(), &frmMenu::Exit);
              notes = std::make_unique<StickyNotes>(store, DataFolder(), platform->services().messages);
              // The ticker is made here but loads with its first showing.
              ticker = std::make_unique<frmTicker>(store, platform->services());
              link = std::make_unique<OrganizerLink>(store, DataFolder());
              mainWindow->setNotes(notes.get());
              mainWindow->setTicker(ticker.get());
              mainWindow->listenTo(*link);
              ticker->listenTo(*link);
              mainWindow->Load();
              link->start();
          });
    if (outcome == modGlobal::StartOutcome::Ended)
        return 0;
    const int code = app->exec();
    link.reset();
    mainWindow.reset();
    ticker.reset();
    notes.reset();
    return code;
}
