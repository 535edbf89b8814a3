#pragma once

#include "DayEntry.h"
#include "TypeFilter.h"
#include "shell/xml/XmlDocument.h"
#include "shell/xml/XmlNodeList.h"

#include <QHash>
#include <QString>
#include <vector>

class CalendarSource;

/** The day query of the ticker: holds the loaded schedule export and turns the records of one day under the
 *  entry-type filter, with the entries of the user's calendar files, into the day's entries in display
 *  order. */
class ScheduleSource final {
public:
    /** What a load found. */
    enum class LoadResult {
        Loaded, ///< the file was read; its records are the schedule now
        Missing, ///< there is no file: the schedule is empty
        Unreadable, ///< the file is there but could not be read or parsed (the organizer may still be writing
                    ///< it): the previous schedule is kept, so the load should be tried again later
    };

    /** (Re)loads DataFolder()/DVMARQ.xml. The records are indexed by their date key here, so that a change of
     *  day does not search the whole export. */
    LoadResult LoadSchedule();
    /** (Re)loads the export from another path (the same rules as LoadSchedule). */
    LoadResult loadFrom(const QString& path);
    /** The entries of the day `dateKey` ("m/d/yyyy", compared with DATE as written) under the type filter:
     *  the export's records and the calendar's entries, in the order the ticker shows them. */
    DayEntries BuildDayItems(const QString& dateKey, TypeFilter filter);

    /** The export's text with the organizer's escapes undone: "$XX$" gives "&&" (one ampersand as drawn),
     *  "$LL$" gives "<", "$RR$" gives ">". */
    static QString UnescapeText(QString text);
    /** The path LoadSchedule reads. */
    static QString schedulePath();

    /** Adds the day's entries of the user's calendar files (nullptr: none). The calendar is not owned and must
     *  outlive this source or be unset. */
    void setCalendar(const CalendarSource* calendar) { m_calendar = calendar; }

    /** The records of the last BuildDayItems. */
    const XmlNodeList& DayRecords() const { return m_dayRecords; }

private:
    void indexRecords();
    XmlNodeList selectDayRecords(const QString& dateKey, TypeFilter filter) const;
    void appendCalendarEntries(const QString& dateKey, TypeFilter filter, DayEntries& entries) const;

    XmlDocument m_scheduleDoc;
    XmlNodeList m_dayRecords;
    // The records two levels below the document element ("*/RECORD"), by the text of each of their DATE
    // children, in document order.
    QHash<QString, std::vector<XmlNode>> m_recordsByDate;
    const CalendarSource* m_calendar = nullptr;
};
