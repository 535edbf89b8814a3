/*
 * Paints a skinned button onto a QPainter from a SkinButtonFace snapshot. paint() draws in a fixed
 * order: the face for the style in effect, then the caption, then the icon, then the style-0 focus
 * mark. Each pass can cover what an earlier pass drew. effectiveStyle() picks the painter, and the
 * margin that captionRect() and iconRect() pass to SkinButtonLayout. Colours stay packed quint32
 * values until toQColor converts them at the point of drawing. State 3 is drawn as pressed, states
 * 2 and 5 as hot, and state 4 takes the system face colour and a greyed icon.
 */
#include "toolkit/ui/SkinButtonPainter.h"

#include "toolkit/SystemColors.h"
#include "toolkit/ui/SkinButtonLayout.h"
#include "toolkit/ui/SkinButtonShade.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <array>

using namespace SkinButtonShade;

namespace {

// Indices handed to SystemColors::color, named after the system colours they select.
enum SysColor {
    Highlight = 13,
    ButtonFace = 15,
    ButtonShadow = 16,
    GrayText = 17,
    ButtonHighlight = 20,
    DarkShadow = 21,
    Light3D = 22
};

quint32 sys(int index)
{
    return SystemColors::color(index);
}

quint32 resolved(quint32 value)
{
    return SystemColors::resolve(value);
}

bool isHot(int state)
{
    // States 2 and 5 share the hover look in every style that checks isHot.
    return state == 2 || state == 5;
}

void setPixel(QPainter& p, int x, int y, quint32 c)
{
    p.fillRect(QRect(x, y, 1, 1), toQColor(c));
}

/** One pixel in each corner of the rectangle (left, top) to (right, bottom), all included. */
void setCornerPixels(QPainter& p, int left, int top, int right, int bottom, quint32 c)
{
    setPixel(p, left, top, c);
    setPixel(p, right, top, c);
    setPixel(p, left, bottom, c);
    setPixel(p, right, bottom, c);
}

void hLine(QPainter& p, int x1, int x2, int y, quint32 c)
{
    // An empty span (x2 < x1, as on a button narrower than 3 pixels) draws nothing rather than a
    // negative-width rectangle.
    if (x2 >= x1)
        p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), toQColor(c));
}

void vLine(QPainter& p, int x, int y1, int y2, quint32 c)
{
    if (y2 >= y1)
        p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), toQColor(c));
}

// How far row y of a face with corners cut by `radius` pixels is inset from the sides.
int rowCut(int y, int h, int radius)
{
    // The cut shrinks by one pixel per row away from the nearer edge. With h = 10 and radius 2,
    // rows 0 and 9 are cut by 2, rows 1 and 8 by 1, and rows 2 to 7 by 0.
    const int fromEdge = std::min(y, h - 1 - y);
    return fromEdge < radius ? radius - fromEdge : 0;
}

// Paints a rounded face pixel by pixel into an image: border pixels in `border`, the inside shaded by
// `inside(y)`; the cut corners stay untouched.
template <typename Inside>
void paintRoundedPixels(QPainter& p, QSize size, int radius, quint32 border, Inside inside)
{
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0)
        return;
    // The face is built in an image first and drawn in one call, which is cheaper than filling
    // single pixels through the painter.
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const QRgb borderRgb = toQColor(border).rgb();
    for (int y = 0; y < h; ++y) {
        const int cut = rowCut(y, h, radius);
        const QRgb insideRgb = toQColor(inside(y)).rgb();
        for (int x = cut; x <= w - 1 - cut; ++x) {
            // The first and last pixel of each row are border, so the border follows the stepped
            // corner.
            const bool edge = y == 0 || y == h - 1 || x == cut || x == w - 1 - cut;
            img.setPixel(x, y, edge ? borderRgb : insideRgb);
        }
    }
    p.drawImage(0, 0, img);
}

// The base of the faces that offer custom colours: the custom BackColor or the system button face.
quint32 customOrFace(const SkinButtonFace& f, quint32 custom)
{
    // Disabled faces bypass this helper in most styles so that they ignore custom colours.
    return f.useCustomColors ? resolved(custom) : sys(ButtonFace);
}

