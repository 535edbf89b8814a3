/*
 * Tests how NoteStore behaves: it creates the store file on first open, loads stored records into
 * hidden fake windows, writes back position, size, colour and font state, drops discarded notes on
 * closing and sets aside a damaged file. They also cover saving by whole-file replacement, keeping
 * an own note's typed text, and leaving other notes' descriptions alone. Each test seeds notes.xml
 * through the fixture, drives the store and the fakes' user actions, then checks the reparsed file
 * and the settings.
 */
#include "NoteStoreFixture.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

using NoteStoreTest = NoteStoreFixture;

TEST_F(NoteStoreTest, FirstOpenCreatesTheFoldersAndTheThreeLineStore)
{
    ASSERT_FALSE(QFileInfo::exists(m_env.dataHome() + u"/Quillmark"_s));
    // Opening writes an empty store with CRLF line ends. The inode taken next proves that
    // LoadNotes reuses this file rather than creating it again.
    EXPECT_FALSE(m_store.OpenNoteStore());
    EXPECT_EQ(readFile(storePath()),
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<DVNOTES>\r\n</DVNOTES>\r\n"));
    const ino_t created = inode(storePath());
    m_store.LoadNotes();
    EXPECT_EQ(m_store.count(), 0);
    EXPECT_FALSE(m_store.hasStoredNotes());
    EXPECT_EQ(inode(storePath()), created) << "an existing store is not created again";
}

TEST_F(NoteStoreTest, LoadGivesEveryStoredNoteAHiddenWindowInStoreOrder)
{
    // Three records: the second carries ontop and onbottom, and the third is marked deleted. All
    // three still get windows, so a delflag alone does not keep a record from loading.
    writeStore(storedNote("first", 100, 200) + storedNote("second", 300, 400, " ontop=\"True\" onbottom=\"False\"")
        + storedNote("third", 500, 600).replace("delflag=\"\"", "delflag=\"True\""));
    m_store.LoadNotes();
    ASSERT_EQ(m_store.count(), 3);
    const QStringList bodies { u"first\r\n"_s, u"second\r\n"_s, u"third\r\n"_s };
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // Each window is set up exactly once, its body is the description followed by CRLF, and it
        // stays hidden until ViewNotes.
        EXPECT_EQ(fake(i).setUps, 1);
        EXPECT_EQ(fake(i).bodyText, bodies[i - 1]);
        EXPECT_FALSE(fake(i).visible);
        // Only the record that stored ontop and onbottom passes them on; the others leave those
        // optional fields empty.
        EXPECT_EQ(fake(i).setUpNote.onTop.has_value(), i == 2);
        EXPECT_EQ(fake(i).setUpNote.onBottom.has_value(), i == 2);
    }
    EXPECT_TRUE(fake(2).onTop);
    EXPECT_FALSE(fake(2).onBottom);
    EXPECT_EQ(QList<int>({ fake(3).left, fake(3).top }), QList<int>({ 500, 600 }));
    // The last loaded window becomes the current note.
    EXPECT_EQ(m_store.curNote(), m_store.window(3));
    EXPECT_FALSE(m_store.noLiveNotes());
}

TEST_F(NoteStoreTest, ShowingAndHidingStoreOnlyChangedNotes)
{
    writeStore(storedNote("first", 100, 200) + storedNote("second", 300, 400));
    m_store.LoadNotes();
    fake(1).changed = true; // left over from the set-up
    // Shows every window, clears change flags left by the set-up, and records NotesVisible as the
    // text True.
    m_store.ViewNotes();
    EXPECT_TRUE(fake(1).visible && fake(2).visible);
    EXPECT_FALSE(fake(1).changed);
    EXPECT_EQ(m_settings.read(Setting::NotesVisible), u"True"_s);

    // Only the second note moves, so after hiding, the file has its new place while the first
    // record gains no ontop attribute.
    fake(2).userMoves(1500, 1600);
    m_store.HideNotes();
    EXPECT_FALSE(fake(1).visible || fake(2).visible);
    EXPECT_EQ(m_settings.read(Setting::NotesVisible), u"False"_s);
    const XmlNodeList stored = storedRecords();
    EXPECT_EQ(stored.item(1).getAttribute(u"left"_s), u"1500"_s);
    EXPECT_EQ(stored.item(1).getAttribute(u"top"_s), u"1600"_s);
    EXPECT_FALSE(stored.item(0).getAttribute(u"ontop"_s)) << "an unchanged note is not written back";
    EXPECT_FALSE(fake(2).changed);

    // A change made while hidden survives the second showing.
    fake(1).userMoves(10, 20);
    m_store.ViewNotes();
    EXPECT_TRUE(fake(1).changed);

    // A discarded note is written with delflag True on hiding but stays in the file; noLiveNotes
    // becomes true only once every window is discarded.
    fake(1).userDiscards();
    m_store.HideAllNotes();
    EXPECT_EQ(storedRecords().item(0).getAttribute(u"delflag"_s), u"True"_s);
    EXPECT_EQ(storedDescriptions(), QStringList({ u"first"_s, u"second"_s })) << "kept until closing";
    EXPECT_FALSE(m_store.noLiveNotes());
    fake(2).userDiscards();
    EXPECT_TRUE(m_store.noLiveNotes());
}

