#pragma once

#include <QtGlobal>

/** The 25 system colours (indices 0..24, as the classic system colour table numbers them: 0 scroll bar,
 *  1 desktop, 2 active caption, ... 5 window, 8 window text, 13 highlight, 15 button face, 18 button text,
 *  ... 24 info background), taken from the application palette. Colours are 32-bit values with red in the
 *  low byte, then green, then blue. */
namespace SystemColors {

/** The colour of a system colour index 0..24; black for any other index. */
quint32 color(int index);

/** True for a value that names a system colour: high bit set and low 31 bits below 25. */
constexpr bool isSystemColor(quint32 value)
{
    return (value & 0x80000000u) && (value & 0x7FFFFFFFu) < 25;
}

/** A system colour value for its real colour; any other value unchanged. */
quint32 resolve(quint32 value);

} // namespace SystemColors
