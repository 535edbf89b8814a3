/*
 * Geometry and flag helpers for the skinned button's face. captionMargin gives each style's
 * margin, and captionFlags turns a CaptionAlign number into this module's bit flags. iconReserve
 * tells how much room an icon on one edge takes from the caption. captionRect places the text
 * inside the inset area less that reserve, and qtTextFlags turns the same flags into Qt text flags
 * for drawing.
 */
#include "toolkit/ui/SkinButtonLayout.h"

#include "toolkit/Rounding.h"

#include <algorithm>

namespace SkinButtonLayout {

namespace {

    constexpr int kAreaInset = 4;
    constexpr int kIconGap = 2;

    int nearest(double v)
    {
        return static_cast<int>(Rounding::nearestEven(v));
    }

} // namespace

int captionMargin(int style)
{
    switch (style) {
    case 5:
        return 3;
    case 9:
        return 6;
    case 10:
        return 7;
    default:
        return 4;
    }
}

int captionFlags(int captionAlign, int previous, bool rightToLeft)
{
    // Right-to-left is cleared first and set afresh from rightToLeft; an unknown captionAlign
    // keeps the other previous flags. Example: align 2 with rightToLeft gives
    // Right|VCenter|WordBreak|RtlReading.
    int flags = previous & ~RtlReading;
    switch (captionAlign) {
    case 0:
        flags = Center | VCenter | WordBreak;
        break;
    case 1:
        flags = VCenter | WordBreak;
        break;
    case 2:
        flags = Right | VCenter | WordBreak;
        break;
    case 3:
        flags = Center | WordBreak;
        break;
    case 4:
        flags = Center | Bottom | WordBreak;
        break;
    default:
        break;
    }
    return rightToLeft ? flags | RtlReading : flags;
}

QRect captionArea(const QSize& size)
{
    const QRect whole(QPoint(0, 0), size);
    // The 4-pixel inset on each side applies only when the control is at least 8 by 8; smaller
    // controls use their whole rectangle.
    if (size.width() >= 2 * kAreaInset && size.height() >= 2 * kAreaInset)
        return whole.adjusted(kAreaInset, kAreaInset, -kAreaInset, -kAreaInset);
    return whole;
}

QRect captionRect(const QSize& size, int flags, int margin, const QSize& textSize, const QMargins& reserved)
{
    const QRect area = captionArea(size).marginsRemoved(reserved);
    // Width is clamped to the area and never goes below 0; height is taken as is and may exceed
    // the area.
    const int w = std::min(textSize.width(), std::max(0, area.width()));
    const int h = textSize.height();
    int x = 0;
    // Centred text is placed in the area, while right and left alignment measure from the
    // control's edge by margin plus reserve. Example: 100x30 control, centred 40x14 text, no
    // reserve: the area is 4,4 92x22, so x = 4 + (92 - 40) / 2 = 30.
    if (flags & Center)
        x = area.left() + (area.width() - w) / 2;
    else if (flags & Right)
        x = size.width() - margin - reserved.right() - w;
    else
        x = margin + reserved.left();
    int y = 0;
    // The same example gives y = 4 + (22 - 14) / 2 = 8.
    if (flags & VCenter)
        y = area.top() + (area.height() - h) / 2;
    else if (flags & Bottom)
        y = size.height() - margin - reserved.bottom() - h;
    else
        y = margin + reserved.top();
    return QRect(x, y, w, h);
}

QRect iconRect(const QSize& size, int iconAlign, int iconSize, int margin)
{
    const int w = size.width();
    const int h = size.height();
    // Centre offsets for the axis the icon is not aligned on. Example: a 100x30 control with a
    // 16-pixel icon gives cx 42 and cy 7.
    const int cx = nearest((w - iconSize) / 2.0);
    const int cy = nearest((h - iconSize) / 2.0);
    // 1 left, 2 right, 3 top, 4 bottom, each margin pixels from that edge; any other value centres
    // the icon.
    switch (iconAlign) {
    case 1:
        return QRect(margin, cy, iconSize, iconSize);
    case 2:
        return QRect(w - iconSize - margin, cy, iconSize, iconSize);
    case 3:
        return QRect(cx, margin, iconSize, iconSize);
    case 4:
        return QRect(cx, h - iconSize - margin, iconSize, iconSize);
    default:
        return QRect(cx, cy, iconSize, iconSize);
    }
}

QMargins iconReserve(int iconAlign, int iconSize)
{
    // The caption steps aside for an icon on one edge; a centred icon shares the middle with it.
    const int room = iconSize + kIconGap;
    switch (iconAlign) {
    case 1:
        return QMargins(room, 0, 0, 0);
    case 2:
        return QMargins(0, 0, room, 0);
    case 3:
        return QMargins(0, room, 0, 0);
    case 4:
        return QMargins(0, 0, 0, room);
    default:
        return {};
    }
}

int qtTextFlags(int flags)
{
    // AlignAbsolute keeps left and right as physical sides even in a right-to-left layout. Center
    // wins over Right and VCenter over Bottom, and with neither set the text sits top-left.
    int qt = Qt::TextShowMnemonic | Qt::AlignAbsolute;
    if (flags & WordBreak)
        qt |= Qt::TextWordWrap;
    qt |= (flags & Center) ? Qt::AlignHCenter : (flags & Right) ? Qt::AlignRight : Qt::AlignLeft;
    qt |= (flags & VCenter) ? Qt::AlignVCenter : (flags & Bottom) ? Qt::AlignBottom : Qt::AlignTop;
    return qt;
}

} // namespace SkinButtonLayout
