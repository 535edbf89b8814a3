/*
 * Tests how ScheduleSource turns an XML export and an optional calendar into one day's entries for
 * a date and a type filter. Each test writes an export to the path the source reads, or loads a
 * fixture file, and then builds the day. The fixture keeps the temporary environment, the date to
 * build for, the source under test and the last built entries. The date and the filter decide what
 * a build selects. The cases check the order of the blocks, the typed fields of each entry, which
 * loads keep the previous day, the record query, the clock setting that is read on each build, the
 * merging of calendar entries and the unescaping of text.
 */
#include "ticker/ScheduleSource.h"

#include "../support/TempEnvironment.h"
#include "shell/common/DataFolder.h"
#include "ticker/CalendarSource.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// One RECORD of a generated export; a null field is left out of the record.
struct Record {
    // Each field is copied as written into the element of the same name, so a date only matches
    // the exact text the build is given.
    const char* date;
    const char* type;
    const char* start;
    const char* end;
    const char* description;
};

// Keeps only the shown text, for checks where the block and the other typed fields do not matter.
QStringList texts(const DayEntries& entries)
{
    QStringList result;
    for (const DayEntry& entry : entries)
        result.append(entry.text);
    return result;
}

/** The entries as their block ("u:" untimed, "t:" timed, "o:" other) followed by their text. */
QStringList blocks(const DayEntries& entries)
{
    QStringList result;
    for (const DayEntry& entry : entries) {
        // Every block other than untimed or timed is labelled "o:", so the expected lists also pin
        // down which block each entry falls in.
        const char* block = entry.block() == DayEntry::Block::Untimed ? "u:"
            : entry.block() == DayEntry::Block::Timed                 ? "t:"
                                                                      : "o:";
        result.append(QLatin1StringView(block) + entry.text);
    }
    return result;
}

class ScheduleSourceTest : public ::testing::Test {
protected:
    /** Writes the export where LoadSchedule looks for it, records two levels below the root. */
    static void writeExport(const std::vector<Record>& records)
    {
        // Puts the RECORD elements under DAY under the root, the depth at which a build finds
        // them; the flat and shallow layouts in other tests are not found.
        QString xml = u"<?xml version=\"1.0\"?>\n<DVMARQ><DAY>\n"_s;
        // Skips null values so that a missing field is a missing element and not an empty one.
        // toHtmlEscaped means "&" and "<" in a description reach the source as text, not as
        // markup.
        const auto field = [&xml](const char* name, const char* value) {
            if (value)
                xml += u'<' + QLatin1StringView(name) + u'>' + QString::fromUtf8(value).toHtmlEscaped() + u"</"_s
                    + QLatin1StringView(name) + u'>';
        };
        for (const Record& r : records) {
            xml += u"<RECORD>"_s;
            field("DATE", r.date);
            field("TYPE", r.type);
            field("STARTTIME", r.start);
            field("ENDTIME", r.end);
            field("DESCRIPTION", r.description);
            xml += u"</RECORD>\n"_s;
        }
        xml += u"</DAY></DVMARQ>\n"_s;
        writeRaw(xml.toUtf8());
    }

