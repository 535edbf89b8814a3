#pragma once

#include "DayEntry.h"
#include "TickerMode.h"
#include "TickerState.h"

#include <QString>

class StripPicture;

/** Paints the day's entries onto the strip picture and sizes the strip to them: one line of text in the
 *  horizontal mode (handed to the long strip of the TickerState when too wide), a column with a bold untimed
 *  block, ruled timed entries and to-dos with check boxes in the vertical mode. Text is measured here, in the
 *  picture's font, and nowhere else. */
class StripDrawing final {
public:
    /** Colour of the rules above the timed entries (red in the low byte). */
    static constexpr qint32 RuleColor = 15001061;
    /** Left margin of the vertical column, pixels; the right margin is the same. */
    static constexpr int Margin = 17;
    /** The rule above a timed entry starts at RuleLeft and is the strip's width less RuleShortfall long. */
    static constexpr int RuleLeft = 11;
    static constexpr int RuleShortfall = 24;
    /** The gap under a rule: this share of the width of the text "x". */
    static constexpr double RuleGapOfX = 0.5;
    /** The height of the rectangle a vertical text is measured from (the measure grows it as the text needs). */
    static constexpr int MeasureHeight = 10;
    /** A to-do's text starts at Margin times ToDoIndentFactor plus the height of "x". */
    static constexpr double ToDoIndentFactor = 1.2;
    /** A to-do's check box: its side is the height of "x" divided by CheckBoxScale, it stands that height
     *  divided by CheckBoxDrop below the line's top, and its corners are rounded by CheckBoxCorner pixels. */
    static constexpr double CheckBoxScale = 1.4;
    static constexpr double CheckBoxDrop = 8;
    static constexpr int CheckBoxCorner = 2;
    /** A horizontal line this wide in pixels or wider goes to the long strip. */
    static constexpr double LongStripThreshold = 32767 / 2.0;

    /** The separator that follows every entry of the horizontal strip. */
    static inline const QString ItemSeparator = QStringLiteral("  |  ");

    /** A drawing in the given display mode; accentColor outlines the to-dos' check boxes (red in the low
     *  byte). */
    StripDrawing(TickerState& state, TickerMode mode, qint32 accentColor)
        : m_state(state)
        , m_mode(mode)
        , m_accentColor(accentColor)
    {
    }

    /** Redraws the whole strip with the entries, in their order, on the picture (always the state's picText).
     *  In the horizontal mode the state's Items become the entries' items. */
    void DrawStrip(StripPicture& picture, const DayEntries& entries);

    /** The items of the horizontal strip: each entry's text followed by the separator, with its width in
     *  pixels in the picture's font. */
    static TickerItems stripItems(const DayEntries& entries, StripPicture& picture);

private:
    void drawHorizontal(StripPicture& picture, const DayEntries& entries);
    void drawVertical(StripPicture& picture, const DayEntries& entries, bool rememberedBold);

    TickerState& m_state;
    TickerMode m_mode;
    qint32 m_accentColor;
};
