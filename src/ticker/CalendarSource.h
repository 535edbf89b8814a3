#pragma once

#include "DayEntry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

/** The user's own calendar files (.ics) for the ticker: events (one-off and recurring, with their
 *  exceptions, in any time zone or all day) and to-dos, turned into the entries of one day in the local
 *  time zone. The files are parsed once and kept in memory, so a change of day does not read them again. */
class CalendarSource final {
public:
    /** A file that was skipped, and why. */
    struct Problem {
        QString path;
        QString reason;
    };

    /** Separates the paths in the "CalendarFiles" setting. A line break, because no path a user picks in
     *  practice holds one, while "|", ";" or "," can all be part of a file name. */
    static constexpr char16_t FileListSeparator = u'\n';
    /** The paths of a "CalendarFiles" value, in order, without empty ones. */
    static QStringList splitFileList(const QString& value);
    /** The "CalendarFiles" value for the paths. */
    static QString joinFileList(const QStringList& paths);

    CalendarSource();
    ~CalendarSource();
    CalendarSource(const CalendarSource&) = delete;
    CalendarSource& operator=(const CalendarSource&) = delete;

    /** Replaces every held calendar by the files given, in that order. A file that is missing or cannot be
     *  parsed is skipped; the list says which and why. */
    QList<Problem> load(const QStringList& paths);
    /** Reads one of the files again (or for the first time): on success its calendar replaces what the path
     *  gave before; on failure the path gives no entries until it is read successfully, and the reason comes
     *  back. */
    std::optional<QString> reload(const QString& path);
    /** The paths of load(), in order, whether or not they could be read. */
    QStringList files() const;

    /** The entries of the day in the local time zone, in start order (entries starting at the same time in
     *  file order): all-day events, events with times, and to-dos due that day and not completed. */
    DayEntries entriesOn(const QDate& day) const;

private:
    struct Calendar;
    struct DayCache;

    std::optional<QString> read(Calendar& calendar, quint64 calendarIndex) const;

    std::vector<std::unique_ptr<Calendar>> m_calendars;
    // The occurrences of recurring entries on the last days asked for.
    mutable std::unique_ptr<DayCache> m_cache;
};