    static void writeRaw(const QByteArray& xml)
    {
        // Writes to the same path LoadSchedule reads. Truncate makes a shorter export replace a
        // longer one completely, with no old tail left behind.
        QFile file(ScheduleSource::schedulePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
    }

    /** The DESCRIPTION texts of a list of records. */
    static QStringList descriptions(XmlNodeList records)
    {
        QStringList texts;
        // The list is taken by value and may already have been walked, so it is rewound before
        // nextNode is called until it returns a null node.
        records.reset();
        for (XmlNode record = records.nextNode(); !record.isNull(); record = records.nextNode())
            texts.append(record.selectSingleNode(u"DESCRIPTION"_s).text());
        return texts;
    }

    /** Sets the organizer's clock value "Int36": a number, a text, or nothing (nullptr). */
    void setClock(const char* line)
    {
        QFile file(m_env.registryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Rewrites the whole hive on each call. Without a value line, the key is there but holds
        // nothing, which is the "missing" case of the clock test.
        QByteArray hive = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Settings]\r\n";
        if (line)
            hive += QByteArray(line) + "\r\n";
        file.write(hive);
    }

    ScheduleSource::LoadResult buildFixture(const char* name, TypeFilter filter = TypeFilter::Both)
    {
        // Loads a fixture file through loadFrom rather than the export path, builds with the given
        // filter into m_entries, and returns the load's result.
        const ScheduleSource::LoadResult result
            = m_source.loadFrom(testDataPath(u"schedule/"_s + QLatin1StringView(name)));
        m_entries = build(filter);
        return result;
    }

    // Builds for m_date, so a case must set m_date before it calls build or buildFixture.
    DayEntries build(TypeFilter filter = TypeFilter::Both) { return m_source.BuildDayItems(m_date, filter); }

    TempEnvironment m_env;
    QString m_date = u"3/7/2004"_s;
    ScheduleSource m_source;
    DayEntries m_entries;
};

TEST_F(ScheduleSourceTest, FilterSelectsTheDaysRecordsInBlockOrder)
{
    // Every case reloads day.xml. The padded key selects only its own record, which shows that
    // dates are compared as text and not as parsed dates.
    const struct {
        const char* name;
        TypeFilter filter;
        QString date;
        QStringList entries; // block and text
    } cases[] = {
        { "all", TypeFilter::Both, u"3/7/2004"_s,
            { u"u:Holiday"_s, u"t:2:05 pm-3:00 pm  Dentist"_s, u"t:9:30 am-10:30 am  Call A  |  B"_s,
                u"o:Buy stamps"_s, u"o:Fish && chips <b>"_s } },
        { "all but to-dos", TypeFilter::Appointments, u"3/7/2004"_s,
            { u"u:Holiday"_s, u"t:2:05 pm-3:00 pm  Dentist"_s, u"t:9:30 am-10:30 am  Call A  |  B"_s,
                u"o:Fish && chips <b>"_s } },
        { "to-dos only", TypeFilter::ToDos, u"3/7/2004"_s, { u"o:Buy stamps"_s } },
        { "to-dos only on a day without", TypeFilter::ToDos, u"3/9/2004"_s, {} },
        { "another day", TypeFilter::Both, u"3/8/2004"_s, { u"o:Next day"_s } },
        { "key with leading zeros", TypeFilter::Both, u"03/07/2004"_s, { u"t:8:00 am-9:00 am  Padded date"_s } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_date = c.date;
        buildFixture("day.xml", c.filter);
        // Untimed entries come first, then timed entries in export order (2:05 pm comes before
        // 9:30 am, so they are not sorted by time), then all others.
        EXPECT_EQ(blocks(m_entries), c.entries);
    }
}

// Each entry carries what it is, its times and where it comes from; its text is the line the ticker shows.
TEST_F(ScheduleSourceTest, EntriesAreTypedValues)
{
    buildFixture("day.xml");
    const QDate day(2004, 3, 7);
    const QDateTime midnight(day, QTime(0, 0));
    const auto at = [&day](int h, int m) { return QDateTime(day, QTime(h, m)); };
    using Kind = DayEntry::Kind;
    constexpr DayEntry::Source Schedule = DayEntry::Source::Schedule;
    // All-day entries start and end at midnight of the day. The expected order matches the block
    // order of the previous test.
    const DayEntry expected[] = {
        { Kind::Event, midnight, midnight, true, u"Holiday"_s, Schedule },
        { Kind::Event, at(14, 5), at(15, 0), false, u"2:05 pm-3:00 pm  Dentist"_s, Schedule },
        { Kind::Event, at(9, 30), at(10, 30), false, u"9:30 am-10:30 am  Call A  |  B"_s, Schedule },
        { Kind::ToDo, midnight, midnight, true, u"Buy stamps"_s, Schedule },
        { Kind::Other, midnight, midnight, true, u"Fish && chips <b>"_s, Schedule },
    };
    ASSERT_EQ(m_entries.size(), std::size(expected));
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        SCOPED_TRACE(expected[i].text.toStdString());
        EXPECT_EQ(m_entries[i].kind, expected[i].kind);
        EXPECT_EQ(m_entries[i].start, expected[i].start);
        EXPECT_EQ(m_entries[i].end, expected[i].end);
        EXPECT_EQ(m_entries[i].allDay, expected[i].allDay);
        EXPECT_EQ(m_entries[i].text, expected[i].text);
        EXPECT_EQ(m_entries[i].source, expected[i].source);
    }

    // A time that cannot be read is no time; the text shows it as written.
    writeExport({ { "3/7/2004", "EVENT", "TBA", "15:00", "X" } });
    // Reloads from the export path, which replaces the fixture's records with the single record
    // that was just written.
    m_source.LoadSchedule();
    const DayEntries tba = build();
    ASSERT_EQ(tba.size(), 1U);
    EXPECT_FALSE(tba[0].start.isValid());
    EXPECT_EQ(tba[0].end, at(15, 0));
    // The unreadable start is kept as written in the text, while the readable end is formatted as
    // 3:00 pm.
    EXPECT_EQ(tba[0].text, u"TBA-3:00 pm  X"_s);
}

// Only a missing export is an empty day. One that is there but cannot be parsed is most likely still being
// written by the organizer: the day shown stays, and the caller learns to try again.
TEST_F(ScheduleSourceTest, UnreadableExportKeepsTheDayAndSaysSo)
{
    using Result = ScheduleSource::LoadResult;
    const QStringList day = { u"Holiday"_s, u"2:05 pm-3:00 pm  Dentist"_s, u"9:30 am-10:30 am  Call A  |  B"_s,
        u"Buy stamps"_s, u"Fish && chips <b>"_s };
    QFile fixture(testDataPath(u"schedule/day.xml"_s));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray whole = fixture.readAll();
    const struct {
        const char* name;
        // std::nullopt together with folder false means the file is removed and nothing is written
        // in its place.
        std::optional<QByteArray> content; // nothing: no file at all
        bool folder; // a folder stands where the file should be
        Result result;
        QStringList items;
    } cases[] = {
        { "records at the wrong level", u"<DVMARQ><RECORD><DATE>3/7/2004</DATE></RECORD></DVMARQ>"_s.toUtf8(),
            false, Result::Loaded, {} },
        { "another day only", u"<D><A><RECORD><DATE>3/8/2004</DATE></RECORD></A></D>"_s.toUtf8(), false,
            Result::Loaded, {} },
        { "missing", std::nullopt, false, Result::Missing, {} },
        { "half written", whole.left(whole.size() / 2), false, Result::Unreadable, day },
        { "just created", QByteArray(), false, Result::Unreadable, day },
        { "without a root", QByteArray("<?xml version=\"1.0\"?>\r\n"), false, Result::Unreadable, day },
        { "a folder", std::nullopt, true, Result::Unreadable, day },
    };
    const QString path = ScheduleSource::schedulePath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the whole day loaded, so an Unreadable result can be seen to keep
        // the previous day's entries.
        writeRaw(whole);
        ASSERT_EQ(m_source.LoadSchedule(), Result::Loaded);
        ASSERT_EQ(texts(build()), day);

        // Removes the old file first, so the missing and folder cases start with nothing at the
        // path.
        QFile::remove(path);
        if (c.content)
            writeRaw(*c.content);
        if (c.folder) {
            ASSERT_TRUE(QDir().mkdir(path));
        }
        EXPECT_EQ(m_source.LoadSchedule(), c.result);
        EXPECT_EQ(texts(build()), c.items);
        // The kept records are also reported by DayRecords, not only the built entries.
        EXPECT_EQ(m_source.DayRecords().length(), c.items.size());
        if (c.folder) {
            // Removes the folder so that the next case's writeRaw can create the file again.
            ASSERT_TRUE(QDir().rmdir(path));
        }
    }
    // The fixtures as the other tests load them.
    EXPECT_EQ(buildFixture("flat.xml"), Result::Loaded);
    // flat.xml loads but yields no entries, because its records are not at the depth the query
    // reads.
    EXPECT_TRUE(m_entries.empty());
    EXPECT_EQ(buildFixture("missing.xml"), Result::Missing);
    EXPECT_EQ(buildFixture("day.xml"), Result::Loaded);
    EXPECT_EQ(buildFixture("malformed.xml"), Result::Unreadable);
    // malformed.xml follows a successful day.xml, so the entries it keeps are day.xml's.
    EXPECT_EQ(texts(m_entries), day);
}

