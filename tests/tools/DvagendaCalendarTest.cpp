/*
 * Runs the dvagenda tool as a separate process against iCalendar fixtures, each added with
 * --calendar, and checks the item texts it prints for a day. run() builds the command line and
 * environment, and sets TZ only when a case names a zone. texts() strips the trailing
 * tab-separated width from each printed line, so expectations compare text alone. Some tests first
 * write the organizer's own day export or a registry value into the temporary environment, so
 * calendar entries can be checked against the organizer's entries in one listing.
 */
#include "../support/TempEnvironment.h"
#include "../support/TestFiles.h"
#include "../support/ToolRun.h"
#include "shell/registry/HiveStore.h"
#include "shell/settings/SettingsStore.h"

#include <QDir>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class DvagendaCalendarTest : public ::testing::Test {
protected:
    // Resolves a name in the calendar subfolder of the test data. The stderr checks look for this
    // same path, so the tool must report a calendar by the path it was given.
    static QString fixture(const QString& name) { return testDataPath(u"calendar/"_s + name); }

    // Writes the organizer export that dvagenda reads, with the given records wrapped in a single
    // DAY element. An empty argument still gives a well-formed export with no entries.
    void writeExport(const QByteArray& records)
    {
        const QString folder = m_env.dataHome() + u"/Quillmark/Dayvane Deluxe"_s;
        // Creates the folder first, because the export lies two levels below the temporary data
        // home.
        QDir().mkpath(folder);
        writeFile(folder + u"/DVMARQ.xml"_s, "<?xml version=\"1.0\"?><DVMARQ><DAY>" + records + "</DAY></DVMARQ>");
    }

    /** dvagenda with the arguments, each calendar added with --calendar, in the time zone given (the test's
     *  own when empty). */
    static ToolRun run(QStringList arguments, const QStringList& calendars, const QString& zone = QString())
    {
        // The arguments are taken by value, so appending one --calendar pair per fixture leaves
        // the caller's list unchanged. The pairs follow the order given, and the skipped-calendar
        // test depends on that order for its complaints.
        for (const QString& calendar : calendars)
            arguments << u"--calendar"_s << fixture(calendar);
        // Starts from the inherited environment and changes only TZ. An empty zone therefore keeps
        // the time zone the test process already runs with.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!zone.isEmpty())
            environment.insert(u"TZ"_s, zone);
        return runTool(u"dvagenda"_s, arguments, environment);
    }

    /** The item texts of a horizontal listing, widths left out. */
    static QStringList texts(const QString& listing)
    {
        QStringList result;
        // Each nonempty line is one item, with its width after the last tab. With no tab,
        // lastIndexOf gives -1 and left(-1) keeps the whole line.
        for (const QString& line : listing.split(u'\n', Qt::SkipEmptyParts))
            result.append(line.left(line.lastIndexOf(u'\t')));
        return result;
    }

    // Supplies the temporary data home and registry path that the tool's exports and settings are
    // written to.
    TempEnvironment m_env;
};

