/*
 * Drives a single StickyNoteWindow with GoogleTest and Qt's test helpers. It checks how the window
 * turns a Note's twip geometry, colours, fonts and stacking into a shown widget, and how it gives
 * them back. It also checks which user actions mark the window changed and how discarding, closing
 * and hiding differ. For an own note, the body is editable and handed on after a pause; a
 * handed-over note stays read-only. Each test gets a fresh temporary environment, a hive file in
 * it and a settings store over that hive; the window reads the store for opacity, the on-top
 * preference and gradients. SetUp pins the scale at 15 twips per pixel, so every pixel value below
 * is the twip value divided by 15.
 */
#include "notes/ui/StickyNoteWindow.h"

#include "../../support/TempEnvironment.h"
#include "shell/registry/HiveStore.h"
#include "shell/settings/SettingsStore.h"
#include "toolkit/ColorNumber.h"
#include "toolkit/Twips.h"
#include "toolkit/cColor.h"
#include "toolkit/clsGradient.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

class StickyNoteWindowTest : public ::testing::Test {
protected:
    // Pins the scale so conversions come out exact: 1500 twips become 100 pixels, and a 30-pixel
    // move adds 450 twips.
    void SetUp() override { Twips::setPerPixelForTesting(15); }
    // Sets the scale back to 0 so the pinned 15 does not outlast this fixture.
    void TearDown() override { Twips::setPerPixelForTesting(0); }

    /** A plain note, a handed-over one or the user's. */
    static Note testNote(bool own = false)
    {
        Note note;
        note.type = u"note"_s;
        note.add(u"type"_s);
        // own decides the body's behaviour, as the editing tests show: true makes it editable and
        // saved after a pause, false makes it read-only.
        note.own = own;
        // Geometry is in twips. At 15 per pixel this is 100, 200, 210 by 180 pixels, the rectangle
        // ReadsTheSetUpValuesBack expects.
        note.geometry = QRect(1500, 3000, 3150, 2700);
        note.backColor = 12648447;
        // Header and body each take a font and a colour number, which the tests read back through
        // FontHdr, HdrForeColor, FontDescr and NoteForeColor.
        note.header.setFrom(QFont(u"Arial"_s, 11, QFont::Bold), 0x0000FF);
        note.body.setFrom(QFont(u"Arial"_s, 9), 0x123456);
        return note;
    }

    /** A window set up as the notes logic does it; shown or left hidden. */
    std::unique_ptr<StickyNoteWindow> setUpWindow(const Note& note, bool shown,
        const NoteText& text = { u"12/5/2026 Dentist"_s, u"first line\r\nsecond line"_s })
    {
        // The window takes the fixture's settings store, so values written to it before this call
        // shape the window's opacity, stacking and background.
        auto w = std::make_unique<StickyNoteWindow>(settings);
        // The body text is given with CRLF line ends; BodyText reads it back with plain newlines.
        w->setUp(note, text, shown);
        if (shown) {
            // Waiting for exposure makes geometry, focus and grabbed pixels real. EXPECT is used
            // because an ASSERT cannot sit in a function that returns a value.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        }
        return w;
    }
    std::unique_ptr<StickyNoteWindow> setUpWindow(bool shown, bool own = false)
    {
        return setUpWindow(testNote(own), shown);
    }

    /** Accepts the next modal dialog once it is open, after `prepare` had its go at it. */
    static void acceptNextDialog(const std::function<void(QDialog&)>& prepare = {})
    {
        // A zero-delay timer fires only once control reaches an event loop. Here that is the modal
        // dialog's own loop, started by the choose call that follows. That call blocks until the
        // dialog closes, so the dialog has to be answered from inside its loop.
        QTimer::singleShot(0, [prepare] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // An ASSERT failing here returns from the lambda only, not from the test.
            ASSERT_NE(dialog, nullptr);
            // Without a prepare step, the dialog is accepted with whatever it opened with.
            if (prepare)
                prepare(*dialog);
            dialog->accept();
        });
    }

    // Members are built in declaration order: the environment gives the hive its file path, and
    // the settings store is built over the hive. They are destroyed in reverse.
    TempEnvironment env;
    HiveStore hive { env.registryPath() };
    SettingsStore settings { hive };
};

