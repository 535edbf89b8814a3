#include "CalendarSource.h"

#include "DayEntry.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <libical/ical.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A calendar bigger than this is not one a person keeps; reading it would only stall the ticker.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
// A rule with COUNT is expanded once, at load, up to this many occurrences.
constexpr int MaxCountedOccurrences = 10000;
// A rule's iterator goes on walking to a day at most this far ahead; further, a new one is moved there.
constexpr qint64 MaxWalkDays = 62;
// Days whose occurrences of recurring entries are kept, for going back and forth between a few days.
constexpr qsizetype CachedDays = 64;
// A one-off event longer than this is checked on every day asked for instead of being filed under each day.
constexpr qint64 LongSpanDays = 62;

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

struct IteratorDeleter {
    void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
using IteratorPtr = std::unique_ptr<icalrecur_iterator, IteratorDeleter>;

bool hasParts(const short* parts)
{
    return parts[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

// The days on which a rule can fall, from its BY parts and DTSTART: a quick test that spares asking libical
// about most days of most rules. It may let a day through that has no occurrence, never the other way round.
struct DayFilter {
    quint8 weekdays = 0xFE; // bit n: Qt's day of the week n (1 Monday .. 7 Sunday)
    quint16 months = 0x1FFE; // bit n: month n
    quint32 monthDays = 0xFFFFFFFE; // bit n: day of the month n

    bool admits(const QDate& day) const
    {
        return (weekdays >> day.dayOfWeek() & 1) && (months >> day.month() & 1) && (monthDays >> day.day() & 1);
    }

    static DayFilter of(const icalrecurrencetype& rule, const QDate& anchor)
    {
        DayFilter filter;
        if (rule.rscale != nullptr && *rule.rscale != '\0')
            return filter;
        const bool byDay = hasParts(rule.by_day);
        const bool byMonthDay = hasParts(rule.by_month_day);
        const bool byMonth = hasParts(rule.by_month);
        const bool dayParts = byDay || byMonthDay || hasParts(rule.by_year_day) || hasParts(rule.by_week_no);
        if (byDay) {
            filter.weekdays = 0;
            for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
                const int weekday = icalrecurrencetype_day_day_of_week(rule.by_day[i]); // 1 Sunday .. 7 Saturday
                if (weekday < 1 || weekday > 7)
                    return DayFilter();
                filter.weekdays |= quint8(1 << ((weekday + 5) % 7 + 1));
            }
        } else if (rule.freq == ICAL_WEEKLY_RECURRENCE) {
            filter.weekdays = quint8(1 << anchor.dayOfWeek());
        }
        if (byMonth) {
            filter.months = 0;
            for (int i = 0; i < ICAL_BY_MONTH_SIZE && rule.by_month[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
                const int month = icalrecurrencetype_month_month(rule.by_month[i]);
                if (icalrecurrencetype_month_is_leap(rule.by_month[i]) || month < 1 || month > 12)
                    return DayFilter();
                filter.months |= quint16(1 << month);
            }
        } else if (rule.freq == ICAL_YEARLY_RECURRENCE && !dayParts) {
            filter.months = quint16(1 << anchor.month());
        }
        if (byMonthDay) {
            quint32 days = 0;
            for (int i = 0; i < ICAL_BY_MONTHDAY_SIZE && rule.by_month_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
                const int day = rule.by_month_day[i];
                // Days counted from the month's end stand for different days in different months.
                if (day < 1 || day > 31)
                    return DayFilter { filter.weekdays, filter.months };
                days |= 1U << day;
            }
            filter.monthDays = days;
        } else if ((rule.freq == ICAL_MONTHLY_RECURRENCE || rule.freq == ICAL_YEARLY_RECURRENCE) && !dayParts
            && anchor.day() <= 28) {
            filter.monthDays = 1U << anchor.day();
        }
        return filter;
    }
};

// Where a rule's iterator stands: it has given every occurrence from `covered` on up to `pending` (the first
// one past the last day asked for, not used yet), and keeps those from `covered` on in `given`. The next day
// asked for that starts no earlier and not far ahead goes on from there; libical's set_start, which would move
// it, only works on a new iterator.
struct RuleWalk {
    IteratorPtr iterator;
    QDate covered;
    std::vector<icaltimetype> given;
    std::optional<icaltimetype> pending;
};

// One recurrence rule of an entry.
struct Rule {
    icalrecurrencetype rule {};
    DayFilter filter;
    QDate lastDay; // the wall-clock day of UNTIL; invalid without one
    // A rule of every n-th day or week and nothing else falls on the days a fixed step apart from DTSTART, at
    // its time: those are found without walking. 0 for any other rule.
    qint64 stepDays = 0;
    mutable RuleWalk walk;
};

qint64 plainStepDays(const icalrecurrencetype& rule)
{
    const bool parts = hasParts(rule.by_second) || hasParts(rule.by_minute) || hasParts(rule.by_hour)
        || hasParts(rule.by_day) || hasParts(rule.by_month_day) || hasParts(rule.by_year_day)
        || hasParts(rule.by_week_no) || hasParts(rule.by_month) || hasParts(rule.by_set_pos);
    if (parts || rule.count > 0 || (rule.rscale != nullptr && *rule.rscale != '\0'))
        return 0;
    const qint64 interval = std::max<qint64>(rule.interval, 1);
    if (rule.freq == ICAL_DAILY_RECURRENCE)
        return interval;
    if (rule.freq == ICAL_WEEKLY_RECURRENCE)
        return 7 * interval;
    return 0;
}

// Whether an occurrence comes after the rule's UNTIL.
bool afterUntil(const icaltimetype& at, const icaltimetype& until)
{
    if (icaltime_is_null_time(until))
        return false;
    if (until.is_date || at.is_date)
        return wallDate(at) > wallDate(until);
    if ((at.zone == nullptr) != (until.zone == nullptr))
        return icaltime_compare(at, until) > 0;
    return instantKey(at) > instantKey(until);
}

// What a VEVENT or VTODO is to the ticker.
enum class Kind {
    Untimed, // an all-day event
    Timed, // an event with times
    ToDo, // a to-do due that day and not completed
};

// One VEVENT or VTODO as the ticker needs it.
struct Item {
    Kind kind = Kind::Untimed;
    QString summary;
    icaltimetype anchor {}; // where the recurrence rules start (DTSTART; a to-do without one: DUE)
    bool dateOnly = false; // the shown start is a day, not a time
    qint64 offset = 0; // from the anchor to the shown start (a to-do's DUE): days when dateOnly, else seconds
    qint64 span = 0; // from the shown start to the end: days when dateOnly, else seconds
    std::vector<Rule> rules; // the rules without COUNT; those with one are expanded once, at load
    Exclusions excluded; // EXDATE
    Exclusions replaced; // RECURRENCE-ID of the other components with this UID
    quint64 order = 0;
};

// One occurrence and the local days it is shown on.
struct Occurrence {
    Kind kind = Kind::Untimed;
    bool dateOnly = false;
    // Untimed: the first day of the event at 0:00. Timed: its start. To-do: when it is due. In the local zone.
    QDateTime start;
    // Timed: its end (the same as start for an event without one). Otherwise as start.
    QDateTime end;
    QString summary; // on one line
    QDate firstDay;
    QDate lastDay;
    quint64 order = 0;
};

std::optional<Occurrence> occurrenceAt(const Item& item, const icaltimetype& at)
{
    Occurrence o;
    o.order = item.order;
    o.kind = item.kind;
    o.dateOnly = item.dateOnly;
    o.summary = item.summary;
    if (item.dateOnly) {
        o.firstDay = wallDate(at).addDays(item.offset);
        o.lastDay
            = item.kind == Kind::Untimed ? o.firstDay.addDays(std::max<qint64>(item.span, 1) - 1) : o.firstDay;
        o.start = QDateTime(o.firstDay, QTime(0, 0));
        o.end = o.start;
    } else {
        o.start = localTime(at).addSecs(item.offset);
        o.end = o.start.addSecs(item.span);
        o.firstDay = o.start.date();
        // An event that ends at midnight does not touch the next day.
        o.lastDay = o.end > o.start && item.kind == Kind::Timed ? o.end.addMSecs(-1).date() : o.firstDay;
    }
    if (!o.firstDay.isValid() || !o.lastDay.isValid())
        return std::nullopt;
    return o;
}

// The occurrence as the ticker shows it. Its summary is plain text: each ampersand is doubled to be drawn as one.
DayEntry dayEntry(const Occurrence& o)
{
    DayEntry entry;
    entry.source = DayEntry::Source::Calendar;
    entry.kind = o.kind == Kind::ToDo ? DayEntry::Kind::ToDo : DayEntry::Kind::Event;
    entry.allDay = o.kind == Kind::Untimed || (o.kind == Kind::ToDo && o.dateOnly);
    entry.start = o.start;
    entry.end = o.end;
    if (o.kind == Kind::Timed) {
        // An entry without an end shows its start alone, not "9:00 am-9:00 am".
        entry.text = (o.end > o.start ? DayEntry::clockText(o.start) + u'-' + DayEntry::clockText(o.end)
                                      : DayEntry::clockText(o.start))
            + u"  "_s;
    }
    entry.text += QString(o.summary).replace(u'&', u"&&"_s);
    return entry;
}

bool isLeftOut(const Item& item, const icaltimetype& at)
{
    return item.excluded.covers(at) || item.replaced.covers(at);
}

// The local day asked for, with the wall-clock days it covers in each time zone met so far.
struct DayQuery {
    QDate day;
    qint64 start = 0; // seconds since the epoch of the day's first and last second
    qint64 last = 0;
    std::vector<std::pair<const icaltimezone*, std::pair<QDate, QDate>>> zones;

    explicit DayQuery(const QDate& shown)
        : day(shown)
        , start(QDateTime(shown, QTime(0, 0)).toSecsSinceEpoch())
        , last(QDateTime(shown.addDays(1), QTime(0, 0)).toSecsSinceEpoch() - 1)
    {
    }

    std::pair<QDate, QDate> wallDays(const icaltimezone* zone)
    {
        for (const auto& known : zones) {
            if (known.first == zone)
                return known.second;
        }
        const std::pair<QDate, QDate> days { wallDate(icaltime_from_timet_with_zone(time_t(start), 0, zone)),
            wallDate(icaltime_from_timet_with_zone(time_t(last), 0, zone)) };
        zones.emplace_back(zone, days);
        return days;
    }
};

// The wall-clock days, in the item's own zone, on which an occurrence can start and still be shown on the day.
std::pair<QDate, QDate> candidateDays(const Item& item, DayQuery& query)
{
    if (item.dateOnly) {
        const qint64 length = item.kind == Kind::Untimed ? std::max<qint64>(item.span, 1) : 1;
        return { query.day.addDays(-item.offset - (length - 1)), query.day.addDays(-item.offset) };
    }
    const auto [first, last]
        = item.anchor.zone != nullptr ? query.wallDays(item.anchor.zone) : std::pair { query.day, query.day };
    const auto wholeDays = [](qint64 seconds) { return seconds > 0 ? (seconds + 86399) / 86400 : 0; };
    return { first.addDays(-wholeDays(item.offset + item.span)), last.addDays(wholeDays(-item.offset)) };
}

// Where to move a rule's iterator to reach the day `from`. libical counts INTERVAL again from the day it is
// moved to, so for an interval the day is one in step with DTSTART. Invalid: walk from DTSTART.
QDate jumpTarget(const icalrecurrencetype& rule, const QDate& anchor, const QDate& from)
{
    const int interval = std::max<int>(rule.interval, 1);
    if (interval == 1)
        return from;
    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        return anchor.addDays(anchor.daysTo(from) / interval * interval);
    case ICAL_WEEKLY_RECURRENCE:
        return anchor.addDays(anchor.daysTo(from) / (7 * interval) * (7 * interval));
    case ICAL_MONTHLY_RECURRENCE: {
        const int months = (from.year() - anchor.year()) * 12 + from.month() - anchor.month();
        return QDate(anchor.year(), anchor.month(), 1).addMonths(months / interval * interval);
    }
    case ICAL_YEARLY_RECURRENCE:
        return QDate(anchor.year() + (from.year() - anchor.year()) / interval * interval, 1, 1);
    default:
        return QDate();
    }
}

// The occurrences of a recurring item that are shown on the day.
void occurrencesOn(const Item& item, DayQuery& query, std::vector<Occurrence>& found)
{
    const auto [from, to] = candidateDays(item, query);
    const QDate anchorDay = wallDate(item.anchor);
    if (to < anchorDay)
        return;
    for (const Rule& rule : item.rules) {
        if (rule.lastDay.isValid() && from > rule.lastDay)
            continue;
        bool possible = false;
        for (QDate day = std::max(from, anchorDay); day <= to && !possible; day = day.addDays(1))
            possible = day == anchorDay || rule.filter.admits(day);
        if (!possible)
            continue;
        const auto take = [&](const icaltimetype& at) {
            if (isLeftOut(item, at))
                return;
            std::optional<Occurrence> o = occurrenceAt(item, at);
            if (o && o->firstDay <= query.day && query.day <= o->lastDay)
                found.push_back(std::move(*o));
        };
        if (rule.stepDays > 0) {
            for (QDate day = std::max(from, anchorDay); day <= to; day = day.addDays(1)) {
                if (anchorDay.daysTo(day) % rule.stepDays != 0)
                    continue;
                icaltimetype at = item.anchor;
                at.year = day.year();
                at.month = day.month();
                at.day = day.day();
                if (afterUntil(at, rule.rule.until))
                    break;
                take(at);
            }
            continue;
        }
        RuleWalk& walk = rule.walk;
        const bool goOn = walk.iterator && walk.covered <= from
            && (!walk.pending || wallDate(*walk.pending).daysTo(from) <= MaxWalkDays);
        if (!goOn) {
            walk = RuleWalk();
            walk.iterator.reset(icalrecur_iterator_new(rule.rule, item.anchor));
            if (!walk.iterator)
                continue;
            const QDate target = from > anchorDay ? jumpTarget(rule.rule, anchorDay, from) : QDate();
            if (target.isValid() && target > anchorDay) {
                icaltimetype start = item.anchor;
                start.year = target.year();
                start.month = target.month();
                start.day = target.day();
                start.hour = start.minute = start.second = 0;
                icalrecur_iterator_set_start(walk.iterator.get(), start);
            }
        }
        walk.covered = from;
        walk.given.erase(walk.given.begin(),
            std::find_if(walk.given.begin(), walk.given.end(),
                [&](const icaltimetype& at) { return wallDate(at) >= from; }));
        for (const icaltimetype& at : walk.given) {
            if (wallDate(at) <= to)
                take(at);
        }
        while (true) {
            icaltimetype at;
            if (walk.pending) {
                at = *walk.pending;
                walk.pending.reset();
            } else {
                at = icalrecur_iterator_next(walk.iterator.get());
                if (icaltime_is_null_time(at))
                    break;
                if (!at.is_date)
                    at.zone = item.anchor.zone;
            }
            const QDate day = wallDate(at);
            if (!day.isValid())
                break;
            if (day > to) {
                walk.pending = at;
                break;
            }
            if (day < from)
                continue;
            walk.given.push_back(at);
            take(at);
        }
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

    void addSingle(Occurrence&& occurrence)
    {
        const std::size_t index = singles.size();
        singles.push_back(std::move(occurrence));
        const Occurrence& added = singles.back();
        if (added.firstDay.daysTo(added.lastDay) > LongSpanDays) {
            longSingles.push_back(index);
        } else {
            for (QDate day = added.firstDay; day <= added.lastDay; day = day.addDays(1))
                singlesByDay[day].push_back(index);
        }
    }

    void clear()
    {
        series.clear();
        singles.clear();
        singlesByDay.clear();
        longSingles.clear();
        root.reset();
    }
};

struct CalendarSource::DayCache {
    QHash<QDate, std::vector<Occurrence>> recurring;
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
    m_cache.reset();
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
    m_cache.reset();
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
            item.kind = item.dateOnly ? Kind::Untimed : Kind::Timed;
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
            item.kind = Kind::ToDo;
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

        std::vector<icalrecurrencetype> counted;
        std::vector<icaltimetype> extraDates;
        if (!override) {
            const QDate anchorDay = wallDate(item.anchor);
            for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p != nullptr;
                 p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
                const icalrecurrencetype rule = icalproperty_get_rrule(p);
                if (rule.freq == ICAL_NO_RECURRENCE)
                    continue;
                if (rule.count > 0) {
                    counted.push_back(rule);
                    continue;
                }
                Rule& added = item.rules.emplace_back();
                added.rule = rule;
                added.filter = DayFilter::of(rule, anchorDay);
                added.stepDays = plainStepDays(rule);
                // UNTIL may be in UTC: its day in the entry's zone can be the next one.
                if (!icaltime_is_null_time(rule.until))
                    added.lastDay = wallDate(rule.until).addDays(1);
            }
            for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p != nullptr;
                 p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
                const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
                const icaltimetype at = withZone(usable(value.time) ? value.time : value.period.start, p, c);
                if (usable(at))
                    extraDates.push_back(at);
            }
        }
        if (item.rules.empty() && counted.empty() && extraDates.empty()) {
            if (auto occurrence = occurrenceAt(item, item.anchor))
                calendar.addSingle(std::move(*occurrence));
            continue;
        }
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype at = withZone(icalproperty_get_exdate(p), p, c);
            if (usable(at))
                item.excluded.add(at);
        }
        item.replaced = replacedByUid.value(uidOf(c));

