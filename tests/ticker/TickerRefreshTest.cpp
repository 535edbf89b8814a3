/*
 * Tests how TickerRefresh turns the organizer's request flags in the settings store, the clock and
 * the taskbar into calls on a ticker window through the TickerRefreshTarget interface. FakeTicker
 * records each reload, appearance and switch call in order, answers reloads with `readable`, flips
 * its mode when switched, and keeps the taskbar timer, window top and shown days for checks. The
 * fixture writes a registry export holding an empty Ticker key and stacks HiveStore, SettingsStore
 * and TickerRefresh on it, with the fake clock and taskbar at 15 twips per pixel. It then starts
 * the refresh on the clock's date. DayNavigation's captions and day keys are checked last.
 */
#include "ticker/TickerRefresh.h"

#include "../support/FakePlatform.h"
#include "shell/platform/Clock.h"
#include "shell/platform/TaskbarQuery.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/Registry.h"
#include "shell/settings/SettingsStore.h"
#include "ticker/DayNavigation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

class FakeTicker final : public TickerRefreshTarget {
public:
    bool reloadSchedule() override
    {
        calls.push_back("reload");
        // Returning readable lets a test act out a schedule that cannot be read yet.
        return readable;
    }
    void applyRegistryAppearance() override { calls.push_back("appearance"); }
    bool isHorizontal() const override { return horizontal; }
    void switchMode() override
    {
        calls.push_back("switch");
        horizontal = !horizontal;
    }
    void setTaskbarTimer(bool on) override { taskbarTimer = on; }
    qint32 windowTop() const override { return top; }
    // The height is fixed at 390, so each expected top is the band's pixel row times 15, minus
    // 390.
    qint32 windowHeight() const override { return 390; }
    void setWindowTop(qint32 t) override { top = t; }
    void showDay(const QDate& day) override { shownDays.push_back(day); }

    std::vector<std::string> calls;
    std::vector<QDate> shownDays;
    bool readable = true;
    bool horizontal = false;
    bool taskbarTimer = false;
    qint32 top = 0;
};

class TickerRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file must exist with its Ticker key before HiveStore opens it.
        QFile file(dir.path() + u"/hive.reg"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Windows Registry Editor Version 5.00\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Ticker]\r\n\r\n");
        file.close();
        hive = std::make_unique<HiveStore>(dir.path() + u"/hive.reg"_s);
        store = std::make_unique<SettingsStore>(*hive);
        refresh = std::make_unique<TickerRefresh>(*store, clock, taskbar, 15);
        refresh->start(clock.time.date());
    }

    // Declaration order matters: refresh is declared last, so it is destroyed before the store,
    // clock and taskbar it was built on, and store is destroyed before hive.
    QTemporaryDir dir;
    std::unique_ptr<HiveStore> hive;
    std::unique_ptr<SettingsStore> store;
    FakeClock clock;
    FakeTaskbar taskbar;
    FakeTicker ticker;
    std::unique_ptr<TickerRefresh> refresh;
};

TEST_F(TickerRefreshTest, RequestsDoTheirWorkAndResetTheirFlags)
{
    // Both flags are set to 1, the way the organizer requests work.
    store->write(Setting::TickerUpdate, 1);
    store->write(Setting::TickerUpdateSettings, 1);
    refresh->scheduleUpdate(ticker);
    refresh->settingsUpdate(ticker);
    // "Vert" is missing: a settings update selects the horizontal mode.
    EXPECT_EQ(ticker.calls, (std::vector<std::string> { "reload", "appearance", "switch" }));
    EXPECT_EQ(store->read(Setting::TickerUpdate), u"0"_s);
    EXPECT_EQ(store->read(Setting::TickerUpdateSettings), u"0"_s);
    // The tick leaves the organizer's requests alone.
    ticker.calls.clear();
    store->write(Setting::TickerUpdate, 1);
    refresh->tick(ticker);
    EXPECT_TRUE(ticker.calls.empty());
    EXPECT_EQ(store->read(Setting::TickerUpdate), u"1"_s);
}

TEST_F(TickerRefreshTest, AHalfWrittenExportKeepsItsFlagForTheNextLook)
{
    store->write(Setting::TickerUpdate, 1);
    ticker.readable = false;
    refresh->scheduleUpdate(ticker);
    // The failed reload leaves the flag at 1, so the next call tries again, and the second reload
    // clears it.
    EXPECT_EQ(store->read(Setting::TickerUpdate), u"1"_s);
    ticker.readable = true;
    refresh->scheduleUpdate(ticker);
    EXPECT_EQ(store->read(Setting::TickerUpdate), u"0"_s);
    EXPECT_EQ(ticker.calls, (std::vector<std::string> { "reload", "reload" }));
}

