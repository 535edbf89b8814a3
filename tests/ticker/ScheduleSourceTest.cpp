#include "ticker/ScheduleSource.h"

#include "../support/TempEnvironment.h"
#include "shell/common/DataFolder.h"
#include "toolkit/Twips.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// One RECORD of a generated export; a null field is left out of the record.
struct Record {
    const char* date;
    const char* type;
    const char* start;
    const char* end;
    const char* description;
};

QStringList itemTexts(const TickerState& state)
{
    QStringList texts;
    for (const TickerItem& item : state.Items)
        texts.append(item.Text);
    return texts;
}

class ScheduleSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Twips::setPerPixelForTesting(15);
        m_state.CurrentDate = u"3/7/2004"_s;
        m_state.Horizontal = 1;
        m_state.picText.Font = QFont(u"DejaVu Sans"_s, 9);
    }
    void TearDown() override { Twips::setPerPixelForTesting(0); }

    /** Writes the export where LoadSchedule looks for it, records two levels below the root. */
    static void writeExport(const std::vector<Record>& records)
    {
        QString xml = u"<?xml version=\"1.0\"?>\n<DVMARQ><DAY>\n"_s;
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
        QFile file(ScheduleSource::schedulePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
    }

    /** The DESCRIPTION texts of a list of records. */
    static QStringList descriptions(XmlNodeList records)
    {
        QStringList texts;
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
        QByteArray hive = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Settings]\r\n";
        if (line)
            hive += QByteArray(line) + "\r\n";
        file.write(hive);
    }

    ScheduleSource::LoadResult buildFixture(const char* name, int filter = 2, qint32 horizontal = 1)
    {
        const ScheduleSource::LoadResult result
            = m_source.loadFrom(testDataPath(u"schedule/"_s + QLatin1StringView(name)));
        m_state.TypeFilter = filter;
        m_state.Horizontal = horizontal;
        m_source.BuildDayItems();
        return result;
    }

    TempEnvironment m_env;
    TickerState m_state;
    ScheduleSource m_source { m_state };
};