void paintStyle0(QPainter& p, const SkinButtonFace& f)
{
    const int w = f.size.width();
    const int h = f.size.height();
    p.fillRect(
        QRect(QPoint(0, 0), f.size), toQColor(f.state == 4 ? sys(ButtonFace) : customOrFace(f, f.backColor)));
    // Sunken swaps the light and dark pairs. The outer edges stay one pixel wide and the inner
    // ones sit one pixel inside them.
    const bool sunken = f.state == 3;
    const quint32 outerTL = sunken ? sys(DarkShadow) : sys(Light3D);
    const quint32 innerTL = sunken ? sys(ButtonShadow) : sys(ButtonHighlight);
    const quint32 outerBR = sunken ? sys(ButtonHighlight) : sys(DarkShadow);
    const quint32 innerBR = sunken ? sys(Light3D) : sys(ButtonShadow);
    hLine(p, 0, w - 1, 0, outerTL);
    vLine(p, 0, 0, h - 1, outerTL);
    hLine(p, 1, w - 2, 1, innerTL);
    vLine(p, 1, 1, h - 2, innerTL);
    hLine(p, 0, w - 1, h - 1, outerBR);
    vLine(p, w - 1, 0, h - 1, outerBR);
    hLine(p, 1, w - 2, h - 2, innerBR);
    vLine(p, w - 2, 1, h - 2, innerBR);
}

void paintStyle1(QPainter& p, const SkinButtonFace& f)
{
    const int w = f.size.width();
    const int h = f.size.height();
    const quint32 face = sys(ButtonFace);
    // Only hot and pressed buttons get a frame; a normal or disabled flat button is a plain face.
    if (isHot(f.state) || f.state == 3) {
        const bool pressed = f.state == 3;
        p.fillRect(QRect(QPoint(0, 0), f.size),
            toQColor(pressed ? mix(face, sys(ButtonShadow)) : mix(face, sys(ButtonHighlight))));
        const quint32 tl = pressed ? sys(ButtonShadow) : sys(ButtonHighlight);
        const quint32 br = pressed ? sys(ButtonHighlight) : sys(ButtonShadow);
        hLine(p, 0, w - 1, 0, tl);
        vLine(p, 0, 0, h - 1, tl);
        hLine(p, 0, w - 1, h - 1, br);
        vLine(p, w - 1, 0, h - 1, br);
    } else {
        p.fillRect(QRect(QPoint(0, 0), f.size), toQColor(face));
    }
}

void paintStyle2(QPainter& p, const SkinButtonFace& f)
{
    const quint32 face = sys(ButtonFace);
    const quint32 hi = resolved(f.highlightColor);
    quint32 fill = face;
    quint32 frame = sys(ButtonShadow);
    if (isHot(f.state)) {
        fill = mix(face, hi);
        frame = hi;
    } else if (f.state == 3) {
        // Pressed mixes the highlight in twice, which gives a stronger tint than the hot fill.
        fill = mix(hi, mix(face, hi));
        frame = hi;
    }
    p.fillRect(QRect(QPoint(0, 0), f.size), toQColor(fill));
    p.setPen(toQColor(frame));
    p.drawRect(QRect(QPoint(0, 0), f.size).adjusted(0, 0, -1, -1));
}

