#pragma once

#include "notes/NoteWindow.h"
#include "shell/xml/XmlDocument.h"
#include "shell/xml/XmlNodeList.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class SettingsStore;

/** The sticky notes: the store file notes.xml in the data folder and one window per stored note.
 *
 *  Window i of colNotes (1-based) belongs to element i - 1 of lstNotes: loading and importing append to both,
 *  the clean-up removes the same place from both, walking from the end.
 *
 *  The file is only ever replaced whole (never left half written), and a file that cannot be read is first
 *  copied aside as "notes.xml.damaged-<time>", so no write destroys notes that are still on disk. */
class NoteStore final {
public:
    NoteStore(SettingsStore& settings, const QString& dataFolder, NoteWindowFactory factory,
        const QLocale& locale = QLocale());
    ~NoteStore();
    NoteStore(const NoteStore&) = delete;
    NoteStore& operator=(const NoteStore&) = delete;

    /** Creates the data folder and an empty store when missing, then (re)loads docNotes and lstNotes.
     *  True when the store holds at least one note; false for none and for any failure. */
    bool OpenNoteStore();
    /** Opens the store and gives every stored note a hidden window. Run with no windows open. */
    void LoadNotes();
    /** Writes docNotes to the store file; false when nothing was written. */
    bool saveNotes();

    /** Shows every note; the first showing also clears every Changed mark. NotesVisible = "True". */
    void ViewNotes();
    /** Stores the changed notes and hides every window. */
    void HideAllNotes();
    /** HideAllNotes, then NotesVisible = "False". (Hiding the host in the tray is the host's part.) */
    void HideNotes();
    /** Writes window i's state into its record (or marks it deleted when discarded) and saves; the body
     *  goes into DESCRIPTION only for the user's own note. */
    void StoreNoteState(int i);
    /** Removes record i from the store and saves. */
    void DeleteNote(int i);
    /** Stores every changed note, deletes the discarded ones and closes every window (at closing and before
     *  the appearance dialog). */
    void CleanUpNotes();

    /** True when no open window is a note the user kept (the host's NoLiveNotes). */
    bool noLiveNotes() const;
    /** True when lstNotes exists and has at least one element. */
    bool hasStoredNotes() const { return m_lstNotes && m_lstNotes->length() > 0; }

    /** Number of windows in colNotes. */
    int count() const { return int(m_colNotes.size()); }
    /** Window i (1-based), or nullptr. */
    NoteWindow* window(int i) const;
    /** The window created last (curNote), or nullptr. */
    NoteWindow* curNote() const { return m_curNote; }
    /** Appends a set-up window to colNotes and makes it curNote. */
    void appendWindow(std::unique_ptr<NoteWindow> window);
    /** Makes a new window through the factory. */
    std::unique_ptr<NoteWindow> createWindow() const { return m_factory(); }

    /** The loaded store; lstNotes is missing when it could not be opened. */
    XmlDocument& docNotes() { return m_docNotes; }
    const std::optional<XmlNodeList>& lstNotes() const { return m_lstNotes; }

    QString dataFolder() const { return m_dataFolder; }
    QString storePath() const;
    SettingsStore& settings() const { return m_settings; }
    const QLocale& locale() const { return m_locale; }

    /** Copies a store file that cannot be parsed aside, once per content. False when such a file could not
     *  be copied: the caller must then not write the store. */
    bool setAsideIfDamaged();
    /** The path of a damaged store's copy made since the last call, or "" (the user is told once). */
    QString takeDamagedCopy();

    /** The bytes of an empty store. */
    static QByteArray emptyStore();

private:
    void refreshList();

    SettingsStore& m_settings;
    QString m_dataFolder;
    NoteWindowFactory m_factory;
    QLocale m_locale;

    std::vector<std::unique_ptr<NoteWindow>> m_colNotes;
    NoteWindow* m_curNote = nullptr;
    XmlDocument m_docNotes;
    std::optional<XmlNodeList> m_lstNotes;
    bool m_firstShowDone = false;

    QByteArray m_setAsideContent;
    QString m_damagedCopy;
};
