/*
 * Infers the taskbar from the primary screen: each edge's strip between the full and the available
 * geometry is a band, and the thickest band is reported as the taskbar, always on top.
 */
#include "shell/platform/TaskbarQuery.h"

#include <QGuiApplication>
#include <QScreen>
#include <array>

TaskbarPosition ScreenTaskbarQuery::query() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    return fromGeometry(screen->geometry(), screen->availableGeometry());
}

TaskbarPosition ScreenTaskbarQuery::fromGeometry(const QRect& screen, const QRect& available)
{
    TaskbarPosition pos;
    pos.screen = screen;
    pos.workArea = available;
    struct Band {
        quint32 edge;
        int thickness;
        QRect rect;
    };
    // QRect bottom() and right() are inclusive, so a 1920x1080 screen with 1920x1040 available
    // gives a bottom thickness of 1079-1039=40 and a band at (0,1040) of size 1920x40.
    const std::array<Band, 4> bands { {
        { TaskbarPosition::ABE_BOTTOM, screen.bottom() - available.bottom(),
            QRect(screen.left(), available.bottom() + 1, screen.width(), screen.bottom() - available.bottom()) },
        { TaskbarPosition::ABE_TOP, available.top() - screen.top(),
            QRect(screen.left(), screen.top(), screen.width(), available.top() - screen.top()) },
        { TaskbarPosition::ABE_LEFT, available.left() - screen.left(),
            QRect(screen.left(), screen.top(), available.left() - screen.left(), screen.height()) },
        { TaskbarPosition::ABE_RIGHT, screen.right() - available.right(),
            QRect(available.right() + 1, screen.top(), screen.right() - available.right(), screen.height()) },
    } };
    const Band* widest = nullptr;
    for (const Band& band : bands) {
        // Only a strictly thicker band wins, so equal bands keep the earlier one in the order
        // bottom, top, left, right.
        if (band.thickness > 0 && (widest == nullptr || band.thickness > widest->thickness))
            widest = &band;
    }
    // When no edge has a gap, found stays false, while the screen and work area are still filled
    // in.
    if (widest == nullptr)
        return pos;
    pos.found = true;
    pos.edge = widest->edge;
    pos.rect = widest->rect;
    pos.state = TaskbarPosition::ABS_ALWAYSONTOP;
    return pos;
}
