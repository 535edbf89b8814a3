#pragma once

#include "TickerState.h"

class StripPicture;

/** Paints the day's entries of a TickerState onto the strip picture and sizes the strip to them:
 *  one line of text in the horizontal mode (handed to the long strip when too wide), a column with a
 *  bold untimed block, ruled timed entries and to-dos with check boxes in the vertical mode. */
class StripDrawing final {
public:
    /** Colour of the rules above the timed entries (red in the low byte). */
    static constexpr qint32 RuleColor = 15001061;
    /** Left margin of the vertical column, pixels. */
    static constexpr int Margin = 17;
    /** A horizontal line this wide in pixels or wider goes to the long strip. */
    static constexpr double LongStripThreshold = 32767 / 2.0;

    explicit StripDrawing(TickerState& state)
        : m_state(state)
    {
    }

    /** Redraws the whole strip on the picture (always the state's picText). */
    void DrawStrip(StripPicture& picture);

private:
    void drawHorizontal(StripPicture& picture);
    void drawVertical(StripPicture& picture, bool rememberedBold);

    TickerState& m_state;
};
