/*
 * Tests `clsGradient`, which paints a two-colour gradient at an angle as a run of one-pixel lines.
 * Each line is drawn in the next colour from `BlendColors`. The tests paint from black to white,
 * so every channel carries the line's colour index, and compare pixels against indices built from
 * the same blend. Separate tests cover the stored angle and colours, the blend table, pixel
 * coverage and direction for all angles, high-density and pixmap targets, and targets too small or
 * in a format that cannot be painted. Draw returns false on those last targets and leaves them
 * unchanged.
 */
#include "toolkit/clsGradient.h"

#include "toolkit/SystemColors.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr QRgb kUntouched = 0xFFFF00FF; // magenta never lies between black and white

// Paints a black-to-white gradient (so every channel carries the colour index) over a W x H image.
QImage drawn(float angle, int W, int H, bool* result = nullptr)
{
    clsGradient gradient;
    gradient.setColor1(0x000000);
    gradient.setColor2(0xFFFFFF);
    gradient.setAngle(angle);
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(kUntouched);
    const bool ok = gradient.Draw(image);
    if (result)
        *result = ok;
    return image;
}

int grey(const QImage& image, int x, int y)
{
    // Red alone is read because a black-to-white blend keeps all three channels equal.
    return qRed(image.pixel(x, y));
}

TEST(clsGradientTest, Defaults)
{
    const clsGradient gradient;
    EXPECT_EQ(gradient.Color1(), 0xFFFFD0u);
    EXPECT_EQ(gradient.Color2(), 0x400000u);
    EXPECT_EQ(gradient.Angle(), 315.0f);
}

TEST(clsGradientTest, AngleIsReducedIntoOneTurn)
{
    const struct {
        float value;
        float stored;
    } cases[] = {
        { -45, 315 }, { 720, 0 }, { 450, 90 }, { -90, 270 }, { 359.5f, 359.5f }, { 360, 0 }, { 0, 0 },
        { -1090, 350 }, { 1e9f, 280 }, { -1e-6f, 0 }, // just below 0 would round to 360
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        clsGradient gradient;
        gradient.setAngle(c.value);
        EXPECT_EQ(gradient.Angle(), c.stored);
    }
}

TEST(clsGradientTest, AngleThatIsNotANumberIsIgnored)
{
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
             -std::numeric_limits<float>::infinity() }) {
        SCOPED_TRACE(bad);
        clsGradient gradient;
        gradient.setAngle(30);
        gradient.setAngle(bad);
        // A non-finite angle keeps the previous one.
        EXPECT_EQ(gradient.Angle(), 30.0f);
    }
}

TEST(clsGradientTest, ColoursResolveSystemColourValues)
{
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(0x0C, 0x0B, 0x0A));
    QGuiApplication::setPalette(palette);

    const struct {
        quint32 value;
        quint32 stored;
    } cases[] = {
        { 0x80000005u, 0x0A0B0Cu }, // the system window colour
        { 0x80000019u, 0x80000019u }, // index 25 is kept as a plain number
        { 0x00000005u, 0x00000005u },
        { 0x00123456u, 0x00123456u },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        clsGradient gradient;
        gradient.setColor1(c.value);
        gradient.setColor2(c.value);
        EXPECT_EQ(gradient.Color1(), c.stored);
        EXPECT_EQ(gradient.Color2(), c.stored);
    }
    QGuiApplication::setPalette(saved);
}

