#include "../support/FakePlatform.h"
#include "../support/TempEnvironment.h"
#include "app/frmMenu.h"
#include "shell/registry/HiveStore.h"
#include "shell/settings/SettingsStore.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

/** Notes that come back by themselves, as after the settings dialog. */
class ReturningNotes final : public NotesHooks {
public:
    bool hasStoredNotes() const override { return true; }
    bool anyLiveNote() const override { return true; }
    void ViewNotes() override { calls << u"ViewNotes"_s; }
    void HideNotes() override { calls << u"HideNotes"_s; }
    void comeBack(bool shown) const { notifyShown(shown); }

    QStringList calls;
};

TEST(frmMenuNotesCaptionTest, TheViewCommandFollowsNotesThatCameBack)
{
    const struct {
        bool shown;
        QString caption;
        QString toggle;
    } cases[] = {
        { true, u"Hide Sticky Notes"_s, u"HideNotes"_s },
        { false, u"View Sticky Notes"_s, u"ViewNotes"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        TempEnvironment env;
        HiveStore hive(env.registryPath());
        SettingsStore store(hive);
        FakePlatform platform;
        FakeTray tray;
        frmMenu menu(nullptr, store, platform.services(), tray);
        ReturningNotes notes;
        menu.setNotes(&notes);
        // The caption starts as the opposite of what the notes come back as.
        menu.mnuViewNotes()->setText(c.shown ? frmMenu::NotesViewCaption : frmMenu::NotesHideCaption);

        notes.comeBack(c.shown);
        EXPECT_EQ(menu.mnuViewNotes()->text(), c.caption);
        EXPECT_FALSE(menu.NoLiveNotes());
        menu.mnuViewNotes_Click();
        EXPECT_EQ(notes.calls, QStringList { c.toggle });
        EXPECT_TRUE(platform.messages.shown.empty());
    }
}

} // namespace
