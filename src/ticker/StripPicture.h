#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

/** The strip picture (picText): a surface whose position and size are kept in twips, relative to the
 *  viewport it slides in, and whose drawing (in pixels) is kept in an image between paints, so that moving
 *  it never redraws. Text is measured and drawn as the classic DrawTextA does it, ampersand prefixes
 *  included ("&&" shows "&", a lone "&" underlines the next character). */
class StripPicture final {
public:
    /** DrawTextA flags the strip uses. */
    enum DrawTextFlag : unsigned { DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_CALCRECT = 0x400 };

    /** The kept drawing covers at most this many pixels either way, from the picture's top left; beyond, the
     *  picture shows BackColor. That is twice what a long-strip window fills before it stops, so every window
     *  of ordinary entries is kept whole, while one giant entry (a description of a megabyte is hundreds of
     *  thousands of pixels long) cannot make an image of gigabytes. */
    static constexpr int MaxImageSide = 32767;

    // Position and size, twips.
    double Left = 0;
    double Top = 0;
    double width() const { return m_width; }
    double height() const { return m_height; }
    void setWidth(double twips);
    void setHeight(double twips);

    /** Size in pixels (the picture's scale width and height). */
    int ScaleWidth() const;
    int ScaleHeight() const;

    QFont Font;
    QColor ForeColor = Qt::black;
    QColor BackColor = Qt::white;

    /** Clears the drawing. */
    void Cls();
    /** With DT_CALCRECT: the rectangle the text needs, starting from rect, nothing drawn. Otherwise draws the
     *  text into rect in ForeColor (clipped to it) and returns rect. Rectangles are QRects: a GDI rectangle
     *  (left, top, right, bottom) is gdiRect(left, top, right, bottom) and its right edge is gdiRight(). */
    QRect DrawText(const QString& text, const QRect& rect, unsigned flags);
    /** The QRect of the GDI rectangle whose right and bottom edges are exclusive. */
    static QRect gdiRect(int left, int top, int right, int bottom)
    {
        return { left, top, right - left, bottom - top };
    }
    /** The GDI right edge (exclusive) of a rectangle: left plus width. */
    static int gdiRight(const QRect& rect) { return rect.x() + rect.width(); }
    /** The GDI bottom edge (exclusive) of a rectangle: top plus height. */
    static int gdiBottom(const QRect& rect) { return rect.y() + rect.height(); }
    /** A line in the given colour (pixels, end point excluded as GDI does). */
    void Line(int x1, int y1, int x2, int y2, const QColor& color);
    /** A rounded rectangle outlined in ForeColor (pixels; right and bottom exclusive as GDI does). */
    void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

    /** The kept drawing, only as large as the drawing so far needs (and never beyond MaxImageSide); the rest of
     *  the picture shows BackColor. */
    const QImage& image() const { return m_image; }
    /** Paints the kept drawing at the picture's position converted to pixels. */
    void paint(QPainter& painter) const;

private:
    /** Grows the kept image so that it covers area (as far as it lies inside the picture and MaxImageSide). */
    void cover(const QRect& area);

    double m_width = 0;
    double m_height = 0;
    QImage m_image;
};
