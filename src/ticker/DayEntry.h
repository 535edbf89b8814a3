#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

/** One entry of the shown day, from the organizer's schedule export or from one of the user's calendar files,
 *  as the ticker shows it. The sources produce these, the day query puts them in display order once, and the
 *  strip drawing shows them as they are. */
struct DayEntry {
    /** What the entry is. */
    enum class Kind {
        Event, ///< an appointment: the export's "EVENT" and "UNTIMED", a calendar's VEVENT
        ToDo, ///< the export's "TODO", a calendar's VTODO
        Other, ///< an export record of any other type: shown with the to-dos, but not one for the type filter
    };
    /** Where the entry comes from; within a block the export's entries come first. */
    enum class Source { Schedule, Calendar };
    /** The three groups the ticker shows, in display order. */
    enum class Block {
        Untimed, ///< events of the whole day: one bold block at the top of the panel
        Timed, ///< events with times: each under a rule
        Other, ///< to-dos and the rest: each beside a check box
    };

    Kind kind = Kind::Other;
    /** Timed: when it starts (invalid when the export's time cannot be read). Otherwise the day at 0:00, or a
     *  calendar to-do's due time. */
    QDateTime start;
    /** Timed: when it ends (a calendar event without an end: its start). Otherwise as start. */
    QDateTime end;
    /** True for an entry of a whole day rather than of a time. */
    bool allDay = true;
    /** The entry's line as the ticker shows it: for a timed event its time span and two spaces, then the
     *  description. The span is made by the source, because the export's times that cannot be read are shown
     *  as written. The text is as drawn: "&&" shows one ampersand and a lone "&" underlines the next character
     *  (the organizer's descriptions may hold one). It may hold any characters, line breaks included. */
    QString text;
    Source source = Source::Schedule;

    /** The block the entry is shown in: an all-day event in the untimed block, any other event in the timed
     *  block, everything else with the to-dos. */
    Block block() const;

    /** A time of an entry as the ticker shows it: "h:mm am" or "h:mm pm" with the organizer's 12-hour clock
     *  ("Int36", read at every call), "h:mm" with its 24-hour clock. */
    static QString clockText(const QDateTime& time);

    bool operator==(const DayEntry& other) const = default;
};

using DayEntries = std::vector<DayEntry>;

/** Puts the day's entries in the order the ticker shows them, in place: the untimed block, the timed block,
 *  then the other entries; within a block the export's entries before the calendars', each source's entries
 *  in the order it gave them. */
void sortForDisplay(DayEntries& entries);
