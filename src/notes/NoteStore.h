#pragma once

#include "notes/NoteFile.h"
#include "notes/NoteText.h"
#include "notes/NoteWindow.h"

#include <QLocale>
#include <QString>
#include <memory>
#include <vector>

class SettingsStore;

/** A stored note and its window (none while the notes are closed for the appearance dialog). */
struct NoteEntry {
    Note note;
    std::unique_ptr<NoteWindow> window;
};

/** The sticky notes: the store file notes.xml in the data folder and one window per stored note, kept as
 *  pairs in store order and found by the note's id. */
class NoteStore final {
public:
    NoteStore(SettingsStore& settings, const QString& dataFolder, NoteWindowFactory factory,
        const QLocale& locale = QLocale());
    ~NoteStore();
    NoteStore(const NoteStore&) = delete;
    NoteStore& operator=(const NoteStore&) = delete;

    /** Creates the data folder and an empty store when missing, then (re)reads the stored notes (closing any
     *  windows). True when the store holds at least one note; false for none and for any failure. */
    bool OpenNoteStore();
    /** Opens the store and gives every stored note a hidden window. */
    void LoadNotes();
    /** Writes the stored notes to the file; false when nothing was written (also when the store could not be
     *  read: what is on disk then stays as it is). */
    bool saveNotes();
    /** Adds `note` as the last stored note, writes the store and, only when that worked, opens its window
     *  (shown for an import). False when the store could not be written; nothing changed then. */
    bool appendNote(Note note, NoteForm form);

    /** Shows every note; the first showing also clears every Changed mark. NotesVisible = "True". */
    void ViewNotes();
    /** Stores the changed notes and hides every window. */
    void HideAllNotes();
    /** HideAllNotes, then NotesVisible = "False". (Hiding the host in the tray is the host's part.) */
    void HideNotes();
    /** Takes the state of the note's window into the note (or marks it deleted when discarded) and saves; the
     *  text goes into DESCRIPTION only for the user's own note. */
    void StoreNoteState(NoteId id);
    /** Takes `shown` (what the note's window reports) into the note as StoreNoteState does, and saves. */
    void storeShownNote(NoteId id, const Note& shown);
    /** Removes the note and its window from the store and saves. */
    void DeleteNote(NoteId id);
    /** Stores every changed note, deletes the discarded ones and closes every window (at closing and before
     *  the appearance dialog). */
    void CleanUpNotes();

    /** True when no open window is a note the user kept (the host's NoLiveNotes). */
    bool noLiveNotes() const;
    /** True when the store could be read and holds at least one note. */
    bool hasStoredNotes() const { return m_readable && !m_entries.empty(); }
    /** True when the last read of the store worked. */
    bool readable() const { return m_readable; }

    /** The stored notes with their windows, in store order. */
    const std::vector<NoteEntry>& entries() const { return m_entries; }
    /** The stored note with that id, or nullptr. */
    const Note* note(NoteId id) const;
    /** The id of the note shown by `window`, or 0. */
    NoteId idOf(const NoteWindow* window) const;
    /** Number of open windows. */
    int count() const;
    /** The i-th open window (1-based, store order), or nullptr. */
    NoteWindow* window(int i) const;
    /** The window created last (curNote), or nullptr. */
    NoteWindow* curNote() const { return m_curNote; }

    QString dataFolder() const { return m_dataFolder; }
    QString storePath() const { return m_file.path(); }
    SettingsStore& settings() const { return m_settings; }
    const QLocale& locale() const { return m_locale; }

    /** The path of a damaged store's copy made since the last call, or "" (the user is told once). */
    QString takeDamagedCopy() { return m_file.takeDamagedCopy(); }

private:
    NoteEntry* find(NoteId id);
    void openWindow(NoteEntry& entry, NoteForm form);
    QList<Note> notes() const;

    SettingsStore& m_settings;
    QString m_dataFolder;
    NoteWindowFactory m_factory;
    QLocale m_locale;
    NoteFile m_file;

    std::vector<NoteEntry> m_entries;
    bool m_readable = false;
    NoteWindow* m_curNote = nullptr;
    bool m_firstShowDone = false;
};
