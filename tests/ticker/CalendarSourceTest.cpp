/*
 * Tests CalendarSource, which loads iCalendar files and answers, for each local day, the entries
 * the ticker shows. Each test writes calendars into its TempEnvironment folder through write,
 * which wraps bare VEVENT and VTODO lines in a VCALENDAR that also defines the New York zone.
 * lines flattens the answers into strings that can be compared. The four tests cover a table of
 * named cases, three years of days checked against occurrences computed directly with libical,
 * load problems and reloads, and the stored list of files.
 */
#include "ticker/CalendarSource.h"

#include "../support/TempEnvironment.h"
#include "../support/TestFiles.h"
#include "shell/registry/HiveStore.h"
#include "shell/settings/SettingsStore.h"
#include "ticker/ScheduleSource.h"

#include <QFile>
#include <QLocale>
#include <QMap>
#include <gtest/gtest.h>
#include <libical/ical.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The America/New_York zone with its daylight and standard rules, placed in every written calendar
// so that TZID=America/New_York resolves from the file itself.
const char* const NewYork = "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
                            "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\n"
                            "DTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
                            "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\n"
                            "DTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n"
                            "END:VTIMEZONE\r\n";

QByteArray calendarText(const QByteArray& components)
{
    // The header and the zone come first, then each non-empty line of components ends in CRLF as
    // iCalendar requires: "A\nB" becomes "A\r\nB\r\n" before END:VCALENDAR.
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Dayvane tests//EN\r\n" + QByteArray(NewYork);
    for (const QByteArray& line : components.split('\n')) {
        if (!line.isEmpty())
            text += line + "\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

QString kindName(const DayEntry& entry)
{
    if (entry.kind == DayEntry::Kind::ToDo)
        return entry.allDay ? u"todo"_s : u"timed-todo"_s;
    return entry.allDay ? u"untimed"_s : u"timed"_s;
}

/** The entries as "kind start-end text" lines, times as yyyy-MM-dd HH:mm in the local zone (UTC here); the
 *  text of a timed event begins with its times as the ticker shows them. */
QStringList lines(const DayEntries& entries)
{
    QStringList result;
    for (const DayEntry& e : entries) {
        // Every entry the source answers must be marked as coming from a calendar.
        EXPECT_EQ(e.source, DayEntry::Source::Calendar);
        QString line = kindName(e) + u' ' + e.start.toString(u"yyyy-MM-dd HH:mm"_s);
        // Only timed events carry an end; all-day events and to-dos show their start alone.
        if (e.kind == DayEntry::Kind::Event && !e.allDay)
            line += u'-' + e.end.toString(u"yyyy-MM-dd HH:mm"_s);
        result.append(line + u' ' + e.text);
    }
    return result;
}

/** A timed event's times as the ticker shows them with the organizer's 12-hour clock. */
QString shownSpan(const QDateTime& start, const QDateTime& end)
{
    // The C locale keeps the am/pm text independent of the machine's language; 13:00 shows as
    // "1:00 pm".
    const auto clock = [](const QDateTime& t) { return QLocale::c().toString(t.time(), u"h:mm ap"_s).toLower(); };
    // A span whose end is not after its start shows only the start; the two trailing spaces make
    // the result a prefix for the summary, e.g. "9:00 am-10:00 am  ".
    return (end > start ? clock(start) + u'-' + clock(end) : clock(start)) + u"  "_s;
}

class CalendarSourceTest : public ::testing::Test {
protected:
    // Every call writes into the same temporary root, so reusing a name replaces the earlier file.
    QString write(const QString& name, const QByteArray& components)
    {
        const QString path = m_env.root() + u'/' + name;
        writeFile(path, calendarText(components));
        return path;
    }

    TempEnvironment m_env;
};

// The day expansion, one calendar a row: what each day shows, in the order the ticker shows it.
TEST_F(CalendarSourceTest, DaysShowTheirOccurrences)
{
    // Each case pairs one calendar with one day and the exact lines expected there, in the
    // ticker's order.
    const struct {
        // The label SCOPED_TRACE attaches to failures of this case.
        const char* name;
        // Bare component lines; write wraps them with calendarText.
        QByteArray components;
        // Worked days: on 2024-01-10 the weekly to-do that starts on 01-01 and is due 01-03 has an
        // occurrence starting 01-08, due 01-10. On 2024-01-02 the event ending exactly at 00:00
        // shows nothing. On 2025-02-02 the 2025 ski week, 01-28 up to 02-04, shows its start of
        // 01-28.
        QDate day;
        // Times are expected in UTC, the local zone here: 09:00 in Berlin in July (UTC+2) shows as
        // 07:00, and the EXDATE 13:00Z on 4 January is 08:00 in New York (UTC-5), the series' own
        // time, which is why it removes that day. The ampersand of a summary appears doubled in
        // the text.
        QStringList expected;
    } cases[] = {
        { "RECURRENCE-ID before its series, moving one occurrence to another day",
            "BEGIN:VEVENT\nUID:a\nRECURRENCE-ID:20240108T090000\nDTSTART:20240110T130000\nDTEND:20240110T140000\n"
            "SUMMARY:Moved\nEND:VEVENT\n"
            "BEGIN:VEVENT\nUID:a\nDTSTART:20240101T090000\nDTEND:20240101T100000\nRRULE:FREQ=DAILY\n"
            "SUMMARY:Daily\nEND:VEVENT",
            QDate(2024, 1, 10),
            { u"timed 2024-01-10 09:00-2024-01-10 10:00 9:00 am-10:00 am  Daily"_s,
                u"timed 2024-01-10 13:00-2024-01-10 14:00 1:00 pm-2:00 pm  Moved"_s } },
        { "the replaced occurrence is gone",
            "BEGIN:VEVENT\nUID:a\nRECURRENCE-ID:20240108T090000\nDTSTART:20240110T130000\nSUMMARY:Moved\nEND:"
            "VEVENT\n"
            "BEGIN:VEVENT\nUID:a\nDTSTART:20240101T090000\nRRULE:FREQ=DAILY\nSUMMARY:Daily\nEND:VEVENT",
            QDate(2024, 1, 8), {} },
        { "a cancelled occurrence is gone",
            "BEGIN:VEVENT\nUID:b\nDTSTART:20240101T090000\nRRULE:FREQ=WEEKLY\nSUMMARY:Weekly\nEND:VEVENT\n"
            "BEGIN:VEVENT\nUID:b\nRECURRENCE-ID:20240115T090000\nDTSTART:20240115T090000\nSTATUS:CANCELLED\n"
            "SUMMARY:Weekly\nEND:VEVENT",
            QDate(2024, 1, 15), {} },
        { "EXDATE as a date leaves out that day's occurrence",
            "BEGIN:VEVENT\nUID:c\nDTSTART;TZID=America/New_York:20240101T080000\nRRULE:FREQ=DAILY\n"
            "EXDATE;VALUE=DATE:20240103\nSUMMARY:Early\nEND:VEVENT",
            QDate(2024, 1, 3), {} },
        { "EXDATE in UTC for a zoned series",
            "BEGIN:VEVENT\nUID:c\nDTSTART;TZID=America/New_York:20240101T080000\nRRULE:FREQ=DAILY\n"
            "EXDATE:20240104T130000Z\nSUMMARY:Early\nEND:VEVENT",
            QDate(2024, 1, 4), {} },
        { "RDATE adds to the rule",
            "BEGIN:VEVENT\nUID:d\nDTSTART:20240101T090000\nRRULE:FREQ=MONTHLY\nRDATE:20240117T180000\n"
            "SUMMARY:Extra\nEND:VEVENT",
            QDate(2024, 1, 17), { u"timed 2024-01-17 18:00-2024-01-17 18:00 6:00 pm  Extra"_s } },
        { "RDATE without a rule keeps DTSTART",
            "BEGIN:VEVENT\nUID:d\nDTSTART:20240101T090000\nRDATE:20240117T180000\nSUMMARY:Twice\nEND:VEVENT",
            QDate(2024, 1, 1), { u"timed 2024-01-01 09:00-2024-01-01 09:00 9:00 am  Twice"_s } },
        { "an event that ends at midnight stays on its day",
            "BEGIN:VEVENT\nUID:e\nDTSTART:20240101T220000\nDTEND:20240102T000000\nSUMMARY:Late\nEND:VEVENT",
            QDate(2024, 1, 2), {} },
        { "a week-long recurring event across months",
            "BEGIN:VEVENT\nUID:f\nDTSTART;VALUE=DATE:20240128\nDTEND;VALUE=DATE:20240204\nRRULE:FREQ=YEARLY\n"
            "SUMMARY:Ski week\nEND:VEVENT",
            QDate(2025, 2, 2), { u"untimed 2025-01-28 00:00 Ski week"_s } },
        { "an event of a hundred days",
            "BEGIN:VEVENT\nUID:g\nDTSTART;VALUE=DATE:20240101\nDTEND;VALUE=DATE:20240410\nSUMMARY:Term\nEND:"
            "VEVENT",
            QDate(2024, 3, 1), { u"untimed 2024-01-01 00:00 Term"_s } },
        { "a recurring to-do is due on each occurrence's due day",
            "BEGIN:VTODO\nUID:h\nDTSTART;VALUE=DATE:20240101\nDUE;VALUE=DATE:20240103\nRRULE:FREQ=WEEKLY\n"
            "SUMMARY:Report\nEND:VTODO",
            QDate(2024, 1, 10), { u"todo 2024-01-10 00:00 Report"_s } },
        { "a to-do at 100 per cent is done",
            "BEGIN:VTODO\nUID:i\nDUE;VALUE=DATE:20240103\nPERCENT-COMPLETE:100\nSUMMARY:Done\nEND:VTODO",
            QDate(2024, 1, 3), {} },
        { "a to-do without a due day belongs to no day",
            "BEGIN:VTODO\nUID:j\nDTSTART;VALUE=DATE:20240103\nSUMMARY:Someday\nEND:VTODO", QDate(2024, 1, 3), {} },
        { "an event without DTSTART is left out, the next one shown",
            "BEGIN:VEVENT\nUID:k\nSUMMARY:Nowhere\nEND:VEVENT\n"
            "BEGIN:VEVENT\nUID:l\nDTSTART:20240103T070000Z\nSUMMARY:Here\nEND:VEVENT",
            QDate(2024, 1, 3), { u"timed 2024-01-03 07:00-2024-01-03 07:00 7:00 am  Here"_s } },
        { "a summary of several lines is one line, ampersand kept",
            "BEGIN:VEVENT\nUID:m\nDTSTART;VALUE=DATE:20240103\nSUMMARY:Fish & chips\\nwith Ann\nEND:VEVENT",
            QDate(2024, 1, 3), { u"untimed 2024-01-03 00:00 Fish && chips with Ann"_s } },
        { "a zone the file does not define, known to the system",
            "BEGIN:VEVENT\nUID:n\nDTSTART;TZID=Europe/Berlin:20240703T090000\nSUMMARY:Berlin\nEND:VEVENT",
            QDate(2024, 7, 3), { u"timed 2024-07-03 07:00-2024-07-03 07:00 7:00 am  Berlin"_s } },
        { "in time order, then file order (the blocks are the day query's)",
            "BEGIN:VTODO\nUID:o1\nDUE:20240103T060000Z\nSUMMARY:Todo\nEND:VTODO\n"
            "BEGIN:VEVENT\nUID:o2\nDTSTART:20240103T100000Z\nSUMMARY:Second\nEND:VEVENT\n"
            "BEGIN:VEVENT\nUID:o3\nDTSTART:20240103T080000Z\nSUMMARY:First\nEND:VEVENT\n"
            "BEGIN:VEVENT\nUID:o4\nDTSTART:20240103T100000Z\nSUMMARY:Third\nEND:VEVENT\n"
            "BEGIN:VEVENT\nUID:o5\nDTSTART;VALUE=DATE:20240103\nSUMMARY:All day\nEND:VEVENT",
            QDate(2024, 1, 3),
            { u"untimed 2024-01-03 00:00 All day"_s, u"timed-todo 2024-01-03 06:00 Todo"_s,
                u"timed 2024-01-03 08:00-2024-01-03 08:00 8:00 am  First"_s,
                u"timed 2024-01-03 10:00-2024-01-03 10:00 10:00 am  Second"_s,
                u"timed 2024-01-03 10:00-2024-01-03 10:00 10:00 am  Third"_s } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh source for each case, so no entries carry over, while write overwrites the same
        // case.ics each time.
        CalendarSource source;
        // An empty list of problems means the file loaded.
        EXPECT_TRUE(source.load({ write(u"case.ics"_s, c.components) }).isEmpty());
        EXPECT_EQ(lines(source.entriesOn(c.day)), c.expected);
    }
}

// Days are worked out one at a time from where the rules stand, and kept for a while: stepping through three
// years forwards, then jumping about, gives every day exactly the occurrences that walking each rule from its
// DTSTART gives.
TEST_F(CalendarSourceTest, EveryDayMatchesTheRulesWalkedFromTheStart)
{
    // The rules cover intervals, a week start, positional and negative BYDAY, BYSETPOS, BYWEEKNO,
    // BYYEARDAY, UNTIL, COUNT, and day 31, which some months lack.
    const char* const rules[] = {
        "FREQ=DAILY",
        "FREQ=DAILY;INTERVAL=3",
        "FREQ=WEEKLY",
        "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH",
        "FREQ=WEEKLY;INTERVAL=3",
        "FREQ=WEEKLY;INTERVAL=2;WKST=SU;BYDAY=SU,WE",
        "FREQ=MONTHLY;INTERVAL=2;BYDAY=1MO",
        "FREQ=MONTHLY;INTERVAL=5",
        "FREQ=YEARLY;INTERVAL=2",
        "FREQ=HOURLY;INTERVAL=25",
        "FREQ=MONTHLY",
        "FREQ=MONTHLY;BYMONTHDAY=-1",
        "FREQ=MONTHLY;BYDAY=-1FR",
        "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1",
        "FREQ=YEARLY",
        "FREQ=YEARLY;BYMONTH=2,8;BYDAY=2WE",
        "FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO",
        "FREQ=YEARLY;BYYEARDAY=100",
        "FREQ=WEEKLY;UNTIL=20241231T235959Z",
        "FREQ=DAILY;COUNT=40",
        "FREQ=MONTHLY;BYMONTHDAY=31",
    };
    // Every rule is combined with each of these starts: floating local time, a zoned time, UTC,
    // and an all-day span of two days.
    const char* const starts[] = {
        "DTSTART:20240131T233000\nDTEND:20240201T013000", // floating, across midnight
        "DTSTART;TZID=America/New_York:20240131T213000\nDURATION:PT3H", // another zone, across midnight in UTC
        "DTSTART:20240131T120000Z\nDTEND:20240131T124500Z",
        "DTSTART;VALUE=DATE:20240131\nDTEND;VALUE=DATE:20240202",
    };
    QByteArray components;
    // Counts the 21 × 4 = 84 events so that each gets its own UID and a summary suffix, which
    // keeps otherwise identical lines apart.
    int uid = 0;
    for (const char* rule : rules) {
        for (const char* start : starts) {
            ++uid;
            components += "BEGIN:VEVENT\nUID:u" + QByteArray::number(uid) + "\n" + start + "\nRRULE:" + rule
                + "\nSUMMARY:" + rule + " " + QByteArray::number(uid) + "\nEND:VEVENT\n";
        }
    }
    // All 84 events go into one file, so the source handles them together.
    const QString path = write(u"rules.ics"_s, components);

    // The reference: each rule walked from DTSTART, each occurrence filed under every local day it touches.
    QMap<QDate, QStringList> expected;
    // The checked range runs over three whole years, 2024 to 2026.
    const QDate first(2024, 1, 1);
    const QDate last(2026, 12, 31);
    {
        const QByteArray text = calendarText(components);
        // The same text the source reads, parsed directly with libical to build an independent
        // reference.
        icalcomponent* root = icalparser_parse_string(text.constData());
        ASSERT_NE(root, nullptr);
        for (icalcomponent* event = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); event;
             event = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
            const icaltimetype start = icalcomponent_get_dtstart(event);
            const icaltimetype end = icalcomponent_get_dtend(event);
            const QString summary = QString::fromUtf8(icalcomponent_get_summary(event));
            // Only RRULE is walked, which is enough because none of these events has RDATE or
            // EXDATE.
            icalrecur_iterator* it = icalrecur_iterator_new(
                icalproperty_get_rrule(icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)), start);
            for (icaltimetype at = icalrecur_iterator_next(it); !icaltime_is_null_time(at);
                 at = icalrecur_iterator_next(it)) {
                // The walk stops after 2027, which keeps rules without an end such as
                // FREQ=HOURLY;INTERVAL=25 finite; rules with COUNT or UNTIL end sooner with a null
                // time.
                if (at.year > 2027)
                    break;
                // Every all-day start here spans two days, so each occurrence is filed under its
                // own day and the next, keeping its start date in the text: one on 2024-01-31
                // appears under 31 January and 1 February.
                if (start.is_date) {
                    const QDate day(at.year, at.month, at.day);
                    for (int i = 0; i < 2; ++i)
                        expected[day.addDays(i)].append(
                            u"untimed "_s + day.toString(u"yyyy-MM-dd"_s) + u" 00:00 "_s + summary);
                    continue;
                }
                // The occurrence takes the series' zone before it is turned into an instant.
                at.zone = start.zone;
                // Length of the series from DTSTART to the end libical reports, which for
                // DURATION:PT3H is 10800 seconds.
                const qint64 length
                    = icaltime_as_timet_with_zone(end, end.zone) - icaltime_as_timet_with_zone(start, start.zone);
                // Times with a zone, UTC included, become instants shown in local UTC, so 21:30 in
                // New York on 2024-01-31 becomes 02:30 on 1 February; floating times keep their
                // wall-clock value.
                const QDateTime s = at.zone
                    ? QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(at, at.zone))
                    : QDateTime(QDate(at.year, at.month, at.day), QTime(at.hour, at.minute));
                const QDateTime e = s.addSecs(length);
                // Files the occurrence under every day from its start to the day holding the
                // second before its end, so 23:30 to 01:30 lands on both days while an end of
                // exactly 00:00 adds no day.
                for (QDate day = s.date(); day <= e.addSecs(-1).date(); day = day.addDays(1))
                    expected[day].append(u"timed "_s + s.toString(u"yyyy-MM-dd HH:mm"_s) + u'-'
                        + e.toString(u"yyyy-MM-dd HH:mm"_s) + u' ' + shownSpan(s, e) + summary);
            }
            icalrecur_iterator_free(it);
        }
        icalcomponent_free(root);
    }

    CalendarSource source;
    ASSERT_TRUE(source.load({ path }).isEmpty());
    // Both lists are sorted before comparing, so only which lines fall on a day is checked, not
    // their order.
    const auto check = [&](const QDate& day) {
        QStringList got = lines(source.entriesOn(day));
        QStringList want = expected.value(day);
        got.sort();
        want.sort();
        EXPECT_EQ(got.join(u'\n').toStdString(), want.join(u'\n').toStdString())
            << day.toString(Qt::ISODate).toStdString();
    };
    // First every day in order, stepping forwards through all the rules.
    for (QDate day = first; day <= last; day = day.addDays(1))
        check(day);
    // Then 400 days scattered over the range: i times 7919 modulo the 1095 days between first and
    // last gives offset 254 for i=1 and 175 for i=5, so the source must also step backwards.
    for (int i = 0; i < 400; ++i)
        check(first.addDays((i * 7919) % first.daysTo(last)));
}

