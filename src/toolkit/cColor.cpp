/*
 * Holds one colour as three component bytes plus their packed value, loaded from one packed or
 * system colour value or from three components. darken and lighten go round through the
 * hue-lightness-saturation model: RGBToHLS reads the bytes, the lightness is scaled, HLSToRGB
 * writes clamped bytes back, and storeValue repacks them, because HLSToRGB leaves the packed value
 * stale. GreyScale reuses that lightness without changing anything.
 */
#include "toolkit/cColor.h"

#include "toolkit/Rounding.h"
#include "toolkit/SystemColors.h"

#include <algorithm>
#include <cmath>

namespace {

float maxOf(float a, float b, float c)
{
    return std::max(std::max(a, b), c);
}
float minOf(float a, float b, float c)
{
    return std::min(std::min(a, b), c);
}

// A component in [0, 1] as a byte. Lightness factors can push a component above 1 (white) or below 0;
// below 0 (and NaN) becomes 0 rather than an out-of-range byte.
quint8 componentByte(float component)
{
    if (component > 1.0f)
        return 255;
    if (!(component > 0.0f))
        return 0;
    return static_cast<quint8>(Rounding::nearestEven(component * 255.0f));
}

} // namespace

bool cColor::SetColorList(std::span<const double> parms)
{
    if (parms.size() == 1) {
        // Rounding comes first, so 2.5 loads colour 2 and 3.5 loads colour 4.
        double c = Rounding::nearestEven(parms[0]);
        // A negative 32-bit number is the same colour value seen as signed (system colours are).
        if (c < 0 && c >= -2147483648.0)
            c += 4294967296.0;
        // Example: -2147483643 becomes 2147483653, that is 0x80000005, which names system colour 5
        // and resolves to its real colour; a NaN fails both comparisons and is rejected.
        if (!(c >= 0 && c <= 4294967295.0))
            return false;
        const quint32 value = SystemColors::resolve(static_cast<quint32>(c));
        // Above 0xFFFFFF the byte split would read the high byte as blue.
        if (value > 0xFFFFFFu)
            return false;
        m_value = value;
        m_blue = static_cast<quint8>(value >> 16);
        m_green = static_cast<quint8>(value >> 8);
        m_red = static_cast<quint8>(value);
        return true;
    }
    if (parms.size() == 3) {
        std::array<quint8, 3> bytes {};
        // All three components are checked into a local array before any member is written, so a
        // bad third component leaves the colour unchanged.
        for (std::size_t i = 0; i < 3; ++i) {
            const double b = Rounding::nearestEven(parms[i]);
            if (!(b >= 0 && b <= 255))
                return false;
            bytes[i] = static_cast<quint8>(b);
        }
        m_red = bytes[0];
        m_green = bytes[1];
        m_blue = bytes[2];
        storeValue();
        return true;
    }
    return false;
}

void cColor::RGBToHLS(float& h, float& s, float& l) const
{
    const float r = m_red / 255.0f;
    const float g = m_green / 255.0f;
    const float b = m_blue / 255.0f;
    const float max = maxOf(r, g, b);
    const float min = minOf(r, g, b);
    l = (max + min) / 2.0f;
    if (max == min) {
        s = 0;
        h = 0;
        return;
    }
    s = l <= 0.5f ? (max - min) / (max + min) : (max - min) / (2.0f - max - min);
    const float d = max - min;
    // With red largest the hue falls in (-1, 1): (255, 0, 128) gives (0 - 0.502) / 1, about -0.5.
    if (r == max)
        h = (g - b) / d;
    else if (g == max)
        h = 2.0f + (b - r) / d;
    else
        h = 4.0f + (r - g) / d;
}

void cColor::HLSToRGB(float h, float s, float l)
{
    float r = l;
    float g = l;
    float b = l;
    if (s != 0) {
        // lo and hi become the smallest and largest components; hi = 2l - lo keeps their mean at
        // l.
        const float lo = l <= 0.5f ? l * (1.0f - s) : l - (1.0f - l) * s;
        const float hi = 2.0f * l - lo;
        if (h < 0) {
            r = hi;
            g = lo;
            b = lo - (hi - lo) * h;
        } else if (h < 1) {
            r = hi;
            b = lo;
            g = lo + (hi - lo) * h;
        } else if (h < 2) {
            g = hi;
            b = lo;
            r = lo - (hi - lo) * (h - 2.0f);
        } else if (h < 3) {
            g = hi;
            r = lo;
            b = lo + (hi - lo) * (h - 2.0f);
        } else if (h < 4) {
            b = hi;
            r = lo;
            g = lo - (hi - lo) * (h - 4.0f);
        } else {
            b = hi;
            g = lo;
            r = lo + (hi - lo) * (h - 4.0f);
        }
    }
    m_red = componentByte(r);
    m_green = componentByte(g);
    m_blue = componentByte(b);
}

quint32 cColor::darken(float factor)
{
    float h = 0, s = 0, l = 0;
    RGBToHLS(h, s, l);
    // Grey 128 at factor 0.5: lightness 0.502 halves to 0.251, and with saturation 0 every
    // component becomes 64, giving 0x404040.
    HLSToRGB(h, s, l * factor);
    storeValue();
    return m_value;
}

quint32 cColor::lighten(float factor)
{
    float h = 0, s = 0, l = 0;
    RGBToHLS(h, s, l);
    // lighten(1) doubles the lightness; grey 128 reaches about 1.004, which componentByte clamps
    // to 255, white.
    HLSToRGB(h, s, (factor + 1.0f) * l);
    storeValue();
    return m_value;
}

quint32 cColor::GreyScale() const
{
    float h = 0, s = 0, l = 0;
    RGBToHLS(h, s, l);
    // White has lightness 1, so 256 would overflow a byte and is capped at 255.
    const auto v = static_cast<quint32>(std::min(Rounding::nearestEven(l * 256.0f), 255.0));
    return v + v * 256u + v * 65536u;
}

void cColor::storeValue()
{
    m_value = m_red + m_green * 256u + m_blue * 65536u;
}