TEST_F(NoteStoreTest, StoredStateHasEveryValueInItsTextForm)
{
    writeStore(storedNote("first", 100, 200));
    m_store.LoadNotes();
    FakeNoteWindow& w = fake(1);
    w.userMoves(700, 800);
    w.width = 4000;
    w.height = 2500;
    w.onTop = true;
    w.backColor = 255;
    w.headerFont = QFont(u"Serif"_s);
    w.headerFont.setPointSizeF(11.123456);
    w.headerFont.setBold(true);
    w.headerColor = 16711680;
    w.bodyFont.setStrikeOut(true);
    w.bodyColor = 65280;
    // Every value is written as text: numbers in decimal and booleans as True or False. onbottom
    // is written as False even though only onTop was set. The font size is rounded to six
    // significant digits, so 11.123456 becomes 11.1235.
    m_store.StoreNoteState(id(1));
    const XmlNode rec = storedRecords().item(0);
    EXPECT_TRUE(rec.xml().startsWith(u"<DVNOTE delflag=\"\" type=\"note\" left=\"700\" top=\"800\" width=\"4000\" "
                                     "height=\"2500\" backcolor=\"255\" ontop=\"True\" onbottom=\"False\">"_s))
        << rec.xml().toStdString();
    const XmlNode header = rec.selectSingleNode(u"hdr_font"_s);
    EXPECT_EQ(header.getAttribute(u"name"_s), u"Serif"_s);
    EXPECT_EQ(header.getAttribute(u"size"_s), u"11.1235"_s);
    EXPECT_EQ(header.getAttribute(u"bold"_s), u"True"_s);
    EXPECT_EQ(header.getAttribute(u"color"_s), u"16711680"_s);
    EXPECT_EQ(rec.selectSingleNode(u"font"_s).getAttribute(u"strikeout"_s), u"True"_s);
    EXPECT_EQ(rec.selectSingleNode(u"font"_s).getAttribute(u"color"_s), u"65280"_s);
    // Storing clears the window's changed flag.
    EXPECT_FALSE(w.changed);
}

TEST_F(NoteStoreTest, ClosingStoresFromTheEndAndDeletesTheDiscarded)
{
    writeStore(storedNote("first", 100, 200) + storedNote("second", 300, 400) + storedNote("third", 500, 600));
    m_store.LoadNotes();
    m_store.ViewNotes();
    fake(1).userMoves(110, 210);
    fake(2).userDiscards();
    fake(3).userMoves(510, 610);
    // Closing empties the store and leaves no current note. It writes the moved positions and
    // removes the discarded record from the file and from entries() alike.
    m_store.CleanUpNotes();
    EXPECT_EQ(m_store.count(), 0);
    EXPECT_EQ(m_store.curNote(), nullptr);
    EXPECT_EQ(storedDescriptions(), QStringList({ u"first"_s, u"third"_s }));
    const XmlNodeList stored = storedRecords();
    EXPECT_EQ(stored.item(0).getAttribute(u"left"_s), u"110"_s);
    EXPECT_EQ(stored.item(1).getAttribute(u"top"_s), u"610"_s);
    // The notes follow the store: the deleted one is gone from them too.
    ASSERT_EQ(m_store.entries().size(), 2U);
    EXPECT_EQ(m_store.entries()[1].note.field(u"DESCRIPTION"_s), u"third"_s);
}

TEST_F(NoteStoreTest, DamagedStoreIsCopiedAsideOnceAndNeverOverwrittenBySave)
{
    const QByteArray damaged = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<DVNOTES>\r\n<DVNOTE "
                               "type=\"note\"><DESCRIPTION>keep";
    QDir().mkpath(dataFolder());
    writeFile(storePath(), damaged);
    // The truncated file fails to parse, so opening reports false and copies the bytes unchanged
    // to a file whose name starts with notes.xml.damaged-.
    EXPECT_FALSE(m_store.OpenNoteStore());
    const QStringList copies = QDir(dataFolder()).entryList({ u"notes.xml.damaged-*"_s });
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readFile(dataFolder() + u'/' + copies[0]), damaged);
    // takeDamagedCopy hands out the copy's path once, then an empty string.
    EXPECT_EQ(m_store.takeDamagedCopy(), dataFolder() + u'/' + copies[0]);
    EXPECT_EQ(m_store.takeDamagedCopy(), QString()) << "the user is told once";

    // Loading the same damaged content makes no second copy. saveNotes then refuses to write, so
    // the damaged bytes stay as they were.
    m_store.LoadNotes();
    EXPECT_EQ(QDir(dataFolder()).entryList({ u"notes.xml.damaged-*"_s }).size(), 1) << "one copy per content";
    EXPECT_FALSE(m_store.saveNotes());
    EXPECT_EQ(readFile(storePath()), damaged);
}

