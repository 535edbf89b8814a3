#include "ticker/CalendarSource.h"
#include "ticker/ScheduleSource.h"
#include "ticker/StripDrawing.h"
#include "ticker/TickerState.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int EventCount = 5000;
const QDate FirstDay(2024, 1, 1);
const QDate LastDay(2026, 12, 31);

const char* const TimeZone
    = "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
      "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\n"
      "DTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
      "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\n"
      "DTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n"
      "END:VTIMEZONE\r\n";

// The kinds of recurrence a synced calendar holds, most of them without an end.
const char* const Rules[] = {
    "FREQ=WEEKLY",
    "FREQ=WEEKLY;BYDAY=MO,WE,FR",
    "FREQ=DAILY;INTERVAL=2",
    "FREQ=MONTHLY;BYMONTHDAY=15",
    "FREQ=MONTHLY;BYDAY=2TU",
    "FREQ=YEARLY",
    "FREQ=DAILY;COUNT=20",
    "FREQ=WEEKLY;INTERVAL=2;UNTIL=20261231T000000Z",
};

QByteArray stamp(const QDate& day, int hour, int minute)
{
    return day.toString(u"yyyyMMdd"_s).toLatin1() + 'T' + QByteArray::number(hour).rightJustified(2, '0')
        + QByteArray::number(minute).rightJustified(2, '0') + "00";
}

