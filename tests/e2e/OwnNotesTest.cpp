#include "../support/ProgramTest.h"
#include "../support/TempEnvironment.h"
#include "../support/TestFiles.h"
#include "../support/XDesktop.h"
#include "shell/xml/XmlDocument.h"

#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;

// A note written by hand on the virtual desktop: started from the tray menu, typed into with the keyboard,
// and kept across an exit and a restart, and across a kill.
namespace {

const QString NoteKey = u"Software\\QUILLMARK\\Dayvane\\Note"_s;
const QString TickerTitle = u"Dayvane Schedule Ticker"_s;

class OwnNotesTest : public ProgramTest {
protected:
    QString storePath() const { return dataFolder() + u"/notes.xml"_s; }

    /** The header of a note started today: the window's title. */
    static QString todaysHeader() { return QLocale().toString(QDate::currentDate(), u"MMM d, yyyy"_s) + u"  "_s; }

    /** Starts the program and waits until it is up (its ticker shows) and the installed defaults are in. */
    QProcess* startProgram()
    {
        QProcess* instance = start();
        EXPECT_TRUE(desktop.waitForWindow(instance->processId(), TickerTitle, StartPatience).has_value())
            << "the program did not come up; it said:\n"
            << instance->readAllStandardError().toStdString();
        EXPECT_TRUE(waitUntil(
            [&] {
                return !dvreg({ u"read"_s, NoteKey, u"BackGround"_s }).isEmpty();
            },
            StartPatience))
            << "the installed defaults were never imported";
        return instance;
    }

    /** The DESCRIPTION of every stored note, in store order; "(unreadable)" when the store does not parse. */
    QStringList storedDescriptions() const
    {
        XmlDocument doc;
        if (!doc.load(storePath()))
            return { u"(unreadable)"_s };
        QStringList result;
        const XmlNodeList records = doc.documentElement().selectNodes(u"DVNOTE"_s);
        for (int k = 0; k < records.length(); ++k)
            result << records.item(k).selectSingleNode(u"DESCRIPTION"_s).text();
        return result;
    }

    /** "New Sticky Note" from the menu of the program's tray icon: a left click on the icon, then the keys
     *  to the entry after "View Sticky Notes". Other tests' windows on the same desktop may take the focus
     *  from the open menu: a try whose keys went elsewhere is made again. The new note's window. */
    std::optional<XDesktop::Window> newNoteFromTheTray(QProcess* instance)
    {
        const std::optional<quint32> icon = trayIconOf(instance);
        for (int attempt = 0; icon && attempt < 3; ++attempt) {
            std::set<quint32> before;
            for (const XDesktop::Window& w : desktop.viewableWindowsOf(instance->processId()))
                before.insert(w.id);
            // Icons of other programs may come and go in the panel and move ours: look again before each try.
            const auto where = desktop.window(*icon);
            if (!where)
                return std::nullopt;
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
            // The ticker's entry, "View Sticky Notes", "New Sticky Note".
            desktop.keys({ u"Down"_s, u"Down"_s, u"Down"_s, u"Return"_s });
            if (const auto note = desktop.waitForWindow(instance->processId(), todaysHeader(), 2000))
                return note;
            desktop.keys({ u"Escape"_s });
        }
        return std::nullopt;
    }

    /** True once the window has the keyboard. */
    bool waitForFocus(quint32 id) const
    {
        return waitUntil(
            [&] { return desktop.run(u"xdotool"_s, { u"getactivewindow"_s }).trimmed() == QString::number(id); },
            Patience);
    }

    /** The text of a note's body as the user copies it: a click into it, Ctrl+A, Ctrl+C. Empty when the
     *  keys never reached the note. */
    QString copyText(const XDesktop::Window& note) const
    {
        QGuiApplication::clipboard()->clear();
        if (!focus(note))
            return {};
        desktop.keys({ u"ctrl+a"_s, u"ctrl+c"_s });
        waitUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); }, 2000);
        return QGuiApplication::clipboard()->text();
    }

    /** Gives the note the keyboard with a click when another window took it. */
    bool focus(const XDesktop::Window& note) const
    {
        if (isActive(note.id))
            return true;
        desktop.click(note.geometry.center());
        return waitForFocus(note.id);
    }
    bool isActive(quint32 id) const
    {
        return desktop.run(u"xdotool"_s, { u"getactivewindow"_s }).trimmed() == QString::number(id);
    }

    /** Types the lines into the note on the keyboard, Return between them, replacing its text; true once
     *  the note shows them. Other tests' windows on the same desktop may take the keyboard on the way: the
     *  note's text is read back, and written again when it is not what was typed. */
    bool type(const XDesktop::Window& note, const QStringList& lines) const
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!focus(note))
                continue;
            desktop.keys({ u"ctrl+a"_s });
            for (qsizetype k = 0; k < lines.size(); ++k) {
                if (k > 0)
                    desktop.keys({ u"Return"_s });
                desktop.run(u"xdotool"_s, { u"type"_s, u"--delay"_s, u"20"_s, lines[k] });
            }
            if (isActive(note.id) && copyText(note) == lines.join(u'\n'))
                return true;
        }
        return false;
    }
};

TEST_F(OwnNotesTest, ANoteWrittenByHandIsBackAfterExitAndRestart)
{
    QProcess* instance = startProgram();
    const auto note = newNoteFromTheTray(instance);
    ASSERT_TRUE(note.has_value()) << "\"New Sticky Note\" opened no note titled " << todaysHeader().toStdString();
    EXPECT_EQ(storedDescriptions(), QStringList { QString() }) << "the new note is stored at once";
    // The new note takes the keyboard; another test's window may take it from there, the typing clicks
    // the note then.
    waitForFocus(note->id);
    ASSERT_TRUE(type(*note, { u"Buy milk"_s, u"and bread"_s }));
    uninstall(instance);
    const QString written = u"Buy milk\nand bread"_s;
    EXPECT_EQ(storedDescriptions(), QStringList { written });

    // Shown at the next start with the notes; the text in the window is the text typed.
    dvreg({ u"add"_s, NoteKey });
    dvreg({ u"write"_s, NoteKey, u"AutoStart"_s, u"dword"_s, u"1"_s });
    instance = startProgram();
    const auto back = desktop.waitForWindow(instance->processId(), todaysHeader(), Patience);
    ASSERT_TRUE(back.has_value()) << "the note did not come back";
    QString shown;
    // Another test's window may take the keyboard between the click and the keys: try again.
    for (int attempt = 0; attempt < 3 && shown.isEmpty(); ++attempt)
        shown = copyText(*back);
    EXPECT_EQ(shown, written);
    uninstall(instance);
    EXPECT_EQ(storedDescriptions(), QStringList { written }) << "reading the note changed it";
}

TEST_F(OwnNotesTest, AKillTwoSecondsAfterTypingKeepsTheText)
{
    QProcess* instance = startProgram();
    const auto note = newNoteFromTheTray(instance);
    ASSERT_TRUE(note.has_value()) << "\"New Sticky Note\" opened no note titled " << todaysHeader().toStdString();
    // The new note takes the keyboard; another test's window may take it from there, the typing clicks
    // the note then.
    waitForFocus(note->id);
    ASSERT_TRUE(type(*note, { u"Call Anna"_s, u"about the roof"_s }));
    // Two seconds after the text was read back, a little more after the last key.
    QThread::msleep(2000);
    instance->kill();
    ASSERT_TRUE(instance->waitForFinished(2000));
    EXPECT_EQ(instance->exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(storedDescriptions(), QStringList { u"Call Anna\nabout the roof"_s });
}

} // namespace
