/*
 * Tests FramelessFrame, which moves and resizes a window that has no system frame. Its static
 * helpers map the grabbed edges to a pointer shape and to a new rectangle. An instance is given
 * Rules: which edges a point grabs, which points move the window, a smallest size and a move
 * pointer. It then turns press, follow and release events into geometry changes; follow with no
 * button held only sets the pointer.
 */
#include "shell/ui/FramelessFrame.h"

#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Local is the point inside the window and global is the point on the screen; the drag arithmetic
// works from the change in the global point.
QMouseEvent mouse(QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
}

TEST(FramelessFrameTest, PointersAndResizesFollowTheGrabbedEdges)
{
    const struct {
        Qt::Edges edges;
        Qt::CursorShape pointer;
        QRect resized; // from (100, 100, 200, 150) by (+30, -20), at least 120 by 140
    } cases[] = {
        { {}, Qt::ArrowCursor, QRect(100, 100, 200, 150) },
        { Qt::LeftEdge, Qt::SizeHorCursor, QRect(130, 100, 170, 150) },
        { Qt::RightEdge, Qt::SizeHorCursor, QRect(100, 100, 230, 150) },
        { Qt::TopEdge, Qt::SizeVerCursor, QRect(100, 80, 200, 170) },
        { Qt::BottomEdge, Qt::SizeVerCursor, QRect(100, 100, 200, 150) }, // 130 high would be below 140
        { Qt::LeftEdge | Qt::TopEdge, Qt::SizeFDiagCursor, QRect(130, 80, 170, 170) },
        { Qt::RightEdge | Qt::BottomEdge, Qt::SizeFDiagCursor, QRect(100, 100, 230, 150) },
        { Qt::RightEdge | Qt::TopEdge, Qt::SizeBDiagCursor, QRect(100, 80, 230, 170) },
        { Qt::LeftEdge | Qt::BottomEdge, Qt::SizeBDiagCursor, QRect(130, 100, 170, 150) },
    };
    // A grabbed edge takes the offset on its own axis: left moves x from 100 to 130 and narrows
    // 200 to 170, and top moves y to 80 and grows 150 to 170. Bottom would give 150 minus 20,
    // which is 130 and below 140, so the height stays 150 rather than being clamped.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.edges));
        EXPECT_EQ(FramelessFrame::pointerFor(c.edges), c.pointer);
        EXPECT_EQ(FramelessFrame::resized(QRect(100, 100, 200, 150), c.edges, QPoint(30, -20), QSize(120, 140)),
            c.resized);
    }
}

TEST(FramelessFrameTest, AWindowTheWindowManagerWillNotMoveFollowsTheMouseByHand)
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 200, 150);
    window.show();
    // Only the top 20 pixels move it; the outer 5 resize it by hand, down to 120 by 140.
    FramelessFrame frame(window,
        FramelessFrame::Rules { [&window](QPoint at) {
                                   Qt::Edges edges;
                                   if (at.x() < 5)
                                       edges |= Qt::LeftEdge;
                                   if (at.y() >= window.height() - 5)
                                       edges |= Qt::BottomEdge;
                                   return edges;
                               },
            [](QPoint at) { return at.y() < 20; }, true, [] { return QSize(120, 140); }, Qt::SizeAllCursor });

    // The point (50, 60) is not within 5 pixels of an edge and not in the top 20 rows, so the
    // press is not taken.
    EXPECT_FALSE(
        frame.press(mouse(QEvent::MouseButtonPress, { 50, 60 }, { 150, 160 }, Qt::LeftButton, Qt::LeftButton)))
        << "the inside does not move it";
    EXPECT_FALSE(frame.byHand());

    ASSERT_TRUE(
        frame.press(mouse(QEvent::MouseButtonPress, { 50, 10 }, { 150, 110 }, Qt::LeftButton, Qt::LeftButton)));
    ASSERT_FALSE(frame.movedBySystem()) << "no window manager here";
    EXPECT_EQ(window.cursor().shape(), Qt::SizeAllCursor);
    // The global point goes from (150, 110) to (190, 140), a change of (+40, +30), so the window
    // moves from (100, 100) to (140, 130) at the same size.
    EXPECT_TRUE(frame.follow(mouse(QEvent::MouseMove, { 90, 40 }, { 190, 140 }, Qt::NoButton, Qt::LeftButton)));
    EXPECT_EQ(window.geometry(), QRect(140, 130, 200, 150));
    EXPECT_TRUE(frame.release(mouse(QEvent::MouseButtonRelease, {}, { 190, 140 }, Qt::LeftButton, {})));
    EXPECT_FALSE(frame.byHand());

    // The left edge by hand; the bottom edge would go below the smallest height.
    ASSERT_TRUE(
        frame.press(mouse(QEvent::MouseButtonPress, { 2, 148 }, { 142, 278 }, Qt::LeftButton, Qt::LeftButton)));
    // Local (2, 148) grabbed the left edge, since x is below 5, and the bottom one, since 148 is
    // at least 150 minus 5. The move of (+30, -20) takes x from 140 to 170 and the width to 170.
    // The height would drop to 130, so it stays 150.
    EXPECT_TRUE(frame.follow(mouse(QEvent::MouseMove, {}, { 172, 258 }, Qt::NoButton, Qt::LeftButton)));
    EXPECT_EQ(window.geometry(), QRect(170, 130, 170, 150));
    EXPECT_TRUE(frame.release(mouse(QEvent::MouseButtonRelease, {}, { 172, 258 }, Qt::LeftButton, {})));

    // Hovering shows what a press would grab.
    EXPECT_FALSE(frame.follow(mouse(QEvent::MouseMove, { 2, 60 }, {}, Qt::NoButton, {})));
    EXPECT_EQ(window.cursor().shape(), Qt::SizeHorCursor);
    EXPECT_FALSE(frame.follow(mouse(QEvent::MouseMove, { 50, 60 }, {}, Qt::NoButton, {})));
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
