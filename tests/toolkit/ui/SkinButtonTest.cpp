/*
 * Drives real SkinButton widgets in a shown, active window and checks their state numbers,
 * signals, focus moves, painted pixels, masks and tooltip windows. As these tests use them, state
 * 1 is normal, 2 hot, 3 pressed and 4 disabled, and the fixture's hover and leave helpers move a
 * button between normal and hot. Signals are counted with QSignalSpy, pixels come from grabbing
 * the widget, and the about box is driven from a timer because About runs a modal loop. A separate
 * suite checks where the balloon tooltip window goes near the screen edges and how its shape
 * follows.
 */
#include "toolkit/ui/SkinButton.h"

#include "toolkit/SystemColors.h"
#include "toolkit/ui/SkinButtonAbout.h"
#include "toolkit/ui/SkinButtonPainter.h"
#include "toolkit/ui/SkinButtonShade.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A window with three buttons in a row, shown and active so that focus and keys reach them.
class SkinButtonWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(window.get());
        for (const QString& name : { u"cmdBack"_s, u"cmdStop"_s, u"cmdForward"_s }) {
            auto* b = new SkinButton(window.get(), name);
            b->setStyle(5);
            // Every button gets style 5 and the same fixed 60 x 22 size, so grabbed images of
            // different buttons can be compared.
            b->setFixedSize(60, 22);
            layout->addWidget(b);
            buttons.push_back(b);
        }
        window->show();
        window->activateWindow();
        // ASSERT ends SetUp, and with it the test, if the window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The pointer of an earlier test may still rest where a button now is.
        for (SkinButton* b : buttons)
            leave(b);
    }

    void TearDown() override { window.reset(); }

    // The mouse arrives over the button the way the window system reports it.
    static void hover(SkinButton* b)
    {
        // After the pointer moves, the enter event is sent directly with the same position in
        // local, window and global coordinates.
        QTest::mouseMove(b, QPoint(10, 10));
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), b->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(b, &enter);
    }

    // Grabs are converted to ARGB32 so every comparison sees one format.
    static QImage pixels(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    static void leave(SkinButton* b)
    {
        QEvent leaveEvent(QEvent::Leave);
        QApplication::sendEvent(b, &leaveEvent);
    }

    std::unique_ptr<QWidget> window;
    std::vector<SkinButton*> buttons;
};

TEST_F(SkinButtonWidget, NewControlTakesItsNameAsCaptionAndTheDefaults)
{
    SkinButton* b = buttons[1];
    EXPECT_EQ(b->Caption(), u"cmdStop"_s);
    EXPECT_EQ(b->IconAlign(), 1);
    EXPECT_EQ(b->NonThemeStyle(), 5);
    EXPECT_EQ(b->ToolTipType(), 1);
    EXPECT_EQ(b->MaskColor(), 0xC0C0C0u);
    // A fresh button with no mouse over it is in normal state 1.
    EXPECT_EQ(b->state(), 1);
    EXPECT_EQ(SkinButton::Version(), u"3.6.2"_s);
}

TEST_F(SkinButtonWidget, HoverShowsHotLookAndLeavingReturnsToNormal)
{
    SkinButton* b = buttons[0];
    QSignalSpy enter(b, &SkinButton::MouseEnter);
    QSignalSpy leaveSpy(b, &SkinButton::MouseLeave);
    hover(b);
    hover(b); // a second move while hot is no new entry
    EXPECT_TRUE(b->isHot());
    EXPECT_EQ(b->state(), 2);
    // Two hovers raise MouseEnter once, and the leave below raises MouseLeave once and returns the
    // button to state 1.
    EXPECT_EQ(enter.count(), 1);
    leave(b);
    EXPECT_FALSE(b->isHot());
    EXPECT_EQ(b->state(), 1);
    EXPECT_EQ(leaveSpy.count(), 1);
}

TEST_F(SkinButtonWidget, ToggleRaisesClickOnlyWhenReleasedFromDown)
{
    SkinButton* b = buttons[0];
    // ButtonType 1 makes a toggle whose Value flips on release.
    b->setButtonType(1);
    QSignalSpy click(b, &SkinButton::Click);
    std::vector<bool> valueAtClick;
    // Recording Value inside the Click handler shows whether Click comes before or after Value
    // flips.
    QObject::connect(b, &SkinButton::Click, [&] { valueAtClick.push_back(b->Value()); });
    hover(b);

    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(b->state(), 3);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    // The first release, from up, sets Value but raises no Click.
    EXPECT_EQ(click.count(), 0);
    EXPECT_TRUE(b->Value());
    EXPECT_EQ(b->state(), 3) << "a toggle that is down keeps the pressed look";

    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(click.count(), 1);
    EXPECT_FALSE(b->Value());
    ASSERT_EQ(valueAtClick.size(), 1u);
    EXPECT_TRUE(valueAtClick[0]) << "Click is raised before the value flips";
    // The mouse is still over the raised toggle, so it is hot rather than normal.
    EXPECT_EQ(b->state(), 2);
}

