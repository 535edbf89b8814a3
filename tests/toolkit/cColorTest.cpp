/*
 * Tests `cColor`, a colour with red in the low byte. It checks how the colour is set from one
 * packed value or three components, and checks the conversions between RGB and
 * hue/saturation/lightness. Setters return false and keep the previous colour on bad input. Values
 * with the high bit set load a palette colour through `SystemColors`. `HLSToRGB` changes only the
 * components, while `darken` and `lighten` update both the components and the packed value.
 * `GreyScale` returns a value without changing the colour.
 */
#include "toolkit/cColor.h"

#include "toolkit/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

// Builds a colour from three components, failing the test, not aborting it, if they are refused.
cColor colorOf(Rgb c)
{
    cColor color;
    EXPECT_TRUE(color.SetColor(c.r, c.g, c.b));
    return color;
}

void expectComponents(const cColor& color, Rgb want)
{
    EXPECT_EQ(color.red(), want.r);
    EXPECT_EQ(color.green(), want.g);
    EXPECT_EQ(color.blue(), want.b);
}

TEST(cColorTest, SetColorWithOneValueSplitsItIntoBytes)
{
    const struct {
        double value;
        Rgb want;
    } cases[] = {
        { 255, { 255, 0, 0 } }, { 0x123456, { 0x56, 0x34, 0x12 } }, { 0xFFFFFF, { 255, 255, 255 } },
        { 0, { 0, 0, 0 } }, { 0x00FF00, { 0, 255, 0 } },
        { 2.5, { 2, 0, 0 } }, // the value is taken to the nearest integer, halves to even
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        cColor color;
        ASSERT_TRUE(color.SetColor(c.value));
        expectComponents(color, c.want);
        EXPECT_EQ(color.Value(), static_cast<quint32>(c.want.r + c.want.g * 256 + c.want.b * 65536));
    }
}

TEST(cColorTest, SetColorWithThreeComponents)
{
    cColor color;
    ASSERT_TRUE(color.SetColor(1, 2, 3));
    expectComponents(color, { 1, 2, 3 });
    EXPECT_EQ(color.Value(), 0x030201u);
    // 0.5 goes to 0, 1.5 to 2 and 254.5 to 254: each half goes to the even neighbour.
    ASSERT_TRUE(color.SetColor(0.5, 1.5, 254.5)); // bytes round halves to even
    expectComponents(color, { 0, 2, 254 });
}

TEST(cColorTest, OtherCountsAndOutOfRangeArgumentsChangeNothing)
{
    // Rejected: any count other than one or three; a component outside 0–255; a packed value above
    // 0xFFFFFF that is not a resolvable system value; negative, NaN or huge numbers. 0x80000019 is
    // refused because index 25 is outside the system table.
    const std::vector<std::vector<double>> rejected = {
        {},
        { 10, 20 },
        { 1, 2, 3, 4 },
        { 256, 0, 0 },
        { 0, -1, 0 },
        { 0, 0, 1e9 },
        { 0x1000000 },
        { 4294967295.0 },
        { -1 },
        { std::nan("") },
        { 0x80000019 },
        { 5e12 },
    };
    for (const auto& parms : rejected) {
        SCOPED_TRACE(testing::PrintToString(parms));
        cColor color;
        // Starting from a known colour shows that a refused list leaves both the packed value and
        // the components as they were.
        ASSERT_TRUE(color.SetColor(0x102030));
        EXPECT_FALSE(color.SetColorList(parms));
        EXPECT_EQ(color.Value(), 0x102030u);
        expectComponents(color, { 0x30, 0x20, 0x10 });
    }
}

TEST(cColorTest, SystemColourValuesLoadThatSystemColour)
{
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(11, 22, 33));
    QGuiApplication::setPalette(palette);

    cColor color;
    EXPECT_TRUE(color.SetColor(0x80000005u));
    expectComponents(color, { 11, 22, 33 });
    EXPECT_EQ(color.Value(), SystemColors::color(5));
    // The same value seen as a signed 32-bit number.
    EXPECT_TRUE(color.SetColor(0x102030));
    // Cast to signed, 0x80000005 is negative, yet it still resolves to the same palette colour
    // rather than being refused as out of range.
    EXPECT_TRUE(color.SetColor(static_cast<qint32>(0x80000005u)));
    // (11, 22, 33) packs to 0x21160B.
    EXPECT_EQ(color.Value(), 0x21160Bu);

    QGuiApplication::setPalette(saved);
}

