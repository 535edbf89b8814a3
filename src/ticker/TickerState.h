#pragma once

#include "StripPicture.h"
#include "TickerItem.h"

#include <QString>

/** The viewport (Picture1) the strip slides in; size in twips. */
struct ViewportPicture {
    double Width = 0;
    double Height = 0;
};

/** The hidden label (lblTicker) that holds the last entry text; position and height in twips. */
struct MeasuringLabel {
    QString Caption;
    double Left = 0;
    double Top = 0;
    double Height = 0;
};

/** The ticker window's fields that the schedule query, the strip drawing and the scrolling engine share.
 *  The window (later) only shows picText inside Picture1 and forwards timer ticks and clicks. */
struct TickerState {
    // The displayed day.
    QString CurrentDate; // date key "m/d/yyyy", compared with DATE
    int TypeFilter = 2; // 0 all but to-dos, 1 to-dos only, 2 all
    qint32 Horizontal = 0; // 1 horizontal, 0 vertical; the window's load switches to horizontal when needed
    QString UntimedText;
    QString TimedText;
    QString OtherText;
    TickerItems Items; // horizontal mode only
    qint32 AccentColor = 0; // colour of to-do check boxes (red in the low byte)

    // Scrolling.
    qint16 ScrollStep = 7;
    bool LongStrip = false;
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
