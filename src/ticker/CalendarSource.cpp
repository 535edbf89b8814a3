#include "CalendarSource.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <libical/ical.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A calendar bigger than this is not one a person keeps; reading it would only stall the ticker.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
// Recurring entries are expanded for blocks of this many days.
constexpr qint64 WindowDays = 32;
// A one-off event longer than this is checked on every day asked for instead of being filed under each day.
constexpr qint64 LongSpanDays = 62;
// Time zones put a day's wall-clock dates up to a day apart; expanding a little wider never misses one.
constexpr qint64 ZoneMarginDays = 2;

struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

QDate wallDate(const icaltimetype& t)
{
    return QDate(t.year, t.month, t.day);
}

// The time's zone from the calendar's VTIMEZONE of its TZID, else the system's zone of that name. A time
// without either stays floating: it is read as local wall-clock time.
icaltimetype withZone(icaltimetype t, icalproperty* property, icalcomponent* component)
{
    if (t.is_date || t.zone != nullptr)
        return t;
    icalparameter* parameter = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    const char* tzid = parameter ? icalparameter_get_tzid(parameter) : nullptr;
    if (tzid == nullptr)
        return t;
    icaltimezone* zone = nullptr;
    for (icalcomponent* c = component; c != nullptr && zone == nullptr; c = icalcomponent_get_parent(c)) {
        if (icalcomponent_isa(c) == ICAL_VCALENDAR_COMPONENT)
            zone = icalcomponent_get_timezone(c, tzid);
    }
    if (zone == nullptr)
        zone = icaltimezone_get_builtin_timezone_from_tzid(tzid);
    if (zone == nullptr)
        zone = icaltimezone_get_builtin_timezone(tzid);
    if (zone != nullptr)
        t = icaltime_set_timezone(&t, zone);
    return t;
}

icaltimetype propertyTime(icalcomponent* component, icalproperty_kind kind)
{
    icalproperty* property = icalcomponent_get_first_property(component, kind);
    if (property == nullptr)
        return icaltime_null_time();
    icalvalue* value = icalproperty_get_value(property);
    if (value == nullptr)
        return icaltime_null_time();
    const icalvalue_kind valueKind = icalvalue_isa(value);
    if (valueKind != ICAL_DATETIME_VALUE && valueKind != ICAL_DATE_VALUE)
        return icaltime_null_time();
    return withZone(icalvalue_get_datetime(value), property, component);
}

bool usable(const icaltimetype& t)
{
    return !icaltime_is_null_time(t) && icaltime_is_valid_time(t) && wallDate(t).isValid();
}

QDateTime localTime(const icaltimetype& t)
{
    const QDate date = wallDate(t);
    if (t.is_date)
        return QDateTime(date, QTime(0, 0));
    if (t.zone != nullptr)
        return QDateTime::fromSecsSinceEpoch(qint64(icaltime_as_timet_with_zone(t, t.zone)));
    return QDateTime(date, QTime(t.hour, t.minute, t.second));
}

// A point in time to compare occurrences with EXDATE and RECURRENCE-ID values: seconds in UTC for a time
// with a zone, seconds of the wall clock for a floating one.
qint64 instantKey(const icaltimetype& t)
{
    if (t.zone != nullptr)
        return qint64(icaltime_as_timet_with_zone(t, t.zone));
    return QDateTime(wallDate(t), QTime(t.hour, t.minute, t.second), Qt::UTC).toSecsSinceEpoch();
}

// The instants and days that a recurring entry leaves out (EXDATE) or that another component replaces
// (RECURRENCE-ID).
struct Exclusions {
    QSet<qint64> instants;
    QSet<qint64> days; // Julian day numbers of date values

    void add(const icaltimetype& t)
    {
        if (t.is_date)
            days.insert(wallDate(t).toJulianDay());
        else
            instants.insert(instantKey(t));
    }
    bool covers(const icaltimetype& t) const
    {
        if (!days.isEmpty() && days.contains(wallDate(t).toJulianDay()))
            return true;
        return !t.is_date && !instants.isEmpty() && instants.contains(instantKey(t));
    }
};

QString oneLine(const char* utf8)
{
    QString text = QString::fromUtf8(utf8 ? utf8 : "");
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    return text.trimmed();
}

bool isCompleted(icalcomponent* todo)
{
    if (icalcomponent_get_status(todo) == ICAL_STATUS_COMPLETED)
        return true;
    if (icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY) != nullptr)
        return true;
    icalproperty* percent = icalcomponent_get_first_property(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
    return percent != nullptr && icalproperty_get_percentcomplete(percent) >= 100;
}

QString uidOf(icalcomponent* component)
{
    return QString::fromUtf8(icalcomponent_get_uid(component) ? icalcomponent_get_uid(component) : "");
}

