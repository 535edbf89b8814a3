#include "app/frmMenu.h"

#include "app/modGlobal.h"
#include "shell/common/DataFolder.h"
#include "shell/link/OrganizerLink.h"
#include "shell/platform/Autostart.h"
#include "shell/platform/TrayIcon.h"
#include "shell/platform/WindowMessageEvent.h"
#include "shell/registry/HiveStore.h"
#include "shell/settings/SettingsStore.h"
#include "shell/startup/WindowsVersionName.h"
#include "ticker/ui/frmTicker.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

// The icon resource lives in this static library: it has to be registered by hand.
static void initResources()
{
    Q_INIT_RESOURCE(app);
}

namespace {

/** The application icon "AAAppicon": the sizes trays and window lists ask for, drawn from the SVG picture
 *  that is installed as the theme icon. Pictures of fixed sizes need no SVG support at start-up. */
QIcon appIcon()
{
    QIcon icon;
    for (const int size : { 16, 22, 24, 32, 48, 64 })
        icon.addFile(u":/AAAppicon-%1.png"_s.arg(size), QSize(size, size));
    return icon;
}

/** The tray tip: its ampersands are prefixes, so the user reads one "&" between the two names. */
QString trayTip()
{
    const bool windows98 = WindowsVersionName() == u"Windows 98"_s;
    const QString raw = u"Dayvane Sticky Notes "_s + (windows98 ? u"&&"_s : u"&&&"_s) + u" Schedule Ticker"_s;
    // What the user sees: each "&&" shows one "&", a lone "&" only marks the next character.
    QString shown;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'&') {
            if (i + 1 < raw.size() && raw[i + 1] == u'&') {
                shown += u'&';
                ++i;
            }
            continue;
        }
        shown += raw[i];
    }
    return shown;
}

} // namespace

frmMenu::frmMenu(std::unique_ptr<InstanceChannel> channel, SettingsStore& store, const PlatformServices& platform,
    TrayIcon& tray, QWidget* parent)
    : QWidget(parent)
    , m_channel(std::move(channel))
    , m_store(store)
    , m_platform(platform)
    , m_tray(tray)
    , tmrShutdown(this)
{
    initResources();
    setObjectName(u"frmMenu"_s);
    setWindowTitle(modGlobal::MainWindowTitle);
    tmrShutdown.setObjectName(u"tmrShutdown"_s);
    tmrShutdown.setInterval(ShutdownDelay);
    connect(&tmrShutdown, &QTimer::timeout, this, &frmMenu::tmrShutdown_Timer);
    connect(&m_tray, &TrayIcon::callback, this, &frmMenu::trayCallback);
    createMenu();
}

frmMenu::~frmMenu()
{
    delete m_mnuFile;
}

void frmMenu::setTicker(frmTicker* ticker)
{
    if (m_ticker != nullptr)
        disconnect(m_ticker, nullptr, this, nullptr);
    m_ticker = ticker;
    if (m_ticker == nullptr)
        return;
    m_ticker->setWindowIcon(appIcon());
    connect(m_ticker, &frmTicker::closedByUser, this, [this] { setTickerShown(false); });
    connect(m_ticker, &frmTicker::applicationMenuWanted, this, [this](QPoint at) {
        // Without a tray the strip is the way to the menu.
        if (!m_tray.isShown())
            showMenuAt(at);
    });
}

void frmMenu::listenTo(const OrganizerLink& link)
{
    connect(&link, &OrganizerLink::noteUpdate, this, &frmMenu::noteUpdateRequested);
    connect(&link, &OrganizerLink::launch, this, &frmMenu::launchRequested);
}

void frmMenu::setNotes(NotesHooks* notes)
{
    m_notes = notes != nullptr ? notes : &m_noNotes;
    m_notes->setNewNoteListener([this] { mnuNewNote_Click(); });
}

