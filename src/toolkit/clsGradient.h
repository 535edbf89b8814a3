#pragma once

#include <QtGlobal>
#include <vector>

class QPaintDevice;
class QImage;

/** Paints a linear two-colour gradient at any angle over a whole paint target, as one-pixel lines side
 *  by side, each in its own blended colour. Angle 0 runs from the left edge (Color1) to the right edge
 *  (Color2), 90 from the bottom to the top, 180 from right to left, 270 from top to bottom. */
class clsGradient final {
public:
    /** Colour of the first line (red in the low byte, then green, then blue). */
    quint32 Color1() const { return m_color1; }
    /** Sets Color1; a system colour value stores that system colour. */
    void setColor1(quint32 value);
    /** Colour of the last line. */
    quint32 Color2() const { return m_color2; }
    /** Sets Color2; a system colour value stores that system colour. */
    void setColor2(quint32 value);
    /** Direction of the colour change in degrees, in [0, 360). */
    float Angle() const { return m_angle; }
    /** Sets the angle reduced into [0, 360); a value that is not finite is ignored. */
    void setAngle(float value);

    /** Paints the gradient over the whole target (an image, a pixmap, or a widget from its paintEvent with
     *  no other painter open on it), off-screen first and then at once; true when at least one line was
     *  drawn. Targets of width or height 0 or 1 device pixels, or that cannot be painted, are left alone
     *  (false). */
    bool Draw(QPaintDevice& target) const;
    /** Draws the lines over the whole image; returns twice the number of lines drawn. */
    int paint(QImage& image) const;

    /** Fills laRetColors with lSteps colours (at least 2) from lColor1 to lColor2 and returns their
     *  number. The step is a lSteps-th of the way, so the last but one colour is one step short. */
    static qint32 BlendColors(quint32 lColor1, quint32 lColor2, qint32 lSteps, std::vector<quint32>& laRetColors);

    /** The angle reduced into [0, 360). */
    static float reduceAngle(float value);

private:
    quint32 m_color1 = 0xFFFFD0;
    quint32 m_color2 = 0x400000;
    float m_angle = 315;
};
