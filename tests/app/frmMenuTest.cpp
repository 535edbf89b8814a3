/*
 * Tests frmMenu as the hidden main window. It covers the title and shutdown timer, requests
 * arriving through WindowProc and the instance channel, what Exit releases, the menu layout and
 * tray tip, and how start values, the organizer link and tray clicks decide whether the ticker and
 * notes show. SetUp claims the real instance identity inside a private runtime folder and keeps
 * the channel's socket path. It hands the channel to the menu with a settings store over the
 * test's hive file and a ticker. Tests needing organizer values write the hive with organizerKeys.
 */
#include "app/frmMenu.h"

#include "../support/FakePlatform.h"
#include "../support/TempEnvironment.h"
#include "app/modGlobal.h"
#include "shell/link/OrganizerLink.h"
#include "shell/platform/InstanceChannel.h"
#include "shell/registry/AppSettings.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/Registry.h"
#include "shell/settings/SettingsStore.h"
#include "ticker/ui/frmTicker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class frmMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(env.root() + u"/run"_s));
        env.set("XDG_RUNTIME_DIR", env.root() + u"/run"_s);
        auto channel = std::make_unique<InstanceChannel>(modGlobal::MainWindowClass, modGlobal::MainWindowTitle);
        // The menu receives an identity that is already claimed. The ASSERT fails the test if it
        // is busy.
        ASSERT_EQ(channel->claim(), InstanceChannel::Claim::Claimed);
        socketPath = channel->socketPath();
        hive = std::make_unique<HiveStore>(env.registryPath());
        store = std::make_unique<SettingsStore>(*hive);
        ticker = std::make_unique<frmTicker>(*store, platform.services());
        menu = std::make_unique<frmMenu>(std::move(channel), *store, platform.services(), tray);
        menu->setTicker(ticker.get());
        // Found by object name, so every test stops in SetUp if frmMenu names the timer
        // differently.
        tmrShutdown = menu->findChild<QTimer*>(u"tmrShutdown"_s);
        ASSERT_NE(tmrShutdown, nullptr);
    }

    /** Creates the organizer's keys, as its installation does. */
    void organizerKeys(const QString& values = QString())
    {
        QFile file(env.registryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Windows Registry Editor Version 5.00\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Ticker]\r\n"
            + values.toUtf8() + "\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Note]\r\n\r\n");
    }

    TempEnvironment env;
    FakePlatform platform;
    FakeTray tray;
    std::unique_ptr<HiveStore> hive;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<frmTicker> ticker;
    QString socketPath;
    std::unique_ptr<frmMenu> menu;
    QTimer* tmrShutdown = nullptr;
};

TEST_F(frmMenuTest, IsAHiddenWindowWithTheInstanceTitle)
{
    EXPECT_EQ(menu->windowTitle(), u"Dayvane Sticky Notes and Schedule Ticker"_s);
    EXPECT_FALSE(menu->isVisible());
    // The timer's interval is 10 ms, and it stays idle until a request starts it.
    EXPECT_EQ(tmrShutdown->interval(), 10);
    EXPECT_FALSE(tmrShutdown->isActive());
}

