/*
 * Tests for ScrollEngine working on a shared TickerState. They cover the step and stop buttons,
 * how many steps one wakeup carries, and how the timer tick moves the short strip and wraps it.
 * They also cover the long strip, whose drawn window of items FirstDrawn..LastDrawn the tick
 * refills forward, backward and around the ends of the day. The fixture fixes 15 twips per pixel
 * and a 300 by 40 pixel viewport, and builds days of measured items. Each test sets the strip's
 * position and step directly, then calls tmrScroll_Timer. expectConsistent checks the bookkeeping
 * that FillLongStrip and the tick must agree on.
 */
#include "ticker/ScrollEngine.h"

#include "LongStripDay.h"
#include "toolkit/Twips.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace {

// In twips: 300 pixels at the 15 twips per pixel that SetUp installs, so 4500.
constexpr double ViewportWidth = 300 * 15;

class ScrollEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed scale makes the twip values in the cases exact multiples of pixels; TearDown
        // sets it back to 0 so the override does not reach other tests.
        Twips::setPerPixelForTesting(15);
        st.Picture1.Width = ViewportWidth;
        st.Picture1.Height = 40 * 15;
    }
    void TearDown() override { Twips::setPerPixelForTesting(0); }

    /** A day of n entries of varied widths (about 150 to 700 pixels), measured as the day query does. */
    void makeDay(int n)
    {
        st.Items.clear();
        // Widths vary through the count of 'w's, 20 + (i * 37) % 80: item 0 gets 20, item 1 gets
        // 57, item 2 gets 34.
        for (int i = 0; i < n; ++i)
            addMeasuredItem(st, u"%1 %2  |  "_s.arg(i).arg(QString(20 + (i * 37) % 80, u'w')));
    }

    // Calls the global drawLongStrip on the fixture's state; the wrapper only hides the argument.
    void drawLongStrip() { ::drawLongStrip(st); }

    /** Total width in pixels of items first..last. */
    qint64 widthOf(int first, int last) const
    {
        // Inclusive range in pixels; when first is past last the loop adds nothing and the result
        // is 0.
        qint64 sum = 0;
        for (int i = first; i <= last; ++i)
            sum += st.Items.at(i).Width;
        return sum;
    }

    /** Screen position (twips) of a drawn item's left edge. */
    double leftOf(int item) const { return st.picText.Left + 15.0 * widthOf(st.FirstDrawn, item - 1); }

    /** The bookkeeping that every drawing of the long strip must leave. */
    void expectConsistent() const
    {
        // DrawnWidth is in pixels and matches the window's items; the picture is 15 times that in
        // twips, and StripLeft and RightEnd are its edges rounded to whole twips.
        EXPECT_EQ(st.DrawnWidth, widthOf(st.FirstDrawn, st.LastDrawn));
        EXPECT_DOUBLE_EQ(st.picText.width(), 15.0 * st.DrawnWidth);
        EXPECT_EQ(st.StripLeft, qRound(st.picText.Left));
        EXPECT_EQ(st.RightEnd, qRound(st.picText.Left + st.picText.width()));
    }

    TickerState st;
    // Declared after st, so st is already constructed when the engine binds to it.
    ScrollEngine engine { st, TickerMode::Horizontal };
};

