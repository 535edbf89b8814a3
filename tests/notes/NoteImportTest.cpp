/*
 * Drives NoteImport against a NoteStore whose windows are FakeNoteWindow objects, handing notes
 * over through a DVNOTE.xml file in the data folder. Each test writes the hand-over file and any
 * organizer preferences, runs ImportNote or NewOwnNote, and then checks the records read back from
 * notes.xml and the state of the fake windows. The tests fix how a new note takes its fonts,
 * colour and place, and how it cascades from the corners of live notes and wraps at the screen
 * edge. They also check that nothing changes when there is nothing usable to import. Finally they
 * check how the store is rewritten: in one replacement, without discarded notes, and after a
 * damaged file is set aside.
 */
#include "notes/NoteImport.h"

#include "NoteStoreFixture.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// A 1920 by 1080 pixel desktop at 15 twips per pixel.
const QRect Screen(0, 0, 28800, 16200);

class NoteImportTest : public NoteStoreFixture {
protected:
    // Creates the data folder first, so that the hand-over can be written before any store exists.
    void handOver(const QByteArray& markup)
    {
        QDir().mkpath(dataFolder());
        writeFile(dataFolder() + u"/DVNOTE.xml"_s, markup);
    }

    // The record has no attributes, so its place, size, colour and fonts all come from the
    // defaults and the organizer's preferences.
    void handOverNote(const QByteArray& description)
    {
        handOver("<?xml version=\"1.0\"?>\r\n<DVNOTE><TYPE>note</TYPE><DATE>12/5/2026</DATE><DESCRIPTION>"
            + description + "</DESCRIPTION></DVNOTE>");
    }

    // Each call builds a fresh NoteImport over the fixture's store; the screen rectangle bounds
    // where the cascade may place the note.
    NoteImport::Result importNote(const QRect& screen = Screen)
    {
        return NoteImport(m_store, screen).ImportNote();
    }

    // Reads where the most recently stored record was placed; a missing attribute turns into an
    // empty string and so into 0.
    QPoint lastPlace() const
    {
        const XmlNodeList stored = storedRecords();
        const XmlNode rec = stored.item(stored.length() - 1);
        return { rec.getAttribute(u"left"_s).value_or(QString()).toInt(),
            rec.getAttribute(u"top"_s).value_or(QString()).toInt() };
    }
};

// One organizer value for writeOrganizerValue; a non-zero type such as REG_SZ stores a number as
// text, so that unreadable values can be tested.
struct Preference {
    Setting setting;
    QVariant value;
    int type = 0; // the table's type unless given
};

