/*
 * Tests the ticker window against a temporary program folder, a registry hive file and a fake
 * platform. Each test writes the hive, builds a `HiveStore` and `SettingsStore` over it, and then
 * creates the window through `loadedTicker`. That helper swaps modal dialogs for a counting lambda
 * and shows the window. Twips are pinned at 15 per pixel, so pixel geometry converts to twips in
 * the settings file by multiplying by 15. TearDown resets the pin to 0. The tests check the
 * window's effects in three places: the store, the settings file written on unload, and the fake
 * launcher and message box.
 */
#include "ticker/ui/frmTicker.h"

#include "../../support/FakePlatform.h"
#include "../../support/TempEnvironment.h"
#include "shell/common/DataFolder.h"
#include "shell/registry/HiveStore.h"
#include "shell/settings/SettingsStore.h"
#include "ticker/TickerSettingsFile.h"
#include "toolkit/Twips.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class frmTickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With 15 twips per pixel every rectangle below converts exactly, e.g. a left edge of 90
        // px is written as 1350 twips.
        Twips::setPerPixelForTesting(15);
        env.set("DAYVANE_PROGRAM_DIR", env.root() + u"/program"_s);
        QDir().mkpath(env.root() + u"/program"_s);
        // An empty value list leaves the key present but with no values, which is the first-start
        // case.
        writeHive(QString());
        hive = std::make_unique<HiveStore>(env.registryPath());
        store = std::make_unique<SettingsStore>(*hive);
    }
    void TearDown() override { Twips::setPerPixelForTesting(0); }

    /** The organizer's Ticker key with the given value lines. */
    void writeHive(const QString& values)
    {
        QDir().mkpath(QFileInfo(env.registryPath()).absolutePath());
        QFile file(env.registryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Windows Registry Editor Version 5.00\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Ticker]\r\n"
            + values.toUtf8() + "\r\n");
    }

    std::unique_ptr<frmTicker> loadedTicker()
    {
        auto ticker = std::make_unique<frmTicker>(*store, platform.services());
        // Every modal dialog is counted; colour dialogs are accepted with (10, 20, 30) only when
        // `acceptColor` is set, everything else is rejected.
        ticker->setDialogRunner([this](QDialog& dialog) {
            ++dialogsShown;
            if (auto* colors = dynamic_cast<QColorDialog*>(&dialog)) {
                if (!acceptColor)
                    return int(QDialog::Rejected);
                colors->setCurrentColor(QColor(10, 20, 30));
                colors->accept();
                return colors->result();
            }
            return int(QDialog::Rejected);
        });
        ticker->showTicker();
        return ticker;
    }

    // Returns the raw settings file as Latin-1 text, or an empty string when it does not exist
    // yet.
    QString settingsFile() const
    {
        QFile file(TickerSettingsFile::path());
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    TempEnvironment env;
    FakePlatform platform;
    std::unique_ptr<HiveStore> hive;
    std::unique_ptr<SettingsStore> store;
    int dialogsShown = 0;
    bool acceptColor = false;
};

TEST_F(frmTickerTest, FirstStartWritesTheDefaultsAndShowsTheVerticalPanel)
{
    auto ticker = loadedTicker();
    EXPECT_EQ(ticker->windowTitle(), u"Dayvane Schedule Ticker"_s);
    EXPECT_FALSE(ticker->isHorizontal());
    // The default 5595 x 5000 twips divided by 15 gives 373 x 333 pixels.
    EXPECT_EQ(ticker->size(), QSize(373, 333));
    const QStringList lines = settingsFile().split(u"\r\n"_s);
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[2].endsWith(
        u"width=\"5595\" height=\"5000\" fontcolor=\"0\" backcolor=\"16777215\" wincolor=\"16770790\">"_s))
        << lines[2].toStdString();
    EXPECT_EQ(lines[3],
        u"<font name=\"Microsoft Sans Serif\" size=\"9\" bold=\"False\" italic=\"False\" strikeout=\"False\" "
        "underline=\"False\">"_s);
    EXPECT_EQ(store->read(Setting::TickerBackGround2), u"16770790"_s);
    EXPECT_TRUE(ticker->scrollTimerActive());
    EXPECT_EQ(ticker->typeFilter(), TypeFilter::Both);
}