TEST_F(ScheduleSourceTest, RecordShapesMakeOneEntryEach)
{
    // One record per case. Times are shown with am/pm; a missing or unreadable time leaves its
    // side of the dash empty or as written. TYPE is compared case-sensitively, so "event" falls
    // among the others, and an untimed entry ignores its start time.
    const struct {
        const char* name;
        Record record;
        QString entry; // block and text
    } cases[] = {
        { "morning event", { "3/7/2004", "EVENT", "9:30", "10:30", "Dentist" }, u"t:9:30 am-10:30 am  Dentist"_s },
        { "evening time written with a marker", { "3/7/2004", "EVENT", "9:05 PM", "11:00 pm", "Film" },
            u"t:9:05 pm-11:00 pm  Film"_s },
        { "event without start", { "3/7/2004", "EVENT", nullptr, "15:00", "X" }, u"t:-3:00 pm  X"_s },
        { "event without times", { "3/7/2004", "EVENT", nullptr, nullptr, "X" }, u"t:-  X"_s },
        { "unreadable times as written", { "3/7/2004", "EVENT", "TBA", "Later", "X" }, u"t:TBA-Later  X"_s },
        { "event without description", { "3/7/2004", "EVENT", "9:00", "9:30", nullptr },
            u"t:9:00 am-9:30 am  "_s },
        { "type compared exactly", { "3/7/2004", "event", "9:00", "9:30", "Lower" }, u"o:Lower"_s },
        { "untimed", { "3/7/2004", "UNTIMED", "9:00", nullptr, "Fair" }, u"u:Fair"_s },
        { "escapes", { "3/7/2004", "TODO", nullptr, nullptr, "R$XX$D $LL$i$RR$ & $XY$" }, u"o:R&&D <i> & $XY$"_s },
        { "no type", { "3/7/2004", nullptr, "9:00", nullptr, "Plain" }, u"o:Plain"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the export, so every build sees only that case's record.
        writeExport({ c.record });
        m_source.LoadSchedule();
        EXPECT_EQ(blocks(build()), QStringList { c.entry });
    }
}

// A description holding "---" (the mark that once ended the entries of a block) is one entry and shown whole,
// in every block; so is one holding the strip's separator or a line break.
TEST_F(ScheduleSourceTest, DescriptionsAreShownWhole)
{
    // The records are interleaved by block. The expected list regroups them while keeping the
    // export order inside each block.
    writeExport({ { "3/7/2004", "TODO", nullptr, nullptr, "Milk  |  eggs\nbread" },
        { "3/7/2004", "UNTIMED", nullptr, nullptr, "A---B" },
        { "3/7/2004", "EVENT", "9:00", "9:30", "Call --- then ---" },
        { "3/7/2004", "TODO", nullptr, nullptr, "---" }, { "3/7/2004", "TODO", nullptr, nullptr, "Task $X---X$" },
        { "3/7/2004", "TODO", nullptr, nullptr, "Last one" } });
    m_source.LoadSchedule();
    EXPECT_EQ(blocks(build()),
        (QStringList { u"u:A---B"_s, u"t:9:00 am-9:30 am  Call --- then ---"_s, u"o:Milk  |  eggs\nbread"_s,
            u"o:---"_s, u"o:Task $X---X$"_s, u"o:Last one"_s }));
}

// A day of many entries holds every one of them, whole and in order.
TEST_F(ScheduleSourceTest, LargeDayHoldsEveryEntry)
{
    // Two records per index, 40000 records in all.
    constexpr int Count = 20000;
    const auto dashes = [](int n) { return QByteArray(n, '-'); };
    std::vector<QByteArray> descriptions;
    std::vector<Record> records;
    QStringList untimed;
    QStringList other;
    descriptions.reserve(2 * Count);
    for (int i = 0; i < Count; ++i) {
        const QByteArray number = QByteArray::number(i);
        // The dash runs vary with i (0 to 6 before the x, 0 to 3 after it, 0 to 4 for tasks), so
        // runs of three or more dashes appear all through the day.
        descriptions.push_back("Fair " + number + dashes(i % 7) + "x" + dashes(i % 4));
        untimed.append(u"u:"_s + QString::fromLatin1(descriptions.back()));
        descriptions.push_back("Task " + number + dashes(i % 5));
        other.append(u"o:"_s + QString::fromLatin1(descriptions.back()));
    }
    for (int i = 0; i < Count; ++i) {
        // Record keeps raw pointers into descriptions. Those pointers are taken only after
        // descriptions stops growing and are used while it is still alive.
        records.push_back({ "3/7/2004", "UNTIMED", nullptr, nullptr, descriptions[size_t(2 * i)].constData() });
        records.push_back({ "3/7/2004", "TODO", nullptr, nullptr, descriptions[size_t(2 * i + 1)].constData() });
    }
    writeExport(records);
    ASSERT_EQ(m_source.LoadSchedule(), ScheduleSource::LoadResult::Loaded);
    const DayEntries entries = build();
    EXPECT_EQ(m_source.DayRecords().length(), 2 * Count);
    // Every untimed entry comes before every to-do even though the export alternates them, and
    // none is lost or split.
    EXPECT_EQ(blocks(entries), untimed + other);
}

TEST_F(ScheduleSourceTest, ClockValueIsReadAtEveryBuild)
{
    // No value, zero, or a text value gives 12-hour times, while 1 and 2 give 24-hour times.
    const struct {
        const char* value;
        QString item;
    } cases[] = {
        { nullptr, u"2:05 pm-3:00 pm  Dentist"_s },
        { "\"Int36\"=dword:00000001", u"14:05-15:00  Dentist"_s },
        { "\"Int36\"=dword:00000000", u"2:05 pm-3:00 pm  Dentist"_s },
        { "\"Int36\"=dword:00000002", u"14:05-15:00  Dentist"_s },
        { "\"Int36\"=\"soon\"", u"2:05 pm-3:00 pm  Dentist"_s },
    };
    writeExport({ { "3/7/2004", "EVENT", "14:05", "15:00", "Dentist" } });
    // The export is loaded once. Only the clock value changes between builds, which shows it is
    // read again at each build.
    m_source.LoadSchedule();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        setClock(c.value);
        EXPECT_EQ(texts(build()), QStringList { c.item });
    }
}

