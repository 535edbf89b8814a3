#include "../support/ProgramTest.h"
#include "../support/TempEnvironment.h"
#include "../support/TestFiles.h"
#include "../support/XDesktop.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

// The tray icon, its menu and the schedule ticker as a user meets them on the virtual desktop, with the
// organizer's side played by the real dvreg tool and a DVMARQ.xml written into the data folder.
namespace {

const QString TickerTitle = u"Dayvane Schedule Ticker"_s;
const QString MainTitle = u"Dayvane Sticky Notes and Schedule Ticker"_s;
const QString TickerKey = u"Software\\QUILLMARK\\Dayvane\\Ticker"_s;
constexpr int Twips = 15; // per pixel on this desktop

/** A desktop of its own, for the cases that need another panel layout than the shared one. */
class OwnDesktop final {
public:
    explicit OwnDesktop(const QString& panelEdge)
    {
        QProcess script;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DESKTOP_PANEL_EDGE"_s, panelEdge);
        script.setProcessEnvironment(environment);
        // The script tries again itself when the new X server's display is taken.
        script.start(scriptPath(), { u"start"_s, m_state.path() });
        if (script.waitForFinished(120000) && script.exitCode() == 0)
            m_display = QString::fromLocal8Bit(script.readAllStandardOutput()).trimmed();
        else
            m_error = QString::fromLocal8Bit(script.readAllStandardError());
    }
    ~OwnDesktop() { QProcess::execute(scriptPath(), { u"stop"_s, m_state.path() }); }
    OwnDesktop(const OwnDesktop&) = delete;
    OwnDesktop& operator=(const OwnDesktop&) = delete;

    QString display() const { return m_display; }
    QString error() const { return m_error; }

private:
    static QString scriptPath() { return testDataPath(u"../../scripts/desktop.sh"_s); }

    QTemporaryDir m_state;
    QString m_display;
    QString m_error;
};

class TickerTest : public ProgramTest {
protected:
    QString settingsFile() const { return dataFolder() + u"/marqsets.xml"_s; }

    /** Starts the program and waits for its ticker window and for the import of the installed defaults,
     *  so that the organizer's writes below land on a settled store. */
    XDesktop::Window startWithTicker(QProcess*& instance, const XDesktop& on)
    {
        instance = start({}, on.display());
        const auto ticker = on.waitForWindow(instance->processId(), TickerTitle, StartPatience);
        EXPECT_TRUE(ticker.has_value()) << "no ticker window; the program said:\n"
                                        << instance->readAllStandardError().toStdString();
        EXPECT_TRUE(waitUntil([&] { return !readTicker(u"FontSize"_s).isEmpty(); }, StartPatience))
            << "the installed defaults were never imported";
        return ticker.value_or(XDesktop::Window {});
    }

    void writeTicker(const QString& value, qint64 number)
    {
        dvreg({ u"write"_s, TickerKey, value, u"dword"_s, QString::number(number) });
    }
    void writeTicker(const QString& value, const QString& text)
    {
        dvreg({ u"write"_s, TickerKey, value, u"sz"_s, text });
    }
    QString readTicker(const QString& value) { return dvreg({ u"read"_s, TickerKey, value }); }

    /** The organizer switches the ticker to the strip: "Vert" 0, then "UpdateSettings" 1. */
    XDesktop::Window switchToStrip(const XDesktop::Window& ticker)
    {
        writeTicker(u"Vert"_s, 0);
        writeTicker(u"UpdateSettings"_s, 1);
        std::optional<XDesktop::Window> now;
        EXPECT_TRUE(waitUntil(
            [&] {
                now = desktop.window(ticker.id);
                return now && now->viewable && now->geometry.width() == 1280;
            },
            Patience))
            << "the ticker did not become a full-width strip";
        return now.value_or(ticker);
    }

    /** Opens the application menu with a left click on the program's tray icon; the menu's window. */
    std::optional<XDesktop::Window> openMenu(QProcess* instance, quint32 trayIcon, quint32 ticker)
    {
        // Icons of other programs may come and go in the panel and move ours: look again before each try.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto icon = desktop.window(trayIcon);
            if (!icon)
                return std::nullopt;
            desktop.click(icon->geometry.center());
            std::optional<XDesktop::Window> menu;
            waitUntil(
                [&] {
                    for (const XDesktop::Window& w : desktop.viewableWindowsOf(instance->processId())) {
                        if (w.id != trayIcon && w.id != ticker && w.geometry.width() > 1) {
                            menu = w;
                            return true;
                        }
                    }
                    return false;
                },
                2000);
            if (menu)
                return menu;
        }
        return std::nullopt;
    }

