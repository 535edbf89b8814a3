#pragma once

class QWindow;

/** Lets the user drag a window without a caption bar by any point of its surface. */
namespace WindowDrag {

/** Hands the press in progress to the window manager's own move loop. False when the window manager
 *  refuses; the caller then moves the window itself as the mouse moves. */
bool DragWindow(QWindow* window);

} // namespace WindowDrag
