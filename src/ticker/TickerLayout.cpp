/*
 * Computes the ticker window's geometry: the smallest size it may be resized to, the strip height,
 * and each child control's rectangle in both modes. It also places the window vertically relative
 * to the taskbar, finds which edges a mouse press grabs, and pulls a window back onto the screen.
 * The functions keep no state. Each returns values that its caller applies. Sizes are in twips,
 * while the taskbar's pixel rectangles are scaled by twipsPerPixel.
 */
#include "ticker/TickerLayout.h"

#include <algorithm>
#include <cmath>

namespace TickerLayout {

namespace {

    qint32 whole(double value)
    {
        // std::lround rounds halves away from zero: 2.5 -> 3 and -2.5 -> -3.
        return qint32(std::lround(value));
    }

} // namespace

std::optional<QSizeF> resizeMinimum(QSizeF size, TickerMode mode)
{
    // Width is checked first. A size that is both too narrow and too low gets only its width
    // corrected in this result. std::nullopt means the size is acceptable.
    if (size.width() < NarrowestWidth)
        return QSizeF(SnappedWidth, size.height());
    const double minimum = mode == TickerMode::Horizontal ? MinimumStripHeight : MinimumPanelHeight;
    if (size.height() < minimum)
        return QSizeF(size.width(), minimum);
    return std::nullopt;
}

double horizontalHeight(double labelHeight)
{
    // The result is rounded to whole twips and returned as a double.
    return double(whole(StripHeightFactor * labelHeight + StripExtraHeight));
}

Arrangement arrange(QSizeF window, TickerMode mode, double labelHeight)
{
    const double W = window.width();
    const double H = window.height();
    Arrangement a;
    if (mode == TickerMode::Horizontal) {
        // In the horizontal mode the top bar fills the window, and the maximize, close and scroll
        // buttons are chained left to right.
        a.picTopBar = QRectF(0, 0, W, H);
        a.cmdMaximize = QRectF(MaximizeLeft, StripButtonsTop, ButtonSize, ButtonSize);
        a.cmdClose = QRectF(a.cmdMaximize.right() + ButtonGap, a.cmdMaximize.top(), ButtonSize, ButtonSize);
        a.picButnsContainer = QRectF(a.cmdClose.left() + ScrollButtonsAfterClose, StripButtonsTop,
            scrollButtonsWidth(), ScrollButtonHeight);
        // The viewport's height is StripHeightFactor × labelHeight, unrounded and without
        // StripExtraHeight, unlike horizontalHeight.
        a.Picture1 = QRectF(StripLeftHorizontal, StripButtonsTop, W - StripButtonsAllowance - StripRightMargin,
            StripHeightFactor * labelHeight);
        a.lblTickerTop = labelHeight * LabelTopShare;
    } else {
        a.picTopBar = QRectF(0, 0, W, TopBarHeight);
        // The close button is anchored to the right edge, and the view button sits left of it.
        a.cmdClose = QRectF(W - ButtonSize - CloseRightMargin, TopBarButtonsTop, ButtonSize, ButtonSize);
        a.cmdChangeView
            = QRectF(a.cmdClose.left() - ButtonSize - ButtonGap, a.cmdClose.top(), ButtonSize, ButtonSize);
        a.cmdOptions = QRectF(OptionsLeft, TopBarButtonsTop, ButtonSize, ButtonSize);
        a.picButnsContainer = QRectF(
            ScrollButtonsLeftVertical, ScrollButtonsTopVertical, scrollButtonsWidth(), ScrollButtonHeight);
        a.picContainer = QRectF(PanelInset, HeaderTop, W - 2 * PanelInset, HeaderHeight);
        a.picBottom
            = QRectF(PanelInset, H - BottomBarHeight - PanelInset, a.picContainer.width(), BottomBarHeight);
        // This test holds exactly when the frame's height computed below is positive. Otherwise
        // shapeVert stays as the Arrangement gives it.
        if (a.picContainer.top() + a.picBottom.height() - FrameIntoBottomBar < a.picBottom.top()) {
            a.shapeVert = QRectF(PanelInset, a.picContainer.bottom() - FrameIntoHeader, a.picContainer.width(),
                a.picBottom.top() - a.picContainer.top() - a.picBottom.height() + FrameIntoBottomBar);
        }
        // The left-edge and width tables are indexed alike, one pair per type button.
        for (std::size_t i = 0; i < a.cmdEvtType.size(); ++i)
            a.cmdEvtType[i] = QRectF(TypeButtonLefts[i], TypeButtonsTop, TypeButtonWidths[i], TypeButtonHeight);
        // d is where the column area begins, below the top bar and header block. Picture1 fills
        // the rest, with ColumnTopGap above it and ColumnInset on the other sides.
        const double d = TopBarHeight + HeaderBlockHeight;
        a.Picture1
            = QRectF(ColumnInset, d + ColumnTopGap, W - 2 * ColumnInset, H - d - (ColumnTopGap + ColumnInset));
    }
    a.lineVertTop = a.picTopBar.height();
    a.lineVert1X = W - FrameRightInset;
    a.lineHoriz1Y = H - FrameBottomInset;
    return a;
}

AlignedTop TaskbarAlignedTop(qint32 h, const TaskbarPosition& taskbar, double twipsPerPixel, TickerMode mode)
{
    const bool horizontal = mode == TickerMode::Horizontal;
    AlignedTop result;
    const double screenHeight = taskbar.screen.height() * twipsPerPixel;
    const bool sideEdge = taskbar.edge == TaskbarPosition::ABE_LEFT || taskbar.edge == TaskbarPosition::ABE_RIGHT;
    // An auto-hiding taskbar puts the strip at the screen's bottom whatever its edge. The timer
    // runs only for a bottom taskbar in the horizontal mode.
    if (taskbar.state & TaskbarPosition::ABS_AUTOHIDE) {
        result.top = whole(screenHeight - h);
        result.startTaskbarTimer = taskbar.edge == TaskbarPosition::ABE_BOTTOM && horizontal;
    } else if (taskbar.edge == TaskbarPosition::ABE_TOP && horizontal && taskbar.state != 0) {
        // The taskbar timer's first tick moves the strip to the screen's bottom; it goes there at once
        // instead of showing over the taskbar for a moment.
        result.startTaskbarTimer = true;
        result.top = whole(screenHeight - h);
    } else if (taskbar.found && sideEdge) {
        // A side taskbar's top is the screen's top: above it there is no room, so the strip takes the
        // bottom of the work area instead.
        result.top = whole((taskbar.workArea.y() + taskbar.workArea.height()) * twipsPerPixel - h);
    } else if (taskbar.state & TaskbarPosition::ABS_ALWAYSONTOP) {
        // An always-on-top taskbar puts the strip just above the taskbar's top.
        result.top = whole(taskbar.rect.top() * twipsPerPixel - h);
    } else {
        result.top = 0;
    }
    return result;
}

TaskbarTick tmrTaskBarTick(
    const TaskbarPosition& taskbar, qint32 tickerTop, qint32 tickerHeight, double twipsPerPixel)
{
    TaskbarTick tick;
    // Without a taskbar, the default tick changes nothing.
    if (!taskbar.found)
        return tick;
    if (taskbar.edge == TaskbarPosition::ABE_TOP) {
        tick.stopTimer = true;
        tick.newTop = whole(taskbar.screen.height() * twipsPerPixel - tickerHeight);
        return tick;
    }
    // The strip's target is just above the taskbar. A side taskbar uses the work area's bottom
    // instead.
    qint32 target = whole(taskbar.rect.top() * twipsPerPixel - tickerHeight);
    if (taskbar.edge == TaskbarPosition::ABE_LEFT || taskbar.edge == TaskbarPosition::ABE_RIGHT)
        target = whole((taskbar.workArea.y() + taskbar.workArea.height()) * twipsPerPixel - tickerHeight);
    // The window moves only when the target differs, and only when the taskbar's top is not the
    // unplaced value.
    if (target != tickerTop && taskbar.rect.top() != UnplacedTaskbarTop)
        tick.newTop = target;
    return tick;
}

std::optional<qint32> workAreaTop(const TaskbarPosition& taskbar, qint32 tickerHeight, double twipsPerPixel)
{
    if (!taskbar.found)
        return std::nullopt;
    if (taskbar.edge == TaskbarPosition::ABE_BOTTOM)
        return whole((taskbar.workArea.y() + taskbar.workArea.height()) * twipsPerPixel - tickerHeight);
    // Below a top panel the strip belongs at the screen's bottom. The taskbar timer would take it there, but
    // this very tick stops that timer when the strip has only just been arranged (a mode switch ordered by
    // the organizer runs inside the tick).
    if (taskbar.edge == TaskbarPosition::ABE_TOP)
        return whole((taskbar.screen.y() + taskbar.screen.height()) * twipsPerPixel - tickerHeight);
    // Left and right taskbars give no top here.
    return std::nullopt;
}

Qt::Edges grabbedEdges(QPointF at, QSizeF window, double zoneX, double zoneY)
{
    Qt::Edges edges;
    // A press in a corner grabs two edges. A window narrower than twice the zone can grab both
    // left and right.
    if (at.x() < zoneX)
        edges |= Qt::LeftEdge;
    if (at.y() < zoneY)
        edges |= Qt::TopEdge;
    if (at.x() > window.width() - zoneX)
        edges |= Qt::RightEdge;
    if (at.y() > window.height() - zoneY)
        edges |= Qt::BottomEdge;
    return edges;
}

QRectF pullOntoScreen(const QRectF& rect, const QRectF& screen)
{
    // Enough of the window to grab it with the mouse must stay visible.
    const QRectF visible = rect.intersected(screen);
    // A rect that already shows enough to grab is returned unchanged.
    if (visible.width() >= GrabbableWidth && visible.height() >= GrabbableHeight)
        return rect;
    QRectF moved = rect;
    moved.setSize(rect.size().boundedTo(screen.size()));
    // On a screen 0..1000 wide, a rect with left 1500 and width 300 gets clamp(1500, 0, 700), so
    // its left becomes 700.
    moved.moveLeft(std::clamp(rect.left(), screen.left(), screen.right() - moved.width()));
    moved.moveTop(std::clamp(rect.top(), screen.top(), screen.bottom() - moved.height()));
    return moved;
}

} // namespace TickerLayout
