/*
 * Tests the New Sticky Note item of frmMenu: where it sits in the file menu and what happens when
 * it or a note asks for a new note. NewNoteNotes stands in for the notes through NotesHooks. It
 * counts added notes and records the calls the menu makes. Each case builds a fresh environment,
 * store and menu and reads the outcome from that call list, the View/Hide caption and NoLiveNotes.
 */
#include "../support/FakePlatform.h"
#include "../support/TempEnvironment.h"
#include "app/frmMenu.h"
#include "shell/registry/HiveStore.h"
#include "shell/settings/SettingsStore.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

/** Notes that add a note when asked (or fail to), and record what the host asks of them. */
class NewNoteNotes final : public NotesHooks {
public:
    // Counts a note only when adds is true and returns the same flag. After a failed add, both the
    // stored and the live query still report false.
    bool NewNote() override
    {
        calls << u"NewNote"_s;
        m_notes += adds ? 1 : 0;
        return adds;
    }
    bool hasStoredNotes() const override { return m_notes > 0; }
    bool anyLiveNote() const override { return m_notes > 0; }
    void ViewNotes() override { calls << u"ViewNotes"_s; }
    void HideNotes() override { calls << u"HideNotes"_s; }
    /** A note's own menu or Ctrl+N. */
    void askFromANote() const { requestNewNote(); }

    // Set by each case before the request, to decide whether the add succeeds.
    bool adds = true;
    QStringList calls;

private:
    int m_notes = 0;
};

TEST(frmMenuNewNoteTest, NewStickyNoteFollowsViewStickyNotes)
{
    TempEnvironment env;
    HiveStore hive(env.registryPath());
    SettingsStore store(hive);
    FakePlatform platform;
    FakeTray tray;
    frmMenu menu(nullptr, store, platform.services(), tray);
    const QList<QAction*> actions = menu.mnuFile()->actions();
    // The item must come directly after View Sticky Notes, so both indices are checked to be in
    // range first.
    const qsizetype view = actions.indexOf(menu.mnuViewNotes());
    ASSERT_GE(view, 0);
    ASSERT_LT(view + 1, actions.size());
    EXPECT_EQ(actions[view + 1], menu.mnuNewNote());
    EXPECT_EQ(menu.mnuNewNote()->text(), u"New Sticky Note"_s);
    EXPECT_EQ(menu.mnuNewNote()->objectName(), u"mnuNewNote"_s);
}

// After a successful add the notes end up shown. ViewNotes is called only if they were hidden, and
// the caption becomes the hide caption, whether the request came from the menu item or from a
// note. When nothing is added, only NewNote is called and the caption stays the view caption. No
// case shows a message.
TEST(frmMenuNewNoteTest, ANewNoteComesOnScreenWithTheHiddenNotes)
{
    const struct {
        const char* name;
        bool fromANote; // else the application menu
        bool shownBefore;
        bool adds;
        QStringList calls;
        QString caption;
    } cases[] = {
        { "menu, notes hidden", false, false, true, { u"NewNote"_s, u"ViewNotes"_s }, frmMenu::NotesHideCaption },
        { "menu, notes shown", false, true, true, { u"NewNote"_s }, frmMenu::NotesHideCaption },
        { "note, notes hidden", true, false, true, { u"NewNote"_s, u"ViewNotes"_s }, frmMenu::NotesHideCaption },
        { "note, notes shown", true, true, true, { u"NewNote"_s }, frmMenu::NotesHideCaption },
        { "no note added", false, false, false, { u"NewNote"_s }, frmMenu::NotesViewCaption },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempEnvironment env;
        HiveStore hive(env.registryPath());
        SettingsStore store(hive);
        FakePlatform platform;
        FakeTray tray;
        frmMenu menu(nullptr, store, platform.services(), tray);
        NewNoteNotes notes;
        notes.adds = c.adds;
        menu.setNotes(&notes);
        // Sets the starting shown state directly instead of through ViewNotes, so the call list
        // holds only what the request caused.
        menu.setNotesShown(c.shownBefore);

        if (c.fromANote)
            notes.askFromANote();
        else
            menu.mnuNewNote()->trigger();
        EXPECT_EQ(notes.calls, c.calls);
        EXPECT_EQ(menu.mnuViewNotes()->text(), c.caption);
        EXPECT_EQ(menu.NoLiveNotes(), !c.adds);
        EXPECT_TRUE(platform.messages.shown.empty());
    }
}

// Once Exit has run, a request coming from a note must not reach NewNote.
TEST(frmMenuNewNoteTest, NoNewNoteOnTheWayOut)
{
    TempEnvironment env;
    HiveStore hive(env.registryPath());
    SettingsStore store(hive);
    FakePlatform platform;
    FakeTray tray;
    frmMenu menu(nullptr, store, platform.services(), tray);
    NewNoteNotes notes;
    menu.setNotes(&notes);
    menu.Exit();
    notes.askFromANote();
    EXPECT_FALSE(notes.calls.contains(u"NewNote"_s));
}

} // namespace