// Each fixture on the days that show what it guards; the tests run with TZ=UTC unless a row names a zone.
TEST_F(DvagendaCalendarTest, FixturesGiveTheDaysEntries)
{
    // One row per check. The date is month/day/year as the tool takes it. Going by the row names,
    // filter 0 shows appointments only, 1 to-dos only and 2 both. items is the expected output of
    // texts(), and an empty list means nothing is shown that day.
    const struct {
        const char* name;
        const char* calendar;
        const char* date;
        const char* filter;
        const char* zone; // nullptr: the test's own (UTC)
        QStringList items;
    } cases[] = {
        { "weekly", "weekly.ics", "3/4/2024", "2", nullptr, { u"10:00 am-11:00 am  Team meeting  |  "_s } },
        { "weekly, left out by EXDATE", "weekly.ics", "3/11/2024", "2", nullptr, {} },
        { "weekly, moved away by RECURRENCE-ID", "weekly.ics", "3/18/2024", "2", nullptr, {} },
        { "weekly, moved here", "weekly.ics", "3/19/2024", "2", nullptr,
            { u"2:00 pm-3:30 pm  Team meeting (moved)  |  "_s } },
        { "weekly, after UNTIL", "weekly.ics", "4/1/2024", "2", nullptr, {} },
        { "all-day, first day", "allday.ics", "3/5/2024", "2", nullptr,
            { u"Trade fair  |  "_s, u"Ann's birthday && party  |  "_s } },
        { "all-day, second day", "allday.ics", "3/6/2024", "2", nullptr, { u"Trade fair  |  "_s } },
        { "all-day, DTEND is not shown", "allday.ics", "3/7/2024", "2", nullptr, {} },
        { "all-day, hidden by the to-do filter", "allday.ics", "3/5/2024", "1", nullptr, {} },
        { "New York in winter, in UTC", "newyork.ics", "3/5/2024", "2", nullptr,
            { u"8:15 am-9:00 am  Review  |  "_s, u"2:00 pm-2:30 pm  Call with New York  |  "_s } },
        { "New York in summer time, in UTC", "newyork.ics", "3/12/2024", "2", nullptr,
            { u"1:00 pm-1:30 pm  Call with New York  |  "_s } },
        { "New York, after COUNT", "newyork.ics", "3/26/2024", "2", nullptr, {} },
        { "New York, in Berlin", "newyork.ics", "3/5/2024", "2", "Europe/Berlin",
            { u"9:15 am-10:00 am  Review  |  "_s, u"3:00 pm-3:30 pm  Call with New York  |  "_s } },
        { "New York, in Tokyo the next day", "newyork.ics", "3/5/2024", "2", "Asia/Tokyo",
            { u"5:15 pm-6:00 pm  Review  |  "_s, u"11:00 pm-11:30 pm  Call with New York  |  "_s } },
        { "to-dos due today, the completed one left out", "todos.ics", "3/5/2024", "2", nullptr,
            { u"Pay rent  |  "_s, u"Send report  |  "_s } },
        { "to-dos, to-do filter", "todos.ics", "3/5/2024", "1", nullptr,
            { u"Pay rent  |  "_s, u"Send report  |  "_s } },
        { "to-dos, appointment filter", "todos.ics", "3/5/2024", "0", nullptr, {} },
        { "to-dos, not due", "todos.ics", "3/6/2024", "2", nullptr, {} },
        { "across midnight, first day", "midnight.ics", "3/5/2024", "2", nullptr,
            { u"10:00 pm-2:00 am  Night shift  |  "_s } },
        { "across midnight, second day", "midnight.ics", "3/6/2024", "2", nullptr,
            { u"10:00 pm-2:00 am  Night shift  |  "_s } },
        { "across midnight, not the third day", "midnight.ics", "3/7/2024", "2", nullptr, {} },
    };
    // Each row runs the tool fresh with one calendar and no organizer export. The zone rows show
    // the same instants shifted by the local offset: the 2:00 pm UTC call reads 3:00 pm in Berlin
    // (UTC+1 in March) and 11:00 pm in Tokyo (UTC+9), still on 3/5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun result
            = run({ u"--date"_s, QString::fromLatin1(c.date), u"--filter"_s, QString::fromLatin1(c.filter) },
                { QString::fromLatin1(c.calendar) }, c.zone ? QString::fromLatin1(c.zone) : QString());
        // A nonzero exit would mean a calendar was skipped, so stderr is printed to show which one
        // and why.
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(texts(result.outText()), c.items);
    }
}

// The calendar's entries close each block: untimed, timed and to-dos keep the organizer's order among blocks,
// and the calendar's times follow the organizer's clock setting like its own.
TEST_F(DvagendaCalendarTest, CalendarEntriesCloseTheOrganizersBlocks)
{
    // The three organizer records are written in reverse block order, to-do first. The expected
    // listing therefore shows the tool grouping by block rather than keeping file order.
    writeExport("<RECORD><DATE>3/5/2024</DATE><TYPE>TODO</TYPE><DESCRIPTION>Buy stamps</DESCRIPTION></RECORD>"
                "<RECORD><DATE>3/5/2024</DATE><TYPE>EVENT</TYPE><STARTTIME>16:00</STARTTIME>"
                "<ENDTIME>17:00</ENDTIME><DESCRIPTION>Dentist</DESCRIPTION></RECORD>"
                "<RECORD><DATE>3/5/2024</DATE><TYPE>UNTIMED</TYPE><DESCRIPTION>Holiday</DESCRIPTION></RECORD>");
    const QStringList calendars { u"todos.ics"_s, u"newyork.ics"_s, u"allday.ics"_s };
    const ToolRun horizontal = run({ u"--date"_s, u"3/5/2024"_s }, calendars);
    EXPECT_EQ(horizontal.exitCode, 0) << horizontal.err.toStdString();
    // Within each block the organizer's entries come before the calendar's: Holiday before the
    // all-day events, Dentist at 4:00 pm before the 8:15 am and 2:00 pm calendar entries, and Buy
    // stamps before the calendar's to-dos.
    EXPECT_EQ(texts(horizontal.outText()),
        (QStringList { u"Holiday  |  "_s, u"Trade fair  |  "_s, u"Ann's birthday && party  |  "_s,
            u"4:00 pm-5:00 pm  Dentist  |  "_s, u"8:15 am-9:00 am  Review  |  "_s,
            u"2:00 pm-2:30 pm  Call with New York  |  "_s, u"Buy stamps  |  "_s, u"Pay rent  |  "_s,
            u"Send report  |  "_s }));

    // This registry value switches every time below to the 24-hour form, for organizer and
    // calendar entries alike (16:00-17:00, 8:15-9:00). It is written only after the first run, so
    // the horizontal check uses the default clock.
    writeFile(m_env.registryPath(),
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Settings]\r\n"
        "\"Int36\"=dword:00000001\r\n");
    const ToolRun vertical = run({ u"--date"_s, u"3/5/2024"_s, u"--vertical"_s }, calendars);
    EXPECT_EQ(vertical.exitCode, 0) << vertical.err.toStdString();
    // The vertical form prints each block as one labelled line. Untimed items are joined by the
    // escaped text \r\n, and each timed or other item ends with ---.
    EXPECT_EQ(vertical.outText(),
        u"untimed: Holiday\\r\\nTrade fair\\r\\nAnn's birthday && party\\r\\n\n"
        "timed: 16:00-17:00  Dentist---8:15-9:00  Review---14:00-14:30  Call with New York---\n"
        "other: Buy stamps---Pay rent---Send report---\n"_s);
}