TEST_F(NoteImportTest, NewNoteTakesTheOrganizersPreferencesOrTheDefaults)
{
    // With NoteCount 3 the note lands three 200-twip steps from the default corner: 5020+600 =
    // 5620 and 4125+600 = 4725. With NoteCount 200 the corner would be 45020, 44125, so it is
    // pulled back until the note fits: 28800-3125 = 25675 and 16200-3270 = 12930.
    struct Case {
        const char* name;
        std::vector<Preference> preferences;
        // "several" is not a number and leaves the note at the default corner, as no count does.
        QString noteCount; // "" leaves it unset
        QString record; // the record's start tag
        QString headerFont;
        QString bodyFont;
    } const cases[] = {
        { "nothing set", {}, QString(),
            u"<DVNOTE delflag=\"\" type=\"note\" left=\"5020\" top=\"4125\" width=\"3125\" height=\"3270\" "
            "backcolor=\"12648447\">"_s,
            u"<hdr_font size=\"10\" name=\"Arial\" color=\"0\" bold=\"False\" italic=\"False\" "
            u"strikeout=\"False\" "
            "underline=\"False\"/>"_s,
            u"<font size=\"10\" name=\"Arial\" color=\"0\" bold=\"False\" italic=\"False\" strikeout=\"False\" "
            "underline=\"False\"/>"_s },
        { "every preference",
            { { Setting::NoteBackGround, 0 }, { Setting::NoteHeaderFontSize, 14 },
                { Setting::NoteHeaderFontName, u"Serif"_s }, { Setting::NoteHeaderFontColor, 255 },
                { Setting::NoteHeaderFontStyle, 11 }, { Setting::NoteDescFontSize, 14 },
                { Setting::NoteDescFontName, u"Sans"_s }, { Setting::NoteDescFontColor, 65280 },
                { Setting::NoteDescFontStyle, 27 } },
            u"3"_s,
            u"<DVNOTE delflag=\"\" type=\"note\" left=\"5620\" top=\"4725\" width=\"3125\" height=\"3270\" "
            "backcolor=\"0\">"_s,
            u"<hdr_font size=\"12\" name=\"Serif\" color=\"255\" bold=\"True\" italic=\"False\" "
            u"strikeout=\"False\" "
            "underline=\"True\"/>"_s,
            u"<font size=\"14\" name=\"Sans\" color=\"65280\" bold=\"True\" italic=\"False\" strikeout=\"True\" "
            "underline=\"True\"/>"_s },
        { "unreadable numbers take the defaults",
            { { Setting::NoteHeaderFontSize, u"big"_s, Registry::REG_SZ },
                { Setting::NoteHeaderFontStyle, u"bold"_s, Registry::REG_SZ },
                { Setting::NoteDescFontSize, u"11.5"_s, Registry::REG_SZ } },
            u"several"_s,
            u"<DVNOTE delflag=\"\" type=\"note\" left=\"5020\" top=\"4125\" width=\"3125\" height=\"3270\" "
            "backcolor=\"12648447\">"_s,
            u"<hdr_font size=\"10\" name=\"Arial\" color=\"0\" bold=\"False\" italic=\"False\" "
            u"strikeout=\"False\" "
            "underline=\"False\"/>"_s,
            u"<font size=\"11.5\" name=\"Arial\" color=\"0\" bold=\"False\" italic=\"False\" strikeout=\"False\" "
            "underline=\"False\"/>"_s },
        { "a cascade beyond the screen is pulled back onto it", {}, u"200"_s,
            u"<DVNOTE delflag=\"\" type=\"note\" left=\"25675\" top=\"12930\" width=\"3125\" height=\"3270\" "
            "backcolor=\"12648447\">"_s,
            {}, {} },
    };
    // Each case starts with no store and no organizer values, then builds its own NoteStore so
    // that nothing carries over from the previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(storePath());
        // Removing the whole Software key drops the preferences and the note count that the
        // previous case wrote.
        m_hive.update([](HiveFile& hive, bool& changed) {
            changed = hive.removeKey(u"Software"_s);
            return 0L;
        });
        for (const Preference& p : c.preferences)
            writeOrganizerValue(m_settings, p.setting, p.value, p.type);
        if (!c.noteCount.isEmpty())
            m_settings.write(Setting::NoteCount, c.noteCount);
        handOverNote("Dentist");
        NoteStore store(m_settings, dataFolder(), [] { return std::make_unique<FakeNoteWindow>(); });
        ASSERT_EQ(NoteImport(store, Screen).ImportNote(), NoteImport::Result::Imported);
        const QString xml = storedRecords().item(0).xml();
        // Only the start tag and the two font elements are compared, including the order of the
        // attributes inside them.
        EXPECT_TRUE(xml.startsWith(c.record)) << xml.toStdString();
        EXPECT_TRUE(xml.contains(c.headerFont)) << xml.toStdString();
        EXPECT_TRUE(xml.contains(c.bodyFont)) << xml.toStdString();
    }
}

TEST_F(NoteImportTest, ImportedNoteIsShownAndJoinsTheStoreLast)
{
    writeStore(storedNote("first", 100, 200));
    m_store.LoadNotes();
    // The stored first note sits at 100, 200, away from the default corner, so the new note takes
    // 5020, 4125.
    handOverNote("Dentist");
    ASSERT_EQ(importNote(), NoteImport::Result::Imported);
    ASSERT_EQ(m_store.count(), 2);
    FakeNoteWindow& w = fake(2);
    EXPECT_EQ(m_store.curNote(), &w);
    EXPECT_EQ(m_store.entries().back().window.get(), &w);
    EXPECT_TRUE(w.visible);
    // The date 12/5/2026 is shown as text with two trailing spaces, and the body gets a CRLF after
    // the description.
    EXPECT_EQ(w.headerText, u"Dec 5, 2026  "_s);
    EXPECT_EQ(w.bodyText, u"Dentist\r\n"_s);
    EXPECT_EQ(QList<int>({ w.left, w.top, w.width, w.height }), QList<int>({ 5020, 4125, 3125, 3270 }));
    // The window must see the note as the store holds it, including the font elements that the
    // hand-over lacked, with the body font last.
    EXPECT_EQ(w.setUpNote, m_store.entries().back().note) << "the window gets the completed note";
    EXPECT_EQ(w.setUpNote.children.last().name, u"font"_s);
    EXPECT_EQ(storedDescriptions(), QStringList({ u"first"_s, u"Dentist"_s }));
    ASSERT_EQ(m_store.entries().size(), 2U);
    EXPECT_EQ(m_store.entries()[1].note.field(u"DESCRIPTION"_s), u"Dentist"_s);
    const QByteArray imported = readFile(storePath());
    EXPECT_TRUE(imported.endsWith("</DVNOTE>\r\n</DVNOTES>\r\n"));
    ASSERT_TRUE(m_store.saveNotes());
    // Saving again must give identical bytes, so the import writes the file in the same layout as
    // a save.
    EXPECT_EQ(readFile(storePath()), imported) << "the import writes the store as every save does";
    EXPECT_TRUE(readFile(dataFolder() + u"/DVNOTE.xml"_s).contains("<DESCRIPTION>Dentist")) << "left as it was";
}

