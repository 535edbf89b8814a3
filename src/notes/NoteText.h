#pragma once

#include <QLocale>
#include <QString>

struct Note;
class SettingsStore;

/** Which of the two set-ups a note goes through: handed over by the organizer just now, or loaded from the
 *  store at start-up. */
enum class NoteForm { Import, StartUp };

/** The two texts of a note window: a one-line header and a body whose lines end in CR LF. */
struct NoteText {
    QString header;
    QString body;
};

/** The header and body of a note; both forms give the same texts. The body of the user's own note
 *  is its DESCRIPTION exactly, without a line end added. Reads the organizer's date order and
 * clock ("Int35", "Int36") from `settings` at every call; month names and AM/PM markers come from `locale`. */
NoteText ComposeNoteText(
    const Note& note, NoteForm form, const SettingsStore& settings, const QLocale& locale = QLocale());

/** A DATE text as a note header shows it: "d/m/yyyy" (day first) or "mmm d, yyyy" (month first), with the
 *  locale's separator and abbreviated month name. Text that is not a date is shown unchanged. */
QString noteHeaderDate(const QString& text, bool monthFirst, const QLocale& locale);

/** A STARTTIME text as a note header shows it: "h:mm" or, on the 12-hour clock, "h:mm" followed by the
 *  locale's AM or PM marker. Text that is not a time is shown unchanged. */
QString noteHeaderTime(const QString& text, bool twelveHour, const QLocale& locale);
