/*
 * Table-driven tests of ComposeNoteText, which turns a record parsed by NoteFile::parseRecord into
 * a header and a body. Before each case the date order and clock values are written to a temporary
 * registry through writeOrganizerValue. Every case must give the same text in both
 * NoteForm::Import and NoteForm::StartUp. A second test varies the locale to show that month
 * names, date and time separators and the day-period marker come from it.
 */
#include "notes/NoteText.h"

#include "../support/TempEnvironment.h"
#include "NoteSettings.h"
#include "notes/NoteFile.h"
#include "shell/xml/XmlDocument.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class NoteTextTest : public ::testing::Test {
protected:
    // Parses the markup as a document of its own and turns its root element into a Note. A parse
    // failure is reported together with the markup, but the test goes on.
    Note record(const QString& markup)
    {
        XmlDocument doc;
        EXPECT_TRUE(doc.loadXml(markup)) << markup.toStdString();
        return NoteFile::parseRecord(doc.documentElement());
    }

    /** Int35 and Int36; a negative number leaves the value out. */
    void organizer(int dateOrder, int clock)
    {
        if (dateOrder >= 0)
            writeOrganizerValue(m_settings, Setting::DateOrder, dateOrder);
        if (clock >= 0)
            writeOrganizerValue(m_settings, Setting::ClockFormat, clock);
    }

    TempEnvironment m_env;
    HiveStore m_hive { m_env.registryPath() };
    SettingsStore m_settings { m_hive };
    // A fixed US English locale keeps month names and AM/PM markers in the first test independent
    // of the machine's locale.
    const QLocale m_us { QLocale::English, QLocale::UnitedStates };
};

struct TextCase {
    const char* name;
    QString markup;
    int dateOrder; // Int35, -1 for none
    int clock; // Int36, -1 for none
    QString header;
    QString body;
};