struct ClickCase {
    const char* name;
    std::function<void(SkinButton*)> act;
    int clicks;
};

TEST_F(SkinButtonWidget, ClickIsRaisedExactlyForAPressOfTheButton)
{
    // Only a left click released inside, Space and the Alt+P access key raise Click; a right
    // click, a release outside, a click after leaving and Return raise none.
    const ClickCase cases[] = {
        { "left click inside", [](SkinButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10)); },
            1 },
        { "right click", [](SkinButton* b) { QTest::mouseClick(b, Qt::RightButton, {}, QPoint(10, 10)); }, 0 },
        { "released outside",
            [](SkinButton* b) {
                QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
                QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(200, 10));
            },
            0 },
        { "left click after leaving",
            [](SkinButton* b) {
                leave(b);
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
            },
            0 },
        { "space", [](SkinButton* b) { QTest::keyClick(b, Qt::Key_Space); }, 1 },
        { "return", [](SkinButton* b) { QTest::keyClick(b, Qt::Key_Return); }, 0 },
        { "access key", [](SkinButton* b) { QTest::keyClick(b->window(), Qt::Key_P, Qt::AltModifier); }, 1 },
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        SkinButton* b = buttons[1];
        // Each case reuses buttons[1]: the caption gives it Alt+P, focus lets keys reach it, hover
        // makes mouse clicks count, and the trailing leave resets it for the next case.
        b->setCaption(u"&Pause"_s);
        b->setFocus();
        hover(b);
        QSignalSpy click(b, &SkinButton::Click);
        c.act(b);
        EXPECT_EQ(click.count(), c.clicks);
        leave(b);
    }
}

TEST_F(SkinButtonWidget, SpaceShowsPressedWhileDownAndTogglesValue)
{
    SkinButton* b = buttons[0];
    b->setButtonType(1);
    b->setFocus();
    QSignalSpy click(b, &SkinButton::Click);
    QTest::keyPress(b, Qt::Key_Space);
    // While Space is held the button shows pressed state 3, and the release raises Click and flips
    // Value.
    EXPECT_EQ(b->state(), 3);
    QTest::keyRelease(b, Qt::Key_Space);
    EXPECT_EQ(click.count(), 1);
    EXPECT_TRUE(b->Value());
    QTest::keyClick(b, Qt::Key_Space);
    EXPECT_FALSE(b->Value());
    // No hover took place, so the released toggle is normal and not hot.
    EXPECT_EQ(b->state(), 1);
}

TEST_F(SkinButtonWidget, DisablingShowsGreyIconAndEnablingReturnsToNormalUnderTheMouse)
{
    SkinButton* b = buttons[0];
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(QColor(200, 30, 30));
    b->setIcon(icon);
    b->setIconAlign(0);
    hover(b);
    ASSERT_EQ(b->state(), 2);

    b->setEnabled(false);
    EXPECT_EQ(b->state(), 4);
    EXPECT_FALSE(b->properties().Enabled);
    const QImage disabled = pixels(b);
    // The icon is a single colour, so the centre of its rect shows that colour or its grey
    // wherever it sits.
    const QRect where = SkinButtonPainter::iconRect(b->face());
    // The expected grey comes from greyOf applied to the icon colour, not from a fixed number.
    const quint32 grey = SkinButtonPainter::greyOf(SkinButtonShade::rgb(200, 30, 30));
    EXPECT_EQ(disabled.pixelColor(where.center()), SkinButtonShade::toQColor(grey));

    b->setEnabled(true);
    EXPECT_EQ(b->state(), 1) << "enabled again: the normal look, not the hot one";
    EXPECT_EQ(pixels(b).pixelColor(where.center()), QColor(200, 30, 30));
}

TEST_F(SkinButtonWidget, ArrowKeysMoveTheFocusAlongTheButtons)
{
    struct Step {
        Qt::Key key;
        int from;
        int to;
    };
    // Right and Down move to the next button, Left and Up to the previous one.
    const Step steps[]
        = { { Qt::Key_Right, 0, 1 }, { Qt::Key_Down, 1, 2 }, { Qt::Key_Left, 2, 1 }, { Qt::Key_Up, 1, 0 } };
    for (const Step& s : steps) {
        // The trace encodes a step as from * 10 + to, so 12 means button 1 to button 2.
        SCOPED_TRACE(s.from * 10 + s.to);
        buttons[static_cast<std::size_t>(s.from)]->setFocus();
        QTest::keyClick(buttons[static_cast<std::size_t>(s.from)], s.key);
        EXPECT_TRUE(buttons[static_cast<std::size_t>(s.to)]->hasFocus());
    }
}

