/*
 * Colour arithmetic on packed 32-bit values, in which mix averages two colours one component at a
 * time, offset shifts all three components by one amount, and bandColor with fillBand draws a
 * vertical gradient one pixel row at a time. Rounding goes through Rounding::nearestEven, so
 * halves go to the even neighbour. toQColor first resolves system colour values through
 * SystemColors, so callers can pass either kind.
 */
#include "toolkit/ui/SkinButtonShade.h"

#include "toolkit/ColorNumber.h"
#include "toolkit/Rounding.h"
#include "toolkit/SystemColors.h"

#include <QPainter>
#include <algorithm>

namespace SkinButtonShade {

namespace {

    int half(int a, int b)
    {
        // Example: half(3, 4) is 3.5, which rounds to 4, and half(4, 5) is 4.5, which also rounds
        // to 4.
        return static_cast<int>(Rounding::nearestEven((a + b) / 2.0));
    }

    int clampComponent(double v)
    {
        return std::clamp(static_cast<int>(Rounding::nearestEven(v)), 0, 255);
    }

} // namespace

quint32 mix(quint32 a, quint32 b)
{
    return rgb(half(red(a), red(b)), half(green(a), green(b)), half(blue(a), blue(b)));
}

quint32 offset(quint32 color, int amount)
{
    return rgb(std::clamp(red(color) + amount, 0, 255), std::clamp(green(color) + amount, 0, 255),
        std::clamp(blue(color) + amount, 0, 255));
}

quint32 bandColor(quint32 from, quint32 to, int lines, int line)
{
    // A zero or negative line count gives no delta to divide by, so the start colour is returned.
    if (lines <= 0)
        return from;
    const double dr = (red(to) - red(from)) / static_cast<double>(lines);
    const double dg = (green(to) - green(from)) / static_cast<double>(lines);
    const double db = (blue(to) - blue(from)) / static_cast<double>(lines);
    double r = red(from);
    double g = green(from);
    double b = blue(from);
    for (int i = 0; i < line; ++i) {
        r += dr;
        g += dg;
        b += db;
    }
    // The clamp keeps accumulated values, and a `line` past `lines`, inside 0..255.
    return rgb(clampComponent(r), clampComponent(g), clampComponent(b));
}

void fillBand(QPainter& painter, const QRect& rect, quint32 from, quint32 to)
{
    if (rect.isEmpty())
        return;
    const int lines = rect.height();
    for (int i = 0; i < lines; ++i)
        painter.fillRect(
            QRect(rect.left(), rect.top() + i, rect.width(), 1), toQColor(bandColor(from, to, lines, i)));
}

QColor toQColor(quint32 value)
{
    return colorFromNumber(SystemColors::resolve(value));
}

quint32 fromQColor(const QColor& color)
{
    return quint32(colorToNumber(color));
}

} // namespace SkinButtonShade