        // What is finite is worked out once: the extra dates and the rules with COUNT. Without any rule DTSTART
        // is still the first occurrence, beside the extra dates.
        if (item.rules.empty() && counted.empty())
            extraDates.push_back(item.anchor);
        for (icaltimetype at : extraDates) {
            if (isLeftOut(item, at))
                continue;
            if (auto occurrence = occurrenceAt(item, at))
                calendar.addSingle(std::move(*occurrence));
        }
        for (const icalrecurrencetype& rule : counted) {
            const IteratorPtr iterator(icalrecur_iterator_new(rule, item.anchor));
            if (!iterator)
                continue;
            int n = 0;
            for (icaltimetype at = icalrecur_iterator_next(iterator.get());
                 !icaltime_is_null_time(at) && n < MaxCountedOccurrences;
                 at = icalrecur_iterator_next(iterator.get()), ++n) {
                if (!at.is_date)
                    at.zone = item.anchor.zone;
                if (isLeftOut(item, at))
                    continue;
                if (auto occurrence = occurrenceAt(item, at))
                    calendar.addSingle(std::move(*occurrence));
            }
        }
        if (!item.rules.empty())
            calendar.series.push_back(std::move(item));
    }
    calendar.root = std::move(root);
    return std::nullopt;
}

DayEntries CalendarSource::entriesOn(const QDate& day) const
{
    DayEntries entries;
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
        if (!m_cache)
            m_cache = std::make_unique<DayCache>();
        auto cached = m_cache->recurring.find(day);
        if (cached == m_cache->recurring.end()) {
            if (m_cache->recurring.size() >= CachedDays)
                m_cache->recurring.clear();
            std::vector<Occurrence> occurrences;
            DayQuery query(day);
            for (const auto& calendar : m_calendars) {
                for (const Item& item : calendar->series)
                    occurrencesOn(item, query, occurrences);
            }
            cached = m_cache->recurring.insert(day, std::move(occurrences));
        }
        for (const Occurrence& o : *cached)
            found.push_back(&o);
    }
    // In time order only: the blocks of the day are made once, by the day query, for every source alike.
    std::sort(found.begin(), found.end(), [](const Occurrence* a, const Occurrence* b) {
        if (a->start != b->start)
            return a->start < b->start;
        return a->order < b->order;
    });
    entries.reserve(found.size());
    for (const Occurrence* o : found)
        entries.push_back(dayEntry(*o));
    return entries;
}
