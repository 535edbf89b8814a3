#pragma once

/** The ticker's display mode. Stored as the registry numbers "Vert" (1 = vertical panel) and "Horz"
 *  (1 = horizontal strip). */
enum class TickerMode {
    Vertical, ///< a panel of its own with the day's entries as a column that scrolls up or down
    Horizontal, ///< a strip above the taskbar with the day's entries as one line that scrolls sideways
};