void frmMenu::createMenu()
{
    m_mnuFile = new QMenu(u"File"_s);
    m_mnuFile->setObjectName(u"mnuFile"_s);
    m_mnuTicker = m_mnuFile->addAction(TickerViewCaption, this, &frmMenu::mnuTicker_Click);
    m_mnuTicker->setObjectName(u"mnuTicker"_s);
    m_mnuFile->addSeparator()->setObjectName(u"mnuSep1"_s);
    m_mnuViewNotes = m_mnuFile->addAction(NotesViewCaption, this, &frmMenu::mnuViewNotes_Click);
    m_mnuViewNotes->setObjectName(u"mnuViewNotes"_s);
    m_mnuNewNote = m_mnuFile->addAction(u"New Sticky Note"_s, this, &frmMenu::mnuNewNote_Click);
    m_mnuNewNote->setObjectName(u"mnuNewNote"_s);
    m_mnuFile->addSeparator()->setObjectName(u"mnuSep2"_s);
    m_mnuSettings = m_mnuFile->addAction(u"Sticky Notes Settings"_s, this, &frmMenu::mnuSettings_Click);
    m_mnuSettings->setObjectName(u"mnuSettings"_s);
    // The login start is a file that the user or the desktop may change meanwhile: read at every opening.
    QAction* startAtLogin = m_mnuFile->addAction(u"Start at Login"_s);
    startAtLogin->setObjectName(u"mnuStartAtLogin"_s);
    startAtLogin->setCheckable(true);
    connect(m_mnuFile, &QMenu::aboutToShow, startAtLogin,
        [startAtLogin] { startAtLogin->setChecked(Autostart::isEnabled()); });
    connect(startAtLogin, &QAction::triggered, this, [this, startAtLogin](bool checked) {
        const QString error
            = checked ? Autostart::enable(QCoreApplication::applicationFilePath()) : Autostart::disable();
        startAtLogin->setChecked(Autostart::isEnabled());
        if (!error.isEmpty())
            m_platform.messages.show(u"Start at Login: "_s + error, modGlobal::MainWindowTitle);
    });
    m_mnuFile->addSeparator()->setObjectName(u"mnuSep3"_s);
    m_mnuRestore = m_mnuFile->addAction(u"Restore"_s);
    m_mnuRestore->setObjectName(u"mnuRestore"_s);
    m_mnuRestore->setEnabled(false);
    m_mnuExit = m_mnuFile->addAction(u"Exit"_s, this, &frmMenu::mnuExit_Click);
    m_mnuExit->setObjectName(u"mnuExit"_s);
}

// ---- load

void frmMenu::Load()
{
    // The icon, also the application's.
    setWindowIcon(appIcon());
    QApplication::setWindowIcon(appIcon());
    // The message hook, once.
    HookWindow();
    // The data folder, created when missing.
    DataFolder();
    // Every stored note, hidden for now.
    m_notes->LoadNotes();
    // Stored notes are live until the user discards them: without this neither the start below nor a menu
    // opened without the tray would show them.
    m_noLiveNotes = !m_notes->anyLiveNote();
    // The tray icon; a second load finds it in place.
    HideInTray();
    // The ticker, unless a note hand-over is pending.
    if (!m_store.isSet(Setting::NoteUpdate)) {
        const bool launch = !m_store.isClear(Setting::TickerLaunch);
        const bool autoStart = !m_store.isClear(Setting::TickerAutoStart);
        if ((launch || autoStart) && !m_tickerShown)
            mnuTicker_Click();
    }
    // The notes on screen when the organizer starts them with the program.
    if (m_store.isSet(Setting::NoteAutoStart) && !m_store.isSet(Setting::TickerLaunch)) {
        m_quietToggle = true;
        mnuViewNotes_Click();
        // Meant for this start only: the notes shown, a later command without notes must say so.
        m_quietToggle = false;
    }
}

void frmMenu::HookWindow()
{
    if (m_hooked)
        return;
    if (m_channel != nullptr)
        m_channel->listen(this);
    m_hooked = true;
}

void frmMenu::UnhookWindow()
{
    if (!m_hooked)
        return;
    // Nobody may find an instance that is on its way out: the channel goes first.
    m_channel.reset();
    m_hooked = false;
}

void frmMenu::HideInTray()
{
    m_tray.add(appIcon(), trayTip());
}

void frmMenu::RemoveFromTray()
{
    m_tray.remove();
}

// ---- messages from other processes