TEST_F(NoteImportTest, NothingUsableToImportChangesNothing)
{
    const struct {
        const char* name;
        std::optional<QByteArray> file;
    } cases[] = {
        { "no file", std::nullopt },
        { "empty file", QByteArray() },
        { "not well-formed", QByteArray("<DVNOTE><TYPE>note</TYPE>") },
        { "no DVNOTE element", QByteArray("<NOTES><TYPE>note</TYPE></NOTES>") },
    };
    writeStore(storedNote("first", 100, 200));
    const QByteArray store = readFile(storePath());
    m_store.LoadNotes();
    // The same loaded store meets every case, and each case must give NoNewNote without adding a
    // note or touching notes.xml.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the previous case's hand-over lets the no-file case find none.
        QFile::remove(dataFolder() + u"/DVNOTE.xml"_s);
        if (c.file)
            handOver(*c.file);
        EXPECT_EQ(importNote(), NoteImport::Result::NoNewNote);
        EXPECT_EQ(m_store.count(), 1);
        EXPECT_EQ(readFile(storePath()), store);
    }
}

TEST_F(NoteImportTest, NewNoteStepsOnFromLiveNotesCorners)
{
    m_store.LoadNotes();
    handOverNote("one");
    importNote();
    handOverNote("two");
    importNote();
    // Each new note steps 200 twips right and down from a live note's corner: 5020,4125, then
    // 5220,4325, then 5420,4525.
    EXPECT_EQ(lastPlace(), QPoint(5220, 4325));
    handOverNote("three");
    importNote();
    EXPECT_EQ(lastPlace(), QPoint(5420, 4525));

    // A discarded note's place is free again; a note moved elsewhere frees its place too.
    fake(1).userDiscards();
    // With the first note discarded and the second moved to 0, 0, only the third still holds a
    // corner, so the next two notes reuse 5020,4125 and 5220,4325.
    fake(2).userMoves(0, 0);
    handOverNote("four");
    importNote();
    EXPECT_EQ(lastPlace(), QPoint(5020, 4125));
    handOverNote("five");
    importNote();
    EXPECT_EQ(lastPlace(), QPoint(5220, 4325));
}

TEST_F(NoteImportTest, APlaceReadBackThroughWholePixelsIsStillTaken)
{
    m_store.LoadNotes();
    handOverNote("one");
    importNote();
    // A real window gives 5020 twips back as 335 pixels, 5025 twips.
    fake(1).userMoves(5025, 4125);
    handOverNote("two");
    importNote();
    // 5025 is treated as the taken place 5020, so the new note still steps on to 5220, 4325.
    EXPECT_EQ(lastPlace(), QPoint(5220, 4325));
}

TEST_F(NoteImportTest, SteppingPastTheScreenEdgeStartsAgainAtItsCorner)
{
    // Leaves room for the note plus exactly one 200-twip step: 3325 by 3470 twips.
    const QRect small(0, 0, 3125 + 200, 3270 + 200);
    m_store.LoadNotes();
    QList<QPoint> places;
    for (const QByteArray name : { "a", "b", "c", "d" }) {
        handOverNote(name);
        // The default corner lies outside, so note a is pulled back to 3325-3125 = 200 and
        // 3470-3270 = 200. Stepping from 200,200 to 400,400 would leave the screen, so b starts
        // again at 0,0. With both places taken, c and d go to 200,200.
        ASSERT_EQ(importNote(small), NoteImport::Result::Imported);
        places.append(lastPlace());
    }
    // Two places fit; with both taken the note goes to the first.
    EXPECT_EQ(places, QList<QPoint>({ { 200, 200 }, { 0, 0 }, { 200, 200 }, { 200, 200 } }));
}