// A file that cannot be read is named with the reason and gives nothing; the others still give their entries.
// Reading one file again replaces only what it gave.
TEST_F(CalendarSourceTest, SkippedFilesAndReloads)
{
    const QString good
        = write(u"good.ics"_s, "BEGIN:VEVENT\nUID:a\nDTSTART;VALUE=DATE:20240103\nSUMMARY:Good\nEND:VEVENT");
    const QString broken = m_env.root() + u"/broken.ics"_s;
    // Begins like a calendar but stops inside a component.
    writeFile(broken, "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:Half");
    const QString missing = m_env.root() + u"/missing.ics"_s;
    // Plain text with no calendar in it at all.
    const QString text = m_env.root() + u"/notes.txt"_s;
    writeFile(text, "Buy milk\n");

    CalendarSource source;
    // The files are given as broken, good, missing, text; the problems come back in that order,
    // and the good file gives none.
    const QList<CalendarSource::Problem> problems = source.load({ broken, good, missing, text });
    ASSERT_EQ(problems.size(), 3);
    EXPECT_EQ(problems[0].path, broken);
    EXPECT_EQ(problems[0].reason, u"it is not an iCalendar file"_s);
    EXPECT_EQ(problems[1].path, missing);
    EXPECT_EQ(problems[1].reason, u"the file is missing"_s);
    // Only the path is checked for the text file, not its reason.
    EXPECT_EQ(problems[2].path, text);
    // files() keeps every path given, including those that failed, in the order given.
    EXPECT_EQ(source.files(), (QStringList { broken, good, missing, text }));
    EXPECT_EQ(lines(source.entriesOn(QDate(2024, 1, 3))), QStringList { u"untimed 2024-01-03 00:00 Good"_s });

    // The broken file mended comes before the good one again; the good one broken gives nothing.
    writeFile(
        broken, calendarText("BEGIN:VEVENT\nUID:b\nDTSTART;VALUE=DATE:20240103\nSUMMARY:Mended\nEND:VEVENT"));
    // reload gives nullopt on success and the reason on failure.
    EXPECT_EQ(source.reload(broken), std::nullopt);
    // Mended comes first because its file was listed before the good one, as the earlier load laid
    // them out.
    EXPECT_EQ(lines(source.entriesOn(QDate(2024, 1, 3))),
        (QStringList { u"untimed 2024-01-03 00:00 Mended"_s, u"untimed 2024-01-03 00:00 Good"_s }));
    writeFile(good, "garbage");
    // Breaking a file that had loaded drops the entries it gave before.
    EXPECT_EQ(source.reload(good), u"it is not an iCalendar file"_s);
    EXPECT_EQ(lines(source.entriesOn(QDate(2024, 1, 3))), QStringList { u"untimed 2024-01-03 00:00 Mended"_s });
}