// One VEVENT or VTODO as the ticker needs it.
struct Item {
    CalendarEntry::Kind kind = CalendarEntry::Kind::Untimed;
    QString summary;
    icaltimetype anchor {}; // where the recurrence rules start (DTSTART; a to-do without one: DUE)
    bool dateOnly = false; // the shown start is a day, not a time
    qint64 offset = 0; // from the anchor to the shown start (a to-do's DUE): days when dateOnly, else seconds
    qint64 span = 0; // from the shown start to the end: days when dateOnly, else seconds
    std::vector<icalrecurrencetype> rules;
    std::vector<icaltimetype> extraDates; // RDATE
    Exclusions excluded; // EXDATE
    Exclusions replaced; // RECURRENCE-ID of the other components with this UID
    quint64 order = 0;

    qint64 spanDays() const { return dateOnly ? span : span / 86400 + 1; }
    qint64 offsetDays() const { return dateOnly ? offset : offset / 86400 + (offset < 0 ? -1 : 1); }
};

// One occurrence and the local days it is shown on.
struct Occurrence {
    CalendarEntry entry;
    QDate firstDay;
    QDate lastDay;
    quint64 order = 0;
};

std::optional<Occurrence> occurrenceAt(const Item& item, const icaltimetype& at)
{
    Occurrence o;
    o.order = item.order;
    o.entry.kind = item.kind;
    o.entry.summary = item.summary;
    if (item.dateOnly) {
        o.firstDay = wallDate(at).addDays(item.offset);
        o.lastDay = item.kind == CalendarEntry::Kind::Untimed
            ? o.firstDay.addDays(std::max<qint64>(item.span, 1) - 1)
            : o.firstDay;
        o.entry.start = QDateTime(o.firstDay, QTime(0, 0));
        o.entry.end = o.entry.start;
    } else {
        o.entry.start = localTime(at).addSecs(item.offset);
        o.entry.end = o.entry.start.addSecs(item.span);
        o.firstDay = o.entry.start.date();
        // An event that ends at midnight does not touch the next day.
        o.lastDay = o.entry.end > o.entry.start && item.kind == CalendarEntry::Kind::Timed
            ? o.entry.end.addMSecs(-1).date()
            : o.firstDay;
    }
    if (!o.firstDay.isValid() || !o.lastDay.isValid())
        return std::nullopt;
    return o;
}

// The occurrences of a recurring item on the days from first up to (not including) end, filed by day.
void expandSeries(
    const Item& item, const QDate& first, const QDate& end, std::vector<std::vector<Occurrence>>& days)
{
    const auto take = [&](const icaltimetype& at) {
        if (item.excluded.covers(at) || item.replaced.covers(at))
            return;
        const std::optional<Occurrence> o = occurrenceAt(item, at);
        if (!o)
            return;
        const QDate last = std::min(o->lastDay, end.addDays(-1));
        for (QDate day = std::max(o->firstDay, first); day <= last; day = day.addDays(1))
            days[std::size_t(first.daysTo(day))].push_back(*o);
    };
    // The wall-clock dates in the item's own zone that can reach the days asked for.
    const qint64 shift = item.offsetDays();
    const QDate from = first.addDays(-item.spanDays() - std::max<qint64>(shift, 0) - ZoneMarginDays);
    const QDate until = end.addDays(-std::min<qint64>(shift, 0) + ZoneMarginDays);
    const QDate anchorDay = wallDate(item.anchor);
    if (anchorDay >= until)
        return;
    for (const icalrecurrencetype& rule : item.rules) {
        if (!icaltime_is_null_time(rule.until) && wallDate(rule.until) < from)
            continue;
        icalrecur_iterator* iterator = icalrecur_iterator_new(rule, item.anchor);
        if (iterator == nullptr)
            continue;
        // Jumping ahead spares walking every occurrence since DTSTART; a rule with COUNT has to be walked.
        if (from > anchorDay && rule.count == 0) {
            icaltimetype start = item.anchor;
            start.year = from.year();
            start.month = from.month();
            start.day = from.day();
            start.hour = start.minute = start.second = 0;
            icalrecur_iterator_set_start(iterator, start);
        }
        for (icaltimetype at = icalrecur_iterator_next(iterator); !icaltime_is_null_time(at);
             at = icalrecur_iterator_next(iterator)) {
            const QDate day = wallDate(at);
            if (!day.isValid() || day >= until)
                break;
            if (day < from)
                continue;
            if (!at.is_date)
                at.zone = item.anchor.zone;
            take(at);
        }
        icalrecur_iterator_free(iterator);
    }
    for (const icaltimetype& at : item.extraDates) {
        const QDate day = wallDate(at);
        if (day >= from && day < until)
            take(at);
    }
}

} // namespace