// 5,000 entries over three years: a third recurring, one in eight all day, one in ten a to-do, a quarter in
// New York time and some in UTC, each recurring one with an exception now and then.
class GeneratedCalendar {
public:
    GeneratedCalendar()
    {
        QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Dayvane bench//EN\r\n";
        ics += TimeZone;
        QRandomGenerator random(20240101);
        const int days = int(FirstDay.daysTo(LastDay)) + 1;
        for (int i = 0; i < EventCount; ++i) {
            const QDate day = FirstDay.addDays(random.bounded(days));
            const int hour = 7 + random.bounded(12);
            const int minute = 15 * random.bounded(4);
            const QByteArray uid = "UID:bench-" + QByteArray::number(i) + "@example.org\r\n";
            if (i % 10 == 9) {
                ics += "BEGIN:VTODO\r\n" + uid
                    + "DTSTAMP:20240101T000000Z\r\nDUE;VALUE=DATE:" + day.toString(u"yyyyMMdd"_s).toLatin1()
                    + "\r\nSUMMARY:To-do " + QByteArray::number(i) + "\r\nEND:VTODO\r\n";
                continue;
            }
            ics += "BEGIN:VEVENT\r\n" + uid + "DTSTAMP:20240101T000000Z\r\n";
            if (i % 8 == 7) {
                ics += "DTSTART;VALUE=DATE:" + day.toString(u"yyyyMMdd"_s).toLatin1() + "\r\nDTEND;VALUE=DATE:"
                    + day.addDays(1 + random.bounded(3)).toString(u"yyyyMMdd"_s).toLatin1() + "\r\n";
            } else if (i % 4 == 0) {
                ics += "DTSTART;TZID=America/New_York:" + stamp(day, hour, minute)
                    + "\r\nDTEND;TZID=America/New_York:" + stamp(day, hour + 1, minute) + "\r\n";
            } else if (i % 4 == 1) {
                ics += "DTSTART:" + stamp(day, hour, minute) + "Z\r\nDURATION:PT45M\r\n";
            } else {
                ics += "DTSTART:" + stamp(day, hour, minute) + "\r\nDTEND:" + stamp(day, hour + 2, minute)
                    + "\r\n";
            }
            if (i % 3 == 0) {
                ics += QByteArray("RRULE:") + Rules[(i / 3) % std::size(Rules)] + "\r\n";
                if (i % 2 == 0 && i % 8 != 7)
                    ics += "EXDATE:" + stamp(day.addDays(7), hour, minute) + (i % 4 == 1 ? "Z" : "") + "\r\n";
            }
            ics += "SUMMARY:Event " + QByteArray::number(i) + " in room " + QByteArray::number(i % 40)
                + "\r\nEND:VEVENT\r\n";
        }
        ics += "END:VCALENDAR\r\n";
        m_path = m_dir.path() + u"/bench.ics"_s;
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(ics);
    }

    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Milliseconds of processor time this thread has used: the slowest change is judged by the work it takes, not by
// what else the machine was running meanwhile.
double threadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

const GeneratedCalendar& generatedCalendar()
{
    static const GeneratedCalendar calendar;
    return calendar;
}

void BM_CalendarLoad(benchmark::State& bench)
{
    CalendarSource source;
    for (auto _ : bench)
        benchmark::DoNotOptimize(source.load({ generatedCalendar().path() }));
    bench.counters["events"] = EventCount;
}
BENCHMARK(BM_CalendarLoad)->Unit(benchmark::kMillisecond);

// One change of day after another, stepping (arg 1) as the day buttons do or jumping anywhere in the three
// years (arg 0). "p95_ms" and "max_ms" are the processor time of the changes: each must stay within a frame
// (16 ms).
void BM_CalendarChangeOfDay(benchmark::State& bench)
{
    CalendarSource source;
    source.load({ generatedCalendar().path() });
    const bool stepping = bench.range(0) != 0;
    const int days = int(FirstDay.daysTo(LastDay)) + 1;
    QRandomGenerator random(7);
    QDate day = FirstDay;
    // The first day asked for also sets libical up (time zone tables, the recurrence engine): counted apart.
    double start = threadMilliseconds();
    source.entriesOn(FirstDay.addDays(days / 2));
    bench.counters["first_ms"] = threadMilliseconds() - start;
    std::vector<double> times;
    std::size_t entries = 0;
    for (auto _ : bench) {
        day = stepping ? (day < LastDay ? day.addDays(1) : FirstDay) : FirstDay.addDays(random.bounded(days));
        start = threadMilliseconds();
        const DayEntries found = source.entriesOn(day);
        times.push_back(threadMilliseconds() - start);
        entries += found.size();
    }
    // On a machine shared with other work a few changes take far longer than the work they do: the 95th
    // percentile beside the maximum tells the two apart.
    std::sort(times.begin(), times.end());
    bench.counters["p95_ms"] = times.empty() ? 0 : times[times.size() * 95 / 100];
    bench.counters["max_ms"] = times.empty() ? 0 : times.back();
    bench.counters["entries_per_day"] = benchmark::Counter(double(entries), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CalendarChangeOfDay)->ArgName("stepping")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The whole change of day as the ticker makes it: the day's entries with the calendar's, measured and drawn.
void BM_TickerChangeOfDayWithCalendar(benchmark::State& bench)
{
    CalendarSource calendar;
    calendar.load({ generatedCalendar().path() });
    TickerState state;
    state.picText.Font = QFont(u"Microsoft Sans Serif"_s, 9);
    ScheduleSource source;
    source.setCalendar(&calendar);
    const int days = int(FirstDay.daysTo(LastDay)) + 1;
    QRandomGenerator random(11);
    std::vector<double> times;
    for (auto _ : bench) {
        const QString day = FirstDay.addDays(random.bounded(days)).toString(u"M/d/yyyy"_s);
        const double start = threadMilliseconds();
        const DayEntries entries = source.BuildDayItems(day, TypeFilter::Both);
        StripDrawing(state, TickerMode::Horizontal, 0).DrawStrip(state.picText, entries);
        times.push_back(threadMilliseconds() - start);
    }
    std::sort(times.begin(), times.end());
    bench.counters["p95_ms"] = times.empty() ? 0 : times[times.size() * 95 / 100];
    bench.counters["max_ms"] = times.empty() ? 0 : times.back();
}
BENCHMARK(BM_TickerChangeOfDayWithCalendar)->Unit(benchmark::kMillisecond);

} // namespace