void paintStyle3(QPainter& p, const SkinButtonFace& f)
{
    const int w = f.size.width();
    const int h = f.size.height();
    const quint32 back = f.state == 4 ? sys(ButtonFace) : customOrFace(f, f.backColor);
    quint32 second = sys(ButtonHighlight);
    if (isHot(f.state))
        second = resolved(f.highlightColor);
    else if (f.state == 3)
        second = sys(ButtonShadow);
    else if (f.state == 4)
        second = sys(ButtonFace);
    const quint32 fill = mix(back, second);
    const quint32 frame = offset(fill, -64);
    p.fillRect(QRect(QPoint(0, 0), f.size), toQColor(back));
    // The mixed plate sits 4 pixels inside the frame when there is room for it.
    const int inset = (w >= 16 && h >= 16) ? 4 : 1;
    p.fillRect(QRect(inset, inset, w - 2 * inset, h - 2 * inset), toQColor(fill));
    // The frame lines stop one pixel short of each end, and the four corners get a blend of frame
    // and background instead.
    hLine(p, 1, w - 2, 0, frame);
    hLine(p, 1, w - 2, h - 1, frame);
    vLine(p, 0, 1, h - 2, frame);
    vLine(p, w - 1, 1, h - 2, frame);
    const quint32 corner = mix(frame, back);
    setCornerPixels(p, 0, 0, w - 1, h - 1, corner);
}

void paintStyle4(QPainter& p, const SkinButtonFace& f)
{
    const int w = f.size.width();
    const int h = f.size.height();
    const quint32 back = customOrFace(f, f.backColor);
    quint32 base = back;
    if (isHot(f.state))
        base = mix(back, resolved(f.highlightColor));
    else if (f.state == 3)
        base = offset(back, -24);
    else if (f.state == 4)
        base = sys(ButtonFace);
    // The bands run from base offset by +32 to base offset by -32; pressing swaps the signs.
    const int top = f.state == 3 ? -32 : 32;
    constexpr int kBand = 4;
    // Rounded up so the bands reach the bottom: h = 22 gives 6 bands of 4 rows, and the last one
    // runs past the edge.
    const int bands = std::max(1, (h + kBand - 1) / kBand);
    for (int i = 0; i < bands; ++i) {
        const quint32 c = bandColor(offset(base, top), offset(base, -top), bands, i);
        p.fillRect(QRect(0, i * kBand, w, kBand), toQColor(c));
    }
    // The outline is drawn after the bands so that it stays on top.
    p.setPen(toQColor(f.state == 4 ? sys(ButtonShadow) : offset(base, -80)));
    p.drawRect(QRect(0, 0, w - 1, h - 1));
}

void paintStyle5(QPainter& p, const SkinButtonFace& f)
{
    const int h = f.size.height();
    quint32 border = 0;
    quint32 top = 0;
    quint32 bottom = 0;
    // Disabled ignores the custom colours and draws a flat face inside a softened border.
    if (f.state == 4) {
        const quint32 face = sys(ButtonFace);
        border = mix(face, sys(ButtonShadow));
        top = bottom = face;
    } else if (f.useCustomColors) {
        // The custom painter: every state shades one base colour.
        quint32 base = resolved(f.backColor);
        if (isHot(f.state))
            base = resolved(f.highlightColor);
        else if (f.state == 3)
            base = offset(resolved(f.backColor), -24);
        border = offset(base, -64);
        top = offset(base, f.state == 3 ? -16 : 24);
        bottom = offset(base, f.state == 3 ? 8 : -16);
    } else {
        const quint32 face = sys(ButtonFace);
        if (isHot(f.state)) {
            const quint32 hi = sys(Highlight);
            border = hi;
            top = mix(sys(ButtonHighlight), mix(face, hi));
            bottom = mix(face, hi);
        } else if (f.state == 3) {
            border = sys(DarkShadow);
            top = offset(face, -24);
            bottom = face;
        } else {
            border = sys(ButtonShadow);
            top = mix(face, sys(ButtonHighlight));
            bottom = offset(face, -16);
        }
    }
    // Rows 1 to h-2 lie inside the border, so row y uses step y-1 of h-2 steps. For h = 24 that is
    // 22 steps, from step 0 on row 1 to step 21 on row 22.
    const int lines = std::max(1, h - 2);
    paintRoundedPixels(
        p, f.size, 2, border, [&](int y) { return bandColor(top, bottom, lines, std::max(0, y - 1)); });
}

struct Style7Offsets {
    int upperFrom, upperTo, lowerFrom, lowerTo, ringTop, ringBottom, outline;
};