struct CalendarSource::Calendar {
    QString path;
    ComponentPtr root;
    std::vector<Item> series;
    std::vector<Occurrence> singles;
    QHash<QDate, std::vector<std::size_t>> singlesByDay;
    std::vector<std::size_t> longSingles;
    bool readable = false;

    void clear()
    {
        series.clear();
        singles.clear();
        singlesByDay.clear();
        longSingles.clear();
        root.reset();
        readable = false;
    }
};

struct CalendarSource::Window {
    QDate first;
    std::vector<std::vector<Occurrence>> days;
};

QStringList CalendarSource::splitFileList(const QString& value)
{
    QStringList paths;
    for (const QString& line : value.split(QChar(FileListSeparator), Qt::SkipEmptyParts)) {
        // A value written by hand on another system may end its lines with CR LF.
        QString path = line;
        if (path.endsWith(u'\r'))
            path.chop(1);
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

QString CalendarSource::joinFileList(const QStringList& paths)
{
    return paths.join(QChar(FileListSeparator));
}

CalendarSource::CalendarSource() = default;
CalendarSource::~CalendarSource() = default;

QList<CalendarSource::Problem> CalendarSource::load(const QStringList& paths)
{
    m_calendars.clear();
    m_window.reset();
    QList<Problem> problems;
    for (const QString& path : paths) {
        auto calendar = std::make_unique<Calendar>();
        calendar->path = path;
        if (const auto error = read(*calendar, m_calendars.size()))
            problems.append({ path, *error });
        m_calendars.push_back(std::move(calendar));
    }
    return problems;
}

std::optional<QString> CalendarSource::reload(const QString& path)
{
    m_window.reset();
    for (std::size_t i = 0; i < m_calendars.size(); ++i) {
        if (m_calendars[i]->path == path)
            return read(*m_calendars[i], i);
    }
    return u"the file is not in the list"_s;
}

QStringList CalendarSource::files() const
{
    QStringList paths;
    for (const auto& calendar : m_calendars)
        paths.append(calendar->path);
    return paths;
}

std::optional<QString> CalendarSource::read(Calendar& calendar, quint64 calendarIndex) const
{
    calendar.clear();
    QFile file(calendar.path);
    if (!file.exists())
        return u"the file is missing"_s;
    if (!file.open(QIODevice::ReadOnly))
        return u"the file cannot be opened: "_s + file.errorString();
    if (file.size() > MaxFileSize)
        return u"the file is too large for a calendar"_s;
    QByteArray data = file.readAll();
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);

    // libical's own error handling must not end the program over a broken line.
    icalerror_set_errors_are_fatal(0);
    ComponentPtr root(icalparser_parse_string(data.constData()));
    std::vector<icalcomponent*> calendars;
    if (root && icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendars.push_back(root.get());
    } else if (root && icalcomponent_isa(root.get()) == ICAL_XROOT_COMPONENT) {
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
             c != nullptr; c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            calendars.push_back(c);
    }
    if (calendars.empty())
        return u"it is not an iCalendar file"_s;

    std::vector<icalcomponent*> components;
    for (icalcomponent* vcalendar : calendars) {
        for (icalcomponent* c = icalcomponent_get_first_component(vcalendar, ICAL_ANY_COMPONENT); c != nullptr;
             c = icalcomponent_get_next_component(vcalendar, ICAL_ANY_COMPONENT)) {
            const icalcomponent_kind kind = icalcomponent_isa(c);
            if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT)
                components.push_back(c);
        }
    }
    // The replaced occurrences first: a RECURRENCE-ID may come before the entry it changes.
    QHash<QString, Exclusions> replacedByUid;
    for (icalcomponent* c : components) {
        const icaltimetype id = propertyTime(c, ICAL_RECURRENCEID_PROPERTY);
        if (usable(id))
            replacedByUid[uidOf(c)].add(id);
    }

    quint64 position = 0;
    for (icalcomponent* c : components) {
        const quint64 order = (calendarIndex << 32) | position++;
        if (icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED)
            continue;
        const bool override = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr;
        Item item;
        item.order = order;
        item.summary = oneLine(icalcomponent_get_summary(c));
        const icaltimetype start = propertyTime(c, ICAL_DTSTART_PROPERTY);
        if (icalcomponent_isa(c) == ICAL_VEVENT_COMPONENT) {
            if (!usable(start))
                continue;
            item.anchor = start;
            item.dateOnly = start.is_date;
            item.kind = item.dateOnly ? CalendarEntry::Kind::Untimed : CalendarEntry::Kind::Timed;
            icaltimetype end = propertyTime(c, ICAL_DTEND_PROPERTY);
            icalproperty* duration = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY);
            if (!usable(end) && duration != nullptr)
                end = icaltime_add(start, icalproperty_get_duration(duration));
            if (item.dateOnly) {
                item.span = usable(end) ? std::max<qint64>(wallDate(start).daysTo(wallDate(end)), 1) : 1;
            } else if (usable(end)) {
                item.span
                    = std::max<qint64>(end.is_date ? localTime(start).secsTo(QDateTime(wallDate(end), QTime(0, 0)))
                                                   : localTime(start).secsTo(localTime(end)),
                        0);
            }
        } else {
            if (isCompleted(c))
                continue;
            icaltimetype due = propertyTime(c, ICAL_DUE_PROPERTY);
            icalproperty* duration = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY);
            if (!usable(due) && usable(start) && duration != nullptr)
                due = icaltime_add(start, icalproperty_get_duration(duration));
            // A to-do without a due day belongs to no day.
            if (!usable(due))
                continue;
            item.kind = CalendarEntry::Kind::ToDo;
            item.dateOnly = due.is_date;
            // Recurrence rules count from DTSTART; the to-do is shown on its due day.
            if (usable(start) && start.is_date == due.is_date) {
                item.anchor = start;
                item.offset = due.is_date ? wallDate(start).daysTo(wallDate(due))
                                          : localTime(start).secsTo(localTime(due));
            } else {
                item.anchor = due;
            }
        }

        if (!override) {
            for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p != nullptr;
                 p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
                const icalrecurrencetype rule = icalproperty_get_rrule(p);
                if (rule.freq != ICAL_NO_RECURRENCE)
                    item.rules.push_back(rule);
            }
            for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p != nullptr;
                 p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
                const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
                const icaltimetype at = withZone(usable(value.time) ? value.time : value.period.start, p, c);
                if (usable(at))
                    item.extraDates.push_back(at);
            }
        }
        if (item.rules.empty() && item.extraDates.empty()) {
            if (auto occurrence = occurrenceAt(item, item.anchor)) {
                const std::size_t index = calendar.singles.size();
                calendar.singles.push_back(std::move(*occurrence));
                const Occurrence& added = calendar.singles.back();
                if (added.firstDay.daysTo(added.lastDay) > LongSpanDays) {
                    calendar.longSingles.push_back(index);
                } else {
                    for (QDate day = added.firstDay; day <= added.lastDay; day = day.addDays(1))
                        calendar.singlesByDay[day].push_back(index);
                }
            }
            continue;
        }
        // Without a rule DTSTART is still the first occurrence, beside the extra dates.
        if (item.rules.empty())
            item.extraDates.push_back(item.anchor);
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype at = withZone(icalproperty_get_exdate(p), p, c);
            if (usable(at))
                item.excluded.add(at);
        }
        item.replaced = replacedByUid.value(uidOf(c));
        calendar.series.push_back(std::move(item));
    }
    calendar.root = std::move(root);
    calendar.readable = true;
    return std::nullopt;
}

