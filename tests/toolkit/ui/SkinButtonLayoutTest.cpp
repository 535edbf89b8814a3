/*
 * Checks the colour and geometry helpers that skin buttons are painted with, using fixed inputs
 * and exact expected integers or rectangles, with no widget or painter involved. Several cases pin
 * down the rounding: halves go to the even neighbour, both when mixing colours and when centring
 * an icon.
 */
#include "toolkit/ui/SkinButtonLayout.h"

#include "toolkit/ui/SkinButtonShade.h"

#include <gtest/gtest.h>

using SkinButtonShade::rgb;

namespace {

TEST(SkinButtonShade, MixRoundsHalvesToEven)
{
    struct Case {
        int a, b, mixed;
    };
    const Case cases[]
        = { { 1, 2, 2 }, { 2, 3, 2 }, { 3, 4, 4 }, { 10, 20, 15 }, { 0, 255, 128 }, { 255, 255, 255 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "+" << c.b);
        // Mixing rgb(a, 0, b) with rgb(b, 0, a) makes red and blue both average a and b while
        // green stays 0: 1 + 2 gives 1.5, rounded to 2; 2 + 3 gives 2.5, rounded to 2; 0 + 255
        // gives 127.5, rounded to 128.
        EXPECT_EQ(SkinButtonShade::mix(rgb(c.a, 0, c.b), rgb(c.b, 0, c.a)), rgb(c.mixed, 0, c.mixed));
    }
}

TEST(SkinButtonShade, OffsetClampsEveryComponent)
{
    EXPECT_EQ(SkinButtonShade::offset(rgb(250, 100, 5), 10), rgb(255, 110, 15));
    EXPECT_EQ(SkinButtonShade::offset(rgb(250, 100, 5), -10), rgb(240, 90, 0));
    EXPECT_EQ(SkinButtonShade::offset(rgb(30, 40, 50), -96), rgb(0, 0, 0));
}

TEST(SkinButtonShade, BandAccumulatesTheDifferenceDividedByTheLines)
{
    EXPECT_EQ(SkinButtonShade::bandColor(rgb(0, 0, 0), rgb(30, 30, 30), 3, 0), rgb(0, 0, 0));
    EXPECT_EQ(SkinButtonShade::bandColor(rgb(0, 0, 0), rgb(30, 30, 30), 3, 2), rgb(20, 20, 20));
    EXPECT_EQ(SkinButtonShade::bandColor(rgb(10, 0, 0), rgb(0, 0, 0), 3, 1), rgb(7, 0, 0));
    // From 10 to 0 over 3 lines the step is -10/3 and is not truncated: index 1 gives 6.67,
    // rounded to 7, and index 2 gives 3.33, rounded to 3 rather than the 4 a step of -3 would
    // give.
    EXPECT_EQ(SkinButtonShade::bandColor(rgb(10, 0, 0), rgb(0, 0, 0), 3, 2), rgb(3, 0, 0));
    // Zero lines returns the start colour instead of dividing by zero.
    EXPECT_EQ(SkinButtonShade::bandColor(rgb(10, 0, 0), rgb(0, 0, 0), 0, 2), rgb(10, 0, 0));
}

TEST(SkinButtonLayout, CaptionMarginPerStyle)
{
    const std::pair<int, int> cases[]
        = { { 0, 4 }, { 5, 3 }, { 6, 4 }, { 7, 4 }, { 8, 4 }, { 9, 6 }, { 10, 7 }, { 42, 4 } };
    for (auto [style, margin] : cases) {
        SCOPED_TRACE(style);
        EXPECT_EQ(SkinButtonLayout::captionMargin(style), margin);
    }
}

TEST(SkinButtonLayout, CaptionFlagsByCaptionAlign)
{
    struct Case {
        int align, previous;
        bool rtl;
        int flags;
    };
    // Aligns 0 to 4 fix the flags whatever came before; aligns 5, 7 and 9 keep the previous flags,
    // with InitialFlags giving 17, and rtl alone sets or clears the 0x20000 bit.
    const Case cases[] = {
        { 0, 17, false, 21 },
        { 1, 17, false, 20 },
        { 2, 17, false, 22 },
        { 3, 21, false, 17 },
        { 4, 17, false, 25 },
        { 5, 20, false, 20 },
        { 9, SkinButtonLayout::InitialFlags, false, 17 },
        { 0, 17, true, 21 | 0x20000 },
        { 7, 22 | 0x20000, false, 22 },
        { 7, 22, true, 22 | 0x20000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << c.align << " previous " << c.previous << " rtl " << c.rtl);
        EXPECT_EQ(SkinButtonLayout::captionFlags(c.align, c.previous, c.rtl), c.flags);
    }
}

TEST(SkinButtonLayout, CaptionAreaIsInsetByFourWhenThereIsRoom)
{
    EXPECT_EQ(SkinButtonLayout::captionArea(QSize(40, 20)), QRect(4, 4, 32, 12));
    // A width of 6 leaves no room for an inset of 4 on both sides, so the whole size comes back.
    EXPECT_EQ(SkinButtonLayout::captionArea(QSize(6, 20)), QRect(0, 0, 6, 20));
}

TEST(SkinButtonLayout, CaptionRectUsesTheMarginOnTheAlignedEdge)
{
    const QSize size(60, 22);
    const QSize text(20, 10);
    struct Case {
        int flags;
        QRect rect;
    };
    // With margin 3, centred gives x = (60 - 20) / 2 = 20 and y = (22 - 10) / 2 = 6, right-aligned
    // x = 60 - 3 - 20 = 37, bottom-aligned y = 22 - 3 - 10 = 9.
    const Case cases[] = {
        { 21, QRect(20, 6, 20, 10) },
        { 20, QRect(3, 6, 20, 10) },
        { 22, QRect(37, 6, 20, 10) },
        { 17, QRect(20, 3, 20, 10) },
        { 25, QRect(20, 9, 20, 10) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(SkinButtonLayout::captionRect(size, c.flags, 3, text), c.rect);
    }
    // An icon on the left pushes a left-aligned caption past it.
    EXPECT_EQ(SkinButtonLayout::captionRect(size, 20, 3, text, SkinButtonLayout::iconReserve(1, 16)),
        QRect(21, 6, 20, 10));
}

TEST(SkinButtonLayout, IconPositionRoundsHalvesToEven)
{
    const QSize size(21, 27); // (21 - 16) / 2 = 2.5 -> 2, (27 - 16) / 2 = 5.5 -> 6
    // Aligns 0 to 4 are centred, left at 4, right at 21 - 4 - 16 = 1, top at 4 and bottom at 27 -
    // 4 - 16 = 7.
    const QRect cases[] = { QRect(2, 6, 16, 16), QRect(4, 6, 16, 16), QRect(1, 6, 16, 16), QRect(2, 4, 16, 16),
        QRect(2, 7, 16, 16) };
    for (int align = 0; align <= 4; ++align) {
        SCOPED_TRACE(align);
        EXPECT_EQ(SkinButtonLayout::iconRect(size, align, 16, 4), cases[align]);
    }
    EXPECT_EQ(SkinButtonLayout::iconRect(QSize(23, 23), 0, 16, 4), QRect(4, 4, 16, 16)) << "3.5 -> 4";
}

} // namespace
