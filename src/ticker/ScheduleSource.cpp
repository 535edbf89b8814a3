#include "ScheduleSource.h"

#include "CalendarSource.h"
#include "DayNavigation.h"
#include "shell/common/DataFolder.h"
#include "shell/common/DateTimeText.h"
#include "shell/common/OrganizerPreferences.h"
#include "shell/common/StringRoutines.h"

#include <QFileInfo>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned CalcSingleLine = StripPicture::DT_CALCRECT | StripPicture::DT_SINGLELINE;

QString childText(const XmlNode& record, const QString& name)
{
    return record.selectSingleNode(name).text();
}

// The clock preference is read at every formatting: the organizer may change it while the ticker runs.
QString entryTime(const QDateTime& value)
{
    QString time = DateTimeText::Format(value, Is12HourClock() ? u"h:mm AMPM"_s : u"h:mm"_s);
    if (time.size() >= 2)
        time = time.left(time.size() - 2) + time.right(2).toLower();
    return time;
}

// Only a time that was read is re-cased ("9:30 AM" shows as "9:30 am"); any other text stays as written.
QString entryTime(const QString& text)
{
    const std::optional<QDateTime> value = DateTimeText::Parse(text);
    return value ? entryTime(*value) : text;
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

// The records of "*/RECORD[DATE='day']", with "TYPE!='TODO'" (filter 0) or "TYPE='TODO'" (filter 1) as
// XPath compares a child list with a text: true when any of the record's TYPE children compares so.
XmlNodeList ScheduleSource::selectDayRecords() const
{
    const auto found = m_recordsByDate.constFind(m_state.CurrentDate);
    if (found == m_recordsByDate.cend())
        return {};
    std::vector<XmlNode> selected;
    for (const XmlNode& record : *found) {
        bool take = m_state.TypeFilter != 0 && m_state.TypeFilter != 1;
        if (!take) {
            XmlNodeList types = record.selectNodes(u"TYPE"_s);
            for (XmlNode type = types.nextNode(); !type.isNull() && !take; type = types.nextNode())
                take = (type.text() == u"TODO") == (m_state.TypeFilter == 1);
        }
        if (take)
            selected.push_back(record);
    }
    return XmlNodeList(std::move(selected));
}

void ScheduleSource::BuildDayItems()
{
    const bool horizontal = m_state.Horizontal != 0;
    m_dayRecords = selectDayRecords();
    m_dayRecords.reset();
    m_state.UntimedText.clear();
    m_state.TimedText.clear();
    m_state.OtherText.clear();

    // Each horizontal entry is kept whole per block, so an item is always exactly one record even when its
    // description holds the separator itself.
    QStringList untimed;
    QStringList timed;
    QStringList other;
    QString entry;
    for (XmlNode record = m_dayRecords.nextNode(); !record.isNull(); record = m_dayRecords.nextNode()) {
        const QString type = childText(record, u"TYPE"_s);
        entry.clear();
        if (type == u"EVENT") {
            entry = entryTime(childText(record, u"STARTTIME"_s)) + u'-'
                + entryTime(childText(record, u"ENDTIME"_s)) + u"  "_s;
        }
        entry += childText(record, u"DESCRIPTION"_s);
        entry += horizontal ? ItemSeparator : EntryEnd;

        if (type == u"EVENT") {
            m_state.TimedText += entry;
            timed.append(UnescapeText(entry));
        } else if (type == u"UNTIMED") {
            if (horizontal) {
                m_state.UntimedText += entry;
            } else {
                // The untimed block is drawn as one text: its entries become lines, without their end marks.
                // The block so far ends with a line break and holds no mark, so removing the marks from the
                // new line alone gives the same block as removing them from the whole, without going over
                // the whole again for every entry.
                QString line = entry + u"\r\n"_s;
                ReplaceAll(line, EntryEnd, QString());
                m_state.UntimedText += line;
            }
            untimed.append(UnescapeText(entry));
        } else {
            m_state.OtherText += entry;
            other.append(UnescapeText(entry));
        }
    }
    m_state.lblTicker.Caption = entry;

    m_state.TimedText = UnescapeText(m_state.TimedText);
    m_state.UntimedText = UnescapeText(m_state.UntimedText);
    m_state.OtherText = UnescapeText(m_state.OtherText);
    if (m_calendar != nullptr)
        appendCalendarEntries(horizontal, untimed, timed, other);

    m_state.Items.clear();
    if (!horizontal)
        return;
    m_state.Items.reserve(untimed.size() + timed.size() + other.size());
    StripPicture& picture = m_state.picText;
    const QRect start = StripPicture::gdiRect(0, 0, picture.ScaleWidth(), picture.ScaleHeight());
    for (const QStringList* block : { &untimed, &timed, &other }) {
        for (const QString& text : *block) {
            TickerItem item;
            item.Text = text;
            item.Width = StripPicture::gdiRight(picture.DrawText(item.Text, start, CalcSingleLine));
            m_state.Items.append(item);
        }
    }
}

// The calendar's entries come after the organizer's in each block. Their text is not in the organizer's escaped
// form, so it joins the blocks after the unescaping, with each ampersand doubled to be drawn as one.
void ScheduleSource::appendCalendarEntries(
    bool horizontal, QStringList& untimed, QStringList& timed, QStringList& other)
{
    const bool appointments = m_state.TypeFilter != 1;
    const bool todos = m_state.TypeFilter != 0;
    for (const CalendarEntry& e : m_calendar->entriesOn(DayNavigation::dateOf(m_state.CurrentDate))) {
        if (e.kind == CalendarEntry::Kind::ToDo ? !todos : !appointments)
            continue;
        QString text;
        // An entry without an end shows its start alone, not "9:00 am-9:00 am".
        if (e.kind == CalendarEntry::Kind::Timed)
            text = (e.end > e.start ? entryTime(e.start) + u'-' + entryTime(e.end) : entryTime(e.start)) + u"  "_s;
        text += QString(e.summary).replace(u'&', u"&&"_s);
        m_state.lblTicker.Caption = text + (horizontal ? ItemSeparator : EntryEnd);
        if (horizontal)
            text += ItemSeparator;
        switch (e.kind) {
        case CalendarEntry::Kind::Untimed:
            m_state.UntimedText += horizontal ? text : text + u"\r\n"_s;
            untimed.append(text);
            break;
        case CalendarEntry::Kind::Timed:
            m_state.TimedText += horizontal ? text : text + EntryEnd;
            timed.append(text);
            break;
        case CalendarEntry::Kind::ToDo:
            m_state.OtherText += horizontal ? text : text + EntryEnd;
            other.append(text);
            break;
        }
    }
}

QString ScheduleSource::UnescapeText(QString text)
{
    ReplaceAll(text, u"$XX$"_s, u"&&"_s);
    ReplaceAll(text, u"$LL$"_s, u"<"_s);
    ReplaceAll(text, u"$RR$"_s, u">"_s);
    return text;
}
