/*
 * Runs the StickyNotes controller against a note store written through NoteStoreFixture. The
 * settings dialog must restyle the existing windows in place, and the on-top preference must reach
 * only notes without stacking of their own. An import while the dialog is open must keep windows
 * and records paired. A new own note is stored after typing pauses and at shutdown, and a store
 * that cannot be written stops a new note. SetUp loads two stored notes before each test; tests
 * that need other notes rewrite the store and call shutdown before LoadNotes.
 */
#include "notes/ui/StickyNotes.h"

#include "../../support/FakePlatform.h"
#include "../NoteStoreFixture.h"
#include "notes/ui/StickyNoteWindow.h"
#include "notes/ui/frmSettings.h"
#include "toolkit/Twips.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

class StickyNotesTest : public NoteStoreFixture {
protected:
    void SetUp() override
    {
        Twips::setPerPixelForTesting(15);
        // Two stored notes, loaded before every test, so each test starts with store positions 1
        // and 2.
        writeStore(storedNote("Dentist", 1500, 1500) + storedNote("Groceries", 4500, 1500));
        notes.LoadNotes();
        ASSERT_EQ(notes.store().count(), 2);
    }
    void TearDown() override { Twips::setPerPixelForTesting(0); }

    // Store positions count from 1, and the store's windows are cast to StickyNoteWindow.
    StickyNoteWindow& window(int i) { return *dynamic_cast<StickyNoteWindow*>(notes.store().window(i)); }

    std::vector<bool> visibility()
    {
        // Visibility in store order, for comparing against one expected vector.
        std::vector<bool> result;
        for (int i = 1; i <= notes.store().count(); ++i)
            result.push_back(window(i).isVisible());
        return result;
    }

    void handOverNote(const QByteArray& description)
    {
        // Writes DVNOTE.xml into the data folder, where ImportNote picks up a handed-over note.
        // The description bytes go into the XML as given.
        writeFile(dataFolder() + u"/DVNOTE.xml"_s,
            "<?xml version=\"1.0\"?>\r\n<DVNOTE><TYPE>note</TYPE><DATE>12/6/2026</DATE><DESCRIPTION>" + description
                + "</DESCRIPTION></DVNOTE>");
    }

    // messages is declared before notes so it already exists when notes is built with it.
    FakeMessages messages;
    StickyNotes notes { m_settings, dataFolder(), messages };
};

// The three ways out of the settings dialog.
enum class Close { Ok, Cancel, Frame };

void closeDialog(frmSettings& dialog, Close how)
{
    // Closing through the frame deletes the dialog later. Sending the DeferredDelete events now
    // makes QPointers to it null before the test checks them.
    if (how == Close::Frame) {
        dialog.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return;
    }
    // OK is the button named OK; Cancel is the one named Command1.
    dialog.findChild<QPushButton*>(how == Close::Ok ? u"OK"_s : u"Command1"_s)->click();
}

