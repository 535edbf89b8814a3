/*
 * Runs the dvnote tool through its send, compose and list commands against a temporary data folder
 * and registry file. send either builds a DVNOTE record from options or hands over an existing
 * file, writing it to DVNOTE.xml and setting Update under the Note registry key. compose prints a
 * record as the note would show it, as text or JSON, following the date order and clock settings.
 * list prints the records stored in notes.xml. The fixture keeps a HiveStore and SettingsStore
 * over the registry path, so tests can set organizer values before a run and read the Update flag
 * after it.
 */
#include "../notes/NoteSettings.h"
#include "../support/TempEnvironment.h"
#include "../support/TestFiles.h"
#include "../support/ToolRun.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class DvnoteTest : public ::testing::Test {
protected:
    QString dataFolder() const { return m_env.dataHome() + u"/Quillmark/Dayvane Deluxe"_s; }
    QString handOverPath() const { return dataFolder() + u"/DVNOTE.xml"_s; }

    static ToolRun run(const QStringList& arguments) { return runTool(u"dvnote"_s, arguments); }

    // Returns an empty string while the value is absent; the first send test checks this before
    // sending.
    QString updateFlag() { return Registry::ReadRegistryValue(m_hive, RegistryKeys::Note, u"Update"_s); }

    /** A file in the temporary folder, outside the data folder. */
    QString fixture(const QByteArray& bytes)
    {
        // The counter gives each fixture its own name (record1.xml, record2.xml and so on), so
        // several fixtures in one test don't overwrite each other. They sit outside the data
        // folder, so a send must write the hand-over path itself.
        const QString path = m_env.root() + u"/record"_s + QString::number(++m_fixtures) + u".xml"_s;
        writeFile(path, bytes);
        return path;
    }

    TempEnvironment m_env;
    // Members are built in declaration order: m_env exists before m_hive opens its registry path,
    // and m_hive exists before m_settings wraps it.
    HiveStore m_hive { m_env.registryPath() };
    SettingsStore m_settings { m_hive };
    int m_fixtures = 0;
};

TEST_F(DvnoteTest, SendWritesTheRecordInLatin1AndRaisesTheFlag)
{
    ASSERT_EQ(updateFlag(), QString());
    // --field NAME=TEXT adds an element named NAME. The description and field values include
    // characters both inside and outside Latin-1.
    const ToolRun sent = run({ u"send"_s, u"--type"_s, u"event"_s, u"--date"_s, u"12/5/2026"_s, u"--start"_s,
        u"14:30"_s, u"--description"_s, u"Café €5"_s, u"--field"_s, u"CITY=Köln"_s, u"--note"_s, u"a<b"_s });
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    // The record is written in ISO-8859-1 with CRLF line ends and tab indents. é and ö become the
    // single bytes E9 and F6, € has no Latin-1 byte and becomes &#8364;, and < is escaped as &lt;.
    EXPECT_EQ(readFile(handOverPath()),
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<DVNOTE>\r\n\t<TYPE>event</TYPE>\r\n"
                   "\t<DATE>12/5/2026</DATE>\r\n\t<STARTTIME>14:30</STARTTIME>\r\n"
                   "\t<DESCRIPTION>Caf\xE9 &#8364;5</DESCRIPTION>\r\n\t<CITY>K\xF6ln</CITY>\r\n"
                   "\t<NOTE>a&lt;b</NOTE>\r\n</DVNOTE>\r\n"));
    EXPECT_EQ(updateFlag(), u"1"_s) << "the Note key is created when missing";

    // Composing the handed-over file decodes it back into a date and 12-hour time header, the
    // description, a blank line and the note.
    const ToolRun composed = run({ u"compose"_s, handOverPath() });
    EXPECT_EQ(composed.exitCode, 0);
    EXPECT_EQ(composed.outText(), u"Dec 5, 2026  2:30 PM\nCafé €5\n\na<b\n"_s);
}