    /** The strip's moving part: right of its buttons, inside its frame. */
    static QRect stripText(const XDesktop::Window& strip) { return strip.geometry.adjusted(200, 3, -5, -3); }
};

TEST_F(TickerTest, TrayIconIsInThePanelAndItsMenuLeadsToEachAction)
{
    QProcess* instance = nullptr;
    const XDesktop::Window ticker = startWithTicker(instance, desktop);
    ASSERT_NE(ticker.id, 0u);
    const auto trayIcon = trayIconOf(instance);
    ASSERT_TRUE(trayIcon.has_value());

    // Keys after a left click on the icon; the menu is "View/Hide Schedule Ticker", "View Sticky Notes",
    // "Sticky Notes Settings", "Restore" (disabled), "Exit". Each row's action shows which entry it reached.
    std::optional<XDesktop::Window> box;
    struct Case {
        const char* name;
        QStringList keys;
        std::function<bool()> reached; // true once the entry's action shows
    };
    const Case cases[] = {
        { "first_entry_hides_the_shown_ticker", { u"Down"_s, u"Return"_s },
            [&] { return desktop.waitForMapState(ticker.id, false, 2000); } },
        { "first_entry_shows_it_again", { u"Down"_s, u"Return"_s },
            [&] { return desktop.waitForMapState(ticker.id, true, 2000); } },
        { "second_entry_views_notes_and_says_there_are_none", { u"Down"_s, u"Down"_s, u"Return"_s },
            [&] {
                box = desktop.waitForWindow(instance->processId(), MainTitle, 2000);
                if (!box)
                    return false;
                desktop.keys({ u"Return"_s });
                EXPECT_TRUE(desktop.waitForMapState(box->id, false, Patience)) << "the message box stays";
                return true;
            } },
        // Upwards the disabled "Restore" is passed over: the last entry is "Exit".
        { "last_entry_exits", { u"Up"_s, u"Return"_s }, [&] { return instance->waitForFinished(2000); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Other tests' windows appear on the same desktop and may take the focus from the open menu: a try
        // whose keys went elsewhere is made again.
        bool reached = false;
        for (int attempt = 0; attempt < 3 && !reached; ++attempt) {
            const QImage before = desktop.grab(QRect(880, 400, 400, 400));
            const auto menu = openMenu(instance, *trayIcon, ticker.id);
            ASSERT_TRUE(menu.has_value()) << "a left click on the tray icon opened no menu";
            // A menu of five entries and three separators, drawn where the user clicked.
            EXPECT_GE(menu->geometry.height(), 5 * 16);
            EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(menu->geometry));
            const QImage shown = desktop.grab(menu->geometry);
            EXPECT_GT(countDark(shown), 100) << "the menu shows no captions";
            EXPECT_NE(before.copy(menu->geometry.translated(-880, -400)), shown);
            desktop.keys(c.keys);
            reached = c.reached();
        }
        ASSERT_TRUE(reached);
    }
    ASSERT_TRUE(box.has_value()) << "no message box about the missing notes";
    EXPECT_EQ(instance->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(instance->exitCode(), 0);
}

TEST_F(TickerTest, FirstStartShowsTheVerticalPanelAtTheCentreAndKeepsItInTheSettingsFile)
{
    QProcess* instance = nullptr;
    const XDesktop::Window ticker = startWithTicker(instance, desktop);
    // Top-left corner at the centre of the 1280x800 screen, 5595 by 5000 twips.
    EXPECT_EQ(ticker.geometry, QRect(640, 400, 5595 / Twips, 5000 / Twips));
    const QByteArray font = "<font name=\"Microsoft Sans Serif\" size=\"9\" bold=\"False\" italic=\"False\" "
                            "strikeout=\"False\" underline=\"False\">\r\n";
    auto expected = [&](int height) {
        return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<marqee>\r\n<settings left=\"9600\" "
               "top=\"6000\" width=\"5595\" height=\""
            + QByteArray::number(height) + "\" fontcolor=\"0\" backcolor=\"16777215\" wincolor=\"16770790\">\r\n"
            + font + "</font>\r\n</settings>\r\n</marqee>\r\n";
    };
    EXPECT_EQ(readFile(settingsFile()), expected(5000));
    EXPECT_EQ(readTicker(u"BackGround2"_s), u"16770790"_s);

    uninstall(instance);
    // At exit the rectangle is the live window's: 5000 twips are 333 whole pixels.
    EXPECT_EQ(readFile(settingsFile()), expected(ticker.geometry.height() * Twips));
}

TEST_F(TickerTest, OrganizerSwitchesToAStripOnTopOfTheBottomPanel)
{
    QProcess* instance = nullptr;
    const XDesktop::Window ticker = startWithTicker(instance, desktop);
    const QRect workArea = desktop.workArea();
    ASSERT_LT(workArea.bottom(), 799) << "the shared desktop's panel reserves no bottom edge";

    const XDesktop::Window strip = switchToStrip(ticker);
    EXPECT_EQ(strip.geometry.left(), 0);
    EXPECT_EQ(strip.geometry.bottom(), workArea.bottom()) << "the strip does not touch the panel's top";
    EXPECT_LT(strip.geometry.height(), 60);
    EXPECT_TRUE(waitUntil([&] { return readTicker(u"UpdateSettings"_s) == u"0"_s; }, Patience));
    EXPECT_EQ(readTicker(u"Horz"_s), u"1"_s);
    uninstall(instance);
}

TEST_F(TickerTest, WithThePanelAtTheTopTheStripEndsAtTheScreenBottom)
{
    const OwnDesktop own(u"top"_s);
    ASSERT_FALSE(own.display().isEmpty()) << "no desktop with a top panel: " << own.error().toStdString();
    const XDesktop top(own.display());
    ASSERT_GT(top.workArea().top(), 0) << "the panel reserves no top edge";

    QProcess* instance = nullptr;
    const XDesktop::Window ticker = startWithTicker(instance, top);
    ASSERT_NE(ticker.id, 0u);
    writeTicker(u"Vert"_s, 0);
    writeTicker(u"UpdateSettings"_s, 1);
    std::optional<XDesktop::Window> strip;
    ASSERT_TRUE(waitUntil(
        [&] {
            strip = top.window(ticker.id);
            return strip && strip->geometry.width() == 1280 && strip->geometry.bottom() == 799;
        },
        Patience))
        << "the strip stands at " << (strip ? strip->geometry.y() : -1) << ", not at the screen's bottom";
    uninstall(instance);
}

TEST_F(TickerTest, OrganizerFlagsRedrawTheStripAndShowTheHiddenTicker)
{
    QProcess* instance = nullptr;
    const XDesktop::Window strip = switchToStrip(startWithTicker(instance, desktop));
    ASSERT_EQ(countDark(desktop.grab(stripText(strip))), 0) << "the strip shows entries before any export";

    // A new export of today's schedule, then the flag.
    const QString today = QDate::currentDate().toString(u"M/d/yyyy"_s);
    writeFile(dataFolder() + u"/DVMARQ.xml"_s,
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DVMARQ><SCHEDULE>"
        "<RECORD><DATE>"
            + today.toLatin1()
            + "</DATE><TYPE>EVENT</TYPE><STARTTIME>9:30</STARTTIME><ENDTIME>10:30</ENDTIME>"
              "<DESCRIPTION>Review the quarterly figures with the whole team</DESCRIPTION></RECORD>"
              "<RECORD><DATE>"
            + today.toLatin1()
            + "</DATE><TYPE>TODO</TYPE><DESCRIPTION>Buy stamps and envelopes</DESCRIPTION></RECORD>"
              "</SCHEDULE></DVMARQ>\n");
    writeTicker(u"Update"_s, 1);
    EXPECT_TRUE(waitUntil([&] { return countDark(desktop.grab(stripText(strip))) > 30; }, Patience))
        << "the strip shows no entries after the update";
    EXPECT_TRUE(waitUntil([&] { return readTicker(u"Update"_s) == u"0"_s; }, Patience));

    // Hidden through the menu, shown again by the organizer's "Launch".
    const auto trayIcon = trayIconOf(instance);
    ASSERT_TRUE(trayIcon.has_value());
    ASSERT_TRUE(openMenu(instance, *trayIcon, strip.id).has_value());
    desktop.keys({ u"Down"_s, u"Return"_s });
    ASSERT_TRUE(desktop.waitForMapState(strip.id, false, Patience));
    writeTicker(u"Launch"_s, 1);
    EXPECT_TRUE(desktop.waitForMapState(strip.id, true, Patience)) << "\"Launch\" did not show the ticker";
    EXPECT_TRUE(waitUntil([&] { return readTicker(u"Launch"_s) == u"0"_s; }, Patience));
    uninstall(instance);
}

TEST_F(TickerTest, PressOnTheStripAsksForTheOrganizerAndSaysWhenItCannotStart)
{
    QProcess* instance = nullptr;
    const XDesktop::Window strip = switchToStrip(startWithTicker(instance, desktop));
    ASSERT_TRUE(QDir(programDir()).entryList({ u"dvw*"_s }).isEmpty());

    desktop.click(stripText(strip).center());
    EXPECT_TRUE(waitUntil([&] { return readTicker(u"Event"_s) == u"1"_s; }, Patience));
    EXPECT_EQ(readTicker(u"EventType"_s), QDate::currentDate().toString(u"M-d-yyyy"_s));
    // The error comes in a message box captioned like the ticker: a second window of that title.
    std::optional<XDesktop::Window> box;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (quint32 id : desktop.windowsOf(instance->processId(), TickerTitle)) {
                const auto w = desktop.window(id);
                if (id != strip.id && w && w->viewable) {
                    box = w;
                    return true;
                }
            }
            return false;
        },
        Patience))
        << "no launch error shown";
    if (box) {
        EXPECT_GT(countDark(desktop.grab(box->geometry)), 50) << "the message box shows no text";
        desktop.keys({ u"Return"_s });
        EXPECT_TRUE(desktop.waitForMapState(box->id, false, Patience));
    }
    EXPECT_EQ(instance->state(), QProcess::Running);
    uninstall(instance);
}