TEST_F(NoteStoreTest, SaveReplacesTheFileWholeWithReferencesBeyondLatin1)
{
    // The character references resolve to ü, ß and the euro sign. The first two fit ISO-8859-1 and
    // are saved as raw bytes, while the euro sign does not and is written back as a reference.
    writeStore(storedNote("Gr&#252;&#223;e &#8364;5", 100, 200));
    m_store.LoadNotes();
    const ino_t before = inode(storePath());
    fake(1).userMoves(300, 400);
    m_store.StoreNoteState(id(1));
    const QByteArray bytes = readFile(storePath());
    EXPECT_TRUE(bytes.contains("Gr\xFC\xDF"
                               "e &#8364;5"))
        << bytes.toStdString();
    EXPECT_NE(inode(storePath()), before) << "written beside and renamed over, not rewritten in place";
    // Only notes.xml remains, so the file written beside it is renamed over the store and not left
    // behind.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList({ u"notes.xml"_s }));
    EXPECT_EQ(storedDescriptions(), QStringList({ u"Grüße €5"_s }));
}

TEST_F(NoteStoreTest, AnOwnNotesTextGoesBackIntoItsDescriptionAndComesBackAfterARestart)
{
    const QString typed = u"Line one\n\n  Line <two> & \u20AC5 \U0001F600\n"_s;
    // Both True and true count as the own mark. The third record has no DESCRIPTION element at all
    // and must gain one when its text is stored.
    writeStore(storedNote("first", 100, 200, " own=\"True\"") + storedNote("second", 300, 400, " own=\"true\"")
        + storedNote("", 500, 600, " own=\"True\"").replace("<DESCRIPTION></DESCRIPTION>", ""));
    m_store.LoadNotes();
    ASSERT_EQ(m_store.count(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(fake(i).own) << i;
    // Unlike handed-over notes, an own note's body has no CRLF appended.
    EXPECT_EQ(fake(1).bodyText, u"first"_s) << "the body is the description alone";

    // Stored when the window hands its text over, and when the program closes.
    fake(1).userTypes(typed);
    // The typed text holds newlines, leading spaces, markup characters and characters beyond
    // Latin-1, including one outside the Basic Multilingual Plane. It must read back from the file
    // unchanged.
    m_store.StoreNoteState(id(1));
    EXPECT_EQ(storedDescriptions().at(0), typed);
    fake(2).userTypes(u"changed"_s);
    fake(3).userTypes(u"new"_s); // its record had no DESCRIPTION yet
    m_store.CleanUpNotes();
    EXPECT_EQ(storedDescriptions(), QStringList({ typed, u"changed"_s, u"new"_s }));

    // A second store over the same settings and folder, with a factory that keeps no list, checks
    // that the saved text reloads as the body and that the note is still own.
    NoteStore restarted(m_settings, dataFolder(), [] { return std::make_unique<FakeNoteWindow>(); });
    restarted.LoadNotes();
    ASSERT_EQ(restarted.count(), 3);
    const auto& back = *static_cast<FakeNoteWindow*>(restarted.window(1));
    EXPECT_EQ(back.bodyText, typed);
    EXPECT_TRUE(back.own);
}

TEST_F(NoteStoreTest, AHandedOverNotesDescriptionIsNeverRewritten)
{
    const struct {
        const char* name;
        QByteArray record;
    } cases[] = {
        { "organizer's note", storedNote("Dentist", 100, 200) },
        { "own mark False", storedNote("Dentist", 100, 200, " own=\"False\"") },
        { "own mark on an event",
            storedNote("Dentist", 100, 200, " own=\"True\"").replace("\"note\"", "\"event\"") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the file and reloads the fixture's store, which then holds a single
        // window.
        writeStore(c.record);
        m_store.LoadNotes();
        ASSERT_EQ(m_store.count(), 1);
        EXPECT_FALSE(fake(1).own);
        EXPECT_EQ(fake(1).bodyText, u"Dentist\r\n"_s);
        // Typed text and two moves are stored through both StoreNoteState and CleanUpNotes, yet
        // only the position reaches the file.
        fake(1).userTypes(u"typed"_s);
        fake(1).userMoves(700, 800);
        m_store.StoreNoteState(id(1));
        fake(1).userMoves(900, 800);
        m_store.CleanUpNotes();
        const XmlNode rec = storedRecords().item(0);
        // getAttribute returns an optional, so a missing left attribute compares as an empty
        // string.
        EXPECT_EQ(rec.getAttribute(u"left"_s).value_or(QString()), u"900"_s);
        EXPECT_TRUE(readFile(storePath()).contains("<DESCRIPTION>Dentist</DESCRIPTION>"))
            << readFile(storePath()).toStdString();
    }
}

} // namespace