TEST(clsGradientTest, BlendColors)
{
    const struct {
        const char* name;
        quint32 from, to;
        qint32 steps;
        std::vector<quint32> want;
    } cases[] = {
        { "last but one is one step short", 0x000000, 0x0000FF, 5, { 0, 51, 102, 153, 255 } },
        { "halves go to even", 0x000000, 0x0000FF, 10, { 0, 26, 51, 76, 102, 128, 153, 178, 204, 255 } },
        { "no steps use two", 0x123456, 0x654321, 0, { 0x123456, 0x654321 } },
        { "one step uses two", 0x123456, 0x654321, 1, { 0x123456, 0x654321 } },
        { "negative steps use two", 0x123456, 0x654321, -7, { 0x123456, 0x654321 } },
        { "green channel", 0x000000, 0x00FF00, 3, { 0, 0x5500, 0xFF00 } },
        { "red falls while blue rises", 0x0000FF, 0xFF0000, 5,
            { 0x0000FF, 0x3300CC, 0x660099, 0x990066, 0xFF0000 } },
        { "all channels", 0x000000, 0xFFFFFF, 5, { 0, 0x333333, 0x666666, 0x999999, 0xFFFFFF } },
        { "same colour", 0x405060, 0x405060, 4, { 0x405060, 0x405060, 0x405060, 0x405060 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pre-filled with seven junk entries, so the equality check shows that the old contents
        // are replaced, not appended to.
        std::vector<quint32> colors(7, 0xDEAD);
        EXPECT_EQ(clsGradient::BlendColors(c.from, c.to, c.steps, colors), static_cast<qint32>(c.want.size()));
        EXPECT_EQ(colors, c.want);
    }
}

// Axis-aligned angles: every line is one row or one column, line k in blended colour k.
TEST(clsGradientTest, StraightAnglesPaintOneColourPerLine)
{
    const struct {
        float angle;
        int W, H;
        // On 100 x 20 at angle 0 the extent is the width, so 100 + 2 = 102 lines.
        int lines; // lines drawn: the extent plus the two beyond the edges
        int base, kx, ky; // colour index of pixel (x, y) = base + kx * x + ky * y
    } cases[] = {
        { 0, 100, 20, 102, 0, 1, 0 }, // left (Color1 at x = 0) to right
        { 0, 9, 5, 11, 0, 1, 0 },
        { 90, 9, 5, 7, 5, 0, -1 }, // bottom to top; the first line lies just below the area
        { 180, 9, 5, 11, 9, -1, 0 }, // right to left; the first line lies just right of the area
        { 270, 9, 5, 7, 0, 0, 1 }, // top (Color1 at y = 0) to bottom
        { 270, 5, 9, 11, 0, 0, 1 },
        { 0, 2, 2, 4, 0, 1, 0 },
        { 90, 2, 2, 4, 2, 0, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " on " << c.W << "x" << c.H);
        bool ok = false;
        const QImage image = drawn(c.angle, c.W, c.H, &ok);
        EXPECT_TRUE(ok);
        std::vector<quint32> colors;
        clsGradient::BlendColors(0x000000, 0xFFFFFF, c.lines, colors);
        for (int y = 0; y < c.H; ++y)
            for (int x = 0; x < c.W; ++x) {
                const int index = c.base + c.kx * x + c.ky * y;
                ASSERT_EQ(grey(image, x, y), static_cast<int>(colors[static_cast<std::size_t>(index)] & 0xFF))
                    << "pixel " << x << "," << y;
            }

        clsGradient gradient;
        gradient.setAngle(c.angle);
        QImage target(c.W, c.H, QImage::Format_RGB32);
        // `paint` returns twice the line count, e.g. 2 * 102 = 204 for the 100 x 20 case.
        EXPECT_EQ(gradient.paint(target), 2 * c.lines);
    }
}

TEST(clsGradientTest, EveryPixelIsPaintedAtAnyAngle)
{
    const float angles[]
        = { 0, 10, 30, 44.9f, 45, 60, 89, 90, 91, 135, 180, 200, 225, 269, 270, 300, 315, 359.9f };
    const QSize sizes[] = { { 2, 2 }, { 3, 2 }, { 2, 3 }, { 17, 5 }, { 5, 17 }, { 40, 40 }, { 100, 20 } };
    for (float angle : angles)
        for (const QSize& size : sizes) {
            SCOPED_TRACE(
                testing::Message() << "angle " << angle << " on " << size.width() << "x" << size.height());
            // The lines themselves must cover the area: Draw starts from a filled image, so paint directly.
            clsGradient gradient;
            gradient.setAngle(angle);
            QImage image(size, QImage::Format_RGB32);
            image.fill(kUntouched);
            EXPECT_GT(gradient.paint(image), 0);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    ASSERT_NE(image.pixel(x, y), kUntouched) << "pixel " << x << "," << y;
        }
}

// Diagonals: the colour never steps back along the sweep, and the far corner is lighter.
TEST(clsGradientTest, DiagonalsSweepFromCornerToCorner)
{
    const struct {
        float angle;
        int dirX, dirY; // the direction, in image coordinates, in which the colour grows
    } cases[] = {
        { 45, 1, -1 },
        { 30, 1, -1 },
        { 135, -1, -1 },
        { 225, -1, 1 },
        { 315, 1, 1 },
        { 300, 1, 1 },
    };
    const int W = 30;
    const int H = 12;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        const QImage image = drawn(c.angle, W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int nx = x + c.dirX;
                const int ny = y + c.dirY;
                if (nx >= 0 && nx < W) {
                    ASSERT_GE(grey(image, nx, y), grey(image, x, y)) << "pixel " << x << "," << y;
                }
                if (ny >= 0 && ny < H) {
                    ASSERT_GE(grey(image, x, ny), grey(image, x, y)) << "pixel " << x << "," << y;
                }
            }
        const int startX = c.dirX > 0 ? 0 : W - 1;
        const int startY = c.dirY > 0 ? 0 : H - 1;
        // The colour rises by more than 100 from the corner where the sweep starts to the opposite
        // corner.
        EXPECT_LT(grey(image, startX, startY) + 100, grey(image, W - 1 - startX, H - 1 - startY));
    }
}

TEST(clsGradientTest, FirstLineCarriesColor1)
{
    clsGradient gradient; // default colours
    gradient.setAngle(0);
    QImage image(50, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    ASSERT_TRUE(gradient.Draw(image));
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(image.pixel(0, y), qRgb(0xD0, 0xFF, 0xFF));
    // Colours are red in the low byte: 0x400000 is a dark blue, approached at the right edge.
    const QColor right = image.pixelColor(49, 0);
    EXPECT_LT(right.red(), 0x10);
    EXPECT_LT(right.blue(), 0x50);
    EXPECT_GT(right.blue(), right.red());
}

// On a high-density target the lines are still one device pixel each and the gradient spans it all.
TEST(clsGradientTest, HighDensityTargetsArePaintedPixelForPixel)
{
    // Both an integer and a fractional ratio are tried.
    for (qreal ratio : { 2.0, 1.5 }) {
        SCOPED_TRACE(ratio);
        QImage image(20, 6, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(kUntouched);
        clsGradient gradient;
        gradient.setColor1(0x000000);
        gradient.setColor2(0xFFFFFF);
        gradient.setAngle(0);
        ASSERT_TRUE(gradient.Draw(image));
        std::vector<quint32> colors;
        // The image is 20 device pixels wide, so 22 lines are expected whatever the ratio, and
        // pixel x carries colour x.
        clsGradient::BlendColors(0x000000, 0xFFFFFF, 22, colors);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(grey(image, x, y), static_cast<int>(colors[static_cast<std::size_t>(x)] & 0xFF))
                    << "pixel " << x << "," << y;
    }
}

TEST(clsGradientTest, TooSmallTargetsAreLeftAlone)
{
    // Any side under 2 pixels, including zero, makes Draw refuse the target.
    for (const QSize& size : { QSize(1, 1), QSize(1, 10), QSize(10, 1), QSize(0, 5), QSize(0, 0) }) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        bool ok = true;
        const QImage image = drawn(0, size.width(), size.height(), &ok);
        EXPECT_FALSE(ok);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                EXPECT_EQ(image.pixel(x, y), kUntouched);
    }
}

TEST(clsGradientTest, TargetThatCannotBePaintedReportsFalse)
{
    QImage indexed(8, 8, QImage::Format_Indexed8);
    indexed.setColorCount(2);
    indexed.setColor(0, qRgb(1, 2, 3));
    indexed.setColor(1, qRgb(4, 5, 6));
    // Every pixel is set to index 1, so the pixel check shows Draw left the image untouched.
    indexed.fill(1);
    clsGradient gradient;
    EXPECT_FALSE(gradient.Draw(indexed));
    EXPECT_EQ(indexed.pixelIndex(3, 3), 1);
}

TEST(clsGradientTest, PaintsAPixmap)
{
    QPixmap pixmap(6, 3);
    pixmap.fill(Qt::magenta);
    clsGradient gradient;
    gradient.setColor1(0x0000FF);
    gradient.setColor2(0xFF0000);
    gradient.setAngle(270);
    ASSERT_TRUE(gradient.Draw(pixmap));
    const QImage image = pixmap.toImage();
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(image.pixelColor(x, 0), QColor(255, 0, 0));
    // The bottom row has moved toward Color2, 0xFF0000, which is blue.
    EXPECT_GT(image.pixelColor(0, 2).blue(), 0);
}

} // namespace