TEST_F(StickyNotesTest, TheSettingsDialogRestylesTheNotesInPlace)
{
    // Every way of closing the dialog, with the notes shown or hidden before it opens.
    const struct {
        const char* name;
        bool shownBefore;
        Close close;
    } cases[] = {
        { "OK, shown", true, Close::Ok },
        { "OK, hidden", false, Close::Ok },
        { "Cancel, shown", true, Close::Cancel },
        { "Cancel, hidden", false, Close::Cancel },
        { "frame, shown", true, Close::Frame },
        { "frame, hidden", false, Close::Frame },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_env.registryPath());
        // Each case first restyles both windows from the emptied store, so the half opacity stored
        // by one case does not carry into the next.
        for (int i = 1; i <= 2; ++i)
            window(i).applyLook(m_settings);
        if (c.shownBefore)
            notes.ViewNotes();
        else
            notes.HideNotes();
        // The window pointers are kept to prove that restyling reuses the windows rather than
        // building new ones.
        const std::vector<StickyNoteWindow*> before { &window(1), &window(2) };

        notes.openSettings();
        QPointer<frmSettings> dialog = notes.settingsDialog();
        ASSERT_FALSE(dialog.isNull());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "never beneath notes on top";
        EXPECT_EQ(visibility(), std::vector<bool>(2, c.shownBefore)) << "the notes stay while the dialog is open";
        // 50 on the slider is stored as 127.5, that is 50 * 2.55.
        dialog->findChild<QSlider*>(u"Slider1"_s)->setValue(50);
        closeDialog(*dialog, c.close);

        ASSERT_EQ(notes.store().count(), 2);
        EXPECT_EQ((std::vector<StickyNoteWindow*> { &window(1), &window(2) }), before) << "the same windows";
        EXPECT_EQ(visibility(), std::vector<bool>(2, c.shownBefore));
        EXPECT_EQ(notes.notesShown(), c.shownBefore);
        const bool stored = c.close == Close::Ok;
        // Only OK stores. Otherwise the transparency still reads 255 and both windows stay opaque.
        EXPECT_EQ(m_settings.read(Setting::Transparency), stored ? u"127.5"_s : u"255"_s);
        EXPECT_NEAR(window(1).windowOpacity(), stored ? 0.5 : 1.0, 0.01);
        EXPECT_NEAR(window(2).windowOpacity(), stored ? 0.5 : 1.0, 0.01);
        EXPECT_EQ(storedDescriptions(), (QStringList { u"Dentist"_s, u"Groceries"_s }));
        // Only the frame close destroys the dialog; OK and Cancel leave it hidden.
        EXPECT_EQ(dialog.isNull(), c.close == Close::Frame);
        if (dialog) {
            EXPECT_FALSE(dialog->isVisible());
        }
    }
}

TEST_F(StickyNotesTest, TheOnTopPreferenceMovesOnlyNotesWithoutAStackingOfTheirOwn)
{
    // The second note carries ontop=True in its record; the other two have no stacking attribute.
    writeStore(storedNote("plain", 1500, 1500) + storedNote("kept on top", 4500, 1500, " ontop=\"True\"")
        + storedNote("moved", 7500, 1500));
    // shutdown before LoadNotes, so the rewritten store replaces the two notes from SetUp.
    notes.shutdown();
    notes.LoadNotes();
    notes.ViewNotes();
    ASSERT_EQ(notes.store().count(), 3);
    // With the preference unset, all three start on top.
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(window(i).isOnTop()) << i;
    // Moving the third note makes it a user change.
    window(3).move(window(3).pos() + QPoint(30, 0));
    ASSERT_TRUE(window(3).Changed());

    // Writing the preference straight into the settings store reaches the open windows without a
    // reload.
    m_settings.write(Setting::OnTop, u"0"_s);
    EXPECT_FALSE(window(1).isOnTop());
    EXPECT_FALSE(window(1).windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window(2).isOnTop()) << "its stored stacking stays";
    EXPECT_TRUE(window(3).isOnTop()) << "the user's note keeps what it shows";
    EXPECT_FALSE(window(1).Changed()) << "a preference is no change of the user's";
}

TEST_F(StickyNotesTest, TheDialogKeepsItsChoicesUntilClosedThroughTheFrame)
{
    notes.openSettings();
    QPointer<frmSettings> first = notes.settingsDialog();
    // Cancel hides the dialog, so reopening shows the same object with the slider still at 30.
    first->findChild<QSlider*>(u"Slider1"_s)->setValue(30);
    closeDialog(*first, Close::Cancel);
    notes.openSettings();
    EXPECT_EQ(notes.settingsDialog(), first.data());
    EXPECT_EQ(first->findChild<QSlider*>(u"Slider1"_s)->value(), 30);
    // A frame close destroys the dialog. The next openSettings builds a fresh one from the store,
    // where no stored transparency means 100.
    closeDialog(*first, Close::Frame);
    EXPECT_TRUE(first.isNull());
    notes.openSettings();
    ASSERT_NE(notes.settingsDialog(), nullptr);
    EXPECT_EQ(notes.settingsDialog()->findChild<QSlider*>(u"Slider1"_s)->value(), 100);
    closeDialog(*notes.settingsDialog(), Close::Cancel);
}

