#include "../support/ProgramTest.h"
#include "../support/TempEnvironment.h"
#include "../support/TestFiles.h"
#include "../support/XDesktop.h"
#include "shell/xml/XmlDocument.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;

// Sticky notes as a user meets them on the virtual desktop: the organizer's hand-over played by the real
// dvnote tool, the notes' windows, the tray menu and the store across restarts and crashes.
namespace {

const QString NoteKey = u"Software\\QUILLMARK\\Dayvane\\Note"_s;

/** A note as the organizer hands it over, and the header it is shown with (the window's title). */
struct Note {
    QString date; // m/d/yyyy
    QString header;
};

/** Notes of type NOTE on day `day` of January 2027. */
Note januaryNote(int day)
{
    return { u"1/%1/2027"_s.arg(day), u"Jan %1, 2027  "_s.arg(day) };
}

class NotesTest : public ProgramTest {
protected:
    QString storePath() const { return dataFolder() + u"/notes.xml"_s; }

    /** Starts the program and waits until it is up (a window of it shows: its tray icon, its ticker unless a
     *  hand-over is pending) and the installed defaults are in the store, so that the organizer's writes land
     *  on a settled store. */
    QProcess* startProgram()
    {
        QProcess* instance = start();
        EXPECT_TRUE(
            waitUntil([&] { return !desktop.viewableWindowsOf(instance->processId()).isEmpty(); }, StartPatience))
            << "the program did not come up; it said:\n"
            << instance->readAllStandardError().toStdString();
        EXPECT_TRUE(waitUntil([&] { return !readNote(u"BackGround"_s).isEmpty(); }, StartPatience))
            << "the installed defaults were never imported";
        return instance;
    }

    QString readNote(const QString& value) { return dvreg({ u"read"_s, NoteKey, value }); }
    /** True unless a hand-over waits: the Note key's "Update" is not "1" (dvnote raised it, the program
     *  resets it once the note is stored). */
    bool updateFlagReset() { return readNote(u"Update"_s) != u"1"_s; }
    void setNoteAutoStart()
    {
        dvreg({ u"add"_s, NoteKey });
        dvreg({ u"write"_s, NoteKey, u"AutoStart"_s, u"dword"_s, u"1"_s });
    }

    /** The organizer hands a note over: DVNOTE.xml and the Note key's "Update" flag. */
    void send(const Note& note)
    {
        tool(u"dvnote"_s,
            { u"send"_s, u"--type"_s, u"NOTE"_s, u"--date"_s, note.date, u"--description"_s,
                u"Dentist at nine"_s });
    }

    /** Sends a note and waits until its window shows. */
    XDesktop::Window sendAndShow(QProcess* instance, const Note& note)
    {
        send(note);
        const auto window = desktop.waitForWindow(instance->processId(), note.header, Patience);
        EXPECT_TRUE(window.has_value()) << "no note window titled \"" << note.header.toStdString() << '"';
        return window.value_or(XDesktop::Window {});
    }

    /** The headers of the notes in the store, in their order, as dvnote lists them (which fails the test when
     *  the store cannot be parsed). */
    QStringList storedHeaders()
    {
        QStringList headers;
        for (const QString& line : tool(u"dvnote"_s, { u"list"_s }).split(u'\n', Qt::SkipEmptyParts))
            headers << line.section(u'\t', 4);
        return headers;
    }

    /** Opens the application menu with a left click on the program's tray icon and runs the entry that the
     *  keys reach; true once `reached` holds. Other tests' windows and menus on the same desktop may take the
     *  focus from the open menu: a try whose keys went elsewhere is made again. */
    bool runMenuEntry(QProcess* instance, const QStringList& keys, const std::function<bool()>& reached)
    {
        const std::optional<quint32> icon = trayIconOf(instance);
        for (int attempt = 0; icon && attempt < 6; ++attempt) {
            // Two tests that open their menus at the same time close each other's: the next try waits a
            // while of its own, so that the two fall out of step.
            if (attempt > 0)
                QThread::msleep(200 + QRandomGenerator::global()->bounded(300 * attempt));
            std::set<quint32> before;
            for (const XDesktop::Window& w : desktop.viewableWindowsOf(instance->processId()))
                before.insert(w.id);
            // Icons of other programs may come and go in the panel and move ours: look again before each try.
            const auto where = desktop.window(*icon);
            if (!where)
                return false;
            desktop.click(where->geometry.center());
            const bool menuOpen = waitUntil(
                [&] {
                    for (const XDesktop::Window& w : desktop.viewableWindowsOf(instance->processId())) {
                        if (!before.count(w.id) && w.geometry.width() > 1)
                            return true;
                    }
                    return false;
                },
                2000);
            if (!menuOpen)
                continue;
            desktop.keys(keys);
            if (waitUntil(reached, 2000))
                return true;
            desktop.keys({ u"Escape"_s });
        }
        return false;
    }

