/*
 * Checks how NoteFile turns DVNOTE records into typed Note values and how it writes them back.
 * Records are parsed from markup through XmlDocument, compared after the run-specific id and raw
 * child markup are stripped, and round-tripped through a notes.xml file in a temporary data home.
 * The tests fix the defaults used for missing or unreadable values. They also check that foreign
 * attributes, elements and comments keep their place, that a second write repeats the bytes, and
 * that an unchanged store matches a plain XmlDocument load and save. A note that could not be read
 * back is refused, and the file is left as it was.
 */
#include "notes/NoteFile.h"

#include "../support/TempEnvironment.h"
#include "../support/TestFiles.h"
#include "shell/xml/XmlDocument.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class NoteFileTest : public ::testing::Test {
protected:
    // A parse failure fails the running test and prints the markup; the record handed to
    // parseRecord is the document's root element.
    static Note parse(const QString& markup)
    {
        XmlDocument doc;
        EXPECT_TRUE(doc.loadXml(markup)) << markup.toStdString();
        return NoteFile::parseRecord(doc.documentElement());
    }

    /** What a note says, without what only this run knows (its id) or how it stood in the file. */
    static Note content(Note note)
    {
        // Ids are handed out per read, and two notes in one file get different ids, so a note read
        // back would not equal the note that was written.
        note.id = 0;
        for (NoteChild& child : note.children)
            child.markup.clear();
        return note;
    }

    // Lies inside the fixture's temporary data home, which each test gets afresh.
    QString path() const { return m_env.dataHome() + u"/notes.xml"_s; }

    TempEnvironment m_env;
};

TEST_F(NoteFileTest, ARecordReadsIntoTypedValues)
{
    const Note note
        = parse(u"<DVNOTE delflag=\"\" type=\"Event\" left=\"100\" top=\"200.5\" width=\"3000\" "
                "height=\"2000\" backcolor=\"255\" ontop=\"True\" onbottom=\"-1\" own=\"true\" x=\"1\">"
                "<DATE>12/5/2026</DATE><DESCRIPTION>Hi <b>there</b></DESCRIPTION>"
                "<hdr_font size=\"11.5\" name=\"Serif\" color=\"16711680\" bold=\"True\" "
                "italic=\"false\" strikeout=\"0\" underline=\"1\"/>"
                "<font size=\"9\" name=\"Sans\" color=\"65280\" bold=\"False\" italic=\"TRUE\" "
                "strikeout=\"True\" underline=\"False\"/></DVNOTE>"_s);
    EXPECT_EQ(note.type, u"Event"_s);
    EXPECT_EQ(note.recordType(), u"event"_s);
    EXPECT_FALSE(note.deleted);
    EXPECT_EQ(note.geometry, QRect(100, 200, 3000, 2000)) << "halves round to even";
    EXPECT_EQ(note.backColor, 255);
    EXPECT_EQ(note.onTop, true);
    // "-1" counts as true just as "True" does; the font attributes below show that case does not
    // matter and that 1 and 0 are accepted too.
    EXPECT_EQ(note.onBottom, true);
    // own="true" is kept as given, but isOwnNote also looks at the type, and this record is an
    // Event.
    EXPECT_TRUE(note.own);
    EXPECT_FALSE(note.isOwnNote()) << "only a plain note is the user's own";
    // x is the only attribute with no typed field, so it is kept aside and comes last in
    // attributeOrder, as it came last in the tag.
    EXPECT_EQ(note.otherAttributes, (QList<std::pair<QString, QString>> { { u"x"_s, u"1"_s } }));
    EXPECT_EQ(note.attributeOrder.last(), u"x"_s);
    // The field text drops the inline <b> element and keeps only its character data.
    EXPECT_EQ(note.field(u"DESCRIPTION"_s), u"Hi there"_s);
    EXPECT_EQ(note.field(u"NOTE"_s), QString());

    // written holds the attribute names in the order the element lists them; both font elements
    // here list the same seven names in the same order.
    NoteFont header { u"Serif"_s, 11.5, 16711680, true, false, false, true, {} };
    header.written = QStringList(
        { u"size"_s, u"name"_s, u"color"_s, u"bold"_s, u"italic"_s, u"strikeout"_s, u"underline"_s });
    EXPECT_EQ(note.header, header);
    NoteFont body { u"Sans"_s, 9, 65280, false, true, true, false, header.written };
    EXPECT_EQ(note.body, body);
}

