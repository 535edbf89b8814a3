#pragma once

#include <QtGlobal>
#include <array>
#include <span>

/** One colour (red in the low byte, then green, then blue) with darker, lighter and grey variants
 *  derived through the hue-lightness-saturation model. Hue is in sextants (-1..5: 0 red, 2 green,
 *  4 blue), lightness and saturation in [0, 1]; all of it in single precision. */
class cColor final {
public:
    /** Loads one colour value, or three components red, green, blue; any other count changes nothing.
     *  A system colour value loads that system colour. False (and nothing changed) for a wrong count or
     *  an argument out of range (a value outside 0..0xFFFFFF, a component outside 0..255). */
    template <typename... Args> bool SetColor(Args... parms)
    {
        const std::array<double, sizeof...(Args)> list { static_cast<double>(parms)... };
        return SetColorList(list);
    }
    /** SetColor with its arguments as a list. */
    bool SetColorList(std::span<const double> parms);

    /** Hue, saturation and lightness of the current components. */
    void RGBToHLS(float& h, float& s, float& l) const;
    /** Sets the components from hue, saturation and lightness; Value is left as it was. */
    void HLSToRGB(float h, float s, float l);

    /** Multiplies the lightness by factor; stores and returns the new colour. */
    quint32 darken(float factor);
    /** Multiplies the lightness by factor + 1; stores and returns the new colour. */
    quint32 lighten(float factor);
    /** The grey of the same lightness; the stored colour is not changed. */
    quint32 GreyScale() const;

    /** The current colour as red + green * 256 + blue * 65536. */
    quint32 Value() const { return m_value; }
    /** The red component. */
    quint8 red() const { return m_red; }
    /** The green component. */
    quint8 green() const { return m_green; }
    /** The blue component. */
    quint8 blue() const { return m_blue; }

private:
    void storeValue();

    quint8 m_blue = 0;
    quint8 m_green = 0;
    quint8 m_red = 0;
    quint32 m_value = 0;
};