TEST_F(SkinButtonWidget, TabReachingTheButtonRaisesMouseLeave)
{
    buttons[0]->setFocus();
    QSignalSpy leaveSpy(buttons[1], &SkinButton::MouseLeave);
    QTest::keyClick(buttons[0], Qt::Key_Tab);
    ASSERT_TRUE(buttons[1]->hasFocus());
    // Focus that arrives by Tab raises MouseLeave once on the button that receives it.
    EXPECT_EQ(leaveSpy.count(), 1);
}

TEST_F(SkinButtonWidget, Style6WithoutThemePaintsAsNonThemeStyle)
{
    SkinButton* themed = buttons[0];
    SkinButton* plain = buttons[1];
    themed->setCaption(u"Go"_s);
    plain->setCaption(u"Go"_s);
    themed->setStyle(6);
    themed->setNonThemeStyle(7);
    plain->setStyle(7);
    const QImage withTheme = pixels(themed);
    // Without the theme service, style 6 paints as its NonThemeStyle 7, pixel for pixel like a
    // style 7 button with the same caption and size.
    themed->setThemeServiceAvailable(false);
    EXPECT_EQ(pixels(themed), pixels(plain));
    EXPECT_NE(withTheme, pixels(plain)) << "with the theme, style 6 is the theme's button";
}

TEST_F(SkinButtonWidget, ThemedStyleClipsToTheThemeShapeWhenAsked)
{
    SkinButton* b = buttons[0];
    b->setStyle(6);
    // With the theme available and rounded borders on, style 6 gives the widget a mask shaped like
    // the theme's button.
    const QRegion shape = b->mask();
    ASSERT_FALSE(shape.isEmpty());
    EXPECT_TRUE(shape.contains(QPoint(30, 11)));
    EXPECT_FALSE(shape.contains(QPoint(0, 0))) << "the theme's button has rounded corners";
    b->setRoundedBordersByTheme(false);
    // Turning RoundedBordersByTheme off empties the mask, and so does losing the theme service.
    EXPECT_TRUE(b->mask().isEmpty());
    b->setRoundedBordersByTheme(true);
    b->setThemeServiceAvailable(false);
    EXPECT_TRUE(b->mask().isEmpty());
}

TEST_F(SkinButtonWidget, CodeReleasingAToggleDropsThePressedLook)
{
    SkinButton* b = buttons[2];
    b->setButtonType(1);
    // Setting Value from code moves a toggle between pressed state 3 and normal state 1 without
    // any input.
    b->setValue(true);
    EXPECT_EQ(b->state(), 3);
    b->setValue(false);
    EXPECT_EQ(b->state(), 1);
}

TEST_F(SkinButtonWidget, TooltipTakesTheHostTipAndLivesWhileTheMouseIsOver)
{
    SkinButton* b = buttons[1];
    // The host tip set with setToolTip is taken over by the button's own tooltip window while the
    // mouse is over it.
    b->setToolTip(u"Pause"_s);
    b->setToolTipTitle(u"Ticker"_s);
    b->setToolTipBackColor(0xE1FFFF);
    hover(b);
    ASSERT_NE(b->tooltipWindow(), nullptr);
    EXPECT_TRUE(b->tooltipWindow()->isVisible());
    EXPECT_EQ(b->tooltipWindow()->content().text, u"Pause"_s);
    EXPECT_EQ(b->tooltipWindow()->content().title, u"Ticker"_s);
    // ToolTipType 1 shows a balloon, whose mask leaves out the corner (0, 0).
    EXPECT_TRUE(b->tooltipWindow()->content().balloon);
    EXPECT_FALSE(b->tooltipWindow()->mask().contains(QPoint(0, 0))) << "a balloon is shaped, not a box";
    EXPECT_TRUE(b->tooltipWindow()->mask().contains(b->tooltipWindow()->rect().center()));
    // 0xE1FFFF reads back as (255, 255, 225), so the low byte is red and the high byte blue.
    EXPECT_EQ(b->tooltipWindow()->content().backColor, QColor(255, 255, 225));
    EXPECT_EQ(b->ToolTipText(), u"Pause"_s);
    EXPECT_TRUE(b->toolTip().isEmpty()) << "only the button's own tip may show";

    b->setToolTipType(0);
    // After the type and text change, the tooltip window shows the new text, and type 0 gives no
    // balloon.
    b->setToolTipText(u"Resume"_s);
    ASSERT_NE(b->tooltipWindow(), nullptr);
    EXPECT_EQ(b->tooltipWindow()->content().text, u"Resume"_s);
    EXPECT_FALSE(b->tooltipWindow()->content().balloon);

    leave(b);
    // Leaving removes the tooltip window, and hiding the button gives the latest text back to the
    // host's toolTip.
    EXPECT_EQ(b->tooltipWindow(), nullptr);
    b->hide();
    EXPECT_EQ(b->toolTip(), u"Resume"_s) << "hidden, the host gets its tip back";
}

