#include "shell/ui/WindowZOrder.h"

#include <QWidget>

void SetNotTopmost(QWidget& window)
{
    if (!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    const bool visible = window.isVisible();
    // Changing window flags re-creates the native window, which hides it.
    window.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (visible)
        window.show();
}