// Offsets from the base colour for each state. The last field is the outline offset, and its half
// also gives the inner corner pixels.
Style7Offsets style7Offsets(int state)
{
    switch (state) {
    case StateHot:
    case StateHotLook:
        return { 25, -5, 5, -22, 31, -11, -96 };
    case StatePressed:
        return { -24, -12, -16, 0, -32, 8, -96 };
    case StateDisabled:
        return { 10, -10, -4, -20, 14, -14, -48 };
    default:
        return { 15, -15, -5, -32, 21, -21, -96 };
    }
}

void paintStyle7(QPainter& p, const SkinButtonFace& f)
{
    const int w = f.size.width();
    const int h = f.size.height();
    // Smaller buttons are left unpainted, because the two rings alone need 4 pixels.
    if (w < 4 || h < 4)
        return;
    const quint32 base = f.state == 4 ? sys(ButtonFace) : customOrFace(f, f.backColor);
    const Style7Offsets o = style7Offsets(f.state);
    const quint32 outline = offset(base, o.outline);
    hLine(p, 1, w - 2, 0, outline);
    hLine(p, 1, w - 2, h - 1, outline);
    vLine(p, 0, 1, h - 2, outline);
    vLine(p, w - 1, 1, h - 2, outline);
    // The inner ring: a bevel that runs from light at the top to dark at the bottom.
    const QRect ringSide(1, 1, 1, h - 2);
    fillBand(p, ringSide, offset(base, o.ringTop), offset(base, o.ringBottom));
    fillBand(p, ringSide.translated(w - 3, 0), offset(base, o.ringTop), offset(base, o.ringBottom));
    hLine(p, 2, w - 3, 1, offset(base, o.ringTop));
    hLine(p, 2, w - 3, h - 2, offset(base, o.ringBottom));
    // The face: an upper and a lower band meeting in the middle.
    const int mid = h / 2;
    fillBand(p, QRect(2, 2, w - 4, mid - 2), offset(base, o.upperFrom), offset(base, o.upperTo));
    fillBand(p, QRect(2, mid, w - 4, h - 2 - mid), offset(base, o.lowerFrom), offset(base, o.lowerTo));
    const quint32 corner = offset(base, o.outline / 2);
    setCornerPixels(p, 1, 1, w - 2, h - 2, corner);
}

void paintStyle8(QPainter& p, const SkinButtonFace& f)
{
    const int w = f.size.width();
    const int h = f.size.height();
    if (w < 3 || h < 3)
        return;
    quint32 base = 0;
    // Only state 1 uses the background colour; every other state, disabled included, uses the
    // highlight or a lightened system face.
    if (f.state == 1)
        base = customOrFace(f, f.backColor);
    else
        base = f.useCustomColors ? resolved(f.highlightColor) : offset(sys(ButtonFace), 15);
    const bool pressed = f.state == 3;
    const QRect inside(1, 1, w - 2, h - 2);
    if (pressed)
        p.fillRect(inside, toQColor(base));
    else
        fillBand(p, inside, offset(base, 15), offset(base, -15));
    const quint32 outline = offset(base, -96);
    hLine(p, 1, w - 2, 0, outline);
    hLine(p, 1, w - 2, h - 1, outline);
    vLine(p, 0, 1, h - 2, outline);
    vLine(p, w - 1, 1, h - 2, outline);
    // A shadow line inside the outline: under the face when raised, over it when pressed.
    hLine(p, 1, w - 2, pressed ? 1 : h - 2, offset(base, -48));
}