TEST_F(ScrollEngineTest, StepButtonsResumeAndMoveTheStepBySevenWithinLimits)
{
    // The expectations show a fresh state moving from 7: the first Forward gives 14, the first
    // Back gives 0, and steps clamp at plus and minus 21.
    struct Case {
        const char* clicks; // F = cmdForward, B = cmdBack
        std::vector<int> steps;
    } const cases[] = {
        { "FFF", { 14, 21, 21 } },
        { "BBBBBBBB", { 0, -7, -14, -21, -21, -21, -21, -21 } },
        { "BBBBFFFFFFF", { 0, -7, -14, -21, -14, -7, 0, 7, 14, 21, 21 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicks);
        // A fresh state and engine per case, so no step carries over from the previous case.
        TickerState state;
        ScrollEngine e(state, TickerMode::Horizontal);
        std::vector<int> seen;
        for (const char* k = c.clicks; *k; ++k) {
            e.cmdStop_Click(); // paused before every click: each step button must resume
            ASSERT_TRUE(state.Paused);
            ASSERT_FALSE(e.isRunning());
            *k == 'F' ? e.cmdForward_Click() : e.cmdBack_Click();
            EXPECT_FALSE(state.Paused);
            EXPECT_TRUE(e.isRunning());
            seen.push_back(state.ScrollStep);
        }
        EXPECT_EQ(seen, c.steps);
    }
}

TEST(ScrollEngineWakeupTest, OneWakeupCarriesTheStepsOfAboutOnePixel)
{
    struct Case {
        qint16 step;
        double twipsPerPixel;
        int steps;
    };
    // Worked cases: step 7 at 15 twips per pixel needs 2 steps (14 twips), 14 or 21 need 1, at 30
    // twips per pixel step 7 needs 4; the sign is ignored and step 0 gives 8.
    const Case cases[] = { { 7, 15, 2 }, { -7, 15, 2 }, { 14, 15, 1 }, { 21, 15, 1 }, { -21, 15, 1 }, { 7, 10, 1 },
        { 7, 30, 4 }, { 0, 15, 8 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " at " << c.twipsPerPixel);
        EXPECT_EQ(ScrollEngine::stepsPerWakeup(c.step, c.twipsPerPixel), c.steps);
    }
}

// Each click flips the pause, and the tick moves Left by the step only while running: 100 holds,
// then 93, holds, then 86.
TEST_F(ScrollEngineTest, StopTogglesPauseAndAPausedStripStandsStill)
{
    EXPECT_FALSE(st.Paused); // a new ticker runs
    st.picText.setWidth(1000);
    st.ScrollStep = 7;
    struct Case {
        bool running; // after the click
        double left; // after one tick
    } const cases[] = { { false, 100 }, { true, 93 }, { false, 93 }, { true, 86 } };
    st.picText.Left = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        engine.cmdStop_Click();
        EXPECT_EQ(engine.isRunning(), c.running);
        EXPECT_EQ(st.Paused, !c.running);
        // A tick that was already on its way when the strip was paused does not move it.
        engine.tmrScroll_Timer();
        EXPECT_EQ(st.picText.Left, c.left);
    }
}

TEST_F(ScrollEngineTest, ShortStripMovesAndReentersFromTheOtherSide)
{
    struct Case {
        const char* name;
        qint16 step;
        double left;
        double expected;
    } const cases[] = {
        { "left, still partly visible", 7, -993, -1000 },
        { "left, past minus its width", 7, -994, ViewportWidth },
        { "right, at the viewport's width", -7, ViewportWidth - 7, ViewportWidth },
        { "right, past the viewport's width", -7, ViewportWidth - 6, -1000 },
        { "still", 0, 120, 120 },
        { "still but already out wraps", 0, -1001, ViewportWidth },
    };
    // A 1000-twip strip is narrower than the viewport, so these ticks use the short strip's wrap.
    st.picText.setWidth(1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Traced: from -993 a step of 7 gives -1000, right edge at 0, no wrap; from -994 it gives
        // -1001 and wraps to ViewportWidth. Moving right, 4493 + 7 lands on 4500 and stays, while
        // 4494 + 7 passes it and wraps to minus the width.
        st.ScrollStep = c.step;
        st.picText.Left = c.left;
        engine.tmrScroll_Timer();
        EXPECT_EQ(st.picText.Left, c.expected);
    }
}

TEST_F(ScrollEngineTest, VerticalStripMovesAndReentersFromTheOtherEdge)
{
    struct Case {
        const char* name;
        qint16 step;
        double top;
        double expected;
    } const cases[] = {
        { "up, bottom still below the top", 7, -499, -506 },
        { "up, bottom at the top", 7, -500, 600 - 7 },
        { "down, top above the bottom", -7, 599, 606 },
        { "down, top at the bottom", -7, 600, -500 + 7 },
        { "still", 0, 10, 10 },
    };
    // The viewport is 600 twips high and the strip 500. Wrapping carries the step: up from -500
    // the strip reappears at 600 - 7, down from 600 it reappears at -500 + 7.
    ScrollEngine vertical(st, TickerMode::Vertical);
    st.picText.setHeight(500);
    st.picText.Left = 33;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        st.ScrollStep = c.step;
        st.picText.Top = c.top;
        vertical.tmrScroll_Timer();
        EXPECT_EQ(st.picText.Top, c.expected);
        // Vertical scrolling never touches Left.
        EXPECT_EQ(st.picText.Left, 33);
    }
}