TEST_F(StickyNoteWindowTest, ReadsTheSetUpValuesBack)
{
    const auto w = setUpWindow(true);
    EXPECT_EQ(w->fLeft(), 1500);
    EXPECT_EQ(w->fTop(), 3000);
    EXPECT_EQ(w->fWidth(), 3150);
    EXPECT_EQ(w->fHeight(), 2700);
    // The twip fields read back exactly; the Qt geometry is the same rectangle divided by 15.
    EXPECT_EQ(w->geometry(), QRect(100, 200, 210, 180));
    EXPECT_EQ(w->NoteBackColor(), 12648447);
    EXPECT_EQ(w->HdrForeColor(), 0x0000FF);
    EXPECT_EQ(w->NoteForeColor(), 0x123456);
    EXPECT_EQ(w->FontHdr().family(), u"Arial"_s);
    EXPECT_TRUE(w->FontHdr().bold());
    EXPECT_EQ(w->FontDescr().pointSizeF(), 9.0);
    // setUp fills both stacking fields. onTop comes from the on-top preference, which reads as on
    // when nothing is stored, and onBottom is set to false.
    Note expected = testNote();
    expected.onTop = true; // the preference for new notes
    expected.onBottom = false;
    EXPECT_EQ(w->note(), expected) << "an unchanged window gives its note back as it was";
    // Window lists and tests find a note by its header.
    EXPECT_EQ(w->windowTitle(), u"12/5/2026 Dentist"_s);
    EXPECT_TRUE(w->Visible());
    EXPECT_FALSE(w->Changed()) << "setting up is no change of the user's";
    EXPECT_FALSE(w->Discarded());
}

TEST_F(StickyNoteWindowTest, ShownFalseStaysHiddenUntilMadeVisible)
{
    // Set up hidden, the window shows only through SetVisible, and hiding it again through
    // SetVisible is not a discard.
    const auto w = setUpWindow(false);
    EXPECT_FALSE(w->Visible());
    w->SetVisible(true);
    EXPECT_TRUE(w->Visible());
    w->SetVisible(false);
    EXPECT_FALSE(w->Visible());
    EXPECT_FALSE(w->Discarded());
}

