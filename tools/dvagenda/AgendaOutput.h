#pragma once

#include "ticker/DayEntry.h"
#include "ticker/TickerItem.h"

#include <QString>

/** The text forms dvagenda prints for a built day. */
namespace AgendaOutput {

/** The text with backslash, TAB, CR and LF written as \\, \t, \r and \n, so each text stays on one line. */
QString escapeText(const QString& text);

/** Horizontal mode: one line per item in display order, its text (separator included), a TAB, its width. */
QString horizontal(const TickerItems& items);

/** Vertical mode: the lines "untimed: ", "timed: " and "other: " with each block's entries, in order: an
 *  untimed entry ends with CR LF, the others with "---". */
QString vertical(const DayEntries& entries);

} // namespace AgendaOutput