void paintStyle9(QPainter& p, const SkinButtonFace& f)
{
    const int h = f.size.height();
    const quint32 face = sys(ButtonFace);
    quint32 base = customOrFace(f, f.backColor);
    if (isHot(f.state))
        base = f.useCustomColors ? resolved(f.highlightColor) : mix(face, sys(Highlight));
    else if (f.state == 3)
        base = offset(f.useCustomColors ? resolved(f.highlightColor) : mix(face, sys(Highlight)), -20);
    else if (f.state == 4)
        base = face;
    int upperFrom = 70, upperTo = 30, lowerFrom = 0, lowerTo = 30, border = -80;
    if (f.state == 3) {
        upperFrom = 10, upperTo = 0, lowerFrom = -20, lowerTo = 10;
    } else if (f.state == 4) {
        upperFrom = 20, upperTo = 10, lowerFrom = 0, lowerTo = 10, border = -40;
    }
    const int mid = h / 2;
    // Row 0 is border, so the upper half has mid-1 steps from row 1, and the lower half counts
    // h-1-mid steps from row mid. With h = 24 both get 11 steps.
    const int upperLines = std::max(1, mid - 1);
    const int lowerLines = std::max(1, h - 1 - mid);
    paintRoundedPixels(p, f.size, 3, offset(base, border), [&](int y) {
        if (y < mid)
            return bandColor(offset(base, upperFrom), offset(base, upperTo), upperLines, std::max(0, y - 1));
        return bandColor(offset(base, lowerFrom), offset(base, lowerTo), lowerLines, y - mid);
    });
}

// The three fixed pictures of style 10; they ignore the colour properties.
struct Picture10 {
    quint32 border, ringTop, ringBottom, faceTop, faceMid, faceBottom;
};

void paintStyle10(QPainter& p, const SkinButtonFace& f)
{
    const int w = f.size.width();
    const int h = f.size.height();
    static constexpr Picture10 normal { rgb(0, 60, 116), rgb(255, 255, 255), rgb(214, 208, 197),
        rgb(255, 255, 255), rgb(240, 240, 234), rgb(214, 208, 197) };
    static constexpr Picture10 hot { rgb(0, 60, 116), rgb(255, 240, 207), rgb(229, 151, 0), rgb(255, 255, 255),
        rgb(240, 240, 234), rgb(214, 208, 197) };
    static constexpr Picture10 pressed { rgb(0, 60, 116), rgb(209, 204, 193), rgb(239, 238, 234),
        rgb(205, 202, 187), rgb(226, 226, 218), rgb(239, 238, 234) };
    // A focused button in state 1 also takes the hot picture.
    const bool hotLook = isHot(f.state) || (f.state == 1 && f.focused);
    const Picture10& pic = f.state == 3 ? pressed : hotLook ? hot : normal;
    const int mid = h / 2;
    const int upper = std::max(1, mid - 2);
    const int lower = std::max(1, h - 2 - mid);
    // Rows 0-1 and h-2 to h-1 take the ring colours, although rows 0 and h-1 are overwritten by
    // the border. The face bands count from row 2 and from row mid.
    paintRoundedPixels(p, f.size, 2, pic.border, [&](int y) {
        if (y <= 1 || y >= h - 2)
            return y <= 1 ? pic.ringTop : pic.ringBottom;
        return y < mid ? bandColor(pic.faceTop, pic.faceMid, upper, y - 2)
                       : bandColor(pic.faceMid, pic.faceBottom, lower, y - mid);
    });
    // The side ring of the picture, one pixel inside the border.
    for (int y = 2; y < h - 2; ++y) {
        const quint32 c = bandColor(pic.ringTop, pic.ringBottom, std::max(1, h - 4), y - 2);
        setPixel(p, 1, y, c);
        setPixel(p, w - 2, y, c);
    }
}

void paintStyle6(QPainter& p, const SkinButtonFace& f)
{
    // Style 6 hands the bevel to the QStyle in f.theme. effectiveStyle() only returns 6 when a
    // theme is set, so theme is never null here.
    QStyleOptionButton opt;
    opt.rect = QRect(QPoint(0, 0), f.size);
    opt.state = QStyle::State_None;
    opt.features = QStyleOptionButton::None;
    if (f.state != 4)
        opt.state |= QStyle::State_Enabled;
    if (isHot(f.state))
        opt.state |= QStyle::State_MouseOver;
    opt.state |= f.state == 3 ? QStyle::State_Sunken : QStyle::State_Raised;
    // A focused normal button takes the default-button look.
    if ((f.state == 1 && f.focused) || f.state == 5) {
        opt.features |= QStyleOptionButton::DefaultButton;
        opt.state |= QStyle::State_HasFocus;
    }
    // Without a widget the option's default palette is used.
    if (f.themeWidget)
        opt.palette = f.themeWidget->palette();
    f.theme->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, f.themeWidget);
}