qint32 frmMenu::WindowProc(quintptr /*hwnd*/, quint32 message, qint32 /*wParam*/, qint32 /*lParam*/)
{
    // Only record the request here; the exit itself runs from the timer, outside message dispatch.
    if (message == modGlobal::WM_SHUTDOWN_REQUEST)
        tmrShutdown.start();
    // Without a tray icon a second start is the user's way back to the menu.
    if (message == modGlobal::WM_PLAIN_START && !m_tray.isShown())
        QTimer::singleShot(0, this, [this] { showMenuAt(QCursor::pos()); });
    return 0;
}

bool frmMenu::event(QEvent* event)
{
    if (event->type() == WindowMessageEvent::eventType()) {
        const auto* msg = static_cast<WindowMessageEvent*>(event);
        if (m_hooked)
            WindowProc(internalWinId(), msg->message(), msg->wParam(), msg->lParam());
        return true;
    }
    return QWidget::event(event);
}

// ---- tray and menu

void frmMenu::trayCallback(int mouseMessage)
{
    if (mouseMessage == TrayIcon::WM_LBUTTONUP) {
        m_noLiveNotes = !m_notes->anyLiveNote();
        if (m_noLiveNotes)
            setNotesShown(false);
        showMenuAt(QCursor::pos());
    } else if (mouseMessage == TrayIcon::WM_RBUTTONUP) {
        showMenuAt(QCursor::pos());
    }
}

void frmMenu::showMenuAt(const QPoint& globalPos)
{
    m_mnuFile->popup(globalPos);
    m_mnuFile->activateWindow();
}

void frmMenu::setTickerShown(bool shown)
{
    m_tickerShown = shown;
    m_mnuTicker->setText(shown ? TickerHideCaption : TickerViewCaption);
}

void frmMenu::setNotesShown(bool shown)
{
    m_notesShown = shown;
    m_mnuViewNotes->setText(shown ? NotesHideCaption : NotesViewCaption);
}

void frmMenu::mnuTicker_Click()
{
    if (!m_tickerShown) {
        if (m_ticker != nullptr)
            m_ticker->showTicker();
        setTickerShown(true);
    } else {
        if (m_ticker != nullptr)
            m_ticker->hideTicker();
        setTickerShown(false);
    }
}

void frmMenu::mnuViewNotes_Click()
{
    if (!m_noLiveNotes && m_notes->hasStoredNotes()) {
        if (m_notesShown) {
            m_notes->HideNotes();
            setNotesShown(false);
        } else {
            m_notes->ViewNotes();
            setNotesShown(true);
        }
        return;
    }
    if (!m_quietToggle)
        m_platform.messages.show(NoNotesText, modGlobal::MainWindowTitle);
    m_quietToggle = false;
}

void frmMenu::mnuNewNote_Click()
{
    if (!m_exiting && m_notes->NewNote())
        noteAdded();
}

void frmMenu::noteAdded()
{
    m_noLiveNotes = false;
    // Hidden notes come on screen with the new one.
    if (!m_notesShown)
        mnuViewNotes_Click();
}

void frmMenu::mnuSettings_Click()
{
    m_notes->openSettings();
}

// ---- the organizer's requests

void frmMenu::noteUpdateRequested()
{
    if (m_exiting)
        return;
    if (m_notes->ImportNote())
        noteAdded();
    m_store.write(Setting::NoteUpdate, 0);
}

void frmMenu::launchRequested()
{
    if (m_exiting)
        return;
    if (!m_tickerShown)
        mnuTicker_Click();
    m_store.write(Setting::TickerLaunch, 0);
}

// ---- shutdown request

void frmMenu::tmrShutdown_Timer()
{
    tmrShutdown.stop();
    mnuExit_Click();
}

// ---- exit

void frmMenu::Exit()
{
    if (m_exiting)
        return;
    m_exiting = true;
    m_mnuFile->close();
    // The other windows first: the ticker writes its settings file.
    if (m_ticker != nullptr) {
        m_ticker->Unload();
        m_ticker->hide();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window != m_ticker && window->isVisible())
            window->close();
    }
    // The next hand-over cascades from the first place again.
    m_store.write(Setting::NoteCount, 0);
    RemoveFromTray();
    // Saves or deletes the notes; the process ends with this window.
    Unload();
}

void frmMenu::Unload()
{
    UnhookWindow();
    m_notes->shutdown();
    // The main window is the last window; with it the process ends.
    QCoreApplication::exit(0);
}
