#pragma once

#include "TickerMode.h"
#include "shell/platform/TaskbarQuery.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <Qt>
#include <array>
#include <optional>

/** Where the ticker window puts its parts, as numbers (twips): the two arrangements, the resize pass, the
 *  taskbar placement and the mouse's edge zones. The window applies these; they are tested without it. */
namespace TickerLayout {

// Sizes of the parts that no layout step moves (twips).
constexpr double ButtonSize = 300; // the small square buttons: close, mode, options, date arrows
constexpr double ScrollButtonWidth = 360;
constexpr double ScrollButtonHeight = 300;
constexpr double ScrollButtonGap = 30;
constexpr double TopBarHeight = 405;
constexpr double HeaderTop = 845;
constexpr double HeaderHeight = 560;
constexpr double BottomBarHeight = 120;
constexpr double TypeButtonsTop = 465;
constexpr double TypeButtonHeight = 315;
constexpr std::array<double, 3> TypeButtonLefts { 150, 1590, 2730 };
constexpr std::array<double, 3> TypeButtonWidths { 1380, 1080, 780 };
constexpr double OptionsLeft = 650;
constexpr double StripLeftHorizontal = 2630;

// The resize pass's minimums (twips): a window narrower than NarrowestWidth is widened to SnappedWidth; a
// horizontal strip is at least MinimumStripHeight high, a vertical panel at least MinimumPanelHeight.
constexpr double NarrowestWidth = 2000;
constexpr double SnappedWidth = 2010;
constexpr double MinimumStripHeight = 300;
constexpr double MinimumPanelHeight = 2010;

// The horizontal strip (twips): its viewport is StripHeightFactor times the measuring label high, the window
// StripExtraHeight more; the label stands a quarter of its height down.
constexpr double StripHeightFactor = 1.25;
constexpr double StripExtraHeight = 90;
constexpr double LabelTopShare = 0.25;
constexpr double StripButtonsTop = 45; // the buttons and the viewport
constexpr double MaximizeLeft = 90;
constexpr double ScrollButtonsAfterClose = 510; // from cmdClose's left to the scroll buttons' box
// The window width the horizontal viewport leaves to the buttons on its left and to the right edge.
constexpr double StripButtonsAllowance = 2640;
constexpr double StripRightMargin = 160;

// The vertical panel (twips).
constexpr double ButtonGap = 60; // between neighbouring buttons of a bar
constexpr double TopBarButtonsTop = 52;
constexpr double CloseRightMargin = 110; // from cmdClose's right to the window's right edge
constexpr double ScrollButtonsLeftVertical = 3920;
constexpr double ScrollButtonsTopVertical = 1060;
constexpr double PanelInset = 60; // the header and the bottom bar from the window's sides and bottom
/** shapeVert, the frame between header and bottom bar, reaches this far up into the header... */
constexpr double FrameIntoHeader = 50;
/** ...and this far down into the bottom bar, which needs that much room below the header's top to get one. */
constexpr double FrameIntoBottomBar = 10;
constexpr double HeaderBlockHeight = 1000; // below the top bar: the header with the type buttons
constexpr double ColumnTopGap = 50; // the viewport's top below the header block
constexpr double ColumnInset = 130; // the viewport from the window's sides and bottom
// The frame lines from the window's right and bottom edges.
constexpr double FrameRightInset = 10;
constexpr double FrameBottomInset = 20;

/** A window must keep this much on a screen to stay where it is: enough to grab it with the mouse. */
constexpr double GrabbableWidth = 600;
constexpr double GrabbableHeight = 300;
/** The top a taskbar's rectangle reads while it has no place on the screen: the strip does not follow it. */
constexpr int UnplacedTaskbarTop = 32767;

/** Width of the box holding the four scroll buttons. */
constexpr double scrollButtonsWidth()
{
    return 4 * ScrollButtonWidth + 3 * ScrollButtonGap;
}

/** The size the resize pass sets instead of the given one, or nothing when the size is acceptable: a width
 *  below 2000 becomes 2010; then a height below 300 (horizontal) or 2010 (vertical) becomes that. */
std::optional<QSizeF> resizeMinimum(QSizeF size, TickerMode mode);

/** The height of the horizontal strip window for a measuring label of the given height. */
double horizontalHeight(double labelHeight);

/** Where every moved part goes, window coordinates in twips. */
struct Arrangement {
    QRectF picTopBar;
    QRectF Picture1;
    QRectF picButnsContainer;
    QRectF cmdClose;
    QRectF cmdChangeView; // vertical mode only
    QRectF cmdMaximize; // horizontal mode only
    QRectF cmdOptions; // vertical mode only
    QRectF picContainer; // vertical mode only
    QRectF picBottom; // vertical mode only
    std::optional<QRectF> shapeVert; // the frame between header and bottom bar, when there is room
    std::array<QRectF, 3> cmdEvtType; // vertical mode only
    double lblTickerTop = 0;
    // Frame lines: the two verticals at x, from y top to the bottom; the bottom line at y.
    double lineVertTop = 0;
    double lineVert1X = 0;
    double lineHoriz1Y = 0;
};

/** The arrangement of a window of the given size in a display mode, after the resize pass's minimums. */
Arrangement arrange(QSizeF window, TickerMode mode, double labelHeight);

/** TaskbarAlignedTop: the top (twips) that puts a window of height h just above the taskbar, and whether the
 *  taskbar timer is to run (an auto-hiding bottom taskbar, or a top taskbar under a horizontal strip).
 *  A taskbar on the left or right edge puts the strip at the bottom of the work area, a taskbar on the top
 *  edge at the bottom of the screen. */
struct AlignedTop {
    qint32 top = 0;
    bool startTaskbarTimer = false;
};
AlignedTop TaskbarAlignedTop(qint32 h, const TaskbarPosition& taskbar, double twipsPerPixel, TickerMode mode);

/** One tmrTaskBar tick: the ticker's new top (twips) when it has to move, and whether the timer stops. */
struct TaskbarTick {
    std::optional<qint32> newTop;
    bool stopTimer = false;
};
TaskbarTick tmrTaskBarTick(
    const TaskbarPosition& taskbar, qint32 tickerTop, qint32 tickerHeight, double twipsPerPixel);

/** The refresh tick's placement of a horizontal strip: with a normal bottom taskbar its top goes to the
 *  bottom of the work area minus its height, with a top taskbar to the screen's bottom minus its height;
 *  nothing for other taskbars. */
std::optional<qint32> workAreaTop(const TaskbarPosition& taskbar, qint32 tickerHeight, double twipsPerPixel);

/** Edges a mouse press grabs in the vertical panel (a press elsewhere moves the whole window). */
Qt::Edges grabbedEdges(QPointF at, QSizeF window, double zoneX, double zoneY);

/** A rectangle that no screen shows enough of is moved onto the given screen (all twips). */
QRectF pullOntoScreen(const QRectF& rect, const QRectF& screen);

} // namespace TickerLayout