TEST_F(frmTickerTest, ModeSwitchWritesTheModeAndComesBackToTheSameRectangle)
{
    auto ticker = loadedTicker();
    ticker->setGeometry(100, 120, 300, 280);
    // Lets the queued move and resize events be delivered before `switchMode` reads the window's
    // rectangle.
    QCoreApplication::processEvents();
    ticker->switchMode();
    EXPECT_TRUE(ticker->isHorizontal());
    EXPECT_EQ(store->read(Setting::TickerVert), u"0"_s);
    EXPECT_EQ(store->read(Setting::TickerHorz), u"1"_s);
    // Horizontal mode moves the window to the left edge of the screen, so the earlier x of 100 is
    // not kept.
    EXPECT_EQ(ticker->x(), 0);
    ticker->switchMode();
    EXPECT_FALSE(ticker->isHorizontal());
    EXPECT_EQ(store->read(Setting::TickerVert), u"1"_s);
    // Switching back restores the exact rectangle recorded before the first switch.
    EXPECT_EQ(ticker->geometry(), QRect(100, 120, 300, 280));
}

TEST_F(frmTickerTest, VertDecidesTheModeAtStart)
{
    struct Case {
        const char* vert;
        bool horizontal;
    };
    // Only a missing value or "1" gives the vertical panel; any other number, here 0 and 2, gives
    // horizontal.
    const Case cases[] = { { nullptr, false }, { "1", false }, { "0", true }, { "2", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vert ? c.vert : "missing");
        // The digit is appended to seven zeros to form an eight-digit dword.
        writeHive(c.vert ? u"\"Vert\"=dword:0000000%1"_s.arg(QString::fromLatin1(c.vert)) : QString());
        auto ticker = loadedTicker();
        EXPECT_EQ(ticker->isHorizontal(), c.horizontal);
    }
}

TEST_F(frmTickerTest, ALeftPressAsksForTheOrganizerAndReportsAFailedLaunch)
{
    auto ticker = loadedTicker();
    // A right press neither records an event request nor launches anything.
    ticker->stripPressed(Qt::RightButton, Qt::NoModifier, QPoint());
    EXPECT_TRUE(store->read(Setting::TickerEvent).isEmpty());
    EXPECT_TRUE(platform.launcher.opened.isEmpty());

    ticker->stripPressed(Qt::LeftButton, Qt::NoModifier, QPoint());
    EXPECT_EQ(store->read(Setting::TickerEvent), u"1"_s);
    EXPECT_EQ(store->read(Setting::TickerEventType), u"3-7-2004"_s);
    ASSERT_EQ(platform.launcher.opened.size(), 1);
    // The fake launcher fails by default, so the failure message follows.
    EXPECT_EQ(platform.launcher.opened[0], env.root() + u"/program/dvw"_s);
    ASSERT_EQ(platform.messages.shown.size(), 1u);
    EXPECT_EQ(
        platform.messages.shown[0], std::make_pair(u"Error launching Dayvane."_s, u"Dayvane Schedule Ticker"_s));

    // The Windows name wins when it is there; a launch that works says nothing.
    QFile(env.root() + u"/program/dvw.exe"_s).open(QIODevice::WriteOnly);
    platform.launcher.succeed = true;
    ticker->stripPressed(Qt::LeftButton, Qt::NoModifier, QPoint());
    EXPECT_EQ(platform.launcher.opened.last(), env.root() + u"/program/dvw.exe"_s);
    // The message count stays at 1 because a successful launch shows nothing.
    EXPECT_EQ(platform.messages.shown.size(), 1u);
}

TEST_F(frmTickerTest, OptionsChangeNothingOnCancelAndStoreAnAcceptedColour)
{
    auto ticker = loadedTicker();
    const QString before = store->read(Setting::TickerBackGround2);
    // The runner rejects this first colour dialog, so neither the store nor the in-memory
    // `winColor` changes.
    ticker->optionChosen(u"mnuHdrBackColor"_s);
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(store->read(Setting::TickerBackGround2), before);
    EXPECT_EQ(ticker->settings().winColor, 16770790);

    acceptColor = true;
    ticker->optionChosen(u"mnuHdrBackColor"_s);
    EXPECT_EQ(ticker->settings().winColor, 0x1E140A);
    // (10, 20, 30) packs to 0x1E140A, stored as its decimal text.
    EXPECT_EQ(store->read(Setting::TickerBackGround2), QString::number(0x1E140A));
    ticker->optionChosen(u"mnuBackColor"_s);
    EXPECT_EQ(store->read(Setting::TickerBackGround), QString::number(0x1E140A));

    // A cancelled font dialog still stores the font in force.
    store->write(Setting::TickerFontName, u"Other"_s);
    ticker->optionChosen(u"mnuFont"_s);
    EXPECT_EQ(store->read(Setting::TickerFontName), u"Microsoft Sans Serif"_s);
    EXPECT_EQ(store->read(Setting::TickerFontSize), u"9"_s);
    EXPECT_TRUE(ticker->SettingsChanged());
    // The accepted colours reach the settings file when the window unloads.
    ticker->Unload();
    // 1971210 is 0x1E140A in decimal, written for both colours.
    EXPECT_TRUE(settingsFile().contains(u"backcolor=\"1971210\" wincolor=\"1971210\""_s))
        << settingsFile().toStdString();
}

