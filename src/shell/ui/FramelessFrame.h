#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>
#include <functional>

class QMouseEvent;
class QWidget;

/** What a frame does for a window that has none: a press on an edge zone resizes it, a press where the window
 *  allows moves it. Both go to the window manager's own loops; where the window manager refuses, the window
 *  follows the mouse by hand. The window passes its mouse events on and keeps its own rules in `Rules`. */
class FramelessFrame final {
public:
    struct Rules {
        /** The edges a press at this point (window coordinates) grabs; none for the inside. */
        std::function<Qt::Edges(QPoint)> edgesAt;
        /** Whether a press at this point, on no edge, moves the window. */
        std::function<bool(QPoint)> movesAt;
        /** True: the window resizes by hand, never through the window manager (its size rules are its own). */
        bool resizeByHand = false;
        /** The smallest size a resize by hand gives the window (asked at every move, as it may follow the
         *  screen). */
        std::function<QSize()> minimum;
        /** The pointer while a press moves the window; ArrowCursor leaves it as it is. */
        Qt::CursorShape movePointer = Qt::ArrowCursor;
    };

    FramelessFrame(QWidget& window, Rules rules);

    /** A left press: true when it began a move or a resize. */
    bool press(const QMouseEvent& event);
    /** Follows the mouse while moving or resizing by hand (true), else shows the pointer for the edge under it. */
    bool follow(const QMouseEvent& event);
    /** A left release: true when a move or resize by hand ended (the window's place changed by the user). */
    bool release(const QMouseEvent& event);
    /** True from a press that moves or resizes by hand until its release. */
    bool byHand() const { return m_grabbed != Grab::None; }
    /** True when the last press handed the move to the window manager (no release reaches the window then). */
    bool movedBySystem() const { return m_movedBySystem; }

    /** The pointer for grabbing `edges`: a corner's diagonal, an edge's arrows, else the arrow. */
    static Qt::CursorShape pointerFor(Qt::Edges edges);
    /** `start` resized by dragging `edges` by `delta`, each edge only as far as `minimum` allows. */
    static QRect resized(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum);

private:
    enum class Grab { None, Move, Resize };

    QWidget& m_window;
    Rules m_rules;
    Grab m_grabbed = Grab::None;
    Qt::Edges m_edges;
    bool m_movedBySystem = false;
    QRect m_pressGeometry;
    QPoint m_pressCursor;
};
