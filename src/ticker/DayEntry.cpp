/*
 * Maps each entry to its display group, formats entry times with the organizer's clock setting,
 * and sorts a day's entries by group, then by source.
 */
#include "DayEntry.h"

#include "shell/common/DateTimeText.h"
#include "shell/common/OrganizerPreferences.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

DayEntry::Block DayEntry::block() const
{
    if (kind != Kind::Event)
        return Block::Other;
    return allDay ? Block::Untimed : Block::Timed;
}

QString DayEntry::clockText(const QDateTime& time)
{
    QString text = DateTimeText::Format(time, Is12HourClock() ? u"h:mm AMPM"_s : u"h:mm"_s);
    // "9:30 AM" shows as "9:30 am"; a 24-hour time ends in digits, which stay as they are.
    if (text.size() >= 2)
        text = text.left(text.size() - 2) + text.right(2).toLower();
    return text;
}

void sortForDisplay(DayEntries& entries)
{
    // The order of the enum declarations decides the order here: Untimed before Timed before
    // Other, and Schedule before Calendar. stable_sort keeps equal entries in the order they came
    // in.
    std::stable_sort(entries.begin(), entries.end(), [](const DayEntry& a, const DayEntry& b) {
        if (a.block() != b.block())
            return a.block() < b.block();
        return a.source < b.source;
    });
}