    /** Drags a window by its header with the mouse, in small steps as a hand does (the window manager follows
     *  the pointer between events); the window's place afterwards. */
    XDesktop::Window dragByHeader(const XDesktop::Window& note, const QPoint& by)
    {
        std::optional<XDesktop::Window> now;
        const QPoint target = note.geometry.topLeft() + by;
        // Another test's pointer may cross the drag: a drag that did not arrive is made again from where the
        // note is.
        for (int attempt = 0; attempt < 3; ++attempt) {
            now = desktop.window(note.id);
            if (!now)
                break;
            const QPoint grab = now->geometry.topLeft() + QPoint(40, 8);
            const QPoint way = target - now->geometry.topLeft();
            desktop.run(u"xdotool"_s,
                { u"mousemove"_s, QString::number(grab.x()), QString::number(grab.y()), u"mousedown"_s, u"1"_s });
            constexpr int Steps = 10;
            for (int k = 1; k <= Steps; ++k) {
                const QPoint at = grab + way * k / Steps;
                desktop.run(u"xdotool"_s, { u"mousemove"_s, QString::number(at.x()), QString::number(at.y()) });
                QThread::msleep(30);
            }
            desktop.run(u"xdotool"_s, { u"mouseup"_s, u"1"_s });
            // Openbox starts a move after a few pixels of the pointer's way: the note arrives near the end.
            const auto arrived = [&] {
                now = desktop.window(note.id);
                return now && (now->geometry.topLeft() - target).manhattanLength() <= 12;
            };
            if (waitUntil(arrived, 2000))
                break;
        }
        return now.value_or(XDesktop::Window {});
    }
};

TEST_F(NotesTest, FirstStartCreatesTheFoldersAndAnEmptyStore)
{
    ASSERT_FALSE(QFileInfo::exists(env.dataHome() + u"/Quillmark"_s));
    QProcess* instance = startProgram();
    EXPECT_TRUE(QFileInfo(dataFolder()).isDir());
    EXPECT_EQ(readFile(storePath()),
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<DVNOTES>\r\n</DVNOTES>\r\n"));
    uninstall(instance);
    EXPECT_TRUE(storedHeaders().isEmpty());
}

TEST_F(NotesTest, AHandedOverNoteAppearsAtTheCascadePlaceWithinASecond)
{
    QProcess* instance = startProgram();
    // 15 twips to the pixel: a new note of 3125 by 3270 twips at 5020,4125; the next one steps on by 200
    // twips, since the first place is taken.
    struct Case {
        const char* name;
        Note note;
        QRect place;
    } const cases[] = {
        { "first", { u"12/5/2026"_s, u"Dec 5, 2026  "_s }, QRect(335, 275, 208, 218) },
        { "second_steps_on", { u"7/14/2027"_s, u"Jul 14, 2027  "_s }, QRect(348, 288, 208, 218) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        send(c.note);
        const auto window = desktop.waitForWindow(instance->processId(), c.note.header, Patience);
        const qint64 elapsed = clock.elapsed();
        ASSERT_TRUE(window.has_value()) << "no note window titled \"" << c.note.header.toStdString() << '"';
        EXPECT_LE(elapsed, 1000) << "the note took " << elapsed << " ms to show";
        EXPECT_EQ(window->geometry, c.place);
        EXPECT_TRUE(waitUntil([&] { return updateFlagReset(); }, Patience)) << "the Update flag stays raised";
    }
    uninstall(instance);
    EXPECT_EQ(storedHeaders(), (QStringList { cases[0].note.header, cases[1].note.header }));
}

TEST_F(NotesTest, TheTrayMenuHidesAndShowsTheNotes)
{
    QProcess* instance = startProgram();
    const XDesktop::Window note = sendAndShow(instance, januaryNote(3));
    ASSERT_NE(note.id, 0u);
    // The entries: the ticker's, then "Hide Sticky Notes" or "View Sticky Notes".
    const QStringList notesEntry { u"Down"_s, u"Down"_s, u"Return"_s };
    EXPECT_TRUE(runMenuEntry(instance, notesEntry, [&] { return desktop.waitForMapState(note.id, false, 0); }))
        << "\"Hide Sticky Notes\" left the note on screen";
    EXPECT_TRUE(runMenuEntry(instance, notesEntry, [&] { return desktop.waitForMapState(note.id, true, 0); }))
        << "\"View Sticky Notes\" did not bring the note back";
    const auto shown = desktop.window(note.id);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->geometry, note.geometry) << "the note came back elsewhere";
    uninstall(instance);
}

TEST_F(NotesTest, ANoteMovedWithTheMouseIsInThatPlaceAfterARestart)
{
    const Note note = januaryNote(4);
    QProcess* instance = startProgram();
    const XDesktop::Window arrived = sendAndShow(instance, note);
    ASSERT_NE(arrived.id, 0u);
    const XDesktop::Window moved = dragByHeader(arrived, QPoint(150, 120));
    ASSERT_GT((moved.geometry.topLeft() - arrived.geometry.topLeft()).manhattanLength(), 200)
        << "the drag did not move the note";
    setNoteAutoStart(); // so that the notes show at the next start
    uninstall(instance);

    QProcess* again = startProgram();
    const auto restored = desktop.waitForWindow(again->processId(), note.header, Patience);
    ASSERT_TRUE(restored.has_value()) << "the stored note did not show at start";
    EXPECT_EQ(restored->geometry, moved.geometry);
    uninstall(again);
}

TEST_F(NotesTest, DiscardNoteRemovesItFromTheStoreAtExit)
{
    const Note kept = januaryNote(5);
    const Note discarded = januaryNote(6);
    QProcess* instance = startProgram();
    ASSERT_NE(sendAndShow(instance, kept).id, 0u);
    const XDesktop::Window note = sendAndShow(instance, discarded);
    ASSERT_NE(note.id, 0u);
    // The discard button closes the header at its right end.
    desktop.click(QPoint(note.geometry.right() - 8, note.geometry.top() + 8));
    EXPECT_TRUE(desktop.waitForMapState(note.id, false, Patience)) << "the discarded note stays on screen";
    uninstall(instance);
    EXPECT_EQ(storedHeaders(), QStringList { kept.header });
    EXPECT_FALSE(readFile(storePath()).contains("delflag=\"True\""));
}

TEST_F(NotesTest, AKillDuringABurstOfImportsKeepsEveryNoteWhoseFlagWasReset)
{
    // Each round: notes sent as fast as the program takes them, then one more and SIGKILL while it may be
    // importing that one. A note that was pending at the kill is imported at the next start.
    const int killAfterMs[] = { 0, 15, 60 };
    QStringList reset; // headers of the notes whose flag the program reset
    QString pending;
    int day = 1;
    for (const int delay : killAfterMs) {
        SCOPED_TRACE(delay);
        QProcess* instance = startProgram();
        ASSERT_TRUE(waitUntil([&] { return updateFlagReset(); }, Patience));
        if (!pending.isEmpty())
            reset << pending;
        for (int k = 0; k < 4; ++k) {
            const Note note = januaryNote(day++);
            send(note);
            ASSERT_TRUE(waitUntil([&] { return updateFlagReset(); }, Patience));
            reset << note.header;
        }
        const Note last = januaryNote(day++);
        send(last);
        QThread::msleep(delay);
        instance->kill();
        ASSERT_TRUE(instance->waitForFinished(Patience));
        pending = updateFlagReset() ? QString() : last.header;
        if (pending.isEmpty())
            reset << last.header;

        XmlDocument store;
        ASSERT_TRUE(store.load(storePath())) << "the store cannot be parsed:\n" << readFile(storePath()).data();
        const QStringList headers = storedHeaders();
        for (const QString& header : reset)
            EXPECT_TRUE(headers.contains(header)) << "lost: " << header.toStdString();
    }
}

} // namespace
