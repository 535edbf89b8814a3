#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

/** Date and time texts as the organizer writes and the program shows them.
 *
 *  Patterns use the classic user-defined format letters: d dd ddd dddd (day, day with zero, short and
 *  long weekday name), m mm (month; minutes when they follow an hour or precede seconds), mmm mmmm (month
 *  names), yy yyyy, h hh, n nn (minutes), s ss, AMPM / AM/PM / am/pm / A/P / a/p (12-hour clock and its
 *  marker), quoted "literals" and \x escapes; anything else is copied. Names are always English.
 *
 *  A value that holds only a time of day has the date 12/30/1899, a date alone has the time 0:00, as
 *  the organizer's own date values do. */
namespace DateTimeText {

/** `value` written with `pattern`, e.g. Format(dt, "dddd, mmmm d, yyyy") == "Monday, March 8, 2004". */
QString Format(const QDateTime& value, const QString& pattern);

/** Reads a date, a time or both from a tolerant text: "9:30", "9:30 AM", "14:05", "9:30:00 pm", "9 PM",
 *  "3/7/2004" or "3-7-2004" (month first; day first when the first number cannot be a month),
 *  "2004-03-07", "2004-03-07T09:30:00", "March 7, 2004", "Monday, March 8, 2004", "7 Mar 2004",
 *  and a date followed or preceded by a time. Nothing when the text is not a date or time. */
std::optional<QDateTime> Parse(const QString& text);

/** `text` read with Parse and written with `pattern`; the text unchanged when it cannot be read. */
QString FormatText(const QString& text, const QString& pattern);

/** The date that stands for "no date" in a value holding only a time of day. */
QDate zeroDate();

} // namespace DateTimeText
