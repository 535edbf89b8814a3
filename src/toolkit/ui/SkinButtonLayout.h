#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

/** Where caption and icon go on a skinned button. Caption flags are kept as the text-drawing flag
 *  numbers of the stored form data (centre 1, right 2, vertical centre 4, bottom 8, word break 16,
 *  right-to-left reading 0x20000) so that the values 21, 20, 22, 17 and 25 stay recognisable. */
namespace SkinButtonLayout {

constexpr int Center = 1;
constexpr int Right = 2;
constexpr int VCenter = 4;
constexpr int Bottom = 8;
constexpr int WordBreak = 16;
constexpr int RtlReading = 0x20000;
/** The flags a new control starts with, kept when CaptionAlign has no meaning (5 and above). */
constexpr int InitialFlags = 17;

/** The inset of caption and icon from the aligned edge: 3 for style 5, 6 for 9, 7 for 10, else 4. */
int captionMargin(int style);

/** The caption flags for CaptionAlign; unknown values keep `previous` (without its reading order). */
int captionFlags(int captionAlign, int previous, bool rightToLeft);

/** The control's rectangle inset by 4 pixels on every side when it is large enough for that. */
QRect captionArea(const QSize& size);

/** The caption rectangle of a text of `textSize` placed by `flags` inside the caption area, the
 *  aligned edge `margin` pixels from the control's edge; `reserved` keeps room for the icon. */
QRect captionRect(const QSize& size, int flags, int margin, const QSize& textSize, const QMargins& reserved = {});

/** The IconSize x IconSize square for IconAlign 0 (centre), 1 (left), 2 (right), 3 (top), 4 (bottom). */
QRect iconRect(const QSize& size, int iconAlign, int iconSize, int margin);

/** The room the caption leaves for an icon on the side IconAlign names. */
QMargins iconReserve(int iconAlign, int iconSize);

/** Qt alignment and text flags for caption flags. */
int qtTextFlags(int flags);

} // namespace SkinButtonLayout
