/*
 * Tests what frmMenu::Load does with stored notes. The behaviour is driven by the Note key's
 * AutoStart value and the Ticker key's Launch value in a hive written before the store is opened.
 * StoredNotes reports whether notes were loaded and records show and hide calls. discardAll lets a
 * test drop the notes afterwards, to see that the start's quiet showing leaves no trace.
 */
#include "../support/FakePlatform.h"
#include "../support/TempEnvironment.h"
#include "app/frmMenu.h"
#include "shell/registry/HiveStore.h"
#include "shell/settings/SettingsStore.h"

#include <QAction>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

/** Notes loaded from the store at start, or none. */
class StoredNotes final : public NotesHooks {
public:
    explicit StoredNotes(bool stored)
        : m_stored(stored)
    {
    }
    bool hasStoredNotes() const override { return m_stored; }
    bool anyLiveNote() const override { return m_stored; }
    void ViewNotes() override { calls << u"ViewNotes"_s; }
    void HideNotes() override { calls << u"HideNotes"_s; }
    void discardAll() { m_stored = false; }

    QStringList calls;

private:
    bool m_stored;
};

TEST(frmMenuNotesCaptionTest, TheNotesAutoStartShowsTheStoredNotesAtLoad)
{
    // Load shows the notes only when notes are stored, the note AutoStart is 1 and the ticker
    // Launch is 0. In every other row nothing is called and the caption stays the view caption.
    const struct {
        const char* name;
        bool stored;
        int noteAutoStart;
        int tickerLaunch;
        bool shown;
    } cases[] = {
        { "auto_start", true, 1, 0, true },
        { "no_auto_start", true, 0, 0, false },
        { "ticker_launch_wins", true, 1, 1, false },
        { "nothing_stored_says_nothing", false, 1, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempEnvironment env;
        // The organizer's keys, as its installation makes them.
        QFile file(env.registryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // %1 and %2 become eight zero-padded decimal digits, so 1 is written as dword:00000001.
        file.write(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Ticker]\r\n"
                                  "\"AutoStart\"=dword:00000000\r\n\"Launch\"=dword:%1\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Note]\r\n"
                                  "\"AutoStart\"=dword:%2\r\n\r\n")
                       .arg(c.tickerLaunch, 8, 10, QChar(u'0'))
                       .arg(c.noteAutoStart, 8, 10, QChar(u'0'))
                       .toLatin1());
        // Closed before HiveStore opens the same path, so all written bytes are on disk.
        file.close();
        HiveStore hive(env.registryPath());
        SettingsStore store(hive);
        FakePlatform platform;
        FakeTray tray;
        frmMenu menu(nullptr, store, platform.services(), tray);
        StoredNotes notes(c.stored);
        menu.setNotes(&notes);

        menu.Load();
        EXPECT_EQ(notes.calls, c.shown ? QStringList { u"ViewNotes"_s } : QStringList {});
        EXPECT_EQ(menu.mnuViewNotes()->text(), c.shown ? frmMenu::NotesHideCaption : frmMenu::NotesViewCaption);
        EXPECT_TRUE(platform.messages.shown.empty());
        // The start's quiet showing is over: once the notes are gone, the command says so.
        notes.discardAll();
        // With no notes left, the command must show exactly the no-notes text once, even right
        // after a quiet show at load.
        menu.mnuViewNotes_Click();
        ASSERT_EQ(platform.messages.shown.size(), 1u);
        EXPECT_EQ(platform.messages.shown[0].first, frmMenu::NoNotesText);
        menu.Exit();
    }
}

} // namespace