quint32 captionColor(const SkinButtonFace& f)
{
    switch (f.state) {
    case StatePressed:
        return resolved(f.fontHighlightColor);
    case StateDisabled:
        return sys(GrayText);
    default:
        return resolved(f.fontColor);
    }
}

} // namespace

int SkinButtonPainter::effectiveStyle(const SkinButtonFace& face)
{
    // Every style except a theme-less style 6 paints as itself.
    if (face.style != StyleThemed || face.theme)
        return face.style;
    // A fallback that names the themed style again would have nothing to fall back to.
    return face.nonThemeStyle == StyleThemed ? StyleClassic : face.nonThemeStyle;
}

void SkinButtonPainter::paintFace(QPainter& p, const SkinButtonFace& f)
{
    if (f.size.isEmpty())
        return;
    // Save and restore keep pens set by the style painters out of the caption and focus passes.
    p.save();
    switch (effectiveStyle(f)) {
    case StyleClassic:
        paintStyle0(p, f);
        break;
    case StyleFlat:
        paintStyle1(p, f);
        break;
    case StyleFlatColored:
        paintStyle2(p, f);
        break;
    case StyleMixed:
        paintStyle3(p, f);
        break;
    case StyleBands:
        paintStyle4(p, f);
        break;
    case StyleRounded:
        paintStyle5(p, f);
        break;
    case StyleThemed:
        paintStyle6(p, f);
        break;
    case StyleSoft:
        paintStyle7(p, f);
        break;
    case StyleTab:
        paintStyle8(p, f);
        break;
    case StyleGlossy:
        paintStyle9(p, f);
        break;
    case StylePictures:
        paintStyle10(p, f);
        break;
    // An unknown style leaves the face unpainted; caption and icon are still drawn by paint().
    default:
        break;
    }
    p.restore();
}

QRect SkinButtonPainter::iconRect(const SkinButtonFace& f)
{
    // No icon or a size of 0 gives an empty rectangle. Both paint() and captionRect() use that
    // emptiness to skip the icon.
    if (f.icon.isNull() || f.iconSize <= 0)
        return {};
    QRect r = SkinButtonLayout::iconRect(
        f.size, f.iconAlign, f.iconSize, SkinButtonLayout::captionMargin(effectiveStyle(f)));
    // The one-pixel shift makes the icon follow the pressed face.
    if (f.state == 3)
        r.translate(1, 1);
    return r;
}

QRect SkinButtonPainter::captionRect(const SkinButtonFace& f)
{
    if (f.caption.isEmpty())
        return {};
    // Room is reserved for the icon only when it will actually be drawn.
    const QMargins reserved
        = iconRect(f).isEmpty() ? QMargins() : SkinButtonLayout::iconReserve(f.iconAlign, f.iconSize);
    const QRect area = SkinButtonLayout::captionArea(f.size).marginsRemoved(reserved);
    const int textFlags = SkinButtonLayout::qtTextFlags(f.captionFlags);
    // The text is measured at the width of the caption area and an unlimited height, so
    // word-broken captions report their wrapped height. A width of at least 1 keeps a tiny area
    // from collapsing to zero width.
    const QSize text = QFontMetrics(f.font)
                           .boundingRect(QRect(0, 0, std::max(1, area.width()), 0x7FFF), textFlags, f.caption)
                           .size();
    return SkinButtonLayout::captionRect(
        f.size, f.captionFlags, SkinButtonLayout::captionMargin(effectiveStyle(f)), text, reserved);
}