TEST_F(NoteTextTest, ComposesEveryTypeAlikeInBothForms)
{
    // Address header: title, first and last name joined by spaces, keeping a space for a missing
    // name, so LASTNAME alone gives " Lee". COMPANY is the header only when there are no names.
    // City, state and ZIP share one line, with a comma only after a city followed by a state. The
    // block ends in a blank line once it has city, state, ZIP or country. A phone line starts with
    // a bare space when its numbered title is absent.
    const QString address = u"<DVNOTE type=\"address\">%1</DVNOTE>"_s;
    // DATE is read month/day/year: 12/5/2026 gives Dec 5, 2026 with Int35 0, 2 or unset, and
    // 5/12/2026 with 1 or 3. An unreadable date is shown as given. The header is the date, two
    // spaces, then the start time for events only, whatever the case of the type. Int36 0 turns
    // 14:30 into 2:30 PM and 0:05 into 12:05 AM; Int36 1 turns 2:30 PM into 14:30. The body is the
    // description plus CRLF, then expense fields or a blank line and NOTE.
    const TextCase cases[] = {
        { "plain note, month first by default",
            u"<DVNOTE type=\"note\"><DATE>12/5/2026</DATE>"
            "<DESCRIPTION>Buy milk</DESCRIPTION></DVNOTE>"_s,
            -1, -1, u"Dec 5, 2026  "_s, u"Buy milk\r\n"_s },
        { "Int35 1 is day first", u"<DVNOTE type=\"note\"><DATE>12/5/2026</DATE></DVNOTE>"_s, 1, 0,
            u"5/12/2026  "_s, u"\r\n"_s },
        { "Int35 3 is day first", u"<DVNOTE type=\"note\"><DATE>1/31/2027</DATE></DVNOTE>"_s, 3, 0,
            u"31/1/2027  "_s, u"\r\n"_s },
        { "Int35 2 is month first", u"<DVNOTE type=\"note\"><DATE>1/31/2027</DATE></DVNOTE>"_s, 2, 0,
            u"Jan 31, 2027  "_s, u"\r\n"_s },
        { "event on the 12-hour clock (Int36 0)",
            u"<DVNOTE type=\"Event\"><DATE>12/5/2026</DATE>"
            "<STARTTIME>14:30</STARTTIME><DESCRIPTION>Dentist"
            "</DESCRIPTION></DVNOTE>"_s,
            0, 0, u"Dec 5, 2026  2:30 PM"_s, u"Dentist\r\n"_s },
        { "event on the 24-hour clock (Int36 1)",
            u"<DVNOTE type=\"EVENT\"><DATE>12/5/2026</DATE>"
            "<STARTTIME>2:30 PM</STARTTIME></DVNOTE>"_s,
            1, 1, u"5/12/2026  14:30"_s, u"\r\n"_s },
        { "event just after midnight",
            u"<DVNOTE type=\"event\"><DATE>12/5/2026</DATE>"
            "<STARTTIME>0:05</STARTTIME></DVNOTE>"_s,
            0, -1, u"Dec 5, 2026  12:05 AM"_s, u"\r\n"_s },
        { "event without a start time ends in two spaces",
            u"<DVNOTE type=\"event\"><DATE>12/5/2026</DATE>"
            "<STARTTIME/></DVNOTE>"_s,
            0, 0, u"Dec 5, 2026  "_s, u"\r\n"_s },
        { "a start time on a plain note is not shown",
            u"<DVNOTE type=\"todo\"><DATE>12/5/2026</DATE>"
            "<STARTTIME>9:00</STARTTIME></DVNOTE>"_s,
            0, 0, u"Dec 5, 2026  "_s, u"\r\n"_s },
        { "expense with type and cost",
            u"<DVNOTE type=\"expense\"><DATE>3/7/2004</DATE><DESCRIPTION>Lunch"
            "</DESCRIPTION><EXPENSETYPE>Meals</EXPENSETYPE><COST>12.50</COST>"
            "</DVNOTE>"_s,
            0, 0, u"Mar 7, 2004  "_s, u"Lunch\r\nExpence Type: Meals Cost: 12.50\r\n"_s },
        { "expense with a type and no cost ends in the space",
            u"<DVNOTE type=\"expense\"><DESCRIPTION>Lunch"
            "</DESCRIPTION><EXPENSETYPE>Meals"
            "</EXPENSETYPE></DVNOTE>"_s,
            0, 0, u"  "_s, u"Lunch\r\nExpence Type: Meals "_s },
        { "expense with a cost only", u"<DVNOTE type=\"expense\"><COST>3</COST></DVNOTE>"_s, 0, 0, u"  "_s,
            u"\r\nCost: 3\r\n"_s },
        { "note paragraph",
            u"<DVNOTE type=\"note\"><DATE>12/5/2026</DATE><DESCRIPTION>Call</DESCRIPTION>"
            "<NOTE>Ask about the roof</NOTE></DVNOTE>"_s,
            0, 0, u"Dec 5, 2026  "_s, u"Call\r\n\r\nAsk about the roof\r\n"_s },
        { "a date that cannot be read is shown as it is", u"<DVNOTE type=\"note\"><DATE>someday</DATE></DVNOTE>"_s,
            0, 0, u"someday  "_s, u"\r\n"_s },
        { "no type attribute: the TYPE element", u"<DVNOTE><TYPE>Expense</TYPE><COST>3</COST></DVNOTE>"_s, 0, 0,
            u"  "_s, u"\r\nCost: 3\r\n"_s },
        { "the user's own note: the description alone, as written",
            u"<DVNOTE own=\"True\" type=\"NOTE\"><DATE>12/5/2026</DATE><DESCRIPTION>Buy milk\n\nand bread "
            "</DESCRIPTION><NOTE>not shown</NOTE></DVNOTE>"_s,
            0, 0, u"Dec 5, 2026  "_s, u"Buy milk\n\nand bread "_s },
        { "own note, empty", u"<DVNOTE type=\"note\" own=\"true\"><DATE>12/5/2026</DATE><DESCRIPTION/></DVNOTE>"_s,
            0, 0, u"Dec 5, 2026  "_s, QString() },
        { "own note known by its TYPE element",
            u"<DVNOTE own=\"1\"><TYPE>Note</TYPE><DESCRIPTION>x</DESCRIPTION></DVNOTE>"_s, 0, 0, u"  "_s, u"x"_s },
        { "own mark False", u"<DVNOTE type=\"NOTE\" own=\"False\"><DESCRIPTION>x</DESCRIPTION></DVNOTE>"_s, 0, 0,
            u"  "_s, u"x\r\n"_s },
        { "own mark on an event counts for nothing",
            u"<DVNOTE type=\"event\" own=\"True\"><DATE>12/5/2026</DATE><STARTTIME>14:30</STARTTIME>"
            "<DESCRIPTION>x</DESCRIPTION><NOTE>y</NOTE></DVNOTE>"_s,
            0, 0, u"Dec 5, 2026  2:30 PM"_s, u"x\r\n\r\ny\r\n"_s },
        { "address: title and names",
            address.arg(u"<TITLE>Dr.</TITLE><FIRSTNAME>Ann</FIRSTNAME>"
                        "<LASTNAME>Lee</LASTNAME><POSITION>Dentist</POSITION>"
                        "<COMPANY>Smile Inc</COMPANY>"_s),
            0, 0, u"Dr. Ann Lee"_s, u"Dentist\r\nSmile Inc\r\n"_s },
        { "address: a missing first name keeps the space", address.arg(u"<LASTNAME>Lee</LASTNAME>"_s), 0, 0,
            u" Lee"_s, QString() },
        { "address: only a company becomes the header", address.arg(u"<COMPANY>Acme</COMPANY>"_s), 0, 0, u"Acme"_s,
            QString() },
        { "address: city and ZIP without state", address.arg(u"<CITY>Springfield</CITY><ZIP>12345</ZIP>"_s), 0, 0,
            u" "_s, u"Springfield 12345\r\n\r\n"_s },
        { "address: state and ZIP without city", address.arg(u"<STATE>IL</STATE><ZIP>12345</ZIP>"_s), 0, 0, u" "_s,
            u"IL 12345\r\n\r\n"_s },
        { "address: ZIP alone", address.arg(u"<ZIP>12345</ZIP>"_s), 0, 0, u" "_s, u"12345\r\n\r\n"_s },
        { "address: the whole block",
            address.arg(u"<ADDRESS>1 Main St</ADDRESS><CITY>Springfield</CITY>"
                        "<STATE>IL</STATE><ZIP>62701</ZIP><COUNTRY>USA</COUNTRY>"_s),
            0, 0, u" "_s, u"1 Main St\r\nSpringfield, IL 62701\r\nUSA\r\n\r\n"_s },
        { "address: ADDRESS alone ends in one line end", address.arg(u"<ADDRESS>1 Main St</ADDRESS>"_s), 0, 0,
            u" "_s, u"1 Main St\r\n"_s },
        { "address: ADDRESS and CITY", address.arg(u"<ADDRESS>1 Main St</ADDRESS><CITY>Springfield</CITY>"_s), 0,
            0, u" "_s, u"1 Main St\r\nSpringfield\r\n"_s },
        { "address: phones and note",
            address.arg(u"<FIRSTNAME>Ann</FIRSTNAME><PHONE1>555-1</PHONE1>"
                        "<PHONETITLE1>Home</PHONETITLE1><PHONE3>555-3</PHONE3>"
                        "<PHONETITLE2>Work</PHONETITLE2><NOTE>Neighbour</NOTE>"_s),
            0, 0, u"Ann "_s, u"Home 555-1\r\n 555-3\r\n\r\nNeighbour\r\n"_s },
    };
    // Cases share one registry, so each row first clears the DateOrder key and then writes only
    // the values it sets.
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Values of earlier rows must not leak into this one.
        m_hive.update([](HiveFile& hive, bool& changed) {
            changed = hive.removeKey(settingInfo(Setting::DateOrder).key);
            return 0L;
        });
        organizer(c.dateOrder, c.clock);
        const Note rec = record(c.markup);
        // Both forms must give identical text for every case.
        for (const NoteForm form : { NoteForm::Import, NoteForm::StartUp }) {
            const NoteText text = ComposeNoteText(rec, form, m_settings, m_us);
            EXPECT_EQ(text.header, c.header);
            EXPECT_EQ(text.body, c.body);
        }
    }
}

