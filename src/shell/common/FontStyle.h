#pragma once

#include <QString>

class QFont;

// The font style code keeps bold/italic in its low three bits (1 regular, 3 bold, 5 italic, 7 both)
// and the decorations from 8 upward (+8 underline, +16 strikeout, +24 both).

/** "regular", "bold", "italic" or "bi" for the weight/slant bits of `code`; "" for an even value. */
QString FontStyleName(qint16 code);

/** "normal" below 8, "underline" 8-15, "strike" 16-23, "strike+underline" 24-31, "" from 32. */
QString FontDecorationName(qint16 code);

/** Sets bold, italic, underline and strikeout of `font` from `code`; a part whose name is "" stays as is. */
void ApplyFontStyleCode(QFont& font, qint16 code);

/** The style code of `font`'s bold, italic, underline and strikeout. */
qint16 FontStyleCode(const QFont& font);
