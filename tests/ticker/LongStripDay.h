#pragma once

// Shared by the scrolling tests: a day of measured items, and the long strip drawn from it by the real
// strip drawing, so the tests start from exactly what the ticker hands the engine.

#include "ticker/StripDrawing.h"
#include "ticker/TickerState.h"

#include <gtest/gtest.h>

/** Appends an item of this text with its width measured in the strip's font, as the day query does. */
inline void addMeasuredItem(TickerState& st, const QString& text)
{
    const unsigned measure = StripPicture::DT_CALCRECT | StripPicture::DT_SINGLELINE;
    st.Items.append({ text, StripPicture::gdiRight(st.picText.DrawText(text, QRect(0, 0, 1933, 2133), measure)) });
}

/** Draws the day's items as one horizontal line, which must be too wide for one picture. */
inline void drawLongStrip(TickerState& st)
{
    st.Horizontal = 1;
    st.UntimedText.clear();
    st.TimedText.clear();
    st.OtherText.clear();
    for (const TickerItem& item : st.Items)
        st.OtherText += item.Text;
    StripDrawing(st).DrawStrip(st.picText);
    EXPECT_TRUE(st.LongStrip) << "the day fits one picture: the test needs a longer one";
}
