#pragma once

#include "TickerMode.h"
#include "TickerState.h"

#include <QStringView>

/** Moves the strip (picText) inside the viewport (Picture1) on every tick of tmrScroll, handles the scroll
 *  buttons, and keeps a horizontal line too wide for one picture on a long strip: a window of consecutive
 *  items that is redrawn with the next or previous window as the text moves on.
 *
 *  All state lives in the TickerState, so an engine is a cheap view that can be made for one call.
 *  Long-strip bookkeeping: the strip holds items FirstDrawn..LastDrawn drawn from x = 0, DrawnWidth is
 *  their total width in pixels, and StripLeft and RightEnd are the screen positions (twips, relative to the
 *  viewport's left edge) of the strip's left edge and of the right end of its items. */
class ScrollEngine final {
public:
    static constexpr int tmrScrollInterval = 15; // milliseconds
    static constexpr qint16 StartStep = 7;
    /** cmdForward raises the step by StepChange up to MaxStep, cmdBack lowers it down to -MaxStep. */
    static constexpr qint16 StepChange = 7;
    static constexpr qint16 MaxStep = 21;
    /** A strip that stands still (step 0) is looked at every this many steps. */
    static constexpr int StillStepsPerWakeup = 8;
    static constexpr qint32 StartLookAhead = 200; // twips
    /** A forward window stops before an item once the strip is this wide (16383 pixels at 15 twips each). */
    static constexpr double MaxForwardTwips = 245745;
    /** A backward window sums item widths below this many pixels. */
    static constexpr double MaxBackwardPixels = 32767 / 2.0;
    static_assert(2 * MaxBackwardPixels <= StripPicture::MaxImageSide + 1,
        "a window of ordinary items must fit the strip picture's kept drawing");

    static constexpr QStringView cmdStopToolTip = u"Pause";
    // The two direction buttons are named after the way the text moves, their tips after the way time reads.
    static constexpr QStringView cmdForwardToolTip = u"Backward";
    static constexpr QStringView cmdBackToolTip = u"Forward";
    static constexpr QStringView cmdBeginningToolTip = u"Restart";

    /** An engine moving the state's strip sideways (horizontal mode) or up and down (vertical mode). */
    ScrollEngine(TickerState& state, TickerMode mode)
        : m_state(state)
        , m_mode(mode)
    {
    }

    /** How many 15 ms steps one wake-up of the timer carries out: as many as move the strip by about one pixel
     *  (two at the start step of 7 twips), since the picture can only change by whole pixels; at least one.
     *  A strip that stands still (step 0) is looked at every eighth step. */
    static int stepsPerWakeup(qint16 step, double twipsPerPixel);

    /** True while the strip moves: the window keeps tmrScroll running exactly then. */
    bool isRunning() const { return !m_state.Paused; }

    /** One movement step of the strip (every 15 ms while tmrScroll runs); nothing while paused. */
    void tmrScroll_Timer();
    /** Toggles pause. */
    void cmdStop_Click();
    /** Resumes and raises the step by 7, up to 21. */
    void cmdForward_Click();
    /** Resumes and lowers the step by 7, down to -21. */
    void cmdBack_Click();
    /** Puts the strip and the measuring label at their origin; a long strip is redrawn from item 0 there, so
     *  that the day shows from its first entry. */
    void cmdBeginning_Click();

    /** Redraws the long strip with items from FirstDrawn onward, where the strip stands now. */
    void FillLongStrip();
    /** Redraws the long strip from the item at the viewport's left edge onward, keeping the text in place. */
    void RefillForward();
    /** Redraws the long strip with the items before the viewport (or, past item 0, the window that ends with
     *  the last item, just left of the viewport), keeping the text in place. */
    void RefillBackward();

private:
    int itemCount() const;
    void moveForward();
    void moveBackward();
    /** Draws items from first (up to last, or up to the forward width limit) at the strip's current left. */
    void drawWindow(int first, int last, bool limitWidth);
    /** Recomputes StripLeft and RightEnd from where the strip stands. */
    void trackEdges();

    TickerState& m_state;
    TickerMode m_mode;
};