// A calendar that is missing or broken is named on stderr and left out; everything else is still shown.
TEST_F(DvagendaCalendarTest, ASkippedCalendarIsNamedAndHidesNothingElse)
{
    // One Holiday record, so the organizer still contributes an entry on the day the calendars are
    // read.
    writeExport("<RECORD><DATE>3/4/2024</DATE><TYPE>UNTIMED</TYPE><DESCRIPTION>Holiday</DESCRIPTION></RECORD>");
    const ToolRun result
        = run({ u"--date"_s, u"3/4/2024"_s }, { u"broken.ics"_s, u"gone.ics"_s, u"weekly.ics"_s });
    // Exit code 1 reports a skipped calendar while the listing is still printed in full from the
    // two sources that load.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(
        texts(result.outText()), (QStringList { u"Holiday  |  "_s, u"10:00 am-11:00 am  Team meeting  |  "_s }));
    // Keeps only the stderr lines about calendars, so other diagnostics don't change the count.
    // The complaints are expected in --calendar order, broken first and then gone.
    const QStringList complaints
        = result.errText().split(u'\n', Qt::SkipEmptyParts).filter(u"dvagenda: calendar"_s);
    // ASSERT stops the test before the indexing below if fewer than two complaints appeared.
    ASSERT_EQ(complaints.size(), 2) << result.err.toStdString();
    EXPECT_TRUE(complaints[0].contains(fixture(u"broken.ics"_s)) && complaints[0].contains(u"not an iCalendar"_s))
        << complaints[0].toStdString();
    EXPECT_TRUE(complaints[1].contains(fixture(u"gone.ics"_s)) && complaints[1].contains(u"missing"_s))
        << complaints[1].toStdString();
}

// An event without an end (no DTEND, no DURATION) shows its start alone.
TEST_F(DvagendaCalendarTest, AnEventWithoutAnEndShowsItsStartAlone)
{
    // An empty export, so only the calendar's event can appear.
    writeExport("");
    const ToolRun result = run({ u"--date"_s, u"3/4/2024"_s }, { u"no-end.ics"_s });
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The entry shows 9:00 am with no range, where an event with an end shows start-end.
    EXPECT_EQ(texts(result.outText()), QStringList { u"9:00 am  Call the bank  |  "_s });
}

// The files the ticker shows (the "CalendarFiles" setting, one path a line) are shown by dvagenda too, and
// --calendar adds to them without showing a file twice.
TEST_F(DvagendaCalendarTest, StoredCalendarFilesAreShownToo)
{
    // Stores the calendar list through the settings layer in the same registry file the tool
    // reads. A write result of 0 is taken as success.
    HiveStore hive(m_env.registryPath());
    SettingsStore store(hive);
    ASSERT_EQ(
        store.write(Setting::CalendarFiles, fixture(u"midnight.ics"_s) + u'\n' + fixture(u"todos.ics"_s)), 0);
    const ToolRun result = run({ u"--date"_s, u"3/5/2024"_s }, { u"todos.ics"_s, u"allday.ics"_s });
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(texts(result.outText()),
        (QStringList { u"Trade fair  |  "_s, u"Ann's birthday && party  |  "_s,
            u"10:00 pm-2:00 am  Night shift  |  "_s, u"Pay rent  |  "_s, u"Send report  |  "_s }));
}

} // namespace
