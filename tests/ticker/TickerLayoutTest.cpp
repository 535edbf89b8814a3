/*
 * Tests the ticker's layout arithmetic, all in twips taken from pixel geometry at 15 twips per
 * pixel. The cases cover where a horizontal strip sits relative to the taskbar and whether a
 * taskbar timer must track it, the step that timer takes, and resize minimums. They also cover
 * where the strip and buttons go in each mode, which window edges a point grabs, pulling a window
 * back onto a screen, and reading a taskbar off a screen's available area. taskbar() builds a
 * found TaskbarPosition whose work area is the screen minus the band on its edge. Edges and states
 * appear as literal codes that the case names spell out.
 */
#include "ticker/TickerLayout.h"

#include <gtest/gtest.h>

using namespace TickerLayout;

namespace {

// A 1280 x 1024 screen at 15 twips per pixel.
const QRect Screen(0, 0, 1280, 1024);

TaskbarPosition taskbar(quint32 edge, const QRect& band, quint32 state)
{
    TaskbarPosition t;
    t.found = true;
    t.edge = edge;
    t.rect = band;
    t.state = state;
    t.screen = Screen;
    t.workArea = Screen;
    // The work area ends just short of the band: a bottom band starting at y 994 leaves a work
    // area ending at 993. Any edge code other than bottom, top or left is treated as the right
    // edge.
    if (edge == TaskbarPosition::ABE_BOTTOM)
        t.workArea.setBottom(band.top() - 1);
    else if (edge == TaskbarPosition::ABE_TOP)
        t.workArea.setTop(band.bottom() + 1);
    else if (edge == TaskbarPosition::ABE_LEFT)
        t.workArea.setLeft(band.right() + 1);
    else
        t.workArea.setRight(band.left() - 1);
    return t;
}

TEST(TickerLayoutTest, TaskbarAlignedTopForEveryKindOfTaskbar)
{
    // 390 twips is 26 pixels, the same height horizontalHeight(240) gives further down.
    const qint32 h = 390;
    constexpr TickerMode H = TickerMode::Horizontal;
    constexpr TickerMode V = TickerMode::Vertical;
    struct Case {
        const char* name;
        TaskbarPosition taskbar;
        TickerMode mode;
        qint32 top;
        bool timer;
    };
    // With an always-on-top taskbar at the bottom, the strip sits at 994 * 15 - 390 = 14520. In
    // the other cases with a taskbar it sits at the screen bottom, 1024 * 15 - 390 = 14970, and
    // with no taskbar at 0. The timer runs only for a horizontal strip over an auto-hide bottom
    // taskbar or below a top one.
    const Case cases[] = {
        { "bottom, always on top: just above it", taskbar(3, QRect(0, 994, 1280, 30), 2), H, 994 * 15 - h, false },
        { "bottom, auto-hide: screen bottom, tracked", taskbar(3, QRect(0, 994, 1280, 30), 1), H, 1024 * 15 - h,
            true },
        { "bottom, auto-hide, vertical: not tracked", taskbar(3, QRect(0, 994, 1280, 30), 1), V, 1024 * 15 - h,
            false },
        { "top: screen bottom, tracked", taskbar(1, QRect(0, 0, 1280, 30), 2), H, 1024 * 15 - h, true },
        { "left: bottom of the work area", taskbar(0, QRect(0, 0, 60, 1024), 2), H, 1024 * 15 - h, false },
        { "right: bottom of the work area", taskbar(2, QRect(1220, 0, 60, 1024), 2), H, 1024 * 15 - h, false },
        { "no taskbar: screen top", TaskbarPosition {}, H, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AlignedTop aligned = TaskbarAlignedTop(h, c.taskbar, 15, c.mode);
        EXPECT_EQ(aligned.top, c.top);
        EXPECT_EQ(aligned.startTaskbarTimer, c.timer);
    }
}

TEST(TickerLayoutTest, TaskbarTimerFollowsAGrowingTaskbarAndStopsAtTheTopEdge)
{
    const qint32 h = 390;
    // The taskbar grew from 30 to 60 pixels: the strip follows its new top.
    auto tick = tmrTaskBarTick(taskbar(3, QRect(0, 964, 1280, 60), 2), 994 * 15 - h, h, 15);
    // The strip sits at the old top, 14520. The band now starts at y 964, so the new top is 964 *
    // 15 - 390 = 14070.
    ASSERT_TRUE(tick.newTop.has_value());
    EXPECT_EQ(*tick.newTop, 964 * 15 - h);
    EXPECT_FALSE(tick.stopTimer);
    // Already in place: nothing moves.
    tick = tmrTaskBarTick(taskbar(3, QRect(0, 964, 1280, 60), 2), 964 * 15 - h, h, 15);
    EXPECT_FALSE(tick.newTop.has_value());
    // Moved to the top edge: the strip goes to the screen bottom and the timer stops.
    tick = tmrTaskBarTick(taskbar(1, QRect(0, 0, 1280, 30), 2), 964 * 15 - h, h, 15);
    EXPECT_TRUE(tick.stopTimer);
    // newTop is compared as an optional, which passes only if it is set to 14970.
    EXPECT_EQ(tick.newTop, 1024 * 15 - h);
    // No taskbar at all: nothing.
    tick = tmrTaskBarTick(TaskbarPosition {}, 0, h, 15);
    EXPECT_FALSE(tick.newTop.has_value());
    EXPECT_FALSE(tick.stopTimer);
}

TEST(TickerLayoutTest, ResizePassMinimums)
{
    constexpr TickerMode H = TickerMode::Horizontal;
    constexpr TickerMode V = TickerMode::Vertical;
    struct Case {
        QSizeF size;
        TickerMode mode;
        // nullopt means the size already meets the minimums and nothing snaps.
        std::optional<QSizeF> snapped;
    };
    // In these cases a width under 2000 snaps to 2010 in either mode, while 2000 itself passes. A
    // vertical height under 2010 snaps to 2010, and a horizontal height under 300 snaps to 300.
    const Case cases[] = {
        { { 1999, 5000 }, V, QSizeF(2010, 5000) },
        { { 1999, 100 }, H, QSizeF(2010, 100) }, // the width first; the next pass fixes the height
        { { 5000, 2009 }, V, QSizeF(5000, 2010) },
        { { 5000, 299 }, H, QSizeF(5000, 300) },
        { { 5000, 300 }, H, std::nullopt },
        { { 2000, 2010 }, V, std::nullopt },
        { { 5000, 1000 }, H, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " h=" << (c.mode == H));
        EXPECT_EQ(resizeMinimum(c.size, c.mode), c.snapped);
    }
}

TEST(TickerLayoutTest, ArrangementsPlaceTheStripAndButtons)
{
    const Arrangement h = arrange({ 19200, 390 }, TickerMode::Horizontal, 240);
    // In horizontal mode the top bar covers the whole 19200 by 390 window. The strip starts 2630
    // in and 45 down, is 300 high, and ends 160 short of the right edge.
    EXPECT_EQ(h.picTopBar, QRectF(0, 0, 19200, 390));
    EXPECT_EQ(h.Picture1, QRectF(2630, 45, 19200 - 2640 - 160, 300));
    // Buttons sit 60 twips apart, and the button container starts 510 right of cmdClose's left
    // edge without overlapping the strip.
    EXPECT_EQ(h.cmdClose.left(), h.cmdMaximize.right() + 60);
    EXPECT_EQ(h.picButnsContainer.topLeft(), QPointF(h.cmdClose.left() + 510, 45));
    EXPECT_LE(h.picButnsContainer.right(), h.Picture1.left());
    EXPECT_DOUBLE_EQ(h.lblTickerTop, 60);
    EXPECT_EQ(horizontalHeight(240), 390);

    const Arrangement v = arrange({ 5595, 5000 }, TickerMode::Vertical, 240);
    EXPECT_EQ(v.picTopBar, QRectF(0, 0, 5595, 405));
    // In vertical mode the strip sits 130 in from the left, the right and the bottom (1455 + 3415
    // = 4870 = 5000 - 130), below a 405-high top bar.
    EXPECT_EQ(v.Picture1, QRectF(130, 1455, 5595 - 260, 5000 - 1405 - 180));
    EXPECT_EQ(v.cmdClose.left(), 5595 - v.cmdClose.width() - 110);
    EXPECT_EQ(v.cmdChangeView.right(), v.cmdClose.left() - 60);
    EXPECT_EQ(v.picBottom.top(), 5000 - v.picBottom.height() - 60);
    ASSERT_TRUE(v.shapeVert.has_value());
    // shapeVert is checked only for being set and for its top lying 50 above the strip container's
    // bottom.
    EXPECT_EQ(v.shapeVert->top(), v.picContainer.bottom() - 50);
    // The type buttons and the options button stay clear of the strip.
    for (const QRectF& b : v.cmdEvtType)
        EXPECT_LE(b.bottom(), v.picContainer.top());
}

TEST(TickerLayoutTest, EdgesOfTheVerticalPanel)
{
    const QSizeF W(3000, 3000);
    struct Case {
        QPointF at;
        Qt::Edges edges;
    };
    const Case cases[] = {
        { { 1500, 1500 }, {} },
        { { 10, 1500 }, Qt::LeftEdge },
        { { 2990, 1500 }, Qt::RightEdge },
        { { 1500, 10 }, Qt::TopEdge },
        { { 1500, 2990 }, Qt::BottomEdge },
        { { 10, 10 }, Qt::LeftEdge | Qt::TopEdge },
        { { 2990, 2990 }, Qt::RightEdge | Qt::BottomEdge },
        { { 2990, 10 }, Qt::RightEdge | Qt::TopEdge },
        { { 10, 2990 }, Qt::LeftEdge | Qt::BottomEdge },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        // With margins of 75 twips, a point 10 in from a side grabs that side, a corner point
        // grabs two sides, and the centre grabs none.
        EXPECT_EQ(grabbedEdges(c.at, W, 75, 75), c.edges);
    }
}

TEST(TickerLayoutTest, ARectangleOffEveryScreenIsPulledBack)
{
    // This is 1280 by 1024 pixels at 15 twips per pixel.
    const QRectF screen(0, 0, 19200, 15360);
    const QRectF onScreen(9600, 7680, 5595, 5000);
    EXPECT_EQ(pullOntoScreen(onScreen, screen), onScreen);
    // A second monitor to the right was unplugged.
    const QRectF lost(25000, 3000, 5595, 5000);
    // Only x moves: the size and the top of 3000 stay the same.
    const QRectF back = pullOntoScreen(lost, screen);
    EXPECT_TRUE(screen.contains(back));
    EXPECT_EQ(back.size(), lost.size());
    EXPECT_EQ(back.top(), 3000);
}

TEST(TickerLayoutTest, TheScreensReservedBandIsTheTaskbar)
{
    struct Case {
        const char* name;
        QRect available;
        bool found;
        quint32 edge;
        QRect band;
    };
    const Case cases[] = {
        { "bottom panel", QRect(0, 0, 1280, 994), true, 3, QRect(0, 994, 1280, 30) },
        { "top panel", QRect(0, 24, 1280, 1000), true, 1, QRect(0, 0, 1280, 24) },
        { "left dock", QRect(48, 0, 1232, 1024), true, 0, QRect(0, 0, 48, 1024) },
        { "right dock", QRect(0, 0, 1232, 1024), true, 2, QRect(1232, 0, 48, 1024) },
        { "no panel", Screen, false, 3, QRect() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The band is the part of the screen outside the available area, on the edge it touches.
        const TaskbarPosition t = ScreenTaskbarQuery::fromGeometry(Screen, c.available);
        EXPECT_EQ(t.found, c.found);
        // With no band found, the other fields are not checked.
        if (!c.found)
            continue;
        EXPECT_EQ(t.edge, c.edge);
        EXPECT_EQ(t.rect, c.band);
        // Every band found this way is reported with the always-on-top state.
        EXPECT_EQ(t.state, quint32(TaskbarPosition::ABS_ALWAYSONTOP));
    }
}

} // namespace
