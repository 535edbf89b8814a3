#pragma once

#include <QDateTime>
#include <QString>

/** One entry that a calendar file gives a day of the ticker, in the local time zone. */
struct CalendarEntry {
    enum class Kind {
        Untimed, ///< an all-day event: goes to the untimed block
        Timed, ///< an event with times: goes to the timed block, shown with its start and end
        ToDo, ///< a to-do due that day and not completed: goes to the block of to-dos
    };

    Kind kind = Kind::Untimed;
    /** Untimed: the first day of the event at 0:00. Timed: its start. To-do: when it is due. */
    QDateTime start;
    /** Timed: its end (the same as start for an event without one). Otherwise as start. */
    QDateTime end;
    /** The SUMMARY, on one line. */
    QString summary;
};
