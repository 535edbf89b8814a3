#pragma once

#include <QColor>
#include <QRect>

class QPainter;

/** The button's own colour routines: mixing, offsetting and band gradients on 32-bit colours
 *  (red in the low byte), the way the faces shade their base colours. */
namespace SkinButtonShade {

/** Each component (a + b) / 2, rounded to nearest with halves to even. */
quint32 mix(quint32 a, quint32 b);

/** Adds amount to each component, clamping every result to 0..255. */
quint32 offset(quint32 color, int amount);

/** The colour of line `line` (0-based) of a band of `lines` lines from `from` to `to`: the per-line
 *  delta is the difference divided by the number of lines, accumulated line after line. */
quint32 bandColor(quint32 from, quint32 to, int lines, int line);

/** Fills rect with horizontal lines shading from `from` (top line) to `to`. */
void fillBand(QPainter& painter, const QRect& rect, quint32 from, quint32 to);

/** A 32-bit colour value (system colour values resolved) as a QColor. */
QColor toQColor(quint32 value);

/** A QColor as a 32-bit colour value. */
quint32 fromQColor(const QColor& color);

/** The red, green and blue components of a 32-bit colour value. */
constexpr int red(quint32 c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int green(quint32 c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blue(quint32 c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr quint32 rgb(int r, int g, int b)
{
    return static_cast<quint32>(r) | (static_cast<quint32>(g) << 8) | (static_cast<quint32>(b) << 16);
}

} // namespace SkinButtonShade
