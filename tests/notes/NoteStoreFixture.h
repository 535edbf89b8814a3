/*
 * Gives each test a note store rooted in a temporary data folder, with a settings store over a
 * temporary registry hive and a window factory that makes fakes. Tests seed the store file with
 * writeStore and storedNote, drive the store and its fake windows, then read the file back through
 * storedRecords and storedDescriptions. Members are declared in the order they depend on each
 * other: environment, hive, settings, the windows list, and last the store, whose factory records
 * each fake as it is created.
 */
#pragma once

#include "../support/TempEnvironment.h"
#include "../support/TestFiles.h"
#include "FakeNoteWindow.h"
#include "NoteSettings.h"
#include "notes/NoteStore.h"
#include "shell/xml/XmlDocument.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

/** A note store in a fresh data folder whose windows are fakes; `windows` lists them in creation order. */
class NoteStoreFixture : public ::testing::Test {
protected:
    QString dataFolder() const { return m_env.dataHome() + QStringLiteral("/Quillmark/Dayvane Deluxe"); }
    QString storePath() const { return dataFolder() + QStringLiteral("/notes.xml"); }

    /* Replaces the whole store file with the given records, wrapped in the same declaration and
       root element the store writes on a first open. The folder is made first because a fresh
       environment has no data folder yet. */
    void writeStore(const QByteArray& records)
    {
        QDir().mkpath(dataFolder());
        writeFile(storePath(),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<DVNOTES>\r\n" + records + "</DVNOTES>\r\n");
    }

    /** A stored note of type "note" with a description and a place. */
    static QByteArray storedNote(const QByteArray& description, int left, int top, const QByteArray& extra = {})
    {
        return "<DVNOTE delflag=\"\" type=\"note\" left=\"" + QByteArray::number(left) + "\" top=\""
            + QByteArray::number(top) + "\" width=\"3125\" height=\"3270\" backcolor=\"12648447\"" + extra
            + "><DATE>12/5/2026</DATE><DESCRIPTION>" + description
            + "</DESCRIPTION><hdr_font size=\"10\" name=\"Arial\" color=\"0\" bold=\"False\" italic=\"False\" "
              "strikeout=\"False\" underline=\"False\"/><font size=\"10\" name=\"Arial\" color=\"0\" "
              "bold=\"False\" italic=\"False\" strikeout=\"False\" underline=\"False\"/></DVNOTE>\r\n";
    }

    /** The stored records, parsed back from the file. */
    XmlNodeList storedRecords() const
    {
        XmlDocument doc;
        /* The file's content goes into the failure message, so a store that fails to parse can be
           read in the test output. */
        EXPECT_TRUE(doc.load(storePath())) << readFile(storePath()).toStdString();
        return doc.documentElement().selectNodes(QStringLiteral("DVNOTE"));
    }

    QStringList storedDescriptions() const
    {
        QStringList result;
        const XmlNodeList records = storedRecords();
        for (int k = 0; k < records.length(); ++k)
            result.append(records.item(k).selectSingleNode(QStringLiteral("DESCRIPTION")).text());
        return result;
    }

    static ino_t inode(const QString& path)
    {
        struct stat s { };
        /* A missing or unreadable path gives 0. Tests compare inodes to tell a file replaced by a
           rename from one rewritten in place. */
        return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_ino : 0;
    }

    /* Window indices start at 1, as fake(1) is the first stored note. The cast holds because the
       fixture's factory only makes FakeNoteWindow. */
    FakeNoteWindow& fake(int i) const { return *static_cast<FakeNoteWindow*>(m_store.window(i)); }
    /** The id of the note of the i-th open window. */
    NoteId id(int i) const { return m_store.idOf(m_store.window(i)); }

    TempEnvironment m_env;
    HiveStore m_hive { m_env.registryPath() };
    SettingsStore m_settings { m_hive };
    std::vector<FakeNoteWindow*> windows;
    /* Declared last so that m_env, m_settings and windows already exist when the constructor runs;
       mutable lets the const helpers fake and id reach it. */
    mutable NoteStore m_store { m_settings, dataFolder(),
        [this] {
            auto w = std::make_unique<FakeNoteWindow>();
            windows.push_back(w.get());
            return w;
        },
        QLocale(QLocale::English, QLocale::UnitedStates) };
};
