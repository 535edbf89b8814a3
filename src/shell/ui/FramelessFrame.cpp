/*
 * Moves and resizes a frameless window from its mouse events. press() picks the grab from the
 * rules: it first hands the grab to the window manager, and otherwise records a grab by hand.
 * follow() then moves or resizes the window from the press snapshot, or only sets the hover
 * pointer. release() ends a grab by hand. The static helpers pick the edge pointers and compute
 * resizes by hand.
 */
#include "shell/ui/FramelessFrame.h"

#include "shell/platform/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

FramelessFrame::FramelessFrame(QWidget& window, Rules rules)
    : m_window(window)
    , m_rules(std::move(rules))
{
}

bool FramelessFrame::press(const QMouseEvent& event)
{
    // Cleared on every press so that no grab from an earlier press outlives it.
    m_grabbed = Grab::None;
    m_movedBySystem = false;
    if (event.button() != Qt::LeftButton)
        return false;
    const QPoint at = event.position().toPoint();
    m_edges = m_rules.edgesAt ? m_rules.edgesAt(at) : Qt::Edges();
    m_pressGeometry = m_window.geometry();
    // Snapshot of geometry and cursor: follow() always works from these plus the total cursor
    // travel.
    m_pressCursor = event.globalPosition().toPoint();
    if (m_edges) {
        QWindow* handle = m_window.windowHandle();
        // If the window manager refuses, or there is no native window, the press falls through to
        // the move check.
        if (!m_rules.resizeByHand && handle != nullptr && handle->startSystemResize(m_edges))
            return true;
        if (m_rules.resizeByHand) {
            m_grabbed = Grab::Resize;
            return true;
        }
    }
    if (!m_rules.movesAt || !m_rules.movesAt(at))
        return false;
    if (m_rules.movePointer != Qt::ArrowCursor)
        m_window.setCursor(m_rules.movePointer);
    // False means the system drag did not start, so follow() moves the window by hand.
    m_movedBySystem = WindowDrag::DragWindow(m_window.windowHandle());
    if (!m_movedBySystem)
        m_grabbed = Grab::Move;
    return true;
}

bool FramelessFrame::follow(const QMouseEvent& event)
{
    const QPoint delta = event.globalPosition().toPoint() - m_pressCursor;
    if (m_grabbed == Grab::Move && (event.buttons() & Qt::LeftButton)) {
        m_window.move(m_pressGeometry.topLeft() + delta);
        return true;
    }
    if (m_grabbed == Grab::Resize && (event.buttons() & Qt::LeftButton)) {
        m_window.setGeometry(
            resized(m_pressGeometry, m_edges, delta, m_rules.minimum ? m_rules.minimum() : QSize(1, 1)));
        return true;
    }
    const Qt::Edges edges = m_rules.edgesAt ? m_rules.edgesAt(event.position().toPoint()) : Qt::Edges();
    if (edges)
        m_window.setCursor(pointerFor(edges));
    else
        m_window.unsetCursor();
    return false;
}

bool FramelessFrame::release(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    const bool ended = m_grabbed != Grab::None;
    m_grabbed = Grab::None;
    if (ended && m_rules.movePointer != Qt::ArrowCursor)
        m_window.unsetCursor();
    return ended;
}

Qt::CursorShape FramelessFrame::pointerFor(Qt::Edges edges)
{
    const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
    const bool top = edges & Qt::TopEdge, bottom = edges & Qt::BottomEdge;
    if ((left && top) || (right && bottom))
        return Qt::SizeFDiagCursor;
    if ((right && top) || (left && bottom))
        return Qt::SizeBDiagCursor;
    if (left || right)
        return Qt::SizeHorCursor;
    if (top || bottom)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

QRect FramelessFrame::resized(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum)
{
    QRect g = start;
    // An edge moves only if the whole move keeps the minimum. With width 200 and minimum 50, a
    // left delta of 160 would leave 40, so the left edge stays; a delta of 100 moves it and leaves
    // width 100.
    if (edges & Qt::LeftEdge && start.width() - delta.x() >= minimum.width())
        g.setLeft(start.left() + delta.x());
    if (edges & Qt::TopEdge && start.height() - delta.y() >= minimum.height())
        g.setTop(start.top() + delta.y());
    if (edges & Qt::RightEdge && start.width() + delta.x() >= minimum.width())
        g.setRight(start.right() + delta.x());
    if (edges & Qt::BottomEdge && start.height() + delta.y() >= minimum.height())
        g.setBottom(start.bottom() + delta.y());
    return g;
}