TEST_F(TickerTest, ARestartBringsBackModeRectangleColoursAndFont)
{
    // A panel the user placed away from the centre, in colours and a font of its own.
    constexpr qint32 StripColor = 0xC0FFC0; // colour numbers: red in the low byte
    constexpr qint32 WindowColor = 0xFFD0D0;
    const QRect placed(100, 120, 400, 300);
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    writeFile(settingsFile(),
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<marqee>\r\n<settings left=\"1500\" top=\"1800\" "
        "width=\"6000\" height=\"4500\" fontcolor=\"0\" backcolor=\"16777215\" wincolor=\"16770790\">\r\n"
        "<font name=\"Microsoft Sans Serif\" size=\"9\" bold=\"False\" italic=\"False\" strikeout=\"False\" "
        "underline=\"False\">\r\n</font>\r\n</settings>\r\n</marqee>\r\n");
    QProcess* instance = nullptr;
    const XDesktop::Window panel = startWithTicker(instance, desktop);
    ASSERT_EQ(panel.geometry, placed);
    const XDesktop::Window defaultStrip = switchToStrip(panel);

    // The organizer changes the appearance.
    writeTicker(u"FontName"_s, u"DejaVu Serif"_s);
    writeTicker(u"FontSize"_s, 16);
    writeTicker(u"FontStyle"_s, 3); // bold
    writeTicker(u"FontColor"_s, 0);
    writeTicker(u"BackGround"_s, StripColor);
    writeTicker(u"BackGround2"_s, WindowColor);
    writeTicker(u"UpdateSettings"_s, 1);
    std::optional<XDesktop::Window> strip;
    ASSERT_TRUE(waitUntil(
        [&] {
            strip = desktop.window(panel.id);
            return strip && strip->geometry.height() > defaultStrip.geometry.height();
        },
        Patience))
        << "the larger font did not make the strip taller";
    uninstall(instance);
    const QByteArray saved = readFile(settingsFile());
    EXPECT_TRUE(saved.contains("<settings left=\"1500\" top=\"1800\" width=\"6000\" height=\"4500\" "
                               "fontcolor=\"0\" backcolor=\"12648384\" wincolor=\"16765136\">"))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains("<font name=\"DejaVu Serif\" size=\"16\" bold=\"True\" italic=\"False\""))
        << saved.toStdString();

    // The file wins over the registry's appearance values at the next start.
    writeTicker(u"FontSize"_s, 9);
    writeTicker(u"BackGround"_s, 0xFFFFFF);
    writeTicker(u"BackGround2"_s, 0xE6E6FF);
    const QRgb stripRgb = qRgb(0xC0, 0xFF, 0xC0);
    const QRgb windowRgb = qRgb(0xD0, 0xD0, 0xFF);
    struct Case {
        const char* name;
        int vert;
        std::function<void(const XDesktop::Window&)> check;
    };
    const Case cases[] = {
        { "strip_as_left", 0,
            [&](const XDesktop::Window& w) {
                EXPECT_EQ(w.geometry, strip->geometry);
                EXPECT_GT(countColor(desktop.grab(stripText(w)), stripRgb), 1000);
            } },
        { "panel_where_the_user_put_it", 1,
            [&](const XDesktop::Window& w) {
                EXPECT_EQ(w.geometry, placed);
                const QImage shown = desktop.grab(w.geometry);
                EXPECT_GT(countColor(shown, stripRgb), 1000) << "strip background";
                EXPECT_GT(countColor(shown, windowRgb), 1000) << "window colour";
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.vert != 0)
            writeTicker(u"Vert"_s, c.vert);
        QProcess* again = nullptr;
        const XDesktop::Window shown = startWithTicker(again, desktop);
        // Give the first paint a moment.
        waitUntil([] { return false; }, 300);
        c.check(shown);
        uninstall(again);
    }
    EXPECT_TRUE(readFile(settingsFile()).contains("<font name=\"DejaVu Serif\" size=\"16\" bold=\"True\""));
}

} // namespace