TEST(cColorTest, RGBToHLS)
{
    const struct {
        Rgb rgb;
        float h, s, l;
    } cases[] = {
        { { 255, 0, 0 }, 0, 1, 0.5f },
        { { 0, 255, 0 }, 2, 1, 0.5f },
        { { 0, 0, 255 }, 4, 1, 0.5f },
        { { 255, 0, 255 }, -1, 1, 0.5f }, // red and blue tie: the red case comes first
        { { 255, 255, 0 }, 1, 1, 0.5f },
        { { 0, 255, 255 }, 3, 1, 0.5f }, // green and blue tie: the green case comes first
        { { 255, 255, 255 }, 0, 0, 1 },
        { { 0, 0, 0 }, 0, 0, 0 },
        { { 128, 128, 128 }, 0, 0, 128 / 255.0f },
        { { 200, 100, 100 }, 0, 100 / 210.0f, 150 / 255.0f }, // lightness above 0.5
        { { 100, 50, 50 }, 0, 50 / 150.0f, 75 / 255.0f }, // lightness below 0.5
        { { 51, 102, 153 }, 3.5f, 102 / 204.0f, 102 / 255.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b);
        float h = 9, s = 9, l = 9;
        colorOf(c.rgb).RGBToHLS(h, s, l);
        EXPECT_NEAR(h, c.h, 1e-6);
        EXPECT_NEAR(s, c.s, 1e-6);
        EXPECT_NEAR(l, c.l, 1e-6);
    }
}

TEST(cColorTest, HLSToRGBCoversEverySextantAndLeavesValue)
{
    const struct {
        float h;
        Rgb want;
    } cases[] = {
        { -0.5f, { 255, 0, 128 } },
        { 0.5f, { 255, 128, 0 } },
        { 1.5f, { 128, 255, 0 } },
        { 2.5f, { 0, 255, 128 } },
        { 3.5f, { 0, 128, 255 } },
        { 4.5f, { 128, 0, 255 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        cColor color;
        ASSERT_TRUE(color.SetColor(0x010203));
        color.HLSToRGB(c.h, 1, 0.5f);
        expectComponents(color, c.want);
        // `HLSToRGB` leaves the packed value as it was, even though the components change.
        EXPECT_EQ(color.Value(), 0x010203u);
    }
    cColor grey;
    grey.HLSToRGB(3, 0, 0.25f);
    // Zero saturation gives grey at 0.25 * 255 = 63.75, rounded to 64.
    expectComponents(grey, { 64, 64, 64 }); // 63.75
}

TEST(cColorTest, HLSRoundTripKeepsEveryColour)
{
    // Steps of 15 reach 255 exactly, so the grid includes both ends of every channel.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                cColor color = colorOf({ r, g, b });
                float h = 0, s = 0, l = 0;
                color.RGBToHLS(h, s, l);
                color.HLSToRGB(h, s, l);
                ASSERT_EQ(color.red(), r) << r << "," << g << "," << b;
                ASSERT_EQ(color.green(), g) << r << "," << g << "," << b;
                ASSERT_EQ(color.blue(), b) << r << "," << g << "," << b;
            }
}

TEST(cColorTest, DarkenAndLighten)
{
    const struct {
        const char* name;
        Rgb from;
        bool darken;
        float factor;
        quint32 want;
    } cases[] = {
        { "half of red rounds 127.5 to 128", { 255, 0, 0 }, true, 0.5f, 0x80 },
        { "ticker's 0.8 on red", { 255, 0, 0 }, true, 0.8f, 204 },
        { "grey keeps its hue", { 128, 128, 128 }, true, 0.5f, 0x404040 },
        { "darken by 1 keeps the colour", { 51, 102, 153 }, true, 1.0f, 0x996633 },
        { "blue-ish sextant", { 51, 102, 153 }, true, 0.8f, 0x7A5229 },
        { "lightness beyond 1 gives white", { 200, 100, 100 }, false, 1.0f, 0xFFFFFF },
        { "lighten by 0 keeps the colour", { 200, 100, 100 }, false, 0.0f, 0x6464C8 },
        { "lighten a dark red", { 100, 0, 0 }, false, 0.5f, 0x96 },
        { "a negative factor gives black, not a bad byte", { 200, 100, 100 }, true, -1.0f, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cColor color = colorOf(c.from);
        const quint32 got = c.darken ? color.darken(c.factor) : color.lighten(c.factor);
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(color.Value(), c.want);
        // The expected components are unpacked from `want` with red in the low byte.
        expectComponents(color, { int(c.want & 0xFF), int((c.want >> 8) & 0xFF), int(c.want >> 16) });
    }
}

TEST(cColorTest, GreyScale)
{
    const struct {
        Rgb from;
        quint32 want;
    } cases[] = {
        { { 255, 255, 255 }, 0xFFFFFF }, // 256 counts as 255
        { { 0, 0, 0 }, 0 }, { { 255, 0, 0 }, 0x808080 }, // lightness 0.5
        { { 0, 0, 1 }, 0x010101 }, // 0.5 / 255 * 256 = 0.502
        { { 200, 100, 100 }, 0x979797 }, // 150.59
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.r << "," << c.from.g << "," << c.from.b);
        const cColor color = colorOf(c.from);
        EXPECT_EQ(color.GreyScale(), c.want);
        expectComponents(color, c.from);
    }
}

} // namespace