TEST_F(NoteFileTest, WhatARecordLacksTakesTheDefaultsOfANewNote)
{
    const Note note = parse(u"<DVNOTE type=\"note\" width=\"0\" height=\"tall\" backcolor=\"pale\">"
                            "<hdr_font size=\"-2\" bold=\"maybe\"/></DVNOTE>"_s);
    // left and top are absent and read as 0; width 0 and the unreadable height and backcolor fall
    // back to a new note's 3125 by 3270 and 12648447.
    EXPECT_EQ(note.geometry, QRect(0, 0, 3125, 3270));
    EXPECT_EQ(note.backColor, 12648447);
    EXPECT_FALSE(note.onTop.has_value());
    EXPECT_FALSE(note.onBottom.has_value());
    // Size -2 and bold="maybe" are rejected, so the header font ends up the same as the absent
    // body font.
    for (const NoteFont& font : { note.header, note.body }) {
        EXPECT_EQ(font.name, u"Arial"_s);
        EXPECT_EQ(font.size, 10.0);
        EXPECT_EQ(font.color, 0);
        EXPECT_FALSE(font.bold || font.italic || font.strikeout || font.underline);
    }
    // written still names the two attributes that were present even though their values were
    // rejected, while the missing body element lists none.
    EXPECT_EQ(note.header.written, QStringList({ u"size"_s, u"bold"_s }));
    EXPECT_TRUE(note.body.written.isEmpty());
}

TEST_F(NoteFileTest, NotesComeBackFromTheFileAsTheyWentIn)
{
    const struct {
        const char* name;
        QString record;
    } cases[] = {
        { "imported event",
            u"<DVNOTE delflag=\"\" type=\"event\" left=\"5020\" top=\"4125\" width=\"3125\" "
            "height=\"3270\" backcolor=\"12648447\"><TYPE>event</TYPE><DATE>12/5/2026</DATE>"
            "<STARTTIME>8:00</STARTTIME><DESCRIPTION>Dentist</DESCRIPTION>"
            "<hdr_font size=\"10\" name=\"Arial\" color=\"0\" bold=\"False\" italic=\"False\" "
            "strikeout=\"False\" underline=\"False\"/><font size=\"10\" name=\"Arial\" "
            "color=\"0\" bold=\"False\" italic=\"False\" strikeout=\"False\" "
            "underline=\"False\"/></DVNOTE>"_s },
        { "odd characters",
            u"<DVNOTE own=\"True\" type=\"note\" title=\"a &lt;&amp;&gt; &quot;b&quot; &#8364;\">"
            "<DESCRIPTION>Line &lt;one&gt; &amp; \u00FC\r\n\u20AC5 \U0001F600&#13;end</DESCRIPTION>"
            "<NOTE><![CDATA[<raw> & \u20AC]]></NOTE></DVNOTE>"_s },
        { "unknown attributes and elements kept",
            u"<DVNOTE zeta=\"1\" type=\"address\" alpha=\"\"><COMPANY>Acme</COMPANY><!-- the organizer's -->"
            "<EXTRA kind=\"x\"><PART>one</PART><PART>two</PART></EXTRA>"
            "<hdr_font size=\"12\" name=\"Serif\" weight=\"heavy\"/></DVNOTE>"_s },
        { "discarded, stacked", u"<DVNOTE delflag=\"True\" type=\"note\" ontop=\"False\" onbottom=\"True\"/>"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each record is changed in every typed value, then written, read and written again.
        Note note = parse(c.record);
        // Every typed value changed, as a user would change them.
        note.geometry = QRect(-30, 45, 4000, 2500);
        note.backColor = 0x123456;
        note.onTop = true;
        note.onBottom = false;
        // A typed value goes to the file once its attribute is listed, as storing a window's state does.
        for (const QString& attribute :
            { u"left"_s, u"top"_s, u"width"_s, u"height"_s, u"backcolor"_s, u"ontop"_s, u"onbottom"_s })
            note.add(attribute);
        note.header.setFrom(QFont(u"DejaVu Sans"_s, 13), 255);
        for (const QString& attribute :
            { u"name"_s, u"size"_s, u"bold"_s, u"italic"_s, u"strikeout"_s, u"underline"_s, u"color"_s }) {
            // Only names not yet listed are appended, so a record that already had some keeps its
            // own attribute order.
            if (!note.header.written.contains(attribute))
                note.header.written.append(attribute);
        }
        note.addFontElement(Note::HeaderFontElement);
        note.setField(u"DESCRIPTION"_s, u"typed \u00E9 & \u20AC\nnext"_s);

        NoteFile file(path());
        ASSERT_TRUE(file.write({ note }));
        const QByteArray written = readFile(path());
        const auto back = file.read();
        ASSERT_TRUE(back.has_value());
        ASSERT_EQ(back->size(), 1);
        // content() drops the id and the raw child markup, which differ between the note given and
        // the note read back.
        EXPECT_EQ(content(back->first()), content(note)) << written.toStdString();

        // A second round writes the very same bytes.
        ASSERT_TRUE(file.write(*back));
        // Equal bytes show that the writer's output depends only on the notes, not on whether they
        // came from parse() or from the file.
        EXPECT_EQ(readFile(path()), written);
    }
}

TEST_F(NoteFileTest, WhatTheStoreHoldsBesideTheNotesStaysInItsPlace)
{
    writeFile(path(),
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<DVNOTES version=\"2\">\r\n"
        "\t<DVNOTE type=\"note\"><DESCRIPTION>first</DESCRIPTION></DVNOTE>\r\n\t<!-- kept -->\r\n"
        "\t<DVNOTE type=\"note\"><DESCRIPTION>second</DESCRIPTION></DVNOTE>\r\n\t<LATER/>\r\n</DVNOTES>\r\n");
    NoteFile file(path());
    auto notes = file.read();
    ASSERT_TRUE(notes && notes->size() == 2);
    EXPECT_NE(notes->at(0).id, notes->at(1).id);
    // Dropping the first note must not take the comment that followed it along.
    notes->removeFirst();
    Note added = parse(u"<DVNOTE type=\"note\"><DESCRIPTION>third</DESCRIPTION></DVNOTE>"_s);
    added.id = file.newId();
    // The new note is written after <LATER/>, which keeps its place among the records.
    notes->append(added);
    ASSERT_TRUE(file.write(*notes));
    // The writer re-indents records with tabs and CRLF and writes empty elements as <LATER />, so
    // the order of the non-note nodes is carried over but not their spacing.
    EXPECT_EQ(readFile(path()),
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<DVNOTES version=\"2\">\r\n\t<!-- kept -->\r\n"
            "\t<DVNOTE type=\"note\">\r\n\t\t<DESCRIPTION>second</DESCRIPTION>\r\n\t</DVNOTE>\r\n"
            "\t<LATER />\r\n\t<DVNOTE type=\"note\">\r\n\t\t<DESCRIPTION>third</DESCRIPTION>\r\n\t</DVNOTE>\r\n"
            "</DVNOTES>\r\n"));
}