TEST_F(frmMenuTest, OnlyTheShutdownRequestStartsTheShutdownTimer)
{
    struct Case {
        quint32 message;
        bool starts;
    };
    // Of these numbers only 1025 starts the timer, and WindowProc returns 0 for each.
    const Case cases[] = { { 0, false }, { 1024, false }, { 1026, false }, { 513, false }, { 1025, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Stopped before each case, so a timer started by an earlier row cannot count.
        tmrShutdown->stop();
        EXPECT_EQ(menu->WindowProc(0, c.message, 0, 0), 0);
        EXPECT_EQ(tmrShutdown->isActive(), c.starts);
    }
}

TEST_F(frmMenuTest, ARequestOnTheChannelReachesWindowProc)
{
    menu->Load();
    InstanceChannel other(modGlobal::MainWindowClass, modGlobal::MainWindowTitle);
    // A second channel with the same identity finds it taken and is used only to post the request.
    ASSERT_EQ(other.claim(), InstanceChannel::Claim::Busy);
    ASSERT_TRUE(other.post(modGlobal::WM_SHUTDOWN_REQUEST, 0, 0));
    // Polls in 5 ms slices for up to five seconds and stops as soon as the timer runs.
    QDeadlineTimer deadline(5000);
    while (!tmrShutdown->isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(tmrShutdown->isActive());
}

TEST_F(frmMenuTest, ExitResetsNoteCountAndGivesUpTheIdentity)
{
    menu->Load();
    // A nonzero count makes the reset to "0" by Exit visible.
    AppSettings::write(AppSettings::Application, AppSettings::Section, u"NoteCount"_s, u"4"_s);
    ASSERT_TRUE(QFileInfo::exists(socketPath));
    menu->Exit();
    EXPECT_EQ(
        AppSettings::read(AppSettings::Application, AppSettings::Section, u"NoteCount"_s, u"missing"_s), u"0"_s);
    EXPECT_EQ(menu->channel(), nullptr);
    // Exit removes the socket file and drops the channel, so a new channel can claim the same
    // identity at once.
    EXPECT_FALSE(QFileInfo::exists(socketPath));
    InstanceChannel next(modGlobal::MainWindowClass, modGlobal::MainWindowTitle);
    EXPECT_EQ(next.claim(), InstanceChannel::Claim::Claimed);
}

TEST_F(frmMenuTest, TheMenuHasItsCaptionsInOrderAndTheTrayItsTip)
{
    QStringList captions;
    for (QAction* action : menu->mnuFile()->actions())
        captions << (action->isSeparator() ? u"-"_s : action->text());
    // Separators are listed as "-". Index 8 in this list is Restore, which must be disabled.
    EXPECT_EQ(captions,
        (QStringList { u"View Schedule Ticker"_s, u"-"_s, u"View Sticky Notes"_s, u"New Sticky Note"_s, u"-"_s,
            u"Sticky Notes Settings"_s, u"Start at Login"_s, u"-"_s, u"Restore"_s, u"Exit"_s }));
    EXPECT_FALSE(menu->mnuFile()->actions().at(8)->isEnabled());
    menu->Load();
    // "Failed" here, so three ampersands: the user reads one.
    EXPECT_EQ(tray.tip, u"Dayvane Sticky Notes & Schedule Ticker"_s);
    // A second load neither adds a second icon nor hooks twice.
    menu->Load();
    // tray.adds counts icon additions; two loads must still make only one.
    EXPECT_EQ(tray.adds, 1);
    EXPECT_TRUE(menu->isHooked());
}

// An empty value list counts as shown, as does AutoStart 1 with Launch 0; only both at 0 keeps the
// ticker hidden and unloaded. Each case builds its own menu on an unclaimed channel named Other,
// with its own tray, so the fixture's menu is untouched, and each case ends it with Exit.
TEST_F(frmMenuTest, StartValuesDecideWhetherTheTickerShows)
{
    struct Case {
        const char* values;
        bool shown;
    };
    const Case cases[] = {
        { "", true }, // both missing count as different from "0"
        { "\"Launch\"=dword:00000000\r\n\"AutoStart\"=dword:00000000\r\n", false },
        { "\"Launch\"=dword:00000000\r\n\"AutoStart\"=dword:00000001\r\n", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        organizerKeys(QString::fromLatin1(c.values));
        auto channel = std::make_unique<InstanceChannel>(u"Other"_s, u"Other"_s);
        FakeTray otherTray;
        frmTicker hostTicker(*store, platform.services());
        frmMenu host(std::move(channel), *store, platform.services(), otherTray);
        host.setTicker(&hostTicker);
        host.Load();
        EXPECT_EQ(host.mnuTicker()->text(), c.shown ? u"Hide Schedule Ticker"_s : u"View Schedule Ticker"_s);
        EXPECT_EQ(host.tickerShown(), c.shown);
        EXPECT_EQ(hostTicker.isLoaded(), c.shown);
        EXPECT_EQ(hostTicker.isVisible(), c.shown);
        host.Exit();
    }
}

TEST_F(frmMenuTest, LaunchFlagShowsTheTickerOnceAndIsReset)
{
    organizerKeys(u"\"AutoStart\"=dword:00000000\r\n\"Launch\"=dword:00000000\r\n"_s);
    // The link is built over the same store, and the test calls check() after each write. The menu
    // reacts only at those calls.
    OrganizerLink link(*store, env.root() + u"/data"_s);
    menu->listenTo(link);
    menu->Load();
    ASSERT_FALSE(ticker->isLoaded());
    store->write(Setting::TickerLaunch, 1);
    link.check();
    EXPECT_TRUE(ticker->isVisible());
    EXPECT_EQ(store->read(Setting::TickerLaunch), u"0"_s);
    // Raised again while shown: the ticker stays.
    store->write(Setting::TickerLaunch, 1);
    link.check();
    EXPECT_TRUE(ticker->isVisible());
    EXPECT_EQ(store->read(Setting::TickerLaunch), u"0"_s);
    EXPECT_EQ(menu->mnuTicker()->text(), u"Hide Schedule Ticker"_s);
    // The ticker's own close button hides it and puts the caption back.
    ticker->cmdClose_Click();
    EXPECT_FALSE(ticker->isVisible());
    EXPECT_FALSE(menu->tickerShown());
    EXPECT_EQ(menu->mnuTicker()->text(), u"View Schedule Ticker"_s);
}

/** Notes whose import records what the flags read while it ran. */
class HandOverNotes final : public NotesHooks {
public:
    // Keeps references to the store and the ticker, which must outlive it.
    HandOverNotes(const SettingsStore& store, const frmTicker& ticker)
        : m_store(store)
        , m_ticker(ticker)
    {
    }
    // Records the Update value and the ticker's visibility at the moment of the call, then returns
    // false.
    bool ImportNote() override
    {
        imports << (u"Update="_s + m_store.read(Setting::NoteUpdate) + u" ticker shown="_s
            + (m_ticker.isVisible() ? u"yes"_s : u"no"_s));
        return false;
    }
    QStringList imports;

private:
    const SettingsStore& m_store;
    const frmTicker& m_ticker;
};

// With Update and Launch both 1 before start, Load neither imports nor shows the ticker. The first
// check imports while the ticker is still hidden, then shows it and resets both values to 0. A
// second check finds nothing pending, so the import count stays at one.
TEST_F(frmMenuTest, AHandOverAndLaunchBeforeStartAreImportedThenShownAndBothCleared)
{
    organizerKeys(u"\"AutoStart\"=dword:00000001\r\n\"Launch\"=dword:00000001\r\n"_s);
    store->write(Setting::NoteUpdate, 1);
    HandOverNotes notes(*store, *ticker);
    menu->setNotes(&notes);
    OrganizerLink link(*store, env.root() + u"/data"_s);
    menu->listenTo(link);
    menu->Load();
    // A pending hand-over keeps the load from showing the ticker.
    EXPECT_FALSE(ticker->isVisible());
    link.check();
    EXPECT_EQ(notes.imports, QStringList { u"Update=1 ticker shown=no"_s });
    EXPECT_TRUE(ticker->isVisible());
    EXPECT_EQ(store->read(Setting::NoteUpdate), u"0"_s);
    EXPECT_EQ(store->read(Setting::TickerLaunch), u"0"_s);
    link.check();
    EXPECT_EQ(notes.imports.size(), 1);
}

TEST_F(frmMenuTest, LeftClickWithoutLiveNotesResetsTheNotesCaption)
{
    organizerKeys(u"\"AutoStart\"=dword:00000000\r\n\"Launch\"=dword:00000000\r\n"_s);
    menu->Load();
    menu->setNotesShown(true);
    // The right click opens the menu with the hide caption from the shown state set above. The
    // later left click, with no live notes, clears that state and opens the menu with the view
    // caption.
    tray.click(TrayIcon::WM_RBUTTONUP);
    EXPECT_EQ(menu->mnuViewNotes()->text(), u"Hide Sticky Notes"_s);
    // Closed so that the left click is seen opening the menu again.
    menu->mnuFile()->close();
    tray.click(TrayIcon::WM_LBUTTONUP);
    EXPECT_TRUE(menu->NoLiveNotes());
    EXPECT_FALSE(menu->notesShown());
    EXPECT_EQ(menu->mnuViewNotes()->text(), u"View Sticky Notes"_s);
    EXPECT_TRUE(menu->mnuFile()->isVisible());
    menu->mnuFile()->close();
    // Without notes the command says so.
    menu->mnuViewNotes_Click();
    ASSERT_EQ(platform.messages.shown.size(), 1u);
    EXPECT_EQ(platform.messages.shown[0].first, u"There are no notes to display."_s);
}

// WM_PLAIN_START opens the file menu only once the tray icon is gone. While the icon is shown, the
// request leaves the menu closed.
TEST_F(frmMenuTest, APlainSecondStartOpensTheMenuOnlyWithoutATray)
{
    organizerKeys(u"\"AutoStart\"=dword:00000000\r\n\"Launch\"=dword:00000000\r\n"_s);
    menu->Load();
    ASSERT_TRUE(tray.isShown());
    menu->WindowProc(0, modGlobal::WM_PLAIN_START, 0, 0);
    // Visibility is checked only after a pass of the event loop, so a menu opened through it would
    // already show.
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->mnuFile()->isVisible());
    tray.remove();
    menu->WindowProc(0, modGlobal::WM_PLAIN_START, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu->mnuFile()->isVisible());
    menu->mnuFile()->close();
}

} // namespace