TEST_F(NoteTextTest, HeadersUseTheLocalesNamesAndSeparators)
{
    // One event at 9:05 PM on 3/7/2004. Each row changes only the locale and the two organizer
    // values.
    const Note rec = record(u"<DVNOTE type=\"event\"><DATE>3/7/2004</DATE><STARTTIME>9:05 PM</STARTTIME>"
                            "</DVNOTE>"_s);
    struct Case {
        const char* name;
        QLocale locale;
        int dateOrder;
        int clock;
        QString header;
    } const cases[] = {
        { "German month name", QLocale(QLocale::German, QLocale::Germany), 0, 1, u"März 7, 2004  21:05"_s },
        { "German date separator", QLocale(QLocale::German, QLocale::Germany), 1, 1, u"7.3.2004  21:05"_s },
        { "Finnish time separator", QLocale(QLocale::Finnish, QLocale::Finland), 1, 1, u"7.3.2004  21.05"_s },
        { "Korean afternoon marker", QLocale(QLocale::Korean, QLocale::SouthKorea), 1, 0,
            u"7.3.2004  9:05 오후"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No key is cleared between rows, because every row writes both values.
        organizer(c.dateOrder, c.clock);
        EXPECT_EQ(ComposeNoteText(rec, NoteForm::StartUp, m_settings, c.locale).header, c.header);
    }
}

} // namespace