TEST_F(DvnoteTest, SendFileHandsItOverAsItIs)
{
    // BackGround is set to 255 and Update to 0 beforehand, to show that sending raises only the
    // flag and leaves other Note values as they were.
    writeOrganizerValue(m_settings, Setting::NoteBackGround, 255);
    writeOrganizerValue(m_settings, Setting::NoteUpdate, 0);
    // A UTF-8 record with € as three bytes. It must arrive byte for byte, with its encoding
    // declaration and LF line ends.
    const QByteArray record = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DVNOTE><TYPE>note</TYPE>"
                              "<DESCRIPTION>\xE2\x82\xAC</DESCRIPTION></DVNOTE>\n";
    const ToolRun sent = run({ u"send"_s, fixture(record) });
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    EXPECT_EQ(readFile(handOverPath()), record);
    EXPECT_EQ(updateFlag(), u"1"_s);
    EXPECT_EQ(Registry::ReadRegistryValue(m_hive, RegistryKeys::Note, u"BackGround"_s), u"255"_s);
    // Handing over the file that is already in place only raises the flag again.
    writeOrganizerValue(m_settings, Setting::NoteUpdate, 0);
    // Source and destination are the same file.
    EXPECT_EQ(run({ u"send"_s, handOverPath() }).exitCode, 0);
    EXPECT_EQ(readFile(handOverPath()), record);
    EXPECT_EQ(updateFlag(), u"1"_s);
}

