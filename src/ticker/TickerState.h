#pragma once

#include "StripPicture.h"
#include "TickerItem.h"

/** The viewport (Picture1) the strip slides in; size in twips. */
struct ViewportPicture {
    double Width = 0;
    double Height = 0;
};

/** The hidden label (lblTicker) that carries the strip's font; position and height in twips. */
struct MeasuringLabel {
    double Left = 0;
    double Top = 0;
    double Height = 0;
};

/** The scroll state of the ticker: the strip (picText) inside its viewport (Picture1), how it moves, and the
 *  long strip's window of items. The strip drawing fills it, the scrolling engine moves it, and the window
 *  only shows picText inside Picture1 and forwards timer ticks and clicks. */
struct TickerState {
    qint16 ScrollStep = 7;
    bool LongStrip = false;
    /** The horizontal strip's items (each entry with its separator and its width in the strip's font), as
     *  the strip drawing measured them; the long strip draws a window of them. Empty in the vertical mode. */
    TickerItems Items;
    qint16 FirstDrawn = 0;
    qint16 LastDrawn = 0;
    qint32 DrawnWidth = 0; // pixels
    qint32 RightEnd = 0; // twips
    qint32 StripLeft = 0; // twips
    qint32 LookAhead = 200; // twips

    // Controls the engine acts on.
    StripPicture picText;
    ViewportPicture Picture1;
    MeasuringLabel lblTicker;
    // Paused by cmdStop, resumed by cmdStop, cmdForward or cmdBack; tmrScroll runs exactly while this is false.
    bool Paused = false;
};
