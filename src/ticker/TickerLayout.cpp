#include "ticker/TickerLayout.h"

#include <algorithm>
#include <cmath>

namespace TickerLayout {

namespace {

    qint32 whole(double value)
    {
        return qint32(std::lround(value));
    }

} // namespace

std::optional<QSizeF> resizeMinimum(QSizeF size, TickerMode mode)
{
    if (size.width() < 2000)
        return QSizeF(2010, size.height());
    const double minimum = mode == TickerMode::Horizontal ? 300 : 2010;
    if (size.height() < minimum)
        return QSizeF(size.width(), minimum);
    return std::nullopt;
}

double horizontalHeight(double labelHeight)
{
    return double(whole(1.25 * labelHeight + 90));
}

Arrangement arrange(QSizeF window, TickerMode mode, double labelHeight)
{
    const double W = window.width();
    const double H = window.height();
    Arrangement a;
    if (mode == TickerMode::Horizontal) {
        a.picTopBar = QRectF(0, 0, W, H);
        a.cmdMaximize = QRectF(90, 45, ButtonSize, ButtonSize);
        a.cmdClose = QRectF(a.cmdMaximize.right() + 60, a.cmdMaximize.top(), ButtonSize, ButtonSize);
        a.picButnsContainer = QRectF(a.cmdClose.left() + 510, 45, scrollButtonsWidth(), ScrollButtonHeight);
        a.Picture1 = QRectF(StripLeftHorizontal, 45, W - 2640 - 160, 1.25 * labelHeight);
        a.lblTickerTop = labelHeight / 4;
    } else {
        a.picTopBar = QRectF(0, 0, W, TopBarHeight);
        a.cmdClose = QRectF(W - ButtonSize - 110, 52, ButtonSize, ButtonSize);
        a.cmdChangeView = QRectF(a.cmdClose.left() - ButtonSize - 60, a.cmdClose.top(), ButtonSize, ButtonSize);
        a.cmdOptions = QRectF(OptionsLeft, 52, ButtonSize, ButtonSize);
        a.picButnsContainer = QRectF(3920, 1060, scrollButtonsWidth(), ScrollButtonHeight);
        a.picContainer = QRectF(60, HeaderTop, W - 120, HeaderHeight);
        a.picBottom = QRectF(60, H - BottomBarHeight - 60, a.picContainer.width(), BottomBarHeight);
        if (a.picContainer.top() + a.picBottom.height() - 10 < a.picBottom.top()) {
            a.shapeVert = QRectF(60, a.picContainer.bottom() - 50, a.picContainer.width(),
                a.picBottom.top() - a.picContainer.top() - a.picBottom.height() + 10);
        }
        for (std::size_t i = 0; i < a.cmdEvtType.size(); ++i)
            a.cmdEvtType[i] = QRectF(TypeButtonLefts[i], TypeButtonsTop, TypeButtonWidths[i], TypeButtonHeight);
        const double d = TopBarHeight + 1000;
        a.Picture1 = QRectF(130, d + 50, W - 260, H - d - 180);
    }
    a.lineVertTop = a.picTopBar.height();
    a.lineVert1X = W - 10;
    a.lineHoriz1Y = H - 20;
    return a;
}

AlignedTop TaskbarAlignedTop(qint32 h, const TaskbarPosition& taskbar, double twipsPerPixel, TickerMode mode)
{
    const bool horizontal = mode == TickerMode::Horizontal;
    AlignedTop result;
    const double screenHeight = taskbar.screen.height() * twipsPerPixel;
    const bool sideEdge = taskbar.edge == TaskbarPosition::ABE_LEFT || taskbar.edge == TaskbarPosition::ABE_RIGHT;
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
    if (!taskbar.found)
        return tick;
    if (taskbar.edge == TaskbarPosition::ABE_TOP) {
        tick.stopTimer = true;
        tick.newTop = whole(taskbar.screen.height() * twipsPerPixel - tickerHeight);
        return tick;
    }
    qint32 target = whole(taskbar.rect.top() * twipsPerPixel - tickerHeight);
    if (taskbar.edge == TaskbarPosition::ABE_LEFT || taskbar.edge == TaskbarPosition::ABE_RIGHT)
        target = whole((taskbar.workArea.y() + taskbar.workArea.height()) * twipsPerPixel - tickerHeight);
    if (target != tickerTop && taskbar.rect.top() != 32767)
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
    return std::nullopt;
}

unsigned grabbedEdges(QPointF at, QSizeF window, double zoneX, double zoneY)
{
    unsigned edges = NoEdge;
    if (at.x() < zoneX)
        edges |= LeftEdge;
    if (at.y() < zoneY)
        edges |= TopEdge;
    if (at.x() > window.width() - zoneX)
        edges |= RightEdge;
    if (at.y() > window.height() - zoneY)
        edges |= BottomEdge;
    return edges;
}

Qt::CursorShape pointerAt(QPointF at, QSizeF window, double zoneX, double zoneY)
{
    const double x = at.x(), y = at.y(), W = window.width(), H = window.height();
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Later matches win, so corners override the plain edges.
    if (x < zoneX || x > W - zoneX)
        shape = Qt::SizeHorCursor;
    if (y < zoneY || y > H - zoneY)
        shape = Qt::SizeVerCursor;
    if ((x < zoneX && y < zoneY) || (x > W - zoneX && y > H - zoneY))
        shape = Qt::SizeFDiagCursor;
    if ((x > W - zoneX && y < zoneY) || (x < zoneX && y > H - zoneY))
        shape = Qt::SizeBDiagCursor;
    return shape;
}

QRectF pullOntoScreen(const QRectF& rect, const QRectF& screen)
{
    // Enough of the window to grab it with the mouse must stay visible.
    const QRectF visible = rect.intersected(screen);
    if (visible.width() >= 600 && visible.height() >= 300)
        return rect;
    QRectF moved = rect;
    moved.setSize(rect.size().boundedTo(screen.size()));
    moved.moveLeft(std::clamp(rect.left(), screen.left(), screen.right() - moved.width()));
    moved.moveTop(std::clamp(rect.top(), screen.top(), screen.bottom() - moved.height()));
    return moved;
}

} // namespace TickerLayout