TEST_F(NoteFileTest, AnUnchangedStoreIsWrittenAsTheDocumentServiceWritesIt)
{
    // Whatever a store holds, rewriting it unchanged gives the bytes of a plain load and save of the document.
    const QByteArray store
        = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<DVNOTES>\r\n"
          "<DVNOTE delflag=\"\" type=\"event\" left=\"5020\" top=\"4125\" width=\"3125\" "
          "height=\"3270\" backcolor=\"12648447\"><TYPE>event</TYPE><DATE>12/5/2026</DATE>"
          "<DESCRIPTION>Caf\xE9 &amp; &#8364;\r\nline</DESCRIPTION><NOTE><![CDATA[a<b]]></NOTE>"
          "<hdr_font size=\"10.5\" name=\"Arial\" color=\"0\" bold=\"True\" italic=\"False\" "
          "strikeout=\"False\" underline=\"False\"/><font name=\"Sans\" size=\"9\"/></DVNOTE>\r\n"
          "<DVNOTE own=\"True\" type=\"note\" x-sync=\"7\" delflag=\"True\" ontop=\"False\" "
          "onbottom=\"True\"><!-- c --><DESCRIPTION/><EXTRA a=\"1\">t<B>u</B>v</EXTRA></DVNOTE>\r\n"
          "</DVNOTES>\r\n";
    writeFile(path(), store);
    // The reference bytes come from the document service loading and saving the store with no note
    // logic in between.
    XmlDocument doc;
    ASSERT_TRUE(doc.load(path()));
    const QString saved = m_env.dataHome() + u"/saved.xml"_s;
    ASSERT_TRUE(doc.save(saved));

    NoteFile file(path());
    const auto notes = file.read();
    ASSERT_TRUE(notes && notes->size() == 2);
    // The store holds CDATA, a comment, mixed content, an unknown attribute and a Latin-1 byte,
    // and all of them must come back unchanged.
    ASSERT_TRUE(file.write(*notes));
    EXPECT_EQ(readFile(path()), readFile(saved));
}

TEST_F(NoteFileTest, ANoteThatCouldNotBeReadBackIsNotWritten)
{
    // Starting from the empty store gives known bytes to compare with after the failed write.
    writeFile(path(), NoteFile::emptyStore());
    NoteFile file(path());
    ASSERT_TRUE(file.read());
    Note note = parse(u"<DVNOTE type=\"note\"/>"_s);
    // A child element whose name uses characters beyond Latin-1, which an ISO-8859-1 store cannot
    // hold in a name.
    note.children.append({ u"\u65E5\u672C"_s, u"x"_s, QString() });
    EXPECT_FALSE(file.write({ note })) << "an element name beyond Latin-1 could not be read back as it was";
    // The refused write leaves the earlier file in place rather than a partly written one.
    EXPECT_EQ(readFile(path()), NoteFile::emptyStore());
}

} // namespace
