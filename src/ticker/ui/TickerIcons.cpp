/*
 * Draws each ticker button glyph into a fresh 16 by 16 image filled with the mask colour. Line
 * glyphs use a square-capped 2 pixel pen in the dark ink. Solid glyphs use the ink as a brush with
 * no pen. Every pixel the glyph leaves untouched stays exactly the mask colour, which the buttons
 * are set to use as their mask.
 */
#include "ticker/ui/TickerIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace TickerIcons {

namespace {

    // The glyphs are drawn on a 16 by 16 grid in a dark ink, with a pen of 2 pixels unless a glyph says
    // otherwise.
    constexpr int IconSize = 16;
    const QColor Ink(40, 40, 48);
    constexpr int PenWidth = 2;

    // The path is closed so that a brush fills the whole triangle; a, b and c are its corners on
    // the 16 pixel grid.
    QPainterPath triangle(QPointF a, QPointF b, QPointF c)
    {
        QPainterPath path;
        path.moveTo(a);
        path.lineTo(b);
        path.lineTo(c);
        path.closeSubpath();
        return path;
    }

} // namespace

QImage icon(Glyph glyph)
{
    QImage image(IconSize, IconSize, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(MaskColor));
    QPainter p(&image);
    // No antialiasing: blended edge pixels would no longer match the mask colour and show as a pink fringe.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink = Ink;
    p.setPen(QPen(ink, PenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Close:
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
        break;
    case Glyph::ToHorizontal:
        p.drawRect(2, 6, 11, 4);
        break;
    case Glyph::ToVertical:
        p.drawRect(4, 2, 7, 11);
        p.drawLine(5, 4, 10, 4);
        break;
    case Glyph::Options:
        // A one-pixel pen together with the brush makes each nominal 9 by 1 rect a solid bar; the
        // three bars sit at rows 4, 8 and 12.
        p.setPen(QPen(ink, 1));
        p.setBrush(ink);
        for (int y : { 4, 8, 12 })
            p.drawRect(3, y - 1, 9, 1);
        break;
    case Glyph::DayBack:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The apex is at x 5, left of the base at x 11, so DayBack points left; DayForward swaps
        // the two to point right.
        p.drawPath(triangle({ 11, 3 }, { 11, 13 }, { 5, 8 }));
        break;
    case Glyph::DayForward:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(triangle({ 5, 3 }, { 5, 13 }, { 11, 8 }));
        break;
    case Glyph::Restart:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // A 2 pixel bar at the left, then a left-pointing triangle.
        p.drawRect(3, 3, 2, 10);
        p.drawPath(triangle({ 12, 3 }, { 12, 13 }, { 6, 8 }));
        break;
    case Glyph::TextRight:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Two triangles that meet at x 8, both pointing right; TextLeft mirrors them to point
        // left.
        p.drawPath(triangle({ 2, 3 }, { 2, 13 }, { 8, 8 }));
        p.drawPath(triangle({ 8, 3 }, { 8, 13 }, { 14, 8 }));
        break;
    case Glyph::TextLeft:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(triangle({ 14, 3 }, { 14, 13 }, { 8, 8 }));
        p.drawPath(triangle({ 8, 3 }, { 8, 13 }, { 2, 8 }));
        break;
    case Glyph::Pause:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Two bars 3 pixels wide, at columns 4 to 6 and 9 to 11, with two empty columns between
        // them.
        p.drawRect(4, 3, 3, 10);
        p.drawRect(9, 3, 3, 10);
        break;
    }
    return image;
}

} // namespace TickerIcons
