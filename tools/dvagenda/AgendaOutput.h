#pragma once

#include "ticker/TickerState.h"

#include <QString>

/** The text forms dvagenda prints for a built day. */
namespace AgendaOutput {

/** The text with backslash, TAB, CR and LF written as \\, \t, \r and \n, so each text stays on one line. */
QString escapeText(const QString& text);

/** Horizontal mode: one line per item in display order, its text (separator included), a TAB, its width. */
QString horizontal(const TickerItems& items);

/** Vertical mode: the lines "untimed: ", "timed: " and "other: " with each block's text. */
QString vertical(const TickerState& state);

} // namespace AgendaOutput