// The list of files is kept in the application settings, one path a line; paths may hold "|", ";" or ",".
TEST_F(CalendarSourceTest, FileListSurvivesTheSettingsStore)
{
    // Paths with spaces, a pipe, a semicolon, a comma and a non-ASCII letter, any of which would
    // split a list that used them as separators.
    const QStringList paths { u"/home/ann/My Calendars/work|home.ics"_s, u"/tmp/a;b,c.ics"_s, u"/x/ü.ics"_s };
    // The list belongs to the application settings store.
    EXPECT_EQ(settingInfo(Setting::CalendarFiles).store, SettingInfo::Store::Application);
    {
        HiveStore hive(m_env.registryPath());
        SettingsStore store(hive);
        // Nothing is stored before the first write.
        EXPECT_EQ(store.read(Setting::CalendarFiles), QString());
        // write returns 0 on success; the store and its hive end with this block, and a new
        // HiveStore on the same file must read the list back.
        ASSERT_EQ(store.write(Setting::CalendarFiles, CalendarSource::joinFileList(paths)), 0);
    }
    HiveStore hive(m_env.registryPath());
    EXPECT_EQ(CalendarSource::splitFileList(SettingsStore(hive).read(Setting::CalendarFiles)), paths);
    // Both CRLF and LF line ends are accepted and empty lines are dropped: "a.ics\r\n\r\nb.ics\n"
    // gives two paths.
    EXPECT_EQ(CalendarSource::splitFileList(u"a.ics\r\n\r\nb.ics\n"_s), (QStringList { u"a.ics"_s, u"b.ics"_s }));
}

} // namespace