void SkinButtonPainter::paint(QPainter& p, const SkinButtonFace& f)
{
    paintFace(p, f);

    if (!f.caption.isEmpty()) {
        p.save();
        p.setFont(f.font);
        p.setPen(toQColor(captionColor(f)));
        // The right-to-left reading flag changes the painter's layout direction as well as the
        // text flags.
        if (f.captionFlags & SkinButtonLayout::RtlReading)
            p.setLayoutDirection(Qt::RightToLeft);
        p.drawText(captionRect(f), SkinButtonLayout::qtTextFlags(f.captionFlags), f.caption);
        p.restore();
    }

    if (const QRect where = iconRect(f); !where.isEmpty()) {
        // State 4 greys the icon; the mask colour is cleared whenever UseMaskColor is set.
        const QImage icon = preparedIcon(f.icon, f.useMaskColor, f.maskColor, f.state == 4);
        p.drawImage(where, icon);
    }

    // The dotted focus rectangle belongs to the classic style only and needs more than 8 pixels
    // each way. It sits 3 pixels inside the edges: an 80x24 button gets a 74x18 frame at (3, 3).
    if (effectiveStyle(f) == 0 && f.showFocus && f.focused && f.size.width() > 8 && f.size.height() > 8) {
        p.save();
        QPen pen(toQColor(resolved(f.fontColor)), 1, Qt::DotLine);
        p.setPen(pen);
        p.drawRect(QRect(QPoint(0, 0), f.size).adjusted(3, 3, -4, -4));
        p.restore();
    }
}

QRegion SkinButtonPainter::themeRegion(const SkinButtonFace& f)
{
    const QRect whole(QPoint(0, 0), f.size);
    // This test reads the raw style and not effectiveStyle(); with a theme set the two are the
    // same.
    if (f.style != 6 || !f.theme || f.size.isEmpty())
        return whole;
    QImage img(f.size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        paintFace(p, f);
    }
    // Pixels the theme left fully transparent fall outside the region. An image with no painted
    // pixels gives an empty shape, which falls back to the whole rectangle.
    const QRegion shape(QBitmap::fromImage(img.createAlphaMask()));
    return shape.isEmpty() ? QRegion(whole) : shape;
}

quint32 SkinButtonPainter::greyOf(quint32 color)
{
    // Four steps of grey by brightness, so the icon's shapes stay readable without their colours.
    const int lum = (red(color) * 299 + green(color) * 587 + blue(color) * 114) / 1000;
    int grey = 224;
    if (lum < 64)
        grey = 64;
    else if (lum < 128)
        grey = 128;
    else if (lum < 192)
        grey = 176;
    return rgb(grey, grey, grey);
}

QImage SkinButtonPainter::preparedIcon(const QImage& icon, bool useMask, quint32 maskColor, bool disabled)
{
    // ARGB32 is not premultiplied, so colour channels can be compared and replaced without
    // touching alpha.
    QImage img = icon.convertToFormat(QImage::Format_ARGB32);
    if (!useMask && !disabled)
        return img;
    // Alpha is ignored in the mask test: any pixel whose RGB equals the mask colour becomes fully
    // transparent, whatever its alpha.
    const QRgb mask = toQColor(maskColor).rgb() & 0xFFFFFF;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = line[x];
            if (useMask && (px & 0xFFFFFF) == mask) {
                line[x] = 0;
                continue;
            }
            // Fully transparent pixels are skipped, and grey pixels keep their original alpha.
            if (disabled && qAlpha(px) != 0) {
                const quint32 g = greyOf(rgb(qRed(px), qGreen(px), qBlue(px)));
                line[x] = qRgba(red(g), green(g), blue(g), qAlpha(px));
            }
        }
    }
    return img;
}

bool SkinButtonPainter::paintIconGrayscale(QPainter& dest, const QImage& icon, int x, int y, int height, int width)
{
    if (icon.isNull() || !dest.isActive())
        return false;
    // Height comes before width in the parameters. A height or width of 0 or less uses the icon's
    // own size in that direction.
    const QRect target(x, y, width > 0 ? width : icon.width(), height > 0 ? height : icon.height());
    dest.drawImage(target, preparedIcon(icon, false, 0, true));
    return true;
}