// The day's records are those the record query of each filter selects, with XPath's comparison of a list of
// children: any DATE child may name the day, and any TYPE child decides the filter.
TEST_F(ScheduleSourceTest, DayRecordsAreThoseOfTheRecordQuery)
{
    writeRaw("<DVMARQ><A>"
             "<RECORD><DATE>3/7/2004</DATE><DATE>3/7/2004</DATE><TYPE>TODO</TYPE><DESCRIPTION>Twice</"
             "DESCRIPTION></RECORD>"
             "<RECORD><DATE>3/8/2004</DATE><DATE>3/7/2004</DATE><TYPE>UNTIMED</TYPE><TYPE>TODO</TYPE>"
             "<DESCRIPTION>Both</DESCRIPTION></RECORD>"
             "<RECORD><DATE>3/7/2004</DATE><DESCRIPTION>Untyped</DESCRIPTION></RECORD>"
             "<RECORD><DATE> 3/7/2004</DATE><TYPE>EVENT</TYPE><DESCRIPTION>Spaced</DESCRIPTION></RECORD>"
             "<RECORD><DATE>3/<B>7</B>/2004</DATE><TYPE>EVENT</TYPE><DESCRIPTION>Nested</DESCRIPTION></RECORD>"
             "</A><RECORD><DATE>3/7/2004</DATE><TYPE>TODO</TYPE><DESCRIPTION>Shallow</DESCRIPTION></RECORD>"
             "<A><B><RECORD><DATE>3/7/2004</DATE><TYPE>TODO</TYPE><DESCRIPTION>Deep</DESCRIPTION></RECORD></B>"
             "<RECORD><DATE>3/7/2004</DATE><TYPE>TODOS</TYPE><DESCRIPTION>Other</DESCRIPTION></RECORD></A>"
             "</DVMARQ>");
    m_source.LoadSchedule();
    XmlDocument reference;
    reference.load(ScheduleSource::schedulePath());
    const QString queries[] = { u"*/RECORD[DATE='%1' and TYPE!='TODO']"_s,
        u"*/RECORD[TYPE='TODO' and DATE='%1']"_s, u"*/RECORD[DATE='%1']"_s };
    const struct {
        TypeFilter filter;
        QString date;
        QStringList records;
    } cases[] = {
        { TypeFilter::Both, u"3/7/2004"_s, { u"Twice"_s, u"Both"_s, u"Untyped"_s, u"Nested"_s, u"Other"_s } },
        { TypeFilter::ToDos, u"3/7/2004"_s, { u"Twice"_s, u"Both"_s } },
        { TypeFilter::Appointments, u"3/7/2004"_s, { u"Both"_s, u"Nested"_s, u"Other"_s } },
        { TypeFilter::Both, u"3/8/2004"_s, { u"Both"_s } },
        { TypeFilter::Both, u" 3/7/2004"_s, { u"Spaced"_s } },
        { TypeFilter::Appointments, u"3/9/2004"_s, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(QString::number(int(c.filter)) + u' ' + c.date).toStdString());
        m_date = c.date;
        // The build fills DayRecords for this date and filter, in document order, with Twice
        // listed once despite its two DATE children.
        build(c.filter);
        EXPECT_EQ(descriptions(m_source.DayRecords()), c.records);
        // Running the same XPath directly over the file must give the same records.
        EXPECT_EQ(
            descriptions(reference.documentElement().selectNodes(queries[int(c.filter)].arg(c.date))), c.records);
    }
}