TEST_F(NoteImportTest, RewriteAfterClosingDoesNotBringDeletedNotesBack)
{
    writeStore(storedNote("first", 100, 200) + storedNote("second", 300, 400) + storedNote("third", 500, 600));
    m_store.LoadNotes();
    m_store.ViewNotes();
    fake(2).userDiscards();
    m_store.CleanUpNotes(); // as before the appearance dialog
    handOverNote("fourth");
    ASSERT_EQ(importNote(), NoteImport::Result::Imported);
    // The rewrite lists the notes the store now holds, so the discarded second note stays gone.
    EXPECT_EQ(storedDescriptions(), QStringList({ u"first"_s, u"third"_s, u"fourth"_s }));
}

TEST_F(NoteImportTest, DamagedStoreIsKeptAsideBeforeTheRewrite)
{
    const QByteArray damaged = "<DVNOTES><DVNOTE type=\"note\"><DESCRIPTION>precious</DESCRIPTION></DVNOTE>";
    QDir().mkpath(dataFolder());
    writeFile(storePath(), damaged);
    m_store.LoadNotes();
    // The file is damaged again behind the program's back before the next import, too.
    QDir(dataFolder()).removeRecursively();
    QDir().mkpath(dataFolder());
    const QByteArray later = damaged + "<DVNOTE>";
    writeFile(storePath(), later);
    handOverNote("new");
    ASSERT_EQ(importNote(), NoteImport::Result::Imported);
    EXPECT_EQ(storedDescriptions(), QStringList({ u"new"_s }));
    const QStringList copies = QDir(dataFolder()).entryList({ u"notes.xml.damaged-*"_s });
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readFile(dataFolder() + u'/' + copies[0]), later);
    // takeDamagedCopy reports the same path as the copy found on disk.
    EXPECT_EQ(m_store.takeDamagedCopy(), dataFolder() + u'/' + copies[0]);
}

TEST_F(NoteImportTest, RewriteIsAtomicAndKeepsCharactersBeyondLatin1)
{
    m_store.LoadNotes();
    // The inode from before the import shows whether notes.xml was replaced by a new file rather
    // than rewritten in place.
    const ino_t before = inode(storePath());
    handOver("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DVNOTE><TYPE>note</TYPE><DESCRIPTION>Caf\xC3\xA9 "
             "\xE2\x82\xAC"
             "5 \xF0\x9F\x98\x80</DESCRIPTION></DVNOTE>");
    ASSERT_EQ(importNote(), NoteImport::Result::Imported);
    const QByteArray bytes = readFile(storePath());
    // In the ISO-8859-1 store é fits as one byte, while € and the emoji become numeric character
    // references.
    EXPECT_TRUE(bytes.contains("Caf\xE9 &#8364;5 &#128512;")) << bytes.toStdString();
    EXPECT_NE(inode(storePath()), before);
    // No temporary file is left beside notes.xml after the replacement.
    EXPECT_EQ(QDir(dataFolder()).entryList({ u"notes.xml*"_s }), QStringList({ u"notes.xml"_s }));
    EXPECT_EQ(storedDescriptions(), QStringList({ u"Café €5 😀"_s }));
    EXPECT_EQ(fake(1).bodyText, u"Café €5 😀\r\n"_s);
}