void CalendarSource::expandWindow(const QDate& day) const
{
    const qint64 julian = day.toJulianDay();
    const QDate first = QDate::fromJulianDay(julian - (julian % WindowDays + WindowDays) % WindowDays);
    if (m_window && m_window->first == first)
        return;
    auto window = std::make_unique<Window>();
    window->first = first;
    window->days.resize(std::size_t(WindowDays));
    const QDate end = first.addDays(WindowDays);
    for (const auto& calendar : m_calendars) {
        for (const Item& item : calendar->series)
            expandSeries(item, first, end, window->days);
    }
    m_window = std::move(window);
}

std::vector<CalendarEntry> CalendarSource::entriesOn(const QDate& day) const
{
    std::vector<CalendarEntry> entries;
    if (!day.isValid())
        return entries;
    std::vector<const Occurrence*> found;
    bool recurring = false;
    for (const auto& calendar : m_calendars) {
        recurring = recurring || !calendar->series.empty();
        const auto filed = calendar->singlesByDay.constFind(day);
        if (filed != calendar->singlesByDay.cend()) {
            for (const std::size_t index : *filed)
                found.push_back(&calendar->singles[index]);
        }
        for (const std::size_t index : calendar->longSingles) {
            const Occurrence& o = calendar->singles[index];
            if (o.firstDay <= day && day <= o.lastDay)
                found.push_back(&o);
        }
    }
    if (recurring) {
        expandWindow(day);
        for (const Occurrence& o : m_window->days[std::size_t(m_window->first.daysTo(day))])
            found.push_back(&o);
    }
    std::sort(found.begin(), found.end(), [](const Occurrence* a, const Occurrence* b) {
        if (a->entry.kind != b->entry.kind)
            return a->entry.kind < b->entry.kind;
        if (a->entry.start != b->entry.start)
            return a->entry.start < b->entry.start;
        return a->order < b->order;
    });
    entries.reserve(found.size());
    for (const Occurrence* o : found)
        entries.push_back(o->entry);
    return entries;
}
