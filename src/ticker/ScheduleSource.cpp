#include "ScheduleSource.h"

#include "CalendarSource.h"
#include "DayNavigation.h"
#include "shell/common/DataFolder.h"
#include "shell/common/DateTimeText.h"
#include "shell/common/StringRoutines.h"

#include <QFileInfo>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

QString childText(const XmlNode& record, const QString& name)
{
    return record.selectSingleNode(name).text();
}

// A time the export wrote without a date, put on the record's day; a time with its own date stays as it is.
QDateTime onDay(const std::optional<QDateTime>& value, const QDate& day)
{
    if (!value)
        return {};
    if (value->date() != DateTimeText::zeroDate() || !day.isValid())
        return *value;
    return QDateTime(day, value->time());
}

// Only a time that was read is re-cased ("9:30 AM" shows as "9:30 am"); any other text stays as written.
QString shownTime(const QString& text, const std::optional<QDateTime>& value)
{
    return value ? DayEntry::clockText(*value) : text;
}

// One record of the day that begins at `midnight`, as the ticker shows it. A record's TYPE decides its kind
// ("EVENT" and "UNTIMED" are events, "TODO" a to-do, anything else is shown with the to-dos); the first TYPE
// child counts, compared exactly.
DayEntry recordEntry(const XmlNode& record, const QDateTime& midnight)
{
    const QDate day = midnight.date();
    DayEntry entry;
    const QString type = childText(record, u"TYPE"_s);
    entry.kind = type == u"EVENT" || type == u"UNTIMED" ? DayEntry::Kind::Event
        : type == u"TODO"                               ? DayEntry::Kind::ToDo
                                                        : DayEntry::Kind::Other;
    entry.allDay = type != u"EVENT";
    entry.start = midnight;
    entry.end = midnight;
    if (!entry.allDay) {
        const QString startText = childText(record, u"STARTTIME"_s);
        const QString endText = childText(record, u"ENDTIME"_s);
        const std::optional<QDateTime> start = DateTimeText::Parse(startText);
        const std::optional<QDateTime> end = DateTimeText::Parse(endText);
        entry.start = onDay(start, day);
        entry.end = onDay(end, day);
        entry.text = shownTime(startText, start) + u'-' + shownTime(endText, end) + u"  "_s;
    }
    entry.text = ScheduleSource::UnescapeText(entry.text + childText(record, u"DESCRIPTION"_s));
    return entry;
}

} // namespace

ScheduleSource::LoadResult ScheduleSource::LoadSchedule()
{
    return loadFrom(schedulePath());
}

ScheduleSource::LoadResult ScheduleSource::loadFrom(const QString& path)
{
    const bool exists = QFileInfo::exists(path);
    XmlDocument loaded;
    if (exists && !loaded.load(path)) {
        // Most likely the organizer is still writing the file: showing an empty day until the next reload
        // would lose the day for nothing.
        return LoadResult::Unreadable;
    }
    m_dayRecords = XmlNodeList();
    m_scheduleDoc = std::move(loaded);
    indexRecords();
    return exists ? LoadResult::Loaded : LoadResult::Missing;
}

QString ScheduleSource::schedulePath()
{
    return DataFolder() + u"/DVMARQ.xml"_s;
}

void ScheduleSource::indexRecords()
{
    m_recordsByDate.clear();
    const XmlNode root = m_scheduleDoc.documentElement();
    if (root.isNull())
        return;
    XmlNodeList dates = root.selectNodes(u"*/RECORD/DATE"_s);
    for (XmlNode date = dates.nextNode(); !date.isNull(); date = dates.nextNode()) {
        std::vector<XmlNode>& records = m_recordsByDate[date.text()];
        XmlNode record = date.parentNode();
        // A record whose DATE children repeat the same day is still one record of that day.
        if (records.empty() || !(records.back() == record))
            records.push_back(std::move(record));
    }
}

// The records of "*/RECORD[DATE='day']", with "TYPE!='TODO'" (appointments) or "TYPE='TODO'" (to-dos) as
// XPath compares a child list with a text: true when any of the record's TYPE children compares so.
XmlNodeList ScheduleSource::selectDayRecords(const QString& dateKey, TypeFilter filter) const
{
    const auto found = m_recordsByDate.constFind(dateKey);
    if (found == m_recordsByDate.cend())
        return {};
    std::vector<XmlNode> selected;
    for (const XmlNode& record : *found) {
        bool take = filter == TypeFilter::Both;
        if (!take) {
            XmlNodeList types = record.selectNodes(u"TYPE"_s);
            for (XmlNode type = types.nextNode(); !type.isNull() && !take; type = types.nextNode())
                take = (type.text() == u"TODO") == (filter == TypeFilter::ToDos);
        }
        if (take)
            selected.push_back(record);
    }
    return XmlNodeList(std::move(selected));
}

DayEntries ScheduleSource::BuildDayItems(const QString& dateKey, TypeFilter filter)
{
    const QDate day = DayNavigation::dateOf(dateKey);
    // Made once: a local time looks into the time zone.
    const QDateTime midnight = day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
    m_dayRecords = selectDayRecords(dateKey, filter);
    m_dayRecords.reset();
    DayEntries entries;
    entries.reserve(std::size_t(m_dayRecords.length()));
    for (XmlNode record = m_dayRecords.nextNode(); !record.isNull(); record = m_dayRecords.nextNode())
        entries.push_back(recordEntry(record, midnight));
    if (m_calendar != nullptr)
        appendCalendarEntries(dateKey, filter, entries);
    sortForDisplay(entries);
    return entries;
}

// The calendar's entries under the same filter: its to-dos are the to-dos, everything else is an appointment.
void ScheduleSource::appendCalendarEntries(const QString& dateKey, TypeFilter filter, DayEntries& entries) const
{
    for (DayEntry& e : m_calendar->entriesOn(DayNavigation::dateOf(dateKey))) {
        if (e.kind == DayEntry::Kind::ToDo ? showsToDos(filter) : showsAppointments(filter))
            entries.push_back(std::move(e));
    }
}

QString ScheduleSource::UnescapeText(QString text)
{
    ReplaceAll(text, u"$XX$"_s, u"&&"_s);
    ReplaceAll(text, u"$LL$"_s, u"<"_s);
    ReplaceAll(text, u"$RR$"_s, u">"_s);
    return text;
}