TEST_F(StickyNoteWindowTest, UserChangesMarkTheNoteChanged)
{
    // Each case pairs a user action with a check that the window took it. A 30 by 15 pixel move is
    // 450 by 225 twips, and a 20 by 10 pixel resize is 300 by 150.
    const struct {
        const char* name;
        std::function<void(StickyNoteWindow&)> change;
        std::function<bool(const StickyNoteWindow&)> took;
    } cases[] = {
        { "move", [](StickyNoteWindow& w) { w.move(w.pos() + QPoint(30, 15)); },
            [](const StickyNoteWindow& w) { return w.fLeft() == 1500 + 450 && w.fTop() == 3000 + 225; } },
        { "resize", [](StickyNoteWindow& w) { w.resize(w.width() + 20, w.height() + 10); },
            [](const StickyNoteWindow& w) { return w.fWidth() == 3150 + 300 && w.fHeight() == 2700 + 150; } },
        { "colour",
            [](StickyNoteWindow& w) {
                // The dialog's colour (1, 2, 3) is stored as the number 0x030201, red in the low
                // byte, as the check below expects.
                acceptNextDialog(
                    [](QDialog& d) { static_cast<QColorDialog&>(d).setCurrentColor(QColor(1, 2, 3)); });
                w.chooseColor();
            },
            [](const StickyNoteWindow& w) { return w.NoteBackColor() == 0x030201; } },
        { "header font",
            [](StickyNoteWindow& w) {
                // Accepting the font dialog unchanged still counts as a change, so this case's
                // check is simply true.
                acceptNextDialog();
                w.chooseHeaderFont();
            },
            [](const StickyNoteWindow&) { return true; } },
        { "body font",
            [](StickyNoteWindow& w) {
                acceptNextDialog();
                w.chooseBodyFont();
            },
            [](const StickyNoteWindow&) { return true; } },
        { "always on top", [](StickyNoteWindow& w) { w.setAlwaysOnTop(!w.isOnTop()); },
            [](const StickyNoteWindow& w) { return !w.isOnTop(); } },
        { "always on bottom", [](StickyNoteWindow& w) { w.setAlwaysOnBottom(true); },
            [](const StickyNoteWindow& w) {
                // Choosing bottom clears the on-top state and sets Qt's stays-on-bottom flag.
                return w.isOnBottom() && !w.isOnTop() && w.windowFlags().testFlag(Qt::WindowStaysOnBottomHint);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per case keeps one case's change from showing up as the next case's.
        const auto w = setUpWindow(true);
        ASSERT_FALSE(w->Changed());
        c.change(*w);
        EXPECT_TRUE(w->Changed());
        EXPECT_TRUE(c.took(*w));
        EXPECT_FALSE(w->Discarded());
        // The change mark can be cleared from outside, and it stays cleared.
        w->SetChanged(false);
        EXPECT_FALSE(w->Changed());
    }
}

TEST_F(StickyNoteWindowTest, ACancelledChoiceChangesNothing)
{
    const auto w = setUpWindow(true);
    // The dialog is rejected from inside its own loop, as in acceptNextDialog. Rejecting leaves
    // both the colour and the change mark alone.
    QTimer::singleShot(0, [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
    w->chooseColor();
    EXPECT_FALSE(w->Changed());
    EXPECT_EQ(w->NoteBackColor(), 12648447);
}

TEST_F(StickyNoteWindowTest, DiscardingHidesTheNote)
{
    // The discard command and the header's cmdDiscard button must end the same way.
    const struct {
        const char* name;
        std::function<void(StickyNoteWindow&)> discard;
    } cases[] = {
        { "command", [](StickyNoteWindow& w) { w.discard(); } },
        { "header button",
            [](StickyNoteWindow& w) {
                QTest::mouseClick(w.findChild<QToolButton*>(u"cmdDiscard"_s), Qt::LeftButton);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto w = setUpWindow(true);
        c.discard(*w);
        EXPECT_TRUE(w->Discarded());
        EXPECT_FALSE(w->Visible());
        // Hidden and shown again with every note: it stays away.
        w->SetVisible(false);
        // A discarded window ignores SetVisible(true).
        w->SetVisible(true);
        EXPECT_FALSE(w->Visible()) << "showing the notes brought the discarded one back";
    }
}

TEST_F(StickyNoteWindowTest, ClosingThroughTheFrameOnlyHides)
{
    const auto w = setUpWindow(true);
    // close() through the frame hides the window but is not a discard.
    w->close();
    EXPECT_FALSE(w->Visible());
    EXPECT_FALSE(w->Discarded());
}

TEST_F(StickyNoteWindowTest, TransparencyFromTheStoreSetsTheOpacity)
{
    // Stored transparency runs from 0 to 255 and becomes an opacity of value/255: 127.5 gives 0.5
    // and 51 gives 0.2. No value, text that is not a number, and values above 255 all give full
    // opacity.
    const struct {
        std::optional<QString> transparency;
        double opacity;
    } cases[] = { { std::nullopt, 1.0 }, { u"255"_s, 1.0 }, { u"127.5"_s, 0.5 }, { u"51"_s, 0.2 }, { u"0"_s, 0.0 },
        { u"opaque"_s, 1.0 }, { u"400"_s, 1.0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transparency.value_or(u"(none)"_s).toStdString());
        // Removing the registry file gives each case a store without the previous case's value.
        QFile::remove(env.registryPath());
        if (c.transparency) {
            ASSERT_EQ(settings.write(Setting::Transparency, *c.transparency), 0);
        }
        // The opacity is already set at construction, before setUp, from the store alone.
        StickyNoteWindow w(settings);
        EXPECT_NEAR(w.windowOpacity(), c.opacity, 0.01);
    }
}

TEST_F(StickyNoteWindowTest, NewNotesFollowTheOnTopPreference)
{
    // onTop is the stored preference text; storedOnBottom is the note's own stacking, left unset
    // for notes stored without one.
    const struct {
        std::optional<QString> onTop;
        std::optional<bool> storedOnBottom;
        bool expectOnTop;
    } cases[] = {
        { std::nullopt, std::nullopt, true },
        { u"1"_s, std::nullopt, true },
        { u"0"_s, std::nullopt, false },
        { u"on"_s, std::nullopt, true },
        // A stored place at the bottom wins over the preference.
        { u"1"_s, true, false },
        { u"0"_s, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onTop.value_or(u"(none)"_s).toStdString());
        QFile::remove(env.registryPath());
        if (c.onTop) {
            ASSERT_EQ(settings.write(Setting::OnTop, *c.onTop), 0);
        }
        StickyNoteWindow w(settings);
        Note note = testNote();
        // A stored onBottom of true overrides a preference of 1. Without one, the preference
        // decides, and both 1 and on read as on.
        note.onBottom = c.storedOnBottom;
        w.setUp(note, {}, false);
        EXPECT_EQ(w.isOnTop(), c.expectOnTop);
        // The on-top state and Qt's stays-on-top flag must agree.
        EXPECT_EQ(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.expectOnTop);
        EXPECT_EQ(w.isOnBottom(), c.storedOnBottom.value_or(false));
        // Applying the preference is not a user change.
        EXPECT_FALSE(w.Changed());
    }
}

TEST_F(StickyNoteWindowTest, ChangingTheStackingKeepsThePlace)
{
    // Runs hidden and shown, because Qt's setWindowFlags hides the widget and may recreate its
    // native window; the place must survive either way.
    for (const bool shown : { false, true }) {
        SCOPED_TRACE(shown);
        // The stored ontop comes last at start-up and changes the window's flags.
        Note note = testNote();
        note.onTop = false;
        auto w = setUpWindow(note, shown);
        // Bottom and then top, each a flag change; the twip geometry must come through both
        // unchanged.
        w->setAlwaysOnBottom(true);
        w->setAlwaysOnTop(true);
        EXPECT_EQ(QPoint(w->fLeft(), w->fTop()), QPoint(1500, 3000));
        EXPECT_EQ(QSize(w->fWidth(), w->fHeight()), QSize(3150, 2700));
    }
}

QPlainTextEdit& body(StickyNoteWindow& w)
{
    // Tests reach the body editor by its object name.
    return *w.findChild<QPlainTextEdit*>(u"txtBody"_s);
}

TEST_F(StickyNoteWindowTest, AnOwnNoteIsWrittenInPlaceAndHandsItsTextOnOnceTypingPauses)
{
    const auto w = setUpWindow(true, true);
    // The focus checks need the window active, not only exposed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QPlainTextEdit& edit = body(*w);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), &edit) << "the caret waits in the body";
    // characterCount includes the document's closing paragraph separator, so the end of the text
    // is one less.
    EXPECT_EQ(edit.textCursor().position(), edit.document()->characterCount() - 1) << "at the end of the text";
    EXPECT_FALSE(w->Changed()) << "setting the text up is no change";
    QSignalSpy edited(w.get(), &StickyNoteWindow::noteChanged);

    // Typing over the selection replaces the set-up text entirely.
    edit.selectAll();
    QTest::keyClicks(&edit, u"Buy"_s);
    QTest::keyClick(&edit, Qt::Key_Return);
    // Half the save delay passes between keys, so the timer is still running when typing resumes,
    // and typing restarts it.
    QTest::qWait(StickyNoteWindow::SaveDelay / 2);
    QTest::keyClicks(&edit, u"milk"_s);
    EXPECT_EQ(w->BodyText(), u"Buy\nmilk"_s);
    EXPECT_TRUE(w->Changed());
    EXPECT_EQ(edited.count(), 0) << "not while typing goes on";
    // Typing restarted the wait: the text is handed on once, within a second of the last key.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edited.count() > 0; }, 1000));
    // A further full delay passes to catch any second emission.
    QTest::qWait(StickyNoteWindow::SaveDelay);
    EXPECT_EQ(edited.count(), 1);
    // The handed-on text lands in the note's DESCRIPTION field, with plain newlines.
    EXPECT_EQ(w->note().field(u"DESCRIPTION"_s), u"Buy\nmilk"_s);
}

TEST_F(StickyNoteWindowTest, AnOwnNoteEditsAsAnyTextField)
{
    const auto w = setUpWindow(true, true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QPlainTextEdit& edit = body(*w);
    edit.setPlainText(QString()); // a new note
    // Each step is either typed text, marked by an empty key sequence, or a standard shortcut,
    // paired with the body text it must leave.
    const struct {
        const char* name;
        QKeySequence keys;
        QString text;
    } steps[] = {
        { "typed", QKeySequence(), u"Call Anna"_s },
        { "select all, cut", QKeySequence::Cut, QString() },
        { "paste", QKeySequence::Paste, u"Call Anna"_s },
        { "paste again", QKeySequence::Paste, u"Call AnnaCall Anna"_s },
        { "undo", QKeySequence::Undo, u"Call Anna"_s },
        { "redo", QKeySequence::Redo, u"Call AnnaCall Anna"_s },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.keys.isEmpty()) {
            QTest::keyClicks(&edit, step.text);
        } else {
            // Select All comes before Cut so the whole text goes to the clipboard.
            if (step.keys == QKeySequence(QKeySequence::Cut))
                QTest::keySequence(&edit, QKeySequence::SelectAll);
            QTest::keySequence(&edit, step.keys);
        }
        EXPECT_EQ(w->BodyText(), step.text);
    }
    // The clipboard still holds what was cut, since the later steps only paste, undo and redo.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Call Anna"_s);
}

TEST_F(StickyNoteWindowTest, AHandedOverNoteIsReadOnly)
{
    const auto w = setUpWindow(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QPlainTextEdit& edit = body(*w);
    // With own false the editor is read-only, so the keys and the paste below must leave the text
    // alone.
    EXPECT_TRUE(edit.isReadOnly());
    QSignalSpy edited(w.get(), &StickyNoteWindow::noteChanged);
    edit.setFocus();
    QTest::keyClicks(&edit, u"typed"_s);
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(w->BodyText(), u"first line\nsecond line"_s);
    EXPECT_FALSE(w->Changed());
    EXPECT_FALSE(w->isOwn());
    // No edit starts the save timer, so no noteChanged signal can follow.
    EXPECT_FALSE(w->saveTimer().isActive());
    EXPECT_EQ(edited.count(), 0);
}

TEST_F(StickyNoteWindowTest, TheNotesMenuStartsANewNoteAndEditsAnOwnNote)
{
    for (const bool own : { false, true }) {
        SCOPED_TRACE(own);
        const auto w = setUpWindow(true, own);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QSignalSpy wanted(w.get(), &StickyNoteWindow::newNoteWanted);
        // The menu is built on demand and owned by the caller.
        const std::unique_ptr<QMenu> menu = w->createNoteMenu();
        QStringList captions;
        QAction* newNote = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // Drops the tab-separated shortcut and the & mnemonic marks, so "&Undo\tCtrl+Z"
            // becomes "Undo".
            const QString caption = action->text().split(u'\t').first().remove(u'&');
            captions << caption;
            if (caption == StickyNoteWindow::NewNoteText)
                newNote = action;
        }
        // The text field's own commands come first for an own note only.
        const QStringList editing { u"Undo"_s, u"Redo"_s, u"Cut"_s, u"Copy"_s, u"Paste"_s, u"Delete"_s,
            u"Select All"_s };
        const QStringList note { u"New Sticky Note"_s, u"Note Color..."_s, u"Header Font..."_s, u"Body Font..."_s,
            u"Always on Top"_s, u"Always on Bottom"_s, u"Copy Text"_s, u"Discard Note"_s };
        EXPECT_EQ(captions, own ? editing + note : note);
        ASSERT_NE(newNote, nullptr);
        // The New action carries the platform's standard New shortcut.
        EXPECT_EQ(newNote->shortcut(), QKeySequence(QKeySequence::New));
        newNote->trigger();
        EXPECT_EQ(wanted.count(), 1);
        // Ctrl+N anywhere in the note, the body included.
        QTest::keySequence(&body(*w), QKeySequence::New);
        EXPECT_EQ(wanted.count(), 2);
    }
}

TEST_F(StickyNoteWindowTest, TheBackgroundIsTheGradientAndKeptAsOneLine)
{
    // Each gradient direction of the settings dialog, and none.
    const struct {
        const char* name;
        QString gradient;
        int angle;
    } cases[] = {
        { "angle_0", u"True"_s, 0 },
        { "angle_90", u"True"_s, 90 },
        { "angle_180", u"True"_s, 180 },
        { "angle_270", u"True"_s, 270 },
        { "off", u"False"_s, 0 },
    };
    // The note's background colour number from testNote, used to build the expected picture.
    constexpr qint32 Back = 12648447;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Body and header get the same switch and angle.
        settings.write(Setting::Gradient, c.gradient);
        settings.write(Setting::GradientAngle, c.angle);
        settings.write(Setting::HeaderGradient, c.gradient);
        settings.write(Setting::HeaderGradientAngle, c.angle);
        // An empty body keeps text from covering the pixels compared below.
        const std::unique_ptr<StickyNoteWindow> w = setUpWindow(testNote(), true, { u"12/5/2026"_s, QString() });
        // backgroundBytes may hold at most two lines of 4-byte pixels per side: a 210 by 180
        // window allows 2 * 4 * 390 = 3120 bytes.
        const QSize size = w->size();
        const int h = w->headerHeight();
        // A line per part, not a copy of the note beside the window's own buffer.
        EXPECT_LE(w->backgroundBytes(), 2 * 4 * (size.width() + size.height()));

        // The body's pixels are the gradient's, all over it, inside the border and apart from the grip.
        QImage expected(size.width(), size.height() - h, QImage::Format_RGB32);
        // With the gradient off, the background colour fills the body everywhere.
        expected.fill(colorFromNumber(Back));
        if (c.gradient == u"True"_s) {
            // With the gradient on, the expected picture runs from the background colour to a copy
            // lightened by 0.35 at the case's angle. The same toolkit classes draw it, over the
            // body area only.
            cColor model;
            model.SetColor(double(Back));
            clsGradient gradient;
            gradient.setColor1(Back);
            gradient.setColor2(model.lighten(0.35f));
            gradient.setAngle(float(c.angle));
            gradient.paint(expected);
        }
        // grab() renders the whole window, header included, so body rows are offset by the header
        // height h when compared.
        const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), size);
        int wrong = 0;
        // Rows start below the header at h and stop 16 short of the bottom; columns skip the first
        // and the last.
        for (int y = h; y < size.height() - 16; ++y) {
            for (int x = 1; x < size.width() - 1; ++x)
                wrong += shown.pixel(x, y) != expected.pixel(x, y - h) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0);
        // The ends of the gradient differ: it is not one colour stretched.
        if (c.gradient == u"True"_s) {
            EXPECT_NE(shown.pixel(1, h + 1), shown.pixel(size.width() - 2, size.height() - 17));
        }
    }
}

TEST_F(StickyNoteWindowTest, TheBackgroundIsDrawnOnlyForAShownNote)
{
    // Stored notes are set up hidden at every start; drawing waits until a note shows.
    const auto w = setUpWindow(false);
    // Set up hidden, the window holds no background lines at all.
    EXPECT_EQ(w->backgroundBytes(), 0);
    // A plain show() is enough to make the window draw.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_GT(w->backgroundBytes(), 0);
}

TEST_F(StickyNoteWindowTest, AnUnmovedNoteGivesItsStoredTwipsBack)
{
    // 5020 by 3125 twips are no whole number of pixels; the window stands at 335 and 208 of them.
    Note note = testNote();
    note.geometry = QRect(5020, 4125, 3125, 3270);
    auto w = setUpWindow(note, true);
    // The twips read back exactly while the window is unmoved, even though its pixels are rounded.
    EXPECT_EQ(QRect(w->fLeft(), w->fTop(), w->fWidth(), w->fHeight()), QRect(5020, 4125, 3125, 3270));
    // After a move, the left is derived from pixels again: (335 + 10) * 15 = 5175. The untouched
    // top keeps its stored 4125.
    w->move(w->x() + 10, w->y());
    EXPECT_EQ(w->fLeft(), (335 + 10) * 15);
    EXPECT_EQ(w->fTop(), 4125);
}

} // namespace
