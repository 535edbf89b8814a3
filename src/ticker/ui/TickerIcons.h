#pragma once

#include <QImage>

/** The 16 x 16 button icons of the ticker window, drawn on magenta (hex FF00FF), the buttons' mask colour. */
namespace TickerIcons {

constexpr quint32 MaskColor = 0xFF00FF;

enum class Glyph {
    Close,
    ToHorizontal,
    ToVertical,
    Options,
    DayBack,
    DayForward,
    Restart,
    TextRight, // cmdForward: the text moves right
    TextLeft, // cmdBack: the text moves left
    Pause,
};

QImage icon(Glyph glyph);

} // namespace TickerIcons