TEST_F(StickyNotesTest, AnImportWhileTheDialogIsOpenKeepsEveryWindowWithItsRecord)
{
    // Each way of closing the dialog after an import, starting from a freshly written and loaded
    // store.
    for (const Close close : { Close::Ok, Close::Cancel, Close::Frame }) {
        SCOPED_TRACE(int(close));
        writeStore(storedNote("Dentist", 1500, 1500) + storedNote("Groceries", 4500, 1500));
        notes.shutdown();
        notes.LoadNotes();
        notes.ViewNotes();

        // The dialog stays open while the note is imported.
        notes.openSettings();
        handOverNote("Plumber");
        ASSERT_TRUE(notes.ImportNote());
        ASSERT_EQ(notes.store().count(), 3);
        // The window count and the entry list both grow to three, so they stay paired.
        ASSERT_EQ(notes.store().entries().size(), 3U);
        EXPECT_EQ(visibility(), std::vector<bool>(3, true));
        closeDialog(*notes.settingsDialog(), close);

        // Discarding the new note removes the new note's record, and only that one.
        ASSERT_EQ(notes.store().count(), 3);
        EXPECT_EQ(visibility(), std::vector<bool>(3, true));
        // curNote is the imported note here; discarding it and shutting down must drop its record
        // alone.
        dynamic_cast<StickyNoteWindow*>(notes.store().curNote())->discard();
        notes.shutdown();
        EXPECT_EQ(storedDescriptions(), (QStringList { u"Dentist"_s, u"Groceries"_s }));
    }
}

TEST_F(StickyNotesTest, TypingInANewNoteIsStoredAMomentAfterItStopsAndAtClosing)
{
    notes.ViewNotes();
    // NewNote adds an own note as the third window, shown with the caret in its body.
    ASSERT_TRUE(notes.NewNote());
    ASSERT_EQ(notes.store().count(), 3);
    StickyNoteWindow& w = window(3);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isOwn());
    auto* body = w.findChild<QPlainTextEdit*>(u"txtBody"_s);
    EXPECT_EQ(w.focusWidget(), body) << "the caret starts in the new note's body";
    // The record at index 2 is the new note. It stores own as True and today's date in M/d/yyyy
    // form.
    const XmlNode rec = storedRecords().item(2);
    EXPECT_EQ(rec.getAttribute(u"own"_s).value_or(QString()), u"True"_s);
    EXPECT_EQ(rec.selectSingleNode(u"DATE"_s).text(), QDate::currentDate().toString(u"M/d/yyyy"_s));

    // Typing alone does not write the store; the pause does.
    QTest::keyClicks(body, u"Buy milk"_s);
    EXPECT_EQ(storedDescriptions().at(2), QString()) << "not on every key";
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedDescriptions().at(2) == u"Buy milk"_s; }, 1000))
        << "not stored within a second after typing stopped";

    // What was typed just before closing is stored by the closing.
    QTest::keyClick(body, Qt::Key_Return);
    QTest::keyClicks(body, u"and bread"_s);
    // shutdown writes the text typed since the last pause, newline included.
    notes.shutdown();
    EXPECT_EQ(storedDescriptions(), (QStringList { u"Dentist"_s, u"Groceries"_s, u"Buy milk\nand bread"_s }));

    // The next start shows it as it was written, editable again.
    notes.LoadNotes();
    ASSERT_EQ(notes.store().count(), 3);
    EXPECT_EQ(window(3).BodyText(), u"Buy milk\nand bread"_s);
    EXPECT_TRUE(window(3).isOwn());
    EXPECT_FALSE(window(1).isOwn());
}

TEST_F(StickyNotesTest, ANoteAsksTheHostForANewNote)
{
    int asked = 0;
    // Each mnuNewNote trigger reaches the host through this listener.
    notes.setNewNoteListener([&asked] { ++asked; });
    window(1).findChild<QAction*>(u"mnuNewNote"_s)->trigger();
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(notes.NewNote());
    window(3).findChild<QAction*>(u"mnuNewNote"_s)->trigger();
    EXPECT_EQ(asked, 2) << "a new note asks the same way";
}

TEST_F(StickyNotesTest, ANewNoteThatCannotBeStoredIsNotShownAndTheUserIsTold)
{
    // A store that can be neither read nor set aside must not be written over.
    ASSERT_TRUE(QFile::remove(storePath()));
    ASSERT_TRUE(QDir().mkdir(storePath()));
    // NewNote then fails, adds no window and shows exactly one message.
    EXPECT_FALSE(notes.NewNote());
    EXPECT_EQ(notes.store().count(), 2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, StickyNotes::NoteNotStoredMessage);
}

} // namespace
