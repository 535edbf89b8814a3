#pragma once

#include "TickerState.h"
#include "shell/xml/XmlDocument.h"
#include "shell/xml/XmlNodeList.h"

#include <QString>

/** The day query of the ticker: holds the loaded schedule export and turns the records of the displayed
 *  day (TickerState::CurrentDate, TypeFilter) into the three block texts and, in the horizontal mode, the
 *  items of the strip with their widths in picText's font. */
class ScheduleSource final
{
public:
    /** The separator that ends every horizontal entry. */
    static inline const QString ItemSeparator = QStringLiteral("  |  ");
    /** The mark that ends every vertical entry. */
    static inline const QString EntryEnd = QStringLiteral("---");

    explicit ScheduleSource(TickerState& state) : m_state(state) {}

    /** (Re)loads DataFolder()/DVMARQ.xml; a missing or malformed file leaves an empty document. */
    void LoadSchedule();
    /** (Re)loads the export from another path (the same rules as LoadSchedule). */
    void loadFrom(const QString& path);
    /** Rebuilds the block texts, lblTicker's caption and, in the horizontal mode, Items for the state's
     *  day, filter and mode from the loaded document. */
    void BuildDayItems();

    /** The export's text with the organizer's escapes undone: "$XX$" gives "&&" (one ampersand as drawn),
     *  "$LL$" gives "<", "$RR$" gives ">". */
    static QString UnescapeText(QString text);
    /** The record query for a filter and date key, relative to the document element. */
    static QString dayQuery(int typeFilter, const QString& dateKey);
    /** The path LoadSchedule reads. */
    static QString schedulePath();

    /** The records of the last BuildDayItems. */
    const XmlNodeList& DayRecords() const { return m_dayRecords; }

private:
    TickerState& m_state;
    XmlDocument m_scheduleDoc;
    XmlNodeList m_dayRecords;
};