TEST_F(ScrollEngineTest, BeginningPutsStripAndLabelAtTheOrigin)
{
    struct Case {
        TickerMode mode;
        double labelLeft, labelTop, stripLeft;
    } const cases[] = { { TickerMode::Horizontal, 0, 60, 0 }, { TickerMode::Vertical, 77, 0, 99 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode == TickerMode::Horizontal ? "horizontal" : "vertical");
        // Reset before each case, since the previous case's click moved these values.
        st.lblTicker = { 77, 88, 240 };
        st.picText.Left = 99;
        st.picText.Top = -450;
        st.FirstDrawn = 12;
        st.RightEnd = 5000;
        ScrollEngine(st, c.mode).cmdBeginning_Click();
        EXPECT_EQ(st.lblTicker.Left, c.labelLeft);
        EXPECT_EQ(st.lblTicker.Top, c.labelTop);
        EXPECT_EQ(st.picText.Left, c.stripLeft);
        EXPECT_EQ(st.picText.Top, 0);
        // FirstDrawn keeps its value here.
        EXPECT_EQ(st.FirstDrawn, 12);
    }
}

// Restart shows the day from its first entry: a long strip that stands at a later window is drawn again
// from item 0 at the origin.
TEST_F(ScrollEngineTest, BeginningRedrawsTheLongStripFromItemZero)
{
    makeDay(200);
    drawLongStrip();
    const qint16 firstLast = st.LastDrawn;
    const auto drawing
        = [this] { return st.picText.image().copy(0, 0, st.picText.ScaleWidth(), st.picText.ScaleHeight()); };
    const QImage firstWindow = drawing();
    struct Case {
        const char* name;
        int first; // window drawn before the click
        qint16 step;
    } const cases[] = {
        { "forward, later window", 120, 7 },
        { "backward, wrapped window", 150, -7 },
        { "first window moved on", 0, 7 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A later window is drawn by hand so the click must redraw from item 0.
        st.FirstDrawn = qint16(c.first);
        st.picText.Left = -4321;
        engine.FillLongStrip();
        st.ScrollStep = c.step;
        st.lblTicker.Height = 240;
        engine.cmdBeginning_Click();
        EXPECT_EQ(st.FirstDrawn, 0);
        EXPECT_EQ(st.LastDrawn, firstLast);
        EXPECT_EQ(st.picText.Left, 0);
        EXPECT_EQ(st.lblTicker.Left, 0);
        EXPECT_EQ(st.lblTicker.Top, 60);
        EXPECT_EQ(drawing(), firstWindow);
        expectConsistent();
        // It moves on from there as after the first drawing.
        engine.tmrScroll_Timer();
        // The first tick after the restart moves by one step, to -7 forward or +7 backward.
        EXPECT_EQ(st.picText.Left, -c.step);
        expectConsistent();
    }
}

TEST_F(ScrollEngineTest, FillLongStripStopsOnceTheStripReachesTheLimit)
{
    makeDay(200);
    drawLongStrip();
    EXPECT_EQ(st.FirstDrawn, 0);
    ASSERT_LT(st.LastDrawn, 199);
    // LastDrawn is the first item whose drawing reaches MaxForwardTwips: with it the picture is at
    // least the limit, without it below.
    EXPECT_GE(st.picText.width(), ScrollEngine::MaxForwardTwips);
    EXPECT_LT(st.picText.width() - 15.0 * st.Items.at(st.LastDrawn).Width, ScrollEngine::MaxForwardTwips);
    expectConsistent();
    // Drawn again over a strip already wider than the limit, the window is the same, not empty.
    const qint16 last = st.LastDrawn;
    engine.FillLongStrip();
    EXPECT_EQ(st.LastDrawn, last);
    expectConsistent();
    // Only as much image as the drawing needs.
    EXPECT_LE(st.picText.image().width(), st.picText.ScaleWidth());
    EXPECT_LE(st.picText.image().height(), st.picText.ScaleHeight());
}

TEST_F(ScrollEngineTest, TickWithoutRefillOnlyMovesTheStrip)
{
    makeDay(200);
    drawLongStrip();
    const qint16 first = st.FirstDrawn;
    const qint16 last = st.LastDrawn;
    const QImage before = st.picText.image();
    for (const qint16 step : { 7, 0, -7 }) {
        SCOPED_TRACE(step);
        st.ScrollStep = step;
        const double left = st.picText.Left;
        engine.tmrScroll_Timer();
        EXPECT_EQ(st.picText.Left, left - step);
        EXPECT_EQ(st.FirstDrawn, first);
        EXPECT_EQ(st.LastDrawn, last);
        EXPECT_EQ(st.picText.image(), before);
        expectConsistent();
    }
}

TEST_F(ScrollEngineTest, ForwardRefillRedrawsFromTheItemAtTheLeftEdgeInPlace)
{
    makeDay(200);
    drawLongStrip();
    st.ScrollStep = 21;
    // Just before the right end of the drawn items comes within the look-ahead.
    st.picText.Left = ViewportWidth + 200 - st.picText.width() + 21;
    engine.tmrScroll_Timer();
    const qint16 oldLast = st.LastDrawn;
    ASSERT_EQ(st.FirstDrawn, 0) << "refilled too early";
    const double oldLeft = st.picText.Left;
    const double oldWidth = st.picText.width();
    // atEdge is the last item whose left edge, after the coming 21-twip move, is at or left of 0,
    // so it straddles the viewport's left edge.
    int atEdge = 0;
    while (leftOf(atEdge + 1) - 21 <= 0)
        ++atEdge;
    engine.tmrScroll_Timer();
    EXPECT_EQ(st.FirstDrawn, atEdge);
    EXPECT_GT(st.LastDrawn, oldLast);
    // Left drops by the step and gains back the twips of the items dropped before atEdge, so
    // atEdge keeps its screen position.
    EXPECT_DOUBLE_EQ(st.picText.Left, oldLeft - 21 + (oldWidth - 15.0 * widthOf(atEdge, oldLast)));
    EXPECT_LE(st.picText.Left, 0);
    EXPECT_GT(st.picText.Left + 15.0 * st.Items.at(atEdge).Width, 0);
    expectConsistent();
}

TEST_F(ScrollEngineTest, LastWindowRestartsWithItemZeroOnlyAfterTheWholeStripLeft)
{
    makeDay(60);
    drawLongStrip(); // the strip drawing always starts at item 0: draw the last window by hand
    // Starting at 40, the refill draws the rest of the day, through item 59.
    st.FirstDrawn = 40;
    engine.FillLongStrip();
    ASSERT_EQ(st.LastDrawn, 59);
    st.ScrollStep = 21;
    const double width = st.picText.width();
    st.picText.Left = -width + 3 * 21 + 5; // three ticks still leave a 5-twip sliver
    for (int tick = 0; tick < 3; ++tick) {
        engine.tmrScroll_Timer();
        EXPECT_EQ(st.FirstDrawn, 40);
        EXPECT_GT(st.picText.Left + st.picText.width(), 0);
    }
    // The fourth tick puts the right end at 5 - 21 = -16 twips, and only then does item 0 enter at
    // the right edge.
    engine.tmrScroll_Timer();
    EXPECT_EQ(st.FirstDrawn, 0);
    EXPECT_EQ(st.picText.Left, ViewportWidth);
    EXPECT_GT(st.LastDrawn, 0);
    expectConsistent();
}

TEST_F(ScrollEngineTest, BackwardRefillKeepsTheFirstItemInPlaceAndTheViewportCovered)
{
    makeDay(200);
    st.Picture1.Width = 2500 * 15; // wider than any item: several items share the screen
    drawLongStrip();
    // A window starting at item 120, whose left edge then moves from -3 to 4 twips on the backward
    // tick.
    st.FirstDrawn = 120;
    engine.FillLongStrip();
    st.ScrollStep = -7;
    st.picText.Left = -3;
    engine.tmrScroll_Timer();
    EXPECT_LT(st.FirstDrawn, 120);
    EXPECT_GT(st.FirstDrawn, 0);
    EXPECT_EQ(leftOf(120), 4);
    // The backward window stays under 16383.5 pixels, and one more item to its left would reach
    // that.
    EXPECT_LT(st.DrawnWidth, 16383.5);
    EXPECT_GE(st.DrawnWidth + st.Items.at(st.FirstDrawn - 1).Width, 16383.5);
    // Items that were on screen to the right of the old first item are still drawn.
    EXPECT_GE(st.picText.Left + st.picText.width(), st.Picture1.Width);
    EXPECT_LT(leftOf(st.LastDrawn), st.Picture1.Width);
    expectConsistent();
}

TEST_F(ScrollEngineTest, MovingRightPastItemZeroWrapsToTheLastWindowLeftOfTheViewport)
{
    makeDay(200);
    drawLongStrip();
    st.ScrollStep = -7;
    // The first tick brings Left to ViewportWidth - 7, still inside the viewport; the second
    // reaches ViewportWidth and wraps to the last window, drawn to end at 0.
    st.picText.Left = ViewportWidth - 14;
    engine.tmrScroll_Timer();
    EXPECT_EQ(st.FirstDrawn, 0) << "wrapped before the strip left the viewport";
    engine.tmrScroll_Timer();
    EXPECT_EQ(st.LastDrawn, 199);
    EXPECT_GT(st.FirstDrawn, 0);
    EXPECT_EQ(st.picText.Left + st.picText.width(), 0);
    EXPECT_LT(st.DrawnWidth, 16383.5);
    EXPECT_GE(st.DrawnWidth + st.Items.at(st.FirstDrawn - 1).Width, 16383.5);
    expectConsistent();

    // Turning forward right there, the list goes on with item 0 entering at the right edge.
    st.ScrollStep = 7;
    // Moving the right end from 0 to -7 empties the viewport, so the list restarts at item 0.
    engine.tmrScroll_Timer();
    EXPECT_EQ(st.FirstDrawn, 0);
    EXPECT_EQ(st.picText.Left, ViewportWidth);
    expectConsistent();
}

TEST_F(ScrollEngineTest, StripRedrawnWhereItStandsGoesOnFromThere)
{
    // A reload redraws from item 0 without a restart: the strip may stand far beyond its first window.
    makeDay(200);
    // For the first case, after two ticks of 7 twips, item 150 stands at -107 twips: just past the
    // left edge, so the window starts there. In the second, all 200 items lie left of the viewport
    // and the list restarts.
    struct Case {
        const char* name;
        double left;
        int expectedFirst;
    } const cases[] = {
        { "inside the list", -15.0 * widthOf(0, 149) - 100 + 7, 150 },
        { "beyond the list", -15.0 * widthOf(0, 199) - 100 + 7, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawLongStrip();
        st.picText.Left = c.left;
        st.ScrollStep = 7;
        engine.tmrScroll_Timer();
        engine.tmrScroll_Timer();
        EXPECT_EQ(st.FirstDrawn, c.expectedFirst);
        if (c.expectedFirst == 0)
            EXPECT_EQ(st.picText.Left, ViewportWidth);
        else
            EXPECT_EQ(leftOf(c.expectedFirst), c.left - 14 + 15.0 * widthOf(0, c.expectedFirst - 1));
        expectConsistent();
    }
}

TEST_F(ScrollEngineTest, EntriesBeyondTheLastSixteenBitIndexAreNeverShown)
{
    // All 40000 items are given the width of the first, as DrawText measures it.
    st.Items.fill(TickerItem { u"x  |  "_s, 0 }, 40000);
    st.Items[0].Width = StripPicture::gdiRight(st.picText.DrawText(st.Items[0].Text, QRect(0, 0, 99, 99), 0x420));
    st.Items.fill(st.Items[0]);
    drawLongStrip();
    st.ScrollStep = -21;
    st.picText.Left = ViewportWidth;
    // Moving right from the viewport's right edge wraps to the last window; LastDrawn is a qint16
    // and ends at 32766, not at item 39999.
    engine.tmrScroll_Timer();
    EXPECT_EQ(st.LastDrawn, 32766);
    EXPECT_GT(st.FirstDrawn, 0);
    EXPECT_LT(st.FirstDrawn, st.LastDrawn);
    expectConsistent();
}

TEST_F(ScrollEngineTest, StepZeroHoldsTheLongStripStill)
{
    makeDay(200);
    drawLongStrip();
    st.ScrollStep = 0;
    st.picText.Left = -1234;
    for (int i = 0; i < 5; ++i)
        engine.tmrScroll_Timer();
    EXPECT_EQ(st.picText.Left, -1234);
    EXPECT_EQ(st.FirstDrawn, 0);
}

} // namespace