TEST_F(NoteImportTest, ANewOwnNoteIsTodaysEmptyNoteTakenInLikeAHandOver)
{
    // The same record handed over by the organizer, and started by the user: the stored records differ only
    // by the own mark, whatever the preferences and the cascade say.
    const struct {
        const char* name;
        QDate today;
        QString date;
        std::vector<Preference> preferences;
        QString noteCount;
    } cases[] = {
        { "defaults", QDate(2026, 12, 5), u"12/5/2026"_s, {}, QString() },
        { "no leading zeros, preferences and a cascade", QDate(2027, 1, 2), u"1/2/2027"_s,
            { { Setting::NoteBackGround, 0 }, { Setting::NoteHeaderFontSize, 14 },
                { Setting::NoteDescFontName, u"Sans"_s }, { Setting::NoteDescFontStyle, 27 } },
            u"3"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_hive.update([](HiveFile& hive, bool& changed) {
            changed = hive.removeKey(u"Software"_s);
            return 0L;
        });
        for (const Preference& p : c.preferences)
            writeOrganizerValue(m_settings, p.setting, p.value, p.type);
        if (!c.noteCount.isEmpty())
            m_settings.write(Setting::NoteCount, c.noteCount);

        QFile::remove(storePath());
        // The organizer hands over an empty NOTE for the case's date; it is imported into a store
        // of its own to give the reference record.
        handOver(
            "<DVNOTE><TYPE>NOTE</TYPE><DATE>" + c.date.toLatin1() + "</DATE><DESCRIPTION></DESCRIPTION></DVNOTE>");
        NoteStore handedOver(m_settings, dataFolder(), [] { return std::make_unique<FakeNoteWindow>(); });
        ASSERT_EQ(NoteImport(handedOver, Screen).ImportNote(), NoteImport::Result::Imported);
        const QString imported = storedRecords().item(0).xml();

        // The store file is removed again, so the own note is also the first record and starts the
        // cascade from the same place.
        QFile::remove(storePath());
        FakeNoteWindow* window = nullptr;
        // The factory keeps a pointer to the single window it makes, so the window can be checked
        // after NewOwnNote.
        NoteStore store(m_settings, dataFolder(), [&window] {
            auto w = std::make_unique<FakeNoteWindow>();
            window = w.get();
            return w;
        });
        ASSERT_EQ(NoteImport(store, Screen).NewOwnNote(c.today), NoteImport::Result::Imported);
        const XmlNode rec = storedRecords().item(0);
        EXPECT_EQ(rec.getAttribute(u"own"_s).value_or(QString()), u"True"_s);
        // With the own mark removed, the markup must equal the handed-over record's, so
        // preferences and place apply the same way to both.
        EXPECT_EQ(QString(rec.xml()).remove(u" own=\"True\""_s), imported);
        EXPECT_EQ(rec.selectSingleNode(u"TYPE"_s).text(), u"NOTE"_s);
        // The date is written as M/d/yyyy, so 2027-01-02 gives 1/2/2027 with no leading zeros.
        EXPECT_EQ(rec.selectSingleNode(u"DATE"_s).text(), c.date);
        // The empty DESCRIPTION element is present rather than left out.
        ASSERT_TRUE(rec.selectSingleNode(u"DESCRIPTION"_s));
        EXPECT_EQ(rec.selectSingleNode(u"DESCRIPTION"_s).text(), QString());

        // Shown at once, editable, with an empty body.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(store.count(), 1);
        EXPECT_EQ(store.entries().size(), 1U);
        EXPECT_TRUE(window->visible);
        EXPECT_TRUE(window->own);
        EXPECT_EQ(window->bodyText, QString());
    }
}

TEST_F(NoteImportTest, ANewOwnNoteStepsOnFromLiveNotesAndJoinsTheStoreLast)
{
    writeStore(storedNote("first", 5020, 4125));
    m_store.LoadNotes();
    ASSERT_EQ(NoteImport(m_store, Screen).NewOwnNote(QDate(2026, 12, 5)), NoteImport::Result::Imported);
    // The stored first note occupies the default corner 5020, 4125, so the own note steps to 5220,
    // 4325.
    EXPECT_EQ(lastPlace(), QPoint(5220, 4325));
    ASSERT_EQ(m_store.count(), 2);
    EXPECT_EQ(m_store.entries().back().window.get(), &fake(2));
    EXPECT_EQ(m_store.curNote(), &fake(2));
    EXPECT_EQ(storedDescriptions(), QStringList({ u"first"_s, QString() }));
    // Only the new note is own; the loaded note keeps its plain record.
    EXPECT_FALSE(fake(1).own);
}

TEST_F(NoteImportTest, AHandedOverStackingCountsFromTheNextStartOn)
{
    handOver("<DVNOTE ontop=\"False\" onbottom=\"True\"><TYPE>note</TYPE><DATE>12/5/2026</DATE></DVNOTE>");
    ASSERT_EQ(importNote(), NoteImport::Result::Imported);
    // An optional used as a condition tests has_value, so this checks that neither flag was passed
    // to the window at all.
    EXPECT_FALSE(fake(1).setUpNote.onTop || fake(1).setUpNote.onBottom) << "a new note stacks as new notes do";
    EXPECT_EQ(storedRecords().item(0).getAttribute(u"onbottom"_s), u"True"_s);

    NoteStore restarted(m_settings, dataFolder(), [] { return std::make_unique<FakeNoteWindow>(); });
    restarted.LoadNotes();
    ASSERT_EQ(restarted.count(), 1);
    // A fresh store that loads the file sets the window up with the stored onbottom flag.
    EXPECT_TRUE(static_cast<FakeNoteWindow*>(restarted.window(1))->onBottom);
}

} // namespace
