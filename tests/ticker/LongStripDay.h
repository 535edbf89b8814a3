#pragma once

// Shared by the scrolling tests: a day of measured items, and the long strip drawn from it by the real
// strip drawing, so the tests start from exactly what the ticker hands the engine.

#include "ticker/StripDrawing.h"
#include "ticker/TickerState.h"

#include <gtest/gtest.h>

/** Appends an item of this text with its width measured in the strip's font, as the strip drawing does. */
inline void addMeasuredItem(TickerState& st, const QString& text)
{
    const unsigned measure = StripPicture::DT_CALCRECT | StripPicture::DT_SINGLELINE;
    st.Items.append({ text, StripPicture::gdiRight(st.picText.DrawText(text, QRect(0, 0, 1933, 2133), measure)) });
}

/** Draws the day of the items' entries (their texts without the separator) as one horizontal line, which
 *  must be too wide for one picture; the drawing measures the same items again. */
inline void drawLongStrip(TickerState& st)
{
    const TickerItems measured = st.Items;
    DayEntries entries;
    for (const TickerItem& item : measured) {
        EXPECT_TRUE(item.Text.endsWith(StripDrawing::ItemSeparator));
        DayEntry entry;
        entry.text = item.Text.chopped(StripDrawing::ItemSeparator.size());
        entries.push_back(entry);
    }
    StripDrawing(st, TickerMode::Horizontal, 0).DrawStrip(st.picText, entries);
    EXPECT_TRUE(st.LongStrip) << "the day fits one picture: the test needs a longer one";
    ASSERT_EQ(st.Items.size(), measured.size());
    for (qsizetype i = 0; i < measured.size(); ++i) {
        if (st.Items[i].Text != measured[i].Text || st.Items[i].Width != measured[i].Width) {
            ADD_FAILURE() << "item " << i << " measured differently by the drawing";
            break;
        }
    }
}