// The calendar's entries join the export's in one list: each block holds the export's entries, then the
// calendar's in their time order; the calendar's to-dos are to-dos for the type filter, the rest appointments.
TEST_F(ScheduleSourceTest, CalendarEntriesJoinTheirBlocks)
{
    // Holds one to-do due on the day, one event with start and end, one event with only a start,
    // and one all-day event.
    const QString ics = m_env.root() + u"/day.ics"_s;
    QFile file(ics);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Dayvane tests//EN\r\n"
               "BEGIN:VTODO\r\nUID:1\r\nDUE;VALUE=DATE:20040307\r\nSUMMARY:Pay & go\r\nEND:VTODO\r\n"
               "BEGIN:VEVENT\r\nUID:2\r\nDTSTART:20040307T160000\r\nDTEND:20040307T170000\r\n"
               "SUMMARY:Late\r\nEND:VEVENT\r\n"
               "BEGIN:VEVENT\r\nUID:3\r\nDTSTART:20040307T080000\r\nSUMMARY:Early\r\nEND:VEVENT\r\n"
               "BEGIN:VEVENT\r\nUID:4\r\nDTSTART;VALUE=DATE:20040307\r\nSUMMARY:Fair\r\nEND:VEVENT\r\n"
               "END:VCALENDAR\r\n");
    file.close();
    CalendarSource calendar;
    ASSERT_TRUE(calendar.load({ ics }).isEmpty());
    // The source is given a pointer to a calendar on the stack, which is detached before the test
    // returns.
    m_source.setCalendar(&calendar);
    m_source.loadFrom(testDataPath(u"schedule/day.xml"_s));
    // Calendar entries follow the export's entries in each block. Fair follows Holiday; Early and
    // Late come after Call and are ordered by their own times. An event without an end shows only
    // its start, and Pay & go is shown with a doubled ampersand.
    const struct {
        TypeFilter filter;
        QStringList entries;
    } cases[] = {
        { TypeFilter::Both,
            { u"u:Holiday"_s, u"u:Fair"_s, u"t:2:05 pm-3:00 pm  Dentist"_s, u"t:9:30 am-10:30 am  Call A  |  B"_s,
                u"t:8:00 am  Early"_s, u"t:4:00 pm-5:00 pm  Late"_s, u"o:Buy stamps"_s, u"o:Fish && chips <b>"_s,
                u"o:Pay && go"_s } },
        { TypeFilter::ToDos, { u"o:Buy stamps"_s, u"o:Pay && go"_s } },
        { TypeFilter::Appointments,
            { u"u:Holiday"_s, u"u:Fair"_s, u"t:2:05 pm-3:00 pm  Dentist"_s, u"t:9:30 am-10:30 am  Call A  |  B"_s,
                u"t:8:00 am  Early"_s, u"t:4:00 pm-5:00 pm  Late"_s, u"o:Fish && chips <b>"_s } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.filter));
        const DayEntries entries = build(c.filter);
        EXPECT_EQ(blocks(entries), c.entries);
        // Entries are matched to their source by words that appear only in the calendar's
        // summaries.
        for (const DayEntry& entry : entries)
            EXPECT_EQ(entry.source,
                entry.text.contains(u"Fair"_s) || entry.text.contains(u"Early"_s) || entry.text.contains(u"Late"_s)
                        || entry.text.contains(u"Pay"_s)
                    ? DayEntry::Source::Calendar
                    : DayEntry::Source::Schedule);
    }
    m_source.setCalendar(nullptr);
    // Once the calendar is detached, a build gives only the export's five entries again.
    EXPECT_EQ(build().size(), 5U);
}

TEST_F(ScheduleSourceTest, UnescapeText)
{
    // $XX$ becomes "&&", and $LL$ and $RR$ become angle brackets. Lowercase or unclosed tokens are
    // kept as they are, and in "$$XX$$" the token is found after the first dollar sign.
    const struct {
        QString in, out;
    } cases[] = {
        { u"a$XX$b"_s, u"a&&b"_s },
        { u"$LL$x$RR$"_s, u"<x>"_s },
        { u"$XX$$XX$"_s, u"&&&&"_s },
        { u"$$XX$$"_s, u"$&&$"_s },
        { u"$xx$ $LL"_s, u"$xx$ $LL"_s },
        { u"lone & stays"_s, u"lone & stays"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(ScheduleSource::UnescapeText(c.in), c.out);
    }
}

} // namespace
