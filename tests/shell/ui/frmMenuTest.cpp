/*
 * Tests frmMenu, the hidden window that owns the instance channel. Each fixture claims the channel
 * inside a temporary runtime folder, hands it to a new frmMenu, loads the window and finds its
 * shutdown timer by object name. The tests check the title, which message numbers start the timer,
 * that a request from a second instance reaches WindowProc, and that Exit frees the identity.
 */
#include "shell/ui/frmMenu.h"

#include "../../support/TempEnvironment.h"
#include "shell/platform/InstanceChannel.h"
#include "shell/registry/AppSettings.h"
#include "shell/startup/modGlobal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class frmMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(env.root() + u"/run"_s));
        // This is set before the channel is made, so the channel sees the temporary folder and not
        // the user's own.
        env.set("XDG_RUNTIME_DIR", env.root() + u"/run"_s);
        auto channel = std::make_unique<InstanceChannel>(modGlobal::MainWindowClass, modGlobal::MainWindowTitle);
        ASSERT_EQ(channel->claim(), InstanceChannel::Claim::Claimed);
        // The path is read while the fixture still owns the channel; after the move the window
        // holds it.
        socketPath = channel->socketPath();
        menu = std::make_unique<frmMenu>(std::move(channel));
        menu->Load();
        tmrShutdown = menu->findChild<QTimer*>(u"tmrShutdown"_s);
        ASSERT_NE(tmrShutdown, nullptr);
    }

    TempEnvironment env;
    QString socketPath;
    std::unique_ptr<frmMenu> menu;
    QTimer* tmrShutdown = nullptr;
};

TEST_F(frmMenuTest, IsAHiddenWindowWithTheInstanceTitle)
{
    EXPECT_EQ(menu->windowTitle(), u"Dayvane Sticky Notes and Schedule Ticker"_s);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(tmrShutdown->interval(), 10);
    EXPECT_FALSE(tmrShutdown->isActive());
}

TEST_F(frmMenuTest, OnlyTheShutdownRequestStartsTheShutdownTimer)
{
    struct Case {
        quint32 message;
        bool starts;
    };
    const Case cases[] = { { 0, false }, { 1024, false }, { 1026, false }, { 513, false }, { 1025, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The timer is stopped first so that a start left by an earlier case cannot pass for this
        // one. WindowProc returns 0 for every message.
        tmrShutdown->stop();
        EXPECT_EQ(menu->WindowProc(0, c.message, 0, 0), 0);
        EXPECT_EQ(tmrShutdown->isActive(), c.starts);
    }
}

TEST_F(frmMenuTest, ARequestOnTheChannelReachesWindowProc)
{
    InstanceChannel other(modGlobal::MainWindowClass, modGlobal::MainWindowTitle);
    ASSERT_EQ(other.claim(), InstanceChannel::Claim::Busy);
    ASSERT_TRUE(other.post(modGlobal::WM_SHUTDOWN_REQUEST, 0, 0));
    QDeadlineTimer deadline(5000);
    // The request arrives through the event loop, so events are processed, at most 5 ms per turn,
    // until the timer starts or 5 s pass.
    while (!tmrShutdown->isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(tmrShutdown->isActive());
}

TEST_F(frmMenuTest, ExitResetsNoteCountAndGivesUpTheIdentity)
{
    AppSettings::write(AppSettings::Application, AppSettings::Section, u"NoteCount"_s, u"4"_s);
    ASSERT_TRUE(QFileInfo::exists(socketPath));
    menu->Exit();
    EXPECT_EQ(
        AppSettings::read(AppSettings::Application, AppSettings::Section, u"NoteCount"_s, u"missing"_s), u"0"_s);
    EXPECT_EQ(menu->channel(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(socketPath));
    // Only after the first channel and its socket are gone can a new instance claim the identity.
    InstanceChannel next(modGlobal::MainWindowClass, modGlobal::MainWindowTitle);
    EXPECT_EQ(next.claim(), InstanceChannel::Claim::Claimed);
}

} // namespace