TEST_F(frmTickerTest, UnloadKeepsThePanelsPlaceAndRestoresItAtTheNextStart)
{
    {
        auto ticker = loadedTicker();
        ticker->setGeometry(90, 60, 320, 300);
        QCoreApplication::processEvents();
        // Switching stores the vertical rectangle, which unload then writes out even though the
        // window is horizontal.
        ticker->switchMode(); // records the vertical rectangle
        ticker->Unload();
    }
    // 90, 60, 320 and 300 px times 15 give 1350, 900, 4800 and 4500 twips.
    EXPECT_TRUE(settingsFile().contains(u"left=\"1350\" top=\"900\" width=\"4800\" height=\"4500\""_s))
        << settingsFile().toStdString();
    auto again = loadedTicker();
    // The mode saved at unload is horizontal, so the next start opens horizontal.
    EXPECT_TRUE(again->isHorizontal());
    again->switchMode();
    EXPECT_EQ(again->geometry(), QRect(90, 60, 320, 300));
}

TEST_F(frmTickerTest, ThePanelIsMovedAndResizedByHandAndKeepsWhereTheUserLeftIt)
{
    {
        auto ticker = loadedTicker();
        ASSERT_FALSE(ticker->isHorizontal());
        ticker->setGeometry(90, 60, 320, 300);
        QCoreApplication::processEvents();
        // Builds a mouse event at `local + delta` in widget coordinates and at the matching global
        // point, and delivers it synchronously. Move events carry no triggering button; press and
        // release carry the left button.
        auto send = [&ticker](QEvent::Type type, QPoint local, QPoint delta, Qt::MouseButtons buttons) {
            const QPoint global = ticker->mapToGlobal(local) + delta;
            QMouseEvent event(type, QPointF(local + delta), QPointF(global),
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(ticker.get(), &event);
        };
        // The bottom right corner, out and then in below the smallest panel: the size stops there.
        send(QEvent::MouseButtonPress, { 318, 298 }, {}, Qt::LeftButton);
        // A press at (318, 298) lands in the bottom-right corner of the 320 x 300 panel, so
        // dragging by (40, 30) resizes to 360 x 330 without moving.
        send(QEvent::MouseMove, { 318, 298 }, { 40, 30 }, Qt::LeftButton);
        EXPECT_EQ(ticker->geometry(), QRect(90, 60, 360, 330));
        // Dragging 400 px left would make the width negative; the width stops at 320 while the
        // height still follows to 330.
        send(QEvent::MouseMove, { 318, 298 }, { -400, 30 }, Qt::LeftButton);
        EXPECT_EQ(ticker->geometry(), QRect(90, 60, 320, 330)) << "no narrower than its two edge zones";
        send(QEvent::MouseButtonRelease, { 318, 298 }, { 40, 30 }, {});
        // Anywhere else the panel moves (by hand where no window manager takes the move).
        send(QEvent::MouseButtonPress, { 160, 150 }, {}, Qt::LeftButton);
        send(QEvent::MouseMove, { 160, 150 }, { 20, 10 }, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, { 160, 150 }, { 20, 10 }, {});
        // A press away from the corner moves the window by the drag, (90, 60) plus (20, 10),
        // keeping the size.
        EXPECT_EQ(ticker->geometry(), QRect(110, 70, 320, 330));
        ticker->Unload();
    }
    // 110, 70, 320 and 330 px times 15 give 1650, 1050, 4800 and 4950 twips.
    EXPECT_TRUE(settingsFile().contains(u"left=\"1650\" top=\"1050\" width=\"4800\" height=\"4950\""_s))
        << settingsFile().toStdString();
}

TEST_F(frmTickerTest, TheCloseButtonHidesAndStopsTheStrip)
{
    auto ticker = loadedTicker();
    int closed = 0;
    QObject::connect(ticker.get(), &frmTicker::closedByUser, [&] { ++closed; });
    ticker->cmdClose_Click();
    EXPECT_FALSE(ticker->isVisible());
    EXPECT_FALSE(ticker->scrollTimerActive());
    EXPECT_EQ(closed, 1);
    ticker->showTicker();
    // Showing the window again restarts the scroll timer that closing stopped.
    EXPECT_TRUE(ticker->scrollTimerActive());
}

} // namespace