TEST_F(ScheduleSourceTest, FilterSelectsTheDaysRecordsInBlockOrder)
{
    const struct {
        const char* name;
        int filter;
        QString date;
        QStringList items;
    } cases[] = {
        { "all", 2, u"3/7/2004"_s,
            { u"Holiday  |  "_s, u"2:05 pm-3:00 pm  Dentist  |  "_s, u"9:30 am-10:30 am  Call A  |  B  |  "_s,
                u"Buy stamps  |  "_s, u"Fish && chips <b>  |  "_s } },
        { "all but to-dos", 0, u"3/7/2004"_s,
            { u"Holiday  |  "_s, u"2:05 pm-3:00 pm  Dentist  |  "_s, u"9:30 am-10:30 am  Call A  |  B  |  "_s,
                u"Fish && chips <b>  |  "_s } },
        { "to-dos only", 1, u"3/7/2004"_s, { u"Buy stamps  |  "_s } },
        { "to-dos only on a day without", 1, u"3/9/2004"_s, {} },
        { "another day", 2, u"3/8/2004"_s, { u"Next day  |  "_s } },
        { "key with leading zeros", 2, u"03/07/2004"_s, { u"8:00 am-9:00 am  Padded date  |  "_s } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_state.CurrentDate = c.date;
        buildFixture("day.xml", c.filter);
        EXPECT_EQ(itemTexts(m_state), c.items);
        QString joined;
        for (const QString& text : c.items)
            joined += text;
        EXPECT_EQ(m_state.UntimedText + m_state.TimedText + m_state.OtherText, joined);
    }
}

TEST_F(ScheduleSourceTest, BlocksAndCaptionInBothModes)
{
    const struct {
        const char* name;
        qint32 horizontal;
        QString untimed, timed, other, caption;
    } cases[] = {
        { "horizontal", 1, u"Holiday  |  "_s,
            u"2:05 pm-3:00 pm  Dentist  |  9:30 am-10:30 am  Call A  |  B  |  "_s,
            u"Buy stamps  |  Fish && chips <b>  |  "_s, u"Fish $XX$ chips $LL$b$RR$  |  "_s },
        { "vertical", 0, u"Holiday\r\n"_s, u"2:05 pm-3:00 pm  Dentist---9:30 am-10:30 am  Call A  |  B---"_s,
            u"Buy stamps---Fish && chips <b>---"_s, u"Fish $XX$ chips $LL$b$RR$---"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buildFixture("day.xml", 2, c.horizontal);
        EXPECT_EQ(m_state.UntimedText, c.untimed);
        EXPECT_EQ(m_state.TimedText, c.timed);
        EXPECT_EQ(m_state.OtherText, c.other);
        EXPECT_EQ(m_state.lblTicker.Caption, c.caption);
        EXPECT_EQ(m_state.Items.size(), c.horizontal ? 5 : 0);
    }
}

// Only a missing export is an empty day. One that is there but cannot be parsed is most likely still being
// written by the organizer: the day shown stays, and the caller learns to try again.
TEST_F(ScheduleSourceTest, UnreadableExportKeepsTheDayAndSaysSo)
{
    using Result = ScheduleSource::LoadResult;
    const QStringList day = { u"Holiday  |  "_s, u"2:05 pm-3:00 pm  Dentist  |  "_s,
        u"9:30 am-10:30 am  Call A  |  B  |  "_s, u"Buy stamps  |  "_s, u"Fish && chips <b>  |  "_s };
    QFile fixture(testDataPath(u"schedule/day.xml"_s));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray whole = fixture.readAll();
    const struct {
        const char* name;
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
        writeRaw(whole);
        ASSERT_EQ(m_source.LoadSchedule(), Result::Loaded);
        m_source.BuildDayItems();
        ASSERT_EQ(itemTexts(m_state), day);

        QFile::remove(path);
        if (c.content)
            writeRaw(*c.content);
        if (c.folder) {
            ASSERT_TRUE(QDir().mkdir(path));
        }
        EXPECT_EQ(m_source.LoadSchedule(), c.result);
        m_source.BuildDayItems();
        EXPECT_EQ(itemTexts(m_state), c.items);
        EXPECT_EQ(m_source.DayRecords().length(), c.items.size());
        if (c.items.isEmpty()) {
            EXPECT_TRUE(
                m_state.UntimedText.isEmpty() && m_state.TimedText.isEmpty() && m_state.OtherText.isEmpty());
            EXPECT_TRUE(m_state.lblTicker.Caption.isEmpty());
        }
        if (c.folder) {
            ASSERT_TRUE(QDir().rmdir(path));
        }
    }
    // The fixtures as the other tests load them.
    EXPECT_EQ(buildFixture("flat.xml"), Result::Loaded);
    EXPECT_TRUE(m_state.Items.isEmpty());
    EXPECT_EQ(buildFixture("missing.xml"), Result::Missing);
    EXPECT_EQ(buildFixture("day.xml"), Result::Loaded);
    EXPECT_EQ(buildFixture("malformed.xml"), Result::Unreadable);
    EXPECT_EQ(itemTexts(m_state), day);
}

// A new ticker starts vertical until its window's load says otherwise.
TEST_F(ScheduleSourceTest, NewStateBuildsTheVerticalBlocks)
{
    TickerState fresh;
    fresh.CurrentDate = u"3/7/2004"_s;
    ScheduleSource source(fresh);
    ASSERT_EQ(source.loadFrom(testDataPath(u"schedule/day.xml"_s)), ScheduleSource::LoadResult::Loaded);
    source.BuildDayItems();
    EXPECT_EQ(fresh.UntimedText, u"Holiday\r\n"_s);
    EXPECT_EQ(fresh.OtherText, u"Buy stamps---Fish && chips <b>---"_s);
    EXPECT_TRUE(fresh.Items.isEmpty());
}

TEST_F(ScheduleSourceTest, RecordShapesMakeOneEntryEach)
{
    const struct {
        const char* name;
        Record record;
        QString horizontal;
        QString vertical;
    } cases[] = {
        { "morning event", { "3/7/2004", "EVENT", "9:30", "10:30", "Dentist" },
            u"9:30 am-10:30 am  Dentist  |  "_s, u"t:9:30 am-10:30 am  Dentist---"_s },
        { "evening time written with a marker", { "3/7/2004", "EVENT", "9:05 PM", "11:00 pm", "Film" },
            u"9:05 pm-11:00 pm  Film  |  "_s, u"t:9:05 pm-11:00 pm  Film---"_s },
        { "event without start", { "3/7/2004", "EVENT", nullptr, "15:00", "X" }, u"-3:00 pm  X  |  "_s,
            u"t:-3:00 pm  X---"_s },
        { "event without times", { "3/7/2004", "EVENT", nullptr, nullptr, "X" }, u"-  X  |  "_s, u"t:-  X---"_s },
        { "unreadable times as written", { "3/7/2004", "EVENT", "TBA", "Later", "X" }, u"TBA-Later  X  |  "_s,
            u"t:TBA-Later  X---"_s },
        { "event without description", { "3/7/2004", "EVENT", "9:00", "9:30", nullptr },
            u"9:00 am-9:30 am    |  "_s, u"t:9:00 am-9:30 am  ---"_s },
        { "type compared exactly", { "3/7/2004", "event", "9:00", "9:30", "Lower" }, u"Lower  |  "_s,
            u"o:Lower---"_s },
        { "untimed", { "3/7/2004", "UNTIMED", "9:00", nullptr, "Fair" }, u"Fair  |  "_s, u"u:Fair\r\n"_s },
        { "untimed loses its dashes", { "3/7/2004", "UNTIMED", nullptr, nullptr, "A---B" }, u"A---B  |  "_s,
            u"u:AB\r\n"_s },
        { "escapes", { "3/7/2004", "TODO", nullptr, nullptr, "R$XX$D $LL$i$RR$ & $XY$" },
            u"R&&D <i> & $XY$  |  "_s, u"o:R&&D <i> & $XY$---"_s },
        { "no type", { "3/7/2004", nullptr, "9:00", nullptr, "Plain" }, u"Plain  |  "_s, u"o:Plain---"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeExport({ c.record });
        m_source.LoadSchedule();
        m_state.Horizontal = 1;
        m_source.BuildDayItems();
        EXPECT_EQ(itemTexts(m_state), QStringList { c.horizontal });

        m_state.Horizontal = 0;
        m_source.BuildDayItems();
        const QString block = c.vertical.left(2);
        const QString text = c.vertical.mid(2);
        EXPECT_EQ(m_state.UntimedText, block == u"u:" ? text : QString());
        EXPECT_EQ(m_state.TimedText, block == u"t:" ? text : QString());
        EXPECT_EQ(m_state.OtherText, block == u"o:" ? text : QString());
    }
}

// A day of many entries: every untimed entry becomes its own line without its end mark (runs of dashes lose
// three at a time), the other blocks keep every entry; one entry's dashes never reach into another's.
TEST_F(ScheduleSourceTest, LargeVerticalDayHoldsEveryEntry)
{
    constexpr int Count = 20000;
    const auto dashes = [](int n) { return QByteArray(n, '-'); };
    std::vector<QByteArray> descriptions;
    std::vector<Record> records;
    QString untimed;
    QString other;
    descriptions.reserve(2 * Count);
    for (int i = 0; i < Count; ++i) {
        const QByteArray number = QByteArray::number(i);
        descriptions.push_back("Fair " + number + dashes(i % 7) + "x" + dashes(i % 4));
        // The entry's own end mark joins the dashes it ends with.
        untimed += QString::fromLatin1("Fair " + number + dashes(i % 7 % 3) + "x" + dashes((i % 4 + 3) % 3))
            + u"\r\n"_s;
        descriptions.push_back("Task " + number + dashes(i % 5));
        other += QString::fromLatin1(descriptions.back()) + u"---"_s;
    }
    for (int i = 0; i < Count; ++i) {
        records.push_back({ "3/7/2004", "UNTIMED", nullptr, nullptr, descriptions[size_t(2 * i)].constData() });
        records.push_back({ "3/7/2004", "TODO", nullptr, nullptr, descriptions[size_t(2 * i + 1)].constData() });
    }
    writeExport(records);
    ASSERT_EQ(m_source.LoadSchedule(), ScheduleSource::LoadResult::Loaded);
    m_state.Horizontal = 0;
    m_source.BuildDayItems();
    EXPECT_EQ(m_source.DayRecords().length(), 2 * Count);
    EXPECT_EQ(m_state.UntimedText, untimed);
    EXPECT_EQ(m_state.OtherText, other);
    EXPECT_TRUE(m_state.TimedText.isEmpty());
}

TEST_F(ScheduleSourceTest, ClockValueIsReadAtEveryBuild)
{
    const struct {
        const char* value;
        QString item;
    } cases[] = {
        { nullptr, u"2:05 pm-3:00 pm  Dentist  |  "_s },
        { "\"Int36\"=dword:00000001", u"14:05-15:00  Dentist  |  "_s },
        { "\"Int36\"=dword:00000000", u"2:05 pm-3:00 pm  Dentist  |  "_s },
        { "\"Int36\"=dword:00000002", u"14:05-15:00  Dentist  |  "_s },
        { "\"Int36\"=\"soon\"", u"2:05 pm-3:00 pm  Dentist  |  "_s },
    };
    writeExport({ { "3/7/2004", "EVENT", "14:05", "15:00", "Dentist" } });
    m_source.LoadSchedule();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        setClock(c.value);
        m_source.BuildDayItems();
        EXPECT_EQ(itemTexts(m_state), QStringList { c.item });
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
        int filter;
        QString date;
        QStringList records;
    } cases[] = {
        { 2, u"3/7/2004"_s, { u"Twice"_s, u"Both"_s, u"Untyped"_s, u"Nested"_s, u"Other"_s } },
        { 1, u"3/7/2004"_s, { u"Twice"_s, u"Both"_s } },
        { 0, u"3/7/2004"_s, { u"Both"_s, u"Nested"_s, u"Other"_s } },
        { 2, u"3/8/2004"_s, { u"Both"_s } },
        { 2, u" 3/7/2004"_s, { u"Spaced"_s } },
        { 0, u"3/9/2004"_s, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(QString::number(c.filter) + u' ' + c.date).toStdString());
        m_state.TypeFilter = c.filter;
        m_state.CurrentDate = c.date;
        m_source.BuildDayItems();
        EXPECT_EQ(descriptions(m_source.DayRecords()), c.records);
        EXPECT_EQ(descriptions(reference.documentElement().selectNodes(queries[c.filter].arg(c.date))), c.records);
    }
}

// A description holding the separator itself stays one item, so the day's last entry is still shown.
TEST_F(ScheduleSourceTest, DescriptionHoldingTheSeparatorStaysOneItem)
{
    writeExport({ { "3/7/2004", "TODO", nullptr, nullptr, "Milk  |  eggs  |  bread" },
        { "3/7/2004", "UNTIMED", nullptr, nullptr, "Fair" },
        { "3/7/2004", "TODO", nullptr, nullptr, "Last one" } });
    m_source.LoadSchedule();
    m_source.BuildDayItems();
    EXPECT_EQ(itemTexts(m_state),
        (QStringList { u"Fair  |  "_s, u"Milk  |  eggs  |  bread  |  "_s, u"Last one  |  "_s }));
}

TEST_F(ScheduleSourceTest, WidthIsTheShownTextInTheStripFont)
{
    writeExport({ { "3/7/2004", "TODO", nullptr, nullptr, "Fish $XX$ chips" } });
    m_source.LoadSchedule();
    for (const int size : { 8, 12, 20 }) {
        SCOPED_TRACE(size);
        m_state.picText.Font.setPointSize(size);
        m_source.BuildDayItems();
        ASSERT_EQ(m_state.Items.size(), 1);
        // "&&" is drawn as one ampersand, so the item is as wide as the text with a single one.
        const int shown = QFontMetrics(m_state.picText.Font).horizontalAdvance(u"Fish & chips  |  "_s);
        EXPECT_NEAR(m_state.Items[0].Width, shown, 1);
        EXPECT_GT(m_state.Items[0].Width, QFontMetrics(m_state.picText.Font).horizontalAdvance(u"Fish"_s));
    }
}

TEST_F(ScheduleSourceTest, UnescapeText)
{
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
