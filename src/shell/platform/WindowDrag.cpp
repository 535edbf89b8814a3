/*
 * Starts a window-manager move; a null window gives false.
 */
#include "shell/platform/WindowDrag.h"

#include <QWindow>

namespace WindowDrag {

bool DragWindow(QWindow* window)
{
    return window != nullptr && window->startSystemMove();
}

} // namespace WindowDrag