TEST_F(DvnoteTest, ComposePrintsWhatTheNoteShows)
{
    const QString address
        = fixture("<DVNOTE><TYPE>Address</TYPE><FIRSTNAME>Ann</FIRSTNAME><LASTNAME>Lee</LASTNAME>"
                  "<CITY>Springfield</CITY><ZIP>12345</ZIP><PHONE1>555</PHONE1>"
                  "<PHONETITLE1>Home</PHONETITLE1></DVNOTE>");
    // Records may also come inside a DVNOTES wrapper, with the type given as an attribute.
    const QString event
        = fixture("<DVNOTES><DVNOTE type=\"event\"><DATE>3/7/2004</DATE><STARTTIME>9:05 PM"
                  "</STARTTIME><DESCRIPTION>Tab\there \"quoted\"</DESCRIPTION></DVNOTE></DVNOTES>");
    const QString odd = fixture("<DVNOTE type=\"event\"><DATE>3/7/2004</DATE><STARTTIME>9:05 PM</STARTTIME>"
                                "<DESCRIPTION>C:\\dir&#1;/Caf&#233; &#8364;</DESCRIPTION></DVNOTE>");
    // Per the rows, dateOrder and clock 0 and 0 give Mar 7, 2004 and 9:05 PM. Values 1 and 1 give
    // 7/3/2004 and 21:05. dateOrder 3 gives the same day-first header in the JSON rows.
    const struct {
        const char* name;
        QStringList arguments;
        int dateOrder;
        int clock;
        QString out;
    } cases[] = {
        { "address as imported", { u"compose"_s, address }, 0, 0, u"Ann Lee\nSpringfield 12345\n\nHome 555\n"_s },
        { "address at start-up reads the same", { u"compose"_s, address, u"--startup"_s }, 0, 0,
            u"Ann Lee\nSpringfield 12345\n\nHome 555\n"_s },
        { "event, month first, 12-hour clock", { u"compose"_s, event }, 0, 0,
            u"Mar 7, 2004  9:05 PM\nTab\there \"quoted\"\n"_s },
        { "event, day first, 24-hour clock", { u"compose"_s, event }, 1, 1,
            u"7/3/2004  21:05\nTab\there \"quoted\"\n"_s },
        { "json keeps every character", { u"compose"_s, u"--json"_s, event }, 3, 1,
            u"{\"header\": \"7/3/2004  21:05\", \"body\": \"Tab\\there \\\"quoted\\\"\\r\\n\"}\n"_s },
        { "json escapes backslashes and control characters, keeps the rest", { u"compose"_s, u"--json"_s, odd }, 3,
            1, u"{\"header\": \"7/3/2004  21:05\", \"body\": \"C:\\\\dir\\u0001/Café €\\r\\n\"}\n"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are written on every pass, so a row never inherits the previous row's
        // values.
        writeOrganizerValue(m_settings, Setting::DateOrder, c.dateOrder);
        writeOrganizerValue(m_settings, Setting::ClockFormat, c.clock);
        const ToolRun composed = run(c.arguments);
        EXPECT_EQ(composed.exitCode, 0) << composed.err.toStdString();
        EXPECT_EQ(composed.outText(), c.out);
    }
    // compose only reads, so no hand-over file may appear after any of the rows.
    EXPECT_FALSE(QFileInfo::exists(handOverPath()));
}

TEST_F(DvnoteTest, ListPrintsTheStoredNotes)
{
    // With no notes.xml yet, list prints nothing.
    EXPECT_EQ(run({ u"list"_s }).outText(), QString()) << "no store yet: no notes";
    QDir().mkpath(dataFolder());
    writeFile(dataFolder() + u"/notes.xml"_s,
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<DVNOTES>\r\n"
        "<DVNOTE delflag=\"\" type=\"event\" left=\"5020\" top=\"4125\" width=\"3125\" height=\"3270\">"
        "<DATE>12/5/2026</DATE><STARTTIME>8:00</STARTTIME></DVNOTE>\r\n"
        "<DVNOTE delflag=\"True\" type=\"address\" left=\"1\" top=\"2\" width=\"3\" height=\"4\">"
        "<COMPANY>Acme</COMPANY></DVNOTE>\r\n</DVNOTES>\r\n");
    const ToolRun listed = run({ u"list"_s });
    EXPECT_EQ(listed.exitCode, 0);
    // One tab-separated line per record: its 1-based position, type, delflag (empty here when
    // blank), left,top,width,height, then its summary. Records flagged True are still listed.
    EXPECT_EQ(listed.outText(),
        u"1\tevent\t\t5020,4125,3125,3270\tDec 5, 2026  8:00 AM\n2\taddress\tTrue\t1,2,3,4\tAcme\n"_s);
}

TEST_F(DvnoteTest, BadArgumentsAndUnreadableFilesWriteNothing)
{
    // The data folder exists, so the checks below show that a refused send left no file in it.
    QDir().mkpath(dataFolder());
    const QString malformed = fixture("<DVNOTE><TYPE>note</TYPE>");
    const QString foreign = fixture("<NOTES/>");
    const QString missing = m_env.root() + u"/missing.xml"_s;
    const struct {
        const char* name;
        QStringList arguments;
        const char* says;
    } cases[] = {
        { "no command", {}, "usage: dvnote" },
        { "unknown command", { u"post"_s }, "unknown command" },
        { "send without a type", { u"send"_s, u"--date"_s, u"1/2/2026"_s }, "needs --type" },
        { "an option without its value", { u"send"_s, u"--type"_s }, "--type needs a value" },
        { "unknown option", { u"send"_s, u"--type"_s, u"note"_s, u"--colour"_s, u"red"_s }, "--colour" },
        { "impossible date", { u"send"_s, u"--type"_s, u"note"_s, u"--date"_s, u"2/30/2026"_s }, "not a date" },
        { "day first date", { u"send"_s, u"--type"_s, u"note"_s, u"--date"_s, u"2026-01-02"_s }, "not a date" },
        { "bad time", { u"send"_s, u"--type"_s, u"event"_s, u"--start"_s, u"25:00"_s }, "not a time" },
        { "field without a name", { u"send"_s, u"--type"_s, u"note"_s, u"--field"_s, u"=x"_s }, "NAME=TEXT" },
        { "field name that is no element name", { u"send"_s, u"--type"_s, u"note"_s, u"--field"_s, u"1A=x"_s },
            "NAME=TEXT" },
        { "control character", { u"send"_s, u"--type"_s, u"note"_s, u"--note"_s, u"bell\x07"_s },
            "control character" },
        { "send a missing file", { u"send"_s, missing }, "no such file" },
        { "send a malformed file", { u"send"_s, malformed }, "not a well-formed XML file" },
        { "send a file without a record", { u"send"_s, foreign }, "no DVNOTE element" },
        { "compose without a file", { u"compose"_s, u"--json"_s }, "needs a FILE" },
        { "compose a malformed file", { u"compose"_s, malformed }, "not a well-formed XML file" },
        { "compose two files", { u"compose"_s, foreign, malformed }, "unknown argument" },
        { "list with an argument", { u"list"_s, u"all"_s }, "unknown argument" },
    };
    // Every refusal exits 2 with its reason on stderr and prints nothing. It also leaves neither
    // DVNOTE.xml nor the registry file behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.errText().contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_EQ(r.outText(), QString());
        EXPECT_FALSE(QFileInfo::exists(handOverPath()));
        EXPECT_FALSE(QFileInfo::exists(m_env.registryPath()));
    }

    // A truncated notes.xml makes list fail with exit 2, naming the file, and the file keeps its
    // bytes unchanged.
    writeFile(dataFolder() + u"/notes.xml"_s, "<DVNOTES><DVNOTE>");
    const ToolRun listed = run({ u"list"_s });
    EXPECT_EQ(listed.exitCode, 2);
    EXPECT_TRUE(listed.errText().contains(u"notes.xml: not a well-formed XML file"_s)) << listed.err.toStdString();
    EXPECT_EQ(readFile(dataFolder() + u"/notes.xml"_s), QByteArray("<DVNOTES><DVNOTE>"));
}

} // namespace
