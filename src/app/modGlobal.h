#pragma once

#include "shell/platform/InstanceChannel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

/** Start-up of the process: single instance, "/uninstall", first-run defaults, then the main window. */
namespace modGlobal {

/** Identity of the running instance's main window. */
inline const QString MainWindowClass = QStringLiteral("ThunderRT6FormDC");
inline const QString MainWindowTitle = QStringLiteral("Dayvane Sticky Notes and Schedule Ticker");
/** The shutdown request (WM_USER + 1), sent with wParam 0 and lParam 0. */
constexpr quint32 WM_SHUTDOWN_REQUEST = 1025;
/** A plain second start (WM_USER + 2), sent with wParam 0 and lParam 0. */
constexpr quint32 WM_PLAIN_START = 1026;

enum class StartOutcome {
    Ended, ///< "/uninstall" or a duplicate: the process ends at once
    Running ///< the main window is loaded; the process lives in the event loop
};

/** Loads the hidden main window, which takes over the instance channel. */
using MainWindowLoader = std::function<void(std::unique_ptr<InstanceChannel>)>;
/** Starts a program detached (program, arguments); the result is not looked at. */
using Launcher = std::function<bool(const QString&, const QStringList&)>;

/** The argument text that follows the program name: the arguments joined by single spaces. */
QString CommandText(const QStringList& arguments);

/** The start-up in its fixed order: instance lookup, "/uninstall" (the whole argument text, case-sensitive),
 *  duplicate end, first-run import, main window. An "/uninstall" whose request cannot be delivered to the
 *  running instance (or that cannot look for one) ends the process with a failure status and a message on
 *  stderr instead of returning. */
StartOutcome Main(
    const QString& commandText, const MainWindowLoader& loadMainWindow, const Launcher& launch = Launcher());

/** True when the ticker's "FontName" (the first-run marker) reads empty. */
bool IsFirstRun();

/** Resets the organizer's date order and clock (only under an existing Settings key) and starts the silent
 *  import of the program folder's notes.reg and ticker.reg, without waiting. */
void ImportDefaultSettings(const Launcher& launch);

/** The registry importer installed beside the executable, else the one found on the PATH. */
QString ImporterPath();

} // namespace modGlobal