TEST_F(TickerRefreshTest, SettingsUpdateSwitchesModeOnlyWhenVertAsksForTheOther)
{
    struct Case {
        const char* vert;
        bool horizontalBefore;
        bool switched;
    };
    // Vert "1" asks for vertical and "0" for horizontal. switch is called only when the ticker is
    // in the other mode.
    const Case cases[]
        = { { "1", false, false }, { "1", true, true }, { "0", false, true }, { "0", true, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Vert=" << c.vert << " horizontal=" << c.horizontalBefore);
        // Vert is stored as text.
        store->write(Setting::TickerVert, QString::fromLatin1(c.vert));
        store->write(Setting::TickerUpdateSettings, 1);
        ticker.calls.clear();
        ticker.horizontal = c.horizontalBefore;
        refresh->settingsUpdate(ticker);
        const bool switched = std::find(ticker.calls.begin(), ticker.calls.end(), "switch") != ticker.calls.end();
        EXPECT_EQ(switched, c.switched);
    }
}

TEST_F(TickerRefreshTest, TaskbarCheckTracksAutoHideAndPlacesTheStripOnTheWorkArea)
{
    ticker.horizontal = true;
    taskbar.position.found = true;
    taskbar.position.edge = TaskbarPosition::ABE_BOTTOM;
    taskbar.position.screen = QRect(0, 0, 1280, 1024);
    taskbar.position.rect = QRect(0, 994, 1280, 30);
    taskbar.position.workArea = QRect(0, 0, 1280, 994);
    taskbar.position.state = TaskbarPosition::ABS_AUTOHIDE;
    refresh->tick(ticker);
    // With an auto-hide bottom taskbar under a horizontal strip, the tick turns tracking on.
    EXPECT_TRUE(ticker.taskbarTimer);

    taskbar.position.state = TaskbarPosition::ABS_ALWAYSONTOP;
    refresh->tick(ticker);
    EXPECT_FALSE(ticker.taskbarTimer);
    // With an always-on-top taskbar, tracking is off and the strip sits just above the band, at
    // 994 * 15 - 390 = 14520.
    EXPECT_EQ(ticker.top, 994 * 15 - 390);
}

TEST_F(TickerRefreshTest, BelowATopPanelTheStripIsPutAtTheScreenBottom)
{
    // The tick stops the taskbar timer that would have moved a freshly arranged strip down from the top.
    ticker.horizontal = true;
    ticker.top = 0;
    ticker.taskbarTimer = true;
    taskbar.position.found = true;
    taskbar.position.edge = TaskbarPosition::ABE_TOP;
    taskbar.position.screen = QRect(0, 0, 1280, 1024);
    taskbar.position.rect = QRect(0, 0, 1280, 30);
    taskbar.position.workArea = QRect(0, 30, 1280, 994);
    taskbar.position.state = TaskbarPosition::ABS_ALWAYSONTOP;
    refresh->tick(ticker);
    EXPECT_FALSE(ticker.taskbarTimer);
    // This is the screen bottom: 1024 * 15 - 390 = 14970.
    EXPECT_EQ(ticker.top, 1024 * 15 - 390);
}

TEST_F(TickerRefreshTest, TheFirstTickOfANewDayShowsToday)
{
    // The window started on the 8th; the last second of that day is no new day.
    refresh->start(QDate(2004, 3, 8));
    // The day's last second still belongs to the start day.
    clock.time = QDateTime(QDate(2004, 3, 8), QTime(23, 59, 59));
    refresh->tick(ticker);
    EXPECT_TRUE(ticker.shownDays.empty());
    // The machine slept through midnight: the tick that follows is well past 12:00:00 AM.
    clock.time = QDateTime(QDate(2004, 3, 9), QTime(7, 30, 1));
    refresh->tick(ticker);
    // The new day is shown once, however late the first tick after midnight comes.
    ASSERT_EQ(ticker.shownDays.size(), 1u);
    EXPECT_EQ(ticker.shownDays[0], QDate(2004, 3, 9));
    // A further tick on that same day shows nothing more.
    refresh->tick(ticker);
    EXPECT_EQ(ticker.shownDays.size(), 1u);
}

TEST(DayNavigationTest, CaptionsAndKeys)
{
    struct Case {
        const char* order;
        const char* caption;
    };
    // In these cases orders "1" and "3" give day/month/year digits, while "0", "2", an empty order
    // and "x" give the long form with the month's name.
    const Case cases[] = { { "0", "Monday, March 8, 2004" }, { "1", "Monday, 8/3/2004" },
        { "3", "Monday, 8/3/2004" }, { "2", "Monday, March 8, 2004" }, { "", "Monday, March 8, 2004" },
        { "x", "Monday, March 8, 2004" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        EXPECT_EQ(DayNavigation::DateCaption(u"3/8/2004"_s, QString::fromLatin1(c.order)),
            QString::fromLatin1(c.caption));
    }
    // The arrows always give "m/d/yyyy" keys, across month and year ends.
    EXPECT_EQ(DayNavigation::stepDay(u"3/8/2004"_s, 1), u"3/9/2004"_s);
    EXPECT_EQ(DayNavigation::stepDay(u"3/1/2004"_s, -1), u"2/29/2004"_s);
    EXPECT_EQ(DayNavigation::stepDay(u"12/31/2004"_s, 1), u"1/1/2005"_s);
    // Event keys swap the slashes for dashes.
    EXPECT_EQ(DayNavigation::EventType(u"3/8/2004"_s), u"3-8-2004"_s);
}

} // namespace