TEST_F(SkinButtonWidget, AboutBoxShowsNameAndVersionAndCloses)
{
    QString name;
    QString version;
    bool closed = false;
    // About blocks in a modal loop, so this zero-delay timer runs inside that loop, finds the
    // labels and the close button by object name, and clicks Close to end it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<SkinButtonAbout*>(QApplication::activeModalWidget());
        if (!box)
            return;
        name = box->findChild<QLabel*>(u"lblName"_s)->text();
        version = box->findChild<QLabel*>(u"lblVersion"_s)->text();
        auto* close = box->findChild<QPushButton*>(u"cmdClose"_s);
        closed = close->text() == u"Close"_s;
        QTest::mouseClick(close, Qt::LeftButton);
    });
    // Safety net: never leave the modal loop hanging if the box did not appear as expected.
    QTimer::singleShot(5000, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    // The call returns only once the box has closed, so the captured strings are ready for the
    // checks below.
    buttons[0]->About();
    EXPECT_EQ(name, u"SkinButton"_s);
    EXPECT_EQ(version, u"Version 3.6.2"_s);
    EXPECT_TRUE(closed);
    EXPECT_EQ(SkinButton::OpenLink(u"  "_s), 0) << "an empty link is never handed to the desktop";
}

TEST_F(SkinButtonWidget, ButtonLoadedFromStoredValues)
{
    QVariantMap stored { { u"Caption"_s, u"To Do's"_s }, { u"ButtonType"_s, 1 }, { u"Value"_s, true },
        { u"Enabled"_s, false }, { u"iNonThemeStyle"_s, 8 } };
    // A button built straight from stored values needs no parent window.
    SkinButton b(SkinButtonProperties::read(stored));
    EXPECT_EQ(b.Style(), 3);
    EXPECT_EQ(b.Caption(), u"To Do's"_s);
    EXPECT_EQ(b.NonThemeStyle(), 8);
    EXPECT_FALSE(b.isEnabled());
    // Disabled wins over a toggle that is down: Value true with ButtonType 1 still gives state 4.
    EXPECT_EQ(b.state(), 4);
    // Every stored entry differs from its default and Style was absent, so writing reproduces the
    // map exactly.
    EXPECT_EQ(b.properties().write(), stored);
}

} // namespace

namespace {

TEST(SkinButtonTooltipWindow, BalloonStemPointsAtTheButtonFromEitherSide)
{
    // One owner rect sits 40 pixels below the top of the primary screen's available area, and the
    // other's bottom row is the last available row.
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        QRect owner;
        bool below;
    } cases[] = {
        { "room under the button", QRect(avail.center().x() - 30, avail.top() + 40, 60, 22), true },
        { "button on the bottom edge", QRect(avail.center().x() - 30, avail.bottom() - 21, 60, 22), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        SkinButtonTooltip::Content content;
        content.text = u"Pause"_s;
        content.backColor = Qt::yellow;
        content.foreColor = Qt::black;
        SkinButtonTooltip tip(&owner, content);
        // The tip must appear below an owner that has room beneath it and above one on the bottom
        // edge.
        tip.showUnder(c.owner);
        const QRect g = tip.geometry();
        if (c.below)
            EXPECT_GT(g.top(), c.owner.bottom());
        else
            EXPECT_LT(g.bottom(), c.owner.top());
        // Halfway along the stem, straight above or below the button's centre.
        const int x = c.owner.center().x() - g.left();
        const QPoint nearSide(x, c.below ? 4 : g.height() - 4);
        const QPoint farSide(x, c.below ? g.height() - 4 : 4);
        const QPoint beside(8, 0);
        EXPECT_TRUE(tip.mask().contains(nearSide)) << "the stem reaches towards the button";
        // Moved 8 pixels sideways, the point on the near edge falls outside the mask, while the
        // same offset on the far edge lands inside the body.
        EXPECT_FALSE(tip.mask().contains(nearSide + beside)) << "beside the stem the window is open";
        EXPECT_TRUE(tip.mask().contains(farSide + beside)) << "the body lies away from the button";
    }
}

} // namespace
